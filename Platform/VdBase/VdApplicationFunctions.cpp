// The application-wide functions of the base library declared in
// VdApplication.h.

#include "VdApplication.h"

#include "VdBaseLogging.h"
#include "VdMessageBox.h"
#include "VdSystemFunctions.h"

#include <QMutex>
#include <QMutexLocker>
#include <exception>
#include <vector>

namespace {

struct Cleanups
{
    QMutex mutex;
    std::vector<std::function<void()>> list;
};

Cleanups& cleanups()
{
    // Built on first use, so a cleanup can be registered even during static initialization of
    // another source file.
    static Cleanups c;
    return c;
}

// Windows 7 is version 6.1.
constexpr int kOldestSupportedOs = 61;

} // namespace

void AddDatabaseDataCleanup(std::function<void()> cleanup)
{
    // Calling an empty function would throw, so it is never stored.
    if (!cleanup)
        return;
    Cleanups& c = cleanups();
    QMutexLocker lock(&c.mutex);
    c.list.push_back(std::move(cleanup));
}

void DisconnectDatabaseData()
{
    std::vector<std::function<void()>> list;
    {
        Cleanups& c = cleanups();
        QMutexLocker lock(&c.mutex);
        // The list is taken under the lock but run without it. A cleanup may therefore register
        // another one without deadlocking on the non-recursive mutex; the new one waits for the
        // next call.
        list.swap(c.list);
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Each cleanup is guarded separately, so one that throws does not keep the remaining ones
        // from running.
        try {
            (*it)();
        } catch (const std::exception& e) {
            qCWarning(lcVdBase) << "Releasing database data failed:" << e.what();
        } catch (...) {
            qCWarning(lcVdBase) << "Releasing database data failed.";
        }
    }
}

bool CheckOperationSystemCompatibility(QWidget* window)
{
    const int version = GetOsSystemVersion();
    // A version of exactly 61 passes; 60 is logged, reported to the user and refused.
    if (version >= kOldestSupportedOs)
        return true;
    qCWarning(lcVdBase) << "Operating system version" << version << "is not supported";
    VdCritical(window, QCoreApplication::translate(
                           "VdApplication",
                           "This operating system is not supported. ValdorinOffice requires Windows 7 or a "
                           "later version of Windows."));
    return false;
}
