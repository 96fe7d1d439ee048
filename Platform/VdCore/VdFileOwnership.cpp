/*
 * Hands the change of owner to WinAccessRights and turns its error code, zero for success, into a
 * bool.
 */
#include "VdFileOwnership.h"

#include "WinAccessRights.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVdOwnership, "vd.core.ownership")

bool TakePossessionOfFile(const QString& path, const QString& sid)
{
    const int rc = WinAccessRights::setOwner(path, sid);
    if (rc != 0)
        qCWarning(lcVdOwnership) << "owner of" << path << "not set, error" << rc;
    return rc == 0;
}
