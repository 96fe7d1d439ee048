/*
 * Plain int constants that carry the numbers Windows itself uses, FileNotFound being 2 like
 * ERROR_FILE_NOT_FOUND; the values from 2116 on come from its network management range, so none of
 * them may be renumbered.
 */
#pragma once
// The Windows error codes the hosted machine and its callers report.

namespace WinError {
constexpr int FileNotFound = 2;
constexpr int AccessDenied = 5;
constexpr int NotEnoughMemory = 8;
constexpr int WriteFault = 29;
constexpr int ReadFault = 30;
constexpr int InvalidParameter = 87;
constexpr int InvalidName = 123;
constexpr int InvalidLevel = 124;
constexpr int ServiceRequestTimeout = 1053;
constexpr int ServiceAlreadyRunning = 1056;
constexpr int ServiceDoesNotExist = 1060;
constexpr int ServiceNotActive = 1062;
constexpr int ProcessAborted = 1067;
constexpr int ServiceExists = 1073;
constexpr int InvalidSid = 1337;
constexpr int UnknownDevDir = 2116;
constexpr int RedirectedPath = 2117;
constexpr int DuplicateShare = 2118;
constexpr int NetNameNotFound = 2310;
}
