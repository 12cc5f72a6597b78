#include "AdifScanner.h"
#include "Utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace adif {

static_assert(std::endian::native == std::endian::little, "the word scans read bytes low first");

namespace {
// Length of a valid UTF-8 sequence starting at s[i], or 1 when there is none.
std::size_t sequenceLength(std::string_view s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len;
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3;
    else if (c >= 0xF0 && c <= 0xF4) len = 4;
    else return 1;
    if (i + len > s.size())
        return 1;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return len;
}

// Bytes of a word that equal `b` show as their top bit; the lowest one
// shown is always right (higher ones may be false after a match).
inline std::uint64_t bytesEqual(std::uint64_t w, unsigned char b)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const std::uint64_t x = w ^ (ones * b);
    return (x - ones) & ~x & highs;
}

// The first "<", ">" or ":" at or after `i`, or `n`; sixteen or eight
// bytes at a time.
inline std::size_t nextTagByte(const char *text, std::size_t i, std::size_t n)
{
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')), _mm_cmpeq_epi8(v, _mm_set1_epi8('>'))),
                                          _mm_cmpeq_epi8(v, _mm_set1_epi8(':')));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(hits)))
            return i + std::size_t(__builtin_ctz(mask));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text + i, 8);
        const std::uint64_t hits = bytesEqual(w, '<') | bytesEqual(w, '>') | bytesEqual(w, ':');
        if (hits)
            return i + std::size_t(__builtin_ctzll(hits) / 8);
    }
    for (; i < n; ++i)
        if (text[i] == '<' || text[i] == '>' || text[i] == ':')
            return i;
    return n;
}

// `readable` bytes may be read from `p` on (at least `n`).
bool isAscii(const char *p, std::size_t n, std::size_t readable)
{
#if defined(__SSE2__)
    if (n <= 16 && readable >= 16) {
        const unsigned high = unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))));
        return (high & ((1u << n) - 1)) == 0;
    }
#else
    (void)readable;
#endif
    std::uint64_t bits = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        bits |= w;
    }
    for (; n > 0; ++p, --n)
        bits |= static_cast<unsigned char>(*p);
    return (bits & 0x8080808080808080ull) == 0;
}

bool parseLength(std::string_view text, std::size_t &value)
{
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    if (b == e || e - b > 9)
        return false;
    std::size_t v = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + std::size_t(text[i] - '0');
    }
    value = v;
    return true;
}
} // namespace

std::size_t advanceChars(std::string_view s, std::size_t chars)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && chars > 0) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            // Runs of ASCII are the common case.
            const std::size_t stop = std::min(n, i + chars);
            std::size_t j = i;
            while (j < stop && static_cast<unsigned char>(s[j]) < 0x80)
                ++j;
            chars -= j - i;
            i = j;
            continue;
        }
        i += sequenceLength(s, i);
        --chars;
    }
    return i;
}

std::size_t findUpper(std::string_view hay, std::string_view needle, std::size_t from)
{
    if (needle.empty() || hay.size() < needle.size())
        return std::string_view::npos;
    const char first = needle[0];
    const char firstLower = (first >= 'A' && first <= 'Z') ? char(first + 32) : first;
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
        const char c = hay[i];
        if (c != first && c != firstLower)
            continue;
        if (utf8::equalsIgnoreCase(hay.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}

Scan Scanner::next(Field &field)
{
    const std::size_t n = m_text.size();
    const char *text = m_text.data();
    if (m_pos >= n)
        return Scan::End;
    // Fields are mostly a blank or a line end apart: a few bytes are looked
    // at before memchr is asked.
    std::size_t open = m_pos;
    const std::size_t near = std::min(n, open + 4);
    while (open < near && text[open] != '<')
        ++open;
    if (open == near) {
        const void *lt = open < n ? std::memchr(text + open, '<', n - open) : nullptr;
        if (!lt) {
            m_pos = n;
            return Scan::End;
        }
        open = std::size_t(static_cast<const char *>(lt) - text);
    }
    // One pass over the tag to its ">": a stray "<" in free text between
    // fields moves the tag's start to the last "<"; the first ":" after that
    // ends the name, a second one ends the length ("<QSO_DATE:8:D>").
    constexpr std::size_t none = std::string_view::npos;
    std::size_t colon = none, typeColon = none;
    std::size_t close = open + 1;
    for (;; ++close) {
        close = nextTagByte(text, close, n);
        if (close == n)
            break;
        const char c = text[close];
        if (c == '>')
            break;
        if (c == '<') {
            open = close;
            colon = typeColon = none;
        } else if (colon == none) {
            colon = close;
        } else if (typeColon == none) {
            typeColon = close;
        }
    }
    if (close == n) {
        m_pos = n;
        return Scan::End;
    }
    field = Field{};
    if (colon == none) {
        field.name = std::string_view(text + open + 1, close - open - 1);
        field.raw = std::string_view(text + open, close - open + 1);
        m_pos = close + 1;
        return Scan::Field;
    }
    field.name = std::string_view(text + open + 1, colon - open - 1);
    field.hasLength = true;
    const std::size_t lengthEnd = typeColon == none ? close : typeColon;
    std::size_t length = 0;
    if (!parseLength(std::string_view(text + colon + 1, lengthEnd - colon - 1), length)) {
        field.raw = std::string_view(text + open, close - open + 1);
        m_pos = close + 1;
        return Scan::BadLength;
    }
    const std::size_t dataStart = close + 1;
    std::size_t dataBytes = length;
    // Data is mostly ASCII: then its characters are its bytes.
    if (length > n - dataStart || !isAscii(text + dataStart, length, n - dataStart))
        dataBytes = advanceChars(m_text.substr(dataStart), length);
    field.data = std::string_view(text + dataStart, dataBytes);
    field.raw = std::string_view(text + open, dataStart + dataBytes - open);
    m_pos = dataStart + dataBytes;
    return Scan::Field;
}

} // namespace adif
