/*
 * Turns access lists into short strings that tests can compare directly. explicitEntries() and
 * entry() share one format, so an expected entry can be built from a SID and a mask and matched
 * with what the machine returns. Errors and a null list become marker strings, so they show up in
 * a failed comparison.
 */
#pragma once
// Readable forms of the access lists of the hosted machine, for the tests of
// shares and folder rights.

#include "WinAccessRights.h"

#include <QString>
#include <QStringList>

namespace VdTestAccessRights {

const QString kEveryone = QStringLiteral("S-1-1-0");
const QString kSystem = QStringLiteral("S-1-5-18");
const QString kAdmins = QStringLiteral("S-1-5-32-544");
const QString kUsers = QStringLiteral("S-1-5-32-545");

inline QString daclText(const QString& name, int type = WinAccessRights::FileObject)
{
    WinAccessRights::Dacl d;
    if (WinAccessRights::dacl(name, type, d) != 0)
        return QStringLiteral("<error>");
    return WinAccessRights::toText(d);
}

// The explicit entries only, as "A:<sid>:<mask hex>" in order.
inline QStringList explicitEntries(const QString& name, int type = WinAccessRights::FileObject)
{
    WinAccessRights::Dacl d;
    QStringList out;
    if (WinAccessRights::dacl(name, type, d) != 0)
        return {QStringLiteral("<error>")};
    // A null list is not the same as an empty one, which returns no strings at all.
    if (d.isNull)
        return {QStringLiteral("NULL")};
    for (const auto& e : d.entries)
        if (!(e.flags & WinAccessRights::Inherited))
            out << QStringLiteral("%1:%2:%3").arg(e.allow ? "A" : "D", e.sid).arg(e.mask, 0, 16);
    return out;
}

inline QString entry(const QString& sid, quint32 mask, bool allow = true)
{
    // The mask is hexadecimal without padding: kEveryone with 0x1f01ff gives "A:S-1-1-0:1f01ff".
    return QStringLiteral("%1:%2:%3").arg(allow ? "A" : "D", sid).arg(mask, 0, 16);
}

constexpr quint32 GR = WinAccessRights::GenericRead;
constexpr quint32 GX = WinAccessRights::GenericExecute;
constexpr quint32 GW = WinAccessRights::GenericWrite;
constexpr quint32 GA = WinAccessRights::GenericAll;

} // namespace VdTestAccessRights
