// The workstation installation page between two hosted machines: a server
// that shares its program folder and a workstation that reaches it by the
// server's computer name. Setup, update over a file in use, shares that
// cannot be used, and the workstation directory.

#include "VdDialogService.h"
#include "VdTestMain.h"
#include "VdTestServerShare.h"
#include "VdTestWizard.h"
#include "VdTestWorkstationRun.h"
#include "VdWorkstationInstallPage.h"
#include "WinAccessRights.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"

#include <QSet>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

const QString kLocalProgram = QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice\\Program");
const QString kWorkstationDirectory = QStringLiteral("C:\\Program Files\\ValdorinOffice");
const QString kUninstallKey =
    QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
const QString kFileCommand = QStringLiteral("HKLM\\Software\\Classes\\vdofile\\shell\\open\\command");

// Relative paths of the files below a folder (Windows path).
QSet<QString> filesBelow(const QString& folder, const QString& prefix = QString())
{
    QSet<QString> result;
    for (const QString& name : WinFileSystem::entries(folder)) {
        const QString path = WinPath::join(folder, name);
        const QString relative = prefix.isEmpty() ? name : prefix + QLatin1Char('\\') + name;
        if (WinFileSystem::isDirectory(path))
            result += filesBelow(path, relative);
        else
            result.insert(relative);
    }
    return result;
}

QString registryText(const QString& key, const QString& name)
{
    const auto value = WinRegistry::value(key, name);
    return value ? value->data.toString() : QString();
}

} // namespace

class TestWorkstationInstallPage : public QObject
{
    Q_OBJECT

private:
    VdTestWorkstationRun<VdWorkstationInstallPage> m_run;

    // A fresh page of the given run on the workstation, aimed at `share`.
    void makePage(VdSetupType type, const QString& share)
    {
        m_run.makePage(type);
        m_run.settings->setServerShare(share);
    }

    // A new workstation setup as the share page leaves it: the databases
    // read from the share's Workstation.ini.
    void runSetup()
    {
        makePage(VdSetupWorkstation, VdTestServerShare::share());
        m_run.settings->setMainDatabaseFile(VdTestServerShare::mainDatabase());
        m_run.settings->setFilesDatabaseFile(VdTestServerShare::filesDatabase());
        m_run.page->enterPage();
        QCoreApplication::processEvents();
    }

    QStringList lines() const
    {
        return m_run.page->detailLog()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList shownTexts(VdDialogService::Kind kind) const
    {
        QStringList texts;
        for (const auto& shown : VdDialogService::instance().shown())
            if (shown.kind == kind)
                texts << shown.text;
        return texts;
    }

private slots:
    void init()
    {
        QVERIFY(m_run.start());
    }

    void cleanup()
    {
        m_run.finish();
    }

    // The local program folder is the share without what only the server
    // runs; shortcuts, file types and the uninstall entry point at this
    // workstation, its Workstation.ini at the server's databases.
    void setupCopiesTheShareWithoutTheServerParts()
    {
        runSetup();
        QVERIFY2(shownTexts(VdDialogService::Kind::Warning).isEmpty(),
                 qPrintable(shownTexts(VdDialogService::Kind::Warning).join(QLatin1Char('\n'))));
        QCOMPARE(lines().last(), QStringLiteral("Finished"));
        QVERIFY(lines().contains(QStringLiteral("Update: ") + kLocalProgram + QStringLiteral("\\VdCore.dll")));

        const QStringList delivered = VdTestServerShare::workstationFiles();
        const QSet<QString> expected(delivered.begin(), delivered.end());
        QCOMPARE(filesBelow(kLocalProgram), expected);
        QCOMPARE(m_run.settings->workstationProgramPath(), QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice"));
        QVERIFY(VdTestSystemRoot::fileBytes(kLocalProgram + QStringLiteral("\\Workstation.ini"))
                    .contains(VdTestServerShare::filesDatabase().toLatin1()));

        QVERIFY(WinFileSystem::isFile(kWorkstationDirectory + QStringLiteral("\\WorkstationUninstall.exe")));
        QVERIFY(WinFileSystem::isFile(kWorkstationDirectory + QStringLiteral("\\ValdorinOffice.ico")));
        QVERIFY(WinRegistry::keyExists(kUninstallKey));
        QCOMPARE(registryText(kUninstallKey, QStringLiteral("ServerShare")), VdTestServerShare::share());

        const QString command = registryText(kFileCommand, QString());
        QVERIFY2(command.startsWith(QLatin1Char('"') + kLocalProgram + QLatin1Char('\\')), qPrintable(command));
        QVERIFY2(command.contains(QStringLiteral(" load \"%1\"").arg(VdTestServerShare::filesDatabase())),
                 qPrintable(command));

        QStringList links;
        for (const QString& link : m_run.log->fileLinks())
            if (link.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
                links << link;
        QVERIFY(!links.isEmpty());
        for (const QString& link : links)
            QVERIFY2(WinFileSystem::isFile(link), qPrintable(link));
        QVERIFY(m_run.log->fileLinks().contains(m_run.settings->workstationProgramPath()));

        // The server is untouched.
        m_run.machines->onServer([] {
            QVERIFY(WinFileSystem::isFile(VdTestServerShare::serverProgram() + QStringLiteral("\\Uninstall.exe")));
            QVERIFY(!WinRegistry::keyExists(kUninstallKey));
        });
    }

    // A file changed on the server replaces the workstation's copy; one the
    // workstation holds open is renamed aside and goes at the next reboot.
    // The update reads the files database from the share.
    void updateReplacesAFileInUse()
    {
        runSetup();
        QVERIFY(m_run.machines->writeOnServer(QStringLiteral("VdCore.dll"), "new core"));
        QVERIFY(m_run.machines->writeOnServer(QStringLiteral("Plugins\\Reports\\Invoice.rpt"), "new report"));
        const QString inUse = kLocalProgram + QStringLiteral("\\VdCore.dll");
        WinFileSystem::setInUse(inUse, true);
        VdDialogService::instance().clear();

        makePage(VdSetupWorkstationUpdate, VdTestServerShare::share());
        QVERIFY(m_run.settings->filesDatabaseFile().isEmpty());
        m_run.settings->setProgramPath(kWorkstationDirectory);
        m_run.page->enterPage();
        QCoreApplication::processEvents();

        QVERIFY(shownTexts(VdDialogService::Kind::Warning).isEmpty());
        QCOMPARE(VdTestSystemRoot::fileBytes(inUse), QByteArray("new core"));
        QCOMPARE(VdTestSystemRoot::fileBytes(kLocalProgram + QStringLiteral("\\Plugins\\Reports\\Invoice.rpt")),
                 QByteArray("new report"));
        const QString aside = inUse + QStringLiteral(".del");
        QCOMPARE(VdTestSystemRoot::fileBytes(aside), QByteArray("server VdCore.dll"));
        bool scheduled = false;
        for (const auto& move : WinRebootMoves::pending())
            scheduled = scheduled || (WinPath::same(move.first, aside) && move.second.isEmpty());
        QVERIFY(scheduled);

        const QString command = registryText(kFileCommand, QString());
        QVERIFY2(command.contains(QStringLiteral(" load \"%1\"").arg(VdTestServerShare::filesDatabase())),
                 qPrintable(command));
        QVERIFY(!command.contains(QStringLiteral("load \"\"")));
        // The emptied record names the kept local folder again, for the
        // uninstallation.
        QVERIFY(m_run.log->fileLinks().contains(m_run.settings->workstationProgramPath()));
    }

    // A share that cannot be used is a warning that names the local folder;
    // the rest of the run still takes place.
    void unusableShareIsReported_data()
    {
        QTest::addColumn<QString>("share");
        QTest::newRow("unknown server") << QStringLiteral("\\\\NOSUCHHOST\\ValdorinProgram");
        QTest::newRow("unknown share") << QStringLiteral("\\\\SERVER1\\NoSuchShare");
        QTest::newRow("folder missing on the share") << QStringLiteral("\\\\SERVER1\\ValdorinProgram\\Missing");
    }

    void unusableShareIsReported()
    {
        QFETCH(QString, share);
        makePage(VdSetupWorkstation, share);
        m_run.settings->setFilesDatabaseFile(VdTestServerShare::filesDatabase());
        m_run.page->enterPage();
        QCoreApplication::processEvents();

        const QStringList warnings = shownTexts(VdDialogService::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(kLocalProgram) && warnings.first().contains(share),
                 qPrintable(warnings.first()));
        QVERIFY(filesBelow(kLocalProgram).isEmpty());
        QVERIFY(WinRegistry::keyExists(kUninstallKey));
    }

    // No link is followed: one on the share is not copied, one in the local
    // folder is not written through. Nothing outside the local folder
    // changes, and a warning names the link.
    void linksAreNotFollowed_data()
    {
        QTest::addColumn<bool>("onShare");
        QTest::addColumn<QString>("link");   // relative to the share or the local folder
        QTest::newRow("folder link on the share") << true << QStringLiteral("Outside");
        QTest::newRow("folder link in the local folder") << false << QStringLiteral("Plugins");
    }

    void linksAreNotFollowed()
    {
        QFETCH(bool, onShare);
        QFETCH(QString, link);
        runSetup();
        const QString system32 = QStringLiteral("C:\\Windows\\System32");
        if (onShare) {
            m_run.machines->onServer([&link, &system32] {
                const QString host = WinPath::toHost(WinPath::join(VdTestServerShare::serverProgram(), link));
                QVERIFY(QFile::link(WinPath::toHost(system32), host));
            });
        } else {
            const QString host = WinPath::toHost(WinPath::join(kLocalProgram, link));
            QVERIFY(QDir(host).removeRecursively());
            QVERIFY(QFile::link(WinPath::toHost(system32), host));
        }
        const QString linkPath = WinPath::join(onShare ? VdTestServerShare::share() : kLocalProgram, link);
        QMap<QString, QByteArray> before = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\")));
        before.removeIf([](const auto& entry) {
            return entry.key().startsWith(QLatin1String("Users/Public/Documents/ValdorinOffice/Program/"));
        });
        VdDialogService::instance().clear();

        makePage(VdSetupWorkstationUpdate, VdTestServerShare::share());
        m_run.settings->setProgramPath(kWorkstationDirectory);
        m_run.page->enterPage();
        QCoreApplication::processEvents();

        QMap<QString, QByteArray> after = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\")));
        after.removeIf([](const auto& entry) {
            return entry.key().startsWith(QLatin1String("Users/Public/Documents/ValdorinOffice/Program/"));
        });
        QCOMPARE(after, before);
        QVERIFY(!WinFileSystem::exists(WinPath::join(kLocalProgram, QStringLiteral("Outside\\msiexec.exe"))));
        const QStringList warnings = shownTexts(VdDialogService::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(kLocalProgram) && warnings.first().contains(linkPath),
                 qPrintable(warnings.first()));
    }

    // A local folder that no workstation installation recorded is never taken
    // over, whoever made it and whatever it holds (here a link to System32):
    // the setup takes the next free name, and the folder it makes there has
    // the rights of a new folder with the users' full access, not rights left
    // on record for that name.
    void aFolderInTheWayIsNotTakenOver()
    {
        const QString planted = QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice");
        const QString next = QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice-1");
        const QString system32 = QStringLiteral("C:\\Windows\\System32");
        QVERIFY(WinFileSystem::createDirectory(system32));
        QVERIFY(WinFileSystem::writeFileAtomic(system32 + QStringLiteral("\\kernel32.dll"), "MZ"));
        QVERIFY(WinFileSystem::createDirectory(planted));
        QVERIFY(QFile::link(WinPath::toHost(system32), WinPath::toHost(planted + QStringLiteral("\\Program"))));
        QVERIFY(WinFileSystem::createDirectory(next));
        WinAccessRights::Dacl everyone;
        everyone.entries << WinAccessRights::Entry{true, WinAccessRights::GenericAll,
                                                   WinAccessRights::ObjectInherit | WinAccessRights::ContainerInherit,
                                                   QStringLiteral("S-1-1-0")};
        QCOMPARE(WinAccessRights::setDacl(next, WinAccessRights::FileObject, everyone), 0);
        QVERIFY(QDir(WinPath::toHost(next)).removeRecursively());   // its record stays
        const QMap<QString, QByteArray> windows = VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\Windows")));

        runSetup();
        QCOMPARE(m_run.settings->workstationProgramPath(), next);
        QVERIFY(WinFileSystem::isFile(next + QStringLiteral("\\Program\\VdCore.dll")));
        QCOMPARE(VdTestWizard::treeOf(WinPath::toHost(QStringLiteral("C:\\Windows"))), windows);
        QCOMPARE(WinFileSystem::entries(planted), QStringList{QStringLiteral("Program")});
        QVERIFY(QFileInfo(WinPath::toHost(planted + QStringLiteral("\\Program"))).isSymLink());

        WinAccessRights::Dacl dacl;
        QCOMPARE(WinAccessRights::dacl(next, WinAccessRights::FileObject, dacl), 0);
        bool usersFull = false;
        for (const WinAccessRights::Entry& entry : dacl.entries) {
            QVERIFY2(entry.sid != QStringLiteral("S-1-1-0"), qPrintable(WinAccessRights::toText(dacl)));
            usersFull |= entry.allow && entry.sid == QStringLiteral("S-1-5-32-545")
                         && (entry.mask & WinAccessRights::GenericAll);
        }
        QVERIFY2(usersFull, qPrintable(WinAccessRights::toText(dacl)));
        QCOMPARE(WinAccessRights::owner(next), QStringLiteral("S-1-5-32-544"));
    }

    // Without a files database anywhere the file types are left out with a
    // warning instead of a command that loads nothing.
    void unknownFilesDatabaseRegistersNoFileTypes()
    {
        QVERIFY(m_run.machines->writeOnServer(QStringLiteral("Workstation.ini"), "[Directories]\r\n"));
        makePage(VdSetupWorkstationUpdate, VdTestServerShare::share());
        m_run.page->enterPage();
        QCoreApplication::processEvents();

        const QStringList warnings = shownTexts(VdDialogService::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("files database")), qPrintable(warnings.first()));
        QVERIFY(!WinRegistry::keyExists(kFileCommand));
    }

    // Only a tree an earlier workstation setup made is removed.
    void workstationDirectoryReplacesOnlyAWorkstationTree_data()
    {
        QTest::addColumn<bool>("holdsUninstaller");
        QTest::newRow("earlier workstation directory") << true;
        QTest::newRow("some other folder") << false;
    }

    void workstationDirectoryReplacesOnlyAWorkstationTree()
    {
        QFETCH(bool, holdsUninstaller);
        const QString keep = kWorkstationDirectory + QStringLiteral("\\Data\\keep.txt");
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(keep)));
        QVERIFY(WinFileSystem::writeFileAtomic(keep, "keep"));
        if (holdsUninstaller)
            QVERIFY(WinFileSystem::writeFileAtomic(kWorkstationDirectory + QStringLiteral("\\WorkstationUninstall.exe"),
                                                   "old"));
        makePage(VdSetupWorkstation, VdTestServerShare::share());
        m_run.settings->setProgramPath(kWorkstationDirectory);

        QCOMPARE(m_run.page->createWorkstationDirectory(), kWorkstationDirectory);
        QVERIFY(WinFileSystem::isDirectory(kWorkstationDirectory));
        QCOMPARE(WinFileSystem::isFile(keep), !holdsUninstaller);
    }

    // A workstation directory that cannot be made is critical, and nothing
    // is recorded after it.
    void uncreatableWorkstationDirectoryWritesNoEntry()
    {
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Blocker"), "a file"));
        makePage(VdSetupWorkstation, VdTestServerShare::share());
        m_run.settings->setFilesDatabaseFile(VdTestServerShare::filesDatabase());
        m_run.settings->setProgramPath(QStringLiteral("C:\\Blocker\\ValdorinOffice"));
        m_run.page->enterPage();
        QCoreApplication::processEvents();

        const QStringList critical = shownTexts(VdDialogService::Kind::Critical);
        QCOMPARE(critical.size(), 1);
        QVERIFY(critical.first().contains(QStringLiteral("Error while creating C:\\Blocker\\ValdorinOffice")));
        QVERIFY(m_run.settings->hasError());
        QVERIFY(!WinRegistry::keyExists(kUninstallKey));
        QVERIFY(!lines().contains(QStringLiteral("Finished")));
    }
};

VD_TEST_MAIN(TestWorkstationInstallPage)
#include "tst_workstationinstallpage.moc"
