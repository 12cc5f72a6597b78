/*
 * Turns lines of comma-separated logs into ADIF records, and rewrites single dates. A header line
 * goes through headerNames (or wsjtLogHeader stands in for it), a data line through splitcsv, and
 * csvtoadif pairs the two lists by position. Both kinds of line share one splitter, so quoting and
 * width limits are the same for names and values. The date functions work on one value and are not
 * part of that path; nothing is kept between calls.
 */
#include "CsvText.h"
#include "TextHelpers.h"
#include "Utf8.h"

namespace csvtext {
namespace {
// Trims before cutting, so leading blanks don't use up the width.
QString cut(QStringView text)
{
    return text.trimmed().left(kMaxWidth).toString();
}

// Reads one value from `pos`; leaves `pos` on the comma after it (or the end).
QString readValue(QStringView line, qsizetype &pos)
{
    qsizetype p = pos;
    while (p < line.size() && line[p] == u' ')
        ++p;
    if (p < line.size() && line[p] == u'"') {
        QString value;
        ++p;
        // A quote left open takes the rest of the line, commas included. "" adds one quote and
        // reading goes on: "a ""b"", c" gives a "b", c.
        while (p < line.size()) {
            if (line[p] == u'"') {
                if (p + 1 < line.size() && line[p + 1] == u'"') {
                    value += u'"';
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            value += line[p++];
        }
        // Anything between the closing quote and the comma belongs to the value too.
        const qsizetype comma = line.indexOf(u',', p);
        const qsizetype end = comma < 0 ? line.size() : comma;
        value += line.mid(p, end - p);
        pos = end;
        return cut(value);
    }
    const qsizetype comma = line.indexOf(u',', p);
    const qsizetype end = comma < 0 ? line.size() : comma;
    pos = end;
    return cut(line.mid(p, end - p));
}

// A header name that is an ADIF field name: letters, digits and "_".
bool fieldName(const QString &name)
{
    // The name is written inside <tag:length>, so a ":" or ">" in it would break the record.
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

void appendField(std::string &out, std::string_view tag, const QString &value)
{
    const std::string data = utf8::fromQString(value);
    out += '<';
    out += tag;
    out += ':';
    // The length comes from utf8::charCount, not from data.size(), which would count bytes.
    out += std::to_string(utf8::charCount(data));
    out += '>';
    out += data;
    out += ' ';
}
} // namespace

Split splitcsv(QStringView line)
{
    Split split;
    qsizetype pos = 0;
    // A line ending in a comma yields a last empty value: "a," gives "a" and "". An empty line
    // gives one empty value.
    while (split.values.size() < kMaxValues - 1) {
        split.values << readValue(line, pos);
        if (pos >= line.size())
            return split;
        ++pos; // past the comma
    }
    // Fifty values taken: the rest of the line is the last one.
    split.tooMany = true;
    // Taken raw: quotes and commas in this remainder stay as they are.
    split.values << cut(line.mid(pos));
    return split;
}

QStringList headerNames(QStringView line)
{
    // Lower case matters, as csvtoadif compares names case-sensitively.
    return splitcsv(line.toString().toLower()).values;
}

QStringList wsjtLogHeader()
{
    return headerNames(u" qso_date, time_on, qso_date, time_off, call, gridsquare,FREQ, mode, rst_sent, rst_rcvd, tx_pwr, "
                       u"comment, name ");
}

std::string csvtoadif(const QStringList &header, const QStringList &values, QStringList *badFrequencies)
{
    std::string out;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString &name = header[i];
        // A column without an ADIF field name has no place in a record.
        if (!fieldName(name))
            continue;
        // A line shorter than the header gives empty fields; values beyond the header are dropped.
        QString value = i < values.size() ? values[i] : QString();
        // 2024-01-05 becomes 20240105; a date without separators passes unchanged.
        if (name.startsWith(u"qso_date") && (value.contains(u'/') || value.contains(u'-')))
            value = value.mid(0, 4) + value.mid(5, 2) + value.mid(8, 2);
        // Keeps hours and minutes only: 12:34:56 becomes 1234.
        if ((name.startsWith(u"time_on") || name.startsWith(u"time_off")) && value.contains(u':'))
            value = value.mid(0, 2) + value.mid(3, 2);
        const std::string tag = name.toStdString();
        appendField(out, tag, value);
        if (name.startsWith(u"freq")) {
            bool ok = false;
            const double mhz = value.toDouble(&ok);
            if (ok)
                appendField(out, "band", bandfromfreq(mhz));
            else if (badFrequencies)
                *badFrequencies << value;
        }
    }
    out += "<EOR>";
    return out;
}

QString csvdate(QStringView value)
{
    // Searching from 5 skips the dash after the year and finds the one that ends the month.
    const qsizetype dash = value.indexOf(u'-', 5);
    const QStringView month = value.mid(5, dash < 0 ? -1 : dash - 5);
    QString date;
    if (alldigits(month)) {
        date = value.left(5).toString() + month.toString() + value.mid(7, 3).toString();
    } else {
        static const QString kMonths = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
        const qsizetype at = month.size() == 3 ? kMonths.indexOf(month) : -1;
        // Only multiples of 3 start a month name: "Mar" is at 6, giving 6 / 3 + 1 = 3, while "anF"
        // at 1 is refused.
        if (at < 0 || at % 3 != 0)
            return {};
        date = value.left(5).toString() + QString::number(at / 3 + 1).rightJustified(2, u'0')
               + value.mid(8, 3).toString();
    }
    date.replace(u'-', u'/');
    return date;
}

bool csvdatenumeric(QStringView value)
{
    const qsizetype dash = value.indexOf(u'-');
    // Makes sure both characters after the dash exist before they are read.
    if (dash < 0 || dash + 2 >= value.size())
        return false;
    return value[dash + 1].isDigit() && value[dash + 2].isDigit();
}

} // namespace csvtext
