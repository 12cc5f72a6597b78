#pragma once
#include <QHostAddress>
#include <QObject>
#include <QString>

class DebugSink;
class QUdpSocket;
class StationInterface;

// The one UDP socket of the program: station program messages and LAN link
// texts both arrive here and go, in arrival order, to the station interface.
class UdpListener : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 2237;

    struct Result
    {
        bool ok = false;
        QString message; // plain words for the operator when not ok
    };

    UdpListener(StationInterface &station, DebugSink &debug, QObject *parent = nullptr);
    ~UdpListener() override;

    // Binds to every local address on `port`. Without a multicast group the
    // port is the program's alone: a second listener on it would take the
    // datagrams meant for this one, so either it or this program is told the
    // port is taken. With `multicastGroup` the port is shared with the other
    // listeners of that group, each of which receives every datagram sent to
    // it. Listening stops before a new start.
    // The group is given as text, as the settings and the command line hold
    // it: empty for none.
    Result start(quint16 port = kDefaultPort, const QString &multicastGroup = QString());
    void stop();
    bool isListening() const;
    quint16 port() const;
    // Sends one datagram from the listening socket: a station program takes
    // answers on the socket it sends from, and sees them come from the port
    // it sends to. False when not listening or the datagram did not go.
    bool send(const QByteArray &datagram, const QHostAddress &to, quint16 port);

signals:
    void listening(quint16 port);
    // The port could not be opened; the text says which and what to do.
    void listenFailed(const QString &message);

private:
    void readPending();
    void onSocketError();
    Result fail(const QString &message);
    // Joins the group on every interface that can carry it; false when on none.
    bool joinEverywhere(const QHostAddress &group);

    StationInterface &m_station;
    DebugSink &m_debug;
    QUdpSocket *m_socket = nullptr;
};
