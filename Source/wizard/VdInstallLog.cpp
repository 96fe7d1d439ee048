#include "VdInstallLog.h"

VdInstallLog::VdInstallLog(const QString& constructionText, QObject* parent)
    : QObject(parent)
    , m_constructionText(constructionText)
{
}

void VdInstallLog::clear()
{
    m_logVersion.clear();
    m_sourceKey.clear();
    m_currentSection.clear();
    m_sections.clear();
    m_fileLinks.clear();
    m_shares.clear();
    m_registryEntries.clear();
    m_settings.clear();
}
