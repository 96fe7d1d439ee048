/*
 * Takes Windows services through creating, starting, stopping, deleting and querying with the Vd
 * service functions, and checks the result code of each step. WinServices serves as a second view
 * of the same state, for instance whether a service really runs. Every test begins with a new
 * VdTestSystemRoot and a small program file, so services of one test are unknown to the next.
 */
#include <QtTest>

#include "VdServiceFunctions.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinServices.h"

class TestServices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lifeCycle();
    void createKeepsAnExistingService();
    void queries();
    void errorTexts();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
    const QString m_program = QStringLiteral("C:\\Suite\\Program\\ValdorinFindServer.exe");
};

void TestServices::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
    // A Windows program of the suite: recorded as running when started.
    QVERIFY(WinFileSystem::createDirectory("C:\\Suite\\Program"));
    // The length is given because the data ends in a zero byte; taken as a C string it would stop
    // after three bytes.
    QVERIFY(WinFileSystem::writeFileAtomic(m_program, QByteArray("MZ\x90\x00", 4)));
}

void TestServices::cleanup()
{
    m_root.reset();
}

// The steps build on each other and their order matters: each call is made once where it has work
// to do and once where it has none.
void TestServices::lifeCycle()
{
    QCOMPARE(VdCreateService("ValdorinFindServer", "Valdorin Find Server", m_program, "Finds documents",
                             {}, true, WinServices::Automatic), int(VdServiceOk));
    QVERIFY(VdServiceInstalled("ValdorinFindServer"));
    // Service names are compared without regard to case.
    QVERIFY(VdServiceInstalled("valdorinfindserver"));

    QCOMPARE(VdStopService("ValdorinFindServer"), int(VdServiceNothingToDo));   // not running
    QCOMPARE(VdStartService("ValdorinFindServer"), int(VdServiceOk));
    QVERIFY(WinServices::isRunning("ValdorinFindServer"));
    QCOMPARE(VdStartService("ValdorinFindServer"), int(VdServiceRunning));
    QCOMPARE(VdStopService("ValdorinFindServer"), int(VdServiceOk));
    QVERIFY(!WinServices::isRunning("ValdorinFindServer"));

    QCOMPARE(VdDeleteService("ValdorinFindServer"), int(VdServiceOk));
    QVERIFY(!VdServiceInstalled("ValdorinFindServer"));
    // Deleting a service that is gone may give either of two codes, and both are accepted.
    const int again = VdDeleteService("ValdorinFindServer");
    QVERIFY(again == VdServiceMissing || again == VdServiceNothingToDo);
    QCOMPARE(VdStartService("ValdorinFindServer"), int(VdServiceMissing));
    QCOMPARE(VdCreateService("", "x", m_program, "", {}, true, 3), int(VdServiceInvalidArgument));
}

void TestServices::createKeepsAnExistingService()
{
    QCOMPARE(VdCreateService("ValdorinMailAgent", "Valdorin Mail Agent", "C:\\Old\\ValdorinMailAgent.exe", "",
                             {}, true, WinServices::Manual), int(VdServiceOk));
    // The second call differs in display name, program and start type. It is refused, and the path
    // and start type read afterwards are still those of the first call.
    QCOMPARE(VdCreateService("ValdorinMailAgent", "Other", "C:\\New\\ValdorinMailAgent.exe", "", {}, true,
                             WinServices::Automatic), int(VdServiceExists));
    QCOMPARE(WinServices::imagePath("ValdorinMailAgent"), QStringLiteral("C:\\Old\\ValdorinMailAgent.exe"));
    int type = -1;
    QCOMPARE(VdGetServiceStartType("ValdorinMailAgent", type), int(VdServiceOk));
    QCOMPARE(type, int(WinServices::Manual));
}

void TestServices::queries()
{
    QCOMPARE(VdCreateService("ValdorinFindServer_2", "Valdorin Find Server-2", m_program, "", {}, false,
                             WinServices::Disabled), int(VdServiceOk));

    int type = -1;
    QCOMPARE(VdGetServiceStartType("ValdorinFindServer_2", type), int(VdServiceOk));
    QCOMPARE(type, int(WinServices::Disabled));
    // An arbitrary value that must still be there after the failed query: the output is written
    // only on success.
    type = 42;
    QCOMPARE(VdGetServiceStartType("Missing", type), int(VdServiceMissing));
    QCOMPARE(type, 42);

    QString name = QStringLiteral("unchanged");
    // The service is found by its program's path, here in capitals, so the comparison ignores
    // case. On a miss the name passed in stays as it was.
    QVERIFY(VdGetServiceName(name, m_program.toUpper()));
    QCOMPARE(name, QStringLiteral("ValdorinFindServer_2"));
    name = QStringLiteral("unchanged");
    QVERIFY(!VdGetServiceName(name, "C:\\Suite\\Program\\ValdorinMailAgent.exe"));
    QCOMPARE(name, QStringLiteral("unchanged"));
    QVERIFY(!VdServiceInstalled(""));
}

void TestServices::errorTexts()
{
    QSet<QString> texts;
    // Goes through all codes in sequence. As many different texts as VdServiceInvalidArgument + 1
    // means that the codes start at 0 and no two share a text.
    for (int code = VdServiceOk; code <= VdServiceInvalidArgument; ++code) {
        const QString text = VdGetServiceError(code);
        QVERIFY(!text.isEmpty());
        texts.insert(text);
    }
    QCOMPARE(texts.size(), VdServiceInvalidArgument + 1);
    // An unknown code still gets a text, and that text contains the number.
    QVERIFY(VdGetServiceError(99).contains("99"));
}

VD_TEST_MAIN(TestServices)
#include "tst_services.moc"
