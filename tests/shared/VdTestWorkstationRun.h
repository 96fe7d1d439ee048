#pragma once
// The run around a page of a workstation setup: a server and a workstation
// machine (VdTestServerShare), the settings of a workstation setup of
// "ValdorinOffice" 6.4 as the run starts, the installation log and the page.

#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdSettings.h"
#include "VdTestServerShare.h"
#include "VdWizardTexts.h"

#include <memory>

template <class Page>
struct VdTestWorkstationRun
{
    std::unique_ptr<VdTestServerShare> machines;
    std::unique_ptr<VdSettings> settings;
    std::unique_ptr<VdInstallLog> log;
    VdWizardTexts texts;
    std::unique_ptr<Page> page;

    // Both machines, and a dialog service that records instead of asking.
    bool start(const QString& serverVersion = QStringLiteral("6.4.0.16"))
    {
        VdDialogService::instance().clear();
        VdDialogService::instance().setScripted(true);
        machines = std::make_unique<VdTestServerShare>(serverVersion);
        return machines->isValid();
    }

    // Fresh settings and page; a workstation update is a setup the choice
    // page turned into one (instance 0). The log lives on between pages.
    void makePage(VdSetupType type = VdSetupWorkstation)
    {
        page.reset();
        settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"),
                                                VdSetupWorkstation, true);
        if (type != VdSetupWorkstation) {
            settings->setSetupType(type);
            settings->setInstance(0);
        }
        if (!log)
            log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
        page = std::make_unique<Page>(true, settings.get(), &texts, log.get(), QString(), QString(), nullptr);
    }

    void finish()
    {
        page.reset();
        settings.reset();
        log.reset();
        machines.reset();
        VdDialogService::instance().clear();
    }
};
