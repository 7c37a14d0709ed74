<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>mMenu</name>
    <message>
        <source>Open...</source>
        <comment>mOuvrir</comment>
        <translation>Ouvrir…</translation>
    </message>
</context>
</TS>
