/*
 * Asks for the server's program share, checks it and takes the workstation's configuration from
 * it. The constructor puts a default share into the settings, enterPage() copies the stored share
 * into the edit field, and validatePage() writes the accepted one back, so the settings carry the
 * value between visits. After the check, the database files and the program-data share come from
 * one ini file on the share, and the login from another. Error text appears in a label that is
 * cleared as soon as the input changes.
 */
#include "VdWorkstationChooseShare.h"

#include "VdCodePage.h"
#include "VdDialogService.h"
#include "VdEnvironment.h"
#include "VdSettings.h"
#include "VdSettingsBuffer.h"
#include "VdSystemFunctions.h"
#include "VdValdorinConfigFile.h"
#include "WinFileSystem.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Second arguments of the setEnvironment() calls in validatePage(); changing a number changes
// where the value is stored.
constexpr int kEnvironmentUser = 17;
constexpr int kEnvironmentPassword = 18;
constexpr int kEnvironmentProductConfig = 19;

// "<share>\<name>" for a share typed with either separator.
QString inShare(const QString& share, const QString& name)
{
    return WinPath::join(share, name);
}

} // namespace

VdWorkstationChooseShare::VdWorkstationChooseShare(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                                                   VdInstallLog* installLog, const QString& title,
                                                   const QString& subTitle, QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_info(new QLabel(this))
    , m_shareRow(new QHBoxLayout)
    , m_caption(new QLabel(this))
    , m_share(new QLineEdit(this))
    , m_browse(new QToolButton(this))
    , m_message(new QLabel(this))
{
    m_info->setWordWrap(true);
    m_message->setWordWrap(true);
    m_browse->setText(QStringLiteral("..."));
    m_shareRow->addWidget(m_caption);
    m_shareRow->addWidget(m_share);
    m_shareRow->addWidget(m_browse);

    m_pageLayout->addItem(new QSpacerItem(-1, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_pageLayout->addWidget(m_info);
    m_pageLayout->addLayout(m_shareRow);
    m_pageLayout->addWidget(m_message);
    m_pageLayout->addItem(new QSpacerItem(-1, -1, QSizePolicy::Expanding, QSizePolicy::Expanding));

    connect(m_browse, &QToolButton::clicked, this, &VdWorkstationChooseShare::browseShare);
    // Editing or browsing to another share clears the old error, since setText() emits textChanged
    // as well when the text differs.
    connect(m_share, &QLineEdit::textChanged, this, &VdWorkstationChooseShare::shareChanged);
    // Runs before the page is first entered, so enterPage() finds the default in the settings.
    readDefaultShare();
    emit changeNextButton(true);
}

void VdWorkstationChooseShare::readDefaultShare()
{
    // Looks in the process's current folder, so the result depends on that folder when the page is
    // constructed. A missing or unreadable file leaves the settings as they are.
    QFile file(QDir::currentPath() + QStringLiteral("/WorkstationSetup.ini"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QString share;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // simplified() trims the line and collapses runs of blanks, so indented lines match too,
        // but a double blank inside a path becomes a single one.
        const QString line = in.readLine().simplified();
        if (!line.startsWith(QLatin1String("ValdorinOfficeShare")))
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        // "ValdorinOfficeShare = S:\Program" gives "S:\Program". The loop reads on to the end, so
        // the last matching line wins.
        share = (equals < 0 ? line : line.mid(equals + 1)).trimmed();
    }
    if (!share.isEmpty())
        m_settings->setServerShare(share);
}

void VdWorkstationChooseShare::retranslate()
{
    retranslateHeader();
    m_caption->setText(tr("%1 share").arg(m_settings->applicationName()));
    m_info->setText(tr("Please choose the server in your network environment where %1 is installed. Then you "
                       "have to choose the share named eg. ValdorinProgram.")
                        .arg(m_settings->productTitle()));
}

void VdWorkstationChooseShare::enterPage()
{
    emit triggerRenameNextButton(NextButtonNext);
    emit changeNextButton(true);
    // Replaces whatever is in the field with the stored share; text that was typed but not
    // accepted by validatePage() is lost on re-entry.
    m_share->setText(m_settings->serverShare());
}

bool VdWorkstationChooseShare::isPageRequired(bool)
{
    // With an existing installation chosen, the previous page has already stored the server share
    // of that installation.
    return !m_settings->isUseExistingInstallation();
}

void VdWorkstationChooseShare::browseShare()
{
    const QString chosen = VdDialogService::instance().fileDialog(
        VdDialogService::Kind::Folder, this, tr("%1 Share").arg(m_settings->applicationName()), QStringLiteral("."));
    // An empty result keeps the current text. toNativeSeparators() changes slashes on Windows
    // alone, so the replace() ensures backslashes on other hosts too.
    if (!chosen.isEmpty())
        m_share->setText(QDir::toNativeSeparators(chosen).replace(QLatin1Char('/'), QLatin1Char('\\')));
}

void VdWorkstationChooseShare::shareChanged(const QString&)
{
    // Clears the label but not m_lastMessage, so lastMessage() still returns the last text given
    // to showMessage().
    m_message->clear();
}

void VdWorkstationChooseShare::showMessage(const QString& text)
{
    m_lastMessage = text;
    if (text.isEmpty()) {
        m_message->clear();
        return;
    }
    // The label gets markup, so the text is escaped first; m_lastMessage keeps the plain form.
    m_message->setText(QStringLiteral("<ul type='circle'><li style='color:red'><b>%1</b></li></ul>")
                           .arg(text.toHtmlEscaped()));
}

bool VdWorkstationChooseShare::isValidShare(const QString& share) const
{
    // Every one of these files has to be present; the first missing one ends the check before the
    // version is read.
    for (const char* name : {"VdCore.dll", "VdControls.dll", "ValdorinOffice.exe", "Workstation.ini"}) {
        if (!WinFileSystem::isFile(inShare(share, QString::fromLatin1(name))))
            return false;
    }
    // This setup's own version ("6.4") against the program of the share.
    const QStringList own = m_settings->version().split(QLatin1Char('.'));
    quint16 major = 0, minor = 0, build = 0, revision = 0;
    // A result other than 0 means that no version could be read, and the share is refused.
    if (GetApplicationVersionInfo(inShare(share, QStringLiteral("ValdorinOffice.exe")), major, minor, build, revision) != 0)
        return false;
    return own.size() >= 2 && QString::number(major) == own.at(0) && QString::number(minor) == own.at(1);
}

bool VdWorkstationChooseShare::validatePage()
{
    const QString share = m_share->text().trimmed();
    if (share.isEmpty() || !isValidShare(share)) {
        showMessage(tr("The share your have choosen is not a valid %1 share. Please correct your input.")
                        .arg(m_settings->productTitle()));
        return false;
    }
    // Stored after the check, so a refused share never replaces the one in the settings.
    m_settings->setServerShare(share);

    VdValdorinConfigFile config;
    if (!config.open(inShare(share, QStringLiteral("Workstation.ini"))))
        return false;
    m_settings->setMainDatabaseFile(config.mainDbPath());
    m_settings->setFilesDatabaseFile(config.filesDbPath());
    m_settings->setAppDataShare(config.appDataPath());

    // The database login of the product configuration goes to the suite's
    // libraries only; it is never logged or shown.
    const QString product = inShare(share, QStringLiteral("ValdorinOffice.ini"));
    // The path is handed over even if the file does not exist; in that case the user name and
    // password entries are left untouched.
    VdEnvironment::setEnvironment(QVariant(product), kEnvironmentProductConfig);
    QByteArray bytes;
    if (WinFileSystem::isFile(product) && WinFileSystem::readFile(product, bytes)) {
        // The file is read as ANSI bytes and decoded once; both values below come from this same
        // text.
        const QString text = VdCodePage::fromAnsi(bytes);
        VdEnvironment::setEnvironment(
            QVariant(VdSettingsBuffer::readValue(text, QStringLiteral("Firebird"), QStringLiteral("UserName"), QString())),
            kEnvironmentUser);
        VdEnvironment::setEnvironment(
            QVariant(VdSettingsBuffer::readValue(text, QStringLiteral("Firebird"), QStringLiteral("Password"), QString())),
            kEnvironmentPassword);
    }
    return true;
}
