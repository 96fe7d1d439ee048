// The server-share page of a workstation setup against a server machine
// that the workstation reaches by its computer name: which shares it takes,
// what it reads from them, and the default share of WorkstationSetup.ini.

#include "VdDialogService.h"
#include "VdEnvironment.h"
#include "VdTestMain.h"
#include "VdTestServerShare.h"
#include "VdTestWorkstationRun.h"
#include "VdWorkstationChooseShare.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Each test calls start itself instead of using init, because the refusal rows need servers of
// different versions.
class TestWorkstationShare : public QObject
{
    Q_OBJECT

private:
    VdTestWorkstationRun<VdWorkstationChooseShare> m_run;

    // The run has to be started before the page is made. A QVERIFY that fails in here leaves only
    // this helper, not the test that called it, though the test is still marked as failed.
    void start(const QString& serverVersion = QStringLiteral("6.4.0.16"))
    {
        QVERIFY(m_run.start(serverVersion));
        m_run.makePage();
        m_run.page->retranslate();
    }

    // Takes the same way as a user: the share is typed into the edit field and then confirmed, so
    // nothing is set in the settings directly.
    bool validate(const QString& share)
    {
        m_run.page->shareEdit()->setText(share);
        return m_run.page->validatePage();
    }

private slots:
    void cleanup()
    {
        m_run.finish();
        // These entries belong to the process and not to the run. Without the reset, the login of
        // one test would still be there when productConfigurationIsOptional expects an empty
        // password.
        for (int id : {17, 18, 19})
            VdEnvironment::setEnvironment(QVariant(), id);
    }

    // A share of this version: the databases and the program-data share of
    // its Workstation.ini, the login of its product configuration.
    void takesAShareOfThisVersion()
    {
        start();
        // Written before the page is validated, because the login is read from the share at that
        // moment.
        QVERIFY(m_run.machines->writeOnServer(QStringLiteral("ValdorinOffice.ini"),
                                          "[Firebird]\r\nUserName=VDUSER\r\nPassword=s3cret\r\n"));
        QVERIFY(validate(VdTestServerShare::share()));
        QVERIFY(m_run.page->lastMessage().isEmpty());
        QCOMPARE(m_run.settings->serverShare(), VdTestServerShare::share());
        QCOMPARE(m_run.settings->mainDatabaseFile(), VdTestServerShare::mainDatabase());
        QCOMPARE(m_run.settings->filesDatabaseFile(), VdTestServerShare::filesDatabase());
        QCOMPARE(m_run.settings->appDataShare(), QStringLiteral("\\\\SERVER1\\ValdorinAppData"));
        // The path is the one seen from the workstation, through the share, and not the local path
        // on the server.
        QCOMPARE(VdEnvironment::environment(19).toString(),
                 VdTestServerShare::share() + QStringLiteral("\\ValdorinOffice.ini"));
        QCOMPARE(VdEnvironment::environment(17).toString(), QStringLiteral("VDUSER"));
        QCOMPARE(VdEnvironment::environment(18).toString(), QStringLiteral("s3cret"));
        // The password may go into the environment but must not be shown on the page.
        QVERIFY(!m_run.page->messageLabel()->text().contains(QStringLiteral("s3cret")));
    }

    // Without a product configuration the page still succeeds; the
    // environment then holds only its path.
    void productConfigurationIsOptional()
    {
        start();
        QVERIFY(validate(VdTestServerShare::share()));
        // The path is stored even though no such file was written in this test.
        QCOMPARE(VdEnvironment::environment(19).toString(),
                 VdTestServerShare::share() + QStringLiteral("\\ValdorinOffice.ini"));
        QVERIFY(VdEnvironment::environment(18).toString().isEmpty());
    }

    void refusesWhatIsNoShareOfThisVersion_data()
    {
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("removed");   // a file taken off the share
        const QString share = VdTestServerShare::share();
        QTest::newRow("previous version") << "6.3.0.27" << share << QString();
        QTest::newRow("next major") << "7.4.0.1" << share << QString();
        QTest::newRow("unreachable server") << "6.4.0.16" << "\\\\NOSUCHHOST\\ValdorinProgram" << QString();
        QTest::newRow("unknown share") << "6.4.0.16" << "\\\\SERVER1\\Nothing" << QString();
        QTest::newRow("empty") << "6.4.0.16" << QString() << QString();
        QTest::newRow("core library missing") << "6.4.0.16" << share << "VdCore.dll";
        QTest::newRow("Workstation.ini missing") << "6.4.0.16" << share << "Workstation.ini";
        // Here the program is not taken away but replaced by a file that carries no version.
        QTest::newRow("program without version") << "6.4.0.16" << share << "ValdorinOffice.exe";
    }

    void refusesWhatIsNoShareOfThisVersion()
    {
        QFETCH(QString, serverVersion);
        QFETCH(QString, share);
        QFETCH(QString, removed);
        start(serverVersion);
        // The text begins like a program file but has no version data, so the version check fails
        // on a file that exists.
        if (removed == QLatin1String("ValdorinOffice.exe"))
            QVERIFY(m_run.machines->writeOnServer(removed, "MZ but no image"));
        else if (!removed.isEmpty())
            m_run.machines->onServer([&] {
                // The lambda runs on the server's side, where the program folder is reached by its
                // local path. A failed QVERIFY leaves just the lambda.
                QVERIFY(WinFileSystem::removeFile(WinPath::join(VdTestServerShare::serverProgram(), removed)));
            });
        // A value from before, so that the check further down can show that a refused share does
        // not overwrite it.
        m_run.settings->setServerShare(QStringLiteral("\\\\OTHER\\Before"));

        QVERIFY(!validate(share));
        // Every reason for refusal gives the same message; the user is not told which check
        // failed.
        QCOMPARE(m_run.page->lastMessage(),
                 QStringLiteral("The share your have choosen is not a valid ValdorinOffice 6.4 share. "
                                "Please correct your input."));
        QVERIFY(m_run.page->messageLabel()->text().contains(QStringLiteral("color:red")));
        QCOMPARE(m_run.settings->serverShare(), QStringLiteral("\\\\OTHER\\Before"));
        // Typing clears the message.
        m_run.page->shareEdit()->setText(QStringLiteral("\\\\SERVER1"));
        QVERIFY(m_run.page->messageLabel()->text().isEmpty());
    }

    // The last "ValdorinOfficeShare" line of WorkstationSetup.ini beside the
    // setup program is the default share, trimmed.
    void defaultShareFromWorkstationSetupIni()
    {
        start();
        QTemporaryDir folder;
        QFile ini(folder.path() + QStringLiteral("/WorkstationSetup.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Of the three lines the second must win: it comes after \\FIRST\Share, and its blanks
        // around key and value are trimmed. The last line differs in letter case and is no match;
        // if case were ignored, \\LOWER\Case would be the result.
        ini.write("[Setup]\r\nValdorinOfficeShare=\\\\FIRST\\Share\r\n  ValdorinOfficeShare   =   \\\\SERVER1\\ValdorinProgram  \r\n"
                  "valdorinofficeshare=\\\\LOWER\\Case\r\n");
        // Closing writes out the buffered text before the page reads the file.
        ini.close();
        const QString previous = QDir::currentPath();
        // The file is looked up in the current folder, so the test moves there for the call and
        // goes back before the first comparison; a failed one would otherwise leave the process in
        // a folder about to be deleted.
        QVERIFY(QDir::setCurrent(folder.path()));
        m_run.page->readDefaultShare();
        QDir::setCurrent(previous);
        QCOMPARE(m_run.settings->serverShare(), VdTestServerShare::share());
        // Entering the page carries the stored share over into the edit field.
        m_run.page->enterPage();
        QCOMPARE(m_run.page->shareEdit()->text(), VdTestServerShare::share());
    }

    void skippedForAnExistingInstallation()
    {
        start();
        QVERIFY(m_run.page->isPageRequired(false));
        // The share belongs to a new setup; with an existing installation in use the page is left
        // out.
        m_run.settings->setUseExistingInstallation(true);
        QVERIFY(!m_run.page->isPageRequired(false));
    }
};

VD_TEST_MAIN(TestWorkstationShare)
#include "tst_workstationshare.moc"
