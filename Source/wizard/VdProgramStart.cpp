#include "VdProgramStart.h"

#include "VdApplication.h"
#include "VdMessageBox.h"
#include "VdProgramFolder.h"
#include "VdSetupTypes.h"
#include "VdSystemFunctions.h"
#include "VdSystemHelpers.h"
#include "WinFileSystem.h"
#include "WinPath.h"
#include "WinRebootMoves.h"
#include "WinSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcStart, "vd.wizard.start")

namespace {
const QString kProductName = QStringLiteral("ValdorinOffice");

void reportFailedStart(const QString& text)
{
    VdCriticalTitled(nullptr, QObject::tr("Failed to start application"), text, QMessageBox::Ok, QMessageBox::Ok);
}
}

QString VdProgramStart::modeWord(const QString& firstArgument)
{
    // Only the last extension is cut: "Update.v2.exe" gives "UPDATE.V2", which classify() still
    // takes for an update.
    return QFileInfo(firstArgument).completeBaseName().toUpper();
}

VdProgramStart::Decision VdProgramStart::classify(const QString& modeWord, const QString& secondArgument)
{
    Decision d;
    const bool uninstallArgument = secondArgument.toLower() == QLatin1String("-u");
    // UPDATE may stand anywhere in the word and is tested first; the other names must match in
    // full, and a word that fits none of them means an installation.
    if (modeWord.contains(QLatin1String("UPDATE"))) {
        d.setupType = VdSetupUpdate;
    } else if (modeWord == QLatin1String("UNINSTALL")) {
        d.setupType = VdSetupUninstall;
        d.relaunch = !uninstallArgument;
    } else if (modeWord == QLatin1String("WORKSTATIONSETUP")) {
        d.setupType = VdSetupWorkstation;
    } else if (modeWord == QLatin1String("WORKSTATIONUNINSTALL")) {
        d.setupType = VdSetupWorkstationUninstall;
        d.relaunch = !uninstallArgument;
    } else {
        d.setupType = VdSetupInstall;
    }
    return d;
}

QString VdProgramStart::programFolder()
{
    return VdProgramFolder::path();
}

void VdProgramStart::setProgramFolder(const QString& windowsPath)
{
    VdProgramFolder::set(windowsPath);
}

void VdProgramStart::prepareCurrentFolder()
{
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

bool VdProgramStart::isValidInstallationId(const QString& guid)
{
    // The whole string: "$" alone would also accept a trailing line break.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("%1(-\\d+)?").arg(QRegularExpression::escape(kProductName))));
    // "ValdorinOffice" and "ValdorinOffice-2" pass; "ValdorinOffice-" and "ValdorinOffice_2" do
    // not.
    return pattern.match(guid).hasMatch();
}

QStringList VdProgramStart::relaunchArguments(const QString& guid)
{
    QStringList arguments{QStringLiteral("-u")};
    if (!guid.isEmpty()) {
        // A malformed id is dropped with a warning; the copy is then started with "-u" alone.
        if (isValidInstallationId(guid))
            arguments << QStringLiteral("/GUID=%1").arg(guid);
        else
            qCWarning(lcStart) << "ignoring a malformed installation id" << guid;
    }
    return arguments;
}

QString VdProgramStart::relaunchUninstaller(const VdApplication& app)
{
    const QString executable = WinPath::toWindows(QCoreApplication::applicationFilePath());
    const QString exeName = QFileInfo(QString::fromLatin1(QCoreApplication::arguments().value(0).toLatin1())).fileName();
    const QString temp = WinSystem::tempFolder();

    // A fresh folder of our own, so nobody can have planted a file there.
    QString folder;
    for (int attempt = 0; attempt < 100 && folder.isEmpty(); ++attempt) {
        const QString candidate = WinPath::join(
            temp, QStringLiteral("VdSetup-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!WinFileSystem::exists(candidate) && WinFileSystem::createDirectory(candidate))
            folder = candidate;
    }
    if (folder.isEmpty()) {
        qCWarning(lcStart) << "no private temporary folder could be created below" << temp;
        reportFailedStart(QObject::tr("No private temporary folder could be created below %1.").arg(temp));
        return QString();
    }

    const QString copy = WinPath::join(folder, exeName.isEmpty() ? WinPath::fileName(executable) : exeName);
    if (!WinFileSystem::copyFile(executable, copy, false)) {
        qCWarning(lcStart) << "the program could not be copied to" << copy;
        WinFileSystem::removeDirectory(folder);
        reportFailedStart(QObject::tr("The program could not be copied to %1.").arg(copy));
        return QString();
    }
    CopyRuntimeFiles(WinPath::parent(executable), folder, true);
    WinRebootMoves::schedule(copy);
    WinRebootMoves::schedule(folder);

    QString guid;
    if (app.given(QStringLiteral("GUID")))
        app.value(QStringLiteral("GUID"), guid);

    if (!OpenFileInProgram(copy, QStringLiteral("open"), relaunchArguments(guid))) {
        reportFailedStart(QObject::tr("The file msvcr110.dll and msvcp110.dll are missing in temp directory."));
        return QString();
    }
    return copy;
}
