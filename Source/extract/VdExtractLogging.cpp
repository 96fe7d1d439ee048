/*
 * Defines the logging category whose messages can be filtered as "vd.extract".
 */
#include "VdExtractLogging.h"

Q_LOGGING_CATEGORY(lcVdExtract, "vd.extract")
