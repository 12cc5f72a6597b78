#pragma once
#include <QString>
#include <string_view>
#include <vector>

class LogTable;

// Sorting a table of QSO rows by one column. A row's sort text is its cell
// in the column, "@", then all its cells joined by line breaks; texts compare
// case-insensitively, symbols before digits before letters, so "10" comes
// before "160", "2" and "20", and equal keys fall back to the whole row, Date
// and Time first. Rows are compared in place: no sort text is ever built.
namespace logsort {

// Weight of one byte in the collation; 0 is kept for "end of text".
int collationWeight(unsigned char c);
// Compares two texts by the collation: < 0, 0 or > 0.
int compareText(std::string_view a, std::string_view b);

// Old row numbers of rows 1..lastRow in sorted order (equal texts keep their order).
std::vector<int> sortOrder(const LogTable &grid, int column, int lastRow);
// Sorts rows 1..lastRow (all rows after the titles when lastRow < 0).
void sortgrid(LogTable &grid, int column, int lastRow = -1);

// The column a title names ("Call", "Date", ...; any letter case); -1 when none.
int columnForTitle(const QString &title);

} // namespace logsort
