#include "VdSettings.h"

#include "VdApplication.h"
#include "VdServiceFunctions.h"
#include "VdSystemFunctions.h"
#include "WinEnvironment.h"
#include "WinFirebirdServer.h"

#include <QDir>
#include <QThread>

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

    // The loading steps use the product name, the setup type and the demo server mode, so these
    // have to be set above.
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

    // Needed for the setup types that search no free instance, too; for them m_instance is still
    // 0.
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
        // The lambda may capture by reference because the blocking call keeps this stack frame
        // alive until it has run. In the object's thread the nested error() takes the direct path.
        // That thread must not be waiting for the worker at this moment, or both block for good.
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
    // readInstallation() filters by m_setupType, so the new type has to be stored before the
    // searches below.
    m_setupType = type;
    if (type != VdSetupUpgrade) {
        initInstallation();
    } else {
        // An upgrade takes no new instance, so folders, shares and server data of an earlier
        // search must not remain. Port 0 makes databaseServerString() leave the port out.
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
    // Turning the server role off drops the share names; turning it on again does not bring them
    // back.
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
    // Padding and cutting give two digits: "6.4" becomes 6 and "40", so instance 2 gets 640 +
    // 15000 + 2 = 15642. "10" has no fraction and gives 16000 for instance 0.
    fraction = (fraction + QStringLiteral("00")).left(2);
    bool okWhole = false, okFraction = false;
    const int w = whole.isEmpty() ? 0 : whole.toInt(&okWhole);
    const int f = fraction.toInt(&okFraction);
    // An empty whole part counts as 0, so ".5" gives 50. Text that is not a number gives 0, which
    // leaves 15000 plus the instance.
    const int hundred = (whole.isEmpty() || okWhole) && okFraction ? w * 100 + f : 0;
    return hundred + 15000 + instance;
}

static QString nativePath(const QString& v)
{
    // toNativeSeparators() changes slashes only where the platform's separator is a backslash; the
    // replace covers the other platforms. "C:/Data" becomes "C:\Data" on all of them.
    return QDir::toNativeSeparators(v).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void VdSettings::setProgramPath(const QString& v) { m_programPath = nativePath(v); }
void VdSettings::setAppDataPath(const QString& v) { m_appDataPath = nativePath(v); }
void VdSettings::setDatabasePath(const QString& v) { m_databasePath = nativePath(v); }
void VdSettings::setChosenWorkstationPath(const QString& v) { m_chosenWorkstationPath = nativePath(v); }

void VdSettings::setFirebirdPath(const QString& v)
{
    // Only a server still to be installed gets a new path. After setInstallFirebird(false) the
    // call changes nothing, and the path of the existing server stays.
    if (m_installFirebird)
        m_firebirdPath = nativePath(v);
}

void VdSettings::setFirebirdInstanceName(const QString& name, int instance, bool force)
{
    // Instance 0 keeps the plain name unless force is set: "ValdorinOffice" stays as it is, with
    // force it becomes "ValdorinOffice-0", and instance 2 gives "ValdorinOffice-2".
    if (instance == 0 && !force)
        m_firebirdInstanceName = name;
    else
        m_firebirdInstanceName = QStringLiteral("%1-%2").arg(name).arg(instance);
}

QString VdSettings::specialFolder(int csidl) const
{
    // These cases, those of setSpecialFolder() and the list in initSpecialFolders() have to name
    // the same folders. Another number gives a null string here and is ignored by the setter.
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
    // Host "srv" with port 3051 gives "srv/3051". Port 0 means not set and 3050 is Firebird's
    // default, so both give the host alone. An empty host stands for m_databaseHost.
    QString result = host.isEmpty() ? m_databaseHost : host;
    if (m_firebirdServicePort != 0 && m_firebirdServicePort != 3050)
        result += QLatin1Char('/') + QString::number(m_firebirdServicePort);
    return result;
}

QString VdSettings::databaseConnectionString(const QString& host, const QString& path) const
{
    return databaseServerString(host) + QLatin1Char(':') + path;
}
