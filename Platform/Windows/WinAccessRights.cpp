/*
 * Access lists and owners live as text values in two sections of the machine state, addressed by
 * keys built from the cleaned path or the share name. A read checks the object, looks up its
 * record and parses the text; a write checks the object and stores the text form, so the writer
 * and the parser must change together. Merging an entry stores nothing: a caller reads the list,
 * merges into it and writes the result back. An object without a record gets a default list, which
 * is not saved.
 */
#include "WinAccessRights.h"

#include "WinErrorCodes.h"

#include "WinFileSystem.h"
#include "WinMachineState.h"
#include "WinPath.h"
#include "WinShares.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcWinAccess, "vd.windows.access")

namespace {

const QString kSecurity = QStringLiteral("Security");
const QString kOwners = QStringLiteral("Owners");
const QString kAdministrators = QStringLiteral("S-1-5-32-544");


// The prefix keeps a share and a file of the same name apart. The path is cleaned here because
// forgetTree compares cleaned paths with the stored keys.
QString recordKey(const QString& name, int objectType)
{
    if (objectType == WinAccessRights::ShareObject)
        return QStringLiteral("Share:") + name;
    return QStringLiteral("File:") + WinPath::clean(name);
}

int checkObject(const QString& name, int objectType)
{
    if (name.isEmpty())
        return WinError::InvalidParameter;
    if (objectType == WinAccessRights::ShareObject)
        return WinShares::exists(name) ? 0 : WinError::NetNameNotFound;
    if (objectType == WinAccessRights::FileObject)
        return WinFileSystem::exists(name) ? 0 : WinError::FileNotFound;
    return WinError::InvalidParameter;
}

WinAccessRights::Dacl defaultDacl(int objectType)
{
    using W = WinAccessRights;
    WinAccessRights::Dacl d;
    if (objectType == W::ShareObject) {
        d.entries << W::Entry{true, W::GenericRead, W::Inherited, QStringLiteral("S-1-1-0")};
        return d;
    }
    // The Inherited flag keeps these entries out of reach of isExplicitFor, so granting Users more
    // rights on an unrecorded folder adds an entry in front and leaves the default one as it is.
    const int flags = W::ObjectInherit | W::ContainerInherit | W::Inherited;
    d.entries << W::Entry{true, W::GenericAll, flags, kAdministrators}
              << W::Entry{true, W::GenericAll, flags, QStringLiteral("S-1-5-18")}
              << W::Entry{true, W::GenericRead | W::GenericExecute, flags, QStringLiteral("S-1-5-32-545")};
    return d;
}

bool isExplicitFor(const WinAccessRights::Entry& e, const QString& sid)
{
    return !(e.flags & WinAccessRights::Inherited) && e.sid.compare(sid, Qt::CaseInsensitive) == 0;
}

} // namespace

bool WinAccessRights::isValidSid(const QString& sid)
{
    static const QRegularExpression pattern(QStringLiteral("^S-1-[0-9]{1,15}(-[0-9]{1,10}){0,15}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sid).hasMatch();
}

int WinAccessRights::dacl(const QString& name, int objectType, Dacl& result)
{
    result = Dacl();
    if (const int rc = checkObject(name, objectType))
        return rc;
    // Tells a missing record, which silently means the default, from a stored text that does not
    // parse, which is logged first.
    bool found = false;
    WinMachineState::Data data;
    if (!WinMachineState::read(data))
        return WinError::ReadFault;
    const QString text = data.value(kSecurity, recordKey(name, objectType), &found);
    if (!found) {
        result = defaultDacl(objectType);
        return 0;
    }
    if (!fromText(text, result)) {
        qCWarning(lcWinAccess) << "unreadable access list of" << name << text;
        // The parser may have filled in some entries before it failed, so the whole list is
        // replaced. The caller still gets 0.
        result = defaultDacl(objectType);
    }
    return 0;
}

int WinAccessRights::setDacl(const QString& name, int objectType, const Dacl& dacl)
{
    if (const int rc = checkObject(name, objectType))
        return rc;
    const QString key = recordKey(name, objectType);
    Dacl stored = dacl;
    if (stored.isProtected) {
        // Runs backwards so that a removal does not shift the entries still to be visited.
        for (int i = int(stored.entries.size()) - 1; i >= 0; --i)
            if (stored.entries.at(i).flags & Inherited)
                stored.entries.removeAt(i);
    }
    const QString text = toText(stored);
    if (!WinMachineState::setValue(kSecurity, key, text)) {
        qCWarning(lcWinAccess) << "access list of" << name << "not written";
        return WinError::WriteFault;
    }
    return 0;
}

WinAccessRights::Dacl WinAccessRights::merged(const Dacl& current, const Entry& entry, int accessMode)
{
    Dacl result;
    result.isProtected = current.isProtected;
    // isNull stays false in the result, so even a revoke turns a NULL DACL into an empty list,
    // stored as "D:" and not "D:NULL".
    if (!current.isNull)
        result.entries = current.entries;
    Entry e = entry;
    // Drops an Inherited flag from the caller; with it the entry would not count as explicit and
    // setDacl would discard it from a protected list.
    e.flags &= ObjectInherit | ContainerInherit;

    auto removeExplicit = [&](bool allowOnly) {
        for (int i = result.entries.size() - 1; i >= 0; --i) {
            const Entry& x = result.entries.at(i);
            if (isExplicitFor(x, e.sid) && (!allowOnly || x.allow))
                result.entries.removeAt(i);
        }
    };
    auto insert = [&](const Entry& n) {
        // Explicit entries come first, deny before allow; inherited ones last.
        int at = 0;
        // With deny X, allow Y and an inherited entry in the list, a new deny goes to index 1 and
        // a new allow to index 2.
        while (at < result.entries.size()) {
            const Entry& x = result.entries.at(at);
            if (x.flags & Inherited)
                break;
            if (!n.allow && x.allow)
                break;
            ++at;
        }
        result.entries.insert(at, n);
    };
    auto mergeInto = [&](const Entry& n) {
        for (Entry& x : result.entries) {
            // Flags must match too, since widening an entry with other inheritance would change
            // what children receive. Read 0x80000000 plus write 0x40000000 becomes 0xC0000000.
            if (isExplicitFor(x, n.sid) && x.allow == n.allow && x.flags == n.flags) {
                x.mask |= n.mask;
                return;
            }
        }
        insert(n);
    };

    // The mode decides between allow and deny, whatever the entry says. A grant leaves an explicit
    // deny of the same SID in place, while set removes it.
    switch (accessMode) {
    case GrantAccess:
        e.allow = true;
        mergeInto(e);
        break;
    case SetAccess:
        e.allow = true;
        removeExplicit(false);
        insert(e);
        break;
    case DenyAccess:
        e.allow = false;
        mergeInto(e);
        break;
    case RevokeAccess:
        removeExplicit(false);
        break;
    default:
        break;
    }
    return result;
}

void WinAccessRights::forget(const QString& name, int objectType)
{
    WinMachineState::remove(kSecurity, recordKey(name, objectType));
}

void WinAccessRights::forgetTree(const QString& path)
{
    const QString cleaned = WinPath::clean(path);
    if (!WinPath::isAbsolute(cleaned))
        return;
    const auto isOrBelow = [](const QString& key, const QString& top) {
        // The added backslash keeps "C:\Database" when "C:\Data" is deleted; a root such as "C:\"
        // already ends in one.
        return key.compare(top, Qt::CaseInsensitive) == 0
               || key.startsWith(top.endsWith(u'\\') ? top : top + u'\\', Qt::CaseInsensitive);
    };
    const QList<QPair<QString, QString>> records{{kSecurity, recordKey(cleaned, FileObject)}, {kOwners, cleaned}};
    WinMachineState::update([&](WinMachineState::Data& data) {
        bool changed = false;
        for (const auto& [section, top] : records) {
            for (const auto& entry : data.entries(section)) {
                // The removal stands left of the "or" so that it still runs once changed is true.
                if (isOrBelow(entry.first, top))
                    changed = data.remove(section, entry.first) || changed;
            }
        }
        return changed;
    });
}

QString WinAccessRights::owner(const QString& path)
{
    return WinMachineState::value(kOwners, WinPath::clean(path), kAdministrators);
}

int WinAccessRights::setOwner(const QString& path, const QString& sid)
{
    if (path.isEmpty() || !WinFileSystem::exists(path))
        return WinError::FileNotFound;
    if (!isValidSid(sid))
        return WinError::InvalidSid;
    return WinMachineState::setValue(kOwners, WinPath::clean(path), sid.toUpper()) ? 0 : WinError::WriteFault;
}

QString WinAccessRights::toText(const Dacl& dacl)
{
    // Comes first, so the protection and entries of a NULL DACL are not written.
    if (dacl.isNull)
        return QStringLiteral("D:NULL");
    QString text = dacl.isProtected ? QStringLiteral("D:P") : QStringLiteral("D:");
    for (const Entry& e : dacl.entries) {
        QString flags;
        if (e.flags & ObjectInherit)
            flags += QLatin1String("OI");
        if (e.flags & ContainerInherit)
            flags += QLatin1String("CI");
        if (e.flags & Inherited)
            flags += QLatin1String("ID");
        // The default Administrators entry becomes "(A;OICIID;0x10000000;;;S-1-5-32-544)".
        text += QStringLiteral("(%1;%2;0x%3;;;%4)")
                    .arg(e.allow ? QLatin1String("A") : QLatin1String("D"), flags)
                    .arg(e.mask, 8, 16, QLatin1Char('0'))
                    .arg(e.sid);
    }
    return text;
}

bool WinAccessRights::fromText(const QString& text, Dacl& dacl)
{
    dacl = Dacl();
    if (text == QLatin1String("D:NULL")) {
        dacl.isNull = true;
        return true;
    }
    if (!text.startsWith(QLatin1String("D:")))
        return false;
    static const QRegularExpression entry(
        QStringLiteral("\\((A|D);((?:OI|CI|ID)*);0x([0-9a-fA-F]{1,8});;;([^)]*)\\)"));
    int pos = 2;
    if (text.mid(pos, 1) == QLatin1String("P")) {
        dacl.isProtected = true;
        ++pos;
    }
    while (pos < text.size()) {
        // Anchored at pos, so stray text between entries fails the parse instead of being skipped.
        // A bare "D:" or "D:P" never gets here and gives an empty list.
        const auto m = entry.match(text, pos, QRegularExpression::NormalMatch,
                                   QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || !isValidSid(m.captured(4)))
            return false;
        Entry e;
        e.allow = m.captured(1) == QLatin1String("A");
        const QString flags = m.captured(2);
        for (int i = 0; i + 1 < flags.size(); i += 2) {
            const QStringView f = QStringView(flags).mid(i, 2);
            if (f == QLatin1String("OI"))
                e.flags |= ObjectInherit;
            else if (f == QLatin1String("CI"))
                e.flags |= ContainerInherit;
            else
                e.flags |= Inherited;
        }
        // The pattern allows at most eight hex digits, so the value always fits 32 bits.
        e.mask = m.captured(3).toUInt(nullptr, 16);
        e.sid = m.captured(4);
        dacl.entries << e;
        pos = m.capturedEnd();
    }
    return true;
}
