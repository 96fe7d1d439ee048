/*
 * Puts the traces of an installation outside its own files in place and takes recorded registry
 * keys away again. The steps do not call for a fixed order among themselves; they share the sink,
 * settings and log given to the constructor. Failures end as warnings in the sink or as log lines.
 * Keys and folders created for the database tool and the common data folder are also entered in
 * the install log, because a later removal works from such a record. removeRegistryEntries takes
 * the log to work through as an argument and puts its keys before VdRemovalGuard before anything
 * is deleted.
 */
#include "VdRegistrationSteps.h"

#include "VdAccessControl.h"
#include "VdApplication.h"
#include "VdDriveFunctions.h"
#include "VdEngineLogging.h"
#include "VdIniFileFunctions.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryWriter.h"
#include "VdPermissionSteps.h"
#include "VdRemovalGuard.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdSqlVariant.h"
#include "VdStepSink.h"
#include "VdSystemFunctions.h"
#include "VdSystemHelpers.h"
#include "WinDrives.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QUuid>

namespace {

constexpr int kCommonAppData = 35;   // CSIDL_COMMON_APPDATA
constexpr int kEveryone = 1;
constexpr int kFullAccess = VdAccessControl::All;
constexpr int kInheritAll = VdAccessControl::InheritAll;

} // namespace

// Writes below HKEY_CURRENT_USER, so the alias belongs to the user account the setup runs under.
// Nothing is recorded here: the alias lies below the server key, which writeDatabaseToolServer has
// already put in the log, and removing that key takes the aliases along.
void writeDatabaseToolAlias(const QString& serverKey, const QString& databaseFile, const QString& alias)
{
    QString path = serverKey + QStringLiteral("\\Databases");
    if (!alias.isEmpty())
        path += QLatin1Char('\\') + alias;
    VdRegistry(HKEY_CURRENT_USER, path, VdRegistry::Write).writeString(QStringLiteral("DatabaseFiles"), databaseFile);
    VdRegistry(HKEY_CURRENT_USER, path, VdRegistry::Write).writeString(QStringLiteral("Username"), QStringLiteral("SYSDBA"));
    VdRegistry(HKEY_CURRENT_USER, path, VdRegistry::Write).writeString(QStringLiteral("Role"), QString());
    VdRegistry(HKEY_CURRENT_USER, path, VdRegistry::Write).writeString(QStringLiteral("CharacterSet"), QStringLiteral("WIN1252"));
    VdRegistry(HKEY_CURRENT_USER, path, VdRegistry::Write).writeInt32(QStringLiteral("CaseSensitiveRole"), 0);
}

// The pointers are kept, not owned, and must outlive the object. Sink and settings are used
// without a null check; the steps that add to the log themselves accept a null log.
VdRegistrationSteps::VdRegistrationSteps(VdStepSink* sink, VdSettings* settings, VdInstallLog* log)
    : m_sink(sink)
    , m_settings(settings)
    , m_log(log)
{
}

// The trailing backslash matters, since writeDatabaseToolServer appends the server name directly.
// The path also has to agree with the "Servers" key in VdRemovalGuard::isProductKey, or the
// recorded server keys would be refused at removal.
QString VdRegistrationSteps::databaseToolPrefix()
{
    return QStringLiteral("Software\\Borland\\InterBase\\IBOConsole\\Servers\\");
}

bool VdRegistrationSteps::registerApplication(const QString& entryName)
{
    m_sink->asyncDisplayInfo(tr("Publish program information..."), VdOutputPlain);
    const bool written = entryName.isEmpty() ? VdInstallLogRegistryWriter().write(QString(), m_log)
                                             : VdInstallLogRegistryWriter::writeEntry(entryName, m_log);
    if (written)
        return true;
    m_sink->asyncError(tr("An error occurred while writing the uninstall information!"), VdErrorWarning);
    return false;
}

// The path is returned even when the copy failed, so a caller can still use the name; the failure
// shows only in the warning.
QString VdRegistrationSteps::installUninstaller()
{
    const QString uninstaller =
        VdInstallLogRegistryWriter::uninstallerPath(m_settings->programPath(), m_settings->setupType());
    if (!copySetupProgram(uninstaller))
        m_sink->asyncError(tr("The uninstaller %1 could not be written. The installation can only be removed once "
                              "the setup program was copied there under this name.").arg(uninstaller),
                           VdErrorWarning);
    return uninstaller;
}

bool VdRegistrationSteps::copySetupProgram(const QString& target)
{
    // Both paths have to be in Windows form for the comparison below. An unknown program path or a
    // relative target is refused before the file system is touched.
    const QString self = WinPath::toWindows(QCoreApplication::applicationFilePath());
    if (self.isEmpty() || !WinPath::isAbsolute(target))
        return false;
    // The running program already is the uninstaller here, and copying it onto itself would fail
    // because Windows keeps a running executable locked against overwriting.
    if (WinPath::same(self, target))
        return true;   // an update started from the program folder
    if (WinFileSystem::copyFile(self, target, true))
        return true;
    qCWarning(lcVdEngine) << "The uninstaller" << target << "could not be written:" << WinFileSystem::lastError();
    return false;
}

// The server key comes first because its path is the parent of the four aliases. The instance
// suffix keeps installations on the same server apart: with a suffix "-2" the main database
// becomes "Data-2", without one it stays "Data".
void VdRegistrationSteps::configureDatabaseTool()
{
    m_sink->asyncDisplayInfo(tr("Configuring: IBO-Console"), VdOutputPlain);
    const QString serverKey = writeDatabaseToolServer(databaseToolPrefix());
    const QString suffix = m_settings->instanceDisplaySuffix();
    const QString demo = WinPath::join(m_settings->databasePath(), QStringLiteral("Demo"));
    writeDatabaseToolAlias(serverKey, m_settings->mainDatabaseFile(), QStringLiteral("Data") + suffix);
    writeDatabaseToolAlias(serverKey, m_settings->filesDatabaseFile(), QStringLiteral("Files") + suffix);
    writeDatabaseToolAlias(serverKey, WinPath::join(demo, QStringLiteral("Data1.fdb")), QStringLiteral("Demo_Data") + suffix);
    writeDatabaseToolAlias(serverKey, WinPath::join(demo, QStringLiteral("Files.fdb")), QStringLiteral("Demo_Files") + suffix);
}

// Two installations with the same server string get the same key, so the later one overwrites the
// description. Their aliases stay side by side below it as long as their suffixes differ.
QString VdRegistrationSteps::writeDatabaseToolServer(const QString& prefix)
{
    const QString server = m_settings->databaseServerString(QString());
    const QString key = prefix + server;
    const QString description = tr("Establishes connections to the %1 databases.")
                                    .arg(m_settings->productTitle() + m_settings->instanceDisplaySuffix());
    // Recorded first: a run that ends before it is recorded would leave a
    // key nothing removes.
    if (m_log)
        m_log->addRegistryEntry(HKEY_CURRENT_USER, key);
    VdRegistry(HKEY_CURRENT_USER, key, VdRegistry::Write).writeString(QStringLiteral("ServerName"), server);
    VdRegistry(HKEY_CURRENT_USER, key, VdRegistry::Write).writeString(QStringLiteral("UserName"), QStringLiteral("SYSDBA"));
    VdRegistry(HKEY_CURRENT_USER, key, VdRegistry::Write).writeString(QStringLiteral("Description"), description);
    VdRegistry(HKEY_CURRENT_USER, key, VdRegistry::Write).writeInt32(QStringLiteral("Protocol"), 0);
    return key;
}

bool VdRegistrationSteps::isStartedFromCd()
{
    // The command line switch decides before the drive is looked at, so a copy on a hard disk can
    // be run as if it came from a CD. Without an application object only the drive type counts.
    VdApplication* app = VdApplication::instance();
    if (app && app->given(QStringLiteral("CD")))
        return true;
    const QString program = WinPath::toWindows(QCoreApplication::applicationFilePath());
    return WinDrives::type(VdGetRootNameQ(program)) == WinDrives::CdRom;
}

// The medium is written only for a demo installation that comes from CD. Neither that step nor a
// failed login suggestion stops the registration; `word` serves only as the label of the message
// shown for a workstation.
void VdRegistrationSteps::registerWorkstation(const QString& word)
{
    if (m_settings->installType() == VdInstallDemo && isStartedFromCd())
        writeInstallerMedium();
    const QString config = WinPath::join(m_settings->programPath(), QStringLiteral("WorkstationDemo.ini"));
    if (!SetUserLoginSuggestion(QStringLiteral("vd"), config))
        qCWarning(lcVdEngine) << "The login suggestion was not written into" << config;
    if (!m_settings->isServer())
        m_sink->asyncDisplayInfo(QStringLiteral("%1: %2").arg(word, tr("Workstation")), VdOutputPlain);
}

// Stores the value "cdrom" for the setting "system.installer.medium" in the demo database, not in
// the main one. An SQL exception skips the remaining calls, commit included, and ends as a
// warning, so registerWorkstation goes on.
void VdRegistrationSteps::writeInstallerMedium()
{
    const QString database = WinPath::join(m_settings->databasePath(), QStringLiteral("Demo\\Data1.fdb"));
    try {
        VdSqlDatabase connection(m_settings->databaseServerString(QString()), database, QStringLiteral("SYSDBA"),
                                 m_settings->databasePassword(), QStringLiteral("WIN1252"), QString());
        connection.openWaiting();
        {
            // The inner block destroys the statement and then the transaction before closeWaiting
            // runs, so neither outlives the open connection.
            VdSqlTransaction transaction(connection);
            VdSqlStatement statement(connection, transaction);
            statement.prepareWaiting(QStringLiteral("execute procedure sys_setting_write_string(?, ?, ?, ?, ?, ?)"));
            // The six placeholders are filled by index: the setting's name at 0, nulls at 1 to 4
            // and the text value at 5.
            statement.setParameter(0, VdSqlVariant(QStringLiteral("system.installer.medium")));
            for (int index = 1; index <= 4; ++index)
                statement.setParameter(index, VdSqlVariant());
            statement.setParameter(5, VdSqlVariant(QStringLiteral("cdrom")));
            statement.executeWaiting();
            transaction.commitWaiting();
        }
        connection.closeWaiting();
    } catch (const VdSqlException& e) {
        m_sink->asyncError(e.detailedMessage(), VdErrorWarning);
    }
}

bool VdRegistrationSteps::isRemovableDepth(const QString& entry)
{
    QString path;
    const VdKeyRoot root = VdRegistry::extractKeyRoot(entry, path);
    // Empty parts are skipped so that doubled or trailing backslashes cannot feign depth:
    // "HKEY_CURRENT_USER\\Software\\" counts as 1 and is refused,
    // "HKEY_CURRENT_USER\\Software\\Valdorin" counts as 2 and passes.
    const int depth = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).size();
    const int minimum = root == HKEY_CLASSES_ROOT ? 1 : 2;
    return root != VdKeyRootNone && depth >= minimum;
}

bool VdRegistrationSteps::removeRegistryEntry(const QString& entry)
{
    // Checks depth only, not whose key it is; callers that work from a record have to ask
    // VdRemovalGuard first, as removeRegistryEntries does.
    if (!isRemovableDepth(entry)) {
        qCWarning(lcVdEngine) << "Recorded registry entry not removed (no key of an installation):" << entry;
        return false;
    }
    QString path;
    const VdKeyRoot root = VdRegistry::extractKeyRoot(entry, path);
    return VdRegistry::removePath(root, path, 0);
}

void VdRegistrationSteps::removeRegistryEntries(VdInstallLog* log)
{
    m_sink->asyncDisplayInfo(tr("Remove registry entries..."), VdOutputPlain);
    if (!log)
        return;
    // Only keys of this product go, whatever the record names.
    const VdRemovalGuard guard(VdRemovalGuard::ownEntryOf(log, m_settings));
    for (const VdInstallLog::RegistryEntry& entry : log->registryEntries()) {
        // A key that is too shallow gets no refusal text here; it goes on to removeRegistryEntry,
        // which turns it down and logs it. The other keys must pass the guard, which was built
        // without this installation's own entry so that its own recorded keys do not count as
        // shared.
        const QString refusal = isRemovableDepth(entry.path) ? guard.registryKeyRefusal(entry.path, log->sourceKey()) : QString();
        if (!refusal.isEmpty()) {
            const QString text = tr("The recorded registry key '%1' was not removed: %2").arg(entry.path, refusal);
            qCWarning(lcVdEngine).noquote() << text;
            m_sink->asyncError(text, VdErrorWarning);
            continue;
        }
        removeRegistryEntry(entry.path);
        // Lets pending events through between two deletions, as a long record would otherwise hold
        // up the thread's event handling.
        QCoreApplication::processEvents();
    }
}

void VdRegistrationSteps::createCommonDataFolder()
{
    QString common;
    // Without an absolute path the folder would be created relative to the current directory.
    // Returning here leaves the settings' common data path as it was.
    if (!QuerySpecialFolderPath(common, kCommonAppData) || !WinPath::isAbsolute(common)) {
        m_sink->asyncError(tr("The common application data folder of this computer is unknown; the folder "
                              "\"Valdorin\" was not created there."),
                           VdErrorWarning);
        return;
    }
    const QString folder = WinPath::join(common, QStringLiteral("Valdorin"));
    if (!WinFileSystem::isDirectory(folder) && !WinFileSystem::createDirectory(folder))
        qCWarning(lcVdEngine) << "Folder" << folder << "not created:" << WinFileSystem::lastError();
    // Recorded whenever it is there, also when an earlier run or another
    // installation made it: it goes with the last installation.
    if (m_log && WinFileSystem::isDirectory(folder) && !m_log->fileLinks().contains(folder, Qt::CaseInsensitive))
        m_log->addFileLink(folder, QString());
    m_settings->setCommonDataPath(folder);
    VdPermissionSteps(*m_sink, *m_settings, m_log).setFolderPermissions(folder, kEveryone, kFullAccess, kInheritAll);
}

// Every call writes a fresh random GUID in braces over the previous one, so the value changes even
// when the same version is installed again.
void VdRegistrationSteps::updateVersionGuid()
{
    m_sink->asyncDisplayInfo(tr("Update Version-Guid..."), VdOutputPlain);
    const QString file = WinPath::join(m_settings->programPath(), QStringLiteral("ValdorinOffice.ini"));
    if (!WriteIniProfileString(QStringLiteral("General"), QStringLiteral("VersionGUID"),
                               QUuid::createUuid().toString(QUuid::WithBraces), file))
        qCWarning(lcVdEngine) << "The version identifier was not written into" << file;
}
