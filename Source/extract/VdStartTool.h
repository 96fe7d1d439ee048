#pragma once
// One tool of the start centre: a "StartTool<n>" entry of the section
// "StartCenter" in system.ini. The value's text before its first "," names
// the program; the rest describes it.

#include <QString>

struct VdStartTool
{
    QString key;
    QString value;
};
