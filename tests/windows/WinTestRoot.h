#pragma once
// A fresh system root for one test case: a temporary folder named by
// VD_SYSTEM_ROOT, removed again at the end (its running services stopped).

#include "VdTestHostedServers.h"
#include "VdTestServices.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class WinTestRoot
{
public:
    WinTestRoot()
        : m_dir(std::make_unique<QTemporaryDir>())
    {
        qputenv("VD_SYSTEM_ROOT", m_dir->path().toUtf8());
        WinPath::reset();
        m_root = WinPath::systemRoot();
        VdTestHostedServers::watch(m_root);
    }
    ~WinTestRoot()
    {
        stopRunningServices();
        VdTestHostedServers::stop(m_root);
        VdTestHostedServers::unwatch(m_root);
        WinPath::reset();
    }

    QString root() const { return m_root; }
    QString driveC() const { return m_root + QStringLiteral("/drive_c"); }

    // Writes a file below drive C ("a/b.txt"), creating its folders.
    QString writeC(const QString& relative, const QByteArray& data) const
    {
        const QString path = driveC() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
        return path;
    }

    static QByteArray read(const QString& hostPath)
    {
        QFile f(hostPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

// Test entry point of a test that runs itself as a second process:
// "<test binary> --child <arguments>" calls `childFunction(arguments)` (an
// int function of a QStringList) instead of the test cases.
#define WIN_TEST_MAIN_WITH_CHILD(TestObject, childFunction)          \
    int main(int argc, char** argv)                                  \
    {                                                                \
        QCoreApplication app(argc, argv);                            \
        const QStringList args = app.arguments();                    \
        if (args.value(1) == QLatin1String("--child"))               \
            return childFunction(args.mid(2));                       \
        TestObject test;                                             \
        return QTest::qExec(&test, argc, argv);                      \
    }
