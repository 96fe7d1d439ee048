#pragma once
// One named archive of a Setup.dat to pack, with the damage switches that
// tests use to make broken files.

#include "VdPackEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct VdPackArchive
{
    enum Damage {
        NoDamage = 0,
        BadChecksum = 1,      // the header of the first file entry carries a wrong checksum
        MissingEndBlock = 2,  // the tar stream ends without end blocks
        TruncatedMember = 4,  // the gzip member is cut after half of its bytes
        DotDotName = 8,       // a file entry "../escaped.txt" comes first
        BadTrailerCrc = 16,   // the CRC-32 in the gzip trailer does not match the data
        BadTrailerSize = 32   // the length in the gzip trailer does not match the data
    };

    QString name;             // at most 31 bytes, stored NUL-terminated in the index
    QList<VdPackEntry> entries;
    QByteArray rawTar;        // when set, packed instead of the entries (e.g. made by GNU tar)
    int damage = NoDamage;
    qint64 indexSize = -1;    // when set, the size stored in the index instead of the real one
};
