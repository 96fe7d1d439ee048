#include "VdFinishPage.h"

#include "VdAbort.h"
#include "VdCancel.h"
#include "VdMessageBox.h"
#include "VdSettings.h"
#include "WinPath.h"

#include <QStackedWidget>
#include <QVBoxLayout>

VdFinishPage::VdFinishPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                           VdInstallLog* installLog, const QString& title, const QString& subTitle,
                           QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_panels(new QStackedWidget(this))
    , m_success(new VdCancel(settings, texts, this))
    , m_cancelled(new VdAbort(settings, texts, this))
{
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    // The stack numbers its widgets in the order they are added, so success must come first to get
    // 0 and cancelled second to get 1, as Panel states.
    m_panels->addWidget(m_success);
    m_panels->addWidget(m_cancelled);
    m_panels->setCurrentIndex(SuccessPanel);
    m_pageLayout->addWidget(m_panels);

    if (m_settings) {
        // enterPage reaches these two settings slots through signals, so the connections must
        // exist before the page is entered.
        connect(this, &VdFinishPage::setConnectButtonToClose, m_settings, &VdSettings::setConnectButtonToClose);
        connect(this, &VdFinishPage::triggeredEnabledCloseMenue, m_settings, &VdSettings::setCloseMenuEnabled);
    }
}

bool VdFinishPage::validatePage()
{
    // Nothing on this page can hold the user back.
    return true;
}

void VdFinishPage::setResultPanel(int panel)
{
    // The stack ignores an index it does not have and keeps the panel it shows.
    m_panels->setCurrentIndex(panel);
    // The cancelled panel says why the run ended, which is known only now.
    if (panel == CancelledPanel)
        m_cancelled->retranslate();
}

// Slashes are turned first, so the result has backslashes even at a root: "C:/Office/Program"
// gives "C:\Office".
QString VdFinishPage::folderAbove(const QString& path)
{
    QString native = path;
    native.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString parent = WinPath::parent(native);
    return parent.isEmpty() ? native : parent;
}

QString VdFinishPage::pdfReaderDownloadUrl()
{
    return QStringLiteral("https://get.adobe.com/reader/");
}

QStringList VdFinishPage::antiVirusFolders() const
{
    // An installation or upgrade names the folders above its program and data, a workstation the
    // two shares and its own program folder. Another setup type leaves the list empty, and
    // enterPage then shows no hint. With "C:\Office\Program" and "C:\Office\AppData" both
    // candidates become "C:\Office", which is listed once.
    QStringList candidates;
    switch (m_settings->setupType()) {
    case VdSetupInstall:
    case VdSetupUpgrade:
        candidates = {folderAbove(m_settings->programPath()), folderAbove(m_settings->appDataPath()),
                      m_settings->commonDataPath()};
        break;
    case VdSetupWorkstation:
    case VdSetupWorkstationUpdate:
        candidates = {m_settings->serverShare(), m_settings->appDataShare(), m_settings->commonDataPath(),
                      m_settings->workstationProgramPath()};
        break;
    default:
        break;
    }
    // Program and program data below one base folder name it once (Windows
    // paths: without regard to case).
    QStringList folders;
    // The first spelling of a folder is the one kept. The const view stops the loop from detaching
    // the list.
    for (const QString& folder : std::as_const(candidates)) {
        if (!folders.contains(folder, Qt::CaseInsensitive))
            folders << folder;
    }
    return folders;
}

void VdFinishPage::showSuggestion(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::RichText)
        VdRichMessageBox(VdDialogService::Kind::Information, this, tr("Suggestion"), text, QMessageBox::Ok,
                         QMessageBox::NoButton);
    else
        VdInformationTitled(this, tr("Suggestion"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void VdFinishPage::enterPage()
{
    Q_EMIT triggeredEnabledCloseMenue(false);
    Q_EMIT changeNextButton(true);
    Q_EMIT changeCancelButton(false);
    Q_EMIT changeBackButton(false);
    Q_EMIT triggerRenameNextButton(NextButtonFinish);
    Q_EMIT setConnectButtonToClose();

    if (m_panels->currentIndex() == SuccessPanel) {
        m_settings->setShowHelp(true);
        m_success->setupStartBox();
    }

    const QStringList folders = antiVirusFolders();
    const int type = m_settings->setupType();
    const bool showHelp = m_settings->isShowHelp();

    if (type == VdSetupInstall || type == VdSetupUpgrade) {
        QString text;
        if (type == VdSetupInstall) {
            text = tr("The server installation was successfully completed!\n\nPlease configure your firewall as "
                      "described in the manual 'Installation-Vollversion' on the CD before you perform the next "
                      "step.\n\nTo install workstations run the workstation setup from the following directory: %1");
        } else {
            // The second text keeps its %1 for the share below.
            text = QStringLiteral("%1\r\n\r\n%2")
                       .arg(tr("The server upgrade was successfully completed!\n\nPlease configure your firewall "
                               "as described in the manual 'Installation-Vollversion' on the CD before you "
                               "perform the next step."),
                            tr("In order to finish the whole upgrade the workstations must be upgraded as "
                               "well.\n\nPlease update the workstation with WorkstationSetup.exe from the "
                               "following directory: %1"));
        }
        if (m_settings->isServer() && showHelp) {
            const QString share = QStringLiteral("\\\\") + m_settings->computerName() + QLatin1Char('\\')
                                  + m_settings->programShare();
            showSuggestion(text.arg(share));
        } else if (showHelp && !m_settings->isPdfViewerAvailable()) {
            showSuggestion(tr("If you want to read the documentation, you need to install a PDF-Reader. You can "
                              "download it from %1 or install it from the CD.")
                               .arg(pdfReaderDownloadUrl()));
        }
    }

    if (showHelp && !folders.isEmpty()) {
        // Rich text: the folder names from the machine are escaped.
        QString items;
        for (const QString& folder : folders)
            items += QStringLiteral("<li>") + VdDialogService::escaped(folder);
        showSuggestion(tr("For the best speed we recommend to exclude the following folders from the real-time "
                          "scanning of your anti-virus program.")
                           + QStringLiteral("<ul>%1</ul>").arg(items),
                       Qt::RichText);
    }

    m_settings->sendErrorReport(this);
}

void VdFinishPage::retranslate()
{
    // The hidden panel is translated too, so a later switch shows it in the right language.
    retranslateHeader();
    m_success->retranslate();
    m_cancelled->retranslate();
}
