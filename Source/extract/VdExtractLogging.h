#pragma once
// Logging category of the archive reader.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVdExtract)
