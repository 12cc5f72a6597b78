/*
 * Checks StationDecoder against three sources of datagrams: recordings of two real programs,
 * messages written by StationEncoder, and bytes put together by hand with DatagramBytes. The
 * recordings pin down the layout, including the different field counts of the two programs; the
 * hand-built datagrams add lengths, times and time kinds that need exact control of the bytes.
 * Tests of one message type go through messageOf, which unwraps the decoded variant, while the
 * prefix test compares partly read messages by encoding them again.
 */
#include "DatagramBytes.h"
#include "PeerData.h"
#include "TestRegistry.h"
#include "station/StationDecoder.h"
#include "station/StationEncoder.h"
#include "station/UdpFieldReader.h"
#include <QTest>
#include <QTimeZone>

namespace {

// Unwraps the one message type a test expects. QVERIFY does not fit here, as it leaves the
// function with a bare return, so a wrong type ends the whole run through qFatal instead of
// failing one row. `truncated` is not looked at: dateTimeKinds relies on that, since its datagrams
// stop before the last field.
template <class M>
M messageOf(const QByteArray &datagram)
{
    const auto decoded = StationDecoder::decode(datagram);
    if (!decoded || !std::holds_alternative<M>(decoded->message))
        qFatal("datagram does not decode to the expected type");
    return std::get<M>(decoded->message);
}

// Gives the number of fields the decoder read into the message. OtherStationMessage counts as 0;
// the branch is chosen at compile time, so `fields` is not looked up in that type.
int fieldsOf(const StationMessage &message)
{
    return std::visit([](const auto &m) {
        if constexpr (std::is_same_v<std::decay_t<decltype(m)>, OtherStationMessage>)
            return 0;
        else
            return m.fields;
    }, message);
}

// The message written again with only its first `fields` fields.
QByteArray reencode(StationMessage message, int fields)
{
    // The lambda takes the message by value, so setting `fields` changes only a copy. It also
    // makes decltype(m) the plain type, without the decay_t that fieldsOf needs for its reference.
    return std::visit([fields](auto m) -> QByteArray {
        if constexpr (std::is_same_v<decltype(m), OtherStationMessage>) {
            return {};
        } else {
            m.fields = fields;
            return StationEncoder::encode(m);
        }
    }, message);
}

// Fields each program sends for each type: a decoder that stops early or
// reads on past the end shows here.
int fullFieldCount(const QString &program, quint32 type)
{
    const bool jtdx = program == peers::kJtdx;
    // A recorded type without a case here is expected to hold one field. A recording that decodes
    // to OtherStationMessage would therefore fail, since fieldsOf gives 0 for it.
    switch (type) {
    case 0: return jtdx ? 3 : 4;
    case 1: return jtdx ? 18 : 22;
    case 2: return 10;
    case 5: return jtdx ? 15 : 18;
    case 12: return 2;
    default: return 1;
    }
}

// Builds a complete Decode datagram around a message field given in raw form, length prefix
// included, so that a test can supply a false length. The time 25'200'000 is 7 * 3600 * 1000 ms,
// or 07:00:00, and the SNR of -7 travels as its two's complement bits. The last two bytes are
// lowConfidence (0) and offAir (1); as they differ, a test can see whether reading went on at the
// right byte after the text.
QByteArray decodeWithMessage(const QByteArray &messageField)
{
    return DatagramBytes(2).str("WSJT-X").u8(1).u32(25'200'000).u32(quint32(-7)).u64(0).u32(1234)
        .str("~").raw(messageField).u8(0).u8(1);
}

} // namespace

class TestStationDecoder : public QObject
{
    Q_OBJECT
private slots:
    void everyPeerDatagramDecodesWhole_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        // The rows come from the folder listing, so a new recording is tested without a change
        // here, as long as its file name carries its type. The prefix test below uses the same
        // table.
        for (const QString &program : {peers::kWsjtx, peers::kJtdx})
            for (const QString &file : peers::files(program))
                QTest::addRow("%s/%s", qPrintable(program), qPrintable(file)) << program << file;
    }
    void everyPeerDatagramDecodesWhole()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        const auto decoded = StationDecoder::decode(peers::datagram(program, file));
        QVERIFY(decoded);
        QVERIFY(decoded->headerComplete);
        QCOMPARE(decoded->schema, 2u);
        QCOMPARE(decoded->type, peers::typeOf(file));
        QVERIFY(!decoded->truncated);
        // With `truncated` false as well, the exact count shows that the decoder neither stopped
        // early nor counted fields the program did not send.
        QCOMPARE(fieldsOf(decoded->message), fullFieldCount(program, decoded->type));
    }

    // Every prefix of a real datagram: what is read equals what the whole
    // datagram holds, nothing more is made up, and the end is never passed.
    void everyPrefixReadsAsFarAsItGoes_data() { everyPeerDatagramDecodesWhole_data(); }
    void everyPrefixReadsAsFarAsItGoes()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        // `full` is what each prefix is measured against. The loop below ends one byte short of
        // the whole datagram.
        const QByteArray whole = peers::datagram(program, file);
        const StationMessage full = StationDecoder::decode(whole)->message;
        int previous = 0;
        for (qsizetype length = 0; length < whole.size(); ++length) {
            // A copy of exactly `length` bytes, so a sanitizer sees any overrun.
            const QByteArray prefix(whole.constData(), length);
            const auto decoded = StationDecoder::decode(prefix);
            // The magic number takes four bytes; with fewer, the datagram cannot be recognised and
            // nothing is returned.
            QCOMPARE(bool(decoded), length >= 4);
            if (!decoded)
                continue;
            // Magic, schema and type are four bytes each, so the header is whole from 12 bytes on.
            // Before that there is no message to examine.
            QCOMPARE(decoded->headerComplete, length >= 12);
            if (!decoded->headerComplete)
                continue;
            // A field counts only when all its bytes are there. If the first field is a text of
            // six letters, it takes 4 length bytes and 6 more, so the count is 0 up to a prefix of
            // 21 bytes and 1 from 22. `previous` makes sure that a longer prefix does not yield
            // fewer fields.
            const int fields = fieldsOf(decoded->message);
            QVERIFY2(fields >= previous && fields <= fieldsOf(full), qPrintable(QString::number(length)));
            previous = fields;
            // Both messages are encoded with the same count, so one comparison of bytes covers all
            // the fields read so far. With a count of 0 there is nothing to compare.
            if (fields > 0)
                QCOMPARE(reencode(decoded->message, fields), reencode(full, fields));
        }
    }

    void heartbeat_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("fields");
        QTest::newRow("WSJT-X") << peers::kWsjtx << "0001_type0.bin" << "WSJT-X" << "2.6.1" << 4;
        QTest::newRow("JTDX, no revision") << peers::kJtdx << "0001_type0.bin" << "JTDX" << "2.2.159" << 3;
    }
    void heartbeat()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        const auto m = messageOf<HeartbeatMessage>(peers::datagram(program, file));
        QTEST(m.id, "id");
        // The highest schema a program announces is separate from the schema in the header, which
        // is 2 in these same recordings.
        QCOMPARE(m.maximumSchema, 3u);
        QTEST(m.version, "version");
        QTEST(m.fields, "fields");
    }

    // Each row names one recorded file, so the expected values belong to that moment of the
    // session: no frequency yet at start-up, a call typed only as far as K1AB, then the grid, then
    // transmission enabled. Renumbering the recordings means changing these rows.
    void status_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<quint64>("frequency");
        QTest::addColumn<QString>("dxCall");
        QTest::addColumn<QString>("dxGrid");
        QTest::addColumn<bool>("txEnabled");
        QTest::newRow("WSJT-X start-up") << peers::kWsjtx << "0002_type1.bin" << quint64(0) << "" << "" << false;
        QTest::newRow("WSJT-X DX call typed") << peers::kWsjtx << "0018_type1.bin" << quint64(14074000) << "K1AB" << ""
                                              << false;
        QTest::newRow("WSJT-X DX grid") << peers::kWsjtx << "0020_type1.bin" << quint64(14074000) << "K1ABC" << "FN42"
                                        << false;
        QTest::newRow("WSJT-X Tx enabled") << peers::kWsjtx << "0054_type1.bin" << quint64(14074000) << "K1ABC"
                                           << "FN42" << true;
        QTest::newRow("JTDX 17 fields") << peers::kJtdx << "0016_type1.bin" << quint64(14074000) << "K1ABC" << "FN42"
                                        << false;
    }
    void status()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        const auto m = messageOf<StatusMessage>(peers::datagram(program, file));
        QTEST(m.dialFrequency, "frequency");
        QCOMPARE(m.mode, QStringLiteral("FT8"));
        QTEST(m.dxCall, "dxCall");
        QCOMPARE(m.report, QStringLiteral("-15"));
        QCOMPARE(m.txMode, QStringLiteral("FT8"));
        QTEST(m.txEnabled, "txEnabled");
        // This and the station's own call and grid are the same in all the rows. They still
        // matter: they come after texts of varying length, so a wrong step over an earlier field
        // would show here.
        QCOMPARE(m.rxDF, 1500u);
        QCOMPARE(m.deCall, QStringLiteral("W9XYZ"));
        QCOMPARE(m.deGrid, QStringLiteral("EN61"));
        QTEST(m.dxGrid, "dxGrid");
    }

    void wsjtxTxMessageKeepsItsPadding()
    {
        const auto m = messageOf<StatusMessage>(peers::datagram(peers::kWsjtx, "0054_type1.bin"));
        // The message itself has 13 characters and the other 24 are blanks. The decoder must hand
        // them on; trimming is left to whoever uses the text.
        QCOMPARE(m.txMessage.size(), 37);
        QCOMPARE(m.txMessage.trimmed(), QStringLiteral("CQ W9XYZ EN61"));
        QCOMPARE(m.configurationName, QStringLiteral("Default"));
    }

    // WSJT-X sends an unset DX call as null, JTDX first as empty: both read
    // as no call, and the fields after them from their true places.
    void nullAndEmptyTexts()
    {
        const auto wsjtx = messageOf<StatusMessage>(peers::datagram(peers::kWsjtx, "0011_type1.bin"));
        // A null text and an empty one are kept apart here. The report is checked next because it
        // follows the call, so it comes out right only if the call's field was stepped over
        // exactly.
        QVERIFY(wsjtx.dxCall.isNull());
        QCOMPARE(wsjtx.report, QStringLiteral("-15"));
        const auto jtdx = messageOf<StatusMessage>(peers::datagram(peers::kJtdx, "0011_type1.bin"));
        // isEmpty() is true for a null string as well, so the second condition is what tells the
        // two apart.
        QVERIFY(jtdx.dxCall.isEmpty() && !jtdx.dxCall.isNull());
        QCOMPARE(jtdx.report, QStringLiteral("-15"));
    }

    void decode_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("snr");
        QTest::addColumn<uint>("df");
        QTest::addColumn<QString>("message");
        QTest::newRow("WSJT-X CQ DX") << peers::kWsjtx << "0030_type2.bin" << QTime(7, 0, 0) << -3 << 300u
                                      << "CQ DX W9XYZ EN61";
        QTest::newRow("WSJT-X hashed call") << peers::kWsjtx << "0047_type2.bin" << QTime(7, 0, 15) << -10 << 780u
                                            << "<PJ4/K1ABC> W9XYZ RR73";
        QTest::newRow("WSJT-X zero snr") << peers::kWsjtx << "0041_type2.bin" << QTime(7, 0, 15) << 0 << 910u
                                         << "TNX BOB 73 GL";
        // The trailing blanks belong to the expected text: the decoder passes padding through
        // unchanged.
        QTest::newRow("JTDX padded free text") << peers::kJtdx << "0022_type2.bin" << QTime(7, 0, 15) << -2 << 910u
                                               << "TNX BOB 73 GL          ";
        QTest::newRow("JTDX unresolved hash") << peers::kJtdx << "0032_type2.bin" << QTime(7, 0, 15) << -10 << 780u
                                              << "<...> W9XYZ RR73";
    }
    void decode()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        const auto m = messageOf<DecodeMessage>(peers::datagram(program, file));
        QVERIFY(m.isNew);
        QTEST(m.time, "time");
        // QTEST reads the column as the type of its first argument, so the casts must match the
        // types given to addColumn in decode_data.
        QTEST(int(m.snr), "snr");
        QTEST(uint(m.deltaFrequency), "df");
        QCOMPARE(m.mode, QStringLiteral("~"));
        QTEST(m.message, "message");
        QVERIFY(m.offAir);
    }

    void qsoLogged_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("comments");
        QTest::newRow("WSJT-X") << peers::kWsjtx << "0024_type5.bin" << "100" << "UDP capture test ü";
        QTest::newRow("JTDX") << peers::kJtdx << "0018_type5.bin" << "50" << "JTDX test ü";
    }
    void qsoLogged()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        const auto m = messageOf<QsoLoggedMessage>(peers::datagram(program, file));
        QCOMPARE(m.dxCall, QStringLiteral("K1ABC"));
        QCOMPARE(m.dxGrid, QStringLiteral("FN42"));
        QCOMPARE(m.txFrequency, quint64(14075500));
        QCOMPARE(m.mode, QStringLiteral("FT8"));
        QCOMPARE(m.reportSent, QStringLiteral("-15"));
        QCOMPARE(m.reportReceived, QStringLiteral("-12"));
        QTEST(m.txPower, "power");
        QTEST(m.comments, "comments");
        QCOMPARE(m.name, QStringLiteral("José"));
        // The result must be UTC for both programs, whichever time kind they send; dateTimeKinds
        // below goes through the kinds one by one.
        QCOMPARE(m.dateTimeOff.timeSpec(), Qt::UTC);
        QCOMPARE(m.dateTimeOff.date(), QDate(2026, 12, 15));
        QCOMPARE(m.myCall, QStringLiteral("W9XYZ"));
        QCOMPARE(m.myGrid, QStringLiteral("EN61"));
    }

    // WSJT-X 2.6 writes the record in Latin-1 with byte counts: it must come
    // out as the same characters the counts describe.
    void loggedAdifInLatin1()
    {
        const auto m = messageOf<LoggedAdifMessage>(peers::datagram(peers::kWsjtx, "0025_type12.bin"));
        QCOMPARE(m.id, QStringLiteral("WSJT-X"));
        QVERIFY(m.adifText.startsWith(QStringLiteral("\n<adif_ver:5>3.1.0")));
        // The counts are in characters: "UDP capture test ü" has 18 and "José" has 4. In UTF-8
        // they would take 19 and 5 bytes, so these counts match the bytes only in Latin-1.
        QVERIFY(m.adifText.contains(QStringLiteral("<comment:18>UDP capture test ü <name:4>José <EOR>")));
    }

    void loggedAdifInUtf8()
    {
        // Here the counts still give characters, 4 for "José" and 6 for "ü test", although each
        // text takes one byte more in UTF-8. The decoder must return the record as it is, counts
        // included.
        const QString record = QStringLiteral("<CALL:5>K1ABC <NAME:4>José <COMMENT:6>ü test <EOR>");
        const auto m = messageOf<LoggedAdifMessage>(StationEncoder::encode(LoggedAdifMessage{"JTDX", record, 0}));
        QCOMPARE(m.adifText, record);
    }

    void textEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("K1ABC") << "K1ABC";
        QTest::newRow("UTF-8") << QByteArray("Jos\xc3\xa9") << "José";
        // The byte e9 would start a longer UTF-8 sequence, but the text ends there. It is not
        // valid UTF-8 and so is read as Latin-1.
        QTest::newRow("Latin-1") << QByteArray("Jos\xe9") << "José";
        QTest::newRow("Latin-1 u umlaut") << QByteArray("\xfc") << "ü";
        // c3 asks for a continuation byte and 28 is a plain "(". The text falls back to Latin-1,
        // one character for each byte, with no replacement character.
        QTest::newRow("broken UTF-8 read as Latin-1") << QByteArray("\xc3\x28") << "Ã(";
    }
    void textEncoding()
    {
        QFETCH(QByteArray, bytes);
        QTEST(UdpFieldReader::textFromBytes(bytes), "text");
    }

    void frequenciesAboveFourGigahertz_data()
    {
        QTest::addColumn<quint64>("hz");
        QTest::newRow("20 m") << quint64(14'074'000);
        // The first value that needs a 33rd bit: cut to 32 bits it would read as 0.
        QTest::newRow("2^32 Hz") << quint64(4'294'967'296);
        QTest::newRow("3 cm") << quint64(10'368'100'000);
        QTest::newRow("1.2 cm") << quint64(24'048'100'000);
        QTest::newRow("all bits") << ~quint64(0);
    }
    void frequenciesAboveFourGigahertz()
    {
        QFETCH(quint64, hz);
        StatusMessage s;
        s.id = "WSJT-X";
        s.dialFrequency = hz;
        s.dxCall = "K1ABC";
        // The encoder writes the value and the decoder reads it back, so both must handle all 64
        // bits.
        QCOMPARE(messageOf<StatusMessage>(StationEncoder::encode(s)).dialFrequency, hz);
        QsoLoggedMessage q;
        q.txFrequency = hz;
        q.dateTimeOff = q.dateTimeOn = QDateTime(QDate(2024, 3, 15), QTime(9, 5), Qt::UTC);
        q.mode = "FT8";
        const auto back = messageOf<QsoLoggedMessage>(StationEncoder::encode(q));
        QCOMPARE(back.txFrequency, hz);
        // The mode follows the frequency, so it is right only if exactly eight bytes were taken
        // for the number.
        QCOMPARE(back.mode, QStringLiteral("FT8"));
    }

    // Texts are kept whole up to the cap; a longer one is cut without
    // splitting a character, and the fields after it are still found.
    void longTexts_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("message");
        const QByteArray fox("K1ABC RR73; W9XYZ <KH1/KH7Z> -08");
        QTest::newRow("DXpedition message") << fox << QString::fromLatin1(fox);
        const QByteArray atCap(UdpFieldReader::kMaxTextBytes, 'A');
        QTest::newRow("exactly the cap") << atCap << QString::fromLatin1(atCap);
        // The row depends on the cap being below 5000 bytes.
        QTest::newRow("over the cap") << QByteArray(5000, 'B') << QString(UdpFieldReader::kMaxTextBytes, u'B');
        // One byte is left below the cap when the two-byte é begins, so the cut falls between c3
        // and a9. The whole character has to go, which leaves cap - 1 letters; a stray c3 would
        // make the text invalid UTF-8.
        const QByteArray split = QByteArray(UdpFieldReader::kMaxTextBytes - 1, 'C') + "\xc3\xa9" + "D";
        QTest::newRow("cut inside a character")
            << split << QString(UdpFieldReader::kMaxTextBytes - 1, u'C');
    }
    void longTexts()
    {
        QFETCH(QByteArray, field);
        // DatagramBytes starts with a 12-byte header, so mid(12) leaves just the length and the
        // text. The same trick builds single fields in the tests below.
        const auto m = messageOf<DecodeMessage>(decodeWithMessage(DatagramBytes(0).str(field).bytes().mid(12)));
        QTEST(m.message, "message");
        // Though the text is cut, the reader must move on by its full length in the datagram. For
        // the 5000-byte row, continuing at the cap would take letters B for the two flags.
        QCOMPARE(m.fields, DecodeMessage::kFieldCount);
        QVERIFY(!m.lowConfidence);
        QVERIFY(m.offAir);
    }

    // Lengths an attacker would pick: none may read past the end or wrap.
    void hostileLengths_data()
    {
        QTest::addColumn<quint32>("length");
        QTest::newRow("one past the end") << quint32(5); // "AB" and the two flags are 4
        // As a signed 32-bit number this is negative, so a signed comparison with the bytes left
        // would let it through.
        QTest::newRow("2^31") << quint32(0x80000000u);
        // QDataStream marks a null byte array with the length 0xFFFFFFFF, so this is the largest
        // value that still counts as a length. Added to a 32-bit position, it would wrap round.
        QTest::newRow("just below null") << quint32(0xFFFFFFFEu);
    }
    void hostileLengths()
    {
        QFETCH(quint32, length);
        const QByteArray datagram = decodeWithMessage(DatagramBytes(0).u32(length).raw("AB").bytes().mid(12));
        // A copy of exactly the datagram's size, without the spare room that appending can leave,
        // so that a read past the end can be noticed.
        const QByteArray exact(datagram.constData(), datagram.size());
        const auto decoded = StationDecoder::decode(exact);
        // A bad length does not discard the datagram: the fields before it are kept, the mode
        // being the last, and the message stays null and uncounted.
        QVERIFY(decoded->truncated);
        const auto &m = std::get<DecodeMessage>(decoded->message);
        QCOMPARE(m.fields, DecodeMessage::kFieldsThroughMessage - 1);
        QCOMPARE(m.mode, QStringLiteral("~"));
        QVERIFY(m.message.isNull());
    }

    void timeOfDayOutOfRange()
    {
        // A day has 86'400'000 ms, so 0xFFFFFFFF is no time of day. The time must come out
        // invalid, while its four bytes are still consumed and the SNR of 5 is read from its own
        // place.
        const QByteArray d = DatagramBytes(2).str("WSJT-X").u8(1).u32(0xFFFFFFFFu).u32(5).u64(0).u32(800)
                                 .str("~").str("CQ K1ABC FN42").u8(0).u8(0);
        const auto m = messageOf<DecodeMessage>(d);
        QVERIFY(!m.time.isValid());
        QCOMPARE(m.snr, 5);
        QCOMPARE(m.message, QStringLiteral("CQ K1ABC FN42"));
    }

    // Date and time come with a time kind and, for some kinds, more fields:
    // each must be stepped over exactly, or the DX call is read from junk.
    void dateTimeKinds_data()
    {
        QTest::addColumn<QByteArray>("timeKind");
        QTest::addColumn<QDateTime>("utc");
        const qint64 jd = QDate(2024, 3, 15).toJulianDay();
        const quint32 nine = 9 * 3600 * 1000;
        // The part common to all kinds: the Julian day in eight bytes, the milliseconds since
        // midnight in four (32'400'000 for 09:00) and the kind in one. Rows for kinds 2 and 3
        // append what follows.
        auto dt = [&](quint8 timeKind) { return DatagramBytes(0).u64(quint64(jd)).u32(nine).u8(timeKind).bytes().mid(12); };
        const QDateTime nineUtc(QDate(2024, 3, 15), QTime(9, 0), Qt::UTC);
        QTest::newRow("UTC (WSJT-X)") << dt(1) << nineUtc;
        // Kind 0 means local time, but the clock value is taken as UTC, so the result does not
        // depend on the time zone of the computer running the test.
        QTest::newRow("local but UTC (JTDX)") << dt(0) << nineUtc;
        // Kind 2 adds the offset in seconds. 09:00 at +3600 is 08:00 UTC.
        QTest::newRow("offset +1 h") << dt(2) + DatagramBytes(0).u32(3600).bytes().mid(12) << nineUtc.addSecs(-3600);
        // Kind 3 with the name "OffsetFromUtc" is followed by a whole block: id, offset, two
        // names, a number and a last text. All of it must be consumed to reach the DX call; 7200
        // seconds make 09:00 into 07:00 UTC.
        QTest::newRow("offset zone block")
            << dt(3) + DatagramBytes(0).qstr("OffsetFromUtc").qstr("UTC+02:00").u32(7200).qstr("UTC+02:00")
                           .qstr("UTC+02:00").u32(0).qstr("").bytes().mid(12)
            << nineUtc.addSecs(-7200);
        // The row exists only where the system knows the zone. In mid-March Berlin is still on
        // winter time, one hour ahead, so 09:00 is 08:00 UTC.
        if (QTimeZone::isTimeZoneIdAvailable("Europe/Berlin"))
            QTest::newRow("IANA zone") << dt(3) + DatagramBytes(0).qstr("Europe/Berlin").bytes().mid(12)
                                       << nineUtc.addSecs(-3600);
    }
    void dateTimeKinds()
    {
        QFETCH(QByteArray, timeKind);
        QFETCH(QDateTime, utc);
        // The datagram ends after the frequency on purpose: the call, the grid and the frequency
        // are enough to show that reading went on at the right byte after the date.
        const QByteArray d = DatagramBytes(5).str("WSJT-X").raw(timeKind).str("K1ABC").str("FN42").u64(14074000);
        const auto m = messageOf<QsoLoggedMessage>(d);
        // QDateTime compares moments, not time zones, so the row passes on the right instant in
        // whatever form it is held.
        QCOMPARE(m.dateTimeOff, utc);
        QCOMPARE(m.dxCall, QStringLiteral("K1ABC"));
        QCOMPARE(m.txFrequency, quint64(14074000));
    }

    void notStationMessages()
    {
        // Link texts arrive as datagrams too; without the magic number they must give no result,
        // so a caller can treat them as something else.
        QVERIFY(!StationDecoder::decode(QByteArray("TAVLink,1,hello")));
        QVERIFY(!StationDecoder::decode(QByteArray("\xad\xbc\xcb", 3)));
        // The magic number alone is enough for a result, but one whose header is marked
        // incomplete. Callers must check headerComplete before they use the type or the message.
        const auto magicOnly = StationDecoder::decode(QByteArray("\xad\xbc\xcb\xda", 4));
        QVERIFY(magicOnly && !magicOnly->headerComplete);
    }

    void unknownTypesKeepTheirNumber()
    {
        // A bare header with a type that has no message struct is still a complete header. The
        // number stays readable in `type`, while the message holds only OtherStationMessage.
        const auto d = StationDecoder::decode(StationEncoder::header(10));
        QVERIFY(d && d->headerComplete);
        QCOMPARE(d->type, 10u);
        QVERIFY(std::holds_alternative<OtherStationMessage>(d->message));
    }
};
TAV_TEST(TestStationDecoder)
#include "TestStationDecoder.moc"
