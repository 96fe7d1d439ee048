#pragma once
// Base of the Sync namespace's exceptions. The message is wide text; what()
// only points to it.

#include "SyncTypes.h"

#include <exception>

namespace Sync {

class Exception : public std::exception
{
public:
    explicit Exception(String message);
    ~Exception() override;

    // Always "Exception message is stored in message()!".
    const char* what() const noexcept override;
    virtual String message() const;

private:
    String m_message;
};

} // namespace Sync
