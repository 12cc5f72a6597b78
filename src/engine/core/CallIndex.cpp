/*
 * Keeps a LogTable's rows indexed by call, call prefix and four-character grid, with counts per
 * band and mode, so that questions about earlier contacts need no walk through the log. A build
 * runs in slices on the event loop: rows are read first, then the calls found are finished one by
 * one. Afterwards the table's signals keep the index in step, with a full rebuild where row
 * numbers shift. Questions asked during a build complete it first, except while the table is being
 * reset. Rows of one call form a chain through prevRow, from the highest row down.
 */
#include "CallIndex.h"

#include "LogTable.h"

#include <QElapsedTimer>
#include <QTimer>
#include <limits>

#include <algorithm>
#include <array>

namespace {
bool startsWith(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}
} // namespace


// A pair has at most one entry in the list, which is what lets remove stop at the first match.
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
            // An entry goes when its count reaches zero, so a pair still listed has rows.
            if (--it->second == 0)
                counts.erase(it);
            return;
        }
}

// One pair is counted in the entry itself, and the pool is used only when a second pair turns up.
// A call worked on a single band and mode therefore needs no pool space.
void CallIndex::CallCounts::add(CountPool &pool, std::uint16_t bm)
{
    if (firstCount > 0 && firstBm == bm) {
        ++firstCount;
    } else if (firstCount == 0) {
        // A pair may then be counted both here and in the pool: the answers
        // only ask whether a pair has rows, and a row taken away is taken
        // from wherever its pair still has some.
        firstBm = bm;
        firstCount = 1;
    } else {
        pool.add(more, bm);
    }
}

void CallIndex::CallCounts::remove(CountPool &pool, std::uint16_t bm)
{
    // Suppose pair A is held here once and B once in the pool. Removing A frees this place, and
    // adding B then counts it here, giving B one row in each. Two removals of B take this one
    // first, then the pool's.
    if (firstCount > 0 && firstBm == bm)
        --firstCount;
    else
        pool.remove(more, bm);
}

// At least one row a slice is needed: with zero, buildSlice would return before doing any work and
// the build would be rescheduled without end.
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

// Drops what is indexed and starts a new build. The first slice runs at once, so a small table can
// be finished before this returns; the rest follows from zero-delay timers that let the event loop
// run in between.
void CallIndex::rebuild()
{
    // A timer left over from an earlier build carries the old number and is ignored by
    // continueBuild.
    ++m_rebuilds;
    m_continuations.clear();
    std::fill(m_mayContinue.begin(), m_mayContinue.end(), 0);
    // The ids in m_bandModes are kept through a rebuild. A pair whose rows are gone does no harm,
    // as answers come from the counts.
    m_calls.clear();
    m_names.clear();
    m_counts.clear();
    m_prefixes.clear();
    m_grids.clear();
    m_everyCall = {};
    // Row 0 holds the titles and gets an empty key, so that positions in m_rows equal the table's
    // row numbers.
    m_rows.assign(1, RowKey{});
    m_rows.reserve(std::size_t(m_table.rowCount()));
    // A log holds one new call in three to six QSOs. Room for the most spares
    // the growing of a big build (untouched room costs no memory); the hash
    // slots, written at once, start from the likelier figure and grow if needed.
    const std::size_t expectedCalls = std::size_t(m_table.rowCount()) / 3;
    const std::size_t likelyCalls = std::size_t(m_table.rowCount()) / 6;
    m_calls.reserve(expectedCalls);
    m_names.reserve(expectedCalls * 7);
    m_counts.reserve(expectedCalls * 2);
    // The slot count must stay a power of two, because callSlot masks the hash with the count less
    // one. For 6000 rows 1000 calls are likely, and doubling from 64 until 2000 is reached gives
    // 2048 slots.
    std::size_t slotCount = 64;
    while (slotCount < likelyCalls * 2)
        slotCount *= 2;
    m_callSlots.assign(slotCount, CallSlot{});
    m_resetting = false;
    const bool wasBuilding = m_building;
    m_building = true;
    m_finishNext = -1;
    // After onAboutToReset, or when one build replaces another, the start has already been
    // announced, so listeners get one true for the one false of endBuild.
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

// Finishes a running build in one go, without limits of rows or time, so a question never sees
// half an index. The timer still pending then finds m_building false and does nothing. During a
// reset the rows must not be read, so the build is left alone.
void CallIndex::ensureBuilt() const
{
    if (m_building && !m_resetting)
        const_cast<CallIndex *>(this)->buildSlice(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
}

// Does up to `work` steps, rows and calls counted alike, or stops when `ms` have passed. Where to
// go on is kept in the size of m_rows during the first stage and in m_finishNext during the
// second, so a slice may end after any step.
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
            // The slot has to exist before addRow, which writes to m_rows[r]; r equals the size
            // before this line.
            m_rows.emplace_back();
            addRow(r);
            ++done;
        }
        m_finishNext = 0;
    }
    // The last stage: the "/" continuations, the prefix counts and the lists
    // by head, filled from the calls: far fewer than rows.
    while (m_finishNext < int(m_calls.size())) {
        if (done >= work || timeIsUp(done))
            return;
        finishCall(m_finishNext++);
        ++done;
    }
    endBuild();
}

// Fills what the row stage left out for one call: its own counts, its share in the prefix counts
// and its place in the lists. It must run once per call, since a second run would count the rows
// again.
void CallIndex::finishCall(int id)
{
    const std::string_view call = nameOf(id);
    // The call's counts come from its chain of rows: one pass here, where
    // counting them row by row during the build would reach for the pool at
    // every row.
    CallCounts &counts = m_calls[std::size_t(id)].counts;
    for (int r = m_calls[std::size_t(id)].lastRow; r >= 0; r = m_rows[std::size_t(r)].prevRow)
        counts.add(m_counts, m_rows[std::size_t(r)].bm);
    // A call "DL1ABC" is counted under "D", "DL", "DL1" and so on, up to kPrefixDepth characters.
    for (std::size_t n = 1; n <= std::min(kPrefixDepth, call.size()); ++n) {
        Stats &prefix = m_prefixes[shortKey(call.substr(0, n))].stats;
        if (counts.firstCount > 0)
            prefix.add(counts.firstBm, counts.firstCount);
        m_counts.forEach(counts.more, [&](std::uint16_t bm, int count) { prefix.add(bm, count); });
    }
    registerCall(id);
}

void CallIndex::endBuild()
{
    // Cleared before the signal, so a listener that asks the index at once does not start
    // buildSlice again through ensureBuilt.
    m_building = false;
    m_finishNext = -1;
    emit buildingChanged(false);
}

// Packs a short text into one number: the length in the top byte, the characters from the lowest
// byte up. "DL" gives 0x0200000000004C44. A depth below 8 keeps the characters out of the top
// byte, and characters past that depth are left out.
std::uint64_t CallIndex::shortKey(std::string_view text)
{
    static_assert(kPrefixDepth < 8);
    std::uint64_t key = std::uint64_t(text.size()) << 56;
    for (std::size_t i = 0; i < text.size() && i < kPrefixDepth; ++i)
        key |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
    return key;
}


// Reading is not free of effects: a new band and mode pair or a new call gets its id here. The
// array ends at colgrid, so the band, mode and call columns must not lie behind it.
CallIndex::RowKey CallIndex::readRow(int row)
{
    // One walk along the row's cells reads the four the index keeps.
    const std::string_view raw = m_table.rawRow(row);
    const char *p = raw.data();
    const char *const end = p + raw.size();
    std::array<std::string_view, logcols::colgrid + 1> cells{};
    for (std::string_view &cell : cells)
        p = LogTable::nextCell(p, end, cell);
    RowKey key;
    key.bm = m_bandModes.idOf(cells[logcols::colband], cells[logcols::colmode]);
    const std::string_view grid = cells[logcols::colgrid];
    // A longer locator counts for its first four characters, "JO62QM" as "JO62"; a shorter one is
    // not indexed by grid.
    if (grid.size() >= 4) {
        std::copy_n(grid.data(), 4, key.grid);
        key.hasGrid = true;
    }
    if (const std::string_view call = cells[logcols::colcall]; !call.empty())
        key.call = idForCall(call);
    return key;
}

// Adds a row to the counts, or takes it out when sign is negative. Grid counts and m_everyCall are
// kept from the row stage on, while the counts of a call and its prefixes wait until that call has
// been finished.
void CallIndex::countRow(const RowKey &key, int sign)
{
    const auto count = [&](Stats &stats) {
        if (sign > 0)
            stats.add(key.bm);
        else
            stats.remove(key.bm);
    };
    if (key.hasGrid) {
        const std::uint64_t grid = shortKey(std::string_view(key.grid, 4));
        // Adding may create the entry; removing only looks it up, so that taking a row away leaves
        // no new empty entry behind.
        if (Stats *stats = sign > 0 ? &m_grids[grid] : m_grids.find(grid))
            count(*stats);
    }
    if (key.call < 0)
        return;
    count(m_everyCall);
    if (!callTablesDone(key.call))
        return; // the last stage of the build counts them from the call's rows
    CallCounts &callCounts = m_calls[std::size_t(key.call)].counts;
    if (sign > 0)
        callCounts.add(m_counts, key.bm);
    else
        callCounts.remove(m_counts, key.bm);
    const std::string_view call = nameOf(key.call);
    for (std::size_t n = 1; n <= std::min(kPrefixDepth, call.size()); ++n) {
        const std::uint64_t prefix = shortKey(call.substr(0, n));
        if (PrefixEntry *entry = sign > 0 ? &m_prefixes[prefix] : m_prefixes.find(prefix))
            count(entry->stats);
    }
}

// Puts a row into its call's chain, which runs from lastRow through prevRow in falling order and
// ends at firstRow. Appended rows take the short way at the end; after an edit the place may have
// to be searched.
void CallIndex::linkRow(int call, int row)
{
    // Rows arrive in ascending order except after an edit.
    CallEntry &entry = m_calls[std::size_t(call)];
    RowKey &key = m_rows[std::size_t(row)];
    key.prevRow = -1;
    if (entry.lastRow < 0) {
        entry.firstRow = entry.lastRow = row;
    } else if (row > entry.lastRow) {
        key.prevRow = entry.lastRow;
        entry.lastRow = row;
    } else if (row < entry.firstRow) {
        m_rows[std::size_t(entry.firstRow)].prevRow = row;
        entry.firstRow = row;
    } else {
        // With rows 3 and 9 in the chain and row 5 to add, the walk stops at 9, because the row
        // before it is not above 5. Row 5 then points to 3, and 9 points to 5.
        int after = entry.lastRow;
        while (m_rows[std::size_t(after)].prevRow > row)
            after = m_rows[std::size_t(after)].prevRow;
        key.prevRow = m_rows[std::size_t(after)].prevRow;
        m_rows[std::size_t(after)].prevRow = row;
    }
}

void CallIndex::unlinkRow(int call, int row)
{
    CallEntry &entry = m_calls[std::size_t(call)];
    const int prev = m_rows[std::size_t(row)].prevRow;
    m_rows[std::size_t(row)].prevRow = -1;
    if (entry.lastRow == row) {
        entry.lastRow = prev;
        if (prev < 0)
            entry.firstRow = -1;
        return;
    }
    // The links lead downwards only, so the row above the one leaving has to be found by walking
    // from the end.
    int after = entry.lastRow;
    while (after >= 0 && m_rows[std::size_t(after)].prevRow != row)
        after = m_rows[std::size_t(after)].prevRow;
    if (after < 0)
        return;
    m_rows[std::size_t(after)].prevRow = prev;
    if (entry.firstRow == row)
        entry.firstRow = after;
}

void CallIndex::addRow(int row)
{
    const RowKey key = readRow(row);
    m_rows[std::size_t(row)] = key;
    if (key.call >= 0)
        linkRow(key.call, row);
    countRow(key, +1);
}

// The call itself keeps its id and its slot even when this was its last row; its chain is then
// empty.
void CallIndex::removeRow(int row)
{
    const RowKey key = m_rows[std::size_t(row)];
    countRow(key, -1);
    if (key.call >= 0)
        unlinkRow(key.call, row);
    m_rows[std::size_t(row)] = RowKey{};
}

void CallIndex::onAppended(int first, int last)
{
    if (m_building && !finishing())
        return; // the build's later slices read the new rows
    // The new rows must follow directly on those indexed, or positions in m_rows would no longer
    // match the table's rows.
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
    // Going backwards, each row is the last of its call's chain, so unlinkRow finds it without a
    // walk.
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
    // The old key is copied before anything is written, as its pair and grid must be taken out of
    // the counts just as they went in. Reading the new key may add a call, but touches no chain.
    for (int r = first; r <= last; ++r) {
        const RowKey before = m_rows[std::size_t(r)];
        RowKey after = readRow(r);
        countRow(before, -1);
        if (after.call == before.call) {
            // Most edits (QSL marks, comments) keep the call: its chain of rows stays.
            after.prevRow = before.prevRow;
            m_rows[std::size_t(r)] = after;
        } else {
            if (before.call >= 0)
                unlinkRow(before.call, r);
            // The new key is stored before linking, because linkRow sets prevRow in the stored key
            // and a later copy would wipe it out.
            m_rows[std::size_t(r)] = after;
            if (after.call >= 0)
                linkRow(after.call, r);
        }
        countRow(after, +1);
    }
}

namespace {
// A short call is compared inside the slot, without a look at the names; a longer one is marked
// kLong and compared with its stored name.
template<typename Slot> bool slotHolds(const Slot &slot, std::string_view call, std::string_view stored)
{
    if (call.size() <= Slot::kInline)
        return slot.length == call.size() && std::string_view(slot.text, call.size()) == call;
    return slot.length == Slot::kLong && stored == call;
}
} // namespace

// Returns the slot that holds the call or, if there is none, the free slot where it belongs.
// Collisions move on to the next slot, round the end if needed. The search ends because idForCall
// keeps at least half the slots free, and since single calls are never taken out, no gaps can
// break a run.
std::size_t CallIndex::callSlot(std::string_view call) const
{
    const std::size_t mask = m_callSlots.size() - 1;
    std::size_t i = std::hash<std::string_view>{}(call) & mask;
    while (m_callSlots[i].id >= 0) {
        const CallSlot &slot = m_callSlots[i];
        if (slotHolds(slot, call, slot.length == CallSlot::kLong ? nameOf(slot.id) : std::string_view{}))
            return i;
        i = (i + 1) & mask;
    }
    return i;
}

// A call's place depends on the number of slots, so the calls are all placed anew, with their ids
// unchanged.
void CallIndex::growCallSlots()
{
    m_callSlots.assign(m_callSlots.size() * 2, CallSlot{});
    for (int id = 0; id < int(m_calls.size()); ++id)
        fillSlot(callSlot(nameOf(id)), id);
}

void CallIndex::fillSlot(std::size_t at, int id)
{
    const std::string_view call = nameOf(id);
    CallSlot &slot = m_callSlots[at];
    slot.id = id;
    if (call.size() <= CallSlot::kInline) {
        slot.length = std::uint8_t(call.size());
        std::copy(call.begin(), call.end(), slot.text);
    } else {
        slot.length = CallSlot::kLong;
    }
}

int CallIndex::idForCall(std::string_view call)
{
    const std::size_t slot = callSlot(call);
    if (m_callSlots[slot].id >= 0)
        return m_callSlots[slot].id;
    const int id = int(m_calls.size());
    CallEntry entry;
    entry.nameAt = std::uint32_t(m_names.size());
    entry.nameLength = std::uint32_t(call.size());
    m_names.append(call);
    m_calls.push_back(entry);
    // The slot found above is valid only until the table grows, so it is filled first. With 64
    // slots the 32nd call triggers growth, as 33 times 2 exceeds 64.
    fillSlot(slot, id);
    if ((m_calls.size() + 1) * 2 > m_callSlots.size())
        growCallSlots();
    if (callTablesDone(id))
        registerCall(id);
    return id;
}

// Hashes the head of a call to one bit of m_mayContinue. The mask works as a remainder only if
// kContinuationBits is a power of two.
std::size_t CallIndex::continuationBit(std::string_view call)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (const char c : call)
        h = (h ^ std::uint8_t(c)) * 1099511628211ull;
    return std::size_t(h ^ (h >> 29)) & (kContinuationBits - 1);
}

// A clear bit proves that no call continues this one and saves the map lookup. A set bit may come
// from another head with the same hash, so the map decides.
const std::vector<int> *CallIndex::continuationsOf(std::string_view call) const
{
    const std::size_t bit = continuationBit(call);
    if (!(m_mayContinue[bit / 64] & (std::uint64_t(1) << (bit % 64))))
        return nullptr;
    const auto it = m_continuations.find(call);
    return it == m_continuations.end() ? nullptr : &it->second;
}

// Lists the call under the text before each of its slashes: "DL1ABC/P/QRP" goes under "DL1ABC" and
// "DL1ABC/P". It must run once per call: a repeat would enter the id twice and could link the call
// to itself in the head list, and walking that list would never end.
void CallIndex::registerCall(int id)
{
    const std::string_view call = nameOf(id);
    for (std::size_t slash = call.find('/'); slash != std::string_view::npos; slash = call.find('/', slash + 1)) {
        const std::string_view head = call.substr(0, slash);
        m_continuations[std::string(head)].push_back(id);
        const std::size_t bit = continuationBit(head);
        m_mayContinue[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    if (call.size() >= kPrefixDepth) {
        PrefixEntry &head = m_prefixes[shortKey(call.substr(0, kPrefixDepth))];
        // The calls sharing a head form a linked list through their entries, with the newest in
        // front.
        m_calls[std::size_t(id)].nextWithHead = head.calls;
        head.calls = id;
    }
}

int CallIndex::callId(std::string_view call) const
{
    return m_callSlots[callSlot(call)].id;
}

void CallIndex::appendRowsOf(int id, std::vector<int> &rows) const
{
    const std::size_t from = rows.size();
    for (int r = m_calls[std::size_t(id)].lastRow; r >= 0; r = m_rows[std::size_t(r)].prevRow)
        rows.push_back(r);
    // The chain yields falling row numbers; turning round just the part added here leaves rows of
    // earlier calls in place.
    std::reverse(rows.begin() + std::ptrdiff_t(from), rows.end());
}

// Calls are listed under exactly kPrefixDepth characters, so a shorter head has no list to follow
// and the calls are all tested instead.
template<typename F> void CallIndex::forCallsBeginningWith(std::string_view head, F &&f) const
{
    if (head.size() >= kPrefixDepth) {
        // Such calls all share their first characters with the head.
        const PrefixEntry *entry = m_prefixes.find(shortKey(head.substr(0, kPrefixDepth)));
        for (int id = entry ? entry->calls : -1; id >= 0; id = m_calls[std::size_t(id)].nextWithHead)
            if (startsWith(nameOf(id), head))
                f(id);
        return;
    }
    for (int id = 0; id < int(m_calls.size()); ++id)
        if (startsWith(nameOf(id), head))
            f(id);
}

std::vector<int> CallIndex::rowsOfCall(std::string_view call) const
{
    ensureBuilt();
    const int id = callId(call);
    std::vector<int> rows;
    if (id >= 0)
        appendRowsOf(id, rows);
    return rows;
}

std::vector<int> CallIndex::rowsOfCallsBeginningWith(std::string_view head) const
{
    ensureBuilt();
    std::vector<int> rows;
    forCallsBeginningWith(head, [&](int id) { appendRowsOf(id, rows); });
    // Rows come grouped by call, so they are sorted back into log order. A row has one call and
    // cannot appear twice.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Asking for "DL1ABC" also finds "DL1ABC/P", but not "DL1ABCD": a continuation has to begin with a
// slash.
std::vector<int> CallIndex::rowsMatchingCall(std::string_view call) const
{
    ensureBuilt();
    std::vector<int> rows = rowsOfCall(call);
    if (call.empty())
        return rows;
    if (const auto *ids = continuationsOf(call))
        for (const int id : *ids)
            appendRowsOf(id, rows);
    std::sort(rows.begin(), rows.end());
    return rows;
}

CallIndex::Asked CallIndex::asked(std::string_view band, std::string_view mode) const
{
    const BandModeIds::Parts q = m_bandModes.asked(band, mode);
    return Asked{q.band, q.mode};
}

// The pair flag needs both matches in the same pair. With rows on 20 in CW and on 40 in SSB,
// asking for 20 and SSB sets onBand and inMode but not onBandAndMode.
void CallIndex::note(std::uint16_t bm, int count, Asked q, Worked &w) const
{
    if (count <= 0)
        return;
    const auto [band, mode] = m_bandModes.parts(bm);
    const bool b = band == q.band;
    const bool m = mode == q.mode;
    w.any = true;
    w.onBand = w.onBand || b;
    w.inMode = w.inMode || m;
    w.onBandAndMode = w.onBandAndMode || (b && m);
}

void CallIndex::merge(const CallCounts &counts, Asked q, Worked &w) const
{
    note(counts.firstBm, counts.firstCount, q, w);
    m_counts.forEach(counts.more, [&](std::uint16_t bm, int count) { note(bm, count, q, w); });
}

void CallIndex::merge(const Stats &stats, Asked q, Worked &w) const
{
    for (const auto &[bm, count] : stats.counts)
        note(bm, count, q, w);
}

CallIndex::Worked CallIndex::workedCall(std::string_view call, std::string_view band, std::string_view mode) const
{
    // The build comes before asked, since reading the rows is what gives bands and modes their
    // indexes; the other way round, a band not read yet would count as unknown.
    ensureBuilt();
    Worked w;
    const Asked q = asked(band, mode);
    if (call.empty())
        return w;
    if (const int id = callId(call); id >= 0)
        merge(m_calls[std::size_t(id)].counts, q, w);
    if (const auto *ids = continuationsOf(call))
        for (const int id : *ids)
            merge(m_calls[std::size_t(id)].counts, q, w);
    return w;
}

// An empty prefix stands for any call and up to kPrefixDepth characters have ready counts. A
// longer prefix is put together from the calls that begin with it.
CallIndex::Worked CallIndex::workedPrefix(std::string_view prefix, std::string_view band, std::string_view mode) const
{
    ensureBuilt();
    Worked w;
    const Asked q = asked(band, mode);
    if (prefix.empty()) {
        merge(m_everyCall, q, w);
        return w;
    }
    if (prefix.size() <= kPrefixDepth) {
        if (const PrefixEntry *entry = m_prefixes.find(shortKey(prefix)))
            merge(entry->stats, q, w);
        return w;
    }
    forCallsBeginningWith(prefix, [&](int id) { merge(m_calls[std::size_t(id)].counts, q, w); });
    return w;
}

CallIndex::Worked CallIndex::workedGrid(std::string_view grid4, std::string_view band, std::string_view mode) const
{
    ensureBuilt();
    Worked w;
    const Asked q = asked(band, mode);
    // Grids are indexed by exactly four characters, so a text of another length gets the empty
    // answer.
    if (grid4.size() != 4)
        return w;
    if (const Stats *stats = m_grids.find(shortKey(grid4)))
        merge(*stats, q, w);
    return w;
}

// Adds up reserved room, not just what is filled. The continuation map, its bits and the band and
// mode ids are not in the sum.
std::size_t CallIndex::memoryBytes() const
{
    return m_rows.capacity() * sizeof(RowKey) + m_calls.capacity() * sizeof(CallEntry) + m_names.capacity()
           + m_counts.memoryBytes() + m_prefixes.memoryBytes() + m_grids.memoryBytes()
           + m_callSlots.capacity() * sizeof(CallSlot);
}
