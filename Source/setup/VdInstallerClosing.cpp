// Closing the wizard window: the abort question on any page but the last,
// and the finish actions (help topic, start of the installed program).

#include "VdInstaller.h"

#include "VdMessageBox.h"
#include "VdSystemFunctions.h"
#include "WinPath.h"

#include <QCloseEvent>
#include <QDir>
#include <QStackedWidget>

void VdInstaller::closeEvent(QCloseEvent* event)
{
    // While a page has greyed the Close item, only the wizard's own buttons
    // may close the window.
    if (m_closeMenuDisabled && !m_closingByProgram) {
        event->ignore();
        return;
    }

    const int type = m_settings.setupType();
    QString baseFolder;
    if (type == VdSetupInstall || type == VdSetupUpdate || type == VdSetupUpgrade)
        baseFolder = m_settings.programPath();
    else if (type == VdSetupWorkstation)
        baseFolder = m_settings.serverShare();

    if (m_stack->currentIndex() != m_stack->count() - 1) {
        const QString app = m_settings.applicationName();
        const int answer = VdQuestionTitled(this, tr("%1 Setup").arg(app),
                                            tr("Are you sure you want to abort the %1 Setup?").arg(app),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes)
            aborted();
        event->ignore();
        return;
    }

    if (m_settings.isShowHelp()) {
        QString topic;
        if (type == VdSetupUpgrade)
            topic = QStringLiteral("news64");
        else if (type == VdSetupInstall)
            topic = QStringLiteral("controloverview");
        if (!topic.isEmpty())
            showHelpTopic(topic);
        if (m_settings.isStartProgram())
            startInstalledProgram(baseFolder);
    }
    event->accept();
}

void VdInstaller::showHelpTopic(const QString& topic)
{
    const QString folder = m_settings.programPath();
    const QString hostFolder = WinPath::toHost(folder);
    if (!hostFolder.isEmpty())
        QDir::setCurrent(hostFolder);
    ShowHelpExt(topic, 2, 0, folder);
}

void VdInstaller::startInstalledProgram(const QString& baseFolder)
{
    const int type = m_settings.setupType();
    const QString program = WinPath::join(baseFolder, QStringLiteral("ValdorinOffice.exe"));
    QStringList arguments;
    if (type != VdSetupWorkstation && type != VdSetupInstall && type != VdSetupUpdate && type != VdSetupUpgrade)
        return;
    if (type != VdSetupWorkstation && m_settings.installType() == VdInstallDemo)
        arguments << QStringLiteral("/P=")
                         + WinPath::join(m_settings.programPath(), QStringLiteral("WorkstationDemo.ini"));
    // The user asked for the start: a program that cannot be started is
    // said so, the wizard does not just vanish.
    if (!OpenFileInProgram(program, QStringLiteral("open"), arguments))
        VdWarning(this, tr("%1 could not be started: '%2' cannot be run on this computer.")
                            .arg(m_settings.applicationName(), program),
                  QMessageBox::Ok, QMessageBox::Ok);
}
