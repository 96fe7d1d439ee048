#pragma once
// The state file "<root>/machine.ini" of the hosted machine: what Windows keeps
// outside the registry (running services, files held open by other processes)
// and the facts tests set (computer name, user, drives, network neighbours).
//
// A plain ini text: "[Section]" lines and "key=value" lines. Sections and keys
// compare without case. Section names, keys and values read back exactly as
// given: '%', line breaks, blanks at either end, '=' in a key and a leading
// '[' (or, in a key, ';' and '#') are written as "%XX" ("%uXXXX" beyond
// Latin-1). An empty key cannot be stored and is refused.
// Every call takes the lock "<root>/machine.ini.lock", re-reads the file and,
// when it changes something, writes it atomically. Thread-safe.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class WinMachineState
{
public:
    using Entries = QList<QPair<QString, QString>>;   // key, value in file order

    struct Data
    {
        QList<QPair<QString, Entries>> sections;

        QString value(const QString& section, const QString& key, bool* found = nullptr) const;
        bool setValue(const QString& section, const QString& key, const QString& value);   // false: empty key
        bool remove(const QString& section, const QString& key);
        Entries entries(const QString& section) const;
        void removeSection(const QString& section);
    };

    // `root` empty means the current system root (WinPath::systemRoot()).
    static QString value(const QString& section, const QString& key,
                         const QString& defaultValue = QString(), const QString& root = QString());
    static bool setValue(const QString& section, const QString& key, const QString& value);   // false: empty key
    static bool remove(const QString& section, const QString& key);
    static Entries entries(const QString& section, const QString& root = QString());

    // Read-modify-write under one lock; `change` returns false to leave the
    // file as it was. False when the file could not be read, locked or written.
    static bool update(const std::function<bool(Data&)>& change);
    static bool read(Data& data, const QString& root = QString());

private:
    static bool load(const QString& fileName, Data& data);
    static QByteArray serialize(const Data& data);
};
