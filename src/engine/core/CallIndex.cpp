#include "CallIndex.h"

#include <QTimer>
#include <limits>
#include "LogTable.h"

#include <algorithm>

namespace {
bool startsWith(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}
const std::vector<int> kNoRows;
} // namespace

void CallIndex::Stats::add(std::uint16_t bm, int n)
{
    for (auto &c : counts)
        if (c.first == bm) {
            c.second += n;
            return;
        }
    counts.emplace_back(bm, n);
}

void CallIndex::Stats::remove(std::uint16_t bm)
{
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->first == bm) {
            if (--it->second == 0)
                counts.erase(it);
            return;
        }
}

CallIndex::CallIndex(const LogTable &table, QObject *parent, int sliceRows)
    : QObject(parent), m_table(table), m_sliceRows(std::max(1, sliceRows))
{
    connect(&table, &LogTable::aboutToReset, this, &CallIndex::onAboutToReset);
    connect(&table, &LogTable::reset, this, &CallIndex::rebuild);
    connect(&table, &LogTable::rowsAppended, this, &CallIndex::onAppended);
    connect(&table, &LogTable::rowsRemoved, this, &CallIndex::onRemoved);
    connect(&table, &LogTable::rowsChanged, this, &CallIndex::onChanged);
    rebuild();
}

void CallIndex::rebuild()
{
    ++m_rebuilds;
    m_callIds.clear();
    m_callHash.clear();
    m_continuations.clear();
    m_calls.clear();
    m_prefixes.clear();
    m_grids.clear();
    m_rows.assign(1, RowKey{});
    m_rows.reserve(std::size_t(m_table.rowCount()));
    m_building = true;
    // A question before the end finishes the build.
    buildSlice(m_sliceRows);
    if (m_building)
        QTimer::singleShot(0, this, [this, generation = m_rebuilds] { continueBuild(generation); });
}

void CallIndex::onAboutToReset()
{
    // The table is about to change wholesale and a rebuild follows its reset:
    // a build under way stops here rather than read rows that are going.
    ++m_rebuilds;
    m_building = false;
}

void CallIndex::continueBuild(int generation)
{
    if (!m_building || generation != m_rebuilds)
        return;
    buildSlice(m_sliceRows);
    if (m_building)
        QTimer::singleShot(0, this, [this, generation] { continueBuild(generation); });
}

void CallIndex::ensureBuilt() const
{
    if (m_building)
        const_cast<CallIndex *>(this)->buildSlice(std::numeric_limits<int>::max());
}

void CallIndex::buildSlice(int rowsToAdd)
{
    const int rows = m_table.rowCount();
    int r = int(m_rows.size());
    for (const int stop = int(std::min<qint64>(rows, qint64(r) + rowsToAdd)); r < stop; ++r) {
        m_rows.emplace_back();
        addRow(r);
    }
    if (r < rows)
        return;
    finishBuild();
}

void CallIndex::finishBuild()
{
    m_building = false;
    // Prefix counts are the sums of the counts of the calls that begin with
    // them: far fewer calls than rows to walk.
    for (std::size_t id = 0; id < m_calls.size(); ++id) {
        const CallEntry &entry = m_calls[id];
        m_callIds.emplace(entry.name, int(id));
        registerCall(int(id));
        const std::string_view call = entry.name;
        for (std::size_t n = 1; n <= std::min(kPrefixDepth, call.size()); ++n) {
            Stats &prefix = statsFor(m_prefixes, call.substr(0, n));
            for (const auto &c : entry.stats.counts)
                prefix.add(c.first, c.second);
        }
    }
}

CallIndex::Stats &CallIndex::statsFor(StatsMap &map, std::string_view key)
{
    const auto it = map.find(key);
    return it != map.end() ? it->second : map.emplace(std::string(key), Stats{}).first->second;
}

std::uint16_t CallIndex::bandModeId(std::string_view band, std::string_view mode)
{
    // Band and mode pairs are few: a short walk finds them without building strings.
    for (std::size_t i = 0; i < m_bmNames.size(); ++i)
        if (m_bmNames[i].first == band && m_bmNames[i].second == mode)
            return std::uint16_t(i);
    auto key = std::make_pair(std::string(band), std::string(mode));
    const auto it = m_bmIds.find(key);
    if (it != m_bmIds.end())
        return it->second;
    // Band and mode texts are few; a log with more pairs than this shares the last id.
    const auto id = std::uint16_t(std::min<std::size_t>(m_bmNames.size(), 65535));
    if (id == m_bmNames.size())
        m_bmNames.push_back(key);
    m_bmIds.emplace(std::move(key), id);
    return id;
}

void CallIndex::addRow(int row)
{
    RowKey &key = m_rows[std::size_t(row)];
    key = RowKey{};
    const std::string_view call = m_table.cellUtf8(row, logcols::colcall);
    key.bm = bandModeId(m_table.cellUtf8(row, logcols::colband), m_table.cellUtf8(row, logcols::colmode));
    const std::string_view grid = m_table.cellUtf8(row, logcols::colgrid);
    if (grid.size() >= 4) {
        std::copy_n(grid.data(), 4, key.grid);
        key.hasGrid = true;
        statsFor(m_grids, grid.substr(0, 4)).add(key.bm);
    }
    if (call.empty())
        return;
    key.call = idForCall(call);
    CallEntry &entry = m_calls[std::size_t(key.call)];
    // Rows arrive in ascending order except after an edit.
    if (entry.rows.empty() || entry.rows.back() < row)
        entry.rows.push_back(row);
    else
        entry.rows.insert(std::lower_bound(entry.rows.begin(), entry.rows.end(), row), row);
    entry.stats.add(key.bm);
    if (m_building)
        return; // prefixes are counted once the calls are known
    for (std::size_t n = 1; n <= std::min(kPrefixDepth, call.size()); ++n)
        statsFor(m_prefixes, call.substr(0, n)).add(key.bm);
}

void CallIndex::removeRow(int row)
{
    RowKey &key = m_rows[std::size_t(row)];
    if (key.hasGrid) {
        const auto g = m_grids.find(std::string_view(key.grid, 4));
        if (g != m_grids.end()) {
            g->second.remove(key.bm);
            if (g->second.empty())
                m_grids.erase(g);
        }
    }
    if (key.call >= 0) {
        CallEntry &entry = m_calls[std::size_t(key.call)];
        const auto r = std::lower_bound(entry.rows.begin(), entry.rows.end(), row);
        if (r != entry.rows.end() && *r == row)
            entry.rows.erase(r);
        entry.stats.remove(key.bm);
        const std::string_view call = entry.name;
        for (std::size_t n = 1; n <= std::min(kPrefixDepth, call.size()); ++n) {
            const auto p = m_prefixes.find(call.substr(0, n));
            if (p != m_prefixes.end()) {
                p->second.remove(key.bm);
                if (p->second.empty())
                    m_prefixes.erase(p);
            }
        }
    }
    key = RowKey{};
}

void CallIndex::onAppended(int first, int last)
{
    if (m_building)
        return; // the build's later slices read the new rows
    if (first != int(m_rows.size())) {
        rebuild();
        return;
    }
    for (int r = first; r <= last; ++r) {
        m_rows.emplace_back();
        addRow(r);
    }
}

void CallIndex::onRemoved(int first, int last)
{
    if (m_building && first >= builtRows())
        return; // not indexed yet
    // Rows taken off the end shift nothing; anything else renumbers the rows after it.
    if (last != int(m_rows.size()) - 1 || first < 1) {
        rebuild();
        return;
    }
    for (int r = last; r >= first; --r)
        removeRow(r);
    m_rows.resize(std::size_t(first));
}

void CallIndex::onChanged(int first, int last)
{
    if (first == 0 && last == 0)
        return; // the titles
    if (m_building) {
        // Rows not indexed yet are read as they are when their slice comes.
        last = std::min(last, builtRows() - 1);
        if (first > last)
            return;
    } else if (first < 1 || last >= int(m_rows.size())) {
        rebuild();
        return;
    }
    for (int r = first; r <= last; ++r) {
        removeRow(r);
        addRow(r);
    }
}

int CallIndex::idForCall(std::string_view call)
{
    if (const int id = callId(call); id >= 0)
        return id;
    const int id = int(m_calls.size());
    m_calls.push_back(CallEntry{std::string(call), {}, {}});
    m_callHash.emplace(std::string(call), id);
    if (!m_building) {
        m_callIds.emplace(std::string(call), id);
        registerCall(id);
    }
    return id;
}

void CallIndex::registerCall(int id)
{
    const std::string &call = m_calls[std::size_t(id)].name;
    for (std::size_t slash = call.find('/'); slash != std::string::npos; slash = call.find('/', slash + 1))
        m_continuations[call.substr(0, slash)].push_back(id);
}

int CallIndex::callId(std::string_view call) const
{
    const auto it = m_callHash.find(call);
    return it == m_callHash.end() ? -1 : it->second;
}

const std::vector<int> &CallIndex::rowsOfCall(std::string_view call) const
{
    ensureBuilt();
    const int id = callId(call);
    return id < 0 ? kNoRows : m_calls[std::size_t(id)].rows;
}

std::vector<int> CallIndex::rowsMatchingCall(std::string_view call) const
{
    ensureBuilt();
    std::vector<int> rows = rowsOfCall(call);
    if (call.empty())
        return rows;
    if (const auto it = m_continuations.find(call); it != m_continuations.end())
        for (const int id : it->second) {
            const auto &more = m_calls[std::size_t(id)].rows;
            rows.insert(rows.end(), more.begin(), more.end());
        }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CallIndex::merge(const Stats &stats, std::string_view band, std::string_view mode, Worked &w) const
{
    for (const auto &[bm, count] : stats.counts) {
        if (count <= 0)
            continue;
        const auto &names = m_bmNames[bm];
        const bool b = names.first == band;
        const bool m = names.second == mode;
        w.any = true;
        w.onBand = w.onBand || b;
        w.inMode = w.inMode || m;
        w.onBandAndMode = w.onBandAndMode || (b && m);
    }
}

CallIndex::Worked CallIndex::workedCall(std::string_view call, std::string_view band, std::string_view mode) const
{
    ensureBuilt();
    Worked w;
    if (call.empty())
        return w;
    if (const int id = callId(call); id >= 0)
        merge(m_calls[std::size_t(id)].stats, band, mode, w);
    if (const auto it = m_continuations.find(call); it != m_continuations.end())
        for (const int id : it->second)
            merge(m_calls[std::size_t(id)].stats, band, mode, w);
    return w;
}

CallIndex::Worked CallIndex::workedPrefix(std::string_view prefix, std::string_view band, std::string_view mode) const
{
    ensureBuilt();
    Worked w;
    if (prefix.empty()) {
        // Every row begins with an empty prefix.
        for (const auto &entry : m_calls)
            merge(entry.stats, band, mode, w);
        return w;
    }
    if (prefix.size() <= kPrefixDepth) {
        if (const auto it = m_prefixes.find(prefix); it != m_prefixes.end())
            merge(it->second, band, mode, w);
        return w;
    }
    for (auto it = m_callIds.lower_bound(prefix); it != m_callIds.end() && startsWith(it->first, prefix); ++it)
        merge(m_calls[std::size_t(it->second)].stats, band, mode, w);
    return w;
}

CallIndex::Worked CallIndex::workedGrid(std::string_view grid4, std::string_view band, std::string_view mode) const
{
    ensureBuilt();
    Worked w;
    if (grid4.size() != 4)
        return w;
    if (const auto it = m_grids.find(grid4); it != m_grids.end())
        merge(it->second, band, mode, w);
    return w;
}
