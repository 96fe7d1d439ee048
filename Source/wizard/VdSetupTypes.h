/*
 * Unscoped enums with fixed numbers, so their values convert to int without a cast, which is how
 * VdSettings can keep an install type in an int field. The Qt declarations at the end let some of
 * them travel inside a QVariant.
 */
#pragma once
// Enumerations shared by the wizard, the pages and the process steps.

#include <QMetaType>

enum VdSetupType {
    VdSetupInstall = 0,
    VdSetupUninstall = 1,
    VdSetupUpdate = 2,
    VdSetupUpgrade = 3,
    VdSetupWorkstation = 4,
    VdSetupWorkstationUninstall = 5,
    VdSetupWorkstationUpdate = 6,
    VdSetupNone = 7
};

// The number 1 is not used, so do not loop over the range or use a value as a list index.
enum VdInstallType { VdInstallComplete = 0, VdInstallDemo = 2, VdInstallUpgrade = 3 };

enum VdUninstallType { VdUninstallAll = 0, VdUninstallProgramOnly = 1 };

enum VdValidationState {
    VdValidationNotStarted = 0,
    VdValidationRunning = 1,
    VdValidationValid = 2,
    VdValidationFailed = 3
};

enum NextButtonTyp {
    NextButtonNext = 0,
    NextButtonInstall = 1,
    NextButtonFinish = 2,
    NextButtonSave = 3,
    NextButtonUpdate = 4,
    NextButtonBackup = 5,
    NextButtonRestore = 6,
    NextButtonConvert = 7
};

enum VdErrorLevel { VdErrorCritical = 0, VdErrorWarning = 1 };

enum VdOutputMessageType {
    VdOutputExtracting = 0,
    VdOutputUninstall = 1,
    VdOutputUpdate = 2,
    VdOutputCreate = 3,
    VdOutputPlain = 4
};

// Page ids of the wizard.
enum VdPageId {
    // Ids name pages and do not give their order or count: 4 is followed by 7, so the next page
    // cannot be found by adding one.
    VdPageWelcome = 1,
    VdPageLicense = 2,
    VdPageInstallType = 4,
    VdPageChooseLocation = 7,
    VdPageConfirm = 8,
    VdPageInstall = 9,
    VdPagePlugIn = 10,
    VdPagePlugInInstall = 11,
    VdPageFinish = 13,
    VdPageUninstallType = 22,
    VdPageUninstall = 23,
    VdPageWorkstationChoose = 30,
    VdPageWorkstationShare = 31,
    VdPageWorkstationInstall = 33,
    VdPageChooseInstallation = 40,
    VdPageBackup = 41,
    VdPageUpdateInstall = 42,
    VdPageRestore = 43,
    VdPageDatabaseUpdate = 44,
    VdPageUpgradeInstall = 50
};

// Has to stay outside any namespace and after the full enum definition.
Q_DECLARE_METATYPE(VdSetupType)
Q_DECLARE_METATYPE(NextButtonTyp)
Q_DECLARE_METATYPE(VdErrorLevel)
Q_DECLARE_METATYPE(VdOutputMessageType)
