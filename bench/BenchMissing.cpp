/*
 * Times four steps that turn a large text file into the ADIF text of contacts absent from a log.
 * Each run passes its data along: the extracted lines fill a fresh table, that table is compared
 * with the loaded log, and the same table then goes to the export. The mean of each step and the
 * mean and worst of the whole chain are printed, while the counts come from the last run.
 */
#include "BenchLog.h"
#include "Commands.h"
#include "twologs/AllTxtTools.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The missing-QSO finder over a large ALL.TXT and log: extract the station's
// lines, rebuild its QSOs, compare them with the log and write the ADIF text.
// The log is loaded once; the steps run three times.
int benchMissing(const QStringList &args)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tavbench missing ALLTXT LOG [CALL GRID]\n");
        return 2;
    }
    BenchLog log;
    if (!log.load(args[1])) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    const AllTxtTools::Station station{args.value(2, QStringLiteral("Q7ABC")), args.value(3, QStringLiteral("QF22")),
                                       QStringLiteral("100")};
    AllTxtTools tools(log.clock, {});
    constexpr int kRuns = 3;
    double sum = 0, worst = 0, extractMs = 0, importMs = 0, findMs = 0, exportMs = 0;
    qint64 lines = 0;
    int notInLog = 0, qsos = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const AllTxtTools::ExtractResult x = tools.extractMyQsos(args[0], station);
        if (x.outcome != AllTxtTools::Outcome::Done) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args[0]));
            return 1;
        }
        // The timer is not restarted between steps, so a, b, c and d are running totals and each
        // step is a difference: readings of 100, 150, 160 and 165 ms mean 100, 50, 10 and 5 ms,
        // with d as the whole run.
        const double a = double(timer.nsecsElapsed()) / 1e6;
        // Declared inside the loop so that each run imports into an empty table instead of adding
        // to the rows of the run before.
        LogTable second;
        qsos = tools.importExtracted(x.lines, second, station);
        const double b = double(timer.nsecsElapsed()) / 1e6;
        notInLog = tools.findNonLogged(log.book.table(), second, 30).notInLog;
        const double c = double(timer.nsecsElapsed()) / 1e6;
        const QString adif = tools.nonLoggedAdif(second, args[0]);
        const double d = double(timer.nsecsElapsed()) / 1e6;
        extractMs += a;
        importMs += b - a;
        findMs += c - b;
        exportMs += d - c;
        sum += d;
        worst = std::max(worst, d);
        lines = x.rowsRead;
    }
    std::printf("extract_ms=%.0f import_ms=%.0f find_ms=%.1f export_ms=%.1f log_rows=%d qsos=%d not_in_log=%d\n",
                extractMs / kRuns, importMs / kRuns, findMs / kRuns, exportMs / kRuns, log.book.logcount(), qsos,
                notInLog);
    std::printf("lines=%lld compare_ms=%.0f compare_worst_ms=%.0f\n", static_cast<long long>(lines), sum / kRuns,
                worst);
    return 0;
}
