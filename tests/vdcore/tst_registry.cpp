/*
 * Checks VdRegistry by writing through one object and reading through another, with WinRegistry as
 * an independent look at the stored keys. Two access masks run through the tests: 0x20006 is write
 * access and creates a missing key, 0x20019 is read access and does not. Neither includes the
 * other's rights. Each test gets its own system root, so no keys carry over.
 */
#include <QtTest>

#include "VdRegistry.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinRegistry.h"

// Needed for VdKeyRoot to serve as a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(VdKeyRoot)

class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writeAndReadBack();
    void accessRights();
    void removePathRemovesTheTreeOnly();
    void extractKeyRoot_data();
    void extractKeyRoot();

private:
    std::unique_ptr<VdTestSystemRoot> m_root;
    // Several levels deep, so opening it for writing has to create the whole chain of keys.
    const QString m_key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice");
};

void TestRegistry::init()
{
    m_root = std::make_unique<VdTestSystemRoot>();
    QVERIFY(m_root->isValid());
}

void TestRegistry::cleanup()
{
    m_root.reset();
}

void TestRegistry::writeAndReadBack()
{
    {
        // Lives in a block of its own, so the writing object is gone before the reading one is
        // opened.
        VdRegistry key(HKEY_LOCAL_MACHINE, m_key, 0x20006);
        QVERIFY(key.isOpen());
        QVERIFY(key.writeString("DisplayName", QStringLiteral("ValdorinOffice 6.4 \u00e4\u20ac")));
        QVERIFY(key.writeInt32("NoModify", 1));
        QVERIFY(key.writeInt32("Negative", -2));
        // The length is given because the data starts with a zero byte, which would otherwise end
        // the string at once.
        QVERIFY(key.writeBinary("Blob", QByteArray("\x00\x01\xff", 3)));
        QVERIFY(key.writeStringMultiRow("RegKeys", {"HKEY_LOCAL_MACHINE\\" + m_key, "HKEY_CURRENT_USER\\X"}));
        // Opening with write access is enough to create Sub; no value is written to it.
        QVERIFY(VdRegistry(HKEY_LOCAL_MACHINE, m_key + "\\Sub", 0x20006).isOpen());
    }
    // A fresh object reads what the machine stored, keys found without case.
    VdRegistry key(HKEY_LOCAL_MACHINE, m_key.toUpper(), 0x20019);
    QVERIFY(key.isOpen());
    QCOMPARE(key.keyRoot(), HKEY_LOCAL_MACHINE);
    QCOMPARE(key.readString("displayname"), QStringLiteral("ValdorinOffice 6.4 \u00e4\u20ac"));
    QCOMPARE(key.readInt32("NoModify"), 1);
    QCOMPARE(key.readInt32("Negative"), -2);
    QCOMPARE(key.readBinary("Blob"), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(key.readStringMultiRow("RegKeys"),
             (QStringList{"HKEY_LOCAL_MACHINE\\" + m_key, "HKEY_CURRENT_USER\\X"}));
    // Lists only the name of the direct child, not its full path.
    QCOMPARE(key.subKeys(), QStringList{"Sub"});
    // A slash is part of a key's name, no separator.
    QVERIFY(VdRegistry(HKEY_LOCAL_MACHINE, m_key + "\\localhost/3051", 0x20006).writeInt32("Protocol", 0));
    // Sub and localhost/3051. Were the slash a separator, a key "localhost" would appear here
    // instead.
    QCOMPARE(VdRegistry(HKEY_LOCAL_MACHINE, m_key).subKeys().size(), 2);
    QVERIFY(VdRegistry(HKEY_LOCAL_MACHINE, m_key).subKeys().contains("localhost/3051"));

    // Missing values and values of another type give the defaults.
    QCOMPARE(key.readString("Missing", "default"), QStringLiteral("default"));
    // DisplayName holds a string, so the caller's default 7 comes back and no conversion is tried.
    QCOMPARE(key.readInt32("DisplayName", 7), 7);
    QVERIFY(key.readStringMultiRow("DisplayName").isEmpty());
    QVERIFY(key.valueExists("NoModify"));
    QVERIFY(!key.valueExists("Missing"));

    QVERIFY(WinRegistry::exportText().contains("\"NoModify\"=dword:00000001", Qt::CaseInsensitive));
}

void TestRegistry::accessRights()
{
    // Read access does not create a missing key.
    VdRegistry missing(HKEY_CURRENT_USER, "Software\\Valdorin\\Missing", 0x20019);
    // A key that could not be opened leaves a usable object: reads give empty results, writes
    // return false, and nothing is created as a side effect.
    QVERIFY(!missing.isOpen());
    QVERIFY(missing.readString("x").isEmpty());
    QVERIFY(missing.readStringMultiRow("x").isEmpty());
    QVERIFY(!missing.writeString("x", "y"));
    QVERIFY(!WinRegistry::keyExists("HKEY_CURRENT_USER\\Software\\Valdorin\\Missing"));

    QVERIFY(VdRegistry(HKEY_CURRENT_USER, "Software\\Valdorin", 0x20006).writeString("Kept", "old"));
    VdRegistry readOnly(HKEY_CURRENT_USER, "Software\\Valdorin", 0x20019);
    QVERIFY(readOnly.isOpen());
    // Refused although the key is open and the value exists, because rights are fixed when the
    // object is made.
    QVERIFY(!readOnly.writeString("Kept", "new"));
    QVERIFY(!readOnly.writeInt32("Kept", 1));
    QCOMPARE(readOnly.readString("Kept"), QStringLiteral("old"));

    // Write access alone cannot query values, as on Windows.
    VdRegistry writeOnly(HKEY_CURRENT_USER, "Software\\Valdorin", 0x20006);
    QVERIFY(writeOnly.readString("Kept").isEmpty());

    QVERIFY(!VdRegistry(VdKeyRootNone, "Software", 0x20006).isOpen());
}

// Removal takes a key with all its subkeys, while the neighbour OTHER and the parents stay. The
// Aliases\Data1 subkey is there to show that a key with children can be removed.
void TestRegistry::removePathRemovesTheTreeOnly()
{
    const QString server = "Software\\Valdorin\\DbTool\\Servers\\SERVER";
    QVERIFY(VdRegistry(HKEY_CURRENT_USER, server + "\\Aliases\\Data1", 0x20006).writeString("Path", "x"));
    QVERIFY(VdRegistry(HKEY_CURRENT_USER, "Software\\Valdorin\\DbTool\\Servers\\OTHER", 0x20006)
                .writeString("Path", "y"));

    QVERIFY(VdRegistry::removePath(HKEY_CURRENT_USER, server, 0));
    QVERIFY(!WinRegistry::keyExists("HKEY_CURRENT_USER\\" + server));
    QVERIFY(!WinRegistry::keyExists("HKEY_CURRENT_USER\\" + server + "\\Aliases\\Data1"));
    QCOMPARE(VdRegistry(HKEY_CURRENT_USER, "Software\\Valdorin\\DbTool\\Servers\\OTHER").readString("Path"),
             QStringLiteral("y"));

    QVERIFY(!VdRegistry::removePath(HKEY_CURRENT_USER, server, 0));   // gone already
    QVERIFY(!VdRegistry::removePath(HKEY_CURRENT_USER, "", 0));       // never a whole root
    QVERIFY(WinRegistry::keyExists("HKEY_CURRENT_USER\\Software\\Valdorin"));
}

// The function returns the root and puts the rest of the path into its second argument. With an
// unknown root it returns VdKeyRootNone and leaves that argument alone, hence "untouched" in those
// rows.
void TestRegistry::extractKeyRoot_data()
{
    QTest::addColumn<QString>("full");
    QTest::addColumn<VdKeyRoot>("root");
    QTest::addColumn<QString>("path");

    QTest::newRow("machine") << "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet" << HKEY_LOCAL_MACHINE
                             << "SYSTEM\\CurrentControlSet";
    QTest::newRow("user, lower case") << "hkey_current_user\\Software\\X" << HKEY_CURRENT_USER << "Software\\X";
    QTest::newRow("classes short form") << "HKCR\\.vdo" << HKEY_CLASSES_ROOT << ".vdo";
    QTest::newRow("users") << "HKEY_USERS\\.DEFAULT" << HKEY_USERS << ".DEFAULT";
    QTest::newRow("root alone") << "HKEY_LOCAL_MACHINE" << HKEY_LOCAL_MACHINE << "";
    QTest::newRow("slash in a key name") << "HKEY_CURRENT_USER\\Servers\\localhost/3051" << HKEY_CURRENT_USER
                                         << "Servers\\localhost/3051";
    QTest::newRow("unknown root") << "HKEY_PERFORMANCE_DATA\\X" << VdKeyRootNone << "untouched";
    // The name up to the first backslash must match as a whole; starting with a known root is not
    // enough.
    QTest::newRow("prefix is no root") << "HKEY_LOCAL_MACHINEX\\Y" << VdKeyRootNone << "untouched";
}

void TestRegistry::extractKeyRoot()
{
    QFETCH(QString, full);
    QFETCH(VdKeyRoot, root);
    QFETCH(QString, path);

    // A recognisable start value, so a row can tell "not written" from "written as empty", which
    // is the right result for a root alone.
    QString extracted = QStringLiteral("untouched");
    QCOMPARE(VdRegistry::extractKeyRoot(full, extracted), root);
    QCOMPARE(extracted, path);
    // Turning the result back into text works only for rows with the long upper-case name: HKCR
    // and hkey_current_user would come back spelled differently. A root alone gets no trailing
    // backslash.
    if (root != VdKeyRootNone && !full.startsWith("HKC", Qt::CaseSensitive) && full.startsWith("HKEY_"))
        QCOMPARE(VdRegistry::keyRootToString(root) + (path.isEmpty() ? "" : "\\" + path), full);
}

VD_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
