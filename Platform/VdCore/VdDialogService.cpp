#include "VdDialogService.h"

#include "VdCoreLogging.h"
#include "VdFolderDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The result is the first field of a log line, so renaming a kind here changes what readers of the
// log see.
QString kindName(VdDialogService::Kind kind)
{
    switch (kind) {
    case VdDialogService::Kind::Critical: return QStringLiteral("Critical");
    case VdDialogService::Kind::Warning: return QStringLiteral("Warning");
    case VdDialogService::Kind::Question: return QStringLiteral("Question");
    case VdDialogService::Kind::Information: return QStringLiteral("Information");
    case VdDialogService::Kind::OpenFile: return QStringLiteral("OpenFile");
    case VdDialogService::Kind::SaveFile: return QStringLiteral("SaveFile");
    case VdDialogService::Kind::Folder: return QStringLiteral("Folder");
    case VdDialogService::Kind::Command: return QStringLiteral("Command");
    }
    return QString();
}

QMetaEnum standardButtons()
{
    const QMetaObject& mo = QMessageBox::staticMetaObject;
    return mo.enumerator(mo.indexOfEnumerator("StandardButtons"));
}

// A value that is no single named button, such as a combination of flags, comes out in
// hexadecimal, which parseButton can read back.
QString buttonName(int button)
{
    const QMetaEnum meta = standardButtons();
    const char* key = meta.valueToKey(button);
    return key ? QString::fromLatin1(key) : QStringLiteral("0x%1").arg(button, 0, 16);
}

// A button given by name ("Yes", without case) or number ("0x4000", "16384");
// -1 when the text names no button.
int parseButton(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // Numbers are tried before names. "0x4000" loses its prefix and is read in base 16 as 16384,
    // the same button as "Yes".
    const int number = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                           ? t.mid(2).toInt(&ok, 16) : t.toInt(&ok, 10);
    if (ok)
        return number;
    const QMetaEnum meta = standardButtons();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (t.compare(QLatin1String(meta.key(i)), Qt::CaseInsensitive) == 0)
            return meta.value(i);
    }
    return -1;
}

// The buttons a box shows: a box given none shows OK.
int shownButtons(int buttons)
{
    return buttons != QMessageBox::NoButton ? buttons : int(QMessageBox::Ok);
}

// The choice of an unanswered box, as a user closing it would make: Cancel,
// Abort or No where the box has one, the only button of a one-button box,
// else its first button. Never Retry, which would only ask again.
int escapeButton(int buttons)
{
    buttons = shownButtons(buttons);
    // The order is the priority: Yes|No gives No, and Abort|Retry|Ignore gives Abort.
    for (const int escape : {QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::No, QMessageBox::NoToAll,
                             QMessageBox::Close}) {
        if (buttons & escape)
            return escape;
    }
    // Standard buttons are single bits, so shifting visits them in ascending value. Save|Discard
    // has none of the buttons above and gives Save, the lower bit.
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if ((buttons & bit) && bit != QMessageBox::Retry)
            return bit;
    }
    return QMessageBox::NoButton;
}

QString oneLine(QString text)
{
    // CRLF has to go first; otherwise the next replacement would take its line feed and leave the
    // carriage return in the text.
    text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return text;
}

// Runs a dialog on the GUI thread (blocking the calling thread meanwhile).
// False when there is no widget application to show it.
template <typename F>
bool runOnGuiThread(F&& show)
{
    // The cast also fails for a null pointer, so having no application at all ends here too.
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) {
        qCCritical(lcVdCore) << "A dialog was asked for without a widget application; nothing was shown.";
        return false;
    }
    // A blocking queued call to the caller's own thread would deadlock, hence the direct call.
    // From another thread the wait also keeps the caller's locals alive, which the passed lambdas
    // capture by reference.
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
    return true;
}

// The folder or file picker of the hosted machine; a Windows path, empty when
// cancelled.
QString choose(QWidget* parent, const QString& caption, const QString& folder, VdFolderDialog::Mode mode,
               const QString& filter)
{
    VdFolderDialog dialog(caption, folder, parent, mode, filter);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFolder() : QString();
}

} // namespace

// The mutex guards the fields that change after construction; logPath is set in the constructor
// and only read later. QMutex is not recursive, so code holding it must not call a member that
// locks it again.
struct VdDialogService::Impl
{
    mutable QMutex mutex;
    bool scripted = false;
    QStringList answers;
    QList<Shown> shown;
    QString logPath;   // "<script>.log" of a VD_DIALOG_SCRIPT run
    std::function<void(const Shown&)> shownHandler;

    // Answers are used first in, first out. The test and the removal share one lock, so two
    // threads cannot take the same answer; on false the argument is left untouched.
    bool takeAnswer(QString& answer)
    {
        QMutexLocker lock(&mutex);
        if (answers.isEmpty())
            return false;
        answer = answers.takeFirst();
        return true;
    }

    void record(const Shown& entry)
    {
        // The handler is copied under the lock and called after it is released, because it may
        // itself call pushAnswer or shown, which lock the same mutex. By then the entry is already
        // in the record.
        std::function<void(const Shown&)> handler;
        {
            QMutexLocker lock(&mutex);
            handler = shownHandler;
        }
        append(entry);
        if (handler)
            handler(entry);
    }

    void append(const Shown& entry)
    {
        QMutexLocker lock(&mutex);
        shown.append(entry);
        if (logPath.isEmpty())
            return;
        // The log is opened and closed for each entry, so another process can read the line once
        // the dialog is done. If opening fails, the entry still stays in the memory record.
        QFile log(logPath);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            qCWarning(lcVdCore) << "Cannot append to the dialog log" << logPath;
            return;
        }
        // oneLine keeps tabs and line feeds out of the fields, so each entry stays one line and
        // can be split at the tabs.
        QStringList fields{kindName(entry.kind), oneLine(entry.title), oneLine(entry.text),
                           oneLine(entry.answer)};
        if (!entry.answered)
            fields << QStringLiteral("unanswered");
        log.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    }
};

VdDialogService& VdDialogService::instance()
{
    // Built on the first call, which C++ makes safe between threads. VD_DIALOG_SCRIPT is therefore
    // read once, and changing it later has no effect.
    static VdDialogService service;
    return service;
}

VdDialogService::VdDialogService()
    : d(new Impl)
{
    const QString script = qEnvironmentVariable("VD_DIALOG_SCRIPT");
    if (script.isEmpty())
        return;
    // Set before the file is opened, so an unreadable script still gives a scripted run with an
    // empty queue instead of real dialogs.
    d->scripted = true;
    d->logPath = script + QStringLiteral(".log");
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcVdCore) << "Dialog script" << script << "cannot be read; every dialog takes its default.";
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Blank lines are dropped and do not count as an answer, so they can be used to group a
        // script.
        const QString answer = line.trimmed();
        if (!answer.isEmpty())
            d->answers.append(answer);
    }
}

namespace {
// The captions of the standard buttons in the wizard's language.
void translateButtons(QMessageBox& box)
{
    // The texts are only marked for translation here and looked up when a box is shown, so a
    // translator installed later still takes effect. A button missing from the table keeps the
    // caption Qt gave it.
    static const struct { QMessageBox::StandardButton button; const char* text; } captions[] = {
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("VdDialogService", "OK")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("VdDialogService", "Cancel")},
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("VdDialogService", "&Yes")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("VdDialogService", "&No")},
        {QMessageBox::Abort, QT_TRANSLATE_NOOP("VdDialogService", "Abort")},
        {QMessageBox::Retry, QT_TRANSLATE_NOOP("VdDialogService", "Retry")},
        {QMessageBox::Ignore, QT_TRANSLATE_NOOP("VdDialogService", "Ignore")},
        {QMessageBox::Save, QT_TRANSLATE_NOOP("VdDialogService", "Save")},
        {QMessageBox::Close, QT_TRANSLATE_NOOP("VdDialogService", "Close")},
    };
    for (const auto& caption : captions) {
        if (QAbstractButton* button = box.button(caption.button))
            button->setText(QCoreApplication::translate("VdDialogService", caption.text));
    }
}
}

QString VdDialogService::shortened(const QString& text)
{
    static const QString ellipsis(QChar(0x2026));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > kMaximumLines) {
        const int head = kMaximumLines / 2;
        lines = lines.mid(0, head) + QStringList{ellipsis} + lines.mid(lines.size() - (kMaximumLines - head - 1));
    }
    for (QString& line : lines) {
        if (line.size() > kMaximumLineLength) {
            const int head = (kMaximumLineLength - 1) / 2;
            const int tail = kMaximumLineLength - 1 - head;
            line = line.left(head) + ellipsis + line.right(tail);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString VdDialogService::escaped(const QString& text)
{
    return shortened(text).toHtmlEscaped();
}

int VdDialogService::messageBox(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                int buttons, int defaultButton, Qt::TextFormat format)
{
    const bool rich = format == Qt::RichText;
    Shown entry{kind, shortened(title), rich ? text : shortened(text), buttons, QString(), true, defaultButton};
    int result = QMessageBox::NoButton;

    if (isScripted()) {
        QString answer;
        entry.answered = d->takeAnswer(answer);
        if (entry.answered) {
            result = parseButton(answer);
            if (result <= 0 || !(shownButtons(buttons) & result)) {
                qCCritical(lcVdCore).noquote() << "Scripted answer" << answer << "is not a button of the box"
                                               << oneLine(entry.title) << "/" << oneLine(entry.text);
                entry.answered = false;
            }
        }
        if (!entry.answered) {
            result = escapeButton(buttons);
            qCWarning(lcVdCore).noquote() << "Unanswered box" << oneLine(entry.title) << "/" << oneLine(entry.text)
                                          << "takes" << buttonName(result);
        }
    } else {
        const bool shown = runOnGuiThread([&] {
            QMessageBox::Icon icon = QMessageBox::Information;
            switch (kind) {
            case Kind::Critical: icon = QMessageBox::Critical; break;
            case Kind::Warning: icon = QMessageBox::Warning; break;
            case Kind::Question: icon = QMessageBox::Question; break;
            default: break;
            }
            QMessageBox box(icon, entry.title, QString(), QMessageBox::StandardButtons(buttons), parent);
            box.setTextFormat(rich ? Qt::RichText : Qt::PlainText);
            box.setText(entry.text);
            if (defaultButton != QMessageBox::NoButton)
                box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
            translateButtons(box);
            result = box.exec();
        });
        entry.answered = shown;
    }
    entry.answer = buttonName(result);
    d->record(entry);
    return result;
}

QString VdDialogService::fileDialog(Kind kind, QWidget* parent, const QString& caption,
                                    const QString& folder, const QString& filter)
{
    Shown entry{kind, caption, folder, 0, QString(), true};
    QString result;

    if (isScripted()) {
        QString answer;
        entry.answered = d->takeAnswer(answer);
        if (entry.answered && answer.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) != 0)
            result = answer;
    } else {
        entry.answered = runOnGuiThread([&] {
            const VdFolderDialog::Mode mode = kind == Kind::SaveFile   ? VdFolderDialog::Mode::SaveFile
                                              : kind == Kind::Folder ? VdFolderDialog::Mode::Folder
                                                                     : VdFolderDialog::Mode::OpenFile;
            result = choose(parent, caption, folder, mode, filter);
        });
    }
    entry.answer = result;
    d->record(entry);
    return result;
}

// A number in a scripted answer is taken as the index before the captions are compared, so "1"
// picks the second choice whatever the captions say.
int VdDialogService::command(QWidget* parent, const QString& caption, const QString& description,
                             const QStringList& choices, const QStringList& descriptions)
{
    Shown entry{Kind::Command, caption, description, 0, QString(), true};
    int result = -1;

    if (isScripted()) {
        QString answer;
        entry.answered = d->takeAnswer(answer);
        if (entry.answered && answer.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) != 0) {
            bool ok = false;
            result = answer.toInt(&ok);
            if (!ok) {
                // A failed toInt returns 0, which would be the first choice, so the result is
                // reset before the captions are searched.
                result = -1;
                for (int i = 0; i < choices.size(); ++i) {
                    if (choices.at(i).compare(answer, Qt::CaseInsensitive) == 0)
                        result = i;
                }
            }
            // With three choices, 0 to 2 are valid and -1 means cancelled; "3" is reported, turned
            // into -1 and recorded as unanswered.
            if (result < -1 || result >= choices.size()) {
                qCWarning(lcVdCore) << "Scripted answer" << answer << "is no choice of" << caption;
                result = -1;
                entry.answered = false;
            }
        }
    } else {
        entry.answered = runOnGuiThread([&] {
            QDialog dialog(parent);
            dialog.setWindowTitle(caption);
            auto* layout = new QVBoxLayout(&dialog);
            auto* text = new QLabel(description, &dialog);
            text->setWordWrap(true);
            layout->addWidget(text);
            for (int i = 0; i < choices.size(); ++i) {
                auto* button = new QPushButton(choices.at(i), &dialog);
                layout->addWidget(button);
                // value() gives an empty string past the end, so the descriptions may be fewer
                // than the choices.
                const QString help = descriptions.value(i);
                if (!help.isEmpty()) {
                    auto* label = new QLabel(help, &dialog);
                    label->setWordWrap(true);
                    layout->addWidget(label);
                }
                // A rejected dialog returns 0, so the choices are numbered from 1: the first
                // button returns 1, and subtracting 1 after exec gives index 0, or -1 for Cancel.
                // The index is captured by value because the loop variable is gone when the button
                // is clicked.
                QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, i] { dialog.done(i + 1); });
            }
            auto* cancel = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
            QObject::connect(cancel, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            layout->addWidget(cancel);
            result = dialog.exec() - 1;
        });
    }
    entry.answer = QString::number(result);
    d->record(entry);
    return result;
}

// Only switches the mode. Queued answers and the record stay until clear is called.
void VdDialogService::setScripted(bool scripted)
{
    QMutexLocker lock(&d->mutex);
    d->scripted = scripted;
}

bool VdDialogService::isScripted() const
{
    QMutexLocker lock(&d->mutex);
    return d->scripted;
}

// Stored as text such as "0x4000", which parseButton reads back. command reads its numbers in base
// 10, so an index for it has to be pushed as text.
void VdDialogService::pushAnswer(int button)
{
    QMutexLocker lock(&d->mutex);
    d->answers.append(QStringLiteral("0x%1").arg(button, 0, 16));
}

void VdDialogService::pushAnswer(const QString& text)
{
    QMutexLocker lock(&d->mutex);
    d->answers.append(text);
}

// The scripted mode and the log path survive, so a test can call this between cases without
// switching scripting on again.
void VdDialogService::clear()
{
    QMutexLocker lock(&d->mutex);
    d->answers.clear();
    d->shown.clear();
    d->shownHandler = nullptr;
}

void VdDialogService::setShownHandler(std::function<void(const Shown&)> handler)
{
    QMutexLocker lock(&d->mutex);
    d->shownHandler = std::move(handler);
}

// Returns a copy, so the caller can walk it while other threads add entries.
QList<VdDialogService::Shown> VdDialogService::shown() const
{
    QMutexLocker lock(&d->mutex);
    return d->shown;
}

// Zero after a test means that no scripted answer was left over.
int VdDialogService::remainingAnswers() const
{
    QMutexLocker lock(&d->mutex);
    return d->answers.size();
}
