// The mapping between Windows paths and host paths of the hosted machine.

#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinShares.h"
#include "WinSystem.h"
#include "WinTestRoot.h"

#include <QFile>
#include <QtConcurrent>
#include <QtTest>

// Every row runs on a machine of its own with drive C:, a drive D: behind a link, a share and a
// neighbour machine. Expected paths are written with placeholders, because the temporary folders
// have new names each time.
class TestWinPath : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void defaultRootBelowHome();

    void toHost_data();
    void toHost();
    void toWindows_data();
    void toWindows();
    void ownFolderHasWindowsPath();

    void pathText_data();
    void pathText();

    void lookupFollowsChanges_data();
    void lookupFollowsChanges();

    void concurrentMapping();

private:
    QString expand(QString text) const;

    std::unique_ptr<WinTestRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_hostFolders;   // drive D: and a neighbour machine
};

void TestWinPath::init()
{
    m_root = std::make_unique<WinTestRoot>();
    m_hostFolders = std::make_unique<QTemporaryDir>();
    // Drive D: lies outside the root, so it can be reached only through its link in dosdevices.
    // The mixed case of Data is what the row with d:\DATA has to find.
    const QString d = m_hostFolders->path() + QStringLiteral("/ddrive");
    QVERIFY(QDir().mkpath(d + QStringLiteral("/Data")));
    QVERIFY(QFile::link(d, m_root->root() + QStringLiteral("/dosdevices/d:")));

    // A neighbour machine "SERVER" with the share "ValdorinData" -> C:\Suite\Data.
    const QString server = m_hostFolders->path() + QStringLiteral("/server");
    QVERIFY(QDir().mkpath(server + QStringLiteral("/drive_c/Suite/Data")));
    // The neighbour is entered in this machine's own state, as a computer name with the root
    // folder it stands for. This must happen before the root is switched below.
    QVERIFY(WinMachineState::setValue(QStringLiteral("Network"), QStringLiteral("SERVER"), server));
    {
        // WinShares::add() works on the current machine, so the neighbour is made current for one
        // call. Each change of the variable needs a reset(), or WinPath could go on with the root
        // it had before.
        qputenv("VD_SYSTEM_ROOT", server.toUtf8());
        WinPath::reset();
        QVERIFY(WinShares::add(QStringLiteral("ValdorinData"), QStringLiteral("C:\\Suite\\Data")));
        qputenv("VD_SYSTEM_ROOT", m_root->root().toUtf8());
        WinPath::reset();
    }
    // From here on the test's own root is current again. The name and the share Prog belong to it,
    // and concurrentMapping() counts on Prog being its only share at the start.
    WinSystem::setComputerName(QStringLiteral("WORKSTATION1"));
    QVERIFY(WinShares::add(QStringLiteral("Prog"), QStringLiteral("C:\\Program Files"), QStringLiteral("r")));
}

void TestWinPath::cleanup()
{
    m_root.reset();
    m_hostFolders.reset();
}

// Text without a placeholder comes back unchanged. An empty expectation therefore stays empty,
// which in the rows of toHost() means that there is no host path.
QString TestWinPath::expand(QString text) const
{
    text.replace(QStringLiteral("@ROOT@"), m_root->root());
    text.replace(QStringLiteral("@HOST@"), m_hostFolders->path());
    return text;
}

void TestWinPath::layout_data()
{
    QTest::addColumn<QString>("folder");
    for (const char* f : {"Program Files", "ProgramData", "Users/Public/Desktop", "Users/Public/Documents",
                          "ProgramData/Microsoft/Windows/Start Menu/Programs", "Users/Administrator/Desktop",
                          "Users/Administrator/AppData/Roaming", "Windows", "Windows/Temp", "Windows/System32"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

// The test does not make these folders itself; they must be there as soon as the root is set up.
void TestWinPath::layout()
{
    QFETCH(QString, folder);
    QVERIFY(QFileInfo(m_root->driveC() + u'/' + folder).isDir());
    QVERIFY(QFileInfo(m_root->root() + QStringLiteral("/dosdevices")).isDir());
}

void TestWinPath::defaultRootBelowHome()
{
    // A temporary home keeps the test from creating a system root in the user's real one.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // With the variable gone, the root has to come from HOME. systemRoot() must also build the
    // folders there, as the last check looks for Windows/Temp.
    qunsetenv("VD_SYSTEM_ROOT");
    WinPath::reset();
    const QString root = WinPath::systemRoot();
    // The environment is put back before the first check. A failing check returns at once and
    // would leave HOME pointing to a folder that is deleted on return.
    qputenv("HOME", oldHome);
    qputenv("VD_SYSTEM_ROOT", m_root->root().toUtf8());
    WinPath::reset();
    QCOMPARE(root, home.path() + QStringLiteral("/.vd-system-root"));
    QVERIFY(QFileInfo(root + QStringLiteral("/drive_c/Windows/Temp")).isDir());
}

void TestWinPath::toHost_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("host");
    QTest::newRow("existing") << "C:\\Program Files\\Suite" << "@ROOT@/drive_c/Program Files/Suite";
    // Parts that exist take the spelling of the host, so PROGRAM files becomes Program Files. From
    // the first missing part on, the spelling given is kept: NewOne/x.TXT.
    QTest::newRow("case of existing kept, new kept") << "c:/PROGRAM files/NewOne\\x.TXT"
                                                     << "@ROOT@/drive_c/Program Files/NewOne/x.TXT";
    QTest::newRow("drive root") << "C:\\" << "@ROOT@/drive_c";
    QTest::newRow("bare drive") << "c:" << "@ROOT@/drive_c";
    // The first dot-dot takes back a, the other two find themselves at the drive root and do
    // nothing, so Windows is left. The folder a need not exist for this.
    QTest::newRow("dot-dot stays on drive") << "C:\\a\\..\\..\\..\\Windows" << "@ROOT@/drive_c/Windows";
    QTest::newRow("double separators") << "C:\\\\Windows\\\\Temp\\" << "@ROOT@/drive_c/Windows/Temp";
    QTest::newRow("Z is host root") << "Z:\\tmp" << "/tmp";
    QTest::newRow("Z root") << "Z:\\" << "/";
    QTest::newRow("D through dosdevices") << "d:\\DATA\\f.txt" << "@HOST@/ddrive/Data/f.txt";
    QTest::newRow("relative") << "Suite\\x" << "";
    // Without a separator after the colon the path depends on a current folder of the drive, so it
    // counts as relative and has no host path.
    QTest::newRow("drive relative") << "C:Suite" << "";
    QTest::newRow("unknown drive") << "Q:\\x" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("share by computer name") << "\\\\workstation1\\prog\\Suite" << "@ROOT@/drive_c/Program Files/Suite";
    QTest::newRow("share by localhost") << "\\\\localhost\\Prog" << "@ROOT@/drive_c/Program Files";
    QTest::newRow("share by loopback") << "//127.0.0.1/PROG/x" << "@ROOT@/drive_c/Program Files/x";
    // The share is the top here: both dot-dots are spent at its root, and Windows is looked for
    // below Program Files, not on drive C:.
    QTest::newRow("dot-dot stays in share") << "\\\\localhost\\Prog\\..\\..\\Windows" << "@ROOT@/drive_c/Program Files/Windows";
    QTest::newRow("unknown share") << "\\\\WORKSTATION1\\Missing\\x" << "";
    QTest::newRow("host only") << "\\\\WORKSTATION1" << "";
    QTest::newRow("unknown host") << "\\\\ELSEWHERE\\Prog" << "";
    // The share leads to C:\Suite\Data of the neighbour, so the path must end in the neighbour's
    // drive_c and not in this machine's.
    QTest::newRow("neighbour share") << "\\\\server\\valdorindata\\Data1.fdb" << "@HOST@/server/drive_c/Suite/Data/Data1.fdb";
    // Prog is shared on this machine only. A share the neighbour does not have must fail and not
    // be looked up locally.
    QTest::newRow("neighbour lacks local share") << "\\\\SERVER\\Prog" << "";
}

void TestWinPath::toHost()
{
    QFETCH(QString, windows);
    QFETCH(QString, host);
    QCOMPARE(WinPath::toHost(windows), expand(host));
}

void TestWinPath::toWindows_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("windows");
    QTest::newRow("below C") << "@ROOT@/drive_c/Program Files/Suite" << "C:\\Program Files\\Suite";
    QTest::newRow("C root") << "@ROOT@/drive_c" << "C:\\";
    // The host path names the folder behind the link, not the link. Z: would cover it too, but the
    // drive that leads there more closely wins.
    QTest::newRow("below link target") << "@HOST@/ddrive/Data/x" << "D:\\Data\\x";
    QTest::newRow("through the link") << "@ROOT@/dosdevices/d:/Data" << "D:\\Data";
    QTest::newRow("elsewhere") << "/work/build/bin" << "Z:\\work\\build\\bin";
    QTest::newRow("host root") << "/" << "Z:\\";
    // The name begins with drive_c without lying below it, so comparing the beginning of the text
    // is not enough; the match must end at a separator.
    QTest::newRow("beside drive_c") << "@ROOT@/drive_cx" << "Z:@ROOT@\\drive_cx";
}

void TestWinPath::toWindows()
{
    QFETCH(QString, host);
    QFETCH(QString, windows);
    QString expected = expand(windows);
    // The placeholder brings in host separators. With a root of /tmp/r the text is
    // Z:/tmp/r\drive_cx at first and Z:\tmp\r\drive_cx after this step.
    if (expected.startsWith(QLatin1String("Z:")))
        expected = QStringLiteral("Z:") + expected.mid(2).replace(u'/', u'\\');
    QCOMPARE(WinPath::toWindows(expand(host)), expected);
    // The way back is checked for paths that exist, as canonicalFilePath() is empty for missing
    // ones and would compare equal for nothing. Canonical paths are needed because D: can be
    // written through the link or through its target.
    if (QFileInfo::exists(expand(host)) && !expected.startsWith(QLatin1String("Z:")))
        QCOMPARE(QFileInfo(WinPath::toHost(expected)).canonicalFilePath(),
                 QFileInfo(expand(host)).canonicalFilePath());
}

void TestWinPath::ownFolderHasWindowsPath()
{
    const QString own = QCoreApplication::applicationDirPath();
    const QString windows = WinPath::toWindows(own);
    QVERIFY(windows.startsWith(QLatin1String("Z:\\")));
    // The round trip must give the same text again, letter case included.
    QCOMPARE(WinPath::toHost(windows), own);
}

// These functions work on the text of a path, so the files named need not exist. The second column
// is used by join and same, and truth values are compared as text to fit the one column for
// results.
void TestWinPath::pathText_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");

    QTest::newRow("clean slashes") << "clean" << "C:/a//b/" << "" << "C:\\a\\b";
    QTest::newRow("clean drive root") << "clean" << "C:" << "" << "C:\\";
    // The single dot is dropped, and b is cancelled by the dot-dot after it, which leaves C:\a\c.
    QTest::newRow("clean dots") << "clean" << "C:\\a\\.\\b\\..\\c" << "" << "C:\\a\\c";
    QTest::newRow("clean unc") << "clean" << "//Host/Share/x/" << "" << "\\\\Host\\Share\\x";
    // A dot-dot at the start of a relative path has nothing to cancel, so it has to stay.
    QTest::newRow("clean relative dots kept") << "clean" << "..\\a\\.\\b" << "" << "..\\a\\b";
    QTest::newRow("parent file") << "parent" << "C:\\a\\b.txt" << "" << "C:\\a";
    QTest::newRow("parent top folder") << "parent" << "C:\\a" << "" << "C:\\";
    // A drive root is its own parent, as is a share below, while a single relative name has an
    // empty one. A loop that climbs by parent() must stop at both.
    QTest::newRow("parent root") << "parent" << "C:\\" << "" << "C:\\";
    QTest::newRow("parent unc") << "parent" << "\\\\H\\S\\x" << "" << "\\\\H\\S";
    QTest::newRow("parent share") << "parent" << "\\\\H\\S" << "" << "\\\\H\\S";
    QTest::newRow("parent relative") << "parent" << "a" << "" << "";
    QTest::newRow("fileName") << "fileName" << "C:\\a\\b.txt" << "" << "b.txt";
    QTest::newRow("fileName trailing") << "fileName" << "C:\\a\\dir\\" << "" << "dir";
    QTest::newRow("fileName root") << "fileName" << "C:\\" << "" << "";
    QTest::newRow("root drive") << "root" << "c:\\a\\b" << "" << "c:\\";
    // The root of a share ends in a separator, unlike the parent of a path in it, and both keep
    // the letter case given.
    QTest::newRow("root unc") << "root" << "\\\\HOST\\Share\\x" << "" << "\\\\HOST\\Share\\";
    QTest::newRow("root relative") << "root" << "a\\b" << "" << "";
    QTest::newRow("join plain") << "join" << "C:\\a" << "b" << "C:\\a\\b";
    // However many separators meet at the seam, one is left.
    QTest::newRow("join both separators") << "join" << "C:\\a\\" << "\\b\\c" << "C:\\a\\b\\c";
    QTest::newRow("join drive root") << "join" << "C:\\" << "x" << "C:\\x";
    QTest::newRow("join forward slashes") << "join" << "C:/a/" << "b/c" << "C:\\a\\b\\c";
    QTest::newRow("absolute drive") << "isAbsolute" << "C:\\x" << "" << "true";
    QTest::newRow("absolute forward") << "isAbsolute" << "c:/x" << "" << "true";
    QTest::newRow("absolute unc") << "isAbsolute" << "\\\\host\\share\\x" << "" << "true";
    QTest::newRow("not absolute relative") << "isAbsolute" << "x\\y" << "" << "false";
    QTest::newRow("not absolute drive relative") << "isAbsolute" << "C:x" << "" << "false";
    QTest::newRow("not absolute rooted") << "isAbsolute" << "\\x" << "" << "false";
    QTest::newRow("same case") << "same" << "C:\\Program Files" << "c:/program files/" << "true";
    QTest::newRow("same dots") << "same" << "C:\\a\\..\\b" << "C:\\b" << "true";
    // Whole names are compared: a beginning in common does not make two paths the same.
    QTest::newRow("not same") << "same" << "C:\\a" << "C:\\ab" << "false";
}

void TestWinPath::pathText()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    QString actual;
    // A name without a branch ends in QFAIL, so a misspelled row cannot pass unnoticed.
    if (function == QLatin1String("clean")) actual = WinPath::clean(input);
    else if (function == QLatin1String("parent")) actual = WinPath::parent(input);
    else if (function == QLatin1String("fileName")) actual = WinPath::fileName(input);
    else if (function == QLatin1String("root")) actual = WinPath::root(input);
    else if (function == QLatin1String("join")) actual = WinPath::join(input, second);
    else if (function == QLatin1String("isAbsolute")) actual = b(WinPath::isAbsolute(input));
    else if (function == QLatin1String("same")) actual = b(WinPath::same(input, second));
    else QFAIL("unknown function");
    QCOMPARE(actual, expected);
}

void TestWinPath::lookupFollowsChanges_data()
{
    // Steps: "host-dir R", "host-file R", "host-remove R", "host-tree R" change
    // drive C: on the host behind the program's back; "dir W" and "file W"
    // create through the hosted machine; "map W R" maps the Windows path W
    // and expects the host path R below drive C:.
    QTest::addColumn<QStringList>("steps");

    // The first map finds no file and returns the name as asked. That answer must not be
    // remembered once FILE.TXT appears, or the existing file would be missed.
    QTest::newRow("a variant made by another process is found")
        << QStringList{"host-dir Data", "map C:\\Data\\file.txt Data/file.txt", "host-file Data/FILE.TXT",
                       "map C:\\Data\\file.txt Data/FILE.TXT", "map c:\\data\\File.Txt Data/FILE.TXT"};
    // With the file gone, its old spelling must go too: the result takes old.txt from the request,
    // while Data still comes from the folder on the host.
    QTest::newRow("a file removed by another process is gone")
        << QStringList{"host-dir Data", "host-file Data/Old.txt", "map C:\\data\\old.txt Data/Old.txt",
                       "host-remove Data/Old.txt", "map C:\\data\\old.txt Data/old.txt"};
    // Sub is removed and made again as SUB with a file in other case, so nothing known about the
    // old folder may be used for the new one.
    QTest::newRow("a folder made anew is listed anew")
        << QStringList{"host-dir Data/Sub", "host-file Data/Sub/A.txt", "map C:\\Data\\sub\\a.txt Data/Sub/A.txt",
                       "host-tree Data/Sub", "host-dir Data/SUB", "host-file Data/SUB/a.TXT",
                       "map C:\\Data\\sub\\a.txt Data/SUB/a.TXT"};
    // The first map looks into Data before New exists. Creations after that must be found in any
    // case, and each new name keeps the spelling of its first creation: New and Deep, though later
    // steps write NEW and deep.
    QTest::newRow("the program's own creations are found without regard to case")
        << QStringList{"host-dir Data", "map C:\\Data\\x Data/x", "dir C:\\data\\New\\Deep",
                       "file C:\\DATA\\new\\Report.txt", "file C:\\Data\\NEW\\deep\\b.txt",
                       "map C:\\DATA\\NEW\\REPORT.TXT Data/New/Report.txt",
                       "map c:\\data\\new\\DEEP\\B.TXT Data/New/Deep/b.txt",
                       "map C:\\Data\\New\\c.txt Data/New/c.txt"};
}

void TestWinPath::lookupFollowsChanges()
{
    QFETCH(QStringList, steps);
    const QString c = m_root->driveC() + QLatin1Char('/');
    for (const QString& step : steps) {
        // Steps are split at blanks, so the paths in the rows must not contain any.
        const QStringList words = step.split(QLatin1Char(' '));
        const QString& verb = words.at(0);
        if (verb == QLatin1String("host-dir")) {
            QVERIFY(QDir().mkpath(c + words.at(1)));
        } else if (verb == QLatin1String("host-file")) {
            // Opening for writing creates an empty file, and the end of the branch closes it
            // before the next step.
            QFile file(c + words.at(1));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (verb == QLatin1String("host-remove")) {
            QVERIFY(QFile::remove(c + words.at(1)));
        } else if (verb == QLatin1String("host-tree")) {
            QVERIFY(QDir(c + words.at(1)).removeRecursively());
        } else if (verb == QLatin1String("dir")) {
            QVERIFY(WinFileSystem::createDirectory(words.at(1)));
        } else if (verb == QLatin1String("file")) {
            QFile file;
            QVERIFY2(WinFileSystem::createFile(words.at(1), file), qPrintable(step));
        } else {
            // What is none of the verbs above has to be map. A misspelled verb fails here with its
            // name in the message.
            QCOMPARE(verb, QStringLiteral("map"));
            QCOMPARE(WinPath::toHost(words.at(1)), c + words.at(2));
        }
    }
}

void TestWinPath::concurrentMapping()
{
    // Mapping through the share table while other threads add shares.
    QList<int> jobs;
    // Of the 16 jobs those numbered 0, 4, 8 and 12 add shares; the other twelve map a path through
    // Prog meanwhile.
    for (int i = 0; i < 16; ++i)
        jobs.append(i);
    const QString expected = m_root->driveC() + QStringLiteral("/Program Files/x");
    // The workers report a truth value and the checks follow on the test's own thread.
    // blockingMapped() returns after the last job, so what the lambda holds by reference outlives
    // its use.
    const QList<bool> results = QtConcurrent::blockingMapped(jobs, [&](int i) {
        bool ok = true;
        for (int n = 0; n < 10; ++n) {
            // The call stands before ok in each condition, so all ten rounds run even after one
            // has failed.
            if (i % 4 == 0)
                ok = WinShares::add(QStringLiteral("S%1_%2").arg(i).arg(n), QStringLiteral("C:\\Windows")) && ok;
            else
                ok = WinPath::toHost(QStringLiteral("\\\\localhost\\Prog\\x")) == expected && ok;
        }
        return ok;
    });
    QVERIFY(!results.contains(false));
    // Prog from init() and ten shares from each of four jobs make 41. Fewer would mean that one
    // thread's addition overwrote another's.
    QCOMPARE(WinShares::names().size(), 1 + 4 * 10);
}

// No display is needed, but an application object is: ownFolderHasWindowsPath() asks it for the
// folder of the program.
QTEST_GUILESS_MAIN(TestWinPath)
#include "tst_winpath.moc"
