<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VdInstaller</name>
    <message>
        <location filename="../../Source/wizard/VdInstaller.cpp" line="317"/>
        <source>Could not write installation information.</source>
        <translation>Die Installationsinformationen konnten nicht geschrieben werden.</translation>
    </message>
</context>
</TS>
