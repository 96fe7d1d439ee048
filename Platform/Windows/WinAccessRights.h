#pragma once
// Access-control lists and owners of the hosted machine's files, folders and
// shares. Windows keeps them in the objects' security descriptors; the hosted
// machine keeps them in its state file (machine.ini):
//
//   [Security]  "File:<Windows path>" or "Share:<name>" = the object's DACL
//   [Owners]    "<Windows path>" = owner SID
//
// A DACL is written as "D:NULL" (a NULL DACL: no access control) or "D:"
// followed by entries "(A|D;<flags>;0x<mask>;;;<SID>)", flags being any of
// "OI" (objects inherit), "CI" (containers inherit) and "ID" (inherited).
// "D:P" marks a protected DACL: it takes no entries from the parent, so it
// holds explicit entries only.
// An object without a record has the machine's default DACL: for files and
// folders Administrators and the local system with full access and Users
// with read and execute, all inherited; for shares Everyone with read.
//
// Results are Windows error codes (0 = success).

#include <QList>
#include <QString>

class WinAccessRights
{
public:
    enum ObjectType { FileObject = 1, ShareObject = 5 };        // SE_OBJECT_TYPE
    enum AccessMode { GrantAccess = 1, SetAccess = 2, DenyAccess = 3, RevokeAccess = 4 };

    static constexpr quint32 GenericRead = 0x80000000u;
    static constexpr quint32 GenericWrite = 0x40000000u;
    static constexpr quint32 GenericExecute = 0x20000000u;
    static constexpr quint32 GenericAll = 0x10000000u;
    static constexpr quint32 Delete = 0x00010000u;

    static constexpr int ObjectInherit = 0x1;
    static constexpr int ContainerInherit = 0x2;
    static constexpr int Inherited = 0x10;

    struct Entry
    {
        bool allow = true;
        quint32 mask = 0;
        int flags = 0;          // ObjectInherit | ContainerInherit | Inherited
        QString sid;
        bool operator==(const Entry& o) const
        {
            return allow == o.allow && mask == o.mask && flags == o.flags && sid == o.sid;
        }
    };
    struct Dacl
    {
        bool isNull = false;    // a NULL DACL: everyone has full access
        bool isProtected = false;   // SE_DACL_PROTECTED: inheritance from the parent cut
        QList<Entry> entries;   // deny entries before allow entries
    };

    // A SID string "S-1-<authority>-<sub>..." (what ConvertStringSidToSid
    // accepts in its numeric form).
    static bool isValidSid(const QString& sid);

    // The object's DACL (GetNamedSecurityInfo). 2 for a missing file or
    // folder, 2310 for a missing share, 87 for an empty name or unknown type.
    static int dacl(const QString& name, int objectType, Dacl& result);
    // Replaces the object's DACL (SetNamedSecurityInfo, with
    // PROTECTED_DACL_SECURITY_INFORMATION for a protected one, whose
    // inherited entries are dropped); 29 when the state file cannot be
    // written.
    static int setDacl(const QString& name, int objectType, const Dacl& dacl);

    // One explicit entry merged into a DACL as SetEntriesInAcl does: grant adds
    // the rights to the trustee's explicit allow entry of the same
    // inheritance, set replaces the trustee's explicit entries by one allow
    // entry, deny adds a deny entry, revoke removes the trustee's explicit
    // entries. Inherited entries and the protection stay. A NULL DACL starts
    // empty.
    static Dacl merged(const Dacl& current, const Entry& entry, int accessMode);

    // Forgets the record of an object (a share that was deleted or created anew).
    static void forget(const QString& name, int objectType);
    // Forgets the access lists and owners of a deleted folder or file and of
    // everything that was below it.
    static void forgetTree(const QString& path);

    // Owner of a file or folder (SID); the Administrators when not recorded.
    static QString owner(const QString& path);
    // 2 for a missing file, 1337 for an invalid SID, 29 when not written.
    static int setOwner(const QString& path, const QString& sid);

    static QString toText(const Dacl& dacl);
    static bool fromText(const QString& text, Dacl& dacl);
};
