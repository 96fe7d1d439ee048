#pragma once
// The suite's stock icons by name ("action-ok", "action-save",
// "action-cancel", "action-delete", "logo-valdorin", ...). An icon of the
// program's resources (":/icons/<name>.png") comes first; the common actions
// fall back on the style's own pictures. An unknown name gives a null icon.

#include <QIcon>
#include <QString>

QIcon GetStockIcon(const QString& name, int size);
