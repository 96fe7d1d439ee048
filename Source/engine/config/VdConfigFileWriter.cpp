/*
 * Replaces one file with given bytes and sorts failures into two kinds: a target refused before
 * anything is written, and a write that went wrong. The caller that needs the exact outcome uses
 * write; writeReported wraps it, reduces the result to a bool and turns a failure into a
 * translated warning. Without a sink, the log entry from write is what remains.
 */
#include "VdConfigFileWriter.h"

#include "VdEngineLogging.h"
#include "VdStepSink.h"
#include "WinFileSystem.h"
#include "WinPath.h"

VdConfigFileWriter::Result VdConfigFileWriter::write(const QString& path, const QByteArray& content)
{
    if (path.isEmpty() || !WinPath::isAbsolute(path) || WinPath::fileName(path).isEmpty()) {
        qCWarning(lcVdEngine) << "Configuration file without a usable path:" << path;
        return NotCreated;
    }
    // Tested before writing, so that these obstacles give NotCreated; a failure past this point is
    // NotWritten.
    if (!WinFileSystem::isDirectory(WinPath::parent(path)) || WinFileSystem::isDirectory(path)
        || WinFileSystem::isInUse(path)) {
        qCWarning(lcVdEngine) << "Configuration file" << path << "cannot be created";
        return NotCreated;
    }
    if (!WinFileSystem::writeFileAtomic(path, content)) {
        qCWarning(lcVdEngine) << "Configuration file" << path << "not written:" << WinFileSystem::lastError();
        return NotWritten;
    }
    return Written;
}

bool VdConfigFileWriter::writeReported(const QString& path, const QByteArray& content, VdStepSink* sink)
{
    const Result result = write(path, content);
    if (result == Written)
        return true;
    if (sink) {
        sink->asyncError(result == NotCreated ? tr("Failed to create %1!").arg(path)
                                              : tr("Failed to write to %1!").arg(path),
                         VdErrorWarning);
    }
    return false;
}
