#pragma once
// The users' folders of a program-data folder, where the users' copies of
// the delivered ini files and templates live.

#include <QDir>
#include <QString>
#include <QStringList>

// The user folders of a program-data folder: the Windows paths of every
// sub-folder of "<folder>\UserData", the default user's folder "default"
// included, sorted by `sort` as GetEntryList sorts (QDir::NoSort: the
// folder's order).
// Throws std::runtime_error (UTF-8 message) when there is no "UserData"
// sub-folder.
QStringList UserFolderList(const QString& folder, QDir::SortFlags sort);
