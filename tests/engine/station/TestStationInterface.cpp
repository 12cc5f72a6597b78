/*
 * Feeds datagrams, both recorded from real programs and built on the spot, straight into a station
 * interface and checks what comes out. A fixture records the emitted signals in order and gives
 * access to the debug lines, settings and dialogs. The tests then compare those records with the
 * state the interface keeps. Data functions supply the rows, and each test function builds its own
 * fixture, so no in-memory state passes from one row to the next. Signal spies and settings must
 * be in place before the datagram they concern is fed, because much of the handling finishes
 * inside that call.
 */
#include "PeerData.h"
#include "StationParts.h"
#include "TestRegistry.h"
#include "station/StationEncoder.h"
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The station interface with everything it talks to, and a record of what
// it emitted.
struct Station : StationParts
{
    QList<StatusMessage> statuses;
    QList<ReceivedDecode> decodes;
    QList<LoggedAdifMessage> adifs;
    QList<QsoLoggedMessage> logged;
    QStringList events; // type names in the order they were emitted

    // The lambdas capture this, so a Station has to stay where it was built. They are connected
    // here, before a test can add its own, and Qt calls directly connected slots in connection
    // order, so an event is recorded before a test's own handler runs.
    Station()
    {
        settings.setProgramDirectory(QDir::tempPath());
        settings.setdefaults();
        // This is the same call that status() uses as its default deCall, so a Status built
        // without naming a station counts as the operator's own.
        settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        QObject::connect(&station, &StationInterface::heartbeatReceived, [this] { events << "heartbeat"; });
        QObject::connect(&station, &StationInterface::statusReceived, [this](const StatusMessage &m) {
            statuses << m;
            events << "status";
        });
        QObject::connect(&station, &StationInterface::decodeReceived, [this](const ReceivedDecode &d) {
            decodes << d;
            events << "decode";
        });
        QObject::connect(&station, &StationInterface::clearReceived, [this] { events << "clear"; });
        QObject::connect(&station, &StationInterface::qsoLoggedReceived, [this](const QsoLoggedMessage &m) {
            logged << m;
            events << "qsologged";
        });
        QObject::connect(&station, &StationInterface::loggedAdifReceived, [this](const LoggedAdifMessage &m) {
            adifs << m;
            events << "adif";
        });
        QObject::connect(&station, &StationInterface::closeReceived, [this] { events << "close"; });
    }

    // Goes past the socket and hands over the bytes directly. The sender defaults to the local
    // host, because link texts are accepted only from there.
    void feed(const QByteArray &datagram, const QHostAddress &from = QHostAddress(QHostAddress::LocalHost))
    {
        station.processudpdatagram(datagram, from);
    }
    // Runs `work` inside the handling of the first decode, as a consumer that
    // pumped events would.
    void whileHandlingFirstDecode(std::function<void()> work)
    {
        // The slot and this function both need the flag, and this function returns first, so it is
        // held in a shared pointer. It is set before work runs: decodes that work feeds would
        // otherwise start work again when their turn comes.
        auto done = std::make_shared<bool>(false);
        QObject::connect(&station, &StationInterface::decodeReceived, [done, work] {
            if (*done)
                return;
            *done = true;
            work();
        });
    }
    // Keeps the order of the recording, which matters because band changes and call checks depend
    // on what came before.
    void feedSession(const QString &program)
    {
        for (const QByteArray &d : peers::session(program))
            feed(d);
    }
    QStringList lines(DebugKind kind) const { return debug.textsOfKind(kind); }
    // Gives the source column of the debug lines, while lines() gives their texts. Both can be
    // empty, so callers that use first() or last() rely on a line having been written.
    QStringList sources(DebugKind kind) const
    {
        QStringList out;
        for (const DebugLine &l : debug.recent())
            if (l.kind == kind)
                out << l.source;
        return out;
    }
    // Socket lines also report dropped link texts and a full queue, so the filter keeps just the
    // decoding errors.
    QStringList udpErrors() const { return lines(DebugKind::Socket).filter(QStringLiteral("UDP Error")); }
};

// Mode and transmit mode are set alike. The frequency is in Hz and comes back in MHz: 14'074'000
// is expected as 14.074.
QByteArray status(quint64 hz, const QString &dxCall = QString(), const QString &dxGrid = QString(),
                  const QString &mode = QStringLiteral("FT8"), const QString &deCall = QStringLiteral("W9XYZ"))
{
    StatusMessage m;
    m.id = "WSJT-X";
    m.dialFrequency = hz;
    m.mode = m.txMode = mode;
    m.dxCall = dxCall;
    m.dxGrid = dxGrid;
    m.report = "-15";
    m.deCall = deCall;
    m.deGrid = "EN61";
    return StationEncoder::encode(m);
}

// The time, level and offset are fixed so that decodeDebugLines can expect them literally as
// 09:05:30, -12 and 1450.
QByteArray decode(const QString &message)
{
    DecodeMessage m;
    m.id = "WSJT-X";
    m.isNew = true;
    m.time = QTime(9, 5, 30);
    m.snr = -12;
    m.deltaFrequency = 1450;
    m.mode = "~";
    m.message = message;
    return StationEncoder::encode(m);
}

// Gives the recorded files of one message type, so that the expected counts follow the recordings
// and need no edit when a recording gains messages.
QStringList typesOf(const QString &program, quint32 type)
{
    QStringList out;
    for (const QString &f : peers::files(program))
        if (peers::typeOf(f) == type)
            out << f;
    return out;
}

} // namespace

class TestStationInterface : public QObject
{
    Q_OBJECT
private slots:
    // A whole recorded session of each program, as it arrived.
    void wholeSessions_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("bands");
        QTest::addColumn<int>("adifs");
        // The recorded session moves from 20 to 2 and back, which must give three band signals
        // however many Status messages lie between. The last column counts logged ADIF messages,
        // which the JTDX session lacks.
        QTest::newRow("WSJT-X") << peers::kWsjtx << QStringList{"20", "2", "20"} << 1;
        QTest::newRow("JTDX") << peers::kJtdx << QStringList{"20"} << 0;
    }
    void wholeSessions()
    {
        QFETCH(QString, program);
        Station s;
        // A spy records only what is emitted after it is created, so all three come before the
        // session is fed.
        QSignalSpy bands(&s.station, &StationInterface::bandChanged);
        QSignalSpy calls(&s.station, &StationInterface::statusCallToCheck);
        QSignalSpy grids(&s.station, &StationInterface::statusGridToCheck);
        s.feedSession(program);

        // Checked first, so that a datagram that failed to decode shows its own error text rather
        // than a puzzling count further down.
        QVERIFY2(s.udpErrors().isEmpty(), qPrintable(s.udpErrors().join(u'\n')));
        // One signal is expected for each recorded datagram, including Status messages that repeat
        // earlier values.
        QCOMPARE(s.statuses.size(), typesOf(program, 1).size());
        QCOMPARE(s.decodes.size(), typesOf(program, 2).size());
        QCOMPARE(s.logged.size(), 1);
        QTEST(int(s.adifs.size()), "adifs");
        QCOMPARE(s.events.count("clear"), typesOf(program, 3).size());
        QCOMPARE(s.events.last(), QStringLiteral("close"));

        QStringList bandsSeen;
        for (const auto &args : bands)
            bandsSeen << args.at(0).toString();
        QTEST(bandsSeen, "bands");
        // One check per new plausible DX call as it is typed (K and K1 are not).
        QStringList callsChecked;
        for (const auto &args : calls)
            callsChecked << args.at(0).toString();
        // Later Status messages that still carry K1ABC must add no further entry, so this also
        // checks that repeats are held back.
        QCOMPARE(callsChecked, (QStringList{"K1A", "K1AB", "K1ABC"}));
        QCOMPARE(grids.size(), 1);
        QCOMPARE(grids.first().at(0).toString(), QStringLiteral("FN42"));

        // The session has ended with a close by now, so these checks also show that closing leaves
        // the last Status values in the state.
        const StationState &st = s.station.state();
        QCOMPARE(st.udpband, QStringLiteral("20"));
        // QCOMPARE allows a small relative difference between floating-point values, so the
        // division from Hz need not be exact to the last bit.
        QCOMPARE(st.udpfrequency, 14.074);
        QCOMPARE(st.udpmode, QStringLiteral("FT8"));
        QCOMPARE(st.previouscall, QStringLiteral("K1ABC"));
        QCOMPARE(st.previousgrid, QStringLiteral("FN42"));
        QCOMPARE(s.settings.text(u"Activity", u"Previous call"), QStringLiteral("K1ABC"));
        QVERIFY(st.decodeseen);
        // The accented letter takes two bytes in UTF-8 and would come out as two characters if the
        // bytes were read as Latin-1.
        QCOMPARE(s.logged.first().name, QStringLiteral("José"));
    }

    void decodesCarryTheirTexts()
    {
        Station s;
        s.feedSession(peers::kWsjtx);
        const ReceivedDecode &first = s.decodes.first();
        QCOMPARE(first.decodetime, QStringLiteral("07:00:00"));
        QCOMPARE(first.decodesnr, QStringLiteral("-3"));
        QCOMPARE(first.decodedf, QStringLiteral("300"));
        QCOMPARE(first.parsed.currentcall, QStringLiteral("W9XYZ"));
        QCOMPARE(first.parsed.currentgrid, QStringLiteral("EN61"));
        // Looks for a decode whose first call is in angle brackets. The parsed call must come out
        // without them.
        const auto hashed = std::find_if(s.decodes.cbegin(), s.decodes.cend(), [](const ReceivedDecode &d) {
            return d.message.message.startsWith(u'<');
        });
        // QVERIFY leaves the function when it fails, so the iterator is not dereferenced at the
        // end of the list.
        QVERIFY(hashed != s.decodes.cend());
        QCOMPARE(hashed->parsed.tocall, QStringLiteral("PJ4/K1ABC"));
    }

    void loggedAdifArrivesWhole()
    {
        Station s;
        s.feed(peers::datagram(peers::kWsjtx, "0025_type12.bin"));
        QCOMPARE(s.adifs.size(), 1);
        // ADIF lengths count characters here, not UTF-8 bytes: "UDP capture test ü" has 18
        // characters but 19 bytes, and "José" has 4 characters but 5 bytes. Text cut by byte count
        // would not match.
        QVERIFY(s.adifs.first().adifText.contains(QStringLiteral("<comment:18>UDP capture test ü <name:4>José")));
    }

    // The summary line of each type, as the debug window shows it.
    void summaryLines_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("summary"); // one blank, then each field after a blank
        // Summaries are compared exactly, so leading and trailing blanks are part of the expected
        // text.
        QTest::newRow("WSJT-X heartbeat") << peers::kWsjtx << "0001_type0.bin" << "WSJT 0" << "  WSJT-X 2.6.1 ";
        QTest::newRow("JTDX heartbeat") << peers::kJtdx << "0001_type0.bin" << "JTDX 0" << "  JTDX 2.2.159";
        // A Status shows its frequency in MHz, 14.074, whereas the logged QSO row below keeps it
        // in Hz, 14075500.
        QTest::newRow("status") << peers::kWsjtx << "0020_type1.bin" << "WSJT 1"
                                << "  14.074 FT8 K1ABC -15 FT8 W9XYZ EN61 FN42";
        QTest::newRow("decode") << peers::kWsjtx << "0031_type2.bin" << "WSJT 2" << " K1ABC W9XYZ R-12";
        QTest::newRow("clear") << peers::kWsjtx << "0039_type3.bin" << "WSJT 3" << " ";
        QTest::newRow("QSO logged") << peers::kWsjtx << "0024_type5.bin" << "WSJT 5"
                                    << "  K1ABC FN42 14075500 FT8 -15 -12 100 UDP capture test ü José";
        QTest::newRow("close") << peers::kWsjtx << "0062_type6.bin" << "WSJT 6" << " ";
    }
    void summaryLines()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, summary);
        Station s;
        // The station kind that prefixes the source column is set only with autoselect on. The log
        // number already fits the program, so the heartbeat sets the kind without also switching
        // logs.
        s.settings.setFlag(u"Logbook", u"Autoselect", true);
        s.settings.setInteger(u"Files", u"Logfile", program == peers::kJtdx ? 1 : 0);
        s.feed(peers::datagram(program, "0001_type0.bin")); // sets the station kind
        // Removes the heartbeat's lines, since the whole-list comparisons below allow for one
        // datagram only.
        s.debug.clear();
        const QByteArray datagram = peers::datagram(program, file);
        s.feed(datagram);

        const QString count = QString::number(datagram.size());
        // Some types write more than one summary line. The general one comes last, so it is read
        // with last(), while the tests for close and decode read the special line with first().
        QCOMPARE(s.sources(DebugKind::StationSummary).last(), source);
        QCOMPARE(s.lines(DebugKind::StationSummary).last(), summary);
        // The hex text is prefixed with the message type in this kind of line and with the byte
        // count in the raw kind below.
        QCOMPARE(s.lines(DebugKind::StationHex), QStringList{QString::number(peers::typeOf(file)) + ": " + s.station.state().udphex()});
        QCOMPARE(s.lines(DebugKind::RawDatagram), QStringList{count + " = " + s.station.state().udphex()});
        QCOMPARE(s.lines(DebugKind::AnyDatagram), QStringList{count + " = " + summary});
        // Eight digits of magic number, eight of schema number 2, then the first five of the eight
        // type digits. These five are zero for every type in the rows.
        QVERIFY(s.station.state().udphex().startsWith(QStringLiteral("ADBCCBDA0000000200000")));
    }

    void closeNamesTheProgram()
    {
        Station s;
        s.feed(peers::datagram(peers::kWsjtx, "0062_type6.bin"));
        QCOMPARE(s.lines(DebugKind::StationSummary).first(), QStringLiteral("  Application terminated = WSJT-X"));
    }

    void decodeDebugLines()
    {
        Station s;
        s.feed(decode("K1ABC W9XYZ R-12"));
        QCOMPARE(s.lines(DebugKind::StationSummary).first(), QStringLiteral("2: Time 09:05:30, dB -12, dT , dF  1450"));
        QCOMPARE(s.lines(DebugKind::DecodeText), QStringList{"4: :L: K1ABC W9XYZ R-12"});
        // The words are numbered up to four, and a message with three words leaves the fourth
        // place empty.
        QCOMPARE(s.lines(DebugKind::DecodeWords), QStringList{"1:K1ABC:2:W9XYZ:3:R-12:4:"});
        QVERIFY(s.lines(DebugKind::MultiAnswer).isEmpty());
        // In "K1ABC W9XYZ R-12" the second word is the sending station, and that one becomes the
        // current call.
        QCOMPARE(s.station.state().currentcall, QStringLiteral("W9XYZ"));

        // Two answers joined by a semicolon. The message starts with a blank, which stays in the
        // text after L but is trimmed from the text after S.
        s.feed(decode(" K1ABC RR73; W9XYZ <KH1/KH7Z> -08"));
        QCOMPARE(s.lines(DebugKind::MultiAnswer),
                 QStringList{"W:H0UNDS:DX:F0X:L:  K1ABC RR73; W9XYZ <KH1/KH7Z> -08:S:K1ABC RR73; W9XYZ <KH1/KH7Z> -08"});
    }

    // Types this program does not act on leave one "99" line and no state.
    void otherTypesOnlyLeaveALine_data()
    {
        QTest::addColumn<quint32>("type");
        // The largest value shows that the type is printed unsigned, as 4294967295 and not -1.
        for (quint32 type : {4u, 7u, 8u, 9u, 10u, 11u, 13u, 99u, 0xFFFFFFFFu})
            QTest::addRow("type %u", type) << type;
    }
    void otherTypesOnlyLeaveALine()
    {
        QFETCH(quint32, type);
        Station s;
        // The length 10 must be given because the text starts with zero bytes and would otherwise
        // end at once. It is four bytes holding the length 6, then the six letters of the program
        // name.
        s.feed(StationEncoder::header(type) + QByteArray("\0\0\0\6WSJT-X", 10));
        QCOMPARE(s.sources(DebugKind::StationSummary), QStringList{" 99"});
        QVERIFY(s.lines(DebugKind::StationSummary).first().startsWith(QString::number(type) + ": ADBCCBDA"));
        QVERIFY(s.lines(DebugKind::StationHex).isEmpty());
        QVERIFY(s.events.isEmpty());
        // The datagram does carry a program name, so an empty id shows that nothing after the type
        // was taken over.
        QVERIFY(s.station.state().stationid.isEmpty());
    }

    void loggedAdifTextLineOnlyInDebugMode()
    {
        Station s;
        const QByteArray adif = peers::datagram(peers::kWsjtx, "0025_type12.bin");
        s.feed(adif);
        QVERIFY(s.lines(DebugKind::LoggedAdif).isEmpty());
        QVERIFY(s.lines(DebugKind::StationSummary).isEmpty());
        // The same datagram is fed again on the same interface, so the flag has to be looked up as
        // each message is handled and not once at the start.
        s.settings.setFlag(u"Station", u"Debug", true);
        s.feed(adif);
        QCOMPARE(s.lines(DebugKind::LoggedAdif).size(), 1);
        QVERIFY(s.lines(DebugKind::LoggedAdif).first().startsWith(QStringLiteral("372 = <call:5>K1ABC <gridsquare:4>FN42")));
        QCOMPARE(s.sources(DebugKind::LoggedAdif), QStringList{"Log"});
    }

    void secondStatusOnTheSameBandKeepsTheSession()
    {
        Station s;
        QSignalSpy bands(&s.station, &StationInterface::bandChanged);
        // Both frequencies lie in the 20 band, so only the first may signal a change, while the
        // stored frequency follows the second.
        s.feed(status(14'074'000));
        s.feed(status(14'076'000));
        QCOMPARE(bands.size(), 1);
        QCOMPARE(s.station.state().bandbox, QStringLiteral("20"));
        QCOMPARE(s.station.state().udpfrequency, 14.076);
    }

    // No band holds 10 GHz, but the frequency itself must come out right and
    // must not move the band shown.
    void tenGigahertz()
    {
        Station s;
        QSignalSpy bands(&s.station, &StationInterface::bandChanged);
        s.feed(status(14'074'000));
        // The value does not fit in 32 bits. Cut to that size it would become 1'778'165'408 Hz and
        // show as 1778.165408.
        s.feed(status(10'368'100'000));
        QCOMPARE(s.station.state().udpfrequency, 10368.1);
        QCOMPARE(s.station.state().udpband, QString());
        QCOMPARE(bands.size(), 1);
        QVERIFY(s.lines(DebugKind::StationSummary).last().startsWith(QStringLiteral("  10368.1 FT8")));
    }

    void ft4ShowsAsMfsk()
    {
        Station s;
        QSignalSpy modes(&s.station, &StationInterface::modeSet);
        s.feed(status(14'080'000, "K1ABC", "FN42", "FT4"));
        QCOMPARE(modes.size(), 1);
        // The first argument keeps the name FT4 for the mode box, while the two label texts use
        // MFSK, the mode that also ends up in udpmode.
        QCOMPARE(modes.first(), (QVariantList{"FT4", "Any MFSK rx alerts", "Any MFSK rx "}));
        QCOMPARE(s.station.state().udpmode, QStringLiteral("MFSK"));
        QCOMPARE(s.station.state().modebox, QStringLiteral("FT4"));
        // FT4 counts as the operator's mode whatever the mode box showed.
        QCOMPARE(s.station.state().workingcall, QStringLiteral("K1ABC"));
    }

    void workingCall_data()
    {
        QTest::addColumn<QString>("modeBox");
        QTest::addColumn<QString>("deCall");
        QTest::addColumn<QString>("working");
        // Both conditions are needed for a working call: the Status comes from the operator's own
        // call, and its mode equals the one in the mode box. Each of the next two rows breaks one
        // of them.
        QTest::newRow("own call, same mode") << "FT8" << "W9XYZ" << "K1ABC";
        QTest::newRow("own call, other mode") << "JT65" << "W9XYZ" << "";
        QTest::newRow("another station") << "FT8" << "N0CALL" << "";
    }
    void workingCall()
    {
        QFETCH(QString, modeBox);
        QFETCH(QString, deCall);
        QFETCH(QString, working);
        Station s;
        // Has to precede the Status, which is judged against the mode the box showed when it
        // arrived.
        s.station.setModeBox(modeBox);
        // The blanks around the call must be trimmed, since the expected working call has none.
        s.feed(status(14'074'000, " K1ABC ", "FN42", "FT8", deCall));
        QCOMPARE(s.station.state().workingcall, working);
        QCOMPARE(s.debug.labelCaption("Label14"), working);
    }

    // A DX grid is checked when it is new, has 4 characters and no A to F in
    // places 3 and 4; an empty one clears the grid box.
    void statusGrids_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("previous");
        QTest::newRow("new grid") << "FN42" << true << false << "FN42";
        QTest::newRow("same as before") << "EN61" << false << false << "EN61";
        QTest::newRow("letter in place 3") << "FNA2" << false << false << "EN61";
        QTest::newRow("letter in place 4") << "FN4F" << false << false << "EN61";
        // RR73 is also a sign-off text, but it has the shape of a grid, with digits in places 3
        // and 4, so this check lets it through.
        QTest::newRow("RR73 passes here") << "RR73" << true << false << "RR73";
        QTest::newRow("6 characters") << "FN42AB" << false << false << "EN61";
        QTest::newRow("empty") << "" << false << true << "";
    }
    void statusGrids()
    {
        QFETCH(QString, grid);
        Station s;
        // The key is written with a leading blank and read back below without it. The rows that
        // still expect EN61 hold only if both spellings name the same setting.
        s.settings.setText(u"Activity", u" Previous grid", QStringLiteral("EN61"));
        QSignalSpy checked(&s.station, &StationInterface::statusGridToCheck);
        QSignalSpy cleared(&s.station, &StationInterface::statusGridCleared);
        s.feed(status(14'074'000, "K1ABC", grid));
        // Comparing with exactly one makes a doubled signal fail the row just as a missing one
        // does.
        QTEST(checked.size() == 1, "checked");
        QTEST(cleared.size() == 1, "cleared");
        QTEST(s.settings.text(u"Activity", u"Previous grid"), "previous");
    }

    // The previous DX call survives a restart through the settings, so the
    // first Status of a new run does not check the same call again.
    void previousCallFromTheLastRun()
    {
        Station s;
        // The interface already exists at this point, so the stored call has to be picked up after
        // construction.
        s.settings.setText(u"Activity", u" Previous call", QStringLiteral("K1ABC"));
        QSignalSpy calls(&s.station, &StationInterface::statusCallToCheck);
        s.feed(status(14'074'000, "K1ABC", "FN42"));
        QCOMPARE(calls.size(), 0);
        // The call has 14 characters but the setting keeps the first 10, VP2V/W9ABC. Comparing the
        // full call with that shortened text would find a difference every time, so the second
        // Status checks that repeats of a long call are still recognised.
        s.feed(status(14'074'000, "VP2V/W9ABCDEFG", "FN42"));
        s.feed(status(14'074'000, "VP2V/W9ABCDEFG", "FN42"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(s.settings.text(u"Activity", u"Previous call"), QStringLiteral("VP2V/W9ABC"));
    }

    // LAN link texts can log QSOs: only this computer may send them. Station
    // messages are welcome from anywhere (WSJT-X on another machine).
    void linkTextsOnlyFromThisComputer_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.4.5.6") << "127.4.5.6" << true;
        QTest::newRow("::1") << "::1" << true;
        // An IPv4 address wrapped in IPv6 form, as a dual-stack socket reports it. It must be
        // judged by the IPv4 address inside, as must the wrapped LAN address below.
        QTest::newRow("::ffff:127.0.0.1") << "::ffff:127.0.0.1" << true;
        QTest::newRow("192.168.1.20") << "192.168.1.20" << false;
        QTest::newRow("::ffff:192.168.1.20") << "::ffff:192.168.1.20" << false;
        QTest::newRow("fe80::1") << "fe80::1" << false;
        QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
    }
    void linkTextsOnlyFromThisComputer()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        Station s;
        QSignalSpy texts(&s.station, &StationInterface::linkTextReceived);
        s.feed(QByteArray("TAVLink,4,X,73"), QHostAddress(address));
        QCOMPARE(texts.size(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(texts.first().at(0).toString(), QStringLiteral("TAVLink,4,X,73"));
        else
            QVERIFY(s.lines(DebugKind::Socket).last().contains(QStringLiteral("dropped")));
        // The raw line is written whether or not the text is accepted, so a refused datagram still
        // shows in the debug window.
        QCOMPARE(s.lines(DebugKind::RawDatagram).size(), 1);

        s.feed(peers::datagram(peers::kWsjtx, "0001_type0.bin"), QHostAddress(address));
        QCOMPARE(s.events, QStringList{"heartbeat"});
    }

    void linkTextEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("TAVLink,1,Jos\xc3\xa9");
        // A lone E9 byte at the end is not valid UTF-8, so the text has to be read as Latin-1 to
        // give the same é as C3 A9 in the row above.
        QTest::newRow("Latin-1") << QByteArray("TAVLink,1,Jos\xe9");
    }
    void linkTextEncoding()
    {
        QFETCH(QByteArray, bytes);
        Station s;
        QSignalSpy texts(&s.station, &StationInterface::linkTextReceived);
        s.feed(bytes);
        QCOMPARE(texts.first().at(0).toString(), QStringLiteral("TAVLink,1,José"));
    }

    // Half a Status must not move the band or the DX call; the fault is
    // reported, and shown briefly in debug mode.
    void malformedDatagramsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("debugMode");
        const QByteArray st = peers::datagram(peers::kWsjtx, "0020_type1.bin");
        QTest::newRow("status cut inside a field") << st.left(40) << false;
        // The cut falls exactly between fields: 12 bytes of header, 10 for the program name with
        // its length, and 8 for the frequency make 30. No field is broken, so the missing ones
        // must be noticed by themselves.
        QTest::newRow("status cut at a field end") << st.left(30) << true;
        QTest::newRow("decode cut") << peers::datagram(peers::kWsjtx, "0031_type2.bin").left(50) << true;
        QTest::newRow("magic only") << st.left(4) << true;
        // Magic and schema take 8 bytes, so only two of the four type bytes are left.
        QTest::newRow("no type") << st.left(10) << false;
    }
    void malformedDatagramsChangeNothing()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, debugMode);
        Station s;
        // A good Status first sets the band and call, giving the broken datagram something it
        // could wrongly change.
        s.feed(peers::datagram(peers::kWsjtx, "0022_type1.bin"));
        s.settings.setFlag(u"Station", u"Debug", debugMode);
        s.events.clear();
        s.feed(datagram);
        QCOMPARE(s.udpErrors().size(), 1);
        QCOMPARE(s.sources(DebugKind::Socket).last(), QStringLiteral("UDP Exptn"));
        QCOMPARE(s.dialogs.shown.size(), debugMode ? 1 : 0);
        QVERIFY(s.events.isEmpty());
        QCOMPARE(s.station.state().bandbox, QStringLiteral("20"));
        QCOMPARE(s.station.state().currentcall, QStringLiteral("K1ABC"));
        // One line is for the good Status and one for the broken datagram, which is logged even
        // though it is not acted on.
        QCOMPARE(s.lines(DebugKind::AnyDatagram).size(), 2);
    }

    // A consumer that pumps events while it works (a LAN link send waits that
    // way) must not have the next datagram handled in the middle of its own.
    void reenteredDatagramsWaitTheirTurn()
    {
        Station s;
        s.whileHandlingFirstDecode([&] {
            s.events << "decode begins";
            // Both calls return at once with their datagrams queued, which is why "decode ends" is
            // expected before "heartbeat".
            s.feed(peers::datagram(peers::kWsjtx, "0001_type0.bin"));
            s.feed(decode("CQ K1ABC FN42"));
            s.events << "decode ends";
        });
        s.feed(decode("W9XYZ K1ABC -15"));
        // No event loop runs between the feed and this check, so a short queue must be emptied
        // before the outer call returns.
        QCOMPARE(s.events, (QStringList{"decode", "decode begins", "decode ends", "heartbeat", "decode"}));
        QCOMPARE(s.decodes.last().parsed.currentcall, QStringLiteral("K1ABC"));
    }

    // Re-entered handling stays bounded: beyond the queue's limit the newest
    // are dropped (with a debug line), and what is kept keeps its order. No
    // kind of datagram goes first any more: nothing in the handling waits on
    // the operator, so the queue never fills in a real session.
    void aFullQueueDropsTheNewest()
    {
        Station s;
        int dropLines = 0;
        s.whileHandlingFirstDecode([&] {
            // The outer decode is being handled and takes no place in the queue. The loop fills
            // every place and then offers 200 more, which are dropped.
            for (int i = 0; i < int(StationInterface::kMaxWaiting) + 200; ++i)
                s.feed(decode(QStringLiteral("CQ K%1AA FN42").arg(i)));
            // A logged QSO gets no preference: it meets a full queue and is the 201st datagram
            // dropped.
            s.feed(StationEncoder::encode(LoggedAdifMessage{"WSJT-X", "<call:5>K1ABC <eor>", 0}));
            // Counted before the waiting decodes fill the debug lines.
            dropLines = s.lines(DebugKind::Socket).filter(QStringLiteral("too many datagrams waiting")).size();
        });
        s.feed(decode("W9XYZ K1ABC -15"));
        // So many are handled a few milliseconds at a time.
        QTRY_COMPARE(s.decodes.size(), 1 + int(StationInterface::kMaxWaiting));
        // The oldest waiting decode has number 0 and the last one kept has kMaxWaiting - 1, which
        // shows that the drops came from the newest end and the order held.
        QCOMPARE(s.decodes[1].parsed.currentcall, QStringLiteral("K0AA"));
        QCOMPARE(s.decodes.last().parsed.currentcall, QStringLiteral("K%1AA").arg(StationInterface::kMaxWaiting - 1));
        QCOMPARE(s.adifs.size(), 0);
        QCOMPARE(dropLines, 201);
    }

    void oversizedDatagramIsCut()
    {
        Station s;
        QSignalSpy texts(&s.station, &StationInterface::linkTextReceived);
        // These bytes do not start with the station magic, so they are taken as link text. Each x
        // is one byte and one character, which lets the text size be compared with the byte limit.
        s.feed(QByteArray(200'000, 'x'));
        QCOMPARE(texts.first().at(0).toString().size(), StationInterface::kMaxDatagramBytes);
        // The hex text has its own limit: two digits for each byte shown, plus three further
        // characters.
        QCOMPARE(s.station.state().udphex().size(), 2 * StationInterface::kMaxHexBytes + 3);
    }

    void autoselect_data()
    {
        QTest::addColumn<bool>("autoselect");
        QTest::addColumn<int>("logfile");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("kind");
        // In the chosen column, 1 stands for JTDX, 0 for WSJT-X and -1 for no choice made.
        QTest::newRow("JTDX while the WSJT-X log is selected") << true << 0 << "JTDX" << 1 << "JTDX";
        QTest::newRow("WSJT-X while the JTDX log is selected") << true << 1 << "WSJT-X" << 0 << "WSJT";
        QTest::newRow("WSJT-X while its log is selected") << true << 0 << "WSJT-X" << -1 << "WSJT";
        // With autoselect off the heartbeat does not even set the station kind, although the id is
        // known.
        QTest::newRow("off") << false << 0 << "JTDX" << -1 << "";
    }
    void autoselect()
    {
        QFETCH(bool, autoselect);
        QFETCH(int, logfile);
        QFETCH(QString, id);
        QFETCH(int, chosen);
        Station s;
        s.settings.setFlag(u"Logbook", u" Autoselect", autoselect);
        s.settings.setInteger(u"Files", u"Logfile", logfile);
        s.settings.setText(u"Files", u"WSJT logfile", QStringLiteral("/logs/wsjtx.adi"));
        s.settings.setText(u"Files", u"JTDX logfile", QStringLiteral("/logs/jtdx.adi"));
        // Read before the heartbeat, because the rows without a choice expect the current log file
        // to stay as it was.
        const QString before = s.settings.text(u"Files", u"Current logfile");
        QSignalSpy programs(&s.program, &ProgramChoice::programChosen);
        HeartbeatMessage hb;
        hb.id = id;
        hb.maximumSchema = 3;
        s.feed(StationEncoder::encode(hb));

        QTEST(s.program.stationkind(), "kind");
        QCOMPARE(s.program.chosen(), chosen);
        QCOMPARE(programs.size(), chosen < 0 ? 0 : 1);
        const QString expectedLog = chosen == 1 ? "/logs/jtdx.adi" : chosen == 0 ? "/logs/wsjtx.adi" : before;
        QCOMPARE(s.settings.integer(u"Files", u"Logfile"), chosen < 0 ? logfile : chosen);
        QCOMPARE(s.settings.text(u"Files", u"Current logfile"), expectedLog);
        // A choice must update this path together with the current one. Without a choice nothing
        // is expected of it, so it is not checked.
        if (chosen >= 0)
            QCOMPARE(s.settings.text(u"Files", u"Non contest logfile"), expectedLog);
    }
};
// The moc include below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
TAV_TEST(TestStationInterface)
#include "TestStationInterface.moc"
