/*
 * Converts paths between UTF-16 text and UTF-8 host names, one code point at a time, and swaps the
 * separators on the way. Malformed input does not fail in either direction: it becomes U+FFFD, so
 * such a name does not convert back to its original.
 */
#include "SyncHostPath.h"

namespace Sync {
namespace detail {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUtf16(String& out, char32_t c)
{
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // Code points above 0xFFFF need two units: 0x1F600 leaves 0xF600, whose upper bits 0x3D
        // and lower bits 0x200 give 0xD83D and 0xDE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

boost::filesystem::path to_host_path(const String& path)
{
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char32_t c = path[i];
        if (c == u'\\') {
            out += '/';
            continue;
        }
        // A high surrogate counts only with a low one right after it; 0xD83D and 0xDE00 join to
        // 0x1F600, and the second unit is skipped.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return boost::filesystem::path(out);
}

String from_host_path(const boost::filesystem::path& path)
{
    const std::string& in = path.native();
    String out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned char b = static_cast<unsigned char>(in[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            out += char16_t(kReplacement);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + k >= in.size() || (static_cast<unsigned char>(in[i + k]) & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
        }
        if (!valid) {
            // Just the lead byte is replaced, so the next byte is decoded afresh: 0xC3 0x41 gives
            // U+FFFD and then "A".
            out += char16_t(kReplacement);
            ++i;
            continue;
        }
        i += extra + 1;
        if (c == u'/')
            c = u'\\';
        // Three continuation bytes can carry values up to 0x1FFFFF, beyond what a surrogate pair
        // can express, hence the limit.
        appendUtf16(out, c > 0x10FFFF ? kReplacement : c);
    }
    return out;
}

} // namespace detail
} // namespace Sync
