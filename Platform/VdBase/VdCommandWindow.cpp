/*
 * Collects a caption, a description and buttons, then has the dialog service show them and turns
 * its answer into the caller's way of counting. The buttons go over as parallel lists, so an index
 * means the same button in each.
 */
#include "VdCommandWindow.h"

#include "VdDialogService.h"

#include <QStringList>

void VdCommandWindow::setCaption(const QString& caption)
{
    m_caption = caption;
}

void VdCommandWindow::setDescription(const QString& text, bool wordWrap)
{
    m_description = text;
    m_wordWrap = wordWrap;
}

void VdCommandWindow::addButton(const QString& text, const QString& icon, const QString& description,
                                bool closesWindow)
{
    m_buttons.append(Button{text, icon, description, closesWindow});
}

int VdCommandWindow::execute(QWidget* parent, int position)
{
    Q_UNUSED(position);   // the dialog service centres its windows over the parent
    QStringList texts;
    QStringList descriptions;
    for (const Button& button : std::as_const(m_buttons)) {
        texts.append(button.text);
        descriptions.append(button.description);
    }
    const int chosen = VdDialogService::instance().command(parent, m_caption, m_description, texts, descriptions);
    if (chosen < 0 || chosen >= m_buttons.size())
        return -1;
    // Counted from the last button added.
    return m_buttons.size() - 1 - chosen;
}
