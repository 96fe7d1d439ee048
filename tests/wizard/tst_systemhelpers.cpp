// Shared system helpers on the hosted machine: file tests, the path rule,
// the client-library path guard, user folders, runtime files and deletion of
// trees at reboot.

#include "VdSystemHelpers.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinEnvironment.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRebootMoves.h"

#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// The parent folder is created first, and if that fails nothing is written. Callers wrap the call
// in QVERIFY, so a test stops at a broken preparation instead of at a misleading later check.
bool writeFile(const QString& path, const QByteArray& data = QByteArrayLiteral("x"))
{
    return WinFileSystem::createDirectory(WinPath::parent(path)) && WinFileSystem::writeFileAtomic(path, data);
}

// The result of the read is ignored. Callers compare with content that is not empty, so a file
// that could not be read shows up as a mismatch.
QByteArray fileContent(const QString& path)
{
    QByteArray data;
    WinFileSystem::readFile(path, data);
    return data;
}

// The scheduled deletions, source paths only.
QStringList pendingDeletions()
{
    QStringList sources;
    // A pending entry pairs a source with a target, and an empty target means deletion. The order
    // of the entries is kept, because the tests for folders check that order.
    for (const auto& pair : WinRebootMoves::pending()) {
        if (pair.second.isEmpty())
            sources.append(pair.first);
    }
    return sources;
}

} // namespace

// Tests share nothing but m_root and the unloader registered with VdClientLibraryPath. Both are
// set anew around each test function and each data row.
class TestSystemHelpers : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        // Stops here if the root could not be set up, so that no test works on a machine that is
        // not there.
        QVERIFY(m_root->isValid());
        VdClientLibraryPath::setClientLibraryUnloader({});
    }

    void cleanup()
    {
        // One test registers a lambda that captures its local variables by reference. Once that
        // test has returned these are gone, so the handler must not stay registered.
        VdClientLibraryPath::setClientLibraryUnloader({});
        m_root.reset();
    }

    void fileTests_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("writable");
        // Writable does not imply that the file exists: a missing file counts as writable when its
        // folder is there. A folder itself exists but is not writable as a file.
        QTest::newRow("free file") << "C:\\Data\\free.fdb" << true << true;
        QTest::newRow("file in use") << "C:\\Data\\used.fdb" << true << false;
        QTest::newRow("missing file, folder there") << "C:\\Data\\missing.fdb" << false << true;
        QTest::newRow("missing folder") << "C:\\NoSuchFolder\\file.fdb" << false << false;
        QTest::newRow("a folder") << "C:\\Data" << true << false;
        QTest::newRow("unknown drive") << "Q:\\file.fdb" << false << false;
        QTest::newRow("null path") << QString() << false << false;
    }

    void fileTests()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QFETCH(bool, writable);
        QVERIFY(writeFile(QStringLiteral("C:\\Data\\free.fdb")));
        QVERIFY(writeFile(QStringLiteral("C:\\Data\\used.fdb")));
        // The file is marked as in use only after it has been written, so the preparation itself
        // is not held up by the mark.
        WinFileSystem::setInUse(QStringLiteral("C:\\Data\\used.fdb"), true);

        QCOMPARE(FileExists(path), exists);
        QCOMPARE(IsFileWritable(path), writable);
        // The test opens nothing for good and creates nothing.
        QCOMPARE(FileExists(path), exists);
        // Asking whether the file is writable must not truncate or alter it, so the single byte
        // written by default has to be there still.
        QCOMPARE(fileContent(QStringLiteral("C:\\Data\\free.fdb")), QByteArrayLiteral("x"));
    }

    void validFileName_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("valid");
        // These rows work on single bytes. Control characters such as 1 and tab are refused, 127
        // is the highest byte shown to pass, and the umlaut bytes from 128 up are refused in
        // either encoding. An empty path counts as valid.
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("drive, colon, backslashes, letters") << QByteArray("C:\\Suite\\Program 6") << true;
        QTest::newRow("dots, dashes, brackets") << QByteArray("D:\\a.b-c_(d)\\[e]") << true;
        QTest::newRow("byte 127 passes") << QByteArray("C:\\a\x7f") << true;
        QTest::newRow("umlaut (ANSI)") << QByteArray("C:\\M\xfcller") << false;
        QTest::newRow("umlaut (UTF-8)") << QByteArray("C:\\M\xc3\xbcller") << false;
        QTest::newRow("question mark") << QByteArray("C:\\what?") << false;
        QTest::newRow("vertical bar") << QByteArray("C:\\a|b") << false;
        QTest::newRow("less than") << QByteArray("C:\\a<b") << false;
        QTest::newRow("greater than") << QByteArray("C:\\a>b") << false;
        QTest::newRow("double quote") << QByteArray("C:\\\"a\"") << false;
        QTest::newRow("tilde") << QByteArray("C:\\PROGRA~1") << false;
        QTest::newRow("tab") << QByteArray("C:\\a\tb") << false;
        QTest::newRow("byte 1") << QByteArray("C:\\a\x01") << false;
        // The length 6 is given explicitly, because a byte array built from the literal alone
        // would end before the zero byte and the question mark would never reach the function. The
        // row passes since checking stops at the zero.
        QTest::newRow("stops at a zero byte") << QByteArray("C:\\a\0?", 6) << true;
    }

    void validFileName()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, valid);
        // The type fetched above selects the overload: bytes here, QString in
        // validFileNameOfText().
        QCOMPARE(IsValidFileName(path), valid);
    }

    void validFileNameOfText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("valid");
        // The text overload has to refuse the same characters as the byte overload, and also
        // characters that have no place in the code page.
        QTest::newRow("plain") << QStringLiteral("C:\\Suite\\Data") << true;
        QTest::newRow("umlaut") << QStringLiteral("C:\\M\u00fcller") << false;
        QTest::newRow("outside the code page") << QStringLiteral("C:\\\u4e2d") << false;
        QTest::newRow("question mark") << QStringLiteral("C:\\a?") << false;
    }

    void validFileNameOfText()
    {
        QFETCH(QString, path);
        QFETCH(bool, valid);
        QCOMPARE(IsValidFileName(path), valid);
    }

    void clientLibraryPathRestoresThePathItFound()
    {
        // Two environments are watched: that of the hosted machine through WinEnvironment and the
        // real one of the test process. The guard may change only the first.
        const QByteArray processPath = qgetenv("PATH");
        const QString before = WinEnvironment::value(QStringLiteral("PATH"));
        int unloads = 0;
        QString pathAtUnload;
        // Counting the calls and recording PATH at the moment of the call makes the order of the
        // destructor's steps visible. A later call overwrites the recorded value, so the last
        // unload is the one compared.
        VdClientLibraryPath::setClientLibraryUnloader([&] {
            ++unloads;
            pathAtUnload = WinEnvironment::value(QStringLiteral("PATH"));
        });
        {
            VdClientLibraryPath outer(QStringLiteral("C:\\Firebird\\bin"));
            // The guard replaces PATH completely; the previous content is not appended to the new
            // folder.
            QCOMPARE(WinEnvironment::value(QStringLiteral("PATH")), QStringLiteral("C:\\Firebird\\bin"));
            {
                VdClientLibraryPath inner(QStringLiteral("D:\\Other\\bin"));
                QCOMPARE(WinEnvironment::value(QStringLiteral("PATH")), QStringLiteral("D:\\Other\\bin"));
            }
            // The inner guard restores the value it found, which is the outer guard's folder and
            // not the original PATH. Nested guards must therefore end in reverse order, as scopes
            // ensure.
            QCOMPARE(WinEnvironment::value(QStringLiteral("PATH")), QStringLiteral("C:\\Firebird\\bin"));
            // One unload after two constructions and one destruction: the unloader runs when a
            // guard ends, not when it starts.
            QCOMPARE(unloads, 1);
            QCOMPARE(qgetenv("PATH"), processPath);
        }
        QCOMPARE(WinEnvironment::value(QStringLiteral("PATH")), before);
        QCOMPARE(unloads, 2);
        // The client library is unloaded after PATH is back.
        QCOMPARE(pathAtUnload, before);
        QCOMPARE(qgetenv("PATH"), processPath);
    }

    void clientLibraryPathWithoutPreviousPath()
    {
        WinEnvironment::remove(QStringLiteral("PATH"));
        {
            VdClientLibraryPath guard(QStringLiteral("C:\\Firebird\\bin"));
            QVERIFY(WinEnvironment::contains(QStringLiteral("PATH")));
        }
        // The variable must be removed again, not left behind empty, so the guard has to remember
        // whether PATH existed at all.
        QVERIFY(!WinEnvironment::contains(QStringLiteral("PATH")));
    }

    void readTextFile()
    {
        // The two bytes C3 BC are the UTF-8 form of one character, so the text read back is one
        // character shorter than the file has bytes. The line ending is not converted.
        QVERIFY(writeFile(QStringLiteral("C:\\Texts\\a.txt"), QByteArrayLiteral("M\xc3\xbcller\r\nline")));
        QCOMPARE(ReadTextFile(QStringLiteral("C:\\Texts\\a.txt")), QStringLiteral("M\u00fcller\r\nline"));
        // Paths of the hosted machine ignore letter case, so this must find the same file.
        QCOMPARE(ReadTextFile(QStringLiteral("c:\\texts\\A.TXT")), QStringLiteral("M\u00fcller\r\nline"));
        QVERIFY(ReadTextFile(QStringLiteral("C:\\Texts\\missing.txt")).isEmpty());
        // A path beginning with a colon names a Qt resource. A missing one gives empty text, just
        // like a missing file.
        QVERIFY(ReadTextFile(QStringLiteral(":/no/such/resource.txt")).isEmpty());
        QVERIFY(!ReadTextFile(QStringLiteral(":/styles/install_wizard.css")).isEmpty());
    }

    void specialFolders()
    {
        // The path starts with a recognisable text, so the test can tell a value that was set from
        // one left alone. On failure the function has to leave it untouched.
        QString path = QStringLiteral("unchanged");
        QVERIFY(QuerySpecialFolderPath(path, 35));
        QCOMPARE(path, QStringLiteral("C:\\ProgramData"));
        QVERIFY(WinFileSystem::isDirectory(path));
        path = QStringLiteral("unchanged");
        QVERIFY(!QuerySpecialFolderPath(path, 9999));
        QCOMPARE(path, QStringLiteral("unchanged"));
    }

    void userFolderListNeedsUserData()
    {
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\AppData")));
        try {
            UserFolderList(QStringLiteral("C:\\AppData"), QDir::NoSort);
            // Reached only if nothing was thrown. The message of the exception has to name the
            // folder, so that the user can tell which one is wrong.
            QFAIL("no exception for a folder without UserData");
        } catch (const std::exception& e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.contains(QStringLiteral("C:\\AppData")), qPrintable(message));
        }
    }

    void userFolderListAndDefaultData()
    {
        const QString appData = QStringLiteral("C:\\AppData");
        // The default user's folder in another letter case than asked for.
        QVERIFY(writeFile(appData + QStringLiteral("\\UserData\\Default\\user.ini"), "default"));
        QVERIFY(writeFile(appData + QStringLiteral("\\UserData\\Default\\Layouts\\main.xml"), "layout"));
        QVERIFY(writeFile(appData + QStringLiteral("\\UserData\\anna\\user.ini"), "anna's own"));
        // This user has a folder but no files, so everything found there later must come from the
        // default user. The readme beside the folders is a plain file and must not be listed.
        QVERIFY(WinFileSystem::createDirectory(appData + QStringLiteral("\\UserData\\bernd")));
        QVERIFY(writeFile(appData + QStringLiteral("\\UserData\\readme.txt"), "not a user"));

        const QStringList users = UserFolderList(appData, QDir::Name);
        // Sorting ignores letter case: by character code the capital D of Default would come
        // before anna and bernd.
        QCOMPARE(users, (QStringList{appData + QStringLiteral("\\UserData\\anna"),
                                     appData + QStringLiteral("\\UserData\\bernd"),
                                     appData + QStringLiteral("\\UserData\\Default")}));

        // With false, existing files are kept and missing ones are filled in: anna keeps her
        // user.ini but receives Layouts\\main.xml.
        CopyDefaultUserData(appData, false);
        QCOMPARE(fileContent(appData + QStringLiteral("\\UserData\\anna\\user.ini")), QByteArray("anna's own"));
        QCOMPARE(fileContent(appData + QStringLiteral("\\UserData\\anna\\Layouts\\main.xml")), QByteArray("layout"));
        QCOMPARE(fileContent(appData + QStringLiteral("\\UserData\\bernd\\user.ini")), QByteArray("default"));
        // Nothing was copied into the default folder itself.
        QCOMPARE(WinFileSystem::entries(appData + QStringLiteral("\\UserData\\Default")),
                 (QStringList{QStringLiteral("Layouts"), QStringLiteral("user.ini")}));

        // With true, files that exist already are replaced as well, so the user.ini that survived
        // the first call is now the default one.
        CopyDefaultUserData(appData, true);
        QCOMPARE(fileContent(appData + QStringLiteral("\\UserData\\anna\\user.ini")), QByteArray("default"));
    }

    // A link among the users' folders, or in place of the default folder,
    // leads to somebody else's files: nothing is copied into or out of it.
    void defaultUserDataNotCopiedThroughLinks_data()
    {
        QTest::addColumn<QString>("link");   // below C:\AppData\UserData, to C:\Users\Other
        QTest::addColumn<QString>("copiedTo");
        QTest::newRow("a user's folder") << QStringLiteral("bob") << QStringLiteral("anna");
        QTest::newRow("the default folder") << QStringLiteral("default") << QString();
    }

    void defaultUserDataNotCopiedThroughLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, copiedTo);
        const QString appData = QStringLiteral("C:\\AppData");
        // The link's target holds a user.ini of its own. Copying through the link would replace it
        // or carry it into another user's folder, and both would show.
        QVERIFY(writeFile(QStringLiteral("C:\\Users\\Other\\user.ini"), "other's own"));
        QVERIFY(writeFile(appData + QStringLiteral("\\UserData\\anna\\own.ini"), "anna's own"));
        // In the second row the link itself takes the name default. A real folder of that name
        // would make creating the link fail.
        if (link != QLatin1String("default"))
            QVERIFY(writeFile(appData + QStringLiteral("\\UserData\\default\\user.ini"), "default"));
        // The link is made directly on the host, so its folder is converted first and the name is
        // joined with a forward slash.
        QVERIFY(QFile::link(WinPath::toHost(QStringLiteral("C:\\Users\\Other")),
                            WinPath::toHost(appData + QStringLiteral("\\UserData")) + QLatin1Char('/') + link));

        // The returned list names the links that were passed over. Overwriting is switched on
        // because it is the harder case for leaving the other user's file alone.
        QCOMPARE(CopyDefaultUserData(appData, true), QStringList{appData + QStringLiteral("\\UserData\\") + link});
        QCOMPARE(WinFileSystem::entries(QStringLiteral("C:\\Users\\Other")), QStringList{QStringLiteral("user.ini")});
        QCOMPARE(fileContent(QStringLiteral("C:\\Users\\Other\\user.ini")), QByteArray("other's own"));
        // With a link at bob, anna still receives the default user.ini. With a link in place of
        // the default folder there is nothing to copy from, and she keeps only her own file.
        QCOMPARE(WinFileSystem::entries(appData + QStringLiteral("\\UserData\\anna")),
                 copiedTo.isEmpty() ? QStringList{QStringLiteral("own.ini")}
                                    : (QStringList{QStringLiteral("own.ini"), QStringLiteral("user.ini")}));
    }

    void copyRuntimeFiles_data()
    {
        QTest::addColumn<bool>("deleteAtReboot");
        QTest::newRow("kept") << false;
        QTest::newRow("deleted at reboot") << true;
    }

    void copyRuntimeFiles()
    {
        QFETCH(bool, deleteAtReboot);
        const QString source = QStringLiteral("C:\\Suite\\Program");
        const QString target = QStringLiteral("C:\\Windows\\Temp\\Copy");
        // The missing name stands before the last one on purpose: it must be passed over without
        // ending the copying. The name with folders checks that the subfolders are created in the
        // target.
        const QStringList names{QStringLiteral("first.dll"), QStringLiteral("Plugins\\imageformats\\img.dll"),
                                QStringLiteral("missing.dll"), QStringLiteral("last.dll")};
        QVERIFY(writeFile(source + QStringLiteral("\\first.dll"), "first"));
        QVERIFY(writeFile(source + QStringLiteral("\\Plugins\\imageformats\\img.dll"), "img"));
        QVERIFY(writeFile(source + QStringLiteral("\\last.dll"), "last"));
        // An older copy is already in place, so the content check below also proves that it is
        // replaced.
        QVERIFY(writeFile(target + QStringLiteral("\\first.dll"), "an older copy"));

        CopyRuntimeFiles(source, target, deleteAtReboot, names);

        QCOMPARE(fileContent(target + QStringLiteral("\\first.dll")), QByteArray("first"));
        QCOMPARE(fileContent(target + QStringLiteral("\\Plugins\\imageformats\\img.dll")), QByteArray("img"));
        QCOMPARE(fileContent(target + QStringLiteral("\\last.dll")), QByteArray("last"));
        QVERIFY(!WinFileSystem::exists(target + QStringLiteral("\\missing.dll")));

        if (!deleteAtReboot) {
            QVERIFY(pendingDeletions().isEmpty());
            return;
        }
        // Every folder comes after its content, the innermost first.
        QCOMPARE(pendingDeletions(),
                 (QStringList{target + QStringLiteral("\\first.dll"), target + QStringLiteral("\\last.dll"),
                              target + QStringLiteral("\\Plugins\\imageformats\\img.dll"),
                              target + QStringLiteral("\\Plugins\\imageformats"),
                              target + QStringLiteral("\\Plugins")}));
        WinRebootMoves::reboot();
        // The listing is recursive and includes folders, so an empty result means that Plugins and
        // its subfolder went too, not just the files.
        QCOMPARE(WinFileSystem::entries(target, WinFileSystem::All, true), QStringList());
        QVERIFY(WinFileSystem::isFile(source + QStringLiteral("\\Plugins\\imageformats\\img.dll")));
    }

    void deleteTreeAtRebootEmptiesEveryFolderFirst()
    {
        const QString tree = QStringLiteral("C:\\Windows\\Temp\\Tree");
        QVERIFY(writeFile(tree + QStringLiteral("\\top.txt")));
        QVERIFY(writeFile(tree + QStringLiteral("\\a\\b\\deep.txt")));
        QVERIFY(writeFile(tree + QStringLiteral("\\a\\mid.txt")));
        QVERIFY(WinFileSystem::createDirectory(tree + QStringLiteral("\\empty")));

        QVERIFY(DeleteTreeAtReboot(tree));

        const QStringList pending = pendingDeletions();
        // Seven entries: the three files, the folders a, a\\b and empty, and the tree itself.
        QCOMPARE(pending.size(), 7);
        QCOMPARE(pending.last(), tree);
        for (int i = 0; i < pending.size(); ++i) {
            for (int j = i + 1; j < pending.size(); ++j) {
                // No later entry may lie below an earlier one, because a folder can be removed
                // only once it is empty. The added backslash keeps a folder a from matching a
                // neighbour whose name merely begins with a.
                QVERIFY2(!pending.at(j).startsWith(pending.at(i) + QLatin1Char('\\')),
                         qPrintable(pending.at(j) + QStringLiteral(" after its folder")));
            }
        }
        WinRebootMoves::reboot();
        QVERIFY(!WinFileSystem::exists(tree));
        // Deletion must stop at the tree; its parent folder stays.
        QVERIFY(WinFileSystem::isDirectory(QStringLiteral("C:\\Windows\\Temp")));
    }

    void splitServerAndPath_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        // The host ends at the first colon if that stands at index 2 or higher: in db01:D:\\Data
        // it is at index 4, which gives db01. At index 0 or 1, or with no colon, the host is
        // localhost and the input stays whole.
        QTest::newRow("host and drive") << "db01:D:\\Data\\Data1.fdb" << "db01" << "D:\\Data\\Data1.fdb";
        QTest::newRow("drive only") << "D:\\Data\\Data1.fdb" << "localhost" << "D:\\Data\\Data1.fdb";
        QTest::newRow("no colon") << "Data1.fdb" << "localhost" << "Data1.fdb";
        QTest::newRow("colon first") << ":x" << "localhost" << ":x";
        // A port belongs to the host part and is handed back with it, since the first colon comes
        // after the number.
        QTest::newRow("host with port") << "srv/3051:C:\\x.fdb" << "srv/3051" << "C:\\x.fdb";
        // The first colon decides: at index 1 it is a drive letter's.
        QTest::newRow("one letter before a drive") << "h:C:\\x" << "localhost" << "h:C:\\x";
    }

    void splitServerAndPath()
    {
        QFETCH(QString, input);
        QFETCH(QString, host);
        QFETCH(QString, path);
        QString p = input;
        // The path is passed in and shortened in place, so the host must be fetched before p is
        // compared. The leading colons are needed because the test slot of the same name hides the
        // global function.
        QCOMPARE(::splitServerAndPath(p), host);
        QCOMPARE(p, path);
    }
};

VD_TEST_MAIN(TestSystemHelpers)
#include "tst_systemhelpers.moc"
