#include "VdMessageBox.h"

#include "VdDialogService.h"

#include <QCoreApplication>

namespace {

// Asked anew for each box, so a name set after start-up is used from then on.
QString applicationTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("ValdorinOffice") : name;
}

// Both button arguments are passed on unchecked, so they have to match each other in the call.
int show(VdDialogService::Kind kind, QWidget* parent, const QString& title, const QString& text,
         int buttons, int defaultButton)
{
    return VdDialogService::instance().messageBox(kind, parent, title, text, buttons, defaultButton);
}

} // namespace

int VdCritical(QWidget* parent, const QString& text, int buttons, int defaultButton)
{
    return show(VdDialogService::Kind::Critical, parent, applicationTitle(), text, buttons, defaultButton);
}

int VdWarning(QWidget* parent, const QString& text, int buttons, int defaultButton)
{
    return show(VdDialogService::Kind::Warning, parent, applicationTitle(), text, buttons, defaultButton);
}

// A caller that passes Ok | Cancel has to pass defaultButton as well, since it otherwise stays at
// Yes, which is not among them.
int VdQuestion(QWidget* parent, const QString& text, int buttons, int defaultButton)
{
    return show(VdDialogService::Kind::Question, parent, applicationTitle(), text, buttons, defaultButton);
}

int VdInformation(QWidget* parent, const QString& text, int buttons, int defaultButton)
{
    return show(VdDialogService::Kind::Information, parent, applicationTitle(), text, buttons, defaultButton);
}

// An empty title is passed on as it is; the application's name does not step in.
int VdCriticalTitled(QWidget* parent, const QString& title, const QString& text, int buttons, int defaultButton)
{
    return show(VdDialogService::Kind::Critical, parent, title, text, buttons, defaultButton);
}

int VdWarningTitled(QWidget* parent, const QString& title, const QString& text, int buttons, int defaultButton)
{
    return show(VdDialogService::Kind::Warning, parent, title, text, buttons, defaultButton);
}

int VdQuestionTitled(QWidget* parent, const QString& title, const QString& text, int buttons, int defaultButton)
{
    return show(VdDialogService::Kind::Question, parent, title, text, buttons, defaultButton);
}

int VdInformationTitled(QWidget* parent, const QString& title, const QString& text, int buttons,
                        int defaultButton)
{
    return show(VdDialogService::Kind::Information, parent, title, text, buttons, defaultButton);
}

int VdRichMessageBox(VdDialogService::Kind kind, QWidget* parent, const QString& title, const QString& html,
                     int buttons, int defaultButton)
{
    return VdDialogService::instance().messageBox(kind, parent, title.isEmpty() ? applicationTitle() : title, html,
                                                  buttons, defaultButton, Qt::RichText);
}
