#include "VdIniMerge.h"

#include "VdExtractLogging.h"

void mergeNewFile(const QString& newFilePath)
{
    qCDebug(lcVdExtract) << "delivered ini file kept for merging:" << newFilePath;
}
