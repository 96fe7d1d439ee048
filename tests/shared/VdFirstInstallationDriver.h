#pragma once
// Drives the wizard window through the dialogue of a first installation as a
// user does: Next on the welcome page, the licence accepted, the complete (or
// demo) installation chosen, the three base folders typed and free Firebird
// ports set, and "&Install" on the confirmation page. Shared by the
// end-to-end runs that start from a fresh installation.

#include "VdAgenda.h"
#include "VdChooseLocationPage.h"
#include "VdFirebirdConfigWidget.h"
#include "VdInstallTypePage.h"
#include "VdInstaller.h"
#include "VdLicensePage.h"
#include "VdLineEdit.h"
#include "VdPathSelectionWidget.h"
#include "VdTestNetwork.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace VdFirstInstallationDriver {

inline const QString kProgramBase = QStringLiteral("C:\\Valdorin\\Suite");
inline const QString kAppDataBase = QStringLiteral("C:\\Users\\Public\\Documents\\Valdorin");
inline const QString kDatabaseBase = QStringLiteral("C:\\ValdorinData");

// A user's click: the page that just became current is laid out first, and a
// check box is hit on its indicator.
inline void click(QAbstractButton* button)
{
    QCoreApplication::sendPostedEvents();
    const bool box = qobject_cast<QCheckBox*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : button->rect().center());
}

// The user replaces the text of a folder row.
inline void typePath(VdPathSelectionWidget* row, const QString& path)
{
    VdLineEdit* edit = row->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, path);
    row->finishPendingEdit();
}

// The wizard of the setup type, in English, shown; null when init fails.
inline std::unique_ptr<VdInstaller> startWizard(int type = VdSetupInstall)
{
    auto w = std::make_unique<VdInstaller>(&type);
    if (!w->init())
        return nullptr;
    w->agenda()->setLanguageIndex(1);   // English texts
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

// With `untilAborted` the clicks stop where the wizard has been aborted.
inline void clickThroughDialogue(VdInstaller& w, bool untilAborted = false, bool demo = false)
{
    auto aborted = [&w, untilAborted] { return untilAborted && w.currentPage() == w.page(VdPageFinish); };
    if (aborted())
        return;
    QCOMPARE(w.currentPage(), w.page(VdPageWelcome));
    click(w.nextButton());
    if (aborted())
        return;
    auto* license = qobject_cast<VdLicensePage*>(w.currentPage());
    QVERIFY(license);
    click(license->acceptBox());
    click(w.nextButton());
    if (aborted())
        return;
    auto* setupType = qobject_cast<VdInstallTypePage*>(w.currentPage());
    QVERIFY(setupType);
    click(demo ? setupType->demoButton() : setupType->completeButton());
    QTRY_VERIFY(w.currentPage() == w.page(VdPageChooseLocation) || aborted());
    if (aborted())
        return;
    auto* locations = qobject_cast<VdChooseLocationPage*>(w.currentPage());
    QVERIFY(locations);
    typePath(locations->programRow(), kProgramBase);
    typePath(locations->appDataRow(), kAppDataBase);
    typePath(locations->databaseRow(), kDatabaseBase);
    locations->firebirdConfigWidget()->setPort(VdTestNetwork::freePort());
    locations->firebirdConfigWidget()->setAuxPort(VdTestNetwork::freePort());
    click(w.nextButton());
    if (aborted())
        return;
    QCOMPARE(w.currentPage(), w.page(VdPageConfirm));
    QCOMPARE(w.nextButton()->text(), QStringLiteral("&Install"));
    click(w.nextButton());
}

} // namespace VdFirstInstallationDriver
