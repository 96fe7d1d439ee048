#include "VdPlugInInstallPage.h"

#include "VdCodePage.h"
#include "VdDatabaseLogging.h"
#include "VdLabel.h"
#include "VdPlugInFunctions.h"
#include "VdProgressBar.h"
#include "VdPushButton.h"
#include "VdSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSpacerItem>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <exception>

VdPlugInInstallPage::VdPlugInInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                         VdInstallLog* installLog, const QString& title, const QString& subTitle,
                                         QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_stepLabel(new VdLabel(this))
    , m_progressLabel(new VdLabel(this))
    , m_progressBar(new VdProgressBar(this))
    , m_detailsLog(new QPlainTextEdit(this))
    , m_detailsButton(new VdPushButton(this))
{
    // Plug-in names and texts of the libraries are shown as they are.
    m_stepLabel->setTextFormat(Qt::PlainText);
    m_progressLabel->setTextFormat(Qt::PlainText);
    m_detailsLog->setReadOnly(true);
    m_detailsLog->setMinimumHeight(200);
    m_detailsLog->hide();
    m_detailsButton->setMinimumWidth(100);
    m_pageLayout->addSpacerItem(new QSpacerItem(0, 30, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_pageLayout->addWidget(m_stepLabel);
    m_pageLayout->addWidget(m_progressLabel);
    m_pageLayout->addWidget(m_progressBar);
    m_pageLayout->addWidget(m_detailsButton, 0, Qt::AlignLeft);
    m_pageLayout->addWidget(m_detailsLog);
    m_pageLayout->addStretch();
    connect(m_detailsButton, &QPushButton::clicked, this, &VdPlugInInstallPage::showDetails);
    connect(this, &VdPlugInInstallPage::disableCloseMenue, settings, &VdSettings::setCloseMenuEnabled);
    retranslate();
}

void VdPlugInInstallPage::appendDetail(const QString& text)
{
    m_progressLabel->setText(text);
    m_detailsLog->appendPlainText(text);
}

void VdPlugInInstallPage::setText(const char* text)
{
    appendDetail(VdCodePage::fromAnsi(QByteArray(text)));
    QCoreApplication::processEvents();
}

void VdPlugInInstallPage::setMaximum(int maximum)
{
    m_progressBar->setRange(0, maximum);
}

// Unlike setText and step, this processes no events, so the change may become visible only with
// the next of those calls.
void VdPlugInInstallPage::setTextAndValue(const char* text, int value)
{
    appendDetail(VdCodePage::fromAnsi(QByteArray(text)));
    m_progressBar->setValue(value);
}

void VdPlugInInstallPage::step()
{
    m_progressBar->setValue(m_progressBar->value() + 1);
    QCoreApplication::processEvents();
}

// Skipped only when Firebird was to be installed and is not there, since the work needs a database
// server. The force argument has no effect.
bool VdPlugInInstallPage::isPageRequired(bool)
{
    return !m_settings->isInstallFirebird() || m_settings->isFirebirdInstalled();
}

bool VdPlugInInstallPage::validatePage()
{
    return true;
}

void VdPlugInInstallPage::enterPage()
{
    runPlugInInstallation();
}

// Also called by showDetails, as the caption depends on whether the log is open as well as on the
// language.
void VdPlugInInstallPage::retranslate()
{
    m_detailsButton->setText(m_detailsVisible ? tr("Hide &details") : tr("Show &details"));
}

void VdPlugInInstallPage::showDetails()
{
    m_detailsVisible = !m_detailsVisible;
    m_detailsLog->setVisible(m_detailsVisible);
    retranslate();
}

// Accepts "Plant\Demo" and "..x", refuses "\Plant", "C:Plant" and "a/../b". A colon is refused at
// any position, not just after a drive letter.
bool VdPlugInInstallPage::isContainedName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'\\') || trimmed.startsWith(u'/') || trimmed.contains(u':'))
        return false;
    // Both kinds of slash separate folders on Windows, so they are made one before splitting;
    // otherwise "a/..\b" would hide its ".." in a longer part.
    const QStringList parts = QString(trimmed).replace(u'/', u'\\').split(u'\\');
    for (const QString& part : parts) {
        // Trimmed part by part, so that ".. " with a trailing blank is refused too.
        if (part.trimmed() == QLatin1String(".."))
            return false;
    }
    return true;
}

QStringList VdPlugInInstallPage::refreshProjectData(const QString& programFolder, const QString& connection,
                                                   const QString& configurationFile, bool demo)
{
    const int result = RefreshProjectData(this, programFolder, connection, configurationFile,
                                          m_settings->databasePassword(), m_settings->setupType(), demo);
    QStringList failures;
    for (const QString& failure : projectDataRefreshFailures(result))
        failures << QStringLiteral("%1: %2").arg(connection, failure);
    return failures;
}

QStringList VdPlugInInstallPage::importStartProject(const QString& programFolder)
{
    const QString startProject = m_settings->startProject();
    const QString importProject = m_settings->importProject();
    if (startProject.isEmpty() || importProject.isEmpty())
        return {};
    if (!isContainedName(startProject) || !isContainedName(importProject)) {
        m_settings->error(tr("The start project is not imported: \"%1\" and \"%2\" must be names inside the "
                             "projects and import folders.")
                              .arg(startProject, importProject),
                          VdErrorWarning, this);
        return {};
    }
    const QString dataRoot = m_settings->isServer()
                                 ? QStringLiteral("\\\\%1\\%2").arg(m_settings->computerName(), m_settings->appDataShare())
                                 : QDir::toNativeSeparators(m_settings->appDataPath());
    const QString startFolder = QDir::toNativeSeparators(dataRoot + QStringLiteral("\\Projects\\") + startProject);
    const QString importFile = QDir::toNativeSeparators(programFolder + QStringLiteral("\\Import\\") + importProject);
    const QString failure = projectTablesImportFailure(ImportProjectTables(
        programFolder, programFolder + QStringLiteral("\\Workstation.ini"), startFolder, importFile,
        m_settings->importPlugIn()));
    if (failure.isEmpty())
        return {};
    return {tr("Start project %1: %2").arg(startProject, failure)};
}

void VdPlugInInstallPage::runPlugInInstallation()
{
    Q_EMIT changeBackButton(false);
    Q_EMIT changeNextButton(false);
    Q_EMIT changeCancelButton(false);
    Q_EMIT disableCloseMenue(true);

    const QString databaseFolder = QDir::toNativeSeparators(m_settings->databasePath());
    const QString mainConnection = m_settings->databaseConnectionString(
        m_settings->databaseHost(), databaseFolder + QStringLiteral("\\Data\\Data1.fdb"));
    const QString programFolder = QDir::toNativeSeparators(m_settings->programPath());
    // The installation is not reported complete while a database was not
    // prepared: the user learns what the project libraries could not do.
    QStringList unprepared;
    try {
        if (m_settings->installType() != VdInstallDemo
            && !importPlugIns(m_settings->plugIns(), this, m_stepLabel, mainConnection,
                              m_settings->databasePassword(), programFolder)) {
            Q_EMIT triggerAbortInstall();
            return;
        }
        m_stepLabel->setText(tr("Prepare database"));
        unprepared << refreshProjectData(programFolder, mainConnection,
                                         programFolder + QStringLiteral("\\Workstation.ini"), false);
        const QString demoConnection = m_settings->databaseConnectionString(
            m_settings->databaseHost(), databaseFolder + QStringLiteral("\\Demo\\Data1.fdb"));
        unprepared << refreshProjectData(programFolder, demoConnection,
                                         programFolder + QStringLiteral("\\WorkstationDemo.ini"), true);
        unprepared << importStartProject(programFolder);
    } catch (const std::exception& e) {
        m_settings->error(QString::fromUtf8(e.what()), VdErrorWarning, this);
    }
    if (!unprepared.isEmpty())
        warnOfFailures(this, tr("The databases were not prepared completely:"), unprepared);
    Q_EMIT triggerNextPage();
}
