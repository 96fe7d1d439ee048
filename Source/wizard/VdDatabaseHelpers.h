#pragma once
// Helpers of the database pages: the attachments of a database, the wait
// until nobody else works in it, and the unloading of the Firebird client
// library.

#include <QString>

class QWidget;

// Attachments of a database that still count as free: the setup's own and
// one more (the suite's database data of the session).
constexpr int VdMaxDatabaseAttachments = 2;

// The number of attachments of the database (this one included). Throws
// VdSqlException when the database cannot be reached.
int countConnectedUsers(const QString& server, const QString& database, const QString& password);

// True when at most two attachments are counted (the setup's own and one
// more); otherwise the user is asked to close the applications (Retry) or to
// give up (Abort, false). A database that cannot be reached is asked about
// the same way.
bool checkDatabaseUsersWithRetry(QWidget* parent, const QString& server, const QString& database,
                                 const QString& password);

// Frees the client library so that the next database call loads it again
// (refused, with a log line, while a handle of it lives).
void UnloadClientLibrary();

// The folder that holds the "Data" and "Demo" folders of a database file
// ("D:\Suite\Data\Data1.fdb" and "D:/Suite/Demo/Data1.FDB" give the
// folder D:\Suite in the path's own separators); a folder of another name
// is returned as it is. Empty unless the path ends in ".fdb" and has a
// folder.
QString databaseRootFromFile(const QString& path);
