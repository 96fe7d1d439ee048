// The built program as a process: the uninstaller hand-over and the
// administrator check.

#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinProcess.h"
#include "WinSystem.h"

#include <QFile>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <memory>

// Runs the built setup program as a separate process on a hosted machine and checks its exit code,
// the processes it started and the dialogs it logged. A test copies the program under the name it
// needs, writes the dialog answers if a dialog is due, and calls run, which passes the machine's
// root to the child through the environment. The checks then read what the child left below that
// same root, so they have to come after run. Each test gets a new root, so no start log or dialog
// log carries over.
class TestSetupProcess : public QObject
{
    Q_OBJECT
    std::unique_ptr<VdTestSystemRoot> m_root;

    // The program under another name in a media folder of its own.
    QString installProgram(const QString& name)
    {
        const QString folder = m_root->scratch() + QStringLiteral("/media");
        QDir().mkpath(folder);
        const QString target = folder + QLatin1Char('/') + name;
        // QFile::copy does not overwrite, so a copy left under this name has to go first. The
        // result is ignored because usually there is nothing to remove.
        QFile::remove(target);
        if (!QFile::copy(QStringLiteral(VD_SETUP_EXECUTABLE), target))
            return QString();
        return target;
    }

    // A file of answers to the program's dialogs; what was shown goes to
    // "<file>.log".
    QString dialogScript(const QByteArray& answers)
    {
        const QString script = m_root->scratch() + QStringLiteral("/dialogs.txt");
        QDir().mkpath(m_root->scratch());
        QFile f(script);
        // An empty path reports failure to open or to write. The file is closed, and so flushed,
        // when f leaves scope, before the caller can start the program that reads it.
        return f.open(QIODevice::WriteOnly) && f.write(answers) == answers.size() ? script : QString();
    }

    // Returns the program's own exit code, -1 when it crashed and -2 when it did not end within 60
    // seconds. A test that expects 0 or 1 therefore fails on a crash or a hang as well.
    int run(const QString& program, const QStringList& arguments, const QString& dialogScript = QString())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VD_SYSTEM_ROOT"), m_root->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!dialogScript.isEmpty())
            env.insert(QStringLiteral("VD_DIALOG_SCRIPT"), dialogScript);
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        if (!p.waitForFinished(60000)) {
            p.kill();
            // The second wait lets the killed process end before p is destroyed.
            p.waitForFinished();
            return -2;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private Q_SLOTS:
    void init() { m_root = std::make_unique<VdTestSystemRoot>(); }
    void cleanup() { m_root.reset(); }

    void uninstallerHandsOverToPrivateCopy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("copyArguments");
        QTest::newRow("uninstall") << "Uninstall" << QStringList{} << QStringList{"-u"};
        QTest::newRow("with guid") << "Uninstall" << QStringList{"/GUID=ValdorinOffice-2"}
                                   << QStringList{"-u", "/GUID=ValdorinOffice-2"};
        // A GUID option without a value is dropped on the way: the copy receives -u alone, as if
        // no option had been given.
        QTest::newRow("empty guid") << "Uninstall" << QStringList{"/GUID="} << QStringList{"-u"};
        QTest::newRow("workstation") << "WorkstationUninstall" << QStringList{} << QStringList{"-u"};
    }

    void uninstallerHandsOverToPrivateCopy()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, copyArguments);
        const QString program = installProgram(name);
        QVERIFY(!program.isEmpty());
        QCOMPARE(run(program, arguments), 0);

        // The copy was started from a private folder below the hosted
        // temporary folder, with its arguments one by one.
        const QStringList log = WinProcess::startLog();
        QCOMPARE(log.size(), 1);
        // The fields are the process id, the program and then one field per argument. For "with
        // guid" the list from index 2 on is "-u", "/GUID=ValdorinOffice-2".
        const QStringList fields = log.first().split(QLatin1Char('\t'));
        const qint64 pid = fields.value(0).toLongLong();
        // A missing or unreadable id reads as 0, and kill with 0 would signal the test's own
        // process group. The copy is ended before the checks, so a failing one does not leave it
        // running.
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        const QString copy = fields.value(1);
        const QString temp = WinSystem::tempFolder();
        QVERIFY2(copy.startsWith(temp + QLatin1Char('\\'), Qt::CaseInsensitive), qPrintable(copy));
        QCOMPARE(WinPath::fileName(copy), name);
        QVERIFY(!WinPath::same(WinPath::parent(copy), temp));
        QCOMPARE(fields.mid(2), copyArguments);
        QVERIFY(WinFileSystem::isFile(copy));
    }

    // Without a private temporary folder nothing is started: the user is told
    // and the run ends with 1.
    void failedHandOverIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("uninstall") << "Uninstall";
        QTest::newRow("workstation") << "WorkstationUninstall";
    }

    void failedHandOverIsReported()
    {
        QFETCH(QString, name);
        const QString program = installProgram(name);
        QVERIFY(!program.isEmpty());
        const QString temp = WinSystem::tempFolder();   // made when missing
        QVERIFY(QDir(WinPath::toHost(temp)).removeRecursively());
        // A file under the folder's name keeps the program from simply creating the temporary
        // folder again.
        QVERIFY(WinFileSystem::writeFileAtomic(temp, "a file where the folder belongs"));
        const QString script = dialogScript("Ok\n");
        QVERIFY(!script.isEmpty());
        QCOMPARE(run(program, {QStringLiteral("/GUID=ValdorinOffice")}, script), 1);
        QVERIFY(WinProcess::startLog().isEmpty());
        QFile log(script + QStringLiteral(".log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList fields = QString::fromUtf8(log.readAll()).trimmed().split(QLatin1Char('\t'));
        QCOMPARE(fields.value(0), QStringLiteral("Critical"));
        QCOMPARE(fields.value(1), QStringLiteral("Die Anwendung konnte nicht gestartet werden"));
        QVERIFY2(fields.value(2).contains(QStringLiteral("C:\\Windows\\Temp")), qPrintable(fields.value(2)));
    }

    void withoutAdministratorRightsEndsWithOne()
    {
        // Set in this process, the missing right reaches the child only through the shared root,
        // so it has to be set before run.
        WinSystem::setAdministrator(false);
        const QString program = installProgram(QStringLiteral("Setup"));
        const QString script = dialogScript("Ok\n");
        QVERIFY(!script.isEmpty());
        QCOMPARE(run(program, {}, script), 1);
        QFile log(script + QStringLiteral(".log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString shown = QString::fromUtf8(log.readAll());
        // In German, as the wizard starts.
        QVERIFY2(shown.contains(QStringLiteral("Administratorrechte")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("SETUP benötigt zur Ausführung Administratorrechte!")));
        QVERIFY(!shown.contains(QStringLiteral("requires")));
    }
};

QTEST_GUILESS_MAIN(TestSetupProcess)
#include "tst_setupprocess.moc"
