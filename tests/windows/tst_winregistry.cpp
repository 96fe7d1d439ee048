// The registry of the hosted machine: its file format, names without case,
// and a second process that reads and writes the same file.

#include "WinPath.h"
#include "WinRegistry.h"
#include "WinTestRoot.h"

#include <QProcess>
#include <QtConcurrent>
#include <QtTest>

namespace {

// Shared by the tests and the fill mode of the child, so that both processes write to the same key
// in concurrentWriters().
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Valdorin\\Setup");

// Helper mode of this binary: "--child set <key> <name> <value>" or
// "--child get <key> <name>" or "--child fill <prefix> <count>" against
// VD_SYSTEM_ROOT.
int runChild(const QStringList& args)
{
    // Exit codes tell the parent what happened: 0 for success, 1 for a refused write, 2 for a
    // value not found, 3 for an unknown mode. QStringList::value() gives an empty string for a
    // missing argument, so a short list doesn't go out of range.
    if (args.value(0) == QLatin1String("set"))
        return WinRegistry::setValue(args.value(1), args.value(2), WinRegValue::string(args.value(3))) ? 0 : 1;
    if (args.value(0) == QLatin1String("get")) {
        const auto v = WinRegistry::value(args.value(1), args.value(2));
        if (!v)
            return 2;
        // Written without a line break, because the parent compares the output byte for byte. The
        // temporary stream flushes when it is destroyed at the end of the statement.
        QTextStream(stdout) << v->data.toString();
        return 0;
    }
    if (args.value(0) == QLatin1String("fill")) {
        // One setValue() per number, not one setValues() for the lot, so that there are many
        // separate writes for the parent's threads to collide with.
        for (int i = 0; i < args.value(2).toInt(); ++i)
            if (!WinRegistry::setValue(kKey, args.value(1) + QString::number(i), WinRegValue::dword(quint32(i))))
                return 1;
        return 0;
    }
    return 3;
}

// Runs this same binary in helper mode and returns what it printed. The child inherits the
// environment and so finds the same registry file. A crash is reported as exit code -1, which
// differs from the codes of runChild().
QByteArray runSelf(const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

} // namespace

// Checks the registry against its file, system.reg in the temporary root. Some tests go through
// the WinRegistry calls and read values back, others plant a file or compare its bytes before and
// after a call to show that a refused change wrote nothing. The last two start this binary again
// as a child, so that two processes share one file. Each test and data row gets a new root, and
// thus an empty registry.
class TestWinRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<WinTestRoot>(); }
    void cleanup() { m_root.reset(); }

    void roundTrip_data();
    void roundTrip();
    void exportFormat_data();
    void exportFormat();
    void readsRegeditExport();
    void namesWithoutCase();
    void keysAndRemoval();
    void brokenFileIsKept();
    void unstorableNamesAreRefused_data();
    void unstorableNamesAreRefused();
    void oddNamesRoundTrip_data();
    void oddNamesRoundTrip();
    void severalValuesInOneRewrite();
    void writeProtectedKey();
    void secondProcess();
    void concurrentWriters();

private:
    // The file behind the registry. Tests that plant their own content must write it before their
    // first WinRegistry call.
    QString regFile() const { return m_root->root() + QStringLiteral("/system.reg"); }
    std::unique_ptr<WinTestRoot> m_root;
};

// Lets WinRegValue travel through QVariant, which QTest columns and QFETCH need. It has to stand
// at global scope and before the first addColumn<WinRegValue>.
Q_DECLARE_METATYPE(WinRegValue)

void TestWinRegistry::roundTrip_data()
{
    QTest::addColumn<WinRegValue>("value");
    QByteArray bytes;
    // char(i) wraps at 256, so the 300 bytes cover each byte value once and then repeat 0 to 43.
    for (int i = 0; i < 300; ++i)
        bytes.append(char(i));
    QTest::newRow("string") << WinRegValue::string(QStringLiteral("C:\\Suite\\Program"));
    // The text ends in a backslash. Written without doubling, it would escape the closing quote
    // and swallow the next line of the file.
    QTest::newRow("string quotes") << WinRegValue::string(QStringLiteral("say \"hi\" \\\\server\\"));
    QTest::newRow("string empty") << WinRegValue::string(QString());
    // The file is read line by line, so a raw line break inside quotes would cut the value in two.
    QTest::newRow("string line break") << WinRegValue::string(QStringLiteral("a\r\nb\n"));
    QTest::newRow("string control characters") << WinRegValue::string(QStringLiteral("a\tb\x01c\x7f\u0085"));
    // Blanks at both ends would be lost if the reader trimmed the text.
    QTest::newRow("string trailing blank and tab") << WinRegValue::string(QStringLiteral(" a\t "));
    // Half a surrogate pair has no valid UTF-8 form, so writing it as ordinary text would replace
    // it with another character.
    QTest::newRow("string unpaired surrogate") << WinRegValue::string(QString(QChar(0xd800)) + QStringLiteral("x"));
    QTest::newRow("string unicode") << WinRegValue::string(QStringLiteral("Größe € ñ 漢字"));
    QTest::newRow("expand") << WinRegValue::expandString(QStringLiteral("%SystemRoot%\\system32"));
    QTest::newRow("dword 0") << WinRegValue::dword(0);
    QTest::newRow("dword max") << WinRegValue::dword(0xffffffffu);
    QTest::newRow("binary empty") << WinRegValue::binary(QByteArray());
    QTest::newRow("binary long") << WinRegValue::binary(bytes);
    QTest::newRow("multi empty") << WinRegValue::multiString(QStringList());
    // Must stay distinct from the empty list above. Each item ends in a null and the list in one
    // more, so by that layout the empty list has one null and this one has two.
    QTest::newRow("multi one empty") << WinRegValue::multiString(QStringList{QString()});
    // Empty items in the middle and at the end, as a list of pending reboot moves has them. A
    // reader that stops at the first empty string would lose the rest.
    QTest::newRow("multi empty items") << WinRegValue::multiString({"\\??\\C:\\a", "", "\\??\\C:\\b", ""});
    // Long enough to test large hex data: 11 characters and a null make 24 bytes per item, so 40
    // items and the closing null come to 962 bytes.
    QTest::newRow("multi long") << WinRegValue::multiString(QStringList(40, QStringLiteral("entry=value")));
}

void TestWinRegistry::roundTrip()
{
    QFETCH(WinRegValue, value);
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("V"), value));
    // A second value after it shows that the first one ended where it should.
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("After"), WinRegValue::dword(7)));
    const auto read = WinRegistry::value(kKey, QStringLiteral("V"));
    QVERIFY(read.has_value());
    // The type is compared on its own, because a plain and an expandable string can hold equal
    // data.
    QCOMPARE(int(read->type), int(value.type));
    QCOMPARE(read->data, value.data);
    QCOMPARE(WinRegistry::value(kKey, QStringLiteral("After"))->data.toUInt(), 7u);
}

// The expected lines are written out by hand, so an error that the writer and the reader share,
// which roundTrip() would miss, still shows here.
void TestWinRegistry::exportFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<WinRegValue>("value");
    QTest::addColumn<QString>("line");
    // Inside quotes a backslash and a quote each get a backslash in front: C:\a "b" becomes C:\\a
    // \"b\".
    QTest::newRow("string") << "Path" << WinRegValue::string(QStringLiteral("C:\\a \"b\""))
                            << "\"Path\"=\"C:\\\\a \\\"b\\\"\"";
    // An empty value name is the key's default value, written as a bare @ without quotes.
    QTest::newRow("default") << "" << WinRegValue::string(QStringLiteral("x")) << "@=\"x\"";
    QTest::newRow("dword") << "Count" << WinRegValue::dword(10) << "\"Count\"=dword:0000000a";
    QTest::newRow("binary") << "Bin" << WinRegValue::binary(QByteArray("\x01\xff", 2)) << "\"Bin\"=hex:01,ff";
    // UTF-16 with the low byte first and a closing null: three characters and the null give eight
    // bytes.
    QTest::newRow("expand") << "E" << WinRegValue::expandString(QStringLiteral("%A%"))
                            << "\"E\"=hex(2):25,00,41,00,25,00,00,00";
    // "a", null, "b", null and the null that ends the list: five units, ten bytes.
    QTest::newRow("multi") << "M" << WinRegValue::multiString({"a", "b"})
                           << "\"M\"=hex(7):61,00,00,00,62,00,00,00,00,00";
}

void TestWinRegistry::exportFormat()
{
    QFETCH(QString, name);
    QFETCH(WinRegValue, value);
    QFETCH(QString, line);
    QVERIFY(WinRegistry::setValue(QStringLiteral("HKLM\\SOFTWARE\\Valdorin"), name, value));
    // The text has plain line feeds, while the file checked at the end has CRLF. Splitting at the
    // line feed therefore leaves no stray carriage return in the compared lines.
    const QString text = WinRegistry::exportText();
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("Windows Registry Editor Version 5.00"));
    QCOMPARE(lines.value(1), QString());
    // The key was set through the short root name HKLM, but the export must show the long one.
    const int section = lines.indexOf(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Valdorin]"));
    QVERIFY2(section > 0, qPrintable(text));
    // The key holds just this value, so its line comes directly after the section header.
    QCOMPARE(lines.value(section + 1), line);
    // The parent was not created explicitly, yet it gets its own section.
    QVERIFY(lines.contains(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE]")));
    QVERIFY(WinTestRoot::read(regFile()).startsWith("Windows Registry Editor Version 5.00\r\n\r\n"));
}

void TestWinRegistry::readsRegeditExport()
{
    // As regedit writes it: UTF-16LE with a byte order mark, CRLF, wrapped hex.
    const QString text = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "; a comment\r\n"
        "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\FirebirdServerVd]\r\n"
        "\"DisplayName\"=\"Firebird Server - Vd\"\r\n"
        "\"ImagePath\"=hex(2):43,00,3a,00,5c,00,\\\r\n"
        "  66,00,62,00,00,00\r\n"
        "\"Start\"=dword:00000002\r\n"
        "\"DependOnService\"=hex(7):54,00,63,00,70,00,69,00,70,00,00,00,00,00\r\n"
        "\"Le\"=hex(4):0a,00,00,00\r\n"
        "@=\"default\"\r\n\r\n");
    // Planted directly, past WinRegistry, so the reader meets content it has not written itself.
    QFile f(regFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The byte order mark FF FE announces the low byte first; the loop below writes the characters
    // that way whatever the host's byte order.
    f.write("\xff\xfe", 2);
    for (QChar c : text) {
        f.putChar(char(c.unicode() & 0xff));
        f.putChar(char(c.unicode() >> 8));
    }
    f.close();

    // All in lower case and with the short root, unlike the file, so each lookup below also tests
    // the matching of names.
    const QString key = QStringLiteral("hklm\\system\\currentcontrolset\\services\\firebirdservervd");
    QCOMPARE(WinRegistry::value(key, QStringLiteral("displayname"))->data.toString(), QStringLiteral("Firebird Server - Vd"));
    const auto image = WinRegistry::value(key, QStringLiteral("ImagePath"));
    QCOMPARE(int(image->type), int(WinRegType::ExpandString));
    QCOMPARE(image->data.toString(), QStringLiteral("C:\\fb"));
    QCOMPARE(WinRegistry::value(key, QStringLiteral("Start"))->data.toUInt(), 2u);
    QCOMPARE(WinRegistry::value(key, QStringLiteral("DependOnService"))->data.toStringList(), QStringList{"Tcpip"});
    // hex(4) is a second way to write a dword, low byte first: 0a,00,00,00 is 10.
    QCOMPARE(WinRegistry::value(key, QStringLiteral("Le"))->data.toUInt(), 10u);
    QCOMPARE(WinRegistry::value(key, QString())->data.toString(), QStringLiteral("default"));
    // The file has a section for the service key alone, so its parents must be derived from the
    // path. The name keeps the spelling of the file.
    QCOMPARE(WinRegistry::subKeys(QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Services")),
             QStringList{"FirebirdServerVd"});

    // A change rewrites the file in the same export text (as UTF-8).
    QVERIFY(WinRegistry::setValue(key, QStringLiteral("Start"), WinRegValue::dword(3)));
    // The wrapped value comes out on a single line, and a change to Start must carry the other
    // values along intact.
    QVERIFY(WinRegistry::exportText().contains(QStringLiteral("\"ImagePath\"=hex(2):43,00,3a,00,5c,00,66,00,62,00,00,00")));
}

void TestWinRegistry::namesWithoutCase()
{
    QVERIFY(WinRegistry::createKey(QStringLiteral("HKLM\\SOFTWARE\\Valdorin")));
    QVERIFY(WinRegistry::setValue(QStringLiteral("hkey_local_machine\\software\\VALDORIN\\Office"),
                                  QStringLiteral("InstallPath"), WinRegValue::string(QStringLiteral("C:\\A"))));
    // Another spelling of the same key and value: this overwrites C:\A and creates nothing new.
    QVERIFY(WinRegistry::setValue(QStringLiteral("HKLM\\Software\\Valdorin\\OFFICE"),
                                  QStringLiteral("INSTALLPATH"), WinRegValue::string(QStringLiteral("C:\\B"))));
    // The spelling used at creation stays, although later calls wrote VALDORIN, OFFICE and
    // INSTALLPATH.
    QCOMPARE(WinRegistry::subKeys(QStringLiteral("HKLM\\SOFTWARE")), QStringList{"Valdorin"});
    QCOMPARE(WinRegistry::subKeys(QStringLiteral("HKLM\\SOFTWARE\\Valdorin")), QStringList{"Office"});
    QCOMPARE(WinRegistry::valueNames(QStringLiteral("HKLM\\SOFTWARE\\Valdorin\\Office")), QStringList{"InstallPath"});
    QCOMPARE(WinRegistry::value(QStringLiteral("HKLM\\SOFTWARE\\Valdorin\\Office"), QStringLiteral("installpath"))
                 ->data.toString(), QStringLiteral("C:\\B"));
    // A trailing backslash is ignored and does not mean a subkey with an empty name.
    QVERIFY(WinRegistry::keyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\valdorin\\office\\")));
    QVERIFY(!WinRegistry::keyExists(QStringLiteral("HKLM\\SOFTWARE\\Valdorin\\Office\\Missing")));
    // An unknown root is refused, not created.
    QVERIFY(!WinRegistry::setValue(QStringLiteral("HKXX\\SOFTWARE"), QStringLiteral("a"), WinRegValue::dword(1)));
}

void TestWinRegistry::keysAndRemoval()
{
    const QString base = QStringLiteral("HKLM\\SOFTWARE\\Valdorin");
    // Creates A and Deep on the way, so one write builds the whole path.
    QVERIFY(WinRegistry::setValue(base + QStringLiteral("\\A\\Deep\\Deeper"), QStringLiteral("x"), WinRegValue::dword(1)));
    QVERIFY(WinRegistry::createKey(base + QStringLiteral("\\b")));
    QVERIFY(WinRegistry::createKey(base + QStringLiteral("\\A Space")));
    QVERIFY(WinRegistry::setValue(base, QStringLiteral("Keep"), WinRegValue::dword(2)));
    // Created in the order A, b, A Space, so subKeys() returns them sorted.
    QCOMPARE(WinRegistry::subKeys(base), (QStringList{"A", "A Space", "b"}));

    // Takes the whole subtree with it, and finds it by the lower-case name.
    QVERIFY(WinRegistry::removeKey(base + QStringLiteral("\\a")));
    QVERIFY(!WinRegistry::keyExists(base + QStringLiteral("\\A\\Deep\\Deeper")));
    QVERIFY(WinRegistry::keyExists(base + QStringLiteral("\\A Space")));   // not a child of "A"
    QCOMPARE(WinRegistry::subKeys(base), (QStringList{"A Space", "b"}));
    QVERIFY(!WinRegistry::removeKey(base + QStringLiteral("\\A")));        // already gone
    QVERIFY(!WinRegistry::removeKey(QStringLiteral("HKEY_LOCAL_MACHINE"))); // a root stays

    QVERIFY(WinRegistry::removeValue(base, QStringLiteral("KEEP")));
    // Removing a value that is no longer there reports false, as removeKey() does for a missing
    // key.
    QVERIFY(!WinRegistry::removeValue(base, QStringLiteral("Keep")));
    QVERIFY(!WinRegistry::value(base, QStringLiteral("Keep")).has_value());
    QVERIFY(WinRegistry::keyExists(base));                                  // an empty key stays a key
}

void TestWinRegistry::brokenFileIsKept()
{
    // hex(b) is a value type this registry does not take in. A rewrite would have to drop the
    // entry, so writes are refused while the file holds it.
    const QByteArray broken = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\X]\r\n\"q\"=hex(b):01\r\n";
    QFile f(regFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(broken);
    f.close();
    QVERIFY(!WinRegistry::setValue(QStringLiteral("HKLM\\X"), QStringLiteral("n"), WinRegValue::dword(1)));
    QVERIFY(!WinRegistry::removeKey(QStringLiteral("HKLM\\X")));
    // Byte for byte the same: neither refused call may rewrite or tidy the file.
    QCOMPARE(WinTestRoot::read(regFile()), broken);
}

void TestWinRegistry::unstorableNamesAreRefused_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    // Built from a character code, because a null inside a plain string literal would end the text
    // there.
    const QString nul = QString(QChar(0));
    const QString lone = QString(QChar(0xdc00));
    // Eight bad names times four uses give 32 rows. The first would end its line and begin a
    // section of its own if it were written as it stands, so a refusal has to come before the
    // write.
    for (const auto& bad : QList<QPair<const char*, QString>>{{"CR LF", "a\r\n[HKEY_LOCAL_MACHINE\\X]"},
                                                            {"LF", "a\nb"},
                                                            {"CR", "a\r"},
                                                            {"NUL", "a" + nul},
                                                            {"tab", "\ta"},
                                                            {"escape", "a\x1b"},
                                                            {"C1 control", "a\u0085"},
                                                            {"unpaired surrogate", "a" + lone}}) {
        QTest::addRow("set, value name %s", bad.first) << "set" << kKey << bad.second;
        QTest::addRow("set, key %s", bad.first) << "set" << kKey + u'\\' + bad.second << "V";
        QTest::addRow("create key %s", bad.first) << "create" << kKey + u'\\' + bad.second << "";
        // The bad name comes second in the set, after a good one, to catch a write that stores the
        // first value before it looks at the next.
        QTest::addRow("set several, one name %s", bad.first) << "several" << kKey << bad.second;
    }
}

void TestWinRegistry::unstorableNamesAreRefused()
{
    QFETCH(QString, op);
    QFETCH(QString, key);
    QFETCH(QString, name);
    // Makes sure the file exists with known content, so that the comparison of bytes below means
    // something.
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("Kept"), WinRegValue::string(QStringLiteral("k"))));
    const QByteArray before = WinTestRoot::read(regFile());

    bool result = true;
    if (op == QLatin1String("set"))
        result = WinRegistry::setValue(key, name, WinRegValue::string(QStringLiteral("v")));
    else if (op == QLatin1String("create"))
        result = WinRegistry::createKey(key);
    else
        result = WinRegistry::setValues(key, {{QStringLiteral("First"), WinRegValue::dword(1)},
                                              {name, WinRegValue::dword(2)}});
    QVERIFY(!result);
    QCOMPARE(WinTestRoot::read(regFile()), before);

    // The file stays readable and writable.
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("Later"), WinRegValue::dword(3)));
    QCOMPARE(WinRegistry::value(kKey, QStringLiteral("Kept"))->data.toString(), QStringLiteral("k"));
    // "First" is missing from the list too: the good half of a refused set was not stored.
    QCOMPARE(WinRegistry::valueNames(kKey), (QStringList{"Kept", "Later"}));
    // Reading with an unstorable name finds nothing. In the rows with a bad key, this shows that
    // the value did not land in the parent key.
    QVERIFY(!WinRegistry::value(kKey, name).has_value());
}

// Names made of the file format's own marks. They are legal and must be told apart from the syntax
// by quoting and by position, not refused.
void TestWinRegistry::oddNamesRoundTrip_data()
{
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("valueName");
    QTest::newRow("brackets") << "[a]]" << "]x[";
    // The backslashes are in the value name alone, since in a key path a backslash separates
    // subkeys.
    QTest::newRow("quotes and backslashes") << "say \"hi\"" << "C:\\dir\\\"";
    // A value really named "@" has to differ from the bare @ that marks the default value.
    QTest::newRow("comment and default marks") << ";not a comment" << "@";
    QTest::newRow("equals and blanks") << " a = b " << " = ";
    QTest::newRow("hex look-alike") << "hex:01" << "hex(7)";
    QTest::newRow("unicode") << QStringLiteral("Größe 漢字") << QStringLiteral("€ ñ");
}

void TestWinRegistry::oddNamesRoundTrip()
{
    QFETCH(QString, keyName);
    QFETCH(QString, valueName);
    const QString key = kKey + u'\\' + keyName;
    QVERIFY(WinRegistry::setValue(key, valueName, WinRegValue::string(QStringLiteral("v"))));
    // Stored in the parent key, so the reader must get past the odd section and still find the
    // right one.
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("After"), WinRegValue::dword(7)));
    QCOMPARE(WinRegistry::subKeys(kKey), QStringList{keyName});
    QCOMPARE(WinRegistry::valueNames(key), QStringList{valueName});
    QCOMPARE(WinRegistry::value(key, valueName)->data.toString(), QStringLiteral("v"));
    QCOMPARE(WinRegistry::value(kKey, QStringLiteral("After"))->data.toUInt(), 7u);
}

void TestWinRegistry::severalValuesInOneRewrite()
{
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("Start"), WinRegValue::dword(4)));
    // START hits the existing Start: the data changes, but the value keeps its old spelling and
    // its place in the list.
    QVERIFY(WinRegistry::setValues(kKey, {{QStringLiteral("START"), WinRegValue::dword(2)},
                                          {QStringLiteral("ImagePath"), WinRegValue::expandString("C:\\x.exe")},
                                          {QStringLiteral("DisplayName"), WinRegValue::string("X")}}));
    // Values keep the order in which they were added, unlike subkeys, which come sorted.
    QCOMPARE(WinRegistry::valueNames(kKey), (QStringList{"Start", "ImagePath", "DisplayName"}));
    QCOMPARE(WinRegistry::value(kKey, QStringLiteral("start"))->data.toUInt(), 2u);
    QCOMPARE(int(WinRegistry::value(kKey, QStringLiteral("ImagePath"))->type), int(WinRegType::ExpandString));

    // A value that does not fit its type spoils the whole set.
    const QByteArray before = WinTestRoot::read(regFile());
    // The first entry is fine by itself, but a dword that holds a string list is not, so Start
    // must stay at 2.
    QVERIFY(!WinRegistry::setValues(kKey, {{QStringLiteral("Start"), WinRegValue::dword(3)},
                                           {QStringLiteral("Bad"), WinRegValue{WinRegType::DWord, QStringList{"x"}}}}));
    QCOMPARE(WinTestRoot::read(regFile()), before);
}

void TestWinRegistry::writeProtectedKey()
{
    const QString sub = kKey + QStringLiteral("\\Sub");
    QVERIFY(WinRegistry::setValue(sub, QStringLiteral("V"), WinRegValue::dword(1)));
    // Protected through another spelling, so the protection follows the key and not the text of
    // its path.
    QVERIFY(WinRegistry::setWriteProtected(QStringLiteral("hklm\\software\\valdorin\\setup\\SUB"), true));
    // Taken after the protection is set; the refusals from here on must leave these bytes alone.
    const QByteArray before = WinTestRoot::read(regFile());
    QVERIFY(!WinRegistry::setValue(sub, QStringLiteral("V"), WinRegValue::dword(1)));   // even the same value
    // Protection reaches down: keys below can be neither written nor created.
    QVERIFY(!WinRegistry::setValue(sub + QStringLiteral("\\Below"), QStringLiteral("W"), WinRegValue::dword(1)));
    QVERIFY(!WinRegistry::createKey(sub + QStringLiteral("\\Below")));
    QVERIFY(!WinRegistry::removeValue(sub, QStringLiteral("V")));
    QVERIFY(!WinRegistry::removeKey(kKey));                                          // holds the protected key
    // A batch is all or nothing. The first change touches a free key, but the second one is
    // refused, so "Free" must not appear.
    QVERIFY(!WinRegistry::apply({{WinRegistry::Change::SetValue, kKey, QStringLiteral("Free"), WinRegValue::dword(2)},
                                 {WinRegistry::Change::RemoveValue, sub, QStringLiteral("V"), {}}}));
    QCOMPARE(WinTestRoot::read(regFile()), before);
    // Succeeds in spite of the protection, because the key exists and nothing has to change.
    QVERIFY(WinRegistry::createKey(sub));                                            // there already
    // Protection does not reach up: the parent's own values remain writable.
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("Free"), WinRegValue::dword(2)));

    QVERIFY(WinRegistry::setWriteProtected(sub, false));
    // The same call failed above; with the protection lifted, the parent goes together with the
    // former protected key.
    QVERIFY(WinRegistry::removeKey(kKey));
}

void TestWinRegistry::secondProcess()
{
    QVERIFY(WinRegistry::setValue(kKey, QStringLiteral("FromParent"), WinRegValue::string(QStringLiteral("p1"))));
    int code = -1;
    QCOMPARE(runSelf({"get", kKey, "fromparent"}, &code), QByteArray("p1"));
    QCOMPARE(code, 0);

    runSelf({"set", kKey, "FromChild", "c1"}, &code);
    QCOMPARE(code, 0);
    // This process has already used the file, so it must notice the child's change and not answer
    // from older contents.
    QCOMPARE(WinRegistry::value(kKey, QStringLiteral("FromChild"))->data.toString(), QStringLiteral("c1"));
    // The child's write must merge into the file and keep what the parent stored.
    QCOMPARE(WinRegistry::value(kKey, QStringLiteral("FromParent"))->data.toString(), QStringLiteral("p1"));

    // Same size, changed within the same moment: still seen.
    runSelf({"set", kKey, "FromChild", "c2"}, &code);
    QCOMPARE(WinRegistry::value(kKey, QStringLiteral("FromChild"))->data.toString(), QStringLiteral("c2"));
}

void TestWinRegistry::concurrentWriters()
{
    // Two processes and several threads write at once; nothing is lost.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--child", "fill", "child", "60"});
    // Waits until the child is running, so that its 60 writes can overlap with those of the
    // threads.
    QVERIFY(child.waitForStarted());
    QList<int> threads = {0, 1, 2, 3};
    QtConcurrent::blockingMap(threads, [](int t) {
        // The names t0_0 to t3_14 are distinct, and none equals a child name, so no write may
        // replace another. Each call changes the shared file; without a lock around reading and
        // writing, one writer could overwrite what another had just added.
        for (int i = 0; i < 15; ++i)
            WinRegistry::setValue(kKey, QStringLiteral("t%1_%2").arg(t).arg(i), WinRegValue::dword(quint32(i)));
    });
    // The map has returned and the child must end too before counting; otherwise values could
    // still be on their way.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    // 60 values from the child and 4 times 15 from the threads make 120; a smaller number means a
    // lost update.
    QCOMPARE(WinRegistry::valueNames(kKey).size(), 60 + 4 * 15);
}

// Takes runChild along with the test class, so the one binary serves as the test and as its own
// second process.
WIN_TEST_MAIN_WITH_CHILD(TestWinRegistry, runChild)

#include "tst_winregistry.moc"
