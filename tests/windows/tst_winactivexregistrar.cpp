// The hosted ActiveX registration tool: what a component declares is
// registered under HKCR and removed again with /u; the exit codes are those of
// regsvr32.

#include "WinActiveXRegistrar.h"
#include "WinFileSystem.h"
#include "WinProcess.h"
#include "WinRegistry.h"
#include "WinTestRoot.h"

#include <QtTest>

namespace {
// Must stay equal to the CLSID inside kComponent, because the tests look up the registry by this
// constant.
const QString kClsid = QStringLiteral("{4A322A98-9B91-4DAE-BCA3-AEA7B7A6F461}");
const QByteArray kComponent = "tx4ole13.ocx\r\nbinary\r\n\r\n[DllRegisterServer]\r\n"
                              "CLSID={4A322A98-9B91-4DAE-BCA3-AEA7B7A6F461}\r\nProgID=TX.TextControl.13\r\n"
                              "Name=TX Text Control 13\r\n";
}

class TestWinActiveXRegistrar : public QObject
{
    Q_OBJECT

private slots:
    // Every test and data row gets its own root, so a class registered by one row is not found by
    // the next.
    void init()
    {
        m_root = std::make_unique<WinTestRoot>();
        WinActiveXRegistrar::registerTool();
    }
    void cleanup() { m_root.reset(); }

    // Runs the tool once to register and once with /u, and checks the registry after each run.
    void registersAndUnregisters()
    {
        const QString file = QStringLiteral("C:\\Suite\\Program\\tx4ole13.ocx");
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Program")));
        QVERIFY(WinFileSystem::writeFileAtomic(file, kComponent));
        QCOMPARE(WinProcess::execute(QStringLiteral("regsvr32.exe"), {QStringLiteral("/s"), file}), 0);

        const QString classKey = QStringLiteral("HKCR\\CLSID\\") + kClsid;
        // An empty value name addresses the default value of a key. Here it holds the component's
        // path exactly as it was passed to the tool.
        QCOMPARE(WinRegistry::value(classKey + QStringLiteral("\\InprocServer32"), QString())->data.toString(), file);
        QCOMPARE(WinRegistry::value(classKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"))
                     ->data.toString(),
                 QStringLiteral("Apartment"));
        QCOMPARE(WinRegistry::value(classKey + QStringLiteral("\\ProgID"), QString())->data.toString(),
                 QStringLiteral("TX.TextControl.13"));
        QVERIFY(WinRegistry::keyExists(classKey + QStringLiteral("\\Control")));
        // The link is kept in both directions: the class names its ProgID, and the ProgID key
        // leads back to the class id.
        QCOMPARE(WinRegistry::value(QStringLiteral("HKCR\\TX.TextControl.13\\CLSID"), QString())->data.toString(), kClsid);

        QCOMPARE(WinProcess::execute(QStringLiteral("regsvr32.exe"), {QStringLiteral("/u"), QStringLiteral("/s"), file}), 0);
        // Both ends have to go; a ProgID key left behind would point to a class that no longer
        // exists.
        QVERIFY(!WinRegistry::keyExists(classKey));
        QVERIFY(!WinRegistry::keyExists(QStringLiteral("HKCR\\TX.TextControl.13")));
    }

    // Covers one row per outcome: 1 when the arguments do not name exactly one component, 3 when
    // the file is missing, 4 when it has no registration section, 5 when the section lacks a
    // usable class id, and 0 on success.
    void exitCodes_data()
    {
        QTest::addColumn<QByteArray>("content");    // empty: no file
        QTest::addColumn<QStringList>("arguments"); // "<file>" stands for the component
        QTest::addColumn<int>("exitCode");
        const QStringList silent = {QStringLiteral("/s"), QStringLiteral("<file>")};
        QTest::newRow("no component named") << kComponent << QStringList{QStringLiteral("/s")} << 1;
        QTest::newRow("two components") << kComponent << QStringList{QStringLiteral("<file>"), QStringLiteral("<file>")} << 1;
        QTest::newRow("missing file") << QByteArray() << silent << 3;
        QTest::newRow("no registration entry") << QByteArray("a plain binary\r\n") << silent << 4;
        QTest::newRow("no class declared") << QByteArray("[DllRegisterServer]\r\nProgID=TX.TextControl.13\r\n") << silent << 5;
        // "{1234}" has braces but not the form of a class id, and is answered with the same code
        // as a missing one.
        QTest::newRow("malformed class id")
            << QByteArray("[DllRegisterServer]\r\nCLSID={1234}\r\nProgID=TX.TextControl.13\r\n") << silent << 5;
        QTest::newRow("registered") << kComponent << silent << 0;
    }
    void exitCodes()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const QString file = QStringLiteral("C:\\Suite\\Program\\tx4ole13.ocx");
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Program")));
        // Empty content skips the write, so the folder exists but the component does not.
        if (!content.isEmpty())
            QVERIFY(WinFileSystem::writeFileAtomic(file, content));
        // Replaces the placeholder in place wherever it occurs, so the "two components" row passes
        // the same path twice; "/s" is left as it is.
        arguments.replaceInStrings(QStringLiteral("<file>"), file);
        QCOMPARE(WinProcess::execute(QStringLiteral("regsvr32.exe"), arguments), exitCode);
        // The class key may exist only after exit code 0; a failed run must not leave it behind.
        QCOMPARE(WinRegistry::keyExists(QStringLiteral("HKCR\\CLSID\\") + kClsid), exitCode == 0);
    }

private:
    std::unique_ptr<WinTestRoot> m_root;
};

QTEST_GUILESS_MAIN(TestWinActiveXRegistrar)
#include "tst_winactivexregistrar.moc"
