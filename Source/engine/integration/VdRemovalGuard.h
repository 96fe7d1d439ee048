#pragma once
// What a removal may touch. A record (the uninstall entry, a 6.3
// InstallLog.xml) comes from outside and may be damaged or planted, so
// every folder, file, registry key and service it names is checked here
// before the uninstallation or the upgrade removes it.
//
// Folders: a path is first normalised ("." and ".." resolved, the trailing
// dots and blanks Windows ignores dropped). Never removed are an empty or
// relative path, a network path, a drive root, the Windows folder and the
// common program files ("Common Files") with everything below them, every
// user profile with everything below it (except the product's own folders
// below the public documents), the other special folders and the folders
// that hold one, and a folder that is, holds or lies inside a folder that
// another installation records in the uninstall key.
//
// Recorded files go only when they are shortcut files inside the start
// menu, a desktop or the installation's own program folder; registry keys
// only when they are keys of this product; services only when they are the
// suite's services of this instance.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class VdInstallLog;
class VdSettings;

class VdRemovalGuard
{
    Q_DECLARE_TR_FUNCTIONS(VdRemovalGuard)

public:
    // The folders, keys and services of every entry of the uninstall key
    // except `ownEntry` (the entry being removed); an empty name keeps every
    // entry's.
    explicit VdRemovalGuard(const QString& ownEntry = QString());

    // The path as Windows reads it: backslashes, "." and ".." resolved, no
    // trailing dots or blanks in its names.
    static QString normalized(const QString& path);

    // Why the machine's own folders forbid removing the folder (see the top
    // of the file); empty when they do not. Another installation's folders
    // are not looked at.
    static QString systemRefusal(const QString& path);
    static bool isSystemFolder(const QString& path) { return !systemRefusal(path).isEmpty(); }

    // Protects a further folder and everything that holds it or lies below it
    // (the server folders a workstation points at).
    void protectTree(const QString& folder);
    // A folder of this installation: recorded shortcut files below it may go.
    void addOwnFolder(const QString& folder);
    // The name of the uninstall entry of a full key
    // ("HKEY_LOCAL_MACHINE\\...\\Uninstall\\ValdorinOffice" -> "ValdorinOffice").
    static QString entryName(const QString& entryKey);
    // The entry the log was read from, else the settings' entry of the
    // installation (product name and instance suffix).
    static QString ownEntryOf(const VdInstallLog* log, VdSettings* settings);
    // The program of a service's image path, without quotes and arguments.
    static QString imageProgram(const QString& imagePath);

    // Why the folder may not be removed; empty when it may.
    QString refusal(const QString& path) const;
    bool mayRemove(const QString& path) const { return refusal(path).isEmpty(); }

    // Why a recorded file may not be removed; empty when it may: a shortcut
    // (".lnk", ".url", ".pdf") in the start menu, a desktop or one of the own
    // folders (which the folder rules allow).
    QString fileRefusal(const QString& path) const;
    // Why a recorded folder of the shortcut list may not be removed; empty
    // when it may: it lies in the start menu or one of the own folders, or is
    // the maker's common data folder, and the folder rules allow it.
    QString linkFolderRefusal(const QString& path) const;

    // Why a recorded registry key may not be removed; empty when it may:
    // keys below the maker's own key, the uninstall entry `ownEntryKey`
    // being removed, the file types and protocols the suite registers with
    // their ProgIDs, the database tool's server entries and the event-log
    // sources of the suite's services; never a key another installation
    // records too.
    QString registryKeyRefusal(const QString& key, const QString& ownEntryKey) const;
    // Whether the key is one of this product's (the first half of the above).
    static bool isProductKey(const QString& key, const QString& ownEntryKey);

    // Why a recorded service may not be removed; empty when it may: its name
    // is one of the suite's service names with `instanceSuffix` ("" or
    // "_n"), or its program lies in `programFolder` (when the folder rules
    // allow that folder), and no other installation records it.
    QString serviceRefusal(const QString& name, const QString& instanceSuffix, const QString& programFolder) const;

    // The recorded folders of the other installations.
    const QStringList& otherFolders() const { return m_otherFolders; }
    // The names of the other entries of the uninstall key.
    const QStringList& otherEntries() const { return m_otherEntries; }

    // Whether another entry records the registry key ("HKCR\\RK.Document")
    // or a key below it, so that removing it would take theirs too.
    bool isRegistryKeyShared(const QString& path) const;

private:
    QStringList m_otherFolders;
    QStringList m_otherEntries;
    QStringList m_otherKeys;
    QStringList m_otherServices;
    QStringList m_protectedTrees;
    QStringList m_ownFolders;
};
