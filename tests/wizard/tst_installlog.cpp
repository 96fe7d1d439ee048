// The installation log, its uninstall entry in the registry (written and read
// back), the legacy InstallLog.xml and the window's rewrite of the entry.

#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdInstallLogFileReader.h"
#include "VdInstallLogFileWriter.h"
#include "VdInstallLogRegistryReader.h"
#include "VdInstallLogRegistryWriter.h"
#include "VdInstaller.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinRegistry.h"

#include <QFile>
#include <QtTest>
#include <memory>

using Kind = VdDialogService::Kind;

namespace {

// The writer and the reader are checked against this full path, so the tests notice when either
// moves to another key.
const QString kUninstall = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
// Contains a space on purpose: the uninstall command has to quote it.
const QString kProgram = QStringLiteral("C:\\Program Files\\ValdorinOffice\\Program");

// Joins without any check, so a name with a backslash in it reaches a key below another entry. The
// tests for refused names and the window test use such names.
QString entryKey(const QString& name) { return kUninstall + QLatin1Char('\\') + name; }

// Gives an empty optional for a value that is not there. An empty sub means the entry key itself,
// otherwise the value is looked up in that key below it.
std::optional<WinRegValue> valueOf(const QString& name, const QString& value, const QString& sub = QString())
{
    return WinRegistry::value(sub.isEmpty() ? entryKey(name) : entryKey(name) + QLatin1Char('\\') + sub, value);
}

QString stringOf(const QString& name, const QString& value, const QString& sub = QString())
{
    const auto v = valueOf(name, value, sub);
    // A value of another type counts as missing too. The marker makes a comparison fail with a
    // readable text, where reading an empty optional would be undefined.
    return v && v->type == WinRegType::String ? v->data.toString() : QStringLiteral("<missing>");
}

// A server installation as the installation page leaves it in the log.
void fillServer(VdInstallLog& log, const QString& name = QStringLiteral("ValdorinOffice-2"))
{
    // Tests that need another kind of entry call this first and then override single settings; the
    // later call replaces the value set here.
    log.setApplicationName(name);
    log.setVersion(QStringLiteral("6.4"));
    log.setCompany(QStringLiteral("Müller & Söhne"));
    log.setProgramPath(kProgram);
    log.setAppDataPath(QStringLiteral("C:\\Program Files\\ValdorinOffice\\AppData"));
    log.setDatabasePath(QStringLiteral("D:\\Valdorin\\Database"));
    log.setFirebirdPath(kProgram + QStringLiteral("\\Firebird"));
    log.setFirebirdInstanceName(QStringLiteral("ValdorinFirebird2"));
    log.setMailAgentName(QStringLiteral("VdMailAgent2"));
    log.setMobileAgentName(QStringLiteral("VdMobileAgent2"));
    log.setFindServerName(QStringLiteral("VdFindServer2"));
    log.setTextControlServerName(QStringLiteral("VdTextServer2"));
    log.setProgramShare(QStringLiteral("ValdorinProgram2"));
    log.setAppDataShare(QStringLiteral("ValdorinAppData2"));
    log.setSuffix(QStringLiteral("2"));
    log.setEstimatedSize(123456);
    // Type 0 makes the writer produce a server entry with uninstall.exe. The workstation tests
    // change it afterwards.
    log.setSetupType(0);
    log.setDemoserverInstalled(true);
    // One link with a text and one without, so that both forms pass through the writers.
    log.addFileLink(QStringLiteral("C:\\Users\\Public\\Desktop\\ValdorinOffice-2.lnk"), QStringLiteral("Desktop"));
    log.addFileLink(QStringLiteral("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\ValdorinOffice-2"));
    // The two overloads are both used: a root key constant with a path below it, and a full path
    // as text. The slash before 3052 belongs to the key's name, as the registry separates keys
    // with backslashes.
    log.addRegistryEntry(HKEY_CURRENT_USER, QStringLiteral("Software\\Valdorin\\Servers\\localhost/3052"));
    log.addRegistryEntry(QStringLiteral("HKEY_CLASSES_ROOT\\.vdx"), QStringLiteral("Content Type"), QStringLiteral("x"));
}

// Copies a fixture into the hosted machine and returns its Windows path.
QString installFixture(const QString& file)
{
    QFile source(QFINDTESTDATA(QStringLiteral("data/") + file));
    // Any failure gives an empty path, so a caller can tell it from a copied file.
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QString target = QStringLiteral("C:\\Programme\\Old\\") + file;
    // The hosted machine starts without this folder, so it is created before the file is written
    // into it.
    if (!WinFileSystem::createDirectory(QStringLiteral("C:\\Programme\\Old")))
        return QString();
    return WinFileSystem::writeFileAtomic(target, source.readAll()) ? target : QString();
}

} // namespace

// Each test starts on a machine of its own: init() builds a new root, and what a test finds in the
// registry or on disk it has put there itself, mostly through fillServer() and the registry
// writer.
class TestInstallLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        // A failed check in init() makes Qt Test skip the test function, so no test runs on a
        // machine that could not be set up.
        QVERIFY(m_root->isValid());
        // Several tests check that no message was shown, which needs an empty record at the start.
        VdDialogService::instance().clear();
    }
    void cleanup() { m_root.reset(); }

    // --- the log itself --------------------------------------------------

    void filesLinksAndRegistryEntriesKeepTheirFirstRecord()
    {
        VdInstallLog log(QStringLiteral("6.4"));
        // No section has been named yet, so the file is kept under the empty section name.
        log.addFile(QStringLiteral("early.txt"), QString());
        log.addFile(QStringLiteral("a.exe"), QStringLiteral("Program"));
        // Without a section the file goes to the last one named, here Program.
        log.addFile(QStringLiteral("b.dll"));
        // An exact repeat is dropped, while the next line's A.exe is a record of its own: the log
        // compares names with their case.
        log.addFile(QStringLiteral("a.exe"));
        log.addFile(QStringLiteral("A.exe"));
        // An empty file name records nothing but still switches the section, which is why
        // Data1.fdb lands in Database.
        log.addFile(QString(), QStringLiteral("Database"));
        log.addFile(QStringLiteral("Data1.fdb"));
        QCOMPARE(log.sections().value(QString()), QStringList{QStringLiteral("early.txt")});
        QCOMPARE(log.sections().value(QStringLiteral("Program")),
                 (QStringList{QStringLiteral("a.exe"), QStringLiteral("b.dll"), QStringLiteral("A.exe")}));
        QCOMPARE(log.sections().value(QStringLiteral("Database")), QStringList{QStringLiteral("Data1.fdb")});
        QCOMPARE(log.currentSection(), QStringLiteral("Database"));

        log.addFileLink(QStringLiteral("C:\\x.lnk"), QStringLiteral("first"));
        // The path identifies a link, so the second text is discarded and "first" remains. An
        // empty path is ignored, and a path in another case is a new link.
        log.addFileLink(QStringLiteral("C:\\x.lnk"), QStringLiteral("second"));
        log.addFileLink(QString(), QStringLiteral("nothing"));
        log.addFileLink(QStringLiteral("C:\\X.lnk"));
        QCOMPARE(log.fileLinks(), (QStringList{QStringLiteral("C:\\x.lnk"), QStringLiteral("C:\\X.lnk")}));
        QCOMPARE(log.fileLinkRecords().first().text, QStringLiteral("first"));

        log.addRegistryEntry(QStringLiteral("HKEY_CLASSES_ROOT\\.vdx"), QStringLiteral("k1"), QStringLiteral("v1"));
        // Registry entries are identified by their path alone. The second call has another key and
        // value but the same path, so the first record stays and the count below is 2, not 3.
        log.addRegistryEntry(QStringLiteral("HKEY_CLASSES_ROOT\\.vdx"), QStringLiteral("k2"), QStringLiteral("v2"));
        log.addRegistryEntry(HKEY_CURRENT_USER, QStringLiteral("Software\\Valdorin"));
        QCOMPARE(log.registryEntries().size(), 2);
        QCOMPARE(log.registryEntries().at(0).key, QStringLiteral("k1"));
        // The root key constant is turned into its name, so both overloads store entries of the
        // same form.
        QCOMPARE(log.registryEntries().at(1).path, QStringLiteral("HKEY_CURRENT_USER\\Software\\Valdorin"));

        log.setShare(QStringLiteral("C:\\A"), QStringLiteral("Share"));
        // Shares work the other way round from files and links: the share name is the key and the
        // later folder replaces the earlier one.
        log.setShare(QStringLiteral("C:\\B"), QStringLiteral("Share"));
        QCOMPARE(log.shares().value(QStringLiteral("Share")), QStringLiteral("C:\\B"));

        log.setSourceKey(QStringLiteral("HKEY_LOCAL_MACHINE\\X"));
        log.setLogVersion(QStringLiteral("2.0"));
        log.setVersion(QStringLiteral("6.4"));
        // Clearing empties the records and settings. The source key, the current section, the log
        // version and the text given to the constructor survive, so a file added afterwards
        // without a section still goes to Database.
        log.clear();
        QVERIFY(log.sections().isEmpty() && log.fileLinkRecords().isEmpty() && log.registryEntries().isEmpty()
                && log.shares().isEmpty() && log.settings().isEmpty());
        QCOMPARE(log.sourceKey(), QStringLiteral("HKEY_LOCAL_MACHINE\\X"));
        QCOMPARE(log.currentSection(), QStringLiteral("Database"));
        QCOMPARE(log.logVersion(), QStringLiteral("2.0"));
        QCOMPARE(log.constructionText(), QStringLiteral("6.4"));
    }

    void typedSettings_data()
    {
        // A row stores one setting; the columns of the others then show what the log answers for a
        // setting that was never stored: type 7, size -1 and no demo server.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("setupType");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("demoServer");
        QTest::newRow("setup type 6") << "SetupType" << "6" << 6 << qint64(-1) << false;
        QTest::newRow("setup type 0") << "SetupType" << "0" << 0 << qint64(-1) << false;
        // Types 0 to 6 are valid. A number outside that range and a text that is no number both
        // read as 7.
        QTest::newRow("setup type 9") << "SetupType" << "9" << 7 << qint64(-1) << false;
        QTest::newRow("setup type -1") << "SetupType" << "-1" << 7 << qint64(-1) << false;
        QTest::newRow("setup type x") << "SetupType" << "x" << 7 << qint64(-1) << false;
        // A number followed by a letter is rejected as a whole and gives -1, not 12. The next row
        // shows that a stored 0 is a real size and differs from a missing one.
        QTest::newRow("size 12a") << "EstimatedSize" << "12a" << 7 << qint64(-1) << false;
        QTest::newRow("size 0") << "EstimatedSize" << "0" << 7 << qint64(0) << false;
        QTest::newRow("size 4096") << "EstimatedSize" << "4096" << 7 << qint64(4096) << false;
        QTest::newRow("demo TRUE") << "DemoserverInstalled" << "TRUE" << 7 << qint64(-1) << true;
        // The flag is true for the word "true" in any case, and a 1 does not count as true.
        QTest::newRow("demo 1") << "DemoserverInstalled" << "1" << 7 << qint64(-1) << false;
    }

    void typedSettings()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        // The braces matter: with round brackets this line would declare a function instead of a
        // log.
        VdInstallLog log{QString()};
        log.setSetting(key, stored);
        // QTEST compares with the column of that name in the current row.
        QTEST(log.setupType(), "setupType");
        QTEST(log.estimatedSize(), "size");
        QTEST(log.isDemoserverInstalled(), "demoServer");
    }

    void settersStoreTheirTexts()
    {
        VdInstallLog log{QString()};
        log.setIsServer(true);
        log.setDemoserverInstalled(false);
        log.setSetupType(4);
        log.setEstimatedSize(-1);
        log.setProgramShare(QStringLiteral("P"));
        log.setDatabasePath(QStringLiteral("D"));
        // The two flags are stored differently, this one as a digit and the demo server as a word.
        // Neither form can be read with the rule of the other, as the row "demo 1" above shows.
        QCOMPARE(log.setting(QStringLiteral("IsServer")), QStringLiteral("1"));
        QCOMPARE(log.setting(QStringLiteral("DemoserverInstalled")), QStringLiteral("false"));
        QCOMPARE(log.setting(QStringLiteral("SetupType")), QStringLiteral("4"));
        QCOMPARE(log.setting(QStringLiteral("EstimatedSize")), QStringLiteral("-1"));
        // The share is stored under its default name and not under the name of the setter.
        // roundTrip() uses the same keys to look it up.
        QCOMPARE(log.setting(QStringLiteral("ValdorinProgram")), QStringLiteral("P"));
        QCOMPARE(log.setting(QStringLiteral("DatabasePath")), QStringLiteral("D"));
    }

    // --- the uninstall entry ---------------------------------------------

    void serverEntryValues()
    {
        VdInstallLog log{QString()};
        fillServer(log);
        VdInstallLogRegistryWriter writer;
        // The entry is named after the application name in the log. The first argument has no
        // influence, so any text will do here.
        QVERIFY(writer.write(QStringLiteral("ignored"), &log));

        const QString name = QStringLiteral("ValdorinOffice-2");
        // The list is compared in full and in order, so a new, missing or moved value fails here.
        // ServerShare is absent because this is a server entry.
        QCOMPARE(WinRegistry::valueNames(entryKey(name)),
                 (QStringList{"DisplayName", "DisplayIcon", "Publisher", "URLInfoAbout", "URLUpdateInfo",
                              "DisplayVersion", "HelpTelephone", "HelpLink", "NoModify", "NoRepair", "Suffix",
                              "RegCompany", "EstimatedSize", "UninstallString", "InstallLocation", "AppDataPath",
                              "DatabasePath", "FirebirdPath", "FirebirdInstanceName", "ProgramShare",
                              "AppDataShare", "DemoserverInstalled", "FileLinks", "RegKeys"}));
        QCOMPARE(stringOf(name, "DisplayName"), name);
        QCOMPARE(stringOf(name, "DisplayIcon"), kProgram + "\\ValdorinOffice.ico");
        QCOMPARE(stringOf(name, "Publisher"), QStringLiteral("Valdorin GmbH & Co. KG"));
        QVERIFY(stringOf(name, "URLInfoAbout").startsWith("https://"));
        QCOMPARE(stringOf(name, "DisplayVersion"), QStringLiteral("6.4"));
        QCOMPARE(stringOf(name, "Suffix"), QStringLiteral("2"));
        QCOMPARE(stringOf(name, "RegCompany"), QStringLiteral("Müller & Söhne"));
        // The program path is quoted because of its space, and the argument after it is the name
        // of the entry, with which the uninstaller finds its record.
        QCOMPARE(stringOf(name, "UninstallString"),
                 "\"" + kProgram + "\\uninstall.exe\" /GUID=ValdorinOffice-2");
        QCOMPARE(stringOf(name, "InstallLocation"), kProgram);
        QCOMPARE(stringOf(name, "DatabasePath"), QStringLiteral("D:\\Valdorin\\Database"));
        QCOMPARE(stringOf(name, "FirebirdInstanceName"), QStringLiteral("ValdorinFirebird2"));
        QCOMPARE(stringOf(name, "ProgramShare"), QStringLiteral("ValdorinProgram2"));
        QCOMPARE(stringOf(name, "AppDataShare"), QStringLiteral("ValdorinAppData2"));
        QCOMPARE(stringOf(name, "DemoserverInstalled"), QStringLiteral("true"));
        // These two flags have to be DWORD values; a text "1" would not pass.
        for (const char* flag : {"NoModify", "NoRepair"}) {
            const auto v = valueOf(name, flag);
            QVERIFY(v && v->type == WinRegType::DWord && v->data.toUInt() == 1u);
        }
        const auto size = valueOf(name, "EstimatedSize");
        // The type is checked before the number, since a size stored as text would convert to the
        // same value.
        QVERIFY(size && size->type == WinRegType::DWord);
        QCOMPARE(size->data.toUInt(), 123456u);

        // The names of the services are kept in a key below the entry, not beside the other
        // values.
        QCOMPARE(WinRegistry::valueNames(entryKey(name) + "\\Services"),
                 (QStringList{"MailAgentName", "MobileAgentName", "FindServerName", "TextControlServerName"}));
        QCOMPARE(stringOf(name, "FindServerName", "Services"), QStringLiteral("VdFindServer2"));

        const auto links = valueOf(name, "FileLinks");
        QVERIFY(links && links->type == WinRegType::MultiString);
        QCOMPARE(links->data.toStringList(), log.fileLinks());
        const auto keys = valueOf(name, "RegKeys");
        QVERIFY(keys && keys->type == WinRegType::MultiString);
        // The entry's own key comes first, followed by the logged paths in their order.
        // fillServer() logs two, so the list has three.
        QCOMPARE(keys->data.toStringList(),
                 (QStringList{entryKey(name), "HKEY_CURRENT_USER\\Software\\Valdorin\\Servers\\localhost/3052",
                              "HKEY_CLASSES_ROOT\\.vdx"}));
    }

    void entryKindFollowsSetupType_data()
    {
        // A text column, because the row without a setup type has to store an empty setting, which
        // an int could not express.
        QTest::addColumn<QString>("setupType");   // empty: not set
        QTest::addColumn<bool>("workstation");
        QTest::addColumn<QString>("uninstaller");
        QTest::newRow("install") << "0" << false << "uninstall.exe";
        QTest::newRow("update") << "2" << false << "uninstall.exe";
        QTest::newRow("workstation") << "4" << true << "WorkstationUninstall.exe";
        QTest::newRow("workstation update") << "6" << true << "WorkstationUninstall.exe";
        QTest::newRow("workstation uninstall") << "5" << true << "WorkstationUninstall.exe";
        // The two decisions are separate: without a setup type the values are those of a
        // workstation, while the uninstaller is still uninstall.exe.
        QTest::newRow("no setup type") << "" << true << "uninstall.exe";
    }

    void entryKindFollowsSetupType()
    {
        QFETCH(QString, setupType);
        QFETCH(bool, workstation);
        QFETCH(QString, uninstaller);
        VdInstallLog log{QString()};
        fillServer(log, QStringLiteral("ValdorinOffice"));
        // Set in every row, also for servers, so that a missing ServerShare below is due to the
        // kind of entry and not to an empty setting.
        log.setServerShare(QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        if (setupType.isEmpty())
            log.setSetting(QStringLiteral("SetupType"), QString());
        else
            log.setSetting(QStringLiteral("SetupType"), setupType);
        VdInstallLogRegistryWriter writer;
        QVERIFY(writer.write(QString(), &log));

        const QString name = QStringLiteral("ValdorinOffice");
        QCOMPARE(stringOf(name, "UninstallString"),
                 "\"" + kProgram + "\\" + uninstaller + "\" /GUID=ValdorinOffice");
        QCOMPARE(valueOf(name, "ServerShare").has_value(), workstation);
        if (workstation)
            QCOMPARE(stringOf(name, "ServerShare"), QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        // These values are present exactly when the entry is a server's. That holds because
        // fillServer() sets both shares and the demo server, which are otherwise left out.
        for (const char* server : {"AppDataPath", "DatabasePath", "FirebirdPath", "FirebirdInstanceName",
                                   "ProgramShare", "AppDataShare", "DemoserverInstalled"})
            QVERIFY2(valueOf(name, server).has_value() != workstation, server);
        QCOMPARE(WinRegistry::keyExists(entryKey(name) + "\\Services"), !workstation);
        QVERIFY(valueOf(name, "FileLinks") && valueOf(name, "RegKeys"));
    }

    void optionalServerValues_data()
    {
        QTest::addColumn<QString>("programShare");
        QTest::addColumn<QString>("appDataShare");
        QTest::addColumn<bool>("demoServer");
        QTest::addColumn<bool>("sharesWritten");
        QTest::newRow("both shares, demo") << "P" << "A" << true << true;
        // The shares are written as a pair: with one of them empty, neither appears in the entry.
        QTest::newRow("program share only") << "P" << "" << false << false;
        QTest::newRow("app data share only") << "" << "A" << true << false;
        QTest::newRow("no shares") << "" << "" << false << false;
    }

    void optionalServerValues()
    {
        QFETCH(QString, programShare);
        QFETCH(QString, appDataShare);
        QFETCH(bool, demoServer);
        QFETCH(bool, sharesWritten);
        VdInstallLog log{QString()};
        fillServer(log);
        log.setProgramShare(programShare);
        log.setAppDataShare(appDataShare);
        log.setDemoserverInstalled(demoServer);
        // An empty text is no number, so the size reads as -1, the value for an unknown size.
        log.setSetting(QStringLiteral("EstimatedSize"), QString());
        VdInstallLogRegistryWriter writer;
        QVERIFY(writer.write(QString(), &log));

        const QString name = QStringLiteral("ValdorinOffice-2");
        QCOMPARE(valueOf(name, "ProgramShare").has_value(), sharesWritten);
        QCOMPARE(valueOf(name, "AppDataShare").has_value(), sharesWritten);
        // The flag is written when it is true and left out otherwise; there is no value "false" in
        // the entry.
        QCOMPARE(valueOf(name, "DemoserverInstalled").has_value(), demoServer);
        const auto size = valueOf(name, "EstimatedSize");
        QVERIFY(size && size->type == WinRegType::DWord);
        // The size is written even when unknown. A DWORD has no sign, so -1 is stored as
        // 4294967295 and turns back into -1 when read as a signed number.
        QCOMPARE(qint32(size->data.toUInt()), -1);
    }

    void failedWriteLeavesTheEntry_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("denied");      // below the entry key; "." the entry itself
        QTest::addColumn<int>("setupType");
        // The key below the entry is the obstacle here: by the time it fails, a writer working
        // step by step could already have changed the entry itself.
        QTest::newRow("server rewrite, services denied") << true << "Services" << 0;
        // A workstation entry has no Services key, so this rewrite would have to remove the
        // protected one.
        QTest::newRow("workstation rewrite, services denied") << true << "Services" << 4;
        QTest::newRow("server rewrite, entry denied") << true << "." << 0;
        // Nothing exists before this write, so a failure must not leave a half-filled new entry
        // behind.
        QTest::newRow("new entry, services denied") << false << "Services" << 0;
    }

    void failedWriteLeavesTheEntry()
    {
        QFETCH(bool, existing);
        QFETCH(QString, denied);
        QFETCH(int, setupType);
        const QString own = entryKey(QStringLiteral("ValdorinOffice-2"));
        VdInstallLogRegistryWriter writer;
        if (existing) {
            VdInstallLog old{QString()};
            fillServer(old);
            QVERIFY(writer.write(QString(), &old));
        }
        // The protection is set after the old entry is written, which would otherwise fail as
        // well.
        QVERIFY(WinRegistry::setWriteProtected(denied == "." ? own : own + "\\" + denied, true));
        // The snapshot covers the whole registry, so a change outside the entry would show too.
        const QString before = WinRegistry::exportText();

        VdInstallLog log{QString()};
        fillServer(log);
        // The new log differs from the old one in its version, so even a partly done write changes
        // the exported text.
        log.setVersion(QStringLiteral("6.5"));
        log.setSetupType(setupType);
        log.setServerShare(QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        QVERIFY(!writer.write(QString(), &log));
        QCOMPARE(WinRegistry::exportText(), before);
    }

    void ownKeyIsListedOnce()
    {
        VdInstallLog log{QString()};
        fillServer(log);
        // Recorded once already, in another case, as a read-back entry is.
        log.addRegistryEntry(entryKey(QStringLiteral("ValdorinOffice-2")).toUpper());
        VdInstallLogRegistryWriter writer;
        QVERIFY(writer.write(QString(), &log));
        const QStringList keys = valueOf("ValdorinOffice-2", "RegKeys")->data.toStringList();
        // The spelling built from the application name wins over the upper-case one in the log.
        QCOMPARE(keys.first(), entryKey(QStringLiteral("ValdorinOffice-2")));
        // Ignoring case here finds a second listing in either spelling.
        QCOMPARE(keys.filter(QStringLiteral("Uninstall\\ValdorinOffice-2"), Qt::CaseInsensitive).size(), 1);
        // The own key and the two paths from fillServer(); the upper-case record adds none.
        QCOMPARE(keys.size(), 3);
    }

    void otherEntriesAndForeignValuesSurvive()
    {
        // This name is the beginning of the other entry's name, so a writer that matched keys by
        // prefix would touch both.
        const QString other = entryKey(QStringLiteral("ValdorinOffice"));
        QVERIFY(WinRegistry::setValue(other, "DisplayName", WinRegValue::string("ValdorinOffice")));
        QVERIFY(WinRegistry::setValue(other + "\\Services", "FindServerName", WinRegValue::string("VdFindServer")));
        // Taken before the own entry exists. After that entry is removed at the end, the registry
        // has to look like this again, which proves that the other entry was never changed.
        const QString before = WinRegistry::exportText();

        // Our own entry from an earlier run: a server entry with shares, the
        // demo server and a value written by someone else.
        const QString own = entryKey(QStringLiteral("ValdorinOffice-2"));
        VdInstallLog old{QString()};
        fillServer(old);
        VdInstallLogRegistryWriter writer;
        QVERIFY(writer.write(QString(), &old));
        // A value the writer does not know; it has to outlast both rewrites below.
        QVERIFY(WinRegistry::setValue(own, "InstallDate", WinRegValue::string("20240101")));

        VdInstallLog log{QString()};
        fillServer(log);
        // One empty share drops the pair, and the demo server goes too. Values the earlier run
        // wrote must be removed, not just skipped, or the entry would describe shares that no
        // longer belong to it.
        log.setAppDataShare(QString());
        log.setDemoserverInstalled(false);
        QVERIFY(writer.write(QString(), &log));
        QVERIFY(!valueOf("ValdorinOffice-2", "ProgramShare"));
        QVERIFY(!valueOf("ValdorinOffice-2", "DemoserverInstalled"));
        QCOMPARE(stringOf("ValdorinOffice-2", "InstallDate"), QStringLiteral("20240101"));

        // Now the same entry as a workstation's.
        log.setSetupType(4);
        log.setServerShare(QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        QVERIFY(writer.write(QString(), &log));
        QVERIFY(!valueOf("ValdorinOffice-2", "DatabasePath"));
        // When the entry changes to a workstation's, the Services key of the server goes with its
        // values.
        QVERIFY(!WinRegistry::keyExists(own + "\\Services"));
        QCOMPARE(stringOf("ValdorinOffice-2", "ServerShare"), QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        QCOMPARE(stringOf("ValdorinOffice-2", "InstallDate"), QStringLiteral("20240101"));

        QVERIFY(WinRegistry::removeKey(own));
        QCOMPARE(WinRegistry::exportText(), before);
    }

    void notAnEntryName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
        QTest::newRow("sub-key") << "ValdorinOffice\\Services";
        // Pretends to lead out of the uninstall key. Names with a backslash or a slash are
        // refused, whether or not such a key exists.
        QTest::newRow("other key") << "..\\..\\Run";
        QTest::newRow("slash") << "ValdorinOffice/x";
        // The rest of this name is a registered entry, so a writer or reader that trimmed it would
        // find ValdorinOffice and succeed.
        QTest::newRow("line break") << "ValdorinOffice\n";
    }

    void notAnEntryName()
    {
        QFETCH(QString, name);
        // A registered entry with real values gives a wrongly accepted name something to overwrite
        // or to read.
        QVERIFY(WinRegistry::setValue(entryKey("ValdorinOffice"), "DisplayName", WinRegValue::string("ValdorinOffice")));
        QVERIFY(WinRegistry::setValue(entryKey("ValdorinOffice"), "InstallLocation", WinRegValue::string("C:\\V")));
        const QString before = WinRegistry::exportText();

        VdInstallLog log{QString()};
        fillServer(log, name);
        VdInstallLogRegistryWriter writer;
        QVERIFY(!writer.write(QString(), &log));
        QCOMPARE(WinRegistry::exportText(), before);

        VdInstallLog read{QString()};
        // Markers for the reader: if it refuses the name, it must do so before it changes the log.
        read.setSourceKey(QStringLiteral("unchanged"));
        read.setSetupType(1);
        VdInstallLogRegistryReader reader;
        QVERIFY(!reader.read(name, &read));
        QCOMPARE(read.sourceKey(), QStringLiteral("unchanged"));
        // The registered entry has an install location, so a program path here would mean that the
        // reader had used that entry after all.
        QVERIFY(read.programPath().isEmpty());
    }

    // --- reading the entry back ------------------------------------------

    void roundTrip_data()
    {
        // The setup type the log has before reading decides which values are taken over, whatever
        // kind of entry is registered.
        QTest::addColumn<int>("readAs");
        QTest::addColumn<bool>("serverValues");
        QTest::newRow("uninstall") << 1 << true;
        QTest::newRow("update") << 2 << true;
        QTest::newRow("workstation uninstall") << 5 << false;
        QTest::newRow("workstation") << 4 << false;
        // Type 7 stands for no setup type and reads like a workstation, in line with the writer,
        // which treats it the same way.
        QTest::newRow("none") << 7 << false;
    }

    void roundTrip()
    {
        QFETCH(int, readAs);
        QFETCH(bool, serverValues);
        VdInstallLog written{QString()};
        fillServer(written);
        // Stays in this log: the writer leaves it out of a server entry, which is why the value is
        // set by hand below.
        written.setServerShare(QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        VdInstallLogRegistryWriter writer;
        QVERIFY(writer.write(QString(), &written));
        // The workstation value as a workstation run leaves it beside them.
        QVERIFY(WinRegistry::setValue(entryKey("ValdorinOffice-2"), "ServerShare",
                                      WinRegValue::string("\\\\SERVER\\ValdorinProgram")));

        VdInstallLog log{QString()};
        // Reading adds to the links already in the log. This one must still be there afterwards,
        // in front of those from the registry.
        log.addFileLink(QStringLiteral("C:\\kept.lnk"));
        // Has to be set before read(), which chooses the values by it.
        log.setSetupType(readAs);
        VdInstallLogRegistryReader reader;
        QVERIFY(reader.read(QStringLiteral("ValdorinOffice-2"), &log));

        // The full key path is remembered, not just the name that was passed in.
        QCOMPARE(log.sourceKey(), entryKey(QStringLiteral("ValdorinOffice-2")));
        for (const QString& key : {"ApplicationName", "Version", "Company", "Suffix", "ProgramPath"})
            QCOMPARE(log.setting(key), written.setting(key));
        // Empty for workstation types even though the entry holds all of these values: the reader
        // leaves out what does not belong to the type.
        for (const QString& key : {"AppDataPath", "DatabasePath", "FirebirdPath", "FirebirdInstanceName",
                                   "MailAgentName", "MobileAgentName", "FindServerName", "TextControlServerName",
                                   "ValdorinProgram", "ValdorinAppData", "DemoserverInstalled"})
            QCOMPARE(log.setting(key), serverValues ? written.setting(key) : QString());
        // The reverse case: a server type ignores the ServerShare value that lies in the same
        // entry.
        QCOMPARE(log.serverShare(), serverValues ? QString() : QStringLiteral("\\\\SERVER\\ValdorinProgram"));
        QCOMPARE(log.fileLinks(), QStringList{QStringLiteral("C:\\kept.lnk")} + written.fileLinks());
        QStringList paths;
        for (const auto& entry : log.registryEntries())
            paths << entry.path;
        // The entry's own key is in the list because the writer put it into RegKeys.
        QCOMPARE(paths, (QStringList{entryKey("ValdorinOffice-2"),
                                     "HKEY_CURRENT_USER\\Software\\Valdorin\\Servers\\localhost/3052",
                                     "HKEY_CLASSES_ROOT\\.vdx"}));
        // Reading leaves the type as the caller set it; it does not take the type of the run that
        // wrote the entry.
        QCOMPARE(log.setupType(), readAs);

        // Written again from what was read, the entry lists its keys once.
        if (serverValues) {
            // Back to the type of the first write, so that a server entry is written again.
            log.setSetupType(0);
            QVERIFY(writer.write(QString(), &log));
            // The log now holds the entry's own key as a normal record. The writer adds it in
            // front and drops the record, so the list stays the same over repeated reading and
            // writing.
            QCOMPARE(valueOf("ValdorinOffice-2", "RegKeys")->data.toStringList(), paths);
        }
    }

    void demoServerFlagIsReadOnlyWhenPresent_data()
    {
        QTest::addColumn<QString>("stored");   // "-": no value
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("missing keeps true") << "-" << true << true;
        // An empty value is treated like a missing one, and the flag in the log stays as it was.
        QTest::newRow("empty keeps true") << "" << true << true;
        QTest::newRow("TRUE") << "TRUE" << false << true;
        QTest::newRow("false") << "false" << true << false;
        // Any other text than "true" sets the flag to false, even when it was true before.
        QTest::newRow("yes") << "yes" << true << false;
    }

    void demoServerFlagIsReadOnlyWhenPresent()
    {
        QFETCH(QString, stored);
        QFETCH(bool, before);
        const QString key = entryKey(QStringLiteral("ValdorinOffice"));
        QVERIFY(WinRegistry::setValue(key, "DisplayName", WinRegValue::string("ValdorinOffice")));
        if (stored != QLatin1String("-"))
            QVERIFY(WinRegistry::setValue(key, "DemoserverInstalled", WinRegValue::string(stored)));
        VdInstallLog log{QString()};
        // An update is a type that reads server values. A workstation type would skip the flag and
        // the rows could not differ.
        log.setSetupType(2);
        log.setDemoserverInstalled(before);
        QVERIFY(VdInstallLogRegistryReader().read(QStringLiteral("ValdorinOffice"), &log));
        QTEST(log.isDemoserverInstalled(), "after");
    }

    void missingEntryIsNotRead()
    {
        // An entry that is not there is no record to uninstall or check from:
        // false, and the log keeps what it had.
        QVERIFY(WinRegistry::setValue(entryKey("ValdorinOffice"), "InstallLocation", WinRegValue::string("C:\\V")));
        VdInstallLog log{QString()};
        log.setSetupType(1);
        log.setSourceKey(QStringLiteral("unchanged"));
        log.setProgramPath(QStringLiteral("C:\\Before"));
        // The caller learns of the missing entry from the return value alone; the markers set
        // above have to survive.
        QVERIFY(!VdInstallLogRegistryReader().read(QStringLiteral("ValdorinOffice-9"), &log));
        QCOMPARE(log.sourceKey(), QStringLiteral("unchanged"));
        QCOMPARE(log.programPath(), QStringLiteral("C:\\Before"));
        QVERIFY(log.fileLinks().isEmpty() && log.registryEntries().isEmpty());
        // Looking for an entry must not create its key.
        QVERIFY(!WinRegistry::keyExists(entryKey(QStringLiteral("ValdorinOffice-9"))));

        // The entry exists this time, so the refusal comes from the null log.
        QVERIFY(!VdInstallLogRegistryReader().read(QStringLiteral("ValdorinOffice"), nullptr));
    }

    // --- the legacy log file ---------------------------------------------

    void legacyFile()
    {
        const QString path = installFixture(QStringLiteral("InstallLog-full.xml"));
        QVERIFY(!path.isEmpty());
        VdInstallLog log{QString()};
        // Unlike the registry reader, the file reader starts from an empty log: this setting and
        // the link below must be gone afterwards.
        log.setSetting(QStringLiteral("Stale"), QStringLiteral("x"));
        log.addFileLink(QStringLiteral("C:\\stale.lnk"));
        QVERIFY(VdInstallLogFileReader().read(path, &log));

        QCOMPARE(log.logVersion(), QStringLiteral("2.1"));
        QVERIFY(log.setting(QStringLiteral("Stale")).isEmpty());
        QCOMPARE(log.applicationName(), QStringLiteral("ValdorinOffice-1"));
        // The umlaut in the path checks that the file's encoding is respected.
        QCOMPARE(log.programPath(), QStringLiteral("C:\\Programme\\Valdorin Büro\\Program"));
        QCOMPARE(log.databasePath(), QStringLiteral("D:\\Daten\\Valdorin"));
        // Older files misspell the name of the database folder. The reader stores it under
        // DatabasePath and keeps no setting with the old name.
        QVERIFY(!log.settings().contains(QStringLiteral("DabasePath")));
        QCOMPARE(log.setting(QStringLiteral("Workstation")), QStringLiteral("0"));
        QCOMPARE(log.sections().keys(), (QStringList{QStringLiteral("Database"), QStringLiteral("Program")}));
        QCOMPARE(log.sections().value(QStringLiteral("Program")),
                 (QStringList{"C:\\Programme\\Valdorin Büro\\Program\\ValdorinOffice.exe",
                              "C:\\Programme\\Valdorin Büro\\Program\\vdcore.dll"}));
        QCOMPARE(log.sections().value(QStringLiteral("Database")),
                 QStringList{"D:\\Daten\\Valdorin\\Database\\Data\\Data1.fdb"});
        QCOMPARE(log.registryEntries().size(), 2);
        QCOMPARE(log.registryEntries().at(0).path, QStringLiteral("HKEY_CLASSES_ROOT\\.vdx"));
        QCOMPARE(log.registryEntries().at(0).value, QStringLiteral("Valdorin.Document"));
        QCOMPARE(log.registryEntries().at(1).key, QStringLiteral("Language"));
        QCOMPARE(log.fileLinks(), (QStringList{"C:\\Users\\Public\\Desktop\\ValdorinOffice-1.lnk",
                                               "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\ValdorinOffice-1"}));
        // A share is looked up by its name and gives the folder, the same direction as setShare()
        // uses.
        QCOMPARE(log.shares().value(QStringLiteral("ValdorinAppData1")),
                 QStringLiteral("C:\\Programme\\Valdorin Büro\\AppData"));
        QCOMPARE(log.shares().size(), 2);
    }

    void legacyFileWithSettingsOnly()
    {
        const QString path = installFixture(QStringLiteral("InstallLog-settings-only.xml"));
        VdInstallLog log{QString()};
        // clear() keeps the log version, so the reader has to reset it for a file that states
        // none; otherwise "old" would remain.
        log.setLogVersion(QStringLiteral("old"));
        QVERIFY(VdInstallLogFileReader().read(path, &log));
        QVERIFY(log.logVersion().isEmpty());
        QCOMPARE(log.databasePath(), QStringLiteral("C:\\Valdorin\\Database"));
        QCOMPARE(log.version(), QStringLiteral("5.2"));
        // A setting without a text is still recorded, which setting() alone could not show, as it
        // returns an empty text for an unknown key too.
        QVERIFY(log.settings().contains(QStringLiteral("Empty")));
        QVERIFY(log.sections().isEmpty() && log.fileLinks().isEmpty() && log.registryEntries().isEmpty()
                && log.shares().isEmpty());
    }

    void unreadableLegacyFile_data()
    {
        QTest::addColumn<QString>("fixture");   // empty: no file
        QTest::newRow("not XML") << "InstallLog-not-xml.xml";
        QTest::newRow("unclosed") << "InstallLog-unclosed.xml";
        // The path used for this row lies in a folder that the new machine does not have.
        QTest::newRow("missing") << "";
    }

    void unreadableLegacyFile()
    {
        QFETCH(QString, fixture);
        const QString path = fixture.isEmpty() ? QStringLiteral("C:\\Programme\\Old\\InstallLog.xml")
                                               : installFixture(fixture);
        VdInstallLog log{QString()};
        // The log is filled first to show what a failed read leaves: an empty log, not the old
        // records and not the part read before the error. The registry reader differs here and
        // keeps what the log had.
        fillServer(log);
        QVERIFY(!VdInstallLogFileReader().read(path, &log));
        QVERIFY(log.settings().isEmpty() && log.fileLinks().isEmpty() && log.registryEntries().isEmpty());
    }

    // --- the log file written ---------------------------------------------

    // Everything the file records is read back as it was written; the
    // database folder goes by the name older files use.
    void fileRoundTrip()
    {
        VdInstallLog written{QString()};
        fillServer(written);
        written.setLogVersion(QStringLiteral("2.1"));
        // The key also contains the word Database. Only the exact name DatabasePath is exchanged
        // for the older one, so this setting has to come back unchanged.
        written.setSetting(QStringLiteral("Data1Database"), QStringLiteral("D:\\Valdorin\\Database\\Data\\Data1.fdb"));
        // Holds all five characters that XML reserves, so a missing escape breaks the file or
        // changes the text.
        written.setSetting(QStringLiteral("Quoted"), QStringLiteral("<\"a\" & 'b'>"));
        written.addFile(kProgram + QStringLiteral("\\ValdorinOffice.exe"), QStringLiteral("Program"));
        // Given without a section, so it belongs to Program, and the sections compared below show
        // that this grouping is kept.
        written.addFile(kProgram + QStringLiteral("\\VdCore.dll"));
        written.addFile(QStringLiteral("D:\\Valdorin\\Database\\Data\\Data1.fdb"), QStringLiteral("Database"));
        written.setShare(kProgram, QStringLiteral("ValdorinProgram2"));
        const QString path = kProgram + QStringLiteral("\\InstallLog.xml");
        // The folder has to exist before the log file is written into it.
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        QVERIFY(VdInstallLogFileWriter().write(path, &written));

        const QByteArray text = VdTestSystemRoot::fileBytes(path);
        // Checked in the bytes of the file, since the reader translates the name back and a round
        // trip alone would not reveal which one was written.
        QVERIFY(text.contains("name=\"DabasePath\""));
        QVERIFY(!text.contains("\"DatabasePath\""));
        VdInstallLog read{QString()};
        QVERIFY(VdInstallLogFileReader().read(path, &read));
        QCOMPARE(read.logVersion(), written.logVersion());
        QCOMPARE(read.settings(), written.settings());
        QCOMPARE(read.sections(), written.sections());
        QCOMPARE(read.fileLinks(), written.fileLinks());
        QCOMPARE(read.shares(), written.shares());
        QCOMPARE(read.registryEntries().size(), written.registryEntries().size());
        // The entries are compared field by field and in order; the sizes were compared before, so
        // the index is valid for both lists.
        for (int i = 0; i < read.registryEntries().size(); ++i) {
            QCOMPARE(read.registryEntries()[i].path, written.registryEntries()[i].path);
            QCOMPARE(read.registryEntries()[i].key, written.registryEntries()[i].key);
            QCOMPARE(read.registryEntries()[i].value, written.registryEntries()[i].value);
        }
        // A first write has no previous file and therefore makes no backup.
        QVERIFY(!WinFileSystem::exists(VdInstallLogFileWriter::backupPath(path)));
    }

    // A second write keeps the first file as the backup; a write that fails
    // leaves the file as it was.
    void fileRewriteKeepsThePreviousFile()
    {
        const QString path = kProgram + QStringLiteral("\\InstallLog.xml");
        QVERIFY(WinFileSystem::createDirectory(kProgram));
        VdInstallLog log{QString()};
        fillServer(log);
        QVERIFY(VdInstallLogFileWriter().write(path, &log));
        // Compared with the backup later, byte for byte: the backup is the old file itself, not a
        // log written anew.
        const QByteArray first = VdTestSystemRoot::fileBytes(path);

        log.setAppDataPath(QStringLiteral("E:\\AppData"));
        QVERIFY(VdInstallLogFileWriter().write(path, &log));
        QCOMPARE(VdTestSystemRoot::fileBytes(VdInstallLogFileWriter::backupPath(path)), first);
        const QByteArray second = VdTestSystemRoot::fileBytes(path);
        QVERIFY(second.contains("E:\\AppData"));

        // A file in use cannot be replaced, which makes the third write fail at the point where it
        // would damage the existing log.
        WinFileSystem::setInUse(path, true);
        log.setAppDataPath(QStringLiteral("F:\\AppData"));
        QVERIFY(!VdInstallLogFileWriter().write(path, &log));
        // Released again before the content is read for the comparison.
        WinFileSystem::setInUse(path, false);
        QCOMPARE(VdTestSystemRoot::fileBytes(path), second);
        // A bare file name without a folder is refused, although the log itself could be written.
        QVERIFY(!VdInstallLogFileWriter().write(QStringLiteral("InstallLog.xml"), &log));
    }

    // --- the window ------------------------------------------------------

    // The record of an aborted run is not complete; the entry of the
    // installation keeps what it had.
    void abortedRunLeavesTheEntry()
    {
        // The window takes the setup type by pointer, so the variable is declared first and
        // outlives it.
        int type = VdSetupUpdate;
        VdInstaller w(&type);
        fillServer(w.installLog());
        // An entry has to be registered, because writeLogFile() leaves a missing one alone even
        // without an abort, and the test would prove nothing.
        QVERIFY(WinRegistry::setValue(entryKey("ValdorinOffice-2"), "DisplayName", WinRegValue::string("old")));
        // Must come before writeLogFile(); without it the same call would rewrite the entry, as
        // the next test shows.
        w.aborted();
        w.writeLogFile(QStringLiteral("C:\\Users\\Public\\Desktop\\Report.txt"));
        QCOMPARE(stringOf("ValdorinOffice-2", "DisplayName"), QStringLiteral("old"));
        // fillServer() put a Firebird path into the log, so its absence shows that no part of the
        // log was written.
        QVERIFY(!WinRegistry::value(entryKey("ValdorinOffice-2"), QStringLiteral("FirebirdPath")));
        // Leaving the entry alone after an abort is no failure, so the user gets no message.
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void windowRewritesItsEntry()
    {
        int type = VdSetupInstall;
        VdInstaller w(&type);
        VdInstallLog& log = w.installLog();

        // No entry registered yet: nothing is created.
        fillServer(log);
        w.writeLogFile(QStringLiteral("C:\\Users\\Public\\Desktop\\Report.txt"));
        // The window updates an entry and does not register one. The missing key is passed over in
        // silence, unlike the refused name at the end.
        QVERIFY(!WinRegistry::keyExists(entryKey(QStringLiteral("ValdorinOffice-2"))));

        // One value is enough to register the entry; the next call then fills in the rest from the
        // log.
        QVERIFY(WinRegistry::setValue(entryKey("ValdorinOffice-2"), "DisplayName", WinRegValue::string("old")));
        w.writeLogFile(QStringLiteral("C:\\Users\\Public\\Desktop\\Report.txt"));
        QCOMPARE(stringOf("ValdorinOffice-2", "DisplayName"), QStringLiteral("ValdorinOffice-2"));
        QCOMPARE(stringOf("ValdorinOffice-2", "FirebirdPath"), kProgram + "\\Firebird");
        QVERIFY(VdDialogService::instance().shown().isEmpty());

        // A name that is no entry of its own (here one that names a key
        // below another entry) is refused, and the user is told.
        QVERIFY(WinRegistry::createKey(entryKey("ValdorinOffice-2") + "\\Services"));
        log.setApplicationName(QStringLiteral("ValdorinOffice-2\\Services"));
        w.writeLogFile(QString());
        const auto shown = VdDialogService::instance().shown();
        // The two earlier calls were silent, so this single message comes from the refused name.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, Kind::Critical);
        QCOMPARE(shown.first().text, QStringLiteral("Could not write installation information."));
        // The refused name leads to this key, and nothing may have been written there.
        QVERIFY(!valueOf("ValdorinOffice-2", "DisplayName", "Services"));
    }
};

VD_TEST_MAIN(TestInstallLog)
#include "tst_installlog.moc"
