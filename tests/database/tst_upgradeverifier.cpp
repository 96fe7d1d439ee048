// The comparison of a converted database with its original: a copy of a
// database of the previous version, converted by the real converter,
// holds what the original holds; each kind of difference a conversion
// could make (a changed, lost or emptied value, a lost row, index or
// column, a trigger left inactive) is found and named.

#include "VdBackupWorker.h"
#include "VdLegacyDatabase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdUTF8DatabaseConverter.h"
#include "VdUpgradeVerifier.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds one old-format database and one converted copy of it, then plays single SQL changes
// against the copy to see what the verifier reports. Setup runs backup, restore and conversion
// once and stores the result as kConvertedBackup. Each test restores that backup over kConverted,
// changes something there and compares it with kOriginal, which stays untouched after setup. The
// tests therefore share the files but not each other's changes, and can run in any order once
// setup has succeeded.
const QString kOriginal = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kConverted = QStringLiteral("C:\\Suite\\Database\\Data\\Upgrade\\Data1.fdb");
const QString kConvertedBackup = QStringLiteral("C:\\Suite\\Database\\Data\\Converted.fbk");

// Works in both directions with the same argument order: for a restore, `database` is the target
// and `backup` the source. Success means that the finished signal came exactly once before
// execute() returned.
bool runWorker(VdBackupMode mode, const QString& database, const QString& backup)
{
    VdBackupWorker worker(mode, VdTestDatabase::server(), false);
    worker.setDataDbInformation(database, backup);
    worker.setLoginData(QStringLiteral("SYSDBA"), VdTestDatabase::password(), QStringLiteral("NONE"));
    // The spy has to be connected before execute(), or a signal sent during the call would go
    // uncounted.
    QSignalSpy finished(&worker, &VdBackupWorker::finished);
    worker.execute();
    return finished.count() == 1;
}

} // namespace

class TestUpgradeVerifier : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    // One original and its converted copy for every case: the copy is made
    // as the upgrade makes it (backup, restore, conversion) and kept as a
    // backup from which each case starts.
    void initTestCase()
    {
        VD_REQUIRE_TEST_SERVER(server);
        // Kept in a member because it has to outlive this method; cleanupTestCase() releases it
        // after the last case.
        m_root = std::make_unique<VdTestSystemRoot>();
        QVERIFY2(VdLegacyDatabase::create(server, kOriginal), qPrintable(VdTestDatabase::lastError()));
        // The converted copy has the same file name as the original, so it lives in a folder of
        // its own, which must be there before the restore.
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(kConverted)));
        const QString backup = QStringLiteral("C:\\Suite\\Database\\Data\\Data1_win1252.fbk");
        QVERIFY(runWorker(VdBackupModeBackup, kOriginal, backup));
        QVERIFY(runWorker(VdBackupModeRestore, kConverted, backup));
        // The braces matter: with QString() this line would declare a function instead of an
        // object.
        VdUTF8DatabaseConverter converter(QString{});
        converter.setServer(server);
        converter.setPassword(VdTestDatabase::password());
        // The conversion works in place on the restored copy, so kOriginal keeps its old character
        // set for the comparisons.
        QVERIFY(converter.convertDatabase(kConverted));
        QVERIFY(runWorker(VdBackupModeBackup, kConverted, kConvertedBackup));
    }

    void cleanupTestCase() { m_root.reset(); }

    // A row holds one statement without its closing semicolon and one line the verifier must
    // report; an empty second text means that it must report nothing.
    void findsWhatDiffers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("difference");
        QTest::newRow("nothing changed") << "" << "";
        QTest::newRow("a value changed")
            << "update ADRESSEN set NAME = 'J\u00fcrgen Gr\u00f6sse' where ID = 1"
            << "Table ADRESSEN, column NAME: the converted values differ from the original ones.";
        QTest::newRow("an empty text became null")
            << "update ADRESSEN set NOTIZ = null where ID = 4"
            << "Table ADRESSEN, column NOTIZ: the converted values differ from the original ones.";
        // trim() strips both ends and one blank is put back, so just the number of trailing blanks
        // shrinks. SQL's = ignores such blanks in a varchar, so a plain comparison would miss
        // this.
        QTest::newRow("trailing blanks of a varchar lost")
            << "update LOG_TEXTE set WERT = trim(WERT) || ' ' where SCHLUESSEL = (select min(SCHLUESSEL) from LOG_TEXTE)"
            << "Table LOG_TEXTE, column WERT: the converted values differ from the original ones.";
        QTest::newRow("a quoted table's value changed")
            << "update \"Projekt Daten\" set \"Langtext\" = 'x'"
            << "Table Projekt Daten, column Langtext: the converted values differ from the original ones.";
        QTest::newRow("a row lost") << "delete from ADRESSEN where ID = 4"
                                    << "Table ADRESSEN: 5 rows in the original, 4 in the converted database.";
        QTest::newRow("an index lost") << "drop index IX_ADRESSEN_NAME"
                                       << "Missing in the converted database: INDEX IX_ADRESSEN_NAME";
        // The inactive state is part of the object's description, so the trigger shows up as an
        // object the original lacks, not as a changed one.
        QTest::newRow("a trigger left inactive")
            << "alter trigger ADRESSEN_BU inactive"
            << "Not in the original database: TRIGGER ADRESSEN_BU (inactive)";
        QTest::newRow("a column lost") << "alter table ADRESSEN drop BETRAG"
                                       << "Missing in the converted database: COLUMN ADRESSEN.BETRAG";
        // The expected line gives the kind of constraint and its table, not the constraint's own
        // name.
        QTest::newRow("a unique constraint lost") << "alter table ADRESSEN drop constraint UQ_ADRESSEN_KUERZEL"
                                                  << "Missing in the converted database: CONSTRAINT UNIQUE ADRESSEN";
        // An additional table with the A0_ prefix, which the converter's working tables bear, must
        // not count as a difference.
        QTest::newRow("a work table left") << "create table A0_LEFT (ID integer)" << "";
    }

    void findsWhatDiffers()
    {
        QFETCH(QString, change);
        QFETCH(QString, difference);
        const QString server = VdTestDatabase::server();
        // Replaces the database that the case before has changed.
        QVERIFY(runWorker(VdBackupModeRestore, kConverted, kConvertedBackup));
        if (!change.isEmpty())
            QVERIFY2(VdTestDatabase::run(server, kConverted, QStringLiteral("UTF8"), change + QLatin1Char(';')),
                     qPrintable(VdTestDatabase::lastError()));

        VdUpgradeVerifier verifier(server, VdTestDatabase::password());
        const QStringList lines = verifier.differences(kOriginal, kConverted);
        if (difference.isEmpty()) {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
            return;
        }
        // Membership, not equality: a change may bring further lines along.
        QVERIFY2(lines.contains(difference), qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // Through the worker's slot: one signal, naming the original and what
    // differs.
    void executeReportsTheFirstDifference()
    {
        const QString server = VdTestDatabase::server();
        QVERIFY(runWorker(VdBackupModeRestore, kConverted, kConvertedBackup));
        QVERIFY2(VdTestDatabase::run(server, kConverted, QStringLiteral("UTF8"),
                                     QStringLiteral("delete from ADRESSEN where ID = 4;")),
                 qPrintable(VdTestDatabase::lastError()));
        VdUpgradeVerifier verifier(server, VdTestDatabase::password());
        // execute() takes its databases from the added pairs, while differences() gets the paths
        // directly.
        verifier.addPair(kOriginal, kConverted);
        QSignalSpy finished(&verifier, &VdUpgradeVerifier::finished);
        QSignalSpy failed(&verifier, &VdUpgradeVerifier::failed);
        verifier.execute();
        QCOMPARE(finished.count(), 0);
        QCOMPARE(failed.count(), 1);
        const QString text = failed.first().first().toString();
        QVERIFY2(text.contains(kOriginal) && text.contains(QStringLiteral("Table ADRESSEN: 5 rows")), qPrintable(text));
    }
};

// The include below brings in moc's output, which a Q_OBJECT class defined in a .cpp file needs in
// order to link.
VD_TEST_MAIN(TestUpgradeVerifier)
#include "tst_upgradeverifier.moc"
