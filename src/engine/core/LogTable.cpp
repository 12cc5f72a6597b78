/*
 * Stores log rows as packed cell strings and announces changes to listeners. Reading walks the
 * length prefixes from the start of a row; writing a cell unpacks the row into views, swaps one
 * and packs it anew through join. Rows set during a bulk can take their memory from a shared
 * arena, so the rows must go before the arena is cleared. Inside a bulk the single signals are
 * muted and one reset pair stands for them all.
 */
#include "LogTable.h"
#include "Utf8.h"

#include <cstring>

namespace {
// Each cell is stored as its length (one byte below 255, else 255 and four
// bytes) followed by its bytes, so a cell may hold any byte and finding a
// cell is a few jumps.
constexpr unsigned char kLongCell = 255;

// Must agree with putCell, as join sizes the row by it: "JO62" takes 1 + 4 = 5 bytes, a cell of
// 300 bytes takes 5 + 300 = 305.
std::size_t encodedSize(std::size_t len) { return len + (len < kLongCell ? 1 : 5); }

char *putCell(char *out, std::string_view cell)
{
    const std::size_t len = cell.size();
    if (len < kLongCell) {
        *out++ = char(len);
    } else {
        *out++ = char(kLongCell);
        const auto l = std::uint32_t(len);
        // memcpy is used because the length may sit at an unaligned address. It is stored in the
        // machine's own byte order.
        std::memcpy(out, &l, 4);
        out += 4;
    }
    if (len)
        std::memcpy(out, cell.data(), len);
    return out + len;
}

// Reads the cell at `p`; returns the position after it.
const char *getCell(const char *p, const char *end, std::string_view &cell)
{
    // Cells past the stored end read as empty, which is how a row stored as no bytes still gives a
    // full set of blank cells.
    if (p >= end) {
        cell = {};
        return end;
    }
    std::size_t len = static_cast<unsigned char>(*p++);
    if (len == kLongCell) {
        if (end - p < 4) {
            cell = {};
            return end;
        }
        std::uint32_t l;
        std::memcpy(&l, p, 4);
        p += 4;
        len = l;
    }
    // A length that runs past the row is cut to the bytes left, so the view stays inside the row.
    len = std::min<std::size_t>(len, std::size_t(end - p));
    cell = std::string_view(p, len);
    return p + len;
}

RowText join(const LogTable::RowCells &cells, RowArena *arena = nullptr)
{
    std::size_t total = 0;
    bool empty = true;
    for (std::string_view c : cells) {
        total += encodedSize(c.size());
        empty = empty && c.empty();
    }
    // A row of blank cells is stored as nothing at all, not as 29 zero lengths.
    if (empty)
        return {};
    RowText out = RowText::withSize(total, arena);
    char *p = out.data();
    for (std::string_view c : cells)
        p = putCell(p, c);
    return out;
}
} // namespace

LogTable::LogTable(QObject *parent) : QObject(parent)
{
    m_rows.resize(2);
    setlogcolumns();
}

void LogTable::setRowCount(int rows)
{
    // The title row always stays. Growing from 5 to 8 rows announces rows 5 to 7, and shrinking
    // back announces the same range.
    rows = std::max(rows, 1);
    const int old = rowCount();
    if (rows == old)
        return;
    if (rows > old) {
        if (!inBulk())
            emit rowsAboutToBeAppended(old, rows - 1);
        m_rows.resize(std::size_t(rows));
        if (!inBulk())
            emit rowsAppended(old, rows - 1);
    } else {
        if (!inBulk())
            emit rowsAboutToBeRemoved(rows, old - 1);
        m_rows.resize(std::size_t(rows));
        m_rows.shrink_to_fit();
        if (!inBulk())
            emit rowsRemoved(rows, old - 1);
    }
}

std::string_view LogTable::cellUtf8(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col > kExtrasCell)
        return {};
    const std::string_view r = m_rows[std::size_t(row)].view();
    const char *p = r.data();
    const char *end = p + r.size();
    std::string_view cell;
    // Cells have no index, so reaching column 8 means stepping over the eight before it. Use
    // rowCells to read many cells of a row.
    for (int i = 0; i <= col; ++i)
        p = getCell(p, end, cell);
    return cell;
}

QString LogTable::cell(int row, int col) const
{
    return utf8::toQString(cellUtf8(row, col));
}

// The views point into the row's own storage and hold until the row is replaced or the table
// changes shape.
LogTable::RowCells LogTable::rowCells(int row) const
{
    RowCells cells{};
    if (row < 0 || row >= rowCount())
        return cells;
    const std::string_view r = m_rows[std::size_t(row)].view();
    const char *p = r.data();
    const char *end = p + r.size();
    for (std::string_view &c : cells)
        p = getCell(p, end, c);
    return cells;
}

void LogTable::setCellUtf8(int row, int col, std::string_view text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col > kExtrasCell)
        return;
    // The whole row is packed again, since a cell of another length shifts those after it. join
    // copies the old cells before the assignment drops them.
    RowCells cells = rowCells(row);
    const std::string keep(text); // `text` may point into the row being replaced
    cells[std::size_t(col)] = keep;
    m_rows[std::size_t(row)] = join(cells);
    changed(row, row);
}

void LogTable::setCell(int row, int col, QStringView text)
{
    setCellUtf8(row, col, utf8::fromQString(text));
}

void LogTable::setRow(int row, const RowCells &cells)
{
    if (row < 0 || row >= rowCount())
        return;
    RowText &target = m_rows[std::size_t(row)];
    // Rows filled by a load come from the arena; a row that is replaced
    // later gets its own block, so edits never grow the arena.
    target = join(cells, inBulk() && target.empty() ? &m_arena : nullptr);
    changed(row, row);
}

const char *LogTable::nextCell(const char *p, const char *end, std::string_view &cell)
{
    return getCell(p, end, cell);
}

// The bytes are stored unchecked, so they must come from rawRow of a table with the same cell
// layout.
void LogTable::setRawRow(int row, std::string_view raw)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[std::size_t(row)] = RowText(raw);
    changed(row, row);
}

void LogTable::setlogcolumns()
{
    RowCells titles{};
    // titles holds views only, so these strings must live until join has copied them.
    std::array<std::string, kColumns> texts;
    for (int c = 0; c < kColumns; ++c) {
        texts[std::size_t(c)] = logcols::title(c).toStdString();
        titles[std::size_t(c)] = texts[std::size_t(c)];
    }
    m_rows[0] = join(titles);
    changed(0, 0);
}

void LogTable::cleargrid()
{
    beginReset();
    RowText titles(m_rows[0].view()); // its own block: the arena goes
    // Rows may borrow from the arena, so they are destroyed before it is cleared.
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_arena.clear();
    m_rows.resize(2);
    m_rows[0] = std::move(titles);
    endReset();
}

void LogTable::removeRows(int first, int count)
{
    if (first < 1 || count <= 0 || first >= rowCount())
        return;
    // With 10 rows, removing 5 from row 8 is cut to 2, rows 8 and 9. The title row is refused
    // above.
    count = std::min(count, rowCount() - first);
    if (!inBulk())
        emit rowsAboutToBeRemoved(first, first + count - 1);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
    if (!inBulk())
        emit rowsRemoved(first, first + count - 1);
}

// The order must name each row from 1 up exactly once: a row left out is lost and one named twice
// has already been moved away. {3, 1, 2} puts old row 3 into row 1. Indexes are not checked.
void LogTable::reorder(const std::vector<int> &order)
{
    beginReset();
    std::vector<RowText> rows;
    rows.reserve(m_rows.size());
    rows.push_back(std::move(m_rows[0]));
    for (int old : order)
        rows.push_back(std::move(m_rows[std::size_t(old)]));
    m_rows = std::move(rows);
    endReset();
}

// Bulks nest, and the outermost pair alone emits, so each beginBulk needs its endBulk.
void LogTable::beginBulk()
{
    if (m_bulkDepth++ == 0)
        emit aboutToReset();
}

void LogTable::endBulk()
{
    if (m_bulkDepth > 0 && --m_bulkDepth == 0)
        emit reset();
}

void LogTable::beginReset()
{
    // Within a bulk aboutToReset has already gone out, and a second one would nest the resets of a
    // listening model.
    if (!inBulk())
        emit aboutToReset();
}

void LogTable::endReset()
{
    if (!inBulk())
        emit reset();
}

void LogTable::changed(int first, int last)
{
    if (!inBulk())
        emit rowsChanged(first, last);
}

std::size_t LogTable::memoryBytes() const
{
    // Counts the spare capacity of the row vector as well, then the arena and the blocks the rows
    // own.
    std::size_t total = m_rows.capacity() * sizeof(RowText) + m_arena.bytes();
    for (const RowText &r : m_rows)
        total += r.heapBytes();
    return total;
}
