/*
 * Holds the record of one installation in memory: a map of named settings with typed accessors on
 * top, the files by section, and lists of links, registry paths and shares. The setters of named
 * settings go through setSetting, which stores the text under one of the key constants and reports
 * a change when the value differs. Links and registry entries stay in the order they were added,
 * because the registry writer stores them in that order. Files depend on a current section that
 * earlier addFile calls have left behind, and adding one reports no change.
 */
#include "VdInstallLog.h"

Q_LOGGING_CATEGORY(lcInstallLog, "vd.wizard.installlog")

namespace {
// The registry writer repeats these keys as literals in settingOf, and replaceValues compares its
// caller's list with them. A key renamed here without changing it there would no longer select its
// registry value.
const QString kApplicationName = QStringLiteral("ApplicationName");
const QString kVersion = QStringLiteral("Version");
const QString kCompany = QStringLiteral("Company");
const QString kProgramPath = QStringLiteral("ProgramPath");
const QString kAppDataPath = QStringLiteral("AppDataPath");
const QString kDatabasePath = QStringLiteral("DatabasePath");
// The keys of the two shares differ from the registry value names ProgramShare and AppDataShare,
// so neither name can stand in for the other.
const QString kProgramShare = QStringLiteral("ValdorinProgram");
const QString kAppDataShare = QStringLiteral("ValdorinAppData");
const QString kFirebirdPath = QStringLiteral("FirebirdPath");
const QString kFirebirdInstanceName = QStringLiteral("FirebirdInstanceName");
const QString kFindServerName = QStringLiteral("FindServerName");
const QString kMailAgentName = QStringLiteral("MailAgentName");
const QString kMobileAgentName = QStringLiteral("MobileAgentName");
const QString kTextControlServerName = QStringLiteral("TextControlServerName");
const QString kServerShare = QStringLiteral("ServerShare");
const QString kSuffix = QStringLiteral("Suffix");
const QString kSetupType = QStringLiteral("SetupType");
const QString kEstimatedSize = QStringLiteral("EstimatedSize");
const QString kIsServer = QStringLiteral("IsServer");
const QString kDemoserverInstalled = QStringLiteral("DemoserverInstalled");
}

VdInstallLog::VdInstallLog(const QString& constructionText, QObject* parent)
    : QObject(parent)
    , m_constructionText(constructionText)
{
}

void VdInstallLog::changed()
{
    // Calling an empty std::function throws, so a log without a handler needs this test. The
    // callers store first and report afterwards, so the handler sees the new value.
    if (m_changed)
        m_changed();
}

void VdInstallLog::setSetting(const QString& key, const QString& value)
{
    // A missing key differs from a stored empty text here: the first setSuffix with an empty value
    // adds the key and reports a change, the second does nothing.
    const auto existing = m_settings.constFind(key);
    if (existing != m_settings.constEnd() && *existing == value)
        return;
    m_settings.insert(key, value);
    changed();
}

void VdInstallLog::addFile(const QString& file, const QString& section)
{
    // The section switches before the file is tested, so an empty file with section "bin" just
    // selects "bin" for the calls that follow.
    if (!section.isEmpty())
        m_currentSection = section;
    if (file.isEmpty())
        return;
    // The lookup creates the section's list, which is why empty files have to be turned away
    // first. Files added before a section was named go under the empty name.
    QStringList& files = m_sections[m_currentSection];
    if (!files.contains(file))
        files.append(file);
}

void VdInstallLog::addFileLink(const QString& link, const QString& second)
{
    if (link.isEmpty())
        return;
    // The comparison is case-sensitive. A repeated link leaves the first text in place and reports
    // no change.
    for (const FileLink& record : qAsConst(m_fileLinks))
        if (record.link == link)
            return;
    m_fileLinks.append({link, second});
    changed();
}

QStringList VdInstallLog::fileLinks() const
{
    QStringList links;
    links.reserve(m_fileLinks.size());
    for (const FileLink& record : m_fileLinks)
        links.append(record.link);
    return links;
}

void VdInstallLog::addRegistryEntry(const QString& path, const QString& key, const QString& value)
{
    // The path alone decides: after ("K", "a", "1") a call with ("K", "b", "2") is dropped,
    // although key and value differ.
    for (const RegistryEntry& record : qAsConst(m_registryEntries))
        if (record.path == path)
            return;
    m_registryEntries.append({path, key, value});
    changed();
}

void VdInstallLog::addRegistryEntry(const QString& path)
{
    addRegistryEntry(path, QString(), QString());
}

void VdInstallLog::addRegistryEntry(VdKeyRoot root, const QString& keyPath)
{
    // Both places are filled in one step, so a "%1" inside the key path stays as it is.
    addRegistryEntry(QStringLiteral("%1\\%2").arg(VdRegistry::keyRootToString(root), keyPath));
}

void VdInstallLog::setShare(const QString& directory, const QString& shareName)
{
    // The share name is the map key, so a known name with another directory replaces the old
    // directory. The parameters come in the opposite order, directory first.
    const auto existing = m_shares.constFind(shareName);
    if (existing != m_shares.constEnd() && *existing == directory)
        return;
    m_shares.insert(shareName, directory);
    changed();
}

void VdInstallLog::clear()
{
    // The setup type is one of the settings and goes with them, so setupType() gives 7 until it is
    // set again. The registry reader chooses its values by it.
    m_fileLinks.clear();
    m_registryEntries.clear();
    m_sections.clear();
    m_settings.clear();
    m_shares.clear();
}

void VdInstallLog::clearSettings() { m_settings.clear(); }
void VdInstallLog::clearFileLinks() { m_fileLinks.clear(); }

QString VdInstallLog::applicationName() const { return setting(kApplicationName); }
void VdInstallLog::setApplicationName(const QString& value) { setSetting(kApplicationName, value); }
QString VdInstallLog::version() const { return setting(kVersion); }
void VdInstallLog::setVersion(const QString& value) { setSetting(kVersion, value); }
QString VdInstallLog::company() const { return setting(kCompany); }
void VdInstallLog::setCompany(const QString& value) { setSetting(kCompany, value); }
QString VdInstallLog::programPath() const { return setting(kProgramPath); }
void VdInstallLog::setProgramPath(const QString& value) { setSetting(kProgramPath, value); }
QString VdInstallLog::appDataPath() const { return setting(kAppDataPath); }
void VdInstallLog::setAppDataPath(const QString& value) { setSetting(kAppDataPath, value); }
QString VdInstallLog::databasePath() const { return setting(kDatabasePath); }
void VdInstallLog::setDatabasePath(const QString& value) { setSetting(kDatabasePath, value); }
QString VdInstallLog::programShare() const { return setting(kProgramShare); }
void VdInstallLog::setProgramShare(const QString& value) { setSetting(kProgramShare, value); }
QString VdInstallLog::appDataShare() const { return setting(kAppDataShare); }
void VdInstallLog::setAppDataShare(const QString& value) { setSetting(kAppDataShare, value); }
QString VdInstallLog::firebirdPath() const { return setting(kFirebirdPath); }
void VdInstallLog::setFirebirdPath(const QString& value) { setSetting(kFirebirdPath, value); }
QString VdInstallLog::firebirdInstanceName() const { return setting(kFirebirdInstanceName); }
void VdInstallLog::setFirebirdInstanceName(const QString& value) { setSetting(kFirebirdInstanceName, value); }
QString VdInstallLog::findServerName() const { return setting(kFindServerName); }
void VdInstallLog::setFindServerName(const QString& value) { setSetting(kFindServerName, value); }
QString VdInstallLog::mailAgentName() const { return setting(kMailAgentName); }
void VdInstallLog::setMailAgentName(const QString& value) { setSetting(kMailAgentName, value); }
QString VdInstallLog::mobileAgentName() const { return setting(kMobileAgentName); }
void VdInstallLog::setMobileAgentName(const QString& value) { setSetting(kMobileAgentName, value); }
QString VdInstallLog::textControlServerName() const { return setting(kTextControlServerName); }
void VdInstallLog::setTextControlServerName(const QString& value) { setSetting(kTextControlServerName, value); }
QString VdInstallLog::serverShare() const { return setting(kServerShare); }
void VdInstallLog::setServerShare(const QString& value) { setSetting(kServerShare, value); }
QString VdInstallLog::suffix() const { return setting(kSuffix); }
void VdInstallLog::setSuffix(const QString& value) { setSetting(kSuffix, value); }

int VdInstallLog::setupType() const
{
    bool ok = false;
    const int type = setting(kSetupType).toInt(&ok, 10);
    // "4" gives 4, while "9", "-1", "abc" and a missing setting give 7.
    return (!ok || type < 0 || type > 7) ? 7 : type;
}

void VdInstallLog::setSetupType(int type) { setSetting(kSetupType, QString::number(type)); }

qint64 VdInstallLog::estimatedSize() const
{
    bool ok = false;
    const qint64 size = setting(kEstimatedSize).toLongLong(&ok, 10);
    // A stored -1 cannot be told from a missing size.
    return ok ? size : -1;
}

void VdInstallLog::setEstimatedSize(qint64 size) { setSetting(kEstimatedSize, QString::number(size)); }

void VdInstallLog::setIsServer(bool isServer)
{
    // Stored as "1" or "0", whereas the demo server flag below uses "true" or "false"; code that
    // reads the raw settings must not mix them up.
    setSetting(kIsServer, isServer ? QStringLiteral("1") : QStringLiteral("0"));
}

bool VdInstallLog::isDemoserverInstalled() const
{
    // "TRUE" counts as installed; "1" and a missing setting do not.
    return setting(kDemoserverInstalled).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void VdInstallLog::setDemoserverInstalled(bool installed)
{
    setSetting(kDemoserverInstalled, installed ? QStringLiteral("true") : QStringLiteral("false"));
}
