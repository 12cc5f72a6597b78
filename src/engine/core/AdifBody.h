#pragma once
#include <string_view>

// Where the records of an ADIF file begin. The header ends with "<EOH>"; a
// file that starts with "<" has no header; anything else holds no records.
struct AdifBody
{
    enum class Header { Found, None, Missing };
    Header header = Header::Missing;
    std::size_t start = 0; // first byte after the header (the text's size when Missing)
};
AdifBody findAdifBody(std::string_view text);

bool isBlank(std::string_view text);
