#pragma once
// The page that removes an installation of the suite: a server installation
// (uninstallation) or a workstation installation (workstation
// uninstallation). Entering it reads the installation's uninstall entry,
// then removes, on the page's worker thread and in this order, the suite's
// services, the text-control component, the instance's own Firebird server,
// the shortcuts and installed folders with the shares, and the recorded
// registry entries with the uninstall entry itself; then the wizard moves
// on by itself. A workstation uninstallation removes its program folder
// only, never anything of the server it runs from.

#include "VdBaseProcessPage.h"
#include "VdRemovalGuard.h"

#include <QStringList>

class VdDInstallPage : public VdBaseProcessPage
{
    Q_OBJECT
public:
    VdDInstallPage(bool withHeaderLine, VdSettings* settings, VdWizardTexts* texts,
                   VdInstallLog* installLog, const QString& title, const QString& subTitle,
                   QWidget* parent);
    ~VdDInstallPage() override;

    // The installation's id: the start-up option "GUID", or for a
    // workstation uninstallation without it the log's application name.
    QString installationId() const;
    const QStringList& directories() const { return m_directories; }

    bool validatePage() override;
    void enterPage() override;
    void retranslate() override;

    // Steps of the uninstallation.
    bool readInstallationInfo();
    void stopAndRemoveFirebirdService();
    void unregisterTextControl();
    void removeInstalledFiles();
    bool removeShares(VdSettings* settings);
    bool deleteFileList(const QStringList& paths);
    void addUniqueDirectory(const QString& path);
    void removeEmptyParentDirectory(const QString& path);

private:
    // The id names an entry of this product: the product name, or the
    // product name, "-" and digits.
    bool isOwnEntryName(const QString& id) const;
    // Whether another installation of the suite stays on the machine.
    bool hasOtherInstallation() const;
    // The recorded keys that no other installation records, then the entry
    // itself.
    void removeRecordedRegistryEntries();
    void failRead(const QString& message);

    QStringList m_directories;
    VdRemovalGuard m_guard;
};
