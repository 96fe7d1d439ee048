/*
 * Checks the conversion of text to the ANSI and OEM code pages and back. Fixed samples pin down
 * single bytes, a run over all 256 byte values shows that both directions undo each other, and
 * characters outside a page must become a question mark and be reported through the ok flag. The
 * samples are written as escapes, so the encoding of the source file plays no part.
 */
#include <QtTest>

#include "VdCodePage.h"

class TestCodePage : public QObject
{
    Q_OBJECT
private slots:
    void knownCharacters_data();
    void knownCharacters();
    void everyByteRoundTrips();
    void unmappableCharacters_data();
    void unmappableCharacters();
};

void TestCodePage::knownCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("ansi");
    QTest::addColumn<QByteArray>("oem");

    QTest::newRow("ascii") << QStringLiteral("Setup.dat") << QByteArray("Setup.dat") << QByteArray("Setup.dat");
    QTest::newRow("umlauts") << QStringLiteral("\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df")
                             << QByteArray("\xe4\xf6\xfc\xc4\xd6\xdc\xdf")
                             << QByteArray("\x84\x94\x81\x8e\x99\x9a\xe1");
    QTest::newRow("accents") << QStringLiteral("\u00e9\u00e8\u00e0\u00e7\u00f1\u00c9")
                             << QByteArray("\xe9\xe8\xe0\xe7\xf1\xc9")
                             << QByteArray("\x82\x8a\x85\x87\xa4\x90");
    QTest::newRow("signs") << QStringLiteral("\u00a7\u00b0\u00b5\u00a3\u00a0")
                           << QByteArray("\xa7\xb0\xb5\xa3\xa0")
                           << QByteArray("\xf5\xf8\xe6\x9c\xff");
    // The question mark stands for a character the page lacks. It also tells knownCharacters() to
    // skip the way back for that page, since "?" decodes to a plain question mark and not to the
    // euro sign.
    QTest::newRow("euro") << QStringLiteral("\u20ac") << QByteArray("\x80") << QByteArray("?");
    QTest::newRow("typographic quotes") << QStringLiteral("\u201e\u201c\u2013")
                                        << QByteArray("\x84\x93\x96") << QByteArray("???");
    QTest::newRow("box drawing") << QStringLiteral("\u2554\u2550\u2557")
                                 << QByteArray("???") << QByteArray("\xc9\xcd\xbb");
    QTest::newRow("dotless i") << QStringLiteral("\u0131") << QByteArray("?") << QByteArray("\xd5");
}

void TestCodePage::knownCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, ansi);
    QFETCH(QByteArray, oem);

    QCOMPARE(VdCodePage::toAnsi(text), ansi);
    QCOMPARE(VdCodePage::toOem(text), oem);
    if (!ansi.contains('?'))
        QCOMPARE(VdCodePage::fromAnsi(ansi), text);
    if (!oem.contains('?'))
        QCOMPARE(VdCodePage::fromOem(oem), text);
}

void TestCodePage::everyByteRoundTrips()
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));

    for (bool oem : {false, true}) {
        const QString text = oem ? VdCodePage::fromOem(all) : VdCodePage::fromAnsi(all);
        // One character for each byte, including bytes a code page leaves unassigned; two bytes
        // sharing a character could not both survive the way back.
        QCOMPARE(text.size(), 256);
        // Each byte has its own character.
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
        // Starts as false, so the encoder has to set it itself.
        bool ok = false;
        QCOMPARE(oem ? VdCodePage::toOem(text, &ok) : VdCodePage::toAnsi(text, &ok), all);
        QVERIFY(ok);
    }
}

void TestCodePage::unmappableCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("cyrillic") << QStringLiteral("a\u0416b") << QByteArray("a?b");
    // The emoji takes two UTF-16 units, but must give one question mark, not two.
    QTest::newRow("surrogate pair is one character") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("cjk") << QStringLiteral("\u4e2d") << QByteArray("?");
}

void TestCodePage::unmappableCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    bool ok = true;
    QCOMPARE(VdCodePage::toAnsi(text, &ok), expected);
    QVERIFY(!ok);
    QVERIFY(!VdCodePage::canEncodeAnsi(text));
    // Set back to true, or the false left by toAnsi() would hide an encoder that never clears the
    // flag.
    ok = true;
    QCOMPARE(VdCodePage::toOem(text, &ok), expected);
    QVERIFY(!ok);
    QVERIFY(!VdCodePage::canEncodeOem(text));
    QVERIFY(VdCodePage::canEncodeAnsi(QStringLiteral("\u00e4\u20ac")));
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
