<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>VdErrorHandler</name>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="68"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="68"/>
        <source>Warning</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="118"/>
        <source>Installation errors</source>
        <translation>Fehler bei der Installation</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="119"/>
        <source>Some errors occured during the installation process! Your log would help us to fix the errors. Would you like to send us a log file with an detailed error description?</source>
        <translation>Während der Installation sind Fehler aufgetreten! Ihr Protokoll hilft uns, diese Fehler zu beheben. Möchten Sie uns eine Protokolldatei mit einer ausführlichen Fehlerbeschreibung senden?</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="122"/>
        <source>Yes, via E-Mail</source>
        <translation>Ja, per E-Mail</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="123"/>
        <source>Save log as file</source>
        <translation>Protokoll als Datei speichern</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="124"/>
        <source>Recommended if you work with an online webmailer.</source>
        <translation>Empfohlen, wenn Sie einen Webmailer im Browser verwenden.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="125"/>
        <source>No, I wouldn&apos;t.</source>
        <translation>Nein, danke.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="136"/>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="136"/>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="140"/>
        <source>File &apos;%1&apos; can&apos;t be created.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>VdSystemHelpers</name>
    <message>
        <location filename="../../Source/wizard/VdSystemHelpers.cpp" line="155"/>
        <source>The user folder not exists in the given folder!
Given folder: %1</source>
        <translation>Im angegebenen Ordner gibt es keinen Benutzerordner!
Angegebener Ordner: %1</translation>
    </message>
</context>
</TS>
