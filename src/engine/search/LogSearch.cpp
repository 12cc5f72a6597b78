/*
 * Runs the searches of the log and fills the results table with copies of the matching rows. A
 * search sets m_searchtext, calls beginResults, lets walk or the call index pass hits to foundit,
 * calls endResults and finishes in reportsearchresult, which builds the report and emits it.
 * m_resultcount and m_nothingfound carry the outcome between these steps, so the order matters.
 * Blank input returns early and leaves the earlier results in place.
 */
#include "LogSearch.h"
#include "dxcc/EntityReport.h"
#include "core/CallIndex.h"
#include "LogColumnCache.h"
#include "logbook/LogBook.h"
#include "core/LogColumns.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace logcols;

namespace {
constexpr int kSearchTextWidth = 30;
constexpr int kHighlightWidth = 20;

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// QString::trimmed().isEmpty() for ASCII text.
bool blankAscii(std::string_view s)
{
    return s.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// `wildmatch` on ASCII bytes: "*" stands for any one character.
struct CallPattern
{
    std::string text;
    bool partial = false;
    bool hasStar = false;

    bool matches(std::string_view call) const
    {
        // A plain call needs equal length and equal bytes. A blank cell never matches, here or in
        // the partial case below.
        if (!partial && !hasStar)
            return call.size() == text.size() && std::memcmp(call.data(), text.data(), text.size()) == 0 &&
                   !blankAscii(call);
        // Only the shorter length is compared, so a partial match works both ways: "K1" finds
        // "K1ABC", and "K1ABC" finds a logged "K1".
        const std::size_t n = std::min(call.size(), text.size());
        if (!hasStar) {
            if (std::memcmp(call.data(), text.data(), n) != 0)
                return false;
        } else {
            // Only a star in the pattern is special: "K*ABC" matches "K1ABC", but a "*" in the log
            // matches only itself or a star.
            for (std::size_t i = 0; i < n; ++i)
                if (text[i] != '*' && text[i] != call[i])
                    return false;
        }
        return (partial || call.size() == text.size()) && !blankAscii(call);
    }
};

SearchBox boxFor(Tsearchrequest kind)
{
    switch (kind) {
    case Tsearchrequest::Searchforband: return SearchBox::Band;
    case Tsearchrequest::searchformode: return SearchBox::Mode;
    case Tsearchrequest::searchforiota: return SearchBox::Iota;
    case Tsearchrequest::searchforgrid: return SearchBox::Grid;
    case Tsearchrequest::searchforcomments: return SearchBox::Comments;
    case Tsearchrequest::searchforcall:
    case Tsearchrequest::searchforprefix:
    case Tsearchrequest::searchforrootcall:
    case Tsearchrequest::searchforsiginfo: return SearchBox::Call;
    // Kinds without a box, such as date or submode, get None, and reportsearchresult then sets no
    // box colour.
    default: return SearchBox::None;
    }
}

std::optional<ColourKey> normalColourKey(SearchBox box)
{
    switch (box) {
    case SearchBox::Call: return keys::coloursCallFound;
    case SearchBox::Band: return keys::coloursBandFound;
    case SearchBox::Mode: return keys::coloursModeFound;
    case SearchBox::Grid: return keys::coloursGridFound;
    case SearchBox::Comments:
    case SearchBox::Iota: return keys::coloursCommentFound;
    case SearchBox::None: break;
    }
    return std::nullopt;
}

int columnFor(Tsearchrequest kind)
{
    switch (kind) {
    case Tsearchrequest::Searchforband: return colband;
    case Tsearchrequest::searchformode: return colmode;
    case Tsearchrequest::searchforiota: return coliota;
    case Tsearchrequest::searchforsubmode: return colsubmode;
    case Tsearchrequest::searchforgrid: return colgrid;
    case Tsearchrequest::searchforcomments: return colcomments;
    case Tsearchrequest::searchfordate: return coldate;
    case Tsearchrequest::searchforqslrx: return colqslrx;
    case Tsearchrequest::searchforqsltx: return colqsltx;
    case Tsearchrequest::searchforsats: return colsatname;
    case Tsearchrequest::searchforsig: return colsig;
    case Tsearchrequest::searchforsiginfo: return colsiginfo;
    // Call, prefix and root call searches end up here, as does any kind not listed above.
    default: return colcall;
    }
}
} // namespace

LogSearch::LogSearch(LogBook &log, LogTable &results, Settings &settings, DebugSink &debug, QObject *parent)
    : QObject(parent), m_log(log), m_results(results), m_settings(settings), m_debug(debug)
{
}

// Defined here because deleting the cached columns through unique_ptr needs the full
// LogColumnCache type.
LogSearch::~LogSearch() = default;

// A column's cache is made at its first search and kept. Each call brings it up to the present log
// count, so get it afresh for every search. It may still hold fewer rows than the log, which walk
// allows for.
LogColumnCache &LogSearch::column(int col)
{
    std::unique_ptr<LogColumnCache> &slot = m_columns[col];
    if (!slot)
        slot = std::make_unique<LogColumnCache>(m_log.table(), col);
    slot->update(m_log.logcount());
    return *slot;
}

bool LogSearch::lastToFirst() const
{
    return m_settings.flag(keys::logPageSearchDirection);
}

QColor LogSearch::colour(ColourKey key) const
{
    return colours::toQColor(m_settings.integer(key));
}

// Every call needs its endResults, since the table is in bulk mode in between. Results start at
// row 1, so m_resultcount is the next free row, one more than the number of hits.
void LogSearch::beginResults()
{
    m_results.beginBulk();
    m_results.cleargrid();
    m_resultcount = 1;
    m_nothingfound = true;
}

void LogSearch::endResults()
{
    m_results.endBulk();
}

// Calls `match` for each log row with the cell and whether it is pure ASCII, in the direction the
// operator has set. That direction is also the order of the results, because foundit appends.
// `match` must not change the log, as the cell is only a view into the cache or the table.
template<typename Match> void LogSearch::walk(int col, Match match)
{
    const LogColumnCache &cells = column(col);
    const int cached = cells.rows();
    const int n = m_log.logcount();
    const LogTable &table = m_log.table();
    auto visit = [&](int row) {
        if (row <= cached) {
            if (match(row, cells.cell(row), cells.ascii(row)))
                foundit(row);
            return;
        }
        // Rows the cache could not take are read from the table itself.
        const std::string_view cell = table.cellUtf8(row, col);
        if (match(row, cell, isAscii(cell)))
            foundit(row);
    };
    if (lastToFirst()) {
        for (int row = n; row >= 1; --row)
            visit(row);
    } else {
        for (int row = 1; row <= n; ++row)
            visit(row);
    }
}

void LogSearch::foundit(int row)
{
    // The table must reach row m_resultcount before that row can be written, so its row count has
    // to be one higher.
    if (m_results.rowCount() <= m_resultcount)
        m_results.setRowCount(m_resultcount + 1);
    m_results.setRawRow(m_resultcount, m_log.table().rawRow(row));
    ++m_resultcount;
    m_nothingfound = false;
}

void LogSearch::Clear_Stringgrid2()
{
    m_results.cleargrid();
    m_resultcount = 1;
    emit resultsCleared(QStringLiteral("Search results"));
}

// Only the call text is emptied; `off` stays set until the next callcheck with a call in it.
void LogSearch::clearcall()
{
    highlight.call.clear();
    highlight.off = true;
}

// Searches the call column for a call or its prefix and adds the entity to the report.
// `forcePrefix` overrides the stored setting when it has a value. The highlight takes the call as
// typed, even when the search runs on the prefix.
SearchReport LogSearch::callcheck(const QString &call, const Boxes &boxes, std::optional<bool> forcePrefix,
                                  bool fromCellClick)
{
    if (call.trimmed().isEmpty()) {
        SearchReport r;
        r.box = SearchBox::Call;
        r.boxColour = colour(keys::coloursCallFound);
        r.nothingFound = false;
        return r;
    }
    emit callsHeardCountRestart();
    emit busyChanged(true);
    highlight.off = false;
    highlight.call = call.left(kHighlightWidth);

    const bool prefix = forcePrefix.value_or(m_settings.flag(keys::searchByPx));
    const bool byBand = m_settings.flag(keys::searchByBand);
    const bool byMode = m_settings.flag(keys::searchByMode);
    const QString pattern = prefix ? m_log.determineprefix(call, false) : call;
    // The cut is for the heading only; matching uses the whole pattern.
    m_searchtext = pattern.left(kSearchTextWidth);
    const std::string band = utf8::fromQString(boxes.band);
    const std::string mode = utf8::fromQString(boxes.mode);

    CallPattern fast{utf8::fromQString(pattern), prefix, pattern.contains(u'*')};
    const bool patternAscii = isAscii(fast.text);
    const bool patternBlank = pattern.trimmed().isEmpty();
    const LogTable &table = m_log.table();

    const auto onBandOrMode = [&](int row) {
        if (byBand)
            return table.cellUtf8(row, colband) == band;
        if (byMode)
            return table.cellUtf8(row, colmode) == mode;
        return true;
    };
    beginResults();
    // The index serves plain ASCII patterns once it is fully built. A star, other characters or an
    // index still being built need the walk over the column. A blank pattern, possible when no
    // prefix comes out of the call, runs neither and ends as "Not in log".
    if (!patternBlank && m_index && !m_index->building() && patternAscii && !fast.hasStar) {
        std::vector<int> rows = indexedCallRows(fast.text, prefix);
        // The walk honours the search direction by itself; rows from the index have to be turned
        // round here.
        if (lastToFirst())
            std::reverse(rows.begin(), rows.end());
        for (const int row : rows)
            if (onBandOrMode(row))
                foundit(row);
    } else if (!patternBlank) {
        walk(colcall, [&](int row, std::string_view cell, bool ascii) {
            // The byte comparison holds only when both sides are ASCII. Elsewhere one character
            // may take several bytes, and a star would cover just one of them, so such cells go
            // through wildmatch as text.
            const bool hit = (patternAscii && ascii) ? fast.matches(cell)
                                                     : wildmatch(pattern, utf8::toQString(cell), prefix);
            return hit && onBandOrMode(row);
        });
    }
    endResults();
    SearchReport r = reportsearchresult(Tsearchrequest::searchforcall, fromCellClick);
    // This comes after reportsearchresult has emitted its copy, so only the returned report
    // carries the entity.
    if (m_countries)
        r.entity = entityReport(*m_countries, m_entities, call, m_settings.text(keys::stationMygrid));
    emit busyChanged(false);
    return r;
}

// Gives the rows CallPattern::matches would accept for a pattern without a star. The caller must
// have checked that m_index is set.
std::vector<int> LogSearch::indexedCallRows(std::string_view pattern, bool prefix) const
{
    if (!prefix)
        return m_index->rowsOfCall(pattern);
    // A prefix match goes both ways: calls that begin with the pattern, and
    // calls the pattern begins with (a log's "K1" matches "K1ABC").
    std::vector<int> rows = m_index->rowsOfCallsBeginningWith(pattern);
    // For "K1ABC" this looks up the exact calls "K", "K1", "K1A" and "K1AB". The full pattern is
    // left out because the lookup above already covers it, so no row comes twice.
    for (std::size_t n = 1; n < pattern.size(); ++n) {
        const std::string_view head = pattern.substr(0, n);
        if (blankAscii(head))
            continue;
        const std::vector<int> &more = m_index->rowsOfCall(head);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    // Each lookup brings its own run of rows; sorting puts them back into log order, which
    // callcheck relies on when it reverses them.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Finds cells that begin with the text, or in the comments column hold it anywhere; case counts.
// The result tells whether a search ran, not whether it found something.
bool LogSearch::Searchlog(const QString &text2find, int col2search)
{
    if (text2find.trimmed().isEmpty())
        return false;
    const std::string needle = utf8::fromQString(text2find);
    const bool contains = col2search == colcomments;
    beginResults();
    walk(col2search, [&](int, std::string_view cell, bool) {
        return cell.starts_with(needle) || (contains && cell.find(needle) != std::string_view::npos);
    });
    endResults();
    return true;
}

SearchReport LogSearch::columnsearch(Tsearchrequest kind, const QString &text, bool fromCellClick)
{
    // Here the cut applies to the search as well: only the first 30 characters are compared. Dates
    // are put in upper case because the comparison is case-sensitive.
    const QString wanted = (kind == Tsearchrequest::searchfordate ? text.toUpper() : text).left(kSearchTextWidth);
    if (wanted.trimmed().isEmpty()) {
        SearchReport r;
        r.kind = kind;
        r.box = boxFor(kind);
        if (const auto key = normalColourKey(r.box))
            r.boxColour = colour(*key);
        r.nothingFound = false;
        return r;
    }
    emit busyChanged(true);
    m_searchtext = wanted;
    if (kind == Tsearchrequest::Searchforband)
        highlight.band = wanted.left(kHighlightWidth);
    else if (kind == Tsearchrequest::searchformode)
        highlight.mode = wanted.left(kHighlightWidth);
    const int col = columnFor(kind);
    Searchlog(wanted, col);
    if (kind == Tsearchrequest::searchforsig || kind == Tsearchrequest::searchforsiginfo) {
        // Parks are listed by their reference.
        std::vector<std::string> rows;
        // The rows are copied out first, because writing them back in a new order overwrites rows
        // still to be moved.
        for (int r = 1; r < m_resultcount; ++r)
            rows.emplace_back(m_results.rawRow(r));
        std::vector<int> order(rows.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i) + 1;
        // `order` holds old row numbers: {3, 1, 2} puts old row 3 first. The sort is stable, so
        // rows with equal cells keep the order of the walk.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return m_results.cellUtf8(a, col) < m_results.cellUtf8(b, col); });
        m_results.beginBulk();
        for (std::size_t i = 0; i < order.size(); ++i)
            m_results.setRawRow(int(i) + 1, rows[std::size_t(order[i] - 1)]);
        m_results.endBulk();
    }
    SearchReport r = reportsearchresult(kind, fromCellClick);
    emit busyChanged(false);
    return r;
}

// Finds the text anywhere in a call. `kind` only shapes the report; the call column is walked
// whatever it is.
SearchReport LogSearch::callcontains(const QString &text, Tsearchrequest kind)
{
    // columnsearch returns its report for blank input here, with the box and colour of this kind,
    // and searches nothing.
    if (text.trimmed().isEmpty())
        return columnsearch(kind, QString());
    m_searchtext = text.left(kSearchTextWidth);
    const std::string needle = utf8::fromQString(text);
    beginResults();
    walk(colcall, [&](int, std::string_view cell, bool) { return cell.find(needle) != std::string_view::npos; });
    endResults();
    return reportsearchresult(kind);
}

SearchReport LogSearch::gridsearch(const QString &grid, const Boxes &boxes, bool fromCellClick)
{
    if (grid.isEmpty()) {
        SearchReport r;
        r.kind = Tsearchrequest::searchforgrid;
        r.box = SearchBox::Grid;
        r.boxColour = colour(keys::coloursGridFound);
        r.nothingFound = false;
        return r;
    }
    emit callsHeardCountRestart();
    // Only the square counts: "FN42AB" searches for "FN42", and each cell is cut to four
    // characters before it is compared.
    m_searchtext = grid.size() < 5 ? grid : grid.left(4);
    highlight.grid = m_searchtext;
    const std::string wanted = utf8::fromQString(m_searchtext);
    const bool byBand = m_settings.flag(keys::searchByBand);
    const std::string band = utf8::fromQString(boxes.band);
    const LogTable &table = m_log.table();
    beginResults();
    walk(colgrid, [&](int row, std::string_view cell, bool) {
        return utf8::prefix(cell, 4) == wanted && (!byBand || table.cellUtf8(row, colband) == band);
    });
    endResults();
    return reportsearchresult(Tsearchrequest::searchforgrid, fromCellClick);
}

SearchReport LogSearch::manualcommentsearch(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    // The first word must be exactly "WWFF". "WWFF DLFF-0001" looks for rows with that programme
    // and exactly that reference; other texts become an ordinary comment search.
    if ((blank < 0 ? text : text.left(blank)) != u"WWFF")
        return columnsearch(Tsearchrequest::searchforcomments, text);
    const QString reference = text.mid(blank + 1);
    m_searchtext = reference.left(kSearchTextWidth);
    const std::string ref = utf8::fromQString(reference);
    const LogTable &table = m_log.table();
    beginResults();
    walk(colsig, [&](int row, std::string_view cell, bool) {
        return cell == "WWFF" && table.cellUtf8(row, colsiginfo) == ref;
    });
    endResults();
    SearchReport r = reportsearchresult(Tsearchrequest::searchforsig);
    if (r.nothingFound)
        emit parkNotFound();
    return r;
}

// Goes from row 1 downwards whatever the search direction, and stops at the first call beginning
// with the text. Log rows start at 1, so 0 means none was found. The results table is not touched.
int LogSearch::findfirst(const QString &text)
{
    int found = 0;
    if (!text.isEmpty()) {
        const std::string wanted = utf8::fromQString(text);
        for (int row = 1; row <= m_log.logcount() && !found; ++row)
            if (m_log.table().cellUtf8(row, colcall).starts_with(wanted))
                found = row;
    }
    m_searchtext = text.left(kSearchTextWidth);
    reportsearchresult(Tsearchrequest::searchforcall, true);
    return found;
}

// Empty text gives nullopt: no search, no signals, and the results stay.
std::optional<SearchReport> LogSearch::findshowsubmode(const QString &submode)
{
    if (submode.isEmpty())
        return std::nullopt;
    return columnsearch(Tsearchrequest::searchforsubmode, submode);
}

// Turns the counters left by the search into the report, so it must run after the last foundit.
// Three hits leave m_resultcount at 4 and give "QSOs = 3".
SearchReport LogSearch::reportsearchresult(Tsearchrequest search_request, bool fromCellClick)
{
    SearchReport r;
    r.kind = search_request;
    r.results = m_resultcount - 1;
    m_lastresultcount = r.results;
    r.nothingFound = m_nothingfound;
    r.box = boxFor(search_request);
    if (r.nothingFound) {
        r.countText = QStringLiteral("Not in log");
        if (r.box != SearchBox::None)
            r.boxColour = colour(keys::coloursNewOne);
    } else {
        r.countText = QStringLiteral("QSOs = ") + QString::number(r.results);
        if (search_request != Tsearchrequest::searchforcombination) {
            if (m_settings.flag(keys::searchByBand))
                r.countText += QStringLiteral(" on band");
            if (m_settings.flag(keys::searchByMode))
                r.countText += QStringLiteral(" on mode");
        }
        if (const auto key = normalColourKey(r.box))
            r.boxColour = colour(*key);
    }
    r.showLastPage = !fromCellClick;
    // The lead has 20 characters, the search text at most 30 and the end 3, so the limit of 53
    // just holds the longest heading.
    r.heading = search_request == Tsearchrequest::searchforcombination
                    ? QStringLiteral("Search result for = Combination  : ")
                    : (QStringLiteral("Search result for = ") + m_searchtext + QStringLiteral(" : ")).left(53);
    m_debug.Debugdisplay(DebugKind::SearchResult, QStringLiteral("Log"), r.heading + r.countText);
    emit reported(r);
    return r;
}
