/*
 * Defines the category whose messages logging rules select as "vd.core".
 */
#include "VdCoreLogging.h"

Q_LOGGING_CATEGORY(lcVdCore, "vd.core")
