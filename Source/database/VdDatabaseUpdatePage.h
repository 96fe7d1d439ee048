#pragma once
// The database-update page (page 44) of an update and an upgrade: the main
// database of every configuration file of the installation is brought to the
// delivered version with the update scripts of the program folder, then the
// statistics of its indices are renewed. In an upgrade the project data of
// each database is refreshed as well. The suite's services are stopped for
// the whole run and started again at its end.

#include "VdBaseProcessPage.h"
#include "VdProgMeter.h"

#include <QPointer>
#include <QStringList>

class VdSqlDatabase;
class VdSqlScriptUpdater;

class VdDatabaseUpdatePage : public VdBaseProcessPage, public VdProgMeter
{
    Q_OBJECT
public:
    VdDatabaseUpdatePage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts, VdInstallLog* installLog,
                         const QString& title, const QString& subTitle, QWidget* parent);
    ~VdDatabaseUpdatePage() override;

    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

    // VdProgMeter
    void setText(const char* text) override;
    void setMaximum(int maximum) override;
    void setTextAndValue(const char* text, int value) override;
    void step() override;

    // The configuration files still to process, and the one being processed.
    QStringList configurations() const { return m_configurations; }
    QString currentConfiguration() const { return m_currentConfiguration; }
    bool isFinished() const { return m_finished; }

    // Renews the selectivity of every user index of the database; an index
    // that fails is reported and the others still run.
    void updateDatabaseIndexes(const QString& server, const QString& databaseName);

public Q_SLOTS:
    void setDatabaseIsUpToDateMessage(const QString& version);
    void databaseUpdateFinished();
    void addError(const QString& text);
    void countStatement();
    void startExecute();

private:
    void updateNextConfiguration();
    void upgradeConfiguredDatabase(const QString& host, const QString& path, const QString& configuration,
                                   bool demo);
    void upgradeDatabaseFilters(const QString& host, const QString& path);
    void registerConfiguration(const QString& configuration, const class VdValdorinConfigFile& file);
    void closeDatabase(QString& server, QString& databaseName);
    void nextOrFinish();
    void finish();
    void failConfiguration(const QString& configuration);
    void runServiceTask(bool start);

    // The database of a configuration lives as long as its updater (a child
    // of it), which goes with deleteLater once the next one takes over.
    QPointer<VdSqlScriptUpdater> m_scriptUpdater;
    QPointer<VdSqlDatabase> m_database;
    QString m_savedCurrentDirectory;
    QStringList m_configurations;
    QString m_currentConfiguration;
    bool m_finished = false;
};
