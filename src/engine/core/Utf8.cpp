/*
 * Checks, converts and measures UTF-8 held as plain bytes. Input goes through normalise, which
 * keeps bytes that isValid accepts and hands the rest to fromLatin1, so its result is valid UTF-8
 * either way. prefixBytes and charCount rely on that: they look only at the top bits of each byte
 * and check nothing themselves.
 */
#include "Utf8.h"
#include <cstring>

namespace utf8 {

bool isValid(std::string_view s)
{
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    const auto *end = p + s.size();
    while (p < end) {
        // Fast path: runs of ASCII, 32 and then eight bytes at a time.
        while (end - p >= 32) {
            std::uint64_t w[4];
            // memcpy because p may stand at any address, where a direct 64-bit read would be
            // misaligned.
            std::memcpy(w, p, 32);
            if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) != 0)
                break;
            p += 32;
        }
        if (end - p >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            if ((chunk & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        std::uint32_t cp;
        // C0, C1 and F5 to FF can start no character and end in the last else, as does a stray
        // continuation byte.
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return false;
        // A character needs extra + 1 bytes; a text cut off inside one is invalid.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Refuses overlong forms (E0 80 80 would give 0), surrogates and values past the last code
        // point.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
}

std::string fromLatin1(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (unsigned char c : s) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else {
            // 0xE9 becomes C3 A9: the top two bits go into the first byte, the low six into the
            // second.
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string normalise(std::string_view s)
{
    return isValid(s) ? std::string(s) : fromLatin1(s);
}

std::size_t prefixBytes(std::string_view s, std::size_t chars)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && chars > 0) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        ++i;
        // Continuation bytes go with their lead byte, so the cut does not fall inside a character.
        if (c >= 0xC0)
            while (i < n && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
                ++i;
        --chars;
    }
    return i;
}

std::size_t charCount(std::string_view s)
{
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

std::string toUpperAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = upper(c);
    return out;
}

} // namespace utf8
