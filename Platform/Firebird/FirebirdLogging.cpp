/*
 * Defines the category "vd.firebird", under which the client layer logs.
 */
#include "FirebirdLogging.h"

Q_LOGGING_CATEGORY(lcFirebird, "vd.firebird")
