// Files of the hosted machine: files in use, fresh creation without following
// links, atomic writes, renames, the guards of tree removal and the access
// lists that go with a removed folder.

#include "WinAccessRights.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinTestRoot.h"

#include <QProcess>
#include <QtTest>

namespace {

// Helper mode of this binary: "--child mark <windows path>" marks a file as
// in use from another process.
int runChild(const QStringList& args)
{
    // value(0) gives an empty string when no argument came, so a bare "--child" ends in the last
    // return and not in an access out of range.
    if (args.value(0) == QLatin1String("mark")) {
        WinFileSystem::setInUse(args.value(1), true);
        // The exit code tells the parent whether the mark is visible in the child itself. An
        // unknown command gives 3, so it is not mistaken for a mark that failed.
        return WinFileSystem::isInUse(args.value(1)) ? 0 : 1;
    }
    return 3;
}

} // namespace

// Tests WinFileSystem from both sides: files are mostly laid out through host paths with writeC(),
// changed through Windows paths, and read back on the host, so an error in the path mapping cannot
// hide itself. Windows paths are often given in another case than the files on disk, since the
// lookup must ignore case. m_root is the only state shared by the tests and is new for each data
// row.
class TestWinFileSystem : public QObject
{
    Q_OBJECT

private slots:
    // The constructor points VD_SYSTEM_ROOT at a new folder and resets WinPath, so drive C starts
    // without files of the test before.
    void init() { m_root = std::make_unique<WinTestRoot>(); }
    // Destroys the root before the next init() builds another, so the old one stops its services
    // and resets WinPath before VD_SYSTEM_ROOT changes.
    void cleanup() { m_root.reset(); }

    void fileInUse_data();
    void fileInUse();
    void inUseMarkedByAnotherProcess();
    void renameCarriesTheMark();
    void createFileDoesNotFollowLinks();
    void createFileStartsEmpty();
    void writeAtomic();
    void renameRules_data();
    void renameRules();
    void copyKeepsModeAndTime();
    void removeTreeGuards_data();
    void removeTreeGuards();
    void entriesSortedWithoutCase();
    void unmappablePathsFail();
    void removalForgetsAccessLists_data();
    void removalForgetsAccessLists();

private:
    std::unique_ptr<WinTestRoot> m_root;
};

void TestWinFileSystem::fileInUse_data()
{
    // "operation" chooses the call in fileInUse(). What would change or delete the content of a
    // marked file must fail; reading it and renaming it must work.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("remove") << "remove" << false;
    QTest::newRow("overwrite by copy") << "copy" << false;
    QTest::newRow("atomic write") << "write" << false;
    QTest::newRow("create fresh") << "create" << false;
    QTest::newRow("remove the folder tree") << "removeTree" << false;
    QTest::newRow("read") << "read" << true;
    QTest::newRow("rename") << "rename" << true;
}

void TestWinFileSystem::fileInUse()
{
    QFETCH(QString, operation);
    QFETCH(bool, succeeds);
    const QString file = m_root->writeC(QStringLiteral("Suite/Program/VdCore.dll"), "old");
    m_root->writeC(QStringLiteral("Suite/Program/other.txt"), "other");
    m_root->writeC(QStringLiteral("new.dll"), "new");
    // The mark is set with the spelling on disk and all calls use this one, so a mark kept by
    // exact spelling would be missed.
    const QString path = QStringLiteral("C:\\suite\\program\\vdcore.DLL");
    WinFileSystem::setInUse(QStringLiteral("C:\\Suite\\Program\\VdCore.dll"), true);
    QVERIFY(WinFileSystem::isInUse(path));

    // Starts false, so a row whose name matches no branch could not pass as a success.
    bool ok = false;
    QFile f;
    QByteArray data;
    if (operation == QLatin1String("remove")) ok = WinFileSystem::removeFile(path);
    else if (operation == QLatin1String("copy")) ok = WinFileSystem::copyFile(QStringLiteral("C:\\new.dll"), path, true);
    else if (operation == QLatin1String("write")) ok = WinFileSystem::writeFileAtomic(path, "new");
    else if (operation == QLatin1String("create")) ok = WinFileSystem::createFile(path, f);
    else if (operation == QLatin1String("removeTree")) ok = WinFileSystem::removeTree(QStringLiteral("C:\\Suite"));
    else if (operation == QLatin1String("read")) ok = WinFileSystem::readFile(path, data) && data == "old";
    else if (operation == QLatin1String("rename")) ok = WinFileSystem::rename(path, QStringLiteral("C:\\Suite\\Program\\VdCore.dll.old"));
    QCOMPARE(ok, succeeds);
    if (!succeeds) {
        QVERIFY(WinFileSystem::lastError().contains(QLatin1String("being used by another process")));
        // A refused call must not have touched the content first; "create" and "write", for
        // instance, must refuse before they empty or replace the file.
        QCOMPARE(WinTestRoot::read(file), QByteArray("old"));
        // Matters for removeTree: the whole tree has to be checked for marked files before the
        // first one is deleted, or other.txt could be gone although the call failed.
        QVERIFY(QFile::exists(m_root->driveC() + QStringLiteral("/Suite/Program/other.txt")));  // nothing half removed
        // createFile() must not hand back an open file when it fails; the other operations never
        // use f.
        QVERIFY(!f.isOpen());
    }
}

void TestWinFileSystem::inUseMarkedByAnotherProcess()
{
    m_root->writeC(QStringLiteral("Suite/a.exe"), "x");
    QProcess child;
    // The child inherits VD_SYSTEM_ROOT, so its C: is the same folder as here. The upper-case path
    // must end up on the same mark as Suite/a.exe.
    child.start(QCoreApplication::applicationFilePath(), {"--child", "mark", "C:\\SUITE\\A.EXE"});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // The child has ended by now, so the mark must be kept outside the process that set it and
    // outlive it.
    QVERIFY(WinFileSystem::isInUse(QStringLiteral("C:\\Suite\\a.exe")));
    QVERIFY(!WinFileSystem::removeFile(QStringLiteral("C:\\Suite\\a.exe")));
    // Any process may clear the mark, not just the one that set it; only then does the removal
    // succeed.
    WinFileSystem::setInUse(QStringLiteral("C:\\Suite\\a.exe"), false);
    QVERIFY(WinFileSystem::removeFile(QStringLiteral("C:\\Suite\\a.exe")));
}

void TestWinFileSystem::renameCarriesTheMark()
{
    m_root->writeC(QStringLiteral("Suite/bin/fb.dll"), "x");
    WinFileSystem::setInUse(QStringLiteral("C:\\Suite\\bin\\fb.dll"), true);
    QVERIFY(WinFileSystem::rename(QStringLiteral("C:\\Suite\\bin\\fb.dll"), QStringLiteral("C:\\Suite\\bin\\fb.dll.del")));
    // The mark follows the file to its new name and leaves the old one free. That allows a file in
    // use to be replaced: move it aside, then write a new one under the old name.
    QVERIFY(WinFileSystem::isInUse(QStringLiteral("C:\\Suite\\bin\\fb.dll.del")));
    QVERIFY(!WinFileSystem::isInUse(QStringLiteral("C:\\Suite\\bin\\fb.dll")));
    QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\bin\\fb.dll"), "new"));
    // A folder move takes the marks of its files along.
    QVERIFY(WinFileSystem::rename(QStringLiteral("C:\\Suite\\bin"), QStringLiteral("C:\\Suite\\bin2")));
    // fb.dll.del was marked under bin, and the folder was renamed without naming the file, so the
    // marks below a moved folder must be carried over to bin2.
    QVERIFY(WinFileSystem::isInUse(QStringLiteral("C:\\Suite\\bin2\\fb.dll.del")));
    QVERIFY(!WinFileSystem::removeFile(QStringLiteral("C:\\Suite\\bin2\\fb.dll.del")));
}

void TestWinFileSystem::createFileDoesNotFollowLinks()
{
    // Lies outside the system root, so a write through the link would leave the hosted machine.
    QTemporaryDir outside;
    const QString victim = outside.path() + QStringLiteral("/victim.txt");
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("precious");
    v.close();
    // QFile::link() does not create missing folders, so Suite has to exist first.
    QDir().mkpath(m_root->driveC() + QStringLiteral("/Suite"));
    const QString link = m_root->driveC() + QStringLiteral("/Suite/log.txt");
    QVERIFY(QFile::link(victim, link));

    QFile f;
    QVERIFY(WinFileSystem::createFile(QStringLiteral("C:\\Suite\\log.txt"), f));
    QVERIFY(f.isOpen());
    f.write("written");
    f.close();
    // Opening the link in the usual way would have emptied this file. The link itself must be
    // replaced by a plain file, and "written" must go there.
    QCOMPARE(WinTestRoot::read(victim), QByteArray("precious"));
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(WinTestRoot::read(link), QByteArray("written"));
}

void TestWinFileSystem::createFileStartsEmpty()
{
    const QString host = m_root->writeC(QStringLiteral("Suite/x.ini"), "a long old content");
    QFile f;
    // The spelling differs from the disk in folder and name, yet the file opened must be the
    // existing x.ini and not a second file X.INI beside it.
    QVERIFY(WinFileSystem::createFile(QStringLiteral("c:\\suite\\X.INI"), f));
    QCOMPARE(QFileInfo(f.fileName()).absoluteFilePath(), host);
    f.write("new");
    f.close();
    // Without truncation the first three characters alone would change and the file would read
    // "newong old content".
    QCOMPARE(WinTestRoot::read(host), QByteArray("new"));
    // No parent folder: fails, as on Windows.
    QVERIFY(!WinFileSystem::createFile(QStringLiteral("C:\\Missing\\x.ini"), f));
    QVERIFY(!f.isOpen());
    QVERIFY(!WinFileSystem::lastError().isEmpty());
}

void TestWinFileSystem::writeAtomic()
{
    QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\AppData\\Ini")));
    QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\AppData\\Ini\\a.ini"), "one"));
    // Same file in another spelling: it must replace a.ini and keep the name on disk, which the
    // list of entries below shows.
    QVERIFY(WinFileSystem::writeFileAtomic(QStringLiteral("C:\\SUITE\\appdata\\ini\\A.ini"), "two"));
    // Hidden entries are included, so a temporary file left behind by the two writes would show
    // up, whether its name starts with a dot or not.
    QCOMPARE(WinFileSystem::entries(QStringLiteral("C:\\Suite\\AppData\\Ini"), WinFileSystem::All, true),
             QStringList{"a.ini"});
    QByteArray data;
    QVERIFY(WinFileSystem::readFile(QStringLiteral("C:\\Suite\\AppData\\Ini\\a.ini"), data));
    QCOMPARE(data, QByteArray("two"));
    // Three bytes for "two". The missing b.ini gives -1, which keeps it apart from an empty file.
    QCOMPARE(WinFileSystem::fileSize(QStringLiteral("C:\\Suite\\AppData\\Ini\\a.ini")), 3);
    QCOMPARE(WinFileSystem::fileSize(QStringLiteral("C:\\Suite\\AppData\\Ini\\b.ini")), -1);
    QVERIFY(!WinFileSystem::writeFileAtomic(QStringLiteral("C:\\Suite\\AppData\\Ini"), "on a folder"));
}

void TestWinFileSystem::renameRules_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("hostAfter");   // relative to drive_c; the file holding "a"
    QTest::newRow("plain") << "C:\\d\\a.txt" << "C:\\d\\c.txt" << true << "d/c.txt";
    // The call fails and a.txt stays in place; the last check of renameRules() makes sure that
    // b.txt was not overwritten.
    QTest::newRow("target exists") << "C:\\d\\a.txt" << "C:\\d\\b.txt" << false << "d/a.txt";
    // The target differs from the source only in case, so it must not count as an existing target.
    // The file takes the new spelling while the folder keeps its own: d/A.TXT, not D/A.TXT.
    QTest::newRow("case only") << "C:\\d\\a.txt" << "C:\\D\\A.TXT" << true << "d/A.TXT";
    QTest::newRow("into missing folder") << "C:\\d\\a.txt" << "C:\\none\\a.txt" << false << "d/a.txt";
    QTest::newRow("source missing") << "C:\\d\\zz.txt" << "C:\\d\\y.txt" << false << "d/a.txt";
    QTest::newRow("other folder") << "C:\\d\\a.txt" << "C:\\e\\moved.txt" << true << "e/moved.txt";
}

void TestWinFileSystem::renameRules()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, ok);
    QFETCH(QString, hostAfter);
    m_root->writeC(QStringLiteral("d/a.txt"), "a");
    m_root->writeC(QStringLiteral("d/b.txt"), "b");
    // The target folder has to exist, as rename() does not create it; the row with C:\none covers
    // that failure.
    QDir().mkpath(m_root->driveC() + QStringLiteral("/e"));
    QCOMPARE(WinFileSystem::rename(from, to), ok);
    // read() gives an empty array for a missing file, so this fails both when the file is gone and
    // when it ended up under another name.
    QCOMPARE(WinTestRoot::read(m_root->driveC() + u'/' + hostAfter), QByteArray("a"));
    QCOMPARE(WinTestRoot::read(m_root->driveC() + QStringLiteral("/d/b.txt")), QByteArray("b"));
}

void TestWinFileSystem::copyKeepsModeAndTime()
{
    const QString source = m_root->writeC(QStringLiteral("src/tool.sh"), "#!/bin/sh\n");
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Three days back, so a copy that got the present time could not pass for one that kept the
    // time of its source.
    const QDateTime stamp = QDateTime::currentDateTime().addDays(-3);
    {
        // setFileTime() needs an open file. The inner block closes it again before copyFile()
        // reads the source.
        QFile f(source);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\dst")));
    QVERIFY(WinFileSystem::copyFile(QStringLiteral("C:\\src\\tool.sh"), QStringLiteral("C:\\dst\\tool.sh"), false));
    const QString target = m_root->driveC() + QStringLiteral("/dst/tool.sh");
    QVERIFY(QFileInfo(target).permissions() & QFile::ExeOwner);
    // Compared in whole seconds, because a file system may store the time less finely than
    // QDateTime.
    QCOMPARE(QFileInfo(target).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
    // The target exists from the first copy: without the last argument the copy is refused, with
    // it the target is replaced.
    QVERIFY(!WinFileSystem::copyFile(QStringLiteral("C:\\src\\tool.sh"), QStringLiteral("C:\\dst\\tool.sh"), false));
    QVERIFY(WinFileSystem::copyFile(QStringLiteral("C:\\src\\tool.sh"), QStringLiteral("C:\\dst\\tool.sh"), true));
    // Both paths name one file. Even with overwriting allowed this must fail, since emptying the
    // target would destroy the source; the next line checks that it is intact.
    QVERIFY(!WinFileSystem::copyFile(QStringLiteral("C:\\src\\tool.sh"), QStringLiteral("C:\\src\\TOOL.sh"), true));
    QCOMPARE(WinTestRoot::read(source), QByteArray("#!/bin/sh\n"));
}

void TestWinFileSystem::removeTreeGuards_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::newRow("a folder") << "C:\\Suite" << true;
    QTest::newRow("drive C") << "C:\\" << false;
    QTest::newRow("host root") << "Z:\\" << false;
    // The rows are built before init() runs, so the root has no path yet. removeTreeGuards() puts
    // it in place of this mark.
    QTest::newRow("the system root seen from Z") << "@ROOTZ@" << false;
    QTest::newRow("missing") << "C:\\Nothing" << false;
}

void TestWinFileSystem::removeTreeGuards()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    // Leaves the other rows as they are, since their paths do not contain the mark.
    path.replace(QStringLiteral("@ROOTZ@"), WinPath::toWindows(m_root->root()));
    m_root->writeC(QStringLiteral("Suite/Program/a.dll"), "a");
    // Must go with the rest: a hidden file that was skipped would keep Suite from being removed.
    m_root->writeC(QStringLiteral("Suite/.hidden"), "h");
    // A folder link inside is removed as a link, its target never entered.
    const QString kept = m_root->writeC(QStringLiteral("Windows/System32/keep.dll"), "system");
    QVERIFY(QFile::link(m_root->driveC() + QStringLiteral("/Windows/System32"),
                        m_root->driveC() + QStringLiteral("/Suite/Program/System")));
    QCOMPARE(WinFileSystem::removeTree(path), ok);
    // One check for both outcomes: Suite is gone when removal is allowed and still there in the
    // rows that must fail. Windows has to survive in all of them.
    QCOMPARE(QFileInfo::exists(m_root->driveC() + QStringLiteral("/Suite")), !ok);
    QVERIFY(QFileInfo::exists(m_root->driveC() + QStringLiteral("/Windows")));
    QCOMPARE(WinTestRoot::read(kept), QByteArray("system"));
}

void TestWinFileSystem::entriesSortedWithoutCase()
{
    m_root->writeC(QStringLiteral("f/b.txt"), "");
    m_root->writeC(QStringLiteral("f/A.txt"), "");
    m_root->writeC(QStringLiteral("f/.hidden"), "");
    QDir().mkpath(m_root->driveC() + QStringLiteral("/f/Csub"));
    const QString f = QStringLiteral("C:\\F");
    // Plain character order would give A.txt, Csub, b.txt; ignoring case puts b.txt before Csub.
    // Folders are sorted among the files, and .hidden is left out unless asked for.
    QCOMPARE(WinFileSystem::entries(f), (QStringList{"A.txt", "b.txt", "Csub"}));
    QCOMPARE(WinFileSystem::entries(f, WinFileSystem::Files), (QStringList{"A.txt", "b.txt"}));
    QCOMPARE(WinFileSystem::entries(f, WinFileSystem::Directories), QStringList{"Csub"});
    QCOMPARE(WinFileSystem::entries(f, WinFileSystem::Files, true), (QStringList{".hidden", "A.txt", "b.txt"}));
    // A missing folder gives an empty list, so the result alone does not tell it from an empty
    // one.
    QVERIFY(WinFileSystem::entries(QStringLiteral("C:\\none")).isEmpty());
}

void TestWinFileSystem::unmappablePathsFail()
{
    QFile f;
    QByteArray data;
    // Three ways to have no place on the host: no drive at all, a letter without a drive, and a
    // share on an unknown host. The calls must report failure and not fall back to some folder
    // such as the current one.
    for (const QString& p : {QStringLiteral("relative\\x"), QStringLiteral("Q:\\x"), QStringLiteral("\\\\NOHOST\\s\\x")}) {
        QVERIFY(!WinFileSystem::exists(p));
        QVERIFY(!WinFileSystem::writeFileAtomic(p, "x"));
        QVERIFY(!WinFileSystem::createDirectory(p));
        QVERIFY(!WinFileSystem::createFile(p, f));
        QVERIFY(!WinFileSystem::readFile(p, data));
        QVERIFY(!WinFileSystem::lastError().isEmpty());
    }
}

void TestWinFileSystem::removalForgetsAccessLists_data()
{
    QTest::addColumn<QString>("removal");
    QTest::addColumn<QString>("path");   // what is removed, in the case given
    // Here only Sub is removed, through removeDirectory(), and C:\Data stays. The tree rows remove
    // Data and have to forget the list of Sub below it too.
    QTest::newRow("empty folder") << "folder" << "C:\\Data\\Sub";
    QTest::newRow("tree") << "tree" << "C:\\Data";
    // The lists were set under C:\Data, so they must be found again without regard to case.
    QTest::newRow("tree, other case") << "tree" << "c:\\DATA";
}

// A folder made again where one was removed has the rights it inherits, not
// the list and owner the removed one had; a neighbour keeps its own.
void TestWinFileSystem::removalForgetsAccessLists()
{
    QFETCH(QString, removal);
    QFETCH(QString, path);
    using W = WinAccessRights;
    W::Dacl own;
    own.isProtected = true;
    own.entries << W::Entry{true, W::GenericAll, W::ObjectInherit | W::ContainerInherit, QStringLiteral("S-1-1-0")};
    const QString sub = QStringLiteral("C:\\Data\\Sub");
    // Its name begins with the path being removed, so forgetting lists by a bare text prefix
    // C:\Data would wrongly hit this folder as well.
    const QString neighbour = QStringLiteral("C:\\DataOther");
    for (const QString& folder : {QStringLiteral("C:\\Data"), sub, neighbour}) {
        QVERIFY(WinFileSystem::createDirectory(folder));
        QCOMPARE(W::setDacl(folder, W::FileObject, own), 0);
        QCOMPARE(W::setOwner(folder, QStringLiteral("S-1-5-21-1-2-3-1001")), 0);
    }
    W::Dacl fresh;
    // For a folder that does not exist dacl() returns 2. Once created it answers 0 with a list
    // nobody set, and that list is the measure for the folder made again.
    QCOMPARE(W::dacl(neighbour + QStringLiteral("2"), W::FileObject, fresh), 2);   // none yet
    QVERIFY(WinFileSystem::createDirectory(neighbour + QStringLiteral("2")));
    QCOMPARE(W::dacl(neighbour + QStringLiteral("2"), W::FileObject, fresh), 0);

    QVERIFY(removal == QLatin1String("tree") ? WinFileSystem::removeTree(path) : WinFileSystem::removeDirectory(path));
    // In the tree rows this creates C:\Data again on the way.
    QVERIFY(WinFileSystem::createDirectory(sub));

    W::Dacl again;
    QCOMPARE(W::dacl(sub, W::FileObject, again), 0);
    QCOMPARE(again.isProtected, fresh.isProtected);
    // Had the old list survived, the entry set through own would turn up here; the owner is
    // compared with the untouched new folder for the same reason.
    QCOMPARE(again.entries, fresh.entries);
    QCOMPARE(W::owner(sub), W::owner(neighbour + QStringLiteral("2")));
    W::Dacl kept;
    QCOMPARE(W::dacl(neighbour, W::FileObject, kept), 0);
    // The neighbour was not removed, so both the entry and the owner given to it must still be
    // there.
    QCOMPARE(kept.entries, own.entries);
    QCOMPARE(W::owner(neighbour), QStringLiteral("S-1-5-21-1-2-3-1001"));
}

// The main() made here serves both roles: inUseMarkedByAnotherProcess() starts this same binary
// with "--child", and runChild() then receives only "mark" and the path.
WIN_TEST_MAIN_WITH_CHILD(TestWinFileSystem, runChild)

#include "tst_winfilesystem.moc"
