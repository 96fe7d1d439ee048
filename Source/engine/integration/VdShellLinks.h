#pragma once
// The shortcuts of an installation: the documentation links below the start
// menu (named from the PDF manuals' own title and folder), the start-menu
// folder with the application, demo and tool links, the desktop links, and
// the removal of the recorded links. The start-menu folder and the desktop
// links are recorded in the installation log.
//
// A special folder the machine does not report (start menu, desktop) skips
// its links with a warning; no link is ever written at a drive root.

#include <QCoreApplication>
#include <QString>

class VdStepSink;
class VdInstallLog;
class VdSettings;

class VdShellLinks
{
    Q_DECLARE_TR_FUNCTIONS(VdShellLinks)

public:
    VdShellLinks(VdStepSink* sink, VdSettings* settings, VdInstallLog* log);

    void createFileLinks(const QString& programPath);
    void deleteFileLinks(VdInstallLog* log);

    // "/P=" and the quoted WorkstationDemo.ini of the program folder in a
    // demo installation, else empty.
    QString workstationIniArgument(const QString& programPath) const;

    // A text of a document made one safe name of a file or folder: the parts
    // between separators, without "." and ".." parts and drive names, with
    // no control character and no character Windows forbids in a name, joined
    // by " - ". Empty when nothing is left.
    static QString safeName(const QString& text);

private:
    void createDocumentationLinks(const QString& programPath, const QString& appName);
    bool createLink(const QString& target, const QString& link, const QString& programPath,
                    const QString& arguments);
    void reportMissingFolder(const QString& what);

    VdStepSink* m_sink;
    VdSettings* m_settings;
    VdInstallLog* m_log;
};
