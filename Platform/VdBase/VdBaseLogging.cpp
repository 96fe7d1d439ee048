/*
 * Defines the category whose messages logging rules address as "vd.base".
 */
#include "VdBaseLogging.h"

Q_LOGGING_CATEGORY(lcVdBase, "vd.base")
