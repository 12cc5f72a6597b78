/*
 * Feeds datagrams into the engine as if they came from station programs and checks what the engine
 * sends back. The input is recorded, built by hand or made by the encoder. A replaced send
 * function stores each outgoing datagram with its destination, and the tests compare that list
 * byte by byte and after decoding. Order counts: a Heartbeat fixes the schema of later answers, a
 * decode must be fed before it can be replied to, and silence passes only when the test advances
 * the clock. The last test leaves the send function alone and uses real sockets.
 */
#include "BandFixture.h"
#include "DatagramBytes.h"
#include "PeerData.h"
#include "StationDatagrams.h"
#include "TestRegistry.h"
#include "station/StationDecoder.h"
#include "station/StationEncoder.h"
#include "station/StationTalkBack.h"
#include "support/Version.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>
#include <cstring>
#include <functional>

namespace {

using datagrams::closing;
using datagrams::heartbeat;
using datagrams::kRig1;
using datagrams::kRig2;

// The station program's own socket, where every answer must go.
constexpr quint16 kPort = 50000;
const QHostAddress kHere(QHostAddress::LocalHost);
// Stands for a second computer. It can be any address, because the tests that use it record
// datagrams and put none on the network.
const QHostAddress kThere(QStringLiteral("192.168.1.20"));

// One outgoing datagram with the destination that was asked for.
struct Sent
{
    QByteArray datagram;
    QHostAddress to;
    quint16 port = 0;
    // The header is three big-endian 32-bit numbers: magic at offset 0, schema at 4, type at 8.
    // Both readers skip a length check, so the datagram must hold at least 12 bytes.
    quint32 schema() const { return qFromBigEndian<quint32>(datagram.constData() + 4); }
    quint32 type() const { return qFromBigEndian<quint32>(datagram.constData() + 8); }
};

// Decodes a datagram and takes the message out as an M. If decoding fails or another kind of
// message comes out, the result is an M with fields set to -1, which equals no real field count. A
// wrong datagram therefore shows up as a failed comparison in the test and not as an exception
// from std::get.
template <class M>
M messageOf(const QByteArray &datagram)
{
    const auto decoded = StationDecoder::decode(datagram);
    if (decoded && std::holds_alternative<M>(decoded->message))
        return std::get<M>(decoded->message);
    M none;
    none.fields = -1;
    return none;
}

// The raw bits of a double, for comparisons that must tell -0.0 from 0.0. The two are equal under
// ==, but their bits are 0x8000000000000000 and 0.
quint64 bitsOf(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The whole engine as the peers' recordings meet it: operator W9XYZ, every
// datagram the talk-back sends recorded instead of put on a socket.
struct Talking : BandFixture
{
    // In the order of sending, answers to Heartbeats included. Tests that look at what follows
    // either clear the list first or filter it with sentOf.
    QList<Sent> sent;
    // When false, the send function reports failure and records nothing, as if the socket had
    // refused the datagram.
    bool sendWorks = true;

    Talking()
    {
        // The call has to be set before any decode is fed: a text that starts with W9XYZ counts as
        // a call to the operator and may be answered, while one between two other stations may
        // not.
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        // The function captures this, so a Talking must stay where it was built for as long as its
        // engine can send.
        engine.talkBack.setSend([this](const QByteArray &datagram, const QHostAddress &to, quint16 port) {
            if (sendWorks)
                sent << Sent{datagram, to, port};
            return sendWorks;
        });
    }
    // Hands over a datagram as received from the given address and port. Port 0 plays a sender
    // whose port is unknown.
    void from(const QByteArray &datagram, quint16 port = kPort, const QHostAddress &address = kHere)
    {
        engine.station.processudpdatagram(datagram, address, port);
    }
    // Filters by the type number in the raw header, so a datagram with a damaged body is still
    // counted.
    QList<Sent> sentOf(StationMessageType type) const
    {
        QList<Sent> out;
        for (const Sent &s : sent)
            if (s.type() == quint32(type))
                out << s;
        return out;
    }
    // Where the decode in the last row of the band activity came from. Tests dereference the
    // result directly after feeding a decode; anywhere else it has to be checked for null.
    const DecodeOrigin *lastOrigin() const { return engine.band.originOf(engine.band.activity.rows() - 1); }
    // Answers the last row as a double-click with these keys would. A missing row gives a failed
    // result with its own text, so the test fails cleanly without following a null pointer.
    StationTalkBack::Result replyToLast(Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const DecodeOrigin *origin = lastOrigin();
        return origin ? engine.talkBack.reply(*origin, keys) : StationTalkBack::Result{false, QStringLiteral("no row")};
    }
};

// A decode from the program `id`, a CQ unless the text says otherwise.
QByteArray decodeOf(const QString &id = kRig1, const QString &text = QStringLiteral("CQ K1ABC FN42"))
{
    return datagrams::decode(id, text);
}

// The four messages a server sends, field by field, for comparing what was
// written with what is read back.
QStringList describe(const StationMessage &message)
{
    // The name includes alpha, so a translucent colour differs from an opaque one. An invalid
    // colour gets its own word, because its components alone would read as opaque black.
    const auto colour = [](const QColor &c) {
        return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid");
    };
    return std::visit(
        [&](const auto &m) -> QStringList {
            using M = std::decay_t<decltype(m)>;
            // The delta time is compared by its bits and the time down to the millisecond. The
            // fields count is left out on purpose: a message built in a test does not carry the
            // count that a decoded one does, so that is checked separately through fieldsOf.
            if constexpr (std::is_same_v<M, ReplyMessage>)
                return {m.id, m.time.toString(u"HH:mm:ss.zzz"), QString::number(m.snr),
                        QString::number(bitsOf(m.deltaTime), 16), QString::number(m.deltaFrequency), m.mode,
                        m.message, QString::number(m.lowConfidence), QString::number(m.modifiers)};
            else if constexpr (std::is_same_v<M, HaltTxMessage>)
                return {m.id, QString::number(m.autoTxOnly)};
            else if constexpr (std::is_same_v<M, FreeTextMessage>)
                return {m.id, m.text, QString::number(m.send)};
            else if constexpr (std::is_same_v<M, HighlightCallsignMessage>)
                return {m.id, m.callsign, colour(m.background), colour(m.foreground), QString::number(m.highlightLast)};
            else
                return {QStringLiteral("not a server's message")};
        },
        message);
}

// How many whole fields the decoder found in a message, or -1 for the kind that carries no such
// count.
int fieldsOf(const StationMessage &message)
{
    return std::visit(
        [](const auto &m) {
            if constexpr (std::is_same_v<std::decay_t<decltype(m)>, OtherStationMessage>)
                return -1;
            else
                return m.fields;
        },
        message);
}

// How many fields a complete message of this kind has, or -1 for a kind that declares no number.
// std::visit needs the same return type from each alternative, so kFieldCount has to be an int
// like the -1.
int fieldCountOf(const StationMessage &message)
{
    return std::visit(
        [](const auto &m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (requires { M::kFieldCount; })
                return M::kFieldCount;
            else
                return -1;
        },
        message);
}

// Encodes whichever of the four server messages the variant holds. Other kinds give an empty
// array, which matches no expected datagram and so fails the comparison.
QByteArray encodeAny(const StationMessage &message, quint32 schema)
{
    return std::visit(
        [schema](const auto &m) -> QByteArray {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, ReplyMessage> || std::is_same_v<M, HaltTxMessage>
                          || std::is_same_v<M, FreeTextMessage> || std::is_same_v<M, HighlightCallsignMessage>)
                return StationEncoder::encode(m, schema);
            else
                return {};
        },
        message);
}

// The four messages a server sends to a station program, addressed to `id`.
QList<QByteArray> serverMessages(const QString &id)
{
    // The order of the returned list is relied on: anotherServersMessagesMakeNoProgram picks from
    // it by index, with 0 Reply, 1 Halt Tx, 2 Free Text and 3 Highlight Callsign.
    ReplyMessage reply;
    reply.id = id;
    reply.time = QTime(7, 0, 15);
    reply.mode = QStringLiteral("~");
    reply.message = QStringLiteral("CQ K1ABC FN42");
    HighlightCallsignMessage highlight{id, QStringLiteral("K1ABC"), QColor(Qt::yellow), QColor(Qt::black), false, 0};
    return {StationEncoder::encode(reply, 3), StationEncoder::encode(HaltTxMessage{id, false, 0}, 3),
            StationEncoder::encode(FreeTextMessage{id, QStringLiteral("TNX"), true, 0}, 3),
            StationEncoder::encode(highlight, 3)};
}

} // namespace

// Lets these two types travel through the test data tables. The macro has to stand outside any
// namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(StationMessage)
Q_DECLARE_METATYPE(std::function<void(Talking &)>)

class TestStationTalkBack : public QObject
{
    Q_OBJECT
private slots:
    // Each message a server sends, byte for byte as WSJT-X's header lays it
    // out, and read back field for field. The colours are Qt's data stream
    // QColor: its colour model in a byte (0 invalid, 1 RGB), then alpha, red,
    // green, blue and a pad in 16 bits each.
    void messagesFollowThePublishedLayout_data()
    {
        QTest::addColumn<StationMessage>("message");
        QTest::addColumn<quint32>("schema");
        QTest::addColumn<QByteArray>("expected");

        ReplyMessage reply;
        reply.id = QStringLiteral("WSJT-X");
        // Sent as milliseconds since midnight: 7 hours and 15 seconds are 25,215 seconds, hence
        // the 25'215'000 in the expected bytes.
        reply.time = QTime(7, 0, 15);
        reply.snr = -10;
        // Widening the float gives the bits 3FB99999A0000000, while the double literal 0.1 would
        // give 3FB999999999999A. The expected bytes hold the first, so dropping the cast breaks
        // the row.
        reply.deltaTime = double(0.1f); // as the station program widens its float
        reply.deltaFrequency = 650;
        reply.mode = QStringLiteral("~");
        reply.message = QStringLiteral("CQ PJ4/K1ABC");
        reply.lowConfidence = true;
        reply.modifiers = 0x06;
        // The same Reply with a delta time whose only set bit is the sign. An encoder that
        // normalised zero would write eight zero bytes here and fail.
        ReplyMessage negativeZero = reply;
        negativeZero.deltaTime = -0.0;
        negativeZero.lowConfidence = false;
        negativeZero.modifiers = 0;

        // Each 8-bit component is doubled to fill 16 bits: 0x12 becomes 1212 and an alpha of 0x80
        // becomes 8080. With the model byte in front and the pad behind, a colour takes 1 + 5 × 2
        // = 11 bytes.
        const QByteArray rgb123456 = QByteArray::fromHex("01ffff1212343456560000");
        const QByteArray white = QByteArray::fromHex("01ffffffffffffffff0000");
        const QByteArray black = QByteArray::fromHex("01ffff0000000000000000");
        const QByteArray translucent = QByteArray::fromHex("0180801212343456560000");
        // An invalid colour still takes all 11 bytes, with alpha ffff and the rest zero, so the
        // fields after it keep their place.
        const QByteArray invalid = QByteArray::fromHex("00ffff0000000000000000");

        // The body of these messages is the same in both schemas; just the schema number in the
        // header changes.
        for (const quint32 schema : {2u, 3u}) {
            QTest::addRow("Reply, schema %u", schema)
                << StationMessage(reply) << schema
                << DatagramBytes(4, schema).str("WSJT-X").u32(25'215'000).u32(quint32(-10)).u64(0x3FB99999A0000000)
                       .u32(650).str("~").str("CQ PJ4/K1ABC").u8(1).u8(0x06).bytes();
            QTest::addRow("Reply of delta time -0.0, schema %u", schema)
                << StationMessage(negativeZero) << schema
                << DatagramBytes(4, schema).str("WSJT-X").u32(25'215'000).u32(quint32(-10)).u64(0x8000000000000000)
                       .u32(650).str("~").str("CQ PJ4/K1ABC").u8(0).u8(0).bytes();
            QTest::addRow("Halt Tx, auto Tx only, schema %u", schema)
                << StationMessage(HaltTxMessage{QStringLiteral("WSJT-X - Rig2"), true, 0}) << schema
                << DatagramBytes(8, schema).str("WSJT-X - Rig2").u8(1).bytes();
            QTest::addRow("Halt Tx now, schema %u", schema)
                << StationMessage(HaltTxMessage{QStringLiteral("JTDX"), false, 0}) << schema
                << DatagramBytes(8, schema).str("JTDX").u8(0).bytes();
            QTest::addRow("Free Text, send, schema %u", schema)
                << StationMessage(FreeTextMessage{QStringLiteral("WSJT-X"), QStringLiteral("TNX 73 GL"), true, 0})
                << schema << DatagramBytes(9, schema).str("WSJT-X").str("TNX 73 GL").u8(1).bytes();
            // The text is empty but not null, and it must go out as a length of 0 with no bytes
            // after it.
            QTest::addRow("Free Text, empty and not sent, schema %u", schema)
                << StationMessage(FreeTextMessage{QStringLiteral("WSJT-X"), QStringLiteral(""), false, 0})
                << schema << DatagramBytes(9, schema).str("WSJT-X").str("").u8(0).bytes();
            QTest::addRow("Highlight Callsign, schema %u", schema)
                << StationMessage(HighlightCallsignMessage{QStringLiteral("WSJT-X"), QStringLiteral("K1ABC"),
                                                           QColor(0x12, 0x34, 0x56), QColor(Qt::white), false, 0})
                << schema
                << DatagramBytes(13, schema).str("WSJT-X").str("K1ABC").raw(rgb123456).raw(white).u8(0).bytes();
            QTest::addRow("Highlight Callsign, translucent, last only, schema %u", schema)
                << StationMessage(HighlightCallsignMessage{QStringLiteral("WSJT-X"), QStringLiteral("PJ4/K1ABC"),
                                                           QColor(0x12, 0x34, 0x56, 0x80), QColor(Qt::black), true,
                                                           0})
                << schema
                << DatagramBytes(13, schema).str("WSJT-X").str("PJ4/K1ABC").raw(translucent).raw(black).u8(1).bytes();
            QTest::addRow("Highlight Callsign cleared, schema %u", schema)
                << StationMessage(HighlightCallsignMessage{QStringLiteral("WSJT-X"), QStringLiteral("K1ABC"), QColor(),
                                                           QColor(), false, 0})
                << schema
                << DatagramBytes(13, schema).str("WSJT-X").str("K1ABC").raw(invalid).raw(invalid).u8(0).bytes();
        }
    }
    void messagesFollowThePublishedLayout()
    {
        QFETCH(StationMessage, message);
        QFETCH(quint32, schema);
        QFETCH(QByteArray, expected);
        // Compared as spaced hex so that a failure prints readable bytes.
        QCOMPARE(encodeAny(message, schema).toHex(' '), expected.toHex(' '));

        // Decodes the hand-built bytes and not the encoder's output, so that a mistake made alike
        // in encoder and decoder cannot cancel itself out.
        const auto decoded = StationDecoder::decode(expected);
        QVERIFY(decoded);
        QVERIFY(decoded->headerComplete);
        QVERIFY(!decoded->truncated);
        QCOMPARE(decoded->schema, schema);
        QCOMPARE(decoded->type, qFromBigEndian<quint32>(expected.constData() + 8));
        QCOMPARE(describe(decoded->message), describe(message));
        // A complete datagram must be read to its last field, so the count found is the full count
        // of the kind that was put in.
        QCOMPARE(fieldsOf(decoded->message), fieldCountOf(message));
    }

    // A Highlight Callsign that stops early keeps the fields that are whole;
    // a colour cut anywhere is no colour, and the datagram is malformed.
    void aHighlightCutShortKeepsTheWholeFields_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("fields");
        QTest::addColumn<bool>("truncated");
        // Header 12, Id 4+6, call 4+5, colours 11 each, the flag 1: 54 bytes.
        QTest::newRow("one byte of the background") << 32 << 2 << true;
        // The first 12 + 10 + 9 = 31 bytes hold the header, Id and call. The background fills
        // bytes 31 to 41, so a length of 38 leaves 7 of its 11 bytes and two whole fields.
        QTest::newRow("inside the background") << 38 << 2 << true;
        // The foreground fills bytes 42 to 52. A length of 52 leaves 10 of its 11 bytes, so Id,
        // call and background are the three fields that remain.
        QTest::newRow("one byte short of the foreground") << 52 << 3 << true;
        // A datagram that ends exactly between two fields is short but not malformed: 31 + 11 + 11
        // = 53 bytes give four whole fields and no truncation.
        QTest::newRow("without the last flag") << 53 << 4 << false;
        QTest::newRow("whole") << 54 << 5 << false;
    }
    void aHighlightCutShortKeepsTheWholeFields()
    {
        QFETCH(int, length);
        const QByteArray whole = StationEncoder::encode(
            HighlightCallsignMessage{QStringLiteral("WSJT-X"), QStringLiteral("K1ABC"), QColor(0x12, 0x34, 0x56),
                                     QColor(Qt::white), true, 0},
            3);
        // The lengths in the table are counted from this size. If the layout changes, this line
        // fails first and points to the table.
        QCOMPARE(whole.size(), 54);
        const auto decoded = StationDecoder::decode(whole.left(length));
        QVERIFY(decoded);
        QTEST(fieldsOf(decoded->message), "fields");
        QTEST(decoded->truncated, "truncated");
        const auto &m = std::get<HighlightCallsignMessage>(decoded->message);
        QCOMPARE(m.callsign, QStringLiteral("K1ABC"));
        // The background is the third field, so it may be valid just when at least three fields
        // were whole. A colour pieced together from part of its bytes would fail here.
        QCOMPARE(m.background.isValid(), m.fields >= 3);
    }

    // A station program's Heartbeat is answered at once, at the address and
    // port it came from, in its name, in the highest schema both know; the
    // answers that follow are written in that schema too.
    void heartbeatsNegotiateTheSchema_data()
    {
        // An empty heartbeat column means that none is fed before the decode.
        QTest::addColumn<QByteArray>("heartbeat");
        QTest::addColumn<QByteArray>("decode");
        QTest::addColumn<QString>("id");
        QTest::addColumn<quint32>("schema");
        QTest::newRow("WSJT-X 2.6.1") << peers::datagram(peers::kWsjtx, "0001_type0.bin")
                                      << peers::datagram(peers::kWsjtx, "0033_type2.bin") << "WSJT-X" << 3u;
        QTest::newRow("JTDX 2.2.159") << peers::datagram(peers::kJtdx, "0001_type0.bin")
                                      << peers::datagram(peers::kJtdx, "0024_type2.bin") << "JTDX" << 3u;
        // The second argument is the number of fields to write: 1 stops after the Id, so the
        // maximum schema is absent, and 3 includes it.
        const auto heartbeatOf = [](quint32 maximum, int fields) {
            return StationEncoder::encode(HeartbeatMessage{kRig2, maximum, QStringLiteral("2.0.0"), {}, fields});
        };
        // Without a stated maximum, schema 2 is used, just as when no Heartbeat has come at all.
        QTest::newRow("no maximum schema field") << heartbeatOf(0, 1) << decodeOf(kRig2) << kRig2 << 2u;
        QTest::newRow("maximum schema 2") << heartbeatOf(2, 3) << decodeOf(kRig2) << kRig2 << 2u;
        QTest::newRow("maximum schema 1") << heartbeatOf(1, 3) << decodeOf(kRig2) << kRig2 << 1u;
        // The lower of the two maxima wins: 7 against our 3 gives 3, while in the row above 1
        // against 3 gives 1.
        QTest::newRow("a schema newer than ours") << heartbeatOf(7, 3) << decodeOf(kRig2) << kRig2 << 3u;
        QTest::newRow("no Heartbeat yet") << QByteArray() << decodeOf(kRig2) << kRig2 << 2u;
    }
    void heartbeatsNegotiateTheSchema()
    {
        QFETCH(QByteArray, heartbeat);
        QFETCH(QByteArray, decode);
        QFETCH(QString, id);
        QFETCH(quint32, schema);
        Talking t;
        if (!heartbeat.isEmpty()) {
            // This port differs from kPort, so an answer sent to a fixed port and not to the
            // sender's would be caught.
            t.from(heartbeat, 43217);
            // Counted before the decode is fed, because a decode can bring out datagrams of its
            // own, such as a highlight.
            QCOMPARE(t.sent.size(), 1);
            const Sent &answer = t.sent.first();
            QCOMPARE(answer.to, kHere);
            QCOMPARE(answer.port, quint16(43217));
            // The header carries the negotiated schema, but the maximum in the body is always our
            // own. A program limited to schema 2 gets 2 in the header and kStationMaxSchema in the
            // field.
            const QByteArray expected =
                DatagramBytes(0, schema).str(id.toUtf8()).u32(kStationMaxSchema).str(TAV_VERSION).str("").bytes();
            QCOMPARE(answer.datagram.toHex(' '), expected.toHex(' '));
        }

        t.from(decode, 43217);
        QVERIFY(t.replyToLast().ok);
        QVERIFY(t.engine.talkBack.haltTx().ok);
        // Picked by type, since the list also holds the Heartbeat answer and possibly highlights.
        const QList<Sent> replies = t.sentOf(StationMessageType::Reply);
        const QList<Sent> halts = t.sentOf(StationMessageType::HaltTx);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(halts.size(), 1);
        QCOMPARE(replies[0].schema(), schema);
        QCOMPARE(halts[0].schema(), schema);
        QCOMPARE(messageOf<ReplyMessage>(replies[0].datagram).id, id);
        QCOMPARE(messageOf<HaltTxMessage>(halts[0].datagram).id, id);
    }

    // The Reply is the decode as the station program sent it, field for
    // field and byte for byte (it finds the decode again by them): the Decode
    // without its "new" and "off air" flags, and the keys held after it.
    void replyRepeatsTheDecodeAsSent_data()
    {
        QTest::addColumn<QByteArray>("heartbeat");
        QTest::addColumn<QByteArray>("decode");
        const QByteArray wsjtx = peers::datagram(peers::kWsjtx, "0001_type0.bin");
        const QByteArray jtdx = peers::datagram(peers::kJtdx, "0001_type0.bin");
        QTest::newRow("WSJT-X CQ, delta time -0.0") << wsjtx << peers::datagram(peers::kWsjtx, "0033_type2.bin");
        QTest::newRow("WSJT-X CQ of a compound call, delta time 0.1 from a float")
            << wsjtx << peers::datagram(peers::kWsjtx, "0042_type2.bin");
        QTest::newRow("WSJT-X call to the operator, delta time 0.3")
            << wsjtx << peers::datagram(peers::kWsjtx, "0032_type2.bin");
        QTest::newRow("JTDX CQ of a compound call") << jtdx << peers::datagram(peers::kJtdx, "0027_type2.bin");
        // JTDX pads a free text to 23 characters; the padding goes back too.
        DecodeMessage padded = messageOf<DecodeMessage>(peers::datagram(peers::kJtdx, "0022_type2.bin"));
        // The text has 12 characters, so 11 spaces follow it. A reply that trimmed the message
        // would come out shorter and fail the byte comparison.
        padded.message = QStringLiteral("W9XYZ TNX 73").leftJustified(23, u' ');
        QTest::newRow("JTDX padded free text to the operator") << jtdx << StationEncoder::encode(padded);
        DecodeMessage doubtful = messageOf<DecodeMessage>(peers::datagram(peers::kWsjtx, "0045_type2.bin"));
        doubtful.lowConfidence = true;
        QTest::newRow("WSJT-X low confidence") << wsjtx << StationEncoder::encode(doubtful);
    }
    void replyRepeatsTheDecodeAsSent()
    {
        QFETCH(QByteArray, heartbeat);
        QFETCH(QByteArray, decode);
        Talking t;
        t.from(heartbeat);
        t.from(decode);
        const DecodeOrigin *origin = t.lastOrigin();
        QVERIFY(origin);
        QVERIFY(origin->answerable);
        const StationTalkBack::Result result = t.engine.talkBack.reply(*origin);
        QVERIFY2(result.ok, qPrintable(result.message));

        const QList<Sent> replies = t.sentOf(StationMessageType::Reply);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies[0].to, kHere);
        QCOMPARE(replies[0].port, kPort);
        // The Id starts right after the 12-byte header, with its length in front.
        const quint32 idLength = qFromBigEndian<quint32>(decode.constData() + 12);
        // Offset of the first byte after the Id, which is the "new" flag. For an Id of 6
        // characters it is 12 + 4 + 6 = 22.
        const qsizetype afterId = 12 + 4 + qsizetype(idLength);
        // Cut out of the raw decode rather than encoded again, so that nothing is normalised on
        // the way. The second piece starts one byte late to skip the "new" flag, and its length,
        // size - afterId - 2, also drops the final "off air" byte. A decode used in this test must
        // therefore end with that flag. The closing 0 stands for no keys held.
        const QByteArray expected = DatagramBytes(4, 3)
                                        .raw(decode.mid(12, 4 + idLength))
                                        .raw(decode.mid(afterId + 1, decode.size() - afterId - 2))
                                        .u8(0);
        QCOMPARE(replies[0].datagram.toHex(' '), expected.toHex(' '));

        const DecodeMessage d = messageOf<DecodeMessage>(decode);
        const ReplyMessage r = messageOf<ReplyMessage>(replies[0].datagram);
        QCOMPARE(r.fields, ReplyMessage::kFieldCount);
        QCOMPARE(r.id, d.id);
        QCOMPARE(r.time, d.time);
        QCOMPARE(r.snr, d.snr);
        // By bits, because one of the rows has a delta time of -0.0, which would pass as 0.0 in an
        // ordinary comparison.
        QCOMPARE(bitsOf(r.deltaTime), bitsOf(d.deltaTime));
        QCOMPARE(r.deltaFrequency, d.deltaFrequency);
        QCOMPARE(r.mode, d.mode);
        QCOMPARE(r.message, d.message);
        QCOMPARE(r.lowConfidence, d.lowConfidence);
    }

    // The keys held while double-clicking go in the last byte.
    void replyCarriesTheKeysHeld_data()
    {
        QTest::addColumn<int>("keys");
        // The expected byte is the top byte of Qt's modifier value: Shift is 0x02000000 and gives
        // 0x02. Combined keys are or-ed together, so Shift and Ctrl give 0x06 and all six give
        // 0x7E.
        QTest::addColumn<int>("bits");
        QTest::newRow("none") << int(Qt::NoModifier) << 0x00;
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << 0x02;
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 0x04;
        QTest::newRow("Alt") << int(Qt::AltModifier) << 0x08;
        QTest::newRow("Meta") << int(Qt::MetaModifier) << 0x10;
        QTest::newRow("keypad") << int(Qt::KeypadModifier) << 0x20;
        QTest::newRow("group switch") << int(Qt::GroupSwitchModifier) << 0x40;
        QTest::newRow("Shift and Ctrl") << int(Qt::ShiftModifier | Qt::ControlModifier) << 0x06;
        QTest::newRow("all of them")
            << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier
                   | Qt::GroupSwitchModifier)
            << 0x7E;
    }
    void replyCarriesTheKeysHeld()
    {
        QFETCH(int, keys);
        QFETCH(int, bits);
        Talking t;
        t.from(heartbeat(kRig1));
        t.from(decodeOf());
        QVERIFY(t.replyToLast(Qt::KeyboardModifiers(keys)).ok);
        const QList<Sent> replies = t.sentOf(StationMessageType::Reply);
        QCOMPARE(replies.size(), 1);
        // Read from the raw datagram first, which proves that the keys really are the last byte;
        // the decoded field below must agree.
        QCOMPARE(int(quint8(replies[0].datagram.back())), bits);
        QCOMPARE(int(messageOf<ReplyMessage>(replies[0].datagram).modifiers), bits);
    }

    // A Reply that cannot reach a program that would act on it is not sent,
    // and the operator is told why.
    void replyIsRefusedAndNothingSent_data()
    {
        // Each session feeds its own datagrams and must leave at least one row in the band
        // activity, since the reply is made to the last row.
        QTest::addColumn<std::function<void(Talking &)>>("session");
        QTest::addColumn<QString>("reason");
        QTest::newRow("neither a CQ nor a call to the operator") << std::function<void(Talking &)>([](Talking &t) {
            t.from(heartbeat(kRig1));
            t.from(decodeOf(kRig1, QStringLiteral("K1ABC Q7XYZ R-12")));
        }) << "Only a CQ or a call to you";
        QTest::newRow("the program closed") << std::function<void(Talking &)>([](Talking &t) {
            t.from(heartbeat(kRig1));
            t.from(decodeOf());
            t.from(closing(kRig1));
        }) << "WSJT-X is no longer heard";
        // Both datagrams come with port 0, so the program is known and heard, but there is nowhere
        // to send an answer.
        QTest::newRow("the program gave no port") << std::function<void(Talking &)>([](Talking &t) {
            t.from(heartbeat(kRig1), 0);
            t.from(decodeOf(), 0);
        }) << "could not be sent to WSJT-X";
        // The switch is thrown after the Heartbeat and decode have been handled, so the Reply is
        // the datagram that fails, and the failure must reach the operator.
        QTest::newRow("the datagram did not go") << std::function<void(Talking &)>([](Talking &t) {
            t.from(heartbeat(kRig1));
            t.from(decodeOf());
            t.sendWorks = false;
        }) << "could not be sent to WSJT-X";
    }
    void replyIsRefusedAndNothingSent()
    {
        QFETCH(std::function<void(Talking &)>, session);
        QFETCH(QString, reason);
        Talking t;
        session(t);
        // The row must exist in each case, so that the refusal comes from the talk-back and not
        // from a missing decode.
        QVERIFY(t.lastOrigin());
        const StationTalkBack::Result result = t.engine.talkBack.reply(*t.lastOrigin());
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(reason), qPrintable(result.message));
        QVERIFY(t.sentOf(StationMessageType::Reply).isEmpty());
    }

    // A program that has sent nothing for four heartbeats has gone without a
    // Close; any datagram of its keeps it heard.
    void silenceEndsAProgram_data()
    {
        QTest::addColumn<QList<int>>("quiet"); // ms of silence, a Heartbeat between
        QTest::addColumn<bool>("answered");
        // The limit itself still counts as heard: 60,000 ms of silence is answered, one
        // millisecond more is not.
        QTest::newRow("silent 60 s") << QList<int>{60'000} << true;
        QTest::newRow("silent 60.001 s") << QList<int>{60'001} << false;
        // The total is 135 s, far over the limit, but no single gap is longer than 45 s.
        QTest::newRow("heartbeats between") << QList<int>{45'000, 45'000, 45'000} << true;
    }
    void silenceEndsAProgram()
    {
        QFETCH(QList<int>, quiet);
        QFETCH(bool, answered);
        Talking t;
        t.from(heartbeat(kRig1));
        t.from(decodeOf());
        // Copied, so that the origin used at the end does not depend on what the band does with
        // later datagrams.
        const DecodeOrigin origin = *t.lastOrigin();
        for (qsizetype i = 0; i < quiet.size(); ++i) {
            // No Heartbeat before the first gap, because the decode has just been heard at the
            // same clock time.
            if (i > 0)
                t.from(heartbeat(kRig1));
            t.clock.advanceMs(quiet[i]);
        }
        const StationTalkBack::Result reply = t.engine.talkBack.reply(origin);
        const StationTalkBack::Result halt = t.engine.talkBack.haltTx();
        QCOMPARE(reply.ok, answered);
        QCOMPARE(halt.ok, answered);
        QCOMPARE(t.sentOf(StationMessageType::Reply).size(), answered ? 1 : 0);
        QCOMPARE(t.sentOf(StationMessageType::HaltTx).size(), answered ? 1 : 0);
        if (!answered)
            QVERIFY2(reply.message.contains(QStringLiteral("60 seconds")), qPrintable(reply.message));
    }

    // Halt Tx goes to every program heard, each at its own port, and to none
    // that has closed or fallen silent.
    void haltTxReachesEveryProgramHeard_data()
    {
        QTest::addColumn<bool>("autoTxOnly");
        QTest::newRow("now") << false;
        QTest::newRow("auto Tx only") << true;
    }
    void haltTxReachesEveryProgramHeard()
    {
        QFETCH(bool, autoTxOnly);
        Talking t;
        // With no program heard, the request fails with a message and sends nothing, rather than
        // counting as done.
        const StationTalkBack::Result nobody = t.engine.talkBack.haltTx(autoTxOnly);
        QVERIFY(!nobody.ok);
        QVERIFY(nobody.message.contains(QStringLiteral("No station program is heard")));
        QVERIFY(t.sent.isEmpty());

        const QString rig3 = QStringLiteral("WSJT-X - Rig3");
        const QString rig4 = QStringLiteral("WSJT-X - Rig4");
        // Rig 4 is heard at 0 s and the others at 30 s. After the second step the clock stands at
        // 60.001 s, so rig 4 is just over the limit while the others have been quiet for 30.001 s.
        t.from(heartbeat(rig4), 50004);
        t.clock.advanceMs(30'000);
        t.from(heartbeat(kRig1), 50001);
        t.from(heartbeat(kRig2), 50002);
        t.from(heartbeat(rig3), 50003);
        t.from(closing(rig3), 50003);
        t.clock.advanceMs(30'001); // rig 4 falls silent
        // Drops the Heartbeat answers, so that the loop below may insist on Halt Tx alone.
        t.sent.clear();

        QVERIFY(t.engine.talkBack.haltTx(autoTxOnly).ok);
        QStringList halted;
        for (const Sent &s : t.sent) {
            QCOMPARE(s.type(), quint32(StationMessageType::HaltTx));
            QCOMPARE(s.to, kHere);
            const HaltTxMessage m = messageOf<HaltTxMessage>(s.datagram);
            QCOMPARE(s.datagram, DatagramBytes(8, 3).str(m.id.toUtf8()).u8(autoTxOnly).bytes());
            halted << m.id + u'@' + QString::number(s.port);
        }
        // Rig 3 is absent because it closed, rig 4 because of its silence. The list is compared in
        // order, first heard first.
        QCOMPARE(halted, (QStringList{kRig1 + "@50001", kRig2 + "@50002"}));
    }

    // A free text goes to the program the windows show, the radio the
    // operator is at; with one program and no Status yet, to that one.
    void freeTextGoesToTheProgramShown()
    {
        Talking t;
        t.from(heartbeat(kRig1), 50001);
        // One program is known and it has sent no Status, so it is chosen although none is shown
        // yet.
        QVERIFY(t.engine.talkBack.sendFreeText(QStringLiteral("TNX 73 GL")).ok);
        t.from(heartbeat(kRig2), 50002);
        t.from(datagrams::status(kRig1, 14'074'000), 50001);
        t.from(datagrams::status(kRig2, 7'047'500, QStringLiteral("FT4")), 50002);
        // Rig 2's Status came last and brought a new band, so rig 2 is the one shown. The false
        // means the text is set but not transmitted, which is the 0 at the end of the expected
        // datagram.
        QVERIFY(t.engine.talkBack.sendFreeText(QStringLiteral("CQ TEST"), false).ok);
        // Rig 1 moves from 20 m to 15 m. That change of band makes it the program shown again, so
        // the next text goes to port 50001.
        t.from(datagrams::status(kRig1, 21'074'000), 50001);
        QVERIFY(t.engine.talkBack.sendFreeText(QStringLiteral("73")).ok);

        const QList<Sent> texts = t.sentOf(StationMessageType::FreeText);
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[0].port, quint16(50001));
        QCOMPARE(texts[0].datagram, DatagramBytes(9, 3).str("WSJT-X").str("TNX 73 GL").u8(1).bytes());
        QCOMPARE(texts[1].port, quint16(50002));
        QCOMPARE(texts[1].datagram, DatagramBytes(9, 3).str("WSJT-X - Rig2").str("CQ TEST").u8(0).bytes());
        QCOMPARE(texts[2].port, quint16(50001));
        QCOMPARE(messageOf<FreeTextMessage>(texts[2].datagram).text, QStringLiteral("73"));

        // The program shown falls silent: the other one is not sent it instead.
        t.clock.advanceMs(50'000);
        t.from(heartbeat(kRig2), 50002);
        // Rig 1 has now been silent for 50 + 20 = 70 s and rig 2 for 20 s. The text must be
        // refused, since sending it to rig 2 would put it on the wrong radio.
        t.clock.advanceMs(20'000);
        const StationTalkBack::Result gone = t.engine.talkBack.sendFreeText(QStringLiteral("QRT"));
        QVERIFY(!gone.ok);
        QVERIFY2(gone.message.contains(QStringLiteral("no longer heard")), qPrintable(gone.message));
        QCOMPARE(t.sentOf(StationMessageType::FreeText).size(), 3);
    }

    // JTDX's message list has no Highlight Callsign (its number is kept
    // free there); everything else it is sent as WSJT-X is, in its own name.
    void jtdxIsAnsweredButNeverHighlighted()
    {
        Talking t;
        t.from(peers::datagram(peers::kJtdx, "0001_type0.bin"));
        t.from(peers::datagram(peers::kJtdx, "0003_type1.bin"));
        t.from(peers::datagram(peers::kJtdx, "0024_type2.bin")); // CQ K1ABC FN42
        // The call reports false, and the list of types at the end confirms that no datagram went
        // out.
        QVERIFY(!t.engine.talkBack.highlight(QStringLiteral("JTDX"), kHere, QStringLiteral("K1ABC"), QColor(Qt::yellow),
                                             QColor(Qt::black)));
        QVERIFY(t.replyToLast().ok);
        QVERIFY(t.engine.talkBack.haltTx(true).ok);
        QVERIFY(t.engine.talkBack.sendFreeText(QStringLiteral("TNX")).ok);
        // Nothing was ever highlighted at this program, so there is nothing to clear.
        QCOMPARE(t.engine.highlighter.clearHighlights(), 0);

        QList<quint32> types;
        for (const Sent &s : t.sent) {
            types << s.type();
            QCOMPARE(s.port, kPort);
            // The 8 bytes after the header are the Id's length and its four characters. The
            // expected side is built with a header too, which mid(12) cuts off.
            QCOMPARE(s.datagram.mid(12, 8), DatagramBytes(0).str("JTDX").bytes().mid(12));
        }
        // Heartbeat answer, Reply, Halt Tx and Free Text, in that order. A 13 would be a
        // highlight, whether asked for above or set off by the decode.
        QCOMPARE(types, (QList<quint32>{0, 4, 8, 9}));
    }

    // Every answer goes to the socket of the program it is for: the same Id
    // on two computers are two programs, and a program that starts again on
    // another port is answered there.
    void answersGoWhereTheProgramSendsFrom()
    {
        Talking t;
        // Stops the decodes from causing highlights of their own, so the 13 in the expected list
        // is the one asked for explicitly.
        t.engine.settings.setFlag(u"UDP", u"Highlight calls", false);
        t.from(heartbeat(kRig1), 50001, kHere);
        t.from(heartbeat(kRig1), 50123, kThere);
        t.from(decodeOf(kRig1, QStringLiteral("CQ K1ABC FN42")), 50001, kHere);
        const DecodeOrigin here = *t.lastOrigin();
        t.from(decodeOf(kRig1, QStringLiteral("CQ W9ABC EN52")), 50123, kThere);
        const DecodeOrigin there = *t.lastOrigin();
        QCOMPARE(here.address, kHere);
        QCOMPARE(there.address, kThere);
        t.sent.clear();

        // Answered in the opposite order to arrival, so that a reply sent to whichever program
        // spoke last would go to the wrong computer.
        QVERIFY(t.engine.talkBack.reply(there).ok);
        QVERIFY(t.engine.talkBack.reply(here).ok);
        QVERIFY(
            t.engine.talkBack.highlight(kRig1, kThere, QStringLiteral("W9ABC"), QColor(Qt::red), QColor(Qt::white)));
        // The program here starts again: its datagrams now come from another port.
        t.from(heartbeat(kRig1), 50777, kHere);
        // This origin was taken while the program used port 50001, yet the Reply must go to 50777.
        // The port is thus looked up at the time of replying, by Id and address, and not kept from
        // the decode.
        QVERIFY(t.engine.talkBack.reply(here).ok);

        QStringList sent;
        for (const Sent &s : t.sent)
            sent << QStringLiteral("%1 %2:%3").arg(s.type()).arg(s.to.toString()).arg(s.port);
        // The 0 in the fourth place is the answer to the Heartbeat sent after the restart.
        QCOMPARE(sent, (QStringList{"4 192.168.1.20:50123", "4 127.0.0.1:50001", "13 192.168.1.20:50123",
                                    "0 127.0.0.1:50777", "4 127.0.0.1:50777"}));
        QCOMPARE(messageOf<ReplyMessage>(t.sent[0].datagram).message, QStringLiteral("CQ W9ABC EN52"));
        QCOMPARE(messageOf<ReplyMessage>(t.sent[1].datagram).message, QStringLiteral("CQ K1ABC FN42"));
    }

    // Another server on the same port or group sends what we send: its
    // messages neither make a program known nor move a known one's port.
    void anotherServersMessagesMakeNoProgram_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("Reply") << 0;
        QTest::newRow("Halt Tx") << 1;
        QTest::newRow("Free Text") << 2;
        QTest::newRow("Highlight Callsign") << 3;
    }
    void anotherServersMessagesMakeNoProgram()
    {
        QFETCH(int, which);
        Talking t;
        // The index matches the order in which serverMessages builds its list.
        t.from(serverMessages(QStringLiteral("WSJT-X - Rig9"))[which], 50999);
        QCOMPARE(t.engine.station.clientCount(), 0);
        QVERIFY(!t.engine.talkBack.haltTx().ok);

        t.from(heartbeat(kRig1));
        // This one bears the Id of a known program but comes from port 50999. If it were taken for
        // the program's own, the Halt Tx below would go to that port.
        t.from(serverMessages(kRig1)[which], 50999);
        t.from(serverMessages(QStringLiteral("WSJT-X - Rig9"))[which], 50999);
        QCOMPARE(t.engine.station.clientCount(), 1);
        QVERIFY(t.engine.talkBack.haltTx().ok);
        for (const Sent &s : t.sent)
            QCOMPARE(s.port, kPort);
        // Exactly one, because the unknown Id must not have become a second program.
        QCOMPARE(t.sentOf(StationMessageType::HaltTx).size(), 1);
    }

    // On real sockets: the answers arrive at the station program's own
    // socket, from the port it sends to.
    void answersArriveAtTheProgramsSocket()
    {
        // A plain BandFixture, since Talking would replace the send function that this test wants
        // to exercise.
        BandFixture f;
        f.engine.settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        // Port 0 lets the system choose a free port, so the test cannot collide with a program
        // already listening.
        const UdpListener::Result listening = f.engine.listener.start(0);
        QVERIFY2(listening.ok, qPrintable(listening.message));
        const quint16 port = f.engine.listener.port();
        QUdpSocket client;
        QVERIFY(client.bind(QHostAddress::LocalHost, 0));

        const QByteArray hb = peers::datagram(peers::kWsjtx, "0001_type0.bin");
        QCOMPARE(client.writeDatagram(hb, QHostAddress::LocalHost, port), hb.size());
        // The waiting macros run the event loop, which the listener needs in order to receive and
        // answer. A plain check here would fail.
        QTRY_VERIFY(client.hasPendingDatagrams());
        const QNetworkDatagram answer = client.receiveDatagram();
        QCOMPARE(answer.senderPort(), int(port));
        QCOMPARE(answer.data(),
                 DatagramBytes(0, 3).str("WSJT-X").u32(kStationMaxSchema).str(TAV_VERSION).str("").bytes());

        const QByteArray decode = peers::datagram(peers::kWsjtx, "0033_type2.bin"); // CQ K1ABC FN42
        QCOMPARE(client.writeDatagram(decode, QHostAddress::LocalHost, port), decode.size());
        // The reply needs the row, so the test waits until the decode has travelled through the
        // socket and into the band activity.
        QTRY_COMPARE(f.engine.band.activity.rows(), 1);
        QVERIFY(f.engine.talkBack.reply(*f.engine.band.originOf(0), Qt::ShiftModifier).ok);

        QList<QByteArray> received;
        // Each poll drains what has arrived into received, because the two datagrams may come in
        // at different times. Counting just the pending ones could miss a datagram read earlier.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                while (client.hasPendingDatagrams())
                    received << client.receiveDatagram().data();
                return received.size() >= 2;
            }(),
            5000);
        // The highlight comes first, sent while the decode was being handled; the Reply follows
        // because it was asked for after that.
        QCOMPARE(received.size(), 2);
        const HighlightCallsignMessage highlight = messageOf<HighlightCallsignMessage>(received[0]);
        QCOMPARE(highlight.callsign, QStringLiteral("K1ABC"));
        QVERIFY(highlight.background.isValid());
        const ReplyMessage reply = messageOf<ReplyMessage>(received[1]);
        QCOMPARE(reply.fields, ReplyMessage::kFieldCount);
        QCOMPARE(reply.id, QStringLiteral("WSJT-X"));
        QCOMPARE(reply.message, QStringLiteral("CQ K1ABC FN42"));
        // The Shift passed to reply above has crossed the socket as the last byte of the datagram.
        QCOMPARE(reply.modifiers, quint8(ReplyModifier::Shift));
    }
};
TAV_TEST(TestStationTalkBack)
#include "TestStationTalkBack.moc"
