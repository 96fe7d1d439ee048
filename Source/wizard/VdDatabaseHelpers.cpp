#include "VdDatabaseHelpers.h"

#include "IbppClientLibrary.h"
#include "VdMessageBox.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QObject>

Q_LOGGING_CATEGORY(lcDatabaseHelpers, "vd.database")

int countConnectedUsers(const QString& server, const QString& database, const QString& password)
{
    int count = 0;
    {
        VdSqlDatabase connection(server, database, QStringLiteral("SYSDBA"), password, QStringLiteral("UTF8"));
        connection.openWaiting();
        if (connection.isOpen())
            count = connection.attachedUsers().size();
        connection.closeWaiting();
    }
    UnloadClientLibrary();
    return count;
}

bool checkDatabaseUsersWithRetry(QWidget* parent, const QString& server, const QString& database,
                                 const QString& password)
{
    bool result = false;
    for (;;) {
        QString text;
        try {
            const int users = countConnectedUsers(server, database, password);
            if (users <= VdMaxDatabaseAttachments) {
                result = true;
                break;
            }
            qCInfo(lcDatabaseHelpers) << users << "attachments of" << database;
            text = QObject::tr("There are user(s) connected to the database. Please close all applications and "
                               "click Retry.");
        } catch (const VdSqlException& e) {
            text = QObject::tr("Failed to connected to database '%1:%2'!\n\nException-Message: %3")
                       .arg(server, database, e.detailedMessage());
        }
        const int answer = VdCriticalTitled(parent, QObject::tr("Error"), text,
                                            QMessageBox::Retry | QMessageBox::Abort, QMessageBox::NoButton);
        if (answer != QMessageBox::Retry)
            break;
    }
    UnloadClientLibrary();
    return result;
}

void UnloadClientLibrary()
{
    IBPP::ClientLibrary::instance().unload();
}

QString databaseRootFromFile(const QString& path)
{
    const qsizetype separator = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (!path.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive) || separator <= 1)
        return QString();
    QString folder = path.left(separator);
    for (const QLatin1String name : {QLatin1String("Data"), QLatin1String("Demo")}) {
        const qsizetype at = folder.size() - name.size() - 1;
        if (at >= 0 && (folder.at(at) == QLatin1Char('\\') || folder.at(at) == QLatin1Char('/'))
            && folder.endsWith(name, Qt::CaseInsensitive)) {
            folder.truncate(at);
            break;
        }
    }
    return folder;
}
