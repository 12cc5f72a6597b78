#include "BenchLog.h"
#include "Commands.h"
#include "map/MapGrids.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The DX map's count of the worked squares of a whole log, as it runs after
// the log changed while the map is on screen: load once, count five times;
// the mean and the worst.
int benchMap(const QStringList &args)
{
    if (args.size() < 1) {
        std::fprintf(stderr, "usage: tavbench map FILE\n");
        return 2;
    }
    BenchLog log;
    if (!log.load(args[0])) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    constexpr int kRuns = 5;
    QElapsedTimer timer;
    double sum = 0, worst = 0;
    std::size_t squares = 0;
    for (int run = 0; run < kRuns; ++run) {
        timer.start();
        const auto worked = mapgrids::workedSquares(log.book.table(), log.book.logcount());
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        sum += ms;
        worst = std::max(worst, ms);
        squares = worked.size();
    }
    std::printf("records=%d squares=%zu worked_ms=%.1f worked_worst_ms=%.1f\n", log.book.logcount(), squares,
                sum / kRuns, worst);
    return 0;
}
