#pragma once
// Identifies one version of a file: its inode, modification time in
// nanoseconds and size. State files are replaced by atomic renames, so a new
// version always has a new stamp, and readers can keep what they parsed.

#include <QString>

class WinFileStamp
{
public:
    static WinFileStamp of(const QString& hostPath);

    bool exists() const { return m_exists; }
    bool operator==(const WinFileStamp& o) const
    {
        return m_exists == o.m_exists && m_inode == o.m_inode && m_seconds == o.m_seconds
            && m_nanoseconds == o.m_nanoseconds && m_size == o.m_size;
    }
    bool operator!=(const WinFileStamp& o) const { return !(*this == o); }

private:
    bool m_exists = false;
    quint64 m_inode = 0;
    qint64 m_seconds = 0;
    qint64 m_nanoseconds = 0;
    qint64 m_size = 0;
};
