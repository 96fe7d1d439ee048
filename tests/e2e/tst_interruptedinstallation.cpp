// A first installation killed at a step - while the archives are unpacked,
// once its Firebird server runs, once its services exist - leaves an
// uninstall entry whose uninstaller (the setup program itself, in the
// program folder) removes it completely: the machine is as before, and no
// Firebird server of it runs on. The installation runs in a child process
// of this binary, which kills itself when the machine shows the step.

#include "VdInstaller.h"
#include "VdProgramStart.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "VdTestProcess.h"
#include "VdTestSystemRoot.h"
#include "VdTestWizard.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinServices.h"
#include "WinStandardTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

const QString kEntry =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
const VdTestWizard::Locations kLocations{QStringLiteral("C:\\ValdorinSuite"),
                                         QStringLiteral("C:\\Users\\Public\\Documents\\Valdorin"),
                                         QStringLiteral("C:\\ValdorinData")};

QByteArray hostFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the machine below the host folder `root` shows the step: read from
// its files only, so that the watching thread shares nothing with the run.
bool reached(const QString& root, const QString& step)
{
    if (step == QLatin1String("extraction")) {
        // Something of the archives besides the uninstaller put there first.
        return QDir(root + QStringLiteral("/drive_c/ValdorinSuite/Program")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size() > 1;
    }
    if (step == QLatin1String("firebird")) {
        static const QRegularExpression running(QStringLiteral("^Firebird\\w*=running \\d+"),
                                                QRegularExpression::MultilineOption);
        return running.match(QString::fromUtf8(hostFile(root + QStringLiteral("/machine.ini")))).hasMatch();
    }
    // The last of the four services.
    return hostFile(root + QStringLiteral("/system.reg")).contains("\\Services\\ValdorinMobileAgent]");
}

// The values of a registry export, each as "[key] value line". Keys without
// values are left out: the uninstall key, the services key and their like
// are on every Windows machine. So is the runtime package that the Firebird
// server needs once it was installed: the machine's, for every program that
// installs it, and no installation removes it.
QStringList registryValues(const QString& exportText)
{
    QStringList values;
    QString key;
    for (const QString& line : exportText.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            key = line;
        else if (!line.trimmed().isEmpty() && !key.isEmpty()
                 && !key.contains(QLatin1String("\\Uninstall\\vccrt8_win32]"), Qt::CaseInsensitive))
            values << key + QLatin1Char(' ') + line;
    }
    return values;
}

// "--child install <step>": a first installation against VD_SYSTEM_ROOT
// from the medium C:\Media, killed as soon as the step is reached. Exit code
// 3 when the installation went by without reaching it.
int runChild(const QStringList& arguments)
{
    if (arguments.value(0) != QLatin1String("install"))
        return 100;
    WinStandardTools::registerAll();
    VdProgramStart::setProgramFolder(QStringLiteral("C:\\Media"));
    const QString root = QString::fromLocal8Bit(qgetenv("VD_SYSTEM_ROOT"));
    const QString step = arguments.value(1);
    std::thread([root, step] {
        while (!reached(root, step))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::kill(::getpid(), SIGKILL);
    }).detach();
    auto w = VdTestWizard::startWizard(VdSetupInstall);
    if (!w)
        return 2;
    VdTestWizard::clickThroughInstallation(*w, kLocations);
    QTest::qWaitFor([&w] { return w->currentPage() == w->page(VdPagePlugIn); }, 120000);
    // What the step left stays on the machine: a watcher held up by a busy
    // host still sees it.
    QTest::qWaitFor([] { return false; }, 30000);
    return 3;
}

} // namespace

class TestInterruptedInstallation : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    VdTestWizard::Payload m_payload;

    QMap<QString, QByteArray> driveC() const { return VdTestWizard::treeOf(m_root->path() + QStringLiteral("/drive_c")); }

private Q_SLOTS:
    void initTestCase()
    {
        WinStandardTools::registerAll();
        QVERIFY(m_payload.prepare());
    }

    void init()
    {
        if (!VdTestNetwork::firebirdServerAvailable())
            QSKIP("Debian's Firebird server is not installed");
        m_root = std::make_unique<VdTestSystemRoot>();
        QVERIFY(VdTestWizard::prepareMachine(m_payload));
    }

    void cleanup()
    {
        VdTestWizard::finishRun();
        m_root.reset();
    }

    void killedInstallationIsRemovedByItsUninstaller_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("during extraction") << "extraction";
        QTest::newRow("Firebird server started") << "firebird";
        QTest::newRow("services created") << "services";
    }

    void killedInstallationIsRemovedByItsUninstaller()
    {
        QFETCH(QString, step);
        const QMap<QString, QByteArray> treeBefore = driveC();
        const QStringList registryBefore = registryValues(WinRegistry::exportText());
        const QStringList servicesBefore = WinServices::names();

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VD_SYSTEM_ROOT"), m_root->path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("install"), step});
        QVERIFY(child.waitForFinished(240000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);   // killed at the step

        // The entry names the setup program as its uninstaller, runnable
        // where the entry says, with the entry's name.
        const auto command = WinRegistry::value(kEntry, QStringLiteral("UninstallString"));
        QVERIFY(command);
        const QString uninstaller = command->data.toString().section(QLatin1Char('"'), 1, 1);
        QCOMPARE(command->data.toString(), QStringLiteral("\"%1\" /GUID=ValdorinOffice").arg(uninstaller));
        QVERIFY(QFileInfo(WinPath::toHost(uninstaller)).isExecutable());
        QCOMPARE(hostFile(WinPath::toHost(uninstaller)), hostFile(QCoreApplication::applicationFilePath()));

        QList<qint64> servers;
        for (const QString& name : WinServices::names())
            if (name.startsWith(QLatin1String("Firebird")) && WinServices::processId(name) > 0)
                servers << WinServices::processId(name);
        if (step != QLatin1String("extraction"))
            QVERIFY(!servers.isEmpty());

        auto w = VdTestWizard::uninstall(QStringLiteral("ValdorinOffice"), true);
        QVERIFY(w);
        QCOMPARE(w->currentPage(), w->page(VdPageFinish));

        for (qint64 pid : std::as_const(servers))
            QVERIFY2(VdTestProcess::waitForEnd(pid), qPrintable(QString::number(pid)));
        QCOMPARE(WinServices::names(), servicesBefore);
        const QStringList registryAfter = registryValues(WinRegistry::exportText());
        QStringList changed;
        for (const QString& line : registryAfter)
            if (!registryBefore.contains(line))
                changed << QStringLiteral("+ ") + line;
        for (const QString& line : registryBefore)
            if (!registryAfter.contains(line))
                changed << QStringLiteral("- ") + line;
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
        const QMap<QString, QByteArray> treeAfter = driveC();
        QStringList files;
        for (auto it = treeAfter.cbegin(); it != treeAfter.cend(); ++it)
            if (!treeBefore.contains(it.key()) || treeBefore.value(it.key()) != it.value())
                files << QStringLiteral("+ ") + it.key();
        for (auto it = treeBefore.cbegin(); it != treeBefore.cend(); ++it)
            if (!treeAfter.contains(it.key()))
                files << QStringLiteral("- ") + it.key();
        QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char('\n'))));
    }
};

VD_TEST_MAIN_WITH_CHILD(TestInterruptedInstallation, runChild)
#include "tst_interruptedinstallation.moc"
