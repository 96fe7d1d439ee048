#pragma once
// A step of a synchronisation that failed: the operation (Sync::Operation)
// and a copy of the file-system failure that caused it. The message is the
// operation's name. Handed to the synchroniser's error handler by value.

#include "SyncFilesystemException.h"

namespace Sync {
namespace Exceptions {

class Synchronisation : public Sync::Exception
{
public:
    Synchronisation(int operation, Filesystem cause);
    ~Synchronisation() override;

    int operation() const { return m_operation; }
    const Filesystem& cause() const { return m_cause; }

private:
    int m_operation;
    Filesystem m_cause;
};

} // namespace Exceptions
} // namespace Sync
