#include "EngineFixture.h"
#include "StationDatagrams.h"
#include "TestRegistry.h"
#include "AppWindows.h"

#include "bandactivity/AlertPanel.h"
#include "bandactivity/TFormUDP.h"
#include "station/StationDecoder.h"

#include <QAction>
#include <QMenu>
#include <QNetworkDatagram>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QWindow>
#include <algorithm>

namespace {
// A datagram WSJT-X 2.6.1 sent (tests/data/peers): station W9XYZ, 20 m FT8.
QByteArray recorded(const char *file)
{
    const QByteArray bytes = tavtest::readFile(tavtest::dataFile(QStringLiteral("peers/wsjtx-2.6.1/") + file));
    if (bytes.isEmpty())
        qWarning("no recorded datagram %s", file);
    return bytes;
}
constexpr char kHeartbeat[] = "0001_type0.bin";
constexpr char kStatus[] = "0011_type1.bin"; // 14.074 MHz FT8
constexpr char kClose[] = "0062_type6.bin";
constexpr char kCqK1abc[] = "0033_type2.bin";   // CQ K1ABC FN42
constexpr char kCqPj4[] = "0042_type2.bin";     // CQ PJ4/K1ABC, DT 0.1
constexpr char kToMe[] = "0032_type2.bin";      // W9XYZ K1ABC -15, DT 0.3
constexpr char kToK1abc[] = "0031_type2.bin";   // K1ABC W9XYZ R-12: from the operator, to another
constexpr char kToMeLater[] = "0044_type2.bin"; // W9XYZ K1ABC -15 of the next period

DecodeMessage decodeIn(const QByteArray &datagram)
{
    const auto d = StationDecoder::decode(datagram);
    const DecodeMessage *m = d ? std::get_if<DecodeMessage>(&d->message) : nullptr;
    return m ? *m : DecodeMessage{};
}

// The engine listening on a port the system chose, the real band activity
// window shown offscreen, and a fake WSJT-X on a socket of its own on
// 127.0.0.1 that keeps every datagram it is sent. Station W9XYZ, as recorded.
struct TalkingStation : EngineFixture
{
    std::unique_ptr<TFormUDP> window;
    QUdpSocket client;
    QList<StationDatagram> received;

    TalkingStation()
    {
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        engine.settings.setText(u"Station", u"Mygrid", QStringLiteral("EN61"));
        engine.settings.setFlag(u"UDP", u"Stay on top", false);
        engine.log.table().setlogcolumns();
        QVERIFY(engine.startListening(0));
        QVERIFY(client.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&client, &QUdpSocket::readyRead, &client, [this] {
            while (client.hasPendingDatagrams()) {
                const QNetworkDatagram d = client.receiveDatagram();
                if (const auto decoded = StationDecoder::decode(d.data()))
                    received << *decoded;
                else
                    qWarning("the client was sent no station message: %s", d.data().toHex().constData());
            }
        });
        window = std::make_unique<TFormUDP>(AppWindows::bandWindowDeps(engine));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void send(const QByteArray &datagram)
    {
        QCOMPARE(client.writeDatagram(datagram, QHostAddress::LocalHost, engine.listener.port()), datagram.size());
    }
    // Heartbeat answered (schema 3 from then on) and the Status read.
    void connectClient()
    {
        send(recorded(kHeartbeat));
        QTRY_COMPARE(all<HeartbeatMessage>().size(), 1);
        send(recorded(kStatus));
        QTRY_COMPARE(engine.station.state().udpband, QStringLiteral("20"));
    }
    // Sends a recorded decode and waits for its row; the row.
    int showDecode(const char *file)
    {
        const QByteArray datagram = recorded(file);
        const int before = engine.band.activity.rows();
        send(datagram);
        if (!QTest::qWaitFor([&] { return lastRowWith(decodeIn(datagram).message) >= before; }))
            qWarning("no row for %s", file);
        return lastRowWith(decodeIn(datagram).message);
    }
    int lastRowWith(const QString &message) const
    {
        const ActivityTableModel &t = engine.band.activity;
        for (int r = t.rows() - 1; r >= 0; --r)
            if (t.cell(r, actcols::message).trimmed() == message)
                return r;
        return -1;
    }
    // Every datagram sent to the client so far has arrived: the answer to a
    // Heartbeat sent now comes after them.
    void sync()
    {
        const qsizetype before = all<HeartbeatMessage>().size();
        send(recorded(kHeartbeat));
        QTRY_COMPARE(all<HeartbeatMessage>().size(), before + 1);
    }

    template <class M> QList<M> all() const
    {
        QList<M> out;
        for (const StationDatagram &d : received)
            if (const M *m = std::get_if<M>(&d.message))
                out << *m;
        return out;
    }
    template <class M> qsizetype count() const { return all<M>().size(); }

    // Mouse actions on a band activity cell through the window system, which
    // turns a second press into a double-click as it does for the operator.
    QPoint inWindow(int row, int column)
    {
        QTableView *view = window->activityView();
        const QModelIndex at = engine.band.activity.index(row, column);
        view->scrollTo(at);
        return view->viewport()->mapTo(window.get(), view->visualRect(at).center());
    }
    void doubleClick(int row, int column, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, keys, inWindow(row, column));
    }
    void click(int row, int column)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(row, column));
    }
    // No click on a cell that is no call waits to be told off: the window's
    // one single-shot timer, the wait for a double-click, has fired or been stopped.
    bool noClickPending() const
    {
        const QList<QTimer *> timers = window->findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
        return std::none_of(timers.begin(), timers.end(),
                            [](const QTimer *t) { return t->isSingleShot() && t->isActive(); });
    }
    int shownWith(const QString &message) const
    {
        int n = 0;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            n += s.message == message;
        return n;
    }
    QAction *action(const char *name) const { return window->findChild<QAction *>(QString::fromLatin1(name)); }
};

const QString kNotACall = QStringLiteral("Click on calls or grid");
} // namespace

// What the band activity window sends to the station program, as the
// station program receives it.
class TestTalkBackWindow : public QObject
{
    Q_OBJECT
private slots:
    // A double-click on a CQ or a call to the operator answers that decode:
    // the station program receives a Reply, in the schema its Heartbeat
    // agreed, that repeats the decode field for field with the keys held.
    // The double-click's first click is not told off as a click on no call.
    void doubleClickRepliesWithTheDecodeAndTheKeys_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<int>("bits");
        QTest::newRow("CQ, Message cell, no keys")
            << kCqPj4 << int(actcols::message) << Qt::KeyboardModifiers() << 0x00;
        QTest::newRow("call to me, Message cell, Shift")
            << kToMe << int(actcols::message) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x02;
        QTest::newRow("CQ, UTC cell, Ctrl+Shift")
            << kCqK1abc << int(actcols::utc) << (Qt::ShiftModifier | Qt::ControlModifier) << 0x06;
        QTest::newRow("CQ, From cell, no keys") << kCqK1abc << int(actcols::from) << Qt::KeyboardModifiers() << 0x00;
    }
    void doubleClickRepliesWithTheDecodeAndTheKeys()
    {
        QFETCH(QString, file);
        QFETCH(int, column);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(int, bits);
        TalkingStation s;
        s.connectClient();
        // Rows of other decodes around it: the row clicked is the one answered.
        s.showDecode(kToK1abc);
        const int row = s.showDecode(file.toLatin1().constData());
        s.showDecode(file == QLatin1String(kCqPj4) ? kCqK1abc : kCqPj4);
        QVERIFY(row >= 0);
        s.dialogs.shown.clear();

        s.doubleClick(row, column, keys);
        QTRY_COMPARE(s.count<ReplyMessage>(), 1);
        const DecodeMessage d = decodeIn(recorded(file.toLatin1().constData()));
        const ReplyMessage r = s.all<ReplyMessage>().first();
        QCOMPARE(r.id, QStringLiteral("WSJT-X"));
        QCOMPARE(r.time, d.time);
        QCOMPARE(r.snr, d.snr);
        QCOMPARE(r.deltaTime, d.deltaTime);
        QCOMPARE(r.deltaFrequency, d.deltaFrequency);
        QCOMPARE(r.mode, d.mode);
        QCOMPARE(r.message, d.message);
        QCOMPARE(r.lowConfidence, false);
        QCOMPARE(int(r.modifiers), bits);
        QCOMPARE(r.fields, ReplyMessage::kFieldCount);
        for (const StationDatagram &g : s.received)
            if (std::holds_alternative<ReplyMessage>(g.message))
                QCOMPARE(g.schema, 3u);

        QTRY_VERIFY(s.noClickPending());
        QCOMPARE(s.shownWith(kNotACall), 0);
        QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.shown.value(0).message));
        s.sync();
        QCOMPARE(s.count<ReplyMessage>(), 1);

        // A lone click on a cell that is no call is still told off, once
        // the double-click has had its time, and answers nothing.
        s.click(row, actcols::message);
        QCOMPARE(s.shownWith(kNotACall), 0);
        QTRY_COMPARE(s.shownWith(kNotACall), 1);
        s.sync();
        QCOMPARE(s.count<ReplyMessage>(), 1);
    }

    // A decode that cannot be answered, or a station program no longer
    // heard: nothing is sent and a notice says why.
    void unanswerableDoubleClickSendsNothingAndSaysWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("then"); // what happens between the decode and the double-click
        QTest::addColumn<QString>("notice");
        const QString gone =
            QStringLiteral("WSJT-X is no longer heard: it closed, or has sent nothing for 60 seconds.");
        QTest::newRow("the operator to another call")
            << kToK1abc << "" << QStringLiteral("Only a CQ or a call to you can be answered.");
        QTest::newRow("CQ, then the program closed") << kCqK1abc << "close" << gone;
        QTest::newRow("CQ, then 61 s of silence") << kCqK1abc << "silence" << gone;
    }
    void unanswerableDoubleClickSendsNothingAndSaysWhy()
    {
        QFETCH(QString, file);
        QFETCH(QString, then);
        QFETCH(QString, notice);
        TalkingStation s;
        s.connectClient();
        const int row = s.showDecode(file.toLatin1().constData());
        QVERIFY(row >= 0);
        if (then == u"close") {
            s.send(recorded(kClose));
            QTRY_COMPARE(s.engine.station.clientCount(), 0);
        } else if (then == u"silence") {
            s.clock.advanceMs(StationInterface::kClientSilenceMs + 1000);
        }
        s.dialogs.shown.clear();

        s.doubleClick(row, actcols::message);
        QTRY_VERIFY(!s.dialogs.shown.isEmpty());
        QCOMPARE(s.dialogs.shown.first().kind, QStringLiteral("confirm"));
        QCOMPARE(s.dialogs.shown.first().message, notice);
        QTRY_VERIFY(s.noClickPending());
        QCOMPARE(s.dialogs.shown.size(), 1); // and no "Click on calls or grid" after it
        s.sync();
        QCOMPARE(s.count<ReplyMessage>(), 0);
    }

    // "Halt Tx" (Esc) and "Halt Tx at the end of this period" reach the
    // station program; with none heard, the operator is told.
    void haltTxReachesTheStationProgram()
    {
        TalkingStation s;
        s.action("HaltTx1")->trigger();
        QCOMPARE(s.dialogs.last()->kind, QStringLiteral("confirm"));
        QCOMPARE(s.dialogs.last()->message, QStringLiteral("No station program is heard: there is nothing to halt."));

        s.connectClient();
        s.dialogs.shown.clear();
        s.action("HaltTx1")->trigger();
        QTRY_COMPARE(s.count<HaltTxMessage>(), 1);
        s.action("HaltTxPeriod1")->trigger();
        QTRY_COMPARE(s.count<HaltTxMessage>(), 2);
        const QList<HaltTxMessage> halts = s.all<HaltTxMessage>();
        QCOMPARE(halts[0].id, QStringLiteral("WSJT-X"));
        QCOMPARE(halts[0].autoTxOnly, false);
        QCOMPARE(halts[1].autoTxOnly, true);
        QVERIFY(s.dialogs.shown.isEmpty());

        // Esc in the window, as the operator presses it.
        s.window->activateWindow();
        if (!QTest::qWaitForWindowActive(s.window.get()))
            QSKIP("the window cannot be made active here, so its shortcuts do not fire");
        QTest::keyClick(s.window->activityView(), Qt::Key_Escape);
        QTRY_COMPARE(s.count<HaltTxMessage>(), 3);
        QCOMPARE(s.all<HaltTxMessage>().last().autoTxOnly, false);
    }

    // Each call heard is coloured in the station program as this window
    // colours its row; "Clear highlights" takes the colours back, and with
    // "Highlight calls" unticked no more are sent.
    void callHighlightsFollowTheMenu()
    {
        TalkingStation s;
        s.connectClient();
        const int row = s.showDecode(kCqK1abc);
        QVERIFY(row >= 0);
        QTRY_COMPARE(s.count<HighlightCallsignMessage>(), 1);
        const HighlightCallsignMessage given = s.all<HighlightCallsignMessage>().first();
        QCOMPARE(given.id, QStringLiteral("WSJT-X"));
        QCOMPARE(given.callsign, QStringLiteral("K1ABC"));
        const CellStyle painted = s.window->activityStyle(row, actcols::from);
        QCOMPARE(given.background, painted.brush);
        QCOMPARE(given.foreground, painted.text);
        // Once a period for a call and verdict.
        s.showDecode(kToMe);
        s.sync();
        QCOMPARE(s.count<HighlightCallsignMessage>(), 1);

        s.action("Clearhighlights1")->trigger();
        QTRY_COMPARE(s.count<HighlightCallsignMessage>(), 2);
        const HighlightCallsignMessage cleared = s.all<HighlightCallsignMessage>().last();
        QCOMPARE(cleared.callsign, QStringLiteral("K1ABC"));
        QVERIFY(!cleared.background.isValid());
        QVERIFY(!cleared.foreground.isValid());

        // Coloured again in the next period; unticking the switch takes it back.
        s.showDecode(kCqPj4);
        QTRY_COMPARE(s.count<HighlightCallsignMessage>(), 3);
        QCOMPARE(s.all<HighlightCallsignMessage>().last().callsign, QStringLiteral("PJ4/K1ABC"));
        QAction *highlight = s.action("Highlightcalls1");
        QVERIFY(highlight->isChecked());
        highlight->trigger();
        QVERIFY(!highlight->isChecked());
        QTRY_COMPARE(s.count<HighlightCallsignMessage>(), 4);
        QCOMPARE(s.all<HighlightCallsignMessage>().last().callsign, QStringLiteral("PJ4/K1ABC"));
        QVERIFY(!s.all<HighlightCallsignMessage>().last().background.isValid());
        s.showDecode(kToMeLater);
        s.sync();
        QCOMPARE(s.count<HighlightCallsignMessage>(), 4);
        QVERIFY(!s.engine.settings.flag(u"UDP", u"Highlight calls"));
    }

    // The alert call box's pop-up ends with the operator's free texts; one
    // chosen is sent to the station program shown, to be sent at once.
    void freeTextItemSendsTheText()
    {
        TalkingStation s;
        s.engine.settings.setText(u"UDP", u"Free texts", QStringLiteral("tnx 73 gl| QRZ? "));
        s.connectClient();
        QMenu *menu = s.window->alerts()->alertCallMenu();
        emit menu->aboutToShow();
        QAction *item = nullptr;
        QStringList captions;
        for (QAction *a : menu->actions()) {
            captions << a->text();
            if (a->text() == u"Send free text \"QRZ?\"")
                item = a;
        }
        QVERIFY2(item, qPrintable(captions.join(u'\n')));
        QVERIFY(captions.contains(QStringLiteral("Send free text \"TNX 73 GL\"")));
        item->trigger();
        QTRY_COMPARE(s.count<FreeTextMessage>(), 1);
        const FreeTextMessage sent = s.all<FreeTextMessage>().first();
        QCOMPARE(sent.id, QStringLiteral("WSJT-X"));
        QCOMPARE(sent.text, QStringLiteral("QRZ?"));
        QCOMPARE(sent.send, true);
        QVERIFY(s.dialogs.shown.isEmpty());

        // Filled again on the next showing, without the items doubled.
        emit menu->aboutToShow();
        int items = 0;
        for (QAction *a : menu->actions())
            items += a->text().startsWith(QStringLiteral("Send free text"));
        QCOMPARE(items, 2);
    }
};

TAV_TEST(TestTalkBackWindow)
#include "TestTalkBackWindow.moc"
