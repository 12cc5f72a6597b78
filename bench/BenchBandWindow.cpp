#include "Commands.h"
#include "AppWindows.h"
#include "Engine.h"
#include "bandactivity/TFormUDP.h"
#include "station/StationEncoder.h"
#include "support/Clock.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {
struct NoOpener : PlatformOpener
{
    bool openUrl(const QUrl &) override { return true; }
};

// Decode texts of a busy period: CQs, replies and reports from many calls,
// some of them in a generated log, most with a grid.
QString decodeText(int i)
{
    static const char *prefixes[] = {"K1", "W9", "JA1", "DL", "VK5", "ZL2", "G4", "F5", "EA3", "PY2", "LU1", "UA3"};
    static const char *grids[] = {"FN42", "EN61", "PM95", "JO62", "QF02", "RF70", "IO91", "JN18", "JN11", "GG66"};
    const QString call = QString::fromLatin1(prefixes[i % 12]) + QChar(u'A' + (i * 7) % 26) + QChar(u'A' + (i * 3) % 26)
                         + QChar(u'A' + i % 26);
    switch (i % 4) {
    case 0: return QStringLiteral("CQ ") + call + u' ' + QString::fromLatin1(grids[i % 10]);
    case 1: return QStringLiteral("Q7ABC ") + call + u' ' + QString::fromLatin1(grids[(i / 3) % 10]);
    case 2: return QStringLiteral("K1ABC ") + call + QStringLiteral(" -12");
    default: return call + QStringLiteral(" W9XYZ RR73");
    }
}
} // namespace

// tavbench bandwindow LOG [PERIODS]: the engine with LOG loaded and the band
// activity window shown on the offscreen platform; each period brings 60
// decodes within one second through the station interface. Reports the
// longest paint of the band activity table and the longest stall of the
// event loop.
int benchBandWindow(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavbench bandwindow LOG [PERIODS]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString logPath = QString::fromLocal8Bit(argv[2]);
    const int periods = argc > 3 ? std::max(1, atoi(argv[3])) : 4;

    QTemporaryDir dir;
    ManualClock clock;
    SilentDialogs dialogs;
    NoOpener opener;
    Engine engine(dir.path(), clock, dialogs, opener);
    engine.settings.setText(u"Station", u"Mycall", QStringLiteral("Q7ABC"));
    engine.debug.setKeepRecent(false); // as the program runs
    engine.settings.setFlag(u"UDP", u"Freq", true);
    engine.log.keepResponsiveWhileLoading = false;
    engine.log.setCurrentlogfile(logPath);
    QElapsedTimer loadTime;
    loadTime.start();
    if (engine.log.LoadArray() != LogBook::LoadOutcome::Loaded) {
        std::fprintf(stderr, "tavbench: %s: not loaded\n", qPrintable(logPath));
        return 1;
    }
    std::printf("log=%d load_ms=%lld\n", engine.log.logcount(), qlonglong(loadTime.elapsed()));

    TFormUDP window(AppWindows::bandWindowDeps(engine));
    window.show();
    // Work left from the load and the first show runs before the decodes:
    // settled once a whole second passes without a turn longer than 20 ms.
    QElapsedTimer settle, quiet;
    settle.start();
    quiet.start();
    while (quiet.elapsed() < 1000 && settle.elapsed() < 60000) {
        QElapsedTimer turn;
        turn.start();
        app.processEvents(QEventLoop::AllEvents, 20);
        if (turn.elapsed() > 20)
            quiet.restart();
    }
    std::printf("settle_ms=%lld\n", qlonglong(settle.elapsed()));

    StatusMessage status;
    status.id = QStringLiteral("WSJT-X");
    status.dialFrequency = 14074000;
    status.mode = QStringLiteral("FT8");
    status.deCall = QStringLiteral("Q7ABC");
    status.deGrid = QStringLiteral("QF22");
    engine.station.processudpdatagram(StationEncoder::encode(status));

    int sent = 0;
    // Paints of the band activity table, timed one by one.
    QTableView *view = window.activityView();
    qint64 longestPaintNs = 0;
    int paints = 0;
    // The event loop's heartbeat: the longest gap between its beats is the
    // longest time the window could not paint.
    QElapsedTimer sinceBeat;
    qint64 longestGapNs = 0;
    QTimer beat;
    beat.setInterval(2);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 gap = sinceBeat.nsecsElapsed();
        if (gap > 100'000'000)
            std::printf("stall_ms=%.1f after decode %d\n", gap / 1e6, sent);
        longestGapNs = std::max(longestGapNs, gap);
        sinceBeat.restart();
    });

    const int perPeriod = 60;
    const int total = perPeriod * periods;
    QTimer feeder;
    feeder.setInterval(1000 / perPeriod);
    QElapsedTimer run;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        if (sent >= total) {
            feeder.stop();
            app.quit();
            return;
        }
        const int period = sent / perPeriod;
        if (sent % perPeriod == 0 && sent > 0) {
            for (int s = 0; s < 15; ++s) { // the rest of the period passes
                clock.advanceMs(1000);
                engine.timer.Timer1Timer();
            }
        }
        DecodeMessage d;
        d.id = QStringLiteral("WSJT-X");
        d.isNew = true;
        d.time = QTime(12, 0, 0).addSecs(15 * period);
        d.snr = -24 + (sent * 7) % 30;
        d.deltaFrequency = 200 + (sent * 37) % 2800;
        d.mode = QStringLiteral("~");
        d.message = decodeText(sent + 1000 * period);
        engine.station.processudpdatagram(StationEncoder::encode(d));
        ++sent;
        QElapsedTimer paint;
        paint.start();
        view->viewport()->repaint();
        longestPaintNs = std::max(longestPaintNs, paint.nsecsElapsed());
        ++paints;
    });
    sinceBeat.start();
    beat.start();
    feeder.start();
    run.start();
    app.exec();
    const qint64 ms = run.elapsed();

    std::printf("decodes=%d periods=%d rows=%d calls_heard=%d run_ms=%lld\n", sent, periods,
                engine.band.activity.rows(), engine.band.callsHeard.rows(), qlonglong(ms));
    std::printf("paints=%d max_paint_ms=%.2f max_stall_ms=%.2f\n", paints, longestPaintNs / 1e6, longestGapNs / 1e6);
    return longestGapNs / 1'000'000 > 100 ? 3 : 0;
}
