#pragma once
#include <QString>

// Column layout shared by every table of QSO rows (log, search results,
// second log, the two-log tables). Code addresses columns through these
// names, never by bare numbers.
namespace logcols {
constexpr int coldate = 0;
constexpr int coltime = 1;
constexpr int colcall = 2;
constexpr int colband = 3;
constexpr int colrx = 4;
constexpr int coltx = 5;
constexpr int colmode = 6;
constexpr int colpower = 7;
constexpr int colgrid = 8;
constexpr int colname = 9;
constexpr int colqth = 10;
constexpr int colcomments = 11;
constexpr int coliota = 12;
constexpr int colqslrx = 13; // "R"
constexpr int colqsltx = 14; // "S"
constexpr int colsubmode = 15;
constexpr int colfreq = 16;
constexpr int colmycall = 17;
constexpr int colsatname = 18;
constexpr int colmygrid = 19;
constexpr int colcrx = 20;
constexpr int colctx = 21;
constexpr int colstate = 22;
constexpr int colsig = 23;
constexpr int colsiginfo = 24;
constexpr int coldateoff = 25;
constexpr int coltimeoff = 26;
constexpr int coldb = 27; // deletion marker "D"

constexpr int kColumnCount = 28;

QString title(int column);
// Default pixel width; -1 for the columns hidden by default.
int defaultWidth(int column);
} // namespace logcols
