/*
 * Times the loading of a log file and the counting of its statistics, then prints the totals found
 * beside the load time and the mean count time.
 */
#include "BenchLog.h"
#include "Commands.h"
#include "stats/LogStatistics.h"

#include <QElapsedTimer>
#include <cstdio>

// The statistics window's count of a whole log, sorted, as one run without
// slices: load once, count three times.
int benchStats(const QStringList &args)
{
    if (args.size() < 1) {
        std::fprintf(stderr, "usage: tavbench stats FILE\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    BenchLog log;
    if (!log.load(args[0])) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    // Read before the loop, whose restart() calls would wipe the load time.
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    constexpr int kRuns = 3;
    double sum = 0;
    stats::Totals totals;
    for (int run = 0; run < kRuns; ++run) {
        timer.restart();
        const stats::LogStatistics s = stats::StatsCounter::count(log.book.table(), log.book.logcount(), args[0], true);
        // Taken while s still exists, so freeing the result is not timed; runs of 10, 12 and 14 ms
        // print as stats_ms=12.0.
        sum += double(timer.nsecsElapsed()) / 1e6;
        totals = s.totals;
    }
    std::printf("qsos=%d calls=%d grids=%d qsls_sent=%d qsls_received=%d\n", totals.qsos, totals.calls, totals.grids,
                totals.qslsSent, totals.qslsReceived);
    std::printf("records=%d load_ms=%.0f stats_ms=%.1f\n", log.book.logcount(), loadMs, sum / kRuns);
    return 0;
}
