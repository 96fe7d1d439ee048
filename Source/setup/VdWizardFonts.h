#pragma once
// The wizard's own fonts. Its style sheets name "Arial" and "Courier New", as
// every Windows machine has them; here they are faces of the same metrics
// compiled into the program (":/fonts"), registered at start and put in the
// place of those names, and the application font is the wizard's "Arial".
// So every text is measured alike on every machine, whatever fonts the host
// has, as a Windows wizard is with its system fonts.

#include <QStringList>

class VdWizardFonts
{
public:
    // Registers the embedded faces once per process; false when one of them
    // could not be registered (the host's fonts are then used).
    static bool install();
    // The families that install() registered.
    static QStringList families();
};
