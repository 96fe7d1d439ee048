/*
 * Passes service requests on to WinServices and adds checks for empty arguments, a log entry for a
 * failed creation and translated error texts. The functions keep no state. Creating, deleting,
 * starting and stopping return the number from WinServices unchanged, and VdGetServiceError turns
 * such a number into text.
 */
#include "VdServiceFunctions.h"

#include "VdBaseLogging.h"
#include "WinServices.h"

#include <QCoreApplication>

int VdCreateService(const QString& name, const QString& displayName, const QString& path,
                    const QString& description, const QStringList& dependencies, bool flag, int startType)
{
    // The flag selects nothing on the hosted service manager.
    Q_UNUSED(flag);
    const int result = WinServices::create(name, displayName, path, description, dependencies, startType);
    if (result != VdServiceOk)
        qCWarning(lcVdBase) << "Creating service" << name << "failed:" << result;
    return result;
}

// Unlike a failed creation, a failure here is not logged; the caller learns of it only from the
// result, as with starting and stopping.
int VdDeleteService(const QString& name)
{
    return WinServices::remove(name);
}

int VdStartService(const QString& name)
{
    return WinServices::start(name);
}

int VdStopService(const QString& name)
{
    return WinServices::stop(name);
}

int VdGetServiceStartType(const QString& name, int& type)
{
    if (name.isEmpty())
        return VdServiceInvalidArgument;
    const int current = WinServices::startType(name);
    // A negative value is taken as "no such service". `type` is written only on success, so a
    // default set by the caller survives a failure.
    if (current < 0)
        return VdServiceMissing;
    type = current;
    return VdServiceOk;
}

bool VdServiceInstalled(const QString& name)
{
    // An empty name is answered without asking the service manager.
    return !name.isEmpty() && WinServices::isInstalled(name);
}

bool VdGetServiceName(QString& name, const QString& executable)
{
    if (executable.isEmpty())
        return false;
    // `name` is likewise left untouched when no service belongs to the executable.
    const QString found = WinServices::serviceForExecutable(executable);
    if (found.isEmpty())
        return false;
    name = found;
    return true;
}

QString VdGetServiceError(int error)
{
    // QT_TRANSLATE_NOOP only marks the literals for the translation tools; the lookup happens at
    // the end, in the language then active. The context "VdServiceError" must be the same in both
    // places, or the translation is not found.
    const char* text = nullptr;
    switch (error) {
    case VdServiceOk: text = QT_TRANSLATE_NOOP("VdServiceError", "The operation completed successfully."); break;
    case VdServiceNoManager: text = QT_TRANSLATE_NOOP("VdServiceError", "The service control manager could not be opened."); break;
    case VdServiceExists: text = QT_TRANSLATE_NOOP("VdServiceError", "The service already exists."); break;
    case VdServiceMissing: text = QT_TRANSLATE_NOOP("VdServiceError", "The service does not exist."); break;
    case VdServiceNothingToDo: text = QT_TRANSLATE_NOOP("VdServiceError", "The service is not running or is already marked for deletion."); break;
    case VdServiceRunning: text = QT_TRANSLATE_NOOP("VdServiceError", "The service is already running."); break;
    case VdServiceStartFailed: text = QT_TRANSLATE_NOOP("VdServiceError", "The service program could not be started."); break;
    case VdServiceInvalidArgument: text = QT_TRANSLATE_NOOP("VdServiceError", "The service name or program path is invalid."); break;
    default:
        // A number outside the enum is shown itself: 42 gives "Unknown service error 42."
        return QCoreApplication::translate("VdServiceError", "Unknown service error %1.").arg(error);
    }
    return QCoreApplication::translate("VdServiceError", text);
}
