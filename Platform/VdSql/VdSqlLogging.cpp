/*
 * Defines the category object, named vd.sql, behind lcVdSql.
 */
#include "VdSqlLogging.h"

Q_LOGGING_CATEGORY(lcVdSql, "vd.sql")
