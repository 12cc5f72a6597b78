#pragma once
#include <string_view>

class TextBlocks;

// Where the records of an ADIF file begin. The header ends with "<EOH>"; a
// file that starts with "<" has no header; anything else holds no records.
struct AdifBody
{
    enum class Header { Found, None, Missing };
    Header header = Header::Missing;
    std::size_t start = 0; // first byte after the header (the text's size when Missing)
    bool blank = false;    // the text holds nothing but white space
};
AdifBody findAdifBody(std::string_view text);
// The same for a text read in blocks: the first "<EOH>" anywhere in it counts.
AdifBody findAdifBody(TextBlocks &text);

bool isBlank(std::string_view text);
