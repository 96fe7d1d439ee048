#pragma once
// What a step of the installation engine reports to: the progress line and
// detail log, and the error handler. The process pages implement it; a step
// knows only this interface, never the page that runs it. Both operations
// may be called from any thread.

#include "VdSetupTypes.h"

#include <QString>

class VdStepSink
{
public:
    virtual ~VdStepSink() = default;

    // Shows a progress line (current-action line and detail log).
    virtual void asyncDisplayInfo(const QString& text, VdOutputMessageType type = VdOutputPlain) = 0;
    // Hands an error to the error handler at the given level.
    virtual void asyncError(const QString& text, VdErrorLevel level) = 0;
};
