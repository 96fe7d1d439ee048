// The program start: the mode word of the executable's name, the setup type
// it selects, and the arguments an uninstaller copy is started with.

#include "VdProgramStart.h"
#include "VdSetupTypes.h"

#include <QtTest>

class TestProgramStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A relaunch is expected when the name selects one of the two uninstall types and the first
    // argument is not -u in either case. For other names the argument makes no difference, as the
    // workstation setup row with -u shows.
    void modeWordAndType_data()
    {
        QTest::addColumn<QString>("argv0");
        QTest::addColumn<QString>("argv1");
        QTest::addColumn<QString>("modeWord");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("relaunch");
        QTest::newRow("setup") << "/media/Setup" << "" << "SETUP" << int(VdSetupInstall) << false;
        QTest::newRow("setup.exe") << "C:\\Media\\Setup.exe" << "" << "SETUP" << int(VdSetupInstall) << false;
        QTest::newRow("update any case") << "/m/ValdorinUpDate64" << "" << "VALDORINUPDATE64" << int(VdSetupUpdate) << false;
        // The word UPDATE counts anywhere in the name, so MYUPDATER selects the update. UNINSTALL
        // is stricter: UNINSTALLER, further down, falls back to the plain installation, although
        // WORKSTATIONUNINSTALL is recognised.
        QTest::newRow("update inside") << "/m/myupdater.exe" << "" << "MYUPDATER" << int(VdSetupUpdate) << false;
        QTest::newRow("uninstall without -u") << "/t/Uninstall" << "" << "UNINSTALL" << int(VdSetupUninstall) << true;
        QTest::newRow("uninstall -u") << "/t/Uninstall" << "-u" << "UNINSTALL" << int(VdSetupUninstall) << false;
        QTest::newRow("uninstall -U") << "/t/uninstall.exe" << "-U" << "UNINSTALL" << int(VdSetupUninstall) << false;
        QTest::newRow("uninstall other arg") << "/t/Uninstall" << "/GUID=x" << "UNINSTALL" << int(VdSetupUninstall) << true;
        QTest::newRow("workstation setup -u") << "/s/WorkstationSetup" << "-u" << "WORKSTATIONSETUP" << int(VdSetupWorkstation) << false;
        QTest::newRow("workstation uninstall") << "/s/WorkstationUninstall" << "" << "WORKSTATIONUNINSTALL" << int(VdSetupWorkstationUninstall) << true;
        QTest::newRow("workstation uninstall -u") << "/s/WorkstationUninstall" << "-u" << "WORKSTATIONUNINSTALL" << int(VdSetupWorkstationUninstall) << false;
        QTest::newRow("uninstaller is no match") << "/s/Uninstaller" << "" << "UNINSTALLER" << int(VdSetupInstall) << false;
        // Only the last suffix is removed, so Setup.64.exe becomes SETUP.64 and not SETUP.
        QTest::newRow("two dots") << "/s/Setup.64.exe" << "" << "SETUP.64" << int(VdSetupInstall) << false;
    }

    void modeWordAndType()
    {
        QFETCH(QString, argv0);
        QFETCH(QString, argv1);
        QFETCH(QString, modeWord);
        QFETCH(int, type);
        QFETCH(bool, relaunch);
        QString path = argv0;
        // Backslashes are turned into slashes first, so that C:\Media\Setup.exe is split at its
        // folders on systems that know only the slash as separator. The mode word is then SETUP
        // there too.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString word = VdProgramStart::modeWord(path);
        QCOMPARE(word, modeWord);
        const auto decision = VdProgramStart::classify(word, argv1);
        QCOMPARE(decision.setupType, type);
        QCOMPARE(decision.relaunch, relaunch);
    }

    // The list begins with -u in each row, which is what keeps the started copy from relaunching
    // again in classify(). The GUID is passed on if it is the product name alone or the name, a
    // dash and digits, as in ValdorinOffice-12. Anything else is dropped entirely, not trimmed or
    // quoted.
    void relaunchArguments_data()
    {
        QTest::addColumn<QString>("guid");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no guid") << "" << QStringList{"-u"};
        QTest::newRow("product") << "ValdorinOffice" << QStringList{"-u", "/GUID=ValdorinOffice"};
        QTest::newRow("instance") << "ValdorinOffice-12" << QStringList{"-u", "/GUID=ValdorinOffice-12"};
        QTest::newRow("blank inside") << "ValdorinOffice -u" << QStringList{"-u"};
        QTest::newRow("other product") << "Other" << QStringList{"-u"};
        QTest::newRow("quote") << "ValdorinOffice\" /x" << QStringList{"-u"};
        QTest::newRow("dash without digits") << "ValdorinOffice-" << QStringList{"-u"};
        QTest::newRow("underscore") << "ValdorinOffice_1" << QStringList{"-u"};
        // A dollar sign in a regular expression also matches just before a final line break, so a
        // pattern ending in it would accept this value. This row and the next one demand a match
        // up to the very end.
        QTest::newRow("trailing line break") << "ValdorinOffice\n" << QStringList{"-u"};
        QTest::newRow("line break after instance") << "ValdorinOffice-2\n" << QStringList{"-u"};
        QTest::newRow("line break before") << "\nValdorinOffice" << QStringList{"-u"};
    }

    void relaunchArguments()
    {
        QFETCH(QString, guid);
        QFETCH(QStringList, arguments);
        QCOMPARE(VdProgramStart::relaunchArguments(guid), arguments);
    }
};

// The tests handle nothing but strings, so an application object without a graphical interface is
// enough.
QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
