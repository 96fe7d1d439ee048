#pragma once
// Drives of the hosted machine: C:, the links in "<root>/dosdevices" and Z:.
// Type and space come from the host unless the state file sets them, so that
// tests can make a drive small, removable or remote:
//
//   [Drives]
//   C\Type=3          2 removable, 3 fixed, 4 remote, 5 CD-ROM (a declared
//                     drive without a folder in dosdevices has no media)
//   C\Free=1000000    bytes free (also the bytes available unless set)
//   C\Available=...   bytes available to the user
//   C\Total=...       size of the drive

#include <QString>
#include <QStringList>

class WinDrives
{
public:
    enum Type { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5 };

    // "C:\\", "C:" or "\\\\HOST\\Share\\"; 1 for anything that is no mapped root.
    static int type(const QString& root);
    // Any path on the drive or share; false when it cannot be mapped.
    static bool freeSpace(const QString& root, quint64& available, quint64& total, quint64& free);
    // "C:\\", "D:\\", ..., "Z:\\" of the mapped drives and of the drives the
    // state file declares with a type, in order.
    static QStringList roots();
};
