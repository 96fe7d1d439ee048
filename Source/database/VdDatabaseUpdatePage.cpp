/*
 * Updates the main databases of the installation's configuration files one after another, driven
 * by the signals of a script updater. enterPage() stops the services, fills m_configurations and
 * starts the first one. Parsing leads to startExecute(); databaseUpdateFinished() or
 * setDatabaseIsUpToDateMessage() then closes the database, renews its index statistics and calls
 * nextOrFinish(). That takes the next configuration, or lets finish() restore the current
 * directory and start the services again.
 */
#include "VdDatabaseUpdatePage.h"

#include "VdApplication.h"
#include "VdCodePage.h"
#include "VdDatabaseLogging.h"
#include "VdProjectDataRefresh.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlScriptUpdater.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdSystemHelpers.h"
#include "VdValdorinConfigFile.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const int kSystemDatabase = 0;
const int kFilesDatabase = 2;
// enterPage() also reads this value back to learn which configuration is registered, so it has to
// do so before registerConfiguration() overwrites it.
const int kConfigurationFile = 16;

VdApplication* application()
{
    return VdApplication::instance();
}

void setEnvironment(int id, const QString& value)
{
    if (application())
        application()->setEnvironmentValue(id, value);
}
} // namespace

VdDatabaseUpdatePage::VdDatabaseUpdatePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                           VdInstallLog* installLog, const QString& title,
                                           const QString& subTitle, QWidget* parent)
    : VdBaseProcessPage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
{
}

VdDatabaseUpdatePage::~VdDatabaseUpdatePage() = default;

bool VdDatabaseUpdatePage::validatePage()
{
    return true;
}

void VdDatabaseUpdatePage::retranslate()
{
    retranslateHeader();
    updateDetailButtonText();
}

void VdDatabaseUpdatePage::setText(const char* text)
{
    // The meter's texts come as 8-bit text of the ANSI code page and are converted before they are
    // displayed.
    asyncDisplayInfo(VdCodePage::fromAnsi(QByteArray(text)), VdOutputPlain);
}

void VdDatabaseUpdatePage::setMaximum(int maximum)
{
    asyncSetProgressMinimum(0);
    asyncSetProgressMaximum(maximum);
}

void VdDatabaseUpdatePage::setTextAndValue(const char* text, int value)
{
    asyncDisplayInfo(VdCodePage::fromAnsi(QByteArray(text)), VdOutputPlain);
    asyncSetProgressValue(value);
}

void VdDatabaseUpdatePage::step()
{
    asyncSetProgressIncreaseValue();
}

// enterPage() opens databases right after this call, so it counts on exec() returning only when
// the services have been dealt with.
void VdDatabaseUpdatePage::runServiceTask(bool start)
{
    VdAsyncRun runner;
    runner.append([this, start] {
        if (start)
            startServices();
        else
            stopServices();
    });
    runner.exec();
}

// Makes a configuration the current one of the application: its own path and its system and files
// databases. enterPage() ends with the registered file in place, which is why
// updateNextConfiguration() calls this again for the file it is about to process.
void VdDatabaseUpdatePage::registerConfiguration(const QString& configuration, const VdValdorinConfigFile& file)
{
    setEnvironment(kConfigurationFile, configuration);
    setEnvironment(kSystemDatabase, file.systemDbPath());
    setEnvironment(kFilesDatabase, file.filesDbPath());
}

void VdDatabaseUpdatePage::enterPage()
{
    // Neither the update of the databases nor the pages before it can be
    // undone by going back.
    emit changeBackButton(false);
    if (m_finished) {
        // Entered again: the databases were updated; Next goes on.
        emit changeNextButton(true);
        return;
    }
    asyncDisplayInfo(tr("Prepare update database..."), VdOutputPlain);
    asyncSetProgressNonMeasurable();
    emit changeNextButton(false);
    m_finished = false;
    m_configurations.clear();
    // An empty value tells failConfiguration() that the current directory has not been changed yet
    // and needs no restoring.
    m_savedCurrentDirectory.clear();
    if (m_scriptUpdater)
        m_scriptUpdater->deleteLater();
    m_scriptUpdater = nullptr;
    // Cleared by hand, because deleteLater() keeps the old database alive for a while and the
    // QPointer would go on pointing to it; addError() would then close a database of the earlier
    // run.
    m_database = nullptr;
    runServiceTask(false);

    const QString program = m_settings->programPath();
    // Read before the demo configuration is registered below, which replaces this value.
    QString registered = application() ? application()->environmentValue(kConfigurationFile).toString() : QString();
    const QString demo = WinPath::join(program, QStringLiteral("WorkstationDemo.ini"));
    const bool upgrade = m_settings->setupType() == VdSetupUpgrade;

    VdValdorinConfigFile demoFile;
    // The demo configuration is optional: when it cannot be opened it is passed over, while a
    // registered configuration that cannot be opened ends the run.
    if (demoFile.open(demo)) {
        registerConfiguration(demo, demoFile);
        if (upgrade) {
            QString path = demoFile.mainDbPath();
            const QString host = splitServerAndPath(path);
            upgradeConfiguredDatabase(host, path, demo, true);
            upgradeDatabaseFilters(host, path);
        }
        // The demo goes in front of the registered configuration, so that the registered one is
        // processed last and stays the application's current one after the run.
        m_configurations << demo;
    }
    // When the demo itself is registered, Workstation.ini of the program folder takes its place.
    // Otherwise the list would hold the demo twice and the working configuration not at all.
    if (registered.endsWith(QLatin1String("WorkstationDemo.ini"), Qt::CaseInsensitive))
        registered = WinPath::join(program, QStringLiteral("Workstation.ini"));
    m_configurations << registered;

    // updateNextConfiguration() opens the file once more; a failure found here ends the run before
    // the first update script starts.
    VdValdorinConfigFile registeredFile;
    if (!registeredFile.open(registered)) {
        failConfiguration(registered);
        return;
    }
    registerConfiguration(registered, registeredFile);
    if (upgrade) {
        QString path = registeredFile.mainDbPath();
        const QString host = splitServerAndPath(path);
        upgradeConfiguredDatabase(host, path, registered, false);
        upgradeDatabaseFilters(host, path);
    }

    // Kept for finish() and failConfiguration(), which put it back. A program folder that cannot
    // be entered is only logged, since the script updater is given that folder as an argument of
    // its own.
    m_savedCurrentDirectory = QDir::currentPath();
    const QString hostProgram = WinPath::toHost(program);
    if (hostProgram.isEmpty() || !QDir::setCurrent(hostProgram))
        qCWarning(lcVdDatabase) << "the program folder" << program << "cannot be made the current directory";
    updateNextConfiguration();
}

void VdDatabaseUpdatePage::failConfiguration(const QString& configuration)
{
    // The run cannot go on: the services come back, and the error is
    // reported (a critical one aborts the wizard).
    if (!m_savedCurrentDirectory.isEmpty())
        QDir::setCurrent(m_savedCurrentDirectory);
    runServiceTask(true);
    asyncError(tr("An error occurred while updating the database!\n\nConfig file: '%1'!").arg(configuration),
               VdErrorCritical);
}

void VdDatabaseUpdatePage::updateNextConfiguration()
{
    // The list must not be empty here: enterPage() has just appended to it and nextOrFinish()
    // tests it first.
    m_currentConfiguration = m_configurations.takeFirst();
    VdValdorinConfigFile file;
    if (!file.open(m_currentConfiguration)) {
        failConfiguration(m_currentConfiguration);
        return;
    }
    registerConfiguration(m_currentConfiguration, file);
    QString path = file.mainDbPath();
    const QString host = splitServerAndPath(path);

    // For a second configuration this can run inside a slot called by the old updater's own
    // signal, so the updater must not be destroyed before that call has returned.
    if (m_scriptUpdater)
        m_scriptUpdater->deleteLater();
    auto* database = new VdSqlDatabase(host, path, QStringLiteral("SYSDBA"), m_settings->databasePassword(),
                                       QStringLiteral("WIN1252"));
    m_scriptUpdater = new VdSqlScriptUpdater(QDir::toNativeSeparators(m_settings->programPath()), *database, this);
    // The updater holds a reference to the database. As its child the database is deleted only
    // after the updater's own destructor has run, so the reference stays valid to the end.
    database->setParent(m_scriptUpdater);
    m_database = database;
    connect(database, &VdSqlDatabase::error, this, &VdDatabaseUpdatePage::addError);
    connect(m_scriptUpdater, &VdSqlScriptUpdater::databaseIsCurrent, this,
            &VdDatabaseUpdatePage::setDatabaseIsUpToDateMessage);
    connect(m_scriptUpdater, &VdSqlScriptUpdater::executeFinished, this, &VdDatabaseUpdatePage::databaseUpdateFinished);
    connect(m_scriptUpdater, &VdSqlScriptUpdater::scriptFileError, this, &VdDatabaseUpdatePage::addError);
    connect(m_scriptUpdater, &VdSqlScriptUpdater::currentExecuting, this, &VdDatabaseUpdatePage::countStatement);
    connect(m_scriptUpdater, &VdSqlScriptUpdater::parseFinished, this, &VdDatabaseUpdatePage::startExecute);
    connect(m_scriptUpdater, &VdSqlScriptUpdater::currentFileExecuted, this,
            [this](const QString& script) { asyncAppendDetail(script); });

    asyncDisplayInfo(tr("Updating databases for '%1'").arg(m_currentConfiguration), VdOutputPlain);
    asyncSetProgressMinimum(0);
    asyncSetProgressMaximum(100);
    // Started only after all signals are connected, because the rest of the run depends on them:
    // startExecute() when there are scripts to run, setDatabaseIsUpToDateMessage() when there are
    // none.
    m_scriptUpdater->startParsing();
}

void VdDatabaseUpdatePage::startExecute()
{
    asyncSetProgressMinimum(0);
    // The number of statements is known only after parsing. With 250 statements the bar runs from
    // 0 to 250, and countStatement() moves it on by one each time.
    asyncSetProgressMaximum(m_scriptUpdater->updateStatementCount());
    try {
        m_database->openWaiting();
    } catch (const VdSqlException& e) {
        addError(e.detailedMessage());
        return;
    }
    m_scriptUpdater->startExecuting();
}

void VdDatabaseUpdatePage::countStatement()
{
    asyncSetProgressIncreaseValue();
}

// Hands back server and name because updateDatabaseIndexes() makes a connection of its own, with
// UTF8 in place of the WIN1252 used for the scripts.
void VdDatabaseUpdatePage::closeDatabase(QString& server, QString& databaseName)
{
    server = m_database->server();
    databaseName = m_database->database();
    m_database->closeWaiting();
}

void VdDatabaseUpdatePage::databaseUpdateFinished()
{
    asyncDisplayInfo(tr("Executing successful for '%1'").arg(m_currentConfiguration), VdOutputPlain);
    // A range of 0 to 1 with the value 1 shows a full bar, however many statements were counted
    // before.
    asyncSetProgressMaximum(1);
    asyncSetProgressValue(1);
    QString server;
    QString databaseName;
    closeDatabase(server, databaseName);
    asyncSetProgressNonMeasurable();
    updateDatabaseIndexes(server, databaseName);
    nextOrFinish();
}

void VdDatabaseUpdatePage::setDatabaseIsUpToDateMessage(const QString& version)
{
    // Path and version are filled into two separate strings, so a "%1" inside the path is not
    // taken for the place of the version.
    asyncDisplayInfo(tr("The database specified in the configuration file '%1' is up to date.")
                             .arg(m_currentConfiguration)
                         + QStringLiteral(" (Version: %1)").arg(version),
                     VdOutputPlain);
    QString server;
    QString databaseName;
    closeDatabase(server, databaseName);
    // The statistics are renewed even though no script ran, as they age with the data and not with
    // the version.
    updateDatabaseIndexes(server, databaseName);
    asyncSetProgressMaximum(1);
    asyncSetProgressValue(1);
    if (m_configurations.isEmpty())
        asyncSetProgressNonMeasurable();
    nextOrFinish();
}

void VdDatabaseUpdatePage::nextOrFinish()
{
    if (!m_configurations.isEmpty())
        updateNextConfiguration();
    else
        finish();
}

void VdDatabaseUpdatePage::finish()
{
    QDir::setCurrent(m_savedCurrentDirectory);
    runServiceTask(true);
    asyncSetProgressDone();
    asyncDisplayInfo(tr("Databases update successful finished!"), VdOutputPlain);
    // Set only here, once the list is empty; entering the page again then just enables Next and
    // does not repeat the update.
    m_finished = true;
    emit changeNextButton(true);
}

void VdDatabaseUpdatePage::addError(const QString& text)
{
    if (m_database)
        m_database->closeWaiting();
    asyncError(text, VdErrorCritical);
    asyncAppendDetail(text);
    emit changeNextButton(true);
    emit triggeredEnabledCloseMenue(false);
}

// A VdSqlException is displayed and goes no further. Old statistics can make queries slower but
// leave the data as it is, so the run continues with the next configuration.
void VdDatabaseUpdatePage::updateDatabaseIndexes(const QString& server, const QString& databaseName)
{
    asyncSetProgressNonMeasurable();
    asyncDisplayInfo(tr("Optimize performance by recalculation of indexes"), VdOutputPlain);
    try {
        VdSqlDatabase database(server, databaseName, QStringLiteral("SYSDBA"), m_settings->databasePassword(),
                               QStringLiteral("UTF8"));
        database.openWaiting();
        VdSqlTransaction transaction(database, VD_SQL_DEBUG_INFO, VdSqlTransactionReadCommitted);
        VdSqlStatement indices(database, transaction);
        // User indices carry the system flag 0 or none at all, hence both tests. Indices without a
        // foreign key have null in rdb$foreign_key and come first.
        indices.prepareWaiting(QStringLiteral(
            "select rdb$index_name from rdb$indices where (rdb$system_flag is null or rdb$system_flag = 0) "
            "order by rdb$foreign_key nulls first;"));
        indices.executeWaiting();
        QStringList names;
        // All names are read before the first update, so the cursor is through with rdb$indices
        // when the statistics in it change. Firebird pads these names with blanks, which trimmed()
        // removes.
        while (indices.fetchRow())
            names << indices.value(0).asString().trimmed();
        VdSqlStatement update(database, transaction);
        for (const QString& name : std::as_const(names)) {
            asyncDisplayInfo(QObject::tr("Update statistics for index %1 ...").arg(name), VdOutputPlain);
            // A quoted name: index names may hold blanks and lower case.
            QString quoted = name;
            // A quote inside a quoted name is doubled: the index a"b is addressed as "a""b".
            quoted.replace(u'"', QStringLiteral("\"\""));
            try {
                update.executeWaiting(QStringLiteral("SET STATISTICS INDEX \"%1\";").arg(quoted));
            } catch (const VdSqlException& e) {
                asyncDisplayInfo(e.detailedMessage(), VdOutputPlain);
            }
        }
        transaction.commitWaiting();
        database.closeWaiting();
    } catch (const VdSqlException& e) {
        asyncDisplayInfo(e.detailedMessage(), VdOutputPlain);
    }
}

void VdDatabaseUpdatePage::upgradeConfiguredDatabase(const QString& host, const QString& path,
                                                     const QString& configuration, bool demo)
{
    try {
        // The connection is written as host:path, for example srv:C:\data\v.fdb. A failure becomes
        // a warning, and the update scripts still run afterwards.
        VdProjectDataRefresh::instance().refreshProjectData(
            this, QDir::toNativeSeparators(m_settings->programPath()), QStringLiteral("%1:%2").arg(host, path),
            configuration, m_settings->databasePassword(), m_settings->setupType(), demo);
    } catch (const std::exception& e) {
        m_settings->error(QString::fromUtf8(e.what()), VdErrorWarning, this);
    }
}

void VdDatabaseUpdatePage::upgradeDatabaseFilters(const QString& host, const QString& path)
{
    try {
        VdProjectDataRefresh::instance().upgradeDatabaseFilters(this, QDir::toNativeSeparators(m_settings->programPath()),
                                                                host, path, m_settings->databasePassword());
    } catch (const VdDatabaseOpenError& e) {
        // Stands before the general handler so that a database that cannot be opened is reported
        // in its own words, without the heading about the CAD filters.
        m_settings->error(QString::fromUtf8(e.what()), VdErrorWarning, this);
    } catch (const std::exception& e) {
        m_settings->error(tr("An error occurred while upgrading CAD doc filters!\n\n%1").arg(QString::fromUtf8(e.what())),
                          VdErrorWarning, this);
    }
}
