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

    // Binds to every local address on `port`, shared with other listeners so
    // WSJT-X's broadcast and multicast set-ups keep working, and joins
    // `multicastGroup` when one is given. Listening stops before a new start.
    Result start(quint16 port = kDefaultPort, const QHostAddress &multicastGroup = QHostAddress());
    void stop();
    bool isListening() const;
    quint16 port() const;

signals:
    void listening(quint16 port);
    // The port could not be opened; the text says which and what to do.
    void listenFailed(const QString &message);

private:
    void readPending();
    void onSocketError();
    Result fail(const QString &message);

    StationInterface &m_station;
    DebugSink &m_debug;
    QUdpSocket *m_socket = nullptr;
};
