#pragma once
// Drives of the hosted machine. Byte counts are 64-bit.

#include <QString>

// The drive root of a Windows path: "C:\\" for "c:\\x\\y" (upper-case
// letter), "\\\\HOST\\Share\\" for a UNC path; equal roots mean one drive.
// Empty for a path without a root.
QString VdGetRootNameQ(const QString& path);
// Bytes available to the user, size of the drive and bytes free; false (and
// the counts 0) when the root cannot be mapped.
bool VdGetDiskFreeSpace(const QString& root, quint64& available, quint64& total, quint64& free);
// The bytes available on the drive of `path`; -1 when unknown.
qint64 VdGetAvaliableSizeFromDeviceQ(const QString& path);
// "512 Bytes", "1.50 KB", "2 GB" ... (units of 1024) with `decimals` places
// after the point for the units above bytes.
QString BytesToReadableFormat(qint64 bytes, int decimals);
