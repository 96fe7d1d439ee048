#pragma once
// What makes the suite known to the Windows shell besides its shortcuts: the
// file types of the CAD program and the two URL protocols (keys recorded in
// the installation log), the registration of the text-control component and
// the installation's size for the uninstall entry.
//
// The open commands quote the program and the "%1" that Windows fills in, so
// a file name or a URL from a browser stays one argument.

#include "VdRegistry.h"

#include <QList>
#include <QCoreApplication>
#include <QString>

class VdStepSink;
class VdInstallLog;

class VdShellRegistration
{
    Q_DECLARE_TR_FUNCTIONS(VdShellRegistration)

public:
    // One value written, and the key recorded in the log after it (empty:
    // none).
    struct Row
    {
        VdKeyRoot root;
        QString key;
        QString name;   // empty: the key's default value
        QString data;
        QString recordedKey;
        // A value of the row's command that cannot stand between quotes: the
        // row is not written.
        QString refused;
    };

    VdShellRegistration(VdStepSink* sink, VdInstallLog* log);

    // The rows of the file types and protocols, in their order.
    static QList<Row> fileTypeRows(const QString& programPath, const QString& filesDatabase);
    void registerFileExtentions(const QString& programPath, const QString& filesDatabase);

    // Registers the text-control component of the folder with the ActiveX
    // registration tool; the folder becomes the process's current folder.
    void registerTxTextControl(const QString& folder);

    void detectSizeOfProgramAndSetToInstallLog(const QString& folder);

private:
    VdStepSink* m_sink;
    VdInstallLog* m_log;
};
