#pragma once
// Builds Setup.dat files for tests with the project's packer and places them
// on the hosted machine as the program's media:
//
//   SetupDatBuilder b;
//   b.writer().addArchive(archive);
//   QVERIFY(b.install());            // C:\Media\Setup.dat (+ Setup.md5), program folder
//
// Also the English error formats the wizard puts into its text table, and
// GNU tar for archives made by the real tool.

#include "VdPackArchive.h"
#include "VdSetupDatWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class VdWizardTexts;

class SetupDatBuilder
{
public:
    SetupDatBuilder();

    VdSetupDatWriter& writer() { return m_writer; }

    // Packs into a scratch file and returns its bytes (empty on failure,
    // errorString() says why).
    QByteArray build();
    // Packs and writes Setup.dat and Setup.md5 into the Windows folder, which
    // becomes the program folder of the run.
    bool install(const QString& windowsFolder = QStringLiteral("C:\\Media"));
    QString errorString() const { return m_error; }

    // The English texts of entries 13 to 18 of the wizard's text table.
    static void fillExtractorTexts(VdWizardTexts& texts);

    // `size` bytes of a repeatable pattern (different for each seed).
    static QByteArray pattern(qint64 size, quint32 seed);
    // Bytes that deflate cannot shrink.
    static QByteArray noise(qint64 size, quint32 seed);

    // A tar archive made by GNU tar (gnu format) of `entries` below the host
    // folder `folder`; empty when tar fails.
    static QByteArray gnuTar(const QString& folder, const QStringList& entries);

private:
    QTemporaryDir m_scratch;
    VdSetupDatWriter m_writer;
    QString m_error;
};
