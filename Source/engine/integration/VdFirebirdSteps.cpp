#include "VdFirebirdSteps.h"

#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdFirebirdConfig.h"
#include "VdInstallLog.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"
#include "VdStepSink.h"
#include "VdSystemHelpers.h"
#include "VdVcRuntimePackage.h"
#include "WinEnvironment.h"
#include "WinPath.h"
#include "WinProcess.h"

#include <exception>

namespace {

// A command line as the user would type it.
QString commandLine(const QString& program, const QStringList& arguments)
{
    // Serves messages and the log only; the process gets the argument list itself. The program is
    // quoted in any case, an argument only if it contains a space: "C:\fb\bin\instsvc.exe" start
    // -n Office.
    QStringList words{QLatin1Char('"') + program + QLatin1Char('"')};
    for (const QString& argument : arguments)
        words << (argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    return words.join(QLatin1Char(' '));
}

}

VdFirebirdSteps::VdFirebirdSteps(VdStepSink* sink, VdSettings* settings, VdInstallLog* log)
    : m_sink(sink)
    , m_settings(settings)
    , m_log(log)
{
}

QString VdFirebirdSteps::serviceInstaller(const QString& firebirdPath)
{
    return WinPath::join(firebirdPath, QStringLiteral("bin\\instsvc.exe"));
}

void VdFirebirdSteps::runCommand(const QString& program, const QStringList& arguments)
{
    // A negative result is reported as a command that could not be run, a positive one as the
    // program's own exit code.
    const int exitCode = WinProcess::execute(program, arguments);
    if (exitCode == 0)
        return;
    const QString command = commandLine(program, arguments);
    qCWarning(lcVdEngine) << "Command" << command << "ended with" << exitCode;
    m_sink->asyncError(exitCode < 0 ? tr("The command %1 could not be run.").arg(command)
                                    : tr("The command %1 ended with the exit code %2.").arg(command).arg(exitCode),
                       VdErrorWarning);
}

void VdFirebirdSteps::installFirebird()
{
    if (!m_settings->isInstallFirebird())
        return;
    QString instance = m_settings->firebirdInstanceName();
    const QString folder = m_settings->firebirdPath();
    // The first instance's name belongs to another Firebird installation.
    if (m_settings->instance() == 0 && VdServiceInstalled(QStringLiteral("FirebirdGuardian") + instance)) {
        m_settings->setFirebirdInstanceName(m_settings->applicationName(), 0, true);
        instance = m_settings->firebirdInstanceName();
        qCInfo(lcVdEngine) << "Firebird instance name taken; using" << instance;
    }

    // Recorded before it exists: a run that ends while the instance is set
    // up leaves a record its uninstallation removes the instance by.
    if (m_log) {
        m_log->setFirebirdPath(folder);
        m_log->setFirebirdInstanceName(instance);
    }

    m_sink->asyncDisplayInfo(tr("Installing: Firebird-Server"), VdOutputPlain);
    WinEnvironment::remove(QStringLiteral("FIREBIRD"));
    const QString installer = serviceInstaller(folder);
    runCommand(installer, {QStringLiteral("i"), QStringLiteral("-g"), QStringLiteral("-n"), instance});

    if (!writeFirebirdConf(folder, m_settings->firebirdServicePort(), m_settings->firebirdAuxPort())) {
        m_sink->asyncError(tr("Failed to set the ports for the Firebird SQL server. Please manually set the ports in "
                              "the file 'firebird.conf' and continue with the installation."),
                           VdErrorWarning);
    }

    // The server may run without the package; the user is told how to
    // install it by hand, and the installation goes on.
    try {
        installVcRuntime(WinPath::join(folder, QStringLiteral("system32")));
    } catch (const std::exception& e) {
        m_sink->asyncError(QString::fromUtf8(e.what()), VdErrorWarning);
    }

    m_sink->asyncDisplayInfo(tr("Starting: Firebird-Server"), VdOutputPlain);
    runCommand(installer, {QStringLiteral("start"), QStringLiteral("-n"), instance});

    updateFirebirdFiles();

    m_settings->setInstallFirebird(false);
    m_settings->setFirebirdEnvironment();
}

void VdFirebirdSteps::removeInstance(const QString& firebirdPath, const QString& instance)
{
    const QString installer = serviceInstaller(firebirdPath);
    m_sink->asyncDisplayInfo(tr("Stop the instance \"%1\" of the Firebird-Server").arg(instance), VdOutputPlain);
    const QStringList stop{QStringLiteral("stop"), QStringLiteral("-name"), instance};
    const int stopped = WinProcess::execute(installer, stop);
    if (stopped != 0)
        qCInfo(lcVdEngine) << "Command" << commandLine(installer, stop) << "ended with" << stopped;
    m_sink->asyncDisplayInfo(tr("Remove the instance \"%1\" of the Firebird-Server").arg(instance), VdOutputPlain);
    runCommand(installer, {QStringLiteral("remove"), QStringLiteral("-name"), instance});
}

bool VdFirebirdSteps::installVcRuntime(const QString& folder)
{
    m_sink->asyncDisplayInfo(tr("Installing: MS VS2005 CRT libraries for Firebird"), VdOutputPlain);
    return InstallVcRuntimePackage(folder);
}

void VdFirebirdSteps::updateFirebirdFiles()
{
    const QString firebird = m_settings->firebirdPath();
    const QString program = m_settings->programPath();
    const QString client = WinPath::join(firebird, QStringLiteral("bin\\fbclient.dll"));
    // The client library goes in twice: gds32.dll is the older name under which some programs load
    // the same library.
    const QList<QPair<QString, QString>> copies = {
        {client, WinPath::join(program, QStringLiteral("fbclient.dll"))},
        {client, WinPath::join(program, QStringLiteral("gds32.dll"))},
        {WinPath::join(firebird, QStringLiteral("firebird.msg")), WinPath::join(program, QStringLiteral("firebird.msg"))},
    };
    for (const auto& [source, target] : copies) {
        // Each file is judged on its own, so one in use does not hold back the others.
        if (!IsFileWritable(target)) {
            qCInfo(lcVdEngine) << target << "is in use and stays as it is";
            continue;
        }
        if (!VdCopyFileQ(source, target, 0))
            qCWarning(lcVdEngine) << "Firebird file" << source << "not copied to" << target;
    }
}

void VdFirebirdSteps::writeUninstallInformations()
{
    if (!m_log)
        return;
    VdSettings& s = *m_settings;
    m_log->setApplicationName(s.applicationName() + s.instanceDisplaySuffix());
    m_log->setCompany(s.company());
    m_log->setProgramPath(s.programPath());
    m_log->setAppDataPath(s.appDataPath());
    m_log->setProgramShare(s.programShare());
    m_log->setAppDataShare(s.appDataShare());
    m_log->setDatabasePath(s.databasePath());
    m_log->setFirebirdInstanceName(s.firebirdInstanceName());
    m_log->setFirebirdPath(s.firebirdPath());
    m_log->setIsServer(s.isServer());
    m_log->setSetupType(s.setupType());
    // Only the two workstation types use a server's share; for the others the log's server share
    // is left alone.
    if (s.setupType() == VdSetupWorkstation || s.setupType() == VdSetupWorkstationUpdate)
        m_log->setServerShare(s.serverShare());
    // The plain instance number as text, so the first instance is logged as "0".
    m_log->setSuffix(QString::number(s.instance()));
    m_log->setVersion(s.version());
    m_log->setDemoserverInstalled(s.isDemoServerInstalled());
}
