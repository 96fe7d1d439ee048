#pragma once
// The suite's application object. Start-up options are read from the command
// line: "-u", "/KEY" and "/KEY=value" (also "-KEY"), keys compared without
// case. Environment values of the suite's libraries are kept by id.

#include <QApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

enum VdAppType { VdAppTypeDefault = 0, VdAppTypeSetup = 4 };

class VdApplication : public QApplication
{
    Q_OBJECT
public:
    VdApplication(int& argc, char** argv, int appType = VdAppTypeSetup);
    ~VdApplication() override;

    static VdApplication* instance();

    // 1 when the key was on the command line, else 0.
    int given(const QString& key) const;
    // The value of "/KEY=value" (empty for "/KEY" or a missing key).
    bool value(const QString& key, QString& result) const;
    QString value(const QString& key) const;

    // Parsing, for tests and for the process-less use of the options.
    static QMap<QString, QString> parseOptions(const QStringList& arguments);
    void setOptions(const QStringList& arguments);

    // Environment values of the suite's libraries (ids 0 system database,
    // 2 files database, 4 program folder, 16 configuration file of the
    // installation worked on, 17 database user, 18 database password,
    // 19 product configuration file). Kept by VdEnvironment, so the core
    // library's VdEnvironment::setEnvironment sets the same values.
    void setEnvironmentValue(int id, const QVariant& value);
    QVariant environmentValue(int id) const;

    int appType() const;

private:
    int m_appType;
    QMap<QString, QString> m_options;    // upper-case key -> value
};

// The suite's database data of the session is released (connections closed):
// runs the cleanups registered with AddDatabaseDataCleanup, the last
// registered first, and forgets them.
void DisconnectDatabaseData();
// The SQL layer registers how to release what it holds.
void AddDatabaseDataCleanup(std::function<void()> cleanup);
// The base library's operating-system check; false after it showed why.
bool CheckOperationSystemCompatibility(QWidget* window);
