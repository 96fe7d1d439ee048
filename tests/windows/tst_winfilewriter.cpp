// The writer of new files: which files it takes, that what it writes lands
// whole and is found by the path lookup at once, and that a file it could not
// write comes back with its content.

#include "VdTestMain.h"
#include "WinFileSystem.h"
#include "WinFileWriter.h"
#include "WinPath.h"
#include "WinTestRoot.h"

#include <QFile>
#include <QtTest>

class TestWinFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takes_data();
    void takes();
    void writesManyFilesInOrderGiven();
    void fileMadeMeanwhileComesBack();

private:
    std::unique_ptr<WinTestRoot> m_root;
};

void TestWinFileWriter::init()
{
    m_root = std::make_unique<WinTestRoot>();
    m_root->writeC(QStringLiteral("Suite/Program/Existing.dll"), "old");
}

void TestWinFileWriter::cleanup()
{
    m_root.reset();
}

void TestWinFileWriter::takes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("taken");

    QTest::newRow("new file in an existing folder") << "C:\\Suite\\Program\\new.dll" << true;
    QTest::newRow("folder found without case") << "C:\\SUITE\\program\\new.dll" << true;
    QTest::newRow("existing file") << "C:\\Suite\\Program\\Existing.dll" << false;
    QTest::newRow("existing file in other case") << "C:\\Suite\\Program\\EXISTING.DLL" << false;
    QTest::newRow("existing folder") << "C:\\Suite\\Program" << false;
    QTest::newRow("missing folder") << "C:\\Suite\\Missing\\new.dll" << false;
    QTest::newRow("unknown drive") << "Q:\\new.dll" << false;
    QTest::newRow("relative path") << "new.dll" << false;
    // Longer than a host name may be (in bytes, not characters).
    QTest::newRow("name the host refuses") << QStringLiteral("C:\\Suite\\Program\\") + QString(130, QChar(0xE4))
                                           << false;
}

void TestWinFileWriter::takes()
{
    QFETCH(QString, path);
    QFETCH(bool, taken);

    WinFileWriter writer;
    QCOMPARE(writer.takes(path), taken);
    if (!taken)
        return;
    writer.write("data");
    // Given once, the same file in any case is left to the caller.
    QVERIFY(writer.isWriting(path.toUpper()));
    QVERIFY(!writer.takes(path));
    QVERIFY(!writer.takes(path.toLower()));
    QVERIFY(writer.finish().isEmpty());
    QVERIFY(!writer.isWriting(path));
    QVERIFY(!writer.takes(path));   // it exists now
    QByteArray data;
    QVERIFY(WinFileSystem::readFile(path, data));
    QCOMPARE(data, QByteArray("data"));
}

// Files in several folders, some of them made while the writing goes on;
// each lookup right after sees the names given, and the files hold exactly
// their content.
void TestWinFileWriter::writesManyFilesInOrderGiven()
{
    WinFileWriter writer(3);
    QHash<QString, QByteArray> written;
    for (int folder = 0; folder < 4; ++folder) {
        const QString dir = QStringLiteral("C:\\Suite\\Program\\Dir%1").arg(folder);
        QVERIFY(WinFileSystem::createDirectory(dir));
        for (int i = 0; i < 400; ++i) {
            const QString path = QStringLiteral("%1\\File%2.bin").arg(dir).arg(i);
            QByteArray data(1 + (i * 37) % 5000, char('a' + (i + folder) % 26));
            QVERIFY2(writer.takes(path), qPrintable(path));
            writer.write(data);
            written.insert(path, data);
            // The name counts as there from now on, in any case.
            QVERIFY(!writer.takes(path.toLower()));
            QCOMPARE(WinPath::toHost(path.toUpper()), WinPath::toHost(dir) + QStringLiteral("/File%1.bin").arg(i));
        }
    }
    QVERIFY(!writer.hasUnwritten());
    QVERIFY(writer.finish().isEmpty());
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        QByteArray data;
        QVERIFY2(WinFileSystem::readFile(it.key(), data), qPrintable(it.key()));
        QCOMPARE(data, it.value());
    }
    QCOMPARE(WinFileSystem::entries(QStringLiteral("C:\\Suite\\Program\\Dir3"), WinFileSystem::Files).size(), 400);
}

// Another process makes the file between the look and the write: the
// writer leaves that file alone and hands the content back.
void TestWinFileWriter::fileMadeMeanwhileComesBack()
{
    WinFileWriter writer;
    const QString first = QStringLiteral("C:\\Suite\\Program\\first.txt");
    const QString taken = QStringLiteral("C:\\Suite\\Program\\taken.txt");
    const QString last = QStringLiteral("C:\\Suite\\Program\\last.txt");
    QVERIFY(writer.takes(first));
    writer.write("first");
    QVERIFY(writer.takes(taken));
    m_root->writeC(QStringLiteral("Suite/Program/taken.txt"), "theirs");
    writer.write("ours");
    QVERIFY(writer.takes(last));
    writer.write("last");

    const QList<WinFileWriter::Unwritten> unwritten = writer.finish();
    QCOMPARE(unwritten.size(), 1);
    QCOMPARE(unwritten.first().path, taken);
    QCOMPARE(unwritten.first().data, QByteArray("ours"));
    QVERIFY(!writer.hasUnwritten());
    QByteArray data;
    QVERIFY(WinFileSystem::readFile(taken, data));
    QCOMPARE(data, QByteArray("theirs"));
    QVERIFY(WinFileSystem::readFile(last, data));
    QCOMPARE(data, QByteArray("last"));
    // The lookup reads the folder again: the name is there.
    QVERIFY(WinFileSystem::exists(QStringLiteral("C:\\Suite\\Program\\TAKEN.TXT")));
}

VD_TEST_MAIN(TestWinFileWriter)
#include "tst_winfilewriter.moc"
