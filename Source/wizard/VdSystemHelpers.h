#pragma once
// Free helpers shared by the wizard, the pages and the process steps.

#include <QString>
#include <QStringList>

// The files a copy of this program needs beside it to run (relative to the
// program folder).
QStringList RuntimeFileList();
// Copies the runtime files from one folder to another; with deleteAtReboot
// the copies are scheduled for deletion at the next reboot.
void CopyRuntimeFiles(const QString& sourceFolder, const QString& targetFolder, bool deleteAtReboot);
// Schedules a folder and, first, its sub-folders (innermost first) for
// deletion at reboot.
bool DeleteTreeAtReboot(const QString& folder);
