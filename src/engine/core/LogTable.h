#pragma once
#include "LogColumns.h"
#include "RowText.h"

#include <QObject>
#include <QString>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

// A table of QSO rows in the 28-column log layout: row 0 holds the titles,
// rows 1.. hold records. Each row is one compact string of length-prefixed
// UTF-8 cells, followed by an extra cell that keeps the record's fields
// without a column as ADIF text. A million rows take about 150 bytes
// each. Every change is announced before and after it happens, so models,
// indexes and views never read a row that is already gone or not yet there.
class LogTable : public QObject
{
    Q_OBJECT
public:
    static constexpr int kColumns = logcols::kColumnCount;
    static constexpr int kExtrasCell = kColumns; // hidden cell after the last column
    using RowCells = std::array<std::string_view, kColumns + 1>;

    explicit LogTable(QObject *parent = nullptr);

    // Row count including the title row.
    int rowCount() const { return int(m_rows.size()); }
    // Grows with empty rows or drops rows at the end; never below 1.
    void setRowCount(int rows);
    // Room for `rows` rows without moving the ones there, as a load that
    // knows roughly how many are coming asks for.
    void reserveRows(int rows) { m_rows.reserve(std::size_t(std::max(rows, 1))); }
    int rowCapacity() const { return int(m_rows.capacity()); }

    std::string_view cellUtf8(int row, int col) const;
    QString cell(int row, int col) const;
    void setCellUtf8(int row, int col, std::string_view text);
    void setCell(int row, int col, QStringView text);
    std::string_view extras(int row) const { return cellUtf8(row, kExtrasCell); }
    void setExtras(int row, std::string_view adif) { setCellUtf8(row, kExtrasCell, adif); }

    // Replaces a whole row from its cells (the extras cell included).
    void setRow(int row, const RowCells &cells);
    RowCells rowCells(int row) const;
    // The row's stored text, for copying rows between tables of this layout.
    std::string_view rawRow(int row) const { return m_rows[std::size_t(row)].view(); }
    // Reads the cell stored at `p` of a raw row; returns where the next one
    // starts (`end` past the last). Lets a sort walk cells without copies.
    static const char *nextCell(const char *p, const char *end, std::string_view &cell);
    void setRawRow(int row, std::string_view raw);

    // Titles in row 0, as the layout names them.
    void setlogcolumns();
    // Empties every row and leaves the title row and one empty row.
    void cleargrid();
    void removeRows(int first, int count);
    // Puts rows 1.. into the order given: order[i] is the old row of new row i + 1.
    void reorder(const std::vector<int> &order);

    // Many changes at once (a load): announced as one reset, `aboutToReset`
    // when the first bulk begins and `reset` when the last one ends.
    void beginBulk();
    void endBulk();
    bool inBulk() const { return m_bulkDepth > 0; }

    std::size_t memoryBytes() const;

signals:
    // Each pair brackets one change; rows are table rows (0 is the title row).
    void aboutToReset();
    void reset();
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsChanged(int first, int last);

private:
    void changed(int first, int last);
    void beginReset();
    void endReset();
    // Declared before the rows, so rows that borrow from it go first.
    RowArena m_arena;
    std::vector<RowText> m_rows;
    int m_bulkDepth = 0;
};
