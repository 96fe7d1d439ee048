// The single checks of the pre-check sequence: the installation's state
// against its log, the prerelease build, the disk space of a conversion, the
// database version, the program version and the program files in use.

#include "VdCheckSelection.h"

#include "VdApplication.h"
#include "VdCryptographicHash.h"
#include "VdDriveFunctions.h"
#include "VdFileFunctions.h"
#include "VdInstallLog.h"
#include "VdServiceFunctions.h"
#include "VdSettings.h"
#include "VdSqlDatabase.h"
#include "VdSqlException.h"
#include "VdSqlStatement.h"
#include "VdSqlTransaction.h"
#include "VdSystemFunctions.h"
#include "VdSystemHelpers.h"
#include "VdValdorinConfigFile.h"

#include <QDir>
#include <QLoggingCategory>

// Decides whether a chosen installation may be updated, upgraded or removed, by holding its files,
// services, drive space and database row against recorded or built-in values. A check hands back
// its verdict as the return value and, on most refusals, leaves the reason in m_message. Nothing
// here clears that text on success, so message() has a meaning only right after a refusal.
// checkInstallationUnmodified joins three smaller checks and words one text for them all, while
// the update and uninstall rules both rest on programVersion.
Q_DECLARE_LOGGING_CATEGORY(lcPreChecks)

namespace {

// Lets an environment variable replace a built-in value. A variable that is unset and one that is
// set but empty both read as an empty string, so both give the fallback. It is read anew on each
// call.
QString setting(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// The four fields mean something only while read is true. Callers test it first, since the zeros
// would otherwise be judged as version 0.0.
struct ProgramVersion
{
    bool read = false;
    quint16 major = 0, minor = 0, build = 0, revision = 0;
};

// The folder comes without a trailing backslash. The lookup reports success as 0, which is turned
// into the read flag here, so callers never handle its error codes.
ProgramVersion programVersion(const QString& folder)
{
    ProgramVersion v;
    v.read = GetApplicationVersionInfo(folder + QStringLiteral("\\ValdorinOffice.exe"), v.major, v.minor, v.build,
                                       v.revision)
             == 0;
    return v;
}

} // namespace

// isPrereleaseInstallation compares this without regard to case, so a replacement may be written
// in upper or lower case hex digits.
QString VdCheckSelection::prereleaseDigest()
{
    return setting("VD_PRERELEASE_DIGEST", QStringLiteral("5d2f0c4be8a1937e6b10c2f7a9d84e3015bc6f92"));
}

QString VdCheckSelection::prereleaseUpdateUrl()
{
    return setting("VD_PRERELEASE_UPDATE_URL", QStringLiteral("https://www.valdorin.de/downloads/prerelease-update"));
}

// Bare names, joined to the program folder by checkFilesWritable. That check stops at the first
// file it can't write, so the order here decides which file the user is told about.
QStringList VdCheckSelection::requiredWritableFiles()
{
    return {QStringLiteral("ValdorinOffice.exe"),        QStringLiteral("WinRk.exe"),
            QStringLiteral("ValdorinMobileAgent.exe"),   QStringLiteral("ValdorinTextControlServer.exe"),
            QStringLiteral("ValdorinNotifier.exe"),      QStringLiteral("ValdorinMailAgent.exe"),
            QStringLiteral("ValdorinFindServer.exe"),    QStringLiteral("VdCore.dll"),
            QStringLiteral("VdBase.dll"),                QStringLiteral("VdSqlDatabase.dll"),
            QStringLiteral("Cmll12.dll"),                QStringLiteral("LibIconv2.dll"),
            QStringLiteral("Msvcr110.dll"),              QStringLiteral("QtCore4.dll"),
            QStringLiteral("Firebird.msg"),              QStringLiteral("fbclient.dll")};
}

bool VdCheckSelection::checkInstallationUnmodified(VdSettings* settings, VdInstallLog* log)
{
    const bool held = checkConfigMainDbPath(settings, log) && checkProgramDirectory(log) && checkServicesInstalled(log);
    if (!held) {
        m_message = tr("The selected installation was manually changed after the installation and is not in a "
                       "defined state. The automatic installation with this wizard can not be performed.\n\n"
                       "Would you like to setup the paths manually?");
    }
    return held;
}

// Tests that the configured main database lies exactly one folder below the recorded database
// path. The expected path is built from the recorded path and the last two parts of the configured
// one, so the names of that folder and file are free. With "C:\Data" recorded,
// "C:\Data\MAIN\main.fdb" passes; "C:\Data\Old\MAIN\main.fdb" gives the expected
// "C:\Data\MAIN\main.fdb" and is refused.
bool VdCheckSelection::checkConfigMainDbPath(VdSettings* settings, VdInstallLog* log)
{
    VdValdorinConfigFile config;
    // A configuration that can't be opened counts as a changed installation, not as an error of
    // its own.
    if (!config.open(settings->programPath() + QStringLiteral("\\Workstation.ini")))
        return false;
    QString path = config.mainDbPath();
    // Has to come before the parts are cut: a server name left in front of the path would count as
    // a difference from the recorded folder.
    splitServerAndPath(path);
    const QString file = path.section(QLatin1Char('\\'), -1);
    const QString folder = path.section(QLatin1Char('\\'), -2, -2);
    const QString expected = QStringLiteral("%1\\%2\\%3").arg(log->databasePath(), folder, file);
    // A path ending in a backslash has no file name and would still match: "C:\Data\MAIN\" with
    // "C:\Data" recorded yields the very same text. The test for an empty name refuses it. Case is
    // ignored because Windows file names ignore it too.
    const bool same = !file.isEmpty() && path.compare(expected, Qt::CaseInsensitive) == 0;
    if (!same)
        qCInfo(lcPreChecks) << "main database" << path << "is not below the recorded" << log->databasePath();
    return same;
}

// Looks at the recorded text only, not at the disk. Cleaning drops a trailing separator, so
// "D:/Office/Program/" passes. The backslash belongs to the tested ending, so
// "D:/Office/MyProgram" is refused, as is an empty path.
bool VdCheckSelection::checkProgramDirectory(VdInstallLog* log)
{
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(log->programPath()));
    // Checked with the Windows separator whatever the host's is.
    return QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'))
        .endsWith(QLatin1String("\\Program"), Qt::CaseInsensitive);
}

// An empty name means that the log records no such service, and it is passed over; a log without
// any service names therefore passes. A recorded service only has to be installed, whether it runs
// is not asked.
bool VdCheckSelection::checkServicesInstalled(VdInstallLog* log)
{
    for (const QString& name : {log->findServerName(), log->mailAgentName(), log->mobileAgentName(),
                                log->textControlServerName()}) {
        if (!name.isEmpty() && !VdServiceInstalled(name)) {
            qCInfo(lcPreChecks) << "recorded service" << name << "is not installed";
            return false;
        }
    }
    return true;
}

// A file that is missing or can't be read gives false, so such an installation is treated as an
// ordinary one. No message is set in either case.
bool VdCheckSelection::isPrereleaseInstallation(const QString& programFolder)
{
    VdCryptographicHash hash(2);
    if (!hash.hashFileSync(programFolder + QStringLiteral("\\QtSql4.dll"), 4096))
        return false;
    return hash.resultAsHex().compare(prereleaseDigest(), Qt::CaseInsensitive) == 0;
}

// Without a temporary folder the database drive must hold more than three times the size of both
// databases; with one, each of the two drives must hold more than twice that size. For databases
// of 4 GB and 1 GB this means more than 15 GB on one drive, or more than 10 GB on each. Setting a
// temporary path, as the choice page does, moves the next run to the second rule.
int VdCheckSelection::checkDiskSpaceForConversion(const QString& mainDatabase, const QString& filesDatabase)
{
    VdApplication* app = VdApplication::instance();
    // The startup option passes the check before any size is read. Without an application object
    // it counts as not given.
    if (app && app->given(QStringLiteral("IGNOREFIRSTCHECK")))
        return 1;
    // A negative size counts as 0, so a failed lookup for one file can't reduce the share of the
    // other.
    const qint64 size = qMax<qint64>(0, VdGetFileSizeQ(mainDatabase)) + qMax<qint64>(0, VdGetFileSizeQ(filesDatabase));
    const QString databaseRoot = VdGetRootNameQ(mainDatabase);
    const qint64 databaseFree = VdGetAvaliableSizeFromDeviceQ(databaseRoot);
    auto bytes = [](qint64 n) { return BytesToReadableFormat(n, 3); };

    const QString temporary = m_settings->temporaryPath();
    if (temporary.isEmpty()) {
        // Exactly three times the size is still refused. The text asks for only twice the size on
        // the other drive, because that is what the rule for a temporary folder demands there.
        if (databaseFree <= 3 * size) {
            m_message = tr("The upgrade can not be performed! For the installation of the upgrade is not enough space "
                           "in '%1' available.\n\nRequires: %2\nAvailable: %3\n\nPlease select a directory on another "
                           "drive for temporary converting that at least %4 of free space.\n\nWould you choose for "
                           "the temporary backup to another drive?")
                            .arg(databaseRoot, bytes(3 * size), bytes(databaseFree), bytes(2 * size));
            return 0;
        }
        return 1;
    }
    // Tested before the database drive, since the user can cure this one by choosing another
    // folder; hence 0 and not 2.
    const qint64 temporaryFree = VdGetAvaliableSizeFromDeviceQ(VdGetRootNameQ(temporary));
    if (temporaryFree <= 2 * size) {
        m_message = tr("The upgrade can not be performed! The selected temporary directory '%1' has not enough disk "
                       "space for the conversion.\n\nRequires: %2\nAvailable: %3\n\nPlease select a directory on "
                       "another drive.")
                        .arg(temporary, bytes(2 * size), bytes(temporaryFree));
        return 0;
    }
    // Moving the temporary files elsewhere has already been taken into account here, so another
    // folder would not help and the answer is final.
    if (databaseFree <= 2 * size) {
        m_message = tr("The upgrade can not be performed! The space on the drive '%1' is not sufficient for a "
                       "conversion of the database in spite of outsourcing the temporary backups to '%2'.")
                        .arg(databaseRoot, temporary);
        return 2;
    }
    return 1;
}

bool VdCheckSelection::checkDatabaseVersion(const QString& host, const QString& database, const QString& password)
{
    // Stands outside the try block, so it also outlives the handlers below, which still read the
    // exception.
    VdClientLibraryPath guard(m_settings->programPath());
    try {
        // Connection, transaction and statement are released on every way out,
        // in that order backwards, before the guard unloads the client.
        VdSqlDatabase connection(host, database, QStringLiteral("SYSDBA"), password, QStringLiteral("ISO8859_1"));
        connection.openWaiting();
        VdSqlTransaction transaction(connection, VdSqlTransactionDebugInfo(), VdSqlTransactionReadOnly);
        transaction.startWaiting();
        VdSqlStatement statement(connection, transaction);
        // Sorted downwards, the first row is the highest version and the only one that is fetched.
        // The columns come as build, minor, major, and the indexes below follow that order.
        statement.executeWaiting(QStringLiteral("SELECT verbuild, verminor, vermajor FROM db_version ORDER BY "
                                                "vermajor desc, verminor desc, verbuild desc;"));
        QList<VdSqlVariant> row;
        if (!statement.fetchRow(row) || row.size() < 3) {
            m_message = tr("The database '%1' holds no version (the table db_version is empty). The upgrade can not "
                           "be performed.\n\nPlease contact our service team to solve the problem.")
                            .arg(database);
            return false;
        }
        const int build = row.at(0).asInt();
        const int minor = row.at(1).asInt();
        const int major = row.at(2).asInt();
        if (major == 6 && minor == 3 && build >= 27)
            return true;
        qCInfo(lcPreChecks) << "database version" << major << minor << build << "is not upgraded";
        m_message = tr("The upgrade can not be performed! Before you start the upgrade to Version 6.4 again, please "
                       "perform the following steps:\n\n1. Make sure it that no user is connected during the following "
                       "steps with the software. The work steps 2 to 4 must be performed in sequence and without "
                       "interruption.\n2. Run the update to version 6.3.27 from (Description: "
                       "Installation-Update.pdf).\n3. The database must be backed up with the Valdorin Backup Manager "
                       "(Description Chapter 7.1.1: Installation-Vollversion.pdf).\n4. The database must be restored "
                       "with the Valdorin Backup Manager (Description Chapter 7.2.1: Installation-Vollversion.pdf).");
        return false;
    } catch (const VdSqlException& e) {
        // This handler comes before the general one so that the detailed text of a database error
        // is the one that is kept. Both go on to the refusal at the end.
        m_message = e.detailedMessage();
    } catch (const std::exception& e) {
        m_message = QString::fromUtf8(e.what());
    }
    return false;
}

bool VdCheckSelection::checkUpdateVersion(const QString& folder, bool upgrade)
{
    const ProgramVersion v = programVersion(folder);
    if (!v.read) {
        m_message = tr("Failed to get Version Information.");
        return false;
    }
    if (upgrade) {
        // Only a version 6 below this one is upgraded; a newer one is never
        // brought down to it.
        if (v.major == setupMajor && v.minor < setupMinor)
            return true;
        // The refusals are told apart so that the text can say what helps: the same version is
        // sent to the update, an older major such as 5.9 learns the accepted range.
        if (v.major == setupMajor && v.minor == setupMinor) {
            m_message = tr("The installed version %1.%2 is already the version of this upgrade. Please use the update "
                           "of version %1.%2 to bring it up to date.")
                            .arg(v.major)
                            .arg(v.minor);
        } else if (v.major < setupMajor) {
            m_message = tr("The installed version %1.%2 can not be upgraded with this setup. Only installations of "
                           "version %3 below %3.%4 are upgraded.")
                            .arg(v.major)
                            .arg(v.minor)
                            .arg(setupMajor)
                            .arg(setupMinor);
        } else {
            // What is left here is a newer minor, such as 6.5, or a newer major, such as 7.0.
            m_message = tr("The installed version is newer than this upgrade.\nInstalled Version: %1.%2\nUpgrade "
                           "Version: %3.%4\nA newer version can not be upgraded to an older one.")
                            .arg(v.major)
                            .arg(v.minor)
                            .arg(setupMajor)
                            .arg(setupMinor);
        }
        return false;
    }
    // Differs in either direction, older or newer; both get the same text.
    if (v.major != setupMajor || v.minor != setupMinor) {
        m_message = tr("The installed version is different from the update version.\nInstalled Version: %1.%2\nUpdate "
                       "Version: %3.%4\nOnly matching versions can be updated.")
                        .arg(v.major)
                        .arg(v.minor)
                        .arg(setupMajor)
                        .arg(setupMinor);
        return false;
    }
    // Major and minor equal the setup's by now, so the text can take them from the constants.
    if (v.revision > highestUpdateRevision) {
        m_message = tr("The installed version is newer than this update.\nInstalled Version: %1.%2.0.%3\nUpdate "
                       "Version: %1.%2.0.%4\nTo update the installed Version you need a newer version.")
                        .arg(setupMajor)
                        .arg(setupMinor)
                        .arg(v.revision)
                        .arg(highestUpdateRevision);
        return false;
    }
    return true;
}

// Looser than the update rule: any version 6 up to this setup's minor can be removed, and the
// fourth field is not looked at. 6.2 and 6.4 pass, 6.5 and 7.0 are refused.
bool VdCheckSelection::checkUninstallerVersion(const QString& folder)
{
    const ProgramVersion v = programVersion(folder);
    if (!v.read) {
        m_message = tr("Failed to get Version Informations.");
        return false;
    }
    if (v.major != setupMajor) {
        // Looked up in the translation context of QObject, not of this class. A plain tr() would
        // search the other context and could miss the translation.
        m_message = QObject::tr("The installed version is different from the uninstall.exe version.\nInstalled "
                                "Version: %1.%2\nuninstaller Version: %3.%4\nOnly matching versions can be removed.")
                        .arg(v.major)
                        .arg(v.minor)
                        .arg(setupMajor)
                        .arg(setupMinor);
        return false;
    }
    // With a setup minor of 4 this accepts 0 to 4.
    if (v.minor < setupMinor + 1)
        return true;
    m_message = tr("The installed version is newer than this uninstaller.\nInstalled Version: %1.%2\nuninstaller "
                   "Version: %1.%3\nTo remove the installed Version you need a newer version of an uninstaller.")
                    .arg(setupMajor)
                    .arg(v.minor)
                    .arg(setupMinor);
    return false;
}

// Ends at the first file that can't be written and names it with its full path. A retry starts
// again from the top of the list, so files found free before are tested once more.
bool VdCheckSelection::checkFilesWritable(const QString& folder)
{
    for (const QString& name : requiredWritableFiles()) {
        const QString path = folder + QLatin1Char('\\') + name;
        if (!IsFileWritable(path)) {
            m_message = tr("The file '%1' could not be opened for writing!\n\nPlease close all applications and click "
                           "Retry.")
                            .arg(path);
            return false;
        }
    }
    return true;
}
