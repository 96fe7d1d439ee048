// The directory-tree synchroniser: path functions, file functions with files
// in use on the hosted machine, filters, the ".del" retry, cleaning of the
// destination, the error handler and configuration errors.

#include "Sync.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace {

// Source and destination are Windows paths in separate trees, neither inside the other, because a
// nested pair makes the configuration invalid.
const QString kShare = QStringLiteral("C:\\Share\\Program");
const QString kLocal = QStringLiteral("C:\\Users\\Public\\Documents\\Valdorin\\Program");

// The tests name files by Windows path, but the synchroniser works on the host's file system, so a
// path is mapped to its host form before it is passed on as UTF-16.
Sync::String syncPath(const QString& windowsPath)
{
    return WinPath::toHost(windowsPath).toStdU16String();
}

// A path handed back by the synchroniser, as Windows path.
QString windowsOf(const Sync::String& path)
{
    // The synchroniser returns paths with backslashes, even for host paths. They are turned back
    // into slashes first so that WinPath gets a host path to map.
    return WinPath::toWindows(QString::fromStdU16String(path).replace(u'\\', u'/'));
}

QString q(const Sync::String& text)
{
    return QString::fromStdU16String(text);
}

// Creates the parent folder first, so tests can write into a tree that does not exist yet. A
// failed QVERIFY leaves just this helper: the test is marked as failed, but its body runs on.
void write(const QString& windowsPath, const QByteArray& data)
{
    QVERIFY(WinFileSystem::createDirectory(WinPath::parent(windowsPath)));
    QVERIFY(WinFileSystem::writeFileAtomic(windowsPath, data));
}

// Does not report whether the reading worked; tests that need to know whether a file is there ask
// WinFileSystem::exists instead.
QByteArray read(const QString& windowsPath)
{
    QByteArray data;
    WinFileSystem::readFile(windowsPath, data);
    return data;
}

// The events of one run in order: "copied C:\...", "renamed ...", ...
struct Recorder
{
    // Holds the listeners' events in the order they arrive. errorHandler adds its own "error"
    // entries to the same list, so their place among the copies can be checked.
    QStringList events;

    // The listeners keep a pointer to this recorder, so it has to stay at its address until run()
    // has returned.
    void attach(Sync::Synchroniser& sync)
    {
        // Builds one listener per kind. The kind is kept as a bare pointer, which is enough
        // because the callers below pass string literals.
        auto listener = [this](const char* kind) {
            return [this, kind](const Sync::String& path) {
                events << QLatin1String(kind) + u' ' + windowsOf(path);
            };
        };
        sync.on_file_copied(listener("copied"));
        sync.on_file_renamed(listener("renamed"));
        sync.on_file_skipped(listener("file-skipped"));
        sync.on_file_removed(listener("removed"));
        sync.on_directory_skipped(listener("dir-skipped"));
        sync.on_directory_made(listener("made"));
    }
    // Returns the paths of one kind in their order of arrival, without the prefix: for "copied",
    // the entry "copied C:\a.txt" is cut after seven characters and gives "C:\a.txt".
    QStringList of(const QString& kind) const
    {
        QStringList result;
        for (const auto& e : events) {
            if (e.startsWith(kind + u' '))
                result << e.mid(kind.size() + 1);
        }
        return result;
    }
};

// Creates both folders before setting them, because the setters throw for a folder that does not
// exist. The filter has to be complete by now, as it goes in through the constructor.
Sync::Configuration configuration(const Sync::Filter& filter = Sync::Filter())
{
    Sync::Configuration config(filter);
    WinFileSystem::createDirectory(kShare);
    WinFileSystem::createDirectory(kLocal);
    config.set_source(syncPath(kShare));
    config.set_destination(syncPath(kLocal));
    return config;
}

QString share(const QString& relative) { return WinPath::join(kShare, relative); }
QString local(const QString& relative) { return WinPath::join(kLocal, relative); }

} // namespace

class TestSync : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row as well, so files and in-use marks of one
    // row do not reach the next.
    void init() { m_root = std::make_unique<VdTestSystemRoot>(); }
    void cleanup() { m_root.reset(); }

    void pathFunctions_data();
    void pathFunctions();
    void fileFunctionFailures_data();
    void fileFunctionFailures();
    void renameCarriesInUseMark();
    void copiesEveryFile_data();
    void copiesEveryFile();
    void copiesTree();
    void filters_data();
    void filters();
    void excludedSuffixWithDotRefused();
    void fileInUseRenamedAside_data();
    void fileInUseRenamedAside();
    void cleanDestination();
    void errorHandler_data();
    void errorHandler();
    void setterRefusesMissingFolder();
    void invalidConfigurationThrows_data();
    void invalidConfigurationThrows();
    void walkResults_data();
    void walkResults();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
};

void TestSync::pathFunctions_data()
{
    // Names the function that pathFunctions calls with the first and second column; functions with
    // one path argument ignore the second.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("errorCode");   // 0: no exception

    // Both kinds of separator become backslashes, and the one at the end is kept.
    QTest::newRow("normalise") << "normalise" << "/a/b\\c/" << "" << "\\a\\b\\c\\" << 0;
    QTest::newRow("parent") << "parent" << "/a/b.txt" << "" << "\\a" << 0;
    QTest::newRow("parent without separator") << "parent" << "b.txt" << "" << "" << 15;
    QTest::newRow("suffix") << "suffix" << "\\a\\b.tar.gz" << "" << "gz" << 0;
    QTest::newRow("suffix none") << "suffix" << "\\a\\README" << "" << "" << 0;
    // The suffix is whatever follows the last dot of the whole path, so a dot in a folder name
    // counts when the file name has none: "\a\v1.2\README" gives "2\README".
    QTest::newRow("suffix of dotted folder") << "suffix" << "\\a\\v1.2\\README" << "" << "2\\README" << 0;
    QTest::newRow("target") << "absolute" << "/d" << "x/y" << "\\d\\x\\y" << 0;
    // A separator at the end of the base and one at the start of the relative part must not add up
    // to two.
    QTest::newRow("target separators once") << "absolute" << "\\d\\" << "\\x" << "\\d\\x" << 0;
    QTest::newRow("relative") << "relative" << "/s" << "/s/a/b.txt" << "a\\b.txt" << 0;
    QTest::newRow("relative of base") << "relative" << "\\s" << "\\s" << "" << 0;
    QTest::newRow("relative, base with separator") << "relative" << "\\s\\" << "\\s\\abc" << "abc" << 0;
    // The base need not be at the start of the path: "\s" is found within "\t\s\a" and what
    // follows it is returned. The match has to end at a separator, which is why "\sx\a" in the
    // next row is refused.
    QTest::newRow("relative, base inside path") << "relative" << "\\s" << "\\t\\s\\a" << "a" << 0;
    QTest::newRow("relative, longer name") << "relative" << "\\s" << "\\sx\\a" << "" << 17;
    QTest::newRow("relative, other folder") << "relative" << "\\s" << "\\t\\a" << "" << 17;
    // Paths are compared with regard to case, although Windows file names are not; the filters
    // behave the same way.
    QTest::newRow("relative, case") << "relative" << "\\S" << "\\s\\a" << "" << 17;
}

void TestSync::pathFunctions()
{
    QFETCH(QString, function);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QFETCH(int, errorCode);

    const Sync::String a = first.toStdU16String();
    const Sync::String b = second.toStdU16String();
    // Picks the function by name; the last return serves the "relative" rows. The call is wrapped
    // so that the try block below covers whichever function the row names.
    auto call = [&]() -> Sync::String {
        if (function == QLatin1String("normalise"))
            return Sync::normalise_separators(a);
        if (function == QLatin1String("parent"))
            return Sync::parent_path(a, false);
        if (function == QLatin1String("suffix"))
            return Sync::suffix(a);
        if (function == QLatin1String("absolute"))
            return Sync::make_absolute_target(a, b);
        return Sync::make_relative_path(a, b);
    };
    try {
        const QString result = q(call());
        // Fails a row that expects an exception when the call returns normally, before the result
        // is looked at.
        QCOMPARE(errorCode, 0);
        QCOMPARE(result, expected);
    } catch (const Sync::Exceptions::Filesystem& e) {
        QCOMPARE(e.code(), errorCode);
        // A file system exception carries the name of its error code as its message, so the
        // expected text is derived from the expected code.
        QCOMPARE(q(e.message()), q(Sync::error_code_name(errorCode)));
    }
    // With true as second argument the same path gives an empty string instead of an exception.
    if (function == QLatin1String("parent") && errorCode != 0)
        QCOMPARE(q(Sync::parent_path(a, true)), QString());
}

void TestSync::fileFunctionFailures_data()
{
    // In the rows below, code 6 is expected wherever a file in use blocks the operation, be it
    // removing, copying, renaming or removing a whole tree.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("errorCode");

    QTest::newRow("remove missing") << "remove missing" << 1;
    QTest::newRow("remove in use") << "remove in use" << 6;
    QTest::newRow("copy missing source") << "copy missing" << 1;
    QTest::newRow("copy over file in use") << "copy over in use" << 6;
    QTest::newRow("copy onto folder") << "copy onto folder" << 2;
    QTest::newRow("rename missing") << "rename missing" << 1;
    QTest::newRow("rename onto file in use") << "rename onto in use" << 6;
    QTest::newRow("create over file") << "create over file" << 12;
    QTest::newRow("remove tree with file in use") << "remove tree in use" << 6;
}

void TestSync::fileFunctionFailures()
{
    QFETCH(QString, operation);
    QFETCH(int, errorCode);

    const QString file = QStringLiteral("C:\\Data\\a.txt");
    const QString busy = QStringLiteral("C:\\Data\\sub\\busy.txt");
    write(file, "new");
    write(busy, "held");
    // From here on a.txt is free and busy.txt is held. Both lie below C:\Data, which lets the last
    // row try to remove a tree that contains a held file.
    WinFileSystem::setInUse(busy, true);
    const Sync::String missing = syncPath(QStringLiteral("C:\\Data\\missing.txt"));

    // Runs the row's operation either quietly or with exceptions. The return type is deduced, so
    // the branches must agree on it.
    auto call = [&](bool noThrow) {
        if (operation == QLatin1String("remove missing"))
            return Sync::remove_file(missing, noThrow);
        if (operation == QLatin1String("remove in use"))
            return Sync::remove_file(syncPath(busy), noThrow);
        if (operation == QLatin1String("copy missing"))
            return Sync::copy_file(missing, syncPath(file), noThrow);
        if (operation == QLatin1String("copy over in use"))
            return Sync::copy_file(syncPath(file), syncPath(busy), noThrow);
        if (operation == QLatin1String("copy onto folder"))
            return Sync::copy_file(syncPath(file), syncPath(QStringLiteral("C:\\Data\\sub")), noThrow);
        if (operation == QLatin1String("rename missing"))
            return Sync::rename_file(missing, syncPath(file), noThrow);
        if (operation == QLatin1String("rename onto in use"))
            return Sync::rename_file(syncPath(file), syncPath(busy), noThrow);
        if (operation == QLatin1String("create over file"))
            return Sync::create_directories(syncPath(file), noThrow);
        // A single held file deep in the tree makes the removal fail as a whole: the checks at the
        // end expect a.txt, which is not in use, to survive as well.
        return Sync::remove_tree(syncPath(QStringLiteral("C:\\Data")), noThrow);
    };

    // The quiet call comes first and must leave the files as they were, or the throwing call below
    // would meet another state and could report another code.
    QVERIFY(!call(true));
    try {
        call(false);
        QFAIL("no exception");
    } catch (const Sync::Exceptions::Filesystem& e) {
        QCOMPARE(e.code(), errorCode);
    }
    // Nothing was lost on the way.
    QCOMPARE(read(file), QByteArray("new"));
    // The contents show that the target was not overwritten, and the mark that the file was not
    // replaced by a fresh one of the same name.
    QCOMPARE(read(busy), QByteArray("held"));
    QVERIFY(WinFileSystem::isInUse(busy));
}

// Renaming is what still works on a file in use, where removing it or copying over it fails. The
// synchroniser relies on this to move a held file out of the way.
void TestSync::renameCarriesInUseMark()
{
    const QString from = QStringLiteral("C:\\Data\\a.dll");
    const QString to = QStringLiteral("C:\\Data\\a.dll.del");
    write(from, "old");
    // An existing target that is not held gets replaced, so "older" must be gone after the rename.
    write(to, "older");
    WinFileSystem::setInUse(from, true);

    QVERIFY(Sync::rename_file(syncPath(from), syncPath(to), false));
    QVERIFY(!WinFileSystem::exists(from));
    QCOMPARE(read(to), QByteArray("old"));
    // The mark belongs to the file and not to its name, so it moves along to the new path.
    QVERIFY(WinFileSystem::isInUse(to));
    QVERIFY(!WinFileSystem::isInUse(from));
    // Renaming a file to its own name succeeds even while it is in use.
    QVERIFY(Sync::rename_file(syncPath(to), syncPath(to), false));
}

void TestSync::copiesEveryFile_data()
{
    QTest::addColumn<QByteArray>("destination");   // empty: no file there
    QTest::addColumn<bool>("destinationNewer");

    QTest::newRow("new file") << QByteArray() << false;
    QTest::newRow("changed file") << QByteArray("version 1") << false;
    // Neither a newer file in the destination nor, in the next row, equal contents keep a file
    // from being copied.
    QTest::newRow("changed file, newer in destination") << QByteArray("version 3") << true;
    QTest::newRow("unchanged file") << QByteArray("version 2") << false;
}

void TestSync::copiesEveryFile()
{
    QFETCH(QByteArray, destination);
    QFETCH(bool, destinationNewer);

    write(share(QStringLiteral("Vd.dll")), "version 2");
    if (!destination.isEmpty()) {
        write(local(QStringLiteral("Vd.dll")), destination);
        if (destinationNewer) {
            // A file time can be set only on an open file. ReadWrite does not truncate, so the
            // contents stay, and a full day ahead leaves no doubt about which file is newer. The
            // file is closed at the end of this block, before the run.
            QFile f(WinPath::toHost(local(QStringLiteral("Vd.dll"))));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
        }
    }

    Sync::Synchroniser sync(configuration());
    Recorder recorder;
    recorder.attach(sync);
    sync.run();

    QCOMPARE(read(local(QStringLiteral("Vd.dll"))), QByteArray("version 2"));
    // The list is compared as a whole: one copy and nothing else, so the top folder of the
    // destination is not reported as made.
    QCOMPARE(recorder.events, QStringList{QStringLiteral("copied ") + local(QStringLiteral("Vd.dll"))});
}

void TestSync::copiesTree()
{
    // The list covers a name outside ASCII, a folder two levels down, and a file without suffix
    // below a folder with a dot. Each file contains its own path, so mixed-up contents would show.
    const QStringList files = {QStringLiteral("Vd.exe"), QStringLiteral("Bin\\Größe.dll"),
                               QStringLiteral("Bin\\Deep\\x.ini"), QStringLiteral("Help\\v1.2\\README")};
    for (const auto& f : files)
        write(share(f), f.toUtf8());
    // Holds no file whose copying could create it, so the walk has to make folders for their own
    // sake.
    QVERIFY(WinFileSystem::createDirectory(share(QStringLiteral("Empty"))));
    // This file is missing on the share and must survive, because cleaning the destination is not
    // switched on here.
    write(local(QStringLiteral("Bin\\Local.ini")), "keep");   // Bin exists already

    Sync::Synchroniser sync(configuration());
    Recorder recorder;
    recorder.attach(sync);
    sync.run();

    for (const auto& f : files)
        QCOMPARE(read(local(f)), f.toUtf8());
    QCOMPARE(read(local(QStringLiteral("Bin\\Local.ini"))), QByteArray("keep"));
    QVERIFY(WinFileSystem::isDirectory(local(QStringLiteral("Empty"))));

    QStringList copied = recorder.of(QStringLiteral("copied"));
    QStringList expectedCopied;
    for (const auto& f : files)
        expectedCopied << local(f);
    // The order in which a folder's entries are met is not fixed, so both lists are sorted before
    // they are compared.
    copied.sort();
    expectedCopied.sort();
    QCOMPARE(copied, expectedCopied);

    // Folders are reported as made whether new or already there, before their contents.
    QStringList made = recorder.of(QStringLiteral("made"));
    made.sort();
    QStringList expectedMade{local(QStringLiteral("Bin")), local(QStringLiteral("Bin\\Deep")),
                             local(QStringLiteral("Empty")), local(QStringLiteral("Help")),
                             local(QStringLiteral("Help\\v1.2"))};
    expectedMade.sort();
    QCOMPARE(made, expectedMade);
    // Checks the one order that is fixed: a folder comes before what it contains. A missing entry
    // would give -1 here, but the two comparisons above have already shown that both exist.
    QVERIFY(recorder.events.indexOf(QStringLiteral("made ") + local(QStringLiteral("Bin")))
            < recorder.events.indexOf(QStringLiteral("copied ") + local(QStringLiteral("Bin\\Deep\\x.ini"))));
}

void TestSync::filters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("exclusion");   // share-relative path or suffix
    QTest::addColumn<QStringList>("notCopied");
    QTest::addColumn<QStringList>("skipped");   // events, share-relative

    // Expected by the rows whose exclusion differs in case and therefore matches nothing.
    const QStringList none;
    // The folder is reported once as skipped; its two files are left out without events of their
    // own.
    QTest::newRow("directory") << "directory" << "Firebird"
                               << QStringList{"Firebird\\bin\\fb.dll", "Firebird\\fb.conf"}
                               << QStringList{"dir-skipped Firebird"};
    QTest::newRow("nested directory") << "directory" << "Firebird\\bin"
                                      << QStringList{"Firebird\\bin\\fb.dll"}
                                      << QStringList{"dir-skipped Firebird\\bin"};
    QTest::newRow("directory, other case") << "directory" << "firebird" << none << none;
    // A file is excluded by its full path, so Sub\Server.exe is still copied although its name is
    // the same.
    QTest::newRow("file") << "file" << "Server.exe" << QStringList{"Server.exe"}
                          << QStringList{"file-skipped Server.exe"};
    QTest::newRow("file, other case") << "file" << "server.exe" << none << none;
    // A suffix is given without its dot and applies at any depth. The expected events must be
    // listed in sorted order, capitals before small letters, because the test sorts only the
    // actual ones.
    QTest::newRow("suffix") << "suffix" << "log" << QStringList{"trace.log", "Logs\\old.log"}
                            << QStringList{"file-skipped Logs\\old.log", "file-skipped trace.log"};
    QTest::newRow("suffix, other case") << "suffix" << "LOG" << none << none;
}

void TestSync::filters()
{
    QFETCH(QString, kind);
    QFETCH(QString, exclusion);
    QFETCH(QStringList, notCopied);
    QFETCH(QStringList, skipped);

    const QStringList files = {"Firebird\\bin\\fb.dll", "Firebird\\fb.conf", "Server.exe",
                               "Sub\\Server.exe", "trace.log", "Logs\\old.log", "Vd.exe"};
    for (const auto& f : files)
        write(share(f), "x");

    Sync::Filter filter;
    // Folders and files are compared by full path, so the name from the row is first joined to the
    // host path of the share. A suffix is passed on as it stands.
    const Sync::String excluded = Sync::make_absolute_target(syncPath(kShare), exclusion.toStdU16String());
    if (kind == QLatin1String("directory"))
        filter.add_excluded_directory(excluded);
    else if (kind == QLatin1String("file"))
        filter.add_excluded_file(excluded);
    else
        filter.add_excluded_suffix(exclusion.toStdU16String());

    Sync::Synchroniser sync(configuration(filter));
    QVERIFY(sync.has_filters());
    Recorder recorder;
    recorder.attach(sync);
    sync.run();

    // Checks both directions: excluded files are missing and the remaining ones have arrived, so a
    // filter that catches too much fails too.
    for (const auto& f : files)
        QCOMPARE(WinFileSystem::exists(local(f)), !notCopied.contains(f));
    QStringList events;
    for (const auto& e : recorder.events) {
        // Skip events carry the path on the share, while copy events carry the one in the
        // destination. The share is cut off after its 16 characters and a separator: "dir-skipped
        // C:\Share\Program\Firebird" becomes "dir-skipped Firebird".
        if (e.contains(QLatin1String("skipped ")))
            events << e.section(u' ', 0, 0) + u' ' + e.section(u' ', 1).mid(kShare.size() + 1);
    }
    events.sort();
    QCOMPARE(events, skipped);
    // Nothing below a skipped folder is offered to the listeners.
    for (const auto& e : recorder.events) {
        // The backslash at the end lets the skip event of the folder itself pass, since that path
        // ends with the folder's name. The rows that exclude nothing are left out.
        if (kind == QLatin1String("directory") && !notCopied.isEmpty())
            QVERIFY2(!e.contains(exclusion + u'\\'), qPrintable(e));
    }
}

void TestSync::excludedSuffixWithDotRefused()
{
    Sync::Filter filter;
    // An accepted suffix goes in first, so that the list at the end shows that the refused one was
    // not added and did not disturb it.
    filter.add_excluded_suffix(u"dll");
    try {
        filter.add_excluded_suffix(u".dll");
        QFAIL("no exception");
    } catch (const Sync::Exceptions::InvalidSuffix& e) {
        QCOMPARE(q(e.message()), QStringLiteral("Invalid file suffix."));
        QCOMPARE(q(e.suffix()), QStringLiteral(".dll"));
        // what() returns a fixed narrow text that refers to message(), where the real text is held
        // as UTF-16.
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Exception message is stored in message()!"));
    }
    QStringList suffixes;
    // The callback decides after each entry whether the iteration goes on; next asks for the
    // following one.
    filter.for_each_excluded_suffix([&](const Sync::String& s) {
        suffixes << q(s);
        return Sync::Iterator::next;
    });
    QCOMPARE(suffixes, QStringList{"dll"});
}

void TestSync::fileInUseRenamedAside_data()
{
    QTest::addColumn<QString>("olderCopy");   // state of an earlier "Vd.dll.del"
    // Whether the new version arrives. It does unless the earlier ".del" copy is held too, because
    // then the held target has no name to move to.
    QTest::addColumn<bool>("replaced");

    QTest::newRow("no earlier copy") << "none" << true;
    QTest::newRow("earlier copy replaced") << "stale" << true;
    QTest::newRow("earlier copy still in use") << "in use" << false;
}

void TestSync::fileInUseRenamedAside()
{
    QFETCH(QString, olderCopy);
    QFETCH(bool, replaced);

    const QString target = local(QStringLiteral("Vd.dll"));
    const QString aside = target + QStringLiteral(".del");
    write(share(QStringLiteral("Vd.dll")), "new");
    write(target, "old");
    // The target cannot be overwritten from here on, so the run has to rename it to ".del" and
    // copy to the freed name.
    WinFileSystem::setInUse(target, true);
    if (olderCopy != QLatin1String("none"))
        write(aside, "older");
    if (olderCopy == QLatin1String("in use"))
        WinFileSystem::setInUse(aside, true);

    Sync::Synchroniser sync(configuration());
    Recorder recorder;
    recorder.attach(sync);
    QList<Sync::Exceptions::Synchronisation> errors;
    // Returning 0 lets the run go on after the error. The exceptions are kept by value because
    // they are examined after run() has returned.
    sync.set_error_handler([&](Sync::Exceptions::Synchronisation e) {
        errors << e;
        return 0;
    });
    sync.run();

    if (replaced) {
        QCOMPARE(read(target), QByteArray("new"));
        QCOMPARE(read(aside), QByteArray("old"));
        // The mark has gone to ".del" with the old contents, and the file now under the original
        // name is a new one that nobody holds.
        QVERIFY(!WinFileSystem::isInUse(target));
        QVERIFY(WinFileSystem::isInUse(aside));
        // The rename is reported before the copy it makes possible. The same two events are
        // expected when a stale ".del" copy was replaced, so its loss is not reported.
        QCOMPARE(recorder.events, (QStringList{"renamed " + aside, "copied " + target}));
        QVERIFY(errors.isEmpty());
    } else {
        QCOMPARE(read(target), QByteArray("old"));
        QCOMPARE(read(aside), QByteArray("older"));
        QVERIFY(recorder.events.isEmpty());
        QCOMPARE(errors.size(), 1);
        // The error has two layers: the operation names the step of the run that failed, and the
        // cause is the file system error behind it.
        QCOMPARE(errors.first().operation(), int(Sync::copy_file_from_source_to_dest));
        QCOMPARE(q(errors.first().message()), QStringLiteral("copy_file_from_source_to_dest"));
        QCOMPARE(errors.first().cause().code(), int(Sync::remove_failed));
        // The cause names the file that was to be replaced and not its ".del" copy, although that
        // copy is what stands in the way here.
        QCOMPARE(windowsOf(errors.first().cause().path()), target);
    }
}

// Cleaning removes files and leaves folders standing, even those that end up empty. A file in use
// stays as well, and without an error handler this does not end the run.
void TestSync::cleanDestination()
{
    write(share(QStringLiteral("Vd.exe")), "new");
    write(local(QStringLiteral("Old.exe")), "old");
    write(local(QStringLiteral("Sub\\Old.dll")), "old");
    write(local(QStringLiteral("Busy.dll")), "held");
    // Held, so it must keep its contents and be absent from the "removed" events below.
    WinFileSystem::setInUse(local(QStringLiteral("Busy.dll")), true);
    QVERIFY(WinFileSystem::createDirectory(local(QStringLiteral("Empty"))));

    Sync::Configuration config = configuration();
    // Set before the synchroniser is built, since that takes the configuration in its constructor.
    config.set_clean_destination(true);
    Sync::Synchroniser sync(config);
    Recorder recorder;
    recorder.attach(sync);
    sync.run();

    QVERIFY(!WinFileSystem::exists(local(QStringLiteral("Old.exe"))));
    QVERIFY(!WinFileSystem::exists(local(QStringLiteral("Sub\\Old.dll"))));
    QVERIFY(WinFileSystem::isDirectory(local(QStringLiteral("Sub"))));
    QVERIFY(WinFileSystem::isDirectory(local(QStringLiteral("Empty"))));
    QCOMPARE(read(local(QStringLiteral("Busy.dll"))), QByteArray("held"));
    QCOMPARE(read(local(QStringLiteral("Vd.exe"))), QByteArray("new"));
    QStringList removed = recorder.of(QStringLiteral("removed"));
    removed.sort();
    // Exactly these two files are reported, so an attempt on the held one does not count as a
    // removal.
    QCOMPARE(removed, (QStringList{local(QStringLiteral("Old.exe")), local(QStringLiteral("Sub\\Old.dll"))}));
    // Cleaning comes first.
    QVERIFY(recorder.events.last().startsWith(QLatin1String("copied ")));
}

void TestSync::errorHandler_data()
{
    // The value that the handler returns: 0 goes on with the next file, 1 ends the run. Without a
    // handler the run goes on as with 0, but nothing is told about the failures.
    QTest::addColumn<int>("handler");   // -1: none set
    QTest::newRow("no handler") << -1;
    QTest::newRow("handler goes on") << 0;
    QTest::newRow("handler stops") << 1;
}

void TestSync::errorHandler()
{
    QFETCH(int, handler);

    // Four files whose old copies and ".del" copies are held open cannot be
    // replaced; the others can.
    const QStringList failing = {"A.dll", "B.dll", "C.dll", "D.dll"};
    const QStringList good = {"E.dll", "F.dll"};
    for (const auto& f : failing + good)
        write(share(f), "new");
    for (const auto& f : failing) {
        write(local(f), "old");
        // The ".del" copy has to be held too; otherwise the target would be renamed aside and the
        // copy would succeed.
        write(local(f) + ".del", "older");
        WinFileSystem::setInUse(local(f), true);
        WinFileSystem::setInUse(local(f) + ".del", true);
    }

    Sync::Synchroniser sync(configuration());
    Recorder recorder;
    recorder.attach(sync);
    if (handler >= 0) {
        sync.set_error_handler([&](Sync::Exceptions::Synchronisation e) {
            // Written into the recorder's list, so that an error has its place among the copies
            // and the last entry shows whether anything followed it.
            recorder.events << QStringLiteral("error ") + windowsOf(e.cause().path());
            return handler;
        });
    }
    sync.run();

    // The old contents must survive in all three rows: a file that cannot be replaced is not
    // damaged by the attempt.
    for (const auto& f : failing)
        QCOMPARE(read(local(f)), QByteArray("old"));
    const QStringList errors = recorder.of(QStringLiteral("error"));
    if (handler == 1) {
        // The run ends at the first failure, whichever file the walk met first.
        QCOMPARE(errors.size(), 1);
        // No copy may follow the error. How many came before it depends on the order of the walk,
        // so the good files are not checked in this row.
        QVERIFY(recorder.events.last().startsWith(QLatin1String("error ")));
    } else {
        // With a handler that returns 0 there are four errors, one per failing file; without a
        // handler nothing records them and the count is 0. Both good files are copied in either
        // case.
        QCOMPARE(errors.size(), handler == 0 ? failing.size() : 0);
        for (const auto& f : good)
            QCOMPARE(read(local(f)), QByteArray("new"));
        QCOMPARE(recorder.of(QStringLiteral("copied")).size(), good.size());
    }
}

void TestSync::setterRefusesMissingFolder()
{
    QVERIFY(WinFileSystem::createDirectory(kShare));
    // A path that exists but is a file is refused with the same code as a missing one.
    write(QStringLiteral("C:\\Data\\file.txt"), "x");
    Sync::Configuration config;
    // A valid source is set first, so that the last check can show that a refused path leaves the
    // earlier one in place.
    config.set_source(syncPath(kShare));
    for (const QString& bad : {QStringLiteral("C:\\Missing"), QStringLiteral("C:\\Data\\file.txt")}) {
        try {
            config.set_source(syncPath(bad));
            QFAIL("no exception");
        } catch (const Sync::Exceptions::Filesystem& e) {
            QCOMPARE(e.code(), int(Sync::no_such_file_or_directory));
            QCOMPARE(windowsOf(e.path()), bad);
        }
    }
    QCOMPARE(windowsOf(config.source()), kShare);
}

void TestSync::invalidConfigurationThrows_data()
{
    QTest::addColumn<QString>("source");        // empty: not set
    QTest::addColumn<QString>("destination");

    QTest::newRow("nothing set") << "" << "";
    QTest::newRow("no destination") << kShare << "";
    QTest::newRow("no source") << "" << kLocal;
    QTest::newRow("same folder") << kShare << kShare;
    // Nesting is invalid in both directions. With the source inside the destination, cleaning
    // would remove the very files that are to be copied.
    QTest::newRow("destination inside source") << kShare << kShare + "\\Copy";
    QTest::newRow("source inside destination") << kShare + "\\Bin" << kShare;
}

void TestSync::invalidConfigurationThrows()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);

    // The folders of the rows all exist, so the setters accept them and the fault lies in the
    // combination, which is_valid() and run() have to detect.
    write(share(QStringLiteral("Bin\\Vd.dll")), "x");
    QVERIFY(WinFileSystem::createDirectory(kShare + "\\Copy"));
    QVERIFY(WinFileSystem::createDirectory(kLocal));
    Sync::Configuration config;
    if (!source.isEmpty())
        config.set_source(syncPath(source));
    if (!destination.isEmpty())
        config.set_destination(syncPath(destination));
    // Makes the checks at the end count: if the run started in spite of the bad configuration,
    // cleaning could remove files from the share.
    config.set_clean_destination(true);

    Sync::Synchroniser sync(config);
    QVERIFY(!sync.is_valid());
    Recorder recorder;
    recorder.attach(sync);
    try {
        sync.run();
        QFAIL("no exception");
    } catch (const Sync::Exceptions::Filesystem&) {
        // Handlers are tried in order, so this one stands before the general one to keep a file
        // system error from passing as the configuration error.
        QFAIL("wrong exception");
    } catch (const Sync::Exception& e) {
        QCOMPARE(q(e.message()), QStringLiteral("Configuration is not valid."));
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Exception message is stored in message()!"));
    }
    // The configuration is checked before the first step, so not even a removal may have been
    // reported.
    QVERIFY(recorder.events.isEmpty());
    QCOMPARE(read(share(QStringLiteral("Bin\\Vd.dll"))), QByteArray("x"));
}

void TestSync::walkResults_data()
{
    // An empty text matches no entry, so the first row answers next throughout.
    QTest::addColumn<QString>("answerAt");   // entry (root-relative) answered with `answer`
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("visited");  // sorted

    const QStringList all = {"A", "A\\x.txt", "B", "B\\y.txt", "z.txt"};
    QTest::newRow("everything") << "" << 0 << all;
    // The folder whose subtree is skipped is itself visited; just A\x.txt drops out.
    QTest::newRow("skip subtree") << "A" << 1 << QStringList{"A", "B", "B\\y.txt", "z.txt"};
    QTest::newRow("stop") << "B\\y.txt" << 2 << QStringList();   // checked by count below
}

void TestSync::walkResults()
{
    QFETCH(QString, answerAt);
    QFETCH(int, answer);
    QFETCH(QStringList, visited);

    const QString root = QStringLiteral("C:\\Tree");
    write(root + "\\A\\x.txt", "x");
    write(root + "\\B\\y.txt", "y");
    write(root + "\\z.txt", "z");
    // Links whose targets are missing are passed over and the walk goes on.
    // With one in every folder, a walk that ended at the first of them would
    // always miss entries.
    for (const QString& folder : {QString(), QStringLiteral("/A"), QStringLiteral("/B")})
        QVERIFY(QFile::link(WinPath::toHost(root) + "/gone", WinPath::toHost(root) + folder + "/broken"));

    QStringList seen;
    const Sync::String hostRoot = syncPath(root);
    const bool ok = Sync::walk_recursive(
        hostRoot,
        [&](const boost::filesystem::path& entry) {
            // Cuts the host root and one separator off the entry, so that "/A/x.txt" below the
            // root becomes "A\x.txt", the form used in the rows.
            const QString relative = QString::fromStdString(entry.string()).mid(WinPath::toHost(root).size() + 1)
                                         .replace(u'/', u'\\');
            // Recorded before the answer is given, so the entry that stops the walk is in the list
            // as well.
            seen << relative;
            return relative == answerAt ? Sync::RecursiveDirectoryWalkerIterator(answer)
                                        : Sync::RecursiveDirectoryWalkerIterator::next;
        },
        false);
    // Holds for the stopped walk too: ending early at the callback's request is not a failure.
    QVERIFY(ok);

    // Which entries come before the stop depends on the order of the walk, so the test checks that
    // the stopping entry was the last and was met once.
    if (answer == 2) {
        QCOMPARE(seen.last(), answerAt);
        QCOMPARE(seen.count(answerAt), 1);
        return;
    }
    seen.sort();
    QCOMPARE(seen, visited);
}

VD_TEST_MAIN(TestSync)

#include "tst_sync.moc"
