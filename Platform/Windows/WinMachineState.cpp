/*
 * Keeps an ini text as an ordered list of sections. Reads go through a cache that is checked
 * against the stamp of the file. Changes take the process mutex, then the lock file, parse the
 * file afresh, run the caller's function on that copy and write it back when its text differs or
 * no file exists yet. Escapes written on the way out are undone after splitting and trimming on
 * the way in, so neither step touches stored text.
 */
#include "WinMachineState.h"

#include "WinFileStamp.h"

#include "WinPath.h"
#include "WinLockFile.h"

#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSaveFile>

#include <cctype>

Q_LOGGING_CATEGORY(lcWinState, "vd.windows.state")

namespace {

// Guards the cache and is held through a whole read or update. It is not recursive, so a change
// function passed to update must not call the static functions of the class that read or update:
// it would wait for itself.
QMutex g_stateMutex;

// Which characters of a section name, key or value are written as escapes:
// '%' itself and line breaks everywhere; at the ends whatever the reader
// trims (blanks of any kind); in a key '=' and, at its start, what would make
// the line a comment or a section.
QString encode(const QString& text, bool isKey)
{
    // Bounds of the text without its outer blanks. For text of blanks alone `first` ends up past
    // `last`, so each character counts as outside and is escaped.
    int first = 0;
    int last = int(text.size()) - 1;
    while (first <= last && text.at(first).isSpace())
        ++first;
    while (last >= first && text.at(last).isSpace())
        --last;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool atStart = i == 0 && (c == u'[' || (isKey && (c == u';' || c == u'#')));
        if (c == u'%' || c == u'\n' || c == u'\r' || (isKey && c == u'=') || atStart || i < first || i > last) {
            // The key " a=b" becomes "%20a%3Db". An em space at an end becomes "%U2003": toUpper()
            // raises the 'u' as well, and decode takes either case.
            if (c.unicode() <= 0xff)
                out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
            else
                out += QStringLiteral("%u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

// "%XX" and "%uXXXX" back to their characters. A '%' is always written as
// "%25", so no other '%' sequence stands in a file this class wrote.
QString decode(const QString& text)
{
    if (!text.contains(u'%'))
        return text;
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%') {
            // 'u' is no hexadecimal digit, so it cannot be mistaken for the start of the two-digit
            // form.
            const bool wide = i + 1 < text.size() && (text.at(i + 1) == u'u' || text.at(i + 1) == u'U');
            const int digits = wide ? 4 : 2;
            const int from = wide ? i + 2 : i + 1;
            const QString hex = text.mid(from, digits);
            // mid() returns less at the end of the text, so a cut-off escape such as "%4" fails
            // here and stays as it is.
            bool ok = hex.size() == digits;
            for (QChar h : hex)
                ok = ok && isxdigit(h.toLatin1()) && h.unicode() < 0x80;
            if (ok) {
                out += QChar(char16_t(hex.toUInt(nullptr, 16)));
                i = from + digits - 1;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

QString rootOrCurrent(const QString& root)
{
    return root.isEmpty() ? WinPath::systemRoot() : root;
}

} // namespace

// `found` tells a stored empty value from a missing key, since both return an empty string.
QString WinMachineState::Data::value(const QString& section, const QString& key, bool* found) const
{
    for (const auto& s : sections) {
        if (s.first.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& e : s.second) {
            if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
                if (found)
                    *found = true;
                return e.second;
            }
        }
    }
    if (found)
        *found = false;
    return QString();
}

// Changes or extends the first section of that name; section and key names already stored keep
// their spelling.
bool WinMachineState::Data::setValue(const QString& section, const QString& key, const QString& value)
{
    if (key.isEmpty())
        return false;   // a line "=value" would be read as no entry at all
    for (auto& s : sections) {
        if (s.first.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (auto& e : s.second) {
            if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
                e.second = value;
                return true;
            }
        }
        s.second.append({key, value});
        return true;
    }
    sections.append({section, Entries{{key, value}}});
    return true;
}

// Takes out the first matching entry. The section itself stays, but serialize skips it once it is
// empty.
bool WinMachineState::Data::remove(const QString& section, const QString& key)
{
    for (auto& s : sections) {
        if (s.first.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (int i = 0; i < s.second.size(); ++i) {
            if (s.second.at(i).first.compare(key, Qt::CaseInsensitive) == 0) {
                s.second.removeAt(i);
                return true;
            }
        }
    }
    return false;
}

WinMachineState::Entries WinMachineState::Data::entries(const QString& section) const
{
    Entries result;
    for (const auto& s : sections)
        if (s.first.compare(section, Qt::CaseInsensitive) == 0)
            result += s.second;
    return result;
}

void WinMachineState::Data::removeSection(const QString& section)
{
    // Runs backwards, so a removal does not shift the sections still to be looked at.
    for (int i = sections.size() - 1; i >= 0; --i)
        if (sections.at(i).first.compare(section, Qt::CaseInsensitive) == 0)
            sections.removeAt(i);
}

// A missing file is an empty state and counts as success; false is kept for a file that exists but
// cannot be opened.
bool WinMachineState::load(const QString& fileName, Data& data)
{
    data.sections.clear();
    QFile file(fileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWinState) << "cannot read" << fileName << file.errorString();
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QString section;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Trimmed before it is decoded, so escaped blanks survive: "[%20a]" names the section
            // " a".
            section = decode(trimmed.mid(1, trimmed.size() - 2).trimmed());
            bool known = false;
            for (const auto& s : data.sections)
                known = known || s.first.compare(section, Qt::CaseInsensitive) == 0;
            // A repeated header adds no second section; its entries join the first one through
            // setValue.
            if (!known)
                data.sections.append({section, Entries()});
            continue;
        }
        // The first '=' splits the line: later ones belong to the value, while one inside a key
        // was written as "%3D".
        const int eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        // A key that occurs twice keeps its first place and takes the last value. Lines before any
        // header go into a section with an empty name.
        data.setValue(section, decode(line.left(eq).trimmed()), decode(line.mid(eq + 1).trimmed()));
    }
    return true;
}

// Built from the parsed data alone, so comment lines and empty sections are not carried over. Both
// texts that update compares come from here, so these do not count as a change.
QByteArray WinMachineState::serialize(const Data& data)
{
    QString text;
    for (const auto& s : data.sections) {
        if (s.second.isEmpty())
            continue;
        text += u'[' + encode(s.first, false) + QStringLiteral("]\n");
        for (const auto& e : s.second)
            text += encode(e.first, true) + u'=' + encode(e.second, false) + u'\n';
        text += u'\n';
    }
    return text.toUtf8();
}

namespace {
struct CachedState { WinFileStamp stamp; WinMachineState::Data data; };
QHash<QString, CachedState>& readCache()
{
    static QHash<QString, CachedState> cache;
    return cache;
}
}

bool WinMachineState::read(Data& data, const QString& root)
{
    // Writers replace the file by an atomic rename, so a reader needs no
    // lock and can keep the last version it parsed.
    const QString fileName = rootOrCurrent(root) + QStringLiteral("/machine.ini");
    QMutexLocker locker(&g_stateMutex);
    const WinFileStamp stamp = WinFileStamp::of(fileName);
    const auto it = readCache().constFind(fileName);
    if (stamp.exists() && it != readCache().constEnd() && it->stamp == stamp) {
        data = it->data;
        return true;
    }
    if (!load(fileName, data))
        return false;
    // The stamp was taken before loading. If it differs now, a writer came in between and the data
    // cannot be tied to either stamp, so it is returned but not kept.
    if (stamp.exists() && WinFileStamp::of(fileName) == stamp)
        readCache().insert(fileName, CachedState{stamp, data});
    return true;
}

bool WinMachineState::update(const std::function<bool(Data&)>& change)
{
    const QString dir = WinPath::systemRoot();
    const QString fileName = dir + QStringLiteral("/machine.ini");
    QMutexLocker locker(&g_stateMutex);
    const QString lockName = dir + QStringLiteral("/machine.ini.lock");
    QLockFile lock(lockName);
    if (!WinLockFile::lock(lock, lockName)) {
        qCWarning(lcWinState) << "cannot lock the machine state of" << dir;
        return false;
    }
    // Loaded from disk under the lock, not from the cache, so that what another process wrote last
    // is the starting point.
    Data data;
    if (!load(fileName, data))
        return false;
    const QByteArray before = serialize(data);
    // Having nothing to change is a success, not a failure.
    if (!change(data))
        return true;
    const QByteArray after = serialize(data);
    if (after == before && QFile::exists(fileName))
        return true;
    // The old file stays in place until commit() succeeds; after an earlier failure the temporary
    // file is discarded.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(after) != after.size() || !file.commit()) {
        qCWarning(lcWinState) << "cannot write" << fileName << file.errorString();
        return false;
    }
    // Makes the next read parse the new file, whatever its stamp.
    readCache().remove(fileName);
    return true;
}

QString WinMachineState::value(const QString& section, const QString& key,
                               const QString& defaultValue, const QString& root)
{
    Data data;
    if (!read(data, root))
        return defaultValue;
    bool found = false;
    const QString v = data.value(section, key, &found);
    // A stored empty value is returned as such; the default stands in for a missing key or an
    // unreadable file.
    return found ? v : defaultValue;
}

bool WinMachineState::setValue(const QString& section, const QString& key, const QString& value)
{
    // Checked here because update returns true when the change function returns false, which would
    // hide the refusal from the caller.
    if (key.isEmpty()) {
        qCWarning(lcWinState) << "refusing an empty key in" << section;
        return false;
    }
    return update([&](Data& d) { return d.setValue(section, key, value); });
}

// Also true when there was no such entry.
bool WinMachineState::remove(const QString& section, const QString& key)
{
    return update([&](Data& d) { return d.remove(section, key); });
}

WinMachineState::Entries WinMachineState::entries(const QString& section, const QString& root)
{
    Data data;
    if (!read(data, root))
        return Entries();
    return data.entries(section);
}
