/*
 * Puts ISA-L or zlib, chosen at build time by VD_HAVE_ISAL, behind one step() call that works in
 * 32-bit counts. inflate() clamps the caller's 64-bit lengths, runs a single step and turns the
 * leftover counts into the caller's new position and output size. The library's state stays in the
 * stream between calls, so the input must arrive in order, each call continuing where the last one
 * stopped.
 */
#include "VdInflater.h"

#ifdef VD_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#else
#include <zlib.h>
#endif

#include <climits>

namespace {
// Both libraries count in 32-bit words.
quint32 clamp32(qint64 length)
{
    return length > qint64(UINT_MAX) ? UINT_MAX : quint32(length);
}
}

#ifdef VD_HAVE_ISAL

struct VdInflater::Stream
{
    inflate_state state;
    // isal_inflate_init reports no failure, so this is constant and exists for the test that
    // inflate() shares by both engines.
    bool initialised = true;
};

VdInflater::VdInflater()
    : m_stream(std::make_unique<Stream>())
{
    isal_inflate_init(&m_stream->state);
    // The gzip header is parsed, the CRC-32 and length of the trailer checked.
    m_stream->state.crc_flag = ISAL_GZIP;
}

VdInflater::~VdInflater() = default;

const char* VdInflater::engine()
{
    return "ISA-L";
}

VdInflater::Status VdInflater::step(const char* input, quint32 inputLength, char* output, quint32 capacity,
                                    quint32& remainingIn, quint32& remainingOut)
{
    inflate_state& s = m_stream->state;
    s.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(input));
    s.avail_in = inputLength;
    s.next_out = reinterpret_cast<uint8_t*>(output);
    s.avail_out = capacity;
    const int rc = isal_inflate(&s);
    remainingIn = s.avail_in;
    remainingOut = s.avail_out;
    // Only negative codes are errors; running out of input or room gives a positive one and falls
    // through to the block state.
    if (rc < 0) {
        switch (rc) {
        case ISAL_INCORRECT_CHECKSUM: m_error = QStringLiteral("incorrect data check"); break;
        case ISAL_INVALID_WRAPPER: m_error = QStringLiteral("incorrect header check"); break;
        default: m_error = QStringLiteral("invalid compressed data (%1)").arg(rc); break;
        }
        return Status::Failed;
    }
    return s.block_state == ISAL_BLOCK_FINISH ? Status::End : Status::More;
}

#else

struct VdInflater::Stream
{
    // Zeroed because inflateInit2 reads the allocator and input fields; null allocators select
    // zlib's own.
    z_stream state {};
    bool initialised = false;
};

VdInflater::VdInflater()
    : m_stream(std::make_unique<Stream>())
{
    // 16 + MAX_WBITS: gzip wrapper only; header and trailer are checked.
    m_stream->initialised = inflateInit2(&m_stream->state, 16 + MAX_WBITS) == Z_OK;
    if (!m_stream->initialised)
        m_error = QStringLiteral("inflateInit2 failed");
}

VdInflater::~VdInflater()
{
    if (m_stream->initialised)
        inflateEnd(&m_stream->state);
}

const char* VdInflater::engine()
{
    return "zlib";
}

VdInflater::Status VdInflater::step(const char* input, quint32 inputLength, char* output, quint32 capacity,
                                    quint32& remainingIn, quint32& remainingOut)
{
    z_stream& s = m_stream->state;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
    s.avail_in = inputLength;
    s.next_out = reinterpret_cast<Bytef*>(output);
    s.avail_out = capacity;
    const int rc = ::inflate(&s, Z_NO_FLUSH);
    remainingIn = s.avail_in;
    remainingOut = s.avail_out;
    if (rc == Z_STREAM_END)
        return Status::End;
    // Z_BUF_ERROR means no progress was possible. With the input used up that is a request for
    // more, so a truncated member keeps returning More and the caller must notice that its input
    // has ended.
    if (rc == Z_OK || (rc == Z_BUF_ERROR && s.avail_in == 0))
        return Status::More;
    m_error = QString::fromLatin1(s.msg ? s.msg : "inflate failed");
    return Status::Failed;
}

#endif

VdInflater::Status VdInflater::inflate(const char*& input, qint64& inputLength, char* output, qint64 capacity,
                                       qint64& produced)
{
    produced = 0;
    if (!m_stream->initialised)
        return Status::Failed;
    const quint32 givenIn = clamp32(inputLength);
    const quint32 givenOut = clamp32(capacity);
    quint32 remainingIn = givenIn;
    quint32 remainingOut = givenOut;
    const Status status = step(input, givenIn, output, givenOut, remainingIn, remainingOut);
    // With 1000 bytes given and 200 remaining, 800 were taken: the pointer moves by 800 and 200
    // stay in inputLength. This also runs after a failed step, so output written before the damage
    // is still counted.
    const qint64 taken = givenIn - remainingIn;
    input += taken;
    inputLength -= taken;
    produced = givenOut - remainingOut;
    return status;
}
