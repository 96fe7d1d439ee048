#pragma once
// A process page with nothing of its own, for tests of the shared steps of
// VdBaseProcessPage, and the run around it: a fresh hosted machine, the
// settings, the installation log and the page.

#include "VdBaseProcessPage.h"
#include "VdDialogService.h"
#include "VdInstallLog.h"
#include "VdSettings.h"
#include "VdTestSystemRoot.h"
#include "VdWizardTexts.h"

#include <QStringList>
#include <QTextEdit>
#include <memory>

class VdTestProcessPage : public VdBaseProcessPage
{
    Q_OBJECT
public:
    using VdBaseProcessPage::VdBaseProcessPage;
    bool validatePage() override { return true; }
    void enterPage() override {}
    void retranslate() override {}
    // Every shared step is part of the build here.
    bool hasStep(const char*) const override { return true; }

    QStringList lines() const { return detailLog()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

struct VdTestProcessRun
{
    std::unique_ptr<VdTestSystemRoot> root;
    std::unique_ptr<VdSettings> settings;
    std::unique_ptr<VdInstallLog> log;
    VdWizardTexts texts;
    std::unique_ptr<VdTestProcessPage> page;

    // A fresh machine, no dialog shown yet.
    bool start()
    {
        root = std::make_unique<VdTestSystemRoot>();
        VdDialogService::instance().clear();
        return root->isValid();
    }
    // Fresh settings of "ValdorinOffice" 6.4 (nothing discovered), log and
    // page on the same machine.
    void makePage(VdSetupType type)
    {
        page.reset();
        settings = std::make_unique<VdSettings>(QStringLiteral("ValdorinOffice"), QStringLiteral("6.4"), type, false);
        log = std::make_unique<VdInstallLog>(QStringLiteral("6.4"));
        page = std::make_unique<VdTestProcessPage>(true, settings.get(), &texts, log.get(), QString(), QString(), nullptr);
    }
    void finish()
    {
        page.reset();
        settings.reset();
        log.reset();
        root.reset();
    }
};
