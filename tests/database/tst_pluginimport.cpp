// The plug-in import and the project libraries against real databases: the
// sample plug-ins of the payload, damaged plug-ins, the login handed to
// zp.dll, the connection closed after a failing import, and the project data
// refresh and start-project import through the libraries.

#include "IbppClientLibrary.h"
#include "IbppException.h"
#include "VdDatabaseHelpers.h"
#include "VdDatabaseTestCase.h"
#include "VdDialogService.h"
#include "VdLoginBuffers.h"
#include "VdPlugInFunctions.h"
#include "VdPlugInImporter.h"
#include "VdProgMeter.h"
#include "VdProjectDataRefresh.h"
#include "VdTestDatabase.h"
#include "VdTestDialogs.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinStandardTools.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QtTest>

#include <cstring>
#include <stdexcept>

namespace {

const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kCharSet = QStringLiteral("WIN1252");

// The folder macro must be a string literal, as it is joined to the rest at compile time. The
// result is a path of the host with forward slashes, not one below the Windows test root.
QString payload(const QString& relative)
{
    return QStringLiteral(VD_TEST_BINARY_DIR "/payload/") + relative;
}

QString samplePlugIn(const QString& relative)
{
    return kProgram + QStringLiteral("\\Import\\Plug-ins\\") + relative;
}

// The Windows files of the program folder: the sample plug-ins and the two
// project libraries.
void installProgram()
{
    QVERIFY(WinFileSystem::createDirectory(samplePlugIn(QStringLiteral("Common"))));
    QVERIFY(WinFileSystem::createDirectory(samplePlugIn(QStringLiteral("Projects"))));
    // The names carry backslashes for the Windows target. For the source in the build folder they
    // are turned into forward slashes, on a copy because replace changes the string in place.
    for (const QString& name : {QStringLiteral("Common\\CadDocFilter.pli"), QStringLiteral("Projects\\ProjectTemplates.pli")}) {
        QFile source(payload(QStringLiteral("Program/Import/Plug-ins/") + QString(name).replace(u'\\', u'/')));
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
        QVERIFY(WinFileSystem::writeFileAtomic(samplePlugIn(name), source.readAll()));
    }
    // Two bytes are enough for the libraries: the tests need the files to be present, and
    // missingLibraryChangesNothing shows that the calls give -1 without them.
    for (const QString& name : {QStringLiteral("project.dll"), QStringLiteral("zp.dll")})
        QVERIFY(WinFileSystem::writeFileAtomic(WinPath::join(kProgram, name), "MZ"));
}

// The payload's main database at kMain.
void installDatabase()
{
    const QString built = payload(QStringLiteral("Database/Data/Data1.fdb"));
    // Checked before anything is copied, so a build without the sample payload is reported as a
    // skip and not as a failure.
    if (!QFileInfo::exists(built))
        QSKIP("the sample payload was not built");
    // QFile::copy neither creates the folder nor replaces an existing file. The folder is
    // therefore made first, and the database can be installed only once in the same root.
    QVERIFY(WinFileSystem::createDirectory(WinPath::parent(kMain)));
    QVERIFY(QFile::copy(built, WinPath::toHost(kMain)));
    // The copy takes over the permissions of the payload file. They are widened so that a database
    // server running under another account can write to it as well.
    QFile::setPermissions(WinPath::toHost(kMain), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                     | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
}

QStringList rows(const QString& server, const QString& select)
{
    return VdTestDatabase::values(server, kMain, kCharSet, select);
}

// Keeps what the import reports, so a test can check it afterwards. Both text methods add to the
// same list, and the value passed along with a text is dropped.
struct RecordingMeter : VdProgMeter
{
    QStringList texts;
    int maximum = 0;
    int steps = 0;
    bool throwOnText = false;

    void setText(const char* text) override
    {
        // Throws before the text is stored, so the list stays empty. It stands for a progress
        // window that fails in the middle of an import.
        if (throwOnText)
            throw std::runtime_error("the window went away");
        texts << QString::fromLatin1(text);
    }
    void setMaximum(int m) override { maximum = m; }
    void setTextAndValue(const char* text, int) override { texts << QString::fromLatin1(text); }
    void step() override { ++steps; }
};

} // namespace

class TestPlugInImport : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:
    void importsTheSamplePlugInsAgainWithoutChange()
    {
        installProgram();
        installDatabase();
        VdDialogService::instance().clear();
        RecordingMeter meter;
        QLabel label;
        label.resize(2000, 20);
        const QStringList files = {samplePlugIn(QStringLiteral("Common\\CadDocFilter.pli")),
                                   samplePlugIn(QStringLiteral("Projects\\ProjectTemplates.pli"))};
        for (int run = 0; run < 2; ++run) {
            QVERIFY(importPlugIns(files, &meter, &label, kMain, VdTestDatabase::password(), kProgram));
            QCOMPARE(rows(QString(), QStringLiteral("select extension from cad_doc_filter order by id")),
                     QStringList({"dxf", "dwg", "plt", "pdf"}));
            QCOMPARE(rows(QString(), QStringLiteral("select template_key from prj_template order by sort_order")),
                     QStringList({"NEWBUILD", "RENOVATION", "SERVICE"}));
            QCOMPARE(rows(QString(), QStringLiteral("select plugin_id || ' ' || plugin_version from sys_plugin "
                                                    "order by plugin_id")),
                     QStringList({"CADDOCFILTER 3", "PRJTEMPLATES 2"}));
        }
        QCOMPARE(label.text(), QStringLiteral("Import Plug-in:") + u' ' + files.last());
        QVERIFY(meter.texts.contains(QStringLiteral("Projektvorlagen imported")));
        // A line too narrow for the whole path shortens it in the middle:
        // the drive and the file name stay, and the line keeps its width.
        label.resize(380, 20);
        QVERIFY(importPlugIns({files.last()}, &meter, &label, kMain, VdTestDatabase::password(), kProgram));
        QVERIFY2(label.text().startsWith(QStringLiteral("Import Plug-in: C:\\")), qPrintable(label.text()));
        QVERIFY2(label.text().endsWith(QStringLiteral("ProjectTemplates.pli")), qPrintable(label.text()));
        QVERIFY(label.text().contains(QChar(0x2026)));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width());
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void damagedPlugInLeavesTheDatabaseUnchanged_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("reason");
        // A complete header and one valid statement. The rows below each spoil one thing in them,
        // so that the reason given can be told apart.
        const QByteArray header = "[Valdorin Plug-in]\nFormat=1\nId=BROKEN\nName=Broken\nVersion=1\n";
        const QByteArray row = "INSERT INTO prj_template (template_key, caption) VALUES ('X', 'x');\n";
        QTest::newRow("no header") << QByteArray("Format=1\n[SQL]\n" + row) << int(VdPlugInImporter::Damaged)
                                   << "header";
        // The header is constant and replace works in place, so a copy is changed.
        QTest::newRow("unknown format") << QByteArray(header).replace("Format=1", "Format=2") + "[SQL]\n" + row
                                        << int(VdPlugInImporter::Damaged) << "format 2";
        // The quote and the semicolon would end a string and a statement if the id went into SQL
        // as it is. It must be refused as damaged before that.
        QTest::newRow("hostile id") << QByteArray(header).replace("Id=BROKEN", "Id=X'; DROP") + "[SQL]\n" + row
                                    << int(VdPlugInImporter::Damaged) << "id";
        // Without the section line the INSERT is still read as part of the header, where it is not
        // a key=value line.
        QTest::newRow("no SQL section") << header + row << int(VdPlugInImporter::Damaged) << "key=value";
        // The first 30 characters end at "INSERT INTO prj_template (temp", so there is no
        // semicolon to close the statement.
        QTest::newRow("cut off statement") << header + "[SQL]\n" + row.left(30) << int(VdPlugInImporter::Damaged)
                                           << "does not end";
        QTest::newRow("empty") << QByteArray() << int(VdPlugInImporter::Damaged) << "header";
        QFile damaged(QFINDTESTDATA("data/Damaged.pli"));
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        // This file is well formed and fails only in the database, hence the other result code.
        // What its first statement did must be undone as well.
        QTest::newRow("second statement fails") << damaged.readAll() << int(VdPlugInImporter::DatabaseError)
                                                << "PRJ_TEMPLATE_MISSING";
    }

    void damagedPlugInLeavesTheDatabaseUnchanged()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, result);
        QFETCH(QString, reason);
        installDatabase();
        const QString file = QStringLiteral("C:\\Suite\\Program\\Import\\Broken.pli");
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(file)));
        QVERIFY(WinFileSystem::writeFileAtomic(file, content));
        RecordingMeter meter;
        {
            // The inner block ends before the counts below, so the importer and the closer are
            // gone when the tables are read over a new connection.
            IBPP::Database database = openDatabase(QString(), kMain, VdTestDatabase::password());
            QVERIFY(database);
            VdDatabaseCloser closer(database);
            VdPlugInImporter importer(database, true);
            importer.setProgMeter(&meter);
            QCOMPARE(importer.execute(file), result);
            // The message has to name the file and the reason, and the meter must have received
            // the very same text. Case is ignored for the reason because messages may begin with a
            // capital.
            QVERIFY2(importer.lastError().contains(QStringLiteral("Broken.pli")), qPrintable(importer.lastError()));
            QVERIFY2(importer.lastError().contains(reason, Qt::CaseInsensitive), qPrintable(importer.lastError()));
            QVERIFY(meter.texts.contains(importer.lastError()));
        }
        // Neither a template nor an entry in the plug-in table may remain. For the row whose
        // second statement fails this shows that the import is one unit.
        QCOMPARE(rows(QString(), QStringLiteral("select count(*) from prj_template")), QStringList{"0"});
        QCOMPARE(rows(QString(), QStringLiteral("select count(*) from sys_plugin")), QStringList{"0"});
    }

    void aFailedPlugInIsReportedAndTheOthersImported()
    {
        installProgram();
        installDatabase();
        const QString broken = samplePlugIn(QStringLiteral("Common\\Broken.pli"));
        QVERIFY(WinFileSystem::writeFileAtomic(broken, "Format=1\n"));
        VdDialogService::instance().clear();
        RecordingMeter meter;
        // The result is true although one file failed: false is left for a failed connection, as
        // failedConnectionIsReportedAndNothingImported shows. The broken file comes first, so the
        // good one is imported after a failure.
        QVERIFY(importPlugIns({broken, samplePlugIn(QStringLiteral("Projects\\ProjectTemplates.pli"))}, &meter,
                              nullptr, kMain, VdTestDatabase::password(), kProgram));
        const QStringList shown = VdTestDialogs::shownTexts();
        QCOMPARE(shown.size(), 1);
        // One dialog covers the whole import and lists the failed files only.
        QVERIFY2(shown.first().contains(QStringLiteral("Not every plug-in could be imported:"))
                     && shown.first().contains(QStringLiteral("Broken.pli"))
                     && !shown.first().contains(QStringLiteral("ProjectTemplates")),
                 qPrintable(shown.first()));
        QCOMPARE(rows(QString(), QStringLiteral("select count(*) from prj_template")), QStringList{"3"});
    }

    // The upgrade empties the CAD document filters and imports them again:
    // an import that fails is an error, never a silently empty set.
    void cadFilterUpgradeFailsWithItsPlugIn_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fails");
        // Empty content means that the delivered plug-in stays as installProgram wrote it.
        QTest::newRow("delivered") << QByteArray() << false;
        QTest::newRow("damaged") << QByteArray("Format=1\n") << true;
    }

    void cadFilterUpgradeFailsWithItsPlugIn()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, fails);
        installProgram();
        installDatabase();
        if (!content.isEmpty())
            QVERIFY(WinFileSystem::writeFileAtomic(samplePlugIn(QStringLiteral("Common\\CadDocFilter.pli")), content));
        RecordingMeter meter;
        QString error;
        // This upgrade reports its failure by an exception and not by a return value. The message
        // is kept, and an empty one afterwards means that the import went through.
        try {
            VdProjectDataRefresh::instance().upgradeDatabaseFilters(&meter, kProgram, QString(), kMain,
                                                                    VdTestDatabase::password());
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // The text must be there exactly when the row expects a failure, so both a missed error
        // and an unexpected one are caught.
        QCOMPARE(!error.isEmpty(), fails);
        if (fails)
            QVERIFY2(error.contains(QStringLiteral("CadDocFilter.pli")), qPrintable(error));
        else
            QCOMPARE(rows(QString(), QStringLiteral("select extension from cad_doc_filter order by id")),
                     QStringList({"dxf", "dwg", "plt", "pdf"}));
    }

    void failedConnectionIsReportedAndNothingImported()
    {
        installProgram();
        VdDialogService::instance().clear();
        RecordingMeter meter;
        // Missing.fdb is never created, so the connection fails before a plug-in is read. This
        // gives false, unlike a single broken plug-in.
        QVERIFY(!importPlugIns({samplePlugIn(QStringLiteral("Common\\CadDocFilter.pli"))}, &meter, nullptr,
                               QStringLiteral("C:\\Suite\\Database\\Data\\Missing.fdb"), VdTestDatabase::password(),
                               kProgram));
        QCOMPARE(VdTestDialogs::shownTexts().size(), 1);
        QVERIFY(VdTestDialogs::shownTexts().first().endsWith(QStringLiteral("| Failed to connect to Database.")));
        // No plug-in was begun, so the meter must not have received a text.
        QVERIFY(meter.texts.isEmpty());
    }

    void emptyListMakesNoConnection()
    {
        // The database does not even exist: nothing may try to reach it.
        VdDialogService::instance().clear();
        // Nothing to import counts as success. A connection attempt would fail on this path and
        // show a dialog, so the empty list must return before it.
        QVERIFY(importPlugIns({}, nullptr, nullptr, QStringLiteral("C:\\Nowhere\\Data1.fdb"), QString(), kProgram));
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void aThrowingImportStillClosesTheConnection()
    {
        VD_REQUIRE_TEST_SERVER(server);
        installProgram();
        installDatabase();
        RecordingMeter meter;
        // The first text the import sends through setText now throws, at a moment when the
        // database is already open.
        meter.throwOnText = true;
        // The attachment has to go through the server, as countConnectedUsers asks that server for
        // its users afterwards.
        const QString connection = server + u':' + kMain;
        // The exception must pass through importPlugIns to the caller, and the connection has to
        // be closed on the way out.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 importPlugIns({samplePlugIn(QStringLiteral("Common\\CadDocFilter.pli"))}, &meter,
                                               nullptr, connection, VdTestDatabase::password(), kProgram));
        // Only the counting connection itself is attached.
        QCOMPARE(countConnectedUsers(server, kMain, VdTestDatabase::password()), 1);
    }

    void loginBuffers_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("expected");
        // The buffer takes at most 8 password characters, so 30 become 8.
        QTest::newRow("30 characters") << QString(30, u'p') << QByteArray(8, 'p');
        QTest::newRow("exactly 8") << QStringLiteral("12345678") << QByteArray("12345678");
        QTest::newRow("short") << QStringLiteral("abc") << QByteArray("abc");
        // Eleven characters, of which the first eight take one byte each and fill the buffer; xyz
        // is cut off. In UTF-8 these letters need two bytes each, and only four of them would fit.
        QTest::newRow("umlauts, one byte each") << QStringLiteral("äöüßÄÖÜéxyz") << QByteArray("\xe4\xf6\xfc\xdf\xc4\xd6\xdc\xe9");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void loginBuffers()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, expected);
        const VdLoginBuffers login(QStringLiteral("SYSDBA"), password);
        // QByteArray reads up to the first NUL here, so both buffers must be terminated, even when
        // the password fills all 8 characters.
        QCOMPARE(QByteArray(login.user()), QByteArray("SYSDBA"));
        // The loop below starts at the terminator: for abc it checks from index 3 to the end of
        // the buffer.
        QCOMPARE(QByteArray(login.password()), expected);
        // Nothing beyond the NUL: the rest of the buffer is zero.
        for (int i = int(expected.size()); i < VdLoginBuffers::kPasswordSize; ++i)
            QCOMPARE(int(login.password()[i]), 0);
    }

    void fileNameOfPathSplits_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("forward slashes") << "C:/Suite/Import/A.pli" << "A.pli";
        // Backslashes do not separate here. The cut comes after the drive's colon, so the rest of
        // the path stays in the name; the label in the import tests shows the same.
        QTest::newRow("backslashes after a drive") << "C:\\Suite\\A.pli" << "\\Suite\\A.pli";
        QTest::newRow("bare name") << "A.pli" << "A.pli";
    }

    void fileNameOfPathSplits()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // The leading colons reach the free function and not a member of this class.
        QCOMPARE(::fileNameOfPath(path), name);
    }

    void refreshesTheProjectRows_data()
    {
        QTest::addColumn<int>("setupType");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("paths");
        QTest::newRow("first installation") << 0 << false << true;
        // Only the upgrade of the main database leaves the path rows out. The demo database gets
        // them again with the same setup type.
        QTest::newRow("upgrade, main database") << 3 << false << false;
        QTest::newRow("upgrade, demo database") << 3 << true << true;
    }

    void refreshesTheProjectRows()
    {
        QFETCH(int, setupType);
        QFETCH(bool, demo);
        QFETCH(bool, paths);
        installProgram();
        installDatabase();
        const QString ini = kProgram + QStringLiteral("\\Workstation.ini");
        // AppData is a network folder, and the project path is expected to be built from it:
        // \\SRV\ValdorinAppData gives \\SRV\ValdorinAppData\Projects.
        QVERIFY(WinFileSystem::writeFileAtomic(ini, "[Directories]\r\nAppData=\\\\SRV\\ValdorinAppData\r\n"));
        RecordingMeter meter;
        // A password longer than 8 characters: the embedded engine takes any.
        QCOMPARE(RefreshProjectData(&meter, kProgram, kMain, ini, QStringLiteral("a-long-password"), setupType, demo),
                 0);
        QCOMPARE(rows(QString(), QStringLiteral("select symbol_key from prj_symbol order by symbol_key")),
                 QStringList({"CRN", "DEL", "INV", "OFF", "ORD", "PRJ"}));
        QCOMPARE(meter.maximum, 6);
        // One business year is expected, the current one, so the value comes from the clock and
        // not from a fixed list.
        QCOMPARE(rows(QString(), QStringLiteral("select year_id from prj_business_year")),
                 QStringList{QString::number(QDate::currentDate().year())});
        // The order follows the query: ProgramFolder sorts before Projects, so the program folder
        // comes first. Without paths the query must give no row at all.
        const QStringList expectedPaths = paths ? QStringList({kProgram, "\\\\SRV\\ValdorinAppData\\Projects"})
                                                : QStringList();
        QCOMPARE(rows(QString(), QStringLiteral("select path_value from prj_path where path_key in "
                                                "('ProgramFolder', 'Projects') order by path_key")),
                 expectedPaths);
    }

    // Through a server the installation set up, which takes the whole
    // password only: the library is handed the whole login and refreshes the
    // rows with a 20-character password, while one that shares only its
    // first 8 characters reaches nothing.
    void refreshesThroughTheInstalledServer_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("result");
        QTest::newRow("the whole password") << QStringLiteral("Twenty-Character-PW1") << 0;
        QTest::newRow("the same first 8 characters") << QStringLiteral("Twenty-Cxxxxxxxxxxxx") << 111;
    }

    void refreshesThroughTheInstalledServer()
    {
        QFETCH(QString, password);
        QFETCH(int, result);
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird 3 server is not installed");
        WinStandardTools::registerAll();
        installProgram();
        installDatabase();
        const int port = VdTestNetwork::freePort();
        const QString instsvc = QStringLiteral("C:\\Fb\\bin\\instsvc.exe");
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Fb\\bin")));
        for (const QString& file : {QStringLiteral("instsvc.exe"), QStringLiteral("fbserver.exe"), QStringLiteral("fbguard.exe")})
            QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Fb\\bin\\") + file, "MZ"));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Fb\\firebird.conf"),
                                               "RemoteServicePort = " + QByteArray::number(port) + "\n"));
        const QByteArray previous = qgetenv("VD_DATABASE_PASSWORD");
        const auto restore = qScopeGuard([&] {
            WinProcess::execute(instsvc, {QStringLiteral("r"), QStringLiteral("-n"), QStringLiteral("VdTest21")});
            qputenv("VD_DATABASE_PASSWORD", previous);
        });
        qputenv("VD_DATABASE_PASSWORD", "Twenty-Character-PW1");
        QCOMPARE(WinProcess::execute(instsvc, {QStringLiteral("i"), QStringLiteral("-g"), QStringLiteral("-n"),
                                               QStringLiteral("VdTest21")}),
                 0);
        QCOMPARE(WinProcess::execute(instsvc, {QStringLiteral("start"), QStringLiteral("-n"), QStringLiteral("VdTest21")}),
                 0);
        const QString connection = QStringLiteral("localhost/%1:%2").arg(port).arg(kMain);
        QCOMPARE(RefreshProjectData(nullptr, kProgram, connection, QString(), password, 0, false), result);
        QCOMPARE(WinProcess::execute(instsvc, {QStringLiteral("stop"), QStringLiteral("-n"), QStringLiteral("VdTest21")}),
                 0);
        QCOMPARE(rows(QString(), QStringLiteral("select count(*) from prj_symbol")),
                 QStringList{result == 0 ? QStringLiteral("6") : QStringLiteral("0")});
    }

    // The project library works through this process's Firebird client:
    // once it is freed, unloading the client really unloads it, and the next
    // connection gets a client that was not shut down.
    void clientCanBeUnloadedAfterTheProjectLibrary()
    {
        VD_REQUIRE_TEST_SERVER(server);
        installProgram();
        installDatabase();
        // Opening and closing one connection loads the client and leaves it loaded, which the next
        // check confirms before the project library joins in.
        closeDatabase(openDatabase(QString(), kMain, VdTestDatabase::password()));
        QVERIFY(IBPP::ClientLibrary::instance().isLoaded());
        QCOMPARE(RefreshProjectData(nullptr, kProgram, kMain, QString(), VdTestDatabase::password(), 0, false), 0);
        // The library must have returned its handles before the unload is tried.
        QCOMPARE(IBPP::ClientLibrary::instance().liveHandles(), 0);
        QVERIFY(IBPP::ClientLibrary::instance().unload());
        // Connects again after the unload, which needs a freshly loaded client. The count of 1 is
        // this connection alone, so the library has left no attachment behind.
        QCOMPARE(countConnectedUsers(server, kMain, VdTestDatabase::password()), 1);
    }

    void missingLibraryChangesNothing()
    {
        // installProgram is left out on purpose, so neither project library is there. The database
        // is installed to show that it stays untouched.
        installDatabase();
        QCOMPARE(RefreshProjectData(nullptr, kProgram, kMain, QString(), QString(), 0, false), -1);
        // The missing library alone has to give -1 here.
        QCOMPARE(ImportProjectTables(kProgram, QString(), QStringLiteral("C:\\Data\\Projects\\Start"),
                                     QStringLiteral("C:\\x.vdp"), QString()),
                 -1);
        QCOMPARE(rows(QString(), QStringLiteral("select count(*) from prj_symbol")), QStringList{"0"});
    }

    // The refresh of an update or upgrade fails with what went wrong,
    // instead of passing for done.
    void projectDataRefreshNamesWhatFailed_data()
    {
        QTest::addColumn<bool>("libraries");
        QTest::addColumn<bool>("database");
        QTest::addColumn<QStringList>("failures");
        QTest::newRow("prepared") << true << true << QStringList();
        QTest::newRow("database missing")
            << true << false
            << QStringList{QStringLiteral("The symbol table could not be refreshed."),
                           QStringLiteral("The business year could not be refreshed."),
                           QStringLiteral("The project paths could not be refreshed.")};
        QTest::newRow("no project library")
            << false << true << QStringList{QStringLiteral("The project library zp.dll could not be loaded.")};
    }

    void projectDataRefreshNamesWhatFailed()
    {
        QFETCH(bool, libraries);
        QFETCH(bool, database);
        QFETCH(QStringList, failures);
        if (libraries)
            installProgram();
        if (database)
            installDatabase();
        QString error;
        try {
            VdProjectDataRefresh::instance().refreshProjectData(nullptr, kProgram, kMain, QString(),
                                                                VdTestDatabase::password(), 0, false);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (failures.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QCOMPARE(error, QStringLiteral("The project data of %1 was not refreshed completely:\n").arg(kMain)
                                + failures.join(u'\n'));
    }

    void importsTheStartProject()
    {
        installProgram();
        const QString importFile = kProgram + QStringLiteral("\\Import\\Start.vdp");
        QVERIFY(WinFileSystem::writeFileAtomic(importFile, "exported project"));
        // The test does not create this folder itself; the import is expected to fill it.
        const QString folder = QStringLiteral("C:\\Suite\\AppData\\Projects\\Start");
        const QString current = QDir::currentPath();
        QCOMPARE(ImportProjectTables(kProgram, kProgram + QStringLiteral("\\Workstation.ini"), folder, importFile,
                                     QStringLiteral("Tables.pli")),
                 0);
        // The export keeps its file name and its bytes in the project folder. The two checks that
        // follow look for one line each, so the ini files may hold more.
        QCOMPARE(VdTestSystemRoot::fileBytes(folder + QStringLiteral("\\Start.vdp")), QByteArray("exported project"));
        QVERIFY(VdTestSystemRoot::fileBytes(folder + QStringLiteral("\\Project.ini")).contains("Source=Start.vdp"));
        QVERIFY(VdTestSystemRoot::fileBytes(folder + QStringLiteral("\\Tables.ini")).contains("PlugIn=Tables.pli"));
        // The current directory belongs to the whole process, so the import has to restore it if
        // it changes it.
        QCOMPARE(QDir::currentPath(), current);
    }
};

// The moc output has to be included here because the class with Q_OBJECT is defined in this source
// file.
VD_TEST_MAIN(TestPlugInImport)
#include "tst_pluginimport.moc"
