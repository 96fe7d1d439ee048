#pragma once
// Ports of the suite's services that listen on TCP: two neighbouring free
// ports from a base that depends on the installation's instance only.

class VdSettings;

class VdServicePorts
{
public:
    // instance × 100 + 15058.
    static int mobileAgentBase(int instance);
    // instance × 100 + 15054 + offset.
    static int textControlServerBase(int instance, int offset);

    // first: the first port from `base` up on which a TCP server can listen;
    // second: the next such port above first. Returns the number of ports
    // skipped by both searches together (second − base), or -1 when no free
    // port was found for one of them (the port that was not found keeps its
    // start value: base for first, first for second).
    static int searchPair(VdSettings* settings, int base, int& first, int& second);
};
