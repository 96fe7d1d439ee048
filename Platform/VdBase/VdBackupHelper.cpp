/*
 * Derives the name of a backup file from the path of its database, by text alone and without
 * looking at the disk.
 */
#include "VdBackupHelper.h"

QString VdBackupHelper::makeBackupFileName(const QString& database, const QString& suffix)
{
    const QString path = database.trimmed();
    const int slash = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (path.isEmpty() || slash == path.size() - 1)
        return QString();
    // A dot counts only after the last slash: "D:\Db.old\Data1" gives "D:\Db.old\Data1.fbk".
    const int dot = path.lastIndexOf(u'.');
    QString base = dot > slash ? path.left(dot) : path;
    if (!suffix.isEmpty())
        base += u'_' + suffix;
    return base + QStringLiteral(".fbk");
}
