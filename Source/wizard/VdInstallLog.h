#pragma once
// The record of one installation: named settings, the files by section, the
// links and folders created, the registry keys written and the shares. It
// knows no file or registry format; readers and writers persist it.

#include "VdRegistry.h"

#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcInstallLog)

class VdInstallLog : public QObject
{
    Q_OBJECT
public:
    struct FileLink { QString link; QString text; };
    struct RegistryEntry { QString path; QString key; QString value; };

    explicit VdInstallLog(const QString& constructionText, QObject* parent = nullptr);

    const QString& constructionText() const { return m_constructionText; }

    QString setting(const QString& key) const { return m_settings.value(key); }
    void setSetting(const QString& key, const QString& value);
    const QMap<QString, QString>& settings() const { return m_settings; }

    const QString& sourceKey() const { return m_sourceKey; }
    void setSourceKey(const QString& key) { m_sourceKey = key; }

    const QString& logVersion() const { return m_logVersion; }
    void setLogVersion(const QString& version) { m_logVersion = version; }
    const QString& currentSection() const { return m_currentSection; }

    // A non-empty section becomes the current one; the file goes into the
    // current section unless it is empty or already listed there.
    void addFile(const QString& file, const QString& section = QString());
    const QMap<QString, QStringList>& sections() const { return m_sections; }

    // A created shortcut or folder; the first record of a link is kept.
    void addFileLink(const QString& link, const QString& second = QString());
    QStringList fileLinks() const;
    const QList<FileLink>& fileLinkRecords() const { return m_fileLinks; }

    // A written registry key (root name, backslash, key path); the first
    // record of a path is kept.
    void addRegistryEntry(const QString& path, const QString& key, const QString& value);
    void addRegistryEntry(const QString& path);
    void addRegistryEntry(VdKeyRoot root, const QString& keyPath);
    const QList<RegistryEntry>& registryEntries() const { return m_registryEntries; }

    // Shares by share name.
    void setShare(const QString& directory, const QString& shareName);
    const QMap<QString, QString>& shares() const { return m_shares; }

    // Empties links, registry entries, sections, settings and shares; the
    // construction text, log version, source key and current section stay.
    void clear();
    void clearSettings();
    void clearFileLinks();

    // Called on the changing thread after every setting, link, registry
    // entry or share that was added or changed (not after the clear
    // operations), so that a record that others rely on can be kept up to
    // date while a run adds to it. An empty handler ends that.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    QString applicationName() const;
    void setApplicationName(const QString& value);
    QString version() const;
    void setVersion(const QString& value);
    QString company() const;
    void setCompany(const QString& value);
    QString programPath() const;
    void setProgramPath(const QString& value);
    QString appDataPath() const;
    void setAppDataPath(const QString& value);
    QString databasePath() const;
    void setDatabasePath(const QString& value);
    QString programShare() const;
    void setProgramShare(const QString& value);
    QString appDataShare() const;
    void setAppDataShare(const QString& value);
    QString firebirdPath() const;
    void setFirebirdPath(const QString& value);
    QString firebirdInstanceName() const;
    void setFirebirdInstanceName(const QString& value);
    QString findServerName() const;
    void setFindServerName(const QString& value);
    QString mailAgentName() const;
    void setMailAgentName(const QString& value);
    QString mobileAgentName() const;
    void setMobileAgentName(const QString& value);
    QString textControlServerName() const;
    void setTextControlServerName(const QString& value);
    QString serverShare() const;
    void setServerShare(const QString& value);
    QString suffix() const;
    void setSuffix(const QString& value);

    // 7 (no setup type) when missing, not a number or outside 0..7.
    int setupType() const;
    void setSetupType(int type);
    // -1 when missing or not a number.
    qint64 estimatedSize() const;
    void setEstimatedSize(qint64 size);
    void setIsServer(bool isServer);
    bool isDemoserverInstalled() const;
    void setDemoserverInstalled(bool installed);

private:
    void changed();

    std::function<void()> m_changed;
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
