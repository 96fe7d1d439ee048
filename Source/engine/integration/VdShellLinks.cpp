#include "VdShellLinks.h"

#include "VdCommandLine.h"
#include "VdEngineLogging.h"
#include "VdFileFunctions.h"
#include "VdFileLinkFunctions.h"
#include "VdInstallLog.h"
#include "VdPdfMetaReader.h"
#include "VdRemovalGuard.h"
#include "VdSettings.h"
#include "VdStepSink.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString quoted(const QString& path)
{
    return VdCommandLine::quoted(path);
}

// For the program folder C:\App and Workstation.ini this gives /P="C:\App\Workstation.ini"; the
// quotes keep a path with blanks in one argument.
QString iniArgument(const QString& programPath, const QString& iniFile)
{
    return QStringLiteral("/P=") + quoted(WinPath::join(programPath, iniFile));
}

// A name is kept short enough for the folder depth of the start menu.
constexpr int kMaxNameLength = 100;

// Turns one part of a text into one Windows name; an empty result means that nothing usable was
// left, and the caller drops the part.
QString cleanPart(const QString& part)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString name;
    for (const QChar c : part) {
        // Blanks are tested before the category: a tab or line break is a control character too
        // and would otherwise vanish, joining the words around it.
        if (c.isSpace()) {
            name += u' ';
            continue;
        }
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        // A forbidden character keeps its place as an underscore: "Price: new?" becomes "Price_
        // new_".
        name += forbidden.contains(c) ? QChar(u'_') : c;
    }
    // The cut comes before the loop below, so a dot or blank that the cut leaves at the end is
    // still removed.
    name = name.simplified().left(kMaxNameLength);
    // Windows drops trailing dots and blanks; "." and ".." vanish with them.
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Tested after the trailing dots are gone, so "NUL." is caught as NUL. Device names count with
    // an extension too: "con.txt" becomes "_con.txt", while "COM10" and "Console" do not match and
    // stay.
    if (device.match(name).hasMatch())
        name.prepend(u'_');
    return name;
}

} // namespace

VdShellLinks::VdShellLinks(VdStepSink* sink, VdSettings* settings, VdInstallLog* log)
    : m_sink(sink)
    , m_settings(settings)
    , m_log(log)
{
}

// Splits at both kinds of slash, cleans each part and joins the rest: "C:\Manuals\..\Office" gives
// "Manuals - Office". The drive is skipped here, and cleanPart empties the "..".
QString VdShellLinks::safeName(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    static const QRegularExpression driveName(QStringLiteral("^\\s*[A-Za-z]:\\s*$"));
    QStringList parts;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        // Without this test cleanPart would turn "C:" into "C_" and keep it as part of the name.
        if (driveName.match(part).hasMatch())
            continue;
        const QString name = cleanPart(part);
        if (!name.isEmpty())
            parts.append(name);
    }
    // Each part is limited by itself, but several joined parts can exceed the limit, so the whole
    // is cut once more.
    return parts.join(QStringLiteral(" - ")).left(kMaxNameLength);
}

QString VdShellLinks::workstationIniArgument(const QString& programPath) const
{
    return m_settings->installType() == VdInstallDemo ? iniArgument(programPath, QStringLiteral("WorkstationDemo.ini"))
                                                      : QString();
}

void VdShellLinks::reportMissingFolder(const QString& what)
{
    m_sink->asyncError(tr("The folder %1 of this computer is unknown; its shortcuts were not created.").arg(what),
                       VdErrorWarning);
}

bool VdShellLinks::createLink(const QString& target, const QString& link, const QString& programPath,
                              const QString& arguments)
{
    const bool created = CreateFileLink(target, link, 0, programPath, arguments, QString());
    // A failure ends here as a log entry; the callers in this class ignore the result, so one
    // failed shortcut does not stop those after it.
    if (!created)
        qCWarning(lcVdEngine) << "Shortcut not created:" << link;
    return created;
}

void VdShellLinks::createDocumentationLinks(const QString& programPath, const QString& appName)
{
    const QString programs = m_settings->commonProgramsFolder();
    const QString documentation = WinPath::join(programPath, QStringLiteral("Documentation\\German"));
    for (const QString& file : GetEntryList(documentation, QStringList(), QDir::Files, QDir::NoSort)) {
        // A file whose information cannot be read gets no link at all, not even one under its file
        // name.
        VdPdfMetaReader reader(file);
        if (!reader.readInformations())
            continue;
        // The document's own texts name the folder and the link: they are
        // made plain names, so a link never lands outside the start menu.
        QString folder = WinPath::join(WinPath::join(programs, appName), tr("Documentation", "Startmenü Eintrag"));
        const QString subFolder = safeName(reader.path());
        if (!subFolder.isEmpty())
            folder = WinPath::join(folder, subFolder);
        // A folder that cannot be made costs only this document its link; the next one may belong
        // to another subfolder.
        if (!WinFileSystem::isDirectory(folder) && !WinFileSystem::createDirectory(folder)) {
            qCWarning(lcVdEngine) << "Documentation folder not created:" << folder << WinFileSystem::lastError();
            continue;
        }
        QString name = WinPath::fileName(file);
        // Fallback for a document without a usable title: only the last extension goes, so
        // "manual.v2.pdf" gives "manual.v2", and a name whose only dot comes first stays whole.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot > 0)
            name.truncate(dot);
        const QString title = safeName(reader.title());
        if (!title.isEmpty())
            name = title;
        createLink(file, WinPath::join(folder, name + QStringLiteral(".lnk")), programPath, QString());
    }
}

void VdShellLinks::createFileLinks(const QString& programPath)
{
    // The shortcuts name the program folder between quotes.
    if (!VdCommandLine::canQuote(programPath)) {
        m_sink->asyncError(tr("The shortcuts are not created: the path %1 holds a quotation mark, which no Windows "
                              "path can hold.")
                               .arg(programPath),
                           VdErrorWarning);
        return;
    }
    const QString appName = m_settings->applicationName() + m_settings->instanceDisplaySuffix();
    const QString programs = m_settings->commonProgramsFolder();
    const bool menuKnown = WinPath::isAbsolute(programs);

    m_sink->asyncDisplayInfo(tr("Documentation-links"), VdOutputCreate);
    if (menuKnown)
        createDocumentationLinks(programPath, appName);

    m_sink->asyncDisplayInfo(tr("Application-link"), VdOutputCreate);
    const VdSetupType type = m_settings->setupType();
    const bool workstation = type == VdSetupWorkstation || type == VdSetupWorkstationUpdate;
    const bool demo = m_settings->installType() == VdInstallDemo;
    const QString target = quoted(WinPath::join(
        programPath, (workstation ? QStringLiteral("ValdorinBootstrap") : QStringLiteral("ValdorinOffice")) + QStringLiteral(".exe")));
    const QString id = workstation && m_log ? QStringLiteral("-id %1").arg(m_log->applicationName()) : QString();
    const QString applicationArguments =
        workstation ? iniArgument(programPath, QStringLiteral("Workstation.ini")) + QLatin1Char(' ') + id : QString();
    const QString demoArguments = iniArgument(programPath, QStringLiteral("WorkstationDemo.ini")) + QLatin1Char(' ') + id;
    const QString demoSuffix = demo ? QString() : QStringLiteral(" Demomandant");
    const QString suffix = m_settings->instanceDisplaySuffix();
    const QString menu = WinPath::join(programs, appName);

    if (menuKnown) {
        if (m_log)
            m_log->addFileLink(menu, QString());
        if (!demo)
            createLink(target, WinPath::join(menu, appName + QStringLiteral(".lnk")), programPath, applicationArguments);
        createLink(target, WinPath::join(menu, appName + demoSuffix + QStringLiteral(".lnk")), programPath, demoArguments);
    } else {
        reportMissingFolder(tr("\"Start menu - Programs\""));
    }

    const int scope = m_settings->desktopLinkScope();
    if (scope != 0) {
        const QString desktop = m_settings->desktopFolder(scope == 2);
        if (WinPath::isAbsolute(desktop)) {
            if (!demo) {
                const QString link = WinPath::join(desktop, appName + QStringLiteral(".lnk"));
                createLink(target, link, programPath, applicationArguments);
                if (m_log)
                    m_log->addFileLink(link, QString());
            }
            const QString link = WinPath::join(desktop, appName + demoSuffix + QStringLiteral(".lnk"));
            createLink(target, link, programPath, demoArguments);
            if (m_log)
                m_log->addFileLink(link, QString());
        } else {
            reportMissingFolder(tr("\"Desktop\""));
        }
    }

    if (!menuKnown)
        return;
    const QString toolArgument = workstationIniArgument(programPath);
    createLink(quoted(WinPath::join(programPath, QStringLiteral("ValdorinPlugInManager.exe"))),
               WinPath::join(menu, QStringLiteral("Valdorin Plug-in-Manager") + suffix + QStringLiteral(".lnk")),
               programPath, toolArgument);
    createLink(quoted(WinPath::join(programPath, QStringLiteral("ValdorinSessionManager.exe"))),
               WinPath::join(menu, QStringLiteral("Valdorin Session Manager") + suffix + QStringLiteral(".lnk")),
               programPath, toolArgument);
    if (type == VdSetupInstall || type == VdSetupUpdate || type == VdSetupUpgrade)
        createLink(quoted(WinPath::join(programPath, QStringLiteral("ValdorinBackupManager.exe"))),
                   WinPath::join(menu, QStringLiteral("Valdorin Backup Manager") + suffix + QStringLiteral(".lnk")),
                   programPath, toolArgument);
}

void VdShellLinks::deleteFileLinks(VdInstallLog* log)
{
    m_sink->asyncDisplayInfo(tr("Delete file links..."), VdOutputPlain);
    if (!log)
        return;
    // Only the link files go; a recorded folder stays for the removal of the
    // folders. A record may name anything: only shortcuts of the setup go.
    VdRemovalGuard guard(VdRemovalGuard::ownEntryOf(log, m_settings));
    guard.addOwnFolder(m_settings->programPath());
    for (const QString& link : log->fileLinks()) {
        if (!WinFileSystem::isFile(VdRemovalGuard::normalized(link)))
            continue;
        const QString refusal = guard.fileRefusal(link);
        if (!refusal.isEmpty()) {
            const QString text = tr("The recorded link '%1' was not removed: %2").arg(link, refusal);
            qCWarning(lcVdEngine).noquote() << text;
            m_sink->asyncError(text, VdErrorWarning);
        } else if (!WinFileSystem::removeFile(VdRemovalGuard::normalized(link))) {
            qCWarning(lcVdEngine) << "Shortcut not removed:" << link << WinFileSystem::lastError();
        }
    }
    log->clearFileLinks();
}
