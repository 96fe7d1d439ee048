// The settings object: defaults, normalising setters, the setup-type rules,
// the port base and the error flag.

#include "VdApplication.h"
#include "VdDialogService.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>
#include <memory>

namespace {

// The first port from `port` on which this machine can listen: the Firebird
// ports of the settings are the first free ones, and another program of the
// machine may hold the lowest.
int firstFreePort(int port)
{
    // Each turn has its own server object, whose destructor closes the port again, so the returned
    // port is free for the caller. If 3051 is taken and 3052 is not, the result is 3052. It
    // describes the moment of the call, which is why the tests ask again beside each comparison.
    for (;; ++port) {
        QTcpServer server;
        if (server.listen(QHostAddress::Any, quint16(port)))
            return port;
    }
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    // The settings read the start options and the state of the machine when they are constructed,
    // so both are reset before a test creates its object.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdApplication::instance()->setOptions({});
    }
    void cleanup() { m_root.reset(); }

    void defaults()
    {
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        QCOMPARE(s.productTitle(), QStringLiteral("ValdorinOffice 6.4"));
        // The default is the upgrade variant even though the setup type is a new installation. The
        // install type is a separate value that the wizard pages set later.
        QCOMPARE(s.installType(), int(VdInstallUpgrade));
        QCOMPARE(s.databaseHost(), QStringLiteral("localhost"));
        QCOMPARE(s.databasePassword(), VdSettings::defaultDatabasePassword());
        QVERIFY(s.isInstallFirebird());
        QVERIFY(s.isFirebirdInstalled());
        QVERIFY(!s.isServer());
        QCOMPARE(s.findServerName(), QStringLiteral("ValdorinFindServer"));
        QCOMPARE(s.mailAgentName(), QStringLiteral("ValdorinMailAgent"));
        QCOMPARE(s.mobileAgentName(), QStringLiteral("ValdorinMobileAgent"));
        QCOMPARE(s.textControlServerName(), QStringLiteral("ValdorinTextControlServer"));
        QCOMPARE(s.uninstallerName(), QStringLiteral("WorkstationUninstall"));
        QCOMPARE(s.mobileAgentStartType(), 3);
        QCOMPARE(s.textControlServerStartType(), 3);
        QCOMPARE(s.desktopLinkScope(), 1);
        QCOMPARE(s.validationState(), VdValidationNotStarted);
        // The port base is 15000 plus the version times 100 plus the instance: 15000 + 640 + 0.
        QCOMPARE(s.portBase(), 15640);
        // An empty machine: instance 0 in the standard folders.
        QCOMPARE(s.instance(), 0);
        QCOMPARE(s.programPath(), QStringLiteral("C:\\Program Files\\ValdorinOffice"));
        QCOMPARE(s.programShare(), QStringLiteral("ValdorinProgram"));
        QCOMPARE(s.appDataShare(), QStringLiteral("ValdorinAppData"));
        // The expected port is worked out on the running machine, because a fixed 3051 would fail
        // wherever another program already listens on it.
        QCOMPARE(s.firebirdServicePort(), firstFreePort(3051));
        // The second port is checked by its lower limit and by being different from the service
        // port, since its exact value depends on what is free on the machine.
        QVERIFY(s.firebirdAuxPort() >= 3081 && s.firebirdAuxPort() != s.firebirdServicePort());
        QVERIFY(!s.computerName().isEmpty());
        QVERIFY(s.computerName().size() <= 15);
    }

    void startupOptions_data()
    {
        // The /M switch selects the demo variant in either case of the letter. /DemoServer sets a
        // mode of its own and leaves the install type at its default.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("installType");
        QTest::addColumn<bool>("demoServer");
        QTest::newRow("none") << QStringList{} << int(VdInstallUpgrade) << false;
        QTest::newRow("M") << QStringList{QStringLiteral("/M")} << int(VdInstallDemo) << false;
        QTest::newRow("m lower case") << QStringList{QStringLiteral("/m")} << int(VdInstallDemo) << false;
        QTest::newRow("DemoServer") << QStringList{QStringLiteral("/DemoServer=D:\\Demo")} << int(VdInstallUpgrade) << true;
    }

    void startupOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, installType);
        QFETCH(bool, demoServer);
        // The options must be in place before the settings are constructed, because the values
        // checked below are not set by any later call.
        VdApplication::instance()->setOptions(QStringList{QStringLiteral("Setup")} + arguments);
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupNone, true);
        QCOMPARE(s.installType(), installType);
        QCOMPARE(s.isDemoServerMode(), demoServer);
    }

    void typeSevenDoesNoDiscovery()
    {
        // The last argument asks for discovery, but this setup type suppresses it, so path and
        // computer name stay empty. The port base needs only version and instance and is still
        // filled in.
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupNone, true);
        QVERIFY(s.programPath().isEmpty());
        QVERIFY(s.computerName().isEmpty());
        QCOMPARE(s.portBase(), 15640);
    }

    void portBase_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("instance");
        QTest::addColumn<int>("portBase");
        QTest::newRow("6.4") << "6.4" << 0 << 15640;
        QTest::newRow("6.4 instance 2") << "6.4" << 2 << 15642;
        QTest::newRow("6.3") << "6.3" << 0 << 15630;
        // Cutting off instead of rounding would give 15000 + 569 + 1 = 15570. The correct sum is
        // 15000 + 570 + 1 = 15571.
        QTest::newRow("5.7") << "5.7" << 1 << 15571;      // 5.7 * 100 is 569.999... in binary
        QTest::newRow("6.45") << "6.45" << 0 << 15645;
        QTest::newRow("7") << "7" << 0 << 15700;
    }

    void portBase()
    {
        QFETCH(QString, version);
        QFETCH(int, instance);
        QFETCH(int, portBase);
        // The static function is tested first and then an object with the same version. This shows
        // that setInstance() brings the stored port base up to date and does not leave the value
        // for instance 0.
        QCOMPARE(VdSettings::computePortBase(version, instance), portBase);
        VdSettings s(QStringLiteral("ValdorinOffice"), version, VdSetupNone, false);
        s.setInstance(instance);
        QCOMPARE(s.portBase(), portBase);
    }

    void pathSetters()
    {
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupNone, false);
        s.setProgramPath(QStringLiteral("C:/Suite/Program"));
        QCOMPARE(s.programPath(), QStringLiteral("C:\\Suite\\Program"));
        s.setAppDataPath(QStringLiteral("D:/Data"));
        QCOMPARE(s.appDataPath(), QStringLiteral("D:\\Data"));

        s.setFirebirdPath(QStringLiteral("C:/Firebird"));
        QCOMPARE(s.firebirdPath(), QStringLiteral("C:\\Firebird"));
        // Switching the Firebird installation off marks Firebird as already installed and freezes
        // its path. The attempt to set C:/Other is therefore ignored, and the path stays at
        // C:\Firebird until the installation is switched on again.
        s.setInstallFirebird(false);
        QVERIFY(s.isFirebirdInstalled());
        s.setFirebirdPath(QStringLiteral("C:/Other"));
        QCOMPARE(s.firebirdPath(), QStringLiteral("C:\\Firebird"));
        s.setInstallFirebird(true);
        QVERIFY(!s.isFirebirdInstalled());
    }

    void serverFlag()
    {
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        s.setServer(true);
        QCOMPARE(s.programShare(), QStringLiteral("ValdorinProgram"));
        // Share names are filled in by discovery even while the server flag is off, as defaults()
        // shows. It is this call that empties them, so the order of on and then off matters.
        s.setServer(false);
        QVERIFY(s.programShare().isEmpty());
        QVERIFY(s.appDataShare().isEmpty());
    }

    void firebirdInstanceName_data()
    {
        QTest::addColumn<int>("instance");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("name");
        // Instance 0 normally gets no suffix; the force argument adds it all the same. Other
        // numbers get theirs without it.
        QTest::newRow("0 forced") << 0 << true << "ValdorinOffice-0";
        QTest::newRow("2") << 2 << false << "ValdorinOffice-2";
        QTest::newRow("0") << 0 << false << "ValdorinOffice";
    }

    void firebirdInstanceName()
    {
        QFETCH(int, instance);
        QFETCH(bool, force);
        QFETCH(QString, name);
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupNone, false);
        s.setFirebirdInstanceName(QStringLiteral("ValdorinOffice"), instance, force);
        QCOMPARE(s.firebirdInstanceName(), name);
    }

    void specialFolders()
    {
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        // The number is passed as the failure message because otherwise a failure in the loop
        // would not tell which folder was missing.
        for (int csidl : {16, 23, 25, 38, 46})
            QVERIFY2(!s.specialFolder(csidl).isEmpty(), qPrintable(QString::number(csidl)));
        // A number the settings have no folder for gives an empty string, so callers can test for
        // it.
        QVERIFY(s.specialFolder(35).isEmpty());
        QCOMPARE(s.desktopFolder(true), s.specialFolder(16));
        QCOMPARE(s.desktopFolder(false), s.specialFolder(25));
    }

    void upgradeSwitchKeepsInstanceAndServices()
    {
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        // Instance and Firebird choice are moved away from their defaults first. Otherwise the
        // checks could not tell a kept value from one that was reset.
        s.setInstance(3);
        s.setInstallFirebird(false);
        s.setSetupType(VdSetupUpgrade);
        QCOMPARE(s.setupType(), VdSetupUpgrade);
        QCOMPARE(s.instance(), 3);
        // The instance survives the switch, and with it the port base: 15640 + 3 = 15643.
        QCOMPARE(s.portBase(), 15643);
        QCOMPARE(s.findServerName(), QStringLiteral("ValdorinFindServer"));
        QVERIFY(s.programPath().isEmpty());
        QVERIFY(s.appDataPath().isEmpty());
        QVERIFY(s.databasePath().isEmpty());
        QVERIFY(s.programShare().isEmpty());
        QVERIFY(s.computerName().isEmpty());
        // The choice made above is undone: the switch to upgrade restores the default, while
        // paths, shares, computer name and both ports are emptied.
        QVERIFY(s.isInstallFirebird());
        QCOMPARE(s.firebirdServicePort(), 0);
        QCOMPARE(s.firebirdAuxPort(), 0);

        // Going back to installation on the same object runs the discovery again, so the emptied
        // path and port return without new settings being created.
        s.setSetupType(VdSetupInstall);
        QCOMPARE(s.programPath(), QStringLiteral("C:\\Program Files\\ValdorinOffice"));
        QCOMPARE(s.firebirdServicePort(), firstFreePort(3051));
    }

    void errorLevels_data()
    {
        // The level is a plain number cast to VdErrorLevel. Only level 0 sets the error flag, and
        // the silent argument holds back the abort signal but not the flag. A silent caller
        // therefore has to look at hasError() itself.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("hasError");
        QTest::addColumn<bool>("abortEmitted");
        QTest::newRow("warning") << 1 << false << false << false;
        QTest::newRow("critical") << 0 << false << true << true;
        QTest::newRow("critical silent") << 0 << true << true << false;
        QTest::newRow("other level") << 2 << false << false << false;
    }

    void errorLevels()
    {
        QFETCH(int, level);
        QFETCH(bool, silent);
        QFETCH(bool, hasError);
        QFETCH(bool, abortEmitted);
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupNone, false);
        // The spy must be connected before error() is called, because it records nothing that was
        // sent earlier.
        QSignalSpy abort(&s, &VdSettings::abortInstall);
        s.error(QStringLiteral("text"), static_cast<VdErrorLevel>(level), nullptr, silent);
        QCOMPARE(s.hasError(), hasError);
        QCOMPARE(abort.count() > 0, abortEmitted);
    }

    void databaseServerString_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("result");
        // Ports 3050 and 0 are left out of the result, 3050 being Firebird's standard port.
        // Another port follows the host after a slash, so SERVER with 3052 becomes SERVER/3052.
        QTest::newRow("3050") << 3050 << "" << "localhost";
        QTest::newRow("0") << 0 << "" << "localhost";
        QTest::newRow("3051") << 3051 << "" << "localhost/3051";
        QTest::newRow("given host") << 3052 << "SERVER" << "SERVER/3052";
    }

    void databaseServerString()
    {
        QFETCH(int, port);
        QFETCH(QString, host);
        QFETCH(QString, result);
        VdSettings s(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupNone, false);
        s.setFirebirdServicePort(port);
        QCOMPARE(s.databaseServerString(host), result);
    }
};

VD_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
