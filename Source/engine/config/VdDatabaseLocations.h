#pragma once
// The database locations of a workstation configuration file
// ("Workstation.ini", "WorkstationDemo.ini"): [Directories] "Documents" and
// "Files", each a Firebird connection string "host:path" or a plain path.

#include <QString>

class QWidget;

class VdDatabaseLocations
{
public:
    // Reads both locations of the file (Windows path). When the file cannot be
    // read, a critical message box says so and the out-values stay as they
    // are; the result is then false.
    static bool readDatabaseLocations(QWidget* parent, const QString& iniPath, QString& documentsHost,
                                      QString& documentsPath, QString& filesHost, QString& filesPath);
};
