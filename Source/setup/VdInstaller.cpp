#include "VdInstaller.h"

#include "VdAgenda.h"
#include "VdBasePage.h"
#include "VdInstallLogRegistryWriter.h"
#include "VdMessageBox.h"
#include "VdResources.h"
#include "VdUTF8ConversionCheck.h"
#include "WinPath.h"
#include "WinRegistry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTranslator>
#include <QVBoxLayout>

namespace {
const QString kProductName = QStringLiteral("ValdorinOffice");
const QString kProductVersion = QStringLiteral("6.4");
const QString kUninstallKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// Whether the machine holds the uninstall entry of that name.
bool hasRegisteredUninstallEntry(const QString& entryName)
{
    return WinRegistry::keyExists(WinPath::join(kUninstallKey, entryName));
}
}

const QString& VdInstaller::plainPrefix()
{
    static const QString prefix = QStringLiteral("<img src=':/bitmaps/dummy.png'>&nbsp;");
    return prefix;
}

const QString& VdInstaller::currentPrefix()
{
    static const QString prefix =
        QStringLiteral("<img src=':/bitmaps/dir_marker.png'><b class='current'>&nbsp;");
    return prefix;
}

VdInstaller::VdInstaller(int* setupType, QWidget* parent)
    : QWidget(parent)
    , m_settings(kProductName, kProductVersion, static_cast<VdSetupType>(setupType ? *setupType : VdSetupNone), true)
    , m_installLog(m_settings.version())
    , m_mainLayout(new QHBoxLayout)
    , m_agenda(new VdAgenda(&m_texts, this))
    , m_rightColumn(new QVBoxLayout)
    , m_stack(new QStackedWidget(this))
    , m_buttonRow(new QHBoxLayout)
    , m_hashLabel(new QLabel(this))
    , m_hashProgress(new QProgressBar(this))
    , m_back(new QPushButton(this))
    , m_next(new QPushButton(this))
    , m_cancel(new QPushButton(this))
    , m_hash(1)
{
    // The pre-checks of an upgrade check the databases with the converter.
    VdUTF8ConversionCheck::install();
    qRegisterMetaType<VdSetupType>("VdSetupType");
    qRegisterMetaType<NextButtonTyp>("NextButtonTyp");
    qRegisterMetaType<VdErrorLevel>("VdErrorLevel");

    setFixedSize(700, 480);
    setObjectName(QStringLiteral("this"));
    setStyleSheet(VdResources::styleSheet(QStringLiteral(":/styles/install_wizard.css")));
    m_back->setVisible(false);
    m_stack->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_agenda->setFixedWidth(175);
    m_hashLabel->setVisible(false);
    m_hashProgress->setVisible(false);

    // The hash reports through signals; they are connected before any
    // computation can start so that a small file cannot finish unseen.
    connect(&m_hash, &VdCryptographicHash::calcHashStarted, this, &VdInstaller::initialCalcHash);
    connect(&m_hash, &VdCryptographicHash::calcHashProgress, this, &VdInstaller::hashProgress);
    connect(&m_hash, &VdCryptographicHash::calcHashEnd, this, &VdInstaller::finishHashChecking);
    connect(&m_hash, &VdCryptographicHash::errorMessage, this, &VdInstaller::hashErrorMessageAndAbort);
}

VdInstaller::~VdInstaller()
{
    delete m_translator;
    m_translator = nullptr;
    delete m_qtTranslator;
    m_qtTranslator = nullptr;
    // The pages refer to the settings and the installation log: they go first.
    for (PageEntry* entry : std::as_const(m_entries)) {
        if (entry) {
            delete entry->page;
            delete entry->agendaLabel;
        }
        delete entry;
    }
    m_entries.clear();
    m_sequence.clear();
    m_history.clear();
    if (!layout()) {
        // init() never assembled the window: the layouts have no owner yet.
        delete m_buttonRow;
        delete m_rightColumn;
        delete m_mainLayout;
    }
}

void VdInstaller::assembleWindow()
{
    m_buttonRow->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_buttonRow->addWidget(m_hashLabel);
    m_buttonRow->addWidget(m_hashProgress);
    m_hashLabel->setVisible(false);
    m_hashProgress->setVisible(false);
    m_buttonRow->addWidget(m_back);
    m_buttonRow->addWidget(m_next);
    m_buttonRow->addWidget(m_cancel);
    m_buttonRow->setContentsMargins(8, 8, 8, 8);
    // Next, under whatever caption, is what Enter presses.
    m_next->setDefault(true);

    m_rightColumn->addWidget(m_stack);
    m_rightColumn->addLayout(m_buttonRow);
    m_mainLayout->addWidget(m_agenda);
    m_mainLayout->addLayout(m_rightColumn);
    setLayout(m_mainLayout);
    // The language switch comes after Cancel when the user tabs through the
    // window.
    setTabOrder(m_cancel, m_agenda->languageBox());
}

void VdInstaller::makeConnections()
{
    if (m_connected)
        return;
    m_connected = true;
    connect(m_next, &QPushButton::clicked, this, &VdInstaller::nextPage);
    connect(m_back, &QPushButton::clicked, this, &VdInstaller::backPage);
    connect(m_cancel, &QPushButton::clicked, this, &VdInstaller::cancel);

    // Queued: a page that moves on from inside enterPage() must let the
    // window finish recording the page it entered first.
    connect(&m_settings, &VdSettings::sNextPage, this, &VdInstaller::nextPage, Qt::QueuedConnection);
    connect(&m_settings, &VdSettings::abortInstall, this, &VdInstaller::aborted);
    connect(&m_settings, &VdSettings::changeNextEnable, this, &VdInstaller::setNextEnabled);
    connect(&m_settings, &VdSettings::changeCancelEnable, this, &VdInstaller::setAbortEnbled);
    connect(&m_settings, &VdSettings::changeBackEnable, this, &VdInstaller::setBackEnabled);
    connect(&m_settings, &VdSettings::renameNextButton, this, &VdInstaller::setNextButtonTextTyp);
    connect(&m_settings, &VdSettings::setConnectButtonToClose, this, &VdInstaller::setConnectToCloseButton);
    connect(&m_settings, &VdSettings::setCloseMenuEnabled, this, &VdInstaller::setCloseMenueEnabled);
    connect(&m_settings, &VdSettings::triggerWriteLog, this, &VdInstaller::writeLogFile);

    connect(this, &VdInstaller::debugKeyKombiPressed, this, &VdInstaller::showDebugInfos);
    connect(this, &VdInstaller::releaseKeyKombiPressed, this, &VdInstaller::invisibleDebugInfos);
}

void VdInstaller::writeLogFile(QString text)
{
    // Only a run that has registered an uninstall entry of its own rewrites
    // it; before that (an error early in the run) no entry is created. An
    // aborted run leaves the entry as it was: its record is not complete.
    if (m_aborted) {
        qCInfo(lcInstallLog) << "The run was aborted; the uninstall entry is not rewritten";
        return;
    }
    const QString entryName = m_installLog.setting(QStringLiteral("ApplicationName"));
    if (entryName.isEmpty() || !hasRegisteredUninstallEntry(entryName))
        return;
    VdInstallLogRegistryWriter writer;
    if (!writer.write(text, &m_installLog))
        VdCritical(this, tr("Could not write installation information."), QMessageBox::Ok);
}
