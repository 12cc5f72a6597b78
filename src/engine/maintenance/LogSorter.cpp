/*
 * Sorts the rows of the log table by one column, using a table of byte weights as the collation.
 * Each row first gets a short fixed-size head of weights, and the sort compares these heads as raw
 * bytes. Rows with equal heads are compared in full, weight by weight, from views into the table,
 * and the old row number settles what is still equal. The result is a list of old row numbers,
 * which sortgrid hands to the table to rearrange itself.
 */
#include "LogSorter.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {
// Control characters, then symbols, digits, letters (either case the same)
// and bytes of non-ASCII characters in code order.
constexpr std::array<std::uint8_t, 256> makeWeights()
{
    // Weights run on from 1 without gaps: control characters take 1 to 32, symbols 33 to 66,
    // digits 67 to 76, letters 77 to 102 and bytes from 0x80 up 103 to 230. All fit in one byte,
    // and 0 stays free to mark the end of a text.
    std::array<std::uint8_t, 256> w{};
    int next = 1;
    for (int c = 0; c < 0x20; ++c)
        w[std::size_t(c)] = std::uint8_t(next++);
    for (int c = 0x20; c < 0x80; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!digit && !letter)
            w[std::size_t(c)] = std::uint8_t(next++);
    }
    for (int c = '0'; c <= '9'; ++c)
        w[std::size_t(c)] = std::uint8_t(next++);
    for (int c = 'A'; c <= 'Z'; ++c) {
        // Both cases share one weight, so "a" and "A" are 77; the counter moves on only after the
        // small letter is set.
        w[std::size_t(c)] = std::uint8_t(next);
        w[std::size_t(c - 'A' + 'a')] = std::uint8_t(next++);
    }
    for (int c = 0x80; c < 0x100; ++c)
        w[std::size_t(c)] = std::uint8_t(next++);
    return w;
}
constexpr std::array<std::uint8_t, 256> kWeights = makeWeights();
// Guards the two ends of the scheme at compile time: no byte may weigh 0, and non-ASCII bytes come
// after the letters.
static_assert(kWeights[0xFF] > kWeights['z'] && kWeights[0] == 1);

constexpr int kContentCells = LogTable::kColumns + 1; // the hidden extras cell is content too

// The sort text of one row read byte by byte as weights: key, "@", then the
// cells with a line break between each two.
class SortText
{
public:
    // Only views are kept, so the key and the row's bytes must stay unchanged in the table while
    // the object is in use.
    SortText(std::string_view key, std::string_view raw)
        : m_part(key), m_p(raw.data()), m_end(raw.data() + raw.size())
    {
    }

    int next()
    {
        for (;;) {
            if (m_pos < m_part.size())
                return kWeights[static_cast<unsigned char>(m_part[m_pos++])];
            m_pos = 0;
            switch (m_stage) {
            case Stage::Key:
                m_stage = Stage::At;
                // "@" weighs 55, below the digits and letters, so key "2" comes before "20" (55
                // against 67). Symbols such as "/" weigh less than "@", so "G3ABC/P" comes before
                // "G3ABC" here, while compareText puts the shorter text first.
                return kWeights['@'];
            case Stage::At:
                m_stage = Stage::Cell;
                m_p = LogTable::nextCell(m_p, m_end, m_part);
                m_cellsRead = 1;
                continue;
            case Stage::Cell:
                if (m_cellsRead == kContentCells) {
                    m_part = {};
                    m_stage = Stage::End;
                    return 0;
                }
                m_p = LogTable::nextCell(m_p, m_end, m_part);
                ++m_cellsRead;
                // The line break weighs 11, less than any printable character, so a cell that ends
                // sorts before one that goes on with printable text.
                return kWeights['\n'];
            case Stage::End:
                // Further calls keep giving 0, which lets fillHead pad a short text without a
                // length check.
                return 0;
            }
        }
    }

private:
    enum class Stage { Key, At, Cell, End };
    std::string_view m_part;
    std::size_t m_pos = 0;
    Stage m_stage = Stage::Key;
    const char *m_p;
    const char *m_end;
    int m_cellsRead = 0;
};

// The first weights of a row's sort text, enough to hold a date key, "@",
// the date again and the time, so most compares never read the rows.
constexpr std::size_t kHeadWeights = 28;

struct Entry
{
    std::array<std::uint8_t, kHeadWeights> head;
    std::int32_t row;
};
// 28 weight bytes and a 4-byte row number fill the entry without padding; changing the head's
// length trips this check.
static_assert(sizeof(Entry) == 32);

void fillHead(Entry &e, std::string_view key, std::string_view raw)
{
    SortText text(key, raw);
    for (std::uint8_t &w : e.head)
        w = std::uint8_t(text.next());
}

// Starts again from the beginning of both texts, not after the head. Since 0 appears only at the
// end, the result is 0 only when both texts gave the same weights throughout.
int compareRows(const LogTable &grid, int column, int a, int b)
{
    const std::string_view ra = grid.rawRow(a), rb = grid.rawRow(b);
    SortText ta(grid.cellUtf8(a, column), ra), tb(grid.cellUtf8(b, column), rb);
    for (;;) {
        const int wa = ta.next(), wb = tb.next();
        if (wa != wb)
            return wa - wb;
        if (wa == 0)
            return 0;
    }
}
} // namespace

namespace logsort {

int collationWeight(unsigned char c)
{
    return kWeights[c];
}

int compareText(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int d = int(kWeights[static_cast<unsigned char>(a[i])]) - int(kWeights[static_cast<unsigned char>(b[i])]);
        if (d)
            return d;
    }
    // Reached when the shorter text equals the start of the longer one, letter case aside; the
    // shorter goes first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::vector<int> sortOrder(const LogTable &grid, int column, int lastRow)
{
    lastRow = std::min(lastRow, grid.rowCount() - 1);
    // Without the lower bound, a negative lastRow would turn into a huge unsigned size.
    std::vector<Entry> entries(std::size_t(std::max(lastRow, 0)));
    for (int r = 1; r <= lastRow; ++r) {
        Entry &e = entries[std::size_t(r - 1)];
        e.row = r;
        fillHead(e, grid.cellUtf8(r, column), grid.rawRow(r));
    }
    std::sort(entries.begin(), entries.end(), [&grid, column](const Entry &x, const Entry &y) {
        // memcmp compares unsigned bytes, so it orders the heads exactly as comparing the weights
        // one by one would.
        if (const int h = std::memcmp(x.head.data(), y.head.data(), kHeadWeights))
            return h < 0;
        const int c = compareRows(grid, column, x.row, y.row);
        // std::sort does not keep equal elements in order; the old row number does that and leaves
        // no two entries equal.
        return c != 0 ? c < 0 : x.row < y.row;
    });
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Entry &e : entries)
        order.push_back(e.row);
    return order;
}

void sortgrid(LogTable &grid, int column, int lastRow)
{
    if (lastRow < 0)
        lastRow = grid.rowCount() - 1;
    lastRow = std::min(lastRow, grid.rowCount() - 1);
    if (lastRow < 2 || column < 0 || column >= LogTable::kColumns)
        return;
    // The list starts with the row that is to become row 1; the title row 0 is not in it. With 6
    // rows in the grid and lastRow 4 it gets 4 sorted numbers, then 5.
    std::vector<int> order = sortOrder(grid, column, lastRow);
    // Rows after lastRow (an empty spare row) stay where they are.
    for (int r = lastRow + 1; r < grid.rowCount(); ++r)
        order.push_back(r);
    grid.reorder(order);
}

int columnForTitle(const QString &title)
{
    const QString wanted = title.trimmed();
    for (int c = 0; c < logcols::kColumnCount; ++c)
        if (logcols::title(c).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace logsort
