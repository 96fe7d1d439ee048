// Conversions of SQL values: the texts that reports and messages show, and
// numbers from values of another kind.

#include "VdSqlVariant.h"
#include "VdTestMain.h"

#include <QTest>

// conversions_data gives one value per row with the text, integer and double expected of it, and
// conversions reads the value in these three ways.
class TestSqlVariant : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data()
    {
        QTest::addColumn<VdSqlVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<bool>("integerOk");
        QTest::addColumn<double>("real");

        QTest::newRow("null") << VdSqlVariant() << QString() << qint64(0) << false << 0.0;
        QTest::newRow("integer") << VdSqlVariant(-42) << "-42" << qint64(-42) << true << -42.0;
        QTest::newRow("bigint") << VdSqlVariant(qint64(1) << 40) << "1099511627776" << (qint64(1) << 40) << true
                                << 1099511627776.0;
        QTest::newRow("numeric") << VdSqlVariant::numeric(12345, 2) << "123.45" << qint64(123) << true << 123.45;
        // The sign has to survive a zero integer part, and the fraction is padded to the scale: -5
        // with three decimals is -0.005.
        QTest::newRow("numeric small negative") << VdSqlVariant::numeric(-5, 3) << "-0.005" << qint64(0) << true
                                                << -0.005;
        // The text keeps the trailing zero of the scale, while the integer is rounded, not cut
        // off: -2.750 gives -3 where truncation would give -2.
        QTest::newRow("numeric rounds") << VdSqlVariant::numeric(-2750, 3) << "-2.750" << qint64(-3) << true << -2.75;
        // The magnitude of this value does not fit into a qint64, so it cannot be formatted by
        // negating it first. The fraction .5808 rounds the integer away from zero, from ...477 to
        // ...478.
        QTest::newRow("numeric smallest")
            << VdSqlVariant::numeric(std::numeric_limits<qint64>::min(), 4) << "-922337203685477.5808"
            << qint64(-922337203685478LL) << true << -922337203685477.5808;
        QTest::newRow("double") << VdSqlVariant(0.1) << "0.1" << qint64(0) << true << 0.1;
        QTest::newRow("string number") << VdSqlVariant(QStringLiteral(" 17 ")) << " 17 " << qint64(17) << true << 17.0;
        QTest::newRow("string text") << VdSqlVariant(QStringLiteral("abc")) << "abc" << qint64(0) << false << 0.0;
        QTest::newRow("boolean") << VdSqlVariant(true) << "true" << qint64(1) << true << 1.0;
        QTest::newRow("date") << VdSqlVariant(QDate(2024, 2, 29)) << "2024-02-29" << qint64(0) << false << 0.0;
        QTest::newRow("time") << VdSqlVariant(QTime(8, 5, 3)) << "08:05:03" << qint64(0) << false << 0.0;
        QTest::newRow("time with milliseconds") << VdSqlVariant(QTime(8, 5, 3, 40)) << "08:05:03.040" << qint64(0)
                                                << false << 0.0;
        QTest::newRow("timestamp") << VdSqlVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)))
                                   << "1999-12-31 23:59:58" << qint64(0) << false << 0.0;
    }
    void conversions()
    {
        QFETCH(VdSqlVariant, value);
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(bool, integerOk);
        QFETCH(double, real);
        QCOMPARE(value.asString(), text);
        // Starts as the opposite of the expected flag, so a conversion that leaves it untouched
        // fails below.
        bool ok = !integerOk;
        QCOMPARE(value.asInt64(&ok), integer);
        QCOMPARE(ok, integerOk);
        // QCOMPARE allows doubles a small relative difference, which decimals such as 123.45 need
        // because a double cannot hold them exactly.
        QCOMPARE(value.asDouble(), real);
    }

    void textReadsBack()
    {
        // A time stamp written as text is read as one, as the database writes it.
        const VdSqlVariant stamp(QStringLiteral("1999-12-31 23:59:58.250"));
        QCOMPARE(stamp.asDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 250)));
        QCOMPARE(VdSqlVariant(QStringLiteral("2024-02-29")).asDate(), QDate(2024, 2, 29));
        QVERIFY(VdSqlVariant(QStringLiteral("T")).asBool());
        QVERIFY(!VdSqlVariant(QStringLiteral("f")).asBool());
    }

    void intRange()
    {
        bool ok = true;
        // The low 32 bits of 2^40 are zero as well, so the result 0 alone would not tell a refused
        // value from a truncated one; the flag does.
        QCOMPARE(VdSqlVariant(qint64(1) << 40).asInt(&ok), 0);
        QVERIFY(!ok);
    }
};

VD_TEST_MAIN(TestSqlVariant)
#include "tst_sqlvariant.moc"
