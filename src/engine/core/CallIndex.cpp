#include "CallIndex.h"

#include "LogTable.h"

#include <QElapsedTimer>
#include <QTimer>
#include <limits>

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
    m_everyCall = {};
    m_grids.clear();
    m_rows.assign(1, RowKey{});
    m_rows.reserve(std::size_t(m_table.rowCount()));
    // A log holds about one new call in three QSOs: room for that many
    // spares the growing and rehashing of a big build.
    const std::size_t expectedCalls = std::size_t(m_table.rowCount()) / 3;
    m_calls.reserve(expectedCalls);
    m_callHash.reserve(expectedCalls);
    m_resetting = false;
    const bool wasBuilding = m_building;
    m_building = true;
    m_finishNext = -1;
    if (!wasBuilding)
        emit buildingChanged(true);
    buildSlice(m_sliceRows, kSliceMs);
    if (m_building)
        QTimer::singleShot(0, this, [this, generation = m_rebuilds] { continueBuild(generation); });
}

void CallIndex::onAboutToReset()
{
    // The table is about to change wholesale and a rebuild follows its reset:
    // a build under way stops here rather than read rows that are going, and
    // until the reset the index answers from what it holds.
    ++m_rebuilds;
    m_resetting = true;
    if (!m_building) {
        m_building = true;
        emit buildingChanged(true);
    }
}

void CallIndex::continueBuild(int generation)
{
    if (!m_building || generation != m_rebuilds)
        return;
    buildSlice(m_sliceRows, kSliceMs);
    if (m_building)
        QTimer::singleShot(0, this, [this, generation] { continueBuild(generation); });
}

void CallIndex::ensureBuilt() const
{
    if (m_building && !m_resetting)
        const_cast<CallIndex *>(this)->buildSlice(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
}

void CallIndex::buildSlice(int work, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The clock is read every few hundred rows: reading it costs more than a row.
    constexpr int kRowsBetweenClockReads = 256;
    const auto timeIsUp = [&](int done) { return done % kRowsBetweenClockReads == 0 && clock.elapsed() >= ms; };
    int done = 0;
    if (m_finishNext < 0) {
        const int rows = m_table.rowCount();
        for (int r = int(m_rows.size()); r < rows; ++r) {
            if (done >= work || timeIsUp(done))
                return;
            m_rows.emplace_back();
            addRow(r);
            ++done;
        }
        m_finishNext = 0;
    }
    // The last stage: the ordered map, the "/" continuations and the prefix
    // counts, filled from the calls: far fewer than rows.
    while (m_finishNext < int(m_calls.size())) {
        if (done >= work || timeIsUp(done))
            return;
        finishCall(m_finishNext++);
        ++done;
    }
    endBuild();
}

void CallIndex::finishCall(int id)
{
    const CallEntry &entry = m_calls[std::size_t(id)];
    m_callIds.emplace(entry.name, id);
    registerCall(id);
    const std::string_view call = entry.name;
    for (std::size_t n = 1; n <= std::min(kPrefixDepth, call.size()); ++n) {
        Stats &prefix = statsFor(m_prefixes, call.substr(0, n));
        for (const auto &c : entry.stats.counts)
            prefix.add(c.first, c.second);
    }
}

void CallIndex::endBuild()
{
    m_building = false;
    m_finishNext = -1;
    emit buildingChanged(false);
}

std::uint64_t CallIndex::shortKey(std::string_view text)
{
    static_assert(kPrefixDepth < 8);
    std::uint64_t key = std::uint64_t(text.size()) << 56;
    for (std::size_t i = 0; i < text.size() && i < kPrefixDepth; ++i)
        key |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
    return key;
}

CallIndex::Stats &CallIndex::statsFor(StatsMap &map, std::string_view key)
{
    return map[shortKey(key)];
}

std::uint16_t CallIndex::bandModeId(std::string_view band, std::string_view mode)
{
    // Band and mode pairs are few, and rows of one come in runs: the last
    // one found is tried first, then a short walk finds the others without
    // building strings.
    if (m_lastBm < m_bmNames.size() && m_bmNames[m_lastBm].first == band && m_bmNames[m_lastBm].second == mode)
        return std::uint16_t(m_lastBm);
    for (std::size_t i = 0; i < m_bmNames.size(); ++i)
        if (m_bmNames[i].first == band && m_bmNames[i].second == mode) {
            m_lastBm = i;
            return std::uint16_t(i);
        }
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
    m_everyCall.add(key.bm);
    if (!callTablesDone(key.call))
        return; // the last stage of the build counts them from the call
    for (std::size_t n = 1; n <= std::min(kPrefixDepth, call.size()); ++n)
        statsFor(m_prefixes, call.substr(0, n)).add(key.bm);
}

void CallIndex::removeRow(int row)
{
    RowKey &key = m_rows[std::size_t(row)];
    if (key.hasGrid) {
        const auto g = m_grids.find(shortKey(std::string_view(key.grid, 4)));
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
        m_everyCall.remove(key.bm);
        const std::string_view call = entry.name;
        for (std::size_t n = 1; callTablesDone(key.call) && n <= std::min(kPrefixDepth, call.size()); ++n) {
            const auto p = m_prefixes.find(shortKey(call.substr(0, n)));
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
    if (m_building && !finishing())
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
    if (callTablesDone(id)) {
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

std::vector<int> CallIndex::rowsOfCallsBeginningWith(std::string_view head) const
{
    ensureBuilt();
    std::vector<int> rows;
    for (auto it = m_callIds.lower_bound(head); it != m_callIds.end() && startsWith(it->first, head); ++it) {
        const auto &more = m_calls[std::size_t(it->second)].rows;
        rows.insert(rows.end(), more.begin(), more.end());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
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
        merge(m_everyCall, band, mode, w);
        return w;
    }
    if (prefix.size() <= kPrefixDepth) {
        if (const auto it = m_prefixes.find(shortKey(prefix)); it != m_prefixes.end())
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
    if (const auto it = m_grids.find(shortKey(grid4)); it != m_grids.end())
        merge(it->second, band, mode, w);
    return w;
}
