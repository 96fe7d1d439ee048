/*
 * Turns an installation log into the uninstall entry that Windows lists and
 * VdInstallLogRegistryReader reads back. buildRecord makes the complete list of values from the
 * log, and both ways of writing start from it: writeEntry stores all of it and removes what is out
 * of date, replaceValues picks the values that belong to the given log settings. Each of them
 * checks the name and the program path first, then collects its changes and hands them to
 * WinRegistry::apply in one call. The log's setup type must be right beforehand, because it
 * decides which values the record has.
 */
#include "VdInstallLogRegistryWriter.h"

#include "VdCommandLine.h"
#include "VdInstallLog.h"
#include "VdInstallLogRegistryReader.h"
#include "VdRegistry.h"
#include "WinRegistry.h"

#include <QHash>
#include <QList>
#include <limits>

namespace {

const QString kServices = QStringLiteral("Services");

// One registry value of the record, not yet tied to a full key; the writing methods choose the key
// from inServices.
struct Row
{
    // True puts the value into the Services subkey, false into the entry key itself.
    bool inServices = false;
    QString name;
    WinRegValue value;
};

Row text(const QString& name, const QString& value, bool inServices = false)
{
    return Row{inServices, name, WinRegValue::string(value)};
}

Row int32(const QString& name, qint32 value)
{
    // The cast keeps the bits, so -1, the size when it is unknown, is stored as 0xFFFFFFFF.
    return Row{false, name, WinRegValue::dword(quint32(value))};
}

Row multi(const QString& name, const QStringList& value)
{
    return Row{false, name, WinRegValue::multiString(value)};
}

// Every name the writer may put into the entry key.
const QStringList& ownNames()
{
    // writeEntry removes outdated values just for these names and leaves others in the key alone.
    // A name newly added to buildRecord for the entry key must be added here too, or its old value
    // would stay once the record drops it. The names of the Services subkey are not needed: a
    // server record sets all four, and a workstation record removes the subkey.
    static const QStringList names{
        QStringLiteral("DisplayName"), QStringLiteral("DisplayIcon"), QStringLiteral("Publisher"),
        QStringLiteral("URLInfoAbout"), QStringLiteral("URLUpdateInfo"), QStringLiteral("DisplayVersion"),
        QStringLiteral("HelpTelephone"), QStringLiteral("HelpLink"), QStringLiteral("NoModify"),
        QStringLiteral("NoRepair"), QStringLiteral("Suffix"), QStringLiteral("RegCompany"),
        QStringLiteral("EstimatedSize"), QStringLiteral("UninstallString"), QStringLiteral("InstallLocation"),
        QStringLiteral("AppDataPath"), QStringLiteral("DatabasePath"), QStringLiteral("FirebirdPath"),
        QStringLiteral("FirebirdInstanceName"), QStringLiteral("ProgramShare"), QStringLiteral("AppDataShare"),
        QStringLiteral("DemoserverInstalled"), QStringLiteral("ServerShare"), QStringLiteral("FileLinks"),
        QStringLiteral("RegKeys")};
    return names;
}

QString toNativeSeparators(QString path)
{
    // The path is taken by value, so the replacement works on a copy and the log's own path keeps
    // its separators.
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The uninstall string names the program folder between quotes.
bool quotable(const VdInstallLog& log)
{
    // Both writing methods ask this before they build the record, because buildRecord quotes the
    // path without testing it again.
    if (VdCommandLine::canQuote(log.programPath()))
        return true;
    qCWarning(lcInstallLog) << "No uninstall entry written: the program path holds a quotation mark:"
                            << log.programPath();
    return false;
}

// `name`: the entry's name, which the uninstaller is given to find it.
QList<Row> buildRecord(const VdInstallLog& log, const QString& name, const QString& entryKey)
{
    const int type = log.setupType();
    const bool workstation = VdInstallLogRegistryReader::isWorkstationEntry(type);
    const QString programPath = log.programPath();

    // The value is a 32-bit number in the registry, so the range is tested while the size still
    // has 64 bits. 3000000000 is above 2147483647 and becomes -1, the same as a missing size.
    const qint64 size = log.estimatedSize();
    const qint32 size32 = (size < std::numeric_limits<qint32>::min() || size > std::numeric_limits<qint32>::max())
                              ? -1 : qint32(size);

    // The program path is quoted, so that a folder with blanks cannot make
    // Windows start another program.
    const QString uninstallString =
        VdCommandLine::quoted(VdInstallLogRegistryWriter::uninstallerPath(programPath, type))
        + QStringLiteral(" /GUID=") + name;

    // These values go into both kinds of entry. NoModify and NoRepair at 1 tell Windows to offer
    // neither a change nor a repair of the program. InstallLocation takes the program path as the
    // log has it, without converting its separators.
    QList<Row> rows{
        text(QStringLiteral("DisplayName"), log.applicationName()),
        text(QStringLiteral("DisplayIcon"), QStringLiteral("%1\\ValdorinOffice.ico").arg(programPath)),
        text(QStringLiteral("Publisher"), VdInstallLogRegistryWriter::publisher()),
        text(QStringLiteral("URLInfoAbout"), VdInstallLogRegistryWriter::urlInfoAbout()),
        text(QStringLiteral("URLUpdateInfo"), VdInstallLogRegistryWriter::urlUpdateInfo()),
        text(QStringLiteral("DisplayVersion"), log.version()),
        text(QStringLiteral("HelpTelephone"), VdInstallLogRegistryWriter::helpTelephone()),
        text(QStringLiteral("HelpLink"), VdInstallLogRegistryWriter::helpLink()),
        int32(QStringLiteral("NoModify"), 1),
        int32(QStringLiteral("NoRepair"), 1),
        text(QStringLiteral("Suffix"), log.suffix()),
        text(QStringLiteral("RegCompany"), log.company()),
        int32(QStringLiteral("EstimatedSize"), size32),
        text(QStringLiteral("UninstallString"), uninstallString),
        text(QStringLiteral("InstallLocation"), programPath),
    };

    // The names must match those that the reader asks for in its own server branch. The true at
    // the end of a row sends it to the Services subkey.
    if (!workstation) {
        rows << text(QStringLiteral("AppDataPath"), log.appDataPath())
             << text(QStringLiteral("DatabasePath"), log.databasePath())
             << text(QStringLiteral("FirebirdPath"), log.firebirdPath())
             << text(QStringLiteral("FirebirdInstanceName"), log.firebirdInstanceName())
             << text(QStringLiteral("MailAgentName"), log.mailAgentName(), true)
             << text(QStringLiteral("MobileAgentName"), log.mobileAgentName(), true)
             << text(QStringLiteral("FindServerName"), log.findServerName(), true)
             << text(QStringLiteral("TextControlServerName"), log.textControlServerName(), true);
        // One share without the other is left out: with a program share but an empty data share
        // neither row is made, and writeEntry then removes both values from an existing entry.
        if (!log.programShare().isEmpty() && !log.appDataShare().isEmpty())
            rows << text(QStringLiteral("ProgramShare"), log.programShare())
                 << text(QStringLiteral("AppDataShare"), log.appDataShare());
        // No value stands for "not installed", so a "false" is not written.
        if (log.isDemoserverInstalled())
            rows << text(QStringLiteral("DemoserverInstalled"), QStringLiteral("true"));
    } else {
        // Written even when empty, unlike the two shares of a server.
        rows << text(QStringLiteral("ServerShare"), log.serverShare());
    }

    // Just the link names are stored; the second text of a link record does not reach the
    // registry.
    rows << multi(QStringLiteral("FileLinks"), log.fileLinks());

    // The entry's own key leads the list, whether or not the log recorded it. Registry key names
    // ignore case, so the comparison does too; otherwise a key that was read back in another
    // spelling would be listed twice. The log itself is not changed.
    QStringList keys{entryKey};
    for (const VdInstallLog::RegistryEntry& entry : log.registryEntries())
        if (!keys.contains(entry.path, Qt::CaseInsensitive))
            keys << entry.path;
    rows << multi(QStringLiteral("RegKeys"), keys);
    return rows;
}

// The log setting each value of the record is made of.
QString settingOf(const Row& row)
{
    // Three values are made from ProgramPath, so replacing that one setting rewrites the icon, the
    // uninstall string and the install location together. Names without a line here, such as
    // Publisher, FileLinks and RegKeys, give an empty text, so naming a setting does not select
    // them.
    static const QHash<QString, QString> settings{
        {QStringLiteral("DisplayName"), QStringLiteral("ApplicationName")},
        {QStringLiteral("DisplayIcon"), QStringLiteral("ProgramPath")},
        {QStringLiteral("DisplayVersion"), QStringLiteral("Version")},
        {QStringLiteral("Suffix"), QStringLiteral("Suffix")},
        {QStringLiteral("RegCompany"), QStringLiteral("Company")},
        {QStringLiteral("EstimatedSize"), QStringLiteral("EstimatedSize")},
        {QStringLiteral("UninstallString"), QStringLiteral("ProgramPath")},
        {QStringLiteral("InstallLocation"), QStringLiteral("ProgramPath")},
        {QStringLiteral("AppDataPath"), QStringLiteral("AppDataPath")},
        {QStringLiteral("DatabasePath"), QStringLiteral("DatabasePath")},
        {QStringLiteral("FirebirdPath"), QStringLiteral("FirebirdPath")},
        {QStringLiteral("FirebirdInstanceName"), QStringLiteral("FirebirdInstanceName")},
        {QStringLiteral("MailAgentName"), QStringLiteral("MailAgentName")},
        {QStringLiteral("MobileAgentName"), QStringLiteral("MobileAgentName")},
        {QStringLiteral("FindServerName"), QStringLiteral("FindServerName")},
        {QStringLiteral("TextControlServerName"), QStringLiteral("TextControlServerName")},
        {QStringLiteral("ProgramShare"), QStringLiteral("ValdorinProgram")},
        {QStringLiteral("AppDataShare"), QStringLiteral("ValdorinAppData")},
        {QStringLiteral("DemoserverInstalled"), QStringLiteral("DemoserverInstalled")},
        {QStringLiteral("ServerShare"), QStringLiteral("ServerShare")},
    };
    return settings.value(row.name);
}

} // namespace

QString VdInstallLogRegistryWriter::uninstallerPath(const QString& programPath, int setupType)
{
    // Unlike isWorkstationEntry, this does not count type 7, so a log without a setup type names
    // uninstall.exe.
    const bool workstation = setupType == 4 || setupType == 5 || setupType == 6;
    // The whole result is converted: "C:/App" with type 4 gives
    // "C:\\App\\WorkstationUninstall.exe".
    return toNativeSeparators(QStringLiteral("%1\\%2.exe")
                                  .arg(programPath, workstation ? QStringLiteral("WorkstationUninstall")
                                                                : QStringLiteral("uninstall")));
}

// These five texts do not depend on the log. writeEntry stores them in each entry, while
// replaceValues passes over them because they belong to no setting.
QString VdInstallLogRegistryWriter::publisher() { return QStringLiteral("Valdorin GmbH & Co. KG"); }
QString VdInstallLogRegistryWriter::urlInfoAbout() { return QStringLiteral("https://www.valdorin.de"); }
QString VdInstallLogRegistryWriter::urlUpdateInfo() { return QStringLiteral("https://www.valdorin.de/service/updates"); }
QString VdInstallLogRegistryWriter::helpTelephone() { return QStringLiteral("+49 821 650 590"); }
QString VdInstallLogRegistryWriter::helpLink() { return QStringLiteral("https://www.valdorin.de/service/support"); }

bool VdInstallLogRegistryWriter::write(const QString& target, VdInstallLog* log)
{
    // The entry is named after the application name in the log, so that name has to pass
    // isEntryName; an empty one makes the call fail.
    Q_UNUSED(target);
    return log && writeEntry(log->applicationName(), log);
}

bool VdInstallLogRegistryWriter::writeEntry(const QString& name, VdInstallLog* log)
{
    if (!log)
        return false;
    if (!VdInstallLogRegistryReader::isEntryName(name)) {
        // An empty name or one with a separator would write into the
        // uninstall key itself or into another key below it.
        qCWarning(lcInstallLog) << "No uninstall entry written: not an entry name:" << name;
        return false;
    }
    // Tested before the registry is read or changed, so a refused path leaves an existing entry
    // alone.
    if (!quotable(*log))
        return false;

    const QString path = VdInstallLogRegistryReader::entryPath(name);
    const QString entryKey = QStringLiteral("%1\\%2").arg(VdRegistry::keyRootToString(HKEY_LOCAL_MACHINE), path);
    const QString servicesKey = entryKey + QLatin1Char('\\') + kServices;
    const QList<Row> rows = buildRecord(*log, name, entryKey);
    const bool workstation = VdInstallLogRegistryReader::isWorkstationEntry(log->setupType());

    // The whole record, with the removal of what it no longer carries, is one
    // change of the registry: Windows and later runs see the old entry or
    // the new one, never a mixture.
    QList<WinRegistry::Change> changes;
    // Each row is set whether or not the value is already there, so there is no separate case for
    // a new entry.
    for (const Row& row : rows)
        changes.append({WinRegistry::Change::SetValue, row.inServices ? servicesKey : entryKey, row.name, row.value});
    // Values the record no longer carries (another kind of entry, shares or
    // the demo server given up) would be read back as if still true.
    for (const QString& existing : WinRegistry::valueNames(entryKey)) {
        // A value that this writer does not use may come from elsewhere and stays.
        if (!ownNames().contains(existing, Qt::CaseInsensitive))
            continue;
        // Value names ignore case in the registry. If "DISPLAYNAME" did not count as the row
        // "DisplayName", the value set above would be queued for removal. Rows of the Services
        // subkey are passed over because they lie in another key. When a server's entry becomes a
        // workstation's, AppDataPath is found in no row and is removed.
        bool inRecord = false;
        for (const Row& row : rows)
            inRecord = inRecord || (!row.inServices && row.name.compare(existing, Qt::CaseInsensitive) == 0);
        if (!inRecord)
            changes.append({WinRegistry::Change::RemoveValue, entryKey, existing, WinRegValue()});
    }
    // A workstation record has no service names, so the subkey goes as a whole instead of value by
    // value.
    if (workstation)
        changes.append({WinRegistry::Change::RemoveKey, servicesKey, QString(), WinRegValue()});

    if (!WinRegistry::apply(changes)) {
        qCWarning(lcInstallLog) << "The uninstall entry" << name << "could not be written; it is as it was";
        return false;
    }
    return true;
}

bool VdInstallLogRegistryWriter::replaceValues(const QString& entryName, VdInstallLog* log,
                                               const QStringList& settings)
{
    if (!log || !VdInstallLogRegistryReader::isEntryName(entryName) || !quotable(*log))
        return false;
    const QString entryKey = QStringLiteral("%1\\%2").arg(VdRegistry::keyRootToString(HKEY_LOCAL_MACHINE),
                                                          VdInstallLogRegistryReader::entryPath(entryName));
    // This method changes an entry and does not create one; otherwise a missing entry would come
    // into being with just the chosen values and without the rest of the record.
    if (!WinRegistry::keyExists(entryKey)) {
        qCInfo(lcInstallLog) << "No uninstall entry" << entryName << "to change";
        return false;
    }
    const QString servicesKey = entryKey + QLatin1Char('\\') + kServices;

    QList<WinRegistry::Change> changes;
    bool sharesWritten = false;
    // The record is built in full and then filtered, so a setting takes effect only if the setup
    // type gives it a row: AppDataPath with type 4 writes nothing. The list holds log settings,
    // not registry names; "Company" selects the value RegCompany.
    for (const Row& row : buildRecord(*log, entryName, entryKey)) {
        if (!settings.contains(settingOf(row)))
            continue;
        sharesWritten = sharesWritten || row.name == QLatin1String("ProgramShare");
        changes.append({WinRegistry::Change::SetValue, row.inServices ? servicesKey : entryKey, row.name, row.value});
    }
    // The shares are recorded as a pair or not at all, as the whole record
    // has them.
    const bool sharesChanged = settings.contains(QStringLiteral("ValdorinProgram"))
                               || settings.contains(QStringLiteral("ValdorinAppData"));
    if (sharesChanged && !sharesWritten)
        for (const QString& name : {QStringLiteral("ProgramShare"), QStringLiteral("AppDataShare")})
            changes.append({WinRegistry::Change::RemoveValue, entryKey, name, WinRegValue()});

    if (!WinRegistry::apply(changes)) {
        qCWarning(lcInstallLog) << "The uninstall entry" << entryName << "could not be changed; it is as it was";
        return false;
    }
    return true;
}
