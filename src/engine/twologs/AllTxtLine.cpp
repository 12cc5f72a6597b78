#include "AllTxtLine.h"

#include <array>
#include <charconv>
#include <string>

namespace alltxt {
namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The text before the next blank; the remainder is trimmed for the next field.
bool take(std::string_view &rest, std::string_view &field)
{
    rest = trim(rest);
    std::size_t i = 0;
    while (i < rest.size() && !isBlank(rest[i]))
        ++i;
    if (i == 0 || i == rest.size())
        return false; // no field, or no blank after it
    field = rest.substr(0, i);
    rest.remove_prefix(i);
    return true;
}

bool allDigits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

std::string withoutBrackets(std::string_view call)
{
    if (call.size() >= 2 && call.front() == '<' && call.back() == '>')
        call = call.substr(1, call.size() - 2);
    return std::string(call);
}

// "YYMMDD_HHMMSS" (WSJT-X) or "YYYYMMDD_HHMMSS".
bool takeDateTime(std::string_view s, AllTxtLine &out)
{
    const std::size_t us = s.find('_');
    if (us == std::string_view::npos || (us != 6 && us != 8))
        return false;
    const std::string_view d = s.substr(0, us);
    const std::string_view t = s.substr(us + 1);
    if (!allDigits(d) || t.size() < 4 || !allDigits(t.substr(0, 4)))
        return false;
    const std::size_t y = us - 4; // start of MM
    out.date.assign(us == 6 ? "20" : "");
    out.date.append(d.substr(0, y));
    out.date += '/';
    out.date.append(d.substr(y, 2));
    out.date += '/';
    out.date.append(d.substr(y + 2, 2));
    out.time.assign(t.substr(0, 4));
    return true;
}
} // namespace

int parseLine(std::string_view line, AllTxtLine &out)
{
    std::string_view rest = line;
    std::array<std::string_view, 9> f;
    for (int i = 0; i < 9; ++i)
        if (!take(rest, f[std::size_t(i)]))
            return i + 1;
    rest = trim(rest);
    if (rest.empty())
        return 10;
    if (!takeDateTime(f[0], out))
        return 1;
    // Another program's layout would shift every field after this one.
    if (f[2] != "Rx" && f[2] != "Tx")
        return 3;
    out.freq.assign(f[1]);
    out.direction.assign(f[2]);
    out.mode.assign(f[3]);
    out.report.assign(f[4]);
    out.dt.assign(f[5]);
    out.audio.assign(f[6]);
    out.call1 = withoutBrackets(f[7]);
    out.call2 = withoutBrackets(f[8]);
    // A message part after the first word (a DXpedition's second report,
    // a decoder's "a1" mark) is cut to the first four characters.
    if (rest.find_first_of(" \t") != std::string_view::npos)
        rest = trim(rest.substr(0, 4));
    out.rest.assign(rest);
    return 0;
}

bool completesQso(const AllTxtLine &line, std::string_view mycall)
{
    if (mycall.empty() || line.direction != "Tx" || line.call2 != mycall)
        return false;
    std::string_view word = line.rest;
    const std::size_t blank = word.find(' ');
    if (blank != std::string_view::npos)
        word = word.substr(0, blank);
    return word == "RRR" || word == "RR73" || word == "73";
}

bool isGrid(std::string_view g)
{
    if (g.size() != 4 && g.size() != 6)
        return false;
    if (g == "RR73")
        return false;
    auto field = [](char c) { return (c >= 'A' && c <= 'R') || (c >= 'a' && c <= 'r'); };
    auto sub = [](char c) { return (c >= 'A' && c <= 'X') || (c >= 'a' && c <= 'x'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!field(g[0]) || !field(g[1]) || !digit(g[2]) || !digit(g[3]))
        return false;
    return g.size() == 4 || (sub(g[4]) && sub(g[5]));
}

bool isReport(std::string_view t)
{
    return t.size() >= 2 && (t[0] == '+' || t[0] == '-') && allDigits(t.substr(1));
}

bool bandFromFrequency(std::string_view freq, std::string &band)
{
    std::string text(freq.substr(0, 20));
    for (char &c : text)
        if (c == ',')
            c = '.';
    if (text.empty())
        return false;
    // Never the locale's separator: ALL.TXT is written with a point.
    double mhz = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), mhz);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    struct Range
    {
        double low, high;
        const char *band;
    };
    static constexpr Range kBands[] = {
        {1, 2, "160"},    {3, 4, "80"},   {5, 6, "60"},   {7, 8, "40"},   {10, 11, "30"},
        {14, 15, "20"},   {18, 20, "17"}, {21, 22, "15"}, {24, 25, "12"}, {28, 30, "10"},
        {40, 45, "8"},    {50, 56, "6"},  {70, 74, "4"},  {144, 148, "2"}, {420, 450, "70c"},
    };
    band = "???";
    for (const Range &r : kBands)
        if (mhz >= r.low && mhz < r.high)
            band = r.band;
    return true;
}

std::string adifBand(std::string_view band)
{
    if (band.empty() || band == "???")
        return {};
    std::string out(band);
    out += 'm';
    return out;
}

} // namespace alltxt
