#pragma once
// Reads an installation's uninstall entry below
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall into
// an installation log. What it reads follows the log's setup type, which the
// caller sets first; the log is added to, not cleared.

#include "VdIInstallLogReader.h"

class VdInstallLogRegistryReader : public VdIInstallLogReader
{
public:
    // `source`: the entry name (one key name below the uninstall key).
    // False, with the log untouched, for a null log, for a name that is not
    // an entry name (empty, blank, with a key separator or a control
    // character) and for an entry that does not exist.
    bool read(const QString& source, VdInstallLog* log) override;

    // Whether `name` is a single key name below the uninstall key.
    static bool isEntryName(const QString& name);
    // "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\<name>".
    static QString entryPath(const QString& name);
    // Whether a log of this setup type is a workstation's entry (its server
    // share, no server values): no setup type (7), a workstation setup,
    // update or uninstallation. The writer writes and this reader reads by
    // the same rule.
    static bool isWorkstationEntry(int setupType);
    // The instance number an entry's name stands for: 0 for the product's
    // name alone, n for the name followed by "-n"; -1 for any other name.
    static int instanceOfEntry(const QString& entryName, const QString& productName);
    // The entry name of a full key below the uninstall key
    // ("HKEY_LOCAL_MACHINE\\Software\\...\\Uninstall\\<name>"); empty for
    // any other key.
    static QString entryNameOfKey(const QString& key);
};
