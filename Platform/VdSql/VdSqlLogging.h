#pragma once
// Logging category of the suite's SQL library.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVdSql)
