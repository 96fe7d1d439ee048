#pragma once
// One record of the archive index at the end of Setup.dat (44 bytes on disk):
//
//   0  int32     offset    start of the archive's gzip member, counted from
//                          the start of the index (may be negative)
//   4  int32     reserved
//   8  int32     size      bytes of the uncompressed tar archive
//  12  char[32]  name      NUL-terminated
//
// All integers are 32-bit signed little-endian.

#include <QString>
#include <QtGlobal>

struct ArchiveIndexEntry
{
    static constexpr int RecordSize = 44;
    static constexpr int NameSize = 32;

    qint32 offset = 0;
    qint32 reserved = 0;
    qint32 size = 0;
    QString name;
};
