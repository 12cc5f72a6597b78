#pragma once
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTest>
#include <QUdpSocket>

namespace tavtest {
// Whether this computer delivers a datagram sent to `group` back to a
// listener of the group on it: machines without a route for multicast, or
// with it filtered, cannot run the tests of shared ports.
inline bool multicastReachesThisComputer(const QString &group)
{
    QUdpSocket listener;
    if (!listener.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)
        || !listener.joinMulticastGroup(QHostAddress(group)))
        return false;
    QUdpSocket sender;
    if (sender.writeDatagram(QByteArray("probe"), QHostAddress(group), listener.localPort()) < 0)
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!listener.hasPendingDatagrams() && waited.elapsed() < 2000)
        QTest::qWait(20);
    return listener.hasPendingDatagrams();
}
} // namespace tavtest
