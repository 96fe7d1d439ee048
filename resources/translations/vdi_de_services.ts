<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VdBaseProcessPage</name>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="29" />
        <source>Registering: Valdorin TextControl Server</source>
        <translation>Registrieren: Valdorin TextControl Server</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="35" />
        <source>Registering: Valdorin Mobile Agent</source>
        <translation>Registrieren: Valdorin Mobile Agent</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="44" />
        <source>Failed to register service '%1'!
Error: %2</source>
        <translation>Der Dienst '%1' konnte nicht registriert werden!
Fehler: %2</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="50" />
        <source>Unregistering ValdorinOffice services...</source>
        <translation>ValdorinOffice-Dienste werden abgemeldet...</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="59" />
        <source>Failed to unregister service '%1'!
Error: %2</source>
        <translation>Der Dienst '%1' konnte nicht abgemeldet werden!
Fehler: %2</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="69" />
        <source>Register services to Windows...</source>
        <translation>Dienste werden bei Windows registriert...</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="102" />
        <source>No two free ports were found for the %1 from port %2 upwards.</source>
        <translation>Für den %1 wurden ab Port %2 keine zwei freien Ports gefunden.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="110" />
        <source>Starting services...</source>
        <translation>Dienste werden gestartet...</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdServiceSteps.cpp" line="115" />
        <source>Stopping services...</source>
        <translation>Dienste werden beendet...</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdSuiteService.cpp" line="74" />
        <source>Manages and processes queries from Valdorin Find Clients.</source>
        <translation>Verwaltet und bearbeitet Anfragen von Valdorin Find Clients.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdSuiteService.cpp" line="76" />
        <source>The Valdorin TextControl Server offers public services to convert documents to and from the third party TX Text Control format</source>
        <translation>Der Valdorin TextControl Server bietet öffentliche Dienste zur Umwandlung von Dokumenten in das und aus dem Fremdformat TX Text Control</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdSuiteService.cpp" line="79" />
        <source>Polls POP3-mailboxes and saves mails to ValdorinOffice. Additionally it can serve as a POP3-server to deliver mails from ValdorinOffice to other applications.</source>
        <translation>Fragt POP3-Postfächer ab und speichert E-Mails in ValdorinOffice. Zusätzlich kann er als POP3-Server E-Mails aus ValdorinOffice an andere Anwendungen ausliefern.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdSuiteService.cpp" line="83" />
        <source>The Valdorin Mobile Agent offers a public webservice which is used to communicate with third party clients.</source>
        <translation>Der Valdorin Mobile Agent bietet einen öffentlichen Webdienst, über den Clients von Drittanbietern kommunizieren.</translation>
    </message>
</context>
</TS>