#pragma once
#include "core/AdifReader.h"
#include "core/LogTable.h"
#include "core/ModeList.h"
#include "core/QsoRecord.h"
#include "core/SortedSet.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <unordered_set>

class Settings;
class Dialogs;
class DebugSink;
class TextBlocks;

// The station's main log in memory: the log table with the current QSO record
// and the lists and counters kept beside it, and the loading of a log file.
class LogBook : public QObject
{
    Q_OBJECT
public:
    LogBook(Settings &settings, Dialogs &dialogs, DebugSink &debug, QObject *parent = nullptr);

    LogTable &table() { return m_table; }
    const LogTable &table() const { return m_table; }
    QsoRecord currentqso;
    ModeList modelist;

    int logcount() const { return m_logcount; }
    int sessioncount() const { return m_sessioncount; }
    void setSessioncount(int n);
    bool logchanged() const { return m_logchanged; }
    // Only a load or a save may clear the flag; everything else that changes
    // rows only ever sets it.
    void setLogchanged(bool changed);
    // Before the table is replaced (a load, a reload, a switch of log): true
    // when nothing unsaved would be lost, or the operator agrees to lose it
    // after "Log changes will be lost".
    bool mayDropChanges();

    // The table holds only part of its file (a load stopped early): saving it
    // over that file would cut the file short.
    bool partiallyLoaded() const { return m_partial; }
    QString partialReason() const { return m_partialReason; }

    QString currentlogfile() const { return m_currentlogfile; }
    void setCurrentlogfile(const QString &path) { m_currentlogfile = path; }

    const SortedSet &gridlist() const { return m_grids; }
    const SortedSet &prefixlist() const { return m_prefixes; }
    int pxcount() const { return m_prefixes.size(); }
    QString lastprefix() const { return QString::fromStdString(m_lastprefix); }
    QString selectedPrefix() const { return lastprefix(); }
    const QStringList &showModeItems() const { return m_showModes; }

    // Switch of the settings window, not stored: grids equal to the false grid
    // text are shown as "-73-".
    bool rr73filter = false;
    // The settings window's "Operator" text, not stored: the operator of QSOs
    // logged while a SIG activation is active.
    QString operatorText;

    // Label texts of the main window.
    QString gridCountText() const { return QStringLiteral("Grids: ") + QString::number(m_grids.size()); }
    QString prefixCountText() const { return QStringLiteral("Prefixes: ") + QString::number(pxcount()); }
    QString qsoCountText() const { return QStringLiteral("Qsos: ") + QString::number(m_logcount); }

    enum class LoadOutcome { Loaded, FileMissing, BadRecord, Failed };
    // Loads `currentlogfile` into the log table.
    LoadOutcome LoadArray();
    // Reads the text of a log file into the table (the body of a load).
    LoadOutcome readLogText(std::string_view text, const QColor &errorColour);
    // `append`: the records go after the rows there (a log combined from several files).
    LoadOutcome readLogText(TextBlocks &text, const QColor &errorColour, bool append = false);
    // Adds `currentqso` as the new last row.
    void LoadArrayline();
    // Appends `currentqso` to the end of the log file and flushes it to disk;
    // a failure is reported to the operator and returns false.
    bool appendqsotofile();
    // Removes record `row` (1..logcount); the change waits for a save.
    bool deleterow(int row);
    // A QSO logged while [SIG activation] "Active" carries the station's own
    // SIG and SIG info unless it brings its own.
    void applyOwnSig(QsoRecord &qso) const;
    // Computes the prefix of a call; with `countit` the prefix list learns it.
    QString determineprefix(const QString &call, bool countit);
    // Empties the table, lists and counters (a new, empty log).
    void clearLog();

    // Calls of the loading progress; 0..100.
    bool keepResponsiveWhileLoading = true;
    // Bytes of the log file read at a time; a record longer than that is
    // read in a larger buffer.
    std::size_t loadBlockBytes = std::size_t(2) << 20;

signals:
    void loadStarted(const QString &path);
    void loadProgress(int percent);
    // After a load: the call and grid of the last record read.
    void loadFinished(LoadOutcome outcome, const QString &lastCall, const QString &lastGrid);
    void countsChanged();

private:
    // Settings that decide which QSOs count for the grid and prefix lists,
    // read once per load rather than once per record.
    struct ListRules
    {
        bool byMode = true;
        std::string mode;
        bool starIsWild = false;
    };
    ListRules listRules() const;
    bool countsForLists(const QsoRecord &qso, const ListRules &rules) const;
    void addToLists(const QsoRecord &qso, const ListRules &rules);
    void countPrefix(std::string_view call, const ListRules &rules);
    void markPartial(const QString &reason);
    // Makes room in the table for the records of a whole file, judged from
    // the `records` found in its first `bytesRead` of `bytes`.
    void reserveForRest(int records, std::size_t bytesRead, std::size_t bytes);
    static constexpr std::size_t kEstimateAfter = 256 * 1024;

    Settings &m_settings;
    Dialogs &m_dialogs;
    DebugSink &m_debug;
    LogTable m_table;
    SortedSet m_grids;
    SortedSet m_prefixes;
    QStringList m_showModes;
    std::unordered_set<std::string> m_showModesSeen;
    ListRules m_loadRules;
    std::string m_lastprefix;
    QString m_currentlogfile;
    QString m_partialReason;
    int m_logcount = 0;
    int m_sessioncount = 0;
    bool m_logchanged = false;
    bool m_partial = false;
};
