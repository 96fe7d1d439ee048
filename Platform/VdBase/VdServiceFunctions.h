#pragma once
// Windows service handling of the suite's base library, on the hosted machine.
// (Declared here for the wizard, which codes against them; implemented in
// VdServiceFunctions.cpp.) Results are VdServiceError values: 0 done; for
// stopping and deleting 4 counts as done too.

#include <QString>
#include <QStringList>

enum VdServiceError {
    VdServiceOk = 0,
    VdServiceNoManager = 1,
    VdServiceExists = 2,
    VdServiceMissing = 3,
    VdServiceNothingToDo = 4,
    VdServiceRunning = 5,
    VdServiceStartFailed = 6,
    VdServiceInvalidArgument = 7
};

int VdCreateService(const QString& name, const QString& displayName, const QString& path,
                    const QString& description, const QStringList& dependencies, bool flag, int startType);
int VdDeleteService(const QString& name);
int VdStartService(const QString& name);
int VdStopService(const QString& name);
int VdGetServiceStartType(const QString& name, int& type);
bool VdServiceInstalled(const QString& name);
bool VdGetServiceName(QString& name, const QString& executable);
QString VdGetServiceError(int error);
