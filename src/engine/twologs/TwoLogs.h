#pragma once
#include "RowMarks.h"
#include "TwoLogsSettings.h"
#include "logbook/LogBook.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class Dialogs;
class DebugSink;
class LogSaver;
class Settings;

enum class LogSide { First, Second };

// Two ADIF logs side by side for repair work: the First log (upper table) and
// the Second log (lower table), compared, appended, merged and saved. Each
// table ends with one empty row. Progress and results of the longer steps go
// as "### " lines to the line sink; questions and messages go through Dialogs.
class TwoLogs : public QObject
{
    Q_OBJECT
public:
    using LineSink = std::function<void(const QString &line)>;

    struct Deps
    {
        Settings &settings;
        Dialogs &dialogs;
        DebugSink &debug;
        LogBook &mainLog;    // the program's current log (A3 takes it over)
        LogSaver &mainSaver; // its writer and the log filter
    };
    explicit TwoLogs(Deps deps, QObject *parent = nullptr);

    LogTable &table(LogSide side) { return book(side).table(); }
    // The mode list a table's records are read with.
    ModeList &modes(LogSide side) { return book(side).modelist; }
    const LogTable &table(LogSide side) const { return side == LogSide::First ? m_first.table() : m_second.table(); }
    int records(LogSide side) const { return rowmarks::records(table(side)); }
    QString path(LogSide side) const { return side == LogSide::First ? m_firstlogfile : m_secondlogfile; }
    bool changed(LogSide side) const { return side == LogSide::First ? m_firstlogchanged : m_secondlogchanged; }
    // Group caption and count label ("First log: " + path, "QSOs: " + n).
    QString caption(LogSide side) const;
    QString countText(LogSide side) const { return QStringLiteral("QSOs: ") + QString::number(records(side)); }

    // The selected row (0: none) and column (-1: none) of each table.
    int selectedRow(LogSide side) const { return sel(side).row; }
    int selectedColumn(LogSide side) const { return sel(side).column; }
    void select(LogSide side, int row, int column);

    bool firstlogedit = false;
    bool secondlogedit = false;
    bool showComparedQso = false; // "Show compared QSO"
    bool showInternals = false;   // "Show iinternals"
    int lookbacklines = 5;
    QString matchmark = QStringLiteral("F");
    LineSink sink; // the debugging window's memo, unless a test installs its own

    // A1: false when the file is missing or a record could not be read.
    bool loadtwologfile(LogSide side, const QString &file);
    // A2: the open dialog, then A3 or A4.
    void openLogbook(LogSide side);
    // A3: the main window's current log is taken over after "Close current log?".
    void openfirstlog(const QString &file);
    void opensecondlog(const QString &file);
    // A5: [Files] "Current logfile" as the First log.
    void openCurrentLogbook();

    struct CompareResult
    {
        int found = 0;
        int notFound = 0;
    };
    // B: marks "F" each Second log row whose Date, Time and Call text a First
    // log row holds (the first such First log row is marked too).
    CompareResult Comparelogs();
    // C: every Second log record after the First log's; the count appended.
    int appendlog();
    // F: the Second log without neighbouring duplicates into the First log;
    // nullopt when the operator declined.
    std::optional<int> removeDuplicates();

    struct WriteResult
    {
        bool ok = false;
        int written = 0;
        int skipped = 0; // rows marked "D"
        QString error;
    };
    // E: the file is replaced whole or not at all; a failure is reported.
    WriteResult writelogtofile(LogSide side, const QString &logfile);
    // N: "Save changes" (asks first), "Save as" (never over an existing file).
    bool saveChanges(LogSide side);
    bool saveAs(LogSide side);
    // Closing the window: "Save log changes?" and the writes (Second log
    // first). False when a write failed: the tables stay as they are.
    bool closeWindow();
    // "Close log" / "Close Second log".
    bool closeLog(LogSide side);

    // G.
    bool deletetwologrow(LogSide side, int row);
    void markSelected(LogSide side, RowMark mark);
    bool clearColumn(LogSide side);
    void clearMarks(LogSide side);
    // L: sort by Band, Call, Date or Mode.
    bool sortBy(LogSide side, int column);
    void setEditable(LogSide side, bool editable);
    // A cell typed into.
    void cellEdited(LogSide side);

    // D: single-record transfers on the selected rows.
    bool appendSelectedSecondRecord();
    bool replaceFirstWithSecond();
    bool copySelectedCell();
    bool copySigInfo();

    // H: each returns the row found and selects it; 0 when none.
    int findCallInFirstLog(const QString &call);     // call root equal
    int findRootCallInFirstLog(const QString &call); // call root begins
    int findNextCall(LogSide side);
    int findNextPark();
    int findDateInFirstLog();
    int findNearestDateInFirstLog();
    int findQsoInFirstLog();
    int gotoSelectedRecordInFirstLog();
    int goToSameRecordInFirstLog();
    bool sameFileInBoth() const;

    struct WwffResult
    {
        int read = 0;
        int notInLog = 0;
        int found = 0;
    };
    // I.
    WwffResult findWwffEntries(bool update);
    WwffResult deleteUpgradedEntries();
    bool copyWwffToSig();
    void setSigToWwff();
    // J: the Second log's records whose call begins with `prefix`; the count.
    int extractPrefix(const QString &prefix);
    // The same after asking "Log extraction, Which prefix?".
    int extractPrefix();
    // K: the selected First log row's comment moved into `column`.
    bool moveComment(int column);

    // The pop-up menu's captions for the present selection.
    struct Captions
    {
        QString appendRecord, replaceRecord, copyData, copySigInfo, markDeleted, undelete, findRoot, findNextPark,
            findDate, findQso, gotoRecord, clearColumn;
        bool selectedDeleted = false;
    };
    Captions captions() const;

    // An import or the ALL.txt tools filled `side`'s table: it ends with its
    // one empty row again and takes `path` for a save; nothing of it is on
    // disk yet, so it is editable and changed.
    void adoptImported(LogSide side, const QString &path);
    // Marks were set from outside: both captions and counts are new.
    void refresh();

    // The window's own settings file.
    QString settingsFile() const;
    TwoLogsSettings stored;
    bool readSettings();
    bool writeSettings(QString *error = nullptr);

    QString logsFolder;

signals:
    // Caption, count, changed flag or rows of a table are new.
    void logChanged(LogSide side);
    // A command selected a row; the window shows it.
    void rowSelected(LogSide side, int row);
    // The main window's log was taken away (A3): its counters are new.
    void mainLogTaken(int remaining);
    // The debugging window is to be shown (comparison, duplicates).
    void debugWindowWanted();
    void busyChanged(bool busy);

private:
    struct Selection
    {
        int row = 0;
        int column = -1;
    };
    LogBook &book(LogSide side) { return side == LogSide::First ? m_first : m_second; }
    Selection &sel(LogSide side) { return side == LogSide::First ? m_firstSel : m_secondSel; }
    const Selection &sel(LogSide side) const { return side == LogSide::First ? m_firstSel : m_secondSel; }
    void setChanged(LogSide side, bool changed);
    void setPath(LogSide side, const QString &file);
    void line(const QString &text) const;
    QString now() const;
    QColor errorColour() const;
    QColor windowColour() const;
    QColor informationColour() const;
    bool information(const QString &message) const;
    int selectAndShow(LogSide side, int row);
    QString cell(LogSide side, int row, int column) const { return table(side).cell(row, column); }
    QString selectedSecondCall() const;
    QString firstName() const;
    QString secondName() const;
    bool haveSelection(LogSide side) const;
    void updateFirstLog();

    Deps m;
    LogBook m_first;
    LogBook m_second;
    QString m_firstlogfile;
    QString m_secondlogfile;
    QString m_firstCaption;
    QString m_secondCaption;
    bool m_firstlogchanged = false;
    bool m_secondlogchanged = false;
    Selection m_firstSel;
    Selection m_secondSel;
};
