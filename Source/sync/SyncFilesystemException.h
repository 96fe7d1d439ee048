#pragma once
// A failure of a path or file function: the code (Sync::ErrorCode), the path
// concerned and, for copy and rename, the destination as second path. The
// message is the code's name.

#include "SyncException.h"

namespace Sync {
namespace Exceptions {

class Filesystem : public Sync::Exception
{
public:
    Filesystem(int code, String path, String secondPath = String());
    ~Filesystem() override;

    int code() const { return m_code; }
    const String& path() const { return m_path; }
    const String& second_path() const { return m_secondPath; }

private:
    int m_code;
    String m_path;
    String m_secondPath;
};

} // namespace Exceptions

Exceptions::Filesystem make_filesystem_error(int code, const String& path, const String& secondPath = String());

} // namespace Sync
