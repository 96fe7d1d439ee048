#include "SyncHostedFiles.h"

#include "WinFileSystem.h"
#include "WinLinks.h"
#include "WinPath.h"

#include <QString>

#include <boost/filesystem/operations.hpp>

namespace Sync {
namespace detail {

namespace {

QString windowsPath(const boost::filesystem::path& hostPath)
{
    return WinPath::toWindows(QString::fromStdString(hostPath.string()));
}

} // namespace

bool is_in_use(const boost::filesystem::path& hostPath)
{
    return WinFileSystem::isInUse(windowsPath(hostPath));
}

boost::filesystem::path in_use_below(const boost::filesystem::path& hostPath)
{
    namespace fs = boost::filesystem;
    boost::system::error_code ec;
    // A single file is tested directly, because the directory iterator below needs a folder;
    // symlink_status does not follow links.
    if (fs::is_regular_file(fs::symlink_status(hostPath, ec)))
        return is_in_use(hostPath) ? hostPath : fs::path();
    fs::recursive_directory_iterator it(hostPath, ec);
    const fs::recursive_directory_iterator end;
    while (!ec && it != end) {
        if (fs::is_regular_file(it->symlink_status(ec)) && is_in_use(it->path()))
            return it->path();
        it.increment(ec);
    }
    return fs::path();
}

void carry_in_use_mark(const boost::filesystem::path& from, const boost::filesystem::path& to)
{
    const QString winFrom = windowsPath(from);
    // Without a mark on the old name nothing is written, so the state of the new name stays as it
    // is.
    if (!WinFileSystem::isInUse(winFrom))
        return;
    WinFileSystem::setInUse(winFrom, false);
    WinFileSystem::setInUse(windowsPath(to), true);
}

boost::filesystem::path link_below(const boost::filesystem::path& base, const boost::filesystem::path& hostPath)
{
    const QString link = WinLinks::linkBelow(windowsPath(base), windowsPath(hostPath));
    return link.isEmpty() ? boost::filesystem::path() : boost::filesystem::path(WinPath::toHost(link).toStdString());
}

} // namespace detail
} // namespace Sync
