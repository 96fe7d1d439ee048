#pragma once
// Brings a database of the suite to the version of the program with the
// update scripts delivered in the program folder.
//
// The scripts lie in the folder "DbUpdate" of the program folder, one file
// per step, named "<number>-<version>.sql":
//
//     DbUpdate\0001-6.4.2.sql
//     DbUpdate\0002-6.4.3.sql
//
// The number (digits) orders the steps; the version (major.minor.build) is
// the one the database has after the step, and it rises with the number. A
// script is read as UTF-8 text in the syntax of VdSqlScript: statements end
// with ";" (or the terminator of a "SET TERM"), comments are skipped, and
// "COMMIT;" ends the running transaction. Other files of the folder are left
// alone; a ".sql" file whose name does not follow the pattern is an error.
//
// The database's version is the highest row of its table db_version
// (vermajor, verminor, verbuild). The steps above it run in the order of
// their numbers, statement by statement. After the last statement of a step
// its version is added to db_version and committed with it, so a database
// is never marked with a version whose script did not run to its end.
// Statements that change the structure are committed at once (later ones
// must see them), so a failing step may leave the structural changes made
// before the failing statement, but never its version.
//
// Use:
//   startParsing(): the database's version is read and the scripts above it
//   are parsed; ends with databaseIsCurrent(version), parseFinished() or
//   scriptFileError(text).
//   startExecuting() (after parseFinished): currentExecuting(statement) for
//   every statement before it runs, currentFileExecuted(file) after each
//   step, then executeFinished(); the first failing statement ends the run
//   with scriptFileError(text), which names the script, the line and the
//   statement.
// Both return at once; the work runs from the event loop, one statement at a
// time, so that no signal is emitted inside the call that started it.

#include "VdSqlScriptStatement.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVersionNumber>

#include <memory>

class VdSqlDatabase;

class VdSqlScriptUpdater : public QObject
{
    Q_OBJECT
public:
    VdSqlScriptUpdater(const QString& programFolder, VdSqlDatabase& database, QObject* parent = nullptr);
    ~VdSqlScriptUpdater() override;

    // The folder of the update scripts below a program folder.
    static QString scriptFolder(const QString& programFolder);

    bool startParsing();
    int updateStatementCount() const;
    bool startExecuting();

    // The version the database had when it was parsed, and the one it has
    // after the last step.
    QString databaseVersion() const { return m_databaseVersion.toString(); }
    QString targetVersion() const;

Q_SIGNALS:
    void databaseIsCurrent(const QString& version);
    void parseFinished();
    void scriptFileError(const QString& text);
    void currentExecuting(const VdSqlScriptStatement& statement);
    void currentFileExecuted(const QString& file);
    void executeFinished();

private:
    struct Step
    {
        int number = 0;
        QVersionNumber version;
        QString file;       // Windows path
        QList<VdSqlScriptStatement> statements;
    };

    void parse();
    void executeNext();
    bool readSteps(QList<Step>& steps, QString& error) const;
    QVersionNumber readDatabaseVersion();
    void fail(const QString& text);
    void finishStep(const Step& step);

    QString m_programFolder;
    VdSqlDatabase& m_database;
    QVersionNumber m_databaseVersion;
    QList<Step> m_steps;
    bool m_parsed = false;
    bool m_running = false;
    int m_step = 0;
    int m_statement = 0;
    struct Execution;
    std::unique_ptr<Execution> m_execution;
};
