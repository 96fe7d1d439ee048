#pragma once
// The base library's command window: a caption, a description and a column of
// command buttons, each with a stock icon and an optional line of help. The
// window is shown through VdDialogService, so tests can answer it.
//
// execute() returns the chosen button counted from the last one added (0 is
// the last button), or -1 when the window was closed without a choice.

#include <QList>
#include <QString>

class QWidget;

class VdCommandWindow
{
public:
    VdCommandWindow() = default;

    void setCaption(const QString& caption);
    // wordWrap: the description is laid out over several lines.
    void setDescription(const QString& text, bool wordWrap);
    // icon: a stock icon name ("email", "action-save", ...). closesWindow: the
    // button ends the window with its choice.
    void addButton(const QString& text, const QString& icon, const QString& description, bool closesWindow);

    // position 2: centred over the parent.
    int execute(QWidget* parent, int position);

    QString caption() const { return m_caption; }
    QString description() const { return m_description; }
    int buttonCount() const { return m_buttons.size(); }

private:
    struct Button
    {
        QString text;
        QString icon;
        QString description;
        bool closesWindow = true;
    };

    QString m_caption;
    QString m_description;
    bool m_wordWrap = true;
    QList<Button> m_buttons;
};
