#include "VdBackup.h"

#include "VdBackupWorker.h"
#include "VdBaseLogging.h"
#include "VdPathException.h"
#include "WinPath.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {
const char* const kReadOnlyStyle = "background-color:#F1F1F1;";
}

VdBackup::VdBackup(QWidget* parent, bool showServer, bool showProgress)
    : QWidget(parent)
    , m_serverLabel(new QLabel(this))
    , m_serverEdit(new QLineEdit(this))
    , m_progress(new QProgressBar(this))
    , m_log(new QPlainTextEdit(this))
    , m_cancelButton(new QPushButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* serverRow = new QHBoxLayout;
    m_serverLabel->setBuddy(m_serverEdit);
    serverRow->addWidget(m_serverLabel);
    serverRow->addWidget(m_serverEdit, 1);
    layout->addLayout(serverRow);
    m_serverLabel->setVisible(showServer);
    m_serverEdit->setVisible(showServer);

    for (int type = VdDatabaseTypeMain; type <= VdDatabaseTypeFiles; ++type) {
        m_box[type] = new QGroupBox(this);
        auto* grid = new QGridLayout(m_box[type]);
        m_sourceLabel[type] = new QLabel(m_box[type]);
        m_source[type] = new QLineEdit(m_box[type]);
        m_destinationLabel[type] = new QLabel(m_box[type]);
        m_destination[type] = new QLineEdit(m_box[type]);
        m_sourceLabel[type]->setBuddy(m_source[type]);
        m_destinationLabel[type]->setBuddy(m_destination[type]);
        grid->addWidget(m_sourceLabel[type], 0, 0);
        grid->addWidget(m_source[type], 0, 1);
        grid->addWidget(m_destinationLabel[type], 1, 0);
        grid->addWidget(m_destination[type], 1, 1);
        grid->setColumnStretch(1, 1);
        // The paths take the room: a path of a standard installation shows
        // whole, drive letter included.
        grid->setContentsMargins(6, 6, 6, 6);
        layout->addWidget(m_box[type]);
    }

    auto* progressRow = new QHBoxLayout;
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_cancelButton->setEnabled(false);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancelButton);
    layout->addLayout(progressRow);

    m_log->setReadOnly(true);
    m_log->setMaximumBlockCount(2000);
    m_log->setVisible(showProgress);
    layout->addWidget(m_log, 1);

    connect(m_cancelButton, &QPushButton::clicked, this, &VdBackup::cancel);
    retranslateUi();
    updateEditable();
}

VdBackup::~VdBackup()
{
    // A thread exists here only while an operation is under way. cancel() merely raises a flag, so
    // wait() can block until the engine has finished the current database; a QThread must have
    // ended before it is deleted.
    if (m_thread) {
        // The operation ends without anyone to hear of it.
        disconnect(m_worker, nullptr, this, nullptr);
        m_worker->cancel();
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
}

void VdBackup::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateEditable();
}

void VdBackup::setServer(const QString& server)
{
    m_serverEdit->setText(server);
}

QString VdBackup::server() const
{
    return m_serverEdit->text().trimmed();
}

// The captions follow the mode, but texts already in the edits are not swapped between source and
// destination.
void VdBackup::setMode(VdBackupMode mode)
{
    m_mode = mode;
    retranslateUi();
}

void VdBackup::setSource(const QString& path, VdDatabaseType type)
{
    m_source[type]->setText(path);
}

void VdBackup::setDestination(const QString& path, VdDatabaseType type)
{
    m_destination[type]->setText(path);
}

QString VdBackup::source(VdDatabaseType type) const
{
    return m_source[type]->text().trimmed();
}

QString VdBackup::destination(VdDatabaseType type) const
{
    return m_destination[type]->text().trimmed();
}

void VdBackup::setLoginData(const QString& user, const QString& password, const QString& characterSet)
{
    m_user = user;
    m_password = password;
    m_characterSet = characterSet;
}

QString VdBackup::progressText() const
{
    return m_log->toPlainText();
}

// Throws for the first pair that cannot be used. A pair with both edits empty is left out, while a
// pair with just one path is an error. It changes nothing, so start() can call it before touching
// any state.
void VdBackup::checkPaths(VdBackupMode mode) const
{
    const bool backup = mode == VdBackupModeBackup;
    int given = 0;
    for (int type = VdDatabaseTypeMain; type <= VdDatabaseTypeFiles; ++type) {
        const QString from = source(VdDatabaseType(type));
        const QString to = destination(VdDatabaseType(type));
        if (from.isEmpty() && to.isEmpty())
            continue;
        if (from.isEmpty() || to.isEmpty()) {
            throw VdPathException(tr("Please enter the source and the destination of the %1.")
                                      .arg(m_box[type]->title()));
        }
        // The worker's check takes the database first and the backup file second; in a restore the
        // database is the destination, so the two change places.
        const QString error = VdBackupWorker::checkPaths(mode, backup ? from : to, backup ? to : from);
        if (!error.isEmpty())
            throw VdPathException(error);
        ++given;
    }
    if (given == 0)
        throw VdPathException(tr("Please enter the databases and their backup files."));
    // Compared only when both pairs are given, as a pair left out has an empty destination. The
    // worker's check sees one pair at a time and cannot notice this clash.
    if (given == 2 && WinPath::same(destination(VdDatabaseTypeMain), destination(VdDatabaseTypeFiles)))
        throw VdPathException(tr("Both databases cannot be written to the same file \"%1\".")
                                  .arg(destination(VdDatabaseTypeMain)));
}

bool VdBackup::start(VdBackupMode mode)
{
    if (m_running)
        return false;
    // Comes before the mode and the worker are touched, so that an exception leaves the widget as
    // it was.
    checkPaths(mode);
    setMode(mode);

    const bool backup = mode == VdBackupModeBackup;
    // Made without a parent, because Qt does not move an object that has one to another thread.
    m_worker = new VdBackupWorker(mode, server(), true);
    // Index 0 is the source and 1 the destination. A restore from Data1.fbk to Data1.fdb therefore
    // passes main[1], the database, before main[0], the backup file.
    const QString main[2] = {source(VdDatabaseTypeMain), destination(VdDatabaseTypeMain)};
    const QString files[2] = {source(VdDatabaseTypeFiles), destination(VdDatabaseTypeFiles)};
    m_worker->setDataDbInformation(backup ? main[0] : main[1], backup ? main[1] : main[0]);
    m_worker->setFilesDbInformation(backup ? files[0] : files[1], backup ? files[1] : files[0]);
    m_worker->setLoginData(m_user, m_password, m_characterSet);

    m_thread = new QThread(this);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &VdBackupWorker::execute);
    // The worker is deleted when its thread finishes, so endOperation() has to end only the thread
    // and forget the pointer.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &VdBackupWorker::logMessage, this, &VdBackup::workerLine);
    connect(m_worker, &VdBackupWorker::finished, this, &VdBackup::workerFinished);
    connect(m_worker, &VdBackupWorker::failed, this, &VdBackup::workerFailed);

    m_log->clear();
    m_running = true;
    // Two limits of 0 make Qt show a busy bar, as no measure of the progress is known;
    // endOperation() goes back to 0..1.
    m_progress->setRange(0, 0);
    m_cancelButton->setEnabled(true);
    updateEditable();
    qCInfo(lcVdBase) << (backup ? "backup started" : "restore started");
    m_thread->start();
    return true;
}

void VdBackup::cancel()
{
    if (!m_running || !m_worker)
        return;
    m_cancelButton->setEnabled(false);
    // Called directly, not through the event loop: the worker's thread is inside execute() and
    // would serve a queued call only after the run. The widget stays in its running state until
    // the worker reports the end.
    m_worker->cancel();
}

void VdBackup::workerLine(const QString& line)
{
    m_log->appendPlainText(line);
}

// Runs after the worker has emitted its last signal, so wait() covers only the rest of execute().
// As m_running is false again before the callers emit their own signal, a receiver can call
// start() from its slot.
void VdBackup::endOperation()
{
    m_running = false;
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_worker = nullptr;
    m_cancelButton->setEnabled(false);
    m_progress->setRange(0, 1);
    updateEditable();
}

void VdBackup::workerFinished(int result)
{
    endOperation();
    m_progress->setValue(1);
    emit operationFinished(result);
}

void VdBackup::workerFailed(const QString& message)
{
    endOperation();
    m_progress->setValue(0);
    m_log->appendPlainText(message);
    emit operationCancelled(message);
}

void VdBackup::updateEditable()
{
    // Worked out from both flags, so that the end of an operation does not unlock edits that
    // setReadOnly(true) has locked.
    const bool readOnly = m_readOnly || m_running;
    QList<QLineEdit*> edits{m_serverEdit};
    for (int type = VdDatabaseTypeMain; type <= VdDatabaseTypeFiles; ++type)
        edits << m_source[type] << m_destination[type];
    for (QLineEdit* edit : edits) {
        edit->setReadOnly(readOnly);
        edit->setStyleSheet(readOnly ? QLatin1String(kReadOnlyStyle) : QString());
    }
}

// Runs after a change of mode as well as of language, since the captions depend on both. The group
// titles set here also appear in the error text of checkPaths().
void VdBackup::retranslateUi()
{
    const bool backup = m_mode == VdBackupModeBackup;
    m_serverLabel->setText(tr("&Server:"));
    m_box[VdDatabaseTypeMain]->setTitle(tr("Main database"));
    m_box[VdDatabaseTypeFiles]->setTitle(tr("Files database"));
    for (int type = VdDatabaseTypeMain; type <= VdDatabaseTypeFiles; ++type) {
        m_sourceLabel[type]->setText(backup ? tr("Database:") : tr("Backup file:"));
        m_destinationLabel[type]->setText(backup ? tr("Backup file:") : tr("Database:"));
    }
    m_cancelButton->setText(tr("Cancel"));
}

void VdBackup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
