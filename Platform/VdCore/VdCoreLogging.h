#pragma once
// Logging category of the suite's core library.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVdCore)
