// The install-locations page: space needed per drive from the Setup.dat
// index, the red per-drive message, the checks of drive type, names and
// empty folders, what it stores, and the Firebird row following the program
// row after the delayed edit.

#include "SetupDatBuilder.h"
#include "VdApplication.h"
#include "VdChooseLocationPage.h"
#include "VdDialogService.h"
#include "VdFirebirdConfigWidget.h"
#include "VdLabel.h"
#include "VdLineEdit.h"
#include "VdPathSelectionWidget.h"
#include "VdProgramStart.h"
#include "VdPushButton.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>
#include <memory>

namespace {

// Caption styles as the page sets them, compared letter by letter: black ends in a semicolon and
// red does not. A third state is the empty style, which a caption has before validatePage() has
// judged it.
const QString kRed = QStringLiteral("color:red");
const QString kBlack = QStringLiteral("color:black;");

// The folder names become the captions of the rows, with a colon added: "Program" is shown as
// "Program:". The extractor's texts come from the builder.
void fillTexts(VdWizardTexts& texts)
{
    SetupDatBuilder::fillExtractorTexts(texts);
    texts[VdWizardTexts::ProgramFolder] = QStringLiteral("Program");
    texts[VdWizardTexts::ProgramDataFolder] = QStringLiteral("Program data");
    texts[VdWizardTexts::DatabaseFolder] = QStringLiteral("Database");
    texts[VdWizardTexts::FirebirdFolder] = QStringLiteral("Firebird SQL Server");
}

// An archive with one folder and one file of the given size. Its tar is larger than that size
// because of the headers and padding, so tests take the tar size from the writer and do not use
// the byte count.
VdPackArchive archive(const QString& name, int bytes)
{
    VdPackArchive a;
    a.name = name;
    a.entries << VdPackEntry::directory(name + QStringLiteral("/"))
              << VdPackEntry::file(name + QStringLiteral("/data.bin"), SetupDatBuilder::pattern(bytes, 3));
    return a;
}

// The parent folder is created first, as the file could not be written without it. As a side
// effect the parent is then a folder that is not empty, which several validation cases rely on.
bool writeFile(const QString& path, const QByteArray& data)
{
    return WinFileSystem::createDirectory(WinPath::parent(path)) && WinFileSystem::writeFileAtomic(path, data);
}

// Sets one property of a simulated drive: letter "C" and key "Free" are stored under "C\Free" in
// "Drives". The value is passed as text, also for numbers.
bool setDrive(const QString& letter, const QString& key, const QString& value)
{
    return WinMachineState::setValue(QStringLiteral("Drives"), letter + QLatin1Char('\\') + key, value);
}

}

// Runs the page against a simulated machine. init() sets up two drives and a Setup.dat with known
// archives, enterWith() passes the folders in through the settings, and the tests compare the
// page's figures, captions and dialogs with needs worked out from the same archives.
class TestChooseLocation : public QObject
{
    Q_OBJECT
    std::unique_ptr<VdTestSystemRoot> m_root;
    std::unique_ptr<SetupDatBuilder> m_media;
    std::unique_ptr<VdSettings> m_settings;
    VdWizardTexts m_texts;
    std::unique_ptr<VdChooseLocationPage> m_page;
    // Tar sizes of the archives written by init(), kept for the expected needs. They hold for that
    // Setup.dat only, not for one a test installs itself.
    qint64 m_programTar = 0, m_appDataTar = 0, m_databaseTar = 0;

    // Builds the settings and a page on them. demoServerMode() calls this a second time, because
    // it needs a page created with its options already set.
    void makePage()
    {
        m_settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                  VdSetupInstall, true);
        m_page = std::make_unique<VdChooseLocationPage>(true, m_settings.get(), &m_texts, nullptr, QString(),
                                                        QString(), nullptr);
        m_page->retranslate();
    }

    // Program, program data and database folders, then the page entered.
    void enterWith(const QString& program, const QString& appData, const QString& database)
    {
        // The folders have to be in the settings before enterPage(), since the rows are filled
        // from there on entry.
        m_settings->setProgramPath(program);
        m_settings->setAppDataPath(appData);
        m_settings->setDatabasePath(database);
        m_page->enterPage();
    }

    // The expected need of a folder is the tar size of its archive plus the page's fixed margin.
    // The sum is unsigned 64-bit like the page's own figures, so QCOMPARE sees equal types.
    quint64 programNeed() const { return quint64(m_programTar) + VdChooseLocationPage::ProgramMargin; }
    quint64 appDataNeed() const { return quint64(m_appDataTar) + VdChooseLocationPage::AppDataMargin; }
    quint64 databaseNeed() const { return quint64(m_databaseTar) + VdChooseLocationPage::DatabaseMargin; }

    // The order is program, program data, database, Firebird. The expected lists of the data
    // functions follow it, and drives() cuts off the last one.
    QStringList captionStyles() const
    {
        return {m_page->programRow()->captionStyle(), m_page->appDataRow()->captionStyle(),
                m_page->databaseRow()->captionStyle(), m_page->firebirdRow()->captionStyle()};
    }

private Q_SLOTS:
    // The order is needed: the root comes first because drives, files and media are all placed in
    // it, and the page comes last.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdApplication::instance()->setOptions({});
        fillTexts(m_texts);

        // D: is a second fixed drive.
        const QString dHost = m_root->scratch() + QStringLiteral("/d");
        // A host folder linked as "d:" becomes the drive. The dosdevices folder must exist before
        // the link can be made in it.
        QVERIFY(QDir().mkpath(dHost));
        QVERIFY(QDir().mkpath(WinPath::systemRoot() + QStringLiteral("/dosdevices")));
        QVERIFY(QFile::link(dHost, WinPath::systemRoot() + QStringLiteral("/dosdevices/d:")));
        // Plenty of space unless a case says otherwise.
        QVERIFY(setDrive(QStringLiteral("C"), QStringLiteral("Free"), QStringLiteral("100000000000")));
        QVERIFY(setDrive(QStringLiteral("D"), QStringLiteral("Free"), QStringLiteral("100000000000")));

        m_media = std::make_unique<SetupDatBuilder>();
        // The sizes differ clearly, so a need taken from the wrong archive shows up as a wrong
        // figure.
        m_media->writer().addArchive(archive(QStringLiteral("Program"), 300000));
        m_media->writer().addArchive(archive(QStringLiteral("AppData"), 20000));
        m_media->writer().addArchive(archive(QStringLiteral("Database"), 70000));
        // This archive adds nothing to the expected needs: programNeed() counts the Program
        // archive and its margin, and the Firebird row belongs to no drive group.
        m_media->writer().addArchive(archive(QStringLiteral("Firebird"), 5000));
        QVERIFY2(m_media->install(), qPrintable(m_media->errorString()));
        // The sizes are read back from the writer and not worked out here, so the tests stay right
        // if the content of the archives changes.
        for (const auto& w : m_media->writer().written()) {
            if (w.name == QLatin1String("Program")) m_programTar = w.tarSize;
            if (w.name == QLatin1String("AppData")) m_appDataTar = w.tarSize;
            if (w.name == QLatin1String("Database")) m_databaseTar = w.tarSize;
        }
        // The tar must be larger than its 300000 bytes of content. This also catches a misspelt
        // archive name, which would leave the size at 0 and make later comparisons meaningless.
        QVERIFY(m_programTar > 300000);
        makePage();
    }

    void cleanup()
    {
        // The page goes before the settings it points to, and the root last, after all that has
        // files in it. The program folder is static state and would otherwise carry over to the
        // next test.
        m_page.reset();
        m_settings.reset();
        m_media.reset();
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    void requiredSpaceFromIndex()
    {
        enterWith(QStringLiteral("C:\\V\\Program"), QStringLiteral("C:\\V\\AppData"), QStringLiteral("C:\\V\\Db"));
        QCOMPARE(m_page->programRequiredBytes(), programNeed());
        QCOMPARE(m_page->appDataRequiredBytes(), appDataNeed());
        QCOMPARE(m_page->databaseRequiredBytes(), databaseNeed());
    }

    void requiredSpaceBeyond32Bits()
    {
        // Archives of 2 GB and more on one drive: the program archive's size
        // needs the index word's top bit, the sum needs 64 bits.
        SetupDatBuilder media;
        // 3000000000 lies above 2^31 (2147483648) but below 2^32, so it fits the index only as an
        // unsigned number. The two sizes of 2000000000 stay below 2^31.
        for (const char* name : {"Program", "AppData", "Database"}) {
            // Just the size stated in the index is large; the archive itself holds 100 bytes, so
            // the test needs no gigabytes on disk.
            VdPackArchive big = archive(QString::fromLatin1(name), 100);
            big.indexSize = qstrcmp(name, "Program") == 0 ? 3000000000LL : 2000000000LL;
            media.writer().addArchive(big);
        }
        VdPackArchive other = archive(QStringLiteral("database"), 100);   // names are exact
        // If names were compared without regard to case, this entry could be taken for the
        // database and its need would drop to 5 bytes plus the margin.
        other.indexSize = 5;
        media.writer().addArchive(other);
        // The page was already built in init(). The new figures are seen because the index is read
        // when the page is entered, so the media must be installed before enterWith().
        QVERIFY2(media.install(), qPrintable(media.errorString()));
        // The free space is chosen to reveal an overflow: 7000000000 cut to 32 bits is 2705032704,
        // which would seem to fit into 6000000000.
        QVERIFY(setDrive(QStringLiteral("C"), QStringLiteral("Free"), QStringLiteral("6000000000")));
        enterWith(QStringLiteral("C:\\V\\Program"), QStringLiteral("C:\\V\\AppData"), QStringLiteral("C:\\V\\Db"));
        QCOMPARE(m_page->programRequiredBytes(), 3000000000ULL + VdChooseLocationPage::ProgramMargin);
        QCOMPARE(m_page->databaseRequiredBytes(), 2000000000ULL + VdChooseLocationPage::DatabaseMargin);
        QCOMPARE(m_page->drives().size(), 1);
        QCOMPARE(m_page->drives().first().requiredBytes,
                 7000000000ULL + VdChooseLocationPage::ProgramMargin + VdChooseLocationPage::AppDataMargin
                     + VdChooseLocationPage::DatabaseMargin);
        QVERIFY(!m_page->reloadPathInformation());
    }

    // Without a readable index the needs are 0, without even the margins, and
    // reloadPathInformation() reports enough space. An unreadable Setup.dat therefore does not
    // hold the user on this page for lack of space.
    void unreadableSetupDat()
    {
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Media\\Setup.dat"), "no index"));
        enterWith(QStringLiteral("C:\\V\\Program"), QStringLiteral("C:\\V\\AppData"), QStringLiteral("C:\\V\\Db"));
        QCOMPARE(m_page->programRequiredBytes(), quint64(0));
        QCOMPARE(m_page->databaseRequiredBytes(), quint64(0));
        QVERIFY(m_page->reloadPathInformation());
    }

    void drives_data()
    {
        QTest::addColumn<QStringList>("paths");      // program, program data, database
        // The columns give the difference between free and needed space, because the need depends
        // on tar sizes that are known only after init().
        QTest::addColumn<qint64>("cSpare");          // free bytes beyond C's need
        QTest::addColumn<qint64>("dSpare");
        QTest::addColumn<QStringList>("roots");      // drive groups in order
        QTest::addColumn<QStringList>("shortDrives");
        QTest::addColumn<QStringList>("styles");     // captions of program, program data, database
        const QStringList onC{QStringLiteral("C:\\V\\Program"), QStringLiteral("C:\\V\\AppData"),
                              QStringLiteral("C:\\V\\Db")};
        // The small "d:" is intended: both D paths must end up in one group whose root is written
        // "D:\".
        const QStringList split{QStringLiteral("C:\\V\\Program"), QStringLiteral("D:\\V\\AppData"),
                                QStringLiteral("d:\\V\\Db")};
        const QStringList none{QString(), QString(), QString()};
        QTest::newRow("one drive") << onC << qint64(1) << qint64(1) << QStringList{QStringLiteral("C:\\")}
                                   << QStringList{} << none;
        // A spare of 0 already counts as short; the free space has to be greater than the need by
        // at least one byte.
        QTest::newRow("one drive, free equals need") << onC << qint64(0) << qint64(1)
                                                     << QStringList{QStringLiteral("C:\\")}
                                                     << QStringList{QStringLiteral("C:\\")}
                                                     << QStringList{kRed, kRed, kRed};
        QTest::newRow("two drives") << split << qint64(1) << qint64(1)
                                    << QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")} << QStringList{}
                                    << none;
        // Only the captions of the rows on the short drive turn red. Here that is the program row
        // on C:, while the two rows on D: keep an empty style.
        QTest::newRow("two drives, first short") << split << qint64(-1) << qint64(1)
                                                 << QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}
                                                 << QStringList{QStringLiteral("C:\\")}
                                                 << QStringList{kRed, QString(), QString()};
        QTest::newRow("two drives, second short") << split << qint64(1) << qint64(0)
                                                  << QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}
                                                  << QStringList{QStringLiteral("D:\\")}
                                                  << QStringList{QString(), kRed, kRed};
        QTest::newRow("two drives, both short") << split << qint64(-5) << qint64(-5)
                                                << QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}
                                                << QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}
                                                << QStringList{kRed, kRed, kRed};
    }

    void drives()
    {
        QFETCH(QStringList, paths);
        QFETCH(qint64, cSpare);
        QFETCH(qint64, dSpare);
        QFETCH(QStringList, roots);
        QFETCH(QStringList, shortDrives);
        QFETCH(QStringList, styles);
        // The program data folder tells the two layouts apart: on D: it means the split one, where
        // C: holds the program alone and D: the other two.
        const bool split = paths.at(1).startsWith(QLatin1Char('D'));
        const quint64 cNeed = split ? programNeed() : programNeed() + appDataNeed() + databaseNeed();
        const quint64 dNeed = split ? appDataNeed() + databaseNeed() : 0;
        QVERIFY(setDrive(QStringLiteral("C"), QStringLiteral("Free"), QString::number(qint64(cNeed) + cSpare)));
        // In the layout with one drive D: keeps the plentiful space from init(), and dSpare has no
        // effect.
        if (split)
            QVERIFY(setDrive(QStringLiteral("D"), QStringLiteral("Free"), QString::number(qint64(dNeed) + dSpare)));

        enterWith(paths.at(0), paths.at(1), paths.at(2));
        QStringList found;
        for (const VdDriveInfo& d : m_page->drives())
            found << d.rootName;
        QCOMPARE(found, roots);
        // The need of a group is the sum over its rows, margins included. In the split layout the
        // second group must hold two rows, program data and database.
        QCOMPARE(m_page->drives().first().requiredBytes, cNeed);
        if (split) {
            QCOMPARE(m_page->drives().at(1).requiredBytes, dNeed);
            QCOMPARE(m_page->drives().at(1).rows.size(), 2);
        }

        // The return value, the visibility of the label, the number of sentences in it and the red
        // captions must all tell the same story: one sentence for each short drive, and a hidden
        // label if there is none.
        QCOMPARE(m_page->reloadPathInformation(), shortDrives.isEmpty());
        const QString message = m_page->spaceMessageLabel()->text();
        QCOMPARE(m_page->spaceMessageLabel()->isHidden(), shortDrives.isEmpty());
        QCOMPARE(int(message.count(QStringLiteral("There is not enough space"))), int(shortDrives.size()));
        for (const QString& root : shortDrives)
            QVERIFY2(message.contains(QStringLiteral("'%1'").arg(root)), qPrintable(message));
        QCOMPARE(captionStyles().mid(0, 3), styles);
        // The Firebird row is in no drive group.
        QCOMPARE(m_page->firebirdRow()->captionStyle(), QString());
    }

    // The free space is exactly 1024 * 1024 * 1024 bytes. Both figures read "1 GB" although the
    // space does not suffice, since the comparison uses bytes and the label rounded units.
    void spaceMessageFigures()
    {
        QVERIFY(setDrive(QStringLiteral("C"), QStringLiteral("Free"), QStringLiteral("1073741824")));   // 1 GB
        enterWith(QStringLiteral("C:\\V\\Program"), QStringLiteral("C:\\V\\AppData"), QStringLiteral("C:\\V\\Db"));
        QCOMPARE(m_page->spaceMessageLabel()->text(),
                 QStringLiteral("<font color='red'>There is not enough space on 'C:\\'!</font> "
                                "(<b>Required:</b> 1 GB <b>Available:</b> 1 GB)"));
    }

    void validation_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");           // start of the information box; empty: accepted
        QTest::addColumn<QStringList>("styles");        // all four captions after the check
        // The first text is for a folder whose place is wrong, the second for a folder whose name
        // or content is wrong. The space message is a third kind and starts with its red font tag.
        const QString hardDrive = QStringLiteral("It is only allowed to install on a hard drive.");
        const QString restrictions = QStringLiteral("There are some restrictions:");
        const QStringList allBlack{kBlack, kBlack, kBlack, kBlack};
        QTest::newRow("accepted") << QString() << QString() << allBlack;
        QTest::newRow("only hidden entries") << QStringLiteral("hidden") << QString() << allBlack;
        QTest::newRow("remote drive") << QStringLiteral("remote") << hardDrive
                                      << QStringList{kBlack, kBlack, kRed, kBlack};
        QTest::newRow("removable drive") << QStringLiteral("removable") << hardDrive
                                         << QStringList{kBlack, kBlack, kRed, kBlack};
        QTest::newRow("network path") << QStringLiteral("unc") << hardDrive
                                      << QStringList{kBlack, kRed, kBlack, kBlack};
        // The Firebird folder is derived from the program folder, so an empty program path turns
        // both captions red.
        QTest::newRow("empty program path") << QStringLiteral("emptyProgram") << hardDrive
                                            << QStringList{kRed, kBlack, kBlack, kRed};
        QTest::newRow("relative path") << QStringLiteral("relative") << hardDrive
                                       << QStringList{kBlack, kBlack, kRed, kBlack};
        // The Firebird caption keeps its empty style here: the lack of space ends the validation
        // before the folders are judged one by one, so no caption turns black either.
        QTest::newRow("not enough space") << QStringLiteral("small") << QStringLiteral("<font color='red'>")
                                          << QStringList{kRed, kRed, kRed, QString()};
        // The Firebird caption stays black although its folder lies below the program folder,
        // because the file is not in the Firebird folder itself.
        QTest::newRow("visible file") << QStringLiteral("file") << restrictions
                                      << QStringList{kRed, kBlack, kBlack, kBlack};
        QTest::newRow("umlaut") << QStringLiteral("umlaut") << restrictions
                                << QStringList{kBlack, kRed, kBlack, kBlack};
        QTest::newRow("path is a file") << QStringLiteral("isFile") << restrictions
                                        << QStringList{kBlack, kBlack, kRed, kBlack};
    }

    void validation()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(QStringList, styles);
        // The trailing backslash is intended; the accepted cases check that the path is stored
        // without it.
        QString program = QStringLiteral("C:\\Inst\\Program\\");
        QString appData = QStringLiteral("C:\\Inst\\AppData");
        QString database = QStringLiteral("D:\\Inst\\Database");
        if (setup == QLatin1String("hidden")) {
            // An entry whose name starts with a dot does not count as content, so the folder still
            // passes as empty.
            QVERIFY(writeFile(QStringLiteral("C:\\Inst\\Program\\.hidden"), "x"));
        } else if (setup == QLatin1String("remote")) {
            QVERIFY(setDrive(QStringLiteral("D"), QStringLiteral("Type"), QStringLiteral("4")));
        } else if (setup == QLatin1String("removable")) {
            QVERIFY(setDrive(QStringLiteral("D"), QStringLiteral("Type"), QStringLiteral("2")));
        } else if (setup == QLatin1String("unc")) {
            appData = QStringLiteral("\\\\SERVER\\Share\\AppData");
        } else if (setup == QLatin1String("emptyProgram")) {
            program.clear();
        } else if (setup == QLatin1String("relative")) {
            database = QStringLiteral("Inst\\Database");
        } else if (setup == QLatin1String("small")) {
            // 1000 bytes are less than any of the archives. The database moves to C: as well, so
            // that all three rows are on the short drive.
            QVERIFY(setDrive(QStringLiteral("C"), QStringLiteral("Free"), QStringLiteral("1000")));
            database = QStringLiteral("C:\\Inst\\Database");
        } else if (setup == QLatin1String("file")) {
            QVERIFY(writeFile(QStringLiteral("C:\\Inst\\Program\\readme.txt"), "x"));
        } else if (setup == QLatin1String("umlaut")) {
            appData = QStringLiteral("C:\\Inst\\Ärger");
        } else if (setup == QLatin1String("isFile")) {
            // The chosen path itself exists as a file. It is refused with the same message as a
            // folder that is not empty.
            QVERIFY(writeFile(QStringLiteral("D:\\Inst\\Database"), "x"));
        }
        enterWith(program, appData, database);
        // The two ports must differ, as equal ones are refused in
        // rejectedPortsKeepFoldersStored().
        m_page->firebirdConfigWidget()->setPort(62201);
        m_page->firebirdConfigWidget()->setAuxPort(62202);
        // A marker set after the page was entered: if validatePage() stores anything for a refused
        // input, this text is overwritten and the last line of the test fails.
        m_settings->setMainDatabaseFile(QStringLiteral("unchanged"));

        const bool accepted = m_page->validatePage();
        QCOMPARE(accepted, message.isEmpty());
        QCOMPARE(captionStyles(), styles);
        const auto shown = VdDialogService::instance().shown();
        if (accepted) {
            QVERIFY(shown.isEmpty());
            QCOMPARE(m_settings->programPath(), QStringLiteral("C:\\Inst\\Program"));
            QCOMPARE(m_settings->appDataPath(), QStringLiteral("C:\\Inst\\AppData"));
            QCOMPARE(m_settings->databasePath(), QStringLiteral("D:\\Inst\\Database"));
            // Subfolders are added to what the user chose: "C:\Inst\Program" gives
            // "C:\Inst\Program\Program\Firebird", and the database files go below "Database\Data"
            // of the database folder.
            QCOMPARE(m_settings->firebirdPath(), QStringLiteral("C:\\Inst\\Program\\Program\\Firebird"));
            QCOMPARE(m_settings->mainDatabaseFile(), QStringLiteral("D:\\Inst\\Database\\Database\\Data\\Data1.fdb"));
            QCOMPARE(m_settings->filesDatabaseFile(), QStringLiteral("D:\\Inst\\Database\\Database\\Data\\Files.fdb"));
            QCOMPARE(m_settings->firebirdServicePort(), 62201);
            QCOMPARE(m_settings->firebirdAuxPort(), 62202);
            return;
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Information);
        QCOMPARE(shown.first().buttons, int(QMessageBox::Ok));
        QVERIFY2(shown.first().text.startsWith(message), qPrintable(shown.first().text));
        // The message lists both rules whichever one was broken; the red caption tells the user
        // which row is meant.
        if (message.startsWith(QLatin1String("There are some")))
            QCOMPARE(shown.first().text,
                     QStringLiteral("There are some restrictions:<ul><li>Umlauts and special characters are not "
                                    "permitted.</li><li>The directory has to be empty.</li></ul>"));
        // Nothing is stored before the folders have passed.
        QCOMPARE(m_settings->mainDatabaseFile(), QStringLiteral("unchanged"));
    }

    // Folders and ports are stored in two steps. The folders pass and are kept, then the equal
    // ports are refused with a warning and the port in the settings stays as it was. A failed
    // validatePage() can thus leave new folders behind.
    void rejectedPortsKeepFoldersStored()
    {
        enterWith(QStringLiteral("C:\\Inst\\Program"), QStringLiteral("C:\\Inst\\AppData"),
                  QStringLiteral("C:\\Inst\\Db"));
        m_page->firebirdConfigWidget()->setPort(62211);
        m_page->firebirdConfigWidget()->setAuxPort(62211);
        const int servicePort = m_settings->firebirdServicePort();
        QVERIFY(!m_page->validatePage());
        QCOMPARE(VdDialogService::instance().shown().size(), 1);
        QCOMPARE(VdDialogService::instance().shown().first().kind, VdDialogService::Kind::Warning);
        QCOMPARE(m_settings->mainDatabaseFile(), QStringLiteral("C:\\Inst\\Db\\Database\\Data\\Data1.fdb"));
        QCOMPARE(m_settings->firebirdServicePort(), servicePort);
    }

    void firebirdRowFollowsProgramRowAfterDelay()
    {
        enterWith(QStringLiteral("C:\\A"), QStringLiteral("C:\\B"), QStringLiteral("C:\\C"));
        QCOMPARE(m_page->firebirdRow()->path(), QStringLiteral("C:\\A\\Program\\Firebird"));
        // The Firebird row cannot be edited or browsed, as its path follows from the program row.
        QVERIFY(m_page->firebirdRow()->isReadOnly());
        QVERIFY(!m_page->firebirdRow()->browseButton()->isEnabled());

        m_page->show();
        VdLineEdit* edit = m_page->programRow()->lineEdit();
        edit->setFocus();
        // The cursor goes to the end without selecting, so the key is appended: "C:\A" becomes
        // "C:\AX" and is not replaced.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("X"));
        // Not on every key...
        QCOMPARE(m_page->firebirdRow()->path(), QStringLiteral("C:\\A\\Program\\Firebird"));
        // ...but once the user has stopped typing.
        QTRY_COMPARE(m_page->firebirdRow()->path(), QStringLiteral("C:\\AX\\Program\\Firebird"));

        // Leaving the field ends a pending edit at once.
        QTest::keyClicks(edit, QStringLiteral("Y"));
        // The signal is sent by hand in place of a real change of focus. The comparison after it
        // does not wait, so it fails if the edit is still left to the delay.
        Q_EMIT edit->editingFinished();
        QCOMPARE(m_page->firebirdRow()->path(), QStringLiteral("C:\\AXY\\Program\\Firebird"));
    }

    // A chosen folder reaches the Firebird row at once, without the delay that typing has. The
    // second choosePath() finds no queued answer, which counts as cancelled.
    void browseSetsPath()
    {
        enterWith(QStringLiteral("C:\\A"), QStringLiteral("C:\\B"), QStringLiteral("C:\\C"));
        VdDialogService::instance().pushAnswer(QStringLiteral("D:\\Chosen"));
        m_page->programRow()->choosePath();
        QCOMPARE(m_page->programRow()->path(), QStringLiteral("D:\\Chosen"));
        QCOMPARE(m_page->firebirdRow()->path(), QStringLiteral("D:\\Chosen\\Program\\Firebird"));
        QCOMPARE(VdDialogService::instance().shown().first().title, QStringLiteral("Choose directory"));
        // Cancelled: nothing changes.
        m_page->programRow()->choosePath();
        QCOMPARE(m_page->programRow()->path(), QStringLiteral("D:\\Chosen"));
    }

    void demoServerMode()
    {
        VdApplication::instance()->setOptions({QStringLiteral("Setup"), QStringLiteral("/DemoServer=C:\\Demo")});
        // init() made its page before this option was set, so a new one is needed.
        makePage();
        m_page->enterPage();
        // The demo folder is a parent: the product's name is appended to it.
        QCOMPARE(m_page->programRow()->path(), QStringLiteral("C:\\Demo\\ValdorinOffice"));
        for (VdPathSelectionWidget* row : {m_page->programRow(), m_page->appDataRow(), m_page->databaseRow()}) {
            QVERIFY(row->isReadOnly());
            QVERIFY(!row->browseButton()->isEnabled());
        }
        QVERIFY(m_page->firebirdConfigWidget()->isReadOnly());

        // "Set directory to default" still resets the folders.
        m_page->programRow()->setPath(QStringLiteral("C:\\Elsewhere"));
        // The link is activated by its signal, not by a click. It has to work although the rows
        // are read-only for the user.
        Q_EMIT m_page->defaultPathLabel()->linkActivated(QString());
        QCOMPARE(m_page->programRow()->path(), QStringLiteral("C:\\Demo\\ValdorinOffice"));
        VdApplication::instance()->setOptions({});
    }

    // An instance counts as taken as soon as its program folder exists. The next number then goes
    // into all names together, with an underscore in the folder and the share but a hyphen in the
    // Firebird instance name.
    void defaultPathChoosesFreeInstance()
    {
        m_page->enterPage();
        QCOMPARE(m_page->programRow()->path(), QStringLiteral("C:\\Program Files\\ValdorinOffice"));
        // Meanwhile another installation took instance 0's folder.
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Program Files\\ValdorinOffice")));
        m_page->setDefaultPath();
        QCOMPARE(m_page->programRow()->path(), QStringLiteral("C:\\Program Files\\ValdorinOffice_1"));
        QCOMPARE(m_settings->programShare(), QStringLiteral("ValdorinProgram_1"));
        QCOMPARE(m_settings->firebirdInstanceName(), QStringLiteral("ValdorinOffice-1"));
    }

    // A click on "Set directory to default" resets the folders the user
    // changed.
    void defaultLinkClickResets()
    {
        m_page->show();
        m_page->enterPage();
        // The default is remembered from the page and not written out, so the test holds whichever
        // instance is chosen.
        const QString defaultProgram = m_page->programRow()->path();
        VdDialogService::instance().pushAnswer(QStringLiteral("D:\\Elsewhere"));
        m_page->programRow()->choosePath();
        QCOMPARE(m_page->programRow()->path(), QStringLiteral("D:\\Elsewhere"));
        QLabel* link = m_page->defaultPathLabel();
        // The label gets its final size only when the window is shown; before that the centre of
        // its rectangle might not lie on the link.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QCOMPARE(m_page->programRow()->path(), defaultProgram);
    }

    // A caption turned red by the validation turns back once its folder is
    // corrected; a row still wrong stays red.
    void correctedCaptionTurnsBack_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("appData");
        QTest::addColumn<int>("row");          // 0 program, 1 program data
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QStringList>("styles");
        // The umlaut is also part of the derived Firebird path, so that caption was red too and is
        // cleared together with the program caption.
        QTest::newRow("umlaut in the program folder")
            << "C:\\Inst\\Pr\u00f6gram" << "C:\\Inst\\AppData" << 0 << "C:\\Inst\\Program"
            << QStringList{QString(), QString(), QString(), QString()};
        // Here the Firebird folder had passed and its caption stays black, while the black
        // captions of program data and database go back to the empty style.
        QTest::newRow("program folder not empty")
            << "C:\\Full" << "C:\\Inst\\AppData" << 0 << "C:\\Inst\\Program"
            << QStringList{QString(), QString(), QString(), kBlack};
        QTest::newRow("other row still wrong")
            << "C:\\Full" << "C:\\Inst\\\u00c4rger" << 1 << "C:\\Inst\\AppData"
            << QStringList{kRed, QString(), QString(), kBlack};
    }

    void correctedCaptionTurnsBack()
    {
        QFETCH(QString, program);
        QFETCH(QString, appData);
        QFETCH(int, row);
        QFETCH(QString, corrected);
        QFETCH(QStringList, styles);
        // Written for all rows, though only those that start with "C:\Full" are refused because of
        // it.
        QVERIFY(writeFile(QStringLiteral("C:\\Full\\readme.txt"), "x"));
        enterWith(program, appData, QStringLiteral("D:\\Inst\\Database"));
        QVERIFY(!m_page->validatePage());
        // Makes sure a caption was red before the correction; otherwise the final comparison could
        // pass without anything having turned back.
        QVERIFY(captionStyles().contains(kRed));

        // The correction goes through the folder dialog, so it takes effect at once and the test
        // need not wait for the typing delay.
        VdDialogService::instance().pushAnswer(corrected);
        (row == 0 ? m_page->programRow() : m_page->appDataRow())->choosePath();
        QCOMPARE(captionStyles(), styles);
    }

    void captionsShareOneWidth()
    {
        m_page->enterPage();
        // "Firebird SQL Server:" is the longest of the four captions, so a width that holds it
        // holds the others. Equal minimum widths keep the path fields aligned.
        const int width = m_page->firebirdRow()->captionLabel()->width();
        QVERIFY(width >= m_page->firebirdRow()->captionWidth());
        for (VdPathSelectionWidget* row : {m_page->programRow(), m_page->appDataRow(), m_page->databaseRow()})
            QCOMPARE(row->captionLabel()->minimumWidth(), m_page->firebirdRow()->captionLabel()->minimumWidth());
        QCOMPARE(m_page->programRow()->caption(), QStringLiteral("Program:"));
        QCOMPARE(m_page->firebirdRow()->caption(), QStringLiteral("Firebird SQL Server:"));
    }
};

// As the class with Q_OBJECT is in this .cpp file, its moc output is included below, after the
// class.
VD_TEST_MAIN(TestChooseLocation)
#include "tst_chooselocation.moc"
