#pragma once
// Writes Setup.dat exactly as the archive reader expects it: one gzip member
// of a tar archive per named archive, then the index (int32 count, one
// 44-byte record per archive: offset from the index start, reserved, size of
// the uncompressed tar, NUL-terminated name), then the int32 distance from
// the index start to the end of the file. All integers little-endian.
//
// The index may also be written at the start of the file, ahead of the
// archives; the trailing distance is then the file size.

#include "VdPackArchive.h"

#include <QList>
#include <QString>

class QIODevice;

class VdSetupDatWriter
{
public:
    enum IndexDamage {
        IndexIntact,
        CountZero,           // count 0
        CountTooLarge,       // count names more records than the file holds
        OffsetOutsideFile,   // first record points past the end of the file
        OffsetIntoIndex,     // first record points into the index itself
        NameWithoutNul,      // first record's name fills all 32 bytes
        DistanceOutsideFile  // the trailing distance is larger than the file
    };

    struct Written
    {
        QString name;
        qint64 start = 0;        // file position of the gzip member
        qint64 memberSize = 0;   // bytes of the member as written
        qint64 tarSize = 0;      // uncompressed tar bytes (the index size)
    };

    void addArchive(const VdPackArchive& archive) { m_archives.append(archive); }
    void setIndexAtStart(bool atStart) { m_indexAtStart = atStart; }
    void setIndexDamage(IndexDamage damage) { m_indexDamage = damage; }
    void setCompressionLevel(int level) { m_level = level; }

    // Written atomically: a failure leaves no half-written file.
    bool write(const QString& setupDatPath);
    QString errorString() const { return m_error; }
    const QList<Written>& written() const { return m_written; }

    // Setup.md5: exactly the lower-case hexadecimal MD5 digest, no line break.
    static bool writeMd5(const QString& setupDatPath, const QString& md5Path, QString* error);

    // An archive of a host folder: the top folder named after the archive,
    // then every folder (one directory entry per level) and file below it,
    // sorted by name.
    static bool archiveFromFolder(const QString& name, const QString& hostFolder,
                                  VdPackArchive& archive, QString* error);

    // Packs every sub-folder of `payloadFolder` as an archive named after it
    // and writes Setup.dat and Setup.md5 into `outputFolder`.
    static bool packFolders(const QString& payloadFolder, const QString& outputFolder,
                            QString* error);

private:
    bool writeArchive(QIODevice& out, const VdPackArchive& archive, Written& written);

    QList<VdPackArchive> m_archives;
    bool m_indexAtStart = false;
    IndexDamage m_indexDamage = IndexIntact;
    int m_level = 6;
    QString m_error;
    QList<Written> m_written;
};
