#pragma once
// One folder row: caption, path line edit and a browse button. The line edit
// reports a change only once the user has stopped typing for a moment (or
// leaves the field), so that the page does not recompute on every key.

#include <QWidget>

class QHBoxLayout;
class QTimer;
class VdLabel;
class VdLineEdit;
class VdPushButton;

class VdPathSelectionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VdPathSelectionWidget(QWidget* parent = nullptr);

    QString path() const;
    // Sets the text and shows its beginning.
    void setPath(const QString& path);
    void setCaption(const QString& caption);
    QString caption() const;
    void setCaptionStyle(const QString& styleSheet);
    QString captionStyle() const;
    int captionWidth() const;
    void setCaptionFixedWidth(int pixels);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    VdLabel* captionLabel() const { return m_caption; }
    VdLineEdit* lineEdit() const { return m_edit; }
    VdPushButton* browseButton() const { return m_button; }

    // Quiet time after the last key before the change is reported.
    static constexpr int EditDelayMs = 600;

Q_SIGNALS:
    void pathChangeFinished(QString path);
    // The line edit's delayed end of editing.
    void delayedEditFinished();

public Q_SLOTS:
    void emitEditingFinished();
    void choosePath();
    // Ends an edit whose delay is still running (nothing when none is).
    void finishPendingEdit();

private Q_SLOTS:
    void startDelay();

private:
    QHBoxLayout* m_layout;
    VdLabel* m_caption;
    VdLineEdit* m_edit;
    VdPushButton* m_button;
    QTimer* m_delay;
    bool m_editPending = false;
};
