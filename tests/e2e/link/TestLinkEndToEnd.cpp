#include "LinkRig.h"
#include "TestRegistry.h"

#include <QTest>

namespace {
// What a sibling receives: the program's id, the text, CR LF.
QString got(const char *sibling, const QString &text)
{
    return QLatin1String(sibling) + QStringLiteral("|TAVLog,") + text + QStringLiteral("\r\n");
}

// The sender keeps 250 ms. Arrivals carry the system's stamp of when they
// arrived; a missing or shortened gap still shows far below this.
constexpr qint64 kMinGapUs = 200000;

void verifyGaps(const std::vector<Arrival> &arrivals)
{
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        const qint64 gap = arrivals[i].us - arrivals[i - 1].us;
        QVERIFY2(gap >= kMinGapUs, qPrintable(QStringLiteral("gap %1 ms before %2").arg(gap / 1000).arg(
                                       QString::fromUtf8(arrivals[i].bytes))));
    }
}

// The texts every program sends at start and at SIGTERM, in their order.
QStringList greetings(bool radio, bool link = true)
{
    QStringList out = {got("editor", "TAVEditor,0,HELLO"), got("cluster", "VOZErurove,0,HELLO")};
    if (link)
        out << got("link", "TAVLink,0,HELLO");
    if (radio)
        out << got("radio", "TAVRadio,0,HELLO");
    return out;
}
QStringList offMessages(bool radio, bool link = true)
{
    QStringList out = {got("cluster", "VOZErurove,0,OFF")};
    if (link)
        out << got("link", "TAVLink,0,OFF");
    if (radio)
        out << got("radio", "TAVRadio,0,OFF");
    out << got("editor", "TAVEditor,0,OFF");
    return out;
}

const QByteArray kLinkQso = "TAVLink,TAVlog,8,20240101,101500,Q7XYZ,20m,FT8,100,-12,-05,JO22,nice qso,Hans";
const QByteArray kLogCommand =
    "TAVLink,<command:3>log <parameters:2>99 <call:5>Q7LOG <gridsquare:4>JO33 <mode:3>FT4 <rst_sent:3>-07 "
    "<rst_rcvd:3>-09 <qso_date:8>20230704 <time_on:6>223344 <band:3>40m <freq:8>7.047500 <eor>";

// A text from a sibling and the program's replies to it.
struct Row
{
    const char *name;
    QByteArray incoming;
    QStringList replies;
    bool needsRadio = false;
};

// Replies to HELLO; the entry panel's band, mode and power (preset from the
// log's last QSO, which has no power) and the log's five QSOs in the status line.
std::vector<Row> greetingRows()
{
    const QString status5 = got("link", "TAVLink,3,80,SSB,,5");
    return {
        {"HELLO link, addressee in lower case", "TAVLink,tavlog,0,HELLO\r\n", {got("link", "TAVLink,0,ON"), status5}},
        {"HELLO cluster", "VOZErurove,TAVlog,0,HELLO", {got("cluster", "VOZErurove,0,ON"), status5}},
        {"HELLO editor", "TAVEditor,TAVlog,0,HELLO", {got("editor", "TAVEditor,0,ON"), status5}},
        {"HELLO contest", "TAVcontest,TAVlog,0,HELLO", {got("contest", "TAVcontest,0,ON"), status5}},
        {"HELLO TAVContest, capital C: no reply", "TAVContest,TAVlog,0,HELLO", {status5}},
        {"HELLO radio with beacons logged", "TAVRadio,TAVlog,0,HELLO",
         {got("radio", "TAVRadio,0,AUTOLOG"), status5}, true},
        {"HELLO from a stranger", "Nobody,TAVlog,0,HELLO", {status5}},
        {"kind 0 status CON", "VOZErurove,TAVlog,0,CON", {status5}},
        {"kind 0 addressed to the radio", "TAVLink,TAVRadio,0,HELLO", {}},
        {"no comma", "HELLO", {}},
    };
}

std::vector<Row> logRows()
{
    return {
        // Kind 1: searches and what the log knows of the call.
        {"1 O worked", "TAVLink,TAVlog,1,O,K1ABC", {got("link", "TAVLink,1,W,K1ABC")}},
        {"1 O new one", "TAVLink,TAVlog,1,O,Q7NEW", {got("link", "TAVLink,1,N,Q7NEW")}},
        {"1 S without auto check", "TAVLink,TAVlog,1,S,K1ABC", {}},
        {"1 T without auto check", "TAVLink,TAVlog,1,T,K1ABC", {}},
        {"1 C comment", "TAVLink,TAVlog,1,C,WWFF QFF-0001", {}},
        {"1 2 second log", "TAVLink,TAVlog,1,2,K1ABC", {}},
        {"2 Q", "TAVLink,TAVlog,2,Q", {got("link", "TAVLink,2,Q,5")}},
        // Kind 3 ticks the link box silently; a search by S follows it from then on.
        {"3 link auto check on", "TAVLink,TAVlog,3,1,Z", {}},
        {"1 S with the link box ticked", "TAVLink,TAVlog,1,S,DL1XYZ", {got("link", "TAVLink,1,W,DL1XYZ")}},
        {"3 link auto check off", "TAVLink,TAVlog,3,0,L", {}},
        {"1 S with the box cleared", "TAVLink,TAVlog,1,S,DL1XYZ", {}},
        {"4 W spot", "VOZErurove,TAVlog,4,W,Q7SPT,20m,WWFF QFF-0002", {}},
        {"5 WWFF alert", "VOZErurove,TAVlog,5,W", {}},
        {"6 frequency", "TAVRadio,TAVlog,6,F,14.074", {}},
        {"7 nothing", "TAVLink,TAVlog,7,A,whatever", {}},
        {"unknown kind", "TAVLink,TAVlog,Q,1", {}},
        // Kind 8 logs through the manual entry with the QSO's own time; the
        // cluster hears of it; the entry panel now holds band, mode and power.
        {"8 QSO", kLinkQso, {got("cluster", "VOZErurove,6,Q7XYZ,,FT8: QF22 <-=-> JO22,-05")}},
        {"status after the QSO", "TAVLink,TAVlog,0,ON", {got("link", "TAVLink,3,20,FT8,100,6")}},
        // Kind 9: a beacon report, logged with beacons on; kHz in the alert.
        {"9 beacon", "TAVRadio,TAVlog,9,Q7BCN,20m,14100,JO22,599,CW",
         {got("cluster", "VOZErurove,6,Q7BCN,14100,CW: QF22 <-=-> JO22,599")}},
        {"log command", kLogCommand, {}},
        {"2 Q counts all three", "TAVLink,TAVlog,2,Q", {got("link", "TAVLink,2,Q,8")}},
        // Kind Z: the contest log and back.
        {"Z ON", "TAVContest,TAVlog,Z,ON", {}},
        {"2 Q on the contest log", "TAVLink,TAVlog,2,Q", {got("link", "TAVLink,2,Q,1")}},
        {"Z OFF", "TAVContest,TAVlog,Z,OFF", {}},
        {"2 Q on the log again", "TAVLink,TAVlog,2,Q", {got("link", "TAVLink,2,Q,8")}},
    };
}

// What the programs with settings of their own are sent.
const QList<QByteArray> kToTheSilentProgram = {"TAVLink,TAVlog,0,HELLO", "VOZErurove,TAVlog,0,HELLO",
                                               "TAVLink,TAVlog,2,Q", "TAVLink,TAVlog,1,O,K1ABC"};
// Several texts for the missing link program, then one for the cluster.
const QList<QByteArray> kToTheDeafProgram = {"TAVLink,TAVlog,2,Q", "TAVLink,TAVlog,2,Q", "TAVLink,TAVlog,2,Q",
                                             "VOZErurove,TAVlog,0,HELLO"};

void send(LinkRig &rig, const QList<QByteArray> &texts)
{
    for (const QByteArray &text : texts)
        QVERIFY(rig.app.send(text));
}

QList<QByteArray> incoming(const std::vector<Row> &rows)
{
    QList<QByteArray> out;
    for (const Row &r : rows)
        out << r.incoming;
    return out;
}

void addRows(const std::vector<Row> &rows)
{
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<bool>("needsRadio");
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.replies << r.needsRadio;
}

// A program that answers the rows of one table, sent to it all at once at
// the start; each row of the test takes the next replies in turn.
struct TableRun
{
    std::unique_ptr<LinkRig> rig;
    std::size_t next = 0; // the first arrival that neither the greetings nor a row took

    // A text that no row expects shows up in the row after it, or after the
    // last row among the texts of the program's end.
    void takeRow()
    {
        QFETCH(QStringList, replies);
        QFETCH(bool, needsRadio);
        const bool radioMissing = needsRadio && !rig->radioBound();
        QStringList expected;
        for (const QString &reply : replies)
            if (!(radioMissing && reply.startsWith(QLatin1String("radio|"))))
                expected << reply;
        const std::size_t count = std::size_t(expected.size());
        QTRY_VERIFY_WITH_TIMEOUT(rig->arrivals().size() >= next + count, AppProcess::kWaitMs);
        const QStringList taken = rig->seen(next).mid(0, expected.size());
        next += count;
        QCOMPARE(taken, expected);
        if (radioMissing)
            QSKIP("port 8888 of the radio program is taken on this computer");
        QVERIFY(rig->app.isRunning());
    }
};
} // namespace

// The real program and its sibling programs on 127.0.0.1. The sender's 250 ms
// between texts is most of the time, so five programs run side by side and
// each gets all its texts at the start: two answer the message tables, three
// have settings of their own. The tests then look at what came back.
class TestLinkEndToEnd : public QObject
{
    Q_OBJECT
    std::unique_ptr<Sibling> m_radio;
    TableRun m_greeter, m_logger;
    std::unique_ptr<LinkRig> m_refusing, m_silent, m_deaf;

    bool radio() const { return m_radio->bound(); }

private slots:
    void initTestCase()
    {
        m_radio = std::make_unique<Sibling>(QStringLiteral("radio"), LinkRig::kRadioPort);
        LinkOptions beacons;
        beacons.beacons = true;
        m_greeter.rig = std::make_unique<LinkRig>(*m_radio, beacons);
        m_logger.rig = std::make_unique<LinkRig>(*m_radio, beacons);
        LinkOptions o;
        o.linkLogging = false;
        m_refusing = std::make_unique<LinkRig>(*m_radio, o);
        o = {};
        o.sendEnabled = false;
        m_silent = std::make_unique<LinkRig>(*m_radio, o);
        o = {};
        o.linkListening = false;
        m_deaf = std::make_unique<LinkRig>(*m_radio, o);

        // Each program gets its texts as soon as it is up, the tables' first.
        m_greeter.next = m_logger.next = std::size_t(greetings(radio()).size());
        const std::vector<std::pair<LinkRig *, QList<QByteArray>>> all = {
            {m_greeter.rig.get(), incoming(greetingRows())},
            {m_logger.rig.get(), incoming(logRows())},
            {m_refusing.get(), {kLinkQso}},
            {m_silent.get(), kToTheSilentProgram},
            {m_deaf.get(), kToTheDeafProgram},
        };
        for (const auto &[rig, texts] : all)
            rig->app.launch();
        for (const auto &[rig, texts] : all) {
            QVERIFY2(rig->app.started(), rig->app.why());
            send(*rig, texts);
        }
    }
    void cleanupTestCase()
    {
        m_greeter.rig.reset();
        m_logger.rig.reset();
        m_refusing.reset();
        m_silent.reset();
        m_deaf.reset();
        m_radio.reset();
    }

    void linkLoggingOffRefusesQsos()
    {
        // Sent kLinkQso.
        LinkRig &app = *m_refusing;
        const QStringList refused = greetings(radio()) + QStringList{got("link", "TAVLink,4,X,73")};
        QTRY_COMPARE_WITH_TIMEOUT(app.seen(), refused, AppProcess::kWaitMs);
        // The error dialog is still open: the program ends cleanly all the same.
        QVERIFY2(app.app.stop(), app.app.why());
        app.drain();
        QCOMPARE(app.seen(), refused + offMessages(radio()));
        QCOMPARE(app.logText(), tavtest::readText(tavtest::dataFile("logs/mixed.adi")));
        verifyGaps(app.arrivals());
    }

    void sendDisabledSendsNothing()
    {
        // Sent kToTheSilentProgram. Had it queued replies, its end would send them.
        LinkRig &app = *m_silent;
        QVERIFY(app.app.waitUntilAllRead());
        QVERIFY2(app.app.stop(), app.app.why());
        app.drain();
        QCOMPARE(app.seen(), QStringList{});
    }

    void aSiblingNotListeningDoesNotStopTheProgram()
    {
        // Sent kToTheDeafProgram.
        LinkRig &app = *m_deaf;
        QTRY_VERIFY_WITH_TIMEOUT(app.seen().contains(got("cluster", "VOZErurove,0,ON")), AppProcess::kWaitMs);
        QVERIFY(app.app.isRunning());
        QVERIFY2(app.app.stop(), app.app.why());
        app.drain();
        const QStringList all = app.seen();
        QCOMPARE(all.mid(0, greetings(radio(), false).size()), greetings(radio(), false));
        QCOMPARE(all.mid(all.size() - offMessages(radio(), false).size()), offMessages(radio(), false));
    }

    void greetsTheSiblingsAtStart()
    {
        for (TableRun *run : {&m_greeter, &m_logger}) {
            const QStringList want = greetings(radio());
            QTRY_VERIFY_WITH_TIMEOUT(run->rig->arrivals().size() >= std::size_t(want.size()), AppProcess::kWaitMs);
            QCOMPARE(run->rig->seen().mid(0, want.size()), want);
        }
    }

    void greetingsAnswered_data() { addRows(greetingRows()); }
    void greetingsAnswered() { m_greeter.takeRow(); }

    void searchesAndLoggingAnswered_data() { addRows(logRows()); }
    void searchesAndLoggingAnswered() { m_logger.takeRow(); }

    void logFileHoldsTheLinkQsos()
    {
        const QString log = m_logger.rig->logText();
        const auto record = [&log](const char *call) {
            const qsizetype at = log.indexOf(QLatin1String(call), 0, Qt::CaseInsensitive);
            return at < 0 ? QString() : log.mid(at, log.indexOf(QLatin1String("<eor>"), at, Qt::CaseInsensitive) - at);
        };
        // Kind 8 keeps the QSO's own date and time (seconds too), not the time it arrived.
        const QString qso = record("<call:5>Q7XYZ");
        for (const char *expected : {"<qso_date:8>20240101", "<time_on:6>101500", "<band:3>20M ", "<tx_pwr:3>100",
                                     "<rst_sent:3>-05", "<rst_rcvd:3>-12", "<gridsquare:4>JO22", "<name:4>Hans"})
            QVERIFY2(qso.contains(QLatin1String(expected), Qt::CaseInsensitive), qPrintable(expected + (": " + qso)));
        const QString beacon = record("<call:5>Q7BCN");
        QVERIFY2(beacon.contains(QLatin1String("<freq:4>14.1 "), Qt::CaseInsensitive), qPrintable(beacon));
        const QString command = record("<call:5>Q7LOG");
        // The seconds the sender gave are written, whatever the table shows.
        QVERIFY2(command.contains(QLatin1String("<time_on:6>223344"), Qt::CaseInsensitive), qPrintable(command));
    }

    // After the tables' last replies, nothing but the texts of the end.
    void offMessagesAtSigterm()
    {
        for (TableRun *run : {&m_greeter, &m_logger})
            run->rig->app.terminate();
        for (TableRun *run : {&m_greeter, &m_logger}) {
            LinkRig &app = *run->rig;
            QVERIFY2(app.app.stop(), app.app.why());
            app.drain();
            QCOMPARE(app.seen(run->next), offMessages(radio()));
            verifyGaps(app.arrivals());
        }
    }
};
TAV_TEST(TestLinkEndToEnd)
#include "TestLinkEndToEnd.moc"
