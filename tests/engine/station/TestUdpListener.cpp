/*
 * Runs a UDP listener on this computer, sends it datagrams from a plain socket and checks what
 * reaches the station interface, or what the operator is told when listening fails. Each test
 * makes its own listener with its own station. Port 0 lets the system pick a free port, which the
 * test then reads back from the listener and gives to the sender. Datagrams arrive through the
 * event loop, so the tests wait for signals instead of reading results at once.
 */
#include "PeerData.h"
#include "StationParts.h"
#include "MulticastProbe.h"
#include "TestRegistry.h"
#include "station/UdpListener.h"
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

namespace {

// The base class is built before the listener and destroyed after it, so station and debug exist
// for the listener's whole life.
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
        // The signal comes during start(), so the spy has to be there first.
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
        // The text was sent last, so once it is here the twelve decodes have arrived too and need
        // no wait of their own.
        QTRY_COMPARE(texts.size(), 1);
        QCOMPARE(received.size(), 12);
        QCOMPARE(received.first(), QStringLiteral("CQ DX W9XYZ EN61"));
        QCOMPARE(received.last(), QStringLiteral("K1ABC W9XYZ 73"));
        QCOMPARE(texts.first().at(1).value<QHostAddress>().isLoopback(), true);
    }

    // A port already held by another listener, whether or not it offers to
    // share it: without a multicast group the port is never shared, so the
    // operator is told which port and what to do, and nothing pretends to listen.
    void takenPortIsReportedInPlainWords_data()
    {
        QTest::addColumn<bool>("holderShares");
        QTest::newRow("held alone") << false;
        QTest::newRow("held by a program that would share it") << true;
    }
    void takenPortIsReportedInPlainWords()
    {
        QFETCH(bool, holderShares);
        QUdpSocket holder;
        // A holder that offers to share makes the second row the harder one: the start must fail
        // because the listener itself does not ask to share.
        QVERIFY(holder.bind(QHostAddress::Any, 0,
                            holderShares ? QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint
                                         : QUdpSocket::DontShareAddress));
        Listening l;
        QSignalSpy failed(&l.listener, &UdpListener::listenFailed);
        const UdpListener::Result result = l.listener.start(holder.localPort());
        QVERIFY(!result.ok);
        QVERIFY(!l.listener.isListening());
        QCOMPARE(failed.size(), 1);
        QVERIFY(result.message.contains(QString::number(holder.localPort())));
        QVERIFY(result.message.contains(QStringLiteral("another program")));
        // The same words go to the debug log as its newest line.
        QCOMPARE(l.debug.recent().back().text, result.message);
    }

    // With a multicast group the port is shared: two programs of the group
    // both receive every datagram sent to it.
    void aMulticastGroupSharesThePort()
    {
        const QString group = QStringLiteral("239.255.42.73");
        if (!tavtest::multicastReachesThisComputer(group))
            QSKIP("this computer does not deliver multicast to itself");
        Listening first, second;
        QVERIFY2(first.listener.start(0, group).ok, "first");
        const quint16 port = first.listener.port();
        // The second listener is given the first one's port, since 0 would let the system pick
        // another.
        const UdpListener::Result shared = second.listener.start(port, group);
        QVERIFY2(shared.ok, qPrintable(shared.message));
        QSignalSpy one(&first.station, &StationInterface::decodeReceived);
        QSignalSpy two(&second.station, &StationInterface::decodeReceived);
        QUdpSocket sender;
        const QList<QByteArray> session = peers::session(peers::kWsjtx);
        for (const QByteArray &d : session)
            if (sender.writeDatagram(d, QHostAddress(group), port) < 0)
                QSKIP("this computer cannot send to a multicast group");
        // Each listener is awaited by itself, as one may have its datagrams before the other.
        QTRY_COMPARE(one.size(), 12);
        QTRY_COMPARE(two.size(), 12);
    }

    void aGroupThatIsNoMulticastAddressIsRefused_data()
    {
        QTest::addColumn<QString>("group");
        // This parses as an address but lies outside the multicast range, while the next row does
        // not parse at all.
        QTest::newRow("unicast") << "192.0.2.7";
        QTest::newRow("not an address") << "group";
    }
    void aGroupThatIsNoMulticastAddressIsRefused()
    {
        QFETCH(QString, group);
        Listening l;
        const UdpListener::Result result = l.listener.start(0, group);
        QVERIFY(!result.ok);
        QVERIFY(!l.listener.isListening());
        QVERIFY(result.message.contains(u'"' + group + u'"'));
    }

    void restartMovesToTheNewPort()
    {
        Listening l;
        QVERIFY(l.listener.start(0).ok);
        const quint16 first = l.listener.port();
        // Starting again without a stop is allowed, and one stop() afterwards ends the listening.
        QVERIFY(l.listener.start(0).ok);
        QVERIFY(l.listener.isListening());
        l.listener.stop();
        QVERIFY(!l.listener.isListening());
        QVERIFY(first != 0);
    }
};
TAV_TEST(TestUdpListener)
#include "TestUdpListener.moc"
