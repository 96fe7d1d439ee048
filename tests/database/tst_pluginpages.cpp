// The plug-in pages after a first installation: the choice of the offered
// plug-ins, a failed connection that aborts the wizard, and the start
// project whose names from the setup's ini file must stay inside their
// folders.

#include "VdBasePage.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdPlugInImportWin.h"
#include "VdPlugInInstallPage.h"
#include "VdPlugInPage.h"
#include "VdSettings.h"
#include "VdTestDialogs.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kAppData = QStringLiteral("C:\\Suite\\AppData");
// All four %1 markers are filled by one arg(id), because arg replaces every occurrence of the
// lowest-numbered marker: "A" gives Id=A, Name=A rows and VALUES ('A', 'A'). MATCHING makes a
// second run update the row instead of adding another.
const QByteArray kPlugIn = "[Valdorin Plug-in]\nFormat=1\nId=%1\nName=%1 rows\nVersion=1\n[SQL]\n"
                           "UPDATE OR INSERT INTO prj_template (template_key, caption) VALUES ('%1', '%1') "
                           "MATCHING (template_key);\n";

// Members are destroyed in reverse order, so the settings go first and the system root last. A
// test must create its page after the fixture: the page takes the addresses of settings, texts and
// log and has to be gone before them.
struct Fixture
{
    VdTestSystemRoot root;
    VdWizardTexts texts;
    VdInstallLog log{QStringLiteral("6.4")};
    std::unique_ptr<VdSettings> settings;

    Fixture()
    {
        // The dialog service is one shared instance, so whatever an earlier test left in it is
        // dropped before this test starts.
        VdDialogService::instance().clear();
        settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                VdSetupInstall, false);
        settings->setProgramPath(kProgram);
        settings->setAppDataPath(kAppData);
        settings->setDatabasePath(QStringLiteral("C:\\Suite\\Database"));
        settings->setServer(false);
    }

    // The relative path may name a sub-folder such as Common\A.pli; its parent is created before
    // the file is written. False means that one of the two steps failed.
    static bool plugIn(const QString& relative, const QString& id)
    {
        const QString path = kProgram + QStringLiteral("\\Import\\Plug-ins\\") + relative;
        return WinFileSystem::createDirectory(WinPath::parent(path))
               && WinFileSystem::writeFileAtomic(path, QString::fromLatin1(kPlugIn).arg(id).toUtf8());
    }
};

} // namespace

class TestPlugInPages : public QObject
{
    Q_OBJECT

private slots:
    void offersTheValidPlugInsAndKeepsTheChoice()
    {
        Fixture f;
        QVERIFY(Fixture::plugIn(QStringLiteral("Common\\A.pli"), QStringLiteral("A")));
        QVERIFY(Fixture::plugIn(QStringLiteral("Projects\\B.pli"), QStringLiteral("B")));
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Import\\Plug-ins\\Broken.pli"), "junk"));
        VdPlugInPage page(true, f.settings.get(), &f.texts, &f.log, QString(), QString(), nullptr);
        QSignalSpy rename(&page, &VdBasePage::triggerRenameNextButton);
        page.enterPage();
        QTRY_VERIFY(!page.importWin()->isReading());
        QCOMPARE(page.importWin()->offeredCount(), 2);
        QCOMPARE(rename.last().first().value<NextButtonTyp>(), NextButtonInstall);
        auto* list = page.importWin()->findChild<QListWidget*>();
        QVERIFY(list);
        list->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(page.validatePage());
        QCOMPARE(f.settings->plugIns(), QStringList{kProgram + QStringLiteral("\\Import\\Plug-ins\\Projects\\B.pli")});
    }

    // Nothing in the folder, or the demo version, which imports none: the
    // page offers nothing and says so.
    void saysSoWhenNoPlugInIsOffered_data()
    {
        QTest::addColumn<bool>("plugInsInFolder");
        QTest::addColumn<int>("installType");
        QTest::newRow("none in the folder") << false << int(VdInstallComplete);
        QTest::newRow("demo version") << true << int(VdInstallDemo);
    }

    void saysSoWhenNoPlugInIsOffered()
    {
        QFETCH(bool, plugInsInFolder);
        QFETCH(int, installType);
        Fixture f;
        f.settings->setInstallType(installType);
        if (plugInsInFolder) {
            QVERIFY(Fixture::plugIn(QStringLiteral("Common\\A.pli"), QStringLiteral("A")));
            QVERIFY(Fixture::plugIn(QStringLiteral("Projects\\B.pli"), QStringLiteral("B")));
        }
        VdPlugInPage page(true, f.settings.get(), &f.texts, &f.log, QString(), QString(), nullptr);
        QSignalSpy rename(&page, &VdBasePage::triggerRenameNextButton);
        page.show();
        page.enterPage();
        QTRY_VERIFY(!page.importWin()->isReading());
        QCOMPARE(page.importWin()->offeredCount(), 0);
        QCOMPARE(rename.last().first().value<NextButtonTyp>(), NextButtonNext);
        bool said = false;
        for (QLabel* label : page.importWin()->findChildren<QLabel*>())
            said |= label->isVisible() && label->text().startsWith(QStringLiteral("No plug-ins are offered"));
        QVERIFY(said);
        QVERIFY(page.validatePage());
        QVERIFY(f.settings->plugIns().isEmpty());
    }

    // The folder is read without blocking the window: the page waits with
    // Next until the list is complete. No link below the folder is followed
    // (a loop, a folder or a plug-in elsewhere), no file over 16 MB is read;
    // a warning names each.
    void linksAndLargeFilesAreNotOffered_data()
    {
        QTest::addColumn<QString>("name");   // below Import\Plug-ins
        QTest::addColumn<QString>("kind");
        QTest::newRow("a loop") << QStringLiteral("Loop") << QStringLiteral("loop");
        QTest::newRow("a folder elsewhere") << QStringLiteral("Other") << QStringLiteral("folder");
        QTest::newRow("a plug-in elsewhere") << QStringLiteral("X.pli") << QStringLiteral("file");
        QTest::newRow("a file over 16 MB") << QStringLiteral("Big.pli") << QStringLiteral("large");
    }

    void linksAndLargeFilesAreNotOffered()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        Fixture f;
        const QString folder = kProgram + QStringLiteral("\\Import\\Plug-ins");
        QVERIFY(Fixture::plugIn(QStringLiteral("A.pli"), QStringLiteral("A")));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Other")));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Other\\X.pli"),
                                               QString::fromLatin1(kPlugIn).arg(QStringLiteral("X")).toUtf8()));
        const QString path = WinPath::join(folder, name);
        const QString host = WinPath::toHost(folder) + QLatin1Char('/') + name;
        if (kind == QLatin1String("large")) {
            QFile big(host);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.write(QString::fromLatin1(kPlugIn).arg(QStringLiteral("Big")).toUtf8()) > 0);
            QVERIFY(big.resize(VdPlugInImportWin::MaxFileSize + 1));
        } else {
            const QString target = kind == QLatin1String("loop")     ? folder
                                   : kind == QLatin1String("folder") ? QStringLiteral("C:\\Other")
                                                                     : QStringLiteral("C:\\Other\\X.pli");
            QVERIFY(QFile::link(WinPath::toHost(target), host));
        }

        VdPlugInPage page(true, f.settings.get(), &f.texts, &f.log, QString(), QString(), nullptr);
        QSignalSpy next(&page, &VdBasePage::changeNextButton);
        page.enterPage();
        // Back at once, still reading, with Next off until the list is there.
        QVERIFY(page.importWin()->isReading());
        QCOMPARE(next.last().first().toBool(), false);
        QVERIFY(!page.validatePage());
        QTRY_VERIFY(!page.importWin()->isReading());
        QCOMPARE(next.last().first().toBool(), true);

        QCOMPARE(page.importWin()->offeredCount(), 1);
        QVERIFY(page.validatePage());
        QCOMPARE(f.settings->plugIns(), QStringList{WinPath::join(folder, QStringLiteral("A.pli"))});
        const QStringList shown = VdTestDialogs::shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QLatin1Char('\'') + path + QLatin1Char('\'')), qPrintable(shown.first()));
    }

    void failedConnectionAbortsTheWizard()
    {
        Fixture f;
        QVERIFY(Fixture::plugIn(QStringLiteral("A.pli"), QStringLiteral("A")));
        // The choice is put straight into the settings, as the plug-in page would have left it, so
        // the install page has something that needs the database.
        f.settings->setPlugIns({kProgram + QStringLiteral("\\Import\\Plug-ins\\A.pli")});
        // No server answers on this port.
        f.settings->setFirebirdServicePort(1);
        VdPlugInInstallPage page(true, f.settings.get(), &f.texts, &f.log, QString(), QString(), nullptr);
        QSignalSpy abort(&page, &VdBasePage::triggerAbortInstall);
        QSignalSpy next(&page, &VdBasePage::triggerNextPage);
        page.enterPage();
        // No event loop runs between enterPage and these checks, so the page has to try the
        // connection and give up within the call.
        QCOMPARE(abort.count(), 1);
        QCOMPARE(next.count(), 0);
        QCOMPARE(VdTestDialogs::shownTexts().size(), 1);
        // Only the end of the recorded text is compared; what stands before the bar is left open.
        QVERIFY(VdTestDialogs::shownTexts().first().endsWith(QStringLiteral("| Failed to connect to Database.")));
    }

    // A plug-in's name and the libraries' texts are shown as they are, also
    // with markup in them.
    void detailLogShowsNamesAsText()
    {
        Fixture f;
        VdPlugInInstallPage page(true, f.settings.get(), &f.texts, &f.log, QString(), QString(), nullptr);
        const QString name = QStringLiteral("Importing <b>Rows</b> <img src=\"x\"> &amp; (version 1)");
        page.setText(name.toLatin1().constData());
        page.setTextAndValue("Symbol <i>PRJ</i>", 1);
        QCOMPARE(page.detailsLog()->toPlainText(), name + QStringLiteral("\nSymbol <i>PRJ</i>"));
        bool shown = false;
        for (QLabel* label : page.findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Symbol <i>PRJ</i>")) {
                shown = true;
                QCOMPARE(label->textFormat(), Qt::PlainText);
            }
        }
        QVERIFY(shown);
    }

    void containedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("contained");
        QTest::newRow("plain") << "Start" << true;
        QTest::newRow("sub-folder") << "Samples\\Start" << true;
        // Two dots inside a longer name do not lead to the parent, so a plain search for ".."
        // would wrongly refuse this one.
        QTest::newRow("dots in a name") << "Start..old" << true;
        QTest::newRow("parent") << "..\\..\\Windows" << false;
        // One step down and two up ends above the folder. The row also shows that forward slashes
        // have to count as separators.
        QTest::newRow("parent with slash") << "Samples/../../x" << false;
        QTest::newRow("drive") << "C:\\Windows" << false;
        // Without a backslash after the colon, Windows resolves the path against the current
        // folder of drive C, which also leads out of the intended folder.
        QTest::newRow("drive relative") << "C:Windows" << false;
        QTest::newRow("root") << "\\Windows" << false;
        QTest::newRow("share") << "\\\\evil\\share" << false;
        QTest::newRow("empty") << "" << false;
    }

    void containedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, contained);
        QCOMPARE(VdPlugInInstallPage::isContainedName(name), contained);
    }

    void startProject_data()
    {
        QTest::addColumn<QString>("startProject");
        QTest::addColumn<QString>("importProject");
        QTest::addColumn<bool>("imported");
        // Start names the folder below Projects and Start.vdp the file below Import. Each of the
        // two other rows breaks just one of these names, so each check is proved by itself.
        QTest::newRow("names inside their folders") << "Start" << "Start.vdp" << true;
        QTest::newRow("start project outside") << "..\\..\\Windows" << "Start.vdp" << false;
        QTest::newRow("import file outside") << "Start" << "C:\\Secret\\Start.vdp" << false;
    }

    void startProject()
    {
        QFETCH(QString, startProject);
        QFETCH(QString, importProject);
        QFETCH(bool, imported);
        Fixture f;
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        for (const QString& name : {QStringLiteral("project.dll"), QStringLiteral("zp.dll")})
            QVERIFY(WinFileSystem::writeFileAtomic(WinPath::join(kProgram, name), "MZ"));
        QVERIFY(WinFileSystem::createDirectory(kProgram + QStringLiteral("\\Import")));
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Import\\Start.vdp"), "project"));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Secret")));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Secret\\Start.vdp"), "secret"));
        // The demo version imports no plug-ins; the refresh finds no database
        // and goes on.
        f.settings->setInstallType(VdInstallDemo);
        f.settings->setStartProject(startProject);
        f.settings->setImportProject(importProject);
        VdPlugInInstallPage page(true, f.settings.get(), &f.texts, &f.log, QString(), QString(), nullptr);
        QSignalSpy next(&page, &VdBasePage::triggerNextPage);
        page.enterPage();
        QCOMPARE(next.count(), 1);
        QCOMPARE(WinFileSystem::isFile(kAppData + QStringLiteral("\\Projects\\Start\\Start.vdp")), imported);
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Windows\\Start.vdp")));
        // The refresh finds no database: the last warning says so.
        const QStringList shown = VdTestDialogs::shownTexts();
        QCOMPARE(shown.size(), imported ? 1 : 2);
        QVERIFY2(shown.last().contains(QStringLiteral("The databases were not prepared completely:")),
                 qPrintable(shown.last()));
        if (!imported)
            QVERIFY(shown.first().contains(QStringLiteral("The start project is not imported")));
    }

    // What the project libraries could not do is named in one warning, and
    // the wizard still moves on.
    void unpreparedDatabasesAreNamed_data()
    {
        QTest::addColumn<bool>("libraries");
        QTest::addColumn<QStringList>("failures");
        const QString data = QStringLiteral("localhost/1:C:\\Suite\\Database\\Data\\Data1.fdb: ");
        const QString demo = QStringLiteral("localhost/1:C:\\Suite\\Database\\Demo\\Data1.fdb: ");
        QStringList unreachable;
        for (const QString& database : {data, demo})
            unreachable << database + QStringLiteral("The symbol table could not be refreshed.")
                        << database + QStringLiteral("The business year could not be refreshed.")
                        << database + QStringLiteral("The project paths could not be refreshed.");
        QTest::newRow("databases not reachable")
            << true << unreachable;
        QTest::newRow("no project libraries")
            << false
            << QStringList{data + QStringLiteral("The project library zp.dll could not be loaded."),
                           demo + QStringLiteral("The project library zp.dll could not be loaded."),
                           QStringLiteral("Start project Start: The project libraries project.dll and zp.dll could "
                                          "not be loaded.")};
    }

    void unpreparedDatabasesAreNamed()
    {
        QFETCH(bool, libraries);
        QFETCH(QStringList, failures);
        Fixture f;
        QVERIFY(WinFileSystem::createDirectory(kProgram + QStringLiteral("\\Import")));
        if (libraries) {
            for (const QString& name : {QStringLiteral("project.dll"), QStringLiteral("zp.dll")})
                QVERIFY(WinFileSystem::writeFileAtomic(WinPath::join(kProgram, name), "MZ"));
        } else {
            QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Import\\Start.vdp"), "project"));
            f.settings->setStartProject(QStringLiteral("Start"));
            f.settings->setImportProject(QStringLiteral("Start.vdp"));
        }
        // No server answers on this port.
        f.settings->setFirebirdServicePort(1);
        f.settings->setInstallType(VdInstallDemo);
        VdPlugInInstallPage page(true, f.settings.get(), &f.texts, &f.log, QString(), QString(), nullptr);
        QSignalSpy next(&page, &VdBasePage::triggerNextPage);
        page.enterPage();
        QCOMPARE(next.count(), 1);
        const auto& shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Warning);
        QString expected = QStringLiteral("The databases were not prepared completely:<ul>");
        for (const QString& failure : std::as_const(failures))
            expected += QStringLiteral("<li>") + failure.toHtmlEscaped() + QStringLiteral("</li>");
        QCOMPARE(shown.first().text, expected + QStringLiteral("</ul>"));
    }
};

VD_TEST_MAIN(TestPlugInPages)
#include "tst_pluginpages.moc"
