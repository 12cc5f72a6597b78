/*
 * Loads a log, writes it to a second path and prints the time and throughput of the write alone.
 * The timer starts only after the load has succeeded and the saver is built, so neither counts.
 * Wrong usage returns 2, a failed load or write 1.
 */
#include "BenchLog.h"
#include "Commands.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

// Loads IN as the program does at start and writes it to OUT as "Save log" does.
int benchSave(const QStringList &args)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tavbench save IN OUT\n");
        return 2;
    }
    BenchLog log;
    Settings &settings = log.settings;
    Dialogs &dialogs = log.dialogs;
    DebugSink &debug = log.debug;
    LogBook &book = log.book;
    if (!log.load(args[0])) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    LogSaver saver(book, settings, dialogs, debug);
    QElapsedTimer timer;
    timer.start();
    const LogSaver::WriteResult r = saver.writelogtofile(args[1]);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!r.ok) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(r.error));
        return 1;
    }
    // The size is that of the file just written, not of the input, so it can only be read after
    // the save; 50 MB in 0.5 s gives 100 MB/s.
    const double mb = double(QFileInfo(args[1]).size()) / 1e6;
    std::printf("save_seconds=%.3f file_mb=%.1f dropped=%d\n", seconds, mb, r.dropped);
    std::printf("records=%d mb_per_s=%.1f\n", r.written, mb / seconds);
    return 0;
}
