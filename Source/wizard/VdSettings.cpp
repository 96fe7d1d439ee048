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
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinFirebirdServer.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThread>

namespace {
const char* const kProductVersionOfOlderInstallations = "6.3";
}

Q_LOGGING_CATEGORY(lcDiscovery, "vd.wizard.discovery")

VdSettings::VdSettings(const QString& product, const QString& version, VdSetupType type, bool load)
    : QObject(nullptr)
    , m_errorHandler(nullptr)
    , m_setupType(type)
{
    VdApplication* app = VdApplication::instance();
    m_installType = (app && app->given(QStringLiteral("M"))) ? VdInstallDemo : VdInstallUpgrade;
    m_applicationName = product;
    m_version = version;
    m_productTitle = product + QLatin1Char(' ') + version;
    m_agreementAccepted = false;
    m_errorOccurred = false;
    m_instance = 0;
    m_databaseHost = QStringLiteral("localhost");
    m_startProgram = false;
    m_showHelp = false;
    m_installFirebird = true;
    m_firebirdInstalled = true;
    m_mobileAgentStartType = 3;
    m_textControlServerStartType = 3;
    m_findServerName = QStringLiteral("ValdorinFindServer");
    m_mailAgentName = QStringLiteral("ValdorinMailAgent");
    m_mobileAgentName = QStringLiteral("ValdorinMobileAgent");
    m_textControlServerName = QStringLiteral("ValdorinTextControlServer");
    m_databasePassword = defaultDatabasePassword();
    m_desktopLinkScope = 1;
    m_server = false;
    m_validationState = VdValidationNotStarted;
    m_demoServerMode = app && app->given(QStringLiteral("DemoServer"));

    if (load) {
        if (m_setupType != VdSetupUninstall)
            checkPdfViewer();
        switch (m_setupType) {
        case VdSetupInstall:
            initInstallation();
            break;
        case VdSetupUninstall:
        case VdSetupUpdate:
        case VdSetupUpgrade:
        case VdSetupWorkstationUninstall:
            initSpecialFolders();
            break;
        case VdSetupWorkstation:
            initSpecialFolders();
            findFreeInstance();
            break;
        default:
            break;
        }
    }

    m_portBase = computePortBase(m_version, m_instance);
    m_uninstallerName = QStringLiteral("WorkstationUninstall");
    m_useExistingInstallation = false;
    m_demoServerInstalled = false;
    m_appType = 0;

    connect(&m_errorHandler, &VdErrorHandler::writeLogFile, this, &VdSettings::triggerWriteLog);
    connect(&m_errorHandler, &VdErrorHandler::abortInstallation, this, &VdSettings::abortInstall);
}

VdSettings::~VdSettings() = default;

QString VdSettings::defaultDatabasePassword()
{
    // The servers of the machine are set up with the same setting.
    return WinFirebirdServer::administratorPassword();
}

bool VdSettings::error(const QString& text, VdErrorLevel level, QWidget* parent, bool silent)
{
    // Messages are shown on the GUI thread only: a worker's report is handed
    // over and the worker waits for the answer.
    if (QThread::currentThread() != thread()) {
        bool result = false;
        QMetaObject::invokeMethod(
            this, [&] { result = error(text, level, parent, silent); }, Qt::BlockingQueuedConnection);
        return result;
    }
    if (level == VdErrorCritical)
        m_errorOccurred = true;
    return m_errorHandler.handleError(level, text, parent, silent);
}

void VdSettings::sendErrorReport(QWidget* parent)
{
    m_errorHandler.sendErrorReport(parent);
}

void VdSettings::setSetupType(VdSetupType type)
{
    m_setupType = type;
    if (type != VdSetupUpgrade) {
        initInstallation();
    } else {
        m_programPath.clear();
        m_appDataPath.clear();
        m_databasePath.clear();
        m_programShare.clear();
        m_appDataShare.clear();
        m_computerName.clear();
        m_firebirdPath.clear();
        m_installFirebird = true;
        m_firebirdServicePort = 0;
        m_firebirdAuxPort = 0;
    }
    findInstallations(QString::fromLatin1(kProductVersionOfOlderInstallations), true, true, false);
}

void VdSettings::noteStoppedService(const QString& name)
{
    if (!name.isEmpty() && !m_stoppedServices.contains(name, Qt::CaseInsensitive))
        m_stoppedServices << name;
}

QStringList VdSettings::startStoppedServices()
{
    QStringList failed;
    for (const QString& name : std::as_const(m_stoppedServices)) {
        // One that the run has removed is nothing to start; one that runs
        // again already is started.
        if (!VdServiceInstalled(name))
            continue;
        const int result = VdStartService(name);
        if (result != VdServiceOk && result != VdServiceRunning)
            failed << name;
    }
    m_stoppedServices.clear();
    return failed;
}

void VdSettings::setInstallFirebird(bool v)
{
    m_installFirebird = v;
    m_firebirdInstalled = !v;
}

void VdSettings::setServer(bool v)
{
    m_server = v;
    if (!v) {
        m_programShare.clear();
        m_appDataShare.clear();
    }
}

void VdSettings::setInstance(int n)
{
    m_instance = n;
    m_portBase = computePortBase(m_version, m_instance);
}

int VdSettings::computePortBase(const QString& version, int instance)
{
    // Integer part of version x 100, from the decimal digits themselves, so
    // that no binary fraction (6.4 * 100 = 639.999...) can lose a port.
    const QString v = version.trimmed();
    const int dot = v.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? v : v.left(dot);
    QString fraction = dot < 0 ? QString() : v.mid(dot + 1);
    fraction = (fraction + QStringLiteral("00")).left(2);
    bool okWhole = false, okFraction = false;
    const int w = whole.isEmpty() ? 0 : whole.toInt(&okWhole);
    const int f = fraction.toInt(&okFraction);
    const int hundred = (whole.isEmpty() || okWhole) && okFraction ? w * 100 + f : 0;
    return hundred + 15000 + instance;
}

static QString nativePath(const QString& v)
{
    return QDir::toNativeSeparators(v).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void VdSettings::setProgramPath(const QString& v) { m_programPath = nativePath(v); }
void VdSettings::setAppDataPath(const QString& v) { m_appDataPath = nativePath(v); }
void VdSettings::setDatabasePath(const QString& v) { m_databasePath = nativePath(v); }
void VdSettings::setChosenWorkstationPath(const QString& v) { m_chosenWorkstationPath = nativePath(v); }

void VdSettings::setFirebirdPath(const QString& v)
{
    if (m_installFirebird)
        m_firebirdPath = nativePath(v);
}

void VdSettings::setFirebirdInstanceName(const QString& name, int instance, bool force)
{
    if (instance == 0 && !force)
        m_firebirdInstanceName = name;
    else
        m_firebirdInstanceName = QStringLiteral("%1-%2").arg(name).arg(instance);
}

QString VdSettings::specialFolder(int csidl) const
{
    switch (csidl) {
    case 16: return m_userDesktopFolder;
    case 23: return m_commonProgramsFolder;
    case 25: return m_commonDesktopFolder;
    case 38: return m_programFilesFolder;
    case 46: return m_commonDocumentsFolder;
    default: return QString();
    }
}

void VdSettings::setSpecialFolder(int csidl, const QString& path)
{
    switch (csidl) {
    case 16: m_userDesktopFolder = path; break;
    case 23: m_commonProgramsFolder = path; break;
    case 25: m_commonDesktopFolder = path; break;
    case 38: m_programFilesFolder = path; break;
    case 46: m_commonDocumentsFolder = path; break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Discovery: the installations in the uninstall key, the instance number of a
// new installation with its folders, shares and names, free TCP ports, the
// special folders and the setup's own ini file.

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
    m_programPath = nativePath(folder(m_programFilesFolder, suffix));
    m_appDataPath = nativePath(folder(m_commonDocumentsFolder, suffix));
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

void VdSettings::setFirebirdEnvironment()
{
    if (m_installFirebird) {
        // The server is still to be installed: no client library of another one.
        WinEnvironment::remove(QStringLiteral("FIREBIRD"));
        WinEnvironment::remove(QStringLiteral("PATH"));
        return;
    }
    WinEnvironment::setValue(QStringLiteral("FIREBIRD"), m_firebirdPath);
    WinEnvironment::setValue(QStringLiteral("PATH"), m_firebirdPath + QStringLiteral("\\bin"));
}

QString VdSettings::databaseServerString(const QString& host) const
{
    QString result = host.isEmpty() ? m_databaseHost : host;
    if (m_firebirdServicePort != 0 && m_firebirdServicePort != 3050)
        result += QLatin1Char('/') + QString::number(m_firebirdServicePort);
    return result;
}

QString VdSettings::databaseConnectionString(const QString& host, const QString& path) const
{
    return databaseServerString(host) + QLatin1Char(':') + path;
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
