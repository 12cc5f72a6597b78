#include "LogColumnCache.h"
#include "core/LogTable.h"

LogColumnCache::LogColumnCache(const LogTable &table, int column, QObject *parent)
    : QObject(parent), m_table(table), m_column(column)
{
    connect(&table, &LogTable::reset, this, [this] { truncate(0); });
    connect(&table, &LogTable::rowsRemoved, this, [this](int first, int) { truncate(first - 1); });
    connect(&table, &LogTable::rowsChanged, this, [this](int first, int) { truncate(first - 1); });
}

void LogColumnCache::truncate(int keepRows)
{
    keepRows = std::max(0, keepRows);
    if (keepRows >= rows())
        return;
    m_text.resize(keepRows == 0 ? 0 : std::size_t(m_entries[std::size_t(keepRows)].offset));
    m_entries.resize(std::size_t(keepRows));
}

void LogColumnCache::update(int rows)
{
    // Changes made in bulk send no signal until the end: trust nothing cached.
    if (m_table.inBulk())
        truncate(0);
    if (rows < this->rows())
        truncate(rows);
    m_entries.reserve(std::size_t(rows));
    for (int row = this->rows() + 1; row <= rows; ++row) {
        const std::string_view cell = m_table.cellUtf8(row, m_column);
        bool ascii = true;
        for (char c : cell)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        // A column past 4 GB (never met in a log) would overflow the offsets: stop caching it.
        if (m_text.size() + cell.size() > 0xFFFFFFFFu || cell.size() > 0x7FFFFFFFu)
            break;
        m_entries.push_back({std::uint32_t(m_text.size()), std::uint32_t(cell.size()), ascii ? 1u : 0u});
        m_text.append(cell);
    }
}
