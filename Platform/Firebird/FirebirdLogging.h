#pragma once
// Logging category of the Firebird client layer.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFirebird)
