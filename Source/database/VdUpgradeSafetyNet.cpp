/*
 * Keeps a record of a running upgrade, so that the previous installation can be put back after a
 * failure or a killed setup. begin fixes the paths of both databases, their backups and work
 * copies and the services to restart, writes them to a state file and points a registry value at
 * it. setPhase rewrites that file as the upgrade moves on, and putBack or finish ends the record.
 * At a later start recoverInterrupted follows the registry value to the file, rebuilds the object
 * from it and picks one of the two by the phase it finds. The backups and copies are not made
 * here, only named, found and, for the copies, removed.
 */
#include "VdUpgradeSafetyNet.h"

#include "VdBackupHelper.h"
#include "VdBackupWorker.h"
#include "VdDatabaseLogging.h"
#include "VdMessageBox.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"
#include "WinFileSystem.h"
#include "WinFirebirdServer.h"
#include "WinPath.h"
#include "WinRegistry.h"
#include "WinServices.h"

#include <QHash>

#include <iterator>

namespace {

// readState accepts a state file only at the path built from these two names, so a state recorded
// under other names is refused.
const QString kWorkFolder = QStringLiteral("Upgrade");
const QString kStateFile = QStringLiteral("Upgrade.state");

// Indexed by Phase in writeState and cast back from the index in readState, so the order must be
// that of the enum. The file holds the name, not the number.
const char* const kPhaseNames[] = {"BackingUp", "Converting", "Verifying", "BackingUpConverted", "Dismantling"};

// What the upgrade was doing in a phase, for the messages.
QString phaseText(VdUpgradeSafetyNet::Phase phase)
{
    switch (phase) {
    case VdUpgradeSafetyNet::BackingUp:
        return VdUpgradeSafetyNet::tr("while the databases were backed up");
    case VdUpgradeSafetyNet::Converting:
        return VdUpgradeSafetyNet::tr("while the databases were converted to UTF-8");
    case VdUpgradeSafetyNet::Verifying:
        return VdUpgradeSafetyNet::tr("while the converted databases were compared with the original ones");
    case VdUpgradeSafetyNet::BackingUpConverted:
        return VdUpgradeSafetyNet::tr("after the databases had been converted");
    case VdUpgradeSafetyNet::Dismantling:
        return VdUpgradeSafetyNet::tr("while the previous installation was being removed");
    }
    // Reached only by a value that matches none of the cases.
    return QString();
}

QString joinLines(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace

VdUpgradeSafetyNet::VdUpgradeSafetyNet(VdSettings* settings) : m_settings(settings) {}

// Destroying the object undoes nothing: work copies, state file and registry value stay until
// putBack or finish runs, which is what lets a later start find them.
VdUpgradeSafetyNet::~VdUpgradeSafetyNet() = default;

// The key is machine-wide, so the record is found whichever user starts setup next. The value
// below it holds just the path of the state file.
QString VdUpgradeSafetyNet::stateKey()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Valdorin\\Setup");
}

QString VdUpgradeSafetyNet::stateValueName()
{
    return QStringLiteral("InterruptedUpgrade");
}

// Without a temporary folder the backup name is built from the database's own path, so it lies
// beside the database; otherwise only the file name is kept and put into that folder.
QString VdUpgradeSafetyNet::backupFileOf(const QString& database, const QString& temporaryFolder)
{
    const QString base =
        temporaryFolder.isEmpty() ? database : WinPath::join(temporaryFolder, WinPath::fileName(database));
    return VdBackupHelper::makeBackupFileName(base, QStringLiteral("win1252"));
}

// The copy keeps the file name and goes one folder down: C:\Data\main.fdb gives
// C:\Data\Upgrade\main.fdb.
QString VdUpgradeSafetyNet::workCopyOf(const QString& database)
{
    return WinPath::join(WinPath::join(WinPath::parent(database), kWorkFolder), WinPath::fileName(database));
}

// Derived from the main database's copy, so it is meaningful only once begin or readState has
// filled m_databases.
QString VdUpgradeSafetyNet::stateFile() const
{
    return WinPath::join(WinPath::parent(m_databases[0].copy), kStateFile);
}

// Has to run while the Firebird services are still up and after the suite's services were stopped,
// because it records the first by asking what is running and the second from the settings' list.
// On false, m_error holds the reason.
bool VdUpgradeSafetyNet::begin(const QString& mainDatabase, const QString& filesDatabase)
{
    const QString temporary = m_settings->temporaryPath();
    const QString paths[2] = {mainDatabase, filesDatabase};
    for (int i = 0; i < 2; ++i)
        m_databases[i] = {paths[i], backupFileOf(paths[i], temporary), workCopyOf(paths[i])};
    m_firebirdInstance = m_settings->firebirdInstanceName();
    m_firebirdServices.clear();
    if (!m_firebirdInstance.isEmpty()) {
        // The guardian comes first, and putBack starts the services in this order. An instance
        // without a running service adds nothing to the list.
        for (const QString& name : {WinFirebirdServer::guardianServiceName(m_firebirdInstance),
                                    WinFirebirdServer::serverServiceName(m_firebirdInstance)}) {
            if (WinServices::isRunning(name))
                m_firebirdServices << name;
        }
    }
    m_services = m_settings->stoppedServices();
    m_phase = BackingUp;
    for (const Database& database : m_databases) {
        const QString folder = WinPath::parent(database.copy);
        if (!WinFileSystem::createDirectory(folder)) {
            m_error = tr("The folder %1 could not be created: %2").arg(folder, WinFileSystem::lastError());
            return false;
        }
    }
    // The file is written before the registry value, so the value does not point at a file that
    // was never written. If the registry refuses, the file is taken away again.
    if (!writeState())
        return false;
    if (!WinRegistry::setValue(stateKey(), stateValueName(), WinRegValue::string(stateFile()))) {
        m_error = tr("The state of the upgrade could not be recorded in the registry.");
        WinFileSystem::removeFile(stateFile());
        return false;
    }
    return true;
}

// If the new phase cannot be written, the old one is restored in memory, so that putBack decides
// by the phase that was last recorded.
bool VdUpgradeSafetyNet::setPhase(Phase phase)
{
    const Phase previous = m_phase;
    m_phase = phase;
    if (writeState())
        return true;
    m_phase = previous;
    return false;
}

// Writes the whole state anew each time, one Key=value per line in UTF-8, with service names
// joined by commas. readState relies on the same keys and separators.
bool VdUpgradeSafetyNet::writeState()
{
    QStringList lines;
    lines << QStringLiteral("Phase=%1").arg(QLatin1String(kPhaseNames[m_phase]));
    lines << QStringLiteral("MainDatabase=%1").arg(m_databases[0].path)
          << QStringLiteral("MainBackup=%1").arg(m_databases[0].backup)
          << QStringLiteral("FilesDatabase=%1").arg(m_databases[1].path)
          << QStringLiteral("FilesBackup=%1").arg(m_databases[1].backup)
          << QStringLiteral("FirebirdInstance=%1").arg(m_firebirdInstance)
          << QStringLiteral("FirebirdServices=%1").arg(m_firebirdServices.join(QLatin1Char(',')))
          << QStringLiteral("Services=%1").arg(m_services.join(QLatin1Char(',')));
    if (!WinFileSystem::writeFileAtomic(stateFile(), (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8())) {
        // Both texts go into one arg call, so a %2 inside the path is not taken for a placeholder.
        m_error = tr("The state of the upgrade could not be written to %1: %2").arg(stateFile(),
                                                                                   WinFileSystem::lastError());
        qCWarning(lcVdDatabase).noquote() << m_error;
        return false;
    }
    return true;
}

// Rebuilds the object from a state file. On false the members may be partly filled, so the object
// must be discarded, as interrupted does.
bool VdUpgradeSafetyNet::readState(const QString& file)
{
    QByteArray data;
    if (!WinFileSystem::readFile(file, data))
        return false;
    QHash<QString, QString> values;
    for (const QString& line : QString::fromUtf8(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int equals = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign only, so a path may contain one: MainDatabase=C:\a=b.fdb
        // gives the value C:\a=b.fdb. Lines with no sign or an empty key are skipped.
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    // Stays -1 when the phase is missing or unknown, and the file is then refused.
    int phase = -1;
    for (int i = 0; i < int(std::size(kPhaseNames)); ++i) {
        if (values.value(QStringLiteral("Phase")) == QLatin1String(kPhaseNames[i]))
            phase = i;
    }
    const QString main = values.value(QStringLiteral("MainDatabase"));
    const QString files = values.value(QStringLiteral("FilesDatabase"));
    if (phase < 0 || !WinPath::isAbsolute(main) || !WinPath::isAbsolute(files))
        return false;
    m_phase = Phase(phase);
    // The copies are always those beside the databases, whatever the file
    // says: only they are ever removed.
    m_databases[0] = {main, values.value(QStringLiteral("MainBackup")), workCopyOf(main)};
    m_databases[1] = {files, values.value(QStringLiteral("FilesBackup")), workCopyOf(files)};
    // Nothing but the state file in the work folder of the main database is
    // taken for this upgrade's state.
    if (!WinPath::same(stateFile(), file))
        return false;
    m_firebirdInstance = values.value(QStringLiteral("FirebirdInstance"));
    m_firebirdServices = values.value(QStringLiteral("FirebirdServices")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_services = values.value(QStringLiteral("Services")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return true;
}

// The registry value goes first: if setup ends in between, a leftover file is no longer referred
// to. The key itself goes only when it holds no other values or subkeys.
void VdUpgradeSafetyNet::forgetState()
{
    WinRegistry::removeValue(stateKey(), stateValueName());
    if (WinRegistry::valueNames(stateKey()).isEmpty() && WinRegistry::subKeys(stateKey()).isEmpty())
        WinRegistry::removeKey(stateKey());
    const QString file = stateFile();
    if (WinFileSystem::exists(file) && !WinFileSystem::removeFile(file))
        qCWarning(lcVdDatabase) << "the state file stays:" << file << WinFileSystem::lastError();
}

// Names only backups that exist on disk now, so the list is empty if the upgrade ended before the
// first was made.
QStringList VdUpgradeSafetyNet::backupFiles() const
{
    QStringList files;
    for (const Database& database : m_databases) {
        if (!database.backup.isEmpty() && WinFileSystem::isFile(database.backup))
            files << database.backup;
    }
    return files;
}

// A file that cannot be removed adds a line to problems and the loop goes on, so one locked copy
// does not keep the others.
void VdUpgradeSafetyNet::removeWorkCopies(QStringList& problems)
{
    for (const Database& database : m_databases) {
        // The copy and what a restore or backup cut short left beside it.
        for (const QString& file : {database.copy, VdBackupWorker::temporaryFileName(database.copy)}) {
            if (WinFileSystem::exists(file) && !WinFileSystem::removeFile(file))
                problems << tr("The work copy %1 could not be removed: %2").arg(file, WinFileSystem::lastError());
        }
    }
}

// Returns one line per problem; an empty list means the old installation is back. The state is
// forgotten only after the services were started, so a setup killed in here does the same work
// again at its next start.
QStringList VdUpgradeSafetyNet::putBack()
{
    QStringList problems;
    // Once dismantling has begun there is nothing complete to return to, so nothing is touched and
    // the state stays for finish to clear.
    if (m_phase == Dismantling) {
        problems << tr("The previous installation was already being removed.");
        return problems;
    }
    removeWorkCopies(problems);
    // A server that was killed runs again: the guardian starts its server.
    for (const QString& name : std::as_const(m_firebirdServices)) {
        // Asked anew for each name, since the guardian started just before may already have
        // brought its server up.
        if (WinServices::isRunning(name))
            continue;
        const int result = VdStartService(name);
        if (result != VdServiceOk && result != VdServiceRunning && !WinServices::isRunning(name))
            problems << tr("The service %1 could not be started: %2").arg(name, VdGetServiceError(result));
    }
    // The recorded names are handed to the settings first because startStoppedServices takes no
    // list; the names it returns are those reported as failed.
    for (const QString& name : std::as_const(m_services))
        m_settings->noteStoppedService(name);
    for (const QString& name : m_settings->startStoppedServices())
        problems << tr("The service %1 could not be started.").arg(name);
    forgetState();
    // Comes after forgetState because the main database's work folder holds the state file until
    // then. When both databases share a folder, the second call finds it gone, and the result is
    // ignored.
    for (const Database& database : m_databases)
        WinFileSystem::removeDirectory(WinPath::parent(database.copy));
    return problems;
}

// Clears copies and state but starts no services, unlike putBack. Leftovers are only logged, and
// the backups stay.
void VdUpgradeSafetyNet::finish()
{
    QStringList problems;
    removeWorkCopies(problems);
    for (const QString& problem : std::as_const(problems))
        qCWarning(lcVdDatabase).noquote() << problem;
    forgetState();
    for (const Database& database : m_databases)
        WinFileSystem::removeDirectory(WinPath::parent(database.copy));
}

std::unique_ptr<VdUpgradeSafetyNet> VdUpgradeSafetyNet::interrupted(VdSettings* settings)
{
    const auto value = WinRegistry::value(stateKey(), stateValueName());
    if (!value)
        return nullptr;
    auto net = std::make_unique<VdUpgradeSafetyNet>(settings);
    const QString file = value->data.toString();
    if (!WinPath::isAbsolute(file) || !net->readState(file)) {
        qCWarning(lcVdDatabase).noquote() << "the recorded state of an upgrade cannot be read:" << file;
        // The value is dropped so that the same unusable record is not reported at every start;
        // the file it names is left alone.
        WinRegistry::removeValue(stateKey(), stateValueName());
        return nullptr;
    }
    return net;
}

// Returns true whenever a readable record was found, even if putting things back met problems, and
// false when there was nothing to recover.
bool VdUpgradeSafetyNet::recoverInterrupted(VdSettings* settings, QWidget* parent)
{
    const std::unique_ptr<VdUpgradeSafetyNet> net = interrupted(settings);
    if (!net)
        return false;
    const Phase phase = net->phase();
    const QStringList backups = net->backupFiles();
    const QString backupText = backups.isEmpty()
        ? tr("No backup of the databases had been made yet.")
        : tr("Backups of the databases made before the conversion:\n%1").arg(joinLines(backups));
    // In this phase putBack would refuse, so only the leftovers are cleared and the user is told
    // that the installation is incomplete.
    if (phase == Dismantling) {
        net->finish();
        const QString text = tr("An upgrade of ValdorinOffice was interrupted %1. Its databases were not changed, "
                                "but the previous installation is incomplete. Please contact our service team to "
                                "finish the upgrade.")
                                 .arg(phaseText(phase))
                             + QStringLiteral("\n\n") + backupText;
        qCWarning(lcVdDatabase).noquote() << text;
        VdCritical(parent, text);
        return true;
    }
    const QStringList problems = net->putBack();
    QString text = tr("An upgrade of ValdorinOffice was interrupted %1. The databases of the previous version were "
                      "not changed, and the previous installation runs again as before.")
                       .arg(phaseText(phase))
                   + QStringLiteral("\n\n") + backupText;
    if (!problems.isEmpty())
        text += QStringLiteral("\n\n") + joinLines(problems);
    qCWarning(lcVdDatabase).noquote() << text;
    // A complete return is a warning; any remaining problem, such as a service that did not start,
    // makes it a critical message.
    if (problems.isEmpty())
        VdWarning(parent, text);
    else
        VdCritical(parent, text);
    return true;
}
