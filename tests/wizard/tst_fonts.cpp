// The wizard's texts measure alike on every machine: its own fonts, with
// hinting of their own, whatever fonts and font settings the host has. CTest
// runs this test twice: with the host's fonts, and as on a bare host with
// DejaVu only that hints fully (data/fonts-dejavu-hintfull.conf).

#include "VdTestMain.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Texts in the fonts the wizard's style sheets name, measured as the
    // labels of the wizard measure them.
    void textsMeasureAlike_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        const QString welcome = QStringLiteral("Dieser Assistent führt Sie durch die Installation von ValdorinOffice 6.4.");
        QTest::newRow("page text") << QString() << welcome << 371;
        QTest::newRow("agenda step") << QStringLiteral("font-family: Arial; font-size: 12px;")
                                     << QStringLiteral("Datenbankaktualisierung") << 132;
        QTest::newRow("current agenda step") << QStringLiteral("font-family: Arial; font-size: 12px; font-weight: bold;")
                                             << QStringLiteral("Datenbankaktualisierung") << 143;
        QTest::newRow("page title") << QStringLiteral("font-family: Arial; font-size: 13px; font-weight: bold;")
                                    << QStringLiteral("Fertigstellen der ValdorinOffice Upgrade-Installation")
                                    << 322;
        QTest::newRow("paths in Courier New") << QStringLiteral("font-family: \"Courier New\"; font-size: 10px;")
                                              << QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice")
                                              << 240;
    }

    void textsMeasureAlike()
    {
        QFETCH(QString, style);
        QFETCH(QString, text);
        QFETCH(int, width);
        QLabel label(text);
        if (!style.isEmpty())
            label.setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style));
        label.ensurePolished();
        QCOMPARE(QFontMetrics(label.font()).horizontalAdvance(text), width);
    }
};

VD_TEST_MAIN(TestFonts)
#include "tst_fonts.moc"
