#pragma once
// Driving the wizard window as a user in process: clicks, typed folders, the
// sample payload packed as the medium, and a first installation clicked
// through from the welcome page to the installation page.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QAbstractButton;
class QWidget;
class VdInstaller;
class VdPathSelectionWidget;

namespace VdTestWizard {

// A user's click: the page that just became current is laid out first, and a
// check box is hit on its indicator.
void click(QAbstractButton* button);
// The user replaces the text of a folder row.
void typePath(VdPathSelectionWidget* row, const QString& path);
// Files below a host folder, relative path -> contents (folders end in "/").
QMap<QString, QByteArray> treeOf(const QString& hostFolder);

// The accelerators (Alt + letter) that two visible controls of a window
// share, each as "Alt+X: first caption / second caption"; empty when every
// visible button, check box and labelled field has its own.
QStringList acceleratorClashes(QWidget* window);

// The wizard of a setup type, initialised, in English and shown; null when
// init() refused or the window never showed.
std::unique_ptr<VdInstaller> startWizard(int setupType);

// The sample payload: the one built at build time (with its databases and
// manuals), else the source tree with small stand-in databases written into
// `scratch`.
class Payload
{
public:
    bool prepare();
    QString partFolder(const QString& part) const;
    // Packs the parts (Program, AppData and Database unless given) into
    // Setup.dat and Setup.md5 in the Windows folder, which becomes the
    // program folder of the run. `appDataDamage` is a VdPackArchive damage
    // of the AppData part; a wrong checksum gives a Setup.md5 that does not
    // match.
    bool pack(const QString& windowsFolder = QStringLiteral("C:\\Media"), int appDataDamage = 0,
              bool wrongChecksum = false, const QStringList& parts = {});

private:
    QTemporaryDir m_scratch;
};

// The folders typed on the install-locations page.
struct Locations
{
    QString program;
    QString appData;
    QString database;
};

// Clicks through a first installation: Next on the welcome page, the licence
// accepted, complete (or demo) chosen, the locations typed with free
// loopback ports for Firebird, and "&Install". With `untilAborted` the clicks
// stop where the wizard has been aborted. Failures are QTest failures.
void clickThroughInstallation(VdInstaller& w, const Locations& locations, bool untilAborted = false,
                              bool demo = false);

// The machine of one end-to-end run on a fresh system root: the .NET
// Framework installed and the payload packed as the medium C:\\Media (false
// when it could not be packed); and what the run set for the process
// (options, page overrides, program folder, running services) undone.
bool prepareMachine(Payload& payload);
void finishRun();

// An uninstallation through the wizard as its entry's uninstaller starts it,
// with "/GUID=<id>": Next on the welcome page, then the button of the
// uninstall type (everything, with Yes to its question, or the program
// only). Returns the wizard on the page the run ended on (the caller checks
// it); null when the wizard did not start.
std::unique_ptr<VdInstaller> uninstall(const QString& id, bool everything);

}
