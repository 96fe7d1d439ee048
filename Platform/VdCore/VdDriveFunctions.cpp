/*
 * Answers questions about drives by reducing a path to its root and asking WinDrives about that
 * root, and formats byte counts as text.
 */
#include "VdDriveFunctions.h"

#include "WinDrives.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <limits>

QString VdGetRootNameQ(const QString& path)
{
    if (!WinPath::isAbsolute(path))
        return QString();
    QString root = WinPath::root(WinPath::clean(path));
    // Only a drive letter is raised; a UNC root keeps its case.
    if (root.size() >= 2 && root.at(1) == QLatin1Char(':'))
        root[0] = root.at(0).toUpper();
    return root;
}

bool VdGetDiskFreeSpace(const QString& root, quint64& available, quint64& total, quint64& free)
{
    available = total = free = 0;
    if (!WinDrives::freeSpace(root, available, total, free)) {
        // Cleared again in case the failed call had written some counts.
        available = total = free = 0;
        return false;
    }
    return true;
}

qint64 VdGetAvaliableSizeFromDeviceQ(const QString& path)
{
    quint64 available = 0;
    quint64 total = 0;
    quint64 free = 0;
    if (!VdGetDiskFreeSpace(VdGetRootNameQ(path), available, total, free))
        return -1;
    // A larger count would turn negative in the cast and look like the error value; 0 is a real
    // result.
    return qint64(qMin<quint64>(available, quint64(std::numeric_limits<qint64>::max())));
}

QString BytesToReadableFormat(qint64 bytes, int decimals)
{
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    const bool negative = bytes < 0;
    // Magnitude as unsigned, so the smallest qint64 has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(bytes) : quint64(bytes);
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (magnitude < 1024)
        return sign + QCoreApplication::translate("VdDriveFunctions", "%1 Bytes").arg(magnitude);
    double value = double(magnitude);
    int unit = -1;
    // 1536 is divided once and gives "1.50 KB" with two decimals. The largest magnitude, 2^63,
    // stops at 8 EB, the last unit.
    while (value >= 1024.0 && unit < 5) {
        value /= 1024.0;
        ++unit;
    }
    return sign + QString::number(value, 'f', qBound(0, decimals, 6)) + QLatin1Char(' ')
           + QLatin1String(units[unit]);
}
