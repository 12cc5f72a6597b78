#pragma once
#include <QString>
#include <string>
#include <string_view>

// Text in the log store is UTF-8. Input from files and the station programs is
// UTF-8 when it is valid UTF-8 and Latin-1 otherwise; lengths count characters.
namespace utf8 {

bool isValid(std::string_view bytes);
// Latin-1 bytes as UTF-8.
std::string fromLatin1(std::string_view bytes);
// The bytes as UTF-8 text: unchanged when valid, else read as Latin-1.
std::string normalise(std::string_view bytes);

// Number of bytes taken by the first `chars` characters (all when shorter).
std::size_t prefixBytes(std::string_view s, std::size_t chars);
inline std::string_view prefix(std::string_view s, std::size_t chars) { return s.substr(0, prefixBytes(s, chars)); }
std::size_t charCount(std::string_view s);

inline QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string fromQString(QStringView s) { const QByteArray b = s.toUtf8(); return std::string(b.constData(), std::size_t(b.size())); }

// A short text as UTF-8 for a look-up, without a heap copy when it is ASCII
// (calls, grids, bands, modes). Lives as long as the expression that made it.
class LookupKey
{
public:
    explicit LookupKey(QStringView s)
    {
        if (s.size() <= qsizetype(sizeof m_inline)) {
            std::size_t n = 0;
            for (const QChar c : s) {
                if (c.unicode() >= 0x80)
                    break;
                m_inline[n++] = char(c.unicode());
            }
            if (n == std::size_t(s.size())) {
                m_view = std::string_view(m_inline, n);
                return;
            }
        }
        m_heap = fromQString(s);
        m_view = m_heap;
    }
    LookupKey(const LookupKey &) = delete;
    LookupKey &operator=(const LookupKey &) = delete;
    operator std::string_view() const { return m_view; }

private:
    char m_inline[32];
    std::string m_heap;
    std::string_view m_view;
};

// ASCII-only upper-casing, as ADIF tag names are compared.
inline char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string toUpperAscii(std::string_view s);

} // namespace utf8
