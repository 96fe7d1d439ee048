<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VdCadIni</name>
    <message>
        <location filename="../../Source/engine/VdCadIni.cpp" line="36"/>
        <source>The configuration file of the CAD program (rk.ini) was not written: the program-data folder is not known.</source>
        <translation>Die Konfigurationsdatei des CAD-Programms (rk.ini) wurde nicht geschrieben: Der Programmdatenordner ist nicht bekannt.</translation>
    </message>
    <message>
        <location filename="../../Source/engine/VdCadIni.cpp" line="38"/>
        <source>The configuration file of the CAD program (rk.ini) could not be written in the folder &apos;%1&apos;.</source>
        <translation>Die Konfigurationsdatei des CAD-Programms (rk.ini) konnte im Ordner &apos;%1&apos; nicht geschrieben werden.</translation>
    </message>
</context>
</TS>
