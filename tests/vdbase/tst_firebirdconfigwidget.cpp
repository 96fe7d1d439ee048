// The Firebird port widget: port ranges, the two ports apart, ports in use,
// the ports of an existing server, read-only and the password part.

#include "VdDialogService.h"
#include "VdFirebirdConfigWidget.h"
#include "VdTestMain.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QTcpServer>
#include <QtTest>

// The widget is filled through its setters and edits, then asked by checkInput whether the input
// can be used. With false it only answers, with true it also shows a warning through
// VdDialogService, where the tests read it. No event loop or visible window is needed.
class TestFirebirdConfigWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { VdDialogService::instance().clear(); }

    void checkInput_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("auxPort");
        QTest::addColumn<bool>("fixed");           // both ports belong to an existing server
        QTest::addColumn<QString>("message");      // start of the warning; empty: accepted
        QTest::newRow("free ports") << "62301" << "62302" << false << QString();
        QTest::newRow("service port empty") << "" << "62302" << false << QStringLiteral("The service port must");
        QTest::newRow("service port 0") << "0" << "62302" << false << QStringLiteral("The service port must");
        QTest::newRow("aux port too large") << "62301" << "70000" << false << QStringLiteral("The auxiliary port must");
        // Port 62303 is free and in range, so only the comparison of the two ports can refuse it.
        QTest::newRow("same ports") << "62303" << "62303" << false << QStringLiteral("The service port and the auxiliary");
        // Port 62304 is the one checkInput holds open; this row and the next try it in either
        // field.
        QTest::newRow("service port in use") << "62304" << "62305" << false << QStringLiteral("The port 62304 is already");
        QTest::newRow("aux port in use") << "62306" << "62304" << false << QStringLiteral("The port 62304 is already");
        // The existing server itself listens on its ports.
        QTest::newRow("existing server's ports") << "62304" << "62307" << true << QString();
    }

    void checkInput()
    {
        QFETCH(QString, port);
        QFETCH(QString, auxPort);
        QFETCH(bool, fixed);
        QFETCH(QString, message);
        // Has to live until the last check, because the port is free again once this object is
        // destroyed.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 62304));

        VdFirebirdConfigWidget w;
        w.hidePasswordWidget();
        // The setters decide whether a port is fixed; the text goes in through the edits
        // afterwards, since a number could not express the empty field.
        w.setPort(0, fixed);
        w.setAuxPort(0, fixed);
        w.portEdit()->setText(port);
        w.auxPortEdit()->setText(auxPort);

        // The quiet call must give the same answer as the loud one and leave no message. It runs
        // first, so that the single message counted later can only stem from the second call.
        QCOMPARE(w.checkInput(false), message.isEmpty());
        QVERIFY(VdDialogService::instance().shown().isEmpty());
        QCOMPARE(w.checkInput(true), message.isEmpty());
        const auto shown = VdDialogService::instance().shown();
        QCOMPARE(shown.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(shown.first().kind, VdDialogService::Kind::Warning);
            QVERIFY2(shown.first().text.startsWith(message), qPrintable(shown.first().text));
        }
    }

    // A port is locked for two separate reasons: it belongs to an existing server, or the whole
    // widget is read-only. Lifting the second must not lift the first, so after setReadOnly(false)
    // port 3055 stays locked and 3085 can be edited again.
    void portsOfExistingServerAreFixed()
    {
        VdFirebirdConfigWidget w;
        w.setPort(3055, true);
        w.setAuxPort(3085, false);
        QCOMPARE(w.port(), 3055);
        QCOMPARE(w.auxPort(), 3085);
        QVERIFY(w.portEdit()->isReadOnly());
        QVERIFY(!w.auxPortEdit()->isReadOnly());
        w.setReadOnly(true);
        QVERIFY(w.auxPortEdit()->isReadOnly());
        w.setReadOnly(false);
        QVERIFY(w.portEdit()->isReadOnly());
        QVERIFY(!w.auxPortEdit()->isReadOnly());
    }

    // Mode 0 asks for one password and ignores the repeat; mode 1 also demands an identical
    // repeat, in upper and lower case too.
    void password_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("entered") << 0 << "secret" << "" << true;
        QTest::newRow("missing") << 0 << "" << "" << false;
        QTest::newRow("new, repeated") << 1 << "secret" << "secret" << true;
        QTest::newRow("new, not repeated") << 1 << "secret" << "secreT" << false;
    }

    void password()
    {
        QFETCH(int, mode);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(bool, accepted);
        VdFirebirdConfigWidget w;
        w.setPasswordMode(mode);
        // Two usable ports, so that the password alone decides the answer.
        w.setPort(62311);
        w.setAuxPort(62312);
        // The password fields are picked out by their echo mode. The first found takes the
        // password and the second the repeat, so the order in which the widget creates them
        // matters here.
        const QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
        QList<QLineEdit*> secret;
        for (QLineEdit* e : edits)
            if (e->echoMode() == QLineEdit::Password)
                secret << e;
        // Guards the two at() calls below, which need both fields.
        QCOMPARE(secret.size(), 2);
        secret.at(0)->setText(password);
        secret.at(1)->setText(repeat);
        QCOMPARE(w.checkInput(false), accepted);
        // Once hidden, the password plays no part.
        w.hidePasswordWidget();
        QVERIFY(w.checkInput(false));
    }
};

VD_TEST_MAIN(TestFirebirdConfigWidget)
#include "tst_firebirdconfigwidget.moc"
