#pragma once
// Backs up or restores the two databases of an installation through
// Firebird's service manager. Made on the GUI thread and moved to a QThread
// of its own; its thread's started() runs execute(), which ends with exactly
// one of finished(0) and failed(text).
//
// Nothing is left half done under a final name: a backup is written to a
// temporary file beside its target, and a restore creates a new database file
// beside the one it replaces. Only when every database of the run has been
// written completely are the new files renamed over the old ones; the old
// files are kept until then and put back when a rename fails.

#include "VdBackupTypes.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <atomic>

class VdBackupWorker : public QObject
{
    Q_OBJECT
public:
    // `server`: empty for the embedded engine, else "host" or "host/port".
    // `verbose`: every step of the engine is reported by logMessage.
    VdBackupWorker(VdBackupMode mode, const QString& server, bool verbose, QObject* parent = nullptr);
    ~VdBackupWorker() override;

    // The database and its backup file (Windows paths); a database whose
    // two paths are empty is left out.
    void setDataDbInformation(const QString& database, const QString& backupFile);
    void setFilesDbInformation(const QString& database, const QString& backupFile);
    // The third value is the character set of the connection that checks a
    // restored database.
    void setLoginData(const QString& user, const QString& password, const QString& characterSet);

    // From any thread: the run ends with failed() and nothing replaced.
    // Firebird's service manager cannot stop an action that runs, so the
    // database being worked on is finished by the engine first and its new
    // file then removed; the next database is not started.
    void cancel();

    VdBackupMode mode() const { return m_mode; }

    // The name of the file written before it replaces `target`.
    static QString temporaryFileName(const QString& target);
    // Why a database and its backup file cannot be used in `mode` (the
    // source missing, the target's folder missing, both the same file);
    // empty when they can.
    static QString checkPaths(VdBackupMode mode, const QString& database, const QString& backupFile);

public Q_SLOTS:
    void execute();

Q_SIGNALS:
    void logMessage(const QString& line);
    void finished(int result);
    void failed(const QString& message);

private:
    struct Job
    {
        QString database;
        QString backupFile;
    };

    bool run(QString& error);
    bool runService(const QString& source, const QString& temporary, QString& error);
    bool checkRestored(const QString& database, QString& error);
    QString cancelledText() const;

    VdBackupMode m_mode;
    QString m_server;
    bool m_verbose;
    Job m_jobs[2];
    QString m_user;
    QString m_password;
    QString m_characterSet;
    std::atomic<bool> m_cancel{false};
};
