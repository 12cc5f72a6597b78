#pragma once
#include <string_view>

// Walks the fields of ADIF text: "<NAME:LENGTH[:TYPE]>DATA" and bare tags
// such as "<EOR>". LENGTH counts characters; a byte sequence that is not
// valid UTF-8 counts as one character a byte, so Latin-1 text is read right too.
namespace adif {

struct Field
{
    std::string_view name; // as written in the text
    std::string_view data;
    std::string_view raw;  // the whole field, tag and data
    bool hasLength = false;
};

enum class Scan { Field, End, BadLength };

class Scanner
{
public:
    explicit Scanner(std::string_view text, std::size_t from = 0) : m_text(text), m_pos(from) {}
    Scan next(Field &field);
    std::size_t position() const { return m_pos; }
    void setPosition(std::size_t pos) { m_pos = pos; }

private:
    std::string_view m_text;
    std::size_t m_pos;
};

// Bytes taken by `chars` characters from the start of `s` (all of it when shorter).
std::size_t advanceChars(std::string_view s, std::size_t chars);
// Case-insensitive search for an ASCII needle given in upper case.
std::size_t findUpper(std::string_view hay, std::string_view needleUpper, std::size_t from = 0);

} // namespace adif
