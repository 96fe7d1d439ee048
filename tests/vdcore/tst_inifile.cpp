/*
 * Checks reading and writing of INI files, plus VdSettingsBuffer, which takes its entries from
 * text in memory. Each test starts with the same Workstation.ini on disk. Write tests compare the
 * complete file byte by byte, so comments, blank lines and the spacing of untouched entries count
 * too. Lookups ignore case and text is stored in the ANSI code page.
 */
#include <QtTest>

#include "VdIniFileFunctions.h"
#include "VdSettingsBuffer.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinFileSystem.h"

namespace {

// A Workstation.ini as the suite writes it: ANSI, CR LF, comments.
const QByteArray kWorkstation =
    "; Workstation settings\r\n"
    "[Directories]\r\n"
    "Documents = SERVER/3051:C:\\Valdorin\\Data\\Data1.fdb\r\n"
    "Files=SERVER/3051:C:\\Valdorin\\Data\\Files.fdb\r\n"
    "; the share\r\n"
    "Program=\"\\\\SERVER\\ValdorinProgram\"\r\n"
    "\r\n"
    "[StartCenter]\r\n"
    "StartTool1=Kalender\r\n"
    "StartTool2=Gr\xfc\xdf" "e\r\n"
    "StartTool3=\r\n"
    "\r\n"
    "[General]\r\n"
    "Language=de\r\n";

// Written by init() before each test, so changes made by one row never reach the next.
const QString kPath = QStringLiteral("C:\\Valdorin\\Program\\Workstation.ini");

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void getString_data();
    void getString();
    void getStringIntoBuffer();
    void openFails();
    void write_data();
    void write();
    void writeRefusesWhatAnIniLineCannotHold_data();
    void writeRefusesWhatAnIniLineCannotHold();
    void settingsBuffer();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
};

void TestIniFile::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
    QVERIFY(WinFileSystem::createDirectory("C:\\Valdorin\\Program"));
    QVERIFY(WinFileSystem::writeFileAtomic(kPath, kWorkstation));
}

void TestIniFile::cleanup()
{
    m_root.reset();
}

void TestIniFile::getString_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The file has blanks on both sides of this equals sign; neither may end up in the key or the
    // value.
    QTest::newRow("trimmed around the equals sign") << "Directories" << "Documents"
                                                    << "SERVER/3051:C:\\Valdorin\\Data\\Data1.fdb";
    QTest::newRow("section and key without case") << "directories" << "FILES"
                                                  << "SERVER/3051:C:\\Valdorin\\Data\\Files.fdb";
    QTest::newRow("quotes removed") << "Directories" << "Program" << "\\\\SERVER\\ValdorinProgram";
    QTest::newRow("ANSI text") << "StartCenter" << "StartTool2" << QStringLiteral("Gr\u00fc\u00dfe");
    // The key exists without a value, so the result is empty and not the default. Only a missing
    // key gives "<default>", a text that occurs nowhere in the file.
    QTest::newRow("empty value") << "StartCenter" << "StartTool3" << "";
    QTest::newRow("missing key gives default") << "StartCenter" << "StartTool4" << "<default>";
    QTest::newRow("key of another section") << "General" << "Documents" << "<default>";
    // The line starts with a semicolon and holds no equals sign; it must not be found even when
    // asked for literally.
    QTest::newRow("comment is no key") << "Directories" << "; the share" << "<default>";
}

void TestIniFile::getString()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    auto ini = VdIniFileCreate();
    QVERIFY(ini);
    // Other spelling than kPath on purpose: the file has to be found without regard to case.
    QVERIFY(ini->open("c:\\VALDORIN\\program\\workstation.ini") != 0);
    QCOMPARE(ini->GetString(section, key, "<default>"), expected);
}

void TestIniFile::getStringIntoBuffer()
{
    auto ini = VdIniFileCreate();
    QVERIFY(ini->open(kPath));

    char buffer[255];
    // The return value counts bytes without the closing zero. Five is right only for ANSI; in
    // UTF-8 the two special letters would make it seven.
    QCOMPARE(ini->GetString("StartCenter", "StartTool2", "", buffer, sizeof buffer), 5);
    QCOMPARE(QByteArray(buffer), QByteArray("Gr\xfc\xdf" "e"));   // ANSI bytes

    char small[5];
    // A buffer of 5 takes 4 characters and the closing zero, so the value is cut to "SERV" and 4
    // is returned.
    QCOMPARE(ini->GetString("Directories", "Documents", "", small, sizeof small), 4);
    QCOMPARE(QByteArray(small), QByteArray("SERV"));

    // Filled with x first, so the zero found in buffer[0] must have been written by the call.
    std::memset(buffer, 'x', sizeof buffer);
    QCOMPARE(ini->GetString("StartCenter", "StartTool9", "", buffer, sizeof buffer), 0);
    QCOMPARE(buffer[0], '\0');

    // After close() both forms of GetString behave as if the key were missing and give the
    // default.
    ini->close();
    QCOMPARE(ini->GetString("StartCenter", "StartTool1", "", buffer, sizeof buffer), 0);
    QCOMPARE(ini->GetString("StartCenter", "StartTool1", "closed"), QStringLiteral("closed"));
}

void TestIniFile::openFails()
{
    auto ini = VdIniFileCreate();
    // Failure is 0 and success any other number, which is why callers test open() like a bool.
    QCOMPARE(ini->open("C:\\Valdorin\\Program\\Missing.ini"), 0);
    QCOMPARE(ini->open("C:\\Valdorin\\Program"), 0);   // a folder
}

void TestIniFile::write_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    QByteArray replaced = kWorkstation;
    // The row asks for "documents", but the file keeps "Documents". Only this line is rewritten,
    // which also drops the blanks around its equals sign.
    replaced.replace("Documents = SERVER/3051:C:\\Valdorin\\Data\\Data1.fdb\r\n",
                     "Documents=SERVER/3052:C:\\Valdorin\\Data\\Data1.fdb\r\n");
    QTest::newRow("replace keeps the key's spelling")
        << "DIRECTORIES" << "documents" << "SERVER/3052:C:\\Valdorin\\Data\\Data1.fdb" << replaced;

    QByteArray added = kWorkstation;
    // The new entry goes right behind Program, before the blank line that separates the sections,
    // not after it.
    added.replace("Program=\"\\\\SERVER\\ValdorinProgram\"\r\n",
                  "Program=\"\\\\SERVER\\ValdorinProgram\"\r\nMobile=3060\r\n");
    QTest::newRow("new key after the section's last entry") << "Directories" << "Mobile" << "3060" << added;

    // The new section follows the last line directly, without a blank line, and the umlaut is
    // stored as the single byte FC.
    QTest::newRow("new section at the end")
        << "Firebird" << "UserName" << QStringLiteral("M\u00fcller")
        << kWorkstation + "[Firebird]\r\nUserName=M\xfcller\r\n";
}

void TestIniFile::write()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);

    QVERIFY(WriteIniProfileString(section, key, value, kPath));
    QByteArray written;
    QVERIFY(WinFileSystem::readFile(kPath, written));
    QCOMPARE(written, expected);

    // Opened anew, so the value comes from the file just written and shows that reader and writer
    // agree.
    auto ini = VdIniFileCreate();
    QVERIFY(ini->open(kPath));
    QCOMPARE(ini->GetString(section, key), value);
}

// Each row would damage the file or come back changed. A line break would turn "[Injected]" into a
// section of its own, and key "a=b" with value "c" would be read as key "a" with value "b=c".
void TestIniFile::writeRefusesWhatAnIniLineCannotHold_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("line break in the value") << "General" << "VersionGUID" << "a\r\n[Injected]";
    QTest::newRow("equals sign in the key") << "General" << "a=b" << "c";
    QTest::newRow("bracket in the section") << "Gen]eral" << "a" << "b";
    QTest::newRow("empty key") << "General" << "" << "b";
    // A Cyrillic letter has no ANSI byte here; the write is refused instead of storing a
    // substitute.
    QTest::newRow("outside the ANSI code page") << "General" << "Name" << QStringLiteral("\u0416");
}

void TestIniFile::writeRefusesWhatAnIniLineCannotHold()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QVERIFY(!WriteIniProfileString(section, key, value, kPath));
    QByteArray unchanged;
    QVERIFY(WinFileSystem::readFile(kPath, unchanged));
    // A refused write leaves every byte as it was.
    QCOMPARE(unchanged, kWorkstation);
}

void TestIniFile::settingsBuffer()
{
    // A new file is created with CR LF lines.
    const QString created = "C:\\Valdorin\\Program\\ValdorinOffice.ini";
    QVERIFY(WriteIniProfileString("General", "VersionGUID", "{1234}", created));
    // The second write must find the section made by the first and append to it, not open another
    // [General].
    QVERIFY(WriteIniProfileString("General", "Other", "x", created));
    QByteArray bytes;
    QVERIFY(WinFileSystem::readFile(created, bytes));
    QCOMPARE(bytes, QByteArray("[General]\r\nVersionGUID={1234}\r\nOther=x\r\n"));

    // Bare line feeds, a lower-case key and blanks around an equals sign, to show the buffer copes
    // with all three.
    const QString text = QString::fromLatin1(
        "[GlobalSettings]\nStartProject=1\nimportproject = Demo\n\n[Firebird]\nUserName=SYSDBA\nPassword=\n");
    VdSettingsBuffer buffer;
    // Returns the number of entries found. The section may be given with its brackets, as here, or
    // without, as in the readValue() calls below.
    QCOMPARE(buffer.read(text, "[GlobalSettings]"), 2);
    QCOMPARE(buffer.value("StartProject"), QStringLiteral("1"));
    QCOMPARE(buffer.value("ImportProject"), QStringLiteral("Demo"));
    QCOMPARE(buffer.value("AppType", "0"), QStringLiteral("0"));
    QCOMPARE(buffer.read(text, "Missing"), 0);
    // Reading again drops the earlier entries, even when the new section is not found.
    QCOMPARE(buffer.value("StartProject"), QString());

    QCOMPARE(VdSettingsBuffer::readValue(text, "Firebird", "UserName"), QStringLiteral("SYSDBA"));
    // Password is present but empty, so the default "none" is not used; Role is absent and gets
    // it.
    QCOMPARE(VdSettingsBuffer::readValue(text, "Firebird", "Password", "none"), QString());
    QCOMPARE(VdSettingsBuffer::readValue(text, "Firebird", "Role", "none"), QStringLiteral("none"));
}

VD_TEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
