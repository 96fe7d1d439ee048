<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <location filename="../../Source/engine/VdDatabaseLocations.cpp" line="29"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdDatabaseLocations.cpp" line="30"/>
        <source>Could not load the configuration file %1.</source>
        <translation>Die Konfigurationsdatei %1 konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>VdConfigFileWriter</name>
    <message>
        <location filename="../../Source/engine/VdConfigFileWriter.cpp" line="32"/>
        <source>Failed to create %1!</source>
        <translation>%1 konnte nicht angelegt werden!</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdConfigFileWriter.cpp" line="33"/>
        <source>Failed to write to %1!</source>
        <translation>%1 konnte nicht geschrieben werden!</translation>
    </message>
</context>
<context>
    <name>VdStandardIni</name>
    <message>
        <location filename="../../Source/engine/VdStandardIni.cpp" line="27"/>
        <location filename="../../Source/engine/VdStandardIni.cpp" line="31"/>
        <source>%1 can&apos;t be created!</source>
        <translation>%1 kann nicht angelegt werden!</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdStandardIni.cpp" line="42"/>
        <source>%1 isn&apos;t be writable!</source>
        <translation>%1 ist nicht beschreibbar!</translation>
    </message>
</context>
</TS>
