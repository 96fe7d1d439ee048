#pragma once
// The CAD program's configuration file "rk.ini": a small binary container of
// numbered records (header word, entry count, a directory of length, offset
// and id per entry, then the records in directory order; little-endian, no
// padding). The setup writes it once, with the CAD program's defaults and its
// project and library folders pointing at the installation.

#include <QByteArray>
#include <QList>

class VdRkIni
{
public:
    enum Result {
        Written = 0,
        FolderMissing = 1,   // the ini folder or the base folder is empty
        NotCreated = 2       // the file could not be written
    };

    static constexpr quint16 HeaderWord = 450;
    static constexpr int RecordLength = 260;   // path and name records

    // The ids of the directory in file order: 1-31, 33-50, 50 again, 51-79.
    static QList<qint16> directoryIds();

    // The complete file. `base` has no trailing separator; `textEditor` is the
    // path of record 10; `startProject` empty means the default project of the
    // variant (2: demo).
    static QByteArray fileContent(const QByteArray& base, const QByteArray& textEditor,
                                  const QByteArray& startProject, int installVariant, int appType);

    // The record of one id (empty for an id the file does not have).
    static QByteArray record(qint16 id, const QByteArray& base, const QByteArray& textEditor,
                             const QByteArray& startProject, int installVariant, int appType);

    // "%c:\WINNT\Notepad.exe" for the operating-system codes 5 and 6, else
    // "%c:\Windows\Notepad.exe"; %c is the drive letter of the Windows folder.
    static QByteArray textEditorPath();
};

// Writes "<iniFolder>\rk.ini" (replacing it atomically) with the records for
// the base folder B of the projects and libraries. All texts are Windows-1252;
// a trailing "\" or "/" of either folder is cut. Result: a VdRkIni::Result.
int writeRkIni(const QByteArray& iniFolder, const QByteArray& baseFolder, const QByteArray& startProject,
               int installVariant, int appType);
