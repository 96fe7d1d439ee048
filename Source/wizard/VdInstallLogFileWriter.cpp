/*
 * Builds the whole XML text in memory from the log, then stores it in two steps, backup first and
 * file second. document() makes the root and calls one helper for each block, and the helpers
 * append their elements straight to the tree through child(). It touches no disk, so the text can
 * be had without writing. The log is only read, and the source key and the texts of links are left
 * out of the XML.
 */
#include "VdInstallLogFileWriter.h"

#include "VdInstallLog.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

const QString kDatabasePath = QStringLiteral("DatabasePath");
const QString kLegacyDatabasePath = QStringLiteral("DabasePath");

// QDomElement is a handle to a shared node, so attributes set on the returned copy, even on a
// temporary, land in the tree.
QDomElement child(QDomDocument& document, QDomElement& parent, const QString& tag)
{
    QDomElement element = document.createElement(tag);
    parent.appendChild(element);
    return element;
}

void writeSettings(QDomDocument& document, QDomElement& root, const VdInstallLog& log)
{
    QDomElement settings = child(document, root, QStringLiteral("settings"));
    const QMap<QString, QString>& values = log.settings();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        QString name = it.key();
        // With "DabasePath" = C:\old and "DatabasePath" = C:\new both in the log, the sorted map
        // yields the first, which is skipped, then the second, which is written as "DabasePath" =
        // C:\new. A log with only the old spelling keeps it unchanged.
        if (name == kDatabasePath)
            name = kLegacyDatabasePath;
        else if (name == kLegacyDatabasePath && values.contains(kDatabasePath))
            continue; // the folder is written once, from "DatabasePath"
        QDomElement setting = child(document, settings, QStringLiteral("setting"));
        setting.setAttribute(QStringLiteral("name"), name);
        setting.setAttribute(QStringLiteral("value"), it.value());
    }
}

void writeSections(QDomDocument& document, QDomElement& root, const VdInstallLog& log)
{
    QDomElement sections = child(document, root, QStringLiteral("sections"));
    const QMap<QString, QStringList>& all = log.sections();
    // The map is sorted by section name, so the order of sections does not depend on the order of
    // recording; within a section the files keep theirs.
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        QDomElement section = child(document, sections, QStringLiteral("section"));
        section.setAttribute(QStringLiteral("name"), it.key());
        for (const QString& name : it.value())
            child(document, section, QStringLiteral("file")).setAttribute(QStringLiteral("name"), name);
    }
}

void writeRegistry(QDomDocument& document, QDomElement& root, const VdInstallLog& log)
{
    QDomElement registry = child(document, root, QStringLiteral("registry"));
    for (const VdInstallLog::RegistryEntry& record : log.registryEntries()) {
        QDomElement entry = child(document, registry, QStringLiteral("entry"));
        entry.setAttribute(QStringLiteral("path"), record.path);
        entry.setAttribute(QStringLiteral("key"), record.key);
        entry.setAttribute(QStringLiteral("value"), record.value);
    }
}

void writeFileLinks(QDomDocument& document, QDomElement& root, const VdInstallLog& log)
{
    QDomElement links = child(document, root, QStringLiteral("filelinks"));
    for (const QString& link : log.fileLinks())
        child(document, links, QStringLiteral("filelink")).setAttribute(QStringLiteral("name"), link);
}

void writeShares(QDomDocument& document, QDomElement& root, const VdInstallLog& log)
{
    QDomElement shares = child(document, root, QStringLiteral("directoryshare"));
    const QMap<QString, QString>& all = log.shares();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        QDomElement share = child(document, shares, QStringLiteral("share"));
        // The map runs from share name to directory, the reverse of setShare()'s arguments.
        share.setAttribute(QStringLiteral("directory"), it.value());
        share.setAttribute(QStringLiteral("sharename"), it.key());
    }
}

} // namespace

QByteArray VdInstallLogFileWriter::document(const VdInstallLog& log)
{
    QDomDocument document;
    // The XML declaration has to be the first node, ahead of the root.
    document.appendChild(
        document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("installlog"));
    if (!log.logVersion().isEmpty())
        root.setAttribute(QStringLiteral("version"), log.logVersion());
    document.appendChild(root);
    writeSettings(document, root, log);
    writeSections(document, root, log);
    writeRegistry(document, root, log);
    writeFileLinks(document, root, log);
    writeShares(document, root, log);
    return document.toByteArray(2);
}

QString VdInstallLogFileWriter::backupPath(const QString& target)
{
    return target + QStringLiteral(".bak");
}

bool VdInstallLogFileWriter::write(const QString& target, VdInstallLog* log)
{
    if (!log || !WinPath::isAbsolute(target)) {
        qCWarning(lcInstallLog) << "No installation log file written to" << target;
        return false;
    }
    // The backup must succeed before the target is touched. After writing A, B and C to the same
    // path, the target holds C and the backup B, since each write replaces the earlier backup. A
    // first write makes none.
    if (WinFileSystem::isFile(target)) {
        QByteArray previous;
        if (!WinFileSystem::readFile(target, previous)
            || !WinFileSystem::writeFileAtomic(backupPath(target), previous)) {
            qCWarning(lcInstallLog) << "The installation log file" << target << "could not be kept as a backup:"
                                    << WinFileSystem::lastError();
            return false;
        }
    }
    // If this fails the new backup stays, with the same content as the file still in place.
    if (!WinFileSystem::writeFileAtomic(target, document(*log))) {
        qCWarning(lcInstallLog) << "The installation log file" << target << "could not be written:"
                                << WinFileSystem::lastError();
        return false;
    }
    return true;
}
