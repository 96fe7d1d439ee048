/*
 * Maps Firebird character set names to ids and converts text between QString and the bytes of such
 * a set. Decoding and encoding branch on the same ids, and an id without a case of its own, None
 * and Win1252 among them, goes through VdCodePage in both directions.
 */
#include "IbppCharacterSet.h"

#include "VdCodePage.h"

namespace IBPP {

int CharacterSet::idOf(const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty() || upper == QLatin1String("NONE"))
        return None;
    if (upper == QLatin1String("OCTETS") || upper == QLatin1String("BINARY"))
        return Octets;
    if (upper == QLatin1String("ASCII"))
        return Ascii;
    if (upper == QLatin1String("UNICODE_FSS"))
        return UnicodeFss;
    if (upper == QLatin1String("UTF8") || upper == QLatin1String("UTF-8"))
        return Utf8;
    if (upper == QLatin1String("ISO8859_1"))
        return Iso8859_1;
    if (upper == QLatin1String("WIN1252"))
        return Win1252;
    // Differs from None, which is 0, so a caller can tell an unknown name from an empty one.
    return -1;
}

QString CharacterSet::decode(int id, const QByteArray& bytes)
{
    // An empty text (an empty blob comes as no bytes at all) is a value,
    // never null.
    if (bytes.isEmpty())
        return QString(QLatin1String(""));
    switch (id) {
    case Utf8:
    case UnicodeFss:
        return QString::fromUtf8(bytes);
    case Ascii:
    case Iso8859_1:
    case Octets:
        return QString::fromLatin1(bytes);
    default:
        // NONE carries the bytes as the Windows programs wrote them.
        return VdCodePage::fromAnsi(bytes);
    }
}

QByteArray CharacterSet::encode(int id, const QString& text, bool* ok)
{
    *ok = true;
    switch (id) {
    case Utf8:
    case UnicodeFss:
        return text.toUtf8();
    case Ascii:
        // Checked before the conversion because toLatin1 replaces what it cannot represent without
        // reporting it. U+00E9 clears *ok here but passes under Iso8859_1, whose limit is 0xff.
        for (QChar c : text)
            if (c.unicode() > 0x7f)
                *ok = false;
        return text.toLatin1();
    case Iso8859_1:
    case Octets:
        for (QChar c : text)
            if (c.unicode() > 0xff)
                *ok = false;
        return text.toLatin1();
    default:
        return VdCodePage::toAnsi(text, ok);
    }
}

} // namespace IBPP
