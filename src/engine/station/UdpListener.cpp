/*
 * Owns the socket, reports its state and passes each datagram with its sender to the station
 * interface. start() drops the old socket, binds a new one, connects its signals and then joins
 * the group if one was given; a failed bind leaves no socket behind. m_socket is the shared state:
 * null means stopped, and the other methods check it because a handler may stop or restart the
 * listener while datagrams are being read.
 */
#include "UdpListener.h"
#include "StationInterface.h"
#include "support/DebugSink.h"
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

UdpListener::UdpListener(StationInterface &station, DebugSink &debug, QObject *parent)
    : QObject(parent), m_station(station), m_debug(debug)
{
}

// The socket is a child of this object, so QObject deletes it.
UdpListener::~UdpListener() = default;

bool UdpListener::isListening() const
{
    return m_socket && m_socket->state() == QAbstractSocket::BoundState;
}

quint16 UdpListener::port() const
{
    return isListening() ? m_socket->localPort() : 0;
}

void UdpListener::stop()
{
    if (!m_socket)
        return;
    // Signals are cut before closing so that nothing from the old socket reaches this object.
    // Deletion is deferred because stop() may run inside that socket's own readyRead, with
    // readPending() still on the stack.
    m_socket->disconnect(this);
    m_socket->close();
    m_socket->deleteLater();
    m_socket = nullptr;
    m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("Server"), QStringLiteral("Stopped listening"));
}

// The shared way out of a failed start: the same text goes to the debug output, the signal and the
// caller.
UdpListener::Result UdpListener::fail(const QString &message)
{
    m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("Server"), message);
    emit listenFailed(message);
    return {false, message};
}

UdpListener::Result UdpListener::start(quint16 port, const QString &groupText)
{
    // This comes before the checks, so a start refused for a bad group also ends any listening
    // that was going on.
    stop();
    const QString trimmed = groupText.trimmed();
    const QHostAddress multicastGroup = trimmed.isEmpty() ? QHostAddress() : QHostAddress(trimmed);
    // Text that does not parse gives a null address, which is not multicast either, so this one
    // test catches both typing errors and ordinary addresses.
    if (!trimmed.isEmpty() && !multicastGroup.isMulticast())
        return fail(tr("\"%1\" is no multicast group address, so TAV Log does not listen on UDP port %2. Give a "
                       "group from 224.0.0.0 to 239.255.255.255 (or an IPv6 one), or none, then restart TAV Log.")
                        .arg(trimmed)
                        .arg(port));
    const bool shared = !multicastGroup.isNull();
    m_socket = new QUdpSocket(this);
    // An IPv4 group can only be joined from an IPv4 socket on some systems.
    const bool v4Group = shared && multicastGroup.protocol() == QAbstractSocket::IPv4Protocol;
    const QHostAddress any = v4Group ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::Any);
    const auto mode = shared ? QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint : QUdpSocket::DontShareAddress;
    if (!m_socket->bind(any, port, mode)) {
        // Both error values are taken before the socket that holds them is deleted. It can be
        // deleted at once, as no signal is connected yet and no handler can be running on it.
        const auto error = m_socket->error();
        const QString reason = m_socket->errorString();
        delete m_socket;
        m_socket = nullptr;
        if (error == QAbstractSocket::AddressInUseError)
            return fail(tr("UDP port %1 is in use by another program, so no messages from WSJT-X, JTDX or the "
                           "sibling programs can arrive. Close the program that holds port %1 (or have the "
                           "station program send to a multicast group that both listen to), then restart TAV Log.")
                            .arg(port));
        return fail(tr("TAV Log cannot listen on UDP port %1 (%2), so no messages from WSJT-X, JTDX or the "
                       "sibling programs can arrive. Check the port and the firewall, then restart TAV Log.")
                        .arg(port)
                        .arg(reason));
    }
    // Connected only after a successful bind, so a bind error is reported through fail() alone and
    // not by onSocketError() as well.
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpListener::readPending);
    connect(m_socket, &QUdpSocket::errorOccurred, this, &UdpListener::onSocketError);
    // A failed join is logged but does not fail the start: the port is bound, and datagrams sent
    // straight to this machine still arrive.
    if (shared && !joinEverywhere(multicastGroup))
        m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("Server"),
                             tr("Could not join multicast group %1 (%2); listening on port %3 without it")
                                 .arg(multicastGroup.toString(), m_socket->errorString())
                                 .arg(port));
    // Asked of the socket because port 0 lets the system choose one; the log line and the signal
    // then carry the real number.
    const quint16 bound = m_socket->localPort();
    m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("Server"), tr("Listening on UDP port %1").arg(bound));
    emit listening(bound);
    return {true, QString()};
}

bool UdpListener::joinEverywhere(const QHostAddress &group)
{
    // A station program may send the group out of any interface, the
    // loopback one included, and a membership holds for one interface only.
    bool joined = m_socket->joinMulticastGroup(group);
    const auto interfaces = QNetworkInterface::allInterfaces();
    // The join stands before "|| joined", so it is tried on every suitable interface even after
    // one has succeeded; the other way round, the first success would skip the rest. Loopback is
    // let through even when it does not report multicast support.
    for (const QNetworkInterface &iface : interfaces)
        if (iface.flags().testFlag(QNetworkInterface::IsUp)
            && (iface.flags().testFlag(QNetworkInterface::CanMulticast)
                || iface.flags().testFlag(QNetworkInterface::IsLoopBack)))
            joined = m_socket->joinMulticastGroup(group, iface) || joined;
    return joined;
}

void UdpListener::readPending()
{
    // A socket that is stopped from inside a handler is gone on return.
    QUdpSocket *socket = m_socket;
    // The pointers are compared before the old socket is used again, so a stop or restart by a
    // handler ends this loop; a new socket signals for itself.
    while (socket && socket == m_socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram(StationInterface::kMaxDatagramBytes);
        if (!datagram.isValid())
            break;
        // Qt gives -1 when the sender's port is unknown. That becomes 0, which send() refuses, so
        // an answer to such a sender is never attempted.
        const int port = datagram.senderPort();
        m_station.processudpdatagram(datagram.data(), datagram.senderAddress(),
                                     port > 0 && port <= 65535 ? quint16(port) : 0);
    }
}

bool UdpListener::send(const QByteArray &datagram, const QHostAddress &to, quint16 port)
{
    if (!m_socket || port == 0)
        return false;
    // writeDatagram gives -1 on error. True means the system took the whole datagram, not that it
    // arrived.
    return m_socket->writeDatagram(datagram, to, port) == datagram.size();
}

void UdpListener::onSocketError()
{
    if (m_socket)
        m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("UDP Exptn"), QStringLiteral("UDP Error ") + m_socket->errorString());
}
