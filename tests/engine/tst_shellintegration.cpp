// The shell integration of an installation on the hosted machine: the file
// types and URL protocols (the whole table of values and log records), the
// shortcuts per setup type, variant and desktop scope, the documentation
// links named from the PDF manuals (hostile titles included), the removal of
// the recorded links, the program size and the text-control component.

#include "VdDialogService.h"
#include "VdFileLinkFunctions.h"
#include "VdSamplePdf.h"
#include "VdShellLinks.h"
#include "VdTestMain.h"
#include "VdTestProcessPage.h"
#include "VdTestWizard.h"
#include "WinActiveXRegistrar.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRegistry.h"

#include <QDirIterator>
#include <QtTest>
#include <memory>

namespace {

// The expected values below spell out C:\Suite\Program, the menu and the desktop folders as plain
// text. They must agree with what initSpecialFolders sets up on the hosted machine, and a change
// of kProgram also needs a change of the literal strings in the tests.
const QString kProgram = QStringLiteral("C:\\Suite\\Program");
const QString kMenu = QStringLiteral("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs");
const QString kCommonDesktop = QStringLiteral("C:\\Users\\Public\\Desktop");
const QString kUserDesktop = QStringLiteral("C:\\Users\\Administrator\\Desktop");

// Every link file of the machine: Windows path -> "target | arguments".
QMap<QString, QString> linksOfMachine()
{
    QMap<QString, QString> links;
    QDirIterator it(WinPath::toHost(QStringLiteral("C:\\")), {QStringLiteral("*.lnk")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString link = WinPath::toWindows(it.next());
        const auto values = ReadFileLink(link);
        links.insert(link, values.value(QStringLiteral("Target")) + QStringLiteral(" | ")
                               + values.value(QStringLiteral("Arguments")));
    }
    return links;
}

void writePdf(const QString& name, const VdSamplePdf::Info& info)
{
    // The manuals go into the German subfolder of Documentation, which is where documentationLinks
    // expects the link targets. A failing QVERIFY leaves only this helper: the calling test is
    // marked as failed but runs on.
    const QString folder = kProgram + QStringLiteral("\\Documentation\\German");
    QVERIFY(WinFileSystem::createDirectory(folder));
    QVERIFY(WinFileSystem::writeFileAtomic(folder + QLatin1Char('\\') + name, VdSamplePdf::document(info)));
}

} // namespace

// Apart from safeName, a test calls makePage first, then the page method under test, and reads the
// result back from the registry, the link files, the log records and the messages shown. init and
// cleanup run around each data row too, so a row must not count on what an earlier one left
// behind.
class TestShellIntegration : public QObject
{
    Q_OBJECT

    VdTestProcessRun m_run;
    // Plain pointers into objects held by m_run, refreshed by makePage. They are null until the
    // first makePage, so a test must call it before it touches them, and they must not be deleted
    // here.
    VdSettings* m_settings = nullptr;
    VdInstallLog* m_log = nullptr;
    VdTestProcessPage* m_page = nullptr;

    // Builds the page for one setup type and puts the settings and the log into the state the
    // tests start from. desktopScope is 1 for the common desktop, 2 for the user's desktop and 0
    // for no desktop links. The tests that change a folder or a path do so after this call,
    // because it sets these values itself.
    void makePage(VdSetupType type, int variant, int instance, int desktopScope)
    {
        // The page has to be made first: the three pointers are fetched from what this call leaves
        // in m_run.
        m_run.makePage(type);
        m_settings = m_run.settings.get();
        m_log = m_run.log.get();
        m_page = m_run.page.get();
        m_settings->initSpecialFolders();
        m_settings->setInstance(instance);
        m_settings->setInstallType(variant);
        m_settings->setDesktopLinkScope(desktopScope);
        m_settings->setProgramPath(kProgram);
        // The log's name carries the number even for instance 0 ("ValdorinOffice-0"), while the
        // menu folder and the links of instance 0 are expected without a suffix.
        m_log->setApplicationName(QStringLiteral("ValdorinOffice-%1").arg(instance));
    }

private Q_SLOTS:
    void initTestCase() { WinActiveXRegistrar::registerTool(); }
    // When start fails here, Qt Test does not run the test function, so no test works without its
    // machine.
    void init() { QVERIFY(m_run.start()); }
    void cleanup() { m_run.finish(); }

    // A value between quotes that holds a quotation mark (the files database
    // of a share's Workstation.ini, a program folder of a tampered record)
    // would end the quoting and add arguments of its own: the command is not
    // written, a warning names it, and nothing on the machine carries the
    // injected argument.
    void aQuoteInACommandValueIsRefused_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("files");
        // The value closes the quote, adds an argument and opens a new quote. Put between quotes
        // without a check it would give "C:\Suite\Program" /EVIL=injected "\vfh.exe", a command
        // whose quotes still balance, so counting them would not reveal it.
        const QString evil = QStringLiteral("C:\\Suite\\Program\" /EVIL=injected \"");
        const QString files = QStringLiteral("SERVER/3051:C:\\Data\\Files.fdb");
        // Only one of the two values is bad in a row, so the warning can be traced to it. The last
        // three rows vary the program folder alone, since their steps take no files database.
        QTest::newRow("files database of the file types") << "file types" << kProgram << files + QStringLiteral("\" /EVIL=injected \"");
        QTest::newRow("program folder of the file types") << "file types" << evil << files;
        QTest::newRow("program folder of the shortcuts") << "shortcuts" << evil << files;
        QTest::newRow("program folder of the services") << "services" << evil << files;
        QTest::newRow("program folder of the uninstall entry") << "uninstall entry" << evil << files;
    }

    void aQuoteInACommandValueIsRefused()
    {
        QFETCH(QString, step);
        QFETCH(QString, program);
        QFETCH(QString, files);
        makePage(VdSetupInstall, VdInstallComplete, 0, 1);
        // registerServices and registerApplication get no folder as an argument, so the value
        // under test is also put into the settings and the log, on top of the plain folder set by
        // makePage.
        m_settings->setProgramPath(program);
        m_log->setProgramPath(program);
        // Taken after the bad folder has been stored and before the step runs, so that the
        // comparison below looks only at what the step itself writes.
        const QMap<QString, QByteArray> before = VdTestWizard::treeOf(m_run.root->path());
        if (step == QLatin1String("file types"))
            m_page->registerFileExtentions(program, files);
        else if (step == QLatin1String("shortcuts"))
            m_page->createFileLinks(program);
        else if (step == QLatin1String("services"))
            m_page->registerServices(false);
        else
            m_page->registerApplication();

        const QMap<QString, QByteArray> after = VdTestWizard::treeOf(m_run.root->path());
        // Files that are the same as before are skipped, as the test's own preparation may hold
        // the bad value. A file that is new has no entry in the first snapshot and compares
        // against an empty array, so any new content is searched.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value())
                QVERIFY2(!it.value().contains("EVIL"), qPrintable(it.key()));
        }
        // Only warnings are collected; messages of another kind neither count nor fail the test.
        // Each step has to give at least one, and the file types exactly one, although several of
        // their commands use the program folder.
        QStringList warnings;
        for (const auto& shown : VdDialogService::instance().shown())
            if (shown.kind == VdDialogService::Kind::Warning)
                warnings << shown.text;
        QVERIFY2(warnings.size() >= 1, qPrintable(warnings.join(u'\n')));
        // The one warning has to quote the bad value itself: when the program folder is the plain
        // one, the files database is the bad value, otherwise the folder is. The icon key depends
        // on the folder alone and so exists only in the first row.
        if (step == QLatin1String("file types")) {
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(warnings.first().contains(program == kProgram ? files : program), qPrintable(warnings.first()));
            // A files database that cannot be quoted leaves out only its command.
            QCOMPARE(WinRegistry::keyExists(QStringLiteral("HKLM\\Software\\Classes\\vdofile\\DefaultIcon")),
                     program == kProgram);
        }
        // With a bad program folder no link at all may be left, neither in the menu nor on the
        // desktop. The links are read through ReadFileLink here and not searched as raw bytes.
        if (step == QLatin1String("shortcuts"))
            QVERIFY(linksOfMachine().isEmpty());
    }

    void fileTypesAndProtocols()
    {
        makePage(VdSetupInstall, VdInstallComplete, 0, 1);
        // A value of another program beside ours survives.
        QVERIFY(WinRegistry::setValue(QStringLiteral("HKCR\\.txt"), QString(), WinRegValue::string(QStringLiteral("txtfile"))));
        const QString files = QStringLiteral("SERVER/3051:C:\\Data\\Database\\Data\\Files.fdb");
        m_page->registerFileExtentions(kProgram, files);

        // Paths below HKCR, in the order in which the expected table lists them. Only the keys
        // named here are read, so a newly registered key has to be added to this list as well as
        // to the table, or its values go unchecked.
        const QStringList keys = {
            ".Mod", "RK.Symbol", "RK.Symbol\\DefaultIcon", ".Mac", "RK.Makro", "RK.Makro\\DefaultIcon", ".Qrw",
            ".Qrw\\ShellNew", "RK.Document", "RK.Document\\shell\\open\\command", "RK.Document\\DefaultIcon",
        };
        // Each value becomes one line of text, so a difference shows the whole entry. The default
        // value has an empty name and prints as "[]".
        QStringList written;
        for (const QString& key : keys) {
            // The names come straight from the key, so the lookup finds a value and can be
            // dereferenced. The three texts are filled in by a single arg call, in one pass, so
            // the "%1" inside a registered command stays as it is.
            for (const QString& name : WinRegistry::valueNames(QStringLiteral("HKCR\\") + key))
                written << QStringLiteral("HKCR\\%1 [%2] = %3")
                               .arg(key, name, WinRegistry::value(QStringLiteral("HKCR\\") + key, name)->data.toString());
        }
        for (const QString& key : {QStringLiteral("erp"), QStringLiteral("erp\\DefaultIcon"),
                                   QStringLiteral("erp\\shell\\open\\command"), QStringLiteral("vdofile"),
                                   QStringLiteral("vdofile\\DefaultIcon"), QStringLiteral("vdofile\\shell\\open\\command")}) {
            const QString full = QStringLiteral("HKLM\\Software\\Classes\\") + key;
            for (const QString& name : WinRegistry::valueNames(full))
                written << QStringLiteral("HKLM\\Software\\Classes\\%1 [%2] = %3")
                               .arg(key, name, WinRegistry::value(full, name)->data.toString());
        }
        // Order counts: first the order of the key lists, then the order in which valueNames
        // returns the names. The empty texts of NullFile and URL Protocol are values that must
        // exist, not gaps in the table.
        const QStringList expected = {
            "HKCR\\.Mod [] = RK.Symbol",
            "HKCR\\RK.Symbol [] = Valdorin CAD Symbol",
            "HKCR\\RK.Symbol\\DefaultIcon [] = C:\\Suite\\Program\\Winrk.exe,2",
            "HKCR\\.Mac [] = RK.Makro",
            "HKCR\\RK.Makro [] = Valdorin CAD Programmdatei",
            "HKCR\\RK.Makro\\DefaultIcon [] = C:\\Suite\\Program\\Winrk.exe,1",
            "HKCR\\.Qrw [] = RK.Document",
            "HKCR\\.Qrw\\ShellNew [NullFile] = ",
            "HKCR\\RK.Document [] = Valdorin CAD Zeichnung",
            "HKCR\\RK.Document\\shell\\open\\command [] = \"C:\\Suite\\Program\\Winrk.exe\" \"%1\"",
            "HKCR\\RK.Document\\DefaultIcon [] = C:\\Suite\\Program\\Winrk.exe,3",
            "HKLM\\Software\\Classes\\erp [] = URL:Valdorin Office protocol",
            "HKLM\\Software\\Classes\\erp [Source Filter] = {819F6B82-7778-4273-9BB0-A1EFE92AEC84}",
            "HKLM\\Software\\Classes\\erp [URL Protocol] = ",
            "HKLM\\Software\\Classes\\erp\\DefaultIcon [] = C:\\Suite\\Program\\ValdorinOffice.exe",
            "HKLM\\Software\\Classes\\erp\\shell\\open\\command [] = \"C:\\Suite\\Program\\ValdorinOffice.exe\" \"/URL=%1\"",
            "HKLM\\Software\\Classes\\vdofile [] = URL:Valdorin Office file database protocol",
            "HKLM\\Software\\Classes\\vdofile [Source Filter] = {BFB63414-E2B0-4C94-8183-E983D606F65E}",
            "HKLM\\Software\\Classes\\vdofile [URL Protocol] = ",
            "HKLM\\Software\\Classes\\vdofile\\DefaultIcon [] = C:\\Suite\\Program\\vfh.exe",
            "HKLM\\Software\\Classes\\vdofile\\shell\\open\\command [] = \"C:\\Suite\\Program\\vfh.exe\" load "
            "\"SERVER/3051:C:\\Data\\Database\\Data\\Files.fdb\" \"%1\"",
        };
        QCOMPARE(written, expected);

        // The log holds one record for each top key, in the order of registration and with the
        // long name of the root. Subkeys such as RK.Symbol\DefaultIcon have no record of their
        // own.
        QStringList recorded;
        for (const auto& entry : m_log->registryEntries())
            recorded << entry.path;
        QCOMPARE(recorded, (QStringList{
                               "HKEY_CLASSES_ROOT\\.Mod", "HKEY_CLASSES_ROOT\\RK.Symbol", "HKEY_CLASSES_ROOT\\.Mac",
                               "HKEY_CLASSES_ROOT\\RK.Makro", "HKEY_CLASSES_ROOT\\.Qrw", "HKEY_CLASSES_ROOT\\RK.Document",
                               "HKEY_LOCAL_MACHINE\\Software\\Classes\\erp", "HKEY_LOCAL_MACHINE\\Software\\Classes\\vdofile",
                           }));
        QCOMPARE(WinRegistry::value(QStringLiteral("HKCR\\.txt"), QString())->data.toString(), QStringLiteral("txtfile"));
    }

    void shortcuts_data()
    {
        // The enums travel as int and are cast back in the test, which spares them a registration
        // as Qt meta types.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("instance");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QStringList>("links");     // "<path> = <target> | <arguments>", sorted
        QTest::addColumn<QStringList>("recorded");  // the log's link records

        const QString office = QStringLiteral("\"C:\\Suite\\Program\\ValdorinOffice.exe\"");
        const QString boot = QStringLiteral("\"C:\\Suite\\Program\\ValdorinBootstrap.exe\"");
        const QString demoIni = QStringLiteral("/P=\"C:\\Suite\\Program\\WorkstationDemo.ini\"");
        const QString ini = QStringLiteral("/P=\"C:\\Suite\\Program\\Workstation.ini\"");
        const QString menu = kMenu + QStringLiteral("\\ValdorinOffice");
        // Builds the expected links of the manager programs. The suffix goes into the link name
        // ("-1" for instance 1, empty for instance 0), and backup adds the Backup Manager, which
        // the workstation row leaves out.
        const auto tools = [&](const QString& menuFolder, const QString& suffix, const QString& argument, bool backup) {
            QStringList l = {
                QStringLiteral("%1\\Valdorin Plug-in-Manager%2.lnk = \"C:\\Suite\\Program\\ValdorinPlugInManager.exe\" | %3")
                    .arg(menuFolder, suffix, argument),
                QStringLiteral("%1\\Valdorin Session Manager%2.lnk = \"C:\\Suite\\Program\\ValdorinSessionManager.exe\" | %3")
                    .arg(menuFolder, suffix, argument),
            };
            if (backup)
                l << QStringLiteral("%1\\Valdorin Backup Manager%2.lnk = \"C:\\Suite\\Program\\ValdorinBackupManager.exe\" | %3")
                         .arg(menuFolder, suffix, argument);
            return l;
        };

        // The start menu folder is recorded once as a whole, while the links on the desktop are
        // recorded one by one. The demo link's arguments end with a blank, which is part of the
        // expected text.
        QTest::newRow("complete, common desktop")
            << int(VdSetupInstall) << int(VdInstallComplete) << 0 << 1
            << (QStringList{menu + "\\ValdorinOffice.lnk = " + office + " | ",
                            menu + "\\ValdorinOffice Demomandant.lnk = " + office + " | " + demoIni + " ",
                            kCommonDesktop + "\\ValdorinOffice.lnk = " + office + " | ",
                            kCommonDesktop + "\\ValdorinOffice Demomandant.lnk = " + office + " | " + demoIni + " "}
                + tools(menu, "", "", true))
            << QStringList{menu, kCommonDesktop + "\\ValdorinOffice.lnk", kCommonDesktop + "\\ValdorinOffice Demomandant.lnk"};
        // A demo has no separate "Demomandant" link: its main link opens WorkstationDemo.ini
        // directly. The managers get the same argument, but without the blank at the end.
        QTest::newRow("demo, user's desktop")
            << int(VdSetupInstall) << int(VdInstallDemo) << 0 << 2
            << (QStringList{menu + "\\ValdorinOffice.lnk = " + office + " | " + demoIni + " ",
                            kUserDesktop + "\\ValdorinOffice.lnk = " + office + " | " + demoIni + " "}
                + tools(menu, "", demoIni, true))
            << QStringList{menu, kUserDesktop + "\\ValdorinOffice.lnk"};
        const QString menu1 = kMenu + QStringLiteral("\\ValdorinOffice-1");
        // A workstation starts ValdorinBootstrap.exe and passes the name of the instance with -id.
        // With scope 0 the menu folder is the only record.
        QTest::newRow("workstation of instance 1, no desktop")
            << int(VdSetupWorkstation) << int(VdInstallComplete) << 1 << 0
            << (QStringList{menu1 + "\\ValdorinOffice-1.lnk = " + boot + " | " + ini + " -id ValdorinOffice-1",
                            menu1 + "\\ValdorinOffice-1 Demomandant.lnk = " + boot + " | " + demoIni + " -id ValdorinOffice-1"}
                + tools(menu1, "-1", "", false))
            << QStringList{menu1};
        QTest::newRow("upgrade keeps the backup manager")
            << int(VdSetupUpgrade) << int(VdInstallUpgrade) << 0 << 0
            << (QStringList{menu + "\\ValdorinOffice.lnk = " + office + " | ",
                            menu + "\\ValdorinOffice Demomandant.lnk = " + office + " | " + demoIni + " "}
                + tools(menu, "", "", true))
            << QStringList{menu};
    }
    void shortcuts()
    {
        QFETCH(int, type);
        QFETCH(int, variant);
        QFETCH(int, instance);
        QFETCH(int, scope);
        QFETCH(QStringList, links);
        QFETCH(QStringList, recorded);
        makePage(VdSetupType(type), variant, instance, scope);

        m_page->createFileLinks(kProgram);

        QStringList made;
        const auto all = linksOfMachine();
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            made << it.key() + QStringLiteral(" = ") + it.value();
        // The map is ordered by path with regard to case and the expected list by hand, so both
        // are sorted in the same way. The log records are compared unsorted: the menu folder has
        // to come before the desktop links.
        links.sort(Qt::CaseInsensitive);
        made.sort(Qt::CaseInsensitive);
        QCOMPARE(made, links);
        QCOMPARE(m_log->fileLinks(), recorded);
        for (const QString& link : all.keys()) {
            QCOMPARE(ReadFileLink(link).value(QStringLiteral("WorkingDirectory")), kProgram);
            QCOMPARE(ReadFileLink(link).value(QStringLiteral("IconIndex")), QStringLiteral("0"));
        }
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void documentationLinks()
    {
        makePage(VdSetupInstall, VdInstallComplete, 0, 0);
        // This PDF has no title, so the link takes the file name. Only the last extension goes:
        // "Handbuch.2016.pdf" becomes "Handbuch.2016".
        writePdf(QStringLiteral("Handbuch.2016.pdf"), {});
        // Path names the subfolder below Documentation and Title the link, which gives
        // Handbücher\Kassenbuch.lnk.
        writePdf(QStringLiteral("Kasse.pdf"), {{QStringLiteral("Title"), QStringLiteral("Kassenbuch")},
                                              {QStringLiteral("Path"), QString::fromUtf8("Handbücher")}});
        // Title and folder try to leave the start menu.
        writePdf(QStringLiteral("Evil.pdf"),
                 {{QStringLiteral("Title"), QStringLiteral("..\\..\\..\\..\\Users\\Public\\Desktop\\Evil\a:*?")},
                  {QStringLiteral("Path"), QStringLiteral("C:\\Windows\\..\\..\\Autostart")}});
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Documentation\\German\\Readme.txt"), "not a PDF"));

        m_page->createFileLinks(kProgram);

        const QString docs = kMenu + QStringLiteral("\\ValdorinOffice\\Documentation");
        const QString german = kProgram + QStringLiteral("\\Documentation\\German\\");
        // In the third entry the drive and the ".." parts are dropped and the rest is joined with
        // " - ", so the path becomes the single folder "Windows - Autostart". In the title the
        // control character \a vanishes, and ":", "*" and "?" turn into the three underscores.
        // Readme.txt gets no link.
        QMap<QString, QString> expected = {
            {docs + QStringLiteral("\\Handbuch.2016.lnk"), german + QStringLiteral("Handbuch.2016.pdf | ")},
            {docs + QString::fromUtf8("\\Handbücher\\Kassenbuch.lnk"), german + QStringLiteral("Kasse.pdf | ")},
            {docs + QStringLiteral("\\Windows - Autostart\\Users - Public - Desktop - Evil___.lnk"),
             german + QStringLiteral("Evil.pdf | ")},
        };
        QMap<QString, QString> made;
        const auto all = linksOfMachine();
        // Keeps the links below Documentation and any link outside the start menu. The page was
        // made without desktop links, so a link out there could only come from a manual. The
        // program and manager links in the menu are left out.
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            if (it.key().startsWith(docs, Qt::CaseInsensitive) || !it.key().startsWith(kMenu, Qt::CaseInsensitive))
                made.insert(it.key(), it.value());
        QCOMPARE(made, expected);
    }

    void safeName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QString::fromUtf8("Handbuch für Einsteiger") << QString::fromUtf8("Handbuch für Einsteiger");
        // Nothing but parent steps and separators leaves an empty name, as does a bare drive root,
        // so a caller has to be ready for an empty result.
        QTest::newRow("parent folders") << QStringLiteral("../..\\..") << QString();
        QTest::newRow("drive and root") << QStringLiteral("C:\\") << QString();
        QTest::newRow("unc") << QStringLiteral("\\\\server\\share\\x") << QStringLiteral("server - share - x");
        // Tab and line feed separate words and become blanks, while the control character and the
        // text direction mark at the end leave no trace.
        QTest::newRow("control characters") << QStringLiteral("A\tB\nC\x01\u202E") << QStringLiteral("A B C");
        // A colon inside the text becomes an underscore like the other forbidden characters; in
        // the row "drive and root" the leading "C:" is dropped instead.
        QTest::newRow("forbidden characters") << QStringLiteral("a<b>c:d\"e|f?g*h") << QStringLiteral("a_b_c_d_e_f_g_h");
        QTest::newRow("trailing dots and blanks") << QStringLiteral("Kapitel. . ") << QStringLiteral("Kapitel");
        // Windows reserves device names even with an extension, so "con.txt" needs the prefix too.
        QTest::newRow("device name") << QStringLiteral("con.txt") << QStringLiteral("_con.txt");
        QTest::newRow("long") << QString(300, u'x') << QString(100, u'x');
    }
    void safeName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(VdShellLinks::safeName(text), name);
    }

    void unknownSpecialFoldersSkipTheirLinks()
    {
        makePage(VdSetupInstall, VdInstallComplete, 0, 1);
        writePdf(QStringLiteral("Kasse.pdf"), {{QStringLiteral("Title"), QStringLiteral("Kassenbuch")}});
        // Has to follow makePage, which runs initSpecialFolders. An empty text stands for a folder
        // that the system could not name.
        m_settings->setSpecialFolder(23, QString());
        m_settings->setSpecialFolder(25, QString());

        m_page->createFileLinks(kProgram);

        QVERIFY(linksOfMachine().isEmpty());
        // An empty menu folder joined with "\ValdorinOffice" would lead to the root of the drive,
        // so this folder must not appear. The manual written above brings no third warning.
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\ValdorinOffice")));
        QVERIFY(m_log->fileLinks().isEmpty());
        QCOMPARE(VdDialogService::instance().shown().size(), 2);
        for (const auto& shown : VdDialogService::instance().shown())
            QCOMPARE(shown.kind, VdDialogService::Kind::Warning);
    }

    void deleteFileLinksRemovesFilesOnly()
    {
        makePage(VdSetupUpgrade, VdInstallUpgrade, 0, 1);
        m_page->createFileLinks(kProgram);
        // This link lies beside the setup's own links but has no record, so it has to survive.
        // Gone.lnk is the opposite case: a record without a file, which must not stop the removal.
        const QString other = kCommonDesktop + QStringLiteral("\\Other.lnk");
        QVERIFY(CreateFileLink(QStringLiteral("C:\\x.exe"), other, 0, QString(), QString(), QString()));
        m_log->addFileLink(kCommonDesktop + QStringLiteral("\\Gone.lnk"));   // already removed by the user

        m_page->deleteFileLinks(m_log);

        QVERIFY(!WinFileSystem::exists(kCommonDesktop + QStringLiteral("\\ValdorinOffice.lnk")));
        QVERIFY(!WinFileSystem::exists(kCommonDesktop + QStringLiteral("\\ValdorinOffice Demomandant.lnk")));
        QVERIFY(WinFileSystem::isFile(other));
        // The menu folder is a recorded folder: it stays, with its links.
        QVERIFY(WinFileSystem::isFile(kMenu + QStringLiteral("\\ValdorinOffice\\ValdorinOffice.lnk")));
        // All records are dropped, including that of the menu folder, which stays on disk, and
        // that of the missing file. The heading is still the last line on the page, so nothing was
        // reported after it.
        QVERIFY(m_log->fileLinks().isEmpty());
        QCOMPARE(m_page->lines().last(), QStringLiteral("Delete file links..."));
    }

    // Only shortcuts of the setup go: a record may name any file.
    void deleteFileLinksRemovesShortcutsOnly_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<bool>("removed");
        // Place and file type both have to fit. The removed files lie on the common desktop, in
        // the menu or in the program folder and are a .lnk, .pdf or .url; evil.lnk fails by its
        // place and ValdorinOffice.exe by its type.
        QTest::newRow("shortcut on the desktop") << kCommonDesktop + QStringLiteral("\\Tool.lnk") << true;
        QTest::newRow("document link in the menu") << kMenu + QStringLiteral("\\ValdorinOffice\\Manual.pdf") << true;
        QTest::newRow("web link in the program folder") << kProgram + QStringLiteral("\\Help.url") << true;
        QTest::newRow("file in the windows folder") << QStringLiteral("C:\\Windows\\keep.txt") << false;
        QTest::newRow("another user's document") << QStringLiteral("C:\\Users\\Other\\Documents\\letter.doc") << false;
        QTest::newRow("another vendor's program") << QStringLiteral("C:\\Program Files\\OtherApp\\app.exe") << false;
        QTest::newRow("shortcut in the windows folder") << QStringLiteral("C:\\Windows\\evil.lnk") << false;
        QTest::newRow("shortcut on another user's desktop") << QStringLiteral("C:\\Users\\Other\\Desktop\\a.lnk") << false;
        // The path starts with the menu folder as text, but its five parent steps undo
        // ProgramData, Microsoft, Windows, Start Menu and Programs. It ends at
        // C:\Windows\evil.lnk, so a comparison of the bare beginning would accept it.
        QTest::newRow("parent path out of the menu")
            << kMenu + QStringLiteral("\\..\\..\\..\\..\\..\\Windows\\evil.lnk") << false;
        QTest::newRow("program in the program folder") << kProgram + QStringLiteral("\\ValdorinOffice.exe") << false;
    }

    void deleteFileLinksRemovesShortcutsOnly()
    {
        QFETCH(QString, recorded);
        QFETCH(bool, removed);
        makePage(VdSetupUpgrade, VdInstallUpgrade, 0, 1);
        // The file is created where the path really leads, while the log gets the text as
        // recorded, parent steps included. The message has to quote that recorded text.
        const QString file = WinPath::clean(recorded);
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(file)) && WinFileSystem::writeFileAtomic(file, "keep"));
        m_log->addFileLink(recorded);

        m_page->deleteFileLinks(m_log);

        QCOMPARE(!WinFileSystem::exists(file), removed);
        // A refusal gives exactly one message, a removal none.
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), removed ? 0 : 1);
        if (!removed)
            QVERIFY2(shown.first().text.contains(QStringLiteral("The recorded link '%1' was not removed").arg(recorded)),
                     qPrintable(shown.first().text));
    }

    void programSize_data()
    {
        QTest::addColumn<int>("bytes");     // -1: no folder
        QTest::addColumn<qint64>("estimated");
        // The size is kept in whole KiB, rounded down: 1023 bytes give 0, and 3 * 1024 + 5 = 3077
        // bytes give 3.
        QTest::newRow("1023 bytes") << 1023 << qint64(0);
        QTest::newRow("3 KiB and a bit") << 3 * 1024 + 5 << qint64(3);
        // Without any bytes to count the earlier value stays, whether the folder is empty or
        // missing.
        QTest::newRow("empty folder") << 0 << qint64(77);
        QTest::newRow("missing folder") << -1 << qint64(77);
    }
    void programSize()
    {
        QFETCH(int, bytes);
        QFETCH(qint64, estimated);
        makePage(VdSetupInstall, VdInstallComplete, 0, 1);
        // 77 marks the value as untouched. It differs from the computed results, so a 0 that was
        // really written can be told from no change.
        m_log->setEstimatedSize(77);
        if (bytes >= 0) {
            QVERIFY(WinFileSystem::createDirectory(kProgram + QStringLiteral("\\Sub")));
            if (bytes > 0) {
                // The bytes are spread over the folder and its subfolder: for 3077 bytes a.bin
                // gets 3076 and b.bin the last one.
                QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\a.bin"), QByteArray(bytes - 1, 'a')));
                QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\Sub\\b.bin"), "b"));
            }
        }
        m_page->detectSizeOfProgramAndSetToInstallLog(kProgram);
        QCOMPARE(m_log->estimatedSize(), estimated);
    }

    void textControlComponent()
    {
        makePage(VdSetupInstall, VdInstallComplete, 0, 1);
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        // The component is a small text whose DllRegisterServer section names the class and the
        // ProgID. After the call the InprocServer32 key of that class must hold the full path of
        // the file.
        QVERIFY(WinFileSystem::writeFileAtomic(kProgram + QStringLiteral("\\tx4ole13.ocx"),
                                               "[DllRegisterServer]\r\nCLSID={4A322A98-9B91-4DAE-BCA3-AEA7B7A6F461}\r\n"
                                               "ProgID=TX.TextControl.13\r\n"));
        m_page->registerTxTextControl(kProgram);
        QCOMPARE(WinRegistry::value(QStringLiteral("HKCR\\CLSID\\{4A322A98-9B91-4DAE-BCA3-AEA7B7A6F461}\\InprocServer32"),
                                    QString())
                     ->data.toString(),
                 kProgram + QStringLiteral("\\tx4ole13.ocx"));
        // The call leaves the process in the program folder. QDir reports the path of the host, so
        // the Windows path is translated before comparing.
        QCOMPARE(QDir::currentPath(), WinPath::toHost(kProgram));
        // Without the component nothing is registered and nothing is shown.
        QVERIFY(WinFileSystem::removeFile(kProgram + QStringLiteral("\\tx4ole13.ocx")));
        // Clears what the first call registered; otherwise the check below could not tell whether
        // the second call wrote anything.
        WinRegistry::removeKey(QStringLiteral("HKCR\\CLSID"));
        m_page->registerTxTextControl(kProgram);
        QVERIFY(!WinRegistry::keyExists(QStringLiteral("HKCR\\CLSID")));
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc file has to be included here, after the
// class.
VD_TEST_MAIN(TestShellIntegration)
#include "tst_shellintegration.moc"
