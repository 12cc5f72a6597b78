#include "BenchEngine.h"
#include "Commands.h"

#include <QElapsedTimer>
#include <QUdpSocket>
#include <cstdio>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {
double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}
} // namespace

// Loads LOG, then feeds every datagram of DATAGRAMS through the station
// interface with the band activity engine wired as the program runs it. The
// main timer's one-second work (ageing, clocks) runs 15 times a period.
// With --talk-back the datagrams come from a station program's socket on
// 127.0.0.1, so every decode's sender is highlighted there (real datagrams
// to a socket that never reads them).
int benchDecodes(const QStringList &arguments)
{
    QStringList args = arguments;
    const bool talkBack = args.removeAll(QStringLiteral("--talk-back")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tavbench decodes LOG DATAGRAMS [--talk-back]\n");
        return 2;
    }
    QList<QByteArray> datagrams;
    if (!readDatagrams(args[1], datagrams))
        return 1;
    ManualClock clock;
    BenchEngine bench(clock);
    Engine &engine = bench.engine;
    engine.log.keepResponsiveWhileLoading = false;
    engine.log.setCurrentlogfile(args[0]);
    QElapsedTimer loadTime;
    loadTime.start();
    if (engine.log.LoadArray() != LogBook::LoadOutcome::Loaded) {
        std::fprintf(stderr, "tavbench: %s: not loaded\n", qPrintable(args[0]));
        return 1;
    }
    std::printf("log=%d load_ms=%lld calls=%d\n", engine.log.logcount(), qlonglong(loadTime.elapsed()),
                engine.callIndex.distinctCalls());
    // The entity index is built before the first decode, as the program
    // holds the station's messages until it is.
    QElapsedTimer entityTime;
    entityTime.start();
    const auto entities = engine.entityIndex.totals();
    std::printf("country_file=\"%s\" entities_worked=%d entity_index_ms=%lld\n",
                qPrintable(engine.countries.description()), entities.front().worked, qlonglong(entityTime.elapsed()));

    QUdpSocket stationSocket;
    QUdpSocket answers;
    quint16 stationPort = 0;
    int highlights = 0;
    if (talkBack) {
        if (!stationSocket.bind(QHostAddress::LocalHost, 0) || !answers.bind(QHostAddress::LocalHost, 0)) {
            std::fprintf(stderr, "tavbench: no socket on 127.0.0.1\n");
            return 1;
        }
        stationPort = stationSocket.localPort();
        engine.talkBack.setSend([&answers](const QByteArray &datagram, const QHostAddress &to, quint16 port) {
            return answers.writeDatagram(datagram, to, port) == datagram.size();
        });
        QObject::connect(&engine.talkBack, &StationTalkBack::sent, [&highlights](StationMessageType type) {
            highlights += type == StationMessageType::HighlightCallsign;
        });
    }

    int decodes = 0;
    bool wasDecode = false; // the datagram just handled was a decode (not a Status, Heartbeat...)
    QObject::connect(&engine.station, &StationInterface::decodeReceived, [&decodes, &wasDecode] {
        ++decodes;
        wasDecode = true;
    });
    // A new period: the main timer's seconds run after the decode that began
    // it, as separate events, and are timed apart.
    bool periodBegan = false;
    QObject::connect(&engine.band, &BandActivity::activityCaptionChanged, [&periodBegan](const QString &caption) {
        if (caption.endsWith(QStringLiteral("[0]")))
            periodBegan = true;
    });
    double tickUsMax = 0, tickCpuUs = 0;
    const qsizetype half = datagrams.size() / 2;
    long long rssHalf = 0;
    // Each datagram's time too: the worst one is what the operator feels. On
    // a shared machine a single decode's wall time carries the neighbours, so
    // its thread CPU time is taken as well, less what reading that clock costs.
    std::vector<double> wallEach, cpuEach;
    double decodeCpuMax = 0;
    wallEach.reserve(std::size_t(datagrams.size()));
    cpuEach.reserve(std::size_t(datagrams.size()));
    const double clockCost = [] {
        const double start = threadCpuUs();
        for (int i = 0; i < 1000; ++i)
            threadCpuUs();
        return (threadCpuUs() - start) / 1001;
    }();
    QElapsedTimer run;
    run.start();
    for (qsizetype i = 0; i < datagrams.size(); ++i) {
        const qint64 before = run.nsecsElapsed();
        const double cpuBefore = threadCpuUs();
        wasDecode = false;
        engine.station.processudpdatagram(datagrams[i], QHostAddress(QHostAddress::LocalHost), stationPort);
        cpuEach.push_back(std::max(0.0, threadCpuUs() - cpuBefore - clockCost));
        if (wasDecode)
            decodeCpuMax = std::max(decodeCpuMax, cpuEach.back());
        wallEach.push_back(double(run.nsecsElapsed() - before) / 1000.0);
        if (periodBegan) {
            periodBegan = false;
            const double tickCpuStart = threadCpuUs();
            for (int s = 0; s < 15; ++s) {
                const qint64 tickStart = run.nsecsElapsed();
                engine.timer.ticked();
                tickUsMax = std::max(tickUsMax, double(run.nsecsElapsed() - tickStart) / 1000.0);
            }
            tickCpuUs += threadCpuUs() - tickCpuStart;
        }
        if (i == half)
            rssHalf = residentBytes();
    }
    const qint64 ns = run.nsecsElapsed();
    // Where the worst one was, to look at it again.
    const auto worst = std::max_element(cpuEach.begin(), cpuEach.end()) - cpuEach.begin();
    double cpuUs = 0;
    for (const double us : cpuEach)
        cpuUs += us;
    std::sort(wallEach.begin(), wallEach.end());
    std::sort(cpuEach.begin(), cpuEach.end());
    const auto percentile = [](const std::vector<double> &sorted, double p) {
        return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
    };
    const long long rssEnd = residentBytes();
    std::printf("activity_rows=%d calls_heard=%d grids_heard=%d call_list=%d rss_half_kb=%lld rss_end_kb=%lld\n",
                engine.band.activity.rows(), engine.band.callsHeard.rows(), engine.band.gridsHeard.rows(),
                engine.band.callList.count(), rssHalf / 1024, rssEnd / 1024);
    std::printf("cpu_us_per_decode=%.2f cpu_us_p99=%.1f cpu_us_max=%.1f wall_us_p99=%.1f wall_us_max=%.1f "
                "tick_us_max=%.1f\n",
                decodes ? cpuUs / decodes : 0.0, percentile(cpuEach, 0.99), percentile(cpuEach, 1.0),
                percentile(wallEach, 0.99), percentile(wallEach, 1.0), tickUsMax);
    // The worst of any datagram is often the first Status, which sets the band
    // (the band's files are read and the session file written); the worst
    // decode is given apart.
    if (talkBack)
        std::printf("highlights_sent=%d\n", highlights);
    std::printf("decodes=%d us_per_decode=%.2f cpu_max_datagram=%lld decode_cpu_us_max=%.1f\n", decodes,
                decodes ? double(ns) / 1000.0 / decodes : 0.0, qlonglong(worst), decodeCpuMax);
    return 0;
}
