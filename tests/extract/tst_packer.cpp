// The packer and the reader against the host's GNU tar and gzip, and the
// sample payload packed by mksetupdat and unpacked again.

#include "SetupDatBuilder.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"

#include "VdFileExtractor.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Repeats the piece until the text is long enough and cuts the rest: "gnu-long-" for 140 takes 16
// copies, 144 characters, and loses the last four. The piece must not be empty, or the loop would
// not end.
QString repeated(const QString& piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

bool writeHostFile(const QString& path, const QByteArray& data)
{
    // QFile does not create folders, so the parents are made first. If that fails, the open below
    // fails too and the caller gets false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure. Empty data succeeds with 0 == 0 and still leaves an empty
    // file behind.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Relative path -> contents of every file below a host folder; folders as
// "name/" with empty contents.
QMap<QString, QByteArray> tree(const QString& folder)
{
    // The map sorts by path, so two trees compare equal whatever order the file system lists them
    // in.
    QMap<QString, QByteArray> result;
    // Hidden and system entries are included so that an unexpected one also makes a comparison
    // fail.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            // The trailing slash keeps an empty folder distinct from an empty file of the same
            // name.
            result.insert(relative + QLatin1Char('/'), QByteArray());
        } else {
            QFile file(path);
            // The marker makes an unreadable file differ from an empty one; otherwise the failure
            // could pass as a correct empty file.
            result.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return result;
}

// gzip -dc | tar <args>, the member on gzip's input. Returns tar's output.
QByteArray gunzipIntoTar(const QByteArray& member, const QStringList& tarArgs, bool* ok)
{
    QProcess gzip;
    QProcess tar;
    // The pipe has to be set up before either process starts.
    gzip.setStandardOutputProcess(&tar);
    tar.start(QStringLiteral("tar"), tarArgs);
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc")});
    *ok = gzip.waitForStarted() && tar.waitForStarted();
    gzip.write(member);
    // gzip ends only at the end of its input. Without closing the channel, the wait below would
    // run into its timeout.
    gzip.closeWriteChannel();
    *ok = *ok && gzip.waitForFinished(60000) && tar.waitForFinished(60000) && gzip.exitCode() == 0
          && tar.exitCode() == 0 && gzip.exitStatus() == QProcess::NormalExit
          && tar.exitStatus() == QProcess::NormalExit;
    // Only tar's output can be read here, because gzip's went into the pipe. The caller has to
    // check ok before relying on it.
    return tar.readAllStandardOutput();
}

} // namespace

// Each test runs on its own hosted machine, created in init() and dropped in cleanup(). The first
// test checks the packer against GNU tar, the second the reader against GNU tar, and the third
// runs the packer program and the reader one after the other on the sample payload.
class TestPacker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gnuTarReadsPackedArchives();
    void readerExtractsGnuTarArchive();
    void samplePayloadRoundTrip();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
    // The extractors get a pointer to this table, so it has to outlive them; as a member it does.
    VdWizardTexts m_texts;
};

void TestPacker::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
    SetupDatBuilder::fillExtractorTexts(m_texts);
}

void TestPacker::cleanup()
{
    // Dropped here and not left to the next init(), where the new machine would be constructed
    // before the assignment released the old one.
    m_root.reset();
}

void TestPacker::gnuTarReadsPackedArchives()
{
    // Both names are longer than the 100 bytes of the name field in a tar header, one for a file
    // and one for a folder.
    const QString longFile = repeated(QStringLiteral("file-"), 150);
    const QString longDir = repeated(QStringLiteral("dir-"), 150);
    // Each part fits the 100-byte name field by itself, but with "Program/" in front the path has
    // 295 characters, more than the name field and the 155-byte ustar prefix hold together.
    const QString deep = repeated(QStringLiteral("d"), 95) + QLatin1Char('/') + repeated(QStringLiteral("e"), 95)
                         + QLatin1Char('/') + repeated(QStringLiteral("f"), 95);   // a path of 300 characters
    // The sizes lie around tar's 512-byte block: 511 bytes need one byte of padding, 512 none and
    // 513 need 511, while the empty file has a header and no data.
    QMap<QString, QByteArray> expected{
        {QStringLiteral("Program/"), QByteArray()},
        {QStringLiteral("Program/empty.bin"), QByteArray()},
        {QStringLiteral("Program/511.bin"), SetupDatBuilder::pattern(511, 1)},
        {QStringLiteral("Program/512.bin"), SetupDatBuilder::pattern(512, 2)},
        {QStringLiteral("Program/513.bin"), SetupDatBuilder::noise(513, 3)},
        {QStringLiteral("Program/") + longFile, QByteArrayLiteral("long")},
        {QStringLiteral("Program/") + longDir + QLatin1Char('/'), QByteArray()},
        {QStringLiteral("Program/") + longDir + QStringLiteral("/in.txt"), QByteArrayLiteral("in")},
    };
    QStringList parts = deep.split(QLatin1Char('/'));
    QString folder = QStringLiteral("Program");
    // Adds the two parent folders of the deep file and stops before the last part, which is the
    // file itself. Extraction creates these folders, so the tree comparison would fail if they
    // were not expected.
    for (int i = 0; i < parts.size() - 1; ++i) {
        folder += QLatin1Char('/') + parts.at(i);
        expected.insert(folder + QLatin1Char('/'), QByteArray());
    }
    expected.insert(QStringLiteral("Program/") + deep, QByteArrayLiteral("deep"));

    VdPackArchive archive;
    archive.name = QStringLiteral("Program");
    // In key order a folder such as "Program/" comes before everything below it, because a prefix
    // sorts first. The trailing slash decides between a folder entry and a file entry.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        archive.entries.append(it.key().endsWith(QLatin1Char('/')) ? VdPackEntry::directory(it.key())
                                                                   : VdPackEntry::file(it.key(), it.value()));
    }
    VdPackArchive other;
    other.name = QStringLiteral("AppData");
    other.entries = {VdPackEntry::directory(QStringLiteral("AppData/"))};

    SetupDatBuilder builder;
    // The small archive goes first so that the tested one does not start the sequence of archives,
    // and its recorded start has to account for what was written before it.
    builder.writer().addArchive(other);
    builder.writer().addArchive(archive);
    const QByteArray data = builder.build();
    QVERIFY2(!data.isEmpty(), qPrintable(builder.errorString()));
    // Index 1 is the second archive added. The positions are read after build(), which does the
    // writing.
    const VdSetupDatWriter::Written written = builder.writer().written().at(1);
    // Cuts out just this gzip member, so a wrong start or size shows up as a gzip or tar error.
    const QByteArray member = data.mid(static_cast<int>(written.start), static_cast<int>(written.memberSize));

    bool ok = false;
    const QByteArray listing = gunzipIntoTar(member, {QStringLiteral("-t")}, &ok);
    QVERIFY(ok);
    // The listing ends with a newline, which would otherwise add an empty name at the end.
    QStringList listed = QString::fromUtf8(listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList names = expected.keys();
    // Both lists are sorted, so this compares the set of names and not their order in the archive.
    listed.sort();
    names.sort();
    QCOMPARE(listed, names);

    QTemporaryDir out;
    gunzipIntoTar(member, {QStringLiteral("-x"), QStringLiteral("-C"), out.path()}, &ok);
    QVERIFY(ok);
    // The listing above proves only the names; this also compares the contents and the kind of
    // each entry.
    QCOMPARE(tree(out.path()), expected);

    // The uncompressed size in the index is the size of the tar stream.
    QProcess gzip;
    // gzip runs without tar this time, so that the unpacked bytes can be counted, headers and
    // padding included.
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc")});
    gzip.write(member);
    gzip.closeWriteChannel();
    QVERIFY(gzip.waitForFinished(60000));
    QCOMPARE(qint64(gzip.readAllStandardOutput().size()), written.tarSize);
}

void TestPacker::readerExtractsGnuTarArchive()
{
    const QString source = m_root->scratch() + QStringLiteral("/tar");
    // Both lengths exceed the 100-byte name field, so GNU tar has to store these names in its own
    // long-name entries, which the reader must understand.
    const QString longName = repeated(QStringLiteral("gnu-long-"), 140);
    const QString longDir = repeated(QStringLiteral("gnu-dir-"), 120);
    const QMap<QString, QByteArray> files{
        {QStringLiteral("Program/a.txt"), QByteArrayLiteral("a")},
        {QStringLiteral("Program/empty"), QByteArray()},
        {QStringLiteral("Program/sub/513.bin"), SetupDatBuilder::noise(513, 9)},
        {QStringLiteral("Program/") + longName, SetupDatBuilder::pattern(2000, 4)},
        {QStringLiteral("Program/") + longDir + QStringLiteral("/b.txt"), QByteArrayLiteral("b")},
    };
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QVERIFY(writeHostFile(source + QLatin1Char('/') + it.key(), it.value()));

    VdPackArchive archive;
    archive.name = QStringLiteral("Program");
    // The finished tar stream is handed over in place of a list of entries, so the headers the
    // reader sees are GNU tar's.
    archive.rawTar = SetupDatBuilder::gnuTar(source, {QStringLiteral("Program")});
    QVERIFY(!archive.rawTar.isEmpty());
    SetupDatBuilder builder;
    builder.writer().addArchive(archive);
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));

    const QString target = QStringLiteral("C:\\Suite\\Program");
    QVERIFY(WinFileSystem::createDirectory(target));
    VdFileExtractor extractor(&m_texts);
    // The spy is connected before the archive file is opened, so errors from opening count as
    // well.
    QSignalSpy errors(&extractor, &VdFileExtractor::error);
    QCOMPARE(extractor.openArchiveFile(), 0);
    QCOMPARE(extractor.extractArchive(QStringLiteral("Program"), target), 0);
    QCOMPARE(errors.size(), 0);
    // The source side starts below "Program" because the reader drops the archive's top folder:
    // "Program/a.txt" arrives as "a.txt" in the target. Comparing with the disk and not with the
    // map also covers the folders.
    QCOMPARE(tree(WinPath::toHost(target)), tree(source + QStringLiteral("/Program")));
}

void TestPacker::samplePayloadRoundTrip()
{
    const QString payload = QStringLiteral(VD_TEST_BINARY_DIR "/payload");
    const QString packer = QStringLiteral(VD_TEST_BINARY_DIR "/bin/mksetupdat");
    // Checked first so that a missing program or payload gives a clear message and not a failed
    // process start.
    QVERIFY2(QFileInfo(packer).isExecutable(), "mksetupdat is built with the tests");
    QVERIFY2(QFileInfo(payload).isDir(), "the sample payload is built with the tests");

    const QString media = m_root->scratch() + QStringLiteral("/media");
    QProcess run;
    run.start(packer, {QStringLiteral("--output"), media, payload});
    QVERIFY(run.waitForFinished(120000));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
             run.readAllStandardError().constData());

    QFile dat(media + QStringLiteral("/Setup.dat"));
    QFile md5(media + QStringLiteral("/Setup.md5"));
    QVERIFY(dat.open(QIODevice::ReadOnly));
    QVERIFY(md5.open(QIODevice::ReadOnly));
    const QByteArray data = dat.readAll();
    // The whole checksum file has to match, so an extra file name or line break in it would fail.
    QCOMPARE(md5.readAll(), VdTestMachine::md5Hex(data));
    QVERIFY(VdTestMachine::prepareMedia(QStringLiteral("C:\\Media"), data));

    // Each name serves twice, as the archive's name in Setup.dat and as the folder of the sample
    // payload it is compared with.
    const QStringList archives{QStringLiteral("Program"), QStringLiteral("AppData"), QStringLiteral("Database"),
                               QStringLiteral("UpgradeAppData"), QStringLiteral("UpgradeDatabase")};
    VdFileExtractor extractor(&m_texts);
    QSignalSpy errors(&extractor, &VdFileExtractor::error);
    QCOMPARE(extractor.openArchiveFile(), 0);
    // Catches an additional archive, which the loop over the expected names would not notice.
    QCOMPARE(extractor.entries().size(), archives.size());
    for (const QString& name : archives) {
        const QString target = QStringLiteral("C:\\Suite\\") + name;
        QVERIFY(WinFileSystem::createDirectory(target));
        QCOMPARE(extractor.extractArchive(name, target), 0);
        QCOMPARE(tree(WinPath::toHost(target)), tree(payload + QLatin1Char('/') + name));
    }
    extractor.closeArchiveFile();
    // Checked after closing, so that an error reported by any step up to here fails the test.
    QCOMPARE(errors.size(), 0);

    // What the later steps of the installation rely on.
    QByteArray text;
    QVERIFY(WinFileSystem::readFile(QStringLiteral("C:\\Suite\\Program\\Firebird\\firebird.conf"), text));
    // The line break and "#" in the search text require the setting to be present as a
    // commented-out line, not as an active one.
    QVERIFY(text.contains("\n#RemoteServicePort = 3050"));
    QVERIFY(text.contains("\n#RemoteAuxPort = 0"));
    QVERIFY(text.contains("\n#RootDirectory ="));
    QVERIFY(WinFileSystem::readFile(QStringLiteral("C:\\Suite\\AppData\\Forms\\Standard.ini"), text));
    // The placeholder has to come through packing and unpacking unfilled.
    QVERIFY(text.contains("%1"));
    for (const QString& file : {QStringLiteral("Program\\Firebird\\bin\\fbclient.dll"),
                                QStringLiteral("Program\\Firebird\\bin\\instsvc.exe"),
                                QStringLiteral("Program\\Firebird\\firebird.msg"),
                                QStringLiteral("Program\\Firebird\\system32\\vccrt8_win32.msi"),
                                QStringLiteral("AppData\\system.ini"),
                                QStringLiteral("Database\\Demo\\Data1.fdb"), QStringLiteral("Database\\Demo\\Files.fdb"),
                                QStringLiteral("Database\\Data\\Files.fdb")}) {
        QVERIFY2(WinFileSystem::isFile(QStringLiteral("C:\\Suite\\") + file), qPrintable(file));
    }

    // The unpacked main database is a Firebird 3 database with its version table.
    QTemporaryDir lock;
    QProcess isql;
    // Starts from the current environment because setProcessEnvironment() replaces the whole of
    // it, not just the added variable.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), lock.path());
    isql.setProcessEnvironment(env);
    // The path has no server part, so isql opens the file directly.
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                WinPath::toHost(QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb"))});
    QVERIFY(isql.waitForStarted());
    // The descending order with ROWS 1 leaves the highest version only, as text such as "6.4.1".
    isql.write("SELECT vermajor || '.' || verminor || '.' || verbuild FROM db_version "
               "ORDER BY vermajor DESC, verminor DESC, verbuild DESC ROWS 1;\n");
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(60000));
    // isql also prints a column heading, hence a search in the output and not an exact comparison.
    QVERIFY2(isql.readAllStandardOutput().contains("6.4.1"), isql.readAllStandardError().constData());
}

VD_TEST_MAIN(TestPacker)
#include "tst_packer.moc"
