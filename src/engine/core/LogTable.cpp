#include "LogTable.h"
#include "Utf8.h"

#include <cstring>

namespace {
// A NUL inside a value would split its cell; it is never meaningful in a log.
void appendSanitised(std::string &out, std::string_view text)
{
    if (text.empty())
        return;
    if (std::memchr(text.data(), '\0', text.size()) == nullptr) {
        out.append(text);
        return;
    }
    for (char c : text)
        out.push_back(c == '\0' ? ' ' : c);
}

std::string join(const LogTable::RowCells &cells)
{
    std::size_t total = LogTable::kColumns;
    bool empty = true;
    for (std::string_view c : cells) {
        total += c.size();
        empty = empty && c.empty();
    }
    if (empty)
        return {};
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            out.push_back('\0');
        appendSanitised(out, cells[i]);
    }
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
    rows = std::max(rows, 1);
    const int old = rowCount();
    if (rows == old)
        return;
    if (rows > old) {
        m_rows.resize(std::size_t(rows));
        if (!inBulk())
            emit rowsAppended(old, rows - 1);
    } else {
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
    const std::string &r = m_rows[std::size_t(row)];
    if (r.empty())
        return {};
    const char *p = r.data();
    const char *end = p + r.size();
    for (int i = 0; i < col; ++i) {
        const void *sep = std::memchr(p, '\0', std::size_t(end - p));
        if (!sep)
            return {};
        p = static_cast<const char *>(sep) + 1;
    }
    const void *sep = std::memchr(p, '\0', std::size_t(end - p));
    const char *stop = sep ? static_cast<const char *>(sep) : end;
    return std::string_view(p, std::size_t(stop - p));
}

QString LogTable::cell(int row, int col) const
{
    return utf8::toQString(cellUtf8(row, col));
}

LogTable::RowCells LogTable::rowCells(int row) const
{
    RowCells cells{};
    if (row < 0 || row >= rowCount())
        return cells;
    const std::string &r = m_rows[std::size_t(row)];
    std::size_t start = 0;
    for (std::size_t i = 0; i < cells.size() && !r.empty(); ++i) {
        const std::size_t sep = r.find('\0', start);
        const std::size_t stop = sep == std::string::npos ? r.size() : sep;
        cells[i] = std::string_view(r).substr(start, stop - start);
        if (sep == std::string::npos)
            break;
        start = sep + 1;
    }
    return cells;
}

void LogTable::setCellUtf8(int row, int col, std::string_view text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col > kExtrasCell)
        return;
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
    m_rows[std::size_t(row)] = join(cells);
    changed(row, row);
}

void LogTable::setRawRow(int row, std::string raw)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[std::size_t(row)] = std::move(raw);
    changed(row, row);
}

void LogTable::setlogcolumns()
{
    RowCells titles{};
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
    std::string titles = std::move(m_rows[0]);
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_rows.resize(2);
    m_rows[0] = std::move(titles);
    if (!inBulk())
        emit reset();
}

void LogTable::removeRows(int first, int count)
{
    if (first < 1 || count <= 0 || first >= rowCount())
        return;
    count = std::min(count, rowCount() - first);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
    if (!inBulk())
        emit rowsRemoved(first, first + count - 1);
}

void LogTable::reorder(const std::vector<int> &order)
{
    std::vector<std::string> rows;
    rows.reserve(m_rows.size());
    rows.push_back(std::move(m_rows[0]));
    for (int old : order)
        rows.push_back(std::move(m_rows[std::size_t(old)]));
    m_rows = std::move(rows);
    if (!inBulk())
        emit reset();
}

void LogTable::beginBulk()
{
    ++m_bulkDepth;
}

void LogTable::endBulk()
{
    if (m_bulkDepth > 0 && --m_bulkDepth == 0)
        emit reset();
}

void LogTable::changed(int first, int last)
{
    if (!inBulk())
        emit rowsChanged(first, last);
}

std::size_t LogTable::memoryBytes() const
{
    std::size_t total = m_rows.capacity() * sizeof(std::string);
    for (const std::string &r : m_rows)
        if (r.capacity() > 15)
            total += r.capacity() + 1;
    return total;
}
