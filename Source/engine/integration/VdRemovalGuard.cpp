/*
 * Decides whether a recorded folder, file, registry key or service may be removed, and answers
 * with a reason text that is empty when it may. The constructor reads the uninstall key once and
 * keeps what the other entries claim; later changes in the registry are not seen. Folder questions
 * pass the machine-wide rules in systemRefusal first, then the other installations' folders and
 * the protected trees. Paths and keys are brought to one spelling before they are compared. Calls
 * to protectTree belong before addOwnFolder, because a folder is checked against the trees known
 * when it is added.
 */
#include "VdRemovalGuard.h"

#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdRegistry.h"
#include "VdSettings.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinSystem.h"

#include "WinServices.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// These numbers are passed to WinSystem::specialFolder as CSIDL values. Changing one here does not
// change the list below, which repeats the numbers.
constexpr int kUserDesktop = 16;
constexpr int kProgramFiles = 38;
constexpr int kWindows = 36;
constexpr int kCommonDocuments = 46;
// The special folders that neither go nor go with a folder holding them.
constexpr int kSpecialFolders[] = {16, 23, 25, 26, 35, 36, 38, 46};
// Joined below both program files folders in systemRefusal, where everything inside it is refused.
const QString kCommonFiles = QStringLiteral("Common Files");
// The maker's name: the product's folders below the public documents start
// with it ("ValdorinOffice", "ValdorinOffice-2", "Valdorin").
const QString kMaker = QStringLiteral("Valdorin");

// Recorded files that are shortcuts the setup made.
const QStringList kShortcutSuffixes{QStringLiteral(".lnk"), QStringLiteral(".url"), QStringLiteral(".pdf")};
constexpr int kCommonPrograms = 23;
constexpr int kCommonDesktop = 25;
constexpr int kCommonAppData = 35;

// The file types and URL protocols the suite registers, with their ProgIDs.
const QStringList kClassNames{QStringLiteral(".Qrw"), QStringLiteral(".Mod"), QStringLiteral(".Mac"),
                              QStringLiteral("RK.Document"), QStringLiteral("RK.Symbol"), QStringLiteral("RK.Makro"),
                              QStringLiteral("erp"), QStringLiteral("vdofile"), QStringLiteral("vdourl")};
// The suite's services, without the instance suffix.
const QStringList kServiceNames{QStringLiteral("ValdorinFindServer"), QStringLiteral("ValdorinTextControlServer"),
                                QStringLiteral("ValdorinMailAgent"), QStringLiteral("ValdorinMobileAgent")};

// The last character of the path for an empty entry name is dropped, because the code below puts
// its own backslash before an entry's name.
const QString kUninstallKey = QStringLiteral("HKEY_LOCAL_MACHINE\\") + VdInstallLogRegistryReader::entryPath(QString()).chopped(1);

// Whether `outer` is `inner` or one of its parents.
bool holds(const QString& outer, const QString& inner)
{
    // An empty path holds nothing and lies in nothing, so a special folder that could not be
    // determined matches no path instead of every path.
    const QString a = WinPath::clean(outer);
    const QString b = WinPath::clean(inner);
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (WinPath::same(a, b))
        return true;
    // The closing backslash keeps names apart that merely begin alike: "C:\\Data" holds
    // "C:\\Data\\Demo" but not "C:\\Database". A drive root already ends in one and gets no
    // second.
    const QString below = a.endsWith(QLatin1Char('\\')) ? a : a + QLatin1Char('\\');
    return b.startsWith(below, Qt::CaseInsensitive);
}

// Whether `path` lies inside `folder` in a folder whose name there starts
// with the maker's name.
bool isProductFolderBelow(const QString& folder, const QString& path)
{
    if (!WinPath::isAbsolute(folder) || WinPath::same(folder, path) || !holds(folder, path))
        return false;
    // Cutting by length works only if `path` is already normalised like the cleaned folder. For
    // "C:\\Users\\Public\\Documents" and "C:\\Users\\Public\\Documents\\ValdorinOffice-2\\Data"
    // the rest is "\\ValdorinOffice-2\\Data", and its first non-empty part "ValdorinOffice-2"
    // passes.
    const QString below = path.mid(WinPath::clean(folder).size()).section(QLatin1Char('\\'), 0, 0, QString::SectionSkipEmpty);
    return below.startsWith(kMaker, Qt::CaseInsensitive);
}

// A missing value reads as an empty string, which the constructor then drops like an empty one.
QString stringValue(const QString& key, const QString& name)
{
    const auto value = WinRegistry::value(key, name);
    return value ? value->data.toString() : QString();
}

// A recorded key as "HKEY_...\\path" in one spelling, for comparisons.
QString normalizedKey(const QString& entry)
{
    // Doubled and trailing backslashes vanish and the root gets its one name, but upper and lower
    // case stay, so comparisons have to ignore case. Text without a known root is only trimmed and
    // so matches none of the product's keys.
    QString path;
    const VdKeyRoot root = VdRegistry::extractKeyRoot(entry, path);
    if (root == VdKeyRootNone)
        return entry.trimmed();
    return VdRegistry::keyRootToString(root) + QLatin1Char('\\')
           + path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

} // namespace

// Deleting a key takes its subkeys along, so a key recorded elsewhere below this one counts as
// well. If another installation records "HKEY_CLASSES_ROOT\\RK.Document\\shell", then
// "HKEY_CLASSES_ROOT\\RK.Document" is shared; a recorded "RK.Document2" would not make it so,
// because of the added backslash.
bool VdRemovalGuard::isRegistryKeyShared(const QString& path) const
{
    const QString key = normalizedKey(path);
    const QString below = key + QLatin1Char('\\');
    for (const QString& other : m_otherKeys) {
        if (other.compare(key, Qt::CaseInsensitive) == 0 || other.startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

VdRemovalGuard::VdRemovalGuard(const QString& ownEntry)
{
    // Walks through the entries of all installed programs, not only the suite's, so the install
    // folder of an unrelated program is protected too.
    for (const QString& entry : WinRegistry::subKeys(kUninstallKey)) {
        // Skipping the own entry is essential: its folders, keys and services would otherwise
        // count as another installation's, and nothing of it could be removed.
        if (!ownEntry.isEmpty() && entry.compare(ownEntry, Qt::CaseInsensitive) == 0)
            continue;
        const QString key = kUninstallKey + QLatin1Char('\\') + entry;
        m_otherEntries << entry;
        if (const auto keys = WinRegistry::value(key, QStringLiteral("RegKeys")))
            for (const QString& recorded : keys->data.toStringList())
                m_otherKeys << normalizedKey(recorded);
        for (const char* name : {"MailAgentName", "MobileAgentName", "FindServerName", "TextControlServerName"}) {
            const QString service = stringValue(key + QStringLiteral("\\Services"), QString::fromLatin1(name));
            if (!service.trimmed().isEmpty())
                m_otherServices << service.trimmed();
        }
        for (const char* name : {"InstallLocation", "AppDataPath", "DatabasePath", "FirebirdPath"}) {
            const QString folder = stringValue(key, QString::fromLatin1(name));
            // Missing and relative values are left out, and the rest is stored normalised because
            // refusal compares it with a normalised path.
            if (WinPath::isAbsolute(folder))
                m_otherFolders << normalized(folder);
        }
    }
}

// A relative path is only cleaned, so callers still have to test for an absolute one.
QString VdRemovalGuard::normalized(const QString& path)
{
    const QString cleaned = WinPath::clean(path);
    if (!WinPath::isAbsolute(cleaned))
        return cleaned;
    // Windows drops trailing dots and blanks of every name: "C:\\Windows." is
    // the Windows folder.
    const QString root = WinPath::root(cleaned);
    QStringList names;
    for (QString name : cleaned.mid(root.size()).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        // Dots and blanks are taken off in any mix: "C:\\Valdorin. .\\Data." becomes
        // "C:\\Valdorin\\Data". A name made only of them disappears, which leaves the parent
        // folder, and that is what the rules then judge.
        while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))))
            name.chop(1);
        if (!name.isEmpty())
            names << name;
    }
    return WinPath::clean(WinPath::join(root, names.join(QLatin1Char('\\'))));
}

QString VdRemovalGuard::systemRefusal(const QString& path)
{
    const QString cleaned = normalized(path);
    // The checks run on the normalised path, while the message quotes the path as it was recorded.
    if (path.trimmed().isEmpty() || !WinPath::isAbsolute(cleaned))
        return tr("'%1' is no absolute path.").arg(path);
    if (cleaned.startsWith(QLatin1String("\\\\")))
        return tr("'%1' is a network path.").arg(path);
    if (WinPath::same(cleaned, WinPath::root(cleaned)))
        return tr("'%1' is a drive root.").arg(path);

    // The Windows folder and the program files every program shares, with
    // all they hold.
    const QString programFiles = WinSystem::specialFolder(kProgramFiles);
    const QString programFilesX86 = programFiles + QStringLiteral(" (x86)");
    // Here the path must lie inside the tree to be refused. A program's own folder such as
    // "C:\\Program Files\\ValdorinOffice" passes, whereas "C:\\Program Files" itself is caught by
    // the special folder check at the end.
    for (const QString& tree : {WinSystem::specialFolder(kWindows), WinPath::join(programFiles, kCommonFiles),
                                WinPath::join(programFilesX86, kCommonFiles)}) {
        if (holds(tree, cleaned))
            return tr("'%1' lies in the system folder '%2'.").arg(path, tree);
    }
    // The user profiles: only the product's own folders below the public
    // documents may go.
    const QString profiles = WinPath::parent(WinPath::parent(WinSystem::specialFolder(kUserDesktop)));
    const QString documents = WinSystem::specialFolder(kCommonDocuments);
    if (holds(profiles, cleaned) && !isProductFolderBelow(documents, cleaned))
        return tr("'%1' lies in a user profile.").arg(path);

    // A special folder and every folder that holds one (C:\\ProgramData
    // holds the start menu).
    QStringList specials{WinSystem::tempFolder(), programFilesX86};
    for (int csidl : kSpecialFolders)
        specials << WinSystem::specialFolder(csidl);
    // The direction is reversed compared with the trees above: the candidate is the outer path.
    // "C:\\ProgramData" is refused because it holds special folders, "C:\\ProgramData\\Valdorin"
    // is not.
    for (const QString& special : std::as_const(specials)) {
        if (holds(cleaned, special))
            return tr("'%1' is or holds the special folder '%2'.").arg(path, special);
    }
    return QString();
}

// A path that is not absolute is ignored without a message. The tree counts for refusal from this
// call on.
void VdRemovalGuard::protectTree(const QString& folder)
{
    if (WinPath::isAbsolute(folder))
        m_protectedTrees << normalized(folder);
}

QString VdRemovalGuard::refusal(const QString& path) const
{
    const QString system = systemRefusal(path);
    if (!system.isEmpty())
        return system;
    const QString cleaned = normalized(path);
    // Both directions matter. With another installation in "D:\\Suite\\A", "D:\\Suite" would take
    // it along and "D:\\Suite\\A\\Data" is part of it, while "D:\\Suite\\B" passes.
    for (const QString& other : m_otherFolders) {
        if (holds(cleaned, other))
            return tr("'%1' holds the folder '%2' of another installation.")
                .arg(path, other);
        if (holds(other, cleaned))
            return tr("'%1' lies in the folder '%2' of another installation.")
                .arg(path, other);
    }
    for (const QString& tree : m_protectedTrees) {
        if (holds(cleaned, tree) || holds(tree, cleaned))
            return tr("'%1' belongs to the server's folder '%2'.").arg(path, tree);
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Recorded files, keys and services

void VdRemovalGuard::addOwnFolder(const QString& folder)
{
    // A folder that may not be removed itself is silently left out, so a damaged record naming a
    // system folder does not open that folder to fileRefusal or linkFolderRefusal.
    if (WinPath::isAbsolute(folder) && mayRemove(folder))
        m_ownFolders << normalized(folder);
}

QString VdRemovalGuard::entryName(const QString& entryKey)
{
    const QString key = normalizedKey(entryKey);
    const QString prefix = normalizedKey(kUninstallKey) + QLatin1Char('\\');
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return QString();
    const QString name = key.mid(prefix.size());
    // Only a direct child of the uninstall key is an entry; a deeper key such as
    // "...\\ValdorinOffice\\Services" gives an empty name.
    return name.contains(QLatin1Char('\\')) ? QString() : name;
}

// The log may be null, but the settings must not be whenever the log gives no entry name. The
// result has to match the entry's real name, since the constructor uses it to tell the own entry
// from the others.
QString VdRemovalGuard::ownEntryOf(const VdInstallLog* log, VdSettings* settings)
{
    const QString recorded = log ? entryName(log->sourceKey()) : QString();
    return recorded.isEmpty() ? settings->applicationName() + settings->instanceDisplaySuffix() : recorded;
}

QString VdRemovalGuard::imageProgram(const QString& imagePath)
{
    const QString image = imagePath.trimmed();
    // A quoted path may contain blanks and ends at the next quote: "\"C:\\My Suite\\agent.exe\"
    // /run" gives "C:\\My Suite\\agent.exe". Without quotes the first blank ends it.
    if (image.startsWith(QLatin1Char('"')))
        return image.mid(1).section(QLatin1Char('"'), 0, 0);
    return image.section(QLatin1Char(' '), 0, 0);
}

// systemRefusal is not asked here, because it would refuse the shortcuts on a desktop as lying in
// a user profile. The narrow choice of file suffixes and places takes its part.
QString VdRemovalGuard::fileRefusal(const QString& path) const
{
    const QString file = normalized(path);
    if (path.trimmed().isEmpty() || !WinPath::isAbsolute(file) || file.startsWith(QLatin1String("\\\\")))
        return tr("'%1' is no local absolute path.").arg(path);
    bool shortcut = false;
    for (const QString& suffix : kShortcutSuffixes)
        shortcut = shortcut || file.endsWith(suffix, Qt::CaseInsensitive);
    if (!shortcut)
        return tr("'%1' is no shortcut.").arg(path);
    const QString folder = WinPath::parent(file);
    for (int csidl : {kCommonPrograms, kCommonDesktop, kUserDesktop}) {
        if (holds(WinSystem::specialFolder(csidl), folder))
            return QString();
    }
    // These folders passed mayRemove in addOwnFolder, so they are not checked again.
    for (const QString& own : m_ownFolders) {
        if (holds(own, folder))
            return QString();
    }
    return tr("'%1' lies neither in the start menu nor on a desktop nor in the installation's folder.").arg(path);
}

QString VdRemovalGuard::linkFolderRefusal(const QString& path) const
{
    const QString folder = normalized(path);
    const QString rules = refusal(path);
    if (!rules.isEmpty())
        return rules;
    const QString menu = WinSystem::specialFolder(kCommonPrograms);
    // The start menu folder itself does not qualify, only folders below it. An own folder further
    // down qualifies as a whole, since `holds` is also true for equal paths.
    if (holds(menu, folder) && !WinPath::same(menu, folder))
        return QString();
    if (WinPath::same(folder, WinPath::join(WinSystem::specialFolder(kCommonAppData), kMaker)))
        return QString();
    for (const QString& own : m_ownFolders) {
        if (holds(own, folder))
            return QString();
    }
    return tr("'%1' lies neither in the start menu nor in the installation's folder.").arg(path);
}

// Both tests are needed: file types and ProgIDs have the same names for all installations of the
// suite, so a key of this product may still be in use by another.
QString VdRemovalGuard::registryKeyRefusal(const QString& key, const QString& ownEntryKey) const
{
    if (!isProductKey(key, ownEntryKey))
        return tr("The key '%1' is no key of this product.").arg(key);
    if (isRegistryKeyShared(key))
        return tr("The key '%1' is recorded by another installation as well.").arg(key);
    return QString();
}

bool VdRemovalGuard::isProductKey(const QString& key, const QString& ownEntryKey)
{
    const QString cleaned = normalizedKey(key);
    // The exact comparison covers the key itself and the added backslash its subkeys, so
    // "Software\\ValdorinTools" does not pass for "Software\\Valdorin".
    const auto isOrBelow = [&cleaned](const QString& top) {
        return cleaned.compare(top, Qt::CaseInsensitive) == 0 || cleaned.startsWith(top + QLatin1Char('\\'), Qt::CaseInsensitive);
    };
    const auto isBelow = [&cleaned](const QString& top) {
        return cleaned.startsWith(top + QLatin1Char('\\'), Qt::CaseInsensitive);
    };
    const QString hklm = QStringLiteral("HKEY_LOCAL_MACHINE\\");
    const QString hkcu = QStringLiteral("HKEY_CURRENT_USER\\");
    const QString hkcr = QStringLiteral("HKEY_CLASSES_ROOT\\");

    // The entry key comes from the log. Requiring an entry name keeps a wrong source key, such as
    // "HKEY_LOCAL_MACHINE\\Software", from turning everything below it into keys of this product.
    if (!entryName(ownEntryKey).isEmpty() && isOrBelow(normalizedKey(ownEntryKey)))
        return true;
    for (const QString& root : {hklm, hkcu}) {
        for (const QString& maker : {QStringLiteral("Software\\Valdorin"), QStringLiteral("Software\\Wow6432Node\\Valdorin")})
            if (isOrBelow(root + maker))
                return true;
        for (const QString& name : kClassNames)
            if (isOrBelow(root + QStringLiteral("Software\\Classes\\") + name))
                return true;
    }
    for (const QString& name : kClassNames)
        if (isOrBelow(hkcr + name))
            return true;
    // Only keys below "Servers" count, because the key itself also holds servers that were entered
    // by other means.
    if (isBelow(hkcu + QStringLiteral("Software\\Borland\\InterBase\\IBOConsole\\Servers")))
        return true;
    // The event-log source of one of the suite's services.
    const QString sources = hklm + QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\");
    if (cleaned.startsWith(sources, Qt::CaseInsensitive)) {
        const QString source = cleaned.mid(sources.size()).section(QLatin1Char('\\'), 0, 0);
        for (const QString& name : kServiceNames) {
            // After the service name only an instance number may follow: "ValdorinMailAgent" and
            // "ValdorinMailAgent_2" match, "ValdorinMailAgentX" does not. Any number is accepted;
            // whether the source belongs to another installation is left to isRegistryKeyShared.
            static const QRegularExpression suffix(QStringLiteral("^(_\\d+)?$"));
            if (source.startsWith(name, Qt::CaseInsensitive) && suffix.match(source.mid(name.size())).hasMatch())
                return true;
        }
    }
    return false;
}

QString VdRemovalGuard::serviceRefusal(const QString& name, const QString& instanceSuffix, const QString& programFolder) const
{
    // This comes first so that a service recorded elsewhere stays, even if its name or program
    // would fit this installation.
    for (const QString& other : m_otherServices) {
        if (other.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return tr("The service '%1' belongs to another installation.").arg(name);
    }
    for (const QString& suite : kServiceNames) {
        // The suffix must match exactly: with "_2", "ValdorinMailAgent_2" is accepted at once,
        // while "ValdorinMailAgent" still has to pass the program check below.
        if ((suite + instanceSuffix).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return QString();
    }
    // A service of another name counts when its program lies in the
    // installation's own program folder.
    const QString image = imageProgram(WinServices::imagePath(name));
    // Both paths are normalised so that ".." cannot make a program elsewhere look as if it lay in
    // the folder. mayRemove rules out a program folder such as the Windows folder, where services
    // of the system would fit as well.
    if (WinPath::isAbsolute(programFolder) && mayRemove(programFolder) && WinPath::isAbsolute(image)
        && holds(normalized(programFolder), normalized(image)) && !WinPath::same(programFolder, image))
        return QString();
    return tr("The service '%1' is no service of this installation.").arg(name);
}
