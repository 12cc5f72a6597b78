#pragma once
#include "EndToEnd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <map>
#include <memory>
#include <vector>

struct LinkOptions
{
    bool sendEnabled = true;
    bool linkLogging = true;
    bool beacons = false;
    bool linkListening = true; // false: nobody reads the link port
};

// The real program with plain UDP sockets on 127.0.0.1 standing in for the
// sibling programs. Every datagram that reaches a sibling is kept with the
// time it arrived.
struct LinkRig
{
    struct Arrival
    {
        QString sibling;
        QByteArray bytes;
        qint64 ms;
    };
    using Options = LinkOptions;

    static constexpr quint16 kRadioPort = 8888; // fixed, never stored

    QTemporaryDir dir;
    QProcess process;
    quint16 logPort = 0;
    std::map<QString, std::unique_ptr<QUdpSocket>> siblings;
    std::map<QString, quint16> ports;
    std::vector<Arrival> arrivals;
    QElapsedTimer clock;
    bool radioBound = false;


    QString logFile() const { return dir.filePath("Logs/small.adi"); }
    QString logText() const
    {
        QFile f(logFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    void bindSibling(const QString &name, quint16 port = 0)
    {
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(QHostAddress::LocalHost, port))
            return;
        ports[name] = socket->localPort();
        QUdpSocket *raw = socket.get();
        QObject::connect(raw, &QUdpSocket::readyRead, raw, [this, raw, name] {
            while (raw->hasPendingDatagrams())
                arrivals.push_back({name, raw->receiveDatagram().data(), clock.elapsed()});
        });
        siblings[name] = std::move(socket);
    }

    void start(const Options &o = {})
    {
        clock.start();
        for (const char *name : {"cluster", "editor", "contest"})
            bindSibling(QLatin1String(name));
        if (o.linkListening)
            bindSibling(QStringLiteral("link"));
        else
            ports[QStringLiteral("link")] = freePort(); // closed again: nobody listens there
        bindSibling(QStringLiteral("radio"), kRadioPort);
        radioBound = siblings.count(QStringLiteral("radio")) != 0;

        QDir(dir.path()).mkpath("Logs");
        QVERIFY(QFile::copy(QStringLiteral(TAV_TEST_DATA "/logs/mixed.adi"), logFile()));
        QFile(logFile()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The contest log that kind Z switches to.
        QFile contest(dir.filePath("contest.adi"));
        QVERIFY(contest.open(QIODevice::WriteOnly));
        contest.write("<EOH>\n<call:5>Q7CON <mode:3>FT8 <qso_date:8>20240601 <time_on:4>1200 <band:3>20m <eor>\n");
        contest.close();
        QFile ini(dir.filePath("tavlog.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Station]\nMycall=Q7ABC\nMygrid=QF22\n"
                                 "[Files]\nCurrent logfile=Logs/small.adi\nNon contest logfile=Logs/small.adi\n"
                                 "[UDP]\nPortCluster=%1\nportLink=%2\nPortEditor=%3\nPortContest=%4\nSend enabled=%5\n"
                                 "[Logbook]\nAuto TAV Link log=%6\nAuto check cluster=0\nAuto check link=0\n[Search]\nby program=0\n[Auto log]\nbeacons=%7\n"
                                 "[Settings]\nAuto DX alert=1\n")
                      .arg(ports["cluster"])
                      .arg(ports["link"])
                      .arg(ports["editor"])
                      .arg(ports["contest"])
                      .arg(int(o.sendEnabled))
                      .arg(int(o.linkLogging))
                      .arg(int(o.beacons))
                      .toUtf8());
        ini.close();

        logPort = freePort();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAVLOG_OPEN_LOG", dir.filePath("opened.txt"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TAV_BIN_DIR "/src/app/tavlog"),
                      {"--dir", dir.path(), "--port", QString::number(logPort)});
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(QDir(dir.filePath("Files")).exists(), 15000);
    }

    void send(const QByteArray &text)
    {
        QUdpSocket out;
        QCOMPARE(out.writeDatagram(text, QHostAddress::LocalHost, logPort), qint64(text.size()));
    }

    // Waits for `count` arrivals, then long enough for one more to show.
    void settle(std::size_t count, int quietMs = 600)
    {
        QTRY_VERIFY_WITH_TIMEOUT(arrivals.size() >= count, 10000);
        QTest::qWait(quietMs);
    }

    QStringList seen() const
    {
        QStringList out;
        for (const Arrival &a : arrivals)
            out << a.sibling + u'|' + QString::fromUtf8(a.bytes);
        return out;
    }

    void terminate()
    {
        process.terminate();
        // Served while waiting: arrival times and order stay true.
        QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 15000);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    ~LinkRig()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};
