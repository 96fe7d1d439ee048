/*
 * Updates an existing installation: it checks the data file, stops the services, unpacks the new
 * files and lets one worker task bring the registration and the uninstall entry up to date. The
 * order limits the damage of a failure, because the archive is opened before a service is stopped,
 * and a user who gives up at the stopping stage gets the services started again. The Firebird
 * guardian is handled by this page's own start and stop methods, on top of the suite's services in
 * the base class. The installation log links the run to its uninstall entry, whose key is kept
 * when the entry is rewritten.
 */
#include "VdUpdaterInstallPage.h"

#include "VdEngineLogging.h"
#include "VdFirebirdConfig.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdMessageBox.h"
#include "VdRegistrationSteps.h"
#include "VdRegistry.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"

#include <QCoreApplication>
#include <QMessageBox>

VdUpdaterInstallPage::VdUpdaterInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                           VdInstallLog* installLog, const QString& title,
                                           const QString& subTitle, QWidget* parent)
    : VdBaseProcessPage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
{
    if (m_settings) {
        // Lets code that holds only the settings object start or stop the services through this
        // page's methods, including the guardian.
        connect(m_settings, &VdSettings::startServices, this, &VdUpdaterInstallPage::startServices);
        connect(m_settings, &VdSettings::stopServices, this, &VdUpdaterInstallPage::stopServices);
    }
    // There is no "Database" part, unlike in the first installation: the update does not unpack
    // that archive over existing data.
    m_archiveParts << QStringLiteral("Program") << QStringLiteral("AppData");
}

VdUpdaterInstallPage::~VdUpdaterInstallPage() = default;

bool VdUpdaterInstallPage::validatePage() { return true; }

void VdUpdaterInstallPage::retranslate()
{
    retranslateHeader();
    updateDetailButtonText();
}

void VdUpdaterInstallPage::enterPage()
{
    if (!runUpdateInstallation())
        return;
    asyncDisplayInfo(tr("Update completed"), VdOutputPlain);
    asyncSetProgressDone();
    // The wizard does not move on by itself here; the user reads the result and presses Next.
    Q_EMIT triggerRenameNextButton(NextButtonNext);
    Q_EMIT changeNextButton(true);
}

// ---------------------------------------------------------------------------
// The update (GUI thread)

bool VdUpdaterInstallPage::runUpdateInstallation()
{
    if (!m_settings)
        return false;

    asyncSetDetailsVisible(m_detailsVisible);
    asyncDisplayInfo(tr("Prepare update installation..."), VdOutputPlain);
    asyncSetProgressNonMeasurable();
    // Lets the window paint the text and the progress bar before the work below keeps the GUI
    // thread busy.
    QCoreApplication::processEvents();

    Q_EMIT triggeredEnabledCloseMenue(true);
    Q_EMIT changeNextButton(false);
    Q_EMIT changeCancelButton(false);
    Q_EMIT changeBackButton(false);

    if (!waitForInstallationFileValidation())
        return false;

    // A data file that cannot be read is found before anything is stopped
    // or changed; the extractor has reported it as a critical error.
    m_extractor.setMode(VdFileExtractor::UpdateInstallation);
    if (m_extractor.openArchiveFile() != 0) {
        m_extractor.closeArchiveFile();
        qCWarning(lcVdEngine) << "Update not run: Setup.dat cannot be read";
        return false;
    }

    if (!stopServicesOrAbort()) {
        m_extractor.closeArchiveFile();
        // Nothing of the installation was changed: it runs again as before.
        VdBaseProcessPage::startServices();
        // This override covers the guardian alone, so the base class call before it is needed to
        // bring back the suite's services.
        startServices();
        m_settings->error(tr("The update was aborted by the user; the installation was not changed."),
                          VdErrorWarning, this, true);
        Q_EMIT abortInstallation();
        return false;
    }

    // The program the uninstall entry names is this setup program, not the
    // archives' file of that name.
    m_extractor.setKeptFiles({VdRegistrationSteps(this, m_settings, m_installLog).installUninstaller()});
    // Runs with the services stopped, because Windows does not let the program files of a running
    // process be overwritten.
    const int result = extractArchiveParts();
    if (result != 0 || isAborted())
        return false;

    QCoreApplication::processEvents();
    m_runner.append([this] { finishUpdateInstallation(); });
    m_runner.exec();
    QCoreApplication::processEvents();
    // A critical error in the worker task shows up as an abort, and enterPage then leaves out the
    // completion message.
    return !isAborted();
}

QString VdUpdaterInstallPage::guardianName() const
{
    // An instance named "Suite" gives "FirebirdGuardianSuite"; stopping, starting and the error
    // text all use this one name.
    return QStringLiteral("FirebirdGuardian") + m_settings->firebirdInstanceName();
}

QString VdUpdaterInstallPage::serviceListText() const
{
    // All five names go into a single arg() call, which replaces the markers in one pass; a name
    // that itself contains "%2" is therefore not expanded again.
    return tr("A ValdorinOffice service could not be stopped. Please make sure that the services '%1', '%2', "
              "'%3', '%4' and 'Firebird Server - %5' are stopped.")
        .arg(m_settings->findServerName(), m_settings->mailAgentName(), m_settings->mobileAgentName(),
             m_settings->textControlServerName(), m_settings->firebirdInstanceName());
}

bool VdUpdaterInstallPage::stopServicesOrAbort()
{
    bool reported = false;
    // Each round tries all the services again, so the user can stop one by hand and press Retry.
    // The loop ends with success or with the user's refusal.
    while (!stopServices()) {
        const QString text = serviceListText() + QStringLiteral("\n\n")
                             + tr("Press 'Retry' to stop them again or 'Abort' to end the update.");
        if (!reported) {
            // Kept for the error report; the question below is the message.
            m_settings->error(serviceListText(), VdErrorWarning, this, true);
            reported = true;
        }
        // Any answer other than Retry counts as giving up; the caller then restarts the services
        // and ends the update.
        if (VdWarning(this, text, QMessageBox::Retry | QMessageBox::Abort, QMessageBox::Retry) != QMessageBox::Retry)
            return false;
    }
    return true;
}

bool VdUpdaterInstallPage::stopServices()
{
    // The result is kept instead of returned at once, so the guardian is stopped even when one of
    // the suite's services refuses.
    const bool suiteStopped = VdBaseProcessPage::stopServices();
    const int guardian = VdStopService(guardianName());
    // A guardian with nothing to stop counts as stopped; otherwise the update could never get past
    // the retry question on such a machine.
    return suiteStopped && (guardian == VdServiceOk || guardian == VdServiceNothingToDo);
}

bool VdUpdaterInstallPage::startServices()
{
    return VdStartService(guardianName()) == VdServiceOk;
}

// Besides returning the connection string, this fills in the computer name and the Firebird ports
// where the settings lack them, so later steps see the completed values.
QString VdUpdaterInstallPage::filesDatabaseConnection()
{
    // An update's settings hold no computer name of their own.
    if (m_settings->computerName().isEmpty())
        m_settings->readComputerName();
    if (m_settings->firebirdServicePort() == 0) {
        // A file that cannot be read leaves the port unset: Firebird's default.
        int service = 0;
        // Starts from the value already set, unlike the service port, so that the current setting
        // is what goes into the read.
        int aux = m_settings->firebirdAuxPort();
        readFirebirdPorts(m_settings->firebirdPath(), service, aux);
        m_settings->setFirebirdServicePort(service);
        m_settings->setFirebirdAuxPort(aux);
    }
    return m_settings->databaseConnectionString(m_settings->computerName(),
                                                m_settings->databasePath() + QStringLiteral("\\Data\\Files.fdb"));
}

// ---------------------------------------------------------------------------
// The task (worker thread)

void VdUpdaterInstallPage::finishUpdateInstallation()
{
    announce("updateFirebirdFiles", tr("fbclient.dll and firebird.msg"), VdOutputUpdate);
    // Has to run before the startServices step at the end, as a running server would hold these
    // files open.
    runStep("updateFirebirdFiles", [this] { updateFirebirdFiles(); });

    QString filesDatabase;
    // The string is filled through the reference and used by the next step; if this step fails, it
    // stays empty and is passed on that way.
    runStep("filesDatabaseConnection", [this, &filesDatabase] { filesDatabase = filesDatabaseConnection(); });
    announce("registerFileExtentions", tr("File extensions"), VdOutputUpdate);
    runStep("registerFileExtentions",
            [this, &filesDatabase] { registerFileExtentions(m_settings->programPath(), filesDatabase); });

    runStep("updateVersionGuid", [this] { updateVersionGuid(); });
    // The size goes into the log, so it has to be measured before the entry is rewritten from that
    // log below.
    runStep("detectSizeOfProgramAndSetToInstallLog",
            [this] { detectSizeOfProgramAndSetToInstallLog(m_settings->programPath()); });
    runStep("writeUninstallInformations", [this] { writeUninstallInformations(); });
    // Follows writeUninstallInformations, which refreshes the values in the log that this step
    // puts into the registry.
    runStep("rewriteUninstallEntry", [this] { rewriteUninstallEntry(); });

    runStep("startServices", [this] {
        if (!startServices())
            asyncError(tr("The Firebird server of the installation could not be started again. Please start the "
                          "service '%1'.").arg(guardianName()),
                       VdErrorWarning);
    });
}

void VdUpdaterInstallPage::rewriteUninstallEntry()
{
    if (!m_installLog)
        return;
    // The record goes back under the key it was read from: a name rebuilt
    // from its values could be another installation's entry.
    const QString entryName = VdInstallLogRegistryReader::entryNameOfKey(m_installLog->sourceKey());
    if (!VdRegistrationSteps(this, m_settings, m_installLog).registerApplication(entryName))
        return;   // reported; the entry stays as it was
    // With no name in the source key, the entry was registered under the log's application name,
    // so that name is used to find it.
    const QString written = entryName.isEmpty() ? m_installLog->applicationName() : entryName;
    // Joins the root's name and the entry's path with a backslash, the full form from which
    // entryNameOfKey reads the name, so a later rewrite finds the same entry.
    m_installLog->setSourceKey(QStringLiteral("%1\\%2").arg(VdRegistry::keyRootToString(HKEY_LOCAL_MACHINE),
                                                             VdInstallLogRegistryReader::entryPath(written)));
}
