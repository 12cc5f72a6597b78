#include "BenchEngine.h"
#include "Commands.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The two-log window's comparison: both logs loaded once as the window loads
// them, then compared three times (each run rebuilds its index and marks).
int benchTwoLogs(const QStringList &args)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tavbench twologs FIRST SECOND\n");
        return 2;
    }
    SystemClock clock;
    BenchEngine bench(clock);
    TwoLogs &two = bench.engine.twoLogs;
    two.sink = [](const QString &) {};
    if (!two.loadtwologfile(LogSide::First, args[0]) || !two.loadtwologfile(LogSide::Second, args[1])) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    constexpr int kRuns = 3;
    double sum = 0, worst = 0;
    TwoLogs::CompareResult r;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        r = two.Comparelogs();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        sum += ms;
        worst = std::max(worst, ms);
    }
    std::printf("first=%d second=%d found=%d compare_ms=%.0f compare_worst_ms=%.0f\n", two.records(LogSide::First),
                two.records(LogSide::Second), r.found, sum / kRuns, worst);
    return 0;
}
