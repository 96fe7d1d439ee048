<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VdBaseProcessPage</name>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="181"/>
        <source>Extracting</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="182"/>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="183"/>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="184"/>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="275"/>
        <source>Hide &amp;detail</source>
        <translation>&amp;Details ausblenden</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="275"/>
        <source>Show &amp;detail</source>
        <translation>&amp;Details anzeigen</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="286"/>
        <source>Validate installation file...</source>
        <translation>Installationsdatei wird geprüft...</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="325"/>
        <source>The folder &apos;%1&apos; was not deleted: a relative path, a drive root or a system folder is never removed.</source>
        <translation>Der Ordner &apos;%1&apos; wurde nicht gelöscht: Ein relativer Pfad, das Stammverzeichnis eines Laufwerks oder ein Systemordner wird nie entfernt.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdBaseProcessPage.cpp" line="333"/>
        <source>&apos;%1&apos;...</source>
        <translation>&apos;%1&apos;...</translation>
    </message>
</context>
<context>
    <name>VdInstallPage</name>
    <message>
        <location filename="../../Source/engine/VdInstallPage.cpp" line="55"/>
        <source>The step &apos;%1&apos; of the installation failed with an unknown error.</source>
        <translation>Der Installationsschritt &apos;%1&apos; ist mit einem unbekannten Fehler fehlgeschlagen.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdInstallPage.cpp" line="125"/>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdInstallPage.cpp" line="163"/>
        <source>Registering</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdInstallPage.cpp" line="171"/>
        <source>Directory share</source>
        <translation>Verzeichnisfreigabe</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdInstallPage.cpp" line="189"/>
        <source>Configuring: Standard.ini</source>
        <translation>Konfigurieren: Standard.ini</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdInstallPage.cpp" line="220"/>
        <source>File extensions</source>
        <translation>Dateiendungen</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdInstallPage.cpp" line="231"/>
        <source>ValdorinOffice services...</source>
        <translation>ValdorinOffice-Dienste...</translation>
    </message>
</context>
</TS>
