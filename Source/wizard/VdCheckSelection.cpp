#include "VdCheckSelection.h"

#include "IbppConnectionString.h"
#include "VdDatabaseHelpers.h"
#include "VdDialogService.h"
#include "VdEnvironment.h"
#include "VdIConversionCheck.h"
#include "VdInstallLog.h"
#include "VdInstallLogFileReader.h"
#include "VdInstallLogRegistryReader.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"
#include "VdSqlException.h"
#include "VdSystemHelpers.h"
#include "VdValdorinConfigFile.h"

#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcPreChecks, "vd.wizard.prechecks")

namespace {

constexpr int kEnvironmentConfigurationFile = 16;

// Stops a service; one that ran is noted in the settings so that a run
// that does not finish starts it again.
bool serviceStopped(VdSettings* settings, const QString& name)
{
    const int result = VdStopService(name);
    if (result == VdServiceOk)
        settings->noteStoppedService(name);
    return result == VdServiceOk || result == VdServiceNothingToDo;
}

} // namespace

VdCheckSelection::VdCheckSelection(VdSettings* settings, VdInstallLog* installLog, QObject* parent)
    : QObject(parent), m_settings(settings), m_installLog(installLog)
{
}

bool VdCheckSelection::readInstallationLog(const QString& folder)
{
    const VdInstallationRecord record = m_settings->currentInstallation();
    // A check refused before may have left another installation's record
    // here: its links and keys would otherwise be written into this
    // installation's entry, and removed with it.
    m_installLog->clear();
    m_installLog->setSetupType(m_settings->setupType());
    if (m_settings->setupType() == VdSetupUpgrade) {
        VdInstallLogFileReader reader;
        return reader.read(folder + QStringLiteral("\\InstallLog.xml"), m_installLog);
    }
    // The entry is read under the name of its own key, which may differ from
    // the name it shows.
    VdInstallLogRegistryReader reader;
    return reader.read(entryName(), m_installLog);
}

QString VdCheckSelection::entryName() const
{
    const VdInstallationRecord record = m_settings->currentInstallation();
    return record.keyName.isEmpty() ? record.displayName : record.keyName;
}

int VdCheckSelection::recordedInstance() const
{
    // An entry is the instance its key names; the log's suffix counts only
    // for a record of another kind (the log file of an older version).
    if (m_settings->setupType() != VdSetupUpgrade) {
        const int instance = VdInstallLogRegistryReader::instanceOfEntry(entryName(), m_settings->applicationName());
        if (instance >= 0)
            return instance;
    }
    bool numeric = false;
    const int instance = m_installLog->suffix().toInt(&numeric, 10);
    return numeric ? instance : 0;
}

QString VdCheckSelection::suffixConflict(const QString& entry, const QString& suffix, const QString& product)
{
    const int instance = VdInstallLogRegistryReader::instanceOfEntry(entry, product);
    const QString recordedText = suffix.trimmed();
    bool numeric = false;
    const int recorded = recordedText.toInt(&numeric, 10);
    if (instance < 0 || recordedText.isEmpty() || (numeric && recorded == instance))
        return QString();
    return tr("The uninstall entry '%1' is the one of instance %2, but its value \"Suffix\" records the "
              "instance '%3'. The installation is not changed while its entry names another installation's "
              "instance: please correct the value \"Suffix\" of the entry.")
        .arg(entry)
        .arg(instance)
        .arg(recordedText);
}

bool VdCheckSelection::checkSuffixOfEntry()
{
    if (m_settings->setupType() == VdSetupUpgrade)
        return true;
    const QString conflict = suffixConflict(entryName(), m_installLog->suffix(), m_settings->applicationName());
    if (conflict.isEmpty())
        return true;
    m_message = conflict;
    return false;
}

void VdCheckSelection::copyLogIntoSettings()
{
    VdInstallLog* log = m_installLog;
    m_settings->setProgramPath(log->programPath());
    m_settings->setAppDataPath(log->appDataPath());
    m_settings->setInstance(recordedInstance());
    m_settings->setDatabasePath(log->databasePath());
    m_settings->setProgramShare(log->programShare());
    m_settings->setAppDataShare(log->appDataShare());
    m_settings->setFirebirdPath(log->firebirdPath());
    m_settings->setFirebirdInstanceName(m_settings->applicationName(), m_settings->instance(), false);
    m_settings->setCompany(log->company());
    m_settings->setMailAgentName(log->mailAgentName());
    m_settings->setFindServerName(log->findServerName());
    m_settings->setMobileAgentName(log->mobileAgentName());
    m_settings->setTextControlServerName(log->textControlServerName());
    m_settings->setDemoServerInstalled(log->isDemoserverInstalled());
}

bool VdCheckSelection::stopServices()
{
    QStringList failed;
    auto stop = [this, &failed](const QString& name) {
        // A service the installation did not record is not looked for.
        if (!name.isEmpty() && !serviceStopped(m_settings, name))
            failed << name;
    };
    stop(m_settings->findServerName());
    stop(m_settings->mailAgentName());
    int startType = 0;
    if (!m_settings->mobileAgentName().isEmpty()
        && VdGetServiceStartType(m_settings->mobileAgentName(), startType) == VdServiceOk)
        m_settings->setMobileAgentStartType(startType);
    stop(m_settings->mobileAgentName());
    if (!m_settings->textControlServerName().isEmpty()
        && VdGetServiceStartType(m_settings->textControlServerName(), startType) == VdServiceOk)
        m_settings->setTextControlServerStartType(startType);
    stop(m_settings->textControlServerName());
    if (failed.isEmpty())
        return true;
    m_message = tr("Failed to stop services (%1)! Please manually stop the services.").arg(failed.join(QLatin1Char(',')));
    return false;
}

void VdCheckSelection::start()
{
    try {
        const VdInstallationRecord record = m_settings->currentInstallation();
        const QString folder = record.installLocation;
        const VdSetupType type = m_settings->setupType();

        if (!readInstallationLog(folder)) {
            emit emitCriticalError(tr("Could not read from installation log!"), QMessageBox::Ok);
            return;
        }
        if (!checkSuffixOfEntry()) {
            emit emitCriticalError(m_message, QMessageBox::Ok);
            return;
        }
        if (!checkInstallationUnmodified(m_settings, m_installLog)) {
            emit modifiedInstallation(m_message);
            return;
        }
        copyLogIntoSettings();

        if (type == VdSetupUpdate && isPrereleaseInstallation(m_settings->programPath())) {
            const QString url = VdDialogService::escaped(prereleaseUpdateUrl());
            emit emitCriticalError(
                tr("It has been determined that you have installed a prerelease installation of ValdorinOffice."
                   "<br><br>In order to install this and all released updates in the future, you must download "
                   "and install the update from <a href=\"%1\">%1</a>. This process must be carried out only "
                   "once.")
                    .arg(url),
                QMessageBox::Ok, true);
            return;
        }

        const QString configuration = folder + QStringLiteral("\\Workstation.ini");
        VdEnvironment::setEnvironment(configuration, kEnvironmentConfigurationFile);
        QString host;
        QString mainDatabase;
        QString filesDatabase;
        if (VdValdorinConfigFile config; config.open(configuration)) {
            mainDatabase = config.mainDbPath();
            host = splitServerAndPath(mainDatabase);
            filesDatabase = config.filesDbPath();
            splitServerAndPath(filesDatabase);
        }
        if (mainDatabase.isEmpty()) {
            emit emitCriticalError(tr("Could not load the configuration file %1.").arg(configuration),
                                   QMessageBox::Ok);
            return;
        }
        // SYSDBA logs in with the setup's password only at this machine's own
        // server; the configuration must not send it elsewhere.
        if (!IBPP::ConnectionString::isLoopback(host)) {
            emit emitCriticalError(tr("The databases of the selected installation are on the server '%1'. The setup "
                                      "checks only databases of the Firebird server on this computer.\n\nPlease "
                                      "run the setup on the server '%1'.")
                                       .arg(host.section(QLatin1Char('/'), 0, 0)),
                                   QMessageBox::Ok);
            return;
        }

        if (type == VdSetupUpgrade) {
            switch (checkDiskSpaceForConversion(mainDatabase, filesDatabase)) {
            case 0:
                emit alternativeDiskForTempBackupRestore(m_message);
                return;
            case 2:
                emit emitCriticalError(m_message, QMessageBox::Ok);
                return;
            default:
                break;
            }
            if (!checkDatabaseVersion(host, mainDatabase, m_settings->databasePassword())) {
                emit emitCriticalError(m_message, QMessageBox::Ok);
                return;
            }
        }

        const bool versionOk = type == VdSetupUninstall ? checkUninstallerVersion(folder)
                                                        : checkUpdateVersion(folder, type == VdSetupUpgrade);
        if (!versionOk) {
            emit emitCriticalError(m_message, QMessageBox::Ok);
            emit abortInstallation();
            return;
        }

        if (type == VdSetupUpgrade && !m_firstCheckDone) {
            runFirstCheck(host, mainDatabase, filesDatabase);
            return;
        }

        // Services stopped here stay stopped when a later check refuses: the
        // next attempt stops them again, and the process pages start them.
        if (!stopServices()) {
            emit emitCriticalError(m_message, QMessageBox::Ok);
            return;
        }

        int users = 0;
        try {
            VdClientLibraryPath guard(m_settings->firebirdPath() + QStringLiteral("\\bin"));
            users = countConnectedUsers(host, mainDatabase, m_settings->databasePassword());
        } catch (const VdSqlException& e) {
            emit emitRetryQuestion(QObject::tr("Failed to connected to database '%1:%2'!\n\nException-Message: %3")
                                       .arg(host, mainDatabase, e.detailedMessage()),
                                   QMessageBox::Retry | QMessageBox::Abort);
            return;
        }
        if (users > VdMaxDatabaseAttachments) {
            qCInfo(lcPreChecks) << users << "attachments of" << mainDatabase;
            emit emitRetryQuestion(QObject::tr("There are user(s) connected to the database. Please close all applications "
                                      "and click Retry."),
                                   QMessageBox::Retry | QMessageBox::Abort);
            return;
        }

        if (!checkFilesWritable(folder)) {
            emit emitRetryQuestion(m_message, QMessageBox::Retry | QMessageBox::Abort);
            return;
        }
        emit finished(true);
    } catch (const std::exception& e) {
        qCWarning(lcPreChecks) << "check stopped by an exception:" << e.what();
        emit emitCriticalError(QString::fromUtf8(e.what()), QMessageBox::Ok);
    }
}

void VdCheckSelection::runFirstCheck(const QString& host, const QString& mainDatabase, const QString& filesDatabase)
{
    std::unique_ptr<VdIConversionCheck> check = VdIConversionCheck::create(m_settings->firebirdPath());
    check->setServer(host);
    check->setPassword(m_settings->databasePassword());
    VdIConversionCheck::Estimate estimate;
    for (const QString& database : {mainDatabase, filesDatabase}) {
        QString error;
        switch (check->checkDatabase(database, estimate, error)) {
        case VdIConversionCheck::Outcome::Passed:
            continue;
        case VdIConversionCheck::Outcome::PageSizeFailed:
            setCheckPageSizeError(error);
            return;
        case VdIConversionCheck::Outcome::Failed:
            setFirstCheckError(error);
            return;
        case VdIConversionCheck::Outcome::NotAvailable:
            emit emitCriticalError(tr("The databases can not be checked for the upgrade: the conversion to UTF-8 "
                                      "is not available in this setup."),
                                   QMessageBox::Ok);
            return;
        }
    }

    const double minutes = estimate.minutes;
    QString unit = tr("minutes");
    qint64 value = qint64(minutes);
    if (minutes > 60) {
        unit = tr("hours");
        value = qint64(minutes / 60.0);
    }
    const QString time = minutes < 1 ? tr("The estimated time is less than a minute.")
                                     : tr("The estimated time is about %L1 %2.").arg(value).arg(unit);
    const QString text = QStringLiteral("%1 %2\r\n\r\n%3")
                             .arg(tr("While the upgrade is running %L1 database entries have to be converted.")
                                      .arg(estimate.valuesToConvert),
                                  time, tr("Do you want to continue this Upgrade now?"));
    emit emitRetryQuestion(text, QMessageBox::Yes | QMessageBox::No);
}

void VdCheckSelection::setCheckPageSizeError(const QString& text)
{
    Q_UNUSED(text);
    // Set before the signal, so that a directly connected slot already finds the flag. The text
    // passed in is not shown, because the message gives fixed steps instead.
    m_pageSizeError = true;
    emit emitCriticalError(
        tr("The upgrade can not be performed! Before you start the upgrade to Version 6.4 again, please perform the "
           "following steps:\n\n1. Make sure it that no user is connected during the following steps with the "
           "software. The work steps 2 to 3 must be performed in sequence and without interruption.\n2. The "
           "database must be backed up with the Valdorin Backup Manager (Description Chapter 7.1.1: "
           "Installation-Vollversion.pdf).\n3. The database must be restored with the Valdorin Backup Manager "
           "(Description Chapter 7.2.1: Installation-Vollversion.pdf)."),
        QMessageBox::Ok);
}

void VdCheckSelection::setFirstCheckError(const QString& text)
{
    // As above, the flag comes before the signal. Here the text of the failed check leads the
    // message and the advice follows after a blank line.
    m_firstCheckError = true;
    emit emitCriticalError(text + QStringLiteral("\r\n\r\n")
                               + tr("Please contact our service team to solve the problem. You can now proceed as "
                                    "usual with the previous ValdorinOffice version."),
                           QMessageBox::Ok);
}
