/*
 * Changes the Windows access list of one named object through WinAccessRights. The grant, set and
 * deny calls go through applyAccess into AddAceToObjectsSecurityDescriptor, which reads the
 * current list, merges one entry into it and writes the result back. setProtectedAccess builds a
 * new list without reading the old one, and deleteAllAce puts a NULL list in its place. A failing
 * step leaves its name and error code in m_lastError, which a later success does not clear, so
 * lastError() is worth reading only right after a failure.
 */
#include "VdAccessControl.h"

#include "VdEngineLogging.h"
#include "WinAccessRights.h"

namespace {
constexpr quint32 kInvalidParameter = 87;
constexpr quint32 kInvalidSid = 1337;
}

const QStringList& WellKnownSids()
{
    // Callers hold bare positions in this list, as VdPermissionSteps does with 1, 6, 7 and 9, so
    // entries may not be reordered or removed; dropping the repeated S-1-5-18 at the end would
    // make index 9 invalid.
    static const QStringList sids = {
        QStringLiteral("S-1-0-0"),      QStringLiteral("S-1-1-0"),      QStringLiteral("S-1-5-3"),
        QStringLiteral("S-1-5-6"),      QStringLiteral("S-1-5-13"),     QStringLiteral("S-1-5-18"),
        QStringLiteral("S-1-5-32-544"), QStringLiteral("S-1-5-32-545"), QStringLiteral("S-1-5-32-546"),
        QStringLiteral("S-1-5-18"),
    };
    return sids;
}

VdAccessControl::VdAccessControl(const QString& name, int objectType)
    : m_objectType(objectType)
    , m_objectName(name)
{
}

void VdAccessControl::setLastError(const char* step, quint32 code)
{
    m_lastError = QStringLiteral("%1 Error: %2").arg(QLatin1String(step)).arg(code);
    qCDebug(lcVdEngine) << "Access rights of" << m_objectName << ":" << m_lastError;
}

quint32 VdAccessControl::toAccessMask(int flags)
{
    // Flags are tested one by one and unknown bits are ignored: Read | Execute (1 + 4 = 5) gives
    // GenericRead plus GenericExecute, and 0 gives an empty mask.
    quint32 mask = 0;
    if (flags & Read)
        mask += WinAccessRights::GenericRead;
    if (flags & Write)
        mask += WinAccessRights::GenericWrite;
    if (flags & Execute)
        mask += WinAccessRights::GenericExecute;
    if (flags & All)
        mask += WinAccessRights::GenericAll;
    if (flags & Delete)
        mask += WinAccessRights::Delete;
    return mask;
}

quint32 VdAccessControl::AddAceToObjectsSecurityDescriptor(const QString& name, int objectType, int sidIndex,
                                                           int trusteeForm, quint32 accessMask,
                                                           int accessMode, int inheritance)
{
    Q_UNUSED(trusteeForm)   // always a SID
    const QStringList& sids = WellKnownSids();
    // The range test has to stand before sids.at(), which may not be called with an index outside
    // the list.
    if (sidIndex < 0 || sidIndex >= sids.size() || !WinAccessRights::isValidSid(sids.at(sidIndex))) {
        setLastError("ConvertStringSidToSid", kInvalidSid);
        return kInvalidParameter;
    }
    if (name.isEmpty()) {
        setLastError("AddAceToObjectsSecurityDescriptor", kInvalidParameter);
        return kInvalidParameter;
    }
    WinAccessRights::Dacl current;
    if (const int rc = WinAccessRights::dacl(name, objectType, current)) {
        setLastError("GetNamedSecurityInfo", quint32(rc));
        return quint32(rc);
    }
    WinAccessRights::Entry entry;
    entry.mask = accessMask;
    // Only the two inherit bits get through; InheritAll (3) sets both, 0 makes the entry apply to
    // the object alone.
    entry.flags = inheritance & (WinAccessRights::ObjectInherit | WinAccessRights::ContainerInherit);
    entry.sid = sids.at(sidIndex);
    // NotUsedAccess (0) and values above RevokeAccess (4) stop here, before anything is written.
    if (accessMode < GrantAccess || accessMode > RevokeAccess) {
        setLastError("SetEntriesInAcl", kInvalidParameter);
        return kInvalidParameter;
    }
    const WinAccessRights::Dacl next = WinAccessRights::merged(current, entry, accessMode);
    if (const int rc = WinAccessRights::setDacl(name, objectType, next)) {
        setLastError("SetNamedSecurityInfo", quint32(rc));
        return quint32(rc);
    }
    return 0;
}

bool VdAccessControl::applyAccess(int sidIndex, int flags, int accessMode, int inheritance)
{
    return AddAceToObjectsSecurityDescriptor(m_objectName, m_objectType, sidIndex, m_trusteeForm,
                                             toAccessMask(flags), accessMode, inheritance)
           == 0;
}

bool VdAccessControl::grantAccess(int sidIndex, int flags, int inheritance)
{
    return applyAccess(sidIndex, flags, GrantAccess, inheritance);
}

bool VdAccessControl::setAccess(int sidIndex, int flags, int inheritance)
{
    return applyAccess(sidIndex, flags, SetAccess, inheritance);
}

bool VdAccessControl::denyAccess(int sidIndex, int flags, int inheritance)
{
    return applyAccess(sidIndex, flags, DenyAccess, inheritance);
}

bool VdAccessControl::removeAccess(int sidIndex)
{
    // The revoke runs only if the first call succeeded; each call reads and writes the object's
    // list on its own, so a failed revoke leaves the result of the set in place.
    return applyAccess(sidIndex, Read, SetAccess, InheritAll)
           && applyAccess(sidIndex, Read, RevokeAccess, InheritAll);
}

bool VdAccessControl::setProtectedAccess(const QList<QPair<int, int>>& rights, int inheritance)
{
    const QStringList& sids = WellKnownSids();
    // The object's list is not touched until every entry has been checked and merged, so a bad SID
    // index in the middle of rights changes nothing.
    WinAccessRights::Dacl dacl;
    dacl.isProtected = true;
    for (const auto& right : rights) {
        if (right.first < 0 || right.first >= sids.size() || !WinAccessRights::isValidSid(sids.at(right.first))) {
            setLastError("ConvertStringSidToSid", kInvalidSid);
            return false;
        }
        WinAccessRights::Entry entry;
        entry.mask = toAccessMask(right.second);
        entry.flags = inheritance & (WinAccessRights::ObjectInherit | WinAccessRights::ContainerInherit);
        entry.sid = sids.at(right.first);
        dacl = WinAccessRights::merged(dacl, entry, GrantAccess);
    }
    if (m_objectName.isEmpty()) {
        setLastError("setProtectedAccess", kInvalidParameter);
        return false;
    }
    if (const int rc = WinAccessRights::setDacl(m_objectName, m_objectType, dacl)) {
        setLastError("SetNamedSecurityInfo", quint32(rc));
        return false;
    }
    return true;
}

bool VdAccessControl::deleteAllAce()
{
    WinAccessRights::Dacl current;
    if (const int rc = WinAccessRights::dacl(m_objectName, m_objectType, current)) {
        // The object's list could not be read, so it was not removed either.
        setLastError("deleteAllAce -> GetNamedSecurityInfoA", quint32(rc));
        return true;
    }
    if (current.isNull)
        return false;
    WinAccessRights::Dacl none;
    none.isNull = true;
    if (const int rc = WinAccessRights::setDacl(m_objectName, m_objectType, none)) {
        setLastError("SetNamedSecurityInfo", quint32(rc));
        return true;
    }
    return false;
}
