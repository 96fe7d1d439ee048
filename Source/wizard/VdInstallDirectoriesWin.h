#pragma once
// The dialog in which the user states where a hand-changed installation
// really lives: its program and AppData folders, its main database, the
// service names of its mail agent and find server and, for a server, its two
// network shares. OK checks the entries and records them in the wizard's
// installation log, in the installation's uninstall entry and in the
// "InstallLog.xml" of its program folder, so that the next check of the
// installation reads the corrected values, whichever of the two it reads.
// Only the settings the dialog states are replaced; everything else the
// installation recorded (its Firebird folder, the other services, the files
// and links) stays.

#include "VdWindow.h"

#include <QList>
#include <QMap>
#include <QString>

class VdGridLayout;
class VdInstallLog;
class VdLabel;
class VdLineEdit;
class VdToolBarButton;

class VdInstallDirectoriesWin : public VdWindow
{
    Q_OBJECT
public:
    enum Row {
        ApplicationPath,
        AppDataPath,
        Database,
        MailAgent,
        FindServer,
        ApplicationShare,
        AppDataShare,
        RowCount
    };

    VdInstallDirectoriesWin(QWidget* parent, VdInstallLog* log, bool server);

    // The uninstall entry (its key name) that records the installation; none:
    // only the log and its file are written.
    void setEntryName(const QString& name) { m_entryName = name; }

    bool loadDirectories(const QString& programPath);
    VdLineEdit* edit(Row row) const { return m_edits.at(row); }
    VdToolBarButton* okButton() const { return m_okButton; }
    VdToolBarButton* cancelButton() const { return m_cancelButton; }

    // The number after the last "_" of a service name ("ValdorinMailAgent_3"
    // gives 3); 0 without one, for one at the start, or when the rest is not
    // a decimal number.
    static int instanceSuffixFromServiceName(const QString& name);

public Q_SLOTS:
    bool save();
    void saveAndExit();

protected:
    void retranslateUi() override;

private:
    QString text(Row row) const;
    bool refuse(const QString& text);
    bool checkEntries();
    // The settings the entries make, in the order they are stated.
    QList<QPair<QString, QString>> statedSettings() const;
    bool writeLogFile(const QString& path, const QList<QPair<QString, QString>>& settings);

    VdInstallLog* m_log;
    bool m_server;
    QString m_entryName;
    VdToolBarButton* m_okButton;
    VdToolBarButton* m_cancelButton;
    VdToolBarButton* m_saveButton;
    VdGridLayout* m_grid;
    QList<VdLabel*> m_labels;
    QList<VdLineEdit*> m_edits;
};

// Opens the dialog for the installation in `programPath` (its uninstall
// entry `entryName`) and returns whether it was closed with OK.
bool editInstallationDirectories(QWidget* parent, const QString& programPath, VdInstallLog* log, bool server,
                                 const QString& entryName);
