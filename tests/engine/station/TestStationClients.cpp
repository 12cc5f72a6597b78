#include "StationDatagrams.h"
#include "StationParts.h"
#include "TestRegistry.h"
#include <QDir>
#include <QTest>

namespace {

// Two instances of the station program for two radios, as the operator
// starts them: the second one's Id carries its rig name.
using datagrams::closing;
using datagrams::decode;
using datagrams::heartbeat;
using datagrams::kRig1;
using datagrams::kRig2;
const QString kHere = QStringLiteral("127.0.0.1");
const QString kThere = QStringLiteral("192.168.1.20");

struct Station : StationParts
{
    QList<ReceivedDecode> decodes;

    Station()
    {
        settings.setProgramDirectory(QDir::tempPath());
        settings.setdefaults();
        settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        QObject::connect(&station, &StationInterface::decodeReceived,
                         [this](const ReceivedDecode &d) { decodes << d; });
    }
    void feed(const QByteArray &datagram, const QHostAddress &from = QHostAddress(kHere))
    {
        station.processudpdatagram(datagram, from);
    }
    QStringList clients() const
    {
        QStringList out;
        for (const StationClient &c : station.clients())
            out << c.id + u'@' + c.address.toString();
        return out;
    }
};

// Both radios are worked from W9XYZ in EN61, the other station is in FN42.
QByteArray status(const QString &id, quint64 hz, const QString &dxCall, const QString &mode = QStringLiteral("FT8"))
{
    StatusMessage m = datagrams::statusMessage(id, hz, mode);
    m.dxCall = dxCall;
    m.dxGrid = QStringLiteral("FN42");
    m.report = QStringLiteral("-15");
    m.deCall = QStringLiteral("W9XYZ");
    m.deGrid = QStringLiteral("EN61");
    return StationEncoder::encode(m);
}

} // namespace

class TestStationClients : public QObject
{
    Q_OBJECT
private slots:
    void shortNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("second rig") << "WSJT-X - Rig2" << "Rig2";
        QTest::newRow("first rig") << "WSJT-X" << "WSJT-X";
        QTest::newRow("JTDX") << "JTDX" << "JTDX";
        QTest::newRow("rig name empty") << "WSJT-X - " << "WSJT-X - ";
    }
    void shortNames()
    {
        QFETCH(QString, id);
        QTEST(StationInterface::shortName(id), "name");
    }

    // A program is known from its first message to its Close; the Id and the
    // computer tell programs apart.
    void programsKnown_data()
    {
        QTest::addColumn<QList<QByteArray>>("datagrams");
        QTest::addColumn<QStringList>("senders");
        QTest::addColumn<QStringList>("known");
        const QString &here = kHere;
        const QString &there = kThere;
        QTest::newRow("one program, every kind of message")
            << QList<QByteArray>{heartbeat(kRig1), status(kRig1, 14'074'000, "K1ABC"), decode(kRig1, "CQ K1ABC FN42")}
            << QStringList{kHere, kHere, kHere} << QStringList{kRig1 + '@' + here};
        QTest::newRow("a decode before any heartbeat")
            << QList<QByteArray>{decode(kRig2, "CQ K1ABC FN42")} << QStringList{kHere}
            << QStringList{kRig2 + '@' + here};
        QTest::newRow("two rigs") << QList<QByteArray>{heartbeat(kRig1), heartbeat(kRig2), heartbeat(kRig1)}
                                  << QStringList{kHere, kHere, kHere}
                                  << QStringList{kRig1 + '@' + here, kRig2 + '@' + here};
        QTest::newRow("one Id on two computers")
            << QList<QByteArray>{heartbeat(kRig1), heartbeat(kRig1)} << QStringList{kThere, kHere}
            << QStringList{kRig1 + '@' + there, kRig1 + '@' + here};
        QTest::newRow("Close forgets its program")
            << QList<QByteArray>{heartbeat(kRig1), heartbeat(kRig2), closing(kRig2)}
            << QStringList{kHere, kHere, kHere} << QStringList{kRig1 + '@' + here};
        QTest::newRow("Close from the other computer")
            << QList<QByteArray>{heartbeat(kRig1), heartbeat(kRig1), closing(kRig1)}
            << QStringList{kHere, kThere, kThere} << QStringList{kRig1 + '@' + here};
        QTest::newRow("Close of a program never heard")
            << QList<QByteArray>{heartbeat(kRig1), closing(kRig2)} << QStringList{kHere, kHere}
            << QStringList{kRig1 + '@' + here};
        QTest::newRow("link texts are no program")
            << QList<QByteArray>{QByteArray("TAVLink,4,X,73")} << QStringList{kHere} << QStringList{};
    }
    void programsKnown()
    {
        QFETCH(QList<QByteArray>, datagrams);
        QFETCH(QStringList, senders);
        Station s;
        for (qsizetype i = 0; i < datagrams.size(); ++i)
            s.feed(datagrams[i], QHostAddress(senders[i]));
        QTEST(s.clients(), "known");
    }

    // Status and decodes of two radios interleaved: each decode carries the
    // band and mode of its own program; the band, frequency and DX call shown
    // are those of the latest Status.
    void interleavedRadios()
    {
        Station s;
        s.feed(heartbeat(kRig1));
        s.feed(status(kRig1, 14'074'000, "K1ABC"));
        s.feed(decode(kRig1, "CQ W9ABC EN52"));
        s.feed(heartbeat(kRig2));
        s.feed(status(kRig2, 7'047'500, "JA1AAA", "FT4"));
        s.feed(decode(kRig1, "CQ ZL2AA RF70"));
        s.feed(decode(kRig2, "CQ VK5AB QF02"));

        QCOMPARE(s.decodes.size(), 3);
        const auto judged = [](const ReceivedDecode &d) { return d.band + u' ' + d.mode + u' ' + d.client; };
        // Alone, the first program is named by nobody.
        QCOMPARE(judged(s.decodes[0]), QStringLiteral("20 FT8 "));
        QCOMPARE(judged(s.decodes[1]), QStringLiteral("20 FT8 WSJT-X"));
        QCOMPARE(judged(s.decodes[2]), QStringLiteral("40 FT4 Rig2"));

        const StationState &st = s.station.state();
        QCOMPARE(st.bandbox, QStringLiteral("40"));
        QCOMPARE(st.modebox, QStringLiteral("FT4"));
        QCOMPARE(st.udpfrequency, 7.0475);
        QCOMPARE(st.udpmode, QStringLiteral("MFSK"));
        // Rig 1's decode did not take the DX call from rig 2's.
        QCOMPARE(st.currentcall, QStringLiteral("VK5AB"));
        // Outside a message: what is shown.
        QCOMPARE(s.station.senderBand(), QStringLiteral("40"));
    }

    // Two radios on two bands send Status all the time. The band shown moves
    // only when a radio's own band or mode changes; a routine Status from the
    // other radio (a new DX call, the same dial) leaves it, so the reactions
    // to a new band (clearing the band activity…) do not run at every Status.
    void routineStatusOfTheOtherRadioKeepsTheBandShown()
    {
        Station s;
        int bandChanges = 0;
        QObject::connect(&s.station, &StationInterface::bandChanged, [&] { ++bandChanges; });
        s.feed(status(kRig1, 14'074'000, "K1ABC"));
        s.feed(status(kRig2, 7'047'500, "JA1AAA", "FT4"));
        QCOMPARE(s.station.state().bandbox, QStringLiteral("40"));
        for (int i = 0; i < 5; ++i) {
            s.feed(status(kRig1, 14'074'000, i % 2 ? "W9ABC" : "K1ABC"));
            s.feed(status(kRig2, 7'047'500, "JA1AAA", "FT4"));
        }
        const StationState &st = s.station.state();
        QCOMPARE(st.bandbox, QStringLiteral("40"));
        QCOMPARE(st.modebox, QStringLiteral("FT4"));
        QCOMPARE(st.udpfrequency, 7.0475);
        QCOMPARE(bandChanges, 2); // 20 m, then 40 m: nothing after
        s.feed(decode(kRig1, "CQ ZL2AA RF70"));
        QCOMPARE(s.decodes.last().band, QStringLiteral("20"));

        s.feed(status(kRig1, 21'074'000, "K1ABC")); // rig 1 goes to 15 m
        QCOMPARE(st.bandbox, QStringLiteral("15"));
        QCOMPARE(st.modebox, QStringLiteral("FT8"));
        s.feed(status(kRig2, 7'047'500, "JA1AAA", "FT4"));
        QCOMPARE(st.bandbox, QStringLiteral("15"));
    }

    // The program shown closes: the band, mode and frequency shown go back to
    // the other radio's; its Status is not needed again for that.
    void theOtherRadioIsShownAfterAClose()
    {
        Station s;
        s.feed(status(kRig1, 14'074'000, "K1ABC"));
        s.feed(status(kRig2, 7'047'500, "JA1AAA", "FT4"));
        s.feed(closing(kRig2));
        const StationState &st = s.station.state();
        QCOMPARE(st.bandbox, QStringLiteral("20"));
        QCOMPARE(st.modebox, QStringLiteral("FT8"));
        QCOMPARE(st.udpfrequency, 14.074);
        s.feed(decode(kRig1, "CQ ZL2AA RF70"));
        QCOMPARE(s.decodes.last().band, QStringLiteral("20"));
        QCOMPARE(s.decodes.last().client, QString());
        // The last one closing leaves the band shown as it was.
        s.feed(closing(kRig1));
        QCOMPARE(s.station.clientCount(), 0);
        QCOMPARE(st.bandbox, QStringLiteral("20"));
    }

    // The working call is set when the Status's mode is the mode its own
    // program was in, not the other radio's.
    void workingCallByItsOwnMode()
    {
        Station s;
        s.feed(status(kRig1, 14'074'000, "", "JT65"));
        s.feed(status(kRig2, 7'074'000, "", "FT8"));
        s.feed(status(kRig1, 14'076'000, "K1ABC", "JT65"));
        QCOMPARE(s.station.state().workingcall, QStringLiteral("K1ABC"));
    }
};
TAV_TEST(TestStationClients)
#include "TestStationClients.moc"
