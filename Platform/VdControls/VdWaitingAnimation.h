#pragma once
// A small application-modal window with a turning wheel and a "please wait"
// text, shown while a step that takes a moment runs on the GUI thread's
// behalf. show() starts the wheel, hide() stops it.

#include <QTimer>
#include <QWidget>

class QLabel;

class VdWaitingAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit VdWaitingAnimation(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    bool isAnimating() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
    QTimer m_timer;
    int m_step = 0;
};
