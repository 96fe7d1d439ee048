#include "VdIniMerge.h"

#include "VdCodePage.h"
#include "VdExtractLogging.h"
#include "VdFileFunctions.h"
#include "VdUserFolders.h"
#include "WinFileSystem.h"
#include "WinLinks.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <stdexcept>

namespace {

const QString StartCenter = QStringLiteral("StartCenter");
const QString StartToolKey = QStringLiteral("StartTool");
constexpr int MaxStartTools = 20;
constexpr int ReplaceTries = 5;
constexpr int ReplaceWaitMs = 100;

// Spaces, tabs and control characters count as blanks (bytes up to 0x20).
bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isBlankLine(const QString& line)
{
    for (const QChar c : line) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One line of an ini file as the merge sees it: the text before its first
// ";", trimmed. Readers and the writer use the same reading, so a key the
// reader finds is the key the writer replaces.
struct IniLine
{
    enum Kind { Empty, Header, Entry, Other };
    Kind kind = Empty;
    QString name;    // section of a header, key of an entry
    QString value;   // value of an entry
};

IniLine parseLine(const QString& line)
{
    IniLine result;
    QString text = line;
    const qsizetype comment = text.indexOf(QLatin1Char(';'));
    if (comment >= 0)
        text.truncate(comment);
    text = trimBlanks(text);
    if (text.isEmpty())
        return result;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        result.kind = IniLine::Header;
        result.name = trimBlanks(close < 0 ? text.mid(1) : text.mid(1, close - 1));
        return result;
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) {
        result.kind = IniLine::Other;
        return result;
    }
    result.kind = IniLine::Entry;
    result.name = trimBlanks(text.left(equals));
    result.value = trimBlanks(text.mid(equals + 1));
    return result;
}

// The text of an ini file as lines without their line ends (CR LF or LF).
QStringList splitLines(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QStringList lines = VdCodePage::fromAnsi(bytes).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QByteArray joinLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += VdCodePage::toAnsi(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool readLines(const QString& path, QStringList& lines)
{
    QByteArray bytes;
    if (!WinFileSystem::isFile(path) || !WinFileSystem::readFile(path, bytes)) {
        qCInfo(lcVdExtract) << "cannot read" << path << WinFileSystem::lastError();
        return false;
    }
    lines = splitLines(bytes);
    return true;
}

// Replaces the file in one step. A file held open by another program may be
// let go shortly, so the replacement is tried a few times.
bool replaceLines(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = joinLines(lines);
    for (int attempt = 1; attempt <= ReplaceTries; ++attempt) {
        if (WinFileSystem::writeFileAtomic(path, bytes))
            return true;
        qCInfo(lcVdExtract) << "cannot replace" << path << "try" << attempt << WinFileSystem::lastError();
        if (attempt < ReplaceTries)
            QThread::msleep(ReplaceWaitMs);
    }
    qCWarning(lcVdExtract) << "gave up replacing" << path << WinFileSystem::lastError();
    return false;
}

bool findValue(const QStringList& lines, const QString& section, const QString& key, QString& value)
{
    bool current = false;
    for (const QString& line : lines) {
        const IniLine parsed = parseLine(line);
        if (parsed.kind == IniLine::Header)
            current = same(parsed.name, section);
        else if (current && parsed.kind == IniLine::Entry && same(parsed.name, key)) {
            value = parsed.value;
            return true;
        }
    }
    return false;
}

// The lines with `key` set in `section`. Blank lines are dropped and every
// header but the first gets one blank line before it.
QStringList withValue(const QStringList& lines, const QString& section, const QString& key,
                      const QString& value)
{
    const QString entry = key + QLatin1Char('=') + value;
    QStringList out;
    bool current = false;
    bool found = false;
    bool written = false;
    bool firstHeader = true;
    for (const QString& line : lines) {
        const IniLine parsed = parseLine(line);
        if (parsed.kind == IniLine::Header) {
            if (same(parsed.name, section)) {
                current = found = true;
            } else {
                if (current && !written) {
                    out << entry;   // at the end of its section
                    written = true;
                }
                current = false;
            }
            if (!firstHeader)
                out << QString();
            firstHeader = false;
            out << line;
        } else if (current && parsed.kind == IniLine::Entry && same(parsed.name, key)) {
            // The comment behind the old value stays, with the blanks before it.
            const qsizetype comment = line.indexOf(QLatin1Char(';'));
            if (comment < 0) {
                out << entry;
            } else {
                qsizetype start = comment;
                while (start > 0 && (line.at(start - 1) == QLatin1Char(' ') || line.at(start - 1) == QLatin1Char('\t')))
                    --start;
                out << entry + line.mid(start);
            }
            written = true;
        } else if (!isBlankLine(line)) {
            out << line;
        }
    }
    if (found && current && !written) {
        out << entry;
    } else if (!found) {
        if (!out.isEmpty())
            out << QString();
        out << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    }
    return out;
}

// Sets the value when the rule allows it; true when the lines changed.
bool applyValue(QStringList& lines, const QString& section, const QString& key, const QString& value,
                bool force)
{
    QString present;
    const bool found = findValue(lines, section, key, present);
    if (!force && found && !present.isEmpty())
        return false;
    if (force && found && same(present, value))
        return false;
    if (value.isEmpty())
        return false;
    lines = withValue(lines, section, key, value);
    return true;
}

// The program a tool value names: its text before the first ",".
QString programOf(const QString& value)
{
    return value.section(QLatin1Char(','), 0, 0);
}

QString startToolKey(int number)
{
    return StartToolKey + QString::number(number);
}

// The tools of the start centre, read with the same line rule as the writer
// uses: a comment behind a value is no part of it and quotes stay, so a tool
// written back unchanged is found unchanged.
QList<VdStartTool> startToolsOf(const QStringList& lines)
{
    QList<VdStartTool> tools;
    for (int n = 1; n <= MaxStartTools; ++n) {
        const QString key = startToolKey(n);
        QString value;
        if (!findValue(lines, StartCenter, key, value) || value.isEmpty())
            break;
        tools.append({key, value});
    }
    return tools;
}

// Whether an entry of the delivered start-centre section is a tool record.
bool isStartToolKey(const QString& key)
{
    if (!key.startsWith(StartToolKey, Qt::CaseInsensitive))
        return false;
    bool ok = false;
    const int number = key.mid(StartToolKey.size()).toInt(&ok);
    return ok && number >= 1;
}

// The delivered tools in their order, then the target's tools whose program
// the delivery does not bring, written as StartTool1..n.
bool mergeStartTools(QStringList& lines, const QList<VdStartTool>& delivered)
{
    if (delivered.isEmpty())
        return false;
    QStringList merged;
    for (const VdStartTool& tool : delivered)
        merged << tool.value;
    const QList<VdStartTool> installed = startToolsOf(lines);
    for (const VdStartTool& tool : installed) {
        bool replaced = false;
        for (const QString& value : std::as_const(merged)) {
            if (same(programOf(value), programOf(tool.value))) {
                replaced = true;
                break;
            }
        }
        if (!replaced && merged.size() < MaxStartTools)
            merged << tool.value;
    }
    bool changed = false;
    for (int n = 1; n <= merged.size(); ++n)
        changed |= applyValue(lines, StartCenter, startToolKey(n), merged.at(n - 1), true);
    return changed;
}

// The merge of the delivered lines into the installed ones; true when the
// installed lines changed.
bool mergeLines(QStringList& target, const QStringList& source, bool startCenterFile)
{
    bool changed = false;
    QString section;
    bool inSection = false;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const IniLine parsed = parseLine(source.at(i));
        if (parsed.kind == IniLine::Header) {
            section = parsed.name;
            inSection = true;
            if (!startCenterFile || section != StartCenter)
                continue;
            // The tool records of the section; its other keys are merged
            // like any other.
            QList<VdStartTool> records;
            for (; i + 1 < source.size(); ++i) {
                const IniLine next = parseLine(source.at(i + 1));
                if (next.kind == IniLine::Header)
                    break;
                if (next.kind != IniLine::Entry)
                    continue;
                if (isStartToolKey(next.name)) {
                    if (records.size() < MaxStartTools)
                        records.append({next.name, next.value});
                } else if (!next.name.isEmpty()) {
                    changed |= applyValue(target, section, next.name, next.value, false);
                }
            }
            changed |= mergeStartTools(target, records);
        } else if (parsed.kind == IniLine::Entry && inSection && !parsed.name.isEmpty()) {
            changed |= applyValue(target, section, parsed.name, parsed.value, false);
        }
    }
    return changed;
}

bool isStartCenterFile(const QString& path)
{
    return path.size() > 10 && path.endsWith(QLatin1String("system.ini"), Qt::CaseInsensitive);
}

// Whether the texts make one ini line each and have an ANSI form.
bool storable(const QString& section, const QString& key, const QString& value)
{
    auto breaks = [](const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); };
    if (trimBlanks(section).isEmpty() || trimBlanks(key).isEmpty() || breaks(section) || breaks(key)
        || breaks(value) || section.contains(QLatin1Char(']')) || section.contains(QLatin1Char(';'))
        || key.contains(QLatin1Char('=')) || key.contains(QLatin1Char(';'))
        || trimBlanks(key).startsWith(QLatin1Char('[')))
        return false;
    return VdCodePage::canEncodeAnsi(section) && VdCodePage::canEncodeAnsi(key)
           && VdCodePage::canEncodeAnsi(value);
}

void setFailure(QString* failure, const QString& text)
{
    qCWarning(lcVdExtract).noquote() << text;
    if (failure)
        *failure = text;
}

} // namespace

bool mergeIniFile(const QString& targetPath, const QString& sourcePath)
{
    QStringList source;
    QStringList target;
    if (!readLines(sourcePath, source) || !readLines(targetPath, target))
        return false;
    if (!mergeLines(target, source, isStartCenterFile(targetPath)))
        return true;
    return replaceLines(targetPath, target);
}

bool mergeNewFile(const QString& newFilePath, QString* failure)
{
    const QString suffix = QStringLiteral(".new");
    if (!newFilePath.endsWith(suffix, Qt::CaseInsensitive)) {
        setFailure(failure,
                   QCoreApplication::translate("VdIniMerge", "'%1' is not a delivered ini file.").arg(newFilePath));
        return false;
    }
    const QString target = newFilePath.chopped(suffix.size());
    const QString kept = QCoreApplication::translate(
        "VdIniMerge",
        "The settings delivered in '%1' could not be merged into '%2'. The delivered file is kept for the next "
        "update.");

    // The delivered file lies in the folder it is merged in; the installed
    // file and the users' copies below that folder are never reached
    // through a link.
    const QString folder = WinPath::parent(target);
    const QString throughLink = QCoreApplication::translate(
        "VdIniMerge", "The settings delivered in '%1' were not merged into '%2': '%3' is a link, and nothing is "
                      "written through a link. The delivered file is kept for the next update.");
    const QString targetLink = WinLinks::linkBelow(folder, target);
    if (!targetLink.isEmpty()) {
        setFailure(failure, throughLink.arg(newFilePath, target, targetLink));
        return false;
    }

    if (!WinFileSystem::exists(target)) {
        if (!WinFileSystem::copyFile(newFilePath, target, false)) {
            setFailure(failure, kept.arg(newFilePath, target));
            return false;
        }
    } else if (!mergeIniFile(target, newFilePath)) {
        setFailure(failure, kept.arg(newFilePath, target));
        return false;
    }

    if (WinPath::fileName(folder).toLower() == QLatin1String("appdata")) {
        // Without a "UserData" folder there are no users' copies to merge.
        QStringList users;
        try {
            users = UserFolderList(folder, QDir::Name);
        } catch (const std::runtime_error&) {
            qCDebug(lcVdExtract) << "no users' copies below" << folder;
        }
        QStringList failed;
        QStringList texts;
        for (const QString& user : std::as_const(users)) {
            const QString copy = WinPath::join(user, WinPath::fileName(target));
            const QString link = WinLinks::linkBelow(folder, copy);
            if (!link.isEmpty())
                texts << throughLink.arg(newFilePath, copy, link);
            else if (WinFileSystem::isFile(copy) && !mergeIniFile(copy, newFilePath))
                failed << copy;
        }
        if (!failed.isEmpty())
            texts.prepend(kept.arg(newFilePath, failed.join(QStringLiteral("', '"))));
        if (!texts.isEmpty()) {
            setFailure(failure, texts.join(QLatin1Char('\n')));
            return false;
        }
    }

    if (!VdDeleteFile(newFilePath)) {
        setFailure(failure, QCoreApplication::translate("VdIniMerge",
                                                        "The delivered file '%1' was merged but could not be removed.")
                                .arg(newFilePath));
        return false;
    }
    qCDebug(lcVdExtract) << "merged" << newFilePath;
    return true;
}

int readStartTools(const QString& path, QList<VdStartTool>& records)
{
    records.clear();
    QStringList lines;
    if (!readLines(path, lines))
        return 0;
    records = startToolsOf(lines);
    return int(records.size());
}

int readIniValue(const QString& path, const QString& section, const QString& key, QString& value)
{
    QStringList lines;
    if (!readLines(path, lines))
        return 1;
    return findValue(lines, section, key, value) ? 1 : 0;
}

bool setIniValue(const QString& path, const QString& section, const QString& key, const QString& value,
                 bool force)
{
    if (!storable(section, key, value))
        return false;
    QStringList lines;
    if (!readLines(path, lines))
        return false;
    if (!applyValue(lines, section, key, value, force))
        return true;
    return replaceLines(path, lines);
}

bool writeIniValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    if (!storable(section, key, value))
        return false;
    QStringList lines;
    if (!readLines(path, lines))
        return false;
    return replaceLines(path, withValue(lines, section, key, value));
}
