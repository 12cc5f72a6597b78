#pragma once
#include "BandModeIds.h"
#include "CountPool.h"
#include "FlatKeyMap.h"

#include <QObject>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class LogTable;

// An index of a log table by call, prefix and grid, kept in step with every
// change of the table (rows added, changed, removed, reordered, loaded), so
// that the checks of a decode cost a few look-ups instead of a walk over the
// whole log.
//
// Call rule: a log row belongs to call X when its call equals X or continues
// X after a "/" (K1ABC matches K1ABC and K1ABC/P, never K1ABCD).
// Prefix rule: a row belongs to prefix P when its call begins with P.
// Grid rule: a row belongs to grid G (4 characters) when its grid begins with G.
class CallIndex : public QObject
{
    Q_OBJECT
public:
    // A big log is indexed in slices of at most kSliceMs between events, so
    // the window shows the log at once and keeps answering; tests may also
    // cap the rows (or calls) a slice takes.
    static constexpr int kSliceMs = 15;
    explicit CallIndex(const LogTable &table, QObject *parent = nullptr,
                       int sliceRows = std::numeric_limits<int>::max());

    struct Worked
    {
        bool any = false;    // some row matches
        bool onBand = false; // one of them on the band asked for
        bool inMode = false; // one of them in the mode asked for
        bool onBandAndMode = false;
    };

    // Rows (ascending) whose call is exactly `call`.
    std::vector<int> rowsOfCall(std::string_view call) const;
    // Rows (ascending) of every call that begins with `head`.
    std::vector<int> rowsOfCallsBeginningWith(std::string_view head) const;
    // Rows of the call by the call rule, ascending.
    std::vector<int> rowsMatchingCall(std::string_view call) const;
    Worked workedCall(std::string_view call, std::string_view band, std::string_view mode) const;
    Worked workedPrefix(std::string_view prefix, std::string_view band, std::string_view mode) const;
    Worked workedGrid(std::string_view grid4, std::string_view band, std::string_view mode) const;

    // Builds the whole index again from the table.
    void rebuild();
    int rebuildCount() const { return m_rebuilds; }
    // True while a build waits for its next slice; a question asked then
    // finishes the build at once.
    bool building() const { return m_building; }
    // True while the last stage of a build (the per-call tables) is under way.
    bool finishing() const { return m_building && m_finishNext >= 0; }
    int distinctCalls() const
    {
        ensureBuilt();
        return int(m_calls.size());
    }
    std::size_t memoryBytes() const;

signals:
    // A build began (true) or ended (false). Whoever would ask during a build
    // can wait for its end instead of forcing it through at once.
    void buildingChanged(bool building);

private:
    // How many rows of each band and mode pair a prefix, a grid or the whole
    // log has: one short array, since the pairs are few but such a key has
    // rows on most of them.
    struct Stats
    {
        std::vector<std::pair<std::uint16_t, int>> counts;
        void add(std::uint16_t bm, int n = 1);
        void remove(std::uint16_t bm);
    };
    // A call's rows by band and mode pair: a call has few, so the first pair
    // sits in the call's own entry and the rest in the shared pool.
    struct CallCounts
    {
        std::uint16_t firstBm = 0;
        int firstCount = 0;
        int more = CountPool::kEmpty;
        void add(CountPool &pool, std::uint16_t bm);
        void remove(CountPool &pool, std::uint16_t bm);
    };
    struct CallEntry
    {
        std::uint32_t nameAt = 0; // in m_names
        std::uint32_t nameLength = 0;
        // Rows chained from the last down through RowKey::prevRow: adding a
        // later row, as a load and a new QSO do, touches only this entry.
        int firstRow = -1;
        int lastRow = -1;
        int nextWithHead = -1; // the next call with the same first kPrefixDepth characters
        CallCounts counts;
    };
    struct RowKey
    {
        int call = -1; // index in m_calls, -1 for a row without a call
        int prevRow = -1;
        std::uint16_t bm = 0;
        bool hasGrid = false;
        char grid[4] = {};
    };
    // Prefixes of up to this many characters are counted directly; longer
    // ones are found through the calls that share their first characters.
    static constexpr std::size_t kPrefixDepth = 4;
    struct PrefixEntry
    {
        Stats stats;
        int calls = -1; // for heads of kPrefixDepth characters: the calls that begin so
    };

    void onAboutToReset();
    void onAppended(int first, int last);
    void onRemoved(int first, int last);
    void onChanged(int first, int last);
    // What the index keeps of a table row, the call's id made when new.
    RowKey readRow(int row);
    void addRow(int row);
    void removeRow(int row);
    // Adds (+1) or takes away (-1) the row's counts.
    void countRow(const RowKey &key, int sign);
    void linkRow(int call, int row);
    void unlinkRow(int call, int row);
    // The band and mode a question asks for, as band and mode indexes
    // (-1: no row has it), found once per question so that each
    // counted pair is judged by two number compares.
    struct Asked
    {
        int band = -1;
        int mode = -1;
    };
    Asked asked(std::string_view band, std::string_view mode) const;
    void merge(const CallCounts &counts, Asked q, Worked &w) const;
    void merge(const Stats &stats, Asked q, Worked &w) const;
    void note(std::uint16_t bm, int count, Asked q, Worked &w) const;
    std::string_view nameOf(int id) const
    {
        const CallEntry &e = m_calls[std::size_t(id)];
        return std::string_view(m_names).substr(e.nameAt, e.nameLength);
    }
    // Appends the call's rows, ascending.
    void appendRowsOf(int id, std::vector<int> &rows) const;
    // Calls every id whose call begins with `head`.
    template<typename F> void forCallsBeginningWith(std::string_view head, F &&f) const;

    struct ViewHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const LogTable &m_table;
    std::vector<CallEntry> m_calls;
    std::string m_names; // every call's text, one after another
    CountPool m_counts;
    // Prefixes and grids are at most kPrefixDepth characters: their bytes and
    // length packed in one number make a key that costs no string.
    static std::uint64_t shortKey(std::string_view text);
    FlatKeyMap<PrefixEntry> m_prefixes;
    FlatKeyMap<Stats> m_grids;
    // Every row with a call: the empty prefix, which every call begins with.
    Stats m_everyCall;
    // While the whole index is built, calls are found by hash alone; the
    // "/" continuations, the prefix counts and the lists by head are filled
    // once at the end. The index keeps copies of its keys, so a row changed
    // or freed between slices never leaves it reading freed text.
    bool m_building = false;
    // Between the table's notice of a wholesale change and its end.
    bool m_resetting = false;
    // The next call whose tables the last stage fills; -1 before that stage.
    int m_finishNext = -1;
    int m_sliceRows = std::numeric_limits<int>::max();
    int builtRows() const { return int(m_rows.size()); }
    // Adds rows (then finishes) until `rowsToAdd` are in or `ms` have passed.
    void buildSlice(int rowsToAdd, int ms);
    // True when the call's own counts, its prefixes and its continuations are
    // filled: always, except for calls the last stage of a build has not reached.
    bool callTablesDone(int id) const { return !m_building || (m_finishNext >= 0 && id < m_finishNext); }
    void finishCall(int id);
    void endBuild();
    void continueBuild(int generation);
    // Completes an index still being built before it answers.
    void ensureBuilt() const;
    // Exact calls by hash, in one open-addressed array: a decode's checks
    // cost a probe or two even in a big log, and a short call is compared in
    // its slot without reaching for its entry.
    struct CallSlot
    {
        static constexpr std::size_t kInline = 11;
        static constexpr std::uint8_t kLong = 0xFF; // the text is only in m_names
        int id = -1;
        std::uint8_t length = 0;
        char text[kInline] = {};
    };
    std::vector<CallSlot> m_callSlots;
    std::size_t callSlot(std::string_view call) const;
    void growCallSlots();
    void fillSlot(std::size_t at, int id);
    std::unordered_map<std::string, std::vector<int>, ViewHash, std::equal_to<>> m_continuations;
    // Which calls may have continuations, by a hash bit: most calls have none,
    // and a bit costs less to read than the table.
    static constexpr std::size_t kContinuationBits = std::size_t(1) << 18;
    std::vector<std::uint64_t> m_mayContinue = std::vector<std::uint64_t>(kContinuationBits / 64);
    static std::size_t continuationBit(std::string_view call);
    // The calls that continue `call` with "/" (K1ABC/P for K1ABC); null when none.
    const std::vector<int> *continuationsOf(std::string_view call) const;
    void registerCall(int id);
    int callId(std::string_view call) const;
    // The call's id in m_calls, a new entry when the call is new.
    int idForCall(std::string_view call);
    std::vector<RowKey> m_rows; // by table row; [0] is the title row
    BandModeIds m_bandModes;
    int m_rebuilds = 0;
};
