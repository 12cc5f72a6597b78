#include "AdifScanner.h"
#include "Utf8.h"

#include <cstring>

namespace adif {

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
    const void *lt = std::memchr(text + m_pos, '<', n - m_pos);
    if (!lt) {
        m_pos = n;
        return Scan::End;
    }
    std::size_t open = std::size_t(static_cast<const char *>(lt) - text);
    const void *gt = std::memchr(text + open + 1, '>', n - open - 1);
    if (!gt) {
        m_pos = n;
        return Scan::End;
    }
    const std::size_t close = std::size_t(static_cast<const char *>(gt) - text);
    // A stray "<" in free text between fields: the tag starts at the last "<".
    while (const void *again = std::memchr(text + open + 1, '<', close - open - 1))
        open = std::size_t(static_cast<const char *>(again) - text);
    const void *colonAt = std::memchr(text + open + 1, ':', close - open - 1);
    const std::size_t colon =
        colonAt ? std::size_t(static_cast<const char *>(colonAt) - text) : std::string_view::npos;
    field = Field{};
    if (colon == std::string_view::npos) {
        field.name = m_text.substr(open + 1, close - open - 1);
        field.raw = m_text.substr(open, close - open + 1);
        m_pos = close + 1;
        return Scan::Field;
    }
    field.name = m_text.substr(open + 1, colon - open - 1);
    field.hasLength = true;
    std::string_view lengthText = m_text.substr(colon + 1, close - colon - 1);
    const std::size_t typeColon = lengthText.find(':'); // "<QSO_DATE:8:D>"
    if (typeColon != std::string_view::npos)
        lengthText = lengthText.substr(0, typeColon);
    std::size_t length = 0;
    if (!parseLength(lengthText, length)) {
        field.raw = m_text.substr(open, close - open + 1);
        m_pos = close + 1;
        return Scan::BadLength;
    }
    const std::size_t dataStart = close + 1;
    const std::size_t dataBytes = advanceChars(m_text.substr(dataStart), length);
    field.data = m_text.substr(dataStart, dataBytes);
    field.raw = m_text.substr(open, dataStart + dataBytes - open);
    m_pos = dataStart + dataBytes;
    return Scan::Field;
}

} // namespace adif
