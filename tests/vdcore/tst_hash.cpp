/*
 * Checks file hashing against well-known MD5 and SHA-1 digests, both in a blocking call and in an
 * asynchronous run that reports by signals. A run that succeeds announces its number of steps,
 * then rising progress, then its end; one that cannot read the file sends an error and a failed
 * end. Every test works in a temporary system root, and results are read from the hash object
 * after the run.
 */
#include <QtTest>

#include "VdCryptographicHash.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QTemporaryDir>

class TestHash : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void knownDigests_data();
    void knownDigests();
    void signalsOfAnAsynchronousRun_data();
    void signalsOfAnAsynchronousRun();
    void missingFile();

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

// There is no cleanup slot: assigning the new folder removes the previous one. WinPath::reset()
// comes after the variable is set, so paths resolve in the new root and not in the old.
void TestHash::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    qputenv("VD_SYSTEM_ROOT", m_root->path().toUtf8());
    WinPath::reset();
}

// Algorithm 1 gives MD5 with 32 hex digits, 2 gives SHA-1 with 40.
void TestHash::knownDigests_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("hex");

    const QByteArray fox("The quick brown fox jumps over the lazy dog");
    QTest::newRow("md5 empty") << 1 << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("md5 abc") << 1 << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("md5 fox") << 1 << fox << "9e107d9d372bb6826bd81d3542a419d6";
    QTest::newRow("sha1 empty") << 2 << QByteArray() << "da39a3ee5e6b4b0d3255bfef95601890afd80709";
    QTest::newRow("sha1 abc") << 2 << QByteArray("abc") << "a9993e364706816aba3e25717850c26c9cd0d89d";
    QTest::newRow("sha1 fox") << 2 << fox << "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12";
    // More than one block of 4096 bytes, with a short last block.
    QTest::newRow("md5 a million a") << 1 << QByteArray(1000000, 'a') << "7707d6ae4e027c70eea2a935c2296f21";
}

// Hashes each content three ways: by Windows path, by host path and asynchronously. The
// million-byte row makes 244 blocks of 4096 bytes plus a last one of 576, so a buffer hashed at
// full length at the end would give a wrong digest.
void TestHash::knownDigests()
{
    QFETCH(int, algorithm);
    QFETCH(QByteArray, content);
    QFETCH(QString, hex);

    const QString path = QStringLiteral("C:\\Setup\\Setup.dat");
    QVERIFY(WinFileSystem::createDirectory("C:\\Setup"));
    QVERIFY(WinFileSystem::writeFileAtomic(path, content));

    VdCryptographicHash sync(algorithm);
    QVERIFY(sync.hashFileSync(path, 4096));
    QCOMPARE(sync.resultAsHex(), hex);

    // The host path of the same file.
    VdCryptographicHash host(algorithm);
    QVERIFY(host.hashFileSync(WinPath::toHost(path), 4096));
    QCOMPARE(host.resultAsHex(), hex);

    VdCryptographicHash async(algorithm);
    QSignalSpy end(&async, &VdCryptographicHash::calcHashEnd);
    QVERIFY(async.hashFileAsync(path, 4096));
    // wait() returns false if the signal arrived before it started listening, so the count is
    // checked as well.
    QVERIFY(end.wait(20000) || end.count() == 1);
    QCOMPARE(end.count(), 1);
    QCOMPARE(end.at(0).at(0).toBool(), true);
    QCOMPARE(async.resultAsHex(), hex);
}

// Steps are the blocks rounded up, at most 1000: 28673 bytes / 4096 gives 7 full blocks and one
// byte, so 8; 160000 / 64 gives 2500, reported as 1000.
void TestHash::signalsOfAnAsynchronousRun_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("steps");

    QTest::newRow("tiny file") << 10 << 4096 << 1;
    QTest::newRow("one block per step") << 4096 * 7 + 1 << 4096 << 8;
    QTest::newRow("thousandths for many blocks") << 64 * 2500 << 64 << 1000;
}

void TestHash::signalsOfAnAsynchronousRun()
{
    QFETCH(int, size);
    QFETCH(int, blockSize);
    QFETCH(int, steps);

    QVERIFY(WinFileSystem::writeFileAtomic("C:\\data.bin", QByteArray(size, 'x')));

    VdCryptographicHash hash(1);
    QStringList events;
    QList<int> progress;
    bool allOnThisThread = true;
    // Logs all signals into one list, so their order across different signals can be checked, and
    // notes whether each handler ran in the test object's thread.
    auto note = [&](const QString& e) {
        events << e;
        allOnThisThread = allOnThisThread && QThread::currentThread() == thread();
    };
    connect(&hash, &VdCryptographicHash::calcHashStarted, this, [&](int n) { note(QString("started %1").arg(n)); });
    connect(&hash, &VdCryptographicHash::calcHashProgress, this, [&](int v) { progress << v; note("progress"); });
    connect(&hash, &VdCryptographicHash::errorMessage, this, [&](const QString&) { note("error"); });
    QSignalSpy end(&hash, &VdCryptographicHash::calcHashEnd);
    connect(&hash, &VdCryptographicHash::calcHashEnd, this, [&](bool ok) { note(ok ? "end ok" : "end failed"); });

    QVERIFY(hash.hashFileAsync("c:\\DATA.BIN", blockSize));
    // No event loop has run since the start, so this must hold even if the 10-byte file is already
    // hashed.
    QVERIFY(hash.isRunning());
    QVERIFY(!hash.hashFileAsync("C:\\data.bin", blockSize));   // one run at a time
    QVERIFY(end.wait(20000) || end.count() == 1);
    QVERIFY(!hash.isRunning());

    QVERIFY(allOnThisThread);
    QCOMPARE(events.first(), QString("started %1").arg(steps));
    QCOMPARE(events.last(), QStringLiteral("end ok"));
    QVERIFY(!events.contains("error"));
    QVERIFY(!progress.isEmpty());
    for (int i = 1; i < progress.size(); ++i)
        QVERIFY2(progress.at(i) > progress.at(i - 1), "progress rises");
    // Values rise strictly and finish at the announced total, so a progress bar with that maximum
    // always fills. Single steps may be skipped.
    QCOMPARE(progress.last(), steps);
    QVERIFY(progress.size() <= steps);
}

void TestHash::missingFile()
{
    VdCryptographicHash hash(1);
    QVERIFY(!hash.hashFileSync("C:\\missing\\Setup.dat"));
    QVERIFY(hash.errorString().contains("C:\\missing\\Setup.dat"));

    QSignalSpy started(&hash, &VdCryptographicHash::calcHashStarted);
    QSignalSpy error(&hash, &VdCryptographicHash::errorMessage);
    QSignalSpy end(&hash, &VdCryptographicHash::calcHashEnd);
    // Starting succeeds although the file is missing; the failure arrives later by signal. An
    // unknown algorithm, as at the end, is refused at once.
    QVERIFY(hash.hashFileAsync("C:\\missing\\Setup.dat"));
    QVERIFY(end.wait(20000) || end.count() == 1);
    QCOMPARE(end.at(0).at(0).toBool(), false);
    QCOMPARE(error.count(), 1);
    QVERIFY(error.at(0).at(0).toString().contains("C:\\missing\\Setup.dat"));
    QCOMPARE(started.count(), 0);
    QVERIFY(hash.resultAsHex().isEmpty());

    VdCryptographicHash unknown(3);
    QVERIFY(!unknown.hashFileAsync("C:\\x"));
}

QTEST_GUILESS_MAIN(TestHash)
#include "tst_hash.moc"
