/*
 * Builds file-system failures: the message comes from error_code_name(code), and
 * make_filesystem_error copies both paths into an object that its caller must throw itself.
 */
#include "SyncFilesystemException.h"

#include <utility>

namespace Sync {
namespace Exceptions {

Filesystem::Filesystem(int code, String path, String secondPath)
    : Sync::Exception(error_code_name(code))
    , m_code(code)
    , m_path(std::move(path))
    , m_secondPath(std::move(secondPath))
{
}

Filesystem::~Filesystem() = default;

} // namespace Exceptions

Exceptions::Filesystem make_filesystem_error(int code, const String& path, const String& secondPath)
{
    return Exceptions::Filesystem(code, path, secondPath);
}

} // namespace Sync
