/*
 * Stores a link as a small UTF-8 ini text with one section, and reads it back as a map of keys and
 * values. Both functions report failure through their result, false or an empty map, and throw
 * nothing of their own.
 */
#include "VdFileLinkFunctions.h"

#include "VdBaseLogging.h"
#include "VdIniDocument.h"
#include "WinFileSystem.h"
#include "WinPath.h"

namespace {

const QString kSection = QStringLiteral("Shortcut");

// Ini values lose surrounding blanks and one pair of quotes when read: such a
// value is stored inside one more pair of double quotes.
QString stored(const QString& value)
{
    // The reader takes off only the outer pair, so the value survives: 'a' in single quotes is
    // written as "'a'" and comes back with its single quotes.
    const bool blanks = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
                        && value.back() == value.front();
    return blanks || quoted ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

bool CreateFileLink(const QString& target, const QString& link, int icon, const QString& workingFolder,
                    const QString& arguments, const QString& text)
{
    if (target.isEmpty() || !WinPath::isAbsolute(link)) {
        qCWarning(lcVdBase) << "CreateFileLink: no target or no absolute link path" << link;
        return false;
    }
    VdIniDocument document;
    // The chain stops at the first value the document refuses. Nothing has been written to disk by
    // then, so a refused link leaves no file or folder behind.
    const bool ok = document.setValue(kSection, QStringLiteral("Target"), stored(target))
                    && document.setValue(kSection, QStringLiteral("Arguments"), stored(arguments))
                    && document.setValue(kSection, QStringLiteral("WorkingDirectory"), stored(workingFolder))
                    && document.setValue(kSection, QStringLiteral("IconIndex"), QString::number(icon))
                    && document.setValue(kSection, QStringLiteral("Description"), stored(text));
    if (!ok) {
        qCWarning(lcVdBase) << "CreateFileLink: a text of the link holds a line break" << link;
        return false;
    }
    // The link's folder is created on demand, and only once the content is known to be valid.
    const QString folder = WinPath::parent(link);
    if (!WinFileSystem::isDirectory(folder) && !WinFileSystem::createDirectory(folder)) {
        qCWarning(lcVdBase) << "CreateFileLink: cannot create" << folder << WinFileSystem::lastError();
        return false;
    }
    if (!WinFileSystem::writeFileAtomic(link, document.text().toUtf8())) {
        qCWarning(lcVdBase) << "CreateFileLink: cannot write" << link << WinFileSystem::lastError();
        return false;
    }
    return true;
}

// A missing or unreadable file gives the same empty map as a file without entries in the section.
QMap<QString, QString> ReadFileLink(const QString& link)
{
    QMap<QString, QString> values;
    QByteArray bytes;
    if (!WinFileSystem::isFile(link) || !WinFileSystem::readFile(link, bytes))
        return values;
    for (const auto& entry : VdIniDocument(QString::fromUtf8(bytes)).entries(kSection))
        values.insert(entry.first, entry.second);
    return values;
}
