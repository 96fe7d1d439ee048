#pragma once
// The base library's backup widget: the server, the two databases of an
// installation with their backup files, the engine's progress lines and a
// Cancel button. start() runs a backup or a restore of both databases in a
// thread of its own (VdBackupWorker); every operation ends with exactly one
// of operationFinished(0) and operationCancelled(message), also when the user
// cancels it.
//
// In backup mode the sources are the databases and the destinations their
// backup files; in restore mode the other way round.

#include "VdBackupTypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;
class VdBackupWorker;

class VdBackup : public QWidget
{
    Q_OBJECT
public:
    // `showServer`: the server line is shown; `showProgress`: the engine's
    // lines are shown while the operation runs.
    VdBackup(QWidget* parent, bool showServer, bool showProgress);
    ~VdBackup() override;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setServer(const QString& server);
    QString server() const;
    void setMode(VdBackupMode mode);
    VdBackupMode mode() const { return m_mode; }
    void setSource(const QString& path, VdDatabaseType type);
    void setDestination(const QString& path, VdDatabaseType type);
    QString source(VdDatabaseType type) const;
    QString destination(VdDatabaseType type) const;
    // The third value is the character set of the connection that checks a
    // restored database.
    void setLoginData(const QString& user, const QString& password, const QString& characterSet);

    // Starts the operation; false when one is running already. Throws
    // VdPathException (nothing started) when a path cannot be used.
    bool start(VdBackupMode mode);
    bool isRunning() const { return m_running; }

    // The lines shown so far.
    QString progressText() const;
    QLineEdit* sourceEdit(VdDatabaseType type) const { return m_source[type]; }
    QLineEdit* destinationEdit(VdDatabaseType type) const { return m_destination[type]; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    void retranslateUi();

public Q_SLOTS:
    // Cancels the running operation; it ends with operationCancelled.
    void cancel();

Q_SIGNALS:
    void operationFinished(int result);
    void operationCancelled(const QString& message);

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void workerLine(const QString& line);
    void workerFinished(int result);
    void workerFailed(const QString& message);

private:
    void checkPaths(VdBackupMode mode) const;
    void endOperation();
    void updateEditable();

    VdBackupMode m_mode = VdBackupModeBackup;
    bool m_readOnly = false;
    bool m_running = false;
    QString m_user;
    QString m_password;
    QString m_characterSet;

    QLabel* m_serverLabel;
    QLineEdit* m_serverEdit;
    QGroupBox* m_box[2];
    QLabel* m_sourceLabel[2];
    QLineEdit* m_source[2];
    QLabel* m_destinationLabel[2];
    QLineEdit* m_destination[2];
    QProgressBar* m_progress;
    QPlainTextEdit* m_log;
    QPushButton* m_cancelButton;
    QThread* m_thread = nullptr;
    QPointer<VdBackupWorker> m_worker;
};
