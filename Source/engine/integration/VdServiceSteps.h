#pragma once
// The service steps of the process pages: creating and deleting the
// installation's four services, registering two of them as event-log
// sources, the search of their ports and the progress lines around starting
// and stopping them. Messages go to the sink of the page that runs them, so
// every step may run on a task of the page's runner.

#include "VdSetupTypes.h"
#include "VdSuiteService.h"

#include <QString>

class VdInstallLog;
class VdSettings;
class VdStepSink;

class VdServiceSteps
{
public:
    VdServiceSteps(VdStepSink* sink, VdSettings* settings, VdInstallLog* log);

    // Find server, text-control server, mail agent, mobile agent; `flag` goes
    // to the find server and the mail agent, the other two get false.
    void registerServices(bool flag);
    void registerTextControlServer(bool flag);
    void registerMobileAgent(bool flag);
    // Stops (waiting for it to end) and deletes each recorded service that
    // is one of the suite's services of this installation; any other is a
    // warning naming it, one gone already is nothing to do.
    void unregisterServices(VdErrorLevel level);

    void registerServicesToWindows();
    void registerEventLogSource(const QString& source, const QString& executable, const QString& programPath,
                                VdInstallLog* log);

    void calcMobileAgentPorts(int& first, int& second);
    int calcTextControlServerPort(int& first, int& second, int offset);

    void announceStart();
    void announceStop();

private:
    void create(VdSuiteService::Kind kind, bool flag);
    // Stops a running service and waits for it to end; false when it still
    // runs after the deadline.
    static bool stopAndWait(const QString& name);
    void reportNoFreePort(VdSuiteService::Kind kind, int base);

    VdStepSink* m_sink;
    VdSettings* m_settings;
    VdInstallLog* m_log;
};
