#pragma once
// Builds the parameter blocks of Firebird's C API (database, transaction,
// service and blob parameter buffers): tags followed by their values in the
// little-endian layout the API expects.

#include <QByteArray>

namespace IBPP {

class ParameterBuffer
{
public:
    ParameterBuffer() = default;
    explicit ParameterBuffer(char version) { m_data.append(version); }

    // A tag without a value.
    ParameterBuffer& add(char tag);
    // A tag, a length byte and the bytes (at most 255).
    ParameterBuffer& addString(char tag, const QByteArray& value);
    // A tag, a two-byte length and the bytes (service requests).
    ParameterBuffer& addLongString(char tag, const QByteArray& value);
    // A tag, a length byte of 4 and the value.
    ParameterBuffer& addNumber(char tag, quint32 value);
    // A tag and the four bytes of the value without a length (service requests).
    ParameterBuffer& addInt32(char tag, quint32 value);

    const QByteArray& data() const { return m_data; }
    short size() const { return short(m_data.size()); }
    const char* constData() const { return m_data.constData(); }

private:
    void appendLittleEndian(quint32 value, int bytes);

    QByteArray m_data;
};

} // namespace IBPP
