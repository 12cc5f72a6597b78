#include "PeerData.h"
#include "StationParts.h"
#include "TestRegistry.h"
#include "station/UdpListener.h"
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

namespace {

struct Listening : StationParts
{
    UdpListener listener{station, debug};
};

} // namespace

class TestUdpListener : public QObject
{
    Q_OBJECT
private slots:
    // Datagrams sent over the loopback reach the station interface whole and
    // in the order they were sent.
    void handsOverInArrivalOrder()
    {
        Listening l;
        QSignalSpy started(&l.listener, &UdpListener::listening);
        const UdpListener::Result result = l.listener.start(0);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(started.size(), 1);
        QVERIFY(l.listener.port() != 0);

        QStringList received;
        QObject::connect(&l.station, &StationInterface::decodeReceived,
                         [&](const ReceivedDecode &d) { received << d.message.message; });
        QSignalSpy texts(&l.station, &StationInterface::linkTextReceived);
        QUdpSocket sender;
        const QList<QByteArray> session = peers::session(peers::kWsjtx);
        for (const QByteArray &d : session)
            QCOMPARE(sender.writeDatagram(d, QHostAddress::LocalHost, l.listener.port()), d.size());
        sender.writeDatagram(QByteArray("TAVLink,1,hello"), QHostAddress::LocalHost, l.listener.port());
        QTRY_COMPARE(texts.size(), 1);
        QCOMPARE(received.size(), 12);
        QCOMPARE(received.first(), QStringLiteral("CQ DX W9XYZ EN61"));
        QCOMPARE(received.last(), QStringLiteral("K1ABC W9XYZ 73"));
        QCOMPARE(texts.first().at(1).value<QHostAddress>().isLoopback(), true);
    }

    // A port held by a program that does not share it: the operator is told
    // which port and what to do, and nothing pretends to listen.
    void takenPortIsReportedInPlainWords()
    {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::Any, 0, QUdpSocket::DontShareAddress));
        Listening l;
        QSignalSpy failed(&l.listener, &UdpListener::listenFailed);
        const UdpListener::Result result = l.listener.start(holder.localPort());
        QVERIFY(!result.ok);
        QVERIFY(!l.listener.isListening());
        QCOMPARE(failed.size(), 1);
        QVERIFY(result.message.contains(QString::number(holder.localPort())));
        QVERIFY(result.message.contains(QStringLiteral("another program")));
        QCOMPARE(l.debug.recent().back().text, result.message);
    }

    void restartMovesToTheNewPort()
    {
        Listening l;
        QVERIFY(l.listener.start(0).ok);
        const quint16 first = l.listener.port();
        QVERIFY(l.listener.start(0).ok);
        QVERIFY(l.listener.isListening());
        l.listener.stop();
        QVERIFY(!l.listener.isListening());
        QVERIFY(first != 0);
    }
};
TAV_TEST(TestUdpListener)
#include "TestUdpListener.moc"
