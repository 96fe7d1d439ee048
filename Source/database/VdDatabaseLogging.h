#pragma once
// Logging category of the database pages and helpers.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVdDatabase)
