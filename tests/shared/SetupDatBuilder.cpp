/*
 * Packs the archives added to the writer into a scratch file and reads it back as bytes, which
 * install() then places on the hosted machine as media. A failure gives empty data or false, with
 * the reason kept for errorString(). The static helpers supply repeatable file contents, error
 * texts and archives made by GNU tar.
 */
#include "SetupDatBuilder.h"

#include "VdTestMachine.h"
#include "VdWizardTexts.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

SetupDatBuilder::SetupDatBuilder() = default;

QByteArray SetupDatBuilder::build()
{
    const QString path = m_scratch.filePath(QStringLiteral("Setup.dat"));
    if (!m_writer.write(path)) {
        m_error = m_writer.errorString();
        return QByteArray();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return QByteArray();
    }
    return file.readAll();
}

bool SetupDatBuilder::install(const QString& windowsFolder)
{
    const QByteArray data = build();
    // build() has already stored the reason.
    if (data.isEmpty())
        return false;
    if (!VdTestMachine::prepareMedia(windowsFolder, data)) {
        m_error = QStringLiteral("cannot write the media folder %1").arg(windowsFolder);
        return false;
    }
    return true;
}

void SetupDatBuilder::fillExtractorTexts(VdWizardTexts& texts)
{
    texts[VdWizardTexts::FileSizeError] = QStringLiteral("File size error.\nfile name: %1\nsection name: %2");
    texts[VdWizardTexts::InvalidLinkType] = QStringLiteral("Invalid link type.\nlink type: %1\nsection name: %4");
    texts[VdWizardTexts::InvalidFileName] = QStringLiteral("Invalid file name.\nfile name: %1\nsection name: %2");
    texts[VdWizardTexts::FileCannotBeCreated] =
        QStringLiteral("File can't be created.\nfile name: %1\nsection name: %2");
    texts[VdWizardTexts::ErrorWritingFile] = QStringLiteral("Error writing to file.\nfile name: %1\nsection name: %2");
    texts[VdWizardTexts::InvalidCrc] = QStringLiteral("Invalid crc.\nsection name: %1\nPlease request a new version.");
}

QByteArray SetupDatBuilder::pattern(qint64 size, quint32 seed)
{
    QByteArray data(static_cast<int>(size), '\0');
    // The step of 7 visits all 26 letters before repeating, and i / 97 shifts the sequence by one
    // letter every 97 bytes. With seed 1 the data starts "nu": 13 % 26, then 20 % 26.
    for (qint64 i = 0; i < size; ++i)
        data[static_cast<int>(i)] = static_cast<char>('a' + (i * 7 + seed * 13 + i / 97) % 26);
    return data;
}

QByteArray SetupDatBuilder::noise(qint64 size, quint32 seed)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(seed);
    QByteArray data(static_cast<int>(size), '\0');
    for (qint64 i = 0; i < size; ++i)
        data[static_cast<int>(i)] = static_cast<char>(random.bounded(256));
    return data;
}

QByteArray SetupDatBuilder::gnuTar(const QString& folder, const QStringList& entries)
{
    QProcess tar;
    // The archive goes to standard output, and "--" keeps an entry that starts with a dash from
    // being read as an option.
    QStringList args{QStringLiteral("--format=gnu"), QStringLiteral("-cf"), QStringLiteral("-"),
                     QStringLiteral("-C"), folder, QStringLiteral("--")};
    args << entries;
    tar.start(QStringLiteral("tar"), args);
    if (!tar.waitForFinished(60000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
        return QByteArray();
    return tar.readAllStandardOutput();
}
