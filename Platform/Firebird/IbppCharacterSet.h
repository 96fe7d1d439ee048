#pragma once
// Firebird character sets as the client layer converts them: text goes to
// and from the server as bytes of the connection's character set (or, on a
// connection with NONE, of the field's own one).

#include <QByteArray>
#include <QString>

namespace IBPP {

class CharacterSet
{
public:
    enum Id { None = 0, Octets = 1, Ascii = 2, UnicodeFss = 3, Utf8 = 4, Iso8859_1 = 21, Win1252 = 53 };

    // Id of a character set name (case-insensitive); -1 for a name the layer
    // cannot convert. An empty name is NONE.
    static int idOf(const QString& name);

    static QString decode(int id, const QByteArray& bytes);
    // False in *ok when a character has no byte in the character set.
    static QByteArray encode(int id, const QString& text, bool* ok);
};

} // namespace IBPP
