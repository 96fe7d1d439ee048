#pragma once
// The record of one installation: named settings, the files by section, the
// links and folders created, the registry keys written and the shares. It
// knows no file or registry format; readers and writers persist it.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class VdInstallLog : public QObject
{
    Q_OBJECT
public:
    struct FileLink { QString link; QString text; };
    struct RegistryEntry { QString path; QString key; QString value; };

    explicit VdInstallLog(const QString& constructionText, QObject* parent = nullptr);

    const QString& constructionText() const { return m_constructionText; }

    QString setting(const QString& key) const { return m_settings.value(key); }
    void setSetting(const QString& key, const QString& value) { m_settings.insert(key, value); }
    const QMap<QString, QString>& settings() const { return m_settings; }

    const QString& sourceKey() const { return m_sourceKey; }
    void setSourceKey(const QString& key) { m_sourceKey = key; }

    void clear();

private:
    QString m_constructionText;
    QString m_logVersion;
    QString m_sourceKey;
    QString m_currentSection;
    QMap<QString, QStringList> m_sections;
    QList<FileLink> m_fileLinks;
    QMap<QString, QString> m_shares;
    QList<RegistryEntry> m_registryEntries;
    QMap<QString, QString> m_settings;
};
