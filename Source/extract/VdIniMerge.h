#pragma once
// Merge of delivered ini files into the installed ones. In the update and
// upgrade modes the archive reader writes every ".ini" as "<name>.ini.new"
// and calls mergeNewFile with that Windows path once the file is closed.
//
// The merge adds what the delivered file brings and the installed file lacks
// and keeps every value the installed file already has (an empty value counts
// as missing). The tool list of the start centre in "system.ini" is the
// delivered tools in their order, followed by the customer's own tools that
// the delivery does not replace. Ini files lying directly in a folder named
// "AppData" are merged into each user's copy under "AppData\UserData" too.
//
// Ini files are ANSI text (Windows-1252); a rewritten file has CR LF line
// ends, no blank lines inside sections and one blank line before every
// section header but the first; comments behind values stay. Every file is
// replaced in one step, only when something changed; the ".new" file is
// removed only after every merge it feeds has succeeded, so an update that
// runs again merges it afresh. Everything runs on the calling thread; all
// paths are Windows paths of the hosted machine.

#include "VdStartTool.h"

#include <QList>
#include <QString>

// The whole merge of one delivered file "<target>.new". True when the target
// (and the users' copies) hold the merge and the ".new" file is gone. False
// when anything was left undone; the ".new" file then stays, and `failure`
// (when given) receives a translated text that says what.
bool mergeNewFile(const QString& newFilePath, QString* failure = nullptr);

// Merges the ini file `sourcePath` into the existing ini file `targetPath`.
// The target is rewritten only when a key is added; false when either file
// cannot be read or the target cannot be replaced (it then stays as it was).
bool mergeIniFile(const QString& targetPath, const QString& sourcePath);

// The start-centre tools of an ini file: "StartTool1" to "StartTool20" of
// the section "StartCenter", up to the first missing or empty one. Returns
// the number read (0 when the file cannot be read).
int readStartTools(const QString& path, QList<VdStartTool>& records);

// The value of `key` in `section` (both compared without case; a comment
// behind the value is cut off). 1 when the key was found, and also when the
// file cannot be read (`value` is then untouched); 0 when the file holds no
// such key.
int readIniValue(const QString& path, const QString& section, const QString& key, QString& value);

// Writes the value when the rule allows it: without `force` only where the
// key is missing or empty, with `force` wherever the present value differs
// (without case). An empty value is never written. False when the file
// cannot be read or a needed write failed.
bool setIniValue(const QString& path, const QString& section, const QString& key, const QString& value,
                 bool force);

// Rewrites the existing file with `key` set in `section`: in place of the old
// line (its comment kept), else at the end of the section, else in a new
// section at the end of the file. False, with the file unchanged, when it is
// missing or cannot be read or replaced, or the text has no ANSI form.
bool writeIniValue(const QString& path, const QString& section, const QString& key, const QString& value);
