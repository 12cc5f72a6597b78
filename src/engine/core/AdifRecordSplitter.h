#pragma once
#include <string_view>

// Cuts the text of an ADIF file into records. The header ends with "<EOH>";
// a file that starts with "<" has no header. Each record ends with its "<EOR>"
// tag (any letter case); text after the last "<EOR>" that is not blank is one
// more record.
class AdifRecordSplitter
{
public:
    enum class Header { Found, None, Missing };
    explicit AdifRecordSplitter(std::string_view text);

    // Missing: the text is neither headed nor starts with a field; no records.
    Header header() const { return m_header; }
    bool next(std::string_view &record);
    std::size_t position() const { return m_pos; }
    std::size_t size() const { return m_text.size(); }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    Header m_header = Header::Missing;
};

bool isBlank(std::string_view text);
