/*
 * Counts a log's QSOs by band, mode, submode, grid, satellite and QSL route, and collects the
 * distinct calls in alphabetical order. The work is sliced: start() resets the counters and
 * watches the table, then step() is called until it returns true, first counting rows and then
 * sorting the calls in runs that are merged. result() turns the counters into tables for display
 * and export, and count() does it all in one go. The call list is shared by pointer with the
 * results. Rows are read from the live table between slices, so a reset or removal of rows ends
 * the count early.
 */
#include "LogStatistics.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/Utf8.h"
#include "support/DebugSink.h"
#include "support/Version.h"

#include <QElapsedTimer>
#include <algorithm>

using namespace logcols;

namespace stats {

namespace {
CountTable table(const char *valueTitle, const char *countTitle)
{
    CountTable t;
    t.valueTitle = QString::fromLatin1(valueTitle);
    t.countTitle = QString::fromLatin1(countTitle);
    return t;
}

CountTable routesTable()
{
    CountTable t = table("Route", "Count");
    for (const Route &r : kRoutes)
        t.rows.push_back({QString::fromLatin1(r.name), 0});
    return t;
}

bool asciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text trimmed as QString::trimmed trims it; only a text that begins or
// ends with a character beyond ASCII goes the slow way, through `scratch`.
std::string_view trimmed(std::string_view s, std::string &scratch)
{
    while (!s.empty() && asciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && asciiSpace(s.back()))
        s.remove_suffix(1);
    // The result views either the caller's text or `scratch`, and the next call with the same
    // `scratch` may overwrite it, so it must be used up before then.
    if (!s.empty() && (static_cast<unsigned char>(s.front()) >= 0x80 || static_cast<unsigned char>(s.back()) >= 0x80)) {
        scratch = utf8::fromQString(utf8::toQString(s).trimmed());
        return scratch;
    }
    return s;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Alphabetical without regard to case; texts equal so are ordered by their bytes.
bool callBefore(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = asciiLower(a[i]), y = asciiLower(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // "DL1AB" comes before "DL1ABC" by length, and "DL1ABC" before "dl1abc" by bytes. Two
    // different texts therefore never compare equal, so the order does not depend on the sort
    // being stable.
    return a < b;
}

int routeIndex(std::string_view cell)
{
    // An empty cell or one longer than a single character belongs to no route, and countRow() then
    // leaves it out of the totals as well.
    if (cell.size() != 1)
        return -1;
    for (std::size_t i = 0; i < kRoutes.size(); ++i)
        if (kRoutes[i].value == cell[0])
            return int(i);
    return -1;
}

// The number of calls sorted in one step; step() can look at the clock only between such runs.
constexpr std::size_t kSortRun = 32768;
} // namespace

QString CountTable::cell(int row, int column) const
{
    if (row == 0)
        return column == 0 ? valueTitle : countTitle;
    if (row < 1 || row > int(rows.size()))
        return {};
    // Row 0 is the heading, so data row 1 is rows[0].
    const CountRow &r = rows[std::size_t(row - 1)];
    if (column == 0)
        return r.value;
    return r.count > 0 || showZero ? QString::number(r.count) : QString();
}

QString DxccTable::cell(int row, int column) const
{
    if (row == 0)
        return column == 0   ? QStringLiteral("Band")
               : column == 1 ? QStringLiteral("Worked")
                             : QStringLiteral("Confirmed");
    if (row < 1 || row > int(rows.size()))
        return {};
    const DxccRow &r = rows[std::size_t(row - 1)];
    if (column == 0)
        return r.band.isEmpty() ? QStringLiteral("All bands") : r.band;
    return QString::number(column == 1 ? r.worked : r.confirmed);
}

QString routeValue(const QString &routeName)
{
    for (const Route &r : kRoutes)
        if (routeName == QLatin1String(r.name))
            return QString(QLatin1Char(r.value));
    return {};
}

CountTable bandsTable()
{
    CountTable t = table("Band", "QSOs");
    // This makes SortStringGrid() order the values as numbers.
    t.bands = true;
    return t;
}
CountTable modesTable()
{
    return table("Mode", "QSOs");
}
CountTable submodesTable()
{
    return table("SubMode", "QSOs");
}
CountTable gridsTable()
{
    return table("Grid", "QSOs");
}
CountTable satsTable()
{
    return table("Sat", "QSOs");
}
CountTable qslSentTable()
{
    return routesTable();
}
CountTable qslReceivedTable()
{
    return routesTable();
}

void SortStringGrid(CountTable &table)
{
    std::vector<CountRow> rows;
    // Rows without a value are dropped here for good, not just moved to the end.
    rows.reserve(table.rows.size());
    for (const CountRow &r : table.rows)
        if (!r.value.isEmpty())
            rows.push_back(r);
    // Bands sort by number: the key is the band padded with zeros to three places.
    const auto key = [&table](const QString &value) { return table.bands ? value.rightJustified(3, u'0') : value; };
    // As plain text "160" would come before "20" and "20" before "6"; padded they are "006", "020"
    // and "160". Values that compare equal keep the order they had.
    std::stable_sort(rows.begin(), rows.end(), [&key](const CountRow &a, const CountRow &b) {
        return QString::compare(key(a.value), key(b.value), Qt::CaseInsensitive) < 0;
    });
    table.rows = std::move(rows);
    // A table with no value has nothing to mark.
    table.highRow = table.rows.empty() ? 0 : 1;
    // Starting at 1 with a strict comparison keeps the first of several equal maxima: counts 3, 7,
    // 7 mark row 2. When no count exceeds 1, the first row stays marked. The 1 added below allows
    // for the heading row.
    int highest = 1;
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (table.rows[i].count > highest) {
            highest = table.rows[i].count;
            table.highRow = int(i) + 1;
        }
}

QString CallList::at(int i) const
{
    return utf8::toQString(utf8At(i));
}

std::string_view CallList::utf8At(int i) const
{
    // m_order stays empty until sorting has finished; until then the calls appear in the order
    // they were first met.
    return m_set.at(m_order.empty() ? i : int(m_order[std::size_t(i)]));
}

int CallList::rowOf(const QString &call) const
{
    const std::string key = utf8::fromQString(call);
    const int i = m_set.find(key);
    if (i < 0 || m_order.empty())
        return i;
    // m_order leads from a row to an index in the set, so the way back is a linear search. With
    // m_order {2, 0, 1}, set index 0 is found at row 1.
    const auto it = std::find(m_order.begin(), m_order.end(), std::uint32_t(i));
    return int(it - m_order.begin());
}

QStringList statisticsFileLines(const LogStatistics &s)
{
    QStringList lines;
    lines << QStringLiteral("Export from " TAV_CAPTION) << s.fileLabel << QString();
    const auto addTable = [&lines](const CountTable &t) {
        // Starting at row 0 puts the column headings into the file too.
        for (int r = 0; r < t.shownRows(); ++r)
            lines << t.cell(r, 0) + QStringLiteral(" , ") + t.cell(r, 1);
    };
    addTable(s.bands);
    lines << QString();
    addTable(s.modes);
    lines << QString();
    addTable(s.submodes);
    lines << QString();
    lines << QStringLiteral("QSO count ") + QString::number(s.totals.qsos)
          << QStringLiteral("QSLs sent ") + QString::number(s.totals.qslsSent)
          << QStringLiteral("QSLs received ") + QString::number(s.totals.qslsReceived)
          << QStringLiteral("Call count ") + QString::number(s.totals.calls)
          << QStringLiteral("Grid count ") + QString::number(s.totals.grids);
    // result() leaves the DXCC table alone, so this line appears only when something else has
    // filled it.
    if (!s.dxcc.rows.empty())
        lines << QStringLiteral("DXCC worked ") + QString::number(s.dxcc.rows.front().worked)
                     + QStringLiteral(" confirmed ") + QString::number(s.dxcc.rows.front().confirmed);
    return lines;
}

QByteArray statisticsFileText(const LogStatistics &s)
{
    QByteArray text;
    // Each line ends in CR LF, the last one included.
    for (const QString &line : statisticsFileLines(s))
        text += line.toUtf8() + "\r\n";
    return text;
}

QString proposedFileName(const QString &utcDate)
{
    return utcDate + QStringLiteral(" stats.txt");
}

void StatsCounter::Counts::add(std::string_view value)
{
    if (value.empty())
        return;
    // A value equal to the previous row's skips the lookup. For "20", "20", "40" the first is
    // inserted, the second only raises counts[0], and the third is inserted, which leaves counts
    // {2, 1}.
    if (lastIndex >= 0 && value == last) {
        ++counts[std::size_t(lastIndex)];
        return;
    }
    bool added = false;
    const int i = values.insert(value, added);
    // counts runs parallel to the indexes of `values`, so a new value must add exactly one entry
    // here or later counts would go to the wrong value.
    if (added)
        counts.push_back(1);
    else
        ++counts[std::size_t(i)];
    // A copy is kept because `value` may view a table row or the scratch text, neither of which
    // lasts until the next row.
    last.assign(value);
    lastIndex = i;
}

StatsCounter::~StatsCounter()
{
    // The connected lambdas hold `this`, so they must not outlive the counter.
    disconnectTable();
}

void StatsCounter::disconnectTable()
{
    for (const QMetaObject::Connection &c : m_watch)
        QObject::disconnect(c);
    m_watch.clear();
}

void StatsCounter::start(const LogTable &table, int qsoCount, const QString &logbook, DebugSink *debug)
{
    // Connections left from an earlier start would let changes in the old table end the new count.
    disconnectTable();
    m_table = &table;
    m_debug = debug;
    m_logbook = logbook;
    // The heading takes row 0. The table must have at least one row, as std::clamp needs an upper
    // bound no lower than 0.
    m_qsoCount = std::clamp(qsoCount, 0, table.rowCount() - 1);
    m_row = 1;
    m_abort = false;
    m_changed = false;
    for (Counts *c : {&m_bands, &m_modes, &m_submodes, &m_grids, &m_sats})
        *c = Counts{};
    m_sent.fill(0);
    m_received.fill(0);
    m_sentTotal = m_receivedTotal = 0;
    // A new list, not a cleared one: results handed out earlier share the old list and must not
    // change.
    m_calls = std::make_shared<CallList>();
    m_keys.clear();
    m_pos = 0;
    m_width = 0;
    m_phase = Phase::Counting;
    // Rows that go or move while the count waits between slices would be
    // counted wrongly or not at all; appended rows lie beyond the count.
    const auto lost = [this] { m_changed = true; };
    m_watch.push_back(QObject::connect(&table, &LogTable::aboutToReset, lost));
    m_watch.push_back(QObject::connect(&table, &LogTable::rowsAboutToBeRemoved, lost));
    // Setting m_changed along with the null pointer matters: it stops the loop in step() before
    // countRow() could use m_table.
    m_watch.push_back(QObject::connect(&table, &QObject::destroyed, [this] {
        m_changed = true;
        m_table = nullptr;
    }));
}

void StatsCounter::countRow(int r)
{
    const std::string_view raw = m_table->rawRow(r);
    const char *p = raw.data();
    const char *end = p + raw.size();
    // Cells are cut from left to right up to colsatname, so each column read below must not lie
    // beyond it; one further right needs a larger array. The views point into the raw row and are
    // used only within this call.
    std::array<std::string_view, colsatname + 1> cell;
    for (std::string_view &c : cell)
        p = LogTable::nextCell(p, end, c);

    if (m_debug && m_debug->wanted())
        m_debug->Debugdisplay(DebugKind::Always, QStringLiteral("Stats"),
                              QString::number(r) + QStringLiteral(" : ") + utf8::toQString(cell[coldate])
                                  + QStringLiteral("  ") + utf8::toQString(cell[coltime]) + QStringLiteral("  ")
                                  + utf8::toQString(cell[colcall]));
    // Calls that agree in what the cut to 20 leaves are counted as one call.
    if (const std::string_view call = utf8::prefix(cell[colcall], 20); !call.empty()) {
        bool added = false;
        m_calls->m_set.insert(call, added);
    }
    // Each add() finishes with its view before the next trimmed() reuses m_scratch, so these calls
    // must stay separate statements.
    m_bands.add(utf8::prefix(trimmed(cell[colband], m_scratch), 4));
    m_modes.add(utf8::prefix(trimmed(cell[colmode], m_scratch), 6));
    m_submodes.add(utf8::prefix(trimmed(cell[colsubmode], m_scratch), 6));
    m_sats.add(utf8::prefix(trimmed(cell[colsatname], m_scratch), 10));
    // The cut to four makes longer locators count by their square: "JO31AB" and "JO31CD" both
    // count as "JO31".
    m_grids.add(trimmed(utf8::prefix(cell[colgrid], 4), m_scratch));
    if (const int i = routeIndex(cell[colqsltx]); i >= 0) {
        ++m_sentTotal;
        ++m_sent[std::size_t(i)];
    }
    if (const int i = routeIndex(cell[colqslrx]); i >= 0) {
        ++m_receivedTotal;
        ++m_received[std::size_t(i)];
    }
}

bool StatsCounter::sortStep()
{
    std::vector<CallKey> &order = m_keys;
    const TextSet &set = m_calls->m_set;
    const auto before = [&set](const CallKey &a, const CallKey &b) {
        // The prefix holds the first eight bytes in lower case, so most comparisons need only one
        // integer test; equal prefixes go to callBefore() with the full texts. Both follow the
        // same order, which the merges depend on.
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return callBefore(set.at(int(a.index)), set.at(int(b.index)));
    };
    const std::size_t n = order.size();
    if (m_phase == Phase::SortingCalls) {
        // One run is sorted per call. With 70,000 calls the runs end at 32,768, 65,536 and 70,000,
        // and then merging starts from the front.
        const std::size_t end = std::min(n, m_pos + kSortRun);
        std::sort(order.begin() + std::ptrdiff_t(m_pos), order.begin() + std::ptrdiff_t(end), before);
        m_pos = end;
        if (m_pos >= n) {
            m_phase = Phase::MergingCalls;
            m_width = kSortRun;
            m_pos = 0;
        }
        return false;
    }
    // When all calls fitted into one run they are already in order, and no merge is needed.
    if (m_width >= n)
        return true;
    const std::size_t mid = std::min(n, m_pos + m_width);
    const std::size_t end = std::min(n, m_pos + 2 * m_width);
    // For 70,000 calls the first pass merges 0 to 65,536 and then finds the rest without a partner
    // (mid equals end), so it is left as it is. The width doubles to 65,536, the next pass merges
    // both parts, and at 131,072 the sort is done.
    if (mid < end)
        std::inplace_merge(order.begin() + std::ptrdiff_t(m_pos), order.begin() + std::ptrdiff_t(mid),
                           order.begin() + std::ptrdiff_t(end), before);
    m_pos = end;
    if (m_pos >= n) {
        m_width *= 2;
        m_pos = 0;
    }
    return m_width >= n;
}

bool StatsCounter::step(qint64 budgetMs)
{
    QElapsedTimer timer;
    timer.start();
    // A budget of 0 or less means no limit, which is how count() runs to the end in a single call.
    const auto timeUp = [&] { return budgetMs > 0 && timer.elapsed() >= budgetMs; };
    if (m_phase == Phase::Counting) {
        // The clock is read every few hundred rows; a row takes well under a microsecond.
        while (m_row <= m_qsoCount && !m_abort && !m_changed) {
            // Batches of 512 rows, so 1 to 512 come first. The clock is read after a batch, so
            // even a tiny budget makes progress, and m_row keeps the place for the next call.
            const int last = std::min(m_qsoCount, m_row + 511);
            for (; m_row <= last; ++m_row)
                countRow(m_row);
            if (timeUp())
                return false;
        }
        // The sorting below does not read the table, so changes to it no longer matter from here
        // on.
        disconnectTable();
        // A lost table ends the work without sorting, and still returns true. An abort, by
        // contrast, goes on to sort the calls counted so far.
        if (m_changed) {
            m_phase = Phase::Done;
            return true;
        }
        m_keys.resize(std::size_t(m_calls->size()));
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            const std::string_view call = m_calls->m_set.at(int(i));
            std::uint64_t prefix = 0;
            // The first character goes into the highest byte, so integer order is text order. "K1"
            // becomes 0x6B31 followed by six zero bytes, which puts it before any longer call that
            // begins the same.
            for (std::size_t k = 0; k < 8; ++k)
                prefix = (prefix << 8) | (k < call.size() ? static_cast<unsigned char>(asciiLower(call[k])) : 0u);
            m_keys[i] = {prefix, std::uint32_t(i)};
        }
        m_phase = Phase::SortingCalls;
        m_pos = 0;
    }
    while (m_phase == Phase::SortingCalls || m_phase == Phase::MergingCalls) {
        if (m_keys.size() <= 1 || sortStep()) {
            // The order is handed over only when the sort is complete, so a reader of the list
            // never sees it half sorted.
            std::vector<std::uint32_t> &order = m_calls->m_order;
            order.resize(m_keys.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = m_keys[i].index;
            m_keys = {};
            m_phase = Phase::Done;
            break;
        }
        if (timeUp())
            return false;
    }
    return m_phase == Phase::Done;
}

void StatsCounter::fill(CountTable &table, const Counts &counts)
{
    table.rows.clear();
    table.rows.reserve(counts.counts.size());
    for (int i = 0; i < counts.values.size(); ++i)
        table.rows.push_back({utf8::toQString(counts.values.at(i)), counts.counts[std::size_t(i)]});
}

LogStatistics StatsCounter::result(bool sorted) const
{
    LogStatistics s;
    s.fileLabel = QStringLiteral("Log file: ") + m_logbook;
    fill(s.bands, m_bands);
    fill(s.modes, m_modes);
    fill(s.submodes, m_submodes);
    fill(s.grids, m_grids);
    fill(s.sats, m_sats);
    // Routes are matched by position, so both tables need a row for each entry of kRoutes in the
    // same order, and this must happen before SortStringGrid() moves the rows.
    for (std::size_t i = 0; i < kRoutes.size(); ++i) {
        s.qslSent.rows[i].count = m_sent[i];
        s.qslReceived.rows[i].count = m_received[i];
    }
    s.totals.qsos = rowsCounted();
    s.totals.qslsSent = m_sentTotal;
    s.totals.qslsReceived = m_receivedTotal;
    s.totals.calls = m_calls ? m_calls->size() : 0;
    s.totals.grids = m_grids.values.size();
    // Without an earlier start() there is no list, and s.calls keeps its default.
    if (m_calls)
        s.calls = m_calls;
    // An abort that comes after the last row has been counted lost nothing and is not reported.
    s.aborted = m_abort && rowsCounted() < m_qsoCount;
    if (sorted)
        for (CountTable *t : {&s.bands, &s.modes, &s.submodes, &s.grids, &s.sats, &s.qslReceived, &s.qslSent})
            SortStringGrid(*t);
    return s;
}

LogStatistics StatsCounter::count(const LogTable &table, int qsoCount, const QString &logbook, bool sorted)
{
    StatsCounter counter;
    counter.start(table, qsoCount, logbook);
    counter.step(0);
    return counter.result(sorted);
}

} // namespace stats
