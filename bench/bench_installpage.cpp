// bench_installpage [payload folder] [megabytes]
//
// Packs the sample payload (Program, AppData, Database) scaled to about 200 MB
// into a Setup.dat of a fresh hosted machine, then
//   1. installs it through the installation page (shown, offscreen or on the
//      display) and records the longest pause between two passes of the event
//      loop, the longest delay of an event posted from another thread every
//      20 ms (standing in for user input) and the repaints of the progress bar;
//   2. extracts the same archives with the bare extractor, without the page,
//      once before and once after the page.
// Prints the figures; nothing is kept. VD_BENCH_FOLDER names the folder in
// which the hosted machine is made.

#include "VdApplication.h"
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
#include <QProgressBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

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


}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // VD_BENCH_FOLDER: where the hosted machine is made (default: the temporary
    // folder); a memory file system there takes the disk out of the figures.
    const QString benchFolder = qEnvironmentVariableIsEmpty("VD_BENCH_FOLDER")
                                    ? QDir::tempPath()
                                    : qEnvironmentVariable("VD_BENCH_FOLDER");
    QTemporaryDir machine(QDir(benchFolder).filePath(QStringLiteral("vd-bench-XXXXXX")));
    qputenv("VD_SYSTEM_ROOT", (machine.path() + QStringLiteral("/system")).toLocal8Bit());
    VdApplication app(argc, argv, VdAppTypeSetup);
    VdDialogService::instance().setScripted(true);

    const QStringList args = app.arguments();
    const QString payload = args.size() > 1 ? args.at(1) : QStringLiteral(VD_BENCH_PAYLOAD);
    const qint64 targetBytes = (args.size() > 2 ? args.at(2).toLongLong() : 200) * 1024 * 1024;

    qint64 payloadBytes = 0;
    for (const QString& part : kParts)
        payloadBytes += folderBytes(payload + QLatin1Char('/') + part);
    if (payloadBytes <= 0) {
        std::fprintf(stderr, "no payload in %s (build the target vd_payload)\n", qPrintable(payload));
        return 1;
    }
    const int copies = int((targetBytes + payloadBytes - 1) / payloadBytes);

    // Setup.dat in C:\Media, the program folder.
    VdSetupDatWriter writer;
    for (const QString& part : kParts) {
        VdPackArchive archive;
        if (!scaledArchive(part, payload + QLatin1Char('/') + part, copies, archive))
            return 1;
        writer.addArchive(archive);
    }
    const QString media = QStringLiteral("C:\\Media");
    WinFileSystem::createDirectory(media);
    VdProgramStart::setProgramFolder(media);
    QElapsedTimer packing;
    packing.start();
    if (!writer.write(WinPath::toHost(WinPath::join(media, QStringLiteral("Setup.dat"))))) {
        std::fprintf(stderr, "packing failed: %s\n", qPrintable(writer.errorString()));
        return 1;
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
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGap = qMax(longestGap, now - lastPass);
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
        pageSeconds = (end - start) / 1e9;
        std::printf("through the page: %.2f s, %s; longest pause of the event loop %.0f ms (%lld passes), "
                    "longest delay of a posted event %.0f ms (%d events), %d repaints of the progress bar\n",
                    pageSeconds, moved && !settings.hasError() ? "installed" : "FAILED", ms(longestGap),
                    passes, ms(probe.longest), probe.received, paints.paints);
        WinFileSystem::removeTree(QStringLiteral("C:\\Bench"));
    }

    const double bareAfter = extractBare(texts);
    if (bareBefore < 0 || bareAfter < 0) {
        std::printf("bare extractor: FAILED\n");
        return 1;
    }
    const double bare = (bareBefore + bareAfter) / 2;
    std::printf("bare extractor:   %.2f s before, %.2f s after the page; the page takes %.0f %% of their mean\n",
                bareBefore, bareAfter, pageSeconds * 100 / bare);
    return 0;
}
