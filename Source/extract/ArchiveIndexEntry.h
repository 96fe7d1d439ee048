#pragma once
// One record of the archive index at the end of Setup.dat (44 bytes on disk):
//
//   0  uint32    offset    start of the archive's gzip member, counted from
//                          the start of the index; an archive before the
//                          index has the distance wrapped around 2^32
//   4  uint32    reserved
//   8  uint32    size      bytes of the uncompressed tar archive
//  12  char[32]  name      NUL-terminated
//
// Integers are little-endian and read as unsigned, so archives and data
// files of 2 GiB and more (up to 4 GiB) are addressed.

#include <QString>
#include <QtGlobal>

struct ArchiveIndexEntry
{
    static constexpr int RecordSize = 44;
    static constexpr int NameSize = 32;

    quint64 offset = 0;
    quint64 reserved = 0;
    quint64 size = 0;
    QString name;
    quint64 start = 0;    // file position of the gzip member, found when the index is read
};
