/*
 * Defines the category object that the header declares; logging rules address it as "vd.engine".
 */
#include "VdEngineLogging.h"

Q_LOGGING_CATEGORY(lcVdEngine, "vd.engine")
