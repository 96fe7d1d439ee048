// Navigation of the wizard window: the page entries, the sequence and its
// agenda, moving forward and back, aborting and switching the setup type.

#include "VdInstaller.h"

#include "VdAgenda.h"
#include "VdBasePage.h"
#include "VdPageFactory.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

VdInstaller::PageEntry* VdInstaller::pageEntry(int id)
{
    PageEntry* entry = m_entries.value(id, nullptr);
    if (!entry) {
        VdBasePage* created = VdPageFactory::create(id, &m_settings, &m_texts, &m_installLog, m_stack);
        if (!created)
            return nullptr;
        entry = new PageEntry;
        entry->page = created;
        entry->agendaLabel = new QLabel(QString(), this);
        entry->agendaLabel->setTextFormat(Qt::RichText);
        // A long step name takes a second line instead of being cut at the
        // agenda's edge.
        entry->agendaLabel->setWordWrap(true);
        m_entries.insert(id, entry);
    }
    return entry;
}

void VdInstaller::appendToSequence(int id)
{
    if (PageEntry* entry = pageEntry(id))
        m_sequence.append(entry);
}

void VdInstaller::rebuildAgenda()
{
    for (PageEntry* entry : std::as_const(m_sequence)) {
        if (m_stack->indexOf(entry->page) < 0)
            m_stack->addWidget(entry->page);
        m_agenda->addAgendaWidget(entry->agendaLabel);
        entry->agendaLabel->show();
    }
    markAgendaEntry(m_stack->currentIndex());
}

void VdInstaller::markAgendaEntry(int index)
{
    for (PageEntry* entry : std::as_const(m_sequence)) {
        QString text = entry->agendaLabel->text();
        if (text.contains(currentPrefix())) {
            text.replace(currentPrefix(), plainPrefix());
            text.remove(QStringLiteral("</b>"));
            entry->agendaLabel->setText(text);
        }
    }
    if (index < 0 || index >= m_sequence.size())
        return;
    QLabel* label = m_sequence.at(index)->agendaLabel;
    QString text = label->text();
    text.replace(plainPrefix(), currentPrefix());
    text.append(QStringLiteral("</b>"));
    label->setText(text);
}

VdBasePage* VdInstaller::currentPage() const
{
    return qobject_cast<VdBasePage*>(m_stack->currentWidget());
}

VdBasePage* VdInstaller::page(int id) const
{
    PageEntry* entry = m_entries.value(id, nullptr);
    return entry ? entry->page : nullptr;
}

QLabel* VdInstaller::agendaLabel(int id) const
{
    PageEntry* entry = m_entries.value(id, nullptr);
    return entry ? entry->agendaLabel : nullptr;
}

QList<int> VdInstaller::sequenceIds() const
{
    QList<int> ids;
    for (PageEntry* entry : m_sequence)
        ids.append(m_entries.key(entry));
    return ids;
}

QList<int> VdInstaller::historyIds() const
{
    QList<int> ids;
    for (PageEntry* entry : m_history)
        ids.append(m_entries.key(entry));
    return ids;
}

void VdInstaller::updateBackVisibility()
{
    m_back->setVisible(m_stack->currentIndex() != 0);
}

void VdInstaller::nextPage()
{
    const int c = m_stack->currentIndex();
    if (c < 0 || c + 1 >= m_sequence.size())
        return;
    PageEntry* current = m_sequence.at(c);
    if (!current->page->validatePage())
        return;
    if (m_history.isEmpty())
        m_history.append(current);

    int target = c + 1;
    for (; target < m_sequence.size(); ++target) {
        PageEntry* candidate = m_sequence.at(target);
        const bool required = candidate->page->isPageRequired(false);
        candidate->agendaLabel->setEnabled(required);
        if (required)
            break;
    }
    if (target >= m_sequence.size())
        target = m_sequence.size() - 1;

    PageEntry* entry = m_sequence.at(target);
    parkFocus();
    m_stack->setCurrentIndex(target);
    markAgendaEntry(target);
    if (!m_history.contains(entry))
        m_history.append(entry);
    updateBackVisibility();
    entry->page->enterPage();
    settleFocus();
}

void VdInstaller::backPage()
{
    if (m_history.size() < 2)
        return;
    PageEntry* entry = m_history.at(m_history.size() - 2);
    parkFocus();
    m_stack->setCurrentWidget(entry->page);
    m_history.removeLast();
    markAgendaEntry(m_stack->currentIndex());
    updateBackVisibility();
    entry->page->enterPage();
    settleFocus();
}

void VdInstaller::cancel()
{
    m_settings.setShowHelp(false);
    closeByProgram();
}

void VdInstaller::closeByProgram()
{
    m_closingByProgram = true;
    close();
    m_closingByProgram = false;
}

void VdInstaller::aborted()
{
    // A second critical error (or a close question answered while the first
    // box was open) finds the run aborted already.
    if (m_aborted)
        return;
    m_aborted = true;
    parkFocus();
    for (PageEntry* entry : std::as_const(m_history))
        entry->page->abortPage();
    // The suite's services that this run stopped run again: the run did not
    // finish.
    const QStringList notStarted = m_settings.startStoppedServices();
    if (!notStarted.isEmpty())
        m_settings.error(tr("The services %1 could not be started again. Please start them manually.")
                             .arg(notStarted.join(QStringLiteral(", "))),
                         VdErrorWarning, this);
    if (m_sequence.isEmpty())
        return;
    m_stack->setCurrentIndex(m_sequence.size() - 1);
    updateBackVisibility();
    VdBasePage* finish = m_sequence.last()->page;
    finish->setResultPanel(1);
    finish->enterPage();
    markAgendaEntry(m_stack->currentIndex());
    settleFocus();
}

int VdInstaller::exitCode() const
{
    return m_aborted ? ExitCancelled : ExitFinished;
}

void VdInstaller::setNextEnabled(bool enabled)
{
    m_next->setEnabled(enabled);
    // A page whose work has ended offers Next: Enter goes on, unless the
    // user has moved the focus to a control of the page. While a page is
    // entered, the focus is settled once it has been.
    if (enabled && !m_enteringPage && focusWidget() == this)
        m_next->setFocus(Qt::OtherFocusReason);
}

void VdInstaller::parkFocus()
{
    // The window holds the focus while the pages change and the new page is
    // entered, so that it does not fall on whichever control comes next
    // when the focused one is hidden or disabled.
    m_enteringPage = true;
    setFocus(Qt::OtherFocusReason);
}

void VdInstaller::settleFocus()
{
    // A page that chose a control for the focus on entry keeps it; otherwise
    // the page's default choice or Next takes it, as Enter presses them.
    m_enteringPage = false;
    if (focusWidget() != this && focusWidget() != nullptr)
        return;
    if (VdBasePage* page = currentPage()) {
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    if (m_next->isVisible() && m_next->isEnabled())
        m_next->setFocus(Qt::OtherFocusReason);
}
void VdInstaller::setAbortEnbled(bool enabled) { m_cancel->setEnabled(enabled); }
void VdInstaller::setBackEnabled(bool enabled) { m_back->setEnabled(enabled); }

void VdInstaller::setConnectToCloseButton()
{
    if (m_nextClosesWindow)
        return;
    disconnect(m_next, &QPushButton::clicked, this, &VdInstaller::nextPage);
    connect(m_next, &QPushButton::clicked, this, &VdInstaller::closeByProgram);
    m_nextClosesWindow = true;
}

void VdInstaller::setCloseMenueEnabled(bool disabled)
{
    // True greys the window's Close item: a user's close is then ignored.
    m_closeMenuDisabled = disabled;
}

void VdInstaller::resetSetupType(VdSetupType type)
{
    if (type != VdSetupInstall && type != VdSetupUpgrade)
        return;
    m_settings.setSetupType(type);
    m_sequence.clear();
    QList<int> ids = {VdPageWelcome, VdPageLicense, VdPageInstallType};
    if (type == VdSetupUpgrade)
        ids << VdPageChooseInstallation << VdPageBackup << VdPageUpgradeInstall << VdPageRestore
            << VdPageDatabaseUpdate << VdPageFinish;
    else
        ids << VdPageChooseLocation << VdPageConfirm << VdPageInstall << VdPagePlugIn
            << VdPagePlugInInstall << VdPageFinish;
    for (int id : ids)
        appendToSequence(id);

    const int current = m_stack->currentIndex();
    while (m_stack->count() > current + 1)
        m_stack->removeWidget(m_stack->widget(m_stack->count() - 1));

    m_agenda->clearAgenda();
    rebuildAgenda();
    retranslate();
}
