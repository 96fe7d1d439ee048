/*
 * Fills an installation log from an XML file: read() checks and parses the file, then hands each
 * known child of the root element to the helper for that block. The helpers go through the log's
 * own methods, so its rules on repeats and empty names hold for file content as well. Blocks may
 * come in any order, and unknown elements are skipped. The whole text is parsed before the first
 * entry is added, so a failed read leaves no partly filled log.
 */
#include "VdInstallLogFileReader.h"

#include "VdInstallLog.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

void readSections(const QDomElement& sections, VdInstallLog* log)
{
    // Child elements of whatever tag count as sections, but only "file" elements inside them are
    // read. A section with no files leaves no trace in the log, and one without a name adds its
    // files to the section that is current.
    for (QDomElement section = sections.firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        const QString name = section.attribute(QStringLiteral("name"));
        for (QDomElement file = section.firstChildElement(QStringLiteral("file")); !file.isNull();
             file = file.nextSiblingElement(QStringLiteral("file")))
            log->addFile(file.attribute(QStringLiteral("name")), name);
    }
}

void readRegistry(const QDomElement& registry, VdInstallLog* log)
{
    for (QDomElement entry = registry.firstChildElement(QStringLiteral("entry")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("entry")))
        log->addRegistryEntry(entry.attribute(QStringLiteral("path")), entry.attribute(QStringLiteral("key")),
                              entry.attribute(QStringLiteral("value")));
}

void readFileLinks(const QDomElement& links, VdInstallLog* log)
{
    // The file holds only the link's name, so the text of the record stays empty.
    for (QDomElement link = links.firstChildElement(QStringLiteral("filelink")); !link.isNull();
         link = link.nextSiblingElement(QStringLiteral("filelink")))
        log->addFileLink(link.attribute(QStringLiteral("name")), QString());
}

void readShares(const QDomElement& shares, VdInstallLog* log)
{
    for (QDomElement share = shares.firstChildElement(QStringLiteral("share")); !share.isNull();
         share = share.nextSiblingElement(QStringLiteral("share")))
        log->setShare(share.attribute(QStringLiteral("directory")), share.attribute(QStringLiteral("sharename")));
}

void readSettings(const QDomElement& settings, VdInstallLog* log)
{
    for (QDomElement setting = settings.firstChildElement(QStringLiteral("setting")); !setting.isNull();
         setting = setting.nextSiblingElement(QStringLiteral("setting"))) {
        QString name = setting.attribute(QStringLiteral("name"));
        // Older files spell the database folder so.
        if (name == QLatin1String("DabasePath"))
            name = QStringLiteral("DatabasePath");
        // A file with both spellings ends up with one setting, holding the value of the later
        // element.
        log->setSetting(name, setting.attribute(QStringLiteral("value")));
    }
}

} // namespace

bool VdInstallLogFileReader::read(const QString& source, VdInstallLog* log)
{
    if (!log)
        return false;
    // Clearing comes before the checks, so a failed read leaves the log without its old entries,
    // whereas the registry reader keeps them. The log version and the current section outlast the
    // clearing.
    log->clear();

    QByteArray content;
    if (!WinPath::isAbsolute(source) || !WinFileSystem::isFile(source)) {
        qCWarning(lcInstallLog) << "No installation log file at" << source;
        return false;
    }
    if (!WinFileSystem::readFile(source, content)) {
        qCWarning(lcInstallLog) << "Cannot read the installation log file" << source << WinFileSystem::lastError();
        return false;
    }
    QDomDocument document;
    QString error;
    int line = 0;
    if (!document.setContent(content, &error, &line)) {
        qCWarning(lcInstallLog) << "The installation log file" << source << "is not well-formed XML, line"
                                << line << error;
        return false;
    }

    const QDomElement root = document.documentElement();
    // A root without the attribute sets an empty version, replacing one left from an earlier read.
    log->setLogVersion(root.attribute(QStringLiteral("version")));
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("sections"))
            readSections(child, log);
        else if (tag == QLatin1String("registry"))
            readRegistry(child, log);
        else if (tag == QLatin1String("filelinks"))
            readFileLinks(child, log);
        else if (tag == QLatin1String("directoryshare"))
            readShares(child, log);
        else if (tag == QLatin1String("settings"))
            readSettings(child, log);
    }
    return true;
}
