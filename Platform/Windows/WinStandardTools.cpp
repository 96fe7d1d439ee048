/*
 * Registers the tools and service programs by calling each one's own registration in turn; it
 * keeps no state itself.
 */
#include "WinStandardTools.h"

#include "WinActiveXRegistrar.h"
#include "WinDotNetInstaller.h"
#include "WinFirebirdServer.h"
#include "WinFirebirdServiceInstaller.h"
#include "WinMsiExec.h"

void WinStandardTools::registerAll()
{
    WinActiveXRegistrar::registerTool();
    WinDotNetInstaller::registerTool();
    WinFirebirdServiceInstaller::registerTool();
    WinMsiExec::registerTool();
    WinFirebirdServer::registerPrograms();
}
