#include "WinStandardTools.h"

#include "WinActiveXRegistrar.h"
#include "WinDotNetInstaller.h"

void WinStandardTools::registerAll()
{
    WinActiveXRegistrar::registerTool();
    WinDotNetInstaller::registerTool();
}
