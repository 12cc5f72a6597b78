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

// The message after the two calls: a part after its first word (a
// DXpedition's second report, a decoder's "a1" mark) is cut to the first
// four characters.
void takeRest(std::string_view rest, AllTxtLine &out)
{
    if (rest.find_first_of(" \t") != std::string_view::npos)
        rest = trim(rest.substr(0, 4));
    out.rest.assign(rest);
}

// A decode or transmission line in the station program's own layout:
// date-time, dial frequency, "Rx"/"Tx", mode, report, DT, audio, message.
int parseWsjtxLine(std::string_view line, AllTxtLine &out)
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
    takeRest(rest, out);
    return 0;
}

bool isInteger(std::string_view s)
{
    if (!s.empty() && (s.front() == '-' || s.front() == '+'))
        s.remove_prefix(1);
    return allDigits(s);
}

bool isDecimal(std::string_view s)
{
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos)
        return allDigits(s);
    return allDigits(s.substr(0, point)) && (point + 1 == s.size() || allDigits(s.substr(point + 1)));
}

// JTDX ends a decode with a mark in a column of its own: a hint ("*", "^",
// the degree sign), a doubtful decode ("?"), a non-standard message ("," or
// ".") or a DXpedition message ("1").
std::string_view withoutDecodeMark(std::string_view rest)
{
    const std::size_t blank = rest.find_last_of(" \t");
    const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    const std::string_view last = rest.substr(start);
    const bool mark = last == "\xC2\xB0" || last == "\xB0"
                      || (last.size() == 1 && std::string_view("*^?,.1").find(last[0]) != std::string_view::npos);
    return mark ? trim(rest.substr(0, start)) : rest;
}

// JTDX's own transmission:
//   20231015_094600.012(0)  Transmitting 14.074 MHz  FT8:  K1XYZ Q7ABC RR73
// "Retransmitting" after a change of message; with its debug option the
// program's name and version stand before the word.
int parseJtdxTransmission(std::string_view rest, AllTxtLine &out)
{
    std::string_view freq, unit, mode;
    if (!take(rest, freq) || !isDecimal(freq))
        return 2;
    if (!take(rest, unit) || unit != "MHz")
        return 3;
    if (!take(rest, mode) || mode.size() < 2 || mode.back() != ':')
        return 4;
    std::string_view call1, call2;
    if (!take(rest, call1))
        return 8;
    if (!take(rest, call2))
        return 9;
    rest = trim(rest);
    if (rest.empty())
        return 10;
    out.freq.assign(freq);
    out.direction = "Tx";
    out.mode.assign(mode.substr(0, mode.size() - 1));
    out.report.clear();
    out.dt.clear();
    out.audio.clear();
    out.call1 = withoutBrackets(call1);
    out.call2 = withoutBrackets(call2);
    takeRest(rest, out);
    return 0;
}

// A JTDX decode: the date, then the decoder's own line (time, report, DT,
// audio offset, mode mark, message). It names no dial frequency.
//   20231015_094545 -11  0.2 1234 ~  Q7ABC K1XYZ R-10          *
int parseJtdxDecode(std::string_view rest, AllTxtLine &out)
{
    std::array<std::string_view, 6> f; // report, DT, audio, mark, call1, call2
    for (int i = 0; i < 6; ++i)
        if (!take(rest, f[std::size_t(i)]))
            return i + 5;
    if (!isInteger(f[0]))
        return 5;
    if (!isDecimal(f[1]))
        return 6;
    if (!allDigits(f[2]))
        return 7;
    const char mark = f[3].size() == 1 ? f[3][0] : 'A';
    if ((mark >= '0' && mark <= '9') || (mark >= 'A' && mark <= 'Z') || (mark >= 'a' && mark <= 'z'))
        return 4;
    rest = withoutDecodeMark(trim(rest));
    if (rest.empty())
        return 10;
    out.freq.clear();
    out.direction = "Rx";
    // "~" marks FT8; the rarer modes keep their mark, which no step reads.
    out.mode.assign(f[3] == "~" ? std::string_view("FT8") : f[3]);
    out.report.assign(f[0]);
    out.dt.assign(f[1]);
    out.audio.assign(f[2]);
    out.call1 = withoutBrackets(f[4]);
    out.call2 = withoutBrackets(f[5]);
    takeRest(rest, out);
    return 0;
}

// JTDX's layout, told by its words rather than by position; 0 when the line
// is none of its decodes and transmissions.
int parseJtdxLine(std::string_view line, AllTxtLine &out)
{
    std::string_view rest = line, stamp;
    if (!take(rest, stamp) || !takeDateTime(stamp, out))
        return 1;
    for (std::string_view word : {std::string_view(" Transmitting "), std::string_view(" Retransmitting ")}) {
        const std::size_t at = rest.find(word);
        if (at != std::string_view::npos)
            return parseJtdxTransmission(rest.substr(at + word.size()), out);
    }
    return parseJtdxDecode(rest, out);
}
} // namespace

int parseLine(std::string_view line, AllTxtLine &out)
{
    const int failed = parseWsjtxLine(line, out);
    if (failed == 0)
        return 0;
    AllTxtLine jtdx;
    if (parseJtdxLine(line, jtdx) != 0)
        return failed;
    out = std::move(jtdx);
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
