#include "VdSetupDatWriter.h"

#include "VdGzipDevice.h"
#include "VdTarWriter.h"

#include "VdCodePage.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <climits>
#include <cstring>

namespace {

// Offset, a zero word and tar size take 4 bytes each, then the name takes 32: 12 + 32 = 44.
constexpr int RecordSize = 44;
constexpr int NameSize = 32;

// Overwrites four bytes in place; bytes must already reach to at + 4.
void putInt32(QByteArray& bytes, int at, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + at);
}

QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    putInt32(bytes, 0, value);
    return bytes;
}

// Sizes and distances are stored as unsigned 32-bit words; a distance
// backwards from the index is wrapped around 2^32.
bool fitsUInt32(qint64 value)
{
    return value >= 0 && value <= qint64(UINT_MAX);
}

bool fitsDistance(qint64 value)
{
    return value > -qint64(UINT_MAX) - 1 && value <= qint64(UINT_MAX);
}

// Walks depth first and appends a folder before its contents, with prefix carrying the path inside
// the archive: "Program/" and "bin" give "Program/bin/". On failure entries keeps what was
// collected so far.
bool collect(const QString& folder, const QString& prefix, QList<VdPackEntry>& entries,
             QString* error)
{
    // Hidden and system entries are listed too, so they are packed or reported instead of being
    // left out silently. Sorting by name fixes the order in the archive.
    const QFileInfoList infos = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& info : infos) {
        const QString name = prefix + info.fileName();
        if (!VdCodePage::canEncodeOem(name)) {
            if (error)
                *error = QStringLiteral("'%1' cannot be written in code page 850").arg(name);
            return false;
        }
        // Times before 1970 would be negative and are stored as 0.
        const qint64 mtime = qMax<qint64>(0, info.lastModified().toSecsSinceEpoch());
        // A link to a folder is not followed, which rules out endless recursion; it ends in the
        // error branch below. A link to a file is packed with the contents of its target.
        if (info.isDir() && !info.isSymLink()) {
            VdPackEntry dir = VdPackEntry::directory(name);
            dir.mtime = mtime;
            entries.append(dir);
            if (!collect(info.filePath(), name + QLatin1Char('/'), entries, error))
                return false;
        } else if (info.isFile()) {
            VdPackEntry file;
            file.name = name;
            file.sourceFile = info.filePath();
            file.mtime = mtime;
            entries.append(file);
        } else {
            if (error)
                *error = QStringLiteral("'%1' is neither a file nor a folder").arg(info.filePath());
            return false;
        }
    }
    return true;
}

} // namespace

bool VdSetupDatWriter::writeArchive(QIODevice& out, const VdPackArchive& archive, Written& written)
{
    written.name = archive.name;
    written.start = out.pos();

    // A member that is to be cut short or get a wrong trailer is compressed
    // in memory first.
    QBuffer memory;
    const bool truncate = archive.damage & VdPackArchive::TruncatedMember;
    const int trailerDamage = archive.damage & (VdPackArchive::BadTrailerCrc | VdPackArchive::BadTrailerSize);
    QIODevice* target = &out;
    if (truncate || trailerDamage) {
        memory.open(QIODevice::WriteOnly);
        target = &memory;
    }

    VdGzipDevice gzip(target, m_level);
    if (!gzip.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot start the gzip member of %1").arg(archive.name);
        return false;
    }

    if (!archive.rawTar.isEmpty()) {
        if (gzip.write(archive.rawTar) != archive.rawTar.size()) {
            m_error = QStringLiteral("cannot write archive %1").arg(archive.name);
            return false;
        }
        written.tarSize = archive.rawTar.size();
    } else {
        QList<VdPackEntry> entries = archive.entries;
        if (archive.damage & VdPackArchive::DotDotName)
            entries.prepend(VdPackEntry::file(QStringLiteral("../escaped.txt"), "outside\n"));
        bool checksumSpoiled = false;
        VdTarWriter tar(&gzip);
        for (const VdPackEntry& entry : qAsConst(entries)) {
            bool ok = true;
            VdTarWriter::Header header;
            header.name = VdCodePage::toOem(entry.name, &ok);
            if (!ok) {
                m_error = QStringLiteral("'%1' cannot be written in code page 850").arg(entry.name);
                return false;
            }
            header.mtime = entry.mtime;
            header.ustarName = entry.ustarName;
            header.badChecksum = entry.badChecksum;
            if (entry.kind == VdPackEntry::File && (archive.damage & VdPackArchive::BadChecksum)
                && !checksumSpoiled) {
                header.badChecksum = true;
                checksumSpoiled = true;
            }
            bool done = false;
            switch (entry.kind) {
            case VdPackEntry::Directory:
                header.typeFlag = '5';
                header.mode = 0755;
                if (!header.name.endsWith('/'))
                    header.name += '/';
                done = tar.writeHeader(header);
                break;
            case VdPackEntry::Other:
                header.typeFlag = entry.typeFlag;
                done = tar.writeHeader(header);
                break;
            case VdPackEntry::File:
                header.typeFlag = '0';
                if (entry.sourceFile.isEmpty()) {
                    header.size = entry.data.size();
                    done = tar.writeHeader(header) && tar.writeData(entry.data);
                } else {
                    QFile source(entry.sourceFile);
                    if (!source.open(QIODevice::ReadOnly)) {
                        m_error = QStringLiteral("cannot read %1: %2")
                                      .arg(entry.sourceFile, source.errorString());
                        return false;
                    }
                    header.size = source.size();
                    done = tar.writeHeader(header) && tar.writeData(source, header.size);
                }
                break;
            }
            if (!done) {
                m_error = QStringLiteral("cannot pack %1 into %2: %3")
                              .arg(entry.name, archive.name, tar.errorString());
                return false;
            }
        }
        if (!(archive.damage & VdPackArchive::MissingEndBlock) && !tar.writeEndBlocks(2)) {
            m_error = QStringLiteral("cannot end archive %1: %2").arg(archive.name, tar.errorString());
            return false;
        }
        written.tarSize = tar.bytesWritten();
    }

    if (!gzip.finish()) {
        m_error = QStringLiteral("cannot write the gzip member of %1").arg(archive.name);
        return false;
    }
    gzip.close();

    if (truncate || trailerDamage) {
        QByteArray member = memory.data();
        // The trailer: CRC-32, then the length of the data, 4 bytes each.
        if ((archive.damage & VdPackArchive::BadTrailerCrc) && member.size() >= 8)
            member[member.size() - 8] = char(member.at(member.size() - 8) ^ 0x5a);
        if ((archive.damage & VdPackArchive::BadTrailerSize) && member.size() >= 8)
            member[member.size() - 4] = char(member.at(member.size() - 4) ^ 0x01);
        if (truncate)
            member = member.left(member.size() / 2);
        if (out.write(member) != member.size()) {
            m_error = QStringLiteral("cannot write archive %1").arg(archive.name);
            return false;
        }
    }
    written.memberSize = out.pos() - written.start;
    if (archive.indexSize >= 0)
        written.tarSize = archive.indexSize;
    if (!fitsUInt32(written.tarSize)) {
        m_error = QStringLiteral("archive %1 is larger than the index can hold").arg(archive.name);
        return false;
    }
    return true;
}

// Lays the file out as members, index, distance, or with m_indexAtStart as index, members,
// distance. The distance word is last in both.
bool VdSetupDatWriter::write(const QString& setupDatPath)
{
    m_error.clear();
    m_written.clear();
    // An empty list is accepted only for CountZero, which asks for an index without archives.
    if (m_archives.isEmpty() && m_indexDamage != CountZero) {
        m_error = QStringLiteral("no archives to pack");
        return false;
    }
    for (const VdPackArchive& archive : qAsConst(m_archives)) {
        const QByteArray name = archive.name.toLatin1();
        // The name needs room for its NUL, hence at most 31 bytes. toLatin1() substitutes
        // characters it cannot hold, and comparing the round trip catches that.
        if (name.isEmpty() || name.size() >= NameSize || QString::fromLatin1(name) != archive.name) {
            m_error = QStringLiteral("archive name '%1' does not fit the index").arg(archive.name);
            return false;
        }
    }

    // QSaveFile writes to a temporary file until commit(), so a return on error leaves an existing
    // Setup.dat as it was.
    QSaveFile out(setupDatPath);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot create %1: %2").arg(setupDatPath, out.errorString());
        return false;
    }

    // A count word and the records: three archives give 4 + 3 * 44 = 136 bytes.
    const qint64 indexBytes = 4 + qint64(m_archives.size()) * RecordSize;
    // Zeros reserve the place of the index, so that members start behind it and their recorded
    // positions stay valid when it is filled in later.
    if (m_indexAtStart && out.write(QByteArray(static_cast<int>(indexBytes), '\0')) != indexBytes) {
        m_error = QStringLiteral("cannot write %1").arg(setupDatPath);
        return false;
    }
    for (const VdPackArchive& archive : qAsConst(m_archives)) {
        Written written;
        if (!writeArchive(out, archive, written))
            return false;
        m_written.append(written);
    }

    const qint64 indexStart = m_indexAtStart ? 0 : out.pos();
    QByteArray index(static_cast<int>(indexBytes), '\0');
    putInt32(index, 0, static_cast<qint32>(m_archives.size()));
    for (int i = 0; i < m_written.size(); ++i) {
        const Written& w = m_written.at(i);
        // Offsets count from the start of the index, so they are negative when it follows the
        // members. A member at 0 with the index at 1000 gives -1000, stored as 0xFFFFFC18.
        const qint64 offset = w.start - indexStart;
        if (!fitsDistance(offset)) {
            m_error = QStringLiteral("%1 grows past the 4 GB the index can address").arg(setupDatPath);
            return false;
        }
        const int at = 4 + i * RecordSize;
        putInt32(index, at, static_cast<qint32>(static_cast<quint32>(offset)));
        putInt32(index, at + 4, 0);
        putInt32(index, at + 8, static_cast<qint32>(static_cast<quint32>(w.tarSize)));
        const QByteArray name = w.name.toLatin1();
        // The index was created zero-filled and the name is shorter than its field, so a NUL
        // follows it without being written.
        std::memcpy(index.data() + at + 12, name.constData(), static_cast<size_t>(name.size()));
    }

    // The distance includes its own four bytes. One member of 1000 bytes followed by a 48-byte
    // index makes a file of 1052 bytes and a distance of 52; with the index in front the distance
    // is the whole 1052.
    const qint64 fileSize = m_indexAtStart ? out.pos() + 4 : out.pos() + indexBytes + 4;
    qint64 distance = fileSize - indexStart;
    // Damage is patched into the otherwise correct index or distance. Position 4 is the offset of
    // the first record and 16 its name, so these cases need at least one archive.
    switch (m_indexDamage) {
    case IndexIntact:
        break;
    case CountZero:
        putInt32(index, 0, 0);
        break;
    case CountTooLarge:
        putInt32(index, 0, static_cast<qint32>(m_archives.size() + 1000));
        break;
    case OffsetOutsideFile:
        // Lands 1000 bytes past the end of the file, as offsets are relative to the index.
        if (!m_written.isEmpty())
            putInt32(index, 4, static_cast<qint32>(fileSize - indexStart + 1000));
        break;
    case OffsetIntoIndex:
        // Points the first archive at its own index record.
        if (!m_written.isEmpty())
            putInt32(index, 4, 4);
        break;
    case NameWithoutNul:
        // Fills all 32 bytes of the field, leaving no terminator.
        if (!m_written.isEmpty())
            std::memset(index.data() + 16, 'N', NameSize);
        break;
    case DistanceOutsideFile:
        // Counted back from the end, this lies 100 bytes before the start of the file.
        distance = fileSize + 100;
        break;
    }

    bool ok = true;
    if (m_indexAtStart) {
        // The distance goes out first, while the position is still behind the last member; only
        // then does seek(0) return to the reserved index.
        ok = out.write(int32Bytes(static_cast<qint32>(distance))) == 4 && out.seek(0)
             && out.write(index) == index.size();
    } else {
        ok = out.write(index) == index.size()
             && out.write(int32Bytes(static_cast<qint32>(distance))) == 4;
    }
    if (!ok || !out.commit()) {
        m_error = QStringLiteral("cannot write %1: %2").arg(setupDatPath, out.errorString());
        return false;
    }
    return true;
}

// Reads the file back from disk and writes its MD5 as 32 lowercase hex digits, with no file name
// or line break.
bool VdSetupDatWriter::writeMd5(const QString& setupDatPath, const QString& md5Path, QString* error)
{
    QFile data(setupDatPath);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!data.open(QIODevice::ReadOnly) || !hash.addData(&data)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(setupDatPath, data.errorString());
        return false;
    }
    QSaveFile out(md5Path);
    if (!out.open(QIODevice::WriteOnly) || out.write(hash.result().toHex()) != 32 || !out.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(md5Path, out.errorString());
        return false;
    }
    return true;
}

bool VdSetupDatWriter::archiveFromFolder(const QString& name, const QString& hostFolder,
                                         VdPackArchive& archive, QString* error)
{
    const QFileInfo top(hostFolder);
    if (!top.isDir()) {
        if (error)
            *error = QStringLiteral("%1 is not a folder").arg(hostFolder);
        return false;
    }
    // Drops whatever the caller's archive held, damage switches included.
    archive = VdPackArchive();
    archive.name = name;
    // The folder itself is the first entry and its name prefixes the others, so unpacking
    // "Program" yields one folder of that name.
    VdPackEntry root = VdPackEntry::directory(name);
    root.mtime = qMax<qint64>(0, top.lastModified().toSecsSinceEpoch());
    archive.entries.append(root);
    return collect(hostFolder, name + QLatin1Char('/'), archive.entries, error);
}

bool VdSetupDatWriter::packFolders(const QString& payloadFolder, const QString& outputFolder,
                                   QString* error)
{
    // Loose files in the payload folder are ignored, and hidden folders are skipped at this level,
    // unlike inside an archive.
    const QFileInfoList folders =
        QDir(payloadFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (folders.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 holds no folders to pack").arg(payloadFolder);
        return false;
    }
    VdSetupDatWriter writer;
    for (const QFileInfo& folder : folders) {
        VdPackArchive archive;
        if (!archiveFromFolder(folder.fileName(), folder.filePath(), archive, error))
            return false;
        // Entries from folders carry only host paths; the contents are read in write(), so the
        // files must stay in place until then.
        writer.addArchive(archive);
    }
    // Done after collecting, so a payload that cannot be packed does not create the output folder.
    if (!QDir().mkpath(outputFolder)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(outputFolder);
        return false;
    }
    const QString dat = QDir(outputFolder).filePath(QStringLiteral("Setup.dat"));
    if (!writer.write(dat)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return writeMd5(dat, QDir(outputFolder).filePath(QStringLiteral("Setup.md5")), error);
}
