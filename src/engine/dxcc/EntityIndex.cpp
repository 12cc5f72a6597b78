/*
 * Keeps one key per table row (entity, band/mode id, confirmed) and, summed from those keys,
 * tallies per entity, so a row's share can be taken back after its text has changed or gone. The
 * table's signals drive it: a reset leads to a build in time slices, while appended, removed and
 * changed rows adjust the tallies where they can and start a new build where they cannot. The size
 * of m_rows doubles as the build's progress mark, being the next row to read. Queries finish a
 * pending build first, except between the table's aboutToReset and reset.
 */
#include "EntityIndex.h"
#include "core/AdifScanner.h"
#include "core/LogTable.h"
#include "stats/LogStatistics.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <array>
#include <set>

namespace {
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}


// Bands by wavelength, longest first: "160", "80", ... "70c" (centimetres).
double bandMetres(const QString &band)
{
    // "70c" becomes 70 / 100 = 0.7 m and so sorts after "2". A name that is no number gives 0 and
    // sorts last.
    const bool centimetres = band.endsWith(u'c', Qt::CaseInsensitive);
    bool ok = false;
    const double n = (centimetres ? band.chopped(1) : band).toDouble(&ok);
    return ok ? (centimetres ? n / 100.0 : n) : 0.0;
}
} // namespace

EntityIndex::EntityIndex(const LogTable &table, const CountryFile &countries, QObject *parent, int sliceRows)
    : QObject(parent), m_table(table), m_countries(countries), m_sliceRows(sliceRows)
{
    connect(&table, &LogTable::aboutToReset, this, &EntityIndex::onAboutToReset);
    connect(&table, &LogTable::reset, this, &EntityIndex::rebuild);
    connect(&table, &LogTable::rowsAppended, this, &EntityIndex::onAppended);
    connect(&table, &LogTable::rowsRemoved, this, &EntityIndex::onRemoved);
    connect(&table, &LogTable::rowsChanged, this, &EntityIndex::onChanged);
    rebuild();
}

bool EntityIndex::confirmedRow(std::string_view qslReceived, std::string_view extras)
{
    // "Y" (a card) is one of the routes.
    for (char c : qslReceived)
        if (std::any_of(stats::kRoutes.begin(), stats::kRoutes.end(),
                        [c](const stats::Route &r) { return r.value == upper(c); }))
            return true;
    // The extras are scanned only when no letter in the QSL cell has settled it. The first
    // LOTW_QSL_RCVD field decides, and an empty one means not confirmed.
    adif::Scanner scanner(extras);
    adif::Field field;
    while (scanner.next(field) == adif::Scan::Field)
        if (equalsNoCase(field.name, "LOTW_QSL_RCVD"))
            return !field.data.empty() && upper(field.data.front()) == 'Y';
    return false;
}

// A row with no call, with "D" in its coldb cell or with a call of no entity gets the default key.
// Its entity of -1 makes count() skip it, but it still takes a slot in m_rows so that slots and
// table rows stay aligned.
EntityIndex::RowKey EntityIndex::readRow(int row)
{
    const std::string_view raw = m_table.rawRow(row);
    const char *p = raw.data();
    const char *const end = p + raw.size();
    std::array<std::string_view, LogTable::kExtrasCell + 1> cells{};
    for (std::string_view &cell : cells)
        p = LogTable::nextCell(p, end, cell);
    RowKey key;
    const std::string_view call = cells[logcols::colcall];
    if (call.empty() || cells[logcols::coldb] == "D")
        return key;
    const CallEntity e = m_countries.lookup(call);
    if (!e.valid())
        return key;
    // Entity indexes are held in 16 bits here, so the country file's count must stay within 32768.
    key.entity = std::int16_t(e.entity);
    key.bm = m_bandModes.idOf(cells[logcols::colband], cells[logcols::colmode]);
    key.confirmed = confirmedRow(cells[logcols::colqslrx], cells[LogTable::kExtrasCell]);
    return key;
}

// Adds a key's share with sign +1 and takes it back with -1. The key taken back must be the one
// that was added, or the tallies drift.
void EntityIndex::count(const RowKey &key, int sign)
{
    if (key.entity < 0)
        return;
    // The country file may hold more entities now than at the last rebuild.
    if (m_counts.size() <= std::size_t(key.entity))
        m_counts.resize(std::size_t(m_countries.entityCount()) > std::size_t(key.entity) ? std::size_t(m_countries.entityCount())
                                                                                         : std::size_t(key.entity) + 1);
    std::vector<Count> &counts = m_counts[std::size_t(key.entity)];
    auto it = std::find_if(counts.begin(), counts.end(), [&](const Count &c) { return c.bm == key.bm; });
    if (it == counts.end()) {
        if (sign < 0)
            return;
        counts.push_back(Count{key.bm, 0, 0});
        // push_back may move the vector's storage, so the iterator is taken anew.
        it = counts.end() - 1;
    }
    it->worked += sign;
    if (key.confirmed)
        it->confirmed += sign;
    // A tally at zero must go: worked() and totals() take the mere presence of one as "worked".
    if (it->worked <= 0)
        counts.erase(it);
}

void EntityIndex::addRows(int first, int last)
{
    for (int r = first; r <= last; ++r) {
        const RowKey key = readRow(r);
        m_rows.push_back(key);
        count(key, +1);
    }
}

void EntityIndex::rebuild()
{
    // Makes any slice still queued from an earlier build stale.
    ++m_generation;
    m_resetting = false;
    // Slot 0 stands for the title row and never counts, so reading starts at row 1.
    m_rows.assign(1, RowKey{});
    m_rows.reserve(std::size_t(m_table.rowCount()));
    m_counts.assign(std::size_t(m_countries.entityCount()), {});
    // When a build or a reset was already under way, buildingChanged(true) has been sent and is
    // not repeated.
    const bool wasBuilding = m_building;
    m_building = true;
    if (!wasBuilding)
        emit buildingChanged(true);
    // The first slice runs at once, so a small log is complete before this returns.
    buildSlice(m_sliceRows, kSliceMs);
    if (m_building)
        QTimer::singleShot(0, this, [this, generation = m_generation] { continueBuild(generation); });
}

void EntityIndex::continueBuild(int generation)
{
    // The generation is needed besides m_building: after a rebuild in mid-build both the old and
    // the new timer would find m_building true, and two chains of slices would run.
    if (!m_building || m_resetting || generation != m_generation)
        return;
    buildSlice(m_sliceRows, kSliceMs);
    if (m_building)
        QTimer::singleShot(0, this, [this, generation] { continueBuild(generation); });
}

void EntityIndex::buildSlice(int rows, int ms)
{
    QElapsedTimer clock;
    clock.start();
    constexpr int kRowsBetweenClockReads = 256;
    // Read afresh for each slice, which is how rows appended during a build get in.
    const int total = m_table.rowCount();
    int done = 0;
    while (int(m_rows.size()) < total) {
        // The clock is read every 256 rows only. Since done must be above 0, a slice reads at
        // least one block before time can end it, so a slow machine still gets forward.
        if (done >= rows || (done % kRowsBetweenClockReads == 0 && done > 0 && clock.elapsed() >= ms))
            return;
        addRows(int(m_rows.size()), int(m_rows.size()));
        ++done;
    }
    // Cleared before the signals, so a slot that queries the index does not start the build again.
    m_building = false;
    emit buildingChanged(false);
    emit changed();
}

// A query in mid-build reads all remaining rows in one go, and may therefore emit buildingChanged
// and changed. During a reset the table is left alone and the answer comes from the keys held so
// far.
void EntityIndex::ensureBuilt() const
{
    if (m_building && !m_resetting)
        const_cast<EntityIndex *>(this)->buildSlice(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
}

void EntityIndex::onAboutToReset()
{
    ++m_generation;
    m_resetting = true;
    if (!m_building) {
        m_building = true;
        emit buildingChanged(true);
    }
}

void EntityIndex::onAppended(int first, int last)
{
    if (m_building)
        return; // the build's later slices read the new rows
    // The new rows must follow the last key directly, or keys and rows would no longer match.
    if (first != int(m_rows.size())) {
        rebuild();
        return;
    }
    addRows(first, last);
    emit changed();
}

void EntityIndex::onRemoved(int first, int last)
{
    // The removed rows lie past the progress mark and have no keys yet.
    if (m_building && first >= int(m_rows.size()))
        return;
    // Only a cut at the very end of a finished index is done in place. With 10 slots, removing
    // rows 8 to 9 takes two keys back, while removing 3 to 4 would shift the later rows and so
    // rebuilds.
    if (m_building || last != int(m_rows.size()) - 1 || first < 1) {
        rebuild();
        return;
    }
    for (int r = last; r >= first; --r)
        count(m_rows[std::size_t(r)], -1);
    m_rows.resize(std::size_t(first));
    emit changed();
}

void EntityIndex::onChanged(int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, int(m_rows.size()) - 1); // rows not read yet are read as they are
    if (first > last)
        return;
    for (int r = first; r <= last; ++r) {
        // The old key is taken back before it is overwritten, as it is the sole record of what the
        // row had added.
        count(m_rows[std::size_t(r)], -1);
        m_rows[std::size_t(r)] = readRow(r);
        count(m_rows[std::size_t(r)], +1);
    }
    emit changed();
}

int EntityIndex::entityOfRow(int row) const
{
    ensureBuilt();
    return row > 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].entity : -1;
}

EntityIndex::Worked EntityIndex::worked(int entity, std::string_view band, std::string_view mode) const
{
    ensureBuilt();
    Worked w;
    if (entity < 0 || std::size_t(entity) >= m_counts.size())
        return w;
    const BandModeIds::Parts asked = m_bandModes.asked(band, mode);
    // Band and mode are matched independently: with QSOs on 20 CW and 40 SSB, asking for 20 SSB
    // sets both onBand and inMode. The confirmed flag covers every band and mode.
    for (const Count &c : m_counts[std::size_t(entity)]) {
        const BandModeIds::Parts p = m_bandModes.parts(c.bm);
        w.any = true;
        w.onBand = w.onBand || p.band == asked.band;
        w.inMode = w.inMode || p.mode == asked.mode;
        w.confirmed = w.confirmed || c.confirmed > 0;
    }
    return w;
}

std::vector<EntityIndex::BandTotal> EntityIndex::totals() const
{
    ensureBuilt();
    const auto bands = std::size_t(m_bandModes.bandCount());
    // Sets, because an entity worked on one band in two modes has two tallies but counts once for
    // that band.
    std::vector<std::set<int>> worked(bands), confirmed(bands);
    BandTotal all;
    for (std::size_t e = 0; e < m_counts.size(); ++e) {
        bool anyConfirmed = false;
        for (const Count &c : m_counts[e]) {
            const int band = m_bandModes.parts(c.bm).band;
            worked[std::size_t(band)].insert(int(e));
            if (c.confirmed > 0) {
                confirmed[std::size_t(band)].insert(int(e));
                anyConfirmed = true;
            }
        }
        // Taken from the entity's tallies, not summed over bands, so an entity on three bands adds
        // one. QSOs without a band count here too, though they get no line below.
        all.worked += m_counts[e].empty() ? 0 : 1;
        all.confirmed += anyConfirmed ? 1 : 0;
    }
    std::vector<BandTotal> byBand;
    for (std::size_t b = 0; b < bands; ++b) {
        const std::string &name = m_bandModes.band(int(b));
        if (!worked[b].empty() && !name.empty())
            byBand.push_back(BandTotal{QString::fromUtf8(name), int(worked[b].size()), int(confirmed[b].size())});
    }
    std::sort(byBand.begin(), byBand.end(),
              [](const BandTotal &a, const BandTotal &b) { return bandMetres(a.band) > bandMetres(b.band); });
    // Inserted after the sort, since its empty band name would measure 0 and sort last.
    byBand.insert(byBand.begin(), all);
    return byBand;
}
