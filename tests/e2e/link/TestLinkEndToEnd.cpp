#include "LinkRig.h"
#include "TestRegistry.h"

namespace {
// What a sibling receives: the program's id, the text, CR LF.
QString got(const char *sibling, const QString &text)
{
    return QLatin1String(sibling) + QStringLiteral("|TAVLog,") + text + QStringLiteral("\r\n");
}

// The sender keeps 250 ms. The receiving side stamps a datagram when it reads
// it, which on a busy machine can be tens of milliseconds late; a missing or
// shortened gap still shows far below this.
constexpr qint64 kMinGapMs = 200;

void verifyGaps(const std::vector<LinkRig::Arrival> &arrivals)
{
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        const qint64 gap = arrivals[i].ms - arrivals[i - 1].ms;
        QVERIFY2(gap >= kMinGapMs, qPrintable(QStringLiteral("gap %1 ms before %2").arg(gap).arg(
                                       QString::fromUtf8(arrivals[i].bytes))));
    }
}

const QByteArray kLogCommand =
    "TAVLink,<command:3>log <parameters:2>99 <call:5>Q7LOG <gridsquare:4>JO33 <mode:3>FT4 <rst_sent:3>-07 "
    "<rst_rcvd:3>-09 <qso_date:8>20230704 <time_on:6>223344 <band:3>40m <freq:8>7.047500 <eor>";
} // namespace

class TestLinkEndToEnd : public QObject
{
    Q_OBJECT
    LinkRig *m_app = nullptr; // one program for the message table, in row order

private slots:
    void initTestCase()
    {
        m_app = new LinkRig;
        LinkRig::Options o;
        o.beacons = true;
        m_app->start(o);
    }
    void cleanupTestCase() { delete m_app; }

    void greetsTheSiblingsAtStart()
    {
        LinkRig &app = *m_app;
        const std::size_t expected = app.radioBound ? 4 : 3;
        app.settle(expected);
        QStringList want = {got("editor", "TAVEditor,0,HELLO"), got("cluster", "VOZErurove,0,HELLO"),
                            got("link", "TAVLink,0,HELLO")};
        if (app.radioBound)
            want << got("radio", "TAVRadio,0,HELLO");
        QCOMPARE(app.seen(), want);
        verifyGaps(app.arrivals);
    }

    void messagesAccepted_data()
    {
        QTest::addColumn<QByteArray>("incoming");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<bool>("needsRadio");
        // Replies to HELLO; the entry panel's band, mode and power (preset from
        // the log's last QSO, which has no power) and the log's five QSOs in the status line.
        const QString status5 = got("link", "TAVLink,3,80,SSB,,5");
        QTest::newRow("HELLO link, addressee in lower case")
            << QByteArray("TAVLink,tavlog,0,HELLO\r\n") << QStringList{got("link", "TAVLink,0,ON"), status5} << false;
        QTest::newRow("HELLO cluster") << QByteArray("VOZErurove,TAVlog,0,HELLO")
                                       << QStringList{got("cluster", "VOZErurove,0,ON"), status5} << false;
        QTest::newRow("HELLO editor") << QByteArray("TAVEditor,TAVlog,0,HELLO")
                                      << QStringList{got("editor", "TAVEditor,0,ON"), status5} << false;
        QTest::newRow("HELLO contest") << QByteArray("TAVcontest,TAVlog,0,HELLO")
                                       << QStringList{got("contest", "TAVcontest,0,ON"), status5} << false;
        QTest::newRow("HELLO TAVContest, capital C: no reply")
            << QByteArray("TAVContest,TAVlog,0,HELLO") << QStringList{status5} << false;
        QTest::newRow("HELLO radio with beacons logged")
            << QByteArray("TAVRadio,TAVlog,0,HELLO") << QStringList{got("radio", "TAVRadio,0,AUTOLOG"), status5}
            << true;
        QTest::newRow("HELLO from a stranger") << QByteArray("Nobody,TAVlog,0,HELLO") << QStringList{status5} << false;
        QTest::newRow("kind 0 status CON") << QByteArray("VOZErurove,TAVlog,0,CON") << QStringList{status5} << false;
        QTest::newRow("kind 0 addressed to the radio") << QByteArray("TAVLink,TAVRadio,0,HELLO") << QStringList{}
                                                       << false;
        QTest::newRow("no comma") << QByteArray("HELLO") << QStringList{} << false;

        // Kind 1: searches and what the log knows of the call.
        QTest::newRow("1 O worked") << QByteArray("TAVLink,TAVlog,1,O,K1ABC")
                                    << QStringList{got("link", "TAVLink,1,W,K1ABC")} << false;
        QTest::newRow("1 O new one") << QByteArray("TAVLink,TAVlog,1,O,Q7NEW")
                                     << QStringList{got("link", "TAVLink,1,N,Q7NEW")} << false;
        QTest::newRow("1 S without auto check") << QByteArray("TAVLink,TAVlog,1,S,K1ABC") << QStringList{} << false;
        QTest::newRow("1 T without auto check") << QByteArray("TAVLink,TAVlog,1,T,K1ABC") << QStringList{} << false;
        QTest::newRow("1 C comment") << QByteArray("TAVLink,TAVlog,1,C,WWFF QFF-0001") << QStringList{} << false;
        QTest::newRow("1 2 second log") << QByteArray("TAVLink,TAVlog,1,2,K1ABC") << QStringList{} << false;
        QTest::newRow("2 Q") << QByteArray("TAVLink,TAVlog,2,Q") << QStringList{got("link", "TAVLink,2,Q,5")} << false;
        // Kind 3 ticks the link box silently; a search by S follows it from then on.
        QTest::newRow("3 link auto check on") << QByteArray("TAVLink,TAVlog,3,1,Z") << QStringList{} << false;
        QTest::newRow("1 S with the link box ticked") << QByteArray("TAVLink,TAVlog,1,S,DL1XYZ")
                                                      << QStringList{got("link", "TAVLink,1,W,DL1XYZ")} << false;
        QTest::newRow("3 link auto check off") << QByteArray("TAVLink,TAVlog,3,0,L") << QStringList{} << false;
        QTest::newRow("1 S with the box cleared") << QByteArray("TAVLink,TAVlog,1,S,DL1XYZ") << QStringList{} << false;
        QTest::newRow("4 W spot") << QByteArray("VOZErurove,TAVlog,4,W,Q7SPT,20m,WWFF QFF-0002") << QStringList{}
                                  << false;
        QTest::newRow("5 WWFF alert") << QByteArray("VOZErurove,TAVlog,5,W") << QStringList{} << false;
        QTest::newRow("6 frequency") << QByteArray("TAVRadio,TAVlog,6,F,14.074") << QStringList{} << false;
        QTest::newRow("7 nothing") << QByteArray("TAVLink,TAVlog,7,A,whatever") << QStringList{} << false;
        QTest::newRow("unknown kind") << QByteArray("TAVLink,TAVlog,Q,1") << QStringList{} << false;

        // Kind 8 logs through the manual entry with the QSO's own time; the
        // cluster hears of it; the entry panel now holds band, mode and power.
        QTest::newRow("8 QSO")
            << QByteArray("TAVLink,TAVlog,8,20240101,101500,Q7XYZ,20m,FT8,100,-12,-05,JO22,nice qso,Hans")
            << QStringList{got("cluster", "VOZErurove,6,Q7XYZ,,FT8: QF22 <-=-> JO22,-05")} << false;
        QTest::newRow("status after the QSO") << QByteArray("TAVLink,TAVlog,0,ON")
                                              << QStringList{got("link", "TAVLink,3,20,FT8,100,6")} << false;
        // Kind 9: a beacon report, logged with beacons on; kHz in the alert.
        QTest::newRow("9 beacon") << QByteArray("TAVRadio,TAVlog,9,Q7BCN,20m,14100,JO22,599,CW")
                                  << QStringList{got("cluster", "VOZErurove,6,Q7BCN,14100,CW: QF22 <-=-> JO22,599")}
                                  << false;
        QTest::newRow("log command") << kLogCommand << QStringList{} << false;
        QTest::newRow("2 Q counts all three") << QByteArray("TAVLink,TAVlog,2,Q")
                                              << QStringList{got("link", "TAVLink,2,Q,8")} << false;
        // Kind Z: the contest log and back.
        QTest::newRow("Z ON") << QByteArray("TAVContest,TAVlog,Z,ON") << QStringList{} << false;
        QTest::newRow("2 Q on the contest log") << QByteArray("TAVLink,TAVlog,2,Q")
                                                << QStringList{got("link", "TAVLink,2,Q,1")} << false;
        QTest::newRow("Z OFF") << QByteArray("TAVContest,TAVlog,Z,OFF") << QStringList{} << false;
        QTest::newRow("2 Q on the log again") << QByteArray("TAVLink,TAVlog,2,Q")
                                              << QStringList{got("link", "TAVLink,2,Q,8")} << false;
    }
    void messagesAccepted()
    {
        QFETCH(QByteArray, incoming);
        QFETCH(QStringList, replies);
        QFETCH(bool, needsRadio);
        LinkRig &app = *m_app;
        if (needsRadio && !app.radioBound)
            QSKIP("port 8888 of the radio program is taken on this computer");
        app.settle(0, 0);
        app.arrivals.clear();
        app.send(incoming);
        app.settle(std::size_t(replies.size()));
        QVERIFY2(app.seen() == replies, qPrintable(app.seen().join(u';')));
        verifyGaps(app.arrivals);
        QCOMPARE(app.process.state(), QProcess::Running);
    }

    void logFileHoldsTheLinkQsos()
    {
        const QString log = m_app->logText();
        const auto record = [&log](const char *call) {
            const qsizetype at = log.indexOf(QLatin1String(call), 0, Qt::CaseInsensitive);
            return at < 0 ? QString() : log.mid(at, log.indexOf(QLatin1String("<eor>"), at, Qt::CaseInsensitive) - at);
        };
        // Kind 8 keeps the QSO's own date and time, not the time it arrived.
        const QString qso = record("<call:5>Q7XYZ");
        for (const char *expected : {"<qso_date:8>20240101", "<time_on:4>1015", "<band:3>20M ", "<tx_pwr:3>100",
                                     "<rst_sent:3>-05", "<rst_rcvd:3>-12", "<gridsquare:4>JO22", "<name:4>Hans"})
            QVERIFY2(qso.contains(QLatin1String(expected), Qt::CaseInsensitive), qPrintable(expected + (": " + qso)));
        const QString beacon = record("<call:5>Q7BCN");
        QVERIFY2(beacon.contains(QLatin1String("<freq:4>14.1 "), Qt::CaseInsensitive), qPrintable(beacon));
        const QString command = record("<call:5>Q7LOG");
        QVERIFY2(command.contains(QLatin1String("<time_on:4>2233"), Qt::CaseInsensitive), qPrintable(command));
    }

    void offMessagesAtSigterm()
    {
        LinkRig &app = *m_app;
        app.settle(0, 300);
        app.arrivals.clear();
        app.terminate();
        QTest::qWait(200);
        QStringList want = {got("cluster", "VOZErurove,0,OFF"), got("link", "TAVLink,0,OFF")};
        if (app.radioBound)
            want << got("radio", "TAVRadio,0,OFF");
        want << got("editor", "TAVEditor,0,OFF");
        QCOMPARE(app.seen(), want);
        verifyGaps(app.arrivals);
    }

    void linkLoggingOffRefusesQsos()
    {
        LinkRig app;
        LinkRig::Options o;
        o.linkLogging = false;
        app.start(o);
        app.settle(app.radioBound ? 4 : 3);
        const QString before = app.logText();
        app.arrivals.clear();
        app.send("TAVLink,TAVlog,8,20240101,101500,Q7XYZ,20m,FT8,100,-12,-05,JO22,nice qso,Hans");
        app.settle(1);
        QCOMPARE(app.seen(), QStringList{got("link", "TAVLink,4,X,73")});
        QCOMPARE(app.logText(), before);
        // The error dialog is still open: the program ends cleanly all the same.
        app.terminate();
    }

    void sendDisabledSendsNothing()
    {
        LinkRig app;
        LinkRig::Options o;
        o.sendEnabled = false;
        app.start(o);
        for (const char *text : {"TAVLink,TAVlog,0,HELLO", "VOZErurove,TAVlog,0,HELLO", "TAVLink,TAVlog,2,Q",
                                 "TAVLink,TAVlog,1,O,K1ABC"})
            app.send(text);
        QTest::qWait(1200);
        app.terminate();
        QTest::qWait(300);
        QCOMPARE(app.seen(), QStringList{});
    }

    void aSiblingNotListeningDoesNotStopTheProgram()
    {
        LinkRig app;
        LinkRig::Options o;
        o.linkListening = false;
        app.start(o);
        app.settle(app.radioBound ? 3 : 2);
        // Several texts for the missing link program, then one for the cluster.
        for (int i = 0; i < 3; ++i)
            app.send("TAVLink,TAVlog,2,Q");
        app.send("VOZErurove,TAVlog,0,HELLO");
        QTRY_VERIFY_WITH_TIMEOUT(app.seen().contains(got("cluster", "VOZErurove,0,ON")), 10000);
        QCOMPARE(app.process.state(), QProcess::Running);
        app.arrivals.clear();
        app.terminate();
        QTest::qWait(200);
        QVERIFY(app.seen().contains(got("editor", "TAVEditor,0,OFF")));
    }
};
TAV_TEST(TestLinkEndToEnd)
#include "TestLinkEndToEnd.moc"
