/*
 * Pairs a fixed message with the refused suffix, which is kept exactly as it was passed.
 */
#include "SyncInvalidSuffixException.h"

#include <utility>

namespace Sync {
namespace Exceptions {

InvalidSuffix::InvalidSuffix(String suffix)
    : Sync::Exception(u"Invalid file suffix.")
    , m_suffix(std::move(suffix))
{
}

InvalidSuffix::~InvalidSuffix() = default;

} // namespace Exceptions
} // namespace Sync
