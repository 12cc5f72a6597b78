#include "AdifBody.h"
#include "AdifScanner.h"

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

AdifBody findAdifBody(std::string_view text)
{
    const std::size_t eoh = adif::findUpper(text, "<EOH>");
    if (eoh != std::string_view::npos)
        return {AdifBody::Header::Found, eoh + 5};
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first != std::string_view::npos && text[first] == '<')
        return {AdifBody::Header::None, first};
    return {AdifBody::Header::Missing, text.size()};
}
