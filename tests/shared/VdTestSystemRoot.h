#pragma once
// A fresh hosted Windows machine for one test: a temporary folder named by
// VD_SYSTEM_ROOT, forgotten again when the fixture goes (its running
// services are stopped first, by process id; also when the test process
// ends by a signal, see VdTestHostedServers).

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class VdTestSystemRoot
{
public:
    VdTestSystemRoot();
    ~VdTestSystemRoot();

    bool isValid() const { return m_dir.isValid(); }
    // Host path of the system root.
    QString path() const { return m_dir.path() + QStringLiteral("/system"); }
    // Host path of a scratch folder beside the root (not part of the machine).
    QString scratch() const { return m_dir.path() + QStringLiteral("/scratch"); }

    // Host path of a Windows path on this machine.
    QString host(const QString& windowsPath) const;
    // The bytes of a file of the machine (Windows path); empty when unreadable.
    static QByteArray fileBytes(const QString& windowsPath);

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
