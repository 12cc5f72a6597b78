#include "Commands.h"
#include "Engine.h"
#include "station/DatagramRecording.h"
#include "support/Clock.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {
struct NoOpener : PlatformOpener
{
    bool openUrl(const QUrl &) override { return true; }
};
} // namespace

// Loads LOG, then feeds every datagram of DATAGRAMS through the station
// interface with the band activity engine wired as the program runs it. The
// main timer's one-second work (ageing, clocks) runs 15 times a period.
int benchDecodes(const QStringList &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tavbench decodes LOG DATAGRAMS\n");
        return 2;
    }
    QList<QByteArray> datagrams;
    QString error;
    if (!DatagramRecording::read(args[1], datagrams, &error)) {
        std::fprintf(stderr, "tavbench: %s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    ManualClock clock;
    SilentDialogs dialogs;
    NoOpener opener;
    Engine engine(dir.path(), clock, dialogs, opener);
    engine.settings.setText(u"Station", u"Mycall", QStringLiteral("Q7ABC"));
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

    int decodes = 0;
    QObject::connect(&engine.station, &StationInterface::decodeReceived, [&decodes] { ++decodes; });
    QObject::connect(&engine.band, &BandActivity::activityCaptionChanged, [&engine](const QString &caption) {
        if (caption.endsWith(QStringLiteral("[0]")))
            for (int s = 0; s < 15; ++s)
                engine.timer.ticked();
    });
    const qsizetype half = datagrams.size() / 2;
    long long rssHalf = 0;
    QElapsedTimer run;
    run.start();
    // CPU time as well: on a shared machine the wall time carries the neighbours.
    const std::clock_t cpuStart = std::clock();
    for (qsizetype i = 0; i < datagrams.size(); ++i) {
        engine.station.processudpdatagram(datagrams[i]);
        if (i == half)
            rssHalf = residentBytes();
    }
    const qint64 ns = run.nsecsElapsed();
    const double cpuUs = 1e6 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const long long rssEnd = residentBytes();
    std::printf("activity_rows=%d calls_heard=%d grids_heard=%d call_list=%d rss_half_kb=%lld rss_end_kb=%lld\n",
                engine.band.activity.rows(), engine.band.callsHeard.rows(), engine.band.gridsHeard.rows(),
                engine.band.callList.count(), rssHalf / 1024, rssEnd / 1024);
    std::printf("cpu_us_per_decode=%.2f\n", decodes ? cpuUs / decodes : 0.0);
    std::printf("decodes=%d us_per_decode=%.2f\n", decodes, decodes ? double(ns) / 1000.0 / decodes : 0.0);
    return 0;
}
