#pragma once
// Shortcuts of the hosted machine. A link file is a small text file of our
// own (UTF-8, CR LF):
//
//   [Shortcut]
//   Target=C:\Program Files\Valdorin\ValdorinOffice.exe
//   Arguments=/P=...
//   WorkingDirectory=C:\Program Files\Valdorin
//   IconIndex=0
//   Description=...
//
// A value with blanks at either end, or enclosed in quotes, is written inside
// one more pair of double quotes, since ini readers take one pair away.

#include <QMap>
#include <QString>

// Writes the link file `link` (a Windows path; its folder is created when
// missing, an existing link is replaced). False when the target is empty, a
// text holds a line break, or the file cannot be written.
bool CreateFileLink(const QString& target, const QString& link, int icon, const QString& workingFolder,
                    const QString& arguments, const QString& text);

// The keys and values of a link file written by CreateFileLink; empty when it
// cannot be read.
QMap<QString, QString> ReadFileLink(const QString& link);
