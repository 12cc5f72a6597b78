#include "BenchEngine.h"
#include "Commands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>

namespace {
// The longest time the event loop did not run: a precise timer every
// millisecond notes the largest gap between two of its firings.
class StallMeter : public QObject
{
public:
    explicit StallMeter(QObject *parent = nullptr) : QObject(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_maxGapNs = std::max(m_maxGapNs, now - m_last);
            m_last = now;
            ++m_firings;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0; // a stall before the first firing counts too
        m_maxGapNs = 0;
        m_timer.start();
    }
    double maxStallMs() const { return double(m_maxGapNs) / 1e6 - 1.0; }
    int firings() const { return m_firings; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_maxGapNs = 0;
    int m_firings = 0;
};
} // namespace

// Starts as the program starts with LOG as its log, while the station program
// sends the decodes of DATAGRAMS over UDP at 60 a second from the first
// moment. Prints how long the load took, how long after it the call index
// was ready, and the longest stall of the event loop once the table was there.
int benchStartup(const QStringList &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tavbench startup LOG DATAGRAMS\n");
        return 2;
    }
    QList<QByteArray> datagrams;
    if (!readDatagrams(args[1], datagrams))
        return 1;
    SystemClock clock;
    BenchEngine bench(clock);
    Engine &engine = bench.engine;
    engine.log.setCurrentlogfile(args[0]);

    // The station program: a socket of its own sending to the program's port.
    quint16 port = 0;
    for (quint16 p = 52237; p < 52337 && !port; ++p)
        if (engine.listener.start(p).ok)
            port = p;
    if (!port) {
        std::fprintf(stderr, "tavbench: no free UDP port\n");
        return 1;
    }
    QUdpSocket sender;
    int sent = 0, decodes = 0;
    QObject::connect(&engine.station, &StationInterface::decodeReceived, [&decodes] { ++decodes; });
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    feed.setInterval(1000 / 60);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        if (sent < datagrams.size())
            sender.writeDatagram(datagrams[sent++], QHostAddress::LocalHost, port);
    });

    StallMeter stalls;
    const long long rssBefore = residentBytes();
    long long rssIndexed = 0;
    QElapsedTimer total;
    double loadMs = 0, indexMs = -1;
    QTimer::singleShot(0, [&] {
        total.start();
        feed.start();
        const bool loaded = engine.log.LoadArray() == LogBook::LoadOutcome::Loaded;
        loadMs = double(total.nsecsElapsed()) / 1e6;
        if (!loaded) {
            std::fprintf(stderr, "tavbench: %s: not loaded\n", qPrintable(args[0]));
            QCoreApplication::exit(1);
            return;
        }
        // The table is shown; from here the event loop must keep running.
        stalls.start();
        auto *poll = new QTimer(&engine);
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            if (indexMs < 0 && !engine.callIndex.building()) {
                indexMs = double(total.nsecsElapsed()) / 1e6 - loadMs;
                rssIndexed = residentBytes();
            }
            // Run on for two seconds of decodes after the index is ready.
            if (indexMs >= 0 && double(total.nsecsElapsed()) / 1e6 > loadMs + indexMs + 2000) {
                poll->stop();
                QCoreApplication::exit(0);
            }
        });
        poll->start();
    });
    const int status = QCoreApplication::exec();
    if (status != 0)
        return status;
    std::printf("log=%d calls=%d datagrams_sent=%d decodes=%d loop_turns=%d\n", engine.log.logcount(),
                engine.callIndex.distinctCalls(), sent, decodes, stalls.firings());
    const int qsos = std::max(1, engine.log.logcount());
    std::printf("rss_indexed_mb=%.0f bytes_per_qso_indexed=%.0f\n", double(rssIndexed) / 1e6,
                double(rssIndexed - rssBefore) / qsos);
    std::printf("load_ms=%.0f index_ms=%.0f max_stall_ms=%.1f\n", loadMs, indexMs, stalls.maxStallMs());
    return 0;
}
