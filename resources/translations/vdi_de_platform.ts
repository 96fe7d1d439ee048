<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VdApplication</name>
    <message>
        <location filename="../../Platform/VdBase/VdApplicationFunctions.cpp" line="68"/>
        <source>This operating system is not supported. ValdorinOffice requires Windows 7 or a later version of Windows.</source>
        <translation>Dieses Betriebssystem wird nicht unterstützt. ValdorinOffice benötigt Windows 7 oder eine neuere Windows-Version.</translation>
    </message>
</context>
<context>
    <name>VdAsyncRun</name>
    <message>
        <location filename="../../Platform/VdCore/VdAsyncRun.cpp" line="82"/>
        <source>A background task failed with an unknown error.</source>
        <translation>Eine Hintergrundaufgabe ist mit einem unbekannten Fehler fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>VdCryptographicHash</name>
    <message>
        <location filename="../../Platform/VdCore/VdCryptographicHash.cpp" line="77"/>
        <source>Unknown hash algorithm %1.</source>
        <translation>Unbekanntes Prüfsummenverfahren %1.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdCryptographicHash.cpp" line="92"/>
        <source>The file &apos;%1&apos; cannot be opened for the checksum.</source>
        <translation>Die Datei &apos;%1&apos; kann für die Prüfsumme nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdCryptographicHash.cpp" line="103"/>
        <source>The checksum of &apos;%1&apos; was cancelled.</source>
        <translation>Die Prüfsummenberechnung von &apos;%1&apos; wurde abgebrochen.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdCryptographicHash.cpp" line="108"/>
        <source>The file &apos;%1&apos; cannot be read: %2</source>
        <translation>Die Datei &apos;%1&apos; kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>VdDialogService</name>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="184"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="185"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="186"/>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="187"/>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="188"/>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="189"/>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="190"/>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="191"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="192"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>VdDriveFunctions</name>
    <message>
        <location filename="../../Platform/VdCore/VdDriveFunctions.cpp" line="47"/>
        <source>%1 Bytes</source>
        <translation>%1 Bytes</translation>
    </message>
</context>
<context>
    <name>VdFileFunctions</name>
    <message>
        <location filename="../../Platform/VdCore/VdFileFunctions.cpp" line="31"/>
        <source>&apos;%1&apos; is not an absolute path.</source>
        <translation>&apos;%1&apos; ist kein absoluter Pfad.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdFileFunctions.cpp" line="33"/>
        <source>The root folder &apos;%1&apos; is never deleted.</source>
        <translation>Der Stammordner &apos;%1&apos; wird nie gelöscht.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdFileFunctions.cpp" line="37"/>
        <source>&apos;%1&apos; is not a folder.</source>
        <translation>&apos;%1&apos; ist kein Ordner.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdFileFunctions.cpp" line="42"/>
        <source>The folder &apos;%1&apos; could not be deleted.</source>
        <translation>Der Ordner &apos;%1&apos; konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdFileFunctions.cpp" line="43"/>
        <source>The folder &apos;%1&apos; could not be deleted: %2</source>
        <translation>Der Ordner &apos;%1&apos; konnte nicht gelöscht werden: %2</translation>
    </message>
</context>
<context>
    <name>VdServiceError</name>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="65"/>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich beendet.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="66"/>
        <source>The service control manager could not be opened.</source>
        <translation>Der Dienststeuerungs-Manager konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="67"/>
        <source>The service already exists.</source>
        <translation>Der Dienst ist bereits vorhanden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="68"/>
        <source>The service does not exist.</source>
        <translation>Der Dienst ist nicht vorhanden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="69"/>
        <source>The service is not running or is already marked for deletion.</source>
        <translation>Der Dienst läuft nicht oder ist bereits zum Löschen vorgemerkt.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="70"/>
        <source>The service is already running.</source>
        <translation>Der Dienst läuft bereits.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="71"/>
        <source>The service program could not be started.</source>
        <translation>Das Dienstprogramm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="72"/>
        <source>The service name or program path is invalid.</source>
        <translation>Der Dienstname oder der Programmpfad ist ungültig.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="74"/>
        <source>Unknown service error %1.</source>
        <translation>Unbekannter Dienstfehler %1.</translation>
    </message>
</context>
<context>
    <name>VdSystemFunctions</name>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="92"/>
        <source>The program &apos;%1&apos; could not be run.</source>
        <translation>Das Programm &apos;%1&apos; konnte nicht ausgeführt werden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="121"/>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich beendet.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="122"/>
        <source>The system cannot find the file specified.</source>
        <translation>Das System kann die angegebene Datei nicht finden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="123"/>
        <source>The system cannot find the path specified.</source>
        <translation>Das System kann den angegebenen Pfad nicht finden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="124"/>
        <source>Access is denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="125"/>
        <source>The process cannot access the file because it is being used by another process.</source>
        <translation>Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="126"/>
        <source>The network path was not found.</source>
        <translation>Der Netzwerkpfad wurde nicht gefunden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="127"/>
        <source>The file exists.</source>
        <translation>Die Datei ist vorhanden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="128"/>
        <source>The parameter is incorrect.</source>
        <translation>Der Parameter ist falsch.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="129"/>
        <source>There is not enough space on the disk.</source>
        <translation>Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="130"/>
        <source>Cannot create a file when that file already exists.</source>
        <translation>Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="131"/>
        <source>The specified service does not exist as an installed service.</source>
        <translation>Der angegebene Dienst ist kein installierter Dienst.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="132"/>
        <source>The specified service already exists.</source>
        <translation>Der angegebene Dienst ist bereits vorhanden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="133"/>
        <source>This shared resource does not exist.</source>
        <translation>Diese Freigabe ist nicht vorhanden.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="134"/>
        <source>Unknown error %1.</source>
        <translation>Unbekannter Fehler %1.</translation>
    </message>
</context>
<context>
    <name>VdWaitingAnimation</name>
    <message>
        <location filename="../../Platform/VdControls/VdWaitingAnimation.cpp" line="14"/>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
</context>
<context>
    <name>WinServices</name>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="367"/>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich beendet.</translation>
    </message>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="368"/>
        <source>The service control manager cannot be opened.</source>
        <translation>Der Dienststeuerungs-Manager kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="369"/>
        <source>The service already exists.</source>
        <translation>Der Dienst ist bereits vorhanden.</translation>
    </message>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="370"/>
        <source>The service does not exist.</source>
        <translation>Der Dienst ist nicht vorhanden.</translation>
    </message>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="371"/>
        <source>There is nothing to do for the service.</source>
        <translation>Für den Dienst ist nichts zu tun.</translation>
    </message>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="372"/>
        <source>The service is already running.</source>
        <translation>Der Dienst läuft bereits.</translation>
    </message>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="373"/>
        <source>The service program could not be started.</source>
        <translation>Das Dienstprogramm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="374"/>
        <source>The service name or path is invalid.</source>
        <translation>Der Dienstname oder der Pfad ist ungültig.</translation>
    </message>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="376"/>
        <source>Unknown service error %1.</source>
        <translation>Unbekannter Dienstfehler %1.</translation>
    </message>
</context>
</TS>
