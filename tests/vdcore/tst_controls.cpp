/*
 * Checks two widgets on a running QApplication: an item delegate that measures and paints items as
 * rich text, and a modal waiting window whose animation runs only while it is shown. Sizes are
 * compared with each other and not with fixed pixels, because fonts differ between machines.
 */
#include <QtTest>

#include "VdHtmlItemDelegate.h"
#include "VdListView.h"
#include "VdWaitingAnimation.h"

#include <QStandardItemModel>

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void htmlDelegateLaysOutRichText();
    void waitingAnimationTurnsWhileShown();
};

void TestControls::htmlDelegateLaysOutRichText()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("<b>Data1.fdb</b>")));
    model.appendRow(new QStandardItem(QStringLiteral("Data1.fdb")));
    model.appendRow(new QStandardItem(QStringLiteral("<b>Data1.fdb</b><br>C:\\Valdorin\\Data")));
    VdListView view;
    VdHtmlItemDelegate delegate(&view);
    view.setModel(&model);
    view.setItemDelegate(&delegate);

    QStyleOptionViewItem option;
    option.initFrom(&view);
    const QSize bold = delegate.sizeHint(option, model.index(0, 0));
    const QSize plain = delegate.sizeHint(option, model.index(1, 0));
    const QSize twoLines = delegate.sizeHint(option, model.index(2, 0));
    // The tags are markup, not text: about the width of the plain name.
    QVERIFY2(bold.width() < plain.width() * 3 / 2, qPrintable(QString("%1 vs %2").arg(bold.width()).arg(plain.width())));
    QVERIFY(twoLines.height() > plain.height());

    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QImage image(view.viewport()->size(), QImage::Format_ARGB32);
    view.viewport()->render(&image);   // paints without failing
}

void TestControls::waitingAnimationTurnsWhileShown()
{
    QWidget window;
    VdWaitingAnimation waiting(&window);
    QVERIFY(!waiting.text().isEmpty());
    QCOMPARE(waiting.windowModality(), Qt::ApplicationModal);
    // It is a window of its own although it has a parent.
    QVERIFY(waiting.isWindow());

    waiting.setText(QStringLiteral("Reading the installation log..."));
    waiting.show();
    QVERIFY(waiting.isAnimating());
    QCOMPARE(QApplication::activeModalWidget(), &waiting);
    waiting.hide();
    QVERIFY(!waiting.isAnimating());
    // Hiding stops the animation but keeps the text for the next show.
    QCOMPARE(waiting.text(), QStringLiteral("Reading the installation log..."));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
