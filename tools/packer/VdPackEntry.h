#pragma once
// One entry of an archive to pack. Names are Unicode and go into the archive
// in code page 850, with "/" as separator; directory names end with "/".

#include <QByteArray>
#include <QString>

struct VdPackEntry
{
    enum Kind { File, Directory, Other };

    Kind kind = File;
    QString name;
    QByteArray data;          // contents of a file ...
    QString sourceFile;       // ... or a host file whose contents are streamed
    qint64 mtime = 0;
    char typeFlag = '2';      // the flag written for Kind Other (symbolic link by default)
    bool badChecksum = false; // header checksum off by one
    bool ustarName = false;   // a name of exactly 100 bytes fills the name field, no long-name record

    static VdPackEntry file(const QString& name, const QByteArray& data)
    {
        VdPackEntry e;
        e.name = name;
        e.data = data;
        return e;
    }
    static VdPackEntry directory(const QString& name)
    {
        VdPackEntry e;
        e.kind = Directory;
        e.name = name.endsWith(QLatin1Char('/')) ? name : name + QLatin1Char('/');
        return e;
    }
    static VdPackEntry other(const QString& name, char typeFlag)
    {
        VdPackEntry e;
        e.kind = Other;
        e.name = name;
        e.typeFlag = typeFlag;
        return e;
    }
};
