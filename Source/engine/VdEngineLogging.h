#pragma once
// Logging category of the installation engine (process pages and their steps).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVdEngine)
