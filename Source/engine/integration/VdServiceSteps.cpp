#include "VdServiceSteps.h"

#include "VdEngineLogging.h"
#include "VdEventLogSource.h"
#include "VdInstallLog.h"
#include "VdServiceFunctions.h"
#include "VdServicePorts.h"
#include "VdRemovalGuard.h"
#include "VdSettings.h"
#include "VdStepSink.h"
#include "WinServices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {
// How long a stopped service may take to end.
constexpr int kStopTimeoutMs = 30000;
}

VdServiceSteps::VdServiceSteps(VdStepSink* sink, VdSettings* settings, VdInstallLog* log)
    : m_sink(sink)
    , m_settings(settings)
    , m_log(log)
{
}

void VdServiceSteps::registerServices(bool flag)
{
    create(VdSuiteService::FindServer, flag);
    registerTextControlServer(false);
    create(VdSuiteService::MailAgent, flag);
    registerMobileAgent(false);
}

void VdServiceSteps::registerTextControlServer(bool flag)
{
    m_sink->asyncDisplayInfo(QCoreApplication::translate("VdBaseProcessPage", "Registering: Valdorin TextControl Server"), VdOutputPlain);
    create(VdSuiteService::TextControlServer, flag);
}

void VdServiceSteps::registerMobileAgent(bool flag)
{
    m_sink->asyncDisplayInfo(QCoreApplication::translate("VdBaseProcessPage", "Registering: Valdorin Mobile Agent"), VdOutputPlain);
    create(VdSuiteService::MobileAgent, flag);
}

// The definition is filled by VdSuiteService::create and supplies the display name for the failure
// message. Callers get no result; the warning is the only sign of a failure.
void VdServiceSteps::create(VdSuiteService::Kind kind, bool flag)
{
    VdSuiteService::Definition used;
    const int result = VdSuiteService::create(kind, flag, m_settings, m_log, &used);
    if (result != VdServiceOk)
        m_sink->asyncError(QCoreApplication::translate("VdBaseProcessPage", "Failed to register service '%1'!\nError: %2").arg(used.displayName, VdGetServiceError(result)),
                           VdErrorWarning);
}

void VdServiceSteps::unregisterServices(VdErrorLevel level)
{
    m_sink->asyncDisplayInfo(QCoreApplication::translate("VdBaseProcessPage", "Unregistering ValdorinOffice services..."), VdOutputPlain);
    const VdSetupType type = m_settings->setupType();
    if (type != VdSetupUninstall && type != VdSetupUpgrade)
        return;
    // A record may name any service of the machine: only the suite's
    // services of this installation go.
    const VdRemovalGuard guard(VdRemovalGuard::ownEntryOf(m_log, m_settings));
    for (VdSuiteService::Kind kind : {VdSuiteService::FindServer, VdSuiteService::MailAgent,
                                      VdSuiteService::MobileAgent, VdSuiteService::TextControlServer}) {
        const QString name = VdSuiteService::settingsName(kind, m_settings);
        // Not recorded, or gone already (a run after a crash): nothing to do.
        if (name.isEmpty() || !VdServiceInstalled(name))
            continue;
        const QString refusal = guard.serviceRefusal(name, m_settings->instanceNameSuffix(), m_settings->programPath());
        if (!refusal.isEmpty()) {
            m_sink->asyncError(QCoreApplication::translate("VdBaseProcessPage", "The service '%1' was not removed: %2")
                                   .arg(name, refusal),
                               VdErrorWarning);
            continue;
        }
        if (!stopAndWait(name))
            m_sink->asyncError(QCoreApplication::translate("VdBaseProcessPage", "The service '%1' could not be stopped; "
                                                                                "Windows removes it when it stops.")
                                   .arg(name),
                               VdErrorWarning);
        const int result = VdSuiteService::remove(kind, m_settings);
        if (VdSuiteService::isDone(result) || !VdServiceInstalled(name))
            continue;
        m_sink->asyncError(QCoreApplication::translate("VdBaseProcessPage", "Failed to unregister service '%1'!\nError: %2")
                               .arg(VdSuiteService::baseDisplayName(kind), VdGetServiceError(result)),
                           level);
        if (level == VdErrorCritical)
            return;
    }
}

bool VdServiceSteps::stopAndWait(const QString& name)
{
    if (!WinServices::isRunning(name))
        return true;
    const int result = VdStopService(name);
    if (result != VdServiceOk && result != VdServiceNothingToDo)
        qCWarning(lcVdEngine) << "Service" << name << "not stopped:" << VdGetServiceError(result);
    // A service takes its time to end; it is waited for as long as the
    // update waits for the suite's services.
    QDeadlineTimer deadline(kStopTimeoutMs);
    while (WinServices::isRunning(name)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// Only the text-control server and the mail agent are registered as event-log sources. The source
// name comes from the settings, the executable name from the service kind.
void VdServiceSteps::registerServicesToWindows()
{
    m_sink->asyncDisplayInfo(QCoreApplication::translate("VdBaseProcessPage", "Register services to Windows..."), VdOutputPlain);
    registerEventLogSource(m_settings->textControlServerName(),
                           VdSuiteService::executableName(VdSuiteService::TextControlServer),
                           m_settings->programPath(), m_log);
    registerEventLogSource(m_settings->mailAgentName(), VdSuiteService::executableName(VdSuiteService::MailAgent),
                           m_settings->programPath(), m_log);
}

void VdServiceSteps::registerEventLogSource(const QString& source, const QString& executable,
                                            const QString& programPath, VdInstallLog* log)
{
    // An event-log source is a convenience for the service's messages: a
    // failure is logged, the installation goes on without a message box.
    VdEventLogSource::registerSource(source, executable, programPath, log);
}

// Instance 2 starts at 2 * 100 + 15058 = 15258. When the search fails, a warning is shown and the
// ports keep the values searchPair left in them, so the caller cannot tell from a return value.
void VdServiceSteps::calcMobileAgentPorts(int& first, int& second)
{
    const int base = VdServicePorts::mobileAgentBase(m_settings->instance());
    if (VdServicePorts::searchPair(m_settings, base, first, second) < 0)
        reportNoFreePort(VdSuiteService::MobileAgent, base);
}

int VdServiceSteps::calcTextControlServerPort(int& first, int& second, int offset)
{
    const int base = VdServicePorts::textControlServerBase(m_settings->instance(), offset);
    if (VdServicePorts::searchPair(m_settings, base, first, second) < 0)
        reportNoFreePort(VdSuiteService::TextControlServer, base);
    // Computed anew instead of passing on the result of searchPair, so a failed search does not
    // yield -1 here. If no first port is found, both stay at the base and the distance is 0.
    return second - base;
}

// The instance suffix is added to the base name so that the message tells which installation's
// service is meant.
void VdServiceSteps::reportNoFreePort(VdSuiteService::Kind kind, int base)
{
    m_sink->asyncError(QCoreApplication::translate("VdBaseProcessPage", "No two free ports were found for the %1 from port %2 upwards.")
                           .arg(VdSuiteService::baseDisplayName(kind) + m_settings->instanceDisplaySuffix())
                           .arg(base),
                       VdErrorWarning);
}

// Only shows the progress line, as announceStop does; neither method starts or stops a service.
void VdServiceSteps::announceStart()
{
    m_sink->asyncDisplayInfo(QCoreApplication::translate("VdBaseProcessPage", "Starting services..."), VdOutputPlain);
}

void VdServiceSteps::announceStop()
{
    m_sink->asyncDisplayInfo(QCoreApplication::translate("VdBaseProcessPage", "Stopping services..."), VdOutputPlain);
}
