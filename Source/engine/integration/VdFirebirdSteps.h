#pragma once
// The Firebird server instance of an installation: installing and starting
// the service instance from the installation's Firebird folder with the
// chosen ports, the runtime package it needs, the client files in the
// program folder, and the installation's names, paths and flags in the
// installation log. Messages go to the sink of the page that runs the steps,
// so each may run on a task of the page's runner.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class VdInstallLog;
class VdSettings;
class VdStepSink;

class VdFirebirdSteps
{
    Q_DECLARE_TR_FUNCTIONS(VdFirebirdSteps)

public:
    VdFirebirdSteps(VdStepSink* sink, VdSettings* settings, VdInstallLog* log);

    // Installs and starts the instance when this run installs the server.
    // Every failure is a warning; the steps after it still run.
    void installFirebird();
    // Shows its progress line and installs "<folder>\vccrt8_win32.msi";
    // throws std::exception (InstallVcRuntimePackage) when that fails.
    bool installVcRuntime(const QString& folder);
    // Copies the client library and the message file into the program
    // folder; a copy in use stays as it is.
    void updateFirebirdFiles();
    void writeUninstallInformations();
    // Stops and removes an instance of the Firebird server of another folder
    // (the previous version's) with that folder's service installer. A stop
    // that fails is only logged (an instance already stopped fails it too);
    // a removal that fails is a warning.
    void removeInstance(const QString& firebirdPath, const QString& instance);

    // The service installer of the Firebird folder.
    static QString serviceInstaller(const QString& firebirdPath);

private:
    // Runs a command; a failure is a warning that names the command.
    void runCommand(const QString& program, const QStringList& arguments);

    VdStepSink* m_sink;
    VdSettings* m_settings;
    VdInstallLog* m_log;
};
