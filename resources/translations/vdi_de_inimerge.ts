<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VdIniMerge</name>
    <message>
        <location filename="../../Source/extract/VdIniMerge.cpp" line="372"/>
        <source>&apos;%1&apos; is not a delivered ini file.</source>
        <translation>&apos;%1&apos; ist keine gelieferte INI-Datei.</translation>
    </message>
    <message>
        <location filename="../../Source/extract/VdIniMerge.cpp" line="376"/>
        <source>The settings delivered in &apos;%1&apos; could not be merged into &apos;%2&apos;. The delivered file is kept for the next update.</source>
        <translation>Die in &apos;%1&apos; gelieferten Einstellungen konnten nicht in &apos;%2&apos; übernommen werden. Die gelieferte Datei bleibt für das nächste Update erhalten.</translation>
    </message>
    <message>
        <location filename="../../Source/extract/VdIniMerge.cpp" line="397"/>
        <source>The settings delivered in &apos;%1&apos; could not be merged into the users&apos; copies. The delivered file is kept for the next update.
%2</source>
        <translation>Die in &apos;%1&apos; gelieferten Einstellungen konnten nicht in die Kopien der Benutzer übernommen werden. Die gelieferte Datei bleibt für das nächste Update erhalten.
%2</translation>
    </message>
    <message>
        <location filename="../../Source/extract/VdIniMerge.cpp" line="417"/>
        <source>The delivered file &apos;%1&apos; was merged but could not be removed.</source>
        <translation>Die gelieferte Datei &apos;%1&apos; wurde übernommen, konnte aber nicht gelöscht werden.</translation>
    </message>
</context>
</TS>
