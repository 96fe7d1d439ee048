#pragma once
// A file suffix the filter refuses (one containing "."), with the message
// "Invalid file suffix.".

#include "SyncException.h"

namespace Sync {
namespace Exceptions {

class InvalidSuffix : public Sync::Exception
{
public:
    explicit InvalidSuffix(String suffix);
    ~InvalidSuffix() override;

    const String& suffix() const { return m_suffix; }

private:
    String m_suffix;
};

} // namespace Exceptions
} // namespace Sync
