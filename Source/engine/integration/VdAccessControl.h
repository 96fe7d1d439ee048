#pragma once
// Access rights of one named object (a folder or a share): explicit access
// entries merged into its access list, or the list removed altogether.
// Principals are named by their index into WellKnownSids().

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The well-known SIDs by index: 0 nobody, 1 Everyone, 2 batch logons,
// 3 service logons, 4 terminal-server users, 5 local system,
// 6 Administrators, 7 Users, 8 Guests, 9 local system (same SID as 5).
const QStringList& WellKnownSids();

class VdAccessControl
{
public:
    // SE_OBJECT_TYPE values used here.
    enum ObjectType { SeFileObject = 1, SeLmShare = 5 };
    // ACCESS_MODE values.
    enum AccessMode { NotUsedAccess = 0, GrantAccess = 1, SetAccess = 2, DenyAccess = 3, RevokeAccess = 4 };
    // Access flags, combinable.
    enum AccessFlag { Read = 1, Write = 2, Execute = 4, All = 8, Delete = 16 };
    // OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE.
    static constexpr int InheritAll = 3;

    VdAccessControl(const QString& name, int objectType);

    // 0 on success, else a Windows error code; lastError() tells the step.
    quint32 AddAceToObjectsSecurityDescriptor(const QString& name, int objectType, int sidIndex,
                                              int trusteeForm, quint32 accessMask, int accessMode,
                                              int inheritance);

    bool grantAccess(int sidIndex, int flags, int inheritance);
    bool setAccess(int sidIndex, int flags, int inheritance);
    bool denyAccess(int sidIndex, int flags, int inheritance);
    bool applyAccess(int sidIndex, int flags, int accessMode, int inheritance);
    // Sets read access, then revokes every explicit entry of the principal.
    bool removeAccess(int sidIndex);
    // Replaces the object's access list, in one step, by a protected list
    // (nothing inherited from the parent) that holds exactly these explicit
    // allow entries: principal (SID index) and access flags, each with the
    // inheritance given. On failure the object keeps the list it had.
    bool setProtectedAccess(const QList<QPair<int, int>>& rights, int inheritance);
    // Replaces the object's access list by a NULL list (no access control).
    // True when that could NOT be done; false on success and when the object
    // has a NULL list already.
    bool deleteAllAce();

    static quint32 toAccessMask(int flags);

    QString lastError() const { return m_lastError; }
    const QString& objectName() const { return m_objectName; }
    int objectType() const { return m_objectType; }

private:
    void setLastError(const char* step, quint32 code);

    QString m_lastError;
    int m_trusteeForm = 0;   // TRUSTEE_IS_SID
    int m_objectType;
    QString m_objectName;
};
