/*
 * Times repeated listings of one folder of card files and prints the counts and milliseconds. The
 * folder goes into the settings of a scratch engine before the library is asked for a list, and
 * one helper then measures both filters on that same library object, the unfiltered list first. A
 * missing argument or one that is not a directory ends the run with status 2.
 */
#include "BenchEngine.h"
#include "Commands.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// The card library listing a folder of cards: "All", then the filter "To"
// the station's call, a few runs each; the mean and the worst.
int benchCards(const QStringList &args)
{
    if (args.size() < 1 || !QFileInfo(args[0]).isDir()) {
        std::fprintf(stderr, "usage: tavbench cards DIR\n");
        return 2;
    }
    ManualClock clock;
    BenchEngine b(clock);
    b.engine.settings.setText(keys::directoryQSLRX, QDir(args[0]).absolutePath());
    CardLibrary &library = b.engine.cardLibrary;
    library.resetMyQSLcall();

    constexpr int kRuns = 5;
    auto measure = [&](int filter, double &mean, double &worst) {
        library.setFilter(filter);
        QElapsedTimer timer;
        double sum = 0;
        worst = 0;
        int listed = 0;
        // The first run is timed like the others, so any work only it has to do raises the mean;
        // the count returned is the last run's.
        for (int run = 0; run < kRuns; ++run) {
            timer.start();
            listed = library.relist();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            sum += ms;
            worst = std::max(worst, ms);
        }
        mean = sum / kRuns;
        return listed;
    };
    double listMs = 0, listWorst = 0, filterMs = 0, filterWorst = 0;
    const int cards = measure(CardLibrary::All, listMs, listWorst);
    const int mine = measure(CardLibrary::ToMine, filterMs, filterWorst);
    std::printf("listed=%d to_%s=%d\n", cards, qPrintable(library.MyQSLcall()), mine);
    std::printf("cards=%d list_ms=%.1f list_worst_ms=%.1f filter_ms=%.1f filter_worst_ms=%.1f\n", cards, listMs,
                listWorst, filterMs, filterWorst);
    return 0;
}
