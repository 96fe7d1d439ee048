/*
 * Defines the one logging category shared by the database code.
 */
#include "VdDatabaseLogging.h"

Q_LOGGING_CATEGORY(lcVdDatabase, "vd.database")
