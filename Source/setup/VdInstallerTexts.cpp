// Texts of the wizard window: the language switch, the captions, the common
// text table and the step names and headers of the pages.

#include "VdInstaller.h"

#include "VdAgenda.h"
#include "VdBasePage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTranslator>

namespace {
// Not passed through tr, so the name is the same in either language; only the sentence around it
// in m_texts is translated.
const QString kCompanyName = QStringLiteral("Valdorin GmbH & Co. KG");
}

// Remembers the type as well as setting the caption, because retranslate has to set the same
// caption again in the new language. The type changes only the text, not what a click does; that
// is switched by setConnectToCloseButton.
void VdInstaller::setNextButtonTextTyp(NextButtonTyp type)
{
    m_nextCaptionType = type;
    switch (m_nextCaptionType) {
    case NextButtonNext: m_next->setText(tr("&Next") + QStringLiteral(" >")); break;
    case NextButtonInstall: m_next->setText(tr("&Install")); break;
    case NextButtonFinish: m_next->setText(tr("&Finish")); break;
    case NextButtonSave: m_next->setText(tr("&Save")); break;
    case NextButtonUpdate: m_next->setText(tr("&Update")); break;
    // Alt+U in the source text, since Alt+B already belongs to the Back button beside it. Convert
    // likewise leaves Alt+C to Cancel.
    case NextButtonBackup: m_next->setText(tr("Back&up")); break;
    case NextButtonRestore: m_next->setText(tr("&Restore")); break;
    case NextButtonConvert: m_next->setText(tr("Con&vert")); break;
    default: m_next->setText(QString()); break;
    }
}

// Index 0 selects German, any other index English. Index 0 loads vdi_de.qm and qtbase_de.qm. The
// translators must be exchanged before retranslate runs, because tr looks a text up at the moment
// it is called and texts already set do not change by themselves.
void VdInstaller::changedLanguage(int index)
{
    const QString code = index == 0 ? QStringLiteral("de") : QString();
    // The wizard's texts and Qt's own (standard buttons, file dialogs) switch
    // together; for English neither resource exists and the source texts apply.
    replaceTranslator(m_translator, QStringLiteral(":/translations/vdi_") + code + QStringLiteral(".qm"));
    replaceTranslator(m_qtTranslator, QStringLiteral(":/translations/qtbase_") + code + QStringLiteral(".qm"));
    m_settings.setLanguage(code);
    retranslate();
}

// Takes the pointer by reference so that the member itself is changed. On the first call it is
// null and there is nothing to remove.
void VdInstaller::replaceTranslator(QTranslator*& translator, const QString& resource)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    translator = new QTranslator(this);
    (void)translator->load(resource);
    // Installed even if loading failed: an empty translator finds nothing, so the source texts
    // show through, and the next switch replaces it like any other.
    QCoreApplication::installTranslator(translator);
}

// Sets every text of the window again, after a language switch and also after resetSetupType,
// since the title and the page texts depend on the setup type. New pages get their first agenda
// text and header this way.
void VdInstaller::retranslate()
{
    const int current = m_stack->currentIndex();

    setNextButtonTextTyp(static_cast<NextButtonTyp>(m_nextCaptionType));
    m_back->setText(QStringLiteral("< ") + tr("&Back"));
    m_cancel->setText(tr("&Cancel"));
    m_hashLabel->setText(tr("Calc hash state") + QStringLiteral(":"));

    QString word;
    switch (m_settings.setupType()) {
    case VdSetupUninstall:
    case VdSetupWorkstationUninstall: word = tr("Uninstaller"); break;
    case VdSetupUpdate:
    case VdSetupWorkstationUpdate: word = tr("Updater"); break;
    default: word = tr("Setup"); break;
    }
    setWindowTitle(m_settings.applicationName() + QLatin1Char(' ') + word);

    // The pages were given a pointer to this table and a text is known only by its number, so an
    // existing number must keep its meaning. The table is filled before the pages are retranslated
    // below, so they find the new language in it.
    m_texts[0] = tr("Website from %1").arg(kCompanyName);
    m_texts[1] = tr("Custom");
    m_texts[2] = tr("Demo");
    m_texts[3] = tr("Complete");
    m_texts[4] = tr("Program");
    m_texts[5] = tr("Program data");
    m_texts[6] = tr("Database");
    m_texts[7] = tr("Firebird SQL Server");
    m_texts[8] = tr("Name");
    m_texts[9] = tr("Company");
    m_texts[10] = tr("Customer number");
    m_texts[11] = tr("Directories");
    m_texts[12] = tr("Creating");
    // The placeholders stay in the text and are filled where the message is used, so a translation
    // has to keep them.
    m_texts[13] = tr("File size error.\nfile name: %1\nsection name: %2");
    m_texts[14] = tr("Invalid link type.\nlink type: %1\nsection name: %4");
    m_texts[15] = tr("Invalid file name.\nfile name: %1\nsection name: %2");
    m_texts[16] = tr("File can't be created.\nfile name: %1\nsection name: %2");
    m_texts[17] = tr("Error writing to file.\nfile name: %1\nsection name: %2");
    m_texts[18] = tr("Invalid crc.\nsection name: %1\nPlease request a new version.");
    m_texts[19] = tr("Installation");
    m_texts[20] = tr("Update");
    m_texts[21] = tr("Upgrade");
    m_texts[22] = tr("uninstall");
    m_texts[23] = tr("workstation setup");
    m_texts[24] = tr("workstation deinstallation");
    m_texts[25] = tr("workstation");
    m_texts[26] = tr("setup");

    setPageTexts();

    // setPageText has just written the labels without the mark of the current step, so it is put
    // back here. In the opposite order the mark would be lost.
    markAgendaEntry(current);
    m_agenda->retranslate();
    // Only pages of the present sequence are reached. A page left over from another setup type,
    // such as the confirm page after a switch to upgrade, catches up when resetSetupType takes it
    // in again.
    for (PageEntry* entry : std::as_const(m_sequence))
        entry->page->retranslate();
}

void VdInstaller::setPageText(int id, const QString& step, const QString& title, const QString& subTitle)
{
    PageEntry* entry = m_entries.value(id, nullptr);
    // Pages are created on demand, so an id without an entry is normal. At the start of an
    // installation the directories page does not exist yet; its texts are skipped and set once
    // resetSetupType has created it.
    if (!entry)
        return;
    // markAgendaEntry finds the place for its mark by searching for this prefix; without it the
    // step could not be shown as current. The label is rich text, so a step name must not contain
    // characters that read as markup.
    entry->agendaLabel->setText(plainPrefix() + step);
    entry->page->setTitle(title);
    entry->page->setSubTitle(subTitle);
}

void VdInstaller::setPageTexts()
{
    const QString app = m_settings.applicationName();
    const int type = m_settings.setupType();

    setPageText(VdPageWelcome, tr("Welcome"), QString(), QString());
    if (type != VdSetupUninstall && type != VdSetupWorkstationUninstall)
        setPageText(VdPageLicense, tr("Licence"), tr("Licence agreement"),
                    tr("Please read the licence terms before installing %1.").arg(app));

    // For pages whose header title equals their agenda step: "Installation" appears both in the
    // agenda and above the page.
    auto same = [this](int id, const QString& step, const QString& subTitle) {
        setPageText(id, step, step, subTitle);
    };

    // The setup-type page stays in the sequence of an upgrade chosen on it,
    // also in the demo variant: a label left alone would keep the language
    // it was last given.
    if (type == VdSetupInstall || type == VdSetupUpgrade)
        same(VdPageInstallType, tr("Setup type"), tr("Choose the setup type that is the best for your needs."));

    // The texts hang on the setup type because types share pages: VdPageUninstall speaks of the
    // program in one case and of the workstation in another.
    switch (type) {
    case VdSetupInstall:
        setPageText(VdPageChooseLocation, tr("Directories"), tr("Choose install location"),
                    tr("Choose in which directory to install %1.").arg(app));
        setPageText(VdPageConfirm, tr("Confirm"), tr("Confirm installation"),
                    tr("Setup has finished gathering information and is ready now to install %1.").arg(app));
        same(VdPageInstall, tr("Installation"), tr("Please wait while %1 is being installed.").arg(app));
        setPageText(VdPagePlugIn, tr("Plug-ins"), tr("Choose Plug-ins"), tr("Choose Plug-ins to install."));
        same(VdPagePlugInInstall, tr("Prepare Database"),
             tr("Please wait while installing Plug-ins and preparing the database."));
        break;
    case VdSetupUninstall:
        same(VdPageUninstallType, tr("Type"), tr("Choose the remove type that best suits your needs"));
        same(VdPageUninstall, tr("Uninstall"), tr("Please wait while %1 is being removed.").arg(app));
        break;
    case VdSetupWorkstation:
    case VdSetupWorkstationUpdate:
        same(VdPageWorkstationChoose, tr("Installation type"), tr("Please select the installation type."));
        same(VdPageWorkstationShare, tr("Server share"), tr("Please enter the ValdorinOffice share."));
        same(VdPageWorkstationInstall, tr("Installation"),
             tr("Please wait while %1 workstation setup is being installed.").arg(app));
        break;
    case VdSetupWorkstationUninstall:
        same(VdPageWorkstationChoose, tr("Installation type"),
             tr("Please select the installation you want to remove."));
        same(VdPageUninstall, tr("Uninstall"), tr("Please wait while %1 workstation is being removed.").arg(app));
        break;
    case VdSetupUpdate:
        same(VdPageChooseInstallation, tr("Choice"), tr("Choose the %1 installation you want to update.").arg(app));
        same(VdPageBackup, tr("Database backup"),
             tr("Please start the backup and after finished the update installation of %1.").arg(app));
        same(VdPageUpdateInstall, tr("Update installation"), tr("Please wait while %1 is being updated.").arg(app));
        same(VdPageDatabaseUpdate, tr("Database update"), tr("Please wait while the database will be updated."));
        // In an update this page follows the database update and offers the way back after an
        // error. In an upgrade the same page comes before the database update and stands for the
        // conversion, hence the different texts below.
        same(VdPageRestore, tr("Database restore"),
             tr("An error was detected, please start the restoring of your databases."));
        break;
    case VdSetupUpgrade:
        same(VdPageChooseInstallation, tr("Choice"), tr("Choose the %1 installation you want to upgrade.").arg(app));
        same(VdPageBackup, tr("Database backup"),
             tr("Please start the backup and after finished the update installation of %1.").arg(app));
        same(VdPageUpgradeInstall, tr("Upgrade installation"), tr("Please wait while %1 is being updated.").arg(app));
        same(VdPageDatabaseUpdate, tr("Database update"), tr("Please wait while the database will be updated."));
        same(VdPageRestore, tr("Database upgrade"), tr("The database has to be converted to the new internal version."));
        break;
    default:
        break;
    }

    // The second argument gives this word its own entry for the translators, separate from other
    // uses of "Finish". Like the welcome page, the last page gets no title or subtitle from here.
    setPageText(VdPageFinish, tr("Finish", "Agenda title"), QString(), QString());
}
