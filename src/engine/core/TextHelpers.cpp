/*
 * Small helpers for the texts of a log: bands, call prefixes, wildcard patterns, times and dates.
 * Most work on their arguments alone; the UTC functions read the Clock passed to them, and
 * waitms() runs the application's event loop.
 */
#include "TextHelpers.h"
#include "support/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace {
// Holds low but not high, in MHz, with the band's label.
struct BandRange
{
    double low;
    double high;
    const char *band;
};

// 14.074 falls in 14 to 15 and gives "20"; a frequency between the ranges, such as 16, gives an
// empty text.
constexpr BandRange kBands[] = {
    {1, 2, "160"},   {3, 4, "80"},    {5, 6, "60"},   {7, 8, "40"},     {10, 11, "30"},
    {14, 15, "20"},  {18, 20, "17"},  {21, 22, "15"}, {24, 25, "12"},   {28, 30, "10"},
    {50, 56, "6"},   {70, 74, "4"},   {144, 148, "2"}, {420, 450, "70c"},
};

} // namespace

QString bandfromfreq(double mhz)
{
    for (const BandRange &r : kBands)
        if (mhz >= r.low && mhz < r.high)
            return QString::fromLatin1(r.band);
    return {};
}

// Takes the leading letters and the digits after them: "DL1ABC" gives "DL1". A call that starts
// with a digit may have digits, letters and digits: "9A1AA" gives "9A1". With star, "*" counts as
// both letter and digit. Lower-case letters do not count, so "dl1abc" gives nothing. The result is
// a view into the caller's text.
std::string_view determineprefixUtf8(std::string_view call, bool star)
{
    // Letters and digits are ASCII, so the bytes of UTF-8 text serve as well as characters.
    auto letter = [star](char c) { return (c >= 'A' && c <= 'Z') || (star && c == '*'); };
    auto digit = [star](char c) { return (c >= '0' && c <= '9') || (star && c == '*'); };
    while (!call.empty() && (call.front() == ' ' || call.front() == '\t'))
        call.remove_prefix(1);
    while (!call.empty() && (call.back() == ' ' || call.back() == '\t'))
        call.remove_suffix(1);
    if (call.empty())
        return {};
    const std::size_t slash = call.find('/');
    // The slash is kept on purpose: "F/DL1ABC" becomes "F/", long enough for the letter branch,
    // and gives "F", while "F" alone gives nothing.
    if (slash != std::string_view::npos)
        call = call.substr(0, slash + 1);

    std::size_t i = 0;
    const std::size_t n = call.size();
    if (letter(call[0]) && n > 1) {
        while (i < n && letter(call[i]))
            ++i;
        while (i < n && digit(call[i]))
            ++i;
    } else {
        while (i < n && digit(call[i]))
            ++i;
        // Never takes the last character as a letter: "9A" gives "9", but "9A/" gives "9A".
        while (i + 1 < n && letter(call[i]))
            ++i;
        while (i < n && digit(call[i]))
            ++i;
    }
    return call.substr(0, std::min<std::size_t>(i, 10));
}

QString determineprefix(QStringView call, bool star)
{
    // Must outlive p, which points into it.
    const QByteArray bytes = call.toUtf8();
    const std::string_view p = determineprefixUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size())), star);
    return QString::fromUtf8(p.data(), qsizetype(p.size()));
}

// A hyphen separates only when there is no slash: "DL1ABC-1/P" gives "DL1ABC-1".
QString beforeseparator(QStringView call)
{
    qsizetype p = call.indexOf(u'/');
    if (p < 0)
        p = call.indexOf(u'-');
    return (p < 0 ? call : call.left(p)).toString();
}

// Looks at the first 20 characters only.
bool hasdigit(QStringView text)
{
    for (QChar c : text.left(20))
        if (c.isDigit())
            return true;
    return false;
}

// True for an empty text, so callers that need a number must test for that themselves.
bool alldigits(QStringView text)
{
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

// "*" stands for exactly one character. "DL*" matches "DL1ABC" only with partial, which accepts
// agreement up to the end of the shorter text, whichever of the two that is. Blank patterns or
// calls match nothing.
bool wildmatch(QStringView pattern, QStringView call, bool partial)
{
    if (pattern.trimmed().isEmpty() || call.trimmed().isEmpty())
        return false;
    qsizetype i = 0;
    for (;; ++i) {
        const bool patternEnded = i >= pattern.size();
        const bool callEnded = i >= call.size();
        if (patternEnded || callEnded)
            return partial || pattern.size() == call.size();
        if (pattern[i] != u'*' && pattern[i] != call[i])
            return false;
    }
}

QString hhmmss(qint64 seconds)
{
    // Wraps into one day, negative values too: -1 becomes 86399 and shows as 23:59:59.
    const qint64 s = ((seconds % 86400) + 86400) % 86400;
    const int parts[3] = {int(s / 3600), int(s / 60 % 60), int(s % 60)};
    // Starts as eight colons; the digits overwrite all but positions 2 and 5.
    QString text(8, u':');
    for (int i = 0; i < 3; ++i) {
        text[i * 3] = QChar(u'0' + parts[i] / 10);
        text[i * 3 + 1] = QChar(u'0' + parts[i] % 10);
    }
    return text;
}

QString utctime(const Clock &clock) { return clock.nowUtc().toString(QStringLiteral("HH:mm:ss")); }
QString utchhmm(const Clock &clock) { return clock.nowUtc().toString(QStringLiteral("HHmm")); }

QString utcdate(const Clock &clock, QChar sep)
{
    const QDate d = clock.nowUtc().date();
    return QString::number(d.year()).rightJustified(4, u'0') + sep + QString::number(d.month()).rightJustified(2, u'0') +
           sep + QString::number(d.day()).rightJustified(2, u'0');
}

// Events are handled during the wait, so slots and timers may run, and change state, before this
// returns.
void waitms(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMax<qint64>(1, deadline.remainingTime())));
        if (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents,
                                            int(qMin<qint64>(10, qMax<qint64>(1, deadline.remainingTime()))));
    }
}

QString bandToAdif(QStringView band)
{
    if (band == u"0.7")
        return QStringLiteral("70cM");
    return band.toString() + u'M';
}

// Drops the first "M" and the first "m": "20M" gives "20" and "70cm" gives "70c". A band "0.7"
// sent through bandToAdif() therefore comes back as "70c", the label kBands uses.
QString bandFromAdif(QStringView adifBand)
{
    QString b = adifBand.toString();
    qsizetype p = b.indexOf(u'M');
    if (p >= 0)
        b.remove(p, 1);
    p = b.indexOf(u'm');
    if (p >= 0)
        b.remove(p, 1);
    return b;
}
