/*
 * Stacks a tool bar above a stretching content layout and routes the dialog's closing, showing and
 * language changes through overridable hooks. accept() and reject() reach QDialog after their hook
 * agrees. The show event fires the one-time hook, guarded by m_shown.
 */
#include "VdWindow.h"

#include "VdStockIcon.h"
#include "VdToolBarButton.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

VdWindow::VdWindow(QWidget* parent, Qt::WindowFlags flags, bool withToolBar)
    : QDialog(parent, flags)
    , m_toolBar(new QToolBar(this))
    , m_toolBarSpacer(new QWidget(m_toolBar))
    , m_content(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setVisible(withToolBar);
    // The expanding spacer takes the free width and so pushes the help action to the right; its
    // action is also the insertion point of addToolBarButton().
    m_toolBarSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBarSpacerAction = m_toolBar->addWidget(m_toolBarSpacer);
    m_helpAction = m_toolBar->addAction(GetStockIcon(QStringLiteral("action-help"), 16), QString());
    connect(m_helpAction, &QAction::triggered, this, &VdWindow::helpRequested);
    layout->addWidget(m_toolBar);
    layout->addLayout(m_content, 1);
    // A virtual call in a constructor does not reach an override, so a derived window has to set
    // its own texts once itself.
    VdWindow::retranslateUi();
}

void VdWindow::addToolBarButton(VdToolBarButton* button)
{
    // Buttons line up at the left, the help action stays at the right end.
    m_toolBar->insertWidget(m_toolBarSpacerAction, button);
}

bool VdWindow::execModal(QWidget* parent, int position)
{
    setWindowModality(Qt::ApplicationModal);
    if (position == 2)
        centreOver(parent ? parent : parentWidget());
    return exec() == QDialog::Accepted;
}

void VdWindow::centreOver(QWidget* parent)
{
    // A hidden parent counts as none, and the primary screen is used.
    QRect area;
    if (parent && parent->isVisible())
        area = QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // A 400x300 window over an 800x600 parent at (100,100) moves to (499-199, 399-149) =
    // (300,250).
    if (area.isValid())
        move(area.center() - rect().center());
}

void VdWindow::accept()
{
    if (acceptEvent())
        QDialog::accept();
}

void VdWindow::reject()
{
    if (rejectEvent())
        QDialog::reject();
}

void VdWindow::retranslateUi()
{
    m_helpAction->setText(tr("Help"));
}

void VdWindow::firstShowEvent() {}

bool VdWindow::acceptEvent()
{
    return true;
}

bool VdWindow::rejectEvent()
{
    return true;
}

void VdWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        // Set before the hook, so that a show event it causes does not run it again.
        m_shown = true;
        firstShowEvent();
    }
}

void VdWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
