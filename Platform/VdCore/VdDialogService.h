#pragma once
// The one door through which the program asks the user anything: message
// boxes, file and folder dialogs, command windows. In a normal run it shows
// the real Qt dialog. Tests script the answers and read what was shown:
//
//  * in process: VdDialogService::instance().setScripted(true), then
//    pushAnswer(...) for each expected dialog; shown() lists what was asked;
//  * for a separate process: VD_DIALOG_SCRIPT=<file> names a text file with one
//    answer per line ("Ok", "Yes", "No", "Retry", "Ignore", "Abort", "Cancel",
//    "Save", a hexadecimal button code such as 0x4000, or, for file dialogs
//    and command windows, the text/number to return); each dialog shown is
//    appended to "<file>.log" as "<kind>\t<title>\t<text>\t<answer>".
//
// A scripted message box without an answer left takes the choice of a user
// who closes it: Cancel, Abort or No where it has one, OK (its only button)
// for a one-button box, never Retry; file dialogs and command windows take
// Cancel. It is logged and recorded as unanswered ("<file>.log" then adds a
// fifth field "unanswered"). A scripted answer that is not a button of the
// box is logged as an error and the box counts as unanswered.
// A message box shows its text as plain text, with an over-long line (a
// name or path from outside) shortened in its middle and an over-long text
// cut to its first and last lines; a box that brings markup of its own asks
// for Qt::RichText and passes every outside piece through escaped().
// Dialogs are shown on the GUI thread only; a call from another thread waits
// while the GUI thread shows the dialog. Scripting and the record are
// thread-safe. Real file and folder dialogs show the hosted machine itself
// (VdFolderDialog) and take and return Windows paths.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class VdDialogService
{
public:
    enum class Kind { Critical, Warning, Question, Information, OpenFile, SaveFile, Folder, Command };

    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
        int buttons = 0;       // Qt standard-button flags (message boxes)
        QString answer;        // what the dialog returned, as text
        bool answered = true;  // false when a scripted run had no answer left
        int defaultButton = 0; // the button Enter presses (message boxes)
    };

    static VdDialogService& instance();

    // Message box; returns the pressed Qt standard button (QMessageBox::Ok = 0x400 ...).
    // The record and the log hold the text as the box shows it.
    int messageBox(Kind kind, QWidget* parent, const QString& title, const QString& text,
                   int buttons, int defaultButton, Qt::TextFormat format = Qt::PlainText);
    // The text a plain box shows for text.
    static QString shortened(const QString& text);
    // An outside piece of a rich text: shortened, then escaped.
    static QString escaped(const QString& text);
    static constexpr int kMaximumLineLength = 300;
    static constexpr int kMaximumLines = 40;
    // File and folder dialogs; empty when cancelled.
    QString fileDialog(Kind kind, QWidget* parent, const QString& caption,
                       const QString& folder, const QString& filter = QString());
    // A command window (a list of choices); returns the index of the chosen
    // choice (0-based in the order given) or -1 when cancelled.
    int command(QWidget* parent, const QString& caption, const QString& description,
                const QStringList& choices, const QStringList& descriptions);

    // Scripting.
    void setScripted(bool scripted);
    bool isScripted() const;
    void pushAnswer(int button);              // a Qt standard button
    void pushAnswer(const QString& text);     // file path, choice index, or a button name
    void clear();                             // answers, record and shown handler
    QList<Shown> shown() const;
    // Called with every dialog once it has been answered and recorded, on the
    // thread that asked (tests change the machine between two questions).
    void setShownHandler(std::function<void(const Shown&)> handler);
    int remainingAnswers() const;

private:
    VdDialogService();
    struct Impl;
    Impl* d;
};
