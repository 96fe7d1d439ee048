/*
 * Exercises the system helper functions against a hosted Windows machine instead of the real one.
 * A test case first arranges the machine's state (registry values, files, scheduled moves or
 * registered tools), then calls the helper and compares its result. The machine root is made anew
 * before a case and dropped after it. Tools are registered by program name and replaced by lambdas
 * that record their arguments, which shows both what was started and what was not.
 */
#include <QtTest>

#include "VdEnvironment.h"
#include "VdSystemFunctions.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinProcess.h"
#include "WinRebootMoves.h"
#include "WinRegistry.h"
#include "WinSystem.h"

#include <stdexcept>

namespace {
const QString kNdp = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full");
}

class TestSystemFunctions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dotNetFramework_data();
    void dotNetFramework();
    void pendingReboot_data();
    void pendingReboot();
    void machineFacts();
    void programsGetArgumentLists();
    void helpTopic();
    void environment();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
};

// Qt Test calls this before every test function and again before every data row, so each row
// starts on its own root. A failed check here keeps the test function from running.
void TestSystemFunctions::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
}

void TestSystemFunctions::cleanup()
{
    // The registered lambdas hold references to lists that are local to the test functions. An
    // empty function replaces them here, so none can be called after its list is gone, even when a
    // check ended the test early.
    for (const char* tool : {"dotNetFx40_Full_x86_x64.exe", "hh.exe", "ValdorinOffice.exe"})
        WinProcess::registerTool(QString::fromLatin1(tool), {});
    m_root.reset();
}

void TestSystemFunctions::dotNetFramework_data()
{
    QTest::addColumn<int>("kind");   // 0 none, 1 dword, 2 string
    QTest::addColumn<quint32>("install");
    QTest::addColumn<bool>("installed");
    // Kind 0 matches neither branch of the test, so the value is not written at all.
    QTest::newRow("missing key") << 0 << 0u << false;
    QTest::newRow("Install 1") << 1 << 1u << true;
    QTest::newRow("Install 0") << 1 << 0u << false;
    // Stores the text "1" instead of the number 1: the type of the value counts, not only what it
    // reads as.
    QTest::newRow("Install as text") << 2 << 1u << false;
}

void TestSystemFunctions::dotNetFramework()
{
    QFETCH(int, kind);
    QFETCH(quint32, install);
    QFETCH(bool, installed);

    if (kind == 1)
        QVERIFY(WinRegistry::setValue(kNdp, "Install", WinRegValue::dword(install)));
    else if (kind == 2)
        QVERIFY(WinRegistry::setValue(kNdp, "Install", WinRegValue::string(QString::number(install))));
    QCOMPARE(IsDotNetFrameworkInstalled(6), installed);
    // Holds in every row, also where Install is 1, so the answer depends on the argument and not
    // on the registry alone.
    QVERIFY(!IsDotNetFrameworkInstalled(5));
}

// The marker column selects the set-up: empty leaves the machine alone, "moves" schedules a file
// move, and other text is the path of a registry key to create.
void TestSystemFunctions::pendingReboot_data()
{
    QTest::addColumn<QString>("marker");
    QTest::newRow("nothing pending") << "";
    QTest::newRow("file moves") << "moves";
    QTest::newRow("servicing") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
                                  "Component Based Servicing\\RebootPending";
    QTest::newRow("windows update") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
                                       "WindowsUpdate\\Auto Update\\RebootRequired";
}

void TestSystemFunctions::pendingReboot()
{
    QFETCH(QString, marker);
    if (marker == "moves") {
        QVERIFY(WinFileSystem::writeFileAtomic("C:\\Windows\\Temp\\Setup.exe", "MZ"));
        QVERIFY(WinRebootMoves::schedule("C:\\Windows\\Temp\\Setup.exe"));
    } else if (!marker.isEmpty()) {
        // The key is created without values; its mere existence has to count as a pending restart.
        QVERIFY(WinRegistry::createKey(marker));
    }
    QCOMPARE(MustWindowsRestartedBeforeChangeSystem(), !marker.isEmpty());
}

void TestSystemFunctions::machineFacts()
{
    // A fresh root starts with administrator rights; the test takes them away afterwards.
    QCOMPARE(HasAdminPrivileges(), 1);
    WinSystem::setAdministrator(false);
    QCOMPARE(HasAdminPrivileges(), 0);

    WinSystem::setOsVersion(62);
    QCOMPARE(GetOsSystemVersion(), 62);

    QElapsedTimer timer;
    timer.start();
    VdSleep(50);
    // The bound lies 5 ms below the requested 50, so a slightly early wake-up or coarse clock does
    // not fail the test.
    QVERIFY(timer.elapsed() >= 45);

    QVERIFY(SysErrorMessage(5).contains("denied"));
    // The text for this code has to carry the number itself.
    QVERIFY(SysErrorMessage(123456).contains("123456"));
}

void TestSystemFunctions::programsGetArgumentLists()
{
    QList<QStringList> calls;
    WinProcess::registerTool("ValdorinOffice.exe", [&calls](const QStringList& args) {
        calls << args;
        return 0;
    });
    WinProcess::registerTool("dotNetFx40_Full_x86_x64.exe", [&calls](const QStringList& args) {
        calls << args;
        // An exit code other than 0 shows that ExecuteProgram hands on the program's own result.
        return 3010;
    });

    // The stand-ins run only for programs that are there.
    QVERIFY(WinFileSystem::createDirectory("C:\\Program Files\\Valdorin"));
    QVERIFY(WinFileSystem::writeFileAtomic("C:\\Program Files\\Valdorin\\ValdorinOffice.exe", "program"));
    QVERIFY(WinFileSystem::createDirectory("C:\\Media"));
    QVERIFY(WinFileSystem::writeFileAtomic("C:\\Media\\dotNetFx40_Full_x86_x64.exe", "installer"));
    QVERIFY(!OpenFileInProgram("C:\\Other\\ValdorinOffice.exe", "open", {}));

    // The path contains spaces and an ampersand. It has to arrive as one argument, neither split
    // nor altered.
    const QString demoIni = "/P=C:\\Program Files\\Valdorin & Co\\WorkstationDemo.ini";
    QVERIFY(OpenFileInProgram("C:\\Program Files\\Valdorin\\ValdorinOffice.exe", "open", {demoIni}));
    QCOMPARE(ExecuteProgram("C:\\Media\\dotNetFx40_Full_x86_x64.exe", {"/passive", "/norestart"}), 3010);
    QCOMPARE(calls, (QList<QStringList>{{demoIni}, {"/passive", "/norestart"}}));

    // Three refusals follow for OpenFileInProgram: a missing program, a verb other than "open",
    // and a mail address. It reports them as false, while ExecuteProgram throws for a missing
    // program.
    QVERIFY(!OpenFileInProgram("C:\\Missing\\Program.exe", "open", {}));
    QVERIFY(!OpenFileInProgram("C:\\Program Files\\Valdorin\\ValdorinOffice.exe", "print", {}));
    QVERIFY(!OpenFileInProgram("mailto:support@example.com?subject=x", "open", {}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ExecuteProgram("C:\\Missing\\Program.exe", {}));
    QCOMPARE(calls.size(), 2);
}

void TestSystemFunctions::helpTopic()
{
    const QString program = "C:\\Valdorin\\Program";
    QVERIFY(WinFileSystem::createDirectory(program + "\\Help"));
    QStringList viewed;
    WinProcess::registerTool("hh.exe", [&viewed](const QStringList& args) {
        viewed << args;
        return 0;
    });

    QVERIFY(!ShowHelpExt("controloverview", 2, 0, program));   // no page
    QVERIFY(WinFileSystem::writeFileAtomic(program + "\\Help\\controloverview.htm", "<html/>"));
    QVERIFY(ShowHelpExt("controloverview", 2, 0, program));
    // One entry proves two things: the earlier call without a page did not start the viewer, and
    // the page is passed as a full path made of the program folder, "Help" and the topic with
    // ".htm".
    QCOMPARE(viewed, QStringList{program + "\\Help\\controloverview.htm"});

    // An empty function withdraws the viewer while the page stays in place, so only the missing
    // viewer can cause the failure.
    WinProcess::registerTool("hh.exe", {});
    QVERIFY(!ShowHelpExt("controloverview", 2, 0, program));   // no viewer on the machine
}

void TestSystemFunctions::environment()
{
    VdEnvironment::setEnvironment(QStringLiteral("FIREBIRD"), QStringLiteral("C:\\Valdorin\\Firebird"));
    // The variable was set in upper case and is read in lower case, so names must match regardless
    // of case.
    QCOMPARE(WinEnvironment::value("firebird"), QStringLiteral("C:\\Valdorin\\Firebird"));
    // The hosted environment is separate: the test process's own variable must not take the value.
    QVERIFY(qEnvironmentVariable("FIREBIRD") != QStringLiteral("C:\\Valdorin\\Firebird"));

    // This overload files the value under a number, and the same number reads it back.
    VdEnvironment::setEnvironment(QStringLiteral("\\\\SERVER\\ValdorinProgram\\ValdorinOffice.ini"), 19);
    QCOMPARE(VdEnvironment::environment(19).toString(), QStringLiteral("\\\\SERVER\\ValdorinProgram\\ValdorinOffice.ini"));
}

VD_TEST_MAIN(TestSystemFunctions)
#include "tst_systemfunctions.moc"
