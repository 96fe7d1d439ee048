#include "VdConfirmPage.h"

#include "VdSettings.h"
#include "VdWizardTexts.h"

#include <QDir>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString sectionRow(const QString& title)
{
    return QStringLiteral("<tr><th colspan=\"2\" bgcolor=\"#c0c0c0\">%1</th></tr>").arg(title.toHtmlEscaped());
}

// The caption keeps to one line and a gap to its value, given as HTML.
QString tableRow(const QString& caption, const QString& valueHtml, bool first)
{
    // Only the first row carries a width, since one cell is enough to set it for the whole column.
    const QString width = first ? QStringLiteral(" width=\"50px\"") : QString();
    // One arg call with three values fills the marks in a single pass. With chained calls, a
    // folder named "a%3" would have its own %3 replaced.
    return QStringLiteral("<tr><td%1 nowrap style=\"padding-right:10px\">%2:</td><td>%3</td></tr>")
        .arg(width, caption.toHtmlEscaped(), valueHtml);
}

QString dataRow(const QString& caption, const QString& value, bool first = false)
{
    return tableRow(caption, value.toHtmlEscaped(), first);
}

// A path wraps after a folder's backslash, never after the drive's colon nor
// inside a folder name that fits the line.
QString pathRow(const QString& caption, const QString& path, bool first = false)
{
    // Each name is kept on one line (its blanks do not break), the drive with
    // the first name; the line may break after each other backslash. (No
    // word joiner after the drive: the wizard's font has none, and a glyph
    // from a font of the host would change the row's height.)
    QStringList parts = path.split(QLatin1Char('\\'));
    const bool drive = parts.size() > 1 && parts.first().size() == 2 && parts.first().at(1) == QLatin1Char(':');
    if (drive) {
        const QString driveName = parts.takeFirst();
        parts.first().prepend(driveName + QLatin1Char('\\'));
    }
    QStringList names;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& name = parts.at(i);
        names << ((drive && i == 0) || name.contains(QLatin1Char(' '))
                      ? QStringLiteral("<nobr>%1</nobr>").arg(name.toHtmlEscaped())
                      : name.toHtmlEscaped());
    }
    return tableRow(caption, names.join(QStringLiteral("\\&#x200B;")), first);
}

QString windowsNative(const QString& path)
{
    // toNativeSeparators yields backslashes only on Windows; the replace gives the same result on
    // other platforms.
    return QDir::toNativeSeparators(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

}

VdConfirmPage::VdConfirmPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                             VdInstallLog* installLog, const QString& title, const QString& subTitle,
                             QWidget* parent)
    : VdBasePage(withHeaderLine, settings, texts, installLog, title, subTitle, parent)
    , m_intro(new QLabel(this))
    , m_caption(new QLabel(this))
    , m_summary(new QTextEdit(this))
{
    m_intro->setWordWrap(true);
    m_summary->setReadOnly(true);
    m_summary->setFocusPolicy(Qt::NoFocus);
    m_pageLayout->addWidget(m_intro);
    m_pageLayout->addWidget(m_caption);
    m_pageLayout->addWidget(m_summary);
}

bool VdConfirmPage::validatePage()
{
    // The page takes no input, so there is nothing that could hold the user back.
    return true;
}

void VdConfirmPage::enterPage()
{
    Q_EMIT triggerRenameNextButton(NextButtonInstall);
    retranslate();
}

void VdConfirmPage::retranslate()
{
    retranslateHeader();
    m_intro->setText(tr("The wizard is ready to install %1 on your computer. If you want to review or change "
                        "any of your configs go a step back. Click Install to start the installation.")
                         .arg(m_settings->applicationName()));
    m_caption->setText(tr("Current configuration:"));
    m_summary->clear();
    m_summary->setHtml(summaryHtml());
}

QString VdConfirmPage::summaryHtml() const
{
    const VdWizardTexts& texts = *m_texts;
    // Any type other than the demo is shown as complete.
    QString installType =
        m_settings->installType() == VdInstallDemo ? texts[VdWizardTexts::Demo] : texts[VdWizardTexts::Complete];
    // In captions of Qt controls an ampersand marks the shortcut key; in the table it would be
    // printed.
    installType.remove(QLatin1Char('&'));
    const QString yes = tr("Yes");
    const QString yesNo = m_settings->isInstallFirebird() ? yes : tr("No");
    const int type = m_settings->setupType();
    // Only what this run will do: a demo installation, which is no server,
    // shares nothing.
    const bool shares = m_settings->isServer() && (type == VdSetupInstall || type == VdSetupUpgrade);

    QString html = QStringLiteral("<table border=\"0\" width=\"100%\">");
    html += sectionRow(texts[VdWizardTexts::Directories]);
    html += pathRow(texts[VdWizardTexts::ProgramFolder], m_settings->programPath(), true);
    html += pathRow(texts[VdWizardTexts::ProgramDataFolder], m_settings->appDataPath());
    html += pathRow(texts[VdWizardTexts::DatabaseFolder], m_settings->databasePath());
    html += dataRow(tr("Find Server Port"), QString::number(m_settings->portBase()));
    html += sectionRow(tr("Installation settings"));
    html += dataRow(tr("Install type"), installType);
    html += dataRow(tr("Demo data"), yes);
    html += dataRow(tr("File types"), tr("Qrw, vdofile:// and erp://"));
    if (shares) {
        // The installation shares the archives' folders below the chosen ones.
        html += pathRow(tr("Program share"), windowsNative(m_settings->programPath() + QStringLiteral("\\Program")));
        html += pathRow(tr("Program data share"),
                        windowsNative(m_settings->appDataPath() + QStringLiteral("\\AppData")));
    }
    // Installing and configuring the server hang on the same setting, so both rows give the same
    // answer.
    html += dataRow(tr("Install Firebird SQL-Server"), yesNo);
    html += dataRow(tr("Configure Firebird SQL-Server"), yesNo);
    html += QStringLiteral("</table>");
    return html;
}
