#pragma once
// Helpers of the database pages: the attachments of a database, the wait
// until nobody else works in it, and the unloading of the Firebird client
// library.

#include <QString>

class QWidget;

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
