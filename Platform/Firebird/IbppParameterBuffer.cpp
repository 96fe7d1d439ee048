/*
 * Appends tagged items to one byte array. The add functions return the buffer, so calls can be
 * chained, and the two that take a string check its length before writing, so a refused value
 * leaves the block as it was.
 */
#include "IbppParameterBuffer.h"

#include "IbppException.h"

namespace IBPP {

ParameterBuffer& ParameterBuffer::add(char tag)
{
    m_data.append(tag);
    return *this;
}

ParameterBuffer& ParameterBuffer::addString(char tag, const QByteArray& value)
{
    if (value.size() > 255)
        throw Exception(QStringLiteral("A connection parameter is longer than 255 bytes."));
    m_data.append(tag);
    m_data.append(char(value.size()));
    m_data.append(value);
    return *this;
}

ParameterBuffer& ParameterBuffer::addLongString(char tag, const QByteArray& value)
{
    if (value.size() > 65535)
        throw Exception(QStringLiteral("A service parameter is longer than 65535 bytes."));
    m_data.append(tag);
    appendLittleEndian(quint32(value.size()), 2);
    m_data.append(value);
    return *this;
}

ParameterBuffer& ParameterBuffer::addNumber(char tag, quint32 value)
{
    m_data.append(tag);
    m_data.append(char(4));
    appendLittleEndian(value, 4);
    return *this;
}

ParameterBuffer& ParameterBuffer::addInt32(char tag, quint32 value)
{
    m_data.append(tag);
    appendLittleEndian(value, 4);
    return *this;
}

void ParameterBuffer::appendLittleEndian(quint32 value, int bytes)
{
    // Puts the lowest byte first whatever the machine's own order: 300 in two bytes becomes 0x2C,
    // 0x01.
    for (int i = 0; i < bytes; ++i)
        m_data.append(char((value >> (8 * i)) & 0xff));
}

} // namespace IBPP
