// vd_bench [rounds]
//
// Speed of the setup's extraction, checksum and installation page beside the
// command-line tools of this machine, printed as ratios (ours / theirs, so
// below 1 is faster) because absolute times drift between runs:
//
//   1. the extractor against "gzip -dc | tar -x" and "pigz -dc | tar -x" on
//      the same gzip member, at 1,000, 10,000 and 50,000 files of 100 MB in
//      all and on a 200 MB payload of mixed sizes; each side is a whole
//      process, the runs are paired, the median ratio of `rounds` pairs is
//      printed (3 unless given);
//   2. the MD5 check of Setup.dat (in this process, as the wizard makes it)
//      against md5sum;
//   3. the installation page against the bare extractor on the sample payload
//      scaled to 200 MB, with the longest pause of the event loop.
//
// Nothing is kept. VD_BENCH_FOLDER names the folder in which the files are
// made (default: the temporary folder).

#include "VdApplication.h"
#include "VdCryptographicHash.h"
#include "VdDialogService.h"
#include "VdFileExtractor.h"
#include "VdInstallLog.h"
#include "VdInstallPage.h"
#include "VdProgramStart.h"
#include "VdResources.h"
#include "VdSettings.h"
#include "VdSetupDatWriter.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Payloads

// Half text-like, half random: compresses to roughly half, like program files.
QByteArray content(qint64 size, QRandomGenerator& random)
{
    QByteArray data(static_cast<int>(size), Qt::Uninitialized);
    static const char words[] = "ValdorinOffice Firebird Program Database AppData Forms ";
    for (qint64 i = 0; i < size; ++i) {
        if ((i / 4096) % 2 == 0)
            data[static_cast<int>(i)] = words[(i * 7 + i / 61) % (sizeof(words) - 1)];
        else
            data[static_cast<int>(i)] = static_cast<char>(random.generate() & 0xff);
    }
    return data;
}

bool writeHostFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// `count` files of equal size, `totalBytes` in all, 1,000 to a folder.
bool makeEvenPayload(const QString& folder, int count, qint64 totalBytes)
{
    QRandomGenerator random(count);
    const qint64 size = totalBytes / count;
    for (int i = 0; i < count; ++i) {
        const QString sub = QStringLiteral("%1/dir%2").arg(folder).arg(i / 1000);
        if (i % 1000 == 0 && !QDir().mkpath(sub))
            return false;
        if (!writeHostFile(QStringLiteral("%1/file%2.bin").arg(sub).arg(i), content(size, random)))
            return false;
    }
    return true;
}

// Many small files, some medium ones, a few large ones.
bool makeMixedPayload(const QString& folder, qint64 totalBytes, int& files)
{
    QRandomGenerator random(20240);
    qint64 written = 0;
    files = 0;
    while (written < totalBytes) {
        const quint32 pick = random.bounded(100u);
        qint64 size;
        if (pick < 70)
            size = random.bounded(1, 16 * 1024);
        else if (pick < 95)
            size = random.bounded(16 * 1024, 1024 * 1024);
        else
            size = random.bounded(1024 * 1024, 12 * 1024 * 1024);
        size = std::min(size, totalBytes - written);
        const QString sub = QStringLiteral("%1/dir%2").arg(folder).arg(files / 200);
        if (files % 200 == 0 && !QDir().mkpath(sub))
            return false;
        if (!writeHostFile(QStringLiteral("%1/file%2.bin").arg(sub).arg(files), content(size, random)))
            return false;
        written += size;
        ++files;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Whole-process runs

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Every timed run starts with the files of the run before written out, so
// that no run pays for the write-back of another.
void settle()
{
    ::sync();
}

// Seconds of a pipeline "<decompressor> -dc member | tar -x -C folder"; -1 on failure.
double toolPipeline(const QString& decompressor, const QString& member, const QString& folder)
{
    QDir().mkpath(folder);
    settle();
    QProcess unzip;
    QProcess tar;
    unzip.setStandardOutputProcess(&tar);
    QElapsedTimer clock;
    clock.start();
    tar.start(QStringLiteral("tar"), {QStringLiteral("-x"), QStringLiteral("-C"), folder});
    unzip.start(decompressor, {QStringLiteral("-dc"), member});
    const bool ok = unzip.waitForFinished(-1) && tar.waitForFinished(-1) && unzip.exitStatus() == QProcess::NormalExit
                    && unzip.exitCode() == 0 && tar.exitCode() == 0;
    const double seconds = clock.nsecsElapsed() / 1e9;
    QDir(folder).removeRecursively();
    return ok ? seconds : -1;
}

// Seconds of this program run as a child with `arguments`; -1 on failure.
double selfRun(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    settle();
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool ok = child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return ok ? clock.nsecsElapsed() / 1e9 : -1;
}

double toolRun(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    settle();
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    const bool ok = child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return ok ? clock.nsecsElapsed() / 1e9 : -1;
}

// The child mode "--extract <media> <target>" unpacks the archive "Program"
// of <media>\Setup.dat into the Windows folder <target>.
int childMain(const QStringList& args)
{
    VdDialogService::instance().setScripted(true);
    VdProgramStart::setProgramFolder(args.at(2));
    VdWizardTexts texts;
    VdFileExtractor extractor(&texts);
    QObject::connect(&extractor, &VdFileExtractor::error,
                     [](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); });
    if (!WinFileSystem::createDirectory(args.at(3)) || extractor.openArchiveFile() != 0
        || extractor.extractArchive(QStringLiteral("Program"), args.at(3)) != 0)
        return 1;
    extractor.closeArchiveFile();
    return 0;
}

struct Ratios
{
    std::vector<double> gzip, pigz;
    double ours = 0;
};

// Packs a host folder as the archive "Program" into C:\Media\Setup.dat and
// runs the paired rounds.
bool compareExtraction(const QString& label, const QString& payload, const QString& work, int rounds)
{
    VdPackArchive archive;
    QString error;
    if (!VdSetupDatWriter::archiveFromFolder(QStringLiteral("Program"), payload, archive, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    VdSetupDatWriter writer;
    writer.addArchive(archive);
    const QString media = QStringLiteral("C:\\Media");
    WinFileSystem::createDirectory(media);
    const QString setupDat = WinPath::toHost(WinPath::join(media, QStringLiteral("Setup.dat")));
    if (!writer.write(setupDat)) {
        std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
        return false;
    }
    const VdSetupDatWriter::Written written = writer.written().first();
    const QString member = work + QStringLiteral("/member.tar.gz");
    {
        QFile in(setupDat);
        QFile out(member);
        if (!in.open(QIODevice::ReadOnly) || !in.seek(written.start) || !out.open(QIODevice::WriteOnly)
            || out.write(in.read(written.memberSize)) != written.memberSize)
            return false;
    }

    Ratios r;
    std::vector<double> ours;
    for (int round = 0; round < rounds; ++round) {
        const QString target = QStringLiteral("C:\\Bench\\Program");
        const double mine = selfRun({QStringLiteral("--extract"), media, target});
        WinFileSystem::removeTree(QStringLiteral("C:\\Bench"));
        const double gzip = toolPipeline(QStringLiteral("gzip"), member, work + QStringLiteral("/tar"));
        const double mine2 = selfRun({QStringLiteral("--extract"), media, target});
        WinFileSystem::removeTree(QStringLiteral("C:\\Bench"));
        const double pigz = toolPipeline(QStringLiteral("pigz"), member, work + QStringLiteral("/tar"));
        if (mine < 0 || mine2 < 0 || gzip < 0 || pigz < 0) {
            std::fprintf(stderr, "%s: a run failed (is pigz installed?)\n", qPrintable(label));
            return false;
        }
        ours.push_back(mine);
        ours.push_back(mine2);
        r.gzip.push_back(mine / gzip);
        r.pigz.push_back(mine2 / pigz);
    }
    std::printf("%-34s extractor %6.2f s   vs gzip|tar %5.2f   vs pigz|tar %5.2f\n", qPrintable(label),
                median(ours), median(r.gzip), median(r.pigz));
    std::fflush(stdout);

    // The checksum as the wizard computes it (in its running process), on the
    // largest data file only.
    if (label.startsWith(QLatin1String("mixed"))) {
        std::vector<double> md5;
        for (int round = 0; round < rounds; ++round) {
            settle();
            QElapsedTimer clock;
            clock.start();
            VdCryptographicHash hash(VdCryptographicHash::Md5);
            if (!hash.hashFileSync(setupDat, 4096))
                return false;
            const double mine = clock.nsecsElapsed() / 1e9;
            const double theirs = toolRun(QStringLiteral("md5sum"), {setupDat});
            if (mine < 0 || theirs < 0)
                return false;
            md5.push_back(mine / theirs);
        }
        std::printf("%-34s MD5 check vs md5sum %5.2f (Setup.dat %.0f MB)\n", "", median(md5),
                    QFileInfo(setupDat).size() / 1048576.0);
    }
    QFile::remove(member);
    return true;
}

// ---------------------------------------------------------------------------
// The installation page

const QStringList kParts{QStringLiteral("Program"), QStringLiteral("AppData"), QStringLiteral("Database")};

qint64 folderBytes(const QString& hostFolder)
{
    qint64 total = 0;
    const QFileInfoList infos = QDir(hostFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : infos)
        total += info.isDir() ? folderBytes(info.filePath()) : info.size();
    return total;
}

// The archive of a payload folder with its content repeated `copies` times
// (the first copy in place, the others in sub-folders Copy01, Copy02 ...).
bool scaledArchive(const QString& part, const QString& hostFolder, int copies, VdPackArchive& archive)
{
    VdPackArchive single;
    QString error;
    if (!VdSetupDatWriter::archiveFromFolder(part, hostFolder, single, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    archive.name = part;
    archive.entries = single.entries;
    const QString top = part + QLatin1Char('/');
    for (int copy = 1; copy < copies; ++copy) {
        const QString folder = top + QStringLiteral("Copy%1/").arg(copy, 2, 10, QLatin1Char('0'));
        archive.entries.append(VdPackEntry::directory(folder));
        for (const VdPackEntry& entry : single.entries) {
            if (entry.name == top)
                continue;
            VdPackEntry clone = entry;
            clone.name = folder + entry.name.mid(top.size());
            archive.entries.append(clone);
        }
    }
    return true;
}

// Receives events posted from another thread and records how late they come.
class LatencyProbe : public QObject
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 17);
    struct Stamped : QEvent
    {
        explicit Stamped(qint64 t) : QEvent(kType), posted(t) {}
        qint64 posted;
    };

    explicit LatencyProbe(const QElapsedTimer& clock) : m_clock(clock) {}
    qint64 longest = 0;
    int received = 0;

    bool event(QEvent* e) override
    {
        if (e->type() != kType)
            return QObject::event(e);
        longest = qMax(longest, m_clock.nsecsElapsed() - static_cast<Stamped*>(e)->posted);
        ++received;
        return true;
    }

private:
    const QElapsedTimer& m_clock;
};

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(o, e);
    }
};

double ms(qint64 ns) { return ns / 1e6; }

// Extracts the archives with the bare extractor into C:\Plain; seconds, or
// -1 on a failure.
double extractBare(VdWizardTexts& texts)
{
    VdFileExtractor extractor(&texts);
    int failures = 0;
    QObject::connect(&extractor, &VdFileExtractor::error, [&failures](const QString& text) {
        ++failures;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    for (const QString& part : kParts)
        WinFileSystem::createDirectory(QStringLiteral("C:\\Plain\\") + part);
    QElapsedTimer clock;
    clock.start();
    failures += extractor.openArchiveFile() != 0;
    extractor.selectedBlockCount(kParts);
    for (const QString& part : kParts)
        failures += extractor.extractArchive(part, QStringLiteral("C:\\Plain\\") + part) != 0;
    extractor.closeArchiveFile();
    const double seconds = clock.nsecsElapsed() / 1e9;
    WinFileSystem::removeTree(QStringLiteral("C:\\Plain"));
    return failures ? -1 : seconds;
}



// Installs the sample payload scaled to about `megabytes` through the page and
// with the bare extractor, before and after the page.
bool comparePage(const QString& payload, qint64 megabytes)
{
    const qint64 targetBytes = megabytes * 1024 * 1024;

    qint64 payloadBytes = 0;
    for (const QString& part : kParts)
        payloadBytes += folderBytes(payload + QLatin1Char('/') + part);
    if (payloadBytes <= 0) {
        std::fprintf(stderr, "no payload in %s (build the target vd_payload)\n", qPrintable(payload));
        return false;
    }
    const int copies = int((targetBytes + payloadBytes - 1) / payloadBytes);

    // Setup.dat in C:\Media, the program folder.
    VdSetupDatWriter writer;
    for (const QString& part : kParts) {
        VdPackArchive archive;
        if (!scaledArchive(part, payload + QLatin1Char('/') + part, copies, archive))
            return false;
        writer.addArchive(archive);
    }
    const QString media = QStringLiteral("C:\\Media");
    WinFileSystem::createDirectory(media);
    VdProgramStart::setProgramFolder(media);
    QElapsedTimer packing;
    packing.start();
    if (!writer.write(WinPath::toHost(WinPath::join(media, QStringLiteral("Setup.dat"))))) {
        std::fprintf(stderr, "packing failed: %s\n", qPrintable(writer.errorString()));
        return false;
    }
    qint64 tarBytes = 0, datBytes = 0;
    for (const auto& w : writer.written()) {
        tarBytes += w.tarSize;
        datBytes += w.memberSize;
    }
    std::printf("payload %.1f MB x %d copies = %.1f MB of tar, Setup.dat %.1f MB (packed in %.1f s)\n",
                payloadBytes / 1048576.0, copies, tarBytes / 1048576.0, datBytes / 1048576.0,
                packing.elapsed() / 1000.0);
    {   // read once so that both runs find the file in the cache
        QFile dat(WinPath::toHost(WinPath::join(media, QStringLiteral("Setup.dat"))));
        if (dat.open(QIODevice::ReadOnly))
            while (!dat.read(1 << 20).isEmpty()) {}
    }

    VdWizardTexts texts;
    texts[VdWizardTexts::Complete] = QStringLiteral("Complete");
    for (int entry = VdWizardTexts::FileSizeError; entry <= VdWizardTexts::InvalidCrc; ++entry)
        texts[entry] = QStringLiteral("extraction error %1 %2");

    // The bare extractor before and after the page, so that neither run
    // alone profits from a warm cache or suffers from write-back.
    const double bareBefore = extractBare(texts);

    // Through the installation page.
    double pageSeconds = 0;
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, true);
        settings.setProgramPath(QStringLiteral("C:\\Bench"));
        settings.setAppDataPath(QStringLiteral("C:\\Bench"));
        settings.setDatabasePath(QStringLiteral("C:\\Bench"));
        VdInstallLog log(settings.version());
        // The page inside a frame with the window's style sheet, as in the wizard.
        QWidget frame;
        frame.setObjectName(QStringLiteral("this"));
        frame.setStyleSheet(VdResources::styleSheet(QStringLiteral(":/styles/install_wizard.css")));
        frame.resize(525, 420);
        VdInstallPage page(true, &settings, &texts, &log, QStringLiteral("Installation"), QString(), &frame);
        page.resize(525, 420);
        frame.show();
        PaintCounter paints;
        page.progressBar()->installEventFilter(&paints);
        bool moved = false;
        QObject::connect(&page, &VdBasePage::triggerNextPage, [&moved] { moved = true; });

        QElapsedTimer clock;
        clock.start();
        qint64 lastPass = clock.nsecsElapsed(), longestGap = 0, passes = 0;
        QTimer ticker;
        ticker.setInterval(0);
        // The pauses while the page extracts, and the longest pause outside
        // extraction (configuration steps) for comparison.
        bool extracting = false;
        qint64 longestOutside = 0;
        qint64 firstStep = -1, lastStep = -1;
        QObject::connect(&page.extractor(), &VdFileExtractor::progMeter, [&] {
            extracting = true;
            lastStep = clock.nsecsElapsed();
            if (firstStep < 0)
                firstStep = lastStep;
        });
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (extracting)
                longestGap = qMax(longestGap, now - lastPass);
            else
                longestOutside = qMax(longestOutside, now - lastPass);
            extracting = false;
            lastPass = now;
            ++passes;
        });
        LatencyProbe probe(clock);
        std::atomic<bool> posting{true};
        std::unique_ptr<QThread> poster(QThread::create([&] {
            while (posting) {
                QCoreApplication::postEvent(&probe, new LatencyProbe::Stamped(clock.nsecsElapsed()));
                QThread::msleep(20);
            }
        }));
        QCoreApplication::processEvents();
        ticker.start();
        poster->start();
        const qint64 start = clock.nsecsElapsed();
        lastPass = start;

        page.enterPage();

        const qint64 end = clock.nsecsElapsed();
        ticker.stop();
        posting = false;
        poster->wait();
        QCoreApplication::processEvents();
        pageSeconds = (lastStep - firstStep) / 1e9;
        std::printf("%-34s the whole page %.2f s, of which extracting %.2f s\n", "installation page",
                    (end - start) / 1e9, pageSeconds);
        std::printf("%-34s %s; longest pause of the event loop while extracting %.0f ms (%.0f ms in the other "
                    "steps; %lld passes), longest delay of a posted event %.0f ms (%d events), %d repaints of the "
                    "progress bar\n",
                    "installation page", moved && !settings.hasError() ? "installed" : "FAILED", ms(longestGap),
                    ms(longestOutside), passes, ms(probe.longest), probe.received, paints.paints);
        WinFileSystem::removeTree(QStringLiteral("C:\\Bench"));
    }

    const double bareAfter = extractBare(texts);
    if (bareBefore < 0 || bareAfter < 0) {
        std::printf("bare extractor: FAILED\n");
        return false;
    }
    const double bare = (bareBefore + bareAfter) / 2;
    std::printf("%-34s extracting through the page vs the bare extractor %5.2f (%.2f s against %.2f s)\n",
                "installation page", pageSeconds / bare, pageSeconds, bare);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && argv[1][0] == '-' && argv[1][1] == '-') {
        QCoreApplication app(argc, argv);
        return childMain(app.arguments());
    }
    const QString benchFolder = qEnvironmentVariableIsEmpty("VD_BENCH_FOLDER")
                                    ? QDir::tempPath()
                                    : qEnvironmentVariable("VD_BENCH_FOLDER");
    QTemporaryDir work(QDir(benchFolder).filePath(QStringLiteral("vd-bench-XXXXXX")));
    qputenv("VD_SYSTEM_ROOT", (work.path() + QStringLiteral("/system")).toLocal8Bit());
    VdApplication app(argc, argv, VdAppTypeSetup);
    VdDialogService::instance().setScripted(true);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;
    std::printf("ratios are ours / theirs, median of %d paired whole-process runs; below 1 is faster\n", rounds);

    for (const int files : {1000, 10000, 50000}) {
        const QString payload = work.path() + QStringLiteral("/payload%1").arg(files);
        if (!makeEvenPayload(payload, files, qint64(100) * 1024 * 1024))
            return 1;
        if (!compareExtraction(QStringLiteral("%1 files, 100 MB").arg(files), payload, work.path(), rounds))
            return 1;
        QDir(payload).removeRecursively();
    }
    {
        int files = 0;
        const QString payload = work.path() + QStringLiteral("/mixed");
        if (!makeMixedPayload(payload, qint64(200) * 1024 * 1024, files))
            return 1;
        if (!compareExtraction(QStringLiteral("mixed, %1 files, 200 MB").arg(files), payload, work.path(), rounds))
            return 1;
        QDir(payload).removeRecursively();
    }
    return comparePage(QStringLiteral(VD_BENCH_PAYLOAD), 200) ? 0 : 1;
}
