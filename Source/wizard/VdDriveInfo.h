#pragma once
// One drive among the folders of the install-locations page: which path rows
// lie on it and how many bytes they need there together.

#include <QList>
#include <QString>
#include <QtGlobal>

class VdPathSelectionWidget;

struct VdDriveInfo
{
    QList<VdPathSelectionWidget*> rows;   // not owned, no duplicates
    bool enoughSpace = true;
    QString rootName;                     // as VdGetRootNameQ gives it
    quint64 requiredBytes = 0;
};
