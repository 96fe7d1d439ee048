#pragma once
// Network shares of the local machine and its domain membership. The texts
// of these operations are German texts of the program, not translated.

#include <QString>

// Shares the folder under the wanted name, or under "<name>_1", "<name>_2"...
// while that name is taken. On success *createdName holds the name used. A
// failure shows a warning box ("Fehler") and gives false.
bool createShare(const QString& folder, const QString& wantedName, bool fullAccess,
                 QString* createdName = nullptr);
// Whether the local machine has a share of that name; false for an empty name.
bool shareExists(const QString& name);
// Deletes the share; a missing share is nothing to do. Throws
// std::runtime_error with a German text on failure; names longer than 259
// characters are refused as invalid.
void deleteShare(const QString& name);
// Whether the machine is joined to a domain. Throws std::runtime_error when
// the join information cannot be read.
bool isDomainMember();
