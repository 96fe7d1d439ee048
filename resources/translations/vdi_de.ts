<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>Administrator privileges</source>
        <translation>Administratorrechte</translation>
    </message>
    <message>
        <source>%1 requires admin priviles to run! Please restart %1 with the requires privileges.</source>
        <translation>%1 benötigt zur Ausführung Administratorrechte! Bitte starten Sie %1 mit den erforderlichen Rechten neu.</translation>
    </message>
    <message>
        <source>Failed to start application</source>
        <translation>Die Anwendung konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The file msvcr110.dll and msvcp110.dll are missing in temp directory.</source>
        <translation>Die Dateien msvcr110.dll und msvcp110.dll fehlen im temporären Verzeichnis.</translation>
    </message>
</context>
<context>
    <name>VdAbort</name>
    <message>
        <source>deinstallation</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>update installation</source>
        <translation>Update-Installation</translation>
    </message>
    <message>
        <source>upgrade installation</source>
        <translation>Upgrade-Installation</translation>
    </message>
    <message>
        <source>workstation installation</source>
        <translation>Arbeitsplatzinstallation</translation>
    </message>
    <message>
        <source>workstation deinstallation</source>
        <translation>Arbeitsplatzdeinstallation</translation>
    </message>
    <message>
        <source>installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>The wizard was canceled</source>
        <translation>Der Assistent wurde abgebrochen</translation>
    </message>
    <message>
        <source>The wizard was canceled before the %1 %2 was finished.</source>
        <translation>Der Assistent wurde abgebrochen, bevor die %1 %2 abgeschlossen war.</translation>
    </message>
    <message>
        <source>If you want to install it later, start it again.</source>
        <translation>Wenn Sie die Installation später durchführen möchten, starten Sie den Assistenten erneut.</translation>
    </message>
    <message>
        <source>Click Close to exit the setup wizard now.</source>
        <translation>Klicken Sie auf Fertig stellen, um den Setup-Assistenten jetzt zu beenden.</translation>
    </message>
</context>
<context>
    <name>VdAgenda</name>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
</context>
<context>
    <name>VdCancel</name>
    <message>
        <source>deinstallation</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>update installation</source>
        <translation>Update-Installation</translation>
    </message>
    <message>
        <source>upgrade installation</source>
        <translation>Upgrade-Installation</translation>
    </message>
    <message>
        <source>workstation installation</source>
        <translation>Arbeitsplatzinstallation</translation>
    </message>
    <message>
        <source>workstation deinstallation</source>
        <translation>Arbeitsplatzdeinstallation</translation>
    </message>
    <message>
        <source>installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Finishing the %1 %2</source>
        <translation>Fertigstellen der %1 %2</translation>
    </message>
    <message>
        <source>The %1 %2 was successful.</source>
        <translation>Die %1 %2 war erfolgreich.</translation>
    </message>
    <message>
        <source>Click Finish to exit this wizard.</source>
        <translation>Klicken Sie auf Fertig stellen, um den Assistenten zu beenden.</translation>
    </message>
    <message>
        <source>&amp;Start %1</source>
        <translation>%1 &amp;starten</translation>
    </message>
</context>
<context>
    <name>VdFinishPage</name>
    <message>
        <source>Suggestion</source>
        <translation>Empfehlung</translation>
    </message>
    <message>
        <source>The server installation was successfully completed!

Please configure your filewall as described in the manuall &apos;Installation-Vollversion&apos; on the cd before you perform the next step.

To install workstations run the workstation setup from the following directory: %1</source>
        <translation>Die Serverinstallation wurde erfolgreich abgeschlossen!

Bitte konfigurieren Sie Ihre Firewall wie im Handbuch &apos;Installation-Vollversion&apos; auf der CD beschrieben, bevor Sie den nächsten Schritt ausführen.

Um Arbeitsplätze zu installieren, starten Sie das Arbeitsplatz-Setup aus folgendem Verzeichnis: %1</translation>
    </message>
    <message>
        <source>The server upgrade was successfully completed!

Please configure your filewall as described in the manuall &apos;Installation-Vollversion&apos; on the cd before you perform the next step.</source>
        <translation>Das Server-Upgrade wurde erfolgreich abgeschlossen!

Bitte konfigurieren Sie Ihre Firewall wie im Handbuch &apos;Installation-Vollversion&apos; auf der CD beschrieben, bevor Sie den nächsten Schritt ausführen.</translation>
    </message>
    <message>
        <source>In order to finish the whole upgrade the workstations must be upgraded as well.

Please update the workstation with WorkstationSetup.exe from the following directory: %1</source>
        <translation>Um das Upgrade vollständig abzuschließen, müssen auch die Arbeitsplätze aktualisiert werden.

Bitte aktualisieren Sie die Arbeitsplätze mit WorkstationSetup.exe aus folgendem Verzeichnis: %1</translation>
    </message>
    <message>
        <source>If you want to read the documentation, you need to install a PDF-Reader. You can download it from %1 or install it from the CD.</source>
        <translation>Um die Dokumentation lesen zu können, benötigen Sie einen PDF-Reader. Sie können ihn unter %1 herunterladen oder von der CD installieren.</translation>
    </message>
    <message>
        <source>For the best speed we recommend to exclude the following folders from the real-time scanning of your anti-virus program.</source>
        <translation>Für die beste Geschwindigkeit empfehlen wir, die folgenden Verzeichnisse von der Echtzeitprüfung Ihres Virenschutzprogramms auszunehmen.</translation>
    </message>
</context>
<context>
    <name>VdInstallTypePage</name>
    <message>
        <source>Please select a setup type.</source>
        <translation>Bitte wählen Sie eine Installationsart.</translation>
    </message>
    <message>
        <source>&amp;Complete</source>
        <translation>&amp;Vollständig</translation>
    </message>
    <message>
        <source>All program features will be installed.</source>
        <translation>Alle Programmfunktionen werden installiert.</translation>
    </message>
    <message>
        <source>&amp;Demo</source>
        <translation>&amp;Demo</translation>
    </message>
    <message>
        <source>Install the demo version.</source>
        <translation>Die Demoversion installieren.</translation>
    </message>
    <message>
        <source>&amp;Upgrade</source>
        <translation>&amp;Upgrade</translation>
    </message>
    <message>
        <source>Install an upgrade over an existing ValdorinOffice 6.3 version.</source>
        <translation>Ein Upgrade über eine vorhandene ValdorinOffice-Version 6.3 installieren.</translation>
    </message>
    <message>
        <source>%1 Setup</source>
        <translation>%1 Setup</translation>
    </message>
    <message>
        <source>An older version of ValdorinOffice was found on this computer. This version could be refreshed with the upgrade installation.

Do you really want to proceed with the installation of the new version?</source>
        <translation>Auf diesem Computer wurde eine ältere Version von ValdorinOffice gefunden. Diese Version könnte mit der Upgrade-Installation aktualisiert werden.

Möchten Sie wirklich mit der Installation der neuen Version fortfahren?</translation>
    </message>
</context>
<context>
    <name>VdInstaller</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Undefined setup type!</source>
        <translation>Unbekannte Installationsart!</translation>
    </message>
    <message>
        <source>The are pending changes on your operating system which require a reboot. This may happen because of recently installaed Windows Updates or changes in system wide settings. This can also happen if you uninstall some kind of software.

Please restart your operation system so that the pending changes can take affect. Then you can restart the installation of ValdorinOffice.</source>
        <translation>Auf Ihrem Betriebssystem stehen Änderungen aus, die einen Neustart erfordern. Das kann an kürzlich installierten Windows-Updates oder an geänderten systemweiten Einstellungen liegen. Es kann auch nach der Deinstallation von Software vorkommen.

Bitte starten Sie Ihr Betriebssystem neu, damit die ausstehenden Änderungen wirksam werden. Danach können Sie die Installation von ValdorinOffice erneut starten.</translation>
    </message>
    <message>
        <source>ValdorinOffice requires the .NET Framework 4.0. That framework is not installed on your system.

The installation will not proceed if you do not install it right now. Do you want to install it now?</source>
        <translation>ValdorinOffice benötigt das .NET Framework 4.0. Dieses Framework ist auf Ihrem System nicht installiert.

Die Installation kann nur fortgesetzt werden, wenn Sie es jetzt installieren. Möchten Sie es jetzt installieren?</translation>
    </message>
    <message>
        <source>There was an error durring the installation of the .NET Framework!

System message: %1</source>
        <translation>Bei der Installation des .NET Framework ist ein Fehler aufgetreten!

Systemmeldung: %1</translation>
    </message>
    <message>
        <source>Failed to varify checksum! Missing file &apos;%1&apos;.</source>
        <translation>Die Prüfsumme konnte nicht überprüft werden! Die Datei &apos;%1&apos; fehlt.</translation>
    </message>
    <message>
        <source>Failed to read setup data! Missing file &apos;%1&apos;.</source>
        <translation>Die Setup-Daten konnten nicht gelesen werden! Die Datei &apos;%1&apos; fehlt.</translation>
    </message>
    <message>
        <source>Failed to open &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Valid!</source>
        <translation>Gültig!</translation>
    </message>
    <message>
        <source>Checksum error!</source>
        <translation>Prüfsummenfehler!</translation>
    </message>
    <message>
        <source>This version is corrupt.</source>
        <translation>Diese Version ist beschädigt.</translation>
    </message>
    <message>
        <source>Please contact our Hotline and enquire a new volume.</source>
        <translation>Bitte wenden Sie sich an unsere Hotline und fordern Sie einen neuen Datenträger an.</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertig stellen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>&amp;Backup</source>
        <translation>&amp;Sichern</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>&amp;Konvertieren</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Calc hash state</source>
        <translation>Prüfsummenberechnung</translation>
    </message>
    <message>
        <source>Uninstaller</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>Website from %1</source>
        <translation>Webseite von %1</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Vollständig</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Program data</source>
        <translation>Programmdaten</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Firebird SQL Server</source>
        <translation>Firebird SQL Server</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Customer number</source>
        <translation>Kundennummer</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Verzeichnisse</translation>
    </message>
    <message>
        <source>Creating</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>File size error.
file name: %1
section name: %2</source>
        <translation>Fehler in der Dateigröße.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <source>Invalid link type.
link type: %1
section name: %4</source>
        <translation>Ungültiger Verknüpfungstyp.
Verknüpfungstyp: %1
Abschnittsname: %4</translation>
    </message>
    <message>
        <source>Invalid file name.
file name: %1
section name: %2</source>
        <translation>Ungültiger Dateiname.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <source>File can&apos;t be created.
file name: %1
section name: %2</source>
        <translation>Die Datei kann nicht erstellt werden.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <source>Error writing to file.
file name: %1
section name: %2</source>
        <translation>Fehler beim Schreiben der Datei.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <source>Invalid crc.
section name: %1
Please request a new version.</source>
        <translation>Ungültige Prüfsumme (CRC).
Abschnittsname: %1
Bitte fordern Sie eine neue Version an.</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>uninstall</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>workstation setup</source>
        <translation>Arbeitsplatzinstallation</translation>
    </message>
    <message>
        <source>workstation deinstallation</source>
        <translation>Arbeitsplatzdeinstallation</translation>
    </message>
    <message>
        <source>workstation</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>License agreement</source>
        <translation>Lizenzvertrag</translation>
    </message>
    <message>
        <source>Please read the license terms before installing %1.</source>
        <translation>Bitte lesen Sie die Lizenzbedingungen, bevor Sie %1 installieren.</translation>
    </message>
    <message>
        <source>Setup type</source>
        <translation>Installationsart</translation>
    </message>
    <message>
        <source>Choose the setup type that is the best for your need.</source>
        <translation>Wählen Sie die Installationsart, die Ihren Anforderungen am besten entspricht.</translation>
    </message>
    <message>
        <source>Choose install location</source>
        <translation>Installationsort wählen</translation>
    </message>
    <message>
        <source>Choose in which directory to install  %1.</source>
        <translation>Wählen Sie, in welches Verzeichnis %1 installiert werden soll.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Confirm installation</source>
        <translation>Installation bestätigen</translation>
    </message>
    <message>
        <source>Setup has finished gathering information and is ready now to install %1.</source>
        <translation>Das Setup hat alle nötigen Angaben gesammelt und ist jetzt bereit, %1 zu installieren.</translation>
    </message>
    <message>
        <source>Please wait while %1 is being installed.</source>
        <translation>Bitte warten Sie, während %1 installiert wird.</translation>
    </message>
    <message>
        <source>Plug-ins</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>Choose Plug-ins</source>
        <translation>Plug-ins wählen</translation>
    </message>
    <message>
        <source>Choose Plug-ins to install.</source>
        <translation>Wählen Sie die zu installierenden Plug-ins.</translation>
    </message>
    <message>
        <source>Prepare Database</source>
        <translation>Datenbank vorbereiten</translation>
    </message>
    <message>
        <source>Please wait while installing Plug-ins and preparing the database.</source>
        <translation>Bitte warten Sie, während die Plug-ins installiert werden und die Datenbank vorbereitet wird.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Choose the remove type that best suits your needs</source>
        <translation>Wählen Sie die Art der Entfernung, die Ihren Anforderungen am besten entspricht</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>Please wait while %1 is being removed.</source>
        <translation>Bitte warten Sie, während %1 entfernt wird.</translation>
    </message>
    <message>
        <source>Installation type</source>
        <translation>Installationsart</translation>
    </message>
    <message>
        <source>Please select the installation type.</source>
        <translation>Bitte wählen Sie die Installationsart.</translation>
    </message>
    <message>
        <source>Server share</source>
        <translation>Serverfreigabe</translation>
    </message>
    <message>
        <source>Please enter the ValdorinOffice share.</source>
        <translation>Bitte geben Sie die ValdorinOffice-Freigabe an.</translation>
    </message>
    <message>
        <source>Please wait while %1 workstation setup is being installed.</source>
        <translation>Bitte warten Sie, während der %1-Arbeitsplatz installiert wird.</translation>
    </message>
    <message>
        <source>Please select the installation you want to remove.</source>
        <translation>Bitte wählen Sie die Installation, die Sie entfernen möchten.</translation>
    </message>
    <message>
        <source>Please wait while %1 workstation is being removed.</source>
        <translation>Bitte warten Sie, während der %1-Arbeitsplatz entfernt wird.</translation>
    </message>
    <message>
        <source>Choise</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Choose the %1 installation you want to update.</source>
        <translation>Wählen Sie die %1-Installation, die Sie aktualisieren möchten.</translation>
    </message>
    <message>
        <source>Database backup</source>
        <translation>Datenbanksicherung</translation>
    </message>
    <message>
        <source>Please start the backup and after finished the update installation of %1.</source>
        <translation>Bitte starten Sie die Sicherung und nach deren Abschluss die Update-Installation von %1.</translation>
    </message>
    <message>
        <source>Update installation</source>
        <translation>Update-Installation</translation>
    </message>
    <message>
        <source>Please wait while %1 is being updated.</source>
        <translation>Bitte warten Sie, während %1 aktualisiert wird.</translation>
    </message>
    <message>
        <source>Database update</source>
        <translation>Datenbankaktualisierung</translation>
    </message>
    <message>
        <source>Please wait while the database will be updated.</source>
        <translation>Bitte warten Sie, während die Datenbank aktualisiert wird.</translation>
    </message>
    <message>
        <source>Database restore</source>
        <translation>Datenbankwiederherstellung</translation>
    </message>
    <message>
        <source>An error was detected, please start the restoring of your databases.</source>
        <translation>Es wurde ein Fehler festgestellt. Bitte starten Sie die Wiederherstellung Ihrer Datenbanken.</translation>
    </message>
    <message>
        <source>Choose the %1 installation you want to upgrade.</source>
        <translation>Wählen Sie die %1-Installation, für die Sie ein Upgrade durchführen möchten.</translation>
    </message>
    <message>
        <source>Upgrade installation</source>
        <translation>Upgrade-Installation</translation>
    </message>
    <message>
        <source>Database upgrade</source>
        <translation>Datenbank-Upgrade</translation>
    </message>
    <message>
        <source>The database have to convert in the new internal version.</source>
        <translation>Die Datenbank muss in die neue interne Version konvertiert werden.</translation>
    </message>
    <message>
        <source>Finish</source>
        <comment>Agenda title</comment>
        <translation>Fertigstellen</translation>
    </message>
    <message>
        <source>%1 Setup</source>
        <translation>%1 Setup</translation>
    </message>
    <message>
        <source>Are you sure you want to abort the %1 Setup?</source>
        <translation>Möchten Sie das %1 Setup wirklich abbrechen?</translation>
    </message>
</context>
<context>
    <name>VdLicensePage</name>
    <message>
        <source>:/texts/License_en.txt</source>
        <comment>Current locate</comment>
        <translation>:/texts/License_de.txt</translation>
    </message>
    <message>
        <source>If you accept the license agreement, click the check box below. You must accept the agreement to install %1. Click Next to continue.</source>
        <translation>Wenn Sie den Lizenzvertrag akzeptieren, aktivieren Sie das Kontrollkästchen unten. Sie müssen den Vertrag akzeptieren, um %1 zu installieren. Klicken Sie auf Weiter, um fortzufahren.</translation>
    </message>
    <message>
        <source>I a&amp;ccept the terms in the licence</source>
        <translation>Ich a&amp;kzeptiere die Bedingungen des Lizenzvertrags</translation>
    </message>
</context>
<context>
    <name>VdWelcomePage</name>
    <message>
        <source>Welcome to %1 uninstall wizard</source>
        <translation>Willkommen beim Deinstallations-Assistenten von %1</translation>
    </message>
    <message>
        <source>This wizard will help you to go through the uninstall of %1</source>
        <translation>Dieser Assistent führt Sie durch die Deinstallation von %1</translation>
    </message>
    <message>
        <source>Welcome to %1 update wizard</source>
        <translation>Willkommen beim Update-Assistenten von %1</translation>
    </message>
    <message>
        <source>This wizard will help you to go through the update of %1</source>
        <translation>Dieser Assistent führt Sie durch das Update von %1</translation>
    </message>
    <message>
        <source>Welcome to %1 workstation setup wizard</source>
        <translation>Willkommen beim Arbeitsplatz-Setup-Assistenten von %1</translation>
    </message>
    <message>
        <source>This wizard will help you to go through the installation of %1</source>
        <translation>Dieser Assistent führt Sie durch die Installation von %1</translation>
    </message>
    <message>
        <source>Welcome to %1 workstation uninstall wizard</source>
        <translation>Willkommen beim Arbeitsplatz-Deinstallations-Assistenten von %1</translation>
    </message>
    <message>
        <source>Welcome to %1 workstation update wizard</source>
        <translation>Willkommen beim Arbeitsplatz-Update-Assistenten von %1</translation>
    </message>
    <message>
        <source>Welcome to %1 install wizard</source>
        <translation>Willkommen beim Installations-Assistenten von %1</translation>
    </message>
    <message>
        <source>It is recommended to close all other applications before you start the setup. This will make it possible to update relavant system files without rebooting your system.</source>
        <translation>Es wird empfohlen, alle anderen Anwendungen zu schließen, bevor Sie das Setup starten. Dadurch können relevante Systemdateien aktualisiert werden, ohne dass Ihr System neu gestartet werden muss.</translation>
    </message>
    <message>
        <source>Click &lt;b&gt;Next&lt;/b&gt; to continue.</source>
        <translation>Klicken Sie auf &lt;b&gt;Weiter&lt;/b&gt;, um fortzufahren.</translation>
    </message>
</context>
</TS>
