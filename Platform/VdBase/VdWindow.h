#pragma once
// The base library's window: a dialog with a tool bar of buttons at its top
// (with a help action at its right end) and a layout below it for the
// window's content. Windows derived from it lay out their content in
// windowLayout(), put their buttons into the tool bar and set their texts in
// retranslateUi(), which runs again when the language changes.
//
// accept() and reject() ask acceptEvent() and rejectEvent() first; a window
// that refuses to close returns false there. firstShowEvent() runs once,
// when the window is shown for the first time.

#include <QDialog>

class QAction;
class QToolBar;
class QVBoxLayout;
class VdToolBarButton;

class VdWindow : public QDialog
{
    Q_OBJECT
public:
    // withToolBar: the window shows its tool bar.
    VdWindow(QWidget* parent, Qt::WindowFlags flags, bool withToolBar);

    void addToolBarButton(VdToolBarButton* button);
    QToolBar* toolBar() const { return m_toolBar; }
    QAction* helpAction() const { return m_helpAction; }
    QVBoxLayout* windowLayout() const { return m_content; }

    // Shows the window modally; position 2 centres it over the parent (over
    // the screen without one). True when the window was accepted.
    bool execModal(QWidget* parent, int position);

public Q_SLOTS:
    void accept() override;
    void reject() override;

Q_SIGNALS:
    void helpRequested();

protected:
    virtual void retranslateUi();
    virtual void firstShowEvent();
    virtual bool acceptEvent();
    virtual bool rejectEvent();

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void centreOver(QWidget* parent);

    QToolBar* m_toolBar;
    QWidget* m_toolBarSpacer;
    QAction* m_toolBarSpacerAction;
    QAction* m_helpAction;
    QVBoxLayout* m_content;
    bool m_shown = false;
};
