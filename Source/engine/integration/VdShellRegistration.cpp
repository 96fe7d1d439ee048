/*
 * Writes the registry values that tie file types and URL protocols to the programs of an
 * installation, registers a control with regsvr32 and stores the folder size in the log. The
 * registry part is a plain table: fileTypeRows computes it without touching the registry, and
 * registerFileExtentions walks through it, writes each value and records the keys named there.
 * Failed writes and registrations are logged and do not stop the work. The log may be null; then
 * nothing is recorded.
 */
#include "VdShellRegistration.h"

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

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

VdShellRegistration::VdShellRegistration(VdStepSink* sink, VdInstallLog* log)
    : m_sink(sink)
    , m_log(log)
{
}

// For each top-level key the recorded key stands in the last of its rows, so it enters the log
// once, after the values below it. A new row for such a key belongs before that one.
QList<VdShellRegistration::Row> VdShellRegistration::fileTypeRows(const QString& programPath,
                                                                  const QString& filesDatabase)
{
    const QString cad = WinPath::join(programPath, QStringLiteral("Winrk.exe"));
    const QString office = WinPath::join(programPath, QStringLiteral("ValdorinOffice.exe"));
    const QString fileHandler = WinPath::join(programPath, QStringLiteral("vfh.exe"));
    const QString erp = QStringLiteral("Software\\Classes\\erp");
    const QString vdofile = QStringLiteral("Software\\Classes\\vdofile");
    // The commands are joined with + because QString::arg would replace the "%1" that has to reach
    // the registry unchanged.
    const QString open = QStringLiteral("\\shell\\open\\command");
    const QString icon = QStringLiteral("\\DefaultIcon");
    const QString filter = QStringLiteral("Source Filter");
    // Windows takes a class key for a URL protocol when a value of this name exists; its data can
    // stay empty.
    const QString protocol = QStringLiteral("URL Protocol");
    // In an icon value the number after the comma picks the icon inside Winrk.exe. For C:\App the
    // erp command becomes "C:\App\ValdorinOffice.exe" "/URL=%1", with the option inside the quotes
    // so that it and the URL form one argument.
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
        {HKEY_CLASSES_ROOT, QStringLiteral("RK.Document") + open, QString(), quoted(cad) + QStringLiteral(" \"%1\""), QString()},
        {HKEY_CLASSES_ROOT, QStringLiteral("RK.Document") + icon, QString(), cad + QStringLiteral(",3"), QStringLiteral("RK.Document")},
        {HKEY_LOCAL_MACHINE, erp, QString(), QStringLiteral("URL:Valdorin Office protocol"), QString()},
        {HKEY_LOCAL_MACHINE, erp, filter, kErpSourceFilter, QString()},
        {HKEY_LOCAL_MACHINE, erp, protocol, QString(), QString()},
        {HKEY_LOCAL_MACHINE, erp + icon, QString(), office, QString()},
        {HKEY_LOCAL_MACHINE, erp + open, QString(), quoted(office) + QStringLiteral(" \"/URL=%1\""), erp},
        {HKEY_LOCAL_MACHINE, vdofile, QString(), QStringLiteral("URL:Valdorin Office file database protocol"), QString()},
        {HKEY_LOCAL_MACHINE, vdofile, filter, kFileSourceFilter, QString()},
        {HKEY_LOCAL_MACHINE, vdofile, protocol, QString(), QString()},
        {HKEY_LOCAL_MACHINE, vdofile + icon, QString(), fileHandler, QString()},
        {HKEY_LOCAL_MACHINE, vdofile + open, QString(),
         quoted(fileHandler) + QStringLiteral(" load ") + quoted(filesDatabase) + QStringLiteral(" \"%1\""), vdofile},
    };
}

void VdShellRegistration::registerFileExtentions(const QString& programPath, const QString& filesDatabase)
{
    for (const Row& row : fileTypeRows(programPath, filesDatabase)) {
        VdRegistry key(row.root, row.key, VdRegistry::Write);
        // A failed write does not end the loop, and recording the key below does not depend on the
        // result.
        if (!key.writeString(row.name, row.data))
            qCWarning(lcVdEngine) << "Registry value not written:" << key.fullPath() << row.name;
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
