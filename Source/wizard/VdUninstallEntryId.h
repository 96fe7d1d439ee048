#pragma once
// The uninstall entry an uninstallation removes: the start-up option
// "GUID", or for a workstation uninstallation without it the application
// name of the installation log. Only an existing entry of this product is
// taken (the product name, or the product name, "-" and digits): any other
// name would let the run remove what another program recorded. It is
// checked before anything is asked or removed.

#include <QString>

class VdInstallLog;
class VdSettings;

class VdUninstallEntryId
{
public:
    // The id the run was started for; empty when none was given.
    static QString of(VdSettings* settings, const VdInstallLog* log);

    // Whether the id has the form of an entry name of the product.
    static bool isOwnEntryName(const QString& id, const QString& product);

    // Why the id cannot be uninstalled (the message the user sees); empty
    // when it names an existing entry of the product.
    static QString refusal(const QString& id, const QString& product);
};
