/*
 * Checks that decodes from two rigs sharing one program port are each judged on the band of their
 * own rig. The test plays its peers over UDP: two rigs, and a link program whose socket collects
 * the program's answers in heard. A band question sent after a batch of datagrams serves as a
 * barrier, since its answer shows that the batch was handled before the next step. The dump read
 * after terminate() gives the rows for the last comparison.
 */
#include "AppProcess.h"
#include "TestRegistry.h"
#include "StationDatagrams.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <memory>

using namespace datagrams;

namespace {
quint16 freePort()
{
    return AppProcess::freePort();
}

// A file that cannot be opened reads as empty, so a dump that was never written fails the row
// comparison instead of crashing the test.
QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The real program with two instances of the station program sending to it,
// one per radio, each from its own socket as two processes would.
class TestTwoRadiosEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void eachRadioIsJudgedOnItsOwnBand()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("Logs");
        QFile log(dir.filePath("Logs/wsjtx_log.adi"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        // Each call is worked on one band only, W9XYZ on 20 m and K1ABC on 40 m, so the same call
        // comes out worked on one rig and new on the other.
        log.write("<eoh>\n"
                  "<call:5>W9XYZ <band:3>20m <mode:3>FT8 <gridsquare:4>EN61 <qso_date:8>20240101 <time_on:4>1200 <eor>\n"
                  "<call:5>K1ABC <band:3>40m <mode:3>FT8 <gridsquare:4>FN42 <qso_date:8>20240101 <time_on:4>1300 <eor>\n");
        log.close();

        // The link program's socket: the log's answers show the band in its entry panel.
        QUdpSocket link;
        QVERIFY(link.bind(QHostAddress::LocalHost, 0));
        QStringList heard;
        // The lambda runs only while the event loop turns, which the QTRY macros below see to; it
        // empties the whole queue because one signal may stand for several datagrams.
        connect(&link, &QUdpSocket::readyRead, &link, [&] {
            while (link.hasPendingDatagrams())
                heard << QString::fromUtf8(link.receiveDatagram().data()).trimmed(); // sent with CR LF
        });
        QFile ini(dir.filePath("tavlog.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/wsjtx_log.adi\n"
                                 "[UDP]\nportLink=%1\nPortCluster=%2\nPortEditor=%3\nPortContest=%4\nSend enabled=1\n"
                                 "[Search]\nby program=0\n")
                      .arg(link.localPort())
                      .arg(freePort())
                      .arg(freePort())
                      .arg(freePort())
                      .toUtf8());
        ini.close();
        const QString dump = dir.filePath("dump.txt");
        const quint16 port = freePort();

        QProcess app;
        // QVERIFY leaves the test function at once, so this guard kills a program still running;
        // declared after app, it is destroyed first, while the process object still exists.
        struct Stop
        {
            QProcess &app;
            ~Stop()
            {
                if (app.state() != QProcess::NotRunning) {
                    app.kill();
                    app.waitForFinished(5000);
                }
            }
        } stop{app};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAVLOG_OPEN_LOG", dir.filePath("opened.txt"));
        env.insert("TAVLOG_DUMP_FILE", dump);
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(AppProcess::programPath(), {"--dir", dir.path(), "--port", QString::number(port)});
        QVERIFY(app.waitForStarted(10000));
        // Its greeting comes once the log is loaded and the station port open.
        QTRY_VERIFY2_WITH_TIMEOUT(heard.contains("TAVLog,TAVLink,0,HELLO"), qPrintable(heard.join(" / ")), 20000);

        QUdpSocket rig1, rig2, sibling;
        for (QUdpSocket *s : {&rig1, &rig2, &sibling})
            QVERIFY(s->bind(QHostAddress::LocalHost, 0));
        const auto send = [port](QUdpSocket &from, const QByteArray &datagram) {
            QCOMPARE(from.writeDatagram(datagram, QHostAddress::LocalHost, port), qint64(datagram.size()));
        };
        // Asks for the entry panel's band; the answer also tells that all
        // sent before it was handled.
        const auto shownBand = [&](const QString &band) {
            // Older answers must go first, or the band reported before the switch could be taken
            // for this answer.
            heard.clear();
            send(sibling, "TAVLink,TAVlog,0,ON");
            QTRY_VERIFY_WITH_TIMEOUT(!heard.filter(QStringLiteral("TAVLog,TAVLink,3,")).isEmpty(), 10000);
            QVERIFY2(heard.filter(QStringLiteral("TAVLog,TAVLink,3,")).first().startsWith("TAVLog,TAVLink,3," + band + ','),
                     qPrintable(heard.join(" / ")));
        };

        send(rig1, heartbeat(kRig1));
        send(rig1, status(kRig1, 14'074'000));
        send(rig2, heartbeat(kRig2));
        send(rig2, status(kRig2, 7'074'000));
        send(rig1, decode(kRig1, "CQ W9XYZ EN61"));
        send(rig2, decode(kRig2, "CQ W9XYZ EN61"));
        send(rig2, decode(kRig2, "CQ K1ABC FN42"));
        shownBand("40");
        // A failed check inside a lambda returns from the lambda only, so the test has to look for
        // the failure itself.
        if (QTest::currentTestFailed())
            return;
        // Rig 2 closes: the log is back on rig 1's band and names no program.
        send(rig2, closing(kRig2));
        send(rig1, decode(kRig1, "CQ K1ABC FN42"));
        shownBand("20");
        if (QTest::currentTestFailed())
            return;

        app.terminate();
        QVERIFY(app.waitForFinished(15000));
        const QStringList lines = readText(dump).split('\n');
        // From|Band flag|Rig of each decode row, in order.
        QStringList rows;
        for (const QString &l : lines)
            if (l.startsWith("activity=")) {
                const QStringList c = l.mid(9).split('|');
                if (!c.value(5).isEmpty())
                    rows << c.value(5) + '|' + c.value(8) + '|' + c.value(13);
            }
        // By the log, W9XYZ is worked on 20 m and K1ABC on 40 m, and the flag is then the band
        // number; B marks the other two rows. The last row has no rig name because only rig 1 is
        // left.
        QCOMPARE(rows, (QStringList{"W9XYZ|20|WSJT-X", "W9XYZ|B|Rig2", "K1ABC|40|Rig2", "K1ABC|B|"}));
    }
};

TAV_TEST(TestTwoRadiosEndToEnd)
#include "TestTwoRadiosEndToEnd.moc"
