#pragma once
// The checks of the installation chosen for an update, an upgrade or an
// uninstallation, run by start() on a thread of Qt's global pool while the
// choice page waits. Each run ends with one outcome signal; the checker shows
// nothing itself. start() writes the settings and the installation log; the
// page keeps the GUI thread away from them meanwhile.

#include <QObject>
#include <QString>
#include <QStringList>

class VdInstallLog;
class VdSettings;

class VdCheckSelection : public QObject
{
    Q_OBJECT
public:
    VdCheckSelection(VdSettings* settings, VdInstallLog* installLog, QObject* parent = nullptr);

    void setFirstCheckDone(bool done) { m_firstCheckDone = done; }
    bool isFirstCheckDone() const { return m_firstCheckDone; }
    QString message() const { return m_message; }

    // The program files that must be free for writing.
    static QStringList requiredWritableFiles();
    // The setup's own version for the version rules, and the highest fourth
    // field an update accepts.
    static constexpr int setupMajor = 6;
    static constexpr int setupMinor = 4;
    static constexpr int highestUpdateRevision = 16;
    // The known prerelease build: the SHA-1 of its "QtSql4.dll" (setting
    // VD_PRERELEASE_DIGEST), and where its fix-up update is downloaded
    // (setting VD_PRERELEASE_UPDATE_URL).
    static QString prereleaseDigest();
    static QString prereleaseUpdateUrl();

    // Why an installation is not changed through its uninstall entry `entry`
    // when its value "Suffix" records another instance than the entry's
    // name; empty when they agree (or the name tells no instance).
    static QString suffixConflict(const QString& entry, const QString& suffix, const QString& product);

    // The single checks; on refusal most put their text into message().
    bool checkInstallationUnmodified(VdSettings* settings, VdInstallLog* log);
    bool checkConfigMainDbPath(VdSettings* settings, VdInstallLog* log);
    bool checkProgramDirectory(VdInstallLog* log);
    bool checkServicesInstalled(VdInstallLog* log);
    bool isPrereleaseInstallation(const QString& programFolder);
    // 0 ask for another drive, 1 pass, 2 refuse.
    int checkDiskSpaceForConversion(const QString& mainDatabase, const QString& filesDatabase);
    bool checkDatabaseVersion(const QString& host, const QString& database, const QString& password);
    bool checkUpdateVersion(const QString& folder, bool upgrade);
    bool checkUninstallerVersion(const QString& folder);
    bool checkFilesWritable(const QString& folder);

public Q_SLOTS:
    void start();
    void setCheckPageSizeError(const QString& text);
    void setFirstCheckError(const QString& text);

Q_SIGNALS:
    // rich: the text brings markup of its own (its outside pieces escaped).
    void emitCriticalError(const QString& text, int buttons, bool rich = false);
    void modifiedInstallation(const QString& text);
    void emitRetryQuestion(const QString& text, int buttons);
    void abortInstallation();
    void finished(bool ok);
    void alternativeDiskForTempBackupRestore(const QString& text);

private:
    bool readInstallationLog(const QString& folder);
    // The name of the chosen installation's uninstall entry (its key).
    QString entryName() const;
    // The chosen installation's instance: the one its entry's name stands
    // for, else the log's suffix.
    int recordedInstance() const;
    // False (with the message) when the log's suffix names another instance
    // than the entry's name.
    bool checkSuffixOfEntry();
    void copyLogIntoSettings();
    bool stopServices();
    void runFirstCheck(const QString& host, const QString& mainDatabase, const QString& filesDatabase);

    QString m_message;
    bool m_firstCheckDone = false;
    VdSettings* m_settings;
    VdInstallLog* m_installLog;
    bool m_pageSizeError = false;
    bool m_firstCheckError = false;
};
