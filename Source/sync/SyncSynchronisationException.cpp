/*
 * Takes its message from operation_name(operation) and moves the cause, already a copy, into the
 * object.
 */
#include "SyncSynchronisationException.h"

#include <utility>

namespace Sync {
namespace Exceptions {

Synchronisation::Synchronisation(int operation, Filesystem cause)
    : Sync::Exception(operation_name(operation))
    , m_operation(operation)
    , m_cause(std::move(cause))
{
}

Synchronisation::~Synchronisation() = default;

} // namespace Exceptions
} // namespace Sync
