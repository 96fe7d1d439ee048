#pragma once
// Test entry point with the suite's application object, so start-up options
// and the application's environment values work as in the program:
//
//   VD_TEST_MAIN(TestClass)
//
// Dialogs are scripted (nothing is shown) unless a test turns that off.

#include "VdApplication.h"
#include "VdDialogService.h"
#include "VdWizardFonts.h"

#include <QTest>

#define VD_TEST_MAIN(TestObject) VD_TEST_MAIN_WITH_CHILD(TestObject, nullptr)

// A test binary that is also its own child process: started with
// "--child <arguments>" it returns childFunction(<arguments>) under the same
// application object instead of running the tests.
//
//   int runChild(const QStringList& arguments);
//   VD_TEST_MAIN_WITH_CHILD(TestClass, runChild)
#define VD_TEST_MAIN_WITH_CHILD(TestObject, childFunction)                            \
    int main(int argc, char* argv[])                                                   \
    {                                                                                  \
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));                    \
        VdApplication app(argc, argv, VdAppTypeSetup);                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                       \
        VdWizardFonts::install();                                                      \
        VdDialogService::instance().setScripted(true);                                 \
        int (*const child)(const QStringList&) = childFunction;                        \
        if (child && app.arguments().value(1) == QLatin1String("--child"))             \
            return child(app.arguments().mid(2));                                      \
        TestObject tc;                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                     \
        return QTest::qExec(&tc, argc, argv);                                          \
    }
