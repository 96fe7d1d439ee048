// The settings' discovery: the installations in the uninstall key, the
// instance number of a new installation with its folders, shares and names,
// free TCP ports, the special folders and the setup's own ini file.

#include "VdSettings.h"

#include "VdApplication.h"
#include "VdCodePage.h"
#include "VdFirebirdConfig.h"
#include "VdProgramStart.h"
#include "VdServiceFunctions.h"
#include "VdSettingsBuffer.h"
#include "VdSystemFunctions.h"
#include "VdSystemHelpers.h"
#include "VdTcpServer.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcDiscovery, "vd.wizard.discovery")

namespace {

const char* const kUninstallKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const int kFirstServicePort = 3051;
const int kFirstAuxPort = 3081;

QString registryString(const QString& key, const QString& name)
{
    const std::optional<WinRegValue> value = WinRegistry::value(key, name);
    if (!value)
        return QString();
    if (value->type == WinRegType::MultiString)
        return value->data.toStringList().join(QLatin1Char(' '));
    return value->data.toString();
}

// The setup's own ini file: "<program folder>\<executable name up to the
// first dot>.ini".
QString globalSettingsFile()
{
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString baseName = executable.section(QLatin1Char('.'), 0, 0);
    return WinPath::clean(VdProgramStart::programFolder() + QLatin1Char('\\') + baseName
                          + QStringLiteral(".ini"));
}

}

int VdSettings::findInstallations(const QString& version, bool clear, bool append, bool countAll)
{
    if (clear)
        m_installations.clear();
    const QString uninstall = QString::fromLatin1(kUninstallKey);
    // The product name alone (trailing blanks allowed) or followed by "-" and
    // a number; "ValdorinOffice_1" or "ValdorinOffice 6.3" are other things.
    const QRegularExpression pattern(
        QStringLiteral("(%1(\\s*(?=$)|-(?=\\d+)\\d+)+)").arg(QRegularExpression::escape(m_applicationName)));
    int count = 0;
    const QStringList keys = WinRegistry::subKeys(uninstall);
    for (const QString& key : keys) {
        if (!pattern.match(key).hasMatch())
            continue;
        const bool accepted = readInstallation(uninstall + QLatin1Char('\\') + key, version, append);
        if (accepted || countAll)
            ++count;
    }
    qCDebug(lcDiscovery) << "installations found for version" << version << ":" << count;
    return count;
}

bool VdSettings::readInstallation(const QString& keyPath, const QString& version, bool append)
{
    VdInstallationRecord record;
    record.displayName = registryString(keyPath, QStringLiteral("DisplayName"));
    record.installLocation = registryString(keyPath, QStringLiteral("InstallLocation"));
    record.appDataPath = registryString(keyPath, QStringLiteral("AppDataPath"));
    record.databasePath = registryString(keyPath, QStringLiteral("DatabasePath"));
    record.serverShare = registryString(keyPath, QStringLiteral("ServerShare"));
    record.displayVersion = registryString(keyPath, QStringLiteral("DisplayVersion"));
    record.firebirdPath = registryString(keyPath, QStringLiteral("FirebirdPath"));
    record.firebirdInstanceName = registryString(keyPath, QStringLiteral("FirebirdInstanceName"));
    record.keyName = keyPath.section(QLatin1Char('\\'), -1);

    const VdSetupType type = m_setupType;
    const bool serverRun = type == VdSetupInstall || type == VdSetupUninstall || type == VdSetupUpdate
                           || type == VdSetupUpgrade;
    const bool workstationRun = type == VdSetupWorkstation || type == VdSetupWorkstationUninstall
                                || type == VdSetupWorkstationUpdate;
    if (!record.serverShare.isEmpty() && serverRun)
        return false;
    if (record.serverShare.isEmpty() && workstationRun)
        return false;
    if (type == VdSetupUpdate && record.displayVersion != m_version)
        return false;
    if (type == VdSetupUpgrade && record.displayVersion == m_version)
        return false;
    if (record.displayVersion != version
        && (type == VdSetupInstall || type == VdSetupUninstall || type == VdSetupUpgrade))
        return false;

    if (append)
        m_installations.append(record);
    return true;
}

int VdSettings::olderInstallationCount()
{
    return findInstallations(QString::fromLatin1(kProductVersionOfOlderInstallations), false, false, false);
}

void VdSettings::findFreeInstance()
{
    const QString program = QStringLiteral("ValdorinProgram");
    const QString appData = QStringLiteral("ValdorinAppData");
    const QString findServer = QStringLiteral("ValdorinFindServer");
    const QString mailAgent = QStringLiteral("ValdorinMailAgent");
    auto folder = [this](const QString& base, const QString& suffix) {
        return base + QLatin1Char('\\') + m_applicationName + suffix;
    };

    // Only finitely many folders, shares, services and installations exist,
    // so the search always ends.
    // A workstation's local folder takes the display suffix ("-1"): a folder
    // of that name that is already there (made by anybody, since users may
    // write the common documents) is never taken over.
    int n = 0;
    QString suffix;
    for (;; ++n) {
        suffix = n == 0 ? QString() : QStringLiteral("_%1").arg(n);
        const QString displaySuffix = n == 0 ? QString() : QStringLiteral("-%1").arg(n);
        // An entry of the instance's name is taken whatever it records: also
        // that of an installation that ended before it was complete.
        const QString entry = QString::fromLatin1(kUninstallKey) + QLatin1Char('\\') + m_applicationName + displaySuffix;
        const bool taken = WinRegistry::keyExists(entry) || isNameUsedByInstallation(m_applicationName + suffix)
                           || isNameUsedByInstallation(m_applicationName + displaySuffix)
                           || FileExists(folder(m_programFilesFolder, suffix))
                           || FileExists(folder(m_commonDocumentsFolder, suffix))
                           || FileExists(folder(m_commonDocumentsFolder, displaySuffix))
                           || WinShares::exists(program + suffix)
                           || WinShares::exists(appData + suffix)
                           || VdServiceInstalled(findServer + suffix)
                           || VdServiceInstalled(mailAgent + suffix);
        if (!taken)
            break;
    }

    setInstance(n);
    setProgramPath(folder(m_programFilesFolder, suffix));
    setAppDataPath(folder(m_commonDocumentsFolder, suffix));
    m_databasePath = m_appDataPath;
    m_programShare = program + suffix;
    m_appDataShare = appData + suffix;
    setFirebirdInstanceName(m_applicationName, n, false);
    qCDebug(lcDiscovery) << "free instance" << n;
}

bool VdSettings::isNameUsedByInstallation(const QString& name) const
{
    const QRegularExpression pattern(QStringLiteral("%1(?!_|-)").arg(QRegularExpression::escape(name)));
    for (const VdInstallationRecord& record : m_installations) {
        if (pattern.match(record.installLocation).hasMatch() || pattern.match(record.appDataPath).hasMatch()
            || pattern.match(record.databasePath).hasMatch())
            return true;
    }
    return false;
}

QString VdSettings::instanceNameSuffix() const
{
    return m_instance == 0 ? QString() : QStringLiteral("_%1").arg(m_instance);
}

QString VdSettings::instanceDisplaySuffix() const
{
    return m_instance == 0 ? QString() : QStringLiteral("-%1").arg(m_instance);
}

QString VdSettings::workstationBaseFolder() const
{
    return QStringLiteral("%1\\%2").arg(specialFolder(46), m_applicationName + instanceDisplaySuffix());
}

void VdSettings::initInstallation()
{
    initSpecialFolders();
    findFreeInstance();
    readComputerName();
    initFirebirdPorts();
}

void VdSettings::initSpecialFolders()
{
    for (int csidl : {46, 25, 16, 23, 38}) {
        QString path;
        if (!QuerySpecialFolderPath(path, csidl))
            path.clear();
        setSpecialFolder(csidl, path);
    }
    // A demo server installs below the folder given with the option.
    if (m_demoServerMode) {
        VdApplication* app = VdApplication::instance();
        const QString demoFolder = app ? app->value(QStringLiteral("DemoServer")) : QString();
        if (!demoFolder.isEmpty()) {
            m_programFilesFolder = demoFolder;
            m_commonDocumentsFolder = demoFolder;
        }
    }
    findInstallations(QString::fromLatin1(kProductVersionOfOlderInstallations), true, true, true);
}

void VdSettings::initFirebirdPorts()
{
    m_firebirdServicePort = kFirstServicePort;
    m_firebirdAuxPort = kFirstAuxPort;
    if (!m_installFirebird) {
        // An existing server: its own ports.
        readFirebirdPorts(m_firebirdPath, m_firebirdServicePort, m_firebirdAuxPort);
        return;
    }
    const int skipped = findFreePort(m_firebirdServicePort, 0);
    if (skipped < 0)
        qCWarning(lcDiscovery) << "no free port from" << m_firebirdServicePort;
    else
        m_firebirdAuxPort += skipped;
    if (findFreePort(m_firebirdAuxPort, m_firebirdServicePort) < 0)
        qCWarning(lcDiscovery) << "no free port from" << m_firebirdAuxPort;
}

int VdSettings::findFreePort(int& port, int excluded)
{
    const int start = port;
    VdTcpServer server;
    for (int candidate = qMax(start, 1); candidate < 65536; ++candidate) {
        if (candidate == excluded)
            continue;
        if (server.listen(QHostAddress::Any, quint16(candidate))) {
            server.close();
            port = candidate;
            return candidate - start;
        }
    }
    // Nothing free: the port keeps its start value and the caller learns it.
    port = start;
    return -1;
}

void VdSettings::reinitInstance()
{
    findFreeInstance();
    setFirebirdEnvironment();
}

bool VdSettings::readComputerName()
{
    const QString name = WinSystem::computerName();
    if (name.isEmpty() || name.size() > 15) {
        m_computerName.clear();
        return false;
    }
    m_computerName = name;
    return true;
}

void VdSettings::checkPdfViewer()
{
    m_pdfViewerAvailable =
        !registryString(QStringLiteral("HKEY_CLASSES_ROOT\\.pdf"), QStringLiteral("Content Type")).isEmpty()
        || GetOsSystemVersion() >= 14;
}

void VdSettings::readGlobalSettings()
{
    QByteArray bytes;
    if (!WinFileSystem::readFile(globalSettingsFile(), bytes))
        return;
    VdSettingsBuffer buffer;
    if (buffer.read(VdCodePage::fromAnsi(bytes), QStringLiteral("[GlobalSettings]")) <= 0)
        return;
    m_startProject = buffer.value(QStringLiteral("StartProject"));
    m_importProject = buffer.value(QStringLiteral("ImportProject"));
    m_importPlugIn = buffer.value(QStringLiteral("ImportPlugIn"));
    m_appType = buffer.value(QStringLiteral("AppType")).trimmed().toInt();
}
