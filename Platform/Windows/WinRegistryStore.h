#pragma once
// The file behind WinRegistry: "<root>/system.reg" in registry export text
// ("Windows Registry Editor Version 5.00"), read and written under the lock
// "<root>/system.reg.lock". Works on any system root, so that a network
// neighbour's share table can be read too.

#include "WinRegistry.h"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

class WinRegistryStore
{
public:
    struct NamedValue
    {
        QString name;        // "" is the default value ("@")
        WinRegValue value;
    };

    struct Key
    {
        QString path;        // full path in stored case, root in its long form
        QList<NamedValue> values;
    };

    struct Data
    {
        QMap<QString, Key> keys;   // by lower-case full path; root keys only when they hold values

        Key* find(const QString& key);                 // key: normalized
        const Key* find(const QString& key) const;
        bool exists(const QString& key) const;
        Key& ensure(const QString& key);               // with parents
        bool remove(const QString& key);               // with subkeys
        QStringList subKeys(const QString& key) const;
    };

    // "hklm\\Software\\\\X\\" -> "HKEY_LOCAL_MACHINE\\Software\\X"; empty when
    // the root is unknown or a part is not a storable name.
    static QString normalizeKey(const QString& key);
    // A key or value name the export text can carry: no control characters
    // (line breaks above all) and no unpaired surrogates.
    static bool isStorableName(const QString& name);
    static bool isRootKey(const QString& normalizedKey);

    // `root` empty: the current system root.
    static bool read(Data& data, const QString& root = QString());
    // Read-modify-write under one lock. `change` returns false to write
    // nothing; update() then returns false too, as it does when the file
    // cannot be locked, read (or parsed) or written, and when the change left
    // a name that is not storable (nothing is written then).
    static bool update(const std::function<bool(Data&)>& change);

    static bool parse(const QString& text, Data& data, QString* error);
    static QString serialize(const Data& data);   // "\r\n" line ends
};
