/*
 * Takes a file's stamp with one stat call, which follows links; when that fails, the stamp keeps
 * its defaults and says nothing exists.
 */
#include "WinFileStamp.h"

#include <QFile>
#include <sys/stat.h>

WinFileStamp WinFileStamp::of(const QString& hostPath)
{
    WinFileStamp s;
    struct stat st;
    if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0)
        return s;
    s.m_exists = true;
    s.m_inode = static_cast<quint64>(st.st_ino);
    s.m_seconds = static_cast<qint64>(st.st_mtim.tv_sec);
    s.m_nanoseconds = static_cast<qint64>(st.st_mtim.tv_nsec);
    s.m_size = static_cast<qint64>(st.st_size);
    return s;
}
