#pragma once
// Test entry point with the suite's application object, so start-up options
// and the application's environment values work as in the program:
//
//   VD_TEST_MAIN(TestClass)
//
// Dialogs are scripted (nothing is shown) unless a test turns that off.

#include "VdApplication.h"
#include "VdDialogService.h"

#include <QTest>

#define VD_TEST_MAIN(TestObject)                                   \
    int main(int argc, char* argv[])                               \
    {                                                              \
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")); \
        VdApplication app(argc, argv, VdAppTypeSetup);             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                   \
        VdDialogService::instance().setScripted(true);             \
        TestObject tc;                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return QTest::qExec(&tc, argc, argv);                      \
    }
