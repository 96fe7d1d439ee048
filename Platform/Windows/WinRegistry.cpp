/*
 * Reads and changes the hosted registry through the registry store. Each call normalizes the key
 * path first and gives up when that yields nothing. Readers load the store and search the loaded
 * copy, while writers first check write protection, which is kept in the machine state and not in
 * the registry, and then edit inside a store update. The callback of an update returns whether
 * there is something to write. Setting one or several values ends in apply, which checks the whole
 * batch before it changes anything.
 */
#include "WinRegistry.h"

#include "WinMachineState.h"
#include "WinRegistryStore.h"

#include <QFile>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWinRegistry)

using Store = WinRegistryStore;

namespace {

int indexOfValue(const Store::Key& key, const QString& name)
{
    for (int i = 0; i < key.values.size(); ++i)
        if (key.values.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool validValue(const WinRegValue& value)
{
    switch (value.type) {
    case WinRegType::String:
    case WinRegType::ExpandString:
        return value.data.canConvert<QString>();
    case WinRegType::DWord:
        return value.data.canConvert<quint32>();
    case WinRegType::Binary:
        return value.data.canConvert<QByteArray>();
    case WinRegType::MultiString:
        return value.data.canConvert<QStringList>();
    }
    return false;
}

// Brings the held data to the exact type that belongs to the value type, so a DWord passed as int
// 5 is stored as a quint32 5. Call it after validValue has accepted the value.
WinRegValue normalized(const WinRegValue& value)
{
    switch (value.type) {
    case WinRegType::String:
        return WinRegValue::string(value.data.toString());
    case WinRegType::ExpandString:
        return WinRegValue::expandString(value.data.toString());
    case WinRegType::DWord:
        return WinRegValue::dword(value.data.value<quint32>());
    case WinRegType::Binary:
        return WinRegValue::binary(value.data.toByteArray());
    case WinRegType::MultiString:
        return WinRegValue::multiString(value.data.toStringList());
    }
    return value;
}

const QString kProtected = QStringLiteral("RegistryProtected");   // normalized key path -> "1"

// A change of `key` is denied: the key is write-protected, or lies below a
// write-protected key, or (when `withSubKeys`, for a removal) has one below
// it.
bool isDenied(const QString& key, bool withSubKeys)
{
    WinMachineState::Data state;
    if (!WinMachineState::read(state))
        return false;
    const QString lower = key.toLower();
    for (const auto& e : state.entries(kProtected)) {
        const QString p = e.first.toLower();
        // The added backslash keeps the match on whole key names: protecting "...\Foo" covers
        // "...\Foo\Bar" but not "...\FooBar". The last test is for removals, since deleting
        // "...\Foo" would take a protected "...\Foo\Bar" with it.
        if (lower == p || lower.startsWith(p + u'\\') || (withSubKeys && p.startsWith(lower + u'\\'))) {
            qCWarning(lcWinRegistry) << "access denied: the key" << e.first << "is write-protected";
            return true;
        }
    }
    return false;
}

} // namespace

bool WinRegistry::keyExists(const QString& key)
{
    const QString k = Store::normalizeKey(key);
    Store::Data data;
    return !k.isEmpty() && Store::read(data) && data.exists(k);
}

bool WinRegistry::createKey(const QString& key)
{
    const QString k = Store::normalizeKey(key);
    if (k.isEmpty())
        return false;
    // A protected key that already exists needs no change, so asking for it still succeeds.
    if (isDenied(k, false))
        return keyExists(k);
    // update gives false both when there was nothing to write and when it failed. The keyExists
    // call tells these apart by looking for the key itself.
    return Store::update([&](Store::Data& d) {
        if (Store::isRootKey(k) || d.find(k))
            return false;   // nothing to write; reported as success below
        d.ensure(k);
        return true;
    }) || keyExists(k);
}

bool WinRegistry::removeKey(const QString& key)
{
    const QString k = Store::normalizeKey(key);
    // Root keys cannot be removed. The second argument of isDenied also refuses when a key further
    // down is protected.
    if (k.isEmpty() || Store::isRootKey(k) || isDenied(k, true))
        return false;
    return Store::update([&](Store::Data& d) { return d.remove(k); });
}

QStringList WinRegistry::subKeys(const QString& key)
{
    const QString k = Store::normalizeKey(key);
    Store::Data data;
    if (k.isEmpty() || !Store::read(data))
        return QStringList();
    return data.subKeys(k);
}

QStringList WinRegistry::valueNames(const QString& key)
{
    const QString k = Store::normalizeKey(key);
    Store::Data data;
    if (k.isEmpty() || !Store::read(data))
        return QStringList();
    QStringList names;
    if (const Store::Key* found = data.find(k))
        for (const Store::NamedValue& nv : found->values)
            names.append(nv.name);
    return names;
}

bool WinRegistry::setValue(const QString& key, const QString& name, const WinRegValue& value)
{
    return setValues(key, {{name, value}});
}

// An empty list passes the checks but changes nothing, so the key is not created by it.
bool WinRegistry::setValues(const QString& key, const QList<QPair<QString, WinRegValue>>& values)
{
    QList<Change> changes;
    for (const auto& nv : values)
        changes.append(Change{Change::SetValue, key, nv.first, nv.second});
    return apply(changes);
}

bool WinRegistry::apply(const QList<Change>& changes)
{
    // Everything is checked before the file is touched.
    QList<Change> checked;
    // The first pass only checks and prepares, and one bad change rejects the batch. Names matter
    // for both value changes, data only for SetValue. The copies carry the normalized key and
    // value, which the second pass relies on.
    for (const Change& c : changes) {
        Change n = c;
        n.key = Store::normalizeKey(c.key);
        if (n.key.isEmpty() || (c.kind == Change::RemoveKey && Store::isRootKey(n.key))
            || isDenied(n.key, c.kind == Change::RemoveKey))
            return false;
        if (c.kind != Change::RemoveKey && !Store::isStorableName(c.name))
            return false;
        if (c.kind == Change::SetValue) {
            if (!validValue(c.value))
                return false;
            n.value = normalized(c.value);
        }
        checked.append(n);
    }
    // Changes act in list order, each on the result of the one before. RemoveKey followed by
    // SetValue on the same key therefore leaves the key with just that value.
    return Store::update([&](Store::Data& d) {
        for (const Change& c : checked) {
            switch (c.kind) {
            case Change::SetValue: {
                Store::Key& target = d.ensure(c.key);
                const int i = indexOfValue(target, c.name);
                // Setting "Path" to "a" and then "PATH" to "b" leaves one value, named "Path",
                // holding "b".
                if (i >= 0)
                    target.values[i].value = c.value;   // the name keeps its first case, as on Windows
                else
                    target.values.append({c.name, c.value});
                break;
            }
            case Change::RemoveValue:
                if (Store::Key* found = d.find(c.key)) {
                    const int i = indexOfValue(*found, c.name);
                    if (i >= 0)
                        found->values.removeAt(i);
                }
                break;
            case Change::RemoveKey:
                d.remove(c.key);
                break;
            }
        }
        // Also true when the removals found nothing, as a missing value or key is no failure here.
        return true;
    });
}

bool WinRegistry::setWriteProtected(const QString& key, bool protect)
{
    const QString k = Store::normalizeKey(key);
    if (k.isEmpty())
        return false;
    // The normalized path is the entry name that isDenied compares against; the "1" is not looked
    // at there. Lifting the protection reports success even if the key had none.
    if (protect)
        return WinMachineState::setValue(kProtected, k, QStringLiteral("1"));
    WinMachineState::remove(kProtected, k);
    return true;
}

// No result means that the store could not be read or that the key or value is missing. A value
// that is present but empty is still returned.
std::optional<WinRegValue> WinRegistry::value(const QString& key, const QString& name)
{
    const QString k = Store::normalizeKey(key);
    Store::Data data;
    if (k.isEmpty() || !Store::read(data))
        return std::nullopt;
    const Store::Key* found = data.find(k);
    if (!found)
        return std::nullopt;
    const int i = indexOfValue(*found, name);
    if (i < 0)
        return std::nullopt;
    return found->values.at(i).value;
}

bool WinRegistry::removeValue(const QString& key, const QString& name)
{
    const QString k = Store::normalizeKey(key);
    if (k.isEmpty() || isDenied(k, false))
        return false;
    // Unlike RemoveValue in apply, a missing key or value gives false here, and nothing is
    // written.
    return Store::update([&](Store::Data& d) {
        Store::Key* found = d.find(k);
        const int i = found ? indexOfValue(*found, name) : -1;
        if (i < 0)
            return false;
        found->values.removeAt(i);
        return true;
    });
}

QString WinRegistry::exportText()
{
    Store::Data data;
    if (!Store::read(data))
        return QString();
    return Store::serialize(data).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
