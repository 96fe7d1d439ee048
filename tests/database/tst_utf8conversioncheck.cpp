// The pre-checks' conversion check through the converter: the estimate of
// both databases added up, and each refusal with its outcome.

#include "VdDatabaseTestCase.h"
#include "VdLegacyDatabase.h"
#include "VdTestDatabase.h"
#include "VdTestMain.h"
#include "VdUTF8ConversionCheck.h"

#include <QtTest>

namespace {

// Creates legacy databases on the test server and checks them only through the VdIConversionCheck
// interface, with the converter's implementation installed in its factory. One data-driven test
// covers the pass and both refusals: the row prepares the database, and the expected outcome then
// decides which assertions apply. A refused row ends after the main database, a passing one goes
// on to the second with the same estimate.
const QString kMain = QStringLiteral("C:\\Suite\\Database\\Data\\Data1.fdb");
const QString kFiles = QStringLiteral("C:\\Suite\\Database\\Data\\Files.fdb");

} // namespace

class TestUTF8ConversionCheck : public VdDatabaseTestCase
{
    Q_OBJECT

private slots:
    // The factory is static and outlives each row, so it is reset once after the last of them.
    void cleanupTestCase() { VdIConversionCheck::setFactory(nullptr); }

    void outcome_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("refusedRow");
        QTest::addColumn<int>("outcome");
        QTest::newRow("convertible") << 16384 << false << int(VdIConversionCheck::Outcome::Passed);
        QTest::newRow("page size too small") << 8192 << false << int(VdIConversionCheck::Outcome::PageSizeFailed);
        QTest::newRow("first check refuses") << 16384 << true << int(VdIConversionCheck::Outcome::Failed);
    }

    void outcome()
    {
        QFETCH(int, pageSize);
        QFETCH(bool, refusedRow);
        QFETCH(int, outcome);
        VD_REQUIRE_TEST_SERVER(server);
        QVERIFY2(VdLegacyDatabase::create(server, kMain, pageSize), qPrintable(VdTestDatabase::lastError()));
        // The page size column applies to kMain only; this one takes the default of create(), and
        // only the passing row gets as far as checking it.
        QVERIFY2(VdLegacyDatabase::create(server, kFiles), qPrintable(VdTestDatabase::lastError()));
        if (refusedRow)
            QVERIFY(VdLegacyDatabase::addRefusedRow(server, kMain));

        VdUTF8ConversionCheck::install();
        std::unique_ptr<VdIConversionCheck> check = VdIConversionCheck::create(QString{});
        check->setServer(server);
        check->setPassword(VdTestDatabase::password());
        VdIConversionCheck::Estimate estimate;
        QString error;
        QCOMPARE(int(check->checkDatabase(kMain, estimate, error)), outcome);
        if (outcome != int(VdIConversionCheck::Outcome::Passed)) {
            // A refused row points the user to the log file, while a page size refusal names the
            // database itself. The estimate must still be 0 in both cases.
            QVERIFY(error.contains(refusedRow ? QStringLiteral("ValdorinOffice-Error.log") : kMain));
            QCOMPARE(estimate.valuesToConvert, qint64(0));
            return;
        }
        QVERIFY(error.isEmpty());
        // The estimate of the first call goes in again, so the second call has to add to it: 25 +
        // 25 = 50. Overwriting would leave 25.
        QCOMPARE(int(check->checkDatabase(kFiles, estimate, error)), outcome);
        // Both fixtures hold 25 non-empty text values.
        QCOMPARE(estimate.valuesToConvert, qint64(50));
    }
};

VD_TEST_MAIN(TestUTF8ConversionCheck)
#include "tst_utf8conversioncheck.moc"
