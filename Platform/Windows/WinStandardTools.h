#pragma once
// Registers the stand-ins of the Windows programs the setup starts (see
// WinProcess) and of the service programs that really run on the host (see
// WinServices) — once at the program's start, and in tests that start them.

class WinStandardTools
{
public:
    static void registerAll();
};
