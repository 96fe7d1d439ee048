#include "WinRegistry.h"

#include "WinRegistryStore.h"

#include <QFile>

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
    if (k.isEmpty() || Store::isRootKey(k))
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
    const QString k = Store::normalizeKey(key);
    if (k.isEmpty() || !validValue(value))
        return false;
    const WinRegValue v = normalized(value);
    return Store::update([&](Store::Data& d) {
        Store::Key& target = d.ensure(k);
        const int i = indexOfValue(target, name);
        if (i >= 0)
            target.values[i].value = v;   // the name keeps its first case, as on Windows
        else
            target.values.append({name, v});
        return true;
    });
}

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
    if (k.isEmpty())
        return false;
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
