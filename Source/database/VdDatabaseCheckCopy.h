#pragma once
// The copy of a database file that the check before a conversion works on.
// Attaching a Firebird database writes its header even when nothing else
// changes; a copy beside it keeps the database itself as it was, byte for
// byte. A database of another host (whose file this machine cannot reach)
// is checked in place: path() is then the database itself.

#include <QCoreApplication>
#include <QString>

class VdDatabaseCheckCopy
{
    Q_DECLARE_TR_FUNCTIONS(VdDatabaseCheckCopy)

public:
    VdDatabaseCheckCopy(const QString& server, const QString& database);
    ~VdDatabaseCheckCopy();
    VdDatabaseCheckCopy(const VdDatabaseCheckCopy&) = delete;
    VdDatabaseCheckCopy& operator=(const VdDatabaseCheckCopy&) = delete;

    // The database to attach for the check.
    QString path() const { return m_copy.isEmpty() ? m_database : m_copy; }
    // Copies the file (a copy left by an earlier run is replaced). Throws
    // VdUTF8ConversionException when it cannot.
    void create();
    // Deletes the copy (also done by the destructor).
    void remove();

private:
    QString m_database;
    QString m_copy;
};
