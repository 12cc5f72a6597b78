#include "AppProcess.h"
#include "MulticastProbe.h"
#include "StationDatagrams.h"
#include "TestRegistry.h"

#include <QTest>
#include <QUdpSocket>

// Who else may listen on the station program's port.
class TestStationPortEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    // Another listener already on the port, even one that offers to share
    // it: the program says the port is taken instead of quietly sharing it
    // and receiving only some of the datagrams.
    void aPortAlreadyHeldIsReportedTaken()
    {
        AppProcess app;
        app.writeSettings("[Station]\nMycall=Q7ABC\n");
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::Any, app.port(), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        app.launch();
        QVERIFY2(AppProcess::waitFor([&app] {
                     return app.output().contains("UDP port " + QByteArray::number(app.port()) + " is in use");
                 }),
                 app.output().constData());
    }

    // With a multicast group, two programs share the port and both hear
    // every datagram the station program sends to the group.
    void programsOfAMulticastGroupBothHearEveryDatagram()
    {
        const QString group = QStringLiteral("239.255.42.75");
        if (!tavtest::multicastReachesThisComputer(group))
            QSKIP("this computer does not deliver multicast to itself");
        AppProcess first, second;
        for (AppProcess *app : {&first, &second}) {
            app->copyData("logs/mixed.adi", "Logs/mixed.adi");
            app->writeSettings("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        }
        QVERIFY2(first.start({"--multicast", group}), first.why());
        QVERIFY2(second.start({"--port", QString::number(first.port()), "--multicast", group}), second.why());

        QUdpSocket sender;
        const QList<QByteArray> sent = {datagrams::status(), datagrams::decode(datagrams::kRig1, "CQ W9XYZ EN61"),
                                        datagrams::decode(datagrams::kRig1, "CQ K1ABC FN42")};
        for (const QByteArray &d : sent)
            if (sender.writeDatagram(d, QHostAddress(group), first.port()) != d.size())
                QSKIP("this computer cannot send to a multicast group");
        QVERIFY(first.waitUntilAllRead()); // both programs' sockets on the port
        for (AppProcess *app : {&first, &second}) {
            QVERIFY2(app->stop(), app->why());
            const QStringList lines = tavtest::readText(app->dumpFile()).split('\n');
            int heard = 0;
            for (const QString &l : lines)
                heard += l.startsWith("calls=W9XYZ") || l.startsWith("calls=K1ABC");
            QVERIFY2(heard == 2, qPrintable(lines.join('\n')));
        }
    }
};

TAV_TEST(TestStationPortEndToEnd)
#include "TestStationPortEndToEnd.moc"
