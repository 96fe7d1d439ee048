#pragma once
// Two hosted machines in one test: a server whose program folder is shared
// as "ValdorinProgram" (a small server installation of the suite, written by
// hand: the suite's programs with their version, Workstation.ini naming the
// server's databases by its computer name, and the parts only a server
// runs), and a workstation, the current machine of the process, that has the
// server as a network neighbour and so reaches the share as
// "\\SERVER1\ValdorinProgram".

#include "VdTestSystemRoot.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class VdTestServerShare
{
public:
    // Builds both machines; isValid() tells whether that worked.
    explicit VdTestServerShare(const QString& version = QStringLiteral("6.4.0.16"));
    ~VdTestServerShare();

    bool isValid() const { return m_valid; }

    static QString serverName() { return QStringLiteral("SERVER1"); }
    static QString workstationName() { return QStringLiteral("WORKSTATION1"); }
    // The share as the workstation names it.
    static QString share() { return QStringLiteral("\\\\SERVER1\\ValdorinProgram"); }
    // The shared folder on the server (a server Windows path).
    static QString serverProgram() { return QStringLiteral("C:\\Program Files\\ValdorinOffice\\Program"); }
    static QString filesDatabase() { return QStringLiteral("SERVER1/3051:C:\\ValdorinOffice\\Database\\Data\\Files.fdb"); }
    static QString mainDatabase() { return QStringLiteral("SERVER1/3051:C:\\ValdorinOffice\\Database\\Data\\Data1.fdb"); }

    // Files of the share a workstation receives, and the top-level ones
    // only the server keeps (relative, "\" separators).
    static QStringList workstationFiles();
    static QStringList serverOnlyFiles();

    // Runs `step` with the server as the current machine.
    void onServer(const std::function<void()>& step);
    // Writes a file of the server's share (relative path).
    bool writeOnServer(const QString& relative, const QByteArray& content);

    VdTestSystemRoot& server() { return *m_server; }
    VdTestSystemRoot& workstation() { return *m_workstation; }

private:
    bool buildServer(const QString& version);

    std::unique_ptr<VdTestSystemRoot> m_server;
    std::unique_ptr<VdTestSystemRoot> m_workstation;
    bool m_valid = false;
};
