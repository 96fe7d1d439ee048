/*
 * Tests the file, folder, share and drive functions on a simulated Windows machine. init() builds
 * a new machine with a small folder tree before each test, and cleanup() drops it, so no test sees
 * what another one wrote. The tests prepare files, links, locks and drive sizes through the Win
 * classes, call the function under test, and read the result back through the same classes.
 * Besides the return value they check what a failed call has left behind.
 */
#include <QtTest>

#include "VdDriveFunctions.h"
#include "VdFileFunctions.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <stdexcept>

namespace {

// writeFileAtomic() is reached only when the parent folder exists or could be created, so tests
// can name a deep path at once.
bool write(const QString& path, const QByteArray& data)
{
    return WinFileSystem::createDirectory(WinPath::parent(path)) && WinFileSystem::writeFileAtomic(path, data);
}

// The result of readFile() is dropped here; a test that has to know whether a file is there asks
// exists() instead.
QByteArray read(const QString& path)
{
    QByteArray data;
    WinFileSystem::readFile(path, data);
    return data;
}

} // namespace

class TestFileFunctions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copyDirectory();
    void deleteDirectory();
    void fileOperations();
    void moveReplacesOrKeepsTheTarget();
    void sizes();
    void entryList();
    void shares();
    void rootNames_data();
    void rootNames();
    void freeSpace();
    void readableBytes_data();
    void readableBytes();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
};

void TestFileFunctions::init()
{
    // The three files hold 1, 2 and 3 bytes on three levels; sizes() relies on their sum of 6.
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
    QVERIFY(write("C:\\Src\\a.txt", "a"));
    QVERIFY(write("C:\\Src\\Sub\\b.txt", "bb"));
    QVERIFY(write("C:\\Src\\Sub\\Deep\\c.dat", "ccc"));
}

void TestFileFunctions::cleanup()
{
    m_root.reset();
}

void TestFileFunctions::copyDirectory()
{
    QVERIFY(write("C:\\Dst\\a.txt", "old"));
    // With false as the last argument a file already in the target is left as it is, and that does
    // not count as a failure.
    QVERIFY(CopyDirectory("C:\\Src", "C:\\Dst", false));
    QCOMPARE(read("C:\\Dst\\a.txt"), QByteArray("old"));           // kept
    QCOMPARE(read("C:\\Dst\\Sub\\Deep\\c.dat"), QByteArray("ccc"));

    QVERIFY(CopyDirectory("C:\\Src", "C:\\Dst", true));
    QCOMPARE(read("C:\\Dst\\a.txt"), QByteArray("a"));             // replaced

    // A target file in use fails the copy, the others still arrive.
    QVERIFY(write("C:\\Src\\Sub\\b.txt", "new"));
    QVERIFY(write("C:\\Src\\a.txt", "newer"));
    // Both files differ from their copies by now, so the checks below show which one was written:
    // b.txt keeps the "bb" of the first copy, a.txt becomes "newer" although the call returns
    // false.
    WinFileSystem::setInUse("C:\\Dst\\Sub\\b.txt", true);
    QVERIFY(!CopyDirectory("C:\\Src", "C:\\Dst", true));
    QCOMPARE(read("C:\\Dst\\Sub\\b.txt"), QByteArray("bb"));
    QCOMPARE(read("C:\\Dst\\a.txt"), QByteArray("newer"));

    QVERIFY(!CopyDirectory("C:\\Missing", "C:\\Dst2", true));

    // No link is followed: a linked folder of the source is not copied, a
    // linked folder of the target is not written through.
    QVERIFY(write("C:\\Windows\\System32\\keep.dll", "system"));
    // QFile::link() works on the host's file system, so both ends have to be host paths.
    const QString system32 = WinPath::toHost("C:\\Windows\\System32");
    QVERIFY(QFile::link(system32, WinPath::toHost("C:\\Src") + "/System"));
    QVERIFY(WinFileSystem::createDirectory("C:\\Dst3"));
    QVERIFY(QFile::link(system32, WinPath::toHost("C:\\Dst3") + "/Sub"));
    // The source has a linked folder "System" and the target a linked folder "Sub". Either one
    // makes the call return false, yet a.txt, which meets no link, is still copied.
    QVERIFY(!CopyDirectory("C:\\Src", "C:\\Dst3", true));
    QCOMPARE(read("C:\\Dst3\\a.txt"), QByteArray("newer"));
    QVERIFY(!WinFileSystem::exists("C:\\Dst3\\System"));
    // keep.dll is written above, the other two come with the test machine. Had the copy gone
    // through "Sub", b.txt and Deep would be listed as well.
    QCOMPARE(WinFileSystem::entries("C:\\Windows\\System32", WinFileSystem::All, true),
             (QStringList{"keep.dll", "msiexec.exe", "regsvr32.exe"}));
    // Here the target folder itself is the link, not a folder below it.
    QVERIFY(!CopyDirectory("C:\\Src", "C:\\Dst3\\Sub", true));
    QCOMPARE(WinFileSystem::entries("C:\\Windows\\System32", WinFileSystem::All, true),
             (QStringList{"keep.dll", "msiexec.exe", "regsvr32.exe"}));
}

void TestFileFunctions::deleteDirectory()
{
    QVERIFY(DeleteDirectory("C:\\Missing", true));   // nothing to do

    // Without the recursive flag a folder with content is refused by an exception, and nothing in
    // it is touched.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, DeleteDirectory("C:\\Src", false));   // not empty
    QVERIFY(WinFileSystem::exists("C:\\Src\\a.txt"));

    WinFileSystem::setInUse("C:\\Src\\Sub\\b.txt", true);
    try {
        DeleteDirectory("C:\\Src", true);
        QFAIL("a folder with a file in use was reported deleted");
    } catch (const std::runtime_error& e) {
        // The message has to name the folder, since it is all the caller gets to explain the
        // failure.
        QVERIFY2(QString::fromUtf8(e.what()).contains("C:\\Src"), e.what());
    }
    QVERIFY(WinFileSystem::exists("C:\\Src\\Sub\\b.txt"));
    // Meets the same failure as above but reports it as false instead of an exception.
    QVERIFY(!SafeDeleteDirectory("C:\\Src", true));

    WinFileSystem::setInUse("C:\\Src\\Sub\\b.txt", false);
    QVERIFY(SafeDeleteDirectory("C:\\Src", true));
    QVERIFY(!WinFileSystem::exists("C:\\Src"));

    // Never a whole drive.
    QVERIFY(write("C:\\Keep\\x.txt", "x"));
    // Both spellings of a drive are refused, with and without the backslash and in either case,
    // even with the recursive flag set.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, DeleteDirectory("C:\\", true));
    QVERIFY(!SafeDeleteDirectory("c:", true));
    QVERIFY(WinFileSystem::exists("C:\\Keep\\x.txt"));
}

void TestFileFunctions::fileOperations()
{
    QVERIFY(write("C:\\Dst\\a.txt", "old"));
    // The last argument has the opposite sense of the one of CopyDirectory(): 1 means fail if the
    // target exists, 0 means replace it.
    QVERIFY(!VdCopyFileQ("C:\\Src\\a.txt", "C:\\Dst\\a.txt", 1));
    QCOMPARE(read("C:\\Dst\\a.txt"), QByteArray("old"));
    QVERIFY(VdCopyFileQ("C:\\Src\\a.txt", "C:\\Dst\\a.txt", 0));
    QCOMPARE(read("C:\\Dst\\a.txt"), QByteArray("a"));
    QVERIFY(!VdCopyFileQ("C:\\Src\\missing.txt", "C:\\Dst\\b.txt", 0));

    WinFileSystem::setInUse("C:\\Dst\\a.txt", true);
    QVERIFY(!VdDeleteFile("C:\\Dst\\a.txt"));
    WinFileSystem::setInUse("C:\\Dst\\a.txt", false);
    QVERIFY(VdDeleteFile("C:\\Dst\\a.txt"));
    // Deleting a file that is already gone is a failure, while DeleteDirectory() reports success
    // for a missing folder.
    QVERIFY(!VdDeleteFile("C:\\Dst\\a.txt"));
    QVERIFY(!VdDeleteFile("C:\\Src\\Sub"));   // a folder is no file
}

void TestFileFunctions::moveReplacesOrKeepsTheTarget()
{
    QVERIFY(write("C:\\Ini\\Standard.ini.tmp", "new"));
    QVERIFY(write("C:\\Ini\\Standard.ini", "old"));

    WinFileSystem::setInUse("C:\\Ini\\Standard.ini", true);
    // A move that can't replace its target must lose neither file: the old target and the new
    // content in the .tmp file are both still there.
    QVERIFY(!VdMoveFile("C:\\Ini\\Standard.ini.tmp", "C:\\Ini\\Standard.ini"));
    QCOMPARE(read("C:\\Ini\\Standard.ini"), QByteArray("old"));
    QCOMPARE(read("C:\\Ini\\Standard.ini.tmp"), QByteArray("new"));

    WinFileSystem::setInUse("C:\\Ini\\Standard.ini", false);
    QVERIFY(VdMoveFile("C:\\Ini\\Standard.ini.tmp", "C:\\Ini\\Standard.ini"));
    QCOMPARE(read("C:\\Ini\\Standard.ini"), QByteArray("new"));
    QVERIFY(!WinFileSystem::exists("C:\\Ini\\Standard.ini.tmp"));

    QVERIFY(VdMoveFile("C:\\Ini\\Standard.ini", "C:\\Ini\\Moved.ini"));   // no target yet
    // The missing source is noticed before the target is touched, so Moved.ini keeps its content.
    QVERIFY(!VdMoveFile("C:\\Ini\\Missing.ini", "C:\\Ini\\Moved.ini"));
    QCOMPARE(read("C:\\Ini\\Moved.ini"), QByteArray("new"));
}

void TestFileFunctions::sizes()
{
    QCOMPARE(VdGetFileSizeQ("C:\\Src\\Sub\\Deep\\c.dat"), qint64(3));
    // A missing file gives -1, which tells it from an empty one; a missing folder below gives 0
    // and can't be told from an empty folder.
    QCOMPARE(VdGetFileSizeQ("C:\\Src\\missing"), qint64(-1));
    QCOMPARE(VdGetFolderSize("C:\\Src"), qint64(6));
    QCOMPARE(VdGetFolderSize("C:\\Missing"), qint64(0));
    // A link is not the folder's own, and a loop ends nowhere.
    QVERIFY(QFile::link(WinPath::toHost("C:\\Src"), WinPath::toHost("C:\\Src\\Sub") + "/Loop"));
    // Still 6: the link back to C:\Src adds nothing, and the count comes to an end.
    QCOMPARE(VdGetFolderSize("C:\\Src"), qint64(6));
}

void TestFileFunctions::entryList()
{
    const QString src = "C:\\Src";
    // The result holds full Windows paths of the folder's direct entries; nothing from inside Sub
    // is listed.
    QCOMPARE(GetEntryList(src, {}, QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"C:\\Src\\Sub"});
    QCOMPARE(GetEntryList(src, {}, QDir::Files | QDir::NoDotAndDotDot), QStringList{"C:\\Src\\a.txt"});
    QCOMPARE(GetEntryList(src, {}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst),
             (QStringList{"C:\\Src\\Sub", "C:\\Src\\a.txt"}));
    // AllDirs lists folders whatever the name filter says, so Sub is there although it does not
    // match. "*.TXT" finds a.txt without regard to case, and so does the sorting: by character
    // code "S" would come before "a".
    QCOMPARE(GetEntryList(src, {"*.TXT"}, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"C:\\Src\\a.txt", "C:\\Src\\Sub"}));
    // Dirs, unlike AllDirs, is subject to the filter. Sub does not match, and c.dat lies two
    // levels further down.
    QCOMPARE(GetEntryList(src, {"*.dat"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
    QVERIFY(GetEntryList("C:\\Missing", {}, QDir::AllEntries).isEmpty());
}

void TestFileFunctions::shares()
{
    QVERIFY(write("C:\\Valdorin\\Program\\ValdorinOffice.exe", "MZ"));
    QVERIFY(WinShares::add("ValdorinProgram", "C:\\Valdorin\\Program"));
    const QString host = WinSystem::computerName();

    // Host and share name together are replaced by the shared folder, and the rest of the path is
    // kept.
    QCOMPARE(UNCPathToPath("\\\\" + host + "\\ValdorinProgram\\ValdorinOffice.exe"),
             QStringLiteral("C:\\Valdorin\\Program\\ValdorinOffice.exe"));
    QCOMPARE(UNCPathToPath("\\\\" + host.toLower() + "\\valdorinprogram"), QStringLiteral("C:\\Valdorin\\Program"));
    // A path that can't be resolved comes back unchanged: another host, an unknown share, or a
    // path that is no UNC path at all.
    QCOMPARE(UNCPathToPath("\\\\OTHERHOST\\ValdorinProgram\\x"), QStringLiteral("\\\\OTHERHOST\\ValdorinProgram\\x"));
    QCOMPARE(UNCPathToPath("\\\\" + host + "\\NoShare\\x"), "\\\\" + host + "\\NoShare\\x");
    QCOMPARE(UNCPathToPath("D:\\Data"), QStringLiteral("D:\\Data"));

    QCOMPARE(GetNetShareName("c:\\valdorin\\program"), QStringLiteral("ValdorinProgram"));
    // Only the shared folder itself has a share name; its parent gives an empty string.
    QCOMPARE(GetNetShareName("C:\\Valdorin"), QString());
}

void TestFileFunctions::rootNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");
    QTest::newRow("drive") << "c:\\Valdorin\\Data\\Data1.fdb" << "C:\\";
    QTest::newRow("drive root") << "D:\\" << "D:\\";
    // The root of a UNC path includes the share, not just the server, and ends in a backslash like
    // a drive root.
    QTest::newRow("unc") << "\\\\SERVER\\ValdorinProgram\\x" << "\\\\SERVER\\ValdorinProgram\\";
    QTest::newRow("relative") << "Data\\Data1.fdb" << "";
}

void TestFileFunctions::rootNames()
{
    QFETCH(QString, path);
    QFETCH(QString, root);
    QCOMPARE(VdGetRootNameQ(path), root);
}

void TestFileFunctions::freeSpace()
{
    // Beyond 4 GiB, so no count may be cut to 32 bits.
    QVERIFY(WinMachineState::setValue("Drives", "C\\Free", "6000000000"));
    // Available and free differ on purpose, so that a mix-up of the two shows.
    QVERIFY(WinMachineState::setValue("Drives", "C\\Available", "5000000000"));
    QVERIFY(WinMachineState::setValue("Drives", "C\\Total", "9000000000"));
    quint64 available = 1;
    quint64 total = 1;
    quint64 free = 1;
    QVERIFY(VdGetDiskFreeSpace("C:\\", available, total, free));
    // Cut to 32 bits, 5000000000 would come out as 705032704.
    QCOMPARE(available, quint64(5000000000));
    QCOMPARE(total, quint64(9000000000));
    QCOMPARE(free, quint64(6000000000));
    QCOMPARE(VdGetAvaliableSizeFromDeviceQ("C:\\Valdorin\\Data"), qint64(5000000000));

    QVERIFY(!VdGetDiskFreeSpace("Q:\\", available, total, free));
    // A failed call sets the count to 0 rather than leaving the 5000000000 of the call before.
    QCOMPARE(available, quint64(0));
    QCOMPARE(VdGetAvaliableSizeFromDeviceQ("Q:\\x"), qint64(-1));
}

void TestFileFunctions::readableBytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(512) << 3 << "512 Bytes";
    QTest::newRow("kilobytes") << qint64(1536) << 2 << "1.50 KB";
    // 1536 / 1024 is 1.5, which is rounded up to 2 rather than cut to 1.
    QTest::newRow("no decimals") << qint64(1536) << 0 << "2 KB";
    // The cast on the first factor makes the whole product 64 bits wide; 3221225472 does not fit
    // into an int.
    QTest::newRow("beyond 2 GiB") << qint64(3) * 1024 * 1024 * 1024 << 3 << "3.000 GB";
    QTest::newRow("terabytes") << qint64(5) * 1024 * 1024 * 1024 * 1024 << 1 << "5.0 TB";
    // The unit is chosen by the size without the sign; otherwise a negative count would stay in
    // bytes.
    QTest::newRow("negative") << qint64(-2048) << 0 << "-2 KB";
}

void TestFileFunctions::readableBytes()
{
    QFETCH(qint64, bytes);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(BytesToReadableFormat(bytes, decimals), text);
}

VD_TEST_MAIN(TestFileFunctions)
#include "tst_filefunctions.moc"
