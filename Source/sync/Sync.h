#pragma once
// The Sync namespace: the directory-tree synchroniser (see SyncTypes.h for
// how it treats paths).

#include "SyncConfiguration.h"
#include "SyncException.h"
#include "SyncFilesystemException.h"
#include "SyncFilter.h"
#include "SyncInvalidSuffixException.h"
#include "SyncPathFunctions.h"
#include "SyncSynchronisationException.h"
#include "SyncSynchroniser.h"
#include "SyncTypes.h"
#include "SyncWalk.h"
