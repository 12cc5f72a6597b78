#include "BenchLog.h"
#include "Commands.h"
#include "core/CallIndex.h"
#include "logbook/LogBook.h"
#include "core/LogColumns.h"
#include "search/LogSearch.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {
template<typename F> double bestMs(F run, int times = 5)
{
    double best = 1e9;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}
} // namespace

// The call check for CALL (exact, then with "Prefix") and a band search for
// BAND on the log FILE; with --walk the call check walks the log instead of
// asking the call index. The first search of a column builds its cache; the
// figures are those of the searches after it, as the operator meets them.
int benchSearch(const QStringList &args)
{
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: tavbench search FILE CALL BAND [--walk]\n");
        return 2;
    }
    BenchLog log;
    Settings &settings = log.settings;
    DebugSink &debug = log.debug;
    LogBook &book = log.book;
    if (!log.load(args[0])) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    LogTable results;
    LogSearch search(book, results, settings, debug);
    // The program's call index, built as the program builds it.
    QElapsedTimer indexTime;
    indexTime.start();
    const std::clock_t indexCpu = std::clock();
    CallIndex index(book.table());
    index.distinctCalls(); // finishes the build
    const double indexMs = double(indexTime.nsecsElapsed()) / 1e6;
    const double indexCpuMs = 1000.0 * double(std::clock() - indexCpu) / CLOCKS_PER_SEC;
    if (args.size() < 4 || args[3] != QLatin1String("--walk"))
        search.setCallIndex(&index);
    const QString call = args[1], band = args[2];

    QElapsedTimer first;
    first.start();
    search.callcheck(call, {});
    search.columnsearch(Tsearchrequest::Searchforband, band);
    const double cacheMs = double(first.nsecsElapsed()) / 1e6;

    int callResults = 0, prefixResults = 0, bandResults = 0;
    const double callMs = bestMs([&] { callResults = search.callcheck(call, {}, false).results; });
    const double prefixMs = bestMs([&] { prefixResults = search.callcheck(call, {}, true).results; });
    const double bandMs =
        bestMs([&] { bandResults = search.columnsearch(Tsearchrequest::Searchforband, band).results; });
    std::printf("records=%d index_ms=%.0f index_cpu_ms=%.0f first_search_with_cache_build_ms=%.1f call_results=%d prefix_results=%d\n",
                book.logcount(), indexMs, indexCpuMs, cacheMs, callResults, prefixResults);
    std::printf("call_check_ms=%.2f prefix_check_ms=%.2f band_search_ms=%.2f results=%d\n", callMs, prefixMs, bandMs,
                bandResults);
    return 0;
}
