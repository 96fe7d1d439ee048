/*
 * Loads a PDF through Poppler and copies two entries of its information dictionary into members
 * that outlive the document.
 */
#include "VdPdfMetaReader.h"

#include "VdBaseLogging.h"
#include "WinFileSystem.h"

#include <QFile>

#include <poppler-qt6.h>

VdPdfMetaReader::VdPdfMetaReader(const QString& path)
    : m_file(path)
{
}

QString VdPdfMetaReader::pathKey()
{
    return QStringLiteral("Path");
}

bool VdPdfMetaReader::readInformations()
{
    // Cleared first, so a failed read does not leave the texts of an earlier one.
    m_title.clear();
    m_path.clear();
    QFile file;
    if (!WinFileSystem::openForRead(m_file, file)) {
        qCDebug(lcVdBase) << "PDF not readable:" << m_file;
        return false;
    }
    // The document reads from `file`, which is declared earlier and therefore destroyed later.
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(&file);
    if (!document || document->isLocked()) {
        qCDebug(lcVdBase) << "No readable PDF document:" << m_file;
        return false;
    }
    m_title = document->info(QStringLiteral("Title"));
    m_path = document->info(pathKey());
    return true;
}
