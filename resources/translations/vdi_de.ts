<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <location filename="../../Source/setup/main.cpp" line="+43"/>
        <source>Administrator privileges</source>
        <translation>Administratorrechte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 requires administrator privileges to run! Please restart %1 with the required privileges.</source>
        <translation>%1 benötigt zur Ausführung Administratorrechte! Bitte starten Sie %1 mit den erforderlichen Rechten neu.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdProgramStart.cpp" line="+28"/>
        <source>Failed to start application</source>
        <translation>Die Anwendung konnte nicht gestartet werden</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>No private temporary folder could be created below %1.</source>
        <translation>Unterhalb von %1 konnte kein eigener temporärer Ordner angelegt werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The program could not be copied to %1.</source>
        <translation>Das Programm konnte nicht nach %1 kopiert werden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The file msvcr110.dll and msvcp110.dll are missing in temp directory.</source>
        <translation>Die Dateien msvcr110.dll und msvcp110.dll fehlen im temporären Verzeichnis.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdCheckSelection.cpp" line="+253"/>
        <location filename="../../Source/wizard/VdDatabaseHelpers.cpp" line="+41"/>
        <source>There are user(s) connected to the database. Please close all applications and click Retry.</source>
        <translation>Es sind Benutzer mit der Datenbank verbunden. Bitte schließen Sie alle Anwendungen und klicken Sie auf Wiederholen.</translation>
    </message>
    <message>
        <location line="-7"/>
        <location filename="../../Source/wizard/VdDatabaseHelpers.cpp" line="+3"/>
        <source>Failed to connected to database &apos;%1:%2&apos;!

Exception-Message: %3</source>
        <translation>Die Verbindung zur Datenbank &apos;%1:%2&apos; ist fehlgeschlagen!

Fehlermeldung: %3</translation>
    </message>
    <message>
        <location filename="../../Source/engine/config/VdDatabaseLocations.cpp" line="+17"/>
        <location filename="../../Source/wizard/VdDatabaseHelpers.cpp" line="+3"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not load the configuration file %1.</source>
        <translation>Die Konfigurationsdatei %1 konnte nicht geladen werden.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdNetworkShares.cpp" line="+135"/>
        <source>Domain Info Get Failed</source>
        <translation>Die Domäneninformationen konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <location filename="../../Source/extract/VdFileExtractor.cpp" line="+125"/>
        <location line="+103"/>
        <source>There are no archives to extract.</source>
        <translation>Es sind keine Archive zum Entpacken vorhanden.</translation>
    </message>
    <message>
        <location line="-101"/>
        <source>The archive index of the Installer is damaged.</source>
        <translation>Das Archivverzeichnis des Installationsprogramms ist beschädigt.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>There are no archives appended to the Installer.</source>
        <translation>An das Installationsprogramm sind keine Archive angehängt.</translation>
    </message>
    <message>
        <location filename="../../Source/database/VdUpdaterBackupPage.cpp" line="+128"/>
        <source>Failed to stop services! Please manually stop the services.</source>
        <translation>Die Dienste konnten nicht beendet werden! Bitte beenden Sie die Dienste manuell.</translation>
    </message>
    <message>
        <location filename="../../Source/database/VdDatabaseUpdatePage.cpp" line="+300"/>
        <source>Update statistics for index %1 ...</source>
        <translation>Statistik des Index %1 wird aktualisiert ...</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdCheckSelectionChecks.cpp" line="+273"/>
        <source>The installed version is different from the uninstall.exe version.
Installed Version: %1.%2
uninstaller Version: %3.%4
Only matching versions can be removed.</source>
        <translation>Die installierte Version unterscheidet sich von der Version der uninstall.exe.
Installierte Version: %1.%2
Version des Deinstallationsprogramms: %3.%4
Es können nur übereinstimmende Versionen entfernt werden.</translation>
    </message>
    <message>
        <location filename="../../Source/database/VdPlugInFunctions.cpp" line="+109"/>
        <source>Failed to connect to Database.</source>
        <translation>Die Verbindung zur Datenbank ist fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Import Plug-in:</source>
        <translation>Plug-in importieren:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Not every plug-in could be imported:</source>
        <translation>Nicht jedes Plug-in konnte importiert werden:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The project library zp.dll could not be loaded.</source>
        <translation>Die Projektbibliothek zp.dll konnte nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The project library zp.dll has no entry point InitializePaths.</source>
        <translation>Die Projektbibliothek zp.dll hat keinen Einsprungpunkt InitializePaths.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The project library zp.dll reported the error %1.</source>
        <translation>Die Projektbibliothek zp.dll meldete den Fehler %1.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The symbol table could not be refreshed.</source>
        <translation>Die Symboltabelle konnte nicht aktualisiert werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The business year could not be refreshed.</source>
        <translation>Das Geschäftsjahr konnte nicht aktualisiert werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The project paths could not be refreshed.</source>
        <translation>Die Projektpfade konnten nicht aktualisiert werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The project libraries project.dll and zp.dll could not be loaded.</source>
        <translation>Die Projektbibliotheken project.dll und zp.dll konnten nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The project libraries have no entry point InitializePaths.</source>
        <translation>Die Projektbibliotheken haben keinen Einsprungpunkt InitializePaths.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The project libraries cannot import a start project.</source>
        <translation>Die Projektbibliotheken können kein Startprojekt importieren.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The project libraries reported the error %1.</source>
        <translation>Die Projektbibliotheken meldeten den Fehler %1.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Upgrade CAD document filter</source>
        <translation>CAD-Dokumentfilter aktualisieren</translation>
    </message>
    <message>
        <location filename="../../Source/database/VdProjectDataRefresh.cpp" line="+28"/>
        <source>The project data of %1 was not refreshed completely:
%2</source>
        <translation>Die Projektdaten von %1 wurden nicht vollständig aktualisiert:
%2</translation>
    </message>
</context>
<context>
    <name>VdAbort</name>
    <message>
        <location filename="../../Source/wizard/VdAbort.cpp" line="+41"/>
        <source>Click Finish to exit the setup wizard now.</source>
        <translation>Klicken Sie auf Fertigstellen, um den Setup-Assistenten jetzt zu beenden.</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>The wizard was canceled</source>
        <translation>Der Assistent wurde abgebrochen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The wizard was canceled before the %1 %2 was finished.</source>
        <translation>Der Assistent wurde abgebrochen, bevor die %1 %2 abgeschlossen war.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>If you want to carry out the %1 later, start the wizard again.</source>
        <translation>Wenn Sie die %1 später durchführen möchten, starten Sie den Assistenten erneut.</translation>
    </message>
</context>
<context>
    <name>VdAgenda</name>
    <message>
        <location filename="../../Source/wizard/VdAgenda.cpp" line="+79"/>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
</context>
<context>
    <name>VdApplication</name>
    <message>
        <location filename="../../Platform/VdBase/VdApplicationFunctions.cpp" line="+68"/>
        <source>This operating system is not supported. ValdorinOffice requires Windows 7 or a later version of Windows.</source>
        <translation>Dieses Betriebssystem wird nicht unterstützt. ValdorinOffice benötigt Windows 7 oder eine neuere Windows-Version.</translation>
    </message>
</context>
<context>
    <name>VdAsyncRun</name>
    <message>
        <location filename="../../Platform/VdCore/VdAsyncRun.cpp" line="+82"/>
        <source>A background task failed with an unknown error.</source>
        <translation>Eine Hintergrundaufgabe ist mit einem unbekannten Fehler fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>VdBackup</name>
    <message>
        <location filename="../../Platform/VdBase/VdBackup.cpp" line="+155"/>
        <source>Please enter the source and the destination of the %1.</source>
        <translation>Bitte geben Sie Quelle und Ziel für „%1“ an.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Please enter the databases and their backup files.</source>
        <translation>Bitte geben Sie die Datenbanken und ihre Sicherungsdateien an.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Both databases cannot be written to the same file &quot;%1&quot;.</source>
        <translation>Beide Datenbanken können nicht in dieselbe Datei „%1“ geschrieben werden.</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>&amp;Server:</source>
        <translation>Se&amp;rver:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Main database</source>
        <translation>Hauptdatenbank</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Files database</source>
        <translation>Dokumentendatenbank</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+1"/>
        <source>Backup file:</source>
        <translation>Sicherung:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>VdBackupWorker</name>
    <message>
        <location filename="../../Platform/VdBase/VdBackupWorker.cpp" line="+119"/>
        <source>The path &quot;%1&quot; is not a complete path.</source>
        <translation>Der Pfad „%1“ ist kein vollständiger Pfad.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The path &quot;%1&quot; cannot be reached.</source>
        <translation>Der Pfad „%1“ ist nicht erreichbar.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Der Ordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file &quot;%1&quot; cannot be written over itself.</source>
        <translation>Die Datei „%1“ kann nicht mit sich selbst überschrieben werden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The backup was cancelled.</source>
        <translation>Die Sicherung wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The restore was cancelled.</source>
        <translation>Die Wiederherstellung wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The database and its backup file must both be given.</source>
        <translation>Die Datenbank und ihre Sicherungsdatei müssen beide angegeben sein.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Backing up %1 to %2</source>
        <translation>Sichere %1 nach %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restoring %1 to %2</source>
        <translation>Stelle %1 nach %2 wieder her</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No database was given.</source>
        <translation>Es wurde keine Datenbank angegeben.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Backup file %1 written.</source>
        <translation>Sicherungsdatei %1 geschrieben.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Database %1 restored.</source>
        <translation>Datenbank %1 wiederhergestellt.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Cancelling: the database being worked on is finished first, then its new file is removed.</source>
        <translation>Abbruch: Die gerade bearbeitete Datenbank wird noch zu Ende bearbeitet, danach wird ihre neue Datei entfernt.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The file %1 was not written.</source>
        <translation>Die Datei %1 wurde nicht geschrieben.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The backup file could not be restored completely; it may be damaged or cut short.</source>
        <translation>Die Sicherungsdatei konnte nicht vollständig wiederhergestellt werden; sie ist möglicherweise beschädigt oder unvollständig.</translation>
    </message>
</context>
<context>
    <name>VdBaseProcessPage</name>
    <message>
        <location filename="../../Source/engine/pages/VdBaseProcessPageDisplay.cpp" line="+117"/>
        <source>Extracting</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <location line="+227"/>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Hide &amp;detail</source>
        <translation>&amp;Details ausblenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show &amp;detail</source>
        <translation>&amp;Details anzeigen</translation>
    </message>
    <message>
        <location filename="../../Source/engine/pages/VdBaseProcessPage.cpp" line="+125"/>
        <source>Validate installation file...</source>
        <translation>Installationsdatei wird geprüft...</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The folder &apos;%1&apos; was not deleted: a relative path, a drive root or a system folder is never removed.</source>
        <translation>Der Ordner &apos;%1&apos; wurde nicht gelöscht: Ein relativer Pfad, das Stammverzeichnis eines Laufwerks oder ein Systemordner wird nie entfernt.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/integration/VdUninstallSteps.cpp" line="+257"/>
        <location filename="../../Source/engine/pages/VdBaseProcessPage.cpp" line="+8"/>
        <source>&apos;%1&apos;...</source>
        <translation>&apos;%1&apos;...</translation>
    </message>
    <message>
        <location filename="../../Source/engine/integration/VdServiceSteps.cpp" line="+39"/>
        <source>Registering: Valdorin TextControl Server</source>
        <translation>Registrieren: Valdorin TextControl Server</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Registering: Valdorin Mobile Agent</source>
        <translation>Registrieren: Valdorin Mobile Agent</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Failed to register service &apos;%1&apos;!
Error: %2</source>
        <translation>Der Dienst &apos;%1&apos; konnte nicht registriert werden!
Fehler: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Unregistering ValdorinOffice services...</source>
        <translation>ValdorinOffice-Dienste werden abgemeldet...</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The service &apos;%1&apos; was not removed: %2</source>
        <translation>Der Dienst &apos;%1&apos; wurde nicht entfernt: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The service &apos;%1&apos; could not be stopped; Windows removes it when it stops.</source>
        <translation>Der Dienst &apos;%1&apos; konnte nicht beendet werden; Windows entfernt ihn, sobald er endet.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Failed to unregister service &apos;%1&apos;!
Error: %2</source>
        <translation>Der Dienst &apos;%1&apos; konnte nicht abgemeldet werden!
Fehler: %2</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Register services to Windows...</source>
        <translation>Dienste werden bei Windows registriert...</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>No two free ports were found for the %1 from port %2 upwards.</source>
        <translation>Für den %1 wurden ab Port %2 keine zwei freien Ports gefunden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Starting services...</source>
        <translation>Dienste werden gestartet...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Stopping services...</source>
        <translation>Dienste werden beendet...</translation>
    </message>
    <message>
        <location filename="../../Source/engine/integration/VdSuiteService.cpp" line="+94"/>
        <source>Manages and processes queries from Valdorin Find Clients.</source>
        <translation>Verwaltet und bearbeitet Anfragen von Valdorin Find Clients.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The Valdorin TextControl Server offers public services to convert documents to and from the third party TX Text Control format</source>
        <translation>Der Valdorin TextControl Server bietet öffentliche Dienste zur Umwandlung von Dokumenten in das und aus dem Fremdformat TX Text Control</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Polls POP3-mailboxes and saves mails to ValdorinOffice. Additionally it can serve as a POP3-server to deliver mails from ValdorinOffice to other applications.</source>
        <translation>Fragt POP3-Postfächer ab und speichert E-Mails in ValdorinOffice. Zusätzlich kann er als POP3-Server E-Mails aus ValdorinOffice an andere Anwendungen ausliefern.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The Valdorin Mobile Agent offers a public webservice which is used to communicate with third party clients.</source>
        <translation>Der Valdorin Mobile Agent bietet einen öffentlichen Webdienst, über den Clients von Drittanbietern kommunizieren.</translation>
    </message>
</context>
<context>
    <name>VdCadIni</name>
    <message>
        <location filename="../../Source/engine/config/VdCadIni.cpp" line="+36"/>
        <source>The configuration file of the CAD program (rk.ini) was not written: the program-data folder is not known.</source>
        <translation>Die Konfigurationsdatei des CAD-Programms (rk.ini) wurde nicht geschrieben: Der Programmdatenordner ist nicht bekannt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The configuration file of the CAD program (rk.ini) could not be written in the folder &apos;%1&apos;.</source>
        <translation>Die Konfigurationsdatei des CAD-Programms (rk.ini) konnte im Ordner &apos;%1&apos; nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>VdCancel</name>
    <message>
        <location filename="../../Source/wizard/VdCancel.cpp" line="+48"/>
        <source>deinstallation</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>update installation</source>
        <translation>Update-Installation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>upgrade installation</source>
        <translation>Upgrade-Installation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>workstation installation</source>
        <translation>Arbeitsplatzinstallation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>workstation deinstallation</source>
        <translation>Arbeitsplatzdeinstallation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Finishing the %1 %2</source>
        <translation>Fertigstellen der %1 %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The %1 %2 was successful.</source>
        <translation>Die %1 %2 war erfolgreich.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Click Finish to exit this wizard.</source>
        <translation>Klicken Sie auf Fertigstellen, um den Assistenten zu beenden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Start %1</source>
        <translation>%1 &amp;starten</translation>
    </message>
</context>
<context>
    <name>VdCheckSelection</name>
    <message>
        <location filename="../../Source/wizard/VdCheckSelection.cpp" line="-155"/>
        <source>The uninstall entry &apos;%1&apos; is the one of instance %2, but its value &quot;Suffix&quot; records the instance &apos;%3&apos;. The installation is not changed while its entry names another installation&apos;s instance: please correct the value &quot;Suffix&quot; of the entry.</source>
        <translation>Der Deinstallationseintrag &apos;%1&apos; gehört zur Instanz %2, sein Wert &quot;Suffix&quot; nennt aber die Instanz &apos;%3&apos;. Die Installation wird nicht geändert, solange ihr Eintrag die Instanz einer anderen Installation nennt: Bitte korrigieren Sie den Wert &quot;Suffix&quot; des Eintrags.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Failed to stop services (%1)! Please manually stop the services.</source>
        <translation>Die Dienste (%1) konnten nicht beendet werden! Bitte beenden Sie die Dienste manuell.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Could not read from installation log!</source>
        <translation>Das Installationsprotokoll konnte nicht gelesen werden!</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>It has been determined that you have installed a prerelease installation of ValdorinOffice.&lt;br&gt;&lt;br&gt;In order to install this and all released updates in the future, you must download and install the update from &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;. This process must be carried out only once.</source>
        <translation>Es wurde festgestellt, dass Sie eine Vorabversion von ValdorinOffice installiert haben.&lt;br&gt;&lt;br&gt;Um dieses und alle künftig veröffentlichten Updates installieren zu können, müssen Sie das Update von &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt; herunterladen und installieren. Dieser Vorgang ist nur einmal erforderlich.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Could not load the configuration file %1.</source>
        <translation>Die Konfigurationsdatei %1 konnte nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The databases of the selected installation are on the server &apos;%1&apos;. The setup checks only databases of the Firebird server on this computer.

Please run the setup on the server &apos;%1&apos;.</source>
        <translation>Die Datenbanken der gewählten Installation liegen auf dem Server &apos;%1&apos;. Das Setup prüft nur Datenbanken des Firebird-Servers auf diesem Computer.

Bitte führen Sie das Setup auf dem Server &apos;%1&apos; aus.</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>The databases can not be checked for the upgrade: the conversion to UTF-8 is not available in this setup.</source>
        <translation>Die Datenbanken können für das Upgrade nicht geprüft werden: die Umwandlung nach UTF-8 ist in diesem Setup nicht verfügbar.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The estimated time is less than a minute.</source>
        <translation>Die geschätzte Dauer beträgt weniger als eine Minute.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>While the upgrade is running %L1 database entries have to be converted.</source>
        <translation>Während des Upgrades müssen %L1 Datenbankeinträge umgewandelt werden.</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The estimated time is about %L1 %2.</source>
        <translation>Die geschätzte Dauer beträgt etwa %L1 %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Do you want to continue this Upgrade now?</source>
        <translation>Möchten Sie das Upgrade jetzt fortsetzen?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The upgrade can not be performed! Before you start the upgrade to Version 6.4 again, please perform the following steps:

1. Make sure it that no user is connected during the following steps with the software. The work steps 2 to 3 must be performed in sequence and without interruption.
2. The database must be backed up with the Valdorin Backup Manager (Description Chapter 7.1.1: Installation-Vollversion.pdf).
3. The database must be restored with the Valdorin Backup Manager (Description Chapter 7.2.1: Installation-Vollversion.pdf).</source>
        <translation>Das Upgrade kann nicht durchgeführt werden! Bevor Sie das Upgrade auf Version 6.4 erneut starten, führen Sie bitte die folgenden Schritte aus:

1. Stellen Sie sicher, dass während der folgenden Schritte kein Benutzer mit der Software verbunden ist. Die Arbeitsschritte 2 bis 3 müssen nacheinander und ohne Unterbrechung ausgeführt werden.
2. Die Datenbank muss mit dem Valdorin Backup Manager gesichert werden (Beschreibung Kapitel 7.1.1: Installation-Vollversion.pdf).
3. Die Datenbank muss mit dem Valdorin Backup Manager wiederhergestellt werden (Beschreibung Kapitel 7.2.1: Installation-Vollversion.pdf).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Please contact our service team to solve the problem. You can now proceed as usual with the previous ValdorinOffice version.</source>
        <translation>Bitte wenden Sie sich an unser Service-Team, um das Problem zu lösen. Sie können wie gewohnt mit der bisherigen ValdorinOffice-Version weiterarbeiten.</translation>
    </message>
    <message>
        <location filename="../../Source/wizard/VdCheckSelectionChecks.cpp" line="-195"/>
        <source>The selected installation was manually changed after the installation and is not in a defined state. The automatic installation with this wizard can not be performed.

Would you like to setup the paths manually?</source>
        <translation>Die gewählte Installation wurde nach der Installation von Hand geändert und befindet sich nicht in einem definierten Zustand. Die automatische Installation mit diesem Assistenten kann nicht durchgeführt werden.

Möchten Sie die Pfade von Hand festlegen?</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>The upgrade can not be performed! For the installation of the upgrade is not enough space in &apos;%1&apos; available.

Requires: %2
Available: %3

Please select a directory on another drive for temporary converting that at least %4 of free space.

Would you choose for the temporary backup to another drive?</source>
        <translation>Das Upgrade kann nicht durchgeführt werden! Für die Installation des Upgrades ist in &apos;%1&apos; nicht genügend Speicherplatz vorhanden.

Benötigt: %2
Verfügbar: %3

Bitte wählen Sie für die vorübergehende Umwandlung ein Verzeichnis auf einem anderen Laufwerk mit mindestens %4 freiem Speicherplatz.

Möchten Sie für die vorübergehende Sicherung ein anderes Laufwerk wählen?</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The upgrade can not be performed! The selected temporary directory &apos;%1&apos; has not enough disk space for the conversion.

Requires: %2
Available: %3

Please select a directory on another drive.</source>
        <translation>Das Upgrade kann nicht durchgeführt werden! Das gewählte temporäre Verzeichnis &apos;%1&apos; hat nicht genügend Speicherplatz für die Umwandlung.

Benötigt: %2
Verfügbar: %3

Bitte wählen Sie ein Verzeichnis auf einem anderen Laufwerk.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The upgrade can not be performed! The space on the drive &apos;%1&apos; is not sufficient for a conversion of the database in spite of outsourcing the temporary backups to &apos;%2&apos;.</source>
        <translation>Das Upgrade kann nicht durchgeführt werden! Der Speicherplatz auf dem Laufwerk &apos;%1&apos; reicht trotz Auslagerung der temporären Sicherungen nach &apos;%2&apos; für eine Umwandlung der Datenbank nicht aus.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The database &apos;%1&apos; holds no version (the table db_version is empty). The upgrade can not be performed.

Please contact our service team to solve the problem.</source>
        <translation>Die Datenbank &apos;%1&apos; enthält keine Version (die Tabelle db_version ist leer). Das Upgrade kann nicht durchgeführt werden.

Bitte wenden Sie sich an unser Service-Team, um das Problem zu lösen.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The upgrade can not be performed! Before you start the upgrade to Version 6.4 again, please perform the following steps:

1. Make sure it that no user is connected during the following steps with the software. The work steps 2 to 4 must be performed in sequence and without interruption.
2. Run the update to version 6.3.27 from (Description: Installation-Update.pdf).
3. The database must be backed up with the Valdorin Backup Manager (Description Chapter 7.1.1: Installation-Vollversion.pdf).
4. The database must be restored with the Valdorin Backup Manager (Description Chapter 7.2.1: Installation-Vollversion.pdf).</source>
        <translation>Das Upgrade kann nicht durchgeführt werden! Bevor Sie das Upgrade auf Version 6.4 erneut starten, führen Sie bitte die folgenden Schritte aus:

1. Stellen Sie sicher, dass während der folgenden Schritte kein Benutzer mit der Software verbunden ist. Die Arbeitsschritte 2 bis 4 müssen nacheinander und ohne Unterbrechung ausgeführt werden.
2. Führen Sie das Update auf Version 6.3.27 aus (Beschreibung: Installation-Update.pdf).
3. Die Datenbank muss mit dem Valdorin Backup Manager gesichert werden (Beschreibung Kapitel 7.1.1: Installation-Vollversion.pdf).
4. Die Datenbank muss mit dem Valdorin Backup Manager wiederhergestellt werden (Beschreibung Kapitel 7.2.1: Installation-Vollversion.pdf).</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Failed to get Version Information.</source>
        <translation>Die Versionsinformationen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The installed version %1.%2 is already the version of this upgrade. Please use the update of version %1.%2 to bring it up to date.</source>
        <translation>Die installierte Version %1.%2 ist bereits die Version dieses Upgrades. Bitte verwenden Sie das Update der Version %1.%2, um sie auf den neuesten Stand zu bringen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The installed version %1.%2 can not be upgraded with this setup. Only installations of version %3 below %3.%4 are upgraded.</source>
        <translation>Die installierte Version %1.%2 kann mit diesem Setup nicht umgestellt werden. Es werden nur Installationen der Version %3 unter %3.%4 umgestellt.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The installed version is newer than this upgrade.
Installed Version: %1.%2
Upgrade Version: %3.%4
A newer version can not be upgraded to an older one.</source>
        <translation>Die installierte Version ist neuer als dieses Upgrade.
Installierte Version: %1.%2
Upgrade-Version: %3.%4
Eine neuere Version kann nicht auf eine ältere umgestellt werden.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The installed version is different from the update version.
Installed Version: %1.%2
Update Version: %3.%4
Only matching versions can be updated.</source>
        <translation>Die installierte Version unterscheidet sich von der Version des Updates.
Installierte Version: %1.%2
Update-Version: %3.%4
Es können nur übereinstimmende Versionen aktualisiert werden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The installed version is newer than this update.
Installed Version: %1.%2.0.%3
Update Version: %1.%2.0.%4
To update the installed Version you need a newer version.</source>
        <translation>Die installierte Version ist neuer als dieses Update.
Installierte Version: %1.%2.0.%3
Update-Version: %1.%2.0.%4
Um die installierte Version zu aktualisieren, benötigen Sie eine neuere Version.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Failed to get Version Informations.</source>
        <translation>Die Versionsinformationen konnten nicht ermittelt werden.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The installed version is newer than this uninstaller.
Installed Version: %1.%2
uninstaller Version: %1.%3
To remove the installed Version you need a newer version of an uninstaller.</source>
        <translation>Die installierte Version ist neuer als dieses Deinstallationsprogramm.
Installierte Version: %1.%2
Version des Deinstallationsprogramms: %1.%3
Um die installierte Version zu entfernen, benötigen Sie eine neuere Version des Deinstallationsprogramms.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The file &apos;%1&apos; could not be opened for writing!

Please close all applications and click Retry.</source>
        <translation>Die Datei &apos;%1&apos; konnte nicht zum Schreiben geöffnet werden!

Bitte schließen Sie alle Anwendungen und klicken Sie auf Wiederholen.</translation>
    </message>
</context>
<context>
    <name>VdChooseInstallation</name>
    <message>
        <location filename="../../Source/wizard/VdChooseInstallation.cpp" line="+92"/>
        <source>Please choose the installation which you want to remove.</source>
        <translation>Bitte wählen Sie die Installation, die Sie entfernen möchten.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please choose the installation which you want to update.</source>
        <translation>Bitte wählen Sie die Installation, die Sie aktualisieren möchten.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>For the selected installation we can not found the required information.</source>
        <translation>Für die gewählte Installation wurden die benötigten Informationen nicht gefunden.</translation>
    </message>
    <message>
        <location line="+119"/>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected directory is on the same drive as the database and on that drive is not enough disk space for conversion.

Please select a directory on another drive.</source>
        <translation>Das gewählte Verzeichnis liegt auf demselben Laufwerk wie die Datenbank, und auf diesem Laufwerk ist nicht genügend Speicherplatz für die Umwandlung.

Bitte wählen Sie ein Verzeichnis auf einem anderen Laufwerk.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>As a temporary directory for the conversion only fixed hard drives may be used.

Please select a directory on another drive.</source>
        <translation>Als temporäres Verzeichnis für die Umwandlung dürfen nur fest eingebaute Festplatten verwendet werden.

Bitte wählen Sie ein Verzeichnis auf einem anderen Laufwerk.</translation>
    </message>
</context>
<context>
    <name>VdChooseLocationPage</name>
    <message>
        <location filename="../../Source/wizard/VdChooseLocationPage.cpp" line="+220"/>
        <source>&lt;font color=&apos;red&apos;&gt;There is not enough space on &apos;%1&apos;!&lt;/font&gt; (&lt;b&gt;Required:&lt;/b&gt; %2 &lt;b&gt;Available:&lt;/b&gt; %3)</source>
        <translation>&lt;font color=&apos;red&apos;&gt;Auf &apos;%1&apos; ist nicht genügend Speicherplatz vorhanden!&lt;/font&gt; (&lt;b&gt;Benötigt:&lt;/b&gt; %2 &lt;b&gt;Verfügbar:&lt;/b&gt; %3)</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>It is only allowed to install on a hard drive.</source>
        <translation>Die Installation ist nur auf einer Festplatte erlaubt.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>There are some restrictions:</source>
        <translation>Es gibt einige Einschränkungen:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Umlauts and special characters are not permitted.</source>
        <translation>Umlaute und Sonderzeichen sind nicht erlaubt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The directory has to be empty.</source>
        <translation>Das Verzeichnis muss leer sein.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>The Setup will install %1 in the following directory. To install %1 into a different directory, click Browse and select another directory. Click Next to continue.</source>
        <translation>Das Setup installiert %1 in das folgende Verzeichnis. Um %1 in ein anderes Verzeichnis zu installieren, klicken Sie auf Durchsuchen und wählen Sie ein anderes Verzeichnis. Klicken Sie auf Weiter, um fortzufahren.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Set directory to default</source>
        <translation>Verzeichnis auf Standard setzen</translation>
    </message>
</context>
<context>
    <name>VdConfigFileWriter</name>
    <message>
        <location filename="../../Source/engine/config/VdConfigFileWriter.cpp" line="+32"/>
        <source>Failed to create %1!</source>
        <translation>%1 konnte nicht angelegt werden!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write to %1!</source>
        <translation>%1 konnte nicht geschrieben werden!</translation>
    </message>
</context>
<context>
    <name>VdConfirmPage</name>
    <message>
        <location filename="../../Source/wizard/VdConfirmPage.cpp" line="+84"/>
        <source>The wizard is ready to install %1 on your computer. If you want to review or change any of your configs go a step back. Click Install to start the installation.</source>
        <translation>Der Assistent ist bereit, %1 auf Ihrem Computer zu installieren. Wenn Sie Ihre Einstellungen überprüfen oder ändern möchten, gehen Sie einen Schritt zurück. Klicken Sie auf Installieren, um die Installation zu starten.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Current configuration:</source>
        <translation>Aktuelle Konfiguration:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Find Server Port</source>
        <translation>Port des Suchservers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installation settings</source>
        <translation>Installationseinstellungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Install type</source>
        <translation>Installationsart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Demo data</source>
        <translation>Demodaten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Qrw, vdofile:// and erp://</source>
        <translation>Qrw, vdofile:// und erp://</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Program share</source>
        <translation>Programmfreigabe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Program data share</source>
        <translation>Freigabe der Programmdaten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Install Firebird SQL-Server</source>
        <translation>Firebird SQL-Server installieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Configure Firebird SQL-Server</source>
        <translation>Firebird SQL-Server konfigurieren</translation>
    </message>
</context>
<context>
    <name>VdCryptographicHash</name>
    <message>
        <location filename="../../Platform/VdCore/VdCryptographicHash.cpp" line="+143"/>
        <source>Unknown hash algorithm %1.</source>
        <translation>Unbekanntes Prüfsummenverfahren %1.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The file &apos;%1&apos; cannot be opened for the checksum.</source>
        <translation>Die Datei &apos;%1&apos; kann für die Prüfsumme nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The checksum of &apos;%1&apos; was cancelled.</source>
        <translation>Die Prüfsummenberechnung von &apos;%1&apos; wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The file &apos;%1&apos; cannot be read: %2</source>
        <translation>Die Datei &apos;%1&apos; kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>VdDChooseType</name>
    <message>
        <location filename="../../Source/wizard/VdDChooseType.cpp" line="+51"/>
        <source>Remove only the &amp;program</source>
        <translation>Nur das &amp;Programm entfernen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The database and the user data are kept.</source>
        <translation>Die Datenbank und die Benutzerdaten bleiben erhalten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove program and &amp;user data</source>
        <translation>Programm und &amp;Benutzerdaten entfernen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove database, program and user data from your system.</source>
        <translation>Datenbank, Programm und Benutzerdaten von Ihrem System entfernen.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 Setup</source>
        <translation>%1 Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You loose all your settings, databases and symbols!!!</source>
        <translation>Sie verlieren alle Ihre Einstellungen, Datenbanken und Symbole!!!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Are you sure you want to uninstall %1 complete?</source>
        <translation>Sind Sie sicher, dass Sie %1 vollständig deinstallieren möchten?</translation>
    </message>
</context>
<context>
    <name>VdDInstallPage</name>
    <message>
        <location filename="../../Source/wizard/VdUninstallEntryId.cpp" line="+35"/>
        <source>Error getting to uninstall version!</source>
        <translation>Die zu deinstallierende Version konnte nicht ermittelt werden!</translation>
    </message>
    <message>
        <location filename="../../Source/engine/pages/VdDInstallPage.cpp" line="+101"/>
        <location filename="../../Source/wizard/VdUninstallEntryId.cpp" line="+4"/>
        <source>Failed to read the installation information!</source>
        <translation>Die Installationsinformationen konnten nicht gelesen werden!</translation>
    </message>
</context>
<context>
    <name>VdDatabaseCheckCopy</name>
    <message>
        <location filename="../../Source/database/VdDatabaseCheckCopy.cpp" line="+27"/>
        <source>Failed to copy the database %1 for its check: %2</source>
        <translation>Die Datenbank %1 konnte für ihre Prüfung nicht kopiert werden: %2</translation>
    </message>
</context>
<context>
    <name>VdDatabaseUpdatePage</name>
    <message>
        <location filename="../../Source/database/VdDatabaseUpdatePage.cpp" line="-200"/>
        <source>Prepare update database...</source>
        <translation>Aktualisierung der Datenbank wird vorbereitet...</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>An error occurred while updating the database!

Config file: &apos;%1&apos;!</source>
        <translation>Beim Aktualisieren der Datenbank ist ein Fehler aufgetreten!

Konfigurationsdatei: &apos;%1&apos;!</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Updating databases for &apos;%1&apos;</source>
        <translation>Datenbanken für &apos;%1&apos; werden aktualisiert</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Executing successful for &apos;%1&apos;</source>
        <translation>Ausführung für &apos;%1&apos; erfolgreich</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The database specified in the configuration file &apos;%1&apos; is up to date.</source>
        <translation>Die in der Konfigurationsdatei &apos;%1&apos; angegebene Datenbank ist aktuell.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Databases update successful finished!</source>
        <translation>Aktualisierung der Datenbanken erfolgreich abgeschlossen!</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Optimize performance by recalculation of indexes</source>
        <translation>Leistung wird durch Neuberechnung der Indizes optimiert</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>An error occurred while upgrading CAD doc filters!

%1</source>
        <translation>Beim Aktualisieren der CAD-Dokumentfilter ist ein Fehler aufgetreten!

%1</translation>
    </message>
</context>
<context>
    <name>VdDialogService</name>
    <message>
        <location filename="../../Platform/VdCore/VdDialogService.cpp" line="+209"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>VdDriveFunctions</name>
    <message>
        <location filename="../../Platform/VdCore/VdDriveFunctions.cpp" line="+47"/>
        <source>%1 Bytes</source>
        <translation>%1 Bytes</translation>
    </message>
</context>
<context>
    <name>VdErrorHandler</name>
    <message>
        <location filename="../../Source/wizard/VdErrorHandler.cpp" line="+68"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Warning</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Installation errors</source>
        <translation>Fehler bei der Installation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Some errors occurred during the installation process! Your log would help us to fix the errors. Would you like to send us a log file with a detailed error description?</source>
        <translation>Während der Installation sind Fehler aufgetreten! Ihr Protokoll hilft uns, diese Fehler zu beheben. Möchten Sie uns eine Protokolldatei mit einer ausführlichen Fehlerbeschreibung senden?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Yes, via E-Mail</source>
        <translation>Ja, per E-Mail</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save log as file</source>
        <translation>Protokoll als Datei speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recommended if you work with an online webmailer.</source>
        <translation>Empfohlen, wenn Sie einen Webmailer im Browser verwenden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No, I wouldn&apos;t.</source>
        <translation>Nein, danke.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No e-mail program could be opened for the error report. Would you like to save the report as a file instead?</source>
        <translation>Für den Fehlerbericht konnte kein E-Mail-Programm geöffnet werden. Möchten Sie den Bericht stattdessen als Datei speichern?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File &apos;%1&apos; can&apos;t be created.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>VdFileExtractor</name>
    <message>
        <location filename="../../Source/extract/VdFileExtractor.cpp" line="+102"/>
        <source>The archive &apos;%1&apos; is missing in the Installer.</source>
        <translation>Das Archiv &apos;%1&apos; fehlt im Installationsprogramm.</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>&apos;%1&apos; is a link to another place. Nothing is written or removed through a link.

Would you like to repeat for &apos;%2&apos;?</source>
        <translation>&apos;%1&apos; ist eine Verknüpfung zu einem anderen Ort. Durch eine Verknüpfung wird nichts geschrieben oder gelöscht.

Möchten Sie es für &apos;%2&apos; erneut versuchen?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&apos;%1&apos; is a link; nothing is written or removed through it.
file name: %2
section name: %3</source>
        <translation>&apos;%1&apos; ist eine Verknüpfung; durch sie wird nichts geschrieben oder gelöscht.
Dateiname: %2
Abschnittsname: %3</translation>
    </message>
    <message>
        <location line="+187"/>
        <source>Failed to remove file &apos;%1&apos;! Please close all applications.

Would you like to repeat to remove the file?</source>
        <translation>Die Datei &apos;%1&apos; konnte nicht gelöscht werden! Bitte schließen Sie alle Anwendungen.

Möchten Sie erneut versuchen, die Datei zu löschen?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File can&apos;t be removed.
file name: %1
section name: %2</source>
        <translation>Die Datei kann nicht gelöscht werden.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>A folder stands where the file goes.
file name: %1
section name: %2</source>
        <translation>An der Stelle der Datei steht ein Ordner.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Failed to open file &apos;%1&apos; for writing! Please close all applications.

Would you like to repeat to open the file?</source>
        <translation>Die Datei &apos;%1&apos; konnte nicht zum Schreiben geöffnet werden! Bitte schließen Sie alle Anwendungen.

Möchten Sie erneut versuchen, die Datei zu öffnen?</translation>
    </message>
</context>
<context>
    <name>VdFileFunctions</name>
    <message>
        <location filename="../../Platform/VdCore/VdFileFunctions.cpp" line="+32"/>
        <source>&apos;%1&apos; is not an absolute path.</source>
        <translation>&apos;%1&apos; ist kein absoluter Pfad.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The root folder &apos;%1&apos; is never deleted.</source>
        <translation>Der Stammordner &apos;%1&apos; wird nie gelöscht.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&apos;%1&apos; is not a folder.</source>
        <translation>&apos;%1&apos; ist kein Ordner.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The folder &apos;%1&apos; could not be deleted.</source>
        <translation>Der Ordner &apos;%1&apos; konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The folder &apos;%1&apos; could not be deleted: %2</source>
        <translation>Der Ordner &apos;%1&apos; konnte nicht gelöscht werden: %2</translation>
    </message>
</context>
<context>
    <name>VdFinishPage</name>
    <message>
        <location filename="../../Source/wizard/VdFinishPage.cpp" line="+88"/>
        <location line="+3"/>
        <source>Suggestion</source>
        <translation>Empfehlung</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The server installation was successfully completed!

Please configure your firewall as described in the manual &apos;Installation-Vollversion&apos; on the CD before you perform the next step.

To install workstations run the workstation setup from the following directory: %1</source>
        <translation>Die Serverinstallation wurde erfolgreich abgeschlossen!

Bitte konfigurieren Sie Ihre Firewall wie im Handbuch &apos;Installation-Vollversion&apos; auf der CD beschrieben, bevor Sie den nächsten Schritt ausführen.

Um Arbeitsplätze zu installieren, starten Sie das Arbeitsplatz-Setup aus folgendem Verzeichnis: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The server upgrade was successfully completed!

Please configure your firewall as described in the manual &apos;Installation-Vollversion&apos; on the CD before you perform the next step.</source>
        <translation>Das Server-Upgrade wurde erfolgreich abgeschlossen!

Bitte konfigurieren Sie Ihre Firewall wie im Handbuch &apos;Installation-Vollversion&apos; auf der CD beschrieben, bevor Sie den nächsten Schritt ausführen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>In order to finish the whole upgrade the workstations must be upgraded as well.

Please update the workstation with WorkstationSetup.exe from the following directory: %1</source>
        <translation>Um das Upgrade vollständig abzuschließen, müssen auch die Arbeitsplätze aktualisiert werden.

Bitte aktualisieren Sie die Arbeitsplätze mit WorkstationSetup.exe aus folgendem Verzeichnis: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>If you want to read the documentation, you need to install a PDF-Reader. You can download it from %1 or install it from the CD.</source>
        <translation>Um die Dokumentation lesen zu können, benötigen Sie einen PDF-Reader. Sie können ihn unter %1 herunterladen oder von der CD installieren.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>For the best speed we recommend to exclude the following folders from the real-time scanning of your anti-virus program.</source>
        <translation>Für die beste Geschwindigkeit empfehlen wir, die folgenden Verzeichnisse von der Echtzeitprüfung Ihres Virenschutzprogramms auszunehmen.</translation>
    </message>
</context>
<context>
    <name>VdFirebirdConfigWidget</name>
    <message>
        <location filename="../../Platform/VdBase/VdFirebirdConfigWidget.cpp" line="+114"/>
        <source>The service port must be a number from 1 to 65535.</source>
        <translation>Der Dienst-Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The auxiliary port must be a number from 1 to 65535.</source>
        <translation>Der Hilfsport muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The service port and the auxiliary port must not be the same (%1).</source>
        <translation>Dienst-Port und Hilfsport dürfen nicht gleich sein (%1).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The port %1 is already in use on this computer. Please choose another service port.</source>
        <translation>Der Port %1 wird auf diesem Computer bereits verwendet. Bitte wählen Sie einen anderen Dienst-Port.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The port %1 is already in use on this computer. Please choose another auxiliary port.</source>
        <translation>Der Port %1 wird auf diesem Computer bereits verwendet. Bitte wählen Sie einen anderen Hilfsport.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please enter the password of the database administrator.</source>
        <translation>Bitte geben Sie das Passwort des Datenbankadministrators ein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The two passwords are not the same.</source>
        <translation>Die beiden Passwörter stimmen nicht überein.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Ports of the Firebird SQL Server</source>
        <translation>Ports des Firebird SQL Servers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Service port:</source>
        <translation>Dienst-Port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Auxiliary port:</source>
        <translation>Hilfsport:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Password of SYSDBA:</source>
        <translation>Passwort von SYSDBA:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Repeat password:</source>
        <translation>Passwort wiederholen:</translation>
    </message>
</context>
<context>
    <name>VdFirebirdSteps</name>
    <message>
        <location filename="../../Source/engine/integration/VdFirebirdSteps.cpp" line="+50"/>
        <source>The command %1 could not be run.</source>
        <translation>Der Befehl %1 konnte nicht ausgeführt werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The command %1 ended with the exit code %2.</source>
        <translation>Der Befehl %1 wurde mit dem Exit-Code %2 beendet.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Installing: Firebird-Server</source>
        <translation>Installieren: Firebird-Server</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Failed to set the ports for the Firebird SQL server. Please manually set the ports in the file &apos;firebird.conf&apos; and continue with the installation.</source>
        <translation>Die Ports des Firebird-SQL-Servers konnten nicht gesetzt werden. Bitte tragen Sie die Ports manuell in die Datei &apos;firebird.conf&apos; ein und setzen Sie die Installation fort.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Starting: Firebird-Server</source>
        <translation>Starten: Firebird-Server</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Stop the instance &quot;%1&quot; of the Firebird-Server</source>
        <translation>Die Instanz &quot;%1&quot; des Firebird-Servers anhalten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Remove the instance &quot;%1&quot; of the Firebird-Server</source>
        <translation>Die Instanz &quot;%1&quot; des Firebird-Servers entfernen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Installing: MS VS2005 CRT libraries for Firebird</source>
        <translation>Installieren: MS-VS2005-CRT-Bibliotheken für Firebird</translation>
    </message>
    <message>
        <location filename="../../Source/engine/integration/VdVcRuntimePackage.cpp" line="+17"/>
        <source>File &quot;%1&quot; not found!</source>
        <translation>Datei &quot;%1&quot; nicht gefunden!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Please perform this step manually by using the following command:
msiexec.exe /i %1</source>
        <translation>Bitte führen Sie diesen Schritt manuell mit folgendem Befehl aus:
msiexec.exe /i %1</translation>
    </message>
</context>
<context>
    <name>VdFolderDialog</name>
    <message>
        <location filename="../../Platform/VdCore/VdFolderDialog.cpp" line="+46"/>
        <source>Choose a folder or type its path.</source>
        <translation>Wählen Sie einen Ordner oder geben Sie seinen Pfad ein.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose a file or type its path.</source>
        <translation>Wählen Sie eine Datei, oder geben Sie ihren Pfad ein.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Removable Disk (%1)</source>
        <translation>Wechseldatenträger (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Network Drive (%1)</source>
        <translation>Netzlaufwerk (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CD Drive (%1)</source>
        <translation>CD-Laufwerk (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Local Disk (%1)</source>
        <translation>Lokaler Datenträger (%1)</translation>
    </message>
    <message>
        <location line="+132"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>VdIniMerge</name>
    <message>
        <location filename="../../Source/extract/VdIniMerge.cpp" line="+374"/>
        <source>&apos;%1&apos; is not a delivered ini file.</source>
        <translation>&apos;%1&apos; ist keine gelieferte INI-Datei.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The settings delivered in &apos;%1&apos; could not be merged into &apos;%2&apos;. The delivered file is kept for the next update.</source>
        <translation>Die in &apos;%1&apos; gelieferten Einstellungen konnten nicht in &apos;%2&apos; übernommen werden. Die gelieferte Datei bleibt für das nächste Update erhalten.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The settings delivered in &apos;%1&apos; were not merged into &apos;%2&apos;: &apos;%3&apos; is a link, and nothing is written through a link. The delivered file is kept for the next update.</source>
        <translation>Die in &apos;%1&apos; gelieferten Einstellungen wurden nicht in &apos;%2&apos; übernommen: &apos;%3&apos; ist eine Verknüpfung, und durch eine Verknüpfung wird nichts geschrieben. Die gelieferte Datei bleibt für das nächste Update erhalten.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>The delivered file &apos;%1&apos; was merged but could not be removed.</source>
        <translation>Die gelieferte Datei &apos;%1&apos; wurde übernommen, konnte aber nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>VdInstallDirectoriesWin</name>
    <message>
        <location filename="../../Source/wizard/VdInstallDirectoriesWin.cpp" line="+99"/>
        <source>Direktories</source>
        <translation>Verzeichnisse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Application path:</source>
        <translation>Programmpfad:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AppData path:</source>
        <translation>Programmdatenpfad:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MailAgent server:</source>
        <translation>MailAgent-Server:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FindEngine server:</source>
        <translation>FindEngine-Server:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Application share:</source>
        <translation>Programmfreigabe:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AppData share:</source>
        <translation>Freigabe der Programmdaten:</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Installer</source>
        <translation>Installationsprogramm</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Application path &apos;%1&apos; does not exist!</source>
        <translation>Der Programmpfad &apos;%1&apos; existiert nicht!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AppData path &apos;%1&apos; does not exist!</source>
        <translation>Der Programmdatenpfad &apos;%1&apos; existiert nicht!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find server &apos;%1&apos; not installed!</source>
        <translation>Der Suchserver &apos;%1&apos; ist nicht installiert!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mail Agent server &apos;%1&apos; not installed!</source>
        <translation>Der Mail-Agent-Server &apos;%1&apos; ist nicht installiert!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Application share &apos;%1&apos; not defined!</source>
        <translation>Die Programmfreigabe &apos;%1&apos; ist nicht eingerichtet!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AppData share &apos;%1&apos; not defined!</source>
        <translation>Die Freigabe der Programmdaten &apos;%1&apos; ist nicht eingerichtet!</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Failed to write InstallLog &apos;%1&apos;!</source>
        <translation>Das Installationsprotokoll &apos;%1&apos; konnte nicht geschrieben werden!</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Failed to write the installation entry &apos;%1&apos;!</source>
        <translation>Der Installationseintrag &apos;%1&apos; konnte nicht geschrieben werden!</translation>
    </message>
</context>
<context>
    <name>VdInstallItemModel</name>
    <message>
        <location filename="../../Source/wizard/VdInstallItemModel.cpp" line="+60"/>
        <location line="+3"/>
        <source>Program path</source>
        <translation>Programmpfad</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Server share</source>
        <translation>Serverfreigabe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>AppData path</source>
        <translation>Programmdatenpfad</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Database path</source>
        <translation>Datenbankpfad</translation>
    </message>
</context>
<context>
    <name>VdInstallPage</name>
    <message>
        <location filename="../../Source/engine/pages/VdBaseProcessPage.cpp" line="+48"/>
        <source>The step &apos;%1&apos; of the installation failed with an unknown error.</source>
        <translation>Der Installationsschritt &apos;%1&apos; ist mit einem unbekannten Fehler fehlgeschlagen.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/pages/VdInstallPage.cpp" line="+95"/>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Registering</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Directory share</source>
        <translation>Verzeichnisfreigabe</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Configuring: Standard.ini</source>
        <translation>Konfigurieren: Standard.ini</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>File extensions</source>
        <translation>Dateiendungen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>ValdorinOffice services...</source>
        <translation>ValdorinOffice-Dienste...</translation>
    </message>
</context>
<context>
    <name>VdInstallTypePage</name>
    <message>
        <location filename="../../Source/wizard/VdInstallTypePage.cpp" line="+82"/>
        <source>Please select a setup type.</source>
        <translation>Bitte wählen Sie eine Installationsart.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&amp;omplete</source>
        <translation>&amp;Vollständig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All program features will be installed.</source>
        <translation>Alle Programmfunktionen werden installiert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Demo</source>
        <translation>&amp;Demo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Install the demo version.</source>
        <translation>Die Demoversion installieren.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Upgrade</source>
        <translation>&amp;Upgrade</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Install an upgrade over an existing ValdorinOffice 6.3 version.</source>
        <translation>Ein Upgrade über eine vorhandene ValdorinOffice-Version 6.3 installieren.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 Setup</source>
        <translation>%1 Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An older version of ValdorinOffice was found on this computer. This version could be refreshed with the upgrade installation.

Do you really want to proceed with the installation of the new version?</source>
        <translation>Auf diesem Computer wurde eine ältere Version von ValdorinOffice gefunden. Diese Version könnte mit der Upgrade-Installation aktualisiert werden.

Möchten Sie wirklich mit der Installation der neuen Version fortfahren?</translation>
    </message>
</context>
<context>
    <name>VdInstaller</name>
    <message>
        <location filename="../../Source/setup/VdInstallerStartup.cpp" line="+30"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Undefined setup type!</source>
        <translation>Unbekannte Installationsart!</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>ValdorinOffice requires the .NET Framework 4.0. That framework is not installed on your system.

The installation will not proceed if you do not install it right now. Do you want to install it now?</source>
        <translation>ValdorinOffice benötigt das .NET Framework 4.0. Dieses Framework ist auf Ihrem System nicht installiert.

Die Installation kann nur fortgesetzt werden, wenn Sie es jetzt installieren. Möchten Sie es jetzt installieren?</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>There are pending changes on your operating system which require a reboot. This may happen because of recently installed Windows Updates or changes in system-wide settings. This can also happen if you uninstall some kind of software.

Please restart your operating system so that the pending changes can take effect. Then you can restart the installation of ValdorinOffice.</source>
        <translation>Auf Ihrem Betriebssystem stehen Änderungen aus, die einen Neustart erfordern. Das kann an kürzlich installierten Windows-Updates oder an geänderten systemweiten Einstellungen liegen. Es kann auch nach der Deinstallation von Software vorkommen.

Bitte starten Sie Ihr Betriebssystem neu, damit die ausstehenden Änderungen wirksam werden. Danach können Sie die Installation von ValdorinOffice erneut starten.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>There was an error during the installation of the .NET Framework!

System message: %1</source>
        <translation>Bei der Installation des .NET Framework ist ein Fehler aufgetreten!

Systemmeldung: %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Failed to verify checksum! Missing file &apos;%1&apos;.</source>
        <translation>Die Prüfsumme konnte nicht überprüft werden! Die Datei &apos;%1&apos; fehlt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to read setup data! Missing file &apos;%1&apos;.</source>
        <translation>Die Setup-Daten konnten nicht gelesen werden! Die Datei &apos;%1&apos; fehlt.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Failed to open &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Valid!</source>
        <translation>Gültig!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Checksum error!</source>
        <translation>Prüfsummenfehler!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This version is corrupt.</source>
        <translation>Diese Version ist beschädigt.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Please contact our Hotline and enquire a new volume.</source>
        <translation>Bitte wenden Sie sich an unsere Hotline und fordern Sie einen neuen Datenträger an.</translation>
    </message>
    <message>
        <location filename="../../Source/setup/VdInstallerTexts.cpp" line="+23"/>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Finish</source>
        <translation>&amp;Fertigstellen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Update</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Back&amp;up</source>
        <translation>&amp;Sichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Con&amp;vert</source>
        <translation>&amp;Konvertieren</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calc hash state</source>
        <translation>Prüfsummenberechnung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Uninstaller</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Updater</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Website from %1</source>
        <translation>Webseite von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Complete</source>
        <translation>Vollständig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Program data</source>
        <translation>Programmdaten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Firebird SQL Server</source>
        <translation>Firebird SQL Server</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Customer number</source>
        <translation>Kundennummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+54"/>
        <source>Directories</source>
        <translation>Verzeichnisse</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>Creating</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File size error.
file name: %1
section name: %2</source>
        <translation>Fehler in der Dateigröße.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invalid link type.
link type: %1
section name: %4</source>
        <translation>Ungültiger Verknüpfungstyp.
Verknüpfungstyp: %1
Abschnittsname: %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invalid file name.
file name: %1
section name: %2</source>
        <translation>Ungültiger Dateiname.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File can&apos;t be created.
file name: %1
section name: %2</source>
        <translation>Die Datei kann nicht erstellt werden.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error writing to file.
file name: %1
section name: %2</source>
        <translation>Fehler beim Schreiben der Datei.
Dateiname: %1
Abschnittsname: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invalid crc.
section name: %1
Please request a new version.</source>
        <translation>Ungültige Prüfsumme (CRC).
Abschnittsname: %1
Bitte fordern Sie eine neue Version an.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+50"/>
        <location line="+13"/>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>uninstall</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>workstation setup</source>
        <translation>Arbeitsplatzinstallation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>workstation deinstallation</source>
        <translation>Arbeitsplatzdeinstallation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>workstation</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Licence agreement</source>
        <translation>Lizenzvertrag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please read the licence terms before installing %1.</source>
        <translation>Bitte lesen Sie die Lizenzbedingungen, bevor Sie %1 installieren.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Choose the setup type that is the best for your needs.</source>
        <translation>Wählen Sie die Installationsart, die Ihren Anforderungen am besten entspricht.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose in which directory to install %1.</source>
        <translation>Wählen Sie, in welches Verzeichnis %1 installiert werden soll.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The database has to be converted to the new internal version.</source>
        <translation>Die Datenbank muss in die neue interne Version konvertiert werden.</translation>
    </message>
    <message>
        <location line="-41"/>
        <source>Setup type</source>
        <translation>Installationsart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choose install location</source>
        <translation>Installationsort wählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Confirm installation</source>
        <translation>Installation bestätigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Setup has finished gathering information and is ready now to install %1.</source>
        <translation>Das Setup hat alle nötigen Angaben gesammelt und ist jetzt bereit, %1 zu installieren.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please wait while %1 is being installed.</source>
        <translation>Bitte warten Sie, während %1 installiert wird.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plug-ins</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose Plug-ins</source>
        <translation>Plug-ins wählen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose Plug-ins to install.</source>
        <translation>Wählen Sie die zu installierenden Plug-ins.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepare Database</source>
        <translation>Datenbank vorbereiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please wait while installing Plug-ins and preparing the database.</source>
        <translation>Bitte warten Sie, während die Plug-ins installiert werden und die Datenbank vorbereitet wird.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose the remove type that best suits your needs</source>
        <translation>Wählen Sie die Art der Entfernung, die Ihren Anforderungen am besten entspricht</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+12"/>
        <source>Uninstall</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Please wait while %1 is being removed.</source>
        <translation>Bitte warten Sie, während %1 entfernt wird.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>Installation type</source>
        <translation>Installationsart</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Please select the installation type.</source>
        <translation>Bitte wählen Sie die Installationsart.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Server share</source>
        <translation>Serverfreigabe</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Please enter the ValdorinOffice share.</source>
        <translation>Bitte geben Sie die ValdorinOffice-Freigabe an.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Please wait while %1 workstation setup is being installed.</source>
        <translation>Bitte warten Sie, während der %1-Arbeitsplatz installiert wird.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please select the installation you want to remove.</source>
        <translation>Bitte wählen Sie die Installation, die Sie entfernen möchten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please wait while %1 workstation is being removed.</source>
        <translation>Bitte warten Sie, während der %1-Arbeitsplatz entfernt wird.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose the %1 installation you want to update.</source>
        <translation>Wählen Sie die %1-Installation, die Sie aktualisieren möchten.</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+9"/>
        <source>Choice</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>Database backup</source>
        <translation>Datenbanksicherung</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>Please start the backup and after finished the update installation of %1.</source>
        <translation>Bitte starten Sie die Sicherung und nach deren Abschluss die Update-Installation von %1.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Update installation</source>
        <translation>Update-Installation</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+9"/>
        <source>Please wait while %1 is being updated.</source>
        <translation>Bitte warten Sie, während %1 aktualisiert wird.</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+9"/>
        <source>Database update</source>
        <translation>Datenbank-Update</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+9"/>
        <source>Please wait while the database will be updated.</source>
        <translation>Bitte warten Sie, während die Datenbank aktualisiert wird.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Database restore</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An error was detected, please start the restoring of your databases.</source>
        <translation>Es wurde ein Fehler festgestellt. Bitte starten Sie die Wiederherstellung Ihrer Datenbanken.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose the %1 installation you want to upgrade.</source>
        <translation>Wählen Sie die %1-Installation, für die Sie ein Upgrade durchführen möchten.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Upgrade installation</source>
        <translation>Upgrade-Installation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Database upgrade</source>
        <translation>Datenbank-Upgrade</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Finish</source>
        <comment>Agenda title</comment>
        <translation>Fertigstellen</translation>
    </message>
    <message>
        <location filename="../../Source/setup/VdInstallerClosing.cpp" line="+32"/>
        <source>%1 Setup</source>
        <translation>%1 Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Are you sure you want to abort the %1 Setup?</source>
        <translation>Möchten Sie das %1 Setup wirklich abbrechen?</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>%1 could not be started: &apos;%2&apos; cannot be run on this computer.</source>
        <translation>%1 konnte nicht gestartet werden: &apos;%2&apos; kann auf diesem Computer nicht ausgeführt werden.</translation>
    </message>
    <message>
        <location filename="../../Source/setup/VdInstaller.cpp" line="+169"/>
        <source>Could not write installation information.</source>
        <translation>Die Installationsinformationen konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../../Source/setup/VdInstallerNavigation.cpp" line="+176"/>
        <source>The services %1 could not be started again. Please start them manually.</source>
        <translation>Die Dienste %1 konnten nicht wieder gestartet werden. Bitte starten Sie sie manuell.</translation>
    </message>
</context>
<context>
    <name>VdLicensePage</name>
    <message>
        <location filename="../../Source/wizard/VdLicensePage.cpp" line="+49"/>
        <source>:/texts/License_en.txt</source>
        <comment>Current locate</comment>
        <translation>:/texts/License_de.txt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>If you accept the licence agreement, click the check box below. You must accept the agreement to install %1. Click Next to continue.</source>
        <translation>Wenn Sie den Lizenzvertrag akzeptieren, aktivieren Sie das Kontrollkästchen unten. Sie müssen den Vertrag akzeptieren, um %1 zu installieren. Klicken Sie auf Weiter, um fortzufahren.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>I &amp;accept the terms in the licence</source>
        <translation>Ich a&amp;kzeptiere die Bedingungen des Lizenzvertrags</translation>
    </message>
</context>
<context>
    <name>VdPathSelectionWidget</name>
    <message>
        <location filename="../../Source/wizard/VdPathSelectionWidget.cpp" line="+81"/>
        <source>Choose directory</source>
        <translation>Verzeichnis auswählen</translation>
    </message>
</context>
<context>
    <name>VdPermissionSteps</name>
    <message>
        <location filename="../../Source/engine/integration/VdPermissionSteps.cpp" line="+39"/>
        <source>Sets permissions for &apos;%1&apos;</source>
        <translation>Setze Berechtigungen für &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Sets permissions for the share &apos;%1&apos;</source>
        <translation>Setze Berechtigungen für die Freigabe &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>An error occurred while setting the permissions for the folder &apos;%1&apos;.
Internal message: %2</source>
        <translation>Beim Setzen der Berechtigungen für den Ordner &apos;%1&apos; ist ein Fehler aufgetreten.
Interne Meldung: %2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>An error occurred while setting the permissions for the share &apos;%1&apos;.
Internal message: %2</source>
        <translation>Beim Setzen der Berechtigungen für die Freigabe &apos;%1&apos; ist ein Fehler aufgetreten.
Interne Meldung: %2</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Failed to set permissions for &apos;%1&apos;.</source>
        <translation>Die Berechtigungen für &apos;%1&apos; konnten nicht gesetzt werden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The permissions to the shares are now set as a domain computer!</source>
        <translation>Die Berechtigungen der Freigaben werden nun wie für einen Domänencomputer gesetzt!</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The permissions to the directories are now set as a domain computer!</source>
        <translation>Die Berechtigungen der Verzeichnisse werden nun wie für einen Domänencomputer gesetzt!</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Take ownership for &apos;%1&apos;</source>
        <translation>Übernehme den Besitz für &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>VdPlugInImportWin</name>
    <message>
        <location filename="../../Platform/VdBase/VdPlugInImportWin.cpp" line="+90"/>
        <location line="+53"/>
        <source>%1 (version %2)</source>
        <translation>%1 (Version %2)</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>&apos;%1&apos; is a link; links are not followed.</source>
        <translation>&apos;%1&apos; ist eine Verknüpfung; Verknüpfungen wird nicht gefolgt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&apos;%1&apos; is larger than %2 MB and is no plug-in.</source>
        <translation>&apos;%1&apos; ist größer als %2 MB und ist kein Plug-in.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>These files are not offered as plug-ins:
%1</source>
        <translation>Diese Dateien werden nicht als Plug-ins angeboten:
%1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Choose the plug-ins to import into the database:</source>
        <translation>Wählen Sie die Plug-ins, die in die Datenbank importiert werden sollen:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No plug-ins are offered for this installation. The database is prepared without plug-ins.</source>
        <translation>Für diese Installation werden keine Plug-ins angeboten. Die Datenbank wird ohne Plug-ins vorbereitet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Looking for plug-ins...</source>
        <translation>Plug-ins werden gesucht...</translation>
    </message>
</context>
<context>
    <name>VdPlugInImporter</name>
    <message>
        <location filename="../../Platform/VdBase/VdPlugInImporter.cpp" line="+44"/>
        <source>The plug-in %1 is damaged: %2</source>
        <translation>Das Plug-in %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The plug-in %1 could not be imported: %2</source>
        <translation>Das Plug-in %1 konnte nicht importiert werden: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 imported</source>
        <translation>%1 importiert</translation>
    </message>
    <message>
        <source>Importing %1 (version %2)</source>
        <translation>%1 wird importiert (Version %2)</translation>
    </message>
</context>
<context>
    <name>VdPlugInInstallPage</name>
    <message>
        <location filename="../../Source/database/VdPlugInInstallPage.cpp" line="+94"/>
        <source>Hide &amp;details</source>
        <translation>&amp;Details ausblenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show &amp;details</source>
        <translation>&amp;Details anzeigen</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The start project is not imported: &quot;%1&quot; and &quot;%2&quot; must be names inside the projects and import folders.</source>
        <translation>Das Startprojekt wird nicht importiert: &quot;%1&quot; und &quot;%2&quot; müssen Namen innerhalb der Projekt- und Importordner sein.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Start project %1: %2</source>
        <translation>Startprojekt %1: %2</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Prepare database</source>
        <translation>Datenbank vorbereiten</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The databases were not prepared completely:</source>
        <translation>Die Datenbanken wurden nicht vollständig vorbereitet:</translation>
    </message>
</context>
<context>
    <name>VdRegistrationSteps</name>
    <message>
        <location filename="../../Source/engine/integration/VdRegistrationSteps.cpp" line="+63"/>
        <source>Publish program information...</source>
        <translation>Programminformationen veröffentlichen...</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../Source/engine/pages/VdInstallPage.cpp" line="-84"/>
        <source>An error occurred while writing the uninstall information!</source>
        <translation>Beim Schreiben der Deinstallationsinformationen ist ein Fehler aufgetreten!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The uninstaller %1 could not be written. The installation can only be removed once the setup program was copied there under this name.</source>
        <translation>Das Deinstallationsprogramm %1 konnte nicht geschrieben werden. Die Installation kann erst entfernt werden, wenn das Setup-Programm unter diesem Namen dorthin kopiert wurde.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Configuring: IBO-Console</source>
        <translation>Konfiguriere: IBO-Console</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Establishes connections to the %1 databases.</source>
        <translation>Stellt Verbindungen zu den %1-Datenbanken her.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Workstation</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Remove registry entries...</source>
        <translation>Registrierungseinträge entfernen...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The recorded registry key &apos;%1&apos; was not removed: %2</source>
        <translation>Der verzeichnete Registrierungsschlüssel &apos;%1&apos; wurde nicht entfernt: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The common application data folder of this computer is unknown; the folder &quot;Valdorin&quot; was not created there.</source>
        <translation>Der gemeinsame Anwendungsdatenordner dieses Computers ist unbekannt; der Ordner &quot;Valdorin&quot; wurde dort nicht angelegt.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Update Version-Guid...</source>
        <translation>Versions-Guid aktualisieren...</translation>
    </message>
</context>
<context>
    <name>VdRemovalGuard</name>
    <message>
        <location filename="../../Source/engine/integration/VdRemovalGuard.cpp" line="+145"/>
        <source>&apos;%1&apos; is no absolute path.</source>
        <translation>&apos;%1&apos; ist kein absoluter Pfad.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&apos;%1&apos; is a network path.</source>
        <translation>&apos;%1&apos; ist ein Netzwerkpfad.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&apos;%1&apos; is a drive root.</source>
        <translation>&apos;%1&apos; ist das Stammverzeichnis eines Laufwerks.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&apos;%1&apos; lies in the system folder &apos;%2&apos;.</source>
        <translation>&apos;%1&apos; liegt im Systemordner &apos;%2&apos;.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&apos;%1&apos; lies in a user profile.</source>
        <translation>&apos;%1&apos; liegt in einem Benutzerprofil.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&apos;%1&apos; is or holds the special folder &apos;%2&apos;.</source>
        <translation>&apos;%1&apos; ist oder enthält den Sonderordner &apos;%2&apos;.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&apos;%1&apos; holds the folder &apos;%2&apos; of another installation.</source>
        <translation>&apos;%1&apos; enthält den Ordner &apos;%2&apos; einer anderen Installation.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&apos;%1&apos; lies in the folder &apos;%2&apos; of another installation.</source>
        <translation>&apos;%1&apos; liegt im Ordner &apos;%2&apos; einer anderen Installation.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&apos;%1&apos; belongs to the server&apos;s folder &apos;%2&apos;.</source>
        <translation>&apos;%1&apos; gehört zum Ordner &apos;%2&apos; des Servers.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>&apos;%1&apos; is no local absolute path.</source>
        <translation>&apos;%1&apos; ist kein lokaler absoluter Pfad.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&apos;%1&apos; is no shortcut.</source>
        <translation>&apos;%1&apos; ist keine Verknüpfung.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&apos;%1&apos; lies neither in the start menu nor on a desktop nor in the installation&apos;s folder.</source>
        <translation>&apos;%1&apos; liegt weder im Startmenü noch auf einem Desktop noch im Ordner der Installation.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&apos;%1&apos; lies neither in the start menu nor in the installation&apos;s folder.</source>
        <translation>&apos;%1&apos; liegt weder im Startmenü noch im Ordner der Installation.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The key &apos;%1&apos; is recorded by another installation as well.</source>
        <translation>Der Schlüssel &apos;%1&apos; ist auch bei einer anderen Installation verzeichnet.</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The key &apos;%1&apos; is no key of this product.</source>
        <translation>Der Schlüssel &apos;%1&apos; gehört nicht zu diesem Produkt.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The service &apos;%1&apos; belongs to another installation.</source>
        <translation>Der Dienst &apos;%1&apos; gehört zu einer anderen Installation.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The service &apos;%1&apos; is no service of this installation.</source>
        <translation>Der Dienst &apos;%1&apos; ist kein Dienst dieser Installation.</translation>
    </message>
</context>
<context>
    <name>VdServiceError</name>
    <message>
        <location filename="../../Platform/VdBase/VdServiceFunctions.cpp" line="+65"/>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich beendet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service control manager could not be opened.</source>
        <translation>Der Dienststeuerungs-Manager konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service already exists.</source>
        <translation>Der Dienst ist bereits vorhanden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service does not exist.</source>
        <translation>Der Dienst ist nicht vorhanden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service is not running or is already marked for deletion.</source>
        <translation>Der Dienst läuft nicht oder ist bereits zum Löschen vorgemerkt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service is already running.</source>
        <translation>Der Dienst läuft bereits.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service program could not be started.</source>
        <translation>Das Dienstprogramm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service name or program path is invalid.</source>
        <translation>Der Dienstname oder der Programmpfad ist ungültig.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown service error %1.</source>
        <translation>Unbekannter Dienstfehler %1.</translation>
    </message>
</context>
<context>
    <name>VdShellLinks</name>
    <message>
        <location filename="../../Source/engine/integration/VdShellLinks.cpp" line="+90"/>
        <source>The folder %1 of this computer is unknown; its shortcuts were not created.</source>
        <translation>Der Ordner %1 dieses Computers ist unbekannt; seine Verknüpfungen wurden nicht angelegt.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Documentation</source>
        <comment>Startmenü Eintrag</comment>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The shortcuts are not created: the path %1 holds a quotation mark, which no Windows path can hold.</source>
        <translation>Die Verknüpfungen werden nicht angelegt: Der Pfad %1 enthält ein Anführungszeichen, das kein Windows-Pfad enthalten kann.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Documentation-links</source>
        <translation>Dokumentations-Verknüpfungen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Application-link</source>
        <translation>Programm-Verknüpfung</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>&quot;Start menu - Programs&quot;</source>
        <translation>&quot;Startmenü - Programme&quot;</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&quot;Desktop&quot;</source>
        <translation>&quot;Desktop&quot;</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Delete file links...</source>
        <translation>Verknüpfungen löschen...</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The recorded link &apos;%1&apos; was not removed: %2</source>
        <translation>Die verzeichnete Verknüpfung &apos;%1&apos; wurde nicht entfernt: %2</translation>
    </message>
</context>
<context>
    <name>VdShellRegistration</name>
    <message>
        <location filename="../../Source/engine/integration/VdShellRegistration.cpp" line="+92"/>
        <source>The file types are not registered: the path %1 holds a quotation mark, which no Windows path can hold.</source>
        <translation>Die Dateitypen werden nicht registriert: Der Pfad %1 enthält ein Anführungszeichen, das kein Windows-Pfad enthalten kann.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The command of %1 is not written: the path %2 holds a quotation mark, which no Windows path can hold.</source>
        <translation>Der Befehl von %1 wird nicht geschrieben: Der Pfad %2 enthält ein Anführungszeichen, das kein Windows-Pfad enthalten kann.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Determining the size of the program directory...</source>
        <translation>Größe des Programmverzeichnisses wird ermittelt...</translation>
    </message>
</context>
<context>
    <name>VdSqlScriptUpdater</name>
    <message>
        <location filename="../../Platform/VdBase/VdSqlScriptUpdater.cpp" line="+101"/>
        <source>The name of the update script &quot;%1&quot; does not follow the form &lt;number&gt;-&lt;version&gt;.sql.</source>
        <translation>Der Name des Aktualisierungsskripts „%1“ hat nicht die Form &lt;Nummer&gt;-&lt;Version&gt;.sql.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The update scripts &quot;%1&quot; and &quot;%2&quot; have the same number.</source>
        <translation>Die Aktualisierungsskripte „%1“ und „%2“ haben dieselbe Nummer.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The update script &quot;%1&quot; does not lead to a higher version than &quot;%2&quot;.</source>
        <translation>Das Aktualisierungsskript „%1“ führt zu keiner höheren Version als „%2“.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The version of the database &quot;%1&quot; cannot be read.

%2</source>
        <translation>Die Version der Datenbank „%1“ kann nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The database &quot;%1&quot; holds no version.</source>
        <translation>Die Datenbank „%1“ enthält keine Version.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The update script &quot;%1&quot; cannot be read: %2</source>
        <translation>Das Aktualisierungsskript „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The update script &quot;%1&quot; cannot be read.

%2</source>
        <translation>Das Aktualisierungsskript „%1“ kann nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>The update script &quot;%1&quot; failed on line %2:

%3

%4</source>
        <translation>Das Aktualisierungsskript „%1“ ist in Zeile %2 fehlgeschlagen:

%3

%4</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The database &quot;%1&quot; cannot be updated with &quot;%2&quot;.

%3</source>
        <translation>Die Datenbank „%1“ kann nicht mit „%2“ aktualisiert werden.

%3</translation>
    </message>
</context>
<context>
    <name>VdStandardIni</name>
    <message>
        <location filename="../../Source/engine/config/VdStandardIni.cpp" line="+27"/>
        <location line="+4"/>
        <source>%1 can&apos;t be created!</source>
        <translation>%1 kann nicht angelegt werden!</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 isn&apos;t writable!</source>
        <translation>%1 ist nicht beschreibbar!</translation>
    </message>
</context>
<context>
    <name>VdSystemFunctions</name>
    <message>
        <location filename="../../Platform/VdCore/VdSystemFunctions.cpp" line="+94"/>
        <source>The program &apos;%1&apos; could not be run.</source>
        <translation>Das Programm &apos;%1&apos; konnte nicht ausgeführt werden.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich beendet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The system cannot find the file specified.</source>
        <translation>Das System kann die angegebene Datei nicht finden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The system cannot find the path specified.</source>
        <translation>Das System kann den angegebenen Pfad nicht finden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Access is denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The process cannot access the file because it is being used by another process.</source>
        <translation>Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The network path was not found.</source>
        <translation>Der Netzwerkpfad wurde nicht gefunden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file exists.</source>
        <translation>Die Datei ist vorhanden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The parameter is incorrect.</source>
        <translation>Der Parameter ist falsch.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There is not enough space on the disk.</source>
        <translation>Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot create a file when that file already exists.</source>
        <translation>Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The specified service does not exist as an installed service.</source>
        <translation>Der angegebene Dienst ist kein installierter Dienst.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The specified service already exists.</source>
        <translation>Der angegebene Dienst ist bereits vorhanden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This shared resource does not exist.</source>
        <translation>Diese Freigabe ist nicht vorhanden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown error %1.</source>
        <translation>Unbekannter Fehler %1.</translation>
    </message>
</context>
<context>
    <name>VdSystemHelpers</name>
    <message>
        <location filename="../../Source/extract/VdUserFolders.cpp" line="+15"/>
        <source>The user folder does not exist in the given folder!
Given folder: %1</source>
        <translation>Im angegebenen Ordner gibt es keinen Benutzerordner!
Angegebener Ordner: %1</translation>
    </message>
</context>
<context>
    <name>VdUTF8DatabaseConverter</name>
    <message>
        <location filename="../../Source/database/VdUTF8DatabaseConverter.cpp" line="+103"/>
        <source>The database or server information is not set.</source>
        <translation>Die Angaben zu Datenbank oder Server fehlen.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Check prerequisites for the upgrade of the database %1</source>
        <translation>Voraussetzungen für das Upgrade der Datenbank %1 werden geprüft</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+4"/>
        <location line="+2"/>
        <location line="+33"/>
        <location line="+2"/>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Convert &apos;%1&apos; to UTF-8...</source>
        <translation>&apos;%1&apos; wird nach UTF-8 konvertiert...</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Check pagesize of %1</source>
        <translation>Seitengröße von %1 wird geprüft</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>PageSize condition error
Database PageSize %L1 is to small, are needed %L2.</source>
        <translation>Fehler bei der Seitengröße
Die Seitengröße der Datenbank (%L1) ist zu klein, benötigt wird %L2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+110"/>
        <source>Execute sql script &apos;%1&apos;...</source>
        <translation>SQL-Skript &apos;%1&apos; wird ausgeführt...</translation>
    </message>
    <message>
        <location line="-102"/>
        <source>Failed to load the sql script file %1!</source>
        <translation>Die SQL-Skriptdatei %1 konnte nicht geladen werden!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Execute first check...</source>
        <translation>Erste Prüfung wird ausgeführt...</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>The upgrade can not be performed! Before you start the upgrade to Version 6.4 again, please send us the file &apos;%1&apos; we created on the desktop (%2).</source>
        <translation>Das Upgrade kann nicht durchgeführt werden! Bevor Sie das Upgrade auf Version 6.4 erneut starten, senden Sie uns bitte die Datei &apos;%1&apos;, die wir auf dem Desktop (%2) angelegt haben.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Execute time calculation...</source>
        <translation>Zeitberechnung wird ausgeführt...</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Failed to get the custom sql script for database %1!</source>
        <translation>Das eigene SQL-Skript für die Datenbank %1 konnte nicht ermittelt werden!</translation>
    </message>
</context>
<context>
    <name>VdUninstallSteps</name>
    <message>
        <location filename="../../Source/engine/integration/VdUninstallSteps.cpp" line="-191"/>
        <source>Stop: Firebird-Server</source>
        <translation>Beenden: Firebird-Server</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Firebird server instance is recorded for this installation; no Firebird server was removed.</source>
        <translation>Für diese Installation ist keine Firebird-Server-Instanz verzeichnet; es wurde kein Firebird-Server entfernt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The Firebird server instance &apos;%1&apos; is used by another installation as well and was not removed.</source>
        <translation>Die Firebird-Server-Instanz &apos;%1&apos; wird auch von einer anderen Installation verwendet und wurde nicht entfernt.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The Firebird service &apos;%1&apos; does not run from the folder &apos;%2&apos; and was not removed.</source>
        <translation>Der Firebird-Dienst &apos;%1&apos; läuft nicht aus dem Ordner &apos;%2&apos; und wurde nicht entfernt.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Firebird-Server</source>
        <translation>Firebird-Server</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The Firebird service &apos;%1&apos; could not be removed.</source>
        <translation>Der Firebird-Dienst &apos;%1&apos; konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>The share &apos;%1&apos; now shares the folder &apos;%2&apos; and was left in place.</source>
        <translation>Die Freigabe &apos;%1&apos; gibt jetzt den Ordner &apos;%2&apos; frei und wurde nicht entfernt.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Remove shares...</source>
        <translation>Freigaben entfernen...</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The recorded link &apos;%1&apos; is no absolute path and was not removed.</source>
        <translation>Die verzeichnete Verknüpfung &apos;%1&apos; ist kein absoluter Pfad und wurde nicht entfernt.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The recorded link &apos;%1&apos; was not removed: %2</source>
        <translation>Die verzeichnete Verknüpfung &apos;%1&apos; wurde nicht entfernt: %2</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>&apos;%1&apos; is a link: only the link is removed.</source>
        <translation>&apos;%1&apos; ist eine Verknüpfung: nur die Verknüpfung wird gelöscht.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The folder &apos;%1&apos; was not deleted: %2</source>
        <translation>Der Ordner &apos;%1&apos; wurde nicht gelöscht: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%n file(s) or folder(s) below &apos;%1&apos; are in use; they will be deleted when Windows is restarted.</source>
        <translation>
            <numerusform>%n Datei oder Ordner unter &apos;%1&apos; ist in Verwendung und wird beim Neustart von Windows gelöscht.</numerusform>
            <numerusform>%n Dateien oder Ordner unter &apos;%1&apos; sind in Verwendung und werden beim Neustart von Windows gelöscht.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The folder &apos;%1&apos; could not be deleted completely: %2</source>
        <translation>Der Ordner &apos;%1&apos; konnte nicht vollständig gelöscht werden: %2</translation>
    </message>
</context>
<context>
    <name>VdUpdaterBackupPage</name>
    <message>
        <location filename="../../Source/database/VdUpdaterBackupPage.cpp" line="+63"/>
        <source>Backup-Database</source>
        <translation>Datenbank sichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Are you sure to override the following existing backup files?</source>
        <translation>Sollen die folgenden vorhandenen Sicherungsdateien wirklich überschrieben werden?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>All data in this backup files will be lost.</source>
        <translation>Alle Daten in diesen Sicherungsdateien gehen verloren.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Yes, override backup files</source>
        <translation>Ja, Sicherungsdateien überschreiben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Restore-Database</source>
        <translation>Datenbank wiederherstellen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Are you sure to override the following existing databases by restoring the backups?</source>
        <translation>Sollen die folgenden vorhandenen Datenbanken wirklich durch die Wiederherstellung der Sicherungen überschrieben werden?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>All data in this Databases will be lost.</source>
        <translation>Alle Daten in diesen Datenbanken gehen verloren.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Yes, override Databases</source>
        <translation>Ja, Datenbanken überschreiben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Please choose a new name for the files!</source>
        <translation>Bitte wählen Sie einen neuen Namen für die Dateien!</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Please set manuelly the write mode to synchronized (forced-writes)!</source>
        <translation>Bitte stellen Sie den Schreibmodus manuell auf synchron (Forced Writes)!</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>The operation ended with the result %1.</source>
        <translation>Der Vorgang endete mit dem Ergebnis %1.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The database backup finished.</source>
        <translation>Die Datenbanksicherung ist abgeschlossen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The database restore finished</source>
        <translation>Die Wiederherstellung der Datenbank ist abgeschlossen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Finished</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Error while backing up a database.</source>
        <translation>Fehler beim Sichern einer Datenbank.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error while restoring a database.</source>
        <translation>Fehler beim Wiederherstellen einer Datenbank.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>I don&apos;t need to do a backup, I already have a backup of all databases.</source>
        <translation>Ich benötige keine Sicherung, ich habe bereits eine Sicherung aller Datenbanken.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>I don&apos;t want to restore the database. I will restore databases themselves.</source>
        <translation>Ich möchte die Datenbank nicht wiederherstellen. Ich stelle die Datenbanken selbst wieder her.</translation>
    </message>
</context>
<context>
    <name>VdUpdaterInstallPage</name>
    <message>
        <location filename="../../Source/engine/pages/VdUpdaterInstallPage.cpp" line="+42"/>
        <source>Update completed</source>
        <translation>Update abgeschlossen</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Prepare update installation...</source>
        <translation>Update-Installation wird vorbereitet...</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The update was aborted by the user; the installation was not changed.</source>
        <translation>Das Update wurde vom Benutzer abgebrochen; die Installation wurde nicht verändert.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>A ValdorinOffice service could not be stopped. Please make sure that the services &apos;%1&apos;, &apos;%2&apos;, &apos;%3&apos;, &apos;%4&apos; and &apos;Firebird Server - %5&apos; are stopped.</source>
        <translation>Ein ValdorinOffice-Dienst konnte nicht beendet werden. Bitte stellen Sie sicher, dass die Dienste &apos;%1&apos;, &apos;%2&apos;, &apos;%3&apos;, &apos;%4&apos; und &apos;Firebird Server - %5&apos; beendet sind.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Press &apos;Retry&apos; to stop them again or &apos;Abort&apos; to end the update.</source>
        <translation>Klicken Sie auf &apos;Wiederholen&apos;, um die Dienste erneut zu beenden, oder auf &apos;Abbrechen&apos;, um das Update zu beenden.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>fbclient.dll and firebird.msg</source>
        <translation>fbclient.dll und firebird.msg</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>File extensions</source>
        <translation>Dateiendungen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The Firebird server of the installation could not be started again. Please start the service &apos;%1&apos;.</source>
        <translation>Der Firebird-Server der Installation konnte nicht wieder gestartet werden. Bitte starten Sie den Dienst &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>VdUpgradeInstallPage</name>
    <message>
        <location filename="../../Source/database/VdUpgradeInstallPage.cpp" line="+203"/>
        <source>Could not load the configuration file %1.</source>
        <translation>Die Konfigurationsdatei %1 konnte nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Converting Data1.fdb to UTF-8...</source>
        <translation>Data1.fdb wird nach UTF-8 umgewandelt...</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+15"/>
        <source>Please contact our service team to solve the problem.</source>
        <translation>Bitte wenden Sie sich an unser Service-Team, um das Problem zu lösen.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Create backup after convert to UTF-8...</source>
        <translation>Sicherung nach der Umwandlung nach UTF-8 wird erstellt...</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Old Firebird server</source>
        <translation>Alter Firebird-Server</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The Firebird folder can&apos;t be deleted by this wizard! Please delete the folder &apos;%1&apos; with content. You can continue this installation regardless.</source>
        <translation>Der Firebird-Ordner kann von diesem Assistenten nicht gelöscht werden! Bitte löschen Sie den Ordner &apos;%1&apos; mit seinem Inhalt. Sie können diese Installation trotzdem fortsetzen.</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Update config settings</source>
        <translation>Konfigurationseinstellungen aktualisieren</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>File extensions</source>
        <translation>Dateiendungen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Registering</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&apos;%1&apos; can&apos;t be opened by this wizard! Please change the database ports manually to &apos;%2&apos;. And continue this the upgrade by clicking &apos;continue&apos;.</source>
        <translation>&apos;%1&apos; kann von diesem Assistenten nicht geöffnet werden! Bitte ändern Sie die Datenbank-Ports von Hand auf &apos;%2&apos; und setzen Sie das Upgrade mit &apos;Weiter&apos; fort.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Your databases in &apos;%1&apos; uses different ports and firebird servers. This wizard sets both to the same port &apos;%2&apos; for the new firebird server! Please continue this the upgrade by clicking &apos;continue&apos;.</source>
        <translation>Ihre Datenbanken in &apos;%1&apos; verwenden unterschiedliche Ports und Firebird-Server. Dieser Assistent setzt beide auf denselben Port &apos;%2&apos; des neuen Firebird-Servers! Bitte setzen Sie das Upgrade mit &apos;Weiter&apos; fort.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>By updating your config file &apos;%1&apos; occurred an error! Please change the database ports manually to &apos;%2&apos;. And continue this the upgrade by clicking &apos;continue&apos;.</source>
        <translation>Beim Aktualisieren Ihrer Konfigurationsdatei &apos;%1&apos; ist ein Fehler aufgetreten! Bitte ändern Sie die Datenbank-Ports von Hand auf &apos;%2&apos; und setzen Sie das Upgrade mit &apos;Weiter&apos; fort.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>An error occurred by updating the config file &apos;%1&apos; to the new entries needed for the Valdorin Mobile Agent!

System message: %2</source>
        <translation>Beim Eintragen der neuen Einstellungen des Valdorin Mobile Agent in die Konfigurationsdatei &apos;%1&apos; ist ein Fehler aufgetreten!

Systemmeldung: %2</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>An error occurred by updating the config file &apos;%1&apos; to the new entries needed for the Valdorin TextControl Server!

System message: %2</source>
        <translation>Beim Eintragen der neuen Einstellungen des Valdorin TextControl Server in die Konfigurationsdatei &apos;%1&apos; ist ein Fehler aufgetreten!

Systemmeldung: %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Update user profiles...</source>
        <translation>Benutzerprofile werden aktualisiert...</translation>
    </message>
    <message>
        <location line="-469"/>
        <source>The previous installation was left as it was: its databases were not changed, and its Firebird server and services run again.</source>
        <translation>Die bisherige Installation ist unverändert geblieben: Ihre Datenbanken wurden nicht verändert, ihr Firebird-Server und ihre Dienste laufen wieder.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The databases of the previous installation were not changed, but it could not be put back completely:</source>
        <translation>Die Datenbanken der bisherigen Installation wurden nicht verändert, sie konnte aber nicht vollständig wiederhergestellt werden:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No backup of the databases was made.</source>
        <translation>Es wurde keine Sicherung der Datenbanken erstellt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Backups of the databases made before the conversion:</source>
        <translation>Sicherungen der Datenbanken vor der Konvertierung:</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>Back up the databases before the conversion...</source>
        <translation>Datenbanken vor der Konvertierung sichern...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Check the backups and make the copies to convert...</source>
        <translation>Sicherungen prüfen und die zu konvertierenden Kopien erstellen...</translation>
    </message>
    <message>
        <location line="+342"/>
        <source>The default user data was not copied through these links: %1</source>
        <translation>Die Daten des Standardbenutzers wurden nicht durch diese Verknüpfungen kopiert: %1</translation>
    </message>
</context>
<context>
    <name>VdUpgradeSafetyNet</name>
    <message>
        <location filename="../../Source/database/VdUpgradeSafetyNet.cpp" line="+31"/>
        <source>while the databases were backed up</source>
        <translation>während die Datenbanken gesichert wurden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>while the databases were converted to UTF-8</source>
        <translation>während die Datenbanken nach UTF-8 konvertiert wurden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>while the converted databases were compared with the original ones</source>
        <translation>während die konvertierten Datenbanken mit den ursprünglichen verglichen wurden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>after the databases had been converted</source>
        <translation>nachdem die Datenbanken konvertiert worden waren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>while the previous installation was being removed</source>
        <translation>während die bisherige Installation entfernt wurde</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>The folder %1 could not be created: %2</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The state of the upgrade could not be recorded in the registry.</source>
        <translation>Der Stand des Upgrades konnte nicht in der Registrierung vermerkt werden.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The state of the upgrade could not be written to %1: %2</source>
        <translation>Der Stand des Upgrades konnte nicht in %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>The work copy %1 could not be removed: %2</source>
        <translation>Die Arbeitskopie %1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The previous installation was already being removed.</source>
        <translation>Die bisherige Installation wurde bereits entfernt.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The service %1 could not be started: %2</source>
        <translation>Der Dienst %1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The service %1 could not be started.</source>
        <translation>Der Dienst %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>No backup of the databases had been made yet.</source>
        <translation>Es war noch keine Sicherung der Datenbanken erstellt worden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Backups of the databases made before the conversion:
%1</source>
        <translation>Sicherungen der Datenbanken vor der Konvertierung:
%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>An upgrade of ValdorinOffice was interrupted %1. Its databases were not changed, but the previous installation is incomplete. Please contact our service team to finish the upgrade.</source>
        <translation>Ein Upgrade von ValdorinOffice wurde unterbrochen, %1. Die Datenbanken wurden nicht verändert, die bisherige Installation ist aber unvollständig. Bitte wenden Sie sich an unser Service-Team, um das Upgrade abzuschließen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>An upgrade of ValdorinOffice was interrupted %1. The databases of the previous version were not changed, and the previous installation runs again as before.</source>
        <translation>Ein Upgrade von ValdorinOffice wurde unterbrochen, %1. Die Datenbanken der bisherigen Version wurden nicht verändert, und die bisherige Installation läuft wieder wie zuvor.</translation>
    </message>
</context>
<context>
    <name>VdUpgradeVerifier</name>
    <message>
        <location filename="../../Source/database/VdUpgradeVerifier.cpp" line="+195"/>
        <source>Missing in the converted database: %1</source>
        <translation>Fehlt in der konvertierten Datenbank: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Not in the original database: %1</source>
        <translation>Nicht in der ursprünglichen Datenbank: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The number of objects differs: %1 in the original, %2 in the converted database.</source>
        <translation>Die Anzahl der Objekte weicht ab: %1 in der ursprünglichen, %2 in der konvertierten Datenbank.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Compare the table %1</source>
        <translation>Tabelle %1 vergleichen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Table %1: %2 rows in the original, %3 in the converted database.</source>
        <translation>Tabelle %1: %2 Zeilen in der ursprünglichen, %3 in der konvertierten Datenbank.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Table %1, column %2: the converted values differ from the original ones.</source>
        <translation>Tabelle %1, Spalte %2: Die konvertierten Werte weichen von den ursprünglichen ab.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Compare the converted database %1 with the original %2</source>
        <translation>Konvertierte Datenbank %1 mit der ursprünglichen %2 vergleichen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The converted database does not hold what the original %1 holds:
%2</source>
        <translation>Die konvertierte Datenbank enthält nicht, was die ursprüngliche %1 enthält:
%2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The converted database could not be compared with the original %1:
%2</source>
        <translation>Die konvertierte Datenbank konnte nicht mit der ursprünglichen %1 verglichen werden:
%2</translation>
    </message>
</context>
<context>
    <name>VdWaitingAnimation</name>
    <message>
        <location filename="../../Platform/VdControls/VdWaitingAnimation.cpp" line="+14"/>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
</context>
<context>
    <name>VdWelcomePage</name>
    <message>
        <location filename="../../Source/wizard/VdWelcomePage.cpp" line="+46"/>
        <source>Welcome to %1 uninstall wizard</source>
        <translation>Willkommen beim Deinstallations-Assistenten von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+12"/>
        <source>This wizard will help you to go through the uninstall of %1</source>
        <translation>Dieser Assistent führt Sie durch die Deinstallation von %1</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Welcome to %1 update wizard</source>
        <translation>Willkommen beim Update-Assistenten von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+12"/>
        <source>This wizard will help you to go through the update of %1</source>
        <translation>Dieser Assistent führt Sie durch das Update von %1</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Welcome to %1 workstation setup wizard</source>
        <translation>Willkommen beim Arbeitsplatz-Setup-Assistenten von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+12"/>
        <source>This wizard will help you to go through the installation of %1</source>
        <translation>Dieser Assistent führt Sie durch die Installation von %1</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Welcome to %1 workstation uninstall wizard</source>
        <translation>Willkommen beim Arbeitsplatz-Deinstallations-Assistenten von %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Welcome to %1 workstation update wizard</source>
        <translation>Willkommen beim Arbeitsplatz-Update-Assistenten von %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Welcome to %1 install wizard</source>
        <translation>Willkommen beim Installations-Assistenten von %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>It is recommended to close all other applications before you start the setup. This will make it possible to update relevant system files without rebooting your system.</source>
        <translation>Es wird empfohlen, alle anderen Anwendungen zu schließen, bevor Sie das Setup starten. Dadurch können relevante Systemdateien aktualisiert werden, ohne dass Ihr System neu gestartet werden muss.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Click &lt;b&gt;Next&lt;/b&gt; to continue.</source>
        <translation>Klicken Sie auf &lt;b&gt;Weiter&lt;/b&gt;, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>VdWindow</name>
    <message>
        <location filename="../../Platform/VdBase/VdWindow.cpp" line="+73"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>VdWorkstationChooseInstallation</name>
    <message>
        <location filename="../../Source/wizard/VdWorkstationChooseInstallation.cpp" line="+66"/>
        <source>New &amp;workstation installation</source>
        <translation>&amp;Neue Arbeitsplatzinstallation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update an &amp;existing workstation installation</source>
        <translation>&amp;Bestehende Arbeitsplatzinstallation aktualisieren</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Could not read from installation log!</source>
        <translation>Das Installationsprotokoll konnte nicht gelesen werden!</translation>
    </message>
</context>
<context>
    <name>VdWorkstationChooseShare</name>
    <message>
        <location filename="../../Source/wizard/VdWorkstationChooseShare.cpp" line="+88"/>
        <source>%1 share</source>
        <translation>%1-Freigabe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please choose the server in your network environment where %1 is installed. Then you have to choose the share named eg. ValdorinProgram.</source>
        <translation>Bitte wählen Sie den Server in Ihrer Netzwerkumgebung, auf dem %1 installiert ist. Wählen Sie dann die Freigabe, die z. B. ValdorinProgram heißt.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1 Share</source>
        <translation>%1-Freigabe</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The share your have choosen is not a valid %1 share. Please correct your input.</source>
        <translation>Die gewählte Freigabe ist keine gültige %1-Freigabe. Bitte korrigieren Sie Ihre Eingabe.</translation>
    </message>
</context>
<context>
    <name>VdWorkstationInstallPage</name>
    <message>
        <location filename="../../Source/engine/pages/VdWorkstationInstallPage.cpp" line="+114"/>
        <source>Cleanup workstation</source>
        <translation>Arbeitsplatz bereinigen</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <source>Registering</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>File extensions</source>
        <translation>Dateiendungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The files database of the share %1 is unknown; the file types were not registered.</source>
        <translation>Die Dateidatenbank der Freigabe %1 ist unbekannt; die Dateitypen wurden nicht registriert.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>File links</source>
        <translation>Verknüpfungen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ValdorinOffice workstation directory (%1)</source>
        <translation>ValdorinOffice-Arbeitsplatzverzeichnis (%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Copying</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Uninstaller</source>
        <translation>Deinstallationsprogramm</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>The program folder %1 could not be brought up to date from the share %2.</source>
        <translation>Der Programmordner %1 konnte nicht von der Freigabe %2 aktualisiert werden.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Links are never followed; what lies behind them was not copied into the program folder %1: %2</source>
        <translation>Verknüpfungen wird nie gefolgt; was hinter ihnen liegt, wurde nicht in den Programmordner %1 kopiert: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n file(s) of the share %1 could not be copied into the program folder %2.</source>
        <translation>
            <numerusform>%n Datei der Freigabe %1 konnte nicht in den Programmordner %2 kopiert werden.</numerusform>
            <numerusform>%n Dateien der Freigabe %1 konnten nicht in den Programmordner %2 kopiert werden.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Error while creating %1</source>
        <translation>Fehler beim Erstellen von %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Error while copying the uninstaller to %1</source>
        <translation>Fehler beim Kopieren des Deinstallationsprogramms nach %1</translation>
    </message>
</context>
<context>
    <name>WinServices</name>
    <message>
        <location filename="../../Platform/Windows/WinServices.cpp" line="+449"/>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich beendet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service control manager cannot be opened.</source>
        <translation>Der Dienststeuerungs-Manager kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service already exists.</source>
        <translation>Der Dienst ist bereits vorhanden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service does not exist.</source>
        <translation>Der Dienst ist nicht vorhanden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There is nothing to do for the service.</source>
        <translation>Für den Dienst ist nichts zu tun.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service is already running.</source>
        <translation>Der Dienst läuft bereits.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service program could not be started.</source>
        <translation>Das Dienstprogramm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The service name or path is invalid.</source>
        <translation>Der Dienstname oder der Pfad ist ungültig.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown service error %1.</source>
        <translation>Unbekannter Dienstfehler %1.</translation>
    </message>
</context>
</TS>
