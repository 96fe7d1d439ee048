/*
 * Works out, for each of the four service kinds, the names, program path, start type and
 * dependencies that one installation uses, and creates or deletes the Windows service from them.
 * The kind is the key to everything: small switches turn it into a fixed base name or pick the
 * matching field in the settings and the install log. create() builds a definition, puts its name
 * into the settings, notes it in the log and then calls the base library; remove() later works
 * from the name in the settings alone. The settings pointer is used throughout and must be valid,
 * while the log may be null.
 */
#include "VdSuiteService.h"

#include "VdCommandLine.h"
#include "VdEngineLogging.h"
#include "VdInstallLog.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"
#include "WinPath.h"

#include <QCoreApplication>

namespace {

// Root of both the service name and the program's file name, so a change here renames both. The
// switch has no default, which lets a compiler point out a kind added to the enum but not handled
// here.
QString baseName(VdSuiteService::Kind kind)
{
    switch (kind) {
    case VdSuiteService::FindServer: return QStringLiteral("ValdorinFindServer");
    case VdSuiteService::TextControlServer: return QStringLiteral("ValdorinTextControlServer");
    case VdSuiteService::MailAgent: return QStringLiteral("ValdorinMailAgent");
    case VdSuiteService::MobileAgent: return QStringLiteral("ValdorinMobileAgent");
    }
    return QString();
}

// The counterpart of settingsName(): both switches must pair a kind with the same field, or
// remove() would look up another service's name.
void storeInSettings(VdSuiteService::Kind kind, VdSettings* settings, const QString& name)
{
    switch (kind) {
    case VdSuiteService::FindServer: settings->setFindServerName(name); break;
    case VdSuiteService::TextControlServer: settings->setTextControlServerName(name); break;
    case VdSuiteService::MailAgent: settings->setMailAgentName(name); break;
    case VdSuiteService::MobileAgent: settings->setMobileAgentName(name); break;
    }
}

// A null log makes this a no-op, so create() can call it without asking whether a log is kept.
void storeInLog(VdSuiteService::Kind kind, VdInstallLog* log, const QString& name)
{
    if (!log)
        return;
    switch (kind) {
    case VdSuiteService::FindServer: log->setFindServerName(name); break;
    case VdSuiteService::TextControlServer: log->setTextControlServerName(name); break;
    case VdSuiteService::MailAgent: log->setMailAgentName(name); break;
    case VdSuiteService::MobileAgent: log->setMobileAgentName(name); break;
    }
}

// Lets create() remember what the log held before it writes, so that a failed creation can put it
// back. A null log gives an empty string.
QString nameInLog(VdSuiteService::Kind kind, const VdInstallLog* log)
{
    if (!log)
        return QString();
    switch (kind) {
    case VdSuiteService::FindServer: return log->findServerName();
    case VdSuiteService::TextControlServer: return log->textControlServerName();
    case VdSuiteService::MailAgent: return log->mailAgentName();
    case VdSuiteService::MobileAgent: return log->mobileAgentName();
    }
    return QString();
}

// The Firebird server service of the installation's instance, as the agents'
// first dependency; left out when no such service is installed, since a
// dependency on a missing service keeps a service from ever starting.
QStringList firebirdDependency(VdSettings* settings)
{
    // The instance name follows directly, without a separator: instance "Main" gives
    // "FirebirdServerMain". The uninstallation builds the name the same way.
    const QString name = QStringLiteral("FirebirdServer") + settings->firebirdInstanceName();
    // Looked up at the moment of the call, so the Firebird service has to be installed before an
    // agent's definition is built; otherwise the agent is created without this dependency.
    if (VdServiceInstalled(name))
        return {name};
    qCWarning(lcVdEngine) << "No Firebird service" << name << "is installed; the agents do not depend on it";
    return {};
}

}

QString VdSuiteService::baseDisplayName(Kind kind)
{
    switch (kind) {
    case FindServer: return QStringLiteral("Valdorin Find Server");
    case TextControlServer: return QStringLiteral("Valdorin TextControl Server");
    case MailAgent: return QStringLiteral("Valdorin Mail Agent");
    case MobileAgent: return QStringLiteral("Valdorin Mobile Agent");
    }
    return QString();
}

// Carries no instance suffix: two instances run equally named programs, told apart only by their
// program folders.
QString VdSuiteService::executableName(Kind kind)
{
    return baseName(kind) + QStringLiteral(".exe");
}

// The texts are looked up in the context VdBaseProcessPage, not in one named after this class.
// Translations are found by context and source text together, so changing either one makes the
// English text appear.
QString VdSuiteService::description(Kind kind)
{
    switch (kind) {
    case FindServer:
        return QCoreApplication::translate("VdBaseProcessPage", "Manages and processes queries from Valdorin Find Clients.");
    case TextControlServer:
        return QCoreApplication::translate("VdBaseProcessPage", "The Valdorin TextControl Server offers public services to convert "
                                                     "documents to and from the third party TX Text Control format");
    case MailAgent:
        return QCoreApplication::translate("VdBaseProcessPage", "Polls POP3-mailboxes and saves mails to ValdorinOffice. "
                                                     "Additionally it can serve as a POP3-server to deliver mails "
                                                     "from ValdorinOffice to other applications.");
    case MobileAgent:
        return QCoreApplication::translate("VdBaseProcessPage", "The Valdorin Mobile Agent offers a public webservice which is "
                                                     "used to communicate with third party clients.");
    }
    return QString();
}

// With the suffixes "_2" and "-2" and the program folder "D:\Suite", the find server becomes
// service "ValdorinFindServer_2", shown as "Valdorin Find Server-2", with the program
// "D:\Suite\ValdorinFindServer.exe". The path is still unquoted here; create() quotes it.
VdSuiteService::Definition VdSuiteService::definition(Kind kind, VdSettings* settings)
{
    Definition d;
    d.name = baseName(kind) + settings->instanceNameSuffix();
    d.displayName = baseDisplayName(kind) + settings->instanceDisplaySuffix();
    d.executablePath = settings->programPath() + QLatin1Char('\\') + executableName(kind);
    d.description = description(kind);
    // Windows numbers its start types: 2 is started automatically, 3 on demand. The find server
    // and the mail agent come up with the system, the other two when something asks for them.
    switch (kind) {
    case FindServer:
        d.startType = 2;
        break;
    case TextControlServer:
        d.startType = 3;
        break;
    case MailAgent:
        d.startType = 2;
        // Appending a list adds its elements, so an empty Firebird list adds nothing. The
        // text-control name is computed here from the instance suffix and does not need that
        // service to have been created first.
        d.dependencies << firebirdDependency(settings)
                       << baseName(TextControlServer) + settings->instanceNameSuffix();
        break;
    case MobileAgent:
        d.startType = 3;
        // Unlike the mail agent, this one takes the name held in the settings. create() puts it
        // there for the text-control server, so that service has to be handled first if this run's
        // name is to be used.
        d.dependencies << firebirdDependency(settings) << settings->textControlServerName();
        break;
    }
    return d;
}

QString VdSuiteService::settingsName(Kind kind, VdSettings* settings)
{
    switch (kind) {
    case FindServer: return settings->findServerName();
    case TextControlServer: return settings->textControlServerName();
    case MailAgent: return settings->mailAgentName();
    case MobileAgent: return settings->mobileAgentName();
    }
    return QString();
}

int VdSuiteService::create(Kind kind, bool flag, VdSettings* settings, VdInstallLog* log, Definition* definitionOut)
{
    const Definition d = definition(kind, settings);
    // Filled before anything can fail, so the caller can show what was tried even when an error is
    // returned.
    if (definitionOut)
        *definitionOut = d;
    storeInSettings(kind, settings, d.name);
    // The image path is a command line: quoted, so that a program folder
    // with blanks ("C:\Program Files\...") cannot make Windows start
    // "C:\Program.exe" instead; a path that cannot be quoted is no service.
    if (!VdCommandLine::canQuote(d.executablePath)) {
        qCWarning(lcVdEngine) << "Service" << d.name << "not created: its program path holds a quotation mark"
                              << d.executablePath;
        return VdServiceInvalidArgument;
    }
    const QString imagePath = VdCommandLine::quoted(d.executablePath);
    // A service of this name that exists already is somebody else's: it is
    // never recorded. Ours is recorded before it is created, so that a run
    // that ends in between leaves a record its uninstallation removes it
    // by, and taken back when the creation fails.
    const bool record = !VdServiceInstalled(d.name);
    // Usually empty, but a log that already names a service from an earlier run gets that name
    // back instead of being blanked.
    const QString recordedBefore = nameInLog(kind, log);
    if (record)
        storeInLog(kind, log, d.name);
    const int result = VdCreateService(d.name, d.displayName, imagePath, d.description, d.dependencies,
                                       flag, d.startType);
    if (result == VdServiceOk) {
        // Written again because the name was not noted beforehand when a service of this name was
        // found; once the creation has succeeded, it belongs in the log in either case.
        storeInLog(kind, log, d.name);
        qCInfo(lcVdEngine) << "Service" << d.name << "created";
    } else if (record) {
        storeInLog(kind, log, recordedBefore);
    }
    return result;
}

// Goes by the recorded name, not by a freshly built definition, so a name stored earlier is still
// the one deleted even if the instance suffix would now give another.
int VdSuiteService::remove(Kind kind, VdSettings* settings)
{
    const QString name = settingsName(kind, settings);
    if (name.isEmpty()) {
        // The installation never recorded this service: nothing to delete.
        qCInfo(lcVdEngine) << "No" << baseDisplayName(kind) << "recorded; nothing to delete";
        return VdServiceOk;
    }
    const int result = VdDeleteService(name);
    // The code is handed back unchanged, so a caller must test it with isDone() and not against 0:
    // a 4 counts as done here and is logged as a deletion too.
    if (isDone(result))
        qCInfo(lcVdEngine) << "Service" << name << "deleted";
    return result;
}
