/*
 * Measures how fast a country file resolves callsigns. The country file is loaded and the whole
 * call list read into memory first, so neither of those reads falls inside the timed passes; each
 * pass then looks up every call and counts the valid answers. A country file that does not load,
 * or a list without calls, ends the run with status 1.
 */
#include "Commands.h"
#include "dxcc/CountryFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr const char *kPackagedScp = "/usr/share/hamradio-files/MASTER.SCP";

// An unreadable file gives an empty list, just as one holding only blank lines and # comments
// does, and the caller reports both alike.
std::vector<std::string> readCalls(const QString &path)
{
    std::vector<std::string> calls;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return calls;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            calls.emplace_back(line.constData(), std::size_t(line.size()));
    }
    return calls;
}
} // namespace

// The entity of every call of a call list (MASTER.SCP by default), as the
// band activity asks for each decode's sender: five runs, the mean per
// lookup and the worst run.
int benchDxcc(const QStringList &args)
{
    const QString scp = args.value(0, QString::fromLatin1(kPackagedScp));
    const QString cty = args.value(1, CountryFile::chooseFile(QString()));
    CountryFile countries;
    QString error;
    if (cty.isEmpty() || !countries.load(cty, &error)) {
        std::fprintf(stderr, "tavbench: no country file %s %s\n", qPrintable(cty), qPrintable(error));
        return 1;
    }
    const std::vector<std::string> calls = readCalls(scp);
    if (calls.empty()) {
        std::fprintf(stderr, "tavbench: no calls in %s\n", qPrintable(scp));
        return 1;
    }
    constexpr int kRuns = 5;
    QElapsedTimer timer;
    double sum = 0, worst = 0;
    int found = 0;
    for (int run = 0; run < kRuns; ++run) {
        found = 0;
        timer.start();
        for (const std::string &call : calls)
            found += countries.lookup(std::string_view(call)).valid() ? 1 : 0;
        // Nanoseconds become microseconds per call: a pass of 10 ms over 50000 calls is 10000 /
        // 50000 = 0.2. The empty-list check above keeps the divisor from being zero.
        const double us = double(timer.nsecsElapsed()) / 1000.0 / double(calls.size());
        sum += us;
        worst = std::max(worst, us);
    }
    std::printf("%s\n", qPrintable(countries.description()));
    std::printf("calls=%zu found=%d us_per_lookup=%.3f us_per_lookup_worst_run=%.3f\n", calls.size(), found,
                sum / kRuns, worst);
    return 0;
}
