// The merge of delivered ini files: what an installed file keeps and gains,
// the start-centre tools of system.ini, the users' copies under AppData, files
// in use, and the archive reader merging in update mode.

#include "SetupDatBuilder.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"

#include "VdFileExtractor.h"
#include "VdIniMerge.h"
#include "VdWizardTexts.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QtTest>
#include <memory>

namespace {

// Ini text with CR LF line ends, written with "\n" for readability.
QByteArray ini(QByteArray text)
{
    // Works on the by-value copy, so the caller's literal stays as it is. The input must hold bare
    // "\n" only: a line already ending in CR LF would come out with two CRs.
    return text.replace("\n", "\r\n");
}

// An unreadable file yields the marker "<missing>", while an empty file yields an empty array, so
// one QCOMPARE can check both contents and absence.
QByteArray readBytes(const QString& path)
{
    QByteArray data;
    if (!WinFileSystem::readFile(path, data))
        return QByteArray("<missing>");
    return data;
}

// Writes each file of a map (Windows path -> bytes), making its folder.
bool writeFiles(const QVariantMap& files)
{
    // Stops at the first failure and leaves the files written so far; callers wrap the result in
    // QVERIFY, which ends the test there.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // The folder has to exist before the file is written. Several entries often share one, so
        // createDirectory() must also succeed for a folder that is already there.
        if (!WinFileSystem::createDirectory(WinPath::parent(it.key()))
            || !WinFileSystem::writeFileAtomic(it.key(), it.value().toByteArray()))
            return false;
    }
    return true;
}

// Must stay equal to the marker returned by readBytes(); if one changes without the other, rows
// that expect a file to be gone fail.
const QByteArray Absent("<missing>");

// %1 is the delivered file, %2 the installed one or the user's copy. The tests compare the whole
// sentence, so it must match the text of the merge code letter for letter. The two-argument arg()
// fills both places in one pass, so a path containing a percent sign cannot disturb the other.
const QString Kept = QStringLiteral("The settings delivered in '%1' could not be merged into '%2'. The delivered "
                                    "file is kept for the next update.");

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data supplies the rows of the slot
// without that ending, and init() and cleanup() run around every row, not once per slot.
class TestIniMerge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mergeIniFile_data();
    void mergeIniFile();
    void writeIniValue_data();
    void writeIniValue();
    void missingFiles();

    void mergeNewFile_data();
    void mergeNewFile();

    void extractorMergesInUpdateMode_data();
    void extractorMergesInUpdateMode();

private:
    // Lives from init() to cleanup(). The rows use the same Windows paths again and again, so none
    // may start with files left by the row before.
    std::unique_ptr<VdTestSystemRoot> m_root;
};

void TestIniMerge::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    // A failed check in init() makes Qt Test skip the test body, so no row runs on an unusable
    // root.
    QVERIFY(m_root->isValid());
}

void TestIniMerge::cleanup()
{
    // QVERIFY and QCOMPARE return early from a failed test, but cleanup() still runs, so the root
    // is released here and not at the end of the test bodies.
    m_root.reset();
}

// "target" is the installed file, "source" the delivered one. mergeIniFile() merges twice, so
// "expected" must also be a stable result: merging the same source into it again has to give the
// same bytes.
void TestIniMerge::mergeIniFile_data()
{
    QTest::addColumn<QString>("targetPath");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("expected");

    const QString plain = QStringLiteral("C:\\Suite\\AppData\\Standard.ini");
    // Same folder as the plain file, so the file name alone decides whether [StartCenter] gets the
    // special treatment.
    const QString system = QStringLiteral("C:\\Suite\\AppData\\system.ini");

    // Keys added and kept.
    QTest::newRow("installed value kept, missing key added at the end of its section")
        << plain << ini("[a]\na=1\n\n[b]\nx=1\n") << ini("[a]\na=2\nb=3\n") << ini("[a]\na=1\nb=3\n\n[b]\nx=1\n");
    QTest::newRow("empty installed value is filled")
        << plain << ini("[a]\na=\n") << ini("[a]\na=5\n") << ini("[a]\na=5\n");
    // The blank line behind the header is the proof: any rewrite would drop it, so its survival
    // shows that the file was not written when no key was added or filled.
    QTest::newRow("empty delivered value is not written, file untouched")
        << plain << ini("[a]\n\na=1\n") << ini("[a]\nc=\na=2\n") << ini("[a]\n\na=1\n");
    // Existing names keep the installed spelling, [Main] and Key, while an added key takes the
    // delivered one, KEY2.
    QTest::newRow("sections and keys compare without case")
        << plain << ini("[Main]\nKey=1\n") << ini("[MAIN]\nkey=2\nKEY2=3\n") << ini("[Main]\nKey=1\nKEY2=3\n");
    // The literal is split before "e" because a hex escape takes in all following hex digits, and
    // e is one. The empty installed value is filled with 10 and Breite is added behind it.
    QTest::newRow("ANSI letters in section and key names")
        << plain << QByteArray("[Gr\xF6\xDF" "e]\r\nH\xF6he=\r\n")
        << QByteArray("[Gr\xF6\xDF" "e]\r\nH\xF6he=10\r\nBreite=5\r\n")
        << QByteArray("[Gr\xF6\xDF" "e]\r\nH\xF6he=10\r\nBreite=5\r\n");

    // New sections.
    QTest::newRow("missing section appended after one blank line")
        << plain << ini("[a]\na=1\n") << ini("[n]\nk=v\n[a]\nb=2\n") << ini("[a]\na=1\nb=2\n\n[n]\nk=v\n");

    // Comments and layout.
    QTest::newRow("comment behind a rewritten value stays with its blanks")
        << plain << ini("[a]\nx=   ;note\n") << ini("[a]\nx=2\n") << ini("[a]\nx=2   ;note\n");
    // lost=1 stands before any header and so belongs to no section. From "b=3 ; delivered note"
    // only the value 3 is taken, without the blank and the comment.
    QTest::newRow("delivered comments and keys before the first section are skipped")
        << plain << ini("[a]\n") << ini(";head\nlost=1\n[a]\n; c\nb=3 ; delivered note\n  \n;x=1\n")
        << ini("[a]\nb=3\n");
    // Adding d=4 rewrites the whole file, so blank lines in the untouched section [a] go as well,
    // and so do those at the file's start and end. The installed comment stays in place.
    QTest::newRow("rewrite drops blank lines and puts one before each later header")
        << plain << ini("\n[a]\n\n\na=1\n; keep\n[b]\nc=1\n\n\n") << ini("[b]\nd=4\n")
        << ini("[a]\na=1\n; keep\n\n[b]\nc=1\nd=4\n");
    // The target is built without ini() to keep its bare LF. After the merge all lines end in CR
    // LF, including a=1, which had no line end; without one, b=3 would run on in the same line.
    QTest::newRow("last line without a line end, LF line ends")
        << plain << QByteArray("[a]\na=1") << ini("[a]\nb=3\n") << ini("[a]\na=1\nb=3\n");
    // Adding b=1 forces a rewrite, yet the line of t must come through byte for byte. A round trip
    // through Unicode could change bytes that have no character in the code page.
    QTest::newRow("8-bit bytes of untouched lines stay")
        << plain << QByteArray("[a]\r\nt=\x80\x81\x8D\x8F\x90\x9D\xA0\xFF ;\xE9\r\n") << ini("[a]\nb=1\n")
        << QByteArray("[a]\r\nt=\x80\x81\x8D\x8F\x90\x9D\xA0\xFF ;\xE9\r\nb=1\r\n");
    // The line is 5 + 494 + 3 = 502 characters long. A reader that cut it after 499 would leave
    // "x=1" over, which looks like a key of its own, so a split shows up as a wrong result.
    const QByteArray longValue = QByteArray(494, 'v') + "x=1";
    QTest::newRow("a long delivered line stays one line")
        << plain << ini("[a]\n") << ini("[a]\nlong=" + longValue + "\n") << ini("[a]\nlong=" + longValue + "\n");

    // The start centre of system.ini.
    const QByteArray installedTools =
        ini("[General]\nLanguage=de\n\n[StartCenter]\nStartTool1=P1,a\nStartTool2=P2,b\nStartTool3=P3,c\n");
    // P2 is in both files, so the delivered "P2,x" replaces "P2,b". The delivered P2 and P4 take
    // numbers 1 and 2, then P1 and P3 follow as 3 and 4 in their installed order.
    QTest::newRow("start centre: delivered tools first, then the customer's own")
        << system << installedTools << ini("[StartCenter]\nStartTool1=P2,x\nStartTool2=P4,y\n")
        << ini("[General]\nLanguage=de\n\n[StartCenter]\nStartTool1=P2,x\nStartTool2=P4,y\nStartTool3=P1,a\n"
               "StartTool4=P3,c\n");
    // The program is the part before the comma. p1.EXE and P1.exe count as the same one, so the
    // customer's "mine" entry is dropped instead of being moved to StartTool2.
    QTest::newRow("start centre: programs compare without case")
        << system << ini("[StartCenter]\nStartTool1=p1.EXE,mine\nStartTool2=Own.exe,o\n")
        << ini("[StartCenter]\nStartTool1=P1.exe,new\n")
        << ini("[StartCenter]\nStartTool1=P1.exe,new\nStartTool2=Own.exe,o\n");
    // Section names otherwise compare without case, but the tool merge needs the delivered header
    // spelled exactly [StartCenter]. Here StartTool1 keeps P1,a and only the missing StartTool4 is
    // added.
    QTest::newRow("start centre: header in other letter case only adds keys")
        << system << installedTools << ini("[startcenter]\nStartTool1=P2,x\nStartTool4=P4,y\n")
        << ini("[General]\nLanguage=de\n\n[StartCenter]\nStartTool1=P1,a\nStartTool2=P2,b\nStartTool3=P3,c\n"
               "StartTool4=P4,y\n");
    // StartTool1 and StartTool2 both have values already, so the plain rules leave nothing to add
    // and the expected bytes are the installed ones.
    QTest::newRow("start centre of another file only adds keys")
        << QStringLiteral("C:\\Suite\\AppData\\tools.ini") << installedTools
        << ini("[StartCenter]\nStartTool1=P2,x\nStartTool2=P4,y\n") << installedTools;
    // Columns is merged by the plain rules. It ends up before StartTool2, so the order of the
    // steps matters: ordinary keys are added before the customer's moved tool is appended.
    QTest::newRow("start centre: other keys are no tools")
        << system << ini("[StartCenter]\nStartTool1=P1,a\n") << ini("[StartCenter]\nColumns=3\nStartTool1=P2,x\n")
        << ini("[StartCenter]\nStartTool1=P2,x\nColumns=3\nStartTool2=P1,a\n");

    // The comment belongs to the line, not to the tool: ";mine" stays with its three blanks behind
    // StartTool1, whose value is now P1,x, and Own.exe,o moves to StartTool2 without it.
    QTest::newRow("start centre: a comment is never copied into a value")
        << system << ini("[StartCenter]\nStartTool1=Own.exe,o   ;mine\n")
        << ini("[StartCenter]\nStartTool1=P1,x\n")
        << ini("[StartCenter]\nStartTool1=P1,x   ;mine\nStartTool2=Own.exe,o\n");
    // The tool is read and written back as StartTool2, so quotes stripped on reading would be lost
    // in the file.
    QTest::newRow("start centre: a quoted value keeps its quotes")
        << system << ini("[StartCenter]\nStartTool1=P1,x\nStartTool2=\"Own.exe,o\"\n")
        << ini("[StartCenter]\nStartTool1=P1,x\n")
        << ini("[StartCenter]\nStartTool1=P1,x\nStartTool2=\"Own.exe,o\"\n");

    // Nineteen delivered tools leave one free number. T1 becomes StartTool20 and T2 is dropped,
    // which also shows that the customer's tools are cut from the end and never a delivered one.
    QByteArray delivered = "[StartCenter]\n";
    QByteArray merged = "[StartCenter]\n";
    for (int n = 1; n <= 19; ++n) {
        delivered += "StartTool" + QByteArray::number(n) + "=D" + QByteArray::number(n) + ",d\n";
        merged += "StartTool" + QByteArray::number(n) + "=D" + QByteArray::number(n) + ",d\n";
    }
    merged += "StartTool20=T1,t\n";
    QTest::newRow("start centre holds at most 20 tools")
        << system << ini("[StartCenter]\nStartTool1=T1,t\nStartTool2=T2,t\n") << ini(delivered) << ini(merged);
}

void TestIniMerge::mergeIniFile()
{
    QFETCH(QString, targetPath);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, expected);

    // Lies beside the target under the name a delivered file has, though mergeIniFile() is given
    // both paths and does not derive one from the other.
    const QString sourcePath = targetPath + QStringLiteral(".new");
    QVERIFY(writeFiles({{targetPath, target}, {sourcePath, source}}));

    // The leading :: is needed because the test slot of the same name hides the global function
    // inside the class.
    QVERIFY(::mergeIniFile(targetPath, sourcePath));
    QCOMPARE(readBytes(targetPath), expected);
    // mergeIniFile() only reads the source. Removing it is left to mergeNewFile(), which may still
    // need it for further copies.
    QCOMPARE(readBytes(sourcePath), source);

    // A second merge of the same delivery changes nothing more.
    QVERIFY(::mergeIniFile(targetPath, sourcePath));
    QCOMPARE(readBytes(targetPath), expected);
}

// The test always writes key x of section [a]; the rows vary the file before the call and the
// value.
void TestIniMerge::writeIniValue_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("old value replaced, comment kept")
        << ini("[a]\nx=1   ;note\n") << QStringLiteral("2") << true << ini("[a]\nx=2   ;note\n");
    // The new key goes behind the comment, not behind the last key, and the rewrite puts the blank
    // line before [b].
    QTest::newRow("added behind the section's last line")
        << ini("[a]\na=1\n; tail\n[b]\n") << QStringLiteral("v") << true << ini("[a]\na=1\n; tail\nx=v\n\n[b]\n");
    QTest::newRow("section added")
        << ini("[b]\nb=1\n") << QStringLiteral("v") << true << ini("[b]\nb=1\n\n[a]\nx=v\n");
    // False must also mean that no byte was written, so a value that cannot be converted may not
    // leave a question mark or an empty value behind.
    QTest::newRow("text without ANSI form: file unchanged")
        << ini("[a]\nx=1\n") << QStringLiteral("\u4E2D") << false << ini("[a]\nx=1\n");
}

void TestIniMerge::writeIniValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(bool, result);
    QFETCH(QByteArray, after);

    const QString path = QStringLiteral("C:\\Suite\\x.ini");
    QVERIFY(writeFiles({{path, before}}));
    QCOMPARE(::writeIniValue(path, QStringLiteral("a"), QStringLiteral("x"), value), result);
    QCOMPARE(readBytes(path), after);
}

// Neither writing nor merging may create an ini file that is not there. Bringing in a new file is
// the job of mergeNewFile().
void TestIniMerge::missingFiles()
{
    const QString present = QStringLiteral("C:\\Suite\\present.ini");
    const QString missing = QStringLiteral("C:\\Suite\\missing.ini");
    QVERIFY(writeFiles({{present, ini("[a]\nx=1\n")}}));

    QVERIFY(!::writeIniValue(missing, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1")));
    QVERIFY(!::setIniValue(missing, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1"), false));
    QVERIFY(!::mergeIniFile(missing, present));
    // Checked after all three calls, so it covers both writing functions as well as the merge.
    QVERIFY(!WinFileSystem::exists(missing));
    QVERIFY(!::mergeIniFile(present, missing));
    QCOMPARE(readBytes(present), ini("[a]\nx=1\n"));

    // The reader counts a file it cannot read as holding the key, so that
    // nothing is written on a guess.
    QString value = QStringLiteral("untouched");
    QCOMPARE(readIniValue(missing, QStringLiteral("a"), QStringLiteral("x"), value), 1);
    QCOMPARE(value, QStringLiteral("untouched"));
    // The counterpart to the unreadable file: here the file can be read and the key is truly
    // absent, so the answer is 0 and a caller may add it.
    QCOMPARE(readIniValue(present, QStringLiteral("a"), QStringLiteral("y"), value), 0);
    // Starts with an entry so that the check below proves the list is cleared even when the file
    // cannot be read, and not just left alone.
    QList<VdStartTool> tools{{QStringLiteral("k"), QStringLiteral("v")}};
    QCOMPARE(readStartTools(missing, tools), 0);
    QVERIFY(tools.isEmpty());
}

// mergeNewFile() gets only the path of the delivered file and finds the installed one by taking
// off ".new". "failure" is the exact message, empty on success.
void TestIniMerge::mergeNewFile_data()
{
    QTest::addColumn<QVariantMap>("files");
    QTest::addColumn<QStringList>("inUse");
    QTest::addColumn<QString>("newFile");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QVariantMap>("expected");   // Absent for a file that must not exist
    // The file in use, once it is free again and the delivery merged afresh.
    QTest::addColumn<QByteArray>("afterRelease");

    const QByteArray installed = ini("[a]\nx=1\n");
    const QByteArray delivered = ini("[a]\nx=2\ny=2\n");
    // x is present and keeps 1, y is missing and comes in with 2.
    const QByteArray merged = ini("[a]\nx=1\ny=2\n");

    const QString program = QStringLiteral("C:\\Suite\\Program\\cfg.ini");
    const QString programNew = program + QStringLiteral(".new");
    // Without an installed file there is nothing to preserve, so the delivered bytes are taken
    // over whole, with x=2, and the ".new" name disappears.
    QTest::newRow("installed file missing: the delivered file becomes it")
        << QVariantMap{{programNew, delivered}} << QStringList() << programNew << true << QString()
        << QVariantMap{{program, delivered}, {programNew, Absent}} << QByteArray();
    QTest::newRow("installed file present: merged")
        << QVariantMap{{program, installed}, {programNew, delivered}} << QStringList() << programNew << true
        << QString() << QVariantMap{{program, merged}, {programNew, Absent}} << QByteArray();
    QTest::newRow("suffix in other letter case")
        << QVariantMap{{program, installed}, {program + QStringLiteral(".NEW"), delivered}} << QStringList()
        << program + QStringLiteral(".NEW") << true << QString()
        << QVariantMap{{program, merged}, {program + QStringLiteral(".NEW"), Absent}} << QByteArray();
    // Without the suffix no target can be derived. The call has to refuse before touching
    // anything, or it could treat the installed file as a delivery and remove it.
    QTest::newRow("not a delivered file")
        << QVariantMap{{program, installed}} << QStringList() << program << false
        << QStringLiteral("'%1' is not a delivered ini file.").arg(program) << QVariantMap{{program, installed}} << QByteArray();

    // User folders.
    const QString appData = QStringLiteral("C:\\Suite\\AppData");
    const QString main = appData + QStringLiteral("\\Standard.ini");
    const QString mainNew = main + QStringLiteral(".new");
    const QString defaultCopy = appData + QStringLiteral("\\UserData\\default\\Standard.ini");
    const QString anna = appData + QStringLiteral("\\UserData\\anna\\Standard.ini");
    const QString bob = appData + QStringLiteral("\\UserData\\bob\\Standard.ini");
    // bob has a folder but no Standard.ini, so the merge has to look for the file itself; the
    // folder alone must not lead to a new copy.
    const QVariantMap users{{main, installed},
                            {mainNew, delivered},
                            {defaultCopy, installed},
                            {anna, ini("[a]\nx=anna\n")},
                            {appData + QStringLiteral("\\UserData\\bob\\other.txt"), QByteArray("bob")}};
    // Users' values count like installed ones: anna keeps x=anna and gains y=2. The delivered file
    // may go only after the last copy has been merged.
    QTest::newRow("AppData: each user's copy that exists is merged too")
        << users << QStringList() << mainNew << true << QString()
        << QVariantMap{{main, merged},
                       {defaultCopy, merged},
                       {anna, ini("[a]\nx=anna\ny=2\n")},
                       {bob, Absent},
                       {mainNew, Absent}} << QByteArray();
    QTest::newRow("AppData without UserData: merged, the delivered file removed")
        << QVariantMap{{main, installed}, {mainNew, delivered}} << QStringList() << mainNew << true << QString()
        << QVariantMap{{main, merged}, {mainNew, Absent}} << QByteArray();
    // Has a UserData folder laid out like the one under AppData, to show that users' copies are
    // looked for only directly below AppData. The file in formsUser stays at its old contents.
    const QString forms = QStringLiteral("C:\\Suite\\AppData\\Forms\\Standard.ini");
    const QString formsUser = QStringLiteral("C:\\Suite\\AppData\\Forms\\UserData\\default\\Standard.ini");
    QTest::newRow("other folders have no users' copies")
        << QVariantMap{{forms, installed}, {forms + QStringLiteral(".new"), delivered}, {formsUser, installed}}
        << QStringList() << forms + QStringLiteral(".new") << true << QString()
        << QVariantMap{{forms, merged}, {formsUser, installed}, {forms + QStringLiteral(".new"), Absent}} << QByteArray();

    // Files in use.
    QTest::newRow("installed file in use: kept, the delivered file stays")
        << QVariantMap{{program, installed}, {programNew, delivered}} << QStringList{program} << programNew << false
        << Kept.arg(programNew, program) << QVariantMap{{program, installed}, {programNew, delivered}} << merged;
    // One busy copy does not hold up the rest, but it keeps the delivered file. The next run
    // merges all of them again, which is harmless for main and defaultCopy because a repeated
    // merge changes nothing.
    QTest::newRow("a user's copy in use: the others merged, the delivered file stays")
        << users << QStringList{anna} << mainNew << false << Kept.arg(mainNew, anna)
        << QVariantMap{{main, merged}, {defaultCopy, merged}, {anna, ini("[a]\nx=anna\n")}, {mainNew, delivered}}
        << ini("[a]\nx=anna\ny=2\n");
}

void TestIniMerge::mergeNewFile()
{
    QFETCH(QVariantMap, files);
    QFETCH(QStringList, inUse);
    QFETCH(QString, newFile);
    QFETCH(bool, result);
    QFETCH(QString, failure);
    QFETCH(QVariantMap, expected);
    QFETCH(QByteArray, afterRelease);

    // The files are written before any is marked as in use, since a file in use is one that cannot
    // be replaced.
    QVERIFY(writeFiles(files));
    for (const QString& path : inUse)
        WinFileSystem::setInUse(path, true);

    QString text;
    QCOMPARE(::mergeNewFile(newFile, &text), result);
    // Also checked on success, where the text must still be empty.
    QCOMPARE(text, failure);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(readBytes(it.key()), it.value().toByteArray());

    // Once the file is free again, the kept delivery is merged by the next run.
    if (!inUse.isEmpty()) {
        for (const QString& path : inUse)
            WinFileSystem::setInUse(path, false);
        QVERIFY(::mergeNewFile(newFile, &text));
        // Looking at the first file is enough while no row names more than one; a row with several
        // would need a check for each.
        QCOMPARE(readBytes(inUse.first()), afterRelease);
        QVERIFY(!WinFileSystem::exists(newFile));
    }
}

void TestIniMerge::extractorMergesInUpdateMode_data()
{
    QTest::addColumn<bool>("systemIniInUse");
    QTest::newRow("merged") << false;
    QTest::newRow("installed system.ini in use") << true;
}

// Runs the whole path: an archive is built and installed, then extracted over an existing
// installation. Each ini file is put down as ".new" and merged from there, so the signals, the
// warnings and the files can be checked together.
void TestIniMerge::extractorMergesInUpdateMode()
{
    QFETCH(bool, systemIniInUse);

    const QString appData = QStringLiteral("C:\\Suite\\AppData");
    const QString system = appData + QStringLiteral("\\system.ini");
    const QString annaSystem = appData + QStringLiteral("\\UserData\\anna\\system.ini");
    const QString user = appData + QStringLiteral("\\UserData\\default\\User.ini");
    const QString standard = appData + QStringLiteral("\\Forms\\Standard.ini");

    // Own.exe is known only to the customer, and ValdorinOffice.exe is also delivered but under
    // another number and title, so both cases of the tool merge occur.
    const QByteArray customer = ini("[General]\nLanguage=en\n\n[StartCenter]\nStartTool1=Own.exe,Mine\n"
                                    "StartTool2=ValdorinOffice.exe,Old\n");
    QVERIFY(writeFiles({{system, customer},
                        {annaSystem, ini("[General]\nLanguage=fr\n")},
                        {user, ini("[User]\nName=Anna\n")}}));
    if (systemIniInUse)
        WinFileSystem::setInUse(system, true);

    VdPackArchive archive;
    archive.name = QStringLiteral("AppData");
    // Entry names start with "AppData/", which the target folder already stands for. Their order
    // also fixes the order of the merged list checked below. Forms/Standard.ini is not installed
    // beforehand, and its "%1" must arrive unchanged.
    archive.entries = {
        VdPackEntry::directory(QStringLiteral("AppData/")),
        VdPackEntry::file(QStringLiteral("AppData/system.ini"),
                          ini("[General]\nLanguage=de\nTheme=Standard\n\n[StartCenter]\n"
                              "StartTool1=ValdorinOffice.exe,ValdorinOffice\nStartTool2=WinRk.exe,CAD\n")),
        VdPackEntry::directory(QStringLiteral("AppData/Forms/")),
        VdPackEntry::file(QStringLiteral("AppData/Forms/Standard.ini"), ini("[Forms]\nTitle=%1\n")),
        VdPackEntry::directory(QStringLiteral("AppData/UserData/")),
        VdPackEntry::directory(QStringLiteral("AppData/UserData/default/")),
        VdPackEntry::file(QStringLiteral("AppData/UserData/default/User.ini"), ini("[User]\nName=\nColor=1\n")),
    };
    SetupDatBuilder builder;
    builder.writer().addArchive(archive);
    QVERIFY2(builder.install(), qPrintable(builder.errorString()));

    // Handed over by pointer, so it is declared before the extractor and outlives it.
    VdWizardTexts texts;
    SetupDatBuilder::fillExtractorTexts(texts);
    VdFileExtractor extractor(&texts);
    // Set before extracting, because the mode decides that existing ini files are merged.
    extractor.setMode(VdFileExtractor::UpdateInstallation);
    QStringList merged;
    QStringList warnings;
    // Both signals are connected before the archive is opened, so nothing reported on the way is
    // missed.
    connect(&extractor, &VdFileExtractor::extracting, this, [&merged](const QString& path, int kind) {
        if (kind == VdFileExtractor::Merged)
            merged << path;
    });
    connect(&extractor, &VdFileExtractor::warning, this, [&warnings](const QString& text) { warnings << text; });
    QCOMPARE(extractor.openArchiveFile(), 0);
    QCOMPARE(extractor.extractArchive(QStringLiteral("AppData"), appData), 0);
    extractor.closeArchiveFile();

    // The signal carries the delivered ".new" path, and system.ini is listed in both rows, even
    // when its merge fails. Only the warning tells the two apart.
    QCOMPARE(merged, (QStringList{system + QStringLiteral(".new"), standard + QStringLiteral(".new"),
                                  user + QStringLiteral(".new")}));
    QCOMPARE(readBytes(standard), ini("[Forms]\nTitle=%1\n"));
    // The delivered Name is empty and cannot replace Anna; only Color is added.
    QCOMPARE(readBytes(user), ini("[User]\nName=Anna\nColor=1\n"));
    QVERIFY(!WinFileSystem::exists(standard + QStringLiteral(".new")));
    QVERIFY(!WinFileSystem::exists(user + QStringLiteral(".new")));
    // The default user's folder exists but had no system.ini, and the merge must not put one
    // there.
    QVERIFY(!WinFileSystem::exists(appData + QStringLiteral("\\UserData\\default\\system.ini")));

    if (systemIniInUse) {
        QCOMPARE(warnings,
                 QStringList{Kept.arg(system + QStringLiteral(".new"), system)});
        QCOMPARE(readBytes(system), customer);
        // When the main file is in use, the users' copies are left alone too. This differs from a
        // busy user's copy, which does not stop the others.
        QCOMPARE(readBytes(annaSystem), ini("[General]\nLanguage=fr\n"));
        QVERIFY(WinFileSystem::isFile(system + QStringLiteral(".new")));
        return;
    }
    QCOMPARE(warnings, QStringList());
    // Language stays en and Theme is added. ValdorinOffice.exe moves from 2 to 1 with its
    // delivered title, WinRk.exe takes 2, and Own.exe goes from 1 to 3.
    QCOMPARE(readBytes(system),
             ini("[General]\nLanguage=en\nTheme=Standard\n\n[StartCenter]\nStartTool1=ValdorinOffice.exe,"
                 "ValdorinOffice\nStartTool2=WinRk.exe,CAD\nStartTool3=Own.exe,Mine\n"));
    // anna's copy had no [StartCenter] and gets just the two delivered tools. Own.exe is missing,
    // which shows that users' copies are merged from the delivered file and not from the merged
    // main one.
    QCOMPARE(readBytes(annaSystem),
             ini("[General]\nLanguage=fr\nTheme=Standard\n\n[StartCenter]\nStartTool1=ValdorinOffice.exe,"
                 "ValdorinOffice\nStartTool2=WinRk.exe,CAD\n"));
    QVERIFY(!WinFileSystem::exists(system + QStringLiteral(".new")));
}

// The moc file included below is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
VD_TEST_MAIN(TestIniMerge)
#include "tst_inimerge.moc"
