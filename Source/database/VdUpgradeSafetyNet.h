#pragma once
// What an upgrade needs to leave the previous installation as it was when
// it does not get through: the backups of the untouched databases, the work
// copies that are converted in their place, the Firebird services and the
// suite's services that ran before, and the phase the upgrade has reached.
//
// The databases of the previous version are never changed: each is backed
// up beside itself (or into the conversion's temporary folder), the backup
// is restored into a work copy in the folder "Upgrade" beside the database
// (which proves the backup), and only the copy is converted, verified and
// backed up for the new server. Until the old installation is taken apart,
// putting things back means removing the copies and starting again what ran.
//
// The state is a small file in the work folder, written atomically at every
// phase; a value of the machine's registry (writable by administrators
// only) names it, so that the next start of the setup finds an upgrade that
// was killed:
//
//   VdUpgradeSafetyNet net(settings);
//   net.begin(main, files);                       // nothing changed yet
//   net.setPhase(VdUpgradeSafetyNet::Converting);
//   ...
//   const QStringList problems = net.putBack();   // on any failure
//   net.finish();                                 // or once the old one goes

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class VdSettings;

class VdUpgradeSafetyNet
{
    Q_DECLARE_TR_FUNCTIONS(VdUpgradeSafetyNet)

public:
    enum Phase { BackingUp, Converting, Verifying, BackingUpConverted, Dismantling };

    struct Database
    {
        QString path;      // the database of the previous version
        QString backup;    // its backup made before anything changed
        QString copy;      // the work copy that is converted
    };

    explicit VdUpgradeSafetyNet(VdSettings* settings);
    ~VdUpgradeSafetyNet();
    VdUpgradeSafetyNet(const VdUpgradeSafetyNet&) = delete;
    VdUpgradeSafetyNet& operator=(const VdUpgradeSafetyNet&) = delete;

    // The backup of the untouched database: beside it, or in the temporary
    // folder when one is given.
    static QString backupFileOf(const QString& database, const QString& temporaryFolder);
    // The work copy: the same file name in the folder "Upgrade" beside it.
    static QString workCopyOf(const QString& database);

    // Records the databases, the running Firebird services of the old
    // instance and the services the run stopped, and writes the state
    // (phase BackingUp). False with error() when the work folders or the
    // state cannot be written; nothing has changed then.
    bool begin(const QString& mainDatabase, const QString& filesDatabase);
    bool setPhase(Phase phase);
    Phase phase() const { return m_phase; }
    QString error() const { return m_error; }

    const Database& main() const { return m_databases[0]; }
    const Database& files() const { return m_databases[1]; }
    // The backups of the untouched databases that exist, main one first.
    QStringList backupFiles() const;

    // Before the old installation is taken apart: removes the work copies
    // (and what a killed restore or backup left of them), starts the old
    // Firebird server and the suite's services that ran before, and forgets
    // the state. The backups stay. What could not be done, one line each.
    QStringList putBack();
    // The old installation goes from here on: the work copies are removed
    // and the state is forgotten; the backups stay.
    void finish();

    // The state of an upgrade that did not end, as the registry names it;
    // null when there is none.
    static std::unique_ptr<VdUpgradeSafetyNet> interrupted(VdSettings* settings);
    // At the start of the setup: an upgrade that was killed before the old
    // installation went is put back, one that was killed later is reported;
    // either way one message tells what happened and where the backups are.
    // False when there was none.
    static bool recoverInterrupted(VdSettings* settings, QWidget* parent);

    // The registry value that names the state file.
    static QString stateKey();
    static QString stateValueName();

private:
    bool writeState();
    bool readState(const QString& file);
    void forgetState();
    QString stateFile() const;
    void removeWorkCopies(QStringList& problems);

    VdSettings* m_settings;
    Database m_databases[2];
    QString m_firebirdInstance;
    QStringList m_firebirdServices;   // those of the old instance that ran
    QStringList m_services;           // the suite's services to start again
    Phase m_phase = BackingUp;
    QString m_error;
};
