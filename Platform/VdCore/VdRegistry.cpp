/*
 * Reads and writes registry values of one key, addressed by a root, a cleaned path and access
 * flags. The constructor decides once whether the key counts as open, creating it if allowed;
 * after that the reading, writing and listing calls test the flag they need, build the full path
 * anew and go to WinRegistry. A refused call returns false, an empty result or the caller's
 * default. removePath(), keyRootToString() and extractKeyRoot() work without the state of an
 * object.
 */
#include "VdRegistry.h"

#include "VdCoreLogging.h"
#include "WinRegistry.h"

namespace {

// Only the backslash separates keys; a slash is part of a name, as in the
// server key "localhost/3051" of the database tool.
QString cleanKeyPath(QString path)
{
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

} // namespace

VdRegistry::VdRegistry(VdKeyRoot root, const QString& path, int access)
    : m_root(root)
    , m_path(cleanKeyPath(path))
    , m_access(access)
{
    // Without a root name fullPath() could not name a key, so the object stays closed.
    if (keyRootToString(root).isEmpty()) {
        qCWarning(lcVdCore) << "VdRegistry: unknown root key" << Qt::hex << quint32(root);
        return;
    }
    // An existing key opens whatever the flags are; they are tested later, call by call.
    // CreateSubKey matters only for a missing key.
    if (WinRegistry::keyExists(fullPath()))
        m_open = true;
    else if (access & CreateSubKey)
        m_open = WinRegistry::createKey(fullPath());
}

bool VdRegistry::isOpen() const { return m_open; }
VdKeyRoot VdRegistry::keyRoot() const { return m_root; }
QString VdRegistry::path() const { return m_path; }

QString VdRegistry::fullPath() const
{
    const QString root = keyRootToString(m_root);
    return m_path.isEmpty() ? root : root + QLatin1Char('\\') + m_path;
}

bool VdRegistry::canRead() const { return m_open && (m_access & QueryValue); }
bool VdRegistry::canWrite() const { return m_open && (m_access & SetValue); }

bool VdRegistry::writeString(const QString& name, const QString& value)
{
    return canWrite() && WinRegistry::setValue(fullPath(), name, WinRegValue::string(value));
}

bool VdRegistry::writeInt32(const QString& name, qint32 value)
{
    // The bits are kept: -1 is stored as 4294967295, and readInt32() turns it back into -1.
    return canWrite() && WinRegistry::setValue(fullPath(), name, WinRegValue::dword(quint32(value)));
}

bool VdRegistry::writeBinary(const QString& name, const QByteArray& value)
{
    return canWrite() && WinRegistry::setValue(fullPath(), name, WinRegValue::binary(value));
}

bool VdRegistry::writeStringMultiRow(const QString& name, const QStringList& value)
{
    return canWrite() && WinRegistry::setValue(fullPath(), name, WinRegValue::multiString(value));
}

QString VdRegistry::readString(const QString& name, const QString& defaultValue) const
{
    if (!canRead())
        return defaultValue;
    const auto v = WinRegistry::value(fullPath(), name);
    // A value of another type counts as missing. An expandable string is accepted too, but this
    // method fills in no variables.
    if (!v || (v->type != WinRegType::String && v->type != WinRegType::ExpandString))
        return defaultValue;
    return v->data.toString();
}

QStringList VdRegistry::readStringMultiRow(const QString& name) const
{
    if (!canRead())
        return {};
    const auto v = WinRegistry::value(fullPath(), name);
    // A missing value, a wrong type and an empty list look the same to the caller; valueExists()
    // tells whether there is a value.
    if (!v || v->type != WinRegType::MultiString)
        return {};
    return v->data.toStringList();
}

qint32 VdRegistry::readInt32(const QString& name, qint32 defaultValue) const
{
    if (!canRead())
        return defaultValue;
    const auto v = WinRegistry::value(fullPath(), name);
    // Numbers stored as text are not converted; they give the default.
    if (!v || v->type != WinRegType::DWord)
        return defaultValue;
    return qint32(v->data.toUInt());
}

QByteArray VdRegistry::readBinary(const QString& name) const
{
    if (!canRead())
        return {};
    const auto v = WinRegistry::value(fullPath(), name);
    if (!v || v->type != WinRegType::Binary)
        return {};
    return v->data.toByteArray();
}

// True whatever the type of the value, so readString() can still return its default afterwards.
bool VdRegistry::valueExists(const QString& name) const
{
    return canRead() && WinRegistry::value(fullPath(), name).has_value();
}

QStringList VdRegistry::subKeys() const
{
    // Listing keys depends on EnumerateSubKeys, not on QueryValue as reading values does.
    if (!m_open || !(m_access & EnumerateSubKeys))
        return {};
    return WinRegistry::subKeys(fullPath());
}

bool VdRegistry::removePath(VdKeyRoot root, const QString& path, int access)
{
    Q_UNUSED(access);
    const QString rootName = keyRootToString(root);
    // Cleaned before the test below, so that a path of backslashes alone is refused as well.
    const QString key = cleanKeyPath(path);
    // Never the whole root.
    if (rootName.isEmpty() || key.isEmpty())
        return false;
    return WinRegistry::removeKey(rootName + QLatin1Char('\\') + key);
}

// The empty result for an unknown root is what the constructor and removePath() test for.
QString VdRegistry::keyRootToString(VdKeyRoot root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    default: return QString();
    }
}

// HKLM\Software\Suite gives HKEY_LOCAL_MACHINE and the path Software\Suite; hkcu alone gives
// HKEY_CURRENT_USER and an empty path. The root is matched without case, while the rest keeps its
// spelling. With an unknown root the output path stays as it was.
VdKeyRoot VdRegistry::extractKeyRoot(const QString& fullPath, QString& path)
{
    const QString cleaned = cleanKeyPath(fullPath);
    const qsizetype slash = cleaned.indexOf(QLatin1Char('\\'));
    const QString first = (slash < 0 ? cleaned : cleaned.left(slash)).toUpper();
    static const struct { const char* name; const char* shortName; VdKeyRoot root; } roots[] = {
        {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
        {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
        {"HKEY_CLASSES_ROOT", "HKCR", HKEY_CLASSES_ROOT},
        {"HKEY_USERS", "HKU", HKEY_USERS},
    };
    for (const auto& r : roots) {
        if (first == QLatin1String(r.name) || first == QLatin1String(r.shortName)) {
            path = slash < 0 ? QString() : cleaned.mid(slash + 1);
            return r.root;
        }
    }
    return VdKeyRootNone;
}
