#pragma once
// Inflates one gzip member (RFC 1952) piece by piece and checks its trailer
// (CRC-32 and length): with ISA-L's inflate where the build has it, else with
// zlib's. Stops at the end of the member; what follows it is not taken.

#include <QString>
#include <QtGlobal>
#include <memory>

class VdInflater
{
public:
    enum class Status { More, End, Failed };

    VdInflater();
    ~VdInflater();
    VdInflater(const VdInflater&) = delete;
    VdInflater& operator=(const VdInflater&) = delete;

    // Inflates from `input` (advanced past what was taken, `inputLength`
    // lessened) into `output`; `produced` receives the bytes written. More:
    // give more input or more room. End: the member ended and its trailer is
    // right. Failed: damaged data (errorString says what).
    Status inflate(const char*& input, qint64& inputLength, char* output, qint64 capacity, qint64& produced);
    QString errorString() const { return m_error; }

    // "ISA-L" or "zlib".
    static const char* engine();

private:
    Status step(const char* input, quint32 inputLength, char* output, quint32 capacity, quint32& remainingIn,
                quint32& remainingOut);

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    QString m_error;
};
