/*
 * Builds the search server's INI text from the settings and hands it to VdConfigFileWriter. The
 * steps nest: write calls content, content joins lines, and lines takes the folder and port from
 * VdSettings. The full-text section is constant text.
 */
#include "VdFindServerIni.h"

#include "VdConfigFileWriter.h"
#include "VdSettings.h"

QString VdFindServerIni::fileName(VdSettings& settings)
{
    return settings.programPath() + QStringLiteral("\\ValdorinFindServer.ini");
}

QStringList VdFindServerIni::lines(VdSettings& settings)
{
    // Serves as both the index folder and the parent of the log file. The port below comes from
    // portBase, which VdWorkstationIni also writes as the ServerPort of [FindEngine]; the two
    // files have to keep using the same source.
    const QString index = settings.appDataPath() + QStringLiteral("\\TextFragments");
    // The comments start in column 26, their continuations in column 27.
    return QStringList{
        QStringLiteral("[Server]"),
        QStringLiteral("DbPath=") + index,
        QStringLiteral("Port=") + QString::number(settings.portBase()),
        QStringLiteral("LogPath=") + index + QStringLiteral("\\log.txt"),
        QString(),
        QStringLiteral("[FullTextSearch]"),
        QStringLiteral("MinFragmentLen=2         ;Minimale Länge der indexierten Begriffe."),
        QStringLiteral("MaxFragmentLen=30        ;Maximale Länge der indexierten Begriffe."),
        QStringLiteral("CacheSize=0              ;Legt die Cachegröße fest. Bei einer "),
        QStringLiteral("                          CacheSize von 0 ermittelt der Server die "),
        QStringLiteral("                          Cachegröße automatisch."),
        QStringLiteral("Language=1               ;0=english 1=german"),
        QStringLiteral("Phonetic=0               ;Wird noch nicht unterstützt."),
        QStringLiteral("InString=1               ;Der Wert 1 erlaubt das Suchen auch"),
        QStringLiteral("                          innerhalb eines indexierten Begriffs."),
    };
}

QByteArray VdFindServerIni::content(VdSettings& settings)
{
    // Latin-1 stores each umlaut of the comments in one byte.
    return lines(settings).join(QStringLiteral("\r\n")).toLatin1();
}

bool VdFindServerIni::write(VdSettings& settings, VdStepSink* sink)
{
    const QString file = fileName(settings);
    return VdConfigFileWriter::writeReported(file, content(settings), sink);
}
