/*
 * Builds the ADIF text for one QSO and the header lines of a log file. The fixed fields are
 * written in a set order through pieceOf, or through piece where the value is first reshaped, and
 * both append to one growing string. The fields kept from reading follow, copied rather than
 * rebuilt, and the end tag comes last. Each piece begins with a blank, which separates it from
 * whatever stands before it.
 */
#include "AdifWriter.h"
#include "AdifScanner.h"
#include "Utf8.h"

#include <algorithm>

namespace {
// A field counts only when it holds more than a single blank.
bool hasValue(std::string_view v)
{
    return !v.empty() && v != " ";
}

// The length is a count of characters, not bytes, to agree with the scanner that reads it back:
// "Jörg" takes five bytes in UTF-8 and is written as " <name:4>Jörg". Empty values are not
// filtered here, so callers check first.
void piece(std::string &out, std::string_view tag, std::string_view value)
{
    out.push_back(' ');
    out.push_back('<');
    out.append(tag);
    out.push_back(':');
    out.append(std::to_string(utf8::charCount(value)));
    out.push_back('>');
    out.append(value);
}

void pieceOf(std::string &out, std::string_view tag, const QsoRecord &qso, QsoField f)
{
    if (hasValue(qso[f]))
        piece(out, tag, qso[f]);
}

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

// A time as it was kept: "0654" and "065455" are both ADIF times. Longer
// text is cut to six characters; a time shorter than four characters keeps
// its own length so the next field is not swallowed.
std::string_view timeText(std::string_view time)
{
    const std::size_t chars = utf8::charCount(time);
    // Five characters are cut to four, so "06545" becomes "0654": seconds are written whole or not
    // at all.
    return utf8::prefix(time, chars >= 6 ? 6 : std::min<std::size_t>(chars, 4));
}

// Turns the log's date form back into the ADIF one: "2024/03/15" becomes "20240315".
std::string withoutSlashes(std::string_view date)
{
    std::string s;
    s.reserve(date.size());
    for (char c : date)
        if (c != '/')
            s.push_back(c);
    return s;
}

// Each kept field again as " " + its text, exactly as it was read.
void appendExtras(std::string &out, std::string_view extras)
{
    adif::Scanner scanner(extras);
    adif::Field field;
    for (;;) {
        const adif::Scan s = scanner.next(field);
        if (s == adif::Scan::End)
            break;
        // The raw text is a view into extras, so the distance between the two pointers is the
        // field's offset.
        const std::size_t start = std::size_t(field.raw.data() - extras.data());
        std::size_t stop = start + field.raw.size();
        // With an unreadable length the scanner's raw text covers the tag alone. The text up to
        // the next "<" is taken as its data, and the scanner is moved there: "<FOO:x>abc <BAR:1>z"
        // gives "<FOO:x>abc" and then "<BAR:1>z".
        if (s == adif::Scan::BadLength) {
            stop = extras.find('<', scanner.position());
            if (stop == std::string_view::npos)
                stop = extras.size();
            scanner.setPosition(stop);
        }
        std::string_view text = extras.substr(start, stop - start);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
            text.remove_suffix(1);
        if (text.empty())
            continue;
        out.push_back(' ');
        out.append(text);
    }
}
} // namespace

std::vector<std::string> adifwriter::headerLines(std::string_view createdOn)
{
    std::vector<std::string> lines{std::string(kHeaderLine)};
    if (!createdOn.empty())
        lines.push_back("Created on " + std::string(createdOn));
    std::string fields;
    piece(fields, "adif_ver", kAdifVersion);
    piece(fields, "programid", TAV_PROGRAM_NAME);
    lines.push_back(fields.substr(1)); // without the blank that starts a piece
    lines.emplace_back(kEndOfHeader);
    return lines;
}

// A value of one blank still gives a field here; the stricter test of hasValue is left to the
// caller, as makeadifline does for the call.
std::string adiffield(std::string_view tag, std::string_view value)
{
    if (value.empty())
        return {};
    std::string out;
    piece(out, lowerAscii(tag), value);
    return out;
}

std::string makeadifline(const QsoRecord &qso, const AdifWriteOptions &options)
{
    std::string out;
    out.reserve(256 + qso.extras.size());
    if (hasValue(qso[QsoField::call]))
        out.append(adiffield("CALL", qso[QsoField::call]));
    pieceOf(out, "gridsquare", qso, QsoField::gridsquare);
    if (hasValue(qso[QsoField::qso_date]))
        piece(out, "qso_date", withoutSlashes(qso[QsoField::qso_date]));
    if (hasValue(qso[QsoField::time_on]))
        piece(out, "time_on", timeText(qso.timeToSave(QsoField::time_on)));
    pieceOf(out, "mode", qso, QsoField::mode);
    pieceOf(out, "submode", qso, QsoField::submode);
    // The log keeps a band as a bare number of metres, so "20" is written as "20M"; "0.7" is the
    // one value with a spelling of its own.
    if (hasValue(qso[QsoField::band])) {
        const std::string_view band = qso[QsoField::band];
        piece(out, "band", band == "0.7" ? std::string("70cM") : std::string(band) + 'M');
    }
    pieceOf(out, "FREQ", qso, QsoField::freq);
    pieceOf(out, "rst_sent", qso, QsoField::rst_sent);
    pieceOf(out, "rst_rcvd", qso, QsoField::rst_rcvd);
    pieceOf(out, "tx_pwr", qso, QsoField::tx_pwr);
    pieceOf(out, "name", qso, QsoField::name);
    pieceOf(out, "qth", qso, QsoField::qth);
    pieceOf(out, "comment", qso, QsoField::comment);
    pieceOf(out, "iota", qso, QsoField::iota);
    pieceOf(out, "qsl_sent", qso, QsoField::qsl_sent);
    pieceOf(out, "QSL_rcvd", qso, QsoField::qsl_rcvd);
    pieceOf(out, "station_callsign", qso, QsoField::station_callsign);
    pieceOf(out, "Sat_Name", qso, QsoField::sat_name);
    pieceOf(out, "srx", qso, QsoField::srx);
    pieceOf(out, "stx", qso, QsoField::stx);
    pieceOf(out, "state", qso, QsoField::state);
    pieceOf(out, "my_gridsquare", qso, QsoField::my_gridsquare);
    pieceOf(out, "SIG", qso, QsoField::sig);
    pieceOf(out, "SIG_INFO", qso, QsoField::sig_info);
    if (options.sigActive) {
        pieceOf(out, "MY_SIG", qso, QsoField::my_sig);
        pieceOf(out, "MY_SIG_INFO", qso, QsoField::my_sig_info);
    }
    if (hasValue(qso[QsoField::qso_date_off]))
        piece(out, "QSO_DATE_OFF", withoutSlashes(qso[QsoField::qso_date_off]));
    if (hasValue(qso[QsoField::time_off]))
        piece(out, "TIME_OFF", timeText(qso.timeToSave(QsoField::time_off)));
    pieceOf(out, "Operator", qso, QsoField::operator_);

    // Fields kept per record go back before the end of the record.
    if (!options.sigActive) {
        pieceOf(out, "MY_SIG", qso, QsoField::my_sig);
        pieceOf(out, "MY_SIG_INFO", qso, QsoField::my_sig_info);
    }
    appendExtras(out, qso.extras);

    // Extras alone are enough to make a record. With nothing written no end tag is added, so
    // callers can tell an empty record by its empty text.
    if (!out.empty())
        out.append(" <EOR>");
    return out;
}
