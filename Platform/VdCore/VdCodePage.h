#pragma once
// The two 8-bit code pages of files the suite shares with Windows programs:
// "ANSI" is Windows-1252 (ini files, registry text of the local 8-bit kind),
// "OEM" is code page 850 (names in the archives of the setup data file).
// The conversions are exact and never depend on the host's locale.
//
// Decoding never fails: every byte has a character (the five bytes that
// Windows-1252 leaves free decode to the control characters of the same
// number, as Windows does). Encoding a character the code page lacks gives
// '?' and clears *ok.

#include <QByteArray>
#include <QString>

class VdCodePage
{
public:
    static QString fromAnsi(const QByteArray& bytes);
    static QByteArray toAnsi(const QString& text, bool* ok = nullptr);

    static QString fromOem(const QByteArray& bytes);
    static QByteArray toOem(const QString& text, bool* ok = nullptr);

    // Whether every character of the text has a byte in the code page.
    static bool canEncodeAnsi(const QString& text);
    static bool canEncodeOem(const QString& text);
};
