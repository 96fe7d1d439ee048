/*
 * The edits hold the dialog's data: loadDirectories fills them from what it finds on the machine,
 * the user corrects them and save reads them back. save first lets checkEntries test them, then
 * has statedSettings turn them into one list of names and values. That list goes to the wizard's
 * log, then to the XML file, then to the registry entry, and a failure stops the chain. Failures
 * found by the checks or the writes pass through refuse, which shows the reason and yields false,
 * so the window stays open.
 */
#include "VdInstallDirectoriesWin.h"

#include "VdDatabaseHelpers.h"
#include "VdDialogService.h"
#include "VdFileFunctions.h"
#include "VdGridLayout.h"
#include "VdInstallLog.h"
#include "VdInstallLogFileReader.h"
#include "VdInstallLogFileWriter.h"
#include "VdInstallLogRegistryReader.h"
#include "VdInstallLogRegistryWriter.h"
#include "VdLabel.h"
#include "VdLineEdit.h"
#include "VdNetworkShares.h"
#include "VdRegistry.h"
#include "VdServiceFunctions.h"
#include "VdStockIcon.h"
#include "VdSystemFunctions.h"
#include "VdSystemHelpers.h"
#include "VdToolBarButton.h"
#include "VdValdorinConfigFile.h"
#include "VdWaiting.h"
#include "WinFileSystem.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QSpacerItem>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcDirectories, "vd.wizard.directories")

namespace {

constexpr int kCommonPrograms = 23; // CSIDL_COMMON_PROGRAMS

// Cuts a trailing "\<folder>" (without regard to case).
QString withoutFolder(const QString& path, const QString& folder)
{
    // The backslash belongs to the ending, so only a whole folder name is cut: with "Program",
    // "D:\Office\Program" gives "D:\Office", while "D:\OfficeProgram" stays.
    const QString ending = QLatin1Char('\\') + folder;
    return path.endsWith(ending, Qt::CaseInsensitive) ? path.left(path.size() - ending.size()) : path;
}

void applySettings(VdInstallLog* log, const QList<QPair<QString, QString>>& settings)
{
    for (const auto& setting : settings)
        log->setSetting(setting.first, setting.second);
}

} // namespace

// The log is kept as a plain pointer and not deleted here, so it must outlive the window.
VdInstallDirectoriesWin::VdInstallDirectoriesWin(QWidget* parent, VdInstallLog* log, bool server)
    : VdWindow(parent, Qt::WindowFlags(0x1100), true)
    , m_log(log)
    , m_server(server)
    , m_okButton(new VdToolBarButton(this))
    , m_cancelButton(new VdToolBarButton(this))
    , m_saveButton(new VdToolBarButton(this))
    , m_grid(new VdGridLayout)
{
    m_okButton->setIcon(GetStockIcon(QStringLiteral("action-ok"), 16));
    m_saveButton->setIcon(GetStockIcon(QStringLiteral("action-save"), 16));
    m_cancelButton->setIcon(GetStockIcon(QStringLiteral("action-cancel"), 16));
    connect(m_okButton, &QAbstractButton::clicked, this, &VdInstallDirectoriesWin::saveAndExit);
    connect(m_saveButton, &QAbstractButton::clicked, this, &VdInstallDirectoriesWin::save);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &VdInstallDirectoriesWin::reject);
    addToolBarButton(m_okButton);
    addToolBarButton(m_cancelButton);
    // Saving without closing is not offered.
    m_saveButton->setVisible(false);

    windowLayout()->addLayout(m_grid);
    m_grid->setContentsMargins(7, 7, 7, 7);
    m_grid->setSpacing(4);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 2);
    // Each row gets a label and an edit even when it is not shown, so the lists can be indexed by
    // Row for a workstation as well. Its two share rows stay out of the grid and hidden.
    for (int row = 0; row < RowCount; ++row) {
        m_labels << new VdLabel(this);
        m_edits << new VdLineEdit(this);
        const bool shown = m_server || (row != ApplicationShare && row != AppDataShare);
        if (shown) {
            m_grid->addWidget(m_labels.at(row), row, 0);
            m_grid->addWidget(m_edits.at(row), row, 1);
        } else {
            m_labels.at(row)->setVisible(false);
            m_edits.at(row)->setVisible(false);
        }
    }
    windowLayout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    helpAction()->setVisible(false);
    setWindowIcon(GetStockIcon(QStringLiteral("logo-valdorin"), 16));
    resize(530, 150);
    // Must follow the loop, because it indexes the labels made there. Called from the constructor,
    // it runs this class's version even if a subclass overrides it.
    retranslateUi();
}

void VdInstallDirectoriesWin::retranslateUi()
{
    VdWindow::retranslateUi();
    setWindowTitle(tr("Direktories"));
    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Close"));
    m_saveButton->setText(tr("Save"));
    m_labels.at(ApplicationPath)->setText(tr("Application path:"));
    m_labels.at(AppDataPath)->setText(tr("AppData path:"));
    m_labels.at(Database)->setText(tr("Database"));
    m_labels.at(MailAgent)->setText(tr("MailAgent server:"));
    m_labels.at(FindServer)->setText(tr("FindEngine server:"));
    m_labels.at(ApplicationShare)->setText(tr("Application share:"));
    m_labels.at(AppDataShare)->setText(tr("AppData share:"));
}

bool VdInstallDirectoriesWin::loadDirectories(const QString& programPath)
{
    m_edits.at(ApplicationPath)->setText(programPath);
    VdValdorinConfigFile configuration;
    // Stays empty when Workstation.ini cannot be opened. The AppData and database rows are then
    // left for the user to fill, and the share lookup below gets an empty path.
    QString appData;
    if (configuration.open(programPath + QStringLiteral("\\Workstation.ini"))) {
        appData = UNCPathToPath(configuration.appDataPath());
        m_edits.at(AppDataPath)->setText(appData);
        m_edits.at(Database)->setText(configuration.mainDbPath());
    }
    QString service;
    if (VdGetServiceName(service, programPath + QStringLiteral("\\ValdorinFindServer.exe")))
        m_edits.at(FindServer)->setText(service);
    // Cleared so that nothing of the find server's name is left for the second lookup.
    service.clear();
    if (VdGetServiceName(service, programPath + QStringLiteral("\\ValdorinMailAgent.exe")))
        m_edits.at(MailAgent)->setText(service);
    m_edits.at(ApplicationShare)->setText(GetNetShareName(programPath));
    m_edits.at(AppDataShare)->setText(GetNetShareName(appData));
    // True whatever was found; missing data shows only as blank rows.
    return true;
}

int VdInstallDirectoriesWin::instanceSuffixFromServiceName(const QString& name)
{
    // The last underscore counts, so "Agent_2_15" gives 15. The test below covers both no
    // underscore (-1) and one at the start (0).
    const qsizetype at = name.lastIndexOf(QLatin1Char('_'));
    if (at <= 0)
        return 0;
    const QString digits = name.mid(at + 1);
    // Nine digits reach at most 999999999, which fits an int, so the conversion at the end cannot
    // overflow.
    if (digits.isEmpty() || digits.size() > 9)
        return 0;
    // toInt alone would also accept a sign, as in "Agent_-3"; here that gives 0.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return digits.toInt();
}

QString VdInstallDirectoriesWin::text(Row row) const
{
    return m_edits.at(row)->text();
}

// The constant false lets checkEntries and save show a message and fail in one statement.
bool VdInstallDirectoriesWin::refuse(const QString& text)
{
    VdDialogService::instance().messageBox(VdDialogService::Kind::Warning, this, tr("Installer"), text,
                                           QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

// Stops at the first problem, so the user gets one message per attempt. The two folders must
// exist, while a blank service or share passes as not present. The database is taken as typed.
bool VdInstallDirectoriesWin::checkEntries()
{
    if (!FileExists(text(ApplicationPath)))
        return refuse(tr("Application path '%1' does not exist!").arg(text(ApplicationPath)));
    if (!FileExists(text(AppDataPath)))
        return refuse(tr("AppData path '%1' does not exist!").arg(text(AppDataPath)));
    if (!text(FindServer).isEmpty() && !VdServiceInstalled(text(FindServer)))
        return refuse(tr("Find server '%1' not installed!").arg(text(FindServer)));
    if (!text(MailAgent).isEmpty() && !VdServiceInstalled(text(MailAgent)))
        return refuse(tr("Mail Agent server '%1' not installed!").arg(text(MailAgent)));
    // loadDirectories fills the share rows for a workstation too. Checking them there would refuse
    // an entry the user cannot see.
    if (m_server) {
        if (!text(ApplicationShare).isEmpty() && !shareExists(text(ApplicationShare)))
            return refuse(tr("Application share '%1' not defined!").arg(text(ApplicationShare)));
        if (!text(AppDataShare).isEmpty() && !shareExists(text(AppDataShare)))
            return refuse(tr("AppData share '%1' not defined!").arg(text(AppDataShare)));
    }
    return true;
}

QList<QPair<QString, QString>> VdInstallDirectoriesWin::statedSettings() const
{
    QList<QPair<QString, QString>> settings;
    const QString program = text(ApplicationPath);

    quint16 major = 0, minor = 0, build = 0, revision = 0;
    bool oldLayout = false;
    // Zero means the version was read. Otherwise no Version is stated, the recorded one stays, and
    // the folders are taken in the newer layout.
    if (GetApplicationVersionInfo(program + QStringLiteral("\\ValdorinOffice.exe"), major, minor, build, revision)
        == 0) {
        settings.append({QStringLiteral("Version"), QStringLiteral("%1.%2").arg(major).arg(minor)});
        // Version 6.0 is recorded by its base folders: "D:\Office\Program" is stated as
        // "D:\Office" for 6.0 but unchanged for 6.1. The data and database folders below follow
        // the same rule.
        oldLayout = major == 6 && minor == 0;
    }
    settings.append({QStringLiteral("ProgramPath"), oldLayout ? withoutFolder(program, QStringLiteral("Program")) : program});
    settings.append({QStringLiteral("AppDataPath"),
                     oldLayout ? withoutFolder(text(AppDataPath), QStringLiteral("AppData")) : text(AppDataPath)});

    QString database = text(Database);
    // Split before the pairs are made, so that host and database path are stated as separate
    // settings.
    const QString host = splitServerAndPath(database);
    settings.append({QStringLiteral("Data1Database"), database});
    settings.append({QStringLiteral("FirebirdServer"), host});
    const QString root = databaseRootFromFile(database);
    settings.append({QStringLiteral("DatabasePath"), oldLayout ? withoutFolder(root, QStringLiteral("Database")) : root});

    settings.append({QStringLiteral("MailAgentName"), text(MailAgent)});
    settings.append({QStringLiteral("FindServerName"), text(FindServer)});
    // A workstation states no shares, so whatever its log records for them is kept.
    if (m_server) {
        settings.append({QStringLiteral("ValdorinProgram"), text(ApplicationShare)});
        settings.append({QStringLiteral("ValdorinAppData"), text(AppDataShare)});
    }

    // The instance follows the mail agent's name; without a mail agent the
    // recorded instance stays.
    int instance = 0;
    // "Agent_3" states Suffix 3, and "Agent" states 0. With a blank name no Suffix is stated, and
    // the log's own suffix, not yet changed by save at this point, serves only to build the start
    // menu name.
    if (!text(MailAgent).isEmpty()) {
        instance = instanceSuffixFromServiceName(text(MailAgent));
        settings.append({QStringLiteral("Suffix"), QString::number(instance)});
    } else {
        bool numeric = false;
        instance = m_log->suffix().toInt(&numeric);
        if (!numeric)
            instance = 0;
    }

    QString startMenu;
    // When Windows does not give the folder, no StartMenuPath is stated and the recorded one
    // remains.
    if (QuerySpecialFolderPath(startMenu, kCommonPrograms) && !startMenu.isEmpty()) {
        startMenu += QStringLiteral("\\ValdorinOffice");
        // The version comes before the instance, so 6.0 with instance 3 ends in " 6.0-3". Instance
        // 0 adds nothing.
        if (oldLayout)
            startMenu += QStringLiteral(" 6.0");
        if (instance != 0)
            startMenu += QStringLiteral("-%1").arg(instance);
        settings.append({QStringLiteral("StartMenuPath"), startMenu});
    }
    return settings;
}

bool VdInstallDirectoriesWin::writeLogFile(const QString& path, const QList<QPair<QString, QString>>& settings)
{
    VdInstallLogFileWriter writer;
    // A file that is there keeps everything it records but the stated
    // settings; without one, the log read by the checks is written.
    VdInstallLog recorded{m_log->constructionText()};
    // A file that is there but cannot be read is treated like a missing one and replaced from
    // m_log. Whatever was read into the temporary log by then is dropped.
    if (WinFileSystem::isFile(path) && VdInstallLogFileReader().read(path, &recorded)) {
        applySettings(&recorded, settings);
        return writer.write(path, &recorded);
    }
    // m_log already carries the stated settings, because save applies them before it calls this.
    return writer.write(path, m_log);
}

bool VdInstallDirectoriesWin::save()
{
    // The log is tested first, since statedSettings uses it unchecked. Without a log, save fails
    // with no message.
    if (!m_log || !checkEntries())
        return false;

    VdWaiting waiting;
    const QString logFile = text(ApplicationPath) + QStringLiteral("\\InstallLog.xml");
    // Worked out once, before m_log changes, so all three stores receive the same values.
    const QList<QPair<QString, QString>> settings = statedSettings();
    // A write that fails further down does not undo this; m_log keeps the new values.
    applySettings(m_log, settings);

    // The file goes first, and if it fails the registry entry is left alone.
    if (!writeLogFile(logFile, settings))
        return refuse(tr("Failed to write InstallLog '%1'!").arg(logFile));

    // Only these names are passed on for replacing. With a blank mail agent, for example, Suffix
    // is not among them and its registry value is not asked to change.
    QStringList keys;
    for (const auto& setting : settings)
        keys << setting.first;
    // An installation known only by its log file has no entry to change.
    const bool recorded = VdInstallLogRegistryReader::isEntryName(m_entryName)
                          && VdRegistry(HKEY_LOCAL_MACHINE, VdInstallLogRegistryReader::entryPath(m_entryName),
                                        VdRegistry::Read).isOpen();
    // Having no entry counts as success; only an entry that exists and cannot be changed is an
    // error.
    if (recorded && !VdInstallLogRegistryWriter::replaceValues(m_entryName, m_log, keys))
        return refuse(tr("Failed to write the installation entry '%1'!").arg(m_entryName));
    qCInfo(lcDirectories) << "Directories of" << logFile << "recorded:" << keys;
    return true;
}

void VdInstallDirectoriesWin::saveAndExit()
{
    // When save fails the window stays open with the entries as typed, so the user can correct
    // them and try again.
    if (save())
        accept();
}

bool editInstallationDirectories(QWidget* parent, const QString& programPath, VdInstallLog* log, bool server,
                                 const QString& entryName)
{
    VdInstallDirectoriesWin window(parent, log, server);
    // Set before the modal loop starts, because save reads it when OK is pressed.
    window.setEntryName(entryName);
    window.loadDirectories(programPath);
    return window.execModal(parent, 2);
}
