#pragma once
#include "AllTxtLine.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

class Clock;
class DebugSink;
class LogTable;

// Progress (done/total) and the cancel flag of a long step.
struct AllTxtControl
{
    std::function<void(qint64 done, qint64 total)> progress;
    const std::atomic_bool *cancel = nullptr;
    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// The missing-QSO finder over the station program's ALL.TXT, without windows:
// pick the station's own lines out of ALL.TXT (extract), rebuild each
// completed QSO into a Second log table (import), mark the QSOs found in the
// First log (find) and write the rest as ADIF (export). Dialogs stay with the
// caller, which hands over paths and the station's call, grid and power.
// The extract step touches no table, so a worker thread may run it; the
// other steps change the tables they are given (which announce their
// changes), so a worker runs them only on tables nothing else reads then.
// Long steps report done/total and stop between chunks when the cancel flag
// is set.
class AllTxtTools
{
public:
    // Every progress line ("### ..."), extracted line and ADIF line, in order.
    using LineSink = std::function<void(const QString &line)>;

    struct Station
    {
        QString call;  // upper-cased and cut to 20 characters by the caller's entry rule
        QString grid;
        QString power;
    };

    using Control = AllTxtControl;

    enum class Outcome { Done, FileMissing, ReadError, Cancelled };

    struct ExtractResult
    {
        Outcome outcome = Outcome::Done;
        qint64 rowsRead = 0;
        qint64 mycallsFound = 0;
        qint64 qsosLogged = 0;
        // What goes to the extracted-lines file: progress lines and the
        // station's lines, one a line.
        QStringList lines;
    };

    struct FindResult
    {
        Outcome outcome = Outcome::Done;
        int entriesRead = 0;
        int notInLog = 0;
        int found = 0;
    };

    AllTxtTools(const Clock &clock, LineSink sink);

    // Lines offered to the program's debug sink, as the test and debugging
    // window's memo shows them.
    static LineSink debugSinkLines(DebugSink &debug);

    // "ALL " + call ("/" as "-") + " " + today's UTC date + ".txt".
    static QString extractedFileName(const QString &call, const Clock &clock);

    // Extract my QSOs from ALL.txt: lines that hold the station call but
    // neither "CQ" nor the station grid.
    ExtractResult extractMyQsos(const QString &allTxtPath, const Station &station, const Control &control = {});

    // Import extracted lines into `second` (emptied first): one row per
    // completed QSO, reports and grid found by the lookback over the
    // `lookbacklines` lines before it. Returns the number of QSOs.
    int importExtracted(const QStringList &lines, LogTable &second, const Station &station, int lookbacklines = 5);

    // Find non-logged QSOs: marks `matchmark` in the First log row and "F"
    // in the Second log row of each QSO of the Second log that the First log
    // holds on the same date with the same call within `toleranceMinutes`.
    // Only First log rows above its first "D" row take part.
    FindResult findNonLogged(LogTable &first, LogTable &second, int toleranceMinutes, const Control &control = {},
                             const QString &matchmark = QStringLiteral("F"));

    // The ADIF text of the Second log rows not marked `matchmark`.
    QString nonLoggedAdif(const LogTable &second, const QString &allTxtName,
                          const QString &matchmark = QStringLiteral("F"));

    // Lines of a text file, UTF-8 or, where not valid UTF-8, Latin-1.
    static bool readLines(const QString &path, QStringList &lines, QString *error = nullptr);
    // Writes the whole text or nothing; an existing file is kept unless
    // `overwrite` says otherwise.
    static bool writeFile(const QString &path, const QString &text, bool overwrite, QString *error = nullptr);
    static QString joinLines(const QStringList &lines);

    // The lookback's findings for the last QSO imported (tests and debugging).
    struct Lookback
    {
        QString rx, tx, grid;
        int examined = 0;
    };
    const Lookback &lastLookback() const { return m_lookback; }

private:
    void line(const QString &text) { if (m_sink) m_sink(text); }
    QString now() const;
    void lookback(const std::vector<AllTxtLine> &history, const AllTxtLine &done, std::string_view mycall,
                  int lookbacklines);

    const Clock &m_clock;
    LineSink m_sink;
    Lookback m_lookback;
};
