// Program start: the executable's name chooses the mode.

#include "VdApplication.h"
#include "VdInstaller.h"
#include "VdMessageBox.h"
#include "VdProgramStart.h"
#include "VdSystemFunctions.h"
#include "VdWizardFonts.h"
#include "WinStandardTools.h"

#include <QGuiApplication>
#include <QTranslator>
#include <QScreen>

int main(int argc, char* argv[])
{
    WinStandardTools::registerAll();
    VdApplication app(argc, argv, VdAppTypeSetup);
    QCoreApplication::setApplicationName(QStringLiteral("ValdorinOffice"));
    VdWizardFonts::install();

    const QStringList arguments = app.arguments();
    const QString firstArgument = argc > 0 ? QString::fromLatin1(argv[0]) : QString();
    const QString secondArgument = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const QString modeWord = VdProgramStart::modeWord(firstArgument);

    VdProgramStart::prepareCurrentFolder();

    // The wizard starts in German: so do the messages shown before its window.
    // The window installs translators of its own for its language switch.
    QTranslator ownTexts, qtTexts;
    (void)ownTexts.load(QStringLiteral(":/translations/vdi_de.qm"));
    (void)qtTexts.load(QStringLiteral(":/translations/qtbase_de.qm"));
    QCoreApplication::installTranslator(&ownTexts);
    QCoreApplication::installTranslator(&qtTexts);

    const VdProgramStart::Decision decision = VdProgramStart::classify(modeWord, secondArgument);
    if (decision.relaunch)
        return VdProgramStart::relaunchUninstaller(app).isEmpty() ? 1 : 0;
    int setupType = decision.setupType;

    if (HasAdminPrivileges() == 0) {
        VdCriticalTitled(nullptr, QObject::tr("Administrator privileges"),
                         QObject::tr("%1 requires administrator privileges to run! Please restart %1 with the required "
                                     "privileges.").arg(modeWord),
                         QMessageBox::Ok, QMessageBox::Ok);
        return 1;
    }

    QCoreApplication::removeTranslator(&qtTexts);
    QCoreApplication::removeTranslator(&ownTexts);

    int result = 1;
    {
        VdInstaller window(&setupType);
        if (!window.init())
            return 1;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            QRect geometry = window.frameGeometry();
            geometry.moveCenter(QPoint((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2));
            window.move(geometry.topLeft());
        }
        window.show();
        result = VdCoreApplication::exec();
        // A run that was cancelled, aborted or stopped early never ends like
        // a finished one.
        if (result == 0)
            result = window.exitCode();
        DisconnectDatabaseData();
    }
    return result;
}
