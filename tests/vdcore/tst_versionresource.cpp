// The file version of a Windows executable read from its version resource:
// images of the sample writer, damaged and hostile images, files of the
// hosted machine and the programs of the sample payload.

#include "VdSamplePe.h"
#include "VdSystemFunctions.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdVersionResource.h"
#include "WinFileSystem.h"

#include <QtTest>

namespace {

using Version = VdSamplePe::Version;

// Overwrites four bytes in place, lowest byte first, as PE files store numbers. The caller must
// keep offset + 3 inside the image. For example, 0x00005A4E is written as 4E 5A 00 00, which turns
// the leading "MZ" into "NZ".
void put32(QByteArray& image, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// Offsets inside the writer's image: the resource section starts at 0x200.
constexpr int kResources = 0x200;
// The version block starts 88 bytes into the section. Its 6-byte header and the 32-byte UTF-16 key
// "VS_VERSION_INFO" with terminator make 38, padded to 40, so the fixed block starts at 512 + 128
// = 640.
constexpr int kFixedInfo = kResources + 88 + 40;

} // namespace

class TestVersionResource : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFixedFileInfo_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("update") << "6.4.0.16";
        QTest::newRow("previous major") << "6.3.0.27";
        QTest::newRow("next major") << "7.0.1.2";
        QTest::newRow("zero") << "0.0.0.0";
        // Each field has 16 bits, so 65535 is the upper limit; a sign error or a swap of the
        // halves into wider numbers would show here.
        QTest::newRow("largest fields") << "65535.65535.65535.65535";
    }

    void readsTheFixedFileInfo()
    {
        QFETCH(QString, version);
        Version v{};
        QVERIFY(VdSamplePe::parseVersion(version, v));
        const std::optional<VdVersionResource::Fields> read = VdVersionResource::fromImage(VdSamplePe::image(v));
        // Must come before the comparison, which dereferences the optional.
        QVERIFY(read);
        QCOMPARE(*read, v);
    }

    // A prefix that ends before the fixed block is never read beyond its
    // end and has no version.
    void truncatedImagesHaveNoVersion()
    {
        const QByteArray image = VdSamplePe::image({6, 4, 0, 3});
        // The fixed block is 52 bytes long and ends at 640 + 52 = 692, so the loop tries each
        // length from 0 to 691.
        for (int size = 0; size < kFixedInfo + 52; ++size)
            QVERIFY2(!VdVersionResource::fromImage(image.left(size)), qPrintable(QString::number(size)));
        QVERIFY(VdVersionResource::fromImage(image));
    }

    // Each row names one offset in a valid image and the four bytes to put there, so it breaks one
    // structure at a time. The offsets depend on the layout the sample writer produces and must be
    // changed together with it.
    void damagedImagesHaveNoVersion_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint32>("value");
        const int pe = 0x40;
        // The optional header follows the 4-byte signature and the 20-byte file header: 64 + 24 =
        // 88.
        const int optional = pe + 4 + 20;
        QTest::newRow("no MZ") << 0 << quint32(0x00005A4E);
        // Offset 0x3C holds the position of the PE header. Adding the 24 header bytes to this
        // value exceeds a signed 32-bit number, so a bounds check done by plain addition could
        // overflow.
        QTest::newRow("PE header far outside") << 0x3C << quint32(0x7FFFFFF0);
        QTest::newRow("no PE signature") << pe << quint32(0x00004551);
        QTest::newRow("unknown optional header") << optional << quint32(0x0107);
        // In a 32-bit image the data directories start 96 bytes into the optional header, 8 bytes
        // each; entry 2 is the resource directory, with its address first and its size 4 bytes
        // later.
        QTest::newRow("resource directory outside") << optional + 96 + 2 * 8 << quint32(0x00F00000);
        QTest::newRow("resource size beyond section") << optional + 96 + 2 * 8 + 4 << quint32(0x10000);
        // The first entry follows the 16-byte directory header. Its type id becomes 3 instead of
        // 16, the id of version resources.
        QTest::newRow("no version type") << kResources + 16 << quint32(3);
        // The high bit of this field marks a subdirectory; 24 without it claims to be a data
        // entry.
        QTest::newRow("name level not a directory") << kResources + 20 << quint32(24);
        // The upper half of this number is the count of id entries, here 65535.
        QTest::newRow("entry count beyond section") << kResources + 24 + 12 << quint32(0xFFFF0000);
        QTest::newRow("data outside the image") << kResources + 72 << quint32(0x7FFF0000);
        QTest::newRow("data size beyond section") << kResources + 76 << quint32(0x4000);
        QTest::newRow("wrong key") << kResources + 88 + 6 << quint32(0x00530057);
        // The low half keeps the block length of 92, which is 40 + 52; the high half cuts the
        // value length to 16, too short for the fixed block.
        QTest::newRow("value too short") << kResources + 88 << quint32(0x0010005C);
        QTest::newRow("wrong signature") << kFixedInfo << quint32(0xFEEF04BC);
    }

    void damagedImagesHaveNoVersion()
    {
        QFETCH(int, offset);
        QFETCH(quint32, value);
        QByteArray image = VdSamplePe::image({6, 4, 0, 3});
        // The undamaged image must be readable first, so the later failure can only come from the
        // four changed bytes.
        QVERIFY(VdVersionResource::fromImage(image));
        put32(image, offset, value);
        QVERIFY(!VdVersionResource::fromImage(image));
    }

    void readsFilesOfTheHostedMachine()
    {
        VdTestSystemRoot root;
        const QString program = QStringLiteral("C:\\Suite\\Program\\ValdorinOffice.exe");
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Program")));
        QVERIFY(WinFileSystem::writeFileAtomic(program, VdSamplePe::image({6, 4, 0, 16})));
        // Starting at 9 shows that the call really writes all four fields, including the one that
        // becomes 0.
        quint16 major = 9, minor = 9, build = 9, revision = 9;
        QCOMPARE(GetApplicationVersionInfo(QStringLiteral("c:\\suite\\program\\valdorinoffice.exe"), major, minor,
                                           build, revision),
                 0);
        QCOMPARE((Version{major, minor, build, revision}), (Version{6, 4, 0, 16}));

        QVERIFY(WinFileSystem::writeFileAtomic(program, "ValdorinOffice.exe\r\nnot a program"));
        QVERIFY(GetApplicationVersionInfo(program, major, minor, build, revision) != 0);
        QCOMPARE((Version{major, minor, build, revision}), (Version{0, 0, 0, 0}));
        QVERIFY(GetApplicationVersionInfo(QStringLiteral("C:\\Suite\\Missing.exe"), major, minor, build, revision) != 0);
    }

    void payloadProgramsCarryTheirVersion()
    {
        // This is a folder of the build on the real disk, read with QFile and not through a hosted
        // root.
        QDir program(QStringLiteral(VD_TEST_BINARY_DIR "/payload/Program"));
        QVERIFY2(program.exists(), "the sample payload is built with the tests");
        const QStringList programs = program.entryList({QStringLiteral("*.exe")}, QDir::Files);
        // Guards the loop below, which would pass without checking anything if the folder held no
        // programs.
        QVERIFY(programs.contains(QStringLiteral("ValdorinOffice.exe")));
        for (const QString& name : programs) {
            QFile file(program.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const std::optional<VdVersionResource::Fields> read = VdVersionResource::fromImage(file.readAll());
            QVERIFY2(read, qPrintable(name));
            QCOMPARE(*read, (Version{6, 4, 0, 3}));
        }
    }
};

VD_TEST_MAIN(TestVersionResource)
#include "tst_versionresource.moc"
