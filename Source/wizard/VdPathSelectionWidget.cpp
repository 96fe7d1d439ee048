/*
 * Turns typing, leaving the field and the folder dialog into one kind of report. Typing sets
 * m_editPending and starts the timer; the timer, editingFinished or choosePath() then lead to
 * finishPendingEdit(), which emits delayedEditFinished, and emitEditingFinished() passes that on
 * as pathChangeFinished with the current text.
 */
#include "VdPathSelectionWidget.h"

#include "VdDialogService.h"
#include "VdLabel.h"
#include "VdLineEdit.h"
#include "VdPushButton.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTimer>

namespace {
const char* const kReadOnlyStyle = "background-color:#F1F1F1;";
}

VdPathSelectionWidget::VdPathSelectionWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_caption(new VdLabel(this))
    , m_edit(new VdLineEdit(this))
    , m_button(new VdPushButton(QStringLiteral("..."), this))
    , m_delay(new QTimer(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_caption->setBuddy(m_edit);
    m_button->setFixedWidth(25);
    m_delay->setSingleShot(true);
    m_delay->setInterval(EditDelayMs);
    m_layout->addWidget(m_caption);
    m_layout->addWidget(m_edit);
    m_layout->addWidget(m_button);

    // Delayed editing: typing restarts the delay; leaving the field or Enter
    // ends a pending edit at once.
    connect(m_edit, &QLineEdit::textEdited, this, &VdPathSelectionWidget::startDelay);
    connect(m_delay, &QTimer::timeout, this, &VdPathSelectionWidget::finishPendingEdit);
    connect(m_edit, &QLineEdit::editingFinished, this, &VdPathSelectionWidget::finishPendingEdit);

    connect(this, &VdPathSelectionWidget::delayedEditFinished, this, &VdPathSelectionWidget::emitEditingFinished);
    connect(m_button, &QPushButton::clicked, this, &VdPathSelectionWidget::choosePath);
}

QString VdPathSelectionWidget::path() const { return m_edit->text(); }

void VdPathSelectionWidget::setPath(const QString& path)
{
    // setText() emits textChanged but not textEdited, so a path set by the program starts no delay
    // and is not reported back.
    m_edit->setText(path);
    m_edit->setCursorPosition(0);
}

void VdPathSelectionWidget::setCaption(const QString& caption) { m_caption->setText(caption); }
QString VdPathSelectionWidget::caption() const { return m_caption->text(); }
void VdPathSelectionWidget::setCaptionStyle(const QString& styleSheet) { m_caption->setStyleSheet(styleSheet); }
QString VdPathSelectionWidget::captionStyle() const { return m_caption->styleSheet(); }

int VdPathSelectionWidget::captionWidth() const
{
    // Measures the text, not the label, so the result does not depend on an earlier
    // setCaptionFixedWidth() and can serve to compute its argument.
    return QFontMetrics(m_caption->font()).horizontalAdvance(m_caption->text());
}

void VdPathSelectionWidget::setCaptionFixedWidth(int pixels) { m_caption->setFixedWidth(pixels); }

void VdPathSelectionWidget::setReadOnly(bool readOnly)
{
    // Blocks typing and browsing only; setPath() still changes the text.
    m_edit->setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
    m_edit->setStyleSheet(readOnly ? QString::fromLatin1(kReadOnlyStyle) : QString());
}

bool VdPathSelectionWidget::isReadOnly() const { return m_edit->isReadOnly(); }

void VdPathSelectionWidget::emitEditingFinished()
{
    Q_EMIT pathChangeFinished(path());
}

void VdPathSelectionWidget::choosePath()
{
    const QString chosen = VdDialogService::instance().fileDialog(
        VdDialogService::Kind::Folder, this, tr("Choose directory"), path());
    // A cancelled dialog gives an empty string; the path stays as it was and nothing is reported.
    if (chosen.isEmpty())
        return;
    setPath(QDir::toNativeSeparators(chosen).replace(QLatin1Char('/'), QLatin1Char('\\')));
    // A folder picked in the dialog is an edit of the user like typing.
    m_editPending = true;
    finishPendingEdit();
}

void VdPathSelectionWidget::startDelay()
{
    m_editPending = true;
    // start() on a running timer begins the delay anew: keys at 0, 400 and 800 ms give one report
    // at 1400 ms.
    m_delay->start();
}

void VdPathSelectionWidget::finishPendingEdit()
{
    if (!m_editPending)
        return;
    // Cleared before the signal, so that a slot which moves the focus and thereby causes
    // editingFinished cannot report the same edit twice.
    m_editPending = false;
    m_delay->stop();
    Q_EMIT delayedEditFinished();
}
