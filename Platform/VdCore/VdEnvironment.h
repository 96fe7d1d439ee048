#pragma once
// The environment of the suite's libraries: values kept by id for the session
// (16 configuration file of the installation worked on, 17 database user,
// 18 database password, 19 product configuration file, 0 system database,
// 2 files database, 4 program folder). Values are never logged. Thread-safe.
//
// The second form sets a variable of the hosted process environment (what
// programs started through WinProcess receive); the real process
// environment is not touched.

#include <QString>
#include <QVariant>

class VdEnvironment
{
public:
    static void setEnvironment(const QVariant& value, int id);
    static QVariant environment(int id);

    static void setEnvironment(const QString& name, const QString& value);
};
