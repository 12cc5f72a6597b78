/*
 * Finds where ADIF records start by searching a text, window by window, for the end-of-header
 * marker. The string version wraps its text in a TextBlocks and runs the same search. The first
 * byte that is not blank is noted on the way and decides the answer only when no marker turns up.
 */
#include "AdifBody.h"
#include "AdifScanner.h"
#include "TextBlocks.h"

namespace {
constexpr std::string_view kBlanks = " \t\r\n\f\v";
constexpr std::string_view kEndOfHeader = "<EOH>";
} // namespace

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

AdifBody findAdifBody(std::string_view text)
{
    TextBlocks whole(text);
    return findAdifBody(whole);
}

AdifBody findAdifBody(TextBlocks &text)
{
    std::size_t first = std::string_view::npos;
    char firstChar = 0;
    std::size_t offset = 0;
    for (;;) {
        const std::string_view window = text.from(offset, kEndOfHeader.size());
        if (first == std::string_view::npos) {
            const std::size_t used = window.find_first_not_of(kBlanks);
            if (used != std::string_view::npos) {
                first = offset + used;
                firstChar = window[used];
            }
        }
        const std::size_t eoh = adif::findUpper(window, kEndOfHeader);
        if (eoh != std::string_view::npos)
            return {AdifBody::Header::Found, offset + eoh + kEndOfHeader.size(), false};
        if (text.reachesEnd(offset, window))
            break;
        // The next window starts early enough to find a tag cut by this one's end.
        offset += window.size() - (kEndOfHeader.size() - 1);
    }
    // Reached only when no window held the marker, so a tag after leading blanks, if there are
    // any, is itself the start of the records.
    if (first != std::string_view::npos && firstChar == '<')
        return {AdifBody::Header::None, first, false};
    return {AdifBody::Header::Missing, text.size(), first == std::string_view::npos};
}
