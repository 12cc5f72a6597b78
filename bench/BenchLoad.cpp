/*
 * Loads one log file and prints its load time, throughput and memory use. Resident size is read
 * before the log book exists and again after the load, and the growth is spread over the records.
 * Both memory readers take their figures from Linux's /proc.
 */
#include "BenchLog.h"
#include "Commands.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

// The second field of statm is the resident size in pages, hence the page size factor: 1000 pages
// of 4096 bytes give 4096000. If the file cannot be read the result is 0.
long long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

long long peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // stoll skips the blanks after the six-character label and stops at the unit, so "VmHWM: 2048
    // kB" gives 2048 * 1024 = 2097152 bytes.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024; // given in kB
    return 0;
}

// Loads an ADIF file as the program does at start: table, grid list, prefix
// list and mode box.
int benchLoad(const QStringList &args)
{
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: tavbench load FILE\n");
        return 2;
    }
    const long long before = residentBytes();
    BenchLog log;
    const LogBook &book = log.book;

    QElapsedTimer timer;
    timer.start();
    const bool loaded = log.load(args.first());
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const long long after = residentBytes();
    if (!loaded) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    const double mb = double(QFileInfo(args.first()).size()) / 1e6;
    const int n = book.logcount();
    std::printf("load_seconds=%.3f file_mb=%.1f grids=%d prefixes=%d modes=%lld table_bytes=%zu\n", seconds, mb,
                book.gridlist().size(), book.pxcount(), static_cast<long long>(book.showModeItems().size()),
                book.table().memoryBytes());
    // The peak covers the whole run; nothing else in it comes near the load.
    std::printf("records=%d mb_per_s=%.1f bytes_per_qso=%.0f peak_mb=%.1f after_mb=%.1f\n", n, mb / seconds,
                n > 0 ? double(after - before) / n : 0.0, double(peakResidentBytes()) / 1e6, double(after) / 1e6);
    return 0;
}
