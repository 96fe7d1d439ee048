#pragma once
// What the scripted dialog service showed, as "title | text" lines.

#include "VdDialogService.h"

#include <QStringList>

namespace VdTestDialogs {

inline QStringList shownTexts()
{
    QStringList out;
    for (const auto& s : VdDialogService::instance().shown())
        out << s.title + QStringLiteral(" | ") + s.text;
    return out;
}

} // namespace VdTestDialogs
