#include "AppProcess.h"
#include "TestRegistry.h"
#include "station/StationDecoder.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <functional>
#include <optional>
#include <variant>

namespace {
// A datagram WSJT-X 2.6.1 sent (tests/data/peers): station W9XYZ, 20 m FT8.
QByteArray recorded(const char *file)
{
    return tavtest::readFile(tavtest::dataFile(QStringLiteral("peers/wsjtx-2.6.1/") + file));
}

// WSJT-X as the program sees it: a socket of its own on 127.0.0.1 that sends
// to the program's port and keeps every station message it is sent back.
struct FakeWsjtx
{
    QUdpSocket socket;
    QList<StationDatagram> received;

    FakeWsjtx()
    {
        QVERIFY(socket.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
            while (socket.hasPendingDatagrams())
                if (const auto d = StationDecoder::decode(socket.receiveDatagram().data()))
                    received << *d;
        });
    }
    bool send(const QByteArray &datagram, quint16 port)
    {
        return !datagram.isEmpty() && socket.writeDatagram(datagram, QHostAddress::LocalHost, port) == datagram.size();
    }
    // The first message of that kind received, waiting for it.
    template <class M> std::optional<std::pair<M, quint32>> first(const std::function<bool(const M &)> &wanted)
    {
        std::optional<std::pair<M, quint32>> found;
        AppProcess::waitFor([&] {
            for (const StationDatagram &d : received)
                if (const M *m = std::get_if<M>(&d.message); m && wanted(*m)) {
                    found.emplace(*m, d.schema);
                    return true;
                }
            return false;
        });
        return found;
    }
};
} // namespace

// The real program answers WSJT-X on the socket WSJT-X sends from: its
// Heartbeat, the colour of each call heard, and a double-click on a decode.
class TestTalkBackEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void wsjtxIsAnsweredHighlightedAndReplied()
    {
        AppProcess app;
        app.write("Logs/wsjtx_log.adi", "<eoh>\n<call:4>W1AW <band:3>20m <mode:3>FT8 <gridsquare:4>FN31 "
                                        "<qso_date:8>20240101 <time_on:4>1200 <eor>\n");
        app.writeSettings("[Station]\nMycall=W9XYZ\nMygrid=EN61\n[Files]\nCurrent logfile=Logs/wsjtx_log.adi\n");
        app.environment().insert("TAVLOG_DOUBLE_CLICK", "PJ4/K1ABC");
        QVERIFY2(app.start({"--show", "FormUDP"}), app.why());
        FakeWsjtx wsjtx;

        // WSJT-X says it speaks schema 3 in a schema 2 header; the answer is in 3.
        QVERIFY(wsjtx.send(recorded("0001_type0.bin"), app.port()));
        const auto heartbeat = wsjtx.first<HeartbeatMessage>([](const HeartbeatMessage &) { return true; });
        QVERIFY2(heartbeat, app.output().constData());
        QCOMPARE(heartbeat->second, 3u);
        QCOMPARE(heartbeat->first.id, QStringLiteral("WSJT-X"));
        QCOMPARE(heartbeat->first.maximumSchema, 3u);

        // PJ4/K1ABC, not in the log, calls CQ.
        const QByteArray cq = recorded("0042_type2.bin");
        QVERIFY(wsjtx.send(recorded("0011_type1.bin"), app.port()));
        QVERIFY(wsjtx.send(cq, app.port()));
        const auto highlight = wsjtx.first<HighlightCallsignMessage>(
            [](const HighlightCallsignMessage &m) { return m.callsign == u"PJ4/K1ABC"; });
        QVERIFY2(highlight, app.output().constData());
        QCOMPARE(highlight->second, 3u);
        QCOMPARE(highlight->first.id, QStringLiteral("WSJT-X"));
        QVERIFY(highlight->first.background.isValid());
        QVERIFY(highlight->first.foreground.isValid());

        // Its row double-clicked in the band activity window answers it.
        const auto reply = wsjtx.first<ReplyMessage>([](const ReplyMessage &) { return true; });
        QVERIFY2(reply, app.output().constData());
        const auto sent = StationDecoder::decode(cq);
        QVERIFY(sent);
        const DecodeMessage &d = std::get<DecodeMessage>(sent->message);
        const ReplyMessage &r = reply->first;
        QCOMPARE(reply->second, 3u);
        QCOMPARE(r.id, QStringLiteral("WSJT-X"));
        QCOMPARE(r.time, d.time);
        QCOMPARE(r.snr, d.snr);
        QCOMPARE(r.deltaTime, d.deltaTime);
        QCOMPARE(r.deltaFrequency, d.deltaFrequency);
        QCOMPARE(r.mode, d.mode);
        QCOMPARE(r.message, QStringLiteral("CQ PJ4/K1ABC"));
        QCOMPARE(r.modifiers, quint8(0));
        QVERIFY2(app.stop(), app.why());
    }
};

TAV_TEST(TestTalkBackEndToEnd)
#include "TestTalkBackEndToEnd.moc"
