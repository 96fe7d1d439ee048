/*
 * Holds one process-wide list of Windows environment variables, with names compared without case,
 * and turns it into an environment for host processes. The list is filled on first use: readers
 * and writers first call computerNameIfNeeded() without the lock, then take the lock and run
 * ensureStartValues(). Lookups work on a copy from snapshot(), while changes are made under the
 * lock. reset() empties the list, so the next use fills it again.
 */
#include "WinEnvironment.h"

#include "WinPath.h"
#include "WinSystem.h"

#include <QList>
#include <QMutex>
#include <QPair>

namespace {

QMutex g_envMutex;
bool g_initialized = false;
QList<QPair<QString, QString>> g_values;   // name in its first case, value

int indexOf(const QString& name)
{
    for (int i = 0; i < g_values.size(); ++i)
        if (g_values.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Called with the mutex held; the computer name is read before.
void ensureStartValues(const QString& computerName)
{
    if (g_initialized)
        return;
    g_values = {
        {QStringLiteral("PATH"), QStringLiteral("C:\\Windows\\system32;C:\\Windows")},
        {QStringLiteral("SystemRoot"), QStringLiteral("C:\\Windows")},
        {QStringLiteral("TEMP"), QStringLiteral("C:\\Windows\\Temp")},
        {QStringLiteral("TMP"), QStringLiteral("C:\\Windows\\Temp")},
        {QStringLiteral("COMPUTERNAME"), computerName},
    };
    g_initialized = true;
}

// The lock is released before WinSystem is asked, since QMutex is not recursive and a call back
// into this class would block. If another thread fills the list meanwhile, ensureStartValues()
// ignores the name.
QString computerNameIfNeeded()
{
    {
        QMutexLocker locker(&g_envMutex);
        if (g_initialized)
            return QString();
    }
    return WinSystem::computerName();
}

QList<QPair<QString, QString>> snapshot()
{
    const QString name = computerNameIfNeeded();
    QMutexLocker locker(&g_envMutex);
    ensureStartValues(name);
    return g_values;
}

void insertWithoutCase(QProcessEnvironment& env, const QString& name, const QString& value)
{
    // keys() returns a separate list, so removing inside the loop is allowed. Host names can
    // differ in case alone, and all such variants give way to one.
    for (const QString& existing : env.keys())
        if (existing.compare(name, Qt::CaseInsensitive) == 0)
            env.remove(existing);
    env.insert(name, value);
}

} // namespace

QString WinEnvironment::value(const QString& name)
{
    for (const auto& v : snapshot())
        if (v.first.compare(name, Qt::CaseInsensitive) == 0)
            return v.second;
    return QString();
}

bool WinEnvironment::contains(const QString& name)
{
    for (const auto& v : snapshot())
        if (v.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void WinEnvironment::setValue(const QString& name, const QString& value)
{
    if (name.isEmpty() || name.contains(u'='))
        return;
    const QString computer = computerNameIfNeeded();
    QMutexLocker locker(&g_envMutex);
    ensureStartValues(computer);
    const int i = indexOf(name);
    // An existing variable keeps its first spelling: setting "Path" changes the value of "PATH".
    if (i >= 0)
        g_values[i].second = value;
    else
        g_values.append({name, value});
}

void WinEnvironment::remove(const QString& name)
{
    const QString computer = computerNameIfNeeded();
    QMutexLocker locker(&g_envMutex);
    ensureStartValues(computer);
    const int i = indexOf(name);
    if (i >= 0)
        g_values.removeAt(i);
}

void WinEnvironment::reset()
{
    QMutexLocker locker(&g_envMutex);
    g_initialized = false;
    g_values.clear();
}

QProcessEnvironment WinEnvironment::processEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& v : snapshot()) {
        if (v.first.compare(QLatin1String("PATH"), Qt::CaseInsensitive) == 0) {
            // The host's own folders stay in front and mapped ones are appended, so a host program
            // is found first. Entries that map to nothing or are already there are dropped.
            QStringList hostPath = env.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
            for (const QString& entry : v.second.split(u';', Qt::SkipEmptyParts)) {
                const QString mapped = WinPath::toHost(entry.trimmed());
                if (!mapped.isEmpty() && !hostPath.contains(mapped))
                    hostPath.append(mapped);
            }
            insertWithoutCase(env, QStringLiteral("PATH"), hostPath.join(u':'));
            continue;
        }
        QString value = v.second;
        // Only a single path is translated; a list with semicolons, or a path that has no host
        // counterpart, is passed on as it stands.
        if (!value.contains(u';') && WinPath::isAbsolute(value)) {
            const QString mapped = WinPath::toHost(value);
            if (!mapped.isEmpty())
                value = mapped;
        }
        insertWithoutCase(env, v.first, value);
    }
    return env;
}
