#include "VdShellRegistration.h"

#include "VdCommandLine.h"
#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdInstallLog.h"
#include "VdStepSink.h"
#include "WinPath.h"
#include "WinProcess.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Class ids of the source filters of the two protocols.
const QString kErpSourceFilter = QStringLiteral("{819F6B82-7778-4273-9BB0-A1EFE92AEC84}");
const QString kFileSourceFilter = QStringLiteral("{BFB63414-E2B0-4C94-8183-E983D606F65E}");

// A command of the pattern with its values between quotes and, in the last
// place, "%1" for the opened document; a value that cannot be quoted leaves
// the command out and is named.
VdShellRegistration::Row command(VdKeyRoot root, const QString& key, const QStringList& values,
                                 const QString& pattern, const QString& recordedKey)
{
    VdShellRegistration::Row row{root, key, QString(), QString(), recordedKey};
    QStringList quoted;
    for (const QString& value : values) {
        if (!VdCommandLine::canQuote(value)) {
            row.refused = value;
            return row;
        }
        quoted << VdCommandLine::quoted(value);
    }
    // One pass: a "%" in a value is not a place of the pattern.
    const QString document = QStringLiteral("%1");
    row.data = quoted.size() == 1 ? pattern.arg(quoted.at(0), document)
                                  : pattern.arg(quoted.at(0), quoted.at(1), document);
    return row;
}

} // namespace

VdShellRegistration::VdShellRegistration(VdStepSink* sink, VdInstallLog* log)
    : m_sink(sink)
    , m_log(log)
{
}

QList<VdShellRegistration::Row> VdShellRegistration::fileTypeRows(const QString& programPath,
                                                                  const QString& filesDatabase)
{
    const QString cad = WinPath::join(programPath, QStringLiteral("Winrk.exe"));
    const QString office = WinPath::join(programPath, QStringLiteral("ValdorinOffice.exe"));
    const QString fileHandler = WinPath::join(programPath, QStringLiteral("vfh.exe"));
    const QString erp = QStringLiteral("Software\\Classes\\erp");
    const QString vdofile = QStringLiteral("Software\\Classes\\vdofile");
    const QString open = QStringLiteral("\\shell\\open\\command");
    const QString icon = QStringLiteral("\\DefaultIcon");
    const QString filter = QStringLiteral("Source Filter");
    const QString protocol = QStringLiteral("URL Protocol");
    return {
        {HKEY_CLASSES_ROOT, QStringLiteral(".Mod"), QString(), QStringLiteral("RK.Symbol"), QStringLiteral(".Mod")},
        {HKEY_CLASSES_ROOT, QStringLiteral("RK.Symbol"), QString(), QStringLiteral("Valdorin CAD Symbol"), QString()},
        {HKEY_CLASSES_ROOT, QStringLiteral("RK.Symbol") + icon, QString(), cad + QStringLiteral(",2"), QStringLiteral("RK.Symbol")},
        {HKEY_CLASSES_ROOT, QStringLiteral(".Mac"), QString(), QStringLiteral("RK.Makro"), QStringLiteral(".Mac")},
        {HKEY_CLASSES_ROOT, QStringLiteral("RK.Makro"), QString(), QStringLiteral("Valdorin CAD Programmdatei"), QString()},
        {HKEY_CLASSES_ROOT, QStringLiteral("RK.Makro") + icon, QString(), cad + QStringLiteral(",1"), QStringLiteral("RK.Makro")},
        {HKEY_CLASSES_ROOT, QStringLiteral(".Qrw"), QString(), QStringLiteral("RK.Document"), QString()},
        {HKEY_CLASSES_ROOT, QStringLiteral(".Qrw\\ShellNew"), QStringLiteral("NullFile"), QString(), QStringLiteral(".Qrw")},
        {HKEY_CLASSES_ROOT, QStringLiteral("RK.Document"), QString(), QStringLiteral("Valdorin CAD Zeichnung"), QString()},
        command(HKEY_CLASSES_ROOT, QStringLiteral("RK.Document") + open, {cad}, QStringLiteral("%1 \"%2\""), QString()),
        {HKEY_CLASSES_ROOT, QStringLiteral("RK.Document") + icon, QString(), cad + QStringLiteral(",3"), QStringLiteral("RK.Document")},
        {HKEY_LOCAL_MACHINE, erp, QString(), QStringLiteral("URL:Valdorin Office protocol"), QString()},
        {HKEY_LOCAL_MACHINE, erp, filter, kErpSourceFilter, QString()},
        {HKEY_LOCAL_MACHINE, erp, protocol, QString(), QString()},
        {HKEY_LOCAL_MACHINE, erp + icon, QString(), office, QString()},
        command(HKEY_LOCAL_MACHINE, erp + open, {office}, QStringLiteral("%1 \"/URL=%2\""), erp),
        {HKEY_LOCAL_MACHINE, vdofile, QString(), QStringLiteral("URL:Valdorin Office file database protocol"), QString()},
        {HKEY_LOCAL_MACHINE, vdofile, filter, kFileSourceFilter, QString()},
        {HKEY_LOCAL_MACHINE, vdofile, protocol, QString(), QString()},
        {HKEY_LOCAL_MACHINE, vdofile + icon, QString(), fileHandler, QString()},
        command(HKEY_LOCAL_MACHINE, vdofile + open, {fileHandler, filesDatabase}, QStringLiteral("%1 load %2 \"%3\""),
                vdofile),
    };
}

void VdShellRegistration::registerFileExtentions(const QString& programPath, const QString& filesDatabase)
{
    // Every command names the program folder between quotes.
    if (!VdCommandLine::canQuote(programPath)) {
        m_sink->asyncError(tr("The file types are not registered: the path %1 holds a quotation mark, which no "
                              "Windows path can hold.")
                               .arg(programPath),
                           VdErrorWarning);
        return;
    }
    for (const Row& row : fileTypeRows(programPath, filesDatabase)) {
        if (!row.refused.isEmpty()) {
            m_sink->asyncError(tr("The command of %1 is not written: the path %2 holds a quotation mark, which no "
                                  "Windows path can hold.")
                                   .arg(row.key, row.refused),
                               VdErrorWarning);
        } else {
            VdRegistry key(row.root, row.key, VdRegistry::Write);
            if (!key.writeString(row.name, row.data))
                qCWarning(lcVdEngine) << "Registry value not written:" << key.fullPath() << row.name;
        }
        if (!row.recordedKey.isEmpty() && m_log)
            m_log->addRegistryEntry(row.root, row.recordedKey);
    }
}

// Changes the current folder of the whole process and does not restore it. A caller that must
// leave the folder free has to set another one afterwards, as
// VdUninstallSteps::unregisterTextControl does.
void VdShellRegistration::registerTxTextControl(const QString& folder)
{
    const QString hostFolder = WinPath::toHost(folder);
    // A failure is only logged and the registration is still tried, since the component is passed
    // with its folder.
    if (hostFolder.isEmpty() || !QDir::setCurrent(hostFolder))
        qCWarning(lcVdEngine) << "The folder" << folder << "could not be made the current folder";
    const QString component = WinPath::join(folder, QStringLiteral("tx4ole13.ocx"));
    // With /s regsvr32 shows no message box, so the exit code is the only sign of a failure.
    const int exitCode = WinProcess::execute(QStringLiteral("regsvr32.exe"), {QStringLiteral("/s"), component});
    if (exitCode != 0)
        qCWarning(lcVdEngine) << "The component" << component << "was not registered, exit code" << exitCode;
}

void VdShellRegistration::detectSizeOfProgramAndSetToInstallLog(const QString& folder)
{
    m_sink->asyncDisplayInfo(tr("Determining the size of the program directory..."),
                             VdOutputPlain);
    const qint64 size = VdGetFolderSize(folder);
    // A size of 0 leaves the log's value as it was. The division drops the remainder: 1048576
    // becomes 1024, and 1500 becomes 1.
    if (size != 0 && m_log)
        m_log->setEstimatedSize(size / 1024);
}
