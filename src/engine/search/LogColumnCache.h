#pragma once
#include <QObject>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LogTable;

// One column of the log table kept as contiguous text, so a search walks a
// few megabytes instead of a million separate rows. Filled on demand and cut
// back to the first changed row whenever the table changes.
class LogColumnCache : public QObject
{
    Q_OBJECT
public:
    LogColumnCache(const LogTable &table, int column, QObject *parent = nullptr);

    // Makes rows 1..rows available.
    void update(int rows);
    int rows() const { return int(m_entries.size()); }
    std::string_view cell(int row) const
    {
        const Entry &e = m_entries[std::size_t(row - 1)];
        return std::string_view(m_text.data() + e.offset, e.length);
    }
    // The cell holds only ASCII bytes.
    bool ascii(int row) const { return m_entries[std::size_t(row - 1)].ascii; }

private:
    void truncate(int keepRows);
    // Eight bytes a row keep a million-row column within a few megabytes.
    struct Entry
    {
        std::uint32_t offset;
        std::uint32_t length : 31;
        std::uint32_t ascii : 1;
    };
    const LogTable &m_table;
    int m_column;
    std::string m_text;
    std::vector<Entry> m_entries;
};
