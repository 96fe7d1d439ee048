/*
 * Computes a base port for each service from the instance number and searches upwards from it for
 * two free ports.
 */
#include "VdServicePorts.h"

#include "VdEngineLogging.h"
#include "VdSettings.h"

int VdServicePorts::mobileAgentBase(int instance)
{
    return instance * 100 + 15058;
}

int VdServicePorts::textControlServerBase(int instance, int offset)
{
    return instance * 100 + 15054 + offset;
}

int VdServicePorts::searchPair(VdSettings* settings, int base, int& first, int& second)
{
    first = base;
    if (settings->findFreePort(first, 0) < 0) {
        qCWarning(lcVdEngine) << "No free port from" << base;
        second = first;
        return -1;
    }
    second = first;
    if (settings->findFreePort(second, first) < 0) {
        qCWarning(lcVdEngine) << "No free port above" << first;
        return -1;
    }
    // At least 1 on success, as second lies above first: base 15058 with 15058 taken and the next
    // two free gives 15059, 15060 and 2.
    return second - base;
}
