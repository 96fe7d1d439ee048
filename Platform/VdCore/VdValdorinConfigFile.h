#pragma once
// A configuration file of the suite ("Workstation.ini", "WorkstationDemo.ini"):
// the databases and the program-data folder of section [Directories]. A
// database path may carry a host and a colon ("srv/3051:D:\Db\Data1.fdb").
//
//   Documents  the main database          Files    the files database
//   System     the system database        AppData  the program-data folder

#include <QString>

class VdValdorinConfigFile
{
public:
    // Reads the file (a Windows path); false when it cannot be read.
    bool open(const QString& path);

    QString mainDbPath() const { return m_main; }
    QString filesDbPath() const { return m_files; }
    QString systemDbPath() const { return m_system; }
    QString appDataPath() const { return m_appData; }

private:
    QString m_main;
    QString m_files;
    QString m_system;
    QString m_appData;
};
