#include "BenchLog.h"
#include "Commands.h"
#include "logbook/LogSaver.h"
#include "core/LogTable.h"
#include "maintenance/LogSorter.h"

#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

// tavbench sort FILE COLUMN [OUT]: loads FILE, sorts it by the column titled
// COLUMN as a title click does, and with OUT writes the sorted table as
// "Save log" does.
int benchSort(const QStringList &args)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tavbench sort FILE COLUMN [OUT]\n");
        return 2;
    }
    const int column = logsort::columnForTitle(args[1]);
    if (column < 0) {
        std::fprintf(stderr, "no column titled %s\n", qPrintable(args[1]));
        return 2;
    }
    BenchLog log;
    if (!log.load(args[0])) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    const long long before = residentBytes();
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    logsort::sortgrid(log.book.table(), column, log.book.logcount());
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Processor time as well: on a busy machine the wall time says little.
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double extraMb = double(residentBytes() - before) / 1e6;

    // Checked apart from the timing: each row's sort text, built as the rule
    // words it, is not after the next row's.
    const LogTable &table = log.book.table();
    auto sortText = [&table, column](int row) {
        std::string text(table.cellUtf8(row, column));
        text += '@';
        const LogTable::RowCells cells = table.rowCells(row);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c)
                text += '\n';
            text += cells[c];
        }
        return text;
    };
    int outOfOrder = 0;
    std::string previous = log.book.logcount() > 0 ? sortText(1) : std::string();
    for (int row = 2; row <= log.book.logcount(); ++row) {
        std::string current = sortText(row);
        if (logsort::compareText(previous, current) > 0)
            ++outOfOrder;
        previous = std::move(current);
    }
    if (args.size() > 2) {
        LogSaver saver(log.book, log.settings, log.dialogs, log.debug);
        const LogSaver::WriteResult r = saver.writelogtofile(args[2]);
        if (!r.ok) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(r.error));
            return 1;
        }
    }
    std::printf("records=%d column=%s resident_growth_mb=%.1f out_of_order=%d\n", log.book.logcount(),
                qPrintable(args[1]), extraMb, outOfOrder);
    std::printf("sort_cpu_ms=%.0f\n", cpuMs);
    std::printf("sort_ms=%.0f\n", ms);
    return 0;
}
