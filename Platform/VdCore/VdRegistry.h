#pragma once
// One key of the hosted machine's registry, opened with Windows access
// rights: reading needs KEY_QUERY_VALUE (in KEY_READ, 0x20019), writing
// KEY_SET_VALUE (in KEY_WRITE, 0x20006); KEY_CREATE_SUB_KEY (also in
// KEY_WRITE) creates a missing key when it is opened. A key opened for
// reading that does not exist stays closed: reads give their defaults.
//
// Root names are those of recorded key paths: "HKEY_LOCAL_MACHINE",
// "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_USERS".

#include <QByteArray>
#include <QString>
#include <QStringList>

// The values are those of the Windows root key handles.
enum VdKeyRoot : quint32 {
    VdKeyRootNone = 0,
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
};

class VdRegistry
{
public:
    enum Access : int {
        QueryValue = 0x0001,
        SetValue = 0x0002,
        CreateSubKey = 0x0004,
        EnumerateSubKeys = 0x0008,
        Read = 0x20019,    // KEY_READ
        Write = 0x20006,   // KEY_WRITE
    };

    VdRegistry(VdKeyRoot root, const QString& path, int access = Read);

    bool isOpen() const;
    VdKeyRoot keyRoot() const;
    QString path() const;
    // "HKEY_LOCAL_MACHINE\\<path>".
    QString fullPath() const;

    bool writeString(const QString& name, const QString& value);
    bool writeInt32(const QString& name, qint32 value);
    bool writeBinary(const QString& name, const QByteArray& value);
    bool writeStringMultiRow(const QString& name, const QStringList& value);

    // Defaults when the key or the value is missing, or of another type.
    QString readString(const QString& name, const QString& defaultValue = QString()) const;
    QStringList readStringMultiRow(const QString& name) const;
    qint32 readInt32(const QString& name, qint32 defaultValue = 0) const;
    QByteArray readBinary(const QString& name) const;
    bool valueExists(const QString& name) const;

    // Names of the subkeys, in their stored case.
    QStringList subKeys() const;

    // Deletes the key with everything below it; false when it is missing.
    static bool removePath(VdKeyRoot root, const QString& path, int access = 0);

    static QString keyRootToString(VdKeyRoot root);
    // "HKEY_LOCAL_MACHINE\\SOFTWARE\\X" -> HKEY_LOCAL_MACHINE with path
    // "SOFTWARE\\X" (the short forms HKLM, HKCU, HKCR, HKU too, any case);
    // VdKeyRootNone, and `path` untouched, when no root is recognised.
    static VdKeyRoot extractKeyRoot(const QString& fullPath, QString& path);

private:
    bool canRead() const;
    bool canWrite() const;

    VdKeyRoot m_root;
    QString m_path;
    int m_access;
    bool m_open = false;
};
