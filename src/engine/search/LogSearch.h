#pragma once
#include "settings/SettingsKeyNames.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CallIndex;
class CountryFile;
class EntityIndex;
class DebugSink;
class LogBook;
class LogColumnCache;
class LogTable;
class Settings;

// The kind of a log search, in this order.
enum class Tsearchrequest {
    searchforcallsign, Searchforband, searchformode, searchforiota, searchforsubmode, searchforgrid,
    searchforcomments, searchfordate, searchforcall, searchforprefix, searchforqslrx, searchforqsltx,
    searchforsats, searchforrootcall, searchforsig, searchforsiginfo, searchforcombination
};

// The search box of the main window that shows an outcome by its colour.
enum class SearchBox { None, Call, Band, Mode, Grid, Comments, Iota };

// What the main window shows after a search.
struct SearchReport
{
    Tsearchrequest kind = Tsearchrequest::searchforcall;
    int results = 0;
    bool nothingFound = true;
    QString countText;   // Label2: "Not in log" or "QSOs = n[ on band][ on mode]"
    QString heading;     // Label7: "Search result for = ... : "
    SearchBox box = SearchBox::None;
    QColor boxColour;    // "New one" when nothing was found, else the box's own colour
    bool showLastPage = true; // false when a cell click started the search
    QString entity;           // the call check's DXCC entity line; empty for other searches
};

// The texts the log page paints matching rows by.
struct LogHighlight
{
    QString call, grid, band, mode; // each at most 20 characters; empty = none
    bool off = false;               // `highlightoff`
};

// Searches of the log table: the call check (auto log check), the column
// searches and the grid search. Matching rows are copied whole into the
// search results table (StringGrid2); each search ends with a report.
class LogSearch : public QObject
{
    Q_OBJECT
public:
    LogSearch(LogBook &log, LogTable &results, Settings &settings, DebugSink &debug, QObject *parent = nullptr);
    ~LogSearch() override;
    // An index of the same log's calls: the call check then looks calls up
    // instead of walking the log, whenever that gives the same rows (the index
    // is complete and the pattern plain ASCII without "*").
    void setCallIndex(const CallIndex *index) { m_index = index; }
    // The call check names the call's DXCC entity from these.
    void setEntities(const CountryFile *countries, const EntityIndex *entities)
    {
        m_countries = countries;
        m_entities = entities;
    }

    // Texts of the search boxes that the checks read when their option is on.
    struct Boxes
    {
        QString band; // "Show Band"
        QString mode; // "Show Mode"
    };

    // The call check. `forcePrefix` overrides the "Prefix" option for one run
    // ("Search log for call" / "... for prefix", the prefix list).
    SearchReport callcheck(const QString &call, const Boxes &boxes, std::optional<bool> forcePrefix = std::nullopt,
                           bool fromCellClick = false);
    // Rows whose `col2search` cell begins with `text2find` (Comments: contains
    // it). A blank text does nothing and returns false.
    bool Searchlog(const QString &text2find, int col2search);
    // A column search as the search boxes and menus run it.
    SearchReport columnsearch(Tsearchrequest kind, const QString &text, bool fromCellClick = false);
    // Calls containing `text` anywhere ("Search log for char string in call",
    // "Find /MM in log", "Find text in log").
    SearchReport callcontains(const QString &text, Tsearchrequest kind);
    // The grid search: first four characters of the Grid cell.
    SearchReport gridsearch(const QString &grid, const Boxes &boxes, bool fromCellClick = false);
    // The comments box of the manual entry panel: "WWFF <ref>" finds parks.
    SearchReport manualcommentsearch(const QString &text);
    // "Find first": the first row from row 1 whose call begins with `text`;
    // 0 when none. Nothing is copied to the results.
    int findfirst(const QString &text);
    // The Submode column; nothing happens for an empty submode.
    std::optional<SearchReport> findshowsubmode(const QString &submode);

    SearchReport reportsearchresult(Tsearchrequest search_request, bool fromCellClick = false);
    void foundit(int row);
    void Clear_Stringgrid2();
    // A search of its own (the combined search): empty the results, then foundit(), then endResults().
    void beginResults();
    void endResults();

    int resultcount() const { return m_resultcount; } // next free row of the results
    int lastresultcount() const { return m_lastresultcount; }
    QString searchtext() const { return m_searchtext; }
    bool nothingfound() const { return m_nothingfound; }

    // "Clear call": nothing is highlighted until the next search.
    void clearcall();
    LogHighlight highlight;

signals:
    void reported(const SearchReport &report);
    void resultsCleared(const QString &heading);
    // The since-last-call/grid-heard count of the main timer starts again.
    void callsHeardCountRestart();
    void busyChanged(bool busy);
    // A park search of the manual comments box found nothing (sound 15).
    void parkNotFound();

private:
    LogColumnCache &column(int col);
    bool lastToFirst() const;
    template<typename Match> void walk(int col, Match match);
    // The rows whose call the call check's pattern matches, from the index.
    std::vector<int> indexedCallRows(std::string_view pattern, bool prefix) const;
    QColor colour(ColourKey key) const;

    LogBook &m_log;
    LogTable &m_results;
    Settings &m_settings;
    DebugSink &m_debug;
    const CallIndex *m_index = nullptr;
    const CountryFile *m_countries = nullptr;
    const EntityIndex *m_entities = nullptr;
    std::map<int, std::unique_ptr<LogColumnCache>> m_columns;
    QString m_searchtext;
    int m_resultcount = 1;
    int m_lastresultcount = 0;
    bool m_nothingfound = true;
};
