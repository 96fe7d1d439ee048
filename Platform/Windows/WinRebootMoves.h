#pragma once
// Moves and deletions at the next reboot, kept where Windows keeps them: the
// REG_MULTI_SZ value "PendingFileRenameOperations" of
// "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager",
// as pairs of "\\??\\<source>" and "\\??\\<target>" (empty target: delete,
// "!" prefix on the target: replace existing).

#include <QPair>
#include <QString>
#include <QList>

class WinRebootMoves
{
public:
    // Empty target: delete at reboot.
    static bool schedule(const QString& source, const QString& target = QString());
    // Pairs of (source, target) in Windows paths, in the order scheduled.
    static QList<QPair<QString, QString>> pending();
    static bool isRebootPending();
    // Carries out every pending operation and clears the list (a reboot). A
    // source that is a link is removed or moved itself; one whose folder lies
    // behind a link (a folder on its way became one) is left alone.
    static void reboot();
};
