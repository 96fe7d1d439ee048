/*
 * Decides whether a folder or registry key may be deleted without harm to other installations or
 * to Windows. The constructor reads the uninstall key once and collects the folders and keys
 * recorded by the other entries; later registry changes are not seen by the same object. refusal
 * then compares a path with the system folders, those collected folders and the trees added by
 * protectTree, so protectTree has to be called before the question is asked. Registry keys are
 * checked separately by isRegistryKeyShared.
 */
#include "VdRemovalGuard.h"

#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdInstallLogRegistryReader.h"
#include "VdRegistry.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinSystem.h"

#include <QCoreApplication>

namespace {

// chopped(1) drops the last character of the path built for an empty entry name, so that the
// constructor can add the separator and a name itself.
const QString kUninstallKey = QStringLiteral("HKEY_LOCAL_MACHINE\\") + VdInstallLogRegistryReader::entryPath(QString()).chopped(1);

// Whether `outer` is `inner` or one of its parents.
bool holds(const QString& outer, const QString& inner)
{
    const QString a = WinPath::clean(outer);
    const QString b = WinPath::clean(inner);
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (WinPath::same(a, b))
        return true;
    const QString below = a.endsWith(QLatin1Char('\\')) ? a : a + QLatin1Char('\\');
    return b.startsWith(below, Qt::CaseInsensitive);
}

QString stringValue(const QString& key, const QString& name)
{
    const auto value = WinRegistry::value(key, name);
    return value ? value->data.toString() : QString();
}

// A recorded key as "HKEY_...\\path" in one spelling, for comparisons.
QString normalizedKey(const QString& entry)
{
    QString path;
    const VdKeyRoot root = VdRegistry::extractKeyRoot(entry, path);
    // Without a known root the text is only trimmed, so such entries can still be compared with
    // each other.
    if (root == VdKeyRootNone)
        return entry.trimmed();
    return VdRegistry::keyRootToString(root) + QLatin1Char('\\')
           + path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

} // namespace

bool VdRemovalGuard::isRegistryKeyShared(const QString& path) const
{
    const QString key = normalizedKey(path);
    const QString below = key + QLatin1Char('\\');
    // Only the key itself or a key below it counts. If another entry records just a parent of the
    // key, the answer is false.
    for (const QString& other : m_otherKeys) {
        if (other.compare(key, Qt::CaseInsensitive) == 0 || other.startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

VdRemovalGuard::VdRemovalGuard(const QString& ownEntry)
{
    for (const QString& entry : WinRegistry::subKeys(kUninstallKey)) {
        // The installation's own entry is left out, since its recorded folders would otherwise
        // refuse their own removal.
        if (!ownEntry.isEmpty() && entry.compare(ownEntry, Qt::CaseInsensitive) == 0)
            continue;
        const QString key = kUninstallKey + QLatin1Char('\\') + entry;
        m_otherEntries << entry;
        if (const auto keys = WinRegistry::value(key, QStringLiteral("RegKeys")))
            for (const QString& recorded : keys->data.toStringList())
                m_otherKeys << normalizedKey(recorded);
        for (const char* name : {"InstallLocation", "AppDataPath", "DatabasePath", "FirebirdPath"}) {
            const QString folder = stringValue(key, QString::fromLatin1(name));
            // Missing, empty and relative values are dropped here, so refusal can rely on
            // absolute, cleaned paths in the list.
            if (WinPath::isAbsolute(folder))
                m_otherFolders << WinPath::clean(folder);
        }
    }
}

bool VdRemovalGuard::isSystemFolder(const QString& path)
{
    const QString cleaned = WinPath::clean(path);
    QString root = WinPath::root(cleaned);
    if (root.endsWith(QLatin1Char('\\')) && root.size() > 3)
        root.chop(1);   // "\\\\HOST\\Share\\" -> "\\\\HOST\\Share"
    if (WinPath::same(cleaned, root) || WinPath::same(cleaned, WinPath::root(cleaned)))
        return true;
    // A special folder and every folder that holds one (C:\Users holds the
    // desktops and documents, C:\ProgramData the start menu).
    static const int csidls[] = {16, 23, 25, 26, 35, 36, 38, 46};
    for (int csidl : csidls) {
        // Asked in one direction only: a folder that holds a special folder matches, one that
        // merely lies below it does not. An empty path from the system matches nothing, because
        // holds returns false for it.
        if (holds(cleaned, WinSystem::specialFolder(csidl)))
            return true;
    }
    return holds(cleaned, WinSystem::tempFolder());
}

void VdRemovalGuard::protectTree(const QString& folder)
{
    if (WinPath::isAbsolute(folder))
        m_protectedTrees << WinPath::clean(folder);
}

QString VdRemovalGuard::refusal(const QString& path) const
{
    if (path.trimmed().isEmpty() || !WinPath::isAbsolute(path))
        return QCoreApplication::translate("VdRemovalGuard", "'%1' is no absolute path.").arg(path);
    if (isSystemFolder(path))
        return QCoreApplication::translate("VdRemovalGuard", "'%1' is a drive root or a system folder, or holds one.").arg(path);
    for (const QString& other : m_otherFolders) {
        // With D:\Apps\Two recorded by another entry, D:\Apps and D:\Apps\Two are refused here.
        if (holds(path, other))
            return QCoreApplication::translate("VdRemovalGuard", "'%1' holds the folder '%2' of another installation.")
                .arg(path, other);
    }
    for (const QString& tree : m_protectedTrees) {
        // Tested in both directions, unlike the folders above: parents of a protected tree and
        // everything inside it are refused.
        if (holds(path, tree) || holds(tree, path))
            return QCoreApplication::translate("VdRemovalGuard", "'%1' belongs to the server's folder '%2'.").arg(path, tree);
    }
    return QString();
}
