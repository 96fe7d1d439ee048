#pragma once
// The registry of the hosted machine, persisted in "<root>/system.reg" as a
// registry export ("Windows Registry Editor Version 5.00"). Keys and value
// names compare without case and keep their case. Every call re-reads the file
// under a lock and writes it atomically, so a second process sees the change.
//
// Key paths name their root: "HKEY_LOCAL_MACHINE\\SOFTWARE\\..." (the short
// forms HKLM, HKCU, HKCR, HKU are accepted too).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

enum class WinRegType { String = 1, ExpandString = 2, Binary = 3, DWord = 4, MultiString = 7 };

struct WinRegValue
{
    WinRegType type = WinRegType::String;
    QVariant data;   // QString, QString, QByteArray, quint32, QStringList

    static WinRegValue string(const QString& s) { return {WinRegType::String, s}; }
    static WinRegValue expandString(const QString& s) { return {WinRegType::ExpandString, s}; }
    static WinRegValue dword(quint32 v) { return {WinRegType::DWord, QVariant::fromValue(v)}; }
    static WinRegValue binary(const QByteArray& b) { return {WinRegType::Binary, b}; }
    static WinRegValue multiString(const QStringList& l) { return {WinRegType::MultiString, l}; }
};

class WinRegistry
{
public:
    static bool keyExists(const QString& key);
    static bool createKey(const QString& key);             // with parents
    static bool removeKey(const QString& key);             // recursive; false when missing
    static QStringList subKeys(const QString& key);        // names, in stored case
    static QStringList valueNames(const QString& key);

    // Creates the key. False, with nothing changed, when a name holds a
    // control character (see WinRegistryStore::isStorableName).
    static bool setValue(const QString& key, const QString& name, const WinRegValue& value);
    // Several values of one key in one rewrite of the file: all or none.
    static bool setValues(const QString& key, const QList<QPair<QString, WinRegValue>>& values);

    // Changes of several keys in one rewrite of the file, all or none.
    // Removing a value or key that is not there changes nothing and is no
    // failure.
    struct Change
    {
        enum Kind { SetValue, RemoveValue, RemoveKey };
        Kind kind = SetValue;
        QString key;
        QString name;
        WinRegValue value;
    };
    static bool apply(const QList<Change>& changes);

    // A key whose security denies this process write access (as for a key
    // owned by the system): every write to it or to a key below it fails,
    // and so does the removal of a key above it. Kept in the machine state
    // file.
    static bool setWriteProtected(const QString& key, bool protect);
    static std::optional<WinRegValue> value(const QString& key, const QString& name);
    static bool removeValue(const QString& key, const QString& name);

    // The whole file as text (what an export of the machine would show),
    // with "\n" line ends (the file has "\r\n" as regedit writes them).
    static QString exportText();
};
