#pragma once
// Logging category of the suite's base library.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVdBase)
