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
#include "VdTestWizard.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace VdFirstInstallationDriver {

inline const QString kProgramBase = QStringLiteral("C:\\Valdorin\\Suite");
inline const QString kAppDataBase = QStringLiteral("C:\\Users\\Public\\Documents\\Valdorin");
inline const QString kDatabaseBase = QStringLiteral("C:\\ValdorinData");

using VdTestWizard::click;
using VdTestWizard::typePath;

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
    VdTestWizard::clickThroughInstallation(w, {kProgramBase, kAppDataBase, kDatabaseBase}, untilAborted, demo);
}

// After the installation page: Next on the plug-in choice, with the offered
// plug-ins as they are ticked; the plug-in installation then moves on to
// the finish page by itself. True when the finish page was reached.
inline bool reachFinishThroughPlugInPages(VdInstaller& w, int timeout = 60000)
{
    if (!QTest::qWaitFor([&w] { return w.currentPage() == w.page(VdPagePlugIn)
                                       || w.currentPage() == w.page(VdPageFinish); }, timeout))
        return false;
    // The plug-in page reads its folder first; Next comes on when it is done.
    if (w.currentPage() == w.page(VdPagePlugIn)
        && QTest::qWaitFor([&w] { return w.nextButton()->isEnabled(); }, timeout))
        click(w.nextButton());
    return QTest::qWaitFor([&w] { return w.currentPage() == w.page(VdPageFinish); }, timeout);
}

inline void passPlugInPages(VdInstaller& w)
{
    QVERIFY2(reachFinishThroughPlugInPages(w), w.currentPage() ? w.currentPage()->metaObject()->className() : "no page");
}

} // namespace VdFirstInstallationDriver
