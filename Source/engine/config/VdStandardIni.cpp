/*
 * Swaps a placeholder in Standard.ini for the program-data folder. The file is read whole, changed
 * in memory and written back through VdConfigFileWriter. The result tells a changed file from one
 * that needed no change and from a failure, which the sink also hears about if there is one.
 */
#include "VdStandardIni.h"

#include "VdCodePage.h"
#include "VdConfigFileWriter.h"
#include "VdEngineLogging.h"
#include "VdSettings.h"
#include "VdStepSink.h"
#include "WinFileSystem.h"

QString VdStandardIni::fileName(VdSettings& settings)
{
    return settings.appDataPath() + QStringLiteral("\\Forms\\Standard.ini");
}

VdStandardIni::Result VdStandardIni::patch(VdSettings& settings, const QString& placeholder, VdStepSink* sink)
{
    const QString file = fileName(settings);
    auto warn = [sink](const QString& text) {
        if (sink)
            sink->asyncError(text, VdErrorWarning);
    };

    QByteArray content;
    // When the file is missing, the branch below creates it and content stays empty, so the call
    // ends with Unchanged.
    if (WinFileSystem::isFile(file)) {
        if (!WinFileSystem::readFile(file, content)) {
            qCWarning(lcVdEngine) << file << "not readable:" << WinFileSystem::lastError();
            warn(tr("%1 can't be created!").arg(file));
            return Failed;
        }
    } else if (VdConfigFileWriter::write(file, QByteArray()) != VdConfigFileWriter::Written) {
        warn(tr("%1 can't be created!").arg(file));
        return Failed;
    }

    // An empty placeholder would match between every two bytes.
    const QByteArray from = VdCodePage::toAnsi(placeholder);
    if (from.isEmpty() || !content.contains(from))
        return Unchanged;

    // Works on bytes in the ANSI code page, so the rest of the file passes through without
    // conversion.
    content.replace(from, VdCodePage::toAnsi(settings.appDataPath()));
    if (VdConfigFileWriter::write(file, content) != VdConfigFileWriter::Written) {
        warn(tr("%1 isn't writable!").arg(file));
        return Failed;
    }
    return Patched;
}
