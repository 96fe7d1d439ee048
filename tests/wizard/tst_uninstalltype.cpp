// The uninstall-type page: Next stays disabled, each button leads on by
// itself; removing everything needs an explicit Yes to a question whose
// default is No. The run's uninstall entry is checked before that question.

#include "VdApplication.h"
#include "VdDChooseType.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdSettings.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinRegistry.h"

#include <QCommandLinkButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Each test gets a page newly built by init(), clicks one of its two buttons and reads the outcome
// from the settings' signals and install type and from the boxes the dialog service has recorded.
class TestUninstallType : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;
    std::unique_ptr<VdSettings> m_settings;
    std::unique_ptr<VdInstallLog> m_log;
    VdWizardTexts m_texts;
    // The page is given raw pointers to the settings, the texts and the log, so these have to
    // outlive it.
    std::unique_ptr<VdDChooseType> m_page;

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        // The dialog service and the application are shared by all tests: prepared answers,
        // recorded boxes and options left by an earlier test would otherwise reach this one.
        VdDialogService::instance().clear();
        // The run is started for an installation that is there.
        QVERIFY(WinRegistry::setValue(QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ValdorinOffice"),
                                      QStringLiteral("DisplayName"), WinRegValue::string(QStringLiteral("ValdorinOffice"))));
        VdApplication::instance()->setOptions({QStringLiteral("-u"), QStringLiteral("/GUID=ValdorinOffice")});
        m_settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                  VdSetupUninstall, false);
        m_log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
        m_page = std::make_unique<VdDChooseType>(true, m_settings.get(), &m_texts, m_log.get(), QString(),
                                                 QString(), nullptr);
        m_page->retranslate();
    }

    void cleanup()
    {
        VdApplication::instance()->setOptions({});
        // The page goes first because it was given pointers to the settings and the log; the root
        // that init() made first goes last.
        m_page.reset();
        m_settings.reset();
        m_log.reset();
        m_root.reset();
    }

    void enteringDisablesNext()
    {
        // The spy starts after the page was built, so the single signal counted below comes from
        // enterPage() alone.
        QSignalSpy next(m_settings.get(), &VdSettings::changeNextEnable);
        m_page->enterPage();
        QCOMPARE(next.count(), 1);
        QCOMPARE(next.first().first().toBool(), false);
    }

    void choices_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("answer");   // empty: no question expected
        QTest::addColumn<int>("stored");        // -1: the first value (program only) stays
        QTest::addColumn<bool>("movesOn");

        QTest::newRow("program only, no question") << false << QString() << int(VdUninstallProgramOnly) << true;
        QTest::newRow("everything, Yes") << true << QStringLiteral("Yes") << int(VdUninstallAll) << true;
        QTest::newRow("everything, No") << true << QStringLiteral("No") << -1 << false;
        // "unanswered" is only a marker: choices() prepares no answer for it, still expects the
        // question once, and the outcome has to equal that of No.
        QTest::newRow("everything, box closed") << true << QStringLiteral("unanswered") << -1 << false;
    }

    void choices()
    {
        QFETCH(bool, full);
        QFETCH(QString, answer);
        QFETCH(int, stored);
        QFETCH(bool, movesOn);

        if (!answer.isEmpty() && answer != QLatin1String("unanswered"))
            VdDialogService::instance().pushAnswer(answer);
        // The count is read after both the click and validatePage(), so a second sNextPage from
        // validatePage() would fail the test too.
        QSignalSpy next(m_settings.get(), &VdSettings::sNextPage);
        (full ? m_page->fullButton() : m_page->customButton())->click();
        // validatePage() returns true even after a declined question; what keeps the run on the
        // page is the missing sNextPage.
        QVERIFY(m_page->validatePage());

        QCOMPARE(next.count(), movesOn ? 1 : 0);
        // A declined question must not leave VdUninstallAll behind: for "everything, No" stored is
        // -1, so VdUninstallProgramOnly is expected.
        QCOMPARE(m_settings->installType(), stored < 0 ? int(VdUninstallProgramOnly) : stored);
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), answer.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(shown.first().kind, VdDialogService::Kind::Critical);
            QCOMPARE(shown.first().title, QStringLiteral("ValdorinOffice Setup"));
            QVERIFY(shown.first().text.contains(QStringLiteral("Are you sure you want to uninstall ValdorinOffice complete?")));
            QCOMPARE(shown.first().buttons, int(QMessageBox::Yes | QMessageBox::No));
            QCOMPARE(shown.first().defaultButton, int(QMessageBox::No));
        }
    }

    // An id that names no installation of this product ends the run before
    // anything is asked.
    void unknownEntryEndsTheRunBeforeTheQuestion_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        const QString failed = QStringLiteral("Failed to read the installation information!");
        QTest::newRow("everything, missing entry") << true << QStringLiteral("ValdorinOffice-3") << failed;
        // init() writes an entry for ValdorinOffice only, so this id and ValdorinOffice-3 both
        // find none and share one message.
        QTest::newRow("everything, other product") << true << QStringLiteral("OtherProduct") << failed;
        QTest::newRow("everything, no id") << true << QString() << QStringLiteral("Error getting to uninstall version!");
        QTest::newRow("program only, missing entry") << false << QStringLiteral("ValdorinOffice-3") << failed;
    }

    void unknownEntryEndsTheRunBeforeTheQuestion()
    {
        QFETCH(bool, full);
        QFETCH(QString, id);
        QFETCH(QString, message);
        // These options replace those of init() after the page was built, so the page has to read
        // the id on the click. An empty id drops the /GUID argument altogether.
        VdApplication::instance()->setOptions(id.isEmpty() ? QStringList{QStringLiteral("-u")}
                                                           : QStringList{QStringLiteral("-u"), QStringLiteral("/GUID=") + id});
        QSignalSpy next(m_settings.get(), &VdSettings::sNextPage);
        QSignalSpy abort(m_settings.get(), &VdSettings::abortInstall);

        (full ? m_page->fullButton() : m_page->customButton())->click();

        QCOMPARE(next.count(), 0);
        QCOMPARE(abort.count(), 1);
        const auto shown = VdDialogService::instance().shown();
        // Exactly one box means that the question was not shown as well. Both boxes are of the
        // kind Critical, so the text tells them apart.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, VdDialogService::Kind::Critical);
        QCOMPARE(shown.first().text, message);
    }

    // A later choice overwrites the earlier one.
    void choosingAgainOverwrites()
    {
        // One answer is enough: the second click chooses the program only, which asks nothing.
        VdDialogService::instance().pushAnswer(QStringLiteral("Yes"));
        m_page->fullButton()->click();
        QVERIFY(m_page->validatePage());
        QCOMPARE(m_settings->installType(), int(VdUninstallAll));
        m_page->customButton()->click();
        QVERIFY(m_page->validatePage());
        QCOMPARE(m_settings->installType(), int(VdUninstallProgramOnly));
    }
};

// The moc file is included below because a class with Q_OBJECT is declared in this source file and
// not in a header.
VD_TEST_MAIN(TestUninstallType)
#include "tst_uninstalltype.moc"
