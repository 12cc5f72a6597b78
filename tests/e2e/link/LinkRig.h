#pragma once
#include "AppProcess.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <algorithm>
#include <linux/sockios.h>
#include <map>
#include <memory>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <vector>

struct LinkOptions
{
    bool sendEnabled = true;
    bool linkLogging = true;
    bool beacons = false;
    bool linkListening = true; // false: nobody reads the link port
};

// A datagram that reached a sibling program.
struct Arrival
{
    QString sibling; // cluster, editor, contest, link or radio
    QByteArray bytes;
    qint64 us;     // when it arrived, in microseconds since 1970
    quint16 from;  // the sender's port

    bool operator<(const Arrival &other) const { return us < other.us; }
};

// One sibling program: a plain UDP socket on 127.0.0.1 that keeps every
// datagram it reads, stamped by the system with the time it arrived, so
// that order and gaps stay true however late the test reads it.
class Sibling
{
public:
    Sibling(QString name, quint16 port = 0) : m_name(std::move(name))
    {
        m_bound = m_socket.bind(QHostAddress::LocalHost, port);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] { read(); });
        stamp(); // the first asking switches the stamps on
    }
    bool bound() const { return m_bound; }
    quint16 port() const { return m_socket.localPort(); }
    const std::vector<Arrival> &arrivals() const { return m_arrivals; }

    // Reads whatever waits in the socket now.
    void read()
    {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_socket.receiveDatagram();
            qint64 us = stamp();
            if (us <= 0) // no stamp: the time it was read
                us = QDateTime::currentMSecsSinceEpoch() * 1000;
            m_arrivals.push_back({m_name, d.data(), us, quint16(d.senderPort())});
        }
    }

private:
    // When the datagram last read arrived (Linux's SIOCGSTAMP); 0 without one.
    qint64 stamp() const
    {
        timeval tv{};
        if (::ioctl(int(m_socket.socketDescriptor()), SIOCGSTAMP, &tv) != 0)
            return 0;
        return qint64(tv.tv_sec) * 1000000 + tv.tv_usec;
    }

    QString m_name;
    QUdpSocket m_socket;
    bool m_bound = false;
    std::vector<Arrival> m_arrivals;
};

// The real program with sibling programs standing in for the cluster, editor,
// contest and link programs, each a socket of its own on a free port. The
// radio program's port is fixed (8888), so one socket of the suite stands
// for it; its datagrams are told apart by their sender's port, which is the
// program's for everything it sends.
class LinkRig
{
public:
    static constexpr quint16 kRadioPort = 8888; // fixed, never stored

    AppProcess app;

    LinkRig(Sibling &radio, const LinkOptions &o = {}) : m_radio(radio)
    {
        QStringList names = {QStringLiteral("cluster"), QStringLiteral("editor"), QStringLiteral("contest")};
        if (o.linkListening)
            names << QStringLiteral("link");
        for (const QString &name : names)
            m_siblings[name] = std::make_unique<Sibling>(name);
        const auto port = [this](const char *name) {
            const auto it = m_siblings.find(QLatin1String(name));
            // Nobody listening: a port that was free a moment ago.
            return it != m_siblings.end() ? it->second->port() : AppProcess::freePort();
        };

        app.copyData(QStringLiteral("logs/mixed.adi"), QStringLiteral("Logs/small.adi"));
        // The contest log that kind Z switches to.
        app.write(QStringLiteral("contest.adi"),
                  "<EOH>\n<call:5>Q7CON <mode:3>FT8 <qso_date:8>20240601 <time_on:4>1200 <band:3>20m <eor>\n");
        app.writeSettings(
            QStringLiteral("[Station]\nMycall=Q7ABC\nMygrid=QF22\n"
                           "[Files]\nCurrent logfile=Logs/small.adi\nNon contest logfile=Logs/small.adi\n"
                           "[UDP]\nPortCluster=%1\nportLink=%2\nPortEditor=%3\nPortContest=%4\nSend enabled=%5\n"
                           "[Logbook]\nAuto TAV Link log=%6\nAuto check cluster=0\nAuto check link=0\n"
                           "[Search]\nby program=0\n[Auto log]\nbeacons=%7\n[Settings]\nAuto DX alert=1\n")
                .arg(port("cluster"))
                .arg(port("link"))
                .arg(port("editor"))
                .arg(port("contest"))
                .arg(int(o.sendEnabled))
                .arg(int(o.linkLogging))
                .arg(int(o.beacons))
                .toUtf8());
    }

    bool radioBound() const { return m_radio.bound(); }
    QString logFile() const { return app.path(QStringLiteral("Logs/small.adi")); }
    QString logText() const { return tavtest::readText(logFile()); }

    // What the program sent to the siblings so far, in the order read.
    std::vector<Arrival> arrivals() const
    {
        std::vector<Arrival> out;
        for (const auto &[name, sibling] : m_siblings)
            out.insert(out.end(), sibling->arrivals().begin(), sibling->arrivals().end());
        if (out.empty())
            return out;
        // Every datagram of the program leaves from one port.
        const quint16 program = out.front().from;
        for (const Arrival &a : m_radio.arrivals())
            if (a.from == program)
                out.push_back(a);
        std::stable_sort(out.begin(), out.end());
        return out;
    }
    // Them as "sibling|text", from the first'th on.
    QStringList seen(std::size_t first = 0) const
    {
        QStringList out;
        const std::vector<Arrival> all = arrivals();
        for (std::size_t i = first; i < all.size(); ++i)
            out << all[i].sibling + u'|' + QString::fromUtf8(all[i].bytes);
        return out;
    }
    // Reads what waits in the siblings' sockets now; once the program has
    // ended, that is all it sent.
    void drain()
    {
        for (const auto &[name, sibling] : m_siblings)
            sibling->read();
        m_radio.read();
    }

private:
    Sibling &m_radio;
    std::map<QString, std::unique_ptr<Sibling>> m_siblings;
};
