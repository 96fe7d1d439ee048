#pragma once
// System functions of the suite's core library, on the hosted Windows machine.
// (Declared here for the wizard, which codes against them; implemented in
// VdSystemFunctions.cpp.)

#include <QString>
#include <QStringList>

// 0 when the process lacks administrator rights.
int HasAdminPrivileges();
// 6 = .NET Framework 4.0.
bool IsDotNetFrameworkInstalled(int version);
bool MustWindowsRestartedBeforeChangeSystem();
int GetOsSystemVersion();
void VdSleep(int milliseconds);
// Starts a program (or opens a document/URL) without waiting.
bool OpenFileInProgram(const QString& path, const QString& verb, const QStringList& arguments);
// Runs a program and waits; its exit code. Throws std::runtime_error when it
// cannot be run.
int ExecuteProgram(const QString& path, const QStringList& arguments, const QString& workingFolder = QString());
// Opens a help topic of the program in the given folder.
bool ShowHelpExt(const QString& topic, int mode, int flags, const QString& folder);
QString SysErrorMessage(int code);
// The file version of an executable (a Windows path) from its version
// resource, as four 16-bit fields ("6.4.0.16" gives 6, 4, 0, 16); 0 when it
// was read, non-zero (the fields then 0) when the file has none or cannot be
// read.
int GetApplicationVersionInfo(const QString& path, quint16& major, quint16& minor, quint16& build,
                              quint16& revision);
// The login name the suite's login dialog offers to the users of a
// configuration file: [Login] "UserSuggestion" in that ini file (created when
// missing). False when the file could not be written.
bool SetUserLoginSuggestion(const QString& login, const QString& configFile);

class VdCoreApplication
{
public:
    // The event loop; its result is the exit code.
    static int exec();
};
