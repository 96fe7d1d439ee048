// The confirmation page: its summary per install type, values shown as text,
// the "Install" caption, and the walk of a first installation through the
// install-locations page to it, back and forward again.

#include "SetupDatBuilder.h"
#include "VdAgenda.h"
#include "VdApplication.h"
#include "VdChooseLocationPage.h"
#include "VdConfirmPage.h"
#include "VdDialogService.h"
#include "VdFirebirdConfigWidget.h"
#include "VdInstallTypePage.h"
#include "VdInstaller.h"
#include "VdLicensePage.h"
#include "VdLineEdit.h"
#include "VdPathSelectionWidget.h"
#include "VdProgramStart.h"
#include "VdSettings.h"
#include "VdTestMachine.h"
#include "VdTestMain.h"
#include "VdTestNetwork.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"
#include "WinMachineState.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QtTest>
#include <memory>

namespace {

// Caption and value of every row of the summary table; section rows give
// the title and an empty value.
QList<QPair<QString, QString>> summaryRows(QTextEdit* view)
{
    // The list stays empty when the document holds no table; a lookup with valueOf() then gives
    // "<missing>" instead of failing here.
    QList<QPair<QString, QString>> rows;
    QTextDocument* doc = view->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // A table is no block of its own; it is reached through a cursor set in one of its cells.
        // Blocks ahead of the table give a null pointer and are passed over.
        QTextCursor cursor(block);
        if (QTextTable* table = cursor.currentTable()) {
            for (int r = 0; r < table->rows(); ++r) {
                const QString first = table->cellAt(r, 0).firstCursorPosition().block().text();
                const QTextTableCell second = table->cellAt(r, 1);
                // In a row whose cells are merged, cellAt(r, 1) returns the same cell as cellAt(r,
                // 0). Without this test a section title would come back a second time as its own
                // value.
                const bool spanning = table->cellAt(r, 0).columnSpan() == 2;
                // The marks that guide the wrapping of paths are not read, and a blank
                // kept from breaking reads as the blank it shows.
                QString value = spanning ? QString() : second.firstCursorPosition().block().text();
                // U+200B (zero width space) and U+2060 (word joiner) are dropped, U+00A0 (no-break
                // space) becomes a plain blank. The caption in first is passed on as stored, so a
                // mark in a caption would make the lookup fail.
                value.remove(QChar(0x200B)).remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
                rows.append({first, value});
            }
            // The other cells of the table are blocks of the same document. Going on would reach
            // the table again through each of them and append all its rows once more.
            break;
        }
    }
    return rows;
}

// The caption is given without the colon the page puts after it: "Program" finds "Program:" but
// not "Program share:". The first match wins. "<missing>" is distinct from an empty value, so a
// test can tell a row that is absent from one that shows nothing.
QString valueOf(const QList<QPair<QString, QString>>& rows, const QString& caption)
{
    for (const auto& row : rows)
        if (row.first == caption + QLatin1Char(':'))
            return row.second;
    return QStringLiteral("<missing>");
}

// The ampersands matter: summary() expects "Demo" and "Complete", so it fails if the page shows a
// button's text with its mnemonic mark left in.
void fillTexts(VdWizardTexts& texts)
{
    texts[VdWizardTexts::Demo] = QStringLiteral("&Demo");
    texts[VdWizardTexts::Complete] = QStringLiteral("Co&mplete");
    texts[VdWizardTexts::ProgramFolder] = QStringLiteral("Program");
    texts[VdWizardTexts::ProgramDataFolder] = QStringLiteral("Program data");
    texts[VdWizardTexts::DatabaseFolder] = QStringLiteral("Database");
    texts[VdWizardTexts::Directories] = QStringLiteral("Directories");
}

// Posted events, layout requests among them, are delivered first, so that rect() is the button's
// laid-out size when its centre is taken for the click.
void click(QAbstractButton* button)
{
    QCoreApplication::sendPostedEvents();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

}

// Qt Test runs the private slots as tests, with the matching _data slot supplying the rows. Since
// the class carries Q_OBJECT and is declared in a .cpp file, the .moc file has to be included at
// the end.
class TestConfirm : public QObject
{
    Q_OBJECT
    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    // Runs before each test function and again before each data row. The dialog service and the
    // application object are shared by the whole process, so what an earlier test left in them is
    // emptied here; walkToConfirmation() depends on this when it demands that no dialog was shown.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        VdApplication::instance()->setOptions({});
    }

    // Runs after a failed test too, so a QVERIFY that returned early leaves no program folder set
    // for the next one. The folder is static state and is not cleared by destroying m_root alone.
    void cleanup()
    {
        VdProgramStart::setProgramFolder(QString());
        m_root.reset();
    }

    // The column server decides whether the two share rows are expected, and yesNo is the text
    // that both Firebird rows must show.
    void summary_data()
    {
        QTest::addColumn<int>("installType");
        QTest::addColumn<bool>("installFirebird");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("yesNo");
        QTest::newRow("complete") << int(VdInstallComplete) << true << true << QStringLiteral("Complete")
                                  << QStringLiteral("Yes");
        // A demo installation shares nothing.
        QTest::newRow("demo") << int(VdInstallDemo) << true << false << QStringLiteral("Demo") << QStringLiteral("Yes");
        // An upgrade has no text of its own in the summary: it is expected to read like a complete
        // installation.
        QTest::newRow("upgrade") << int(VdInstallUpgrade) << true << true << QStringLiteral("Complete")
                                 << QStringLiteral("Yes");
        QTest::newRow("existing Firebird") << int(VdInstallComplete) << false << true << QStringLiteral("Complete")
                                           << QStringLiteral("No");
    }

    void summary()
    {
        QFETCH(int, installType);
        QFETCH(bool, installFirebird);
        QFETCH(bool, server);
        QFETCH(QString, typeText);
        QFETCH(QString, yesNo);
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        settings.setServer(server);
        VdWizardTexts texts;
        fillTexts(texts);
        settings.setInstallType(installType);
        settings.setInstallFirebird(installFirebird);
        settings.setInstance(2);
        // Given with forward slashes, while the next path has backslashes already. The summary
        // must show both in the Windows form, here "D:\Suite\Program".
        settings.setProgramPath(QStringLiteral("D:/Suite/Program"));
        settings.setAppDataPath(QStringLiteral("D:\\Suite\\AppData"));
        settings.setDatabasePath(QStringLiteral("E:\\Data"));
        VdConfirmPage page(true, &settings, &texts, nullptr, QString(), QString(), nullptr);
        // The spy has to be connected before enterPage(), since that call is expected to emit the
        // signal. The count of exactly one also catches a page that announces its caption twice.
        QSignalSpy rename(&settings, &VdSettings::renameNextButton);
        page.enterPage();
        QCOMPARE(rename.count(), 1);
        QCOMPARE(rename.first().first().value<NextButtonTyp>(), NextButtonInstall);
        QVERIFY(page.validatePage());
        QVERIFY(page.summaryView()->isReadOnly());
        // With Qt::NoFocus the view takes the focus neither by Tab nor by a click.
        QCOMPARE(page.summaryView()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(page.captionLabel()->text(), QStringLiteral("Current configuration:"));
        QVERIFY(page.introLabel()->text().startsWith(QStringLiteral("The wizard is ready to install ValdorinOffice on")));

        const auto rows = summaryRows(page.summaryView());
        // Two section titles and eleven captioned rows make 13; without a server the two share
        // rows drop out, which leaves 11. The second title stands at index 5 in both cases, so the
        // share rows have to come below it.
        QCOMPARE(rows.size(), server ? 13 : 11);
        QCOMPARE(rows.at(0).first, QStringLiteral("Directories"));
        QCOMPARE(rows.at(5).first, QStringLiteral("Installation settings"));
        QCOMPARE(valueOf(rows, QStringLiteral("Program")), QStringLiteral("D:\\Suite\\Program"));
        QCOMPARE(valueOf(rows, QStringLiteral("Program data")), QStringLiteral("D:\\Suite\\AppData"));
        QCOMPARE(valueOf(rows, QStringLiteral("Database")), QStringLiteral("E:\\Data"));
        // The number follows from the version and the instance: 6.4 gives the base 15640, and
        // instance 2 makes it 15642.
        QCOMPARE(valueOf(rows, QStringLiteral("Find Server Port")), QStringLiteral("15642"));
        QCOMPARE(valueOf(rows, QStringLiteral("Install type")), typeText);
        // One spelling of "Yes" throughout.
        QCOMPARE(valueOf(rows, QStringLiteral("Demo data")), QStringLiteral("Yes"));
        QCOMPARE(valueOf(rows, QStringLiteral("File types")), QStringLiteral("Qrw, vdofile:// and erp://"));
        // The folders the installation shares: the archives' folders.
        const QString missing = QStringLiteral("<missing>");
        // The first "Program" is the folder chosen for the installation, the second the one the
        // archive brings along, like the entry "Program/" in walkToConfirmation().
        QCOMPARE(valueOf(rows, QStringLiteral("Program share")),
                 server ? QStringLiteral("D:\\Suite\\Program\\Program") : missing);
        QCOMPARE(valueOf(rows, QStringLiteral("Program data share")),
                 server ? QStringLiteral("D:\\Suite\\AppData\\AppData") : missing);
        // Both rows follow setInstallFirebird(): with an existing server, neither installing nor
        // configuring one may read "Yes".
        QCOMPARE(valueOf(rows, QStringLiteral("Install Firebird SQL-Server")), yesNo);
        QCOMPARE(valueOf(rows, QStringLiteral("Configure Firebird SQL-Server")), yesNo);
    }

    void valuesAreText()
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupNone, false);
        VdWizardTexts texts;
        fillTexts(texts);
        // Inserted as HTML, the tags would vanish from the text and turn into formatting. The path
        // must come back character for character, with the ampersand and the unclosed tag.
        settings.setProgramPath(QStringLiteral("C:\\A&B <i>x<b>"));
        VdConfirmPage page(true, &settings, &texts, nullptr, QString(), QString(), nullptr);
        page.enterPage();
        const auto rows = summaryRows(page.summaryView());
        QCOMPARE(valueOf(rows, QStringLiteral("Program")), QStringLiteral("C:\\A&B <i>x<b>"));
    }

    // In a page as wide as the wizard's, a long path wraps after a folder's
    // backslash (never after "C:" nor inside a name), every caption keeps to
    // one line and a gap separates it from its value, and every line has the
    // height of the wizard's font.
    void longPathsWrapAtFolders()
    {
        VdSettings settings(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), VdSetupInstall, false);
        VdWizardTexts texts;
        fillTexts(texts);
        settings.setServer(true);
        settings.setProgramPath(QStringLiteral("C:\\Program Files\\ValdorinOffice Server\\Installation 2026"));
        settings.setAppDataPath(QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice\\Gemeinsame Daten"));
        settings.setDatabasePath(QStringLiteral("D:\\Datenbanken"));
        VdConfirmPage page(true, &settings, &texts, nullptr, QString(), QString(), nullptr);
        page.resize(500, 380);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.enterPage();
        QTextDocument* doc = page.summaryView()->document();
        // The document wraps at the width the viewport has on screen. Asking for documentSize()
        // forces the whole layout to be finished; the size itself is not needed, but line counts
        // read from blocks not yet laid out would be wrong.
        doc->setTextWidth(page.summaryView()->viewport()->width());
        (void)doc->documentLayout()->documentSize();

        QTextTable* table = nullptr;
        for (QTextBlock block = doc->begin(); block.isValid() && !table; block = block.next())
            table = QTextCursor(block).currentTable();
        QVERIFY(table);
        int wrapped = 0;
        for (int r = 0; r < table->rows(); ++r) {
            if (table->cellAt(r, 0).columnSpan() == 2)
                continue;
            const QTextBlock caption = table->cellAt(r, 0).firstCursorPosition().block();
            const QTextBlock value = table->cellAt(r, 1).firstCursorPosition().block();
            QVERIFY2(caption.text().endsWith(QLatin1Char(':')), qPrintable(caption.text()));
            QCOMPARE(caption.layout()->lineCount(), 1);
            // naturalTextWidth() is the width the text itself takes, so the sum is where the
            // caption visibly ends, not where its cell does. A caption that starts at 4 and is 90
            // wide needs a value that starts at 100 or further right.
            const qreal captionEnd = doc->documentLayout()->blockBoundingRect(caption).left()
                                     + caption.layout()->lineAt(0).naturalTextWidth();
            QVERIFY2(doc->documentLayout()->blockBoundingRect(value).left() - captionEnd >= 6,
                     qPrintable(caption.text()));
            const QTextLayout* layout = value.layout();
            // Every line is as high as the caption's: a glyph taken from a
            // font of the host instead of the wizard's would make it higher.
            for (int i = 0; i < layout->lineCount(); ++i)
                QCOMPARE(layout->lineAt(i).height(), caption.layout()->lineAt(0).height());
            // The last line is left out because it ends with the value and not at a wrap: of three
            // lines, 0 and 1 are examined.
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                // textStart() counts from the start of the block, so mid() yields just what this
                // line shows. The marks are removed before the test because trimmed() does not
                // take U+200B for a blank, and one after the backslash would hide it.
                QString text = value.text().mid(line.textStart(), line.textLength());
                text.remove(QChar(0x200B)).remove(QChar(0x2060));
                QVERIFY2(text.trimmed().endsWith(QLatin1Char('\\')) && text.trimmed() != QLatin1String("C:"),
                         qPrintable(value.text() + QStringLiteral(" | ") + text));
                ++wrapped;
            }
        }
        // If no value had wrapped, the loop would have examined nothing and the test would pass
        // without proof.
        QVERIFY(wrapped > 0);
    }

    // Welcome, licence, Complete, install locations, confirmation; back to
    // the locations, another folder, and forward again.
    void walkToConfirmation()
    {
        // The machine and the medium are prepared before the wizard is built. The 50000000000 free
        // bytes on C: are there so that the locations page has no reason to show its space
        // message.
        VdTestMachine::installDotNet();
        SetupDatBuilder media;
        VdPackArchive program;
        program.name = QStringLiteral("Program");
        program.entries << VdPackEntry::directory(QStringLiteral("Program/"))
                        << VdPackEntry::file(QStringLiteral("Program/a.bin"), SetupDatBuilder::pattern(50000, 1));
        media.writer().addArchive(program);
        QVERIFY2(media.install(), qPrintable(media.errorString()));
        QVERIFY(WinMachineState::setValue(QStringLiteral("Drives"), QStringLiteral("C\\Free"),
                                          QStringLiteral("50000000000")));

        // The installer is given the address of this variable, so it is declared first and thereby
        // outlives w.
        int type = VdSetupInstall;
        VdInstaller w(&type);
        QVERIFY(w.init());
        // Index 1 gives the English texts the captions below are compared with; index 0, chosen
        // near the end, gives the German ones.
        w.agenda()->setLanguageIndex(1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        w.nextPage();
        // The cast gives null for a page of another type, so the check after it ends the test
        // before a wrong page is used.
        auto* license = qobject_cast<VdLicensePage*>(w.currentPage());
        QVERIFY(license);
        license->acceptBox()->setChecked(true);
        w.nextPage();
        auto* setupType = qobject_cast<VdInstallTypePage*>(w.currentPage());
        QVERIFY(setupType);
        // The button moves on by itself, without nextPage(). The change may come through the event
        // loop, so the next line waits for it.
        click(setupType->completeButton());
        QTRY_COMPARE(w.currentPage(), w.page(VdPageChooseLocation));

        auto* locations = qobject_cast<VdChooseLocationPage*>(w.currentPage());
        QVERIFY(locations);
        QCOMPARE(locations->programRow()->path(), QStringLiteral("C:\\Program Files\\ValdorinOffice"));
        // The expected need is built from the size the writer recorded, so changing the archive
        // above does not break this check.
        QCOMPARE(locations->programRequiredBytes(),
                 quint64(media.writer().written().first().tarSize) + VdChooseLocationPage::ProgramMargin);
        QVERIFY(locations->spaceMessageLabel()->isHidden());
        QCOMPARE(w.nextButton()->text(), QStringLiteral("&Next >"));
        // The suite's default ports may be taken on this host (an installed
        // demo server, a parallel test).
        locations->firebirdConfigWidget()->setPort(VdTestNetwork::freePort());
        locations->firebirdConfigWidget()->setAuxPort(VdTestNetwork::freePort());

        w.nextPage();
        auto* confirm = qobject_cast<VdConfirmPage*>(w.currentPage());
        QVERIFY(confirm);
        // The caption has to change on each passage: "&Install" on this page, "&Next >" again
        // after going back, "&Install" once more on return.
        QCOMPARE(w.nextButton()->text(), QStringLiteral("&Install"));
        QCOMPARE(valueOf(summaryRows(confirm->summaryView()), QStringLiteral("Program")),
                 QStringLiteral("C:\\Program Files\\ValdorinOffice"));
        // The database folder was left at its default, so the file lies below the public documents
        // and does not follow the program path.
        QCOMPARE(w.settings().mainDatabaseFile(),
                 QStringLiteral("C:\\Users\\Public\\Documents\\ValdorinOffice\\Database\\Data\\Data1.fdb"));
        QVERIFY(VdDialogService::instance().shown().isEmpty());

        w.backPage();
        // The cast is there because QCOMPARE wants both sides of one type, and the current page is
        // a VdBasePage pointer.
        QCOMPARE(w.currentPage(), static_cast<VdBasePage*>(locations));
        QCOMPARE(w.nextButton()->text(), QStringLiteral("&Next >"));
        // Typed, and Next at once (by keyboard, the field keeps the focus).
        locations->programRow()->lineEdit()->selectAll();
        // The selected text is replaced by the typing; without selectAll() the new path would be
        // mixed with the old one.
        QTest::keyClicks(locations->programRow()->lineEdit(), QStringLiteral("C:\\Other\\Suite"));
        w.nextPage();
        // This is the same page object as before, so its table must be filled anew on entry or it
        // would still show the first path.
        QCOMPARE(w.currentPage(), static_cast<VdBasePage*>(confirm));
        QCOMPARE(w.nextButton()->text(), QStringLiteral("&Install"));
        QCOMPARE(valueOf(summaryRows(confirm->summaryView()), QStringLiteral("Program")),
                 QStringLiteral("C:\\Other\\Suite"));
        // The Firebird folder is derived from the program folder and must have followed the change
        // to "C:\Other\Suite".
        QCOMPARE(w.settings().firebirdPath(), QStringLiteral("C:\\Other\\Suite\\Program\\Firebird"));

        // Another language while the page is shown.
        w.agenda()->setLanguageIndex(0);
        // The new texts may arrive through the event loop, hence the waiting form. Once the
        // introduction is German, the caption and the table are expected to be so too and are
        // checked without waiting.
        QTRY_VERIFY(confirm->introLabel()->text().startsWith(QStringLiteral("Der Assistent ist bereit")));
        QCOMPARE(confirm->captionLabel()->text(), QStringLiteral("Aktuelle Konfiguration:"));
        QCOMPARE(valueOf(summaryRows(confirm->summaryView()), QStringLiteral("Programmfreigabe")),
                 QStringLiteral("C:\\Other\\Suite\\Program"));

        // The pictures are for looking at: no result is checked here, so a failed save does not
        // fail the test. The folder is made first because save() does not create it.
        QDir().mkpath(QStringLiteral(VD_TEST_BINARY_DIR "/screenshots"));
        w.grab().save(QStringLiteral(VD_TEST_BINARY_DIR "/screenshots/confirm_de.png"));
        w.backPage();
        // Lets what the page change has posted be handled before the window is grabbed.
        QCoreApplication::processEvents();
        w.grab().save(QStringLiteral(VD_TEST_BINARY_DIR "/screenshots/locations_de.png"));
    }
};

VD_TEST_MAIN(TestConfirm)
#include "tst_confirm.moc"
