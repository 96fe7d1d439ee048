#pragma once
// Imports plug-in files (VdPlugInFile) into an open database. With
// allOrNothing a plug-in's statements run in one transaction, so a plug-in
// that fails leaves the database as it was; otherwise each statement is
// committed on its own. Every imported plug-in is recorded with its version
// in the table sys_plugin (created when missing).

#include <QCoreApplication>
#include "IbppDatabase.h"

#include <QString>

class VdProgMeter;

class VdPlugInImporter
{
    Q_DECLARE_TR_FUNCTIONS(VdPlugInImporter)

public:
    enum Result { Imported = 0, Damaged = -1, DatabaseError = -2 };

    VdPlugInImporter(IBPP::Database database, bool allOrNothing);

    void setProgMeter(VdProgMeter* meter) { m_meter = meter; }
    // Imports the plug-in at a Windows path of the hosted machine; a Result.
    int execute(const QString& file);
    QString lastError() const { return m_error; }

private:
    void ensureRegistry();
    void report(const QString& text);

    IBPP::Database m_database;
    bool m_allOrNothing;
    VdProgMeter* m_meter = nullptr;
    QString m_error;
};
