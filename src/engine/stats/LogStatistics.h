#pragma once
#include "TextSet.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <string>
#include <vector>

class DebugSink;
class LogTable;

// The counts of one log as the statistics window shows them: a table of value
// and count per band, mode, submode, grid and satellite, the QSL routes sent
// and received, the totals and the distinct calls.
namespace stats {

struct CountRow
{
    QString value;
    int count = 0;
};

// One two-column table. Its shown form has the titles in row 0, the data rows
// from row 1 and one empty row after them.
struct CountTable
{
    QString valueTitle;
    QString countTitle;
    std::vector<CountRow> rows;
    int highRow = 0;       // shown row of the highest count once sorted; 0: none marked
    bool bands = false;    // sorts by the band's number
    bool showZero = false; // a count of 0 shows as "0" (the routes before the first count), else empty

    // The shown cell: row 0 the titles, past the data rows empty.
    QString cell(int row, int column) const;
    int shownRows() const { return int(rows.size()) + 2; }
};

// The QSL route tables: fixed rows of route name and log value.
struct Route
{
    const char *name;
    char value;
};
constexpr std::array<Route, 7> kRoutes = {
    {{"Cards", 'Y'}, {"eQSL", 'E'}, {"Bureau", 'B'}, {"Mngr", 'M'}, {"Pcard", 'P'}, {"Direct ", 'D'}, {"HrdLog", 'H'}}};
// The log value of a route name; empty for any other text.
QString routeValue(const QString &routeName);

// The empty tables: titles and, for the routes, their names.
CountTable bandsTable();
CountTable modesTable();
CountTable submodesTable();
CountTable gridsTable();
CountTable satsTable();
CountTable qslSentTable();
CountTable qslReceivedTable();

// Sorts the rows by value without regard to case (bands by number: "6",
// "20", "160") and marks the row of the highest count: the first of equal
// counts, row 1 when no count is above 1, none in a table without values.
void SortStringGrid(CountTable &table);

// The distinct calls in order of appearance, and sorted once the count is over.
class CallList
{
public:
    int size() const { return m_set.size(); }
    // In the sorted order once sorted, else in order of appearance.
    QString at(int i) const;
    std::string_view utf8At(int i) const;
    // Shown row of `call` (sorted order); -1 when not there.
    int rowOf(const QString &call) const;

private:
    friend class StatsCounter;
    TextSet m_set;
    std::vector<std::uint32_t> m_order; // empty until sorted
};

struct Totals
{
    int qsos = 0;
    int qslsSent = 0;
    int qslsReceived = 0;
    int grids = 0;
    int calls = 0;
};

// Entities worked and confirmed on one band; an empty band: all bands.
struct DxccRow
{
    QString band;
    int worked = 0;
    int confirmed = 0;
};

// The DXCC table: the titles in row 0, "All bands" in row 1, then the bands
// and one empty row, like the count tables.
struct DxccTable
{
    std::vector<DxccRow> rows; // empty: not counted (no country file)

    QString cell(int row, int column) const;
    int shownRows() const { return int(rows.size()) + 2; }
    static constexpr int kColumns = 3;
};

struct LogStatistics
{
    CountTable bands = bandsTable();
    CountTable modes = modesTable();
    CountTable submodes = submodesTable();
    CountTable grids = gridsTable();
    CountTable sats = satsTable();
    CountTable qslSent = qslSentTable();
    CountTable qslReceived = qslReceivedTable();
    DxccTable dxcc; // from the log's entity index, not from the count
    Totals totals;
    std::shared_ptr<const CallList> calls = std::make_shared<CallList>();
    QString fileLabel; // "Log file: " and the log's name
    bool aborted = false;
};

// The statistics file ("Save"): the lines joined with "\r\n"; the DXCC
// totals close it when they were counted.
QStringList statisticsFileLines(const LogStatistics &s);
QByteArray statisticsFileText(const LogStatistics &s);
// The name "Save" proposes: the UTC date as YYYY-MM-DD and " stats.txt".
QString proposedFileName(const QString &utcDate);

// Counts rows 1 to `qsoCount` of a log table, a slice at a time, so that a
// window can keep its events going between slices and abort. Odd cells never
// stop a count: every text is a value, none has to be converted.
class StatsCounter
{
public:
    StatsCounter() = default;
    ~StatsCounter();
    StatsCounter(const StatsCounter &) = delete;
    StatsCounter &operator=(const StatsCounter &) = delete;

    // `debug`: each row is written to it under "Stats" ([Station] "Debug").
    void start(const LogTable &table, int qsoCount, const QString &logbook, DebugSink *debug = nullptr);
    // Works for about `budgetMs` (0: until done); true once everything is done.
    bool step(qint64 budgetMs);
    // The count stops before the next row; what was counted is kept.
    void abort() { m_abort = true; }
    bool running() const { return m_phase != Phase::Idle && m_phase != Phase::Done; }
    bool done() const { return m_phase == Phase::Done; }
    int rowsCounted() const { return m_row - 1; }
    int rowsToCount() const { return m_qsoCount; }
    // The table lost or moved rows during the count: its result means nothing.
    bool tableChanged() const { return m_changed; }
    // Once done: the tables, sorted when asked.
    LogStatistics result(bool sorted) const;

    // The whole count at once (tools, tests).
    static LogStatistics count(const LogTable &table, int qsoCount, const QString &logbook, bool sorted);

private:
    enum class Phase { Idle, Counting, SortingCalls, MergingCalls, Done };
    struct Counts
    {
        TextSet values;
        std::vector<int> counts;
        std::string last; // the value of the row before, most often the same again
        int lastIndex = -1;
        void add(std::string_view value);
    };
    void countRow(int r);
    void disconnectTable();
    bool sortStep();
    static void fill(CountTable &table, const Counts &counts);

    const LogTable *m_table = nullptr;
    std::vector<QMetaObject::Connection> m_watch;
    DebugSink *m_debug = nullptr;
    QString m_logbook;
    Phase m_phase = Phase::Idle;
    int m_qsoCount = 0;
    int m_row = 1;
    bool m_abort = false;
    bool m_changed = false;
    Counts m_bands, m_modes, m_submodes, m_grids, m_sats;
    std::array<int, kRoutes.size()> m_sent{}, m_received{};
    int m_sentTotal = 0, m_receivedTotal = 0;
    std::shared_ptr<CallList> m_calls;
    // The calls being sorted: the first eight characters folded to lower case
    // as one number, so most comparisons never read the texts.
    struct CallKey
    {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<CallKey> m_keys;
    std::string m_scratch;
    std::size_t m_pos = 0;   // next run or merge of the call sort
    std::size_t m_width = 0; // length of the sorted runs being merged
};

} // namespace stats
