// The CAD program's rk.ini: the container layout (header, directory, records
// in order), the records that carry installation values, byte-exact default
// records, the failures of the writer, and the installation page's step on a
// single machine and on a server.

#include "VdCadIni.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdInstallPage.h"
#include "VdRkIni.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinSystem.h"

#include <QtEndian>
#include <QtTest>
#include <memory>

namespace {

// One directory entry, stored as three 16-bit little-endian numbers in this order. They are
// widened to int, so offset plus length cannot overflow.
struct Entry
{
    int length;
    // Counted from the start of the file, not from the end of the directory.
    int offset;
    // Not unique: the directory may list an id more than once, and record() tells such entries
    // apart by their order.
    int id;
};

// Reads the container back: false when header, directory or offsets do not fit.
struct RkFile
{
    QByteArray data;
    // The first 16-bit number of the file. parse() does not judge it; layout() checks its value.
    int header = 0;
    int count = 0;
    QList<Entry> entries;

    // Meant for a fresh object, since entries are appended and not cleared first. After a false
    // return the list may hold the entries read so far.
    bool parse(const QByteArray& bytes)
    {
        data = bytes;
        // The header and the count take two bytes each and must be present before they are read.
        if (data.size() < 4)
            return false;
        header = qFromLittleEndian<quint16>(data.constData());
        count = qFromLittleEndian<qint16>(data.constData() + 2);
        // The count is read as a signed number, so a negative one is refused first. For 79 records
        // the directory ends at 4 + 6 * 79 = 478 bytes.
        if (count < 0 || data.size() < 4 + 6 * count)
            return false;
        for (int i = 0; i < count; ++i) {
            // Entry 0 starts at byte 4, entry 1 at byte 10, and so on in steps of six.
            const char* e = data.constData() + 4 + 6 * i;
            Entry entry{qFromLittleEndian<quint16>(e), qFromLittleEndian<quint16>(e + 2),
                        qFromLittleEndian<qint16>(e + 4)};
            // A record may end exactly at the end of the file but not beyond it. After a
            // successful parse record() therefore returns the full length.
            if (entry.offset + entry.length > data.size())
                return false;
            entries << entry;
        }
        return true;
    }

    // The counter goes down at matching ids alone, because && skips the right side for the others.
    // For record(50, 1) the first 50 lowers it from 1 to 0 and the second one is returned. An
    // unknown id gives an empty array.
    QByteArray record(int id, int occurrence = 0) const
    {
        for (const Entry& e : entries) {
            if (e.id == id && occurrence-- == 0)
                return data.mid(e.offset, e.length);
        }
        return QByteArray();
    }

    // The zero-terminated text at the start of a record.
    QByteArray text(int id) const
    {
        const QByteArray r = record(id);
        const int end = r.indexOf('\0');
        // A record without a zero byte is returned whole, so a missing terminator shows up as a
        // text that is too long.
        return end < 0 ? r : r.left(end);
    }
};

// Reads through the simulated file system, so the folder is a Windows path without a trailing
// backslash.
QByteArray readRk(const QString& folder)
{
    return VdTestSystemRoot::fileBytes(folder + QStringLiteral("\\rk.ini"));
}

// Gives the step of the installation page to the test.
class CadIniPage : public VdInstallPage
{
    Q_OBJECT
public:
    using VdInstallPage::VdInstallPage;
    using VdInstallPage::writeCadIni;
};

} // namespace

// Each test function gets a new system root with an empty C:\PD, so no rk.ini of an earlier test
// or data row can be mistaken for a new one.
class TestCadIni : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        QVERIFY(m_root->isValid());
        // The tests of the installation page count the dialogs shown, so those of earlier tests
        // have to be gone.
        VdDialogService::instance().clear();
        // The writer does not create its folder: a missing one is the "ini folder missing" case in
        // failures().
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\PD")));
    }

    void cleanup() { m_root.reset(); }

    void layout()
    {
        // The arguments are the folder of rk.ini, the base folder for the paths inside it, the
        // start project, the variant and the number that ends up in record 79.
        QCOMPARE(writeRkIni("C:\\PD", "C:\\PD", QByteArray(), 0, 1), int(VdRkIni::Written));
        RkFile rk;
        QVERIFY(rk.parse(readRk(QStringLiteral("C:\\PD"))));
        QCOMPARE(rk.data.size(), 9200);
        QCOMPARE(rk.header, 450);
        QCOMPARE(rk.count, 79);

        // The expected order: 1 to 79 without 32, and 50 twice in a row. One left out and one
        // doubled make 79 entries again, the count checked above.
        QList<int> ids;
        for (int id = 1; id <= 79; ++id) {
            if (id != 32)
                ids << id;
            if (id == 50)
                ids << 50;
        }
        QList<int> found;
        // The first record follows the directory directly: 4 bytes of header and count plus 79
        // entries of 6 bytes.
        int expectedOffset = 478;
        for (const Entry& e : rk.entries) {
            found << e.id;
            QCOMPARE(e.offset, expectedOffset);   // each record right after the previous one
            QVERIFY(e.length > 0);
            expectedOffset += e.length;
        }
        QCOMPARE(found, ids);
        // The last record ends where the file ends, so together with the loop there is no gap,
        // overlap or unused tail.
        QCOMPARE(expectedOffset, 9200);

        // Record 50 twice, at two offsets, with the same bytes.
        const int first = int(found.indexOf(50));
        // indexOf() finds the first of the two, so the second has to be the entry right after it.
        QCOMPARE(rk.entries.at(first + 1).id, 50);
        QVERIFY(rk.entries.at(first).offset != rk.entries.at(first + 1).offset);
        // Different offsets with equal content: the record is stored twice, not listed twice for
        // the same bytes.
        QCOMPARE(rk.record(50, 1), rk.record(50, 0));
        QCOMPARE(rk.record(50).size(), 30);
    }

    // The whole file of one known configuration, byte for byte: a change of
    // any byte of any record is caught here, with the record it lies in.
    void wholeFileOfAKnownConfiguration()
    {
        // Builds the bytes without writing a file. The path of the editor is passed in here, so
        // the result does not depend on the simulated Windows version.
        const QByteArray written = VdRkIni::fileContent("C:\\Suite\\AppData", "C:\\Windows\\Notepad.exe",
                                                        QByteArray(), 0, 1);
        // QFINDTESTDATA looks the file up relative to the test's sources or build, so the test may
        // be started from any directory.
        QFile fixture(QFINDTESTDATA("data/rk-complete.ini"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray expected = fixture.readAll();
        QCOMPARE(expected.size(), 9200);
        RkFile rk;
        QVERIFY(rk.parse(expected));
        // Records are compared first, at the offsets of the expected file, so that a failure names
        // the record. std::as_const keeps the loop from detaching the list.
        for (const Entry& e : std::as_const(rk.entries)) {
            QVERIFY2(written.mid(e.offset, e.length) == expected.mid(e.offset, e.length),
                     qPrintable(QStringLiteral("record %1 at offset %2").arg(e.id).arg(e.offset)));
        }
        // Covers what the loop leaves out: the header, the directory and the total length.
        QCOMPARE(written, expected);
    }

    void installationValues_data()
    {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("startProject");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QByteArray>("projects");

        QTest::newRow("complete, default project")
            << QByteArray("C:\\PD") << QByteArray() << 0 << QByteArray("Wendeschuetzschaltung")
            << QByteArray("C:\\PD\\Projects");
        QTest::newRow("demo, default project")
            << QByteArray("C:\\PD") << QByteArray() << 2 << QByteArray("Das gelbe Haus")
            << QByteArray("C:\\PD\\Projects\\Demo");
        // A given start project replaces the default of the variant. The byte \xfc is the u umlaut
        // in Latin-1; the escape ends there because h is no hex digit.
        QTest::newRow("given project, share")
            << QByteArray("\\\\SRV\\ValdorinAppData") << QByteArray("M\xfchle") << 0 << QByteArray("M\xfchle")
            << QByteArray("\\\\SRV\\ValdorinAppData\\Projects");
        // The base may end in either separator. The expected folder has a single backslash before
        // Projects, so the separator must be dropped before joining.
        QTest::newRow("trailing backslash")
            << QByteArray("C:\\PD\\") << QByteArray() << 0 << QByteArray("Wendeschuetzschaltung")
            << QByteArray("C:\\PD\\Projects");
        QTest::newRow("trailing slash")
            << QByteArray("C:\\PD/") << QByteArray() << 0 << QByteArray("Wendeschuetzschaltung")
            << QByteArray("C:\\PD\\Projects");
    }

    void installationValues()
    {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, startProject);
        QFETCH(int, variant);
        QFETCH(QByteArray, project);
        QFETCH(QByteArray, projects);

        // The folder of rk.ini is given with a trailing backslash here, and the file is still
        // found in C:\PD below.
        QCOMPARE(writeRkIni("C:\\PD\\", base, startProject, variant, 7), int(VdRkIni::Written));
        RkFile rk;
        QVERIFY(rk.parse(readRk(QStringLiteral("C:\\PD"))));
        QCOMPARE(rk.data.size(), 9200);

        // Works out the expected base by itself: at most one separator is removed, so both
        // "C:\PD\" and "C:\PD/" become "C:\PD".
        const QByteArray b = base.left(base.size() - ((base.endsWith('\\') || base.endsWith('/')) ? 1 : 0));
        QCOMPARE(rk.text(2), project);
        QCOMPARE(rk.text(7), projects);
        // The projects folder is stored in two records, 7 and 77, which have to agree.
        QCOMPARE(rk.text(77), projects);
        // Six library folders are each stored in two records, such as 8 and 62 for EModMac. ZpfInf
        // is checked in a single one.
        const struct { int id; const char* relative; } folders[] = {
            {8, "Libraries\\EModMac"},  {62, "Libraries\\EModMac"}, {34, "Libraries\\PModMac"},
            {63, "Libraries\\PModMac"}, {35, "Libraries\\HModMac"}, {64, "Libraries\\HModMac"},
            {36, "Libraries\\IModMac"}, {65, "Libraries\\IModMac"}, {37, "Libraries\\SModMac"},
            {66, "Libraries\\SModMac"}, {40, "Libraries\\1ModMac"}, {69, "Libraries\\1ModMac"},
            {73, "ZpfInf"}};
        for (const auto& f : folders) {
            // Path records have a fixed size of 260 bytes whatever the length of the path; the
            // rest is filled with zeros.
            QCOMPARE(rk.record(f.id).size(), 260);
            QCOMPARE(rk.text(f.id), b + '\\' + f.relative);
        }
        // The empty folder records stay empty.
        for (int id : {9, 55, 17, 53, 38, 67, 39, 68, 72, 75})
            QCOMPARE(rk.record(id), QByteArray(260, '\0'));
        // The last argument, 7, as a 32-bit little-endian number.
        QCOMPARE(rk.record(79), QByteArray::fromHex("07000000"));
    }

    // Values longer than their record have to be cut. If they were not, they would shift or
    // overwrite the records behind them.
    void longValuesStayInsideTheirRecords()
    {
        const QByteArray base = "C:\\" + QByteArray(300, 'x');
        const QByteArray project(300, 'p');
        QCOMPARE(writeRkIni("C:\\PD", base, project, 0, 0), int(VdRkIni::Written));
        RkFile rk;
        QVERIFY(rk.parse(readRk(QStringLiteral("C:\\PD"))));
        QCOMPARE(rk.data.size(), 9200);
        // 259 characters and the terminator fill the 260 bytes; the other 41 of the 300 are
        // dropped.
        QCOMPARE(rk.record(2), QByteArray(259, 'p') + '\0');   // terminated like the folders
        QCOMPARE(rk.record(7).size(), 260);
        QCOMPARE(rk.record(7).at(259), '\0');   // still terminated
        // The base alone has 303 characters, so the cut falls inside it and nothing of "\Projects"
        // is left.
        QCOMPARE(rk.text(7), base.left(259));
        // Record 3 lies directly behind the overlong record 2, so it would be the first to suffer.
        QCOMPARE(rk.text(3), QByteArray("standard.zpf"));   // the neighbours are intact
    }

    void defaultRecords_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("bytes");

        // Fills up with zero bytes to the given length. The head must not be longer than that, or
        // the number of zeros would be negative.
        auto padded = [](const QByteArray& head, int length) { return head + QByteArray(length - head.size(), '\0'); };
        QTest::newRow("1 reserved") << 1 << QByteArray(100, '\0');
        QTest::newRow("3 name") << 3 << padded("standard.zpf", 13);
        QTest::newRow("25 name") << 25 << padded("bmka4a.qrw", 13);
        QTest::newRow("11 zeros") << 11 << QByteArray(21, '\0');
        QTest::newRow("12 byte") << 12 << QByteArray::fromHex("02");
        QTest::newRow("15 words") << 15 << QByteArray::fromHex("00000100d80e280a00000000");
        QTest::newRow("30 word") << 30 << QByteArray::fromHex("9e00");
        QTest::newRow("42 words") << 42 << QByteArray::fromHex("0400e80301000000");
        // The parts add up to 42 + 2 + 6 + 12 = 62 bytes, and the outer padding brings them to 64.
        QTest::newRow("13 first printer")
            << 13
            << padded(padded("HP Deskjet 500", 42) + QByteArray::fromHex("0500") + QByteArray(6, '\0')
                          + QByteArray::fromHex("cff7733fcff7733f08005900"),
                      64);
        // Starts as the name in 260 bytes. Each replacement puts in as many bytes as it takes out,
        // so the offsets of the later ones stay valid.
        QByteArray second = padded("HP Laserjet IIIP Laser Drucker", 260);
        second.replace(42, 2, QByteArray::fromHex("0500"));
        second.replace(50, 2, "PW");
        const QByteArray init = "\x1b&l1O\x1b%0BDF;IN;LA1,4,2,4;SC-264,11897,103,7924;WU1;SP1;";
        // Guards the replacement below: with any other length the 55 bytes taken out would not
        // match, and everything after them would move.
        QCOMPARE(init.size(), 55);
        second.replace(55, 55, init);
        // The literal is split because E is a hex digit: written in one piece, \x1bE would be read
        // as a single, longer escape.
        second.replace(156, 10, "PG;\x1b" "E\x1b&l0O");
        second.replace(258, 2, QByteArray::fromHex("0100"));
        QTest::newRow("14 second printer") << 14 << second;
        QByteArray third = padded("HP Laserjet", 254);
        third.replace(44, 6, QByteArray::fromHex("400005000100"));
        // Dots stand here where the second printer has escape bytes. They are part of the expected
        // record, so they must not be turned into escapes.
        third.replace(52, 23, ".E.&l0O.(10U.(s12H.&l1X");
        third.replace(153, 2, ".E");
        QTest::newRow("49 third printer") << 49 << third;
        QTest::newRow("50 flags")
            << 50 << QByteArray::fromHex("010001000100000001000000000000000000000001000000200001000100");
        // Five texts in fields of nine bytes, starting at 0, 9, 18, 27 and 36. Each padded() call
        // extends the whole so far to the start of the next field.
        QTest::newRow("51 margins")
            << 51
            << padded(padded(padded(padded(padded("0ptl", 9) + "0ptr", 18) + "0pto", 27) + "0ptu", 36) + "0p", 45);
        QTest::newRow("52") << 52 << padded(QByteArray::fromHex("00000000200100000100"), 70);
        const QByteArray page = QByteArray::fromHex("0100000000000100010000000100a041") + "P2ZM"
                                + QByteArray(8, '\0') + QByteArray::fromHex("2040") + QByteArray(4, '\0')
                                + QByteArray::fromHex("4802") + QByteArray(8, '\0') + QByteArray::fromHex("a03f")
                                + QByteArray(6, '\0') + QByteArray::fromHex("0100") + QByteArray(6, '\0')
                                + QByteArray::fromHex("0100");
        // Checks the hand-built array itself, so that a slip in one of the zero runs is reported
        // here and not as a wrong record.
        QCOMPARE(page.size(), 62);
        QTest::newRow("59 page") << 59 << page;
        QByteArray page2 = page;
        // Records 59 and 60 differ in this one byte, which lies in the last run of zeros.
        page2[58] = 1;
        QTest::newRow("60 page") << 60 << page2;
        QTest::newRow("56 words") << 56 << QByteArray::fromHex("010001000000000001000100");
        QTest::newRow("78") << 78 << QByteArray::fromHex("01000000");
    }

    void defaultRecords()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, bytes);
        QCOMPARE(writeRkIni("C:\\PD", "C:\\PD", QByteArray(), 0, 0), int(VdRkIni::Written));
        RkFile rk;
        QVERIFY(rk.parse(readRk(QStringLiteral("C:\\PD"))));
        // Compared as hex text, so a failure prints readable bytes even where the record holds
        // zeros and control characters.
        QCOMPARE(rk.record(id).toHex(), bytes.toHex());
    }

    void displaySettings()
    {
        QCOMPARE(writeRkIni("C:\\PD", "C:\\PD", QByteArray(), 0, 0), int(VdRkIni::Written));
        RkFile rk;
        QVERIFY(rk.parse(readRk(QStringLiteral("C:\\PD"))));
        const QByteArray r = rk.record(16);
        QCOMPARE(r.size(), 270);
        // The length is given so that the terminating zero is compared too; without it the array
        // would stop before the zero.
        QCOMPARE(r.left(12), QByteArray("rkvgagr.drv\0", 12));
        // Reads an unsigned 16-bit number at a byte offset within the record.
        auto u16 = [&](int at) { return int(qFromLittleEndian<quint16>(r.constData() + at)); };
        QCOMPARE(u16(18), 256);
        QCOMPARE(u16(24), 350);
        QCOMPARE(u16(214), 245);
        QCOMPARE(u16(264), 4);
        // 150000 is 0x0249F0 and 400000 is 0x061A80, so each has three bytes that are not zero, as
        // the count below assumes.
        QCOMPARE(qFromLittleEndian<qint32>(r.constData() + 56), 150000);
        QCOMPARE(qFromLittleEndian<qint32>(r.constData() + 60), 400000);
        // Two 32-bit floats of 1.0, little-endian, with two non-zero bytes each.
        QCOMPARE(r.mid(204, 8).toHex(), QByteArray("0000803f0000803f"));
        QCOMPARE(r.mid(130, 13), QByteArray("B3 Bmk 3,5mm\0", 13));
        // Fields not named stay 0: count the bytes that are set.
        int nonZero = 0;
        // The comparison gives 0 or 1, so the sum is the number of bytes set. It catches a value
        // written at an offset that the checks above do not look at.
        for (char c : r)
            nonZero += c != 0;
        // The two strings, 40 words (256 sets one byte, each 350 two), two
        // i32 of three set bytes, two f32 of two.
        QCOMPARE(nonZero, 11 + 12 + 42 + 3 + 3 + 2 + 2);
    }

    // Codes 5 and 6 lead to C:\WINNT, 62 and 100 to C:\Windows. The rows 6 and 62 lie on either
    // side of the change.
    void textEditor_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("code 5") << 5 << QByteArray("C:\\WINNT\\Notepad.exe");
        QTest::newRow("code 6") << 6 << QByteArray("C:\\WINNT\\Notepad.exe");
        QTest::newRow("code 62") << 62 << QByteArray("C:\\Windows\\Notepad.exe");
        QTest::newRow("code 100") << 100 << QByteArray("C:\\Windows\\Notepad.exe");
    }

    void textEditor()
    {
        QFETCH(int, os);
        QFETCH(QByteArray, path);
        // Set before the call, since writeRkIni() takes no editor path and works it out from the
        // system while writing.
        WinSystem::setOsVersion(os);
        QCOMPARE(writeRkIni("C:\\PD", "C:\\PD", QByteArray(), 0, 0), int(VdRkIni::Written));
        RkFile rk;
        QVERIFY(rk.parse(readRk(QStringLiteral("C:\\PD"))));
        QCOMPARE(rk.text(10), path);
        QCOMPARE(rk.record(10).size(), 260);
    }

    // Result 1 stands for an unusable argument, 2 for a file that could not be written. The
    // blocker column prepares what stands in the way at C:\PD\rk.ini.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("iniFolder");
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QString>("blocker");   // "inuse", "folder" or empty
        QTest::addColumn<int>("result");
        QTest::newRow("no ini folder") << QByteArray() << QByteArray("C:\\PD") << QString() << 1;
        QTest::newRow("no base folder") << QByteArray("C:\\PD") << QByteArray() << QString() << 1;
        // A lone separator has nothing left once it is stripped, so it counts as no folder at all
        // and not as the root of the drive.
        QTest::newRow("only a separator") << QByteArray("\\") << QByteArray("C:\\PD") << QString() << 1;
        QTest::newRow("ini folder missing") << QByteArray("C:\\Missing") << QByteArray("C:\\PD") << QString() << 2;
        QTest::newRow("rk.ini in use") << QByteArray("C:\\PD") << QByteArray("C:\\PD") << QStringLiteral("inuse") << 2;
        QTest::newRow("rk.ini is a folder") << QByteArray("C:\\PD") << QByteArray("C:\\PD") << QStringLiteral("folder") << 2;
    }

    void failures()
    {
        QFETCH(QByteArray, iniFolder);
        QFETCH(QByteArray, base);
        QFETCH(QString, blocker);
        QFETCH(int, result);

        const QString file = QStringLiteral("C:\\PD\\rk.ini");
        if (blocker == QLatin1String("inuse")) {
            QVERIFY(WinFileSystem::writeFileAtomic(file, "old"));
            WinFileSystem::setInUse(file, true);
        } else if (blocker == QLatin1String("folder")) {
            QVERIFY(WinFileSystem::createDirectory(file));
        }
        QCOMPARE(writeRkIni(iniFolder, base, QByteArray(), 0, 0), result);
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Missing\\rk.ini")));
        // This is where the file would land if an empty folder or a lone separator were simply
        // joined with the file name.
        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\rk.ini")));
        if (blocker == QLatin1String("inuse")) {
            // The mark is taken off before the file is read back, so that the check of its content
            // does not depend on it.
            WinFileSystem::setInUse(file, false);
            QCOMPARE(readRk(QStringLiteral("C:\\PD")), QByteArray("old"));   // untouched
        } else if (blocker == QLatin1String("folder")) {
            // The folder must still be there: the writer may not remove it to make room for its
            // file.
            QVERIFY(WinFileSystem::isDirectory(file));
        } else {
            QVERIFY(!WinFileSystem::exists(file));
        }
    }

    void replacesAnExistingFileOnly()
    {
        // The old file is longer than the new one, 20000 against 9200 bytes, so a file that was
        // overwritten without being cut would show in the size.
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\PD\\rk.ini"), QByteArray(20000, 'x')));
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\PD\\other.ini"), "keep"));
        QCOMPARE(writeRkIni("C:\\PD", "C:\\PD", QByteArray(), 0, 0), int(VdRkIni::Written));
        QCOMPARE(WinFileSystem::fileSize(QStringLiteral("C:\\PD\\rk.ini")), qint64(9200));
        QByteArray other;
        QVERIFY(WinFileSystem::readFile(QStringLiteral("C:\\PD\\other.ini"), other));
        QCOMPARE(other, QByteArray("keep"));
        // The complete listing of the folder, so a temporary file left behind by the writer would
        // fail the test too.
        QCOMPARE(WinFileSystem::entries(QStringLiteral("C:\\PD")),
                 (QStringList{QStringLiteral("other.ini"), QStringLiteral("rk.ini")}));
    }

    // The library column shows which base folder the page passed on: the local path on a single
    // machine, the share on a server.
    void installPageStep_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("installType");
        QTest::addColumn<QString>("startProject");
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QByteArray>("library");

        QTest::newRow("single machine")
            << false << 0 << QString() << QByteArray("Wendeschuetzschaltung")
            << QByteArray("C:\\Suite\\AppData\\Libraries\\EModMac");
        // Install type 2 selects the demo project, like variant 2 in installationValues_data().
        QTest::newRow("server SRV, demo")
            << true << 2 << QString() << QByteArray("Das gelbe Haus")
            << QByteArray("\\\\SRV\\ValdorinAppData\\Libraries\\EModMac");
        // The setting is a QString, while the record holds one byte per character, so the umlaut
        // has to arrive as \xfc.
        QTest::newRow("start project of the setup ini")
            << false << 0 << QStringLiteral("Mühle") << QByteArray("M\xfchle")
            << QByteArray("C:\\Suite\\AppData\\Libraries\\EModMac");
    }

    void installPageStep()
    {
        QFETCH(bool, server);
        QFETCH(int, installType);
        QFETCH(QString, startProject);
        QFETCH(QByteArray, project);
        QFETCH(QByteArray, library);

        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        settings.setServer(server);
        settings.setComputerName(QStringLiteral("SRV"));
        settings.setAppDataShare(QStringLiteral("ValdorinAppData"));
        // Given with forward slashes on purpose: the expected paths in the records have
        // backslashes, so the step has to convert them.
        settings.setAppDataPath(QStringLiteral("C:/Suite/AppData"));
        settings.setInstallType(installType);
        settings.setStartProject(startProject);
        settings.setAppType(3);
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\AppData")));
        // A neighbour in the same folder, read again at the end to show that the step touches
        // nothing but rk.ini.
        QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\AppData\\Standard.ini"), "[x]\r\n"));

        VdInstallLog log(QStringLiteral("6.4"));
        VdWizardTexts texts;
        CadIniPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        // Called directly, without a wizard around the page. The step returns nothing, so its
        // outcome is read from the file, the dialogs and the settings.
        page.writeCadIni();

        RkFile rk;
        QVERIFY(rk.parse(readRk(QStringLiteral("C:\\Suite\\AppData"))));   // the local folder also on a server
        QCOMPARE(rk.data.size(), 9200);
        QCOMPARE(rk.text(2), project);
        QCOMPARE(rk.text(8), library);
        // The application type 3 set above, stored as a 32-bit little-endian number.
        QCOMPARE(rk.record(79), QByteArray::fromHex("03000000"));
        QByteArray other;
        QVERIFY(WinFileSystem::readFile(QStringLiteral("C:\\Suite\\AppData\\Standard.ini"), other));
        QCOMPARE(other, QByteArray("[x]\r\n"));
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QVERIFY(!settings.hasError());
    }

    void installPageStepReportsAFailure()
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        settings.setServer(false);
        // This folder is never created in the test, so the writer cannot place its file there.
        settings.setAppDataPath(QStringLiteral("C:\\NotThere"));
        VdInstallLog log(QStringLiteral("6.4"));
        VdWizardTexts texts;
        CadIniPage page(true, &settings, &texts, &log, QString(), QString(), nullptr);
        page.writeCadIni();

        QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\NotThere\\rk.ini")));
        const auto shown = VdDialogService::instance().shown();
        // Exactly one dialog: the failure must be reported, and not twice.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Warning);
        QVERIFY(shown.first().text.contains(QLatin1String("rk.ini")));
        // The message has to name the folder as well as the file, so the user can tell where
        // writing failed.
        QVERIFY(shown.first().text.contains(QLatin1String("C:\\NotThere")));
        QVERIFY(!settings.hasError());   // a warning: the installation goes on
    }
};

VD_TEST_MAIN(TestCadIni)
#include "tst_cadini.moc"
