#include "WinRegistryStore.h"

#include "WinFileStamp.h"

#include "WinPath.h"
#include "WinLockFile.h"

#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSaveFile>
#include <algorithm>

Q_LOGGING_CATEGORY(lcWinRegistry, "vd.windows.registry")

namespace {

// Written by serialize() and compared exactly, case included, by parse().
const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
// Guards readCache() and is held during the whole of read() and update(). It is not recursive, so
// code that runs under it must not enter either of them again.
QMutex g_registryMutex;

// Short and long form of each root. normalizeKey() accepts both in any case and stores only the
// long one.
const QList<QPair<QString, QString>>& rootNames()
{
    static const QList<QPair<QString, QString>> names = {
        {QStringLiteral("HKLM"), QStringLiteral("HKEY_LOCAL_MACHINE")},
        {QStringLiteral("HKCU"), QStringLiteral("HKEY_CURRENT_USER")},
        {QStringLiteral("HKCR"), QStringLiteral("HKEY_CLASSES_ROOT")},
        {QStringLiteral("HKU"), QStringLiteral("HKEY_USERS")},
        {QStringLiteral("HKCC"), QStringLiteral("HKEY_CURRENT_CONFIG")},
    };
    return names;
}

QString quoted(const QString& s)
{
    QString out = s;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'"', QStringLiteral("\\\""));
    return u'"' + out + u'"';
}

// Low byte first, two bytes per UTF-16 unit: "A" gives 41 00. A character outside the basic plane
// is two units here and so gives four bytes.
QByteArray utf16Bytes(const QString& s)
{
    QByteArray bytes;
    for (QChar c : s) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString fromUtf16Bytes(const QByteArray& bytes)
{
    QString s;
    // The bound i + 1 drops an odd last byte instead of reading past the end. The quint8 casts
    // keep bytes from 0x80 up from being sign-extended into the other half of the unit.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        s.append(QChar(char16_t(quint8(bytes.at(i)) | (quint8(bytes.at(i + 1)) << 8))));
    return s;
}

// Writes the bytes as comma-separated hex pairs and folds long lines as regedit does, with a
// backslash and a two-blank indent. The prefix counts towards the width: with the 8 characters of
// "A"=hex: the first line breaks after 23 bytes, since 8 + 23 * 3 = 77 is the first column above
// 76; later lines start at column 2 and hold 25 bytes.
QString hexLine(const QString& prefix, const QByteArray& bytes)
{
    QString out = prefix;
    int column = prefix.size();
    for (int i = 0; i < bytes.size(); ++i) {
        const QString piece = QStringLiteral("%1").arg(quint8(bytes.at(i)), 2, 16, QLatin1Char('0'));
        const bool last = i == bytes.size() - 1;
        out += piece;
        column += 2;
        // No comma and no fold after the last byte: parseHex() refuses an empty part, and a
        // trailing backslash would make parse() swallow the next line.
        if (!last) {
            out += u',';
            ++column;
            if (column > 76) {
                out += QStringLiteral("\\\r\n  ");
                column = 2;
            }
        }
    }
    return out;
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the quote.
bool readQuoted(const QString& text, int& pos, QString& out)
{
    if (pos >= text.size() || text.at(pos) != u'"')
        return false;
    out.clear();
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        // A backslash makes the next character literal, whichever it is, so an escaped quote does
        // not end the string. A backslash as the very last character has nothing to escape; it is
        // kept, and the string then fails as unterminated.
        if (c == u'\\' && pos + 1 < text.size()) {
            out += text.at(++pos);
        } else if (c == u'"') {
            ++pos;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

// Blanks and tabs are ignored, which absorbs the indent of folded lines. No text at all is valid
// and means zero bytes, as an empty binary value is written; an empty part, as in "01,,02" or
// after a trailing comma, is an error.
bool parseHex(const QString& text, QByteArray& bytes)
{
    bytes.clear();
    const QString compact = QString(text).remove(u' ').remove(u'\t');
    if (compact.isEmpty())
        return true;
    for (const QString& part : compact.split(u',')) {
        bool ok = false;
        const uint b = part.toUInt(&ok, 16);
        if (!ok || part.size() > 2 || b > 0xff)
            return false;
        bytes.append(char(b));
    }
    return true;
}

// Inverse of the REG_MULTI_SZ layout, in which each string ends in a null and the list in one
// more: a\0b\0\0 loses two nulls and splits into "a" and "b".
QStringList multiFromUtf16(QString s)
{
    if (s.endsWith(QChar(0)))
        s.chop(1);            // the list terminator
    // Tested between the two chops to tell two cases apart: a lone null is the empty list, while
    // two nulls are a list that holds one empty string.
    if (s.isEmpty())
        return QStringList();
    if (s.endsWith(QChar(0)))
        s.chop(1);            // the terminator of the last string
    return s.split(QChar(0));
}

// String values are written with one null at the end, but other exports may hold none or several,
// so the whole run is removed. Nulls inside the text stay.
QString stripNulls(QString s)
{
    while (s.endsWith(QChar(0)))
        s.chop(1);
    return s;
}

// Orders by path component, not by character, so that a key's subkeys follow it directly. Compared
// as plain text, "Foo Bar" would come between "Foo" and "Foo\X", because a blank sorts before a
// backslash.
bool lessKey(const QString& a, const QString& b)
{
    const QStringList pa = a.split(u'\\');
    const QStringList pb = b.split(u'\\');
    for (int i = 0; i < pa.size() && i < pb.size(); ++i) {
        const int c = pa.at(i).compare(pb.at(i), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
    }
    // With all shared components equal, the shorter path is the parent and goes first.
    return pa.size() < pb.size();
}

// A string that a quoted value cannot carry as it is: line breaks end the
// line, other control characters are unreadable to regedit, and an unpaired
// surrogate cannot be encoded at all.
bool needsHex(const QString& s)
{
    if (!s.isValidUtf16())
        return true;
    for (QChar c : s)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

// The empty name passes, which update() relies on, since the default value of a key has an empty
// name.
bool WinRegistryStore::isStorableName(const QString& name)
{
    return !needsHex(name);
}




// Empty parts vanish, so doubled, leading and trailing backslashes do no harm. Below the root the
// caller's spelling is kept; case is only folded in the lookups of Data.
QString WinRegistryStore::normalizeKey(const QString& key)
{
    QStringList parts;
    for (const QString& p : key.split(u'\\')) {
        if (!isStorableName(p))
            return QString();
        if (!p.isEmpty())
            parts.append(p);
    }
    if (parts.isEmpty())
        return QString();
    QString rootName;
    for (const auto& r : rootNames()) {
        if (parts.first().compare(r.first, Qt::CaseInsensitive) == 0
            || parts.first().compare(r.second, Qt::CaseInsensitive) == 0)
            rootName = r.second;
    }
    if (rootName.isEmpty())
        return QString();
    parts[0] = rootName;
    return parts.join(u'\\');
}

// Expects the output of normalizeKey(), where the absence of a backslash means that the root is
// the only part.
bool WinRegistryStore::isRootKey(const QString& normalizedKey)
{
    return !normalizedKey.isEmpty() && !normalizedKey.contains(u'\\');
}

// The pointer leads into the map, so it is of no use once the entry has been removed. Null is the
// normal answer for a root key without values, which has no entry; use exists() to ask whether a
// key is there.
WinRegistryStore::Key* WinRegistryStore::Data::find(const QString& key)
{
    auto it = keys.find(key.toLower());
    return it == keys.end() ? nullptr : &it.value();
}

const WinRegistryStore::Key* WinRegistryStore::Data::find(const QString& key) const
{
    auto it = keys.constFind(key.toLower());
    return it == keys.constEnd() ? nullptr : &it.value();
}

bool WinRegistryStore::Data::exists(const QString& key) const
{
    return isRootKey(key) || find(key) != nullptr;
}

// Creates the missing levels from the top down and returns the entry of the last one. The key must
// be normalized, as empty parts would become entries of their own.
WinRegistryStore::Key& WinRegistryStore::Data::ensure(const QString& key)
{
    const QStringList parts = key.split(u'\\');
    QString path = parts.first();
    for (int i = 1; i < parts.size(); ++i) {
        path += u'\\' + parts.at(i);
        if (!find(path))
            keys.insert(path.toLower(), Key{path, {}});
        else
            path = find(path)->path;   // keep the stored case of parents
    }
    // The loop starts below the root, so a root gets an entry only when it is itself the key asked
    // for.
    if (parts.size() == 1 && !find(key))
        keys.insert(key.toLower(), Key{key, {}});
    return *find(key);
}

bool WinRegistryStore::Data::remove(const QString& key)
{
    if (!find(key))
        return false;
    const QString lower = key.toLower();
    // The closing backslash limits the match to real subkeys: removing "Foo" must not take
    // "Foobar" along.
    const QString prefix = lower + u'\\';
    for (auto it = keys.begin(); it != keys.end();) {
        if (it.key() == lower || it.key().startsWith(prefix))
            it = keys.erase(it);
        else
            ++it;
    }
    return true;
}

// Returns the names of direct children only, in their stored case. It need not look at deeper
// levels, because ensure() gives each parent below the root an entry of its own. An unknown key
// gives an empty list.
QStringList WinRegistryStore::Data::subKeys(const QString& key) const
{
    const QString prefix = key.toLower() + u'\\';
    QStringList names;
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).contains(u'\\'))
            names.append(it.value().path.mid(prefix.size()));
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Clears `data` first and fills it as it goes, so after a failure it holds whatever stood before
// the bad line; callers must not use it then. Unknown syntax is an error instead of being skipped,
// because update() writes back only what was parsed and would lose the rest.
bool WinRegistryStore::parse(const QString& text, Data& data, QString* error)
{
    data.keys.clear();
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    bool headerSeen = false;
    Key* current = nullptr;
    auto fail = [&](int lineNo, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNo + 1).arg(why);
        return false;
    };
    for (int i = 0; i < lines.size(); ++i) {
        // Kept apart from i, which moves on over continuation lines, so that an error names the
        // line on which the value starts.
        const int lineNo = i;
        QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (!headerSeen) {
            if (line != kHeader)
                return fail(lineNo, QStringLiteral("not a registry export"));
            headerSeen = true;
            continue;
        }
        if (line.startsWith(u'[')) {
            // Also refuses "[-key]", the form with which regedit files delete a key.
            if (!line.endsWith(u']') || line.startsWith(QStringLiteral("[-")))
                return fail(lineNo, QStringLiteral("bad key line"));
            const QString key = normalizeKey(line.mid(1, line.size() - 2));
            if (key.isEmpty())
                return fail(lineNo, QStringLiteral("unknown root key"));
            // The pointer stays good for the values that follow, since nothing is added to the map
            // before the next key line.
            current = &data.ensure(key);
            // The spelling on the key's own line wins over one that came from an earlier line,
            // such as that of a subkey listed before its parent.
            current->path = key;
            continue;
        }
        if (!current)
            return fail(lineNo, QStringLiteral("value outside a key"));
        NamedValue nv;
        int pos = 0;
        // "@" stands for the default value and leaves the name empty.
        if (line.startsWith(u'@')) {
            pos = 1;
        } else if (!readQuoted(line, pos, nv.name)) {
            return fail(lineNo, QStringLiteral("bad value name"));
        }
        while (pos < line.size() && line.at(pos).isSpace())
            ++pos;
        if (pos >= line.size() || line.at(pos) != u'=')
            return fail(lineNo, QStringLiteral("missing '='"));
        QString rest = line.mid(pos + 1).trimmed();
        // Only hex data may be continued on the next line. The backslash is dropped and the next
        // line joined on; at the end of the file a leftover backslash stays and makes parseHex()
        // fail.
        if (rest.startsWith(QStringLiteral("hex"), Qt::CaseInsensitive)) {
            while (rest.endsWith(u'\\') && i + 1 < lines.size()) {
                rest.chop(1);
                rest += lines.at(++i).trimmed();
            }
        }
        if (rest.startsWith(u'"')) {
            int p = 0;
            QString s;
            // The closing quote must be the last character, so text behind the string is an error
            // and not silently lost.
            if (!readQuoted(rest, p, s) || p != rest.size())
                return fail(lineNo, QStringLiteral("bad string"));
            nv.value = WinRegValue::string(s);
        } else if (rest.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
            bool ok = false;
            const QString digits = rest.mid(6);
            const quint32 v = digits.toUInt(&ok, 16);
            // Eight hex digits are the full 32 bits. Fewer are accepted, so "dword:10" is 16; none
            // at all fails in toUInt().
            if (!ok || digits.size() > 8)
                return fail(lineNo, QStringLiteral("bad dword"));
            nv.value = WinRegValue::dword(v);
        } else if (rest.startsWith(QStringLiteral("hex"), Qt::CaseInsensitive)) {
            const int colon = rest.indexOf(u':');
            if (colon < 0)
                return fail(lineNo, QStringLiteral("bad hex value"));
            const QString kind = rest.left(colon).toLower();
            QByteArray bytes;
            if (!parseHex(rest.mid(colon + 1), bytes))
                return fail(lineNo, QStringLiteral("bad hex bytes"));
            if (kind == QLatin1String("hex") || kind == QLatin1String("hex(3)")) {
                nv.value = WinRegValue::binary(bytes);
            } else if (kind == QLatin1String("hex(1)")) {
                nv.value = WinRegValue::string(stripNulls(fromUtf16Bytes(bytes)));
            } else if (kind == QLatin1String("hex(2)")) {
                nv.value = WinRegValue::expandString(stripNulls(fromUtf16Bytes(bytes)));
            } else if (kind == QLatin1String("hex(4)") && bytes.size() == 4) {
                // The bytes are little-endian: 78,56,34,12 gives 0x12345678. The top byte is
                // widened to quint32 before the shift, as from 0x80 up it would otherwise run into
                // the sign bit of an int. Any length other than four ends in the unsupported
                // branch below.
                nv.value = WinRegValue::dword(quint8(bytes[0]) | quint8(bytes[1]) << 8
                                              | quint8(bytes[2]) << 16 | quint32(quint8(bytes[3])) << 24);
            } else if (kind == QLatin1String("hex(7)")) {
                nv.value = WinRegValue::multiString(multiFromUtf16(fromUtf16Bytes(bytes)));
            } else {
                return fail(lineNo, QStringLiteral("unsupported value type ") + kind);
            }
        } else {
            return fail(lineNo, QStringLiteral("unsupported value"));
        }
        // Value names are unique regardless of case. A repeated name takes the place of the
        // earlier one, with its new spelling and data, so the last line wins but the order stays.
        bool replaced = false;
        for (NamedValue& existing : current->values) {
            if (existing.name.compare(nv.name, Qt::CaseInsensitive) == 0) {
                existing = nv;
                replaced = true;
            }
        }
        if (!replaced)
            current->values.append(nv);
    }
    // Blank text counts as an empty registry. Text without a header but with comments only does
    // not, and gets here because comment lines are skipped.
    if (!headerSeen && !text.trimmed().isEmpty())
        return fail(0, QStringLiteral("not a registry export"));
    return true;
}

// Sorts the keys with lessKey(), so the same content gives the same file apart from the order of
// values, which stays as stored.
QString WinRegistryStore::serialize(const Data& data)
{
    QStringList paths;
    for (const Key& k : data.keys)
        paths.append(k.path);
    std::sort(paths.begin(), paths.end(), lessKey);
    QString out = kHeader + QStringLiteral("\r\n\r\n");
    for (const QString& path : paths) {
        const Key* key = data.find(path);
        out += u'[' + key->path + QStringLiteral("]\r\n");
        for (const NamedValue& nv : key->values) {
            // The name and "=" are built together because hexLine() needs the whole prefix to
            // count columns.
            const QString name = (nv.name.isEmpty() ? QStringLiteral("@") : quoted(nv.name)) + u'=';
            switch (nv.value.type) {
            case WinRegType::String: {
                const QString s = nv.value.data.toString();
                // A line break or another control character cannot stand in a
                // quoted value: such strings go as hex(1), UTF-16LE bytes,
                // which regedit reads as REG_SZ.
                if (needsHex(s))
                    out += hexLine(name + QStringLiteral("hex(1):"), utf16Bytes(s + QChar(0)));
                else
                    out += name + quoted(s);
                break;
            }
            // A quoted value is read back as a plain string, so this type is written as hex even
            // when its text is harmless.
            case WinRegType::ExpandString:
                out += hexLine(name + QStringLiteral("hex(2):"), utf16Bytes(nv.value.data.toString() + QChar(0)));
                break;
            case WinRegType::DWord:
                // Padded to eight digits: 16 becomes "dword:00000010".
                out += name + QStringLiteral("dword:%1").arg(nv.value.data.toUInt(), 8, 16, QLatin1Char('0'));
                break;
            case WinRegType::Binary:
                out += hexLine(name + QStringLiteral("hex:"), nv.value.data.toByteArray());
                break;
            case WinRegType::MultiString: {
                QString s;
                for (const QString& item : nv.value.data.toStringList())
                    s += item + QChar(0);
                // The extra null ends the list. An empty list is thus written as 00,00, which
                // multiFromUtf16() turns back into an empty list.
                out += hexLine(name + QStringLiteral("hex(7):"), utf16Bytes(s + QChar(0)));
                break;
            }
            }
            out += QStringLiteral("\r\n");
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

namespace {

// A missing file is an empty registry and no error, which lets the first update() create it. A
// false result can leave `data` partly filled.
bool loadFile(const QString& fileName, WinRegistryStore::Data& data)
{
    QFile file(fileName);
    if (!file.exists()) {
        data.keys.clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWinRegistry) << "cannot read" << fileName << file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString text;
    // Exports by regedit are UTF-16LE with a byte order mark; the files that update() writes are
    // UTF-8 without one and take the last branch.
    if (bytes.startsWith("\xff\xfe"))
        text = fromUtf16Bytes(bytes.mid(2));
    else if (bytes.startsWith("\xef\xbb\xbf"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = QString::fromUtf8(bytes);
    QString error;
    if (!WinRegistryStore::parse(text, data, &error)) {
        qCWarning(lcWinRegistry) << "cannot parse" << fileName << error;
        return false;
    }
    return true;
}

} // namespace

namespace {
// One parsed file with the stamp it had when read, kept per file name, so that several system
// roots can be cached side by side. Use only with g_registryMutex held.
struct CachedState { WinFileStamp stamp; WinRegistryStore::Data data; };
QHash<QString, CachedState>& readCache()
{
    static QHash<QString, CachedState> cache;
    return cache;
}
}

bool WinRegistryStore::read(Data& data, const QString& root)
{
    // Writers replace the file by an atomic rename, so a reader needs no
    // lock and can keep the last version it parsed.
    const QString dir = root.isEmpty() ? WinPath::systemRoot() : root;
    const QString fileName = dir + QStringLiteral("/system.reg");
    QMutexLocker locker(&g_registryMutex);
    const WinFileStamp stamp = WinFileStamp::of(fileName);
    const auto it = readCache().constFind(fileName);
    if (stamp.exists() && it != readCache().constEnd() && it->stamp == stamp) {
        // Cheap for an unchanged registry: the map is implicitly shared and is copied only if the
        // caller alters it.
        data = it->data;
        return true;
    }
    if (!loadFile(fileName, data))
        return false;
    // The stamp was taken before the load and must still hold after it. If a writer replaced the
    // file in between, the data might belong to either version, so it is returned but not cached.
    if (stamp.exists() && WinFileStamp::of(fileName) == stamp)
        readCache().insert(fileName, CachedState{stamp, data});
    return true;
}

bool WinRegistryStore::update(const std::function<bool(Data&)>& change)
{
    const QString dir = WinPath::systemRoot();
    const QString fileName = dir + QStringLiteral("/system.reg");
    QMutexLocker locker(&g_registryMutex);
    const QString lockName = dir + QStringLiteral("/system.reg.lock");
    QLockFile lock(lockName);
    if (!WinLockFile::lock(lock, lockName)) {
        qCWarning(lcWinRegistry) << "cannot lock the registry of" << dir;
        return false;
    }
    Data data;
    if (!loadFile(fileName, data))
        return false;
    if (!change(data))
        return false;
    // A name that the export text cannot carry would make the whole file
    // unreadable afterwards: nothing is written then.
    for (const Key& key : data.keys) {
        bool storable = isStorableName(key.path);
        for (const NamedValue& nv : key.values)
            storable = storable && isStorableName(nv.name);
        if (!storable) {
            qCWarning(lcWinRegistry) << "refusing a key or value name with control characters below"
                                     << key.path.left(key.path.indexOf(QChar(u'\\')));
            return false;
        }
    }
    const QByteArray bytes = serialize(data).toUtf8();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcWinRegistry) << "cannot write" << fileName << file.errorString();
        return false;
    }
    readCache().remove(fileName);
    return true;
}
