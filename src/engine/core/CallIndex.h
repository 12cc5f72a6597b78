#pragma once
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
    const std::vector<int> &rowsOfCall(std::string_view call) const;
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

signals:
    // A build began (true) or ended (false). Whoever would ask during a build
    // can wait for its end instead of forcing it through at once.
    void buildingChanged(bool building);

private:
    // How many rows of each band and mode pair a key has.
    struct Stats
    {
        std::vector<std::pair<std::uint16_t, int>> counts;
        void add(std::uint16_t bm, int n = 1);
        void remove(std::uint16_t bm);
        bool empty() const { return counts.empty(); }
    };
    struct CallEntry
    {
        std::string name;
        std::vector<int> rows;
        Stats stats;
    };
    struct RowKey
    {
        int call = -1; // index in m_calls, -1 for a row without a call
        std::uint16_t bm = 0;
        char grid[4] = {};
        bool hasGrid = false;
    };
    // Prefixes of up to this many characters are counted directly; longer
    // ones are found by walking the calls that begin with them.
    static constexpr std::size_t kPrefixDepth = 4;

    void onAboutToReset();
    void onAppended(int first, int last);
    void onRemoved(int first, int last);
    void onChanged(int first, int last);
    void addRow(int row);
    void removeRow(int row);
    std::uint16_t bandModeId(std::string_view band, std::string_view mode);
    void merge(const Stats &stats, std::string_view band, std::string_view mode, Worked &w) const;

    const LogTable &m_table;
    std::map<std::string, int, std::less<>> m_callIds;
    std::vector<CallEntry> m_calls;
    // Looked up by view, so a lookup builds no string.
    struct ViewHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Prefixes and grids are at most kPrefixDepth characters: their bytes and
    // length packed in one number make a key that costs no string.
    using StatsMap = std::unordered_map<std::uint64_t, Stats>;
    static std::uint64_t shortKey(std::string_view text);
    Stats &statsFor(StatsMap &map, std::string_view key);
    // While the whole index is built, calls are found by hash alone; the
    // ordered map, the "/" continuations and the prefix counts are filled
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
    // True when the call's prefixes and continuations are counted: always,
    // except for calls the last stage of a build has not reached.
    bool callTablesDone(int id) const { return !m_building || (m_finishNext >= 0 && id < m_finishNext); }
    void finishCall(int id);
    void endBuild();
    void continueBuild(int generation);
    // Completes an index still being built before it answers.
    void ensureBuilt() const;
    // Exact calls and "/" continuations by hash: the checks of a decode then
    // cost a probe or two even in a big log, where the ordered map's walk
    // down its tree misses the cache at every level.
    std::unordered_map<std::string, int, ViewHash, std::equal_to<>> m_callHash;
    std::unordered_map<std::string, std::vector<int>, ViewHash, std::equal_to<>> m_continuations;
    void registerCall(int id);
    int callId(std::string_view call) const;
    // The call's id in m_calls, a new entry when the call is new.
    int idForCall(std::string_view call);
    StatsMap m_prefixes;
    // Every row with a call: the empty prefix, which every call begins with.
    Stats m_everyCall;
    StatsMap m_grids;
    std::vector<RowKey> m_rows; // by table row; [0] is the title row
    std::map<std::pair<std::string, std::string>, std::uint16_t> m_bmIds;
    std::vector<std::pair<std::string, std::string>> m_bmNames;
    std::size_t m_lastBm = 0;
    int m_rebuilds = 0;
};
