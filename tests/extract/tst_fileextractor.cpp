// The reader of Setup.dat against data files made by the packer: what lands
// on disk, the result codes and texts, and the exact sequence of signals.

#include "SetupDatBuilder.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"

#include "VdDialogService.h"
#include "VdFileExtractor.h"
#include "VdProgramStart.h"
#include "VdTestMachine.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>
#include <utility>

// Packs small Setup.dat files, unpacks them with the extractor below a test root and compares
// result codes, signals and files on disk. Most tests are tables: a row holds an archive, the
// state of the disk before, and the expected outcome. A log turns the extractor's signals into
// lines of text, so a whole run is compared as one list, and it is cleared after opening because
// opening sends a limit signal of its own. Later tests cover damaged indexes, both index
// positions, sizes beyond 31 bits and the closing of the data file. Init and cleanup give each row
// a fresh root and an empty queue of dialog answers.
Q_DECLARE_METATYPE(VdPackArchive)

namespace {

// 16 characters long, a length the rows at the path limit reckon with.
const QString Target = QStringLiteral("C:\\Suite\\Program");

// Records the extractor's signals as text; runs of progress steps of 1 are
// folded into "prog*N".
class SignalLog
{
public:
    // The lambdas hold this and have no receiver object, so the log must stay where it is for as
    // long as the extractor sends signals.
    explicit SignalLog(VdFileExtractor& extractor)
    {
        QObject::connect(&extractor, &VdFileExtractor::setLimit,
                         [this](int n) { add(QStringLiteral("limit %1").arg(n)); });
        QObject::connect(&extractor, &VdFileExtractor::progMeter, [this](int step) {
            // A step other than 1 gets a line of its own, "prog N" with a blank, and so never
            // matches an expected "prog*N".
            if (step != 1) {
                add(QStringLiteral("prog %1").arg(step));
            } else if (!m_events.isEmpty() && m_events.last().startsWith(QLatin1String("prog*"))) {
                // mid(5) skips the five characters of "prog*": after two single steps the last
                // line is "prog*2", and a third turns it into "prog*3". Another signal in between
                // ends the run, and the count begins again at 1.
                m_events.last() = QStringLiteral("prog*%1").arg(m_events.last().mid(5).toInt() + 1);
            } else {
                add(QStringLiteral("prog*1"));
            }
        });
        QObject::connect(&extractor, &VdFileExtractor::extracting, [this](const QString& path, int kind) {
            add(QStringLiteral("extract %1 %2").arg(path).arg(kind));
        });
        QObject::connect(&extractor, &VdFileExtractor::error,
                         [this](const QString& text) { add(QStringLiteral("error ") + text); });
        QObject::connect(&extractor, &VdFileExtractor::warning,
                         [this](const QString& text) { add(QStringLiteral("warning ") + text); });
    }
    QStringList events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    void add(const QString& event) { m_events.append(event); }
    QStringList m_events;
};

QString prog(int n) { return QStringLiteral("prog*%1").arg(n); }
QString at(const QString& relative) { return WinPath::join(Target, relative); }
// The kind is 0 for a file being written, 1 for a removal by ".del" and 2 for the merge of an
// ".ini.new" file.
QString ext(const QString& relative, int kind)
{
    return QStringLiteral("extract %1 %2").arg(at(relative)).arg(kind);
}
QString err(const QString& text) { return QStringLiteral("error ") + text; }

// The path is empty when the data end between two entries, where there is no file to name.
QString sizeError(const QString& path, const QString& archive = QStringLiteral("Program"))
{
    return QStringLiteral("File size error.\nfile name: %1\nsection name: %2").arg(path, archive);
}
// Takes the name as it stands in the archive, with its slashes and top folder, whereas
// createError() and removeError() take the full Windows path.
QString nameError(const QString& name)
{
    return QStringLiteral("Invalid file name.\nfile name: %1\nsection name: Program").arg(name);
}
QString createError(const QString& path)
{
    return QStringLiteral("File can't be created.\nfile name: %1\nsection name: Program").arg(path);
}
QString removeError(const QString& path)
{
    return QStringLiteral("File can't be removed.\nfile name: %1\nsection name: Program").arg(path);
}
QString crcError(const QString& archive = QStringLiteral("Program"))
{
    return QStringLiteral("Invalid crc.\nsection name: %1\nPlease request a new version.").arg(archive);
}
// The flag is the type character of the tar header, for example "2" for a symbolic link.
QString linkError(const QString& flag)
{
    return QStringLiteral("Invalid link type.\nlink type: %1\nsection name: Program").arg(flag);
}

VdPackEntry file(const QString& name, const QByteArray& data) { return VdPackEntry::file(name, data); }
VdPackEntry dir(const QString& name) { return VdPackEntry::directory(name); }

// The archive "Program" with its top folder, as the packer makes it.
VdPackArchive program(const QList<VdPackEntry>& entries, int damage = VdPackArchive::NoDamage)
{
    VdPackArchive archive;
    archive.name = QStringLiteral("Program");
    // The top folder's header counts as one progress step, which is why most expected lists begin
    // with prog(2): this header and that of the first file.
    archive.entries.append(dir(QStringLiteral("Program/")));
    archive.entries.append(entries);
    archive.damage = damage;
    return archive;
}

// An archive behind "Program" in every fixture: if its file shows up, the
// reader ran past the end of the archive it was asked for.
VdPackArchive nextArchive()
{
    VdPackArchive archive;
    archive.name = QStringLiteral("Next");
    archive.entries = {dir(QStringLiteral("Next/")), file(QStringLiteral("Next/next.txt"), "next")};
    return archive;
}

// Repeats the piece and cuts the text to exactly the given length, so repeated("folder-", 150) is
// 21 whole pieces and "fol". The piece must not be empty, or the loop would not end.
QString repeated(const QString& piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

// Unpacks the archive "Program" of the installed Setup.dat into Target: the
// result code, and in `events` the signals of the unpacking.
int unpackProgram(VdWizardTexts& texts, QStringList& events)
{
    VdFileExtractor extractor(&texts);
    SignalLog log(extractor);
    // A failed opening gives -1 and leaves events as it was. The callers compare with codes from 0
    // up, so they notice.
    if (extractor.openArchiveFile() != 0)
        return -1;
    // Drops the limit signal of the opening, so the events begin with the first header.
    log.clear();
    const int result = extractor.extractArchive(QStringLiteral("Program"), Target);
    events = log.events();
    return result;
}

// Windows paths of every file below C:\.
QStringList filesOnDriveC()
{
    QStringList files;
    const QString root = WinPath::toHost(QStringLiteral("C:\\"));
    // Hidden and system files are listed too, since a stray file of that kind should also be
    // noticed.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(WinPath::toWindows(it.next()));
    return files;
}

} // namespace

class TestFileExtractor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void extract_data();
    void extract();

    void retryOnFileInUse_data();
    void retryOnFileInUse();

    void newFilesLandAsGiven_data();
    void newFilesLandAsGiven();

    void openIndex_data();
    void openIndex();

    void layouts_data();
    void layouts();

    void unknownArchive();
    void topFolderLandsInNamedFolder();
    void blockCountsUse64BitSums();
    void archiveBeyond2GiB();
    void fileIsClosed();

private:
    // Replaced for each row: what one archive left on disk must not count as an existing file in
    // the next.
    std::unique_ptr<VdTestSystemRoot> m_root;
    VdWizardTexts m_texts;
};

void TestFileExtractor::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
    SetupDatBuilder::fillExtractorTexts(m_texts);
    VdDialogService::instance().setScripted(true);
    VdDialogService::instance().clear();
    // The target exists before unpacking, as for an installed program. The layouts test also
    // unpacks into folders that do not exist yet.
    QVERIFY(WinFileSystem::createDirectory(Target));
}

void TestFileExtractor::cleanup()
{
    // Checked before clear() empties the queue: a leftover answer means that a question the test
    // counted on was not asked.
    QCOMPARE(VdDialogService::instance().remainingAnswers(), 0);
    VdDialogService::instance().clear();
    m_root.reset();
}

void TestFileExtractor::extract_data()
{
    QTest::addColumn<VdPackArchive>("archive");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariantMap>("existing");   // files on disk before, relative to Target
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("events");     // empty: only the last event is checked
    QTest::addColumn<QString>("lastEvent");
    QTest::addColumn<QVariantMap>("files");      // files on disk after, relative to Target
    // Full paths and not relative ones, because several rows look for files that escaped from the
    // target.
    QTest::addColumn<QStringList>("absent");     // Windows paths that must not exist

    const QVariantMap none;
    const QStringList noEvents;

    // Sizes around the 512-byte tar block. The count is rounded up: 0 gives 0 blocks, 511 and 512
    // give 1, 513 and 1024 give 2. One more step follows for the block after the data, so the
    // empty file ends with prog(1).
    for (const int size : {0, 511, 512, 513, 1024}) {
        const QByteArray data = SetupDatBuilder::pattern(size, size);
        const int blocks = (size + 511) / 512;
        QTest::addRow("size %d", size)
            << program({file(QStringLiteral("Program/f.bin"), data)}) << 0 << none << 0
            << QStringList{prog(2), ext(QStringLiteral("f.bin"), 0), prog(blocks + 1)} << QString()
            << QVariantMap{{QStringLiteral("f.bin"), data}} << QStringList();
    }

    // Four headers and one step each for a and a\b make six. The step for a counts although
    // old.txt has already brought that folder into being, and the top folder gets none.
    QTest::newRow("folders, one step per folder created")
        << program({dir(QStringLiteral("Program/a/")), dir(QStringLiteral("Program/a/b/")),
                    file(QStringLiteral("Program/a/b/c.txt"), "c")})
        << 0 << QVariantMap{{QStringLiteral("a\\old.txt"), QByteArray("old")}} << 0
        << QStringList{prog(6), ext(QStringLiteral("a\\b\\c.txt"), 0), prog(2)} << QString()
        << QVariantMap{{QStringLiteral("a\\b\\c.txt"), QByteArray("c")},
                       {QStringLiteral("a\\old.txt"), QByteArray("old")}}
        << QStringList();

    // The old text is longer on purpose: writing over it without cutting it off would leave "new
    // contents, longer".
    QTest::newRow("existing file replaced, no stale bytes")
        << program({file(QStringLiteral("Program/a.txt"), "new")}) << 0
        << QVariantMap{{QStringLiteral("a.txt"), QByteArray("old contents, longer")}} << 0
        << QStringList{prog(2), ext(QStringLiteral("a.txt"), 0), prog(2)} << QString()
        << QVariantMap{{QStringLiteral("a.txt"), QByteArray("new")}} << QStringList();

    // Built by hand because program() would add the top folder. With no top folder to strip, the
    // names land below the target as they are. The four steps in the middle are a.txt's data, the
    // header of sub, the folder step and the header of b.txt.
    QTest::newRow("without top folder")
        << [] {
               VdPackArchive a;
               a.name = QStringLiteral("Program");
               a.entries = {file(QStringLiteral("a.txt"), "a"), dir(QStringLiteral("sub/")),
                            file(QStringLiteral("sub/b.txt"), "b")};
               return a;
           }()
        << 0 << none << 0
        << QStringList{prog(1), ext(QStringLiteral("a.txt"), 0), prog(4), ext(QStringLiteral("sub\\b.txt"), 0),
                       prog(2)}
        << QString()
        << QVariantMap{{QStringLiteral("a.txt"), QByteArray("a")}, {QStringLiteral("sub\\b.txt"), QByteArray("b")}}
        << QStringList();

    const QString umlauts = QStringLiteral("Grüße für Ärger.txt");
    // The umlauts occur in a folder name and a file name, and have to come out right both in the
    // signal and on disk.
    QTest::newRow("names in code page 850")
        << program({dir(QStringLiteral("Program/Übersicht/")),
                    file(QStringLiteral("Program/Übersicht/") + umlauts, "x")})
        << 0 << none << 0
        << QStringList{prog(4), ext(QStringLiteral("Übersicht\\") + umlauts, 0), prog(2)} << QString()
        << QVariantMap{{QStringLiteral("Übersicht\\") + umlauts, QByteArray("x")}} << QStringList();

    // Long names: "Program/" plus the rest.
    const QString long150 = repeated(QStringLiteral("long-name-"), 146) + QStringLiteral(".txt");
    // With "Program/" the name has 158 characters and no longer fits the 100-byte name field. The
    // step count is that of a short name, so the blocks that carry the long name add no steps. The
    // full path, 16 + 1 + 150 = 167 characters, is well within the limit.
    QTest::newRow("long name 150")
        << program({file(QStringLiteral("Program/") + long150, "L")}) << 0 << none << 0
        << QStringList{prog(2), ext(long150, 0), prog(2)} << QString()
        << QVariantMap{{long150, QByteArray("L")}} << QStringList();

    // 8 + 292 characters, and the row appends an "x". Below the target that makes 16 + 1 + 293 =
    // 310 characters, beyond the 259 that still pass.
    const QString long300 = QStringLiteral("Program/") + repeated(QStringLiteral("abcdefghij/"), 292);
    QTest::newRow("long name 300 passes the path limit")
        << program({file(long300 + QStringLiteral("x"), "L")}) << 0 << none << 3
        << QStringList{prog(2), err(nameError(long300 + QStringLiteral("x")))} << QString() << none
        << QStringList();

    const QString long600 = QStringLiteral("Program/") + repeated(QStringLiteral("0123456789"), 592);
    // 600 characters need a second 512-byte block. The name is refused for its length, and the
    // error text shows whether all of it was read.
    QTest::newRow("long name over two blocks is read whole")
        << program({file(long600, "L")}) << 0 << none << 3
        << QStringList{prog(2), err(nameError(long600))} << QString() << none << QStringList();

    const QString longDir = repeated(QStringLiteral("folder-"), 150);
    // The folder's own entry and the file in it both carry a long name, so the long form must work
    // for folder entries as well.
    QTest::newRow("long-named folder")
        << program({dir(QStringLiteral("Program/") + longDir + QLatin1Char('/')),
                    file(QStringLiteral("Program/") + longDir + QStringLiteral("/x.txt"), "x")})
        << 0 << none << 0
        << QStringList{prog(4), ext(longDir + QStringLiteral("\\x.txt"), 0), prog(2)} << QString()
        << QVariantMap{{longDir + QStringLiteral("\\x.txt"), QByteArray("x")}} << QStringList();

    // 8 + 88 + 4 = 100 characters, which fill the name field to its last byte. A reader that looks
    // for a closing NUL would run on into the next field. mid(8) takes "Program/" off again for
    // the expected path.
    const QString name100 = QStringLiteral("Program/") + repeated(QStringLiteral("n"), 88) + QStringLiteral(".txt");
    VdPackEntry full = file(name100, "full");
    full.ustarName = true;
    QTest::newRow("name field of 100 bytes without NUL")
        << program({full}) << 0 << none << 0
        << QStringList{prog(2), ext(name100.mid(8), 0), prog(2)} << QString()
        << QVariantMap{{name100.mid(8), QByteArray("full")}} << QStringList();

    // The entry holds no data, so only the step for the block after it follows. The signal names
    // the file that goes, without ".del".
    QTest::newRow(".del of an existing file")
        << program({file(QStringLiteral("Program/old.dll.del"), QByteArray())}) << 0
        << QVariantMap{{QStringLiteral("old.dll"), QByteArray("old")}, {QStringLiteral("keep.dll"), QByteArray("k")}}
        << 0 << QStringList{prog(2), ext(QStringLiteral("old.dll"), 1), prog(1)} << QString()
        << QVariantMap{{QStringLiteral("keep.dll"), QByteArray("k")}} << QStringList{at(QStringLiteral("old.dll"))};

    // The suffix counts in capitals too, and a file that is already gone is no error: the signal
    // comes all the same and the result is 0.
    QTest::newRow(".del of a missing file")
        << program({file(QStringLiteral("Program/sub/OLD.DLL.DEL"), QByteArray())}) << 0 << none << 0
        << QStringList{prog(2), ext(QStringLiteral("sub\\OLD.DLL"), 1), prog(1)} << QString() << none
        << QStringList();

    // The delivered value is b=2 and the installed one b=1, so the file on disk shows afterwards
    // which of them won.
    const QList<VdPackEntry> iniEntries{dir(QStringLiteral("Program/cfg/")),
                                        file(QStringLiteral("Program/cfg/system.ini"), "[a]\r\nb=2\r\n")};
    const QVariantMap installedIni{{QStringLiteral("cfg\\system.ini"), QByteArray("[a]\r\nb=1\r\n")}};
    // Mode 0 does not merge: the delivered b=2 replaces the installed b=1, and no .new file
    // appears.
    QTest::newRow(".ini in mode 0 is written as it is")
        << program(iniEntries) << 0 << installedIni << 0
        << QStringList{prog(4), ext(QStringLiteral("cfg\\system.ini"), 0), prog(2)} << QString()
        << QVariantMap{{QStringLiteral("cfg\\system.ini"), QByteArray("[a]\r\nb=2\r\n")}}
        << QStringList{at(QStringLiteral("cfg\\system.ini.new"))};
    // The entry is written as system.ini.new. After its one data block the merge is announced with
    // kind 2, before the step of the next header. The installed b=1 stays, and the .new file is
    // gone afterwards.
    for (const int mode : {1, 2}) {
        QTest::addRow(".ini in mode %d becomes .new and is merged", mode)
            << program(iniEntries) << mode << installedIni << 0
            << QStringList{prog(4), ext(QStringLiteral("cfg\\system.ini.new"), 0), prog(1),
                           ext(QStringLiteral("cfg\\system.ini.new"), 2), prog(1)}
            << QString()
            << QVariantMap{{QStringLiteral("cfg\\system.ini"), QByteArray("[a]\r\nb=1\r\n")}}
            << QStringList{at(QStringLiteral("cfg\\system.ini.new"))};
    }

    // Archives of many large pieces: headers and data cross the pieces in
    // which the data are inflated, and the inflating runs ahead of the reader.
    QList<VdPackEntry> pieces;
    QVariantMap pieceFiles;
    QStringList pieceEvents{prog(2)};
    // The sizes leave 97, 100, 103 and so on up to 130 bytes in the last block, so each file ends
    // at another place within its block. The first one, 700001 bytes, takes 1368 blocks and so
    // prog(1369).
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("f%1.bin").arg(i);
        const int size = 700001 + 4099 * i;
        const QByteArray data = SetupDatBuilder::noise(size, 100 + i);
        pieces.append(file(QStringLiteral("Program/") + name, data));
        pieceFiles.insert(name, data);
        pieceEvents << ext(name, 0) << prog((size + 511) / 512 + 1);   // data, then the next header
    }
    // About 8.7 MB in twelve files. A byte lost or doubled where two inflated pieces meet would
    // upset the contents or the sequence of signals.
    QTest::newRow("files across the inflated pieces")
        << program(pieces) << 0 << none << 0 << pieceEvents << QString() << pieceFiles << QStringList();
    // The inflating is far ahead, its queue full, when the reader stops.
    QTest::newRow("a bad entry ahead of many pieces stops at once")
        << program({file(QStringLiteral("Program/a.txt"), "a"), VdPackEntry::other(QStringLiteral("Program/link"), '2'),
                    file(QStringLiteral("Program/big.bin"), SetupDatBuilder::noise(20000000, 9))})
        << 0 << none << 2 << QStringList{prog(2), ext(QStringLiteral("a.txt"), 0), prog(2), err(linkError(QStringLiteral("2")))}
        << QString() << QVariantMap{{QStringLiteral("a.txt"), QByteArray("a")}}
        << QStringList{at(QStringLiteral("big.bin"))};

    // Broken files.
    QTest::newRow("bad header checksum")
        << program({file(QStringLiteral("Program/a.txt"), "a")}, VdPackArchive::BadChecksum) << 0 << none << 8
        << QStringList{prog(2), err(crcError())} << QString() << none << QStringList{at(QStringLiteral("a.txt"))};

    // a.txt is complete and stays on disk, yet the result is 1: an archive has to end with its end
    // block. The error names no file because no entry is being read at that point.
    QTest::newRow("missing end block stops at the end of the member")
        << program({file(QStringLiteral("Program/a.txt"), "a")}, VdPackArchive::MissingEndBlock) << 0 << none << 1
        << QStringList{prog(2), ext(QStringLiteral("a.txt"), 0), prog(2), err(sizeError(QString()))} << QString()
        << QVariantMap{{QStringLiteral("a.txt"), QByteArray("a")}} << QStringList();

    // Only the last event is compared, so the row does not fix how many steps come before the cut.
    // The error gives the Windows path of the file that was being written.
    QTest::newRow("truncated member")
        << program({file(QStringLiteral("Program/big.bin"), SetupDatBuilder::noise(40000, 7))},
                   VdPackArchive::TruncatedMember)
        << 0 << none << 1 << noEvents << err(sizeError(at(QStringLiteral("big.bin")))) << none << QStringList();

    // A member whose trailer does not match its data is damaged, even when
    // every entry read well.
    for (const auto& [damage, what] : {std::pair{int(VdPackArchive::BadTrailerCrc), "crc"},
                                       std::pair{int(VdPackArchive::BadTrailerSize), "size"}}) {
        // The entries read well, so the signals are those of a good archive with the crc error
        // added at the end. A wrong size is reported with the same text and the same result, 8, as
        // a wrong crc.
        QTest::addRow("gzip trailer with a wrong %s", what)
            << program({file(QStringLiteral("Program/a.txt"), "a")}, damage) << 0 << none << 8
            << QStringList{prog(2), ext(QStringLiteral("a.txt"), 0), prog(2), err(crcError())} << QString() << none
            << QStringList();
    }

    // Ends with 4, like Abort, but without a question: extract() checks that no box was shown,
    // since repeating would not help against a folder. The folder and its file stay.
    QTest::newRow("a folder where a file goes")
        << program({file(QStringLiteral("Program/sub"), "file")}) << 0
        << QVariantMap{{QStringLiteral("sub\\x.txt"), QByteArray("x")}} << 4
        << QStringList{prog(2), ext(QStringLiteral("sub"), 0),
                       err(QStringLiteral("A folder stands where the file goes.\nfile name: %1\nsection name: Program")
                               .arg(at(QStringLiteral("sub"))))}
        << QString() << QVariantMap{{QStringLiteral("sub\\x.txt"), QByteArray("x")}} << QStringList();

    // Names that only look like devices are names.
    QTest::newRow("names near device names")
        << program({file(QStringLiteral("Program/CONSOLE.txt"), "1"), file(QStringLiteral("Program/com10.log"), "2"),
                    file(QStringLiteral("Program/nullable.ini"), "3")})
        << 0 << none << 0
        << QStringList{prog(2), ext(QStringLiteral("CONSOLE.txt"), 0), prog(2), ext(QStringLiteral("com10.log"), 0),
                       prog(2), ext(QStringLiteral("nullable.ini"), 0), prog(2)}
        << QString()
        << QVariantMap{{QStringLiteral("CONSOLE.txt"), QByteArray("1")}, {QStringLiteral("com10.log"), QByteArray("2")},
                       {QStringLiteral("nullable.ini"), QByteArray("3")}}
        << QStringList();

    // Refused at the first header, hence prog(1). Both places where the file could land, one
    // folder up and the root of the drive, are checked.
    QTest::newRow("a ../ name")
        << program({file(QStringLiteral("Program/a.txt"), "a")}, VdPackArchive::DotDotName) << 0 << none << 3
        << QStringList{prog(1), err(nameError(QStringLiteral("../escaped.txt")))} << QString() << none
        << QStringList{QStringLiteral("C:\\Suite\\escaped.txt"), QStringLiteral("C:\\escaped.txt")};

    // The result for an entry type that is not unpacked is 2. Nothing is announced with an extract
    // signal.
    QTest::newRow("symbolic link")
        << program({VdPackEntry::other(QStringLiteral("Program/link"), '2')}) << 0 << none << 2
        << QStringList{prog(2), err(linkError(QStringLiteral("2")))} << QString() << none << QStringList();

    // A file already has the name of the folder. The steps are two headers and the folder step, so
    // that step is counted before the attempt fails. The file keeps its contents.
    QTest::newRow("folder that cannot be created")
        << program({dir(QStringLiteral("Program/sub/")), file(QStringLiteral("Program/sub/a.txt"), "a")}) << 0
        << QVariantMap{{QStringLiteral("sub"), QByteArray("a file")}} << 7
        << QStringList{prog(3), err(createError(at(QStringLiteral("sub"))))} << QString()
        << QVariantMap{{QStringLiteral("sub"), QByteArray("a file")}} << QStringList();

    // 259 - 16 = 243 letters. With the target and a backslash the path has 16 + 1 + 243 = 260
    // characters, one too many.
    const QString tooLong = QStringLiteral("Program/") + repeated(QStringLiteral("p"), 259 - Target.size());
    QTest::newRow("path one past the limit")
        << program({file(tooLong, "x")}) << 0 << none << 3
        << QStringList{prog(2), err(nameError(tooLong))} << QString() << none << QStringList();
    // One letter less gives a path of exactly 259 characters, which has to pass.
    const QString atLimit = tooLong.chopped(1);
    QTest::newRow("path at the limit")
        << program({file(atLimit, "x")}) << 0 << none << 0
        << QStringList{prog(2), ext(atLimit.mid(8), 0), prog(2)} << QString()
        << QVariantMap{{atLimit.mid(8), QByteArray("x")}} << QStringList();
    // Seven characters off and ".ini" on makes a path of 256, which would fit by itself. In mode 1
    // the file is first written with ".new" added, and 260 is too long. The error still quotes the
    // name without ".new".
    const QString iniTooLong = atLimit.chopped(7) + QStringLiteral(".ini");
    QTest::newRow("the .new suffix counts against the limit")
        << program({file(iniTooLong, "x")}) << 1 << none << 3
        << QStringList{prog(2), err(nameError(iniTooLong))} << QString() << none << QStringList();

    // Unsafe names: refused with the file-name text, nothing written anywhere.
    const QStringList unsafe{QStringLiteral("/abs.txt"),
                             QStringLiteral("\\abs.txt"),
                             QStringLiteral("../up.txt"),
                             QStringLiteral("Program/../../up.txt"),
                             QStringLiteral("Program/sub/../../../up.txt"),
                             QStringLiteral("Program\\..\\..\\up.txt"),
                             QStringLiteral("Program/.. /up.txt"),
                             QStringLiteral("Program/.../up.txt"),
                             QStringLiteral("C:up.txt"),
                             QStringLiteral("Program/C:\\up.txt"),
                             QStringLiteral("Program/up.txt:stream"),
                             QStringLiteral("Suite/up.txt"),
                             // Names Windows cannot create.
                             QStringLiteral("Program/CON"),
                             QStringLiteral("Program/nul.txt"),
                             QStringLiteral("Program/Aux.tar.gz"),
                             QStringLiteral("Program/PRN"),
                             QStringLiteral("Program/com1.log"),
                             QStringLiteral("Program/LPT9"),
                             QStringLiteral("Program/NUL /x.txt"),
                             QStringLiteral("Program/sub/COM3/up.txt"),
                             QStringLiteral("Program/line\nbreak.txt"),
                             QStringLiteral("Program/carriage\rreturn.txt"),
                             QStringLiteral("Program/tab\there.txt"),
                             QStringLiteral("Program/bell\x07.txt"),
                             QStringLiteral("Program/trailing."),
                             QStringLiteral("Program/trailing "),
                             QStringLiteral("Program/folder. /up.txt"),
                             QStringLiteral("Program/a<b.txt"),
                             QStringLiteral("Program/a>b.txt"),
                             QStringLiteral("Program/a\"b.txt"),
                             QStringLiteral("Program/a|b.txt"),
                             QStringLiteral("Program/what?.txt"),
                             QStringLiteral("Program/star*.txt")};
    // Each name comes back in the error exactly as packed, and directly after its header, with no
    // extract signal in between. "Suite/up.txt" is among them although it holds no "..": this
    // archive opens with its top folder "Program/", and the name lies beside it.
    for (const QString& name : unsafe) {
        QTest::addRow("unsafe file %s", qPrintable(name))
            << program({file(name, "evil")}) << 0 << none << 3
            << QStringList{prog(2), err(nameError(name))} << QString() << none
            << QStringList{QStringLiteral("C:\\Suite\\up.txt"), QStringLiteral("C:\\up.txt")};
    }
    // The name is refused before the folder step, so two headers are all that is counted. The
    // error keeps the closing slash of the entry.
    QTest::newRow("unsafe folder")
        << program({dir(QStringLiteral("Program/../../evil/"))}) << 0 << none << 3
        << QStringList{prog(2), err(nameError(QStringLiteral("Program/../../evil/")))} << QString() << none
        << QStringList{QStringLiteral("C:\\evil")};
    // The file it aims at is C:\Suite\victim.dll, which extract() puts there for each row and
    // reads again at the end.
    QTest::newRow("unsafe .del")
        << program({file(QStringLiteral("Program/../victim.dll.del"), QByteArray())}) << 0 << none << 3
        << QStringList{prog(2), err(nameError(QStringLiteral("Program/../victim.dll.del")))} << QString() << none
        << QStringList();
}

void TestFileExtractor::extract()
{
    QFETCH(VdPackArchive, archive);
    QFETCH(int, mode);
    QFETCH(QVariantMap, existing);
    QFETCH(int, result);
    QFETCH(QStringList, events);
    QFETCH(QString, lastEvent);
    QFETCH(QVariantMap, files);
    QFETCH(QStringList, absent);

    // Outside the target: a file an unsafe ".del" would remove.
    QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\victim.dll"), "victim"));
    for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
        const QString path = at(it.key());
        // Names such as a\old.txt need their folder first. For a plain name this is the target,
        // which is already there.
        QVERIFY(WinFileSystem::createDirectory(WinPath::parent(path)));
        QVERIFY(WinFileSystem::writeFileAtomic(path, it.value().toByteArray()));
    }

    SetupDatBuilder builder;
    builder.writer().addArchive(archive);
    // The second archive follows directly, so a reader that misses the end of "Program" would
    // unpack next.txt.
    builder.writer().addArchive(nextArchive());
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));
    // Taken when Setup.dat, victim.dll and the existing files are in place, so that whatever is
    // added later comes from the unpacking.
    const QStringList before = filesOnDriveC();

    // No case asks anything; should one ask, Abort ends it at once.
    VdDialogService::instance().pushAnswer(QMessageBox::Abort);
    VdFileExtractor extractor(&m_texts);
    SignalLog log(extractor);
    // The mode is set before unpacking, as it decides whether an .ini is written directly or
    // merged.
    extractor.setMode(VdFileExtractor::Mode(mode));
    QCOMPARE(extractor.openArchiveFile(), 0);
    log.clear();
    QCOMPARE(extractor.extractArchive(QStringLiteral("Program"), Target), result);
    QVERIFY(VdDialogService::instance().shown().isEmpty());
    // Drops the spare Abort again. Left in the queue, it would make cleanup() fail, which expects
    // no answers to remain.
    VdDialogService::instance().clear();

    // Rows without an event list still require some signal, the right last one and exactly one
    // error in the whole run.
    if (events.isEmpty()) {
        QVERIFY(!log.events().isEmpty());
        QCOMPARE(log.events().last(), lastEvent);
        QCOMPARE(log.events().filter(QStringLiteral("error ")).size(), 1);
    } else {
        QCOMPARE(log.events(), events);
    }

    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QByteArray data;
        QVERIFY2(WinFileSystem::readFile(at(it.key()), data), qPrintable(it.key()));
        QCOMPARE(data, it.value().toByteArray());
    }
    // Needed besides the comparison with the earlier file list, which accepts new files below the
    // target and does not notice missing ones.
    for (const QString& path : absent)
        QVERIFY2(!WinFileSystem::exists(path), qPrintable(path));

    // Nothing new outside the target, nothing of the next archive.
    QByteArray victim;
    QVERIFY(WinFileSystem::readFile(QStringLiteral("C:\\Suite\\victim.dll"), victim));
    QCOMPARE(victim, QByteArray("victim"));
    for (const QString& path : filesOnDriveC()) {
        // The added backslash keeps a neighbour such as C:\Suite\Program2 from passing as the
        // target.
        QVERIFY2(before.contains(path) || path.startsWith(Target + QLatin1Char('\\'), Qt::CaseInsensitive),
                 qPrintable(path));
        QVERIFY2(!path.endsWith(QLatin1String("next.txt")), qPrintable(path));
    }
}

void TestFileExtractor::retryOnFileInUse_data()
{
    QTest::addColumn<bool>("removal");       // the entry is "a.txt.del" instead of "a.txt"
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("events");
    // Whether b.txt, the entry after the blocked one, was unpacked: true after Ignore, false when
    // the run was aborted.
    QTest::addColumn<bool>("nextWritten");

    const QString a = at(QStringLiteral("a.txt"));
    // The file is still in use after Retry, so the question comes twice, yet there is one extract
    // signal and one warning. The skipped data are counted all the same: 700 bytes are 2 blocks,
    // and with the next header prog(3).
    QTest::newRow("Retry, then Ignore")
        << false << QList<int>{QMessageBox::Retry, QMessageBox::Ignore} << 0
        << QStringList{prog(2), ext(QStringLiteral("a.txt"), 0), QStringLiteral("warning ") + createError(a),
                       prog(3), ext(QStringLiteral("b.txt"), 0), prog(2)}
        << true;
    QTest::newRow("Abort")
        << false << QList<int>{QMessageBox::Abort} << 4
        << QStringList{prog(2), ext(QStringLiteral("a.txt"), 0), err(createError(a))} << false;
    // Nobody answers: the box is closed, which aborts (it never retries).
    QTest::newRow("unanswered") << false << QList<int>{} << 4
                                << QStringList{prog(2), ext(QStringLiteral("a.txt"), 0), err(createError(a))}
                                << false;

    // A ".del" whose file cannot be removed asks the same way.
    QTest::newRow(".del: Retry, then Ignore")
        << true << QList<int>{QMessageBox::Retry, QMessageBox::Ignore} << 0
        << QStringList{prog(2), QStringLiteral("warning ") + removeError(a), prog(1), ext(QStringLiteral("b.txt"), 0),
                       prog(2)}
        << true;
    // For a removal no extract signal precedes the error: it is sent once the file is gone, while
    // for a file to be written it comes before the attempt.
    QTest::newRow(".del: Abort") << true << QList<int>{QMessageBox::Abort} << 4
                                 << QStringList{prog(2), err(removeError(a))} << false;
}

void TestFileExtractor::retryOnFileInUse()
{
    QFETCH(bool, removal);
    QFETCH(QList<int>, answers);
    QFETCH(int, result);
    QFETCH(QStringList, events);
    QFETCH(bool, nextWritten);

    const QString a = at(QStringLiteral("a.txt"));
    QVERIFY(WinFileSystem::writeFileAtomic(a, "in use"));
    // Marked after the file has its contents. The mark stays for the whole run, so a retry cannot
    // succeed.
    WinFileSystem::setInUse(a, true);

    SetupDatBuilder builder;
    // 700 bytes take two blocks, which makes skipped data visible in the step count. The ".del"
    // entry is empty and has none.
    builder.writer().addArchive(program({removal ? file(QStringLiteral("Program/a.txt.del"), QByteArray())
                                                 : file(QStringLiteral("Program/a.txt"), SetupDatBuilder::pattern(700, 1)),
                                         file(QStringLiteral("Program/b.txt"), "b")}));
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));

    for (const int answer : answers)
        VdDialogService::instance().pushAnswer(answer);
    QStringList got;
    QCOMPARE(unpackProgram(m_texts, got), result);
    QCOMPARE(got, events);

    const QString question =
        removal ? QStringLiteral("Failed to remove file '%1'! Please close all applications.\n\n"
                                 "Would you like to repeat to remove the file?")
                : QStringLiteral("Failed to open file '%1' for writing! Please close all applications.\n\n"
                                 "Would you like to repeat to open the file?");
    const QList<VdDialogService::Shown> shown = VdDialogService::instance().shown();
    // One box for each answer, since Retry leads to the next box. With no answers one box is still
    // shown and then closed, hence at least 1.
    QCOMPARE(shown.size(), qMax<qsizetype>(1, answers.size()));
    for (const VdDialogService::Shown& box : shown) {
        QCOMPARE(box.kind, VdDialogService::Kind::Question);
        QCOMPARE(box.title, QStringLiteral("File"));
        QCOMPARE(box.text, question.arg(a));
        QCOMPARE(box.buttons, int(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore));
        // Tells the box closed without an answer from a real Abort, which gives the same result
        // and signals.
        QCOMPARE(box.answered, !answers.isEmpty());
    }

    QByteArray data;
    QVERIFY(WinFileSystem::readFile(a, data));
    // Neither Ignore nor Abort may touch the old file, whatever the row.
    QCOMPARE(data, QByteArray("in use"));
    QCOMPARE(WinFileSystem::exists(at(QStringLiteral("b.txt"))), nextWritten);
}

// New files are written behind the reader; the signals stay those of one
// file after the other, and what lands on disk is what the archive says, a
// later entry of the same name (in any case) replacing the earlier one.
void TestFileExtractor::newFilesLandAsGiven_data()
{
    QTest::addColumn<VdPackArchive>("archive");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariantMap>("files");   // every file below Target, by its name on disk

    QList<VdPackEntry> many;
    QStringList manyEvents;
    QVariantMap manyFiles;
    // Carries the steps since the last extract signal over to the next one. For the first file
    // they are the top folder's header, the header of Dir0 and the folder step, and with the
    // file's own header prog(4).
    int steps = 1;   // the top folder's header
    for (int folder = 0; folder < 5; ++folder) {
        const QString dirName = QStringLiteral("Dir%1").arg(folder);
        many.append(dir(QStringLiteral("Program/%1/").arg(dirName)));
        steps += 2;   // its header and the folder made
        for (int i = 0; i < 120; ++i) {
            const QString name = QStringLiteral("%1\\f%2.bin").arg(dirName).arg(i);
            // Sizes run from 1 to 3000 bytes, so a file takes one to six blocks. The second
            // argument is different for each of the 600 files, so that mixed-up contents can be
            // told apart.
            const QByteArray data = SetupDatBuilder::pattern(1 + (i * 211) % 3000, folder * 1000 + i);
            many.append(file(QStringLiteral("Program/%1/f%2.bin").arg(dirName).arg(i), data));
            manyEvents << prog(steps + 1) << ext(name, 0);
            // The blocks just read are counted only in the next event. At the start of a new
            // folder, its two steps are added to them.
            steps = (data.size() + 511) / 512;
            manyFiles.insert(name, data);
        }
    }
    // The data of the last file and the end block, with no file after them.
    manyEvents << prog(steps + 1);
    QTest::newRow("many small files in several folders") << program(many) << manyEvents << 0 << manyFiles;

    // The last entry wins, so the contents are "three". One file remains, under the spelling it
    // was first made with, although "A.TXT" was written in between.
    QTest::newRow("the same file again, also in other case")
        << program({file(QStringLiteral("Program/a.txt"), "one"), file(QStringLiteral("Program/A.TXT"), "two"),
                    file(QStringLiteral("Program/b.txt"), "b"), file(QStringLiteral("Program/a.txt"), "three")})
        << QStringList{prog(2), ext(QStringLiteral("a.txt"), 0), prog(2), ext(QStringLiteral("A.TXT"), 0), prog(2),
                       ext(QStringLiteral("b.txt"), 0), prog(2), ext(QStringLiteral("a.txt"), 0), prog(2)}
        << 0 << QVariantMap{{QStringLiteral("a.txt"), QByteArray("three")}, {QStringLiteral("b.txt"), QByteArray("b")}};

    // A folder entry of a file's name waits for that file: the folder cannot
    // be made, as when the file was written first.
    QTest::newRow("a folder of the name of a file just given")
        << program({file(QStringLiteral("Program/x"), "x"), dir(QStringLiteral("Program/x/"))})
        << QStringList{prog(2), ext(QStringLiteral("x"), 0), prog(3), err(createError(at(QStringLiteral("x"))))}
        << 7 << QVariantMap{{QStringLiteral("x"), QByteArray("x")}};
}

void TestFileExtractor::newFilesLandAsGiven()
{
    QFETCH(VdPackArchive, archive);
    QFETCH(QStringList, events);
    QFETCH(int, result);
    QFETCH(QVariantMap, files);

    SetupDatBuilder builder;
    builder.writer().addArchive(archive);
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));
    QStringList got;
    // unpackProgram() sets no mode, so these rows run with the extractor's default.
    QCOMPARE(unpackProgram(m_texts, got), result);
    QCOMPARE(got, events);

    // Read on the host, by exact name: nothing more, nothing less.
    const QString host = WinPath::toHost(Target);
    QStringList onDisk;
    QDirIterator it(host, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Cuts the host's folder and the slash behind it off and turns the separators round, so the
    // names compare with the table's keys.
    while (it.hasNext())
        onDisk << it.next().mid(host.size() + 1).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // QDirIterator promises no order, so both lists are sorted before they are compared.
    onDisk.sort();
    QStringList names = files.keys();
    names.sort();
    QCOMPARE(onDisk, names);
    for (auto f = files.cbegin(); f != files.cend(); ++f) {
        // key() is constant and replace() changes the string it is called on, hence the copy.
        QFile file(host + QLatin1Char('/') + QString(f.key()).replace(QLatin1Char('\\'), QLatin1Char('/')));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), f.value().toByteArray());
    }
}

void TestFileExtractor::openIndex_data()
{
    // -1 is no kind of damage but stands for having no Setup.dat at all.
    QTest::addColumn<int>("damage");        // VdSetupDatWriter::IndexDamage
    QTest::addColumn<bool>("indexAtStart");
    QTest::addColumn<QByteArray>("raw");    // used instead of a packed file when set
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    const QString damaged = QStringLiteral("The archive index of the Installer is damaged.");
    const struct
    {
        const char* name;
        int damage;
        QString text;
    } cases[] = {
        {"intact", VdSetupDatWriter::IndexIntact, QString()},
        {"count 0", VdSetupDatWriter::CountZero, QStringLiteral("There are no archives appended to the Installer.")},
        {"count too large", VdSetupDatWriter::CountTooLarge, damaged},
        {"offset outside the file", VdSetupDatWriter::OffsetOutsideFile, damaged},
        {"offset into the index", VdSetupDatWriter::OffsetIntoIndex, damaged},
        {"name without NUL", VdSetupDatWriter::NameWithoutNul, damaged},
        {"distance outside the file", VdSetupDatWriter::DistanceOutsideFile, damaged},
    };
    // Each kind of damage is tried with the index at either end of the file. An empty text marks
    // the intact case, the one with result 0.
    for (const auto& c : cases) {
        for (const bool atStart : {false, true}) {
            QTest::addRow("%s, index at the %s", c.name, atStart ? "start" : "end")
                << c.damage << atStart << QByteArray() << (c.text.isEmpty() ? 0 : 1) << c.text;
        }
    }
    QTest::newRow("file of 3 bytes") << 0 << false << QByteArray("abc") << 1 << damaged;
    // The length is given because the bytes begin with NUL: without it the array would end before
    // the first byte.
    QTest::newRow("distance below the index") << 0 << false << QByteArray("\0\0\0\0\4\0\0\0", 8) << 1 << damaged;
    // No data file has its own text, different from that of a damaged index, though the result is
    // 1 in both cases.
    QTest::newRow("no Setup.dat") << -1 << false << QByteArray() << 1
                                  << QStringLiteral("There are no archives to extract.");
}

void TestFileExtractor::openIndex()
{
    QFETCH(int, damage);
    QFETCH(bool, indexAtStart);
    QFETCH(QByteArray, raw);
    QFETCH(int, result);
    QFETCH(QString, text);

    SetupDatBuilder builder;
    builder.writer().addArchive(program({file(QStringLiteral("Program/a.txt"), SetupDatBuilder::pattern(3000, 2))}));
    builder.writer().addArchive(nextArchive());
    builder.writer().setIndexAtStart(indexAtStart);
    if (damage >= 0)
        builder.writer().setIndexDamage(VdSetupDatWriter::IndexDamage(damage));
    // Three ways to prepare the data file: the raw bytes of the row, a packed file with or without
    // damage, or nothing but the program folder, so that opening finds no file.
    if (!raw.isEmpty())
        QVERIFY(VdTestMachine::prepareMedia(QStringLiteral("C:\\Media"), raw));
    else if (damage >= 0)
        QVERIFY2(builder.install(), qPrintable(builder.errorString()));
    else
        VdProgramStart::setProgramFolder(QStringLiteral("C:\\Media"));

    VdFileExtractor extractor(&m_texts);
    SignalLog log(extractor);
    QCOMPARE(extractor.openArchiveFile(), result);
    if (result == 0) {
        // The sizes are known only after install() has packed the archives. The limit is the sum
        // over both archives in blocks of 512 bytes, not just that of the one unpacked.
        const QList<VdSetupDatWriter::Written> written = builder.writer().written();
        QCOMPARE(log.events(), QStringList{QStringLiteral("limit %1").arg(
                                   (written.at(0).tarSize + written.at(1).tarSize) / 512)});
        QCOMPARE(extractor.entries().size(), 2);
        QCOMPARE(extractor.extractArchive(QStringLiteral("Program"), Target), 0);
        QVERIFY(WinFileSystem::exists(at(QStringLiteral("a.txt"))));
        // What follows applies to a refused index.
        return;
    }
    // The error is the only signal: no limit is sent for an index that was refused.
    QCOMPARE(log.events(), QStringList{err(text)});
    // Entries read before the damage was found must not remain, or a later call could unpack from
    // them.
    QVERIFY(extractor.entries().isEmpty());

    // Nothing can be unpacked from a file whose index was refused.
    log.clear();
    // The result is again 1, but the text now says that there are no archives, whatever was wrong
    // with the index.
    QCOMPARE(extractor.extractArchive(QStringLiteral("Program"), Target), 1);
    QCOMPARE(log.events(), QStringList{err(QStringLiteral("There are no archives to extract."))});
    QVERIFY(!WinFileSystem::exists(at(QStringLiteral("a.txt"))));
}

void TestFileExtractor::layouts_data()
{
    QTest::addColumn<bool>("indexAtStart");
    QTest::newRow("index at the end") << false;
    QTest::newRow("index at the start") << true;
}

void TestFileExtractor::layouts()
{
    QFETCH(bool, indexAtStart);

    const QStringList names{QStringLiteral("Program"), QStringLiteral("AppData"), QStringLiteral("Database")};
    SetupDatBuilder builder;
    builder.writer().setIndexAtStart(indexAtStart);
    // The three files have 1000, 2000 and 3000 bytes and different patterns, so an archive taken
    // for its neighbour shows up in the comparison.
    for (int i = 0; i < names.size(); ++i) {
        VdPackArchive archive;
        archive.name = names.at(i);
        archive.entries = {dir(names.at(i) + QLatin1Char('/')), dir(names.at(i) + QStringLiteral("/sub/")),
                           file(names.at(i) + QStringLiteral("/sub/f.bin"), SetupDatBuilder::pattern(1000 * (i + 1), i))};
        builder.writer().addArchive(archive);
    }
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));
    const QList<VdSetupDatWriter::Written> written = builder.writer().written();
    qint64 total = 0;
    for (const VdSetupDatWriter::Written& w : written)
        total += w.tarSize;

    VdFileExtractor extractor(&m_texts);
    SignalLog log(extractor);
    // Opening twice reads the index afresh, without doubling it.
    for (int round = 0; round < 2; ++round) {
        // Each round must send its own single limit signal. Entries added twice would double the
        // limit as well as the list.
        log.clear();
        QCOMPARE(extractor.openArchiveFile(), 0);
        QCOMPARE(log.events(), QStringList{QStringLiteral("limit %1").arg(total / 512)});
        QCOMPARE(extractor.entries().size(), names.size());
    }
    // The entries keep the order in which the archives were packed, and their size is that of the
    // unpacked tar data.
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(extractor.entries().at(i).name, names.at(i));
        QCOMPARE(qint64(extractor.entries().at(i).size), written.at(i).tarSize);
    }
    // selectedBlockCount() also sends the limit signal, so the log starts empty here to catch
    // exactly the two calls.
    log.clear();
    QCOMPARE(extractor.selectedBlockCount(names), int(total / 512));
    QCOMPARE(extractor.selectedBlockCount({QStringLiteral("AppData")}), int(written.at(1).tarSize / 512));
    // The extra brackets are needed because the macro would take the comma inside the braces for
    // one between its own arguments.
    QCOMPARE(log.events(), (QStringList{QStringLiteral("limit %1").arg(total / 512),
                                        QStringLiteral("limit %1").arg(written.at(1).tarSize / 512)}));

    // In reverse order, so each archive is found by its offset and not by position.
    for (int i = names.size() - 1; i >= 0; --i) {
        // Two of these folders do not exist yet: init() makes only that of "Program", and
        // unpacking creates the others.
        const QString target = QStringLiteral("C:\\Suite\\") + names.at(i);
        QCOMPARE(extractor.extractArchive(names.at(i), target), 0);
        QByteArray data;
        QVERIFY(WinFileSystem::readFile(target + QStringLiteral("\\sub\\f.bin"), data));
        QCOMPARE(data, SetupDatBuilder::pattern(1000 * (i + 1), i));
    }
    extractor.closeArchiveFile();
    // Closing the file lets go of the data but keeps the list of entries.
    QCOMPARE(extractor.entries().size(), names.size());
}

void TestFileExtractor::unknownArchive()
{
    SetupDatBuilder builder;
    builder.writer().addArchive(program({file(QStringLiteral("Program/a.txt"), "a")}));
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));

    VdFileExtractor extractor(&m_texts);
    SignalLog log(extractor);
    QCOMPARE(extractor.openArchiveFile(), 0);
    // The archive's name is looked up in an index that is already open, so the limit signal of the
    // opening is removed first.
    log.clear();
    // An unknown name has a result of its own, 6, and the text quotes the name as asked for. No
    // other archive is unpacked in its place.
    QCOMPARE(extractor.extractArchive(QStringLiteral("Nope"), Target), 6);
    QCOMPARE(log.events(), QStringList{err(QStringLiteral("The archive 'Nope' is missing in the Installer."))});
    QVERIFY(!WinFileSystem::exists(at(QStringLiteral("a.txt"))));
}

void TestFileExtractor::topFolderLandsInNamedFolder()
{
    VdPackArchive upgrade;
    upgrade.name = QStringLiteral("UpgradeAppData");
    // The first folder of the names is replaced by the folder given:
    // "UpgradeAppData/Forms/Standard.ini" lands as C:\Suite\AppData\Forms\Standard.ini.
    upgrade.entries = {dir(QStringLiteral("UpgradeAppData/")), dir(QStringLiteral("UpgradeAppData/Forms/")),
                       file(QStringLiteral("UpgradeAppData/Forms/Standard.ini"), "[Forms]\r\n")};
    SetupDatBuilder builder;
    builder.writer().addArchive(upgrade);
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));
    const QString appData = QStringLiteral("C:\\Suite\\AppData");
    QVERIFY(WinFileSystem::createDirectory(appData));

    VdFileExtractor extractor(&m_texts);
    extractor.setMode(VdFileExtractor::UpgradeInstallation);
    QCOMPARE(extractor.openArchiveFile(), 0);
    // Asked for in small letters: the archive is found regardless of case.
    QCOMPARE(extractor.extractArchive(QStringLiteral("upgradeappdata"), appData), 0);
    // Merged: with no installed file the delivered one takes its place.
    QVERIFY(WinFileSystem::isFile(appData + QStringLiteral("\\Forms\\Standard.ini")));
    QVERIFY(!WinFileSystem::exists(appData + QStringLiteral("\\Forms\\Standard.ini.new")));
    // The archive's own folder name must not appear beside the target.
    QVERIFY(!WinFileSystem::exists(QStringLiteral("C:\\Suite\\UpgradeAppData")));
}

void TestFileExtractor::blockCountsUse64BitSums()
{
    // Sizes of 2 GiB and more: unsigned 32-bit words, summed in 64 bits.
    SetupDatBuilder builder;
    // 4294966784 is 2^32 - 512, the largest whole number of blocks that an unsigned 32-bit word
    // holds. Read as signed, both sizes would be negative.
    for (const auto& [name, size] : {std::pair{QStringLiteral("A"), qint64(3000000000)},
                                     std::pair{QStringLiteral("B"), qint64(4294966784)}}) {
        VdPackArchive archive;
        archive.name = name;
        archive.entries = {file(name + QStringLiteral(".txt"), "x")};
        // Replaces just the size noted in the index. The archives themselves stay tiny, and this
        // test unpacks neither.
        archive.indexSize = size;
        builder.writer().addArchive(archive);
    }
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));

    VdFileExtractor extractor(&m_texts);
    SignalLog log(extractor);
    QCOMPARE(extractor.openArchiveFile(), 0);
    // 3000000000 / 512 = 5859375 and 4294966784 / 512 = 8388607, together 14247982. A sum cut to
    // 32 bits would give 5859374.
    QCOMPARE(log.events(), QStringList{QStringLiteral("limit 14247982")});
    QCOMPARE(extractor.entries().at(0).size, quint64(3000000000));
    QCOMPARE(extractor.entries().at(1).size, quint64(4294966784));
    QCOMPARE(extractor.selectedBlockCount({QStringLiteral("A"), QStringLiteral("B")}), 14247982);
    QCOMPARE(extractor.selectedBlockCount({QStringLiteral("B")}), 8388607);
    // Names are compared with their case here, so "a" selects nothing and counts 0, whereas
    // extractArchive() finds an archive in any case.
    QCOMPARE(extractor.selectedBlockCount({QStringLiteral("a")}), 0);
}

void TestFileExtractor::archiveBeyond2GiB()
{
    // An archive at the start of a data file whose index lies 2.5 GiB behind
    // it: the distance back to the archive only fits the index as an unsigned
    // word. The gap is a hole of a sparse file, so no disk space is used.
    SetupDatBuilder builder;
    builder.writer().addArchive(program({file(QStringLiteral("Program/a.txt"), SetupDatBuilder::pattern(3000, 4))}));
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));
    const VdSetupDatWriter::Written written = builder.writer().written().first();
    const QString host = WinPath::toHost(QStringLiteral("C:\\Media\\Setup.dat"));
    QFile dat(host);
    QVERIFY(dat.open(QIODevice::ReadWrite));
    QVERIFY(dat.seek(written.start));
    // The packed bytes are taken from a properly built file, so that only the index has to be made
    // by hand.
    const QByteArray member = dat.read(written.memberSize);
    QCOMPARE(member.size(), written.memberSize);

    // The cast comes first because 5 << 29 does not fit a 32-bit int.
    const qint64 indexStart = qint64(5) << 29;   // 2.5 GiB
    // Four bytes for the count, 44 for the one entry and four for the closing word. What is not
    // set below stays zero.
    QByteArray index(4 + 44 + 4, '\0');
    qToLittleEndian<qint32>(1, index.data());
    // The distance runs back from the index and is stored modulo 2^32: -2684354560 becomes
    // 1610612736. Added to the index position it gives 2^32, which is 0 again in 32 bits, the
    // start of the file.
    qToLittleEndian<quint32>(quint32(-indexStart), index.data() + 4);
    // The size is also raised above 2^31, so it too must be read as unsigned. The archive still
    // unpacks, as its own end block ends it.
    qToLittleEndian<quint32>(quint32(written.tarSize + 2500000000LL), index.data() + 12);
    // Copies the seven letters without a NUL. The zeros the array was filled with end the name.
    std::memcpy(index.data() + 16, "Program", 7);
    // The last word holds the length of the whole index, 52 bytes, so the index can be found from
    // the end of the file.
    qToLittleEndian<quint32>(quint32(index.size()), index.data() + 48);
    // Empties the file but does not move the position, so seek(0) has to follow before the archive
    // is written.
    QVERIFY(dat.resize(0));
    QVERIFY(dat.seek(0));
    QCOMPARE(dat.write(member), member.size());
    // Seeking past the end and writing there leaves the gap that becomes the hole.
    QVERIFY(dat.seek(indexStart));
    QCOMPARE(dat.write(index), index.size());
    // Closing writes out what QFile still holds in its buffer, which the extractor's own handle
    // would not see.
    dat.close();

    VdFileExtractor extractor(&m_texts);
    SignalLog log(extractor);
    QCOMPARE(extractor.openArchiveFile(), 0);
    QCOMPARE(log.events(), QStringList{QStringLiteral("limit %1").arg((written.tarSize + 2500000000LL) / 512)});
    // The entry's start is already worked out from the distance, as a position in the file.
    QCOMPARE(extractor.entries().first().start, quint64(0));
    QCOMPARE(extractor.extractArchive(QStringLiteral("Program"), Target), 0);
    QByteArray data;
    QVERIFY(WinFileSystem::readFile(at(QStringLiteral("a.txt")), data));
    QCOMPARE(data, SetupDatBuilder::pattern(3000, 4));
    // The extractor gives up the file before it is removed.
    extractor.closeArchiveFile();
    QFile::remove(host);
}

namespace {
// Descriptors of this process that are open on the given host file.
int openDescriptors(const QString& hostPath)
{
    // The links below /proc/self/fd show resolved paths, so the wanted path must have its own
    // links resolved before the two are compared.
    const QString wanted = QFileInfo(hostPath).canonicalFilePath();
    int count = 0;
    // QDir::System is needed as well because descriptors may lead to pipes or sockets, which are
    // not listed as plain files. The folder exists on Linux.
    const QFileInfoList fds = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo& fd : fds) {
        if (fd.symLinkTarget() == wanted)
            ++count;
    }
    return count;
}
}

void TestFileExtractor::fileIsClosed()
{
    SetupDatBuilder builder;
    builder.writer().addArchive(program({file(QStringLiteral("Program/a.txt"), "a")}));
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));
    const QString host = WinPath::toHost(QStringLiteral("C:\\Media\\Setup.dat"));

    {
        // The inner block ends the extractor's life before the last count, which shows that its
        // destructor closes the file.
        VdFileExtractor extractor(&m_texts);
        QCOMPARE(extractor.openArchiveFile(), 0);
        QCOMPARE(extractor.openArchiveFile(), 0);
        // Opening a second time must not leave the first descriptor behind.
        QCOMPARE(openDescriptors(host), 1);
        QCOMPARE(extractor.extractArchive(QStringLiteral("Program"), Target), 0);
        // Unpacking leaves the file open, so further archives can follow without opening it again.
        QCOMPARE(openDescriptors(host), 1);
        extractor.closeArchiveFile();
        QCOMPARE(openDescriptors(host), 0);
        // After closing, the same extractor can be opened again. This descriptor is left open on
        // purpose, for the destructor to close.
        QCOMPARE(extractor.openArchiveFile(), 0);
        QCOMPARE(openDescriptors(host), 1);
    }
    QCOMPARE(openDescriptors(host), 0);
}

VD_TEST_MAIN(TestFileExtractor)
#include "tst_fileextractor.moc"
