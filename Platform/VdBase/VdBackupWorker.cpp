/*
 * Runs the backup or restore of up to two databases as one unit. run() takes the jobs in order and
 * has the engine write each to a temporary file beside its target; a restored database is also
 * opened and checked. Only after the last job does replaceAll() rename the new files over the
 * targets, and a failure before that removes the temporary files and leaves the targets alone. The
 * jobs and login data must be set before execute() starts, as they are read without a lock; the
 * cancel flag is atomic and is polled between and during the jobs.
 */
#include "VdBackupWorker.h"

#include "IbppException.h"
#include "IbppService.h"
#include "VdBaseLogging.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>

namespace {

// A name beside `path` that no file has yet.
QString freeName(const QString& path, const QString& extension)
{
    // With ".old", "Data1.fdb" gives "Data1.fdb.old", then "Data1.fdb.old1", "Data1.fdb.old2" and
    // so on while the name is taken.
    QString name = path + extension;
    for (int i = 1; WinFileSystem::exists(name); ++i)
        name = path + extension + QString::number(i);
    return name;
}

// One new file on its way to its final name. `kept` is empty when there was no previous target,
// and together with `movedIn` it tells the way back which renames have to be undone.
struct Replacement
{
    QString temporary;
    QString target;
    QString kept;      // the previous target while the new file moves in
    bool movedIn = false;
};

// Moves every temporary file over its target. Either all targets are
// replaced, or every target is as it was and the temporary files are gone.
bool replaceAll(QVector<Replacement>& files, QString& error)
{
    bool ok = true;
    // First pass: move all existing targets aside, so that the second pass finds the final names
    // free.
    for (auto& f : files) {
        if (!WinFileSystem::exists(f.target))
            continue;
        f.kept = freeName(f.target, QStringLiteral(".old"));
        if (!WinFileSystem::rename(f.target, f.kept)) {
            error = WinFileSystem::lastError();
            // This target was not moved, so the way back must not try to restore it from a name
            // that was never used.
            f.kept.clear();
            ok = false;
            break;
        }
    }
    for (int i = 0; ok && i < files.size(); ++i) {
        if (!WinFileSystem::rename(files[i].temporary, files[i].target)) {
            error = WinFileSystem::lastError();
            ok = false;
            break;
        }
        files[i].movedIn = true;
    }
    if (ok) {
        // The new files are in place by now, so an old file that cannot be removed is worth a
        // warning but does not fail the run.
        for (const auto& f : files) {
            if (!f.kept.isEmpty() && !WinFileSystem::removeFile(f.kept))
                qCWarning(lcVdBase) << "the replaced file stays as" << f.kept << WinFileSystem::lastError();
        }
        return true;
    }
    // Put back what was there.
    for (auto& f : files) {
        // The new file has to leave the final name before the previous one can return to it. Back
        // under its temporary name, it is removed with the others below.
        if (f.movedIn && !WinFileSystem::rename(f.target, f.temporary))
            qCWarning(lcVdBase) << "cannot move back" << f.target << WinFileSystem::lastError();
        if (!f.kept.isEmpty() && !WinFileSystem::rename(f.kept, f.target))
            qCWarning(lcVdBase) << "the previous file stays as" << f.kept << WinFileSystem::lastError();
        WinFileSystem::removeFile(f.temporary);
    }
    return false;
}

} // namespace

VdBackupWorker::VdBackupWorker(VdBackupMode mode, const QString& server, bool verbose, QObject* parent)
    : QObject(parent), m_mode(mode), m_server(server), m_verbose(verbose)
{
}

VdBackupWorker::~VdBackupWorker() = default;

void VdBackupWorker::setDataDbInformation(const QString& database, const QString& backupFile)
{
    m_jobs[VdDatabaseTypeMain] = {database.trimmed(), backupFile.trimmed()};
}

void VdBackupWorker::setFilesDbInformation(const QString& database, const QString& backupFile)
{
    m_jobs[VdDatabaseTypeFiles] = {database.trimmed(), backupFile.trimmed()};
}

void VdBackupWorker::setLoginData(const QString& user, const QString& password, const QString& characterSet)
{
    m_user = user;
    m_password = password;
    m_characterSet = characterSet;
}

void VdBackupWorker::cancel()
{
    // Only sets the flag; runService() and run() look at it at points where they can stop and
    // clean up.
    m_cancel.store(true);
}

QString VdBackupWorker::temporaryFileName(const QString& target)
{
    return target + QStringLiteral(".tmp");
}

// Returns the first reason found, or an empty text. The widget calls it before a run starts, and
// run() calls it again for each job, since files and folders may have changed in between.
QString VdBackupWorker::checkPaths(VdBackupMode mode, const QString& database, const QString& backupFile)
{
    const bool backup = mode == VdBackupModeBackup;
    const QString source = backup ? database : backupFile;
    const QString target = backup ? backupFile : database;
    for (const QString& path : {source, target}) {
        if (!WinPath::isAbsolute(path))
            return tr("The path \"%1\" is not a complete path.").arg(path);
        if (WinPath::toHost(path).isEmpty())
            return tr("The path \"%1\" cannot be reached.").arg(path);
    }
    if (!WinFileSystem::isFile(source))
        return tr("The file \"%1\" does not exist.").arg(source);
    // Only the target's folder has to exist. The target itself may be missing or present, as
    // replaceAll() deals with both.
    if (!WinFileSystem::isDirectory(WinPath::parent(target)))
        return tr("The folder \"%1\" does not exist.").arg(WinPath::parent(target));
    if (WinPath::same(source, target))
        return tr("The file \"%1\" cannot be written over itself.").arg(target);
    return QString();
}

QString VdBackupWorker::cancelledText() const
{
    return m_mode == VdBackupModeBackup ? tr("The backup was cancelled.") : tr("The restore was cancelled.");
}

// Holds its thread until the run is over, so no queued call reaches this object meanwhile.
// Emitting one signal per branch gives the receiver a single end.
void VdBackupWorker::execute()
{
    QString error;
    if (run(error)) {
        emit finished(0);
    } else {
        qCWarning(lcVdBase) << (m_mode == VdBackupModeBackup ? "backup failed:" : "restore failed:") << error;
        emit failed(error);
    }
}

bool VdBackupWorker::run(QString& error)
{
    const bool backup = m_mode == VdBackupModeBackup;
    QVector<Replacement> written;
    // Removes the temporary files of all jobs begun so far, including those already completed:
    // when the second database fails, the new file of the first goes too.
    auto discard = [&written]() {
        for (const auto& f : written)
            WinFileSystem::removeFile(f.temporary);
    };

    for (const Job& job : m_jobs) {
        if (job.database.isEmpty() && job.backupFile.isEmpty())
            continue;
        if (m_cancel.load()) {
            error = cancelledText();
            discard();
            return false;
        }
        if (job.database.isEmpty() || job.backupFile.isEmpty()) {
            error = tr("The database and its backup file must both be given.");
            discard();
            return false;
        }
        const QString source = backup ? job.database : job.backupFile;
        const QString target = backup ? job.backupFile : job.database;
        error = checkPaths(m_mode, job.database, job.backupFile);
        if (!error.isEmpty()) {
            discard();
            return false;
        }
        const QString temporary = temporaryFileName(target);
        // An earlier run may have left a file of this name. It has to go, or the check for a
        // written file in runService() could take it for the new one.
        if (WinFileSystem::exists(temporary) && !WinFileSystem::removeFile(temporary)) {
            error = WinFileSystem::lastError();
            discard();
            return false;
        }
        emit logMessage(backup ? tr("Backing up %1 to %2").arg(source, target)
                               : tr("Restoring %1 to %2").arg(source, target));
        // Recorded before the engine starts, so that discard() also covers a file that is only
        // partly written.
        written.append({temporary, target, QString(), false});
        if (!runService(source, temporary, error)
            || (!backup && !checkRestored(temporary, error))) {
            discard();
            return false;
        }
    }
    if (written.isEmpty()) {
        error = tr("No database was given.");
        return false;
    }
    // Catches a cancel that came after the last job's own check, for instance while a restored
    // database was being opened. This is the last look at the flag before the targets are touched.
    if (m_cancel.load()) {
        error = cancelledText();
        discard();
        return false;
    }
    // On failure replaceAll() has removed the temporary files itself, so discard() is not needed
    // here.
    if (!replaceAll(written, error))
        return false;
    for (const auto& f : written)
        emit logMessage(backup ? tr("Backup file %1 written.").arg(f.target)
                               : tr("Database %1 restored.").arg(f.target));
    return true;
}

// Has the engine write one temporary file and reads its output until the action ends. Returns true
// only if no exception came, no cancel was asked for and the file exists afterwards.
bool VdBackupWorker::runService(const QString& source, const QString& temporary, QString& error)
{
    try {
        IBPP::Service service = IBPP::ServiceFactory(m_server, m_user, m_password);
        service->Connect();
        if (m_mode == VdBackupModeBackup)
            service->StartBackup(source, temporary, m_verbose);
        else
            service->StartRestore(source, temporary, m_verbose);
        // The service manager cannot stop an action once it runs (leaving it
        // lets the engine go on alone), so a cancel waits for the end of this
        // database and then throws its new file away.
        QString line;
        bool cancelSeen = false;
        for (;;) {
            if (m_cancel.load() && !cancelSeen) {
                cancelSeen = true;
                emit logMessage(tr("Cancelling: the database being worked on is finished first, then its new "
                                   "file is removed."));
            }
            // Anything but Ended keeps the loop going, and the cancel flag is read again on each
            // turn. After a cancel the output is still read to its end but no longer reported.
            const auto output = service->NextLine(line, 1);
            if (output == IBPP::IService::Output::Ended)
                break;
            if (output == IBPP::IService::Output::Line && m_verbose && !cancelSeen && !line.trimmed().isEmpty())
                emit logMessage(line.trimmed());
        }
        service->Disconnect();
        // Reads the flag itself and not cancelSeen, so a cancel raised after the loop's last look
        // still counts.
        if (m_cancel.load()) {
            WinFileSystem::removeFile(temporary);
            error = cancelledText();
            return false;
        }
    } catch (const IBPP::Exception& e) {
        // The engine's own message is preferred; what() stands in when that is empty.
        error = e.ErrorMessage().isEmpty() ? QString::fromUtf8(e.what()) : e.ErrorMessage();
        WinFileSystem::removeFile(temporary);
        return false;
    }
    if (!WinFileSystem::isFile(temporary)) {
        error = tr("The file %1 was not written.").arg(temporary);
        return false;
    }
    return true;
}

bool VdBackupWorker::checkRestored(const QString& database, QString& error)
{
    // A restore that stops early (a backup file cut short, for one) can end
    // without an error from the engine, and leaves the database shut down.
    try {
        VdSqlDatabase restored(m_server, database, m_user, m_password,
                               m_characterSet.isEmpty() ? QStringLiteral("NONE") : m_characterSet);
        restored.openWaiting();
        // Stays -1 when the query gives no row, which then counts as a failed restore.
        int mode = -1;
        {
            VdSqlTransaction transaction(restored, VD_SQL_DEBUG_INFO, VdSqlTransactionReadOnly);
            VdSqlStatement statement(restored, transaction);
            statement.executeWaiting(QStringLiteral("select mon$shutdown_mode from mon$database"));
            if (statement.fetchRow())
                mode = statement.value(0).asInt();
            transaction.commitWaiting();
        }
        // Closed before success is reported, because replaceAll() goes on to rename this very
        // file.
        restored.closeWaiting();
        // Firebird reports 0 for a database that is online; any other value means it is still shut
        // down.
        if (mode == 0)
            return true;
    } catch (const VdSqlException& e) {
        qCWarning(lcVdBase).noquote() << "restored database cannot be opened:" << e.detailedMessage();
    }
    // Reached after an exception as well as for a wrong mode. The user gets the same text for
    // both, and the details of an exception go to the log.
    error = tr("The backup file could not be restored completely; it may be damaged or cut short.");
    return false;
}
