/*
 * Builds the text that names the server's program share and hands it to the shared config writer,
 * which reports a failed write to the sink.
 */
#include "VdWorkstationSetupIni.h"

#include "VdCodePage.h"
#include "VdConfigFileWriter.h"
#include "VdSettings.h"
#include "VdSetupTypes.h"

QString VdWorkstationSetupIni::fileName(VdSettings& settings)
{
    return settings.programPath() + QStringLiteral("\\WorkstationSetup.ini");
}

QByteArray VdWorkstationSetupIni::content(VdSettings& settings)
{
    // Computer OFFICE1 with the share Programs gives "ValdorinOfficeShare=\\OFFICE1\Programs"; the
    // text ends there, without a line break.
    return VdCodePage::toAnsi(QStringLiteral("[Directories]\nValdorinOfficeShare=\\\\%1\\%2")
                                  .arg(settings.computerName(), settings.programShare()));
}

bool VdWorkstationSetupIni::write(VdSettings& settings, VdStepSink* sink)
{
    if (settings.installType() == VdInstallDemo)
        return false;
    const QString file = fileName(settings);
    return VdConfigFileWriter::writeReported(file, content(settings), sink);
}
