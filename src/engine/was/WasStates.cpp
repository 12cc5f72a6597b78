/*
 * Holds the fixed tables of the award and turns the text of a grid cell into a Mark and back. Each
 * table is a function-local static, built on the first call and handed out by const reference. The
 * position of a code in the state table is its number, so the order of that table is data, not a
 * matter of taste.
 */
#include "WasStates.h"

namespace was {

const QStringList &stateCodes()
{
    // The codes run through the call areas in the order of callAreas(), W1 to W9 and then W0.
    // Moving or inserting one shifts the number of those behind it, and with it their grid rows.
    static const QStringList codes = {
        u"CT"_qs, u"MA"_qs, u"ME"_qs, u"NH"_qs, u"RI"_qs, u"VT"_qs, u"NJ"_qs, u"NY"_qs, u"DE"_qs, u"MD"_qs,
        u"PA"_qs, u"AL"_qs, u"FL"_qs, u"GA"_qs, u"KY"_qs, u"NC"_qs, u"SC"_qs, u"TN"_qs, u"VA"_qs, u"AR"_qs,
        u"LA"_qs, u"MS"_qs, u"NM"_qs, u"OK"_qs, u"TX"_qs, u"CA"_qs, u"HI"_qs, u"AK"_qs, u"AZ"_qs, u"ID"_qs,
        u"MT"_qs, u"NV"_qs, u"OR"_qs, u"UT"_qs, u"WA"_qs, u"WY"_qs, u"MI"_qs, u"OH"_qs, u"WV"_qs, u"IL"_qs,
        u"IN"_qs, u"WI"_qs, u"CO"_qs, u"IA"_qs, u"KS"_qs, u"MN"_qs, u"MO"_qs, u"NE"_qs, u"ND"_qs, u"SD"_qs};
    return codes;
}

int stateNumber(QStringView code)
{
    // The match is exact and case-sensitive: "CT" at index 0 gives 1, "SD" at index 49 gives 50,
    // while "ct" or " CT" gives 0.
    const qsizetype i = stateCodes().indexOf(code);
    return i < 0 ? 0 : int(i) + 1;
}

const std::array<CallArea, kAreaCount> &callAreas()
{
    static const std::array<CallArea, kAreaCount> areas = {{
        {"W1", {u"CT"_qs, u"MA"_qs, u"ME"_qs, u"NH"_qs, u"RI"_qs, u"VT"_qs}},
        {"W2", {u"NJ"_qs, u"NY"_qs}},
        {"W3", {u"DE"_qs, u"MD"_qs, u"PA"_qs}},
        {"W4", {u"AL"_qs, u"FL"_qs, u"GA"_qs, u"KY"_qs, u"NC"_qs, u"SC"_qs, u"TN"_qs, u"VA"_qs}},
        {"W5", {u"AR"_qs, u"LA"_qs, u"MS"_qs, u"NM"_qs, u"OK"_qs, u"TX"_qs}},
        {"W6", {u"CA"_qs, u"HI"_qs}},
        {"W7", {u"AK"_qs, u"AZ"_qs, u"ID"_qs, u"MT"_qs, u"NV"_qs, u"OR"_qs, u"UT"_qs, u"WA"_qs, u"WY"_qs}},
        {"W8", {u"MI"_qs, u"OH"_qs, u"WV"_qs}},
        {"W9", {u"IL"_qs, u"IN"_qs, u"WI"_qs}},
        {"W0", {u"CO"_qs, u"IA"_qs, u"KS"_qs, u"MN"_qs, u"MO"_qs, u"NE"_qs, u"ND"_qs, u"SD"_qs}},
    }};
    return areas;
}

Mark markOf(QStringView cell)
{
    // Blanks around the mark are dropped but case counts: " Q " reads as confirmed, "q" as needed.
    const QStringView m = cell.trimmed();
    if (m == u"H")
        return Mark::Heard;
    if (m == u"W")
        return Mark::Worked;
    if (m == u"Q")
        return Mark::Qsled;
    return Mark::Needed;
}

QString markText(Mark mark)
{
    switch (mark) {
    case Mark::Heard:
        return u"H"_qs;
    case Mark::Worked:
        return u"W"_qs;
    case Mark::Qsled:
        return u"Q"_qs;
    case Mark::Needed:
        break;
    }
    return {};
}

bool isForeignText(QStringView cell)
{
    const QStringView m = cell.trimmed();
    // A blank cell and an unknown text both read as Needed, so emptiness has to be tested apart:
    // "X" is foreign, "" and "W" are not.
    return !m.isEmpty() && markOf(m) == Mark::Needed;
}

const QStringList &defaultBands()
{
    static const QStringList bands = {u"2"_qs,  u"6"_qs,  u"10"_qs, u"12"_qs, u"15"_qs, u"17"_qs,
                                      u"20"_qs, u"30"_qs, u"40"_qs, u"80"_qs, u"160"_qs};
    return bands;
}

const QStringList &gridBands()
{
    static const QStringList bands = {u"160"_qs, u"80"_qs, u"40"_qs, u"30"_qs, u"20"_qs, u"17"_qs,
                                      u"15"_qs,  u"12"_qs, u"10"_qs, u"6"_qs,  u"2"_qs};
    return bands;
}

bool isQslReceived(QStringView letter)
{
    static const QString routes = u"YEBMPDH"_qs;
    // The size is tested first because front() needs a character; it also keeps a longer text such
    // as "YES" from passing on its first letter.
    const QStringView l = letter.trimmed();
    return l.size() == 1 && routes.contains(l.front());
}

} // namespace was
