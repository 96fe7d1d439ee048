#pragma once
// Reader of the setup data file Setup.dat: gzip-compressed tar archives and,
// at the end of the file, an index of them.
//
//   last 4 bytes        uint32 n: distance from the start of the index to
//                       the end of the file
//   file size - n       int32 count (at least 1), then count records of 44
//                       bytes (ArchiveIndexEntry)
//   anywhere            the archives, one gzip member each
//
// The reader runs on the thread that calls it (the GUI thread of the process
// pages) and processes no events itself. Only the inflating of an archive
// runs ahead on a thread of its own (VdGzipMemberReader), and new files are
// created and filled by a few writing threads (WinFileWriter) once their data
// are read; a file they could not write is written on the calling thread
// before the next entry is read, and every file is written before
// extractArchive returns. Progress, every file written or removed, and every
// failure are reported through the signals, on the calling thread. Files are
// written through the hosted Windows machine, so a file held open by another
// process leads to the Retry/Ignore/Abort question of the dialog service.

#include "ArchiveIndexEntry.h"

#include <QFile>
#include <functional>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class VdGzipMemberReader;
class VdWizardTexts;
class WinFileWriter;

class VdFileExtractor : public QObject
{
    Q_OBJECT

public:
    enum Mode { NewInstallation = 0, UpdateInstallation = 1, UpgradeInstallation = 2 };
    Q_ENUM(Mode)

    // Result codes of openArchiveFile and extractArchive.
    enum Result {
        Success = 0,
        FileSizeError = 1,        // also: Setup.dat missing, index empty or damaged, file not open
        InvalidLinkType = 2,
        InvalidFileName = 3,      // also: unsafe or over-long entry names
        FileCannotBeCreated = 4,
        ErrorWritingFile = 5,
        UnknownArchive = 6,
        DirectoryNotCreated = 7,
        InvalidCrc = 8
    };

    // Kinds of the extracting signal.
    enum ExtractingKind { Writing = 0, Removed = 1, Merged = 2 };

    // `texts` supplies the error formats (entries 13 to 18); not owned.
    explicit VdFileExtractor(VdWizardTexts* texts, QObject* parent = nullptr);
    ~VdFileExtractor() override;

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // Files (Windows paths) that the archives do not replace: the caller
    // has put them there itself. Their entries are read and passed over.
    void setKeptFiles(const QStringList& paths) { m_keptFiles = paths; }

    // Windows path of the data file: "Setup.dat" in the program's folder.
    static QString archiveFileName();

    // Opens the data file (through the hosted machine) and reads its index; 0 on success, 1 on failure
    // (error emitted). Opening again reads the index afresh.
    int openArchiveFile();
    // The index records in index order (kept after closeArchiveFile).
    const QList<ArchiveIndexEntry>& entries() const { return m_entries; }
    // Blocks of 512 bytes of the named archives (exact names); also emitted
    // as setLimit.
    int selectedBlockCount(const QStringList& names);
    // Unpacks one archive (name compared without case) into a folder of the
    // hosted machine (a Windows path); returns a Result code.
    int extractArchive(const QString& name, const QString& targetFolder);
    void closeArchiveFile();

signals:
    void setLimit(int blocks);
    void progMeter(int step);
    void extracting(const QString& path, int kind);
    void error(const QString& text);
    // A failure the user chose to pass over (Ignore on the retry question).
    void warning(const QString& text);

private:
    int untarStream();
    int extractTarDirectory(const QString& name);
    int extractTarFile(const QString& name, const char* header);
    int extractTarLongName(const char* header);
    int removeDeletedFile(const QString& name, qint64 dataSize);
    int copyData(qint64 size, const QString& path, QFile* file, QByteArray* collected = nullptr);
    int createTarget(const QString& path, QFile& file, bool& open);
    int closeTarget(QFile& file, const QString& path);
    int settleWrites();
    int checkMemberEnd();
    int refuseLinks(const QString& path, bool& clear);
    int retryWhileFailing(const std::function<bool()>& attempt, const QString& question, const QString& failure,
                          bool& done);

    qint64 readBlock(char* block);
    int resolve(const QString& name, bool isFile, int extraLength, QString& path,
                const QString& reportedName = QString());
    qint64 memberEnd(qint64 start) const;
    QString format(int entry) const;
    void reportError(int entry, const QString& first, const QString& second);
    int failOpen(const QString& text);

    VdWizardTexts* m_texts;
    Mode m_mode = NewInstallation;
    QStringList m_keptFiles;
    qint64 m_indexStart = 0;
    quint64 m_totalSize = 0;
    QFile m_file;
    VdGzipMemberReader* m_reader = nullptr;   // only while an archive is unpacked
    WinFileWriter* m_writer = nullptr;        // writes the new files, likewise
    QList<ArchiveIndexEntry> m_entries;
    qint32 m_count = 0;
    QString m_archiveName;
    QString m_currentTarget;   // moved up one level by the archive's top folder

    qint64 m_fileSize = 0;
    QString m_targetFolder;    // the folder the caller named; nothing is written outside it
    QString m_topFolder;       // name of the archive's top folder, once seen
};
