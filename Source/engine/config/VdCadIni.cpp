/*
 * Writes rk.ini for the CAD program: gather() turns the settings into ANSI strings, write() passes
 * them to writeRkIni() and reports a failure to the sink as a warning.
 */
#include "VdCadIni.h"

#include "VdCodePage.h"
#include "VdEngineLogging.h"
#include "VdRkIni.h"
#include "VdSettings.h"
#include "VdStepSink.h"

#include <QDir>

VdCadIni::Values VdCadIni::gather(VdSettings& settings)
{
    const QString iniFolder = QDir::toNativeSeparators(settings.appDataPath());
    QString base = iniFolder;
    // On a server the base folder is a network path: computer PC1 and share AppData give
    // \\PC1\AppData. Otherwise it equals the local ini folder.
    if (settings.isServer())
        base = QDir::toNativeSeparators(QStringLiteral("\\\\%1\\%2").arg(settings.computerName(), settings.appDataShare()));

    Values v;
    v.iniFolder = VdCodePage::toAnsi(iniFolder);
    v.baseFolder = VdCodePage::toAnsi(base);
    v.startProject = VdCodePage::toAnsi(settings.startProject());
    v.installVariant = settings.installType();
    v.appType = settings.appType();
    return v;
}

int VdCadIni::write(VdSettings& settings, VdStepSink* sink)
{
    const Values v = gather(settings);
    const int result = writeRkIni(v.iniFolder, v.baseFolder, v.startProject, v.installVariant, v.appType);
    // Without a sink a failure is neither logged nor shown; the caller has only the returned
    // result.
    if (result == VdRkIni::Written || !sink)
        return result;

    // Converted back from ANSI, so the message names the folder as it was passed to writeRkIni().
    const QString folder = VdCodePage::fromAnsi(v.iniFolder);
    const QString text = result == VdRkIni::FolderMissing
        ? tr("The configuration file of the CAD program (rk.ini) was not written: "
           "the program-data folder is not known.")
        : tr("The configuration file of the CAD program (rk.ini) could not be "
           "written in the folder '%1'.")
              .arg(folder);
    qCWarning(lcVdEngine) << "rk.ini not written, result" << result;
    sink->asyncError(text, VdErrorWarning);
    return result;
}
