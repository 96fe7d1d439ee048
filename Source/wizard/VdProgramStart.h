#pragma once
// The decisions of the program start: the mode word of the executable's
// name, the setup type it selects, and the hand-over of an uninstallation to a
// copy of the program in a private temporary folder.

#include <QString>
#include <QStringList>

class VdApplication;

class VdProgramStart
{
public:
    struct Decision
    {
        int setupType = 7;      // VdSetupType
        bool relaunch = false;  // hand the run to a copy of the program
    };

    // Upper-cased complete base name of the first command-line argument.
    static QString modeWord(const QString& firstArgument);
    static Decision classify(const QString& modeWord, const QString& secondArgument);

    // The process's current folder becomes the program's own folder.
    static void prepareCurrentFolder();

    // Windows path of the folder the program runs from (where Setup.dat,
    // Setup.md5 and the setup's own ini file lie): VdProgramFolder, which the
    // extractor reads below the wizard. In-process tests point it elsewhere
    // with setProgramFolder; an empty path restores the default.
    static QString programFolder();
    static void setProgramFolder(const QString& windowsPath);

    // The arguments the copy is started with: "-u" and, for a well-formed
    // installation id, "/GUID=<id>" as a separate argument.
    static QStringList relaunchArguments(const QString& guid);
    // An installation id is the product name, optionally followed by "-" and
    // digits.
    static bool isValidInstallationId(const QString& guid);

    // Copies the running executable (and its runtime files) into a fresh
    // private folder below the hosted temporary folder, marks them for
    // deletion at reboot and starts the copy. A folder or copy that cannot
    // be made, or a copy that does not start, is reported in the "Failed to
    // start application" box. Returns the Windows path of the copy, empty
    // when nothing was started.
    static QString relaunchUninstaller(const VdApplication& app);
};
