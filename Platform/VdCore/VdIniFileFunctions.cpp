/*
 * Creates readers and sets single ini values. A write reads the whole file, changes it through
 * VdIniDocument and replaces it; the checks of the text come before the replacement.
 */
#include "VdIniFileFunctions.h"

#include "VdCodePage.h"
#include "VdCoreLogging.h"
#include "VdIniDocument.h"
#include "VdIniFile.h"
#include "WinFileSystem.h"

std::unique_ptr<VdIIniFile> VdIniFileCreate()
{
    return std::make_unique<VdIniFile>();
}

bool WriteIniProfileString(const QString& section, const QString& key, const QString& value,
                           const QString& path)
{
    // A character the code page lacks could not be stored unchanged, so the call ends before the
    // file is touched.
    if (!VdCodePage::canEncodeAnsi(section) || !VdCodePage::canEncodeAnsi(key)
        || !VdCodePage::canEncodeAnsi(value)) {
        qCWarning(lcVdCore) << "WriteIniProfileString: text outside the ANSI code page for" << path;
        return false;
    }
    QByteArray bytes;
    // A missing file leaves bytes empty, and setValue() then starts the document with the section.
    if (WinFileSystem::exists(path)) {
        // Going on with empty bytes here would replace the existing file by one that holds a
        // single entry.
        if (!WinFileSystem::isFile(path) || !WinFileSystem::readFile(path, bytes)) {
            qCWarning(lcVdCore) << "WriteIniProfileString: cannot read" << path << WinFileSystem::lastError();
            return false;
        }
    }
    VdIniDocument document(VdCodePage::fromAnsi(bytes));
    if (!document.setValue(section, key, value)) {
        qCWarning(lcVdCore) << "WriteIniProfileString: section or key cannot be written to" << path;
        return false;
    }
    if (!WinFileSystem::writeFileAtomic(path, VdCodePage::toAnsi(document.text()))) {
        qCWarning(lcVdCore) << "WriteIniProfileString: cannot write" << path << WinFileSystem::lastError();
        return false;
    }
    return true;
}
