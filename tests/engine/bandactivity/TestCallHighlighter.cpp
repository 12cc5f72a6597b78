#include "BandFixture.h"
#include "TestRegistry.h"
#include "station/StationDecoder.h"
#include "station/StationTalkBack.h"
#include "support/Colours.h"

#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

using datagrams::kRig1;
using datagrams::kRig2;

constexpr quint16 kPort = 50000; // the station program's socket

// The colours the operator chose for the verdicts seen here, each with the
// text colour that reads on it.
const QColor kBandActivity(0xE0, 0xE0, 0xE0);
const QColor kNewCall(0x00, 0x00, 0x80);
const QColor kAlertCall(0xFF, 0xFF, 0x00);

QString shown(const QColor &c) { return c.isValid() ? c.name() : QStringLiteral("clear"); }

struct Sent
{
    QByteArray datagram;
    QHostAddress to;
    quint16 port = 0;
};

// Station Q7ABC on 20 m FT8 in one station program at 127.0.0.1:50000,
// which has sent its Heartbeat; W9XYZ is worked on 20 m FT8, K1ABC on 40 m.
// What the program is sent is recorded instead of put on a socket.
struct Highlighting : BandFixture
{
    QList<Sent> sent;

    Highlighting()
    {
        engine.settings.setInteger(keys::coloursBandActivity, colours::fromQColor(kBandActivity));
        engine.settings.setInteger(keys::coloursUDPNewCall, colours::fromQColor(kNewCall));
        engine.settings.setInteger(keys::coloursUDPAlertCall, colours::fromQColor(kAlertCall));
        addQso("W9XYZ", "20", "FT8", "EN61");
        addQso("K1ABC", "40", "FT8", "FN42");
        engine.talkBack.setSend([this](const QByteArray &datagram, const QHostAddress &to, quint16 port) {
            sent << Sent{datagram, to, port};
            return true;
        });
        from(datagrams::heartbeat(kRig1));
        from(datagrams::status(kRig1));
        sent.clear();
    }
    void from(const QByteArray &datagram, quint16 port = kPort)
    {
        engine.station.processudpdatagram(datagram, QHostAddress::LocalHost, port);
    }
    void decodeFrom(const QString &text, const QTime &time = QTime(12, 0, 0), const QString &id = kRig1,
                    quint16 port = kPort)
    {
        from(datagrams::decode(id, text, time), port);
    }
    // Each Highlight Callsign sent, as "call background text".
    QStringList highlights() const
    {
        QStringList out;
        for (const Sent &s : sent) {
            const auto d = StationDecoder::decode(s.datagram);
            if (d && std::holds_alternative<HighlightCallsignMessage>(d->message)) {
                const auto &m = std::get<HighlightCallsignMessage>(d->message);
                out << m.callsign + u' ' + shown(m.background) + u' ' + shown(m.foreground);
            }
        }
        return out;
    }
    quint32 typeOf(const Sent &s) const { return qFromBigEndian<quint32>(s.datagram.constData() + 8); }
};

} // namespace

Q_DECLARE_METATYPE(std::function<void(Highlighting &)>)

class TestCallHighlighter : public QObject
{
    Q_OBJECT
private slots:
    // The station program colours the sender as our band activity colours
    // its row, with black or white text, whichever reads on it.
    void theSenderTakesTheColourOfItsVerdict_data()
    {
        QTest::addColumn<std::function<void(Highlighting &)>>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("highlight");
        const auto none = std::function<void(Highlighting &)>([](Highlighting &) {});
        QTest::newRow("a new call") << none << "Q7ABC W9XYA -05" << "W9XYA #000080 #ffffff";
        QTest::newRow("worked before") << none << "CQ W9XYZ EN61" << "W9XYZ #e0e0e0 #000000";
        QTest::newRow("an alert call") << std::function<void(Highlighting &)>([](Highlighting &h) {
            h.engine.band.alertCalls.setItems({QStringLiteral("W9XY*")});
        }) << "CQ W9XYZ EN61" << "W9XYZ #ffff00 #000000";
    }
    void theSenderTakesTheColourOfItsVerdict()
    {
        QFETCH(std::function<void(Highlighting &)>, setup);
        QFETCH(QString, message);
        Highlighting h;
        setup(h);
        h.decodeFrom(message);
        QCOMPARE(h.sent.size(), 1);
        QTEST(h.highlights().value(0), "highlight");
        const Sent &s = h.sent.first();
        QCOMPARE(s.to, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(s.port, kPort);
        const auto m = std::get<HighlightCallsignMessage>(StationDecoder::decode(s.datagram)->message);
        QCOMPARE(m.id, kRig1);
        QCOMPARE(m.highlightLast, false);
        QCOMPARE(m.fields, HighlightCallsignMessage::kFieldCount);
    }

    // Once per call and verdict in a period: the station program keeps the
    // colour, and a busy band must not flood it.
    void onceACallAndVerdictAPeriod()
    {
        Highlighting h;
        h.addQso("JA1AAA", "20", "FT8", "PM95");
        h.decodeFrom("CQ W9XYZ EN61");
        h.decodeFrom("CQ W9XYZ EN61"); // a second decoding pass
        h.decodeFrom("W9XYZ JA1AAA PM95");
        h.decodeFrom("JA1AAA W9XYZ -12");
        QCOMPARE(h.highlights(), (QStringList{"W9XYZ #e0e0e0 #000000", "JA1AAA #e0e0e0 #000000"}));
        h.decodeFrom("CQ W9XYZ EN61", QTime(12, 0, 15));
        QCOMPARE(h.highlights().size(), 3);
        QCOMPARE(h.highlights().last(), QStringLiteral("W9XYZ #e0e0e0 #000000"));
    }

    // The call is logged between two decodes of it: its colour changes at
    // once, in the same period.
    void aChangedVerdictIsSentAgain()
    {
        Highlighting h;
        h.decodeFrom("Q7ABC W9XYA -05");
        h.addQso("W9XYA", "20", "FT8");
        h.decodeFrom("Q7ABC W9XYA R-05");
        h.decodeFrom("Q7ABC W9XYA RR73");
        QCOMPARE(h.highlights(), (QStringList{"W9XYA #000080 #ffffff", "W9XYA #e0e0e0 #000000"}));
    }

    // The window's filter hides the row; the station program still colours
    // the sender.
    void aFilteredOutDecodeIsStillHighlighted()
    {
        Highlighting h;
        h.engine.band.filter.all = false;
        h.engine.band.filter.cqs = true;
        h.decodeFrom("Q7ABC W9XYA -05");
        QCOMPARE(h.engine.band.activity.rows(), 0);
        QCOMPARE(h.highlights(), QStringList{"W9XYA #000080 #ffffff"});
    }

    // "Highlight calls" off sends nothing; switched off, every colour given
    // is taken back.
    void highlightCallsOff()
    {
        Highlighting h;
        h.engine.settings.setFlag(u"UDP", u"Highlight calls", false);
        h.decodeFrom("CQ W9XYZ EN61");
        QVERIFY(h.sent.isEmpty());

        h.engine.highlighter.setEnabled(true);
        h.decodeFrom("CQ W9XYZ EN61", QTime(12, 0, 15));
        h.decodeFrom("Q7ABC W9XYA -05", QTime(12, 0, 15));
        h.engine.highlighter.setEnabled(false);
        QVERIFY(!h.engine.settings.flag(u"UDP", u"Highlight calls"));
        h.decodeFrom("CQ K1ABC FN42", QTime(12, 0, 30));
        QStringList given = h.highlights();
        QCOMPARE(given.size(), 4);
        std::sort(given.begin() + 2, given.end()); // the colours given are taken back in no set order
        QCOMPARE(given, (QStringList{"W9XYZ #e0e0e0 #000000", "W9XYA #000080 #ffffff", "W9XYA clear clear",
                                     "W9XYZ clear clear"}));
    }

    // Clear highlights takes back each call once, however often and in
    // however many colours it was given, in the clearing form: both colours
    // invalid.
    void clearHighlightsTakesBackEachCallOnce()
    {
        Highlighting h;
        h.engine.band.alertCalls.setItems({QStringLiteral("W9XYZ")});
        h.decodeFrom("CQ W9XYZ EN61");
        h.engine.band.alertCalls.setItems({});
        h.decodeFrom("CQ W9XYZ EN61");
        h.decodeFrom("CQ K1ABC FN42");
        QCOMPARE(h.highlights().size(), 3);
        h.sent.clear();

        QCOMPARE(h.engine.highlighter.clearHighlights(), 2);
        QStringList cleared = h.highlights();
        cleared.sort();
        QCOMPARE(cleared, (QStringList{"K1ABC clear clear", "W9XYZ clear clear"}));
        const QByteArray invalid = QByteArray::fromHex("00ffff0000000000000000");
        for (const Sent &s : std::as_const(h.sent)) {
            QCOMPARE(s.port, kPort);
            QCOMPARE(s.datagram.right(23).toHex(' '), (invalid + invalid + '\0').toHex(' '));
        }

        h.sent.clear();
        QCOMPARE(h.engine.highlighter.clearHighlights(), 0);
        QVERIFY(h.sent.isEmpty());
        // Taken back, the call is coloured again when it is heard again.
        h.decodeFrom("CQ W9XYZ EN61");
        QCOMPARE(h.highlights(), QStringList{"W9XYZ #e0e0e0 #000000"});
    }

    // With two programs each colours the calls it decoded, and only those;
    // one that has closed is not sent the clearing.
    void eachProgramColoursItsOwnCalls()
    {
        Highlighting h;
        h.from(datagrams::heartbeat(kRig2), 50001);
        h.sent.clear();
        h.decodeFrom("CQ W9XYZ EN61", QTime(12, 0, 0), kRig2, 50001);
        h.decodeFrom("CQ K1ABC FN42", QTime(12, 0, 0), kRig1, kPort);
        h.decodeFrom("CQ W9XYZ EN61", QTime(12, 0, 0), kRig1, kPort);
        QStringList sent;
        for (const Sent &s : std::as_const(h.sent)) {
            const auto m = std::get<HighlightCallsignMessage>(StationDecoder::decode(s.datagram)->message);
            sent << m.id + u' ' + m.callsign + u' ' + QString::number(s.port);
        }
        QCOMPARE(sent, (QStringList{"WSJT-X - Rig2 W9XYZ 50001", "WSJT-X K1ABC 50000", "WSJT-X W9XYZ 50000"}));

        h.from(datagrams::closing(kRig2), 50001);
        h.sent.clear();
        QCOMPARE(h.engine.highlighter.clearHighlights(), 2);
        for (const Sent &s : std::as_const(h.sent))
            QCOMPARE(s.port, kPort);
    }

    // The colours go with the program: they would go stale in the station
    // program once nothing keeps them up to date.
    void shutdownTakesTheColoursBack()
    {
        Highlighting h;
        h.decodeFrom("CQ K1ABD FN42");
        h.sent.clear();
        h.engine.shutdown();
        QCOMPARE(h.highlights(), QStringList{QStringLiteral("K1ABD clear clear")});
    }

    // An FT8 and an FT4 program decode in periods of their own: one's new
    // period lets neither program's calls be coloured twice in its own.
    void interleavedProgramsKeepTheirOwnPeriods()
    {
        Highlighting h;
        h.from(datagrams::heartbeat(kRig2), 50001);
        h.from(datagrams::status(kRig2, 14080000, QStringLiteral("FT4")), 50001);
        h.sent.clear();
        h.decodeFrom("CQ K1ABC FN42", QTime(12, 0, 0), kRig1, kPort);
        h.decodeFrom("CQ W9XYA EN61", QTime(12, 0, 0), kRig2, 50001);
        h.decodeFrom("CQ K1ABC FN42", QTime(12, 0, 0), kRig1, kPort);
        h.decodeFrom("CQ W9XYA EN61", QTime(12, 0, 7, 500), kRig2, 50001);
        h.decodeFrom("CQ K1ABC FN42", QTime(12, 0, 0), kRig1, kPort);
        QCOMPARE(h.highlights().filter(QStringLiteral("K1ABC")).size(), 1);
        // The FT4 program's next period colours its call once more.
        QCOMPARE(h.highlights().filter(QStringLiteral("W9XYA")).size(), 2);
    }

    // JTDX has no Highlight Callsign message: it is sent none.
    void jtdxIsSentNoHighlights()
    {
        Highlighting h;
        h.from(datagrams::heartbeat(QStringLiteral("JTDX")), 50002);
        h.decodeFrom("CQ W9XYZ EN61", QTime(12, 0, 0), QStringLiteral("JTDX"), 50002);
        h.decodeFrom("Q7ABC W9XYA -05", QTime(12, 0, 0), QStringLiteral("JTDX"), 50002);
        QCOMPARE(h.engine.highlighter.clearHighlights(), 0);
        QCOMPARE(h.sent.size(), 1); // the answer to its Heartbeat
        QCOMPARE(h.typeOf(h.sent.first()), quint32(StationMessageType::Heartbeat));
    }

    // Each decode row keeps the decode as its program sent it, for a Reply;
    // only a CQ (or QRZ) or a call to the operator may be answered.
    void aRowKeepsItsDecode_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("answerable");
        QTest::newRow("CQ") << "CQ K1ABC FN42" << true;
        QTest::newRow("CQ DX") << "CQ DX W9XYZ EN61" << true;
        QTest::newRow("QRZ") << "QRZ K1ABC FN42" << true;
        QTest::newRow("a call to the operator") << "Q7ABC K1ABC -15" << true;
        QTest::newRow("a call to another") << "W9XYZ K1ABC -15" << false;
        QTest::newRow("the operator's own call to another") << "K1ABC Q7ABC R-12" << false;
        QTest::newRow("a free text") << "TNX BOB 73 GL" << false;
    }
    void aRowKeepsItsDecode()
    {
        QFETCH(QString, message);
        Highlighting h;
        DecodeMessage d = datagrams::decodeMessage(kRig1, message);
        d.deltaTime = -0.0;
        h.from(StationEncoder::encode(d));
        const ActivityTableModel &t = h.engine.band.activity;
        QCOMPARE(t.rows(), 1);
        const DecodeOrigin *origin = h.engine.band.originOf(0);
        QVERIFY(origin);
        QTEST(origin->answerable, "answerable");
        QCOMPARE(origin->decode.message, message);
        QCOMPARE(origin->decode.id, kRig1);
        QCOMPARE(origin->decode.time, QTime(12, 0, 15));
        QVERIFY(std::signbit(origin->decode.deltaTime));
        QCOMPARE(origin->address, QHostAddress(QHostAddress::LocalHost));
    }

    // Separators are no decode; after Clear the rows are new ones, and a
    // row index that once held a decode holds no stale one.
    void separatorsAndClearedRowsHaveNoOrigin()
    {
        Highlighting h;
        h.decodeFrom("CQ K1ABC FN42", QTime(12, 0, 0));
        h.decodeFrom("CQ W9XYZ EN61", QTime(12, 0, 0));
        h.decodeFrom("CQ JA1AAA PM95", QTime(12, 0, 15));
        const ActivityTableModel &t = h.engine.band.activity;
        BandActivity &band = h.engine.band;
        QCOMPARE(t.rows(), 4);
        QCOMPARE(t.cell(2, actcols::message), QStringLiteral("----"));
        QVERIFY(!band.originOf(2));
        QVERIFY(!band.originOf(-1));
        QVERIFY(!band.originOf(4));
        QCOMPARE(band.originOf(3)->decode.message, QStringLiteral("CQ JA1AAA PM95"));

        band.clearAll();
        QVERIFY(!band.originOf(0));
        h.decodeFrom("CQ ZL2AA RF70", QTime(12, 0, 30));
        QCOMPARE(t.rows(), 1);
        QCOMPARE(band.originOf(0)->decode.message, QStringLiteral("CQ ZL2AA RF70"));
        QVERIFY(!band.originOf(1));
    }

    // Past the row cap the oldest rows leave; every row left still has its
    // own decode, not a neighbour's.
    void originsKeepInStepPastTheRowCap()
    {
        Highlighting h;
        const int total = BandActivity::kMaxActivityRows + 37;
        for (int i = 0; i < total; ++i) {
            DecodeMessage d = datagrams::decodeMessage(kRig1, QStringLiteral("CQ K1ABC FN42"), QTime(12, 0, 0));
            d.deltaFrequency = quint32(i);
            h.from(StationEncoder::encode(d));
        }
        const ActivityTableModel &t = h.engine.band.activity;
        QCOMPARE(t.rows(), BandActivity::kMaxActivityRows);
        for (const int row : {0, 1, BandActivity::kMaxActivityRows / 2, BandActivity::kMaxActivityRows - 1}) {
            const DecodeOrigin *origin = h.engine.band.originOf(row);
            QVERIFY(origin);
            QCOMPARE(QString::number(origin->decode.deltaFrequency), t.cell(row, actcols::freq));
        }
        QCOMPARE(h.engine.band.originOf(0)->decode.deltaFrequency, quint32(total - BandActivity::kMaxActivityRows));
    }
};
TAV_TEST(TestCallHighlighter)
#include "TestCallHighlighter.moc"
