#pragma once
// The recursive walk of a folder tree.

#include "SyncTypes.h"

namespace Sync {

// Offers every directory and regular file below `root` (not the root itself)
// to `callback`, a folder before its contents. Callback result skip_subtree
// keeps the walk out of that folder, stop ends the walk. Other entries
// (links whose target is missing, devices, sockets) are passed over and the
// walk goes on. Linked folders are offered but not entered.
//
// A root that is not an existing directory, or no callback, does nothing.
// A root that cannot be opened throws permission (or returns false with
// `no_throw`). A failure at one entry, including a folder that cannot be
// opened, leaves out that entry and its subtree and the walk goes on; when a
// folder cannot be read any further, the walk goes on in its parent.
bool walk_recursive(const String& root, const WalkCallback& callback, bool no_throw);

} // namespace Sync
