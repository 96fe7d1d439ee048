// Publishing an installation and removing what it published: the database
// tool's server and alias keys (port 3050 against another port, instance
// suffixes), the removal of recorded registry keys with the keys it refuses,
// the uninstall entry, the common data folder, the version identifier and the
// login suggestion of the demo configuration, and the installer medium of a
// demo installed from CD in a real demo database on the test server.

#include "VdApplication.h"
#include "VdDialogService.h"
#include "VdRegistrationSteps.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdTestAccessRights.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdTestProcessPage.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinRegistry.h"

#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {
const QString kProgram = QStringLiteral("C:\\Suite\\Program");
// Ends with a backslash so that a server name can be appended directly. A name such as
// "localhost/3051" stays one key level, because the registry separates levels by backslashes only.
const QString kServers = QStringLiteral("HKEY_CURRENT_USER\\Software\\Borland\\InterBase\\IBOConsole\\Servers\\");

// "name = data" of every value of a key, in stored order.
QStringList valuesOf(const QString& key)
{
    QStringList out;
    for (const QString& name : WinRegistry::valueNames(key)) {
        const auto value = WinRegistry::value(key, name);
        // Numbers carry a "dword:" prefix, so a number and a string with the same digits compare
        // as different: "Protocol = dword:0" is not "Protocol = 0".
        out << name + QStringLiteral(" = ")
                   + (value->type == WinRegType::DWord ? QStringLiteral("dword:%1").arg(value->data.toUInt())
                                                       : value->data.toString());
    }
    return out;
}
}

class TestRegistrationSteps : public QObject
{
    Q_OBJECT

    VdTestProcessRun m_run;
    // Plain pointers to objects that m_run owns. Only makePage sets them and cleanup does not
    // reset them, so a test has to call makePage before it uses any of the three.
    VdSettings* m_settings = nullptr;
    VdInstallLog* m_log = nullptr;
    VdTestProcessPage* m_page = nullptr;

    // Builds a page for a new installation and fills the settings its steps read. It stores the
    // paths but creates no folders; a test whose step writes below the program folder creates that
    // folder itself.
    void makePage(int instance, int port)
    {
        m_run.makePage(VdSetupInstall);
        m_settings = m_run.settings.get();
        m_log = m_run.log.get();
        m_page = m_run.page.get();
        m_settings->productTitle() = QStringLiteral("Valdorin Office");
        m_settings->setInstance(instance);
        m_settings->setFirebirdServicePort(port);
        m_settings->setProgramPath(kProgram);
        m_settings->setDatabasePath(QStringLiteral("C:\\Data\\Database"));
        m_settings->setMainDatabaseFile(QStringLiteral("C:\\Data\\Database\\Data\\Data1.fdb"));
        // No demo files are set here. databaseTool expects them below the database path, in the
        // Demo folder beside Data.
        m_settings->setFilesDatabaseFile(QStringLiteral("C:\\Data\\Database\\Data\\Files.fdb"));
    }

private Q_SLOTS:
    void init() { QVERIFY(m_run.start()); }
    void cleanup() { m_run.finish(); }

    void databaseTool_data()
    {
        QTest::addColumn<int>("instance");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("server");
        // The suffix belongs to the description and the alias names. The server key carries the
        // port instead, so instance 2 on port 3052 gives the key "localhost/3052" with aliases
        // such as "Data-2".
        QTest::addColumn<QString>("suffix");
        QTest::newRow("port 3050: the bare host") << 0 << 3050 << "localhost" << "";
        QTest::newRow("port 3051") << 0 << 3051 << "localhost/3051" << "";
        QTest::newRow("instance 2") << 2 << 3052 << "localhost/3052" << "-2";
    }
    void databaseTool()
    {
        QFETCH(int, instance);
        QFETCH(int, port);
        QFETCH(QString, server);
        QFETCH(QString, suffix);
        makePage(instance, port);
        // Another server of the tool survives.
        QVERIFY(WinRegistry::setValue(kServers + QStringLiteral("other"), QStringLiteral("ServerName"),
                                      WinRegValue::string(QStringLiteral("other"))));

        // Writes the server key, its aliases, one log entry and one line; the checks below take
        // these in turn.
        m_page->configureDatabaseTool();

        const QString key = kServers + server;
        QCOMPARE(valuesOf(key), (QStringList{
                                    "ServerName = " + server, "UserName = SYSDBA",
                                    "Description = Establishes connections to the Valdorin Office" + suffix + " databases.",
                                    "Protocol = dword:0"}));
        QCOMPARE(WinRegistry::subKeys(key), QStringList{QStringLiteral("Databases")});
        QStringList aliases = WinRegistry::subKeys(key + QStringLiteral("\\Databases"));
        // Sorted so that the comparison does not depend on the order in which the registry lists
        // the keys. The expected list is in ascending order with and without the suffix.
        aliases.sort();
        QCOMPARE(aliases, (QStringList{"Data" + suffix, "Demo_Data" + suffix, "Demo_Files" + suffix, "Files" + suffix}));
        // Alias names without the suffix, each with its database file. The suffix is added to the
        // key name only; the file paths are the same for every instance.
        const QMap<QString, QString> files = {
            {"Data", "C:\\Data\\Database\\Data\\Data1.fdb"},
            {"Files", "C:\\Data\\Database\\Data\\Files.fdb"},
            {"Demo_Data", "C:\\Data\\Database\\Demo\\Data1.fdb"},
            {"Demo_Files", "C:\\Data\\Database\\Demo\\Files.fdb"},
        };
        // The complete value list is compared, so an additional value, a missing one or a
        // different order fails as well. The role is expected as an empty string, not as an absent
        // value.
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            QCOMPARE(valuesOf(key + QStringLiteral("\\Databases\\") + it.key() + suffix),
                     (QStringList{"DatabaseFiles = " + it.value(), "Username = SYSDBA", "Role = ", "CharacterSet = WIN1252",
                                  "CaseSensitiveRole = dword:0"}));
        // One entry is enough for four aliases: they lie below the server key, and removing that
        // key takes its whole tree.
        QCOMPARE(m_log->registryEntries().size(), 1);
        QCOMPARE(m_log->registryEntries().first().path, key);
        QCOMPARE(m_page->lines(), QStringList{QStringLiteral("Configuring: IBO-Console")});

        // The uninstallation removes the server with its aliases, nothing else.
        m_page->removeRegistryEntries(m_log);
        QVERIFY(!WinRegistry::keyExists(key));
        QVERIFY(WinRegistry::keyExists(kServers + QStringLiteral("other")));
    }

    void removeRegistryEntry_data()
    {
        // The path as it stands in the log. The key column names what is looked at afterwards,
        // which can lie deeper: the first row logs "...\Office" and checks "...\Office\Sub", so it
        // also proves that subkeys go too. In the refused rows it is mostly a planted key that a
        // removal of the entry would have destroyed.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");      // the key that must be gone, or stay
        QTest::addColumn<bool>("removed");
        QTest::newRow("installation key with its tree")
            << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Valdorin\\Office" << "HKLM\\SOFTWARE\\Valdorin\\Office\\Sub" << true;
        // One level is enough below the classes root, because file types are registered directly
        // there. The same depth below the other roots is refused, as the SOFTWARE rows show.
        QTest::newRow("file type below the classes") << "HKEY_CLASSES_ROOT\\.Mod" << "HKCR\\.Mod" << true;
        QTest::newRow("short root name") << "HKCU\\Software\\Valdorin" << "HKCU\\Software\\Valdorin" << true;
        QTest::newRow("a root") << "HKEY_LOCAL_MACHINE" << "HKLM\\SOFTWARE\\Valdorin\\Office\\Sub" << false;
        QTest::newRow("a root with a backslash") << "HKEY_CURRENT_USER\\" << "HKCU\\Software\\Valdorin" << false;
        QTest::newRow("one level below a root") << "HKEY_LOCAL_MACHINE\\SOFTWARE" << "HKLM\\SOFTWARE\\Valdorin\\Office\\Sub"
                                                << false;
        // Empty parts must not count as levels. Split at its backslashes this path has four parts,
        // but two of them are empty, which leaves the root and one level.
        QTest::newRow("one level, doubled backslashes") << "HKEY_CURRENT_USER\\\\Software\\" << "HKCU\\Software\\Valdorin"
                                                        << false;
        QTest::newRow("the classes root") << "HKEY_CLASSES_ROOT" << "HKCR\\.Mod" << false;
        // The key checked has the same start below HKEY_LOCAL_MACHINE, so the row would fail if an
        // unknown root were taken for that one.
        QTest::newRow("unknown root") << "HKEY_PERFORMANCE_DATA\\SOFTWARE\\Valdorin" << "HKLM\\SOFTWARE\\Valdorin\\Office"
                                      << false;
    }
    void removeRegistryEntry()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        QFETCH(bool, removed);
        makePage(0, 3051);
        // All three keys are planted for every row, so a refused entry really has something to
        // lose. Setting a value creates the key that holds it.
        for (const QString& k : {QStringLiteral("HKLM\\SOFTWARE\\Valdorin\\Office\\Sub"), QStringLiteral("HKCR\\.Mod"),
                                 QStringLiteral("HKCU\\Software\\Valdorin")})
            QVERIFY(WinRegistry::setValue(k, QStringLiteral("x"), WinRegValue::string(QStringLiteral("1"))));
        // The entry goes straight into the log, without a step that writes it, so that paths no
        // step would record can be tried.
        m_log->addRegistryEntry(entry);

        m_page->removeRegistryEntries(m_log);

        QCOMPARE(!WinRegistry::keyExists(key), removed);
        // SOFTWARE has to survive in every row, also when the installation key two levels below it
        // is removed.
        QCOMPARE(WinRegistry::keyExists(QStringLiteral("HKLM\\SOFTWARE")), true);
        QCOMPARE(m_page->lines(), QStringList{QStringLiteral("Remove registry entries...")});
        // A refusal is silent: the line appears as usual and no dialog is shown, so the state of
        // the key is the only sign of it.
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void uninstallEntry()
    {
        makePage(0, 3051);
        // Without a name the entry cannot be written: a warning.
        m_page->registerApplication();
        // Exactly one dialog: the missing name is reported once, and as a warning rather than as a
        // critical error.
        QCOMPARE(VdDialogService::instance().shown().size(), 1);
        QCOMPARE(VdDialogService::instance().shown().first().kind, VdDialogService::Kind::Warning);
        QCOMPARE(VdDialogService::instance().shown().first().text,
                 QStringLiteral("An error occurred while writing the uninstall information!"));

        // The dialogs are collected in one shared instance. Without clearing it, the first warning
        // would still be there and the check after the second call would fail.
        VdDialogService::instance().clear();
        m_log->setApplicationName(QStringLiteral("ValdorinOffice"));
        m_log->setVersion(QStringLiteral("6.4"));
        m_log->setProgramPath(kProgram);
        m_page->registerApplication();
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        // The application name from the log becomes the name of the key below Uninstall, which is
        // why the first call had nothing to write to.
        QVERIFY(WinRegistry::keyExists(
            QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice")));
        QCOMPARE(m_page->lines().last(), QStringLiteral("Publish program information..."));
    }

    void commonDataFolder()
    {
        makePage(0, 3051);
        const QString folder = QStringLiteral("C:\\ProgramData\\Valdorin");
        m_page->createCommonDataFolder();
        QVERIFY(WinFileSystem::isDirectory(folder));
        QCOMPARE(m_log->fileLinks(), QStringList{folder});
        QCOMPARE(m_settings->commonDataPath(), folder);
        QVERIFY(VdTestAccessRights::explicitEntries(folder).join(u',').contains(VdTestAccessRights::kEveryone));

        // A second run (an update, another installation) finds the folder: it
        // is recorded again, once, and the rights are set again.
        m_log->clearFileLinks();
        m_page->createCommonDataFolder();
        QCOMPARE(m_log->fileLinks(), QStringList{folder});
        QCOMPARE(m_page->lines().filter(QStringLiteral("Sets permissions")).size(), 2);
        m_page->createCommonDataFolder();
        QCOMPARE(m_log->fileLinks(), QStringList{folder});
    }

    void versionGuid()
    {
        makePage(0, 3051);
        const QString ini = kProgram + QStringLiteral("\\ValdorinOffice.ini");
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        // Written with a comment line and a foreign key, so that the checks can tell whether the
        // update keeps the rest of the file.
        QVERIFY(WinFileSystem::writeFileAtomic(ini, "; Valdorin\r\n[General]\r\nLanguage=de\r\n"));
        // Braces around 36 lower-case hexadecimal digits and hyphens, ended by a Windows line
        // break. The capture includes the braces.
        const QRegularExpression guid(QStringLiteral("VersionGUID=(\\{[0-9a-f-]{36}\\})\r\n"));

        m_page->updateVersionGuid();
        QByteArray first;
        QVERIFY(WinFileSystem::readFile(ini, first));
        const auto match = guid.match(QString::fromLatin1(first));
        QVERIFY2(match.hasMatch(), first.constData());
        // The comment and the section header still open the file, so the identifier has to come
        // somewhere after them.
        QVERIFY(first.startsWith("; Valdorin\r\n[General]\r\n"));
        QVERIFY(first.contains("Language=de\r\n"));

        m_page->updateVersionGuid();
        QByteArray second;
        QVERIFY(WinFileSystem::readFile(ini, second));
        QVERIFY(guid.match(QString::fromLatin1(second)).hasMatch());
        // The match finds the first identifier in the file. If the new one were only added behind
        // the old one, the old one would be captured again and this check would fail.
        QVERIFY(guid.match(QString::fromLatin1(second)).captured(1) != match.captured(1));
        QCOMPARE(m_page->lines().last(), QStringLiteral("Update Version-Guid..."));
    }

    void workstationRegistration_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("server") << true << QStringList();
        // The kind of computer changes only the progress line; the demo configuration is written
        // in both rows.
        QTest::newRow("single computer") << false << QStringList{QStringLiteral("Registering: Workstation")};
    }
    void workstationRegistration()
    {
        QFETCH(bool, server);
        QFETCH(QStringList, lines);
        makePage(0, 3051);
        m_settings->setServer(server);
        // registerWorkstation writes WorkstationDemo.ini into this folder, and makePage has only
        // stored its path.
        QVERIFY(WinFileSystem::createDirectory(kProgram));

        m_page->registerWorkstation(QStringLiteral("Registering"));

        QByteArray ini;
        QVERIFY(WinFileSystem::readFile(kProgram + QStringLiteral("\\WorkstationDemo.ini"), ini));
        // The suggestion has to follow its section header directly, so the same key in another
        // section would not pass.
        QVERIFY(ini.contains("[Login]\r\nUserSuggestion=vd\r\n"));
        QCOMPARE(m_page->lines(), lines);
    }

    void installerMedium_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("started");   // "option": with /CD, "drive": from a CD drive
        // Empty means that no medium is stored: the variable read back stays empty when the query
        // finds no row.
        QTest::addColumn<QString>("medium");    // the setting afterwards
        QTest::newRow("demo with /CD") << int(VdInstallDemo) << "option" << "cdrom";
        QTest::newRow("demo from a CD drive") << int(VdInstallDemo) << "drive" << "cdrom";
        QTest::newRow("demo from a hard disk") << int(VdInstallDemo) << "" << "";
        // The option alone is not enough; a complete installation started with it leaves the
        // setting out.
        QTest::newRow("complete with /CD") << int(VdInstallComplete) << "option" << "";
    }
    void installerMedium()
    {
        QFETCH(int, variant);
        QFETCH(QString, started);
        QFETCH(QString, medium);
        // Also provides the variable server, in the form host/port, which is used below for the
        // page's port and for the test's own connection.
        VD_REQUIRE_TEST_SERVER(server);
        // The sample payload's demo database, with the suite's settings procedure.
        const QString built = QStringLiteral(VD_TEST_BINARY_DIR) + QStringLiteral("/payload/Database/Demo/Data1.fdb");
        if (!QFile::exists(built))
            QSKIP("the sample payload was not built");
        const QString demo = QStringLiteral("C:\\Data\\Database\\Demo\\Data1.fdb");
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(demo)));
        QVERIFY(QFile::copy(built, WinPath::toHost(demo)));
        // QFile::copy takes over the permissions of the source. A read-only build result would
        // give a database that cannot be written, so the owner's rights are set explicitly.
        QVERIFY(QFile::setPermissions(WinPath::toHost(demo), QFile::ReadOwner | QFile::WriteOwner));
        // The part after the slash is the port: "localhost/3051" gives 3051. A name without a
        // slash would give 0.
        makePage(0, server.section(QLatin1Char('/'), 1).toInt());
        m_settings->setInstallType(variant);
        m_settings->setDatabasePassword(VdTestDatabase::password());
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        VdApplication::instance()->setOptions(started == QLatin1String("option") ? QStringList{QStringLiteral("/CD")}
                                                                                : QStringList());
        if (started == QLatin1String("drive"))
            QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("Z\\Type"), QStringLiteral("5")));

        m_page->registerWorkstation(QStringLiteral("Registering"));
        // The options belong to the one application object and outlive this row. They are reset
        // before the checks, because a failing check leaves the function at once.
        VdApplication::instance()->setOptions({});

        // registerWorkstation reports a database failure as a dialog only. Failing here with its
        // text shows the cause instead of a mere mismatch of the stored value later.
        for (const auto& shown : VdDialogService::instance().shown())
            QFAIL(qPrintable(shown.text));
        QString stored;
        try {
            VdSqlDatabase connection(server, demo, QStringLiteral("SYSDBA"), VdTestDatabase::password(), QStringLiteral("WIN1252"));
            connection.openWaiting();
            {
                // The inner block destroys the statement first and then the transaction, both
                // before the connection is closed.
                VdSqlTransaction transaction(connection);
                VdSqlStatement statement(connection, transaction);
                statement.prepareWaiting(QStringLiteral(
                    "select value_string, user_id, workstation, client_id, project_id from sys_setting where setting_key = ?"));
                statement.setParameter(0, VdSqlVariant(QStringLiteral("system.installer.medium")));
                statement.executeWaiting();
                if (statement.fetchRow()) {
                    stored = statement.value(0).asString();
                    // The value must not be bound to a user, workstation, client or project; all
                    // four columns are null.
                    for (int column = 1; column <= 4; ++column)
                        QVERIFY(statement.value(column).isNull());
                }
                // Covers both cases: no second row after the one found, and still no row when the
                // first fetch found none.
                QVERIFY(!statement.fetchRow());
                transaction.commitWaiting();
            }
            connection.closeWaiting();
        } catch (const VdSqlException& e) {
            QFAIL(qPrintable(e.detailedMessage()));
        }
        QCOMPARE(stored, medium);
    }

    // A demo database that cannot be reached is a warning; the step goes on.
    void installerMediumFailureIsAWarning()
    {
        // No demo database file is created and the password is wrong, so the step cannot store the
        // medium. The option makes it try.
        makePage(0, 3051);
        m_settings->setInstallType(VdInstallDemo);
        m_settings->setDatabasePassword(QStringLiteral("not-the-password"));
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        VdApplication::instance()->setOptions({QStringLiteral("/CD")});
        m_page->registerWorkstation(QStringLiteral("Registering"));
        VdApplication::instance()->setOptions({});

        QCOMPARE(VdDialogService::instance().shown().size(), 1);
        QCOMPARE(VdDialogService::instance().shown().first().kind, VdDialogService::Kind::Warning);
        // The password must not reach the user through the text of the connection error.
        QVERIFY(!VdDialogService::instance().shown().first().text.contains(QStringLiteral("not-the-password")));
        // The demo configuration exists although the database failed, which shows that the step
        // was carried through.
        QVERIFY(WinFileSystem::isFile(kProgram + QStringLiteral("\\WorkstationDemo.ini")));
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included here, after it.
VD_TEST_MAIN(TestRegistrationSteps)
#include "tst_registrationsteps.moc"
