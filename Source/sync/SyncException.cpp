/*
 * Keeps the wide message in the object and returns it by copy from message(), while what() returns
 * a fixed narrow text.
 */
#include "SyncException.h"

#include <utility>

namespace Sync {

Exception::Exception(String message)
    : m_message(std::move(message))
{
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    return "Exception message is stored in message()!";
}

String Exception::message() const
{
    return m_message;
}

} // namespace Sync
