// Network shares and access rights on the hosted machine: access entries of
// folders and shares, share creation under a free name, deletion and domain
// membership.

#include "VdAccessControl.h"
#include "VdDialogService.h"
#include "VdNetworkShares.h"
#include "VdTestMain.h"
#include "VdTestSystemRoot.h"
#include "WinAccessRights.h"
#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinShares.h"
#include "WinSystem.h"

#include <QtTest>
#include <memory>
#include <stdexcept>

#include "VdTestAccessRights.h"
#include "VdTestDialogs.h"

using namespace VdTestAccessRights;
using Rights = QList<QPair<int, int>>;   // SID index, access flags
using VdTestDialogs::shownTexts;

// Runs VdAccessControl and the share functions against a hosted machine that is rebuilt for each
// test and data row, then reads the resulting lists, shares and dialog boxes back to compare them.
// Access tests open a VdAccessControl for a path or share name, change its list by SID index and
// flags, and check the outcome as text. Share tests seed WinShares first, so that name clashes and
// untouched neighbours become visible. The machine and the dialog service are shared state: init
// prepares both before a row, and cleanup drops the machine after it.
class TestShares : public QObject
{
    Q_OBJECT

    std::unique_ptr<VdTestSystemRoot> m_root;

private Q_SLOTS:
    // QtTest calls this before each data row as well as before each plain test. A QVERIFY that
    // fails here keeps the row from running on a half-prepared machine.
    void init()
    {
        m_root = std::make_unique<VdTestSystemRoot>();
        // The dialog service is a singleton that outlives the root. Boxes recorded by an earlier
        // row would otherwise fail the tests that expect none.
        VdDialogService::instance().clear();
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Suite\\Program")));
        QVERIFY(WinFileSystem::createDirectory(QStringLiteral("C:\\Other")));
    }
    // Drops the machine before the next init. Assignment alone would construct the new root while
    // the old one still exists, because make_unique runs before the old pointer is released.
    void cleanup() { m_root.reset(); }

    // -- access entries -----------------------------------------------------

    void accessMask_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<quint32>("mask");
        QTest::newRow("read") << 1 << GR;
        // Flags are bits that are translated one by one: 5 is 1 | 4, so it yields GR for the 1 and
        // GX for the 4.
        QTest::newRow("read+execute") << 5 << (GR | GX);
        QTest::newRow("write") << 2 << GW;
        // Full access is a bit of its own, not the sum of the read, write and execute flags.
        QTest::newRow("all") << 8 << GA;
        // Windows has no generic bit for deleting, so this flag maps to the standard DELETE right.
        QTest::newRow("delete") << 16 << quint32(0x10000);
        QTest::newRow("none") << 0 << quint32(0);
    }
    void accessMask()
    {
        QFETCH(int, flags);
        QFETCH(quint32, mask);
        QCOMPARE(VdAccessControl::toAccessMask(flags), mask);
    }

    // Pins positions in the SID list, because callers name a trustee by its index. Reordering the
    // list would silently give rights to a different group.
    void wellKnownSids()
    {
        const QStringList& s = WellKnownSids();
        QCOMPARE(s.size(), 10);
        QCOMPARE(s.at(1), kEveryone);
        QCOMPARE(s.at(6), kAdmins);
        QCOMPARE(s.at(7), kUsers);
        QCOMPARE(s.at(9), kSystem);
    }

    // Each access mode applied to a folder that already has an explicit
    // Everyone read entry and an explicit Users deny-write entry.
    void accessModes_data()
    {
        // The modes are 1 grant, 2 set, 3 deny and 4 revoke. In the sid column 1 is Everyone, 6
        // the Administrators and 7 the Users.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("sid");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("expected");
        const QString users = kUsers;
        // Execute (4) joins the read right Everyone already has, giving one entry with GR | GX
        // instead of a second entry beside it.
        QTest::newRow("grant adds to the trustee's entry")
            << 1 << 1 << 4 << QStringList{entry(users, GW, false), entry(kEveryone, GR | GX)};
        QTest::newRow("grant for a new trustee")
            << 1 << 6 << 8 << QStringList{entry(users, GW, false), entry(kEveryone, GR), entry(kAdmins, GA)};
        // Users starts with a deny entry only. Setting read drops that entry, and the new allow
        // entry lands behind the one of Everyone.
        QTest::newRow("set replaces allow and deny")
            << 2 << 7 << 1 << QStringList{entry(kEveryone, GR), entry(users, GR)};
        // The new deny entry lines up behind the existing deny entry but before the allow entries.
        // Everyone's read entry stays, so denying does not revoke.
        QTest::newRow("deny goes before the allow entries")
            << 3 << 1 << 2 << QStringList{entry(users, GW, false), entry(kEveryone, GW, false), entry(kEveryone, GR)};
        QTest::newRow("revoke removes the trustee's entries")
            << 4 << 1 << 1 << QStringList{entry(users, GW, false)};
    }
    void accessModes()
    {
        QFETCH(int, mode);
        QFETCH(int, sid);
        QFETCH(int, flags);
        QFETCH(QStringList, expected);
        const QString folder = QStringLiteral("C:\\Suite\\Program");
        VdAccessControl access(folder, VdAccessControl::SeFileObject);
        // deleteAllAce returns true on failure, the reverse of grantAccess and denyAccess, hence
        // the negation.
        QVERIFY(!access.deleteAllAce());
        QVERIFY(access.grantAccess(1, 1, 3));
        QVERIFY(access.denyAccess(7, 2, 3));
        // applyAccess takes the flags before the mode. The last argument, 3, makes the entry
        // inheritable by subfolders and files, which shows as OICI in the list text.
        QVERIFY2(access.applyAccess(sid, flags, mode, 3), qPrintable(access.lastError()));
        QCOMPARE(explicitEntries(folder), expected);
        QVERIFY(access.lastError().isEmpty());
    }

    // Granting keeps what the folder had: the machine's inherited entries
    // without a wipe, nothing but the new entry after deleteAllAce.
    void grantAfterWipe_data()
    {
        QTest::addColumn<bool>("wipe");
        QTest::addColumn<QString>("expected");
        // The explicit entry comes first; the three after it carry ID, the mark of entries
        // inherited from the parent.
        QTest::newRow("kept") << false
                              << QStringLiteral("D:(A;OICI;0x10000000;;;S-1-1-0)(A;OICIID;0x10000000;;;S-1-5-32-544)"
                                                "(A;OICIID;0x10000000;;;S-1-5-18)(A;OICIID;0xa0000000;;;S-1-5-32-545)");
        QTest::newRow("wiped") << true << QStringLiteral("D:(A;OICI;0x10000000;;;S-1-1-0)");
    }
    void grantAfterWipe()
    {
        QFETCH(bool, wipe);
        QFETCH(QString, expected);
        const QString folder = QStringLiteral("C:\\Suite\\Program");
        // A neighbour with rights of its own must not be touched.
        VdAccessControl other(QStringLiteral("C:\\Other"), VdAccessControl::SeFileObject);
        QVERIFY(other.grantAccess(8, 1, 3));
        const QString otherBefore = daclText(QStringLiteral("C:\\Other"));

        VdAccessControl access(folder, VdAccessControl::SeFileObject);
        if (wipe) {
            QVERIFY(!access.deleteAllAce());
            // A NULL list is not an empty one: Windows grants everyone full access when there is
            // no list, and nobody any access when the list is empty.
            QCOMPARE(daclText(folder), QStringLiteral("D:NULL"));
            QVERIFY(!access.deleteAllAce());   // already without a list
        }
        QVERIFY(access.grantAccess(1, 8, 3));
        QCOMPARE(daclText(folder), expected);
        // The lower-case spelling with a trailing backslash must reach the same folder's entry as
        // C:\Other does.
        QCOMPARE(daclText(QStringLiteral("c:\\other\\")), otherBefore);
    }

    // The entry that removeAccess takes away here is a deny entry, so removal is not limited to
    // granted rights. The Administrators' entry has to survive it.
    void removeAccess()
    {
        const QString folder = QStringLiteral("C:\\Suite\\Program");
        VdAccessControl access(folder, VdAccessControl::SeFileObject);
        QVERIFY(!access.deleteAllAce());
        QVERIFY(access.grantAccess(6, 8, 3));
        QVERIFY(access.denyAccess(1, 2, 3));
        QVERIFY(access.removeAccess(1));
        QCOMPARE(explicitEntries(folder), QStringList{entry(kAdmins, GA)});
    }

    void accessErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sid");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty name") << QString() << 1 << 1 << QStringLiteral("AddAceToObjectsSecurityDescriptor Error: 87");
        QTest::newRow("missing folder") << QStringLiteral("C:\\Nowhere") << 1 << 1 << QStringLiteral("GetNamedSecurityInfo Error: 2");
        QTest::newRow("missing share") << QStringLiteral("NoShare") << 5 << 1 << QStringLiteral("GetNamedSecurityInfo Error: 2310");
        // The SID list has ten entries, so the valid indexes are 0 to 9 and 10 is the first one
        // past the end.
        QTest::newRow("unknown SID index") << QStringLiteral("C:\\Other") << 1 << 10 << QStringLiteral("ConvertStringSidToSid Error: 1337");
    }
    void accessErrors()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, sid);
        QFETCH(QString, error);
        // For the unknown SID index this folder is the target itself, so the comparison also shows
        // that a failed grant leaves the list as it was.
        const QString before = daclText(QStringLiteral("C:\\Other"));
        VdAccessControl access(name, type);
        QVERIFY(!access.grantAccess(sid, 8, 3));
        QCOMPARE(access.lastError(), error);
        QCOMPARE(daclText(QStringLiteral("C:\\Other")), before);
    }

    // A protected list replaces whatever the folder had, inherited entries
    // included, in one step; later grants keep it protected.
    void protectedList_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<QString>("expected");   // after the list and a grant to Users
        QTest::addColumn<QString>("error");
        QTest::newRow("system and administrators")
            << QStringLiteral("C:\\Suite\\Program") << Rights{{9, 8}, {6, 8}}
            << QStringLiteral("D:P(A;OICI;0x10000000;;;S-1-5-18)(A;OICI;0x10000000;;;S-1-5-32-544)"
                              "(A;OICI;0x80000000;;;S-1-5-32-545)")
            << QString();
        QTest::newRow("empty") << QStringLiteral("C:\\Suite\\Program") << Rights{}
                               << QStringLiteral("D:P(A;OICI;0x80000000;;;S-1-5-32-545)") << QString();
        // The error names the Set call, whereas grantAccess on the same path fails in the Get
        // call: a protected list is written without reading the old one.
        QTest::newRow("missing folder") << QStringLiteral("C:\\Nowhere") << Rights{{9, 8}} << QString()
                                        << QStringLiteral("SetNamedSecurityInfo Error: 2");
        // The valid entry for index 9 comes before the bad one, so a list applied entry by entry
        // would already have changed the folder. The unchanged text proves that nothing was
        // written.
        QTest::newRow("unknown SID index") << QStringLiteral("C:\\Suite\\Program") << Rights{{9, 8}, {10, 8}}
                                           << QString() << QStringLiteral("ConvertStringSidToSid Error: 1337");
    }
    void protectedList()
    {
        QFETCH(QString, folder);
        // The Rights alias is needed here: written out, the comma in QPair<int, int> would split
        // the macro's arguments.
        QFETCH(Rights, rights);
        QFETCH(QString, expected);
        QFETCH(QString, error);
        const QString program = QStringLiteral("C:\\Suite\\Program");
        // Gives Everyone full access, which has to be gone from the expected lists afterwards.
        // Without it, a call that merged instead of replaced could keep this entry unnoticed.
        QVERIFY(VdAccessControl(program, VdAccessControl::SeFileObject).grantAccess(1, 8, 3));
        const QString before = daclText(program);
        VdAccessControl access(folder, VdAccessControl::SeFileObject);
        QCOMPARE(access.setProtectedAccess(rights, 3), error.isEmpty());
        QCOMPARE(access.lastError(), error);
        // The error rows leave the expected column empty; for them only the Program folder's
        // unchanged list counts.
        if (!error.isEmpty()) {
            QCOMPARE(daclText(program), before);
            return;
        }
        QVERIFY(access.grantAccess(7, 1, 3));
        QCOMPARE(daclText(folder), expected);
    }

    // A list that cannot be read is not removed either: deleteAllAce says so.
    void deleteAllAceOfMissingFolder()
    {
        // The return value is true because this call fails.
        VdAccessControl access(QStringLiteral("C:\\Nowhere"), VdAccessControl::SeFileObject);
        QVERIFY(access.deleteAllAce());
        QCOMPARE(access.lastError(), QStringLiteral("deleteAllAce -> GetNamedSecurityInfoA Error: 2"));
    }

    // -- shares -------------------------------------------------------------

    void createShareTakesTheNextFreeName()
    {
        QVERIFY(WinShares::add(QStringLiteral("Prog"), QStringLiteral("C:\\Other")));
        // The lower-case name still occupies Prog_1, because share names are compared without
        // regard to case. The search therefore goes from Prog over Prog_1 to Prog_2.
        QVERIFY(WinShares::add(QStringLiteral("prog_1"), QStringLiteral("C:\\Other")));
        VdAccessControl old(QStringLiteral("Prog"), VdAccessControl::SeLmShare);
        // Gives the old share an entry of its own, so that any change to its rights during the
        // creation of the new share would show.
        QVERIFY(old.grantAccess(8, 1, 3));
        const QString oldDacl = daclText(QStringLiteral("Prog"), WinAccessRights::ShareObject);

        QString name;
        QVERIFY(createShare(QStringLiteral("C:\\Suite\\Program"), QStringLiteral("Prog"), true, &name));
        QCOMPARE(name, QStringLiteral("Prog_2"));
        QCOMPARE(WinShares::path(QStringLiteral("Prog_2")), QStringLiteral("C:\\Suite\\Program"));
        QCOMPARE(WinShares::path(QStringLiteral("Prog")), QStringLiteral("C:\\Other"));
        QCOMPARE(daclText(QStringLiteral("Prog"), WinAccessRights::ShareObject), oldDacl);
        QVERIFY(shareExists(QStringLiteral("prog_2")));
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void createShareErrors_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("text");
        const QString p = QStringLiteral("Freigabe konnte nicht erstellt werden: ");
        QTest::newRow("no rights") << QStringLiteral("C:\\Suite\\Program") << QStringLiteral("Prog") << false
                                   << p + QStringLiteral("Sie verfügen nicht über die Berechtigung, diese Freigabe zu erstellen.");
        QTest::newRow("missing folder") << QStringLiteral("C:\\Suite\\Gone") << QStringLiteral("Prog") << true
                                        << p + QStringLiteral("Fehler beim Systemaufruf: Der Pfad existiert nicht.");
        QTest::newRow("invalid name") << QStringLiteral("C:\\Suite\\Program") << QStringLiteral("a:b") << true
                                      << p + QStringLiteral("The character or file system name is invalid.");
        // Without a path the message carries a dump of the share parameters, in which shi2_path is
        // empty. The text is compared whole, so line breaks and field order count.
        QTest::newRow("no path") << QString() << QStringLiteral("Prog") << true
                                 << p + QStringLiteral("Fehler im Systemaufruf: Ungültiger Parameter (Index: 8, Dump "
                                                       "{shi2_netname = Prog\nshi2_type = 0\nshi2_remark = ValdorinOffice Freigabe\n"
                                                       "shi2_permissions = 127\nshi2_max_uses = -1\nshi2_current_uses = 0\n"
                                                       "shi2_path = \nshi2_passwd = })");
    }
    void createShareErrors()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, admin);
        QFETCH(QString, text);
        // An existing share makes the final check of the names meaningful: it must be the sole one
        // left, with no partly created share beside it.
        QVERIFY(WinShares::add(QStringLiteral("Keep"), QStringLiteral("C:\\Other")));
        WinSystem::setAdministrator(admin);
        // The out parameter may be written only on success, so this marker has to survive the
        // failed call.
        QString created = QStringLiteral("untouched");
        QVERIFY(!createShare(folder, name, true, &created));
        QCOMPARE(created, QStringLiteral("untouched"));
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Fehler | ") + text});
        QCOMPARE(VdDialogService::instance().shown().first().kind, VdDialogService::Kind::Warning);
        QCOMPARE(WinShares::names(), QStringList{QStringLiteral("Keep")});
    }

    void deleteShareCases_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("error");   // empty: no exception
        // The share is added as "Gone" and deleted as "gone", so deletion must ignore case too.
        QTest::newRow("existing") << QStringLiteral("gone") << true << QString();
        // Deleting a share that does not exist counts as success and throws nothing.
        QTest::newRow("missing") << QStringLiteral("NeverWas") << true << QString();
        QTest::newRow("no rights") << QStringLiteral("Gone") << false
                                   << QStringLiteral("Freigabe konnte nicht gelöscht werden: Sie verfügen nicht über die "
                                                     "Berechtigung, diese Freigabe zu löschen.\n\nFreigabe: Gone");
        QTest::newRow("too long") << QString(260, QLatin1Char('x')) << true
                                  << QStringLiteral("Freigabe konnte nicht gelöscht werden: Fehler im Systemaufruf: "
                                                    "Ungültiger Parameter\n\nFreigabe: ") + QString(260, QLatin1Char('x'));
    }
    void deleteShareCases()
    {
        QFETCH(QString, name);
        QFETCH(bool, admin);
        QFETCH(QString, error);
        QVERIFY(WinShares::add(QStringLiteral("Gone"), QStringLiteral("C:\\Suite\\Program")));
        QVERIFY(WinShares::add(QStringLiteral("Keep"), QStringLiteral("C:\\Other")));
        WinSystem::setAdministrator(admin);
        QString thrown;
        try {
            deleteShare(name);
        } catch (const std::exception& e) {
            // The messages contain umlauts, so what() has to be read as UTF-8 for the comparison
            // to hold.
            thrown = QString::fromUtf8(e.what());
        }
        QCOMPARE(thrown, error);
        // The share may vanish only in the row that names it and expects no error. For "NeverWas",
        // for the row without rights and for the overlong name it must still be there.
        QCOMPARE(shareExists(QStringLiteral("Gone")), !(error.isEmpty() && name.compare(QLatin1String("gone"), Qt::CaseInsensitive) == 0));
        QVERIFY(shareExists(QStringLiteral("Keep")));
        // deleteShare reports by exception alone, unlike createShare, which shows a box and
        // returns false. The caller decides what the user sees.
        QVERIFY(VdDialogService::instance().shown().isEmpty());
    }

    void shareExistsOfNoName() { QVERIFY(!shareExists(QString())); }

    void domainMembership_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("member");
        QTest::addColumn<bool>("throws");
        QTest::newRow("workgroup computer") << QStringLiteral("Workgroup") << QStringLiteral("OFFICE") << false << false;
        QTest::newRow("domain member") << QStringLiteral("Domain") << QStringLiteral("CORP") << true << false;
        // An undetermined state must throw rather than return false, so that callers can tell it
        // from a workgroup.
        QTest::newRow("no answer") << QStringLiteral("JoinInformationError") << QStringLiteral("53") << false << true;
    }
    void domainMembership()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, member);
        QFETCH(bool, throws);
        QVERIFY(WinMachineState::setValue(QStringLiteral("System"), key, value));
        QString thrown;
        // Stays false when isDomainMember throws, which is why the throwing row expects member to
        // be false.
        bool result = false;
        try {
            result = isDomainMember();
        } catch (const std::exception& e) {
            thrown = QString::fromUtf8(e.what());
        }
        QCOMPARE(result, member);
        QCOMPARE(!thrown.isEmpty(), throws);
        // Only the ending is fixed here; the text in front of it is left open.
        if (throws)
            QVERIFY2(thrown.endsWith(QStringLiteral("\r\n\r\nDomain Info Get Failed")), qPrintable(thrown));
    }

};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it; otherwise its meta-object would be undefined at link time.
VD_TEST_MAIN(TestShares)
#include "tst_shares.moc"
