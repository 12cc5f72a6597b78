/*
 * Gives the title and default pixel width of a log column by its index, with a plain fallback for
 * an index out of range.
 */
#include "LogColumns.h"

namespace logcols {
namespace {
struct Column
{
    const char *title;
    int width;
};
// Entries must keep the order of the col constants: entry 8 is "Grid" because colgrid is 8. A
// missing entry would leave a null title at the end.
constexpr Column kColumns[kColumnCount] = {
    {"Date", 62},     {"Time", 29},     {"Call", 70},   {"Band", 40},     {"Rx", 24},
    {"Tx", 24},       {"Mode", 45},     {"Power", 40},  {"Grid", 55},     {"Name", 55},
    {"QTH", 90},      {"Comments", 200}, {"IOTA", 55},  {"R", 16},        {"S", 16},
    {"Submode", 60},  {"Freq", 60},     {"My call", 70}, {"Sat name", 60}, {"My grid", 55},
    {"C rx", 45},     {"C tx", 45},     {"State", 30},  {"SIG", 55},      {"SIG info", 90},
    {"Date off", -1}, {"Time off", -1}, {"DB", -1},
};
} // namespace

QString title(int column)
{
    return (column >= 0 && column < kColumnCount) ? QString::fromLatin1(kColumns[column].title) : QString();
}

int defaultWidth(int column)
{
    return (column >= 0 && column < kColumnCount) ? kColumns[column].width : -1;
}
} // namespace logcols
