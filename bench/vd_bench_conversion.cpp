// Benchmark (not a test) of the UTF-8 conversion: a previous-version
// database (WIN1252) with about 1,000,000 text values (or the number given)
// converted by VdUTF8DatabaseConverter, against two backup/restore cycles of
// the same database through our service-manager layer (VdBackupWorker), as
// an upgrade would otherwise rebuild it; the times and their ratio are
// printed.
//
//   cmake --build build --target vd_bench_conversion && build/bin/vd_bench_conversion [values]
//
// Everything runs on a Firebird server of its own (the previous version's
// instance on a hosted machine in a temporary folder).

#include "VdApplication.h"
#include "VdBackupWorker.h"
#include "VdDatabaseScript.h"
#include "VdLegacyDatabase.h"
#include "VdLegacyInstallation.h"
#include "VdUTF8DatabaseConverter.h"
#include "WinFirebirdServer.h"
#include "WinPath.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Shared by all the code below. QTextStream buffers, so each message ends in Qt::endl, whose flush
// makes it appear before a long step starts.
QTextStream out(stdout);

// Four text values a row: two VARCHARs, a CHAR and a text blob, with
// umlauts, "€", "ß" and quotes.
QString fillScript(int rows)
{
    // The terminator becomes ^ while the block is sent, because its body contains semicolons of
    // its own. IDs run from 0 to %1 - 1, and '' inside a literal yields one quote. The index
    // exists before the rows, so the inserts maintain it as they go.
    return QStringLiteral(
               "create table BENCH_TEXTE (ID integer not null primary key, NAME varchar(80), STRASSE varchar(80),\n"
               "  KUERZEL char(12), NOTIZ blob sub_type text);\n"
               "create index IX_BENCH_TEXTE_NAME on BENCH_TEXTE (NAME);\n"
               "set term ^;\n"
               "execute block as declare i integer = 0;\n"
               "begin\n"
               "  while (i < %1) do begin\n"
               "    insert into BENCH_TEXTE values (:i, 'Jürgen Größe ' || :i, 'Hauptstraße ' || mod(:i, 500),\n"
               "      'K€' || mod(:i, 100000), 'Notiz über „' || :i || '“ mit ß und ''Zitat''');\n"
               "    i = i + 1;\n"
               "  end\n"
               "end^\n"
               "set term ;^\n")
        .arg(rows);
}

// Returns the seconds of one backup and the restore that follows, also when a step failed. The
// caller must pass an empty `error`, since any text in it ends the loop after the backup.
double backupCycle(const QString& server, const QString& database, const QString& backup, const QString& restored,
                   QString& error)
{
    QElapsedTimer timer;
    timer.start();
    for (const VdBackupMode mode : {VdBackupModeBackup, VdBackupModeRestore}) {
        VdBackupWorker worker(mode, server, false);
        // The backup file is the second argument in both modes: written by the first pass, read by
        // the second. Restoring to another name leaves `database` as it was built, for the next
        // cycle and for the conversion.
        worker.setDataDbInformation(mode == VdBackupModeBackup ? database : restored, backup);
        worker.setLoginData(QStringLiteral("SYSDBA"), WinFirebirdServer::administratorPassword(),
                            QStringLiteral("NONE"));
        QObject::connect(&worker, &VdBackupWorker::failed, [&error](const QString& text) { error = text; });
        worker.execute();
        if (!error.isEmpty())
            break;
    }
    return timer.elapsed() / 1000.0;
}

// Port 0 lets the system pick a free port. The probe gives it up on return, so that the server can
// bind it; 0 means that listening failed.
int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must precede the application object, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    VdApplication app(argc, argv, VdAppTypeSetup);
    QLoggingCategory::setFilterRules(QStringLiteral("vd.*.debug=false\nvd.*.info=false"));
    const int values = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    // Text that is no number converts to 0 and ends here too. Fewer than four values would make no
    // row: values / 4 gives 0 for 3, and 2 rows (8 values) for 10.
    if (values < 4) {
        out << "usage: vd_bench_conversion [number of text values, at least 4]" << Qt::endl;
        return 2;
    }
    // Declared before `legacy`, so the folder is deleted only after that object is destroyed.
    QTemporaryDir dir;
    qputenv("VD_SYSTEM_ROOT", (dir.path() + QStringLiteral("/system")).toLocal8Bit());
    WinPath::reset();

    VdLegacyInstallation::Options options;
    options.port = freePort();
    VdLegacyInstallation legacy(options);
    if (!legacy.createServer()) {
        out << "cannot start the Firebird server: " << legacy.lastError() << Qt::endl;
        return 1;
    }
    const QString server = legacy.server();
    const QString database = legacy.mainDatabase();
    out << "Building a WIN1252 database with about " << values << " text values..." << Qt::endl;
    if (!VdLegacyDatabase::create(server, database)
        || !VdDatabaseScript::run(server, database, QStringLiteral("UTF8"), fillScript(values / 4))) {
        out << "cannot build the database: " << VdDatabaseScript::lastError() << Qt::endl;
        return 1;
    }
    out << "database: " << QFileInfo(WinPath::toHost(database)).size() / (1024 * 1024) << " MB" << Qt::endl;

    QString error;
    const QString backup = WinPath::join(legacy.databaseFolder(), QStringLiteral("Data\\Bench.fbk"));
    const QString restored = WinPath::join(legacy.databaseFolder(), QStringLiteral("Data\\Restored.fdb"));
    double cycles = 0;
    // The cycles are timed before the conversion, which works on `database` itself and would
    // otherwise change what they measure.
    for (int cycle = 1; cycle <= 2 && error.isEmpty(); ++cycle)
        cycles += backupCycle(server, database, backup, restored, error);
    if (!error.isEmpty()) {
        out << "backup or restore failed: " << error << Qt::endl;
        return 1;
    }

    VdUTF8DatabaseConverter converter(QString{});
    converter.setServer(server);
    converter.setPassword(WinFirebirdServer::administratorPassword());
    // `error` is still empty here, so a failure reported during the check makes the && below skip
    // the conversion.
    QObject::connect(&converter, &VdUTF8DatabaseConverter::failed, [&error](const QString& text) { error = text; });
    QElapsedTimer timer;
    timer.start();
    const VdConditionReviewResult check = converter.checkDatabase(database);
    const double checkSeconds = timer.elapsed() / 1000.0;
    // Restarted so that the conversion time excludes the check, which is printed on its own.
    timer.restart();
    const bool converted = error.isEmpty() && converter.convertDatabase(database);
    const double conversion = timer.elapsed() / 1000.0;
    if (!converted) {
        out << "the conversion failed: " << error << Qt::endl;
        return 1;
    }
    out << QStringLiteral("text values to convert %1 (check %2 s)").arg(check.convertCount).arg(checkSeconds, 0, 'f', 2)
        << Qt::endl;
    // A ratio below 1 means the conversion was faster: 30 s against 60 s for both cycles prints
    // 0.50.
    out << QStringLiteral("conversion %1 s   two backup/restore cycles %2 s   ratio %3")
               .arg(conversion, 0, 'f', 2).arg(cycles, 0, 'f', 2).arg(conversion / cycles, 0, 'f', 2) << Qt::endl;
    // Above 1 the estimate was too long: 45 s estimated for a conversion of 30 s prints 1.50.
    out << QStringLiteral("estimate %1 s   estimate / conversion %2")
               .arg(check.estimatedSeconds, 0, 'f', 2).arg(check.estimatedSeconds / conversion, 0, 'f', 2) << Qt::endl;
    return 0;
}
