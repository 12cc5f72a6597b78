#pragma once
#include "core/LogColumns.h"
#include "core/LogTable.h"

#include <QString>
#include <string_view>

// The one-letter mark of a two-log row, kept in the last column ("DB").
enum class RowMark { None, Deleted, Found, Wwff };

namespace rowmarks {
inline std::string_view text(RowMark mark)
{
    switch (mark) {
    case RowMark::Deleted: return "D";
    case RowMark::Found: return "F";
    case RowMark::Wwff: return "W";
    case RowMark::None: break;
    }
    return {};
}

inline RowMark of(const LogTable &table, int row)
{
    const std::string_view cell = table.cellUtf8(row, logcols::coldb);
    if (cell == "D")
        return RowMark::Deleted;
    if (cell == "F")
        return RowMark::Found;
    if (cell == "W")
        return RowMark::Wwff;
    return RowMark::None;
}

inline void set(LogTable &table, int row, RowMark mark)
{
    table.setCellUtf8(row, logcols::coldb, text(mark));
}

// Rows 1..n hold records; one empty row always follows them.
inline int records(const LogTable &table)
{
    return std::max(0, table.rowCount() - 2);
}

// Adds a row after the last record, keeping the empty row at the end.
inline int appendRaw(LogTable &table, std::string_view raw)
{
    const int row = records(table) + 1;
    table.setRowCount(row + 2);
    table.setRawRow(row, raw);
    return row;
}
} // namespace rowmarks
