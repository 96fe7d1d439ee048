// Extraction speed of VdFileExtractor on a payload of mixed file sizes (200 MB
// by default), beside "gzip -dc | tar -x" of the same gzip member on the same
// machine, and the time openArchiveFile takes for an index of 1,000 records.
//
//   vd_extract_bench [payload MB] [rounds]

#include "VdDialogService.h"
#include "VdFileExtractor.h"
#include "VdProgramStart.h"
#include "VdSetupDatWriter.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Half text-like, half random: compresses to roughly 60 % like program files.
QByteArray content(qint64 size, QRandomGenerator& random)
{
    // Left uninitialized because the loop below writes each byte once. The size has to fit an int;
    // makePayload asks for less than 12 MB at a time.
    QByteArray data(static_cast<int>(size), Qt::Uninitialized);
    static const char words[] = "ValdorinOffice Firebird Program Database AppData Forms ";
    for (qint64 i = 0; i < size; ++i) {
        // Blocks of 4,096 bytes alternate, text first, so a file of up to 4,096 bytes holds no
        // random part at all and one of 8,192 is split evenly.
        if ((i / 4096) % 2 == 0)
            data[static_cast<int>(i)] = words[(i * 7 + i / 61) % (sizeof(words) - 1)];
        else
            data[static_cast<int>(i)] = static_cast<char>(random.generate() & 0xff);
    }
    return data;
}

// Many small files, some medium ones, a few large ones.
qint64 makePayload(const QString& folder, qint64 totalBytes, int& files)
{
    // The fixed seed gives the same file sizes and bytes on every run with the same total, which
    // keeps runs comparable.
    QRandomGenerator random(20240);
    qint64 written = 0;
    files = 0;
    while (written < totalBytes) {
        const quint32 pick = random.bounded(100u);
        qint64 size;
        if (pick < 70)
            size = random.bounded(1, 16 * 1024);            // 70 %: up to 16 KB
        else if (pick < 95)
            size = random.bounded(16 * 1024, 1024 * 1024);  // 25 %: up to 1 MB
        else
            size = random.bounded(1024 * 1024, 12 * 1024 * 1024);
        // Cuts the last file so that the sum is exactly totalBytes: with 1,048,576 wanted and
        // 1,000,000 written, at most 48,576 bytes remain for it.
        size = std::min(size, totalBytes - written);
        // Starts a new folder after every 200 files: file 199 goes into dir0, file 200 into dir1.
        const QString sub = QStringLiteral("%1/dir%2").arg(folder).arg(files / 200);
        QDir().mkpath(sub);
        QFile file(QStringLiteral("%1/file%2.bin").arg(sub).arg(files));
        if (!file.open(QIODevice::WriteOnly) || file.write(content(size, random)) != size)
            return -1;
        written += size;
        ++files;
    }
    return written;
}

// Takes its argument by value because sorting reorders it, and the caller still holds the rounds
// in their order. Needs at least one value; with an even count the upper of the two middle values
// is returned, so four values give index 2.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool gunzipIntoTar(const QString& member, const QString& folder)
{
    QProcess gzip;
    QProcess tar;
    // Has to be set before either process starts. The decompressed data then goes from gzip to tar
    // without being read by this program.
    gzip.setStandardOutputProcess(&tar);
    tar.start(QStringLiteral("tar"), {QStringLiteral("-x"), QStringLiteral("-C"), folder});
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), member});
    // -1 waits without a time limit. Both exit codes count, since tar can fail on a full disk
    // although gzip has read its input correctly.
    return gzip.waitForFinished(-1) && tar.waitForFinished(-1) && gzip.exitCode() == 0 && tar.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 3;

    // Everything the benchmark creates on the host goes below this folder, which is deleted when
    // main returns, on the error paths too.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/vd-bench-XXXXXX"));
    qputenv("VD_SYSTEM_ROOT", (work.path() + QStringLiteral("/system")).toUtf8());
    WinPath::reset();
    VdDialogService::instance().setScripted(true);

    const QString payload = work.path() + QStringLiteral("/payload/Program");
    int files = 0;
    std::printf("making a payload of %lld MB ...\n", static_cast<long long>(megabytes));
    const qint64 bytes = makePayload(payload, megabytes * 1024 * 1024, files);
    if (bytes < 0)
        return 1;

    const QString media = QStringLiteral("C:\\Media");
    WinFileSystem::createDirectory(media);
    VdProgramStart::setProgramFolder(media);
    // The writer and QFile work on host paths, so the Windows path is translated once here. The
    // same file is overwritten further down for the index test.
    const QString setupDat = WinPath::toHost(WinPath::join(media, QStringLiteral("Setup.dat")));

    VdPackArchive archive;
    QString error;
    if (!VdSetupDatWriter::archiveFromFolder(QStringLiteral("Program"), payload, archive, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    VdSetupDatWriter writer;
    writer.addArchive(archive);
    QElapsedTimer timer;
    // Covers only write(); reading the payload folder into the archive is already done.
    timer.start();
    if (!writer.write(setupDat)) {
        std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
        return 1;
    }
    const double packSeconds = timer.nsecsElapsed() / 1e9;
    const VdSetupDatWriter::Written written = writer.written().first();
    // The uncompressed tar size is the common measure for both sides, so their MB/s figures can be
    // compared directly.
    const double tarMB = written.tarSize / (1024.0 * 1024.0);
    std::printf("payload: %d files, %.1f MB of data, tar %.1f MB, gzip member %.1f MB (packed in %.2f s)\n",
                files, bytes / (1024.0 * 1024.0), tarMB, written.memberSize / (1024.0 * 1024.0), packSeconds);

    // The gzip member alone, for gzip and tar.
    const QString member = work.path() + QStringLiteral("/member.tar.gz");
    {
        // The inner block closes both files at its end, so the member is completely on disk before
        // gzip opens it by name.
        QFile in(setupDat);
        QFile out(member);
        if (!in.open(QIODevice::ReadOnly) || !in.seek(written.start) || !out.open(QIODevice::WriteOnly)
            || out.write(in.read(written.memberSize)) != written.memberSize)
            return 1;
    }

    VdWizardTexts texts;
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int round = 0; round < rounds; ++round) {
        const QString target = QStringLiteral("C:\\Bench%1\\Program").arg(round);
        WinFileSystem::createDirectory(target);
        VdFileExtractor extractor(&texts);
        qint64 steps = 0;
        QObject::connect(&extractor, &VdFileExtractor::progMeter, [&steps](int step) { steps += step; });
        QObject::connect(&extractor, &VdFileExtractor::error,
                         [](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); });
        // Opening, extracting and closing are all timed; creating the target folder and the
        // extractor is not.
        timer.restart();
        if (extractor.openArchiveFile() != 0 || extractor.extractArchive(QStringLiteral("Program"), target) != 0)
            return 1;
        extractor.closeArchiveFile();
        // The time is taken before the tree is removed, so deleting the files does not count. The
        // tar side below keeps the same order.
        ours.push_back(timer.nsecsElapsed() / 1e9);
        WinFileSystem::removeTree(QStringLiteral("C:\\Bench%1").arg(round));

        const QString folder = work.path() + QStringLiteral("/tar%1").arg(round);
        QDir().mkpath(folder);
        timer.restart();
        // This time includes starting the two processes, whereas the extractor runs inside this
        // one.
        if (!gunzipIntoTar(member, folder))
            return 1;
        theirs.push_back(timer.nsecsElapsed() / 1e9);
        QDir(folder).removeRecursively();
        std::printf("round %d: VdFileExtractor %.2f s (%lld progress steps), gzip -dc | tar -x %.2f s\n", round + 1,
                    ours.back(), static_cast<long long>(steps), theirs.back());
    }
    // Speed comes from the median time: rounds of 1.9, 2.0 and 3.5 s count as 2.0 s, so 200 MB
    // would give 100 MB/s and the one slow round has no effect.
    std::printf("extraction, median of %d: VdFileExtractor %.1f MB/s, gzip -dc | tar -x %.1f MB/s "
                "(MB of uncompressed tar per second)\n",
                rounds, tarMB / median(ours), tarMB / median(theirs));

    // An index of 1,000 records.
    VdSetupDatWriter many;
    // One file of a single byte per archive keeps the data tiny, so that the number of records
    // decides the cost of opening.
    for (int i = 0; i < 1000; ++i) {
        VdPackArchive small;
        small.name = QStringLiteral("Archive%1").arg(i);
        small.entries = {VdPackEntry::file(QStringLiteral("f%1.txt").arg(i), QByteArray("x"))};
        many.addArchive(small);
    }
    if (!many.write(setupDat))
        return 1;
    VdFileExtractor extractor(&texts);
    const int opens = 500;
    timer.restart();
    for (int i = 0; i < opens; ++i) {
        // The same extractor is opened again and again without closing. The check for exactly
        // 1,000 entries also makes the run fail if a repeated open added to the earlier list
        // instead of replacing it.
        if (extractor.openArchiveFile() != 0 || extractor.entries().size() != 1000)
            return 1;
    }
    // Nanoseconds / 1e3 are microseconds, shared among the calls: 250,000,000 ns over 500 calls is
    // 500 us each.
    std::printf("openArchiveFile with 1,000 records: %.1f us per call (mean of %d)\n",
                timer.nsecsElapsed() / 1e3 / opens, opens);
    return 0;
}
