#pragma once
// Writes an installation log as "InstallLog.xml", in the format that
// VdInstallLogFileReader reads (and that installations of earlier versions
// keep in their program folder):
//
//   <installlog version="...">            the log version, when known
//     <settings>        <setting name="..." value="..."/>   one per setting
//     <sections>        <section name="..."> <file name="..."/> </section>
//     <registry>        <entry path="..." key="..." value="..."/>
//     <filelinks>       <filelink name="..."/>
//     <directoryshare>  <share directory="..." sharename="..."/>
//   </installlog>
//
// The database folder ("DatabasePath") is written under the name older
// files use, "DabasePath", which the reader maps back.
//
// The file is written to a temporary file and renamed into place; a file
// that was there before is first kept as "<file>.bak". When anything fails
// the previous file stays as it was.

#include "VdIInstallLogWriter.h"

#include <QByteArray>
#include <QString>

class VdInstallLogFileWriter : public VdIInstallLogWriter
{
public:
    // `target`: Windows path of the file. False for a null log, a path that
    // is not absolute, or when the backup or the file cannot be written.
    bool write(const QString& target, VdInstallLog* log) override;

    // The XML text of a log.
    static QByteArray document(const VdInstallLog& log);
    // Where the previous file is kept.
    static QString backupPath(const QString& target);
};
