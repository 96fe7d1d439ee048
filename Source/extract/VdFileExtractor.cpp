#include "VdFileExtractor.h"

#include "VdEntryPath.h"
#include "VdExtractLogging.h"
#include "VdGzipMemberReader.h"
#include "VdIniMerge.h"
#include "VdTarHeader.h"

#include "VdCodePage.h"
#include "VdMessageBox.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinFileWriter.h"
#include "WinLinks.h"
#include "WinPath.h"

#include <QMessageBox>

namespace {

// A GNU long name is read up to this many bytes; longer ones are refused
// without being read (no name is allowed past the path limit anyway).
constexpr qint64 MaxLongNameBlocks = 128;

// New files up to this size are written by the writing threads once their
// data are read; larger ones are written as they are read.
constexpr qint64 BackgroundFileLimit = 2 * 1024 * 1024;

// Used only when the text table has not been filled (the window fills it
// before any page runs).
QString fallbackFormat(int entry)
{
    switch (entry) {
    case VdWizardTexts::FileSizeError:
        return QStringLiteral("File size error.\nfile name: %1\nsection name: %2");
    case VdWizardTexts::InvalidLinkType:
        return QStringLiteral("Invalid link type.\nlink type: %1\nsection name: %4");
    case VdWizardTexts::InvalidFileName:
        return QStringLiteral("Invalid file name.\nfile name: %1\nsection name: %2");
    case VdWizardTexts::FileCannotBeCreated:
        return QStringLiteral("File can't be created.\nfile name: %1\nsection name: %2");
    case VdWizardTexts::ErrorWritingFile:
        return QStringLiteral("Error writing to file.\nfile name: %1\nsection name: %2");
    case VdWizardTexts::InvalidCrc:
        return QStringLiteral("Invalid crc.\nsection name: %1\nPlease request a new version.");
    default:
        return QString();
    }
}

// The text after the last "." of the entry's file name, lower-cased.
QString suffixOf(const QString& name)
{
    const int slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return QString();
    return name.mid(dot + 1).toLower();
}

} // namespace

VdFileExtractor::VdFileExtractor(VdWizardTexts* texts, QObject* parent)
    : QObject(parent), m_texts(texts)
{
}

VdFileExtractor::~VdFileExtractor()
{
    closeArchiveFile();
}

void VdFileExtractor::setMode(Mode mode)
{
    m_mode = mode;
}

int VdFileExtractor::extractArchive(const QString& name, const QString& targetFolder)
{
    m_archiveName = name;
    m_targetFolder = WinPath::clean(targetFolder);
    m_currentTarget = m_targetFolder;
    m_topFolder.clear();

    if (!m_file.isOpen()) {
        const QString text = QObject::tr("There are no archives to extract.");
        qCWarning(lcVdExtract) << text << name;
        emit error(text);
        return FileSizeError;
    }

    const ArchiveIndexEntry* found = nullptr;
    for (const ArchiveIndexEntry& entry : qAsConst(m_entries)) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            found = &entry;
            break;
        }
    }
    if (!found) {
        const QString text = tr("The archive '%1' is missing in the Installer.").arg(name);
        qCWarning(lcVdExtract) << text;
        emit error(text);
        return UnknownArchive;
    }

    const qint64 start = qint64(found->start);
    WinFileWriter writer;
    m_writer = &writer;
    VdGzipMemberReader reader(&m_file, start, memberEnd(start));
    m_reader = &reader;
    int result = untarStream();
    if (result == Success)
        result = checkMemberEnd();
    // Every file is written before the archive is done with.
    const int written = settleWrites();
    if (result == Success)
        result = written;
    m_reader = nullptr;
    m_writer = nullptr;
    if (result != Success)
        qCWarning(lcVdExtract) << "archive" << name << "ended with" << result
                               << reader.errorString();
    return result;
}

// The tar stream has ended: the rest of the member is read, so that its
// trailer (CRC-32 and length of the data) is checked. A member whose trailer
// does not match its data is damaged, whatever was read from it.
int VdFileExtractor::checkMemberEnd()
{
    if (!m_reader)
        return Success;
    const char* data = nullptr;
    while (m_reader->take(data, VdGzipMemberReader::PieceSize) > 0) {
    }
    if (m_reader->atEnd())
        return Success;
    qCWarning(lcVdExtract) << "member of" << m_archiveName << "ends badly:" << m_reader->errorString();
    const QString text = format(VdWizardTexts::InvalidCrc).arg(m_archiveName);
    qCWarning(lcVdExtract).noquote() << text;
    emit error(text);
    return InvalidCrc;
}

// A link on the way to `path` below the target folder, or at `path` itself,
// is never followed: the user is asked as for a file that cannot be written,
// and may remove the link and retry. `clear` false: go on without the entry.
int VdFileExtractor::refuseLinks(const QString& path, bool& clear)
{
    const QString link = WinLinks::linkBelow(m_targetFolder, path);
    clear = link.isEmpty();
    if (clear)
        return Success;
    qCWarning(lcVdExtract) << "a link lies on the way to" << path << ":" << link;
    return retryWhileFailing(
        [this, &path] { return WinLinks::linkBelow(m_targetFolder, path).isEmpty(); },
        tr("'%1' is a link to another place. Nothing is written or removed through a link.\n\n"
           "Would you like to repeat for '%2'?").arg(link, path),
        tr("'%1' is a link; nothing is written or removed through it.\nfile name: %2\nsection name: %3")
            .arg(link, path, m_archiveName),
        clear);
}

qint64 VdFileExtractor::readBlock(char* block)
{
    return m_reader ? m_reader->read(block, VdTarHeader::BlockSize) : 0;
}

QString VdFileExtractor::format(int entry) const
{
    if (m_texts && !m_texts->text(entry).isEmpty())
        return m_texts->text(entry);
    return fallbackFormat(entry);
}

void VdFileExtractor::reportError(int entry, const QString& first, const QString& second)
{
    const QString text = format(entry).arg(first, second);
    qCWarning(lcVdExtract).noquote() << text;
    emit error(text);
}

int VdFileExtractor::untarStream()
{
    char block[VdTarHeader::BlockSize];
    for (;;) {
        // A file the writing threads could not write is written (or asked
        // about) before the next entry.
        if (m_writer && m_writer->hasUnwritten()) {
            if (const int written = settleWrites())
                return written;
        }
        const qint64 got = readBlock(block);
        emit progMeter(1);
        if (got < VdTarHeader::BlockSize) {
            reportError(VdWizardTexts::FileSizeError, QString(), m_archiveName);
            return FileSizeError;
        }
        const VdTarHeader header(block);
        if (header.isEndBlock())
            return Success;
        if (!header.checksumValid()) {
            const QString text = format(VdWizardTexts::InvalidCrc).arg(m_archiveName);
            qCWarning(lcVdExtract).noquote() << text;
            emit error(text);
            return InvalidCrc;
        }
        int result = Success;
        switch (header.typeFlag()) {
        case '\0':
        case '0':
            result = extractTarFile(VdCodePage::fromOem(header.name()), block);
            break;
        case '5':
            result = extractTarDirectory(VdCodePage::fromOem(header.name()));
            break;
        case 'L':
            result = extractTarLongName(block);
            break;
        default:
            reportError(VdWizardTexts::InvalidLinkType, QString(QLatin1Char(header.typeFlag())),
                        m_archiveName);
            return InvalidLinkType;
        }
        if (result != Success)
            return result;
    }
}

// Builds the Windows path of an entry. Below the archive's top folder the
// entries land in the folder the caller named; anything that would leave
// that folder, or pass the path limit, is refused.
int VdFileExtractor::resolve(const QString& name, bool isFile, int extraLength, QString& path,
                             const QString& reportedName)
{
    QStringList parts;
    bool safe = VdEntryPath::split(name, parts);
    if (safe) {
        QString base = m_currentTarget;
        if (!m_topFolder.isEmpty() && !parts.isEmpty() && parts.first() == m_topFolder) {
            parts.removeFirst();
            base = m_targetFolder;
        }
        if (isFile && parts.isEmpty())
            safe = false;
        path = parts.isEmpty() ? base : WinPath::join(base, parts.join(QLatin1Char('\\')));
        safe = safe && VdEntryPath::isInside(path, m_targetFolder)
               && path.length() + extraLength <= VdEntryPath::MaxPath;
    }
    if (!safe) {
        reportError(VdWizardTexts::InvalidFileName, reportedName.isEmpty() ? name : reportedName,
                    m_archiveName);
        return InvalidFileName;
    }
    return Success;
}

int VdFileExtractor::extractTarDirectory(const QString& name)
{
    for (const ArchiveIndexEntry& entry : qAsConst(m_entries)) {
        if (name == entry.name + QLatin1Char('/')) {
            m_topFolder = entry.name;
            m_currentTarget = WinPath::parent(m_targetFolder);
            return Success;
        }
    }

    QString path;
    const int resolved = resolve(name, false, 0, path);
    if (resolved != Success)
        return resolved;
    emit progMeter(1);
    if (m_writer && m_writer->isWriting(path)) {
        if (const int written = settleWrites())
            return written;
    }
    bool clear = false;
    const int linked = refuseLinks(path, clear);
    if (linked != Success || !clear)
        return linked;
    if (WinFileSystem::isDirectory(path))
        return Success;
    if (!WinFileSystem::createDirectory(path)) {
        qCWarning(lcVdExtract) << "cannot create" << path << WinFileSystem::lastError();
        reportError(VdWizardTexts::FileCannotBeCreated, path, m_archiveName);
        return DirectoryNotCreated;
    }
    return Success;
}

// Reads the data blocks of an entry, `size` bytes padded to whole blocks, and
// writes the bytes to `file` when one is given and adds them to `collected`
// when that is given (else they are dropped). The data are taken in large
// pieces; progress is still one step per block.
int VdFileExtractor::copyData(qint64 size, const QString& path, QFile* file, QByteArray* collected)
{
    qint64 remaining = size;   // bytes still to write
    for (qint64 left = VdTarHeader::blocksFor(size) * VdTarHeader::BlockSize; left > 0;) {
        const char* data = nullptr;
        const qint64 got = m_reader ? m_reader->take(data, left) : 0;
        const qint64 blocks = got / VdTarHeader::BlockSize;
        for (qint64 i = 0; i < blocks; ++i)
            emit progMeter(1);
        const qint64 count = qMin(blocks * VdTarHeader::BlockSize, remaining);
        if (collected && count > 0)
            collected->append(data, count);
        if (file && count > 0 && file->write(data, count) != count) {
            file->close();
            reportError(VdWizardTexts::ErrorWritingFile, path, m_archiveName);
            return ErrorWritingFile;
        }
        remaining -= count;
        left -= blocks * VdTarHeader::BlockSize;
        if (got % VdTarHeader::BlockSize != 0 || got == 0) {
            // The data end inside a block: the member is cut short.
            emit progMeter(1);
            if (file)
                file->close();
            reportError(VdWizardTexts::FileSizeError, path, m_archiveName);
            return FileSizeError;
        }
    }
    return Success;
}

int VdFileExtractor::removeDeletedFile(const QString& name, qint64 dataSize)
{
    const QString target = name.left(name.lastIndexOf(QLatin1Char('.')));
    QString path;
    const int resolved = resolve(target, true, 0, path, name);
    if (resolved != Success)
        return resolved;
    const int skipped = copyData(dataSize, path, nullptr);
    if (skipped != Success)
        return skipped;
    if (const int written = settleWrites())
        return written;
    bool clear = false;
    const int linked = refuseLinks(path, clear);
    if (linked != Success || !clear)
        return linked;
    if (WinFileSystem::exists(path)) {
        bool removed = false;
        const int result = retryWhileFailing(
            [&path] { return WinFileSystem::removeFile(path) || !WinFileSystem::exists(path); },
            tr("Failed to remove file '%1'! Please close all applications.\n\n"
               "Would you like to repeat to remove the file?").arg(path),
            tr("File can't be removed.\nfile name: %1\nsection name: %2").arg(path, m_archiveName), removed);
        if (result != Success || !removed)
            return result;
    }
    emit extracting(path, Removed);
    return Success;
}

// Tries `attempt` until it succeeds or the user gives up: Abort emits `failure`
// as an error and gives FileCannotBeCreated; Ignore emits it as a warning and
// goes on without (`done` false).
int VdFileExtractor::retryWhileFailing(const std::function<bool()>& attempt, const QString& question,
                                       const QString& failure, bool& done)
{
    done = false;
    while (!attempt()) {
        qCInfo(lcVdExtract) << "failed:" << WinFileSystem::lastError();
        const int answer = VdQuestionTitled(nullptr, tr("File"), question,
                                            QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                                            QMessageBox::Retry);
        if (answer == QMessageBox::Abort) {
            qCWarning(lcVdExtract).noquote() << failure;
            emit error(failure);
            return FileCannotBeCreated;
        }
        if (answer == QMessageBox::Ignore) {
            qCWarning(lcVdExtract).noquote() << failure;
            emit warning(failure);
            return Success;
        }
    }
    done = true;
    return Success;
}

int VdFileExtractor::extractTarFile(const QString& name, const char* header)
{
    qint64 size = 0;
    if (!VdTarHeader(header).size(size) || size < 0) {
        reportError(VdWizardTexts::InvalidFileName, name, m_archiveName);
        return InvalidFileName;
    }

    const QString suffix = suffixOf(name);
    if (suffix == QLatin1String("del"))
        return removeDeletedFile(name, size);

    const bool merge = m_mode != NewInstallation && suffix == QLatin1String("ini");
    const QString newSuffix = QStringLiteral(".new");
    QString path;
    const int resolved = resolve(name, true, merge ? newSuffix.length() : 0, path);
    if (resolved != Success)
        return resolved;
    if (merge)
        path += newSuffix;

    for (const QString& kept : std::as_const(m_keptFiles)) {
        if (WinPath::same(kept, path)) {
            qCInfo(lcVdExtract) << "kept as it is:" << path;
            return copyData(size, path, nullptr);
        }
    }

    emit extracting(path, Writing);

    bool clear = false;
    const int linked = refuseLinks(path, clear);
    if (linked != Success)
        return linked;
    if (!clear)
        return copyData(size, path, nullptr);

    // A new file goes to the writing threads once its data are read (a file
    // cut short with what it got, as it would be written here).
    if (!merge && m_writer && size <= BackgroundFileLimit && m_writer->takes(path)) {
        QByteArray data;
        data.reserve(static_cast<int>(size));
        const int read = copyData(size, path, nullptr, &data);
        m_writer->write(data);
        return read;
    }

    if (const int written = settleWrites())
        return written;
    // A folder in the file's place is no file in use: asking to close
    // applications would not help. (The writer above never takes a folder.)
    if (WinFileSystem::isDirectory(path)) {
        const QString text = tr("A folder stands where the file goes.\nfile name: %1\nsection name: %2")
                                 .arg(path, m_archiveName);
        qCWarning(lcVdExtract).noquote() << text;
        emit error(text);
        return FileCannotBeCreated;
    }
    QFile file;
    bool open = false;
    const int created = createTarget(path, file, open);
    if (created != Success)
        return created;

    const int copied = copyData(size, path, open ? &file : nullptr);
    if (copied != Success)
        return copied;
    if (open) {
        const int closed = closeTarget(file, path);
        if (closed != Success)
            return closed;
        if (merge) {
            // A merge left undone keeps the ".new" file for the next update.
            QString failure;
            if (!mergeNewFile(path, &failure))
                emit warning(failure);
            emit extracting(path, Merged);
        }
    }
    return Success;
}

// Creates the file of an entry, asking while that fails: Retry, Ignore (go on
// without a file, `open` false) or Abort.
int VdFileExtractor::createTarget(const QString& path, QFile& file, bool& open)
{
    return retryWhileFailing(
        [&] { return WinFileSystem::createFile(path, file); },
        tr("Failed to open file '%1' for writing! Please close all applications.\n\n"
           "Would you like to repeat to open the file?").arg(path),
        format(VdWizardTexts::FileCannotBeCreated).arg(path, m_archiveName), open);
}

int VdFileExtractor::closeTarget(QFile& file, const QString& path)
{
    const bool flushed = file.flush();
    file.close();
    if (!flushed || file.error() != QFileDevice::NoError) {
        reportError(VdWizardTexts::ErrorWritingFile, path, m_archiveName);
        return ErrorWritingFile;
    }
    return Success;
}

// Waits for the writing threads; the files they could not write are written
// here, in their order, as any other file (with the question while one cannot
// be created). The first failure ends it with its result code.
int VdFileExtractor::settleWrites()
{
    if (!m_writer)
        return Success;
    const QList<WinFileWriter::Unwritten> unwritten = m_writer->finish();
    for (const WinFileWriter::Unwritten& file : unwritten) {
        qCInfo(lcVdExtract) << "writing again" << file.path;
        QFile target;
        bool open = false;
        const int created = createTarget(file.path, target, open);
        if (created != Success)
            return created;
        if (!open)
            continue;
        if (target.write(file.data) != file.data.size()) {
            target.close();
            reportError(VdWizardTexts::ErrorWritingFile, file.path, m_archiveName);
            return ErrorWritingFile;
        }
        const int closed = closeTarget(target, file.path);
        if (closed != Success)
            return closed;
    }
    return Success;
}

int VdFileExtractor::extractTarLongName(const char* header)
{
    qint64 size = 0;
    if (!VdTarHeader(header).size(size) || size <= 0) {
        reportError(VdWizardTexts::InvalidFileName, QString(), m_archiveName);
        return InvalidFileName;
    }

    // The name fills as many blocks as its size asks for.
    const qint64 blocks = VdTarHeader::blocksFor(size);
    QByteArray data;
    char block[VdTarHeader::BlockSize];
    for (qint64 i = 0; i < qMin(blocks, MaxLongNameBlocks); ++i) {
        if (readBlock(block) < VdTarHeader::BlockSize) {
            reportError(VdWizardTexts::FileSizeError, QString(), m_archiveName);
            return FileSizeError;
        }
        data.append(block, VdTarHeader::BlockSize);
    }
    data.truncate(static_cast<int>(qMin<qint64>(size, data.size())));
    const QString longName = VdCodePage::fromOem(
        data.left(static_cast<int>(qstrnlen(data.constData(), static_cast<size_t>(data.size())))));
    if (blocks > MaxLongNameBlocks || longName.length() > VdEntryPath::MaxPath) {
        reportError(VdWizardTexts::InvalidFileName, longName, m_archiveName);
        return InvalidFileName;
    }

    // The header of the entry that bears the name.
    char next[VdTarHeader::BlockSize];
    if (readBlock(next) < VdTarHeader::BlockSize) {
        reportError(VdWizardTexts::FileSizeError, QString(), m_archiveName);
        return FileSizeError;
    }
    const VdTarHeader nextHeader(next);
    if (!nextHeader.checksumValid()) {
        const QString text = format(VdWizardTexts::InvalidCrc).arg(m_archiveName);
        qCWarning(lcVdExtract).noquote() << text;
        emit error(text);
        return InvalidCrc;
    }
    switch (nextHeader.typeFlag()) {
    case '\0':
    case '0':
        return extractTarFile(longName, next);
    case '5':
        return extractTarDirectory(longName);
    default:
        reportError(VdWizardTexts::InvalidLinkType, QString(QLatin1Char(nextHeader.typeFlag())),
                    m_archiveName);
        return InvalidLinkType;
    }
}
