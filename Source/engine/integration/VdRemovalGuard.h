#pragma once
// Which folders a removal may touch. A recorded path comes from the registry
// and may be wrong or planted: an empty or relative path, a drive or share
// root, a special folder of the machine or a folder that holds one, and a
// folder that is (or holds) a folder recorded by another installation in
// the uninstall key are never removed.

#include <QString>
#include <QStringList>

class VdRemovalGuard
{
public:
    // The folders of every entry of the uninstall key except `ownEntry` (the
    // entry being removed); an empty name keeps every entry's folders.
    explicit VdRemovalGuard(const QString& ownEntry = QString());

    // A drive or share root, a special folder, the temporary folder, or a
    // folder that holds one of them.
    static bool isSystemFolder(const QString& path);

    // Protects a further folder and everything that holds it or lies below it
    // (the server folders a workstation points at).
    void protectTree(const QString& folder);

    // Why the folder may not be removed; empty when it may.
    QString refusal(const QString& path) const;
    bool mayRemove(const QString& path) const { return refusal(path).isEmpty(); }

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
    QStringList m_protectedTrees;
};
