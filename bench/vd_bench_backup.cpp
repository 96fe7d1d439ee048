// Benchmark (not a test) of backup and restore: a database of about 200 MB
// (or the size given in MB) backed up and restored through our service-
// manager layer (VdBackupWorker), and the same file through gbak -b / gbak -c
// run as programs; the times and their ratio are printed.
//
//   cmake --build build --target vd_bench_backup && build/bin/vd_bench_backup [MB]
//
// Both use the embedded engine on this machine, one after the other.

#include "VdApplication.h"
#include "VdBackupWorker.h"
#include "VdTestDatabase.h"
#include "WinPath.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Qt::endl also flushes, so each progress line is on the screen before the long step that follows
// it.
QTextStream out(stdout);

// Runs one operation and returns its wall time in seconds. The parameter database is the source
// for a backup and the target for a restore. The time comes back even after a failure, which is
// reported only through error, so the caller has to look at error before it uses the number.
double runWorker(VdBackupMode mode, const QString& database, const QString& backup, QString& error)
{
    VdBackupWorker worker(mode, QString(), false);
    worker.setDataDbInformation(database, backup);
    worker.setLoginData(QStringLiteral("SYSDBA"), VdTestDatabase::password(), QStringLiteral("NONE"));
    // The lambda writes to the caller's string by reference. That holds because the worker, and
    // the connection with it, ends with this function.
    QObject::connect(&worker, &VdBackupWorker::failed, [&error](const QString& text) { error = text; });
    QElapsedTimer timer;
    timer.start();
    worker.execute();
    return timer.elapsed() / 1000.0;
}

// The measured time includes starting the program, not just its work on the database.
double runGbak(const QStringList& arguments, QString& error)
{
    QProcess gbak;
    QElapsedTimer timer;
    timer.start();
    // The arguments go to the program as a list without a shell, so paths need no quoting.
    gbak.start(QStringLiteral("gbak"), QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA")} + arguments);
    // The -1 waits without a time limit, since a large database may take many minutes. The exit
    // code has a meaning only after a normal exit, so the exit status is tested before it.
    if (!gbak.waitForFinished(-1) || gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0)
        error = QString::fromLocal8Bit(gbak.readAllStandardError() + gbak.readAllStandardOutput()).trimmed();
    return timer.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The platform plugin is chosen while the application object is constructed, so this has to
    // come first. No display is needed then.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    VdApplication app(argc, argv, VdAppTypeSetup);
    QLoggingCategory::setFilterRules(QStringLiteral("vd.*.debug=false\nvd.*.info=false"));
    const int megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    QTemporaryDir dir;
    // The order counts: the variable is set before WinPath is reset, and both come before the
    // first path is used.
    qputenv("VD_SYSTEM_ROOT", (dir.path() + QStringLiteral("/system")).toLocal8Bit());
    WinPath::reset();

    const QString database = QStringLiteral("C:\\Bench\\Data1.fdb");
    const QString ours = QStringLiteral("C:\\Bench\\ours.fbk");
    const QString restored = QStringLiteral("C:\\Bench\\ours.fdb");
    out << "Building a database of about " << megabytes << " MB..." << Qt::endl;
    // Rows of about 1 KB of random hexadecimal text, which the engine
    // cannot compress away.
    const int rows = megabytes * 1000;
    // Each row holds 25 UUID texts of 36 characters, 900 in all, which fits varchar(1000). For 200
    // MB that makes 200,000 rows. The terminator is switched to ^ because the block itself
    // contains semicolons.
    if (!VdTestDatabase::create(QString(), database)
        || !VdTestDatabase::run(QString(), database, QStringLiteral("UTF8"), QStringLiteral(
               "create table payload (id integer not null primary key, data varchar(1000));\n"
               "set term ^;\n"
               "execute block as declare i integer = 0; declare s varchar(1000); declare k integer;\n"
               "begin while (i < %1) do begin s = ''; k = 0;\n"
               "  while (k < 25) do begin s = s || uuid_to_char(gen_uuid()); k = k + 1; end\n"
               "  insert into payload values (:i, :s); i = i + 1; end end^\n"
               "set term ;^\n").arg(rows))) {
        out << "cannot build the database: " << VdTestDatabase::lastError() << Qt::endl;
        return 1;
    }
    const QString hostDatabase = WinPath::toHost(database);
    out << "database: " << QFileInfo(hostDatabase).size() / (1024 * 1024) << " MB" << Qt::endl;

    QString error;
    const QString gbakBackup = WinPath::toHost(QStringLiteral("C:\\Bench\\gbak.fbk"));
    const QString gbakRestored = WinPath::toHost(QStringLiteral("C:\\Bench\\gbak.fdb"));
    const double gbakB = runGbak({QStringLiteral("-b"), hostDatabase, gbakBackup}, error);
    // The restore needs the file of the backup, so it is left out once error is set.
    const double gbakC = error.isEmpty() ? runGbak({QStringLiteral("-c"), gbakBackup, gbakRestored}, error) : 0;
    if (!error.isEmpty()) {
        out << "gbak failed: " << error << Qt::endl;
        return 1;
    }
    const double oursB = runWorker(VdBackupModeBackup, database, ours, error);
    // The restore writes to a new name, so the source database stays as it was built.
    const double oursC = error.isEmpty() ? runWorker(VdBackupModeRestore, restored, ours, error) : 0;
    if (!error.isEmpty()) {
        out << "our layer failed: " << error << Qt::endl;
        return 1;
    }
    // A ratio above 1 means our layer took longer: 12 s against 10 s gives 1.20.
    out << QStringLiteral("backup   gbak -b %1 s   our layer %2 s   ratio %3")
               .arg(gbakB, 0, 'f', 2).arg(oursB, 0, 'f', 2).arg(oursB / gbakB, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("restore  gbak -c %1 s   our layer %2 s   ratio %3")
               .arg(gbakC, 0, 'f', 2).arg(oursC, 0, 'f', 2).arg(oursC / gbakC, 0, 'f', 2) << Qt::endl;
    // This is the ratio of the sums, not the mean of the two ratios. With 10 s and 20 s for gbak
    // and 12 s and 20 s for ours it is 32 / 30, or 1.07.
    out << QStringLiteral("both     gbak %1 s   our layer %2 s   ratio %3")
               .arg(gbakB + gbakC, 0, 'f', 2).arg(oursB + oursC, 0, 'f', 2)
               .arg((oursB + oursC) / (gbakB + gbakC), 0, 'f', 2) << Qt::endl;
    return 0;
}
