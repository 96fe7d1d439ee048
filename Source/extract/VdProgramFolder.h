#pragma once
// The folder the setup program runs from, as a Windows path of the hosted
// machine: the medium (Setup.dat, Setup.md5, the setup's own ini file) lies
// there. Tests and tools name another folder.

#include <QString>

class VdProgramFolder
{
public:
    static QString path();
    // An empty path goes back to the program's own folder.
    static void set(const QString& windowsPath);
};
