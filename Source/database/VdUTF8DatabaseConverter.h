#pragma once
// Checks and converts the databases of the previous major version (text in
// WIN1252) to UTF-8. The work is done by the SQL scripts compiled in under
// ":/DbUpgrade25/": "CleanUpgradeChanges", "Timecheck", "PrepareConvert" and
// "LastStepConvert" (a documents database, "Files.fdb", uses a script's
// "_FILES" variant where there is one).
//
// The check runs on its caller's thread; the upgrade moves the converter to
// a thread of its own and starts execute() from the thread's started().
// A conversion that stops half way keeps its work list and step log
// (A0_UTF8_PROCESSED_COMMANDS) in the database; the next conversion goes on
// from there.

#include "VdConditionReviewResult.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class VdClientLibraryPath;
class VdSqlDatabase;

class VdUTF8DatabaseConverter : public QObject
{
    Q_OBJECT

public:
    enum Mode { CheckMode = 0, ConvertMode = 1 };

    // A non-empty Firebird folder makes its "bin" folder the PATH of the
    // programs the setup runs, so that the next database call loads that
    // installation's client library; the destructor puts back the PATH
    // there was before.
    explicit VdUTF8DatabaseConverter(const QString& firebirdPath, QObject* parent = nullptr);
    ~VdUTF8DatabaseConverter() override;

    void setServer(const QString& server);
    void addDatabase(const QString& database);
    void setMode(int mode);
    // SYSDBA's password (the setup's database password).
    void setPassword(const QString& password);

    QString server() const { return m_server; }
    QStringList databases() const { return m_databases; }
    int mode() const { return m_mode; }

    VdConditionReviewResult checkDatabase(const QString& database);
    bool convertDatabase(const QString& database);

    // 1 main database ("Data1.fdb"), 2 documents database ("Files.fdb"),
    // 3 any other (treated like the main database).
    static int databaseKind(const QString& database);
    // The report file of a refused check on the desktop.
    static QString errorLogFileName();

public slots:
    void execute();

signals:
    void failed(const QString& text);
    void pageSizeCheckFailed(const QString& text);
    void checkFinished(const VdConditionReviewResult& result);
    void convertFinished();
    void info(const QString& text);

private:
    void checkPageSize(VdSqlDatabase& database, const QString& shownName);
    void executeSqlScript(VdSqlDatabase& database, int kind, const QString& name);
    void executeFirstCheck(VdSqlDatabase& database, const QString& shownName);
    void executeTimeCalculation(VdSqlDatabase& database, VdConditionReviewResult& result);
    static double timeStatements(VdSqlDatabase& database, const QStringList& statements);
    void executeCustomScript(VdSqlDatabase& database);
    QString getDatabaseCustomScript(VdSqlDatabase& database);

    QString m_firebirdPath;
    QString m_server;
    QStringList m_databases;
    int m_mode = CheckMode;
    QString m_password;
    std::unique_ptr<VdClientLibraryPath> m_clientLibraryPath;
};
