#pragma once
// The network calls of the Windows API the setup makes on the local machine
// (NetShareAdd, NetShareDel, NetShareGetInfo, NetGetJoinInformation), with
// their result codes, over the hosted machine's share table (WinShares) and
// its state file.
//
// Domain membership is a fact of the state file: "System/Domain" names the
// domain the machine is joined to, otherwise it is in the workgroup
// "System/Workgroup" (default "WORKGROUP"). "System/JoinInformationError"
// holds a Windows error code with which the join query fails (a machine
// whose domain controller does not answer).

#include <QString>

class WinNetApi
{
public:
    // SHARE_INFO_2.
    struct ShareInfo2
    {
        QString netName;
        quint32 type = 0;            // STYPE_DISKTREE
        QString remark;
        quint32 permissions = 0;
        qint32 maxUses = -1;
        quint32 currentUses = 0;
        QString path;
        QString password;
    };

    // Parameter numbers reported in parmErr for 87.
    enum ParmNum { NetNameParm = 1, TypeParm = 3, PathParm = 8 };

    // 0, 5 (no administrator rights), 87 with *parmErr (empty name, a type
    // other than a disk share, a path that is not an absolute drive path),
    // 123 (invalid name), 2116 (folder missing), 2118 (name taken), 29 (the
    // share table could not be written).
    static int shareAdd(const ShareInfo2& info, quint32* parmErr = nullptr);
    // 0, 5, 87 (empty name), 2310 (no such share), 29.
    static int shareDel(const QString& netName);
    // NetShareGetInfo at level 0: 0 or 2310.
    static int shareGetInfo0(const QString& netName);

    enum JoinStatus { UnknownStatus = 0, Unjoined = 1, WorkgroupName = 2, DomainName = 3 };
    // 0 with the status and the domain or workgroup name, else the error code.
    static int getJoinInformation(QString& name, int& status);
};
