#include "VdPageFactory.h"

#include "VdChooseInstallation.h"
#include "VdChooseLocationPage.h"
#include "VdConfirmPage.h"
#include "VdDChooseType.h"
#include "VdDInstallPage.h"
#include "VdDatabaseUpdatePage.h"
#include "VdFinishPage.h"
#include "VdInstallPage.h"
#include "VdInstallTypePage.h"
#include "VdLicensePage.h"
#include "VdPlugInInstallPage.h"
#include "VdPlugInPage.h"
#include "VdSetupTypes.h"
#include "VdUpdaterBackupPage.h"
#include "VdUpdaterInstallPage.h"
#include "VdUpgradeInstallPage.h"
#include "VdWelcomePage.h"
#include "VdWorkstationChooseInstallation.h"
#include "VdWorkstationChooseShare.h"
#include "VdWorkstationInstallPage.h"

#include <QString>

bool VdPageFactory::isKnownId(int id)
{
    switch (id) {
    case VdPageWelcome: case VdPageLicense: case VdPageInstallType: case VdPageChooseLocation:
    case VdPageConfirm: case VdPageInstall: case VdPagePlugIn: case VdPagePlugInInstall:
    case VdPageFinish: case VdPageUninstallType: case VdPageUninstall:
    case VdPageWorkstationChoose: case VdPageWorkstationShare: case VdPageWorkstationInstall:
    case VdPageChooseInstallation: case VdPageBackup: case VdPageUpdateInstall:
    case VdPageRestore: case VdPageDatabaseUpdate: case VdPageUpgradeInstall:
        return true;
    default:
        return false;
    }
}

bool VdPageFactory::hasHeaderLine(int id)
{
    return id != VdPageWelcome && id != VdPageFinish;
}

static VdPageFactory::Override& pageOverride()
{
    static VdPageFactory::Override factory;
    return factory;
}

void VdPageFactory::setOverride(Override factory)
{
    pageOverride() = std::move(factory);
}

VdBasePage* VdPageFactory::create(int id, VdSettings* settings, VdWizardTexts* texts,
                                  VdInstallLog* installLog, QWidget* parent)
{
    if (!isKnownId(id))
        return nullptr;
    if (pageOverride()) {
        if (VdBasePage* page = pageOverride()(id, settings, texts, installLog, parent))
            return page;
    }
    const bool line = hasHeaderLine(id);
    switch (id) {
    case VdPageWelcome:
        return new VdWelcomePage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageLicense:
        return new VdLicensePage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageInstallType:
        return new VdInstallTypePage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageFinish:
        return new VdFinishPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageChooseLocation:
        return new VdChooseLocationPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageConfirm:
        return new VdConfirmPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageInstall:
        return new VdInstallPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageWorkstationChoose:
        return new VdWorkstationChooseInstallation(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageWorkstationShare:
        return new VdWorkstationChooseShare(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageWorkstationInstall:
        return new VdWorkstationInstallPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPagePlugIn:
        return new VdPlugInPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPagePlugInInstall:
        return new VdPlugInInstallPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageDatabaseUpdate:
        return new VdDatabaseUpdatePage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageUpdateInstall:
        return new VdUpdaterInstallPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageChooseInstallation:
        return new VdChooseInstallation(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageUninstallType:
        return new VdDChooseType(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageUninstall:
        return new VdDInstallPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageUpgradeInstall:
        return new VdUpgradeInstallPage(line, settings, texts, installLog, QString(), QString(), parent);
    case VdPageBackup:
        return new VdUpdaterBackupPage(settings, texts, installLog, parent, VdBackupModeBackup);
    case VdPageRestore:
        return new VdUpdaterBackupPage(settings, texts, installLog, parent, VdBackupModeRestore);
    default:
        return nullptr;
    }
}
