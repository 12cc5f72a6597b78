#pragma once
#include <QString>
#include <QStringList>

// Comma-separated logs: one QSO a line, the first line (or a built-in list)
// naming the ADIF field of each column.
namespace csvtext {

inline constexpr int kMaxValues = 51;
inline constexpr int kMaxWidth = 30; // characters kept of a value or a header name

struct Split
{
    QStringList values;
    bool tooMany = false; // 50 commas reached: what follows is one last value
};

// The values of a line, each trimmed and cut to 30 characters. A value in
// double quotes keeps its commas, and "" inside it stands for one quote, as
// spreadsheets write them.
Split splitcsv(QStringView line);

// The header line's ADIF field names, lower case.
QStringList headerNames(QStringView line);
// The station program's plain-text log has no header line of its own.
QStringList wsjtLogHeader();

// One ADIF record from the header names and a line's values: dates and times
// to ADIF form, a band after each frequency. An unreadable frequency adds no
// band and is named in `badFrequencies`.
std::string csvtoadif(const QStringList &header, const QStringList &values, QStringList *badFrequencies = nullptr);

// A date written YYYY-MM-DD or YYYY-Mon-DD as YYYY/MM/DD; empty when the
// month is not known.
QString csvdate(QStringView value);
// Whether the two characters after the first "-" are digits (YYYY-MM-DD).
bool csvdatenumeric(QStringView value);

} // namespace csvtext
