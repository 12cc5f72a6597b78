#pragma once
#include "logbook/LogBook.h"
#include "search/LogSearch.h"

#include <QChar>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class Dialogs;
class DebugSink;
class Settings;

// A second ADIF log beside the main one (an older log, another call's log,
// or several logs combined), with its own log table, results table and
// searches. Loading and the record format are the main log's: the table is a
// LogBook of its own, searched through a LogSearch of its own.
class SecondLog : public QObject
{
    Q_OBJECT
public:
    SecondLog(Settings &settings, Dialogs &dialogs, DebugSink &debug, QObject *parent = nullptr);

    LogBook &book() { return m_book; }
    LogTable &table() { return m_book.table(); }
    const LogTable &table() const { return m_book.table(); }
    LogTable &results() { return m_results; }
    LogSearch &search() { return m_search; }
    int logcount() const { return m_book.logcount(); }
    int resultcount() const { return m_search.resultcount() - 1; }

    // The file [Second log] "Second log" names, from the program folder.
    QString settingsFile() const;
    // The second log's name: a file, or "Combined logbooks".
    QString fileName() const { return m_book.currentlogfile(); }
    void setFileName(const QString &path) { m_book.setCurrentlogfile(path); }
    // What the "Log book" label shows (empty until a file was found).
    QString fileLabel() const { return m_label; }

    QString qsoCountText() const { return QStringLiteral("Qso's: ") + QString::number(logcount()); }
    QString rowCountText() const { return QStringLiteral("RC: ") + QString::number(table().rowCount()); }

    using LoadOutcome = LogBook::LoadOutcome;
    // Loads fileName() into the log table; a file without "<EOH>" loads nothing.
    LoadOutcome LoadArray();

    // "Loglist.txt" of the program folder: the logs that can be loaded or combined.
    QString loglistFile() const;
    QStringList loglist;
    bool loadLoglist();
    // The folder the list's entries are in when they are combined.
    QString logsFolder() const;
    // Logs › Combine from list: the first entry loaded, the others appended.
    // False with a blank list ("List of logs is blank") or when an entry failed.
    bool combine();

    // "Search last to first".
    bool lastToFirst = true;
    // The window has been shown once: before that, `searchforcall` does nothing.
    bool opened = false;

    // The call search of the call box. `boxes`: the band and mode boxes that
    // [Search] "by band" / "by mode" narrow it by; none for `searchforcall`.
    SearchReport callsearch(const QString &call, bool prefix, const std::optional<LogSearch::Boxes> &boxes);
    // The call search asked for by the other windows and the link; sets `status`.
    std::optional<SearchReport> searchforcall(const QString &his_Call, bool flag_searchprefix);
    // "N" no QSO, "W" worked, "S" a QSL sent, "Q" a QSL received.
    QChar status() const { return m_status; }
    QColor statusColour() const;
    QString searchtext() const { return m_searchtext; }
    QString lastcall() const { return m_lastcall; }

    // The band, mode, comment, IOTA and submode searches (the cell contains
    // the text) and the grid search (the cell equals it). A blank text only
    // reports the box's colour.
    SearchReport columnsearch(Tsearchrequest kind, const QString &text);
    // The statistics window's submode search.
    std::optional<SearchReport> findshowsubmode(const QString &submode);
    // "Find first": the first row whose call begins with `text`; 0 when none.
    int findfirst(const QString &text);
    void clearResults();

    // Tools › Sort by, or a click on a column title; false: "Cannot sort this column".
    bool sortby(int column);
    int lastSortColumn() const { return m_sortColumn; }

    enum class SaveOutcome { Saved, Exists, Failed };
    // Logs › Save log as: `chosen` with the extension ".adi", never over an
    // existing file; the second log keeps its name. `rr73filter`: the
    // settings window's switch, which leaves a "-73-" grid out.
    SaveOutcome saveAs(const QString &chosen, bool rr73filter);

    // Before the table is replaced or the program ends.
    bool mayDropChanges() { return m_book.mayDropChanges(); }
    bool changed() const { return m_book.logchanged(); }

signals:
    // After a load or a combination: the table and its labels are new.
    void loaded();
    // The call box's colour after `searchforcall`.
    void searched(const SearchReport &report, const QColor &callBoxColour);

private:
    LoadOutcome readInto(const QString &path, bool append);
    // The rows matching `match`, in the chosen direction, into the results.
    template<typename Match> void collect(Match match);
    SearchReport report(Tsearchrequest kind);
    QColor colour(ColourKey key) const;

    Settings &m_settings;
    Dialogs &m_dialogs;
    DebugSink &m_debug;
    LogBook m_book;
    LogTable m_results;
    LogSearch m_search;
    QString m_label;
    QString m_searchtext;
    QString m_lastcall;
    QChar m_status = u'N';
    int m_sortColumn = -1;
};
