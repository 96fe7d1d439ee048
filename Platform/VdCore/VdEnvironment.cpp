/*
 * Keeps session values in one mutex-guarded map by id, and passes variables set by name on to
 * WinEnvironment.
 */
#include "VdEnvironment.h"

#include "WinEnvironment.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Store
{
    QMutex mutex;
    QMap<int, QVariant> values;
};

Store& store()
{
    static Store s;
    return s;
}

} // namespace

void VdEnvironment::setEnvironment(const QVariant& value, int id)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.values.insert(id, value);
}

// An id that was not set gives an invalid QVariant.
QVariant VdEnvironment::environment(int id)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    return s.values.value(id);
}

void VdEnvironment::setEnvironment(const QString& name, const QString& value)
{
    WinEnvironment::setValue(name, value);
}
