// The archive file of the extractor: Setup.dat's index, located through the
// length word at its end, and the bounds of its gzip members.

#include "VdFileExtractor.h"

#include "VdExtractLogging.h"
#include "VdProgramFolder.h"
#include "VdTarHeader.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QtEndian>

#include <climits>

namespace {

int clampToInt(qint64 value)
{
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Signed, so a count stored with its top bit set comes out negative and falls to the `count < 1`
// test.
qint32 readInt32(const char* p)
{
    return qFromLittleEndian<qint32>(p);
}

// Widened to 64 bits so that adding an offset to a file position carries past 2^32 instead of
// wrapping unnoticed; the start calculation in openArchiveFile relies on this.
quint64 readUInt32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

constexpr quint64 Wrap32 = quint64(1) << 32;

} // namespace

QString VdFileExtractor::archiveFileName()
{
    return WinPath::join(VdProgramFolder::path(), QStringLiteral("Setup.dat"));
}

// Every failure to open ends here, whatever its cause. The index state is cleared before the
// signal goes out, so a slot connected to error already sees an empty entry list.
int VdFileExtractor::failOpen(const QString& text)
{
    qCWarning(lcVdExtract) << archiveFileName() << text;
    m_file.close();
    m_entries.clear();
    m_count = 0;
    m_totalSize = 0;
    m_indexStart = 0;
    emit error(text);
    return FileSizeError;
}

int VdFileExtractor::openArchiveFile()
{
    closeArchiveFile();
    m_entries.clear();
    m_count = 0;
    m_totalSize = 0;
    m_indexStart = 0;

    if (!WinFileSystem::openForRead(archiveFileName(), m_file))
        return failOpen(QObject::tr("There are no archives to extract."));

    const QString damaged = QObject::tr("The archive index of the Installer is damaged.");
    m_fileSize = m_file.size();
    char word[4];
    if (m_fileSize < 8 || !m_file.seek(m_fileSize - 4) || m_file.read(word, 4) != 4)
        return failOpen(damaged);
    const quint64 distance = readUInt32(word);
    // Eight bytes are the count plus the length word, the least an index can hold. The upper bound
    // keeps indexStart from going negative; a distance equal to the file size puts the index at
    // position 0.
    if (distance < 8 || distance > quint64(m_fileSize))
        return failOpen(damaged);
    const qint64 indexStart = m_fileSize - qint64(distance);
    if (!m_file.seek(indexStart) || m_file.read(word, 4) != 4)
        return failOpen(damaged);
    const qint32 count = readInt32(word);
    if (count < 1)
        return failOpen(QObject::tr("There are no archives appended to the Installer."));

    // The records must lie between the count and the trailing length word.
    const qint64 recordsEnd = indexStart + 4 + qint64(count) * ArchiveIndexEntry::RecordSize;
    // Tested before the read, so a damaged count cannot ask for more bytes than the file holds.
    // The product is formed in 64 bits and does not overflow for any count.
    if (recordsEnd > m_fileSize - 4)
        return failOpen(damaged);
    const QByteArray records = m_file.read(qint64(count) * ArchiveIndexEntry::RecordSize);
    if (records.size() != qint64(count) * ArchiveIndexEntry::RecordSize)
        return failOpen(damaged);

    // A member starts before the trailing length word, outside the records.
    const auto validStart = [&](quint64 start) {
        return start < quint64(m_fileSize - 4) && (start < quint64(indexStart) || start >= quint64(recordsEnd));
    };
    QList<ArchiveIndexEntry> entries;
    quint64 total = 0;
    for (qint32 i = 0; i < count; ++i) {
        const char* r = records.constData() + qint64(i) * ArchiveIndexEntry::RecordSize;
        ArchiveIndexEntry entry;
        entry.offset = readUInt32(r);
        entry.reserved = readUInt32(r + 4);
        entry.size = readUInt32(r + 8);
        const char* name = r + 12;
        const size_t nameLength = qstrnlen(name, ArchiveIndexEntry::NameSize);
        // No terminating zero within the field means the record is not a proper one, and the whole
        // index is refused.
        if (nameLength == size_t(ArchiveIndexEntry::NameSize))
            return failOpen(damaged);
        entry.name = QString::fromLatin1(name, static_cast<int>(nameLength));
        // The distance from the index start, forward or wrapped backward.
        const quint64 forward = quint64(indexStart) + entry.offset;
        // Offsets are 32-bit, so an archive in front of the index is stored as a wrapped negative
        // distance. With the index at 1000 and an archive at 0, the offset is 4294966296; forward
        // becomes 4294967296, and taking off Wrap32 gives 0. The wrapped reading is tried first,
        // the plain one only if that fails.
        if (forward >= Wrap32 && validStart(forward - Wrap32))
            entry.start = forward - Wrap32;
        else if (validStart(forward))
            entry.start = forward;
        else
            return failOpen(damaged);
        total += entry.size;
        entries.append(entry);
    }

    // The members are filled only after every record has passed. The file stays open on success.
    m_indexStart = indexStart;
    m_count = count;
    m_entries = entries;
    m_totalSize = total;
    emit setLimit(clampToInt(qint64(m_totalSize / VdTarHeader::BlockSize)));
    return Success;
}

int VdFileExtractor::selectedBlockCount(const QStringList& names)
{
    // Sizes are summed before dividing: 700 and 900 bytes give 1600 / 512 = 3 blocks, not 1 + 1.
    // Names not in the index add nothing, and a name listed twice counts once per matching entry.
    quint64 sum = 0;
    for (const ArchiveIndexEntry& entry : qAsConst(m_entries)) {
        if (names.contains(entry.name, Qt::CaseSensitive))
            sum += entry.size;
    }
    const int blocks = clampToInt(qint64(sum / VdTarHeader::BlockSize));
    emit setLimit(blocks);
    return blocks;
}

void VdFileExtractor::closeArchiveFile()
{
    if (m_file.isOpen())
        m_file.close();
}

// The member of the archive that starts at `start` ends where the next
// archive or the index begins, at the latest before the trailing length word.
qint64 VdFileExtractor::memberEnd(qint64 start) const
{
    qint64 end = m_fileSize - 4;
    if (m_indexStart > start)
        end = qMin(end, m_indexStart);
    // Entries need not be sorted, so all are searched for the nearest later start. With the index
    // at 800 and archives at 0 and 300, the first ends at 300 and the second at 800.
    for (const ArchiveIndexEntry& entry : m_entries) {
        const qint64 other = qint64(entry.start);
        if (other > start)
            end = qMin(end, other);
    }
    return end;
}
