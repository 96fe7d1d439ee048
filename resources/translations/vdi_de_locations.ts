<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VdChooseLocationPage</name>
    <message>
        <location filename="../../Source/wizard/VdChooseLocationPage.cpp" line="220" />
        <source>&lt;font color='red'&gt;There is not enough space on '%1'!&lt;/font&gt; (&lt;b&gt;Required:&lt;/b&gt; %2 &lt;b&gt;Avaliable:&lt;/b&gt; %3)</source>
        <translation>&lt;font color='red'&gt;Auf '%1' ist nicht genügend Speicherplatz vorhanden!&lt;/font&gt; (&lt;b&gt;Benötigt:&lt;/b&gt; %2 &lt;b&gt;Verfügbar:&lt;/b&gt; %3)</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdChooseLocationPage.cpp" line="270" />
        <source>It is only allowed to install on a hard drive.</source>
        <translation>Die Installation ist nur auf einer Festplatte erlaubt.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdChooseLocationPage.cpp" line="286" />
        <source>There are some restrictions:</source>
        <translation>Es gibt einige Einschränkungen:</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdChooseLocationPage.cpp" line="287" />
        <source>Umlauts and special characters are not permitted.</source>
        <translation>Umlaute und Sonderzeichen sind nicht erlaubt.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdChooseLocationPage.cpp" line="288" />
        <source>The directory has to be empty.</source>
        <translation>Das Verzeichnis muss leer sein.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdChooseLocationPage.cpp" line="338" />
        <source>The Setup will install %1 in the following directory. To install %1 into a different directory, click Browse and select another directory. Click Next to continue.</source>
        <translation>Das Setup installiert %1 in das folgende Verzeichnis. Um %1 in ein anderes Verzeichnis zu installieren, klicken Sie auf Durchsuchen und wählen Sie ein anderes Verzeichnis. Klicken Sie auf Weiter, um fortzufahren.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdChooseLocationPage.cpp" line="346" />
        <source>Set directory to default</source>
        <translation>Verzeichnis auf Standard setzen</translation>
    </message>
</context>
<context>
    <name>VdConfirmPage</name>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="62" />
        <source>The wizard is ready to install %1 on your computer. If you want to review or change any of your configs go a step back. Click Install to start the installation.</source>
        <translation>Der Assistent ist bereit, %1 auf Ihrem Computer zu installieren. Wenn Sie Ihre Einstellungen überprüfen oder ändern möchten, gehen Sie einen Schritt zurück. Klicken Sie auf Installieren, um die Installation zu starten.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="65" />
        <source>Current configuration:</source>
        <translation>Aktuelle Konfiguration:</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="76" />
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="76" />
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="83" />
        <source>Find Server Port</source>
        <translation>Port des Suchservers</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="84" />
        <source>Installation settings</source>
        <translation>Installationseinstellungen</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="85" />
        <source>Install type</source>
        <translation>Installationsart</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="86" />
        <source>Demo data</source>
        <translation>Demodaten</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="86" />
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="87" />
        <source>File types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="87" />
        <source>Qrw, vdofile:// and erp://</source>
        <translation>Qrw, vdofile:// und erp://</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="89" />
        <source>Program share</source>
        <translation>Programmfreigabe</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="90" />
        <source>Program data share</source>
        <translation>Freigabe der Programmdaten</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="91" />
        <source>Install Firebird SQL-Server</source>
        <translation>Firebird SQL-Server installieren</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="92" />
        <source>Configure Firebird SQL-Server</source>
        <translation>Firebird SQL-Server konfigurieren</translation>
    </message>
</context>
<context>
    <name>VdFirebirdConfigWidget</name>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="114" />
        <source>The service port must be a number from 1 to 65535.</source>
        <translation>Der Dienst-Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="117" />
        <source>The auxiliary port must be a number from 1 to 65535.</source>
        <translation>Der Hilfsport muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="120" />
        <source>The service port and the auxiliary port must not be the same (%1).</source>
        <translation>Dienst-Port und Hilfsport dürfen nicht gleich sein (%1).</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="124" />
        <source>The port %1 is already in use on this computer. Please choose another service port.</source>
        <translation>Der Port %1 wird auf diesem Computer bereits verwendet. Bitte wählen Sie einen anderen Dienst-Port.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="129" />
        <source>The port %1 is already in use on this computer. Please choose another auxiliary port.</source>
        <translation>Der Port %1 wird auf diesem Computer bereits verwendet. Bitte wählen Sie einen anderen Hilfsport.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="134" />
        <source>Please enter the password of the database administrator.</source>
        <translation>Bitte geben Sie das Passwort des Datenbankadministrators ein.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="137" />
        <source>The two passwords are not the same.</source>
        <translation>Die beiden Passwörter stimmen nicht überein.</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="180" />
        <source>Ports of the Firebird SQL Server</source>
        <translation>Ports des Firebird SQL Servers</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="181" />
        <source>Service port:</source>
        <translation>Dienst-Port:</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="182" />
        <source>Auxiliary port:</source>
        <translation>Hilfsport:</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="183" />
        <source>Password of SYSDBA:</source>
        <translation>Passwort von SYSDBA:</translation>
    </message>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="184" />
        <source>Repeat password:</source>
        <translation>Passwort wiederholen:</translation>
    </message>
</context>
<context>
    <name>VdPathSelectionWidget</name>
    <message>
        <location filename="../../Source/wizard/VdPathSelectionWidget.cpp" line="81" />
        <source>Choose directory</source>
        <translation>Verzeichnis auswählen</translation>
    </message>
</context>
</TS>