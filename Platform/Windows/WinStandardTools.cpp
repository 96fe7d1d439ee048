#include "WinStandardTools.h"

#include "WinDotNetInstaller.h"

void WinStandardTools::registerAll()
{
    WinDotNetInstaller::registerTool();
}
