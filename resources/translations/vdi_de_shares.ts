<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <location filename="../../Source/engine/VdNetworkShares.cpp" line="140"/>
        <source>Domain Info Get Failed</source>
        <translation>Die Domäneninformationen konnten nicht abgerufen werden</translation>
    </message>
</context>
<context>
    <name>VdPermissionSteps</name>
    <message>
        <location filename="../../Source/engine/VdPermissionSteps.cpp" line="38"/>
        <source>Sets permissions for &apos;%1&apos;</source>
        <translation>Setze Berechtigungen für &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdPermissionSteps.cpp" line="42"/>
        <source>An error was occurred by set the permissions for the folder &apos;%1&apos;.
Internal message: %2</source>
        <translation>Beim Setzen der Berechtigungen für den Ordner &apos;%1&apos; ist ein Fehler aufgetreten.
Interne Meldung: %2</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdPermissionSteps.cpp" line="50"/>
        <source>Sets permissions for the share &apos;%1&apos;</source>
        <translation>Setze Berechtigungen für die Freigabe &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdPermissionSteps.cpp" line="54"/>
        <source>An error was occurred by set the permissions for the share &apos;%1&apos;.
Internal message: %2</source>
        <translation>Beim Setzen der Berechtigungen für die Freigabe &apos;%1&apos; ist ein Fehler aufgetreten.
Interne Meldung: %2</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdPermissionSteps.cpp" line="84"/>
        <source>Failed to set permissions for &apos;%1&apos;.</source>
        <translation>Die Berechtigungen für &apos;%1&apos; konnten nicht gesetzt werden.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdPermissionSteps.cpp" line="95"/>
        <source>The permissions to the shares are now set as a domain computer!</source>
        <translation>Die Berechtigungen der Freigaben werden nun wie für einen Domänencomputer gesetzt!</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdPermissionSteps.cpp" line="105"/>
        <source>The permissions to the directories are now set as a domain computer!</source>
        <translation>Die Berechtigungen der Verzeichnisse werden nun wie für einen Domänencomputer gesetzt!</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdPermissionSteps.cpp" line="125"/>
        <source>Take ownership for &apos;%1&apos;</source>
        <translation>Übernehme den Besitz für &apos;%1&apos;</translation>
    </message>
</context>
</TS>
