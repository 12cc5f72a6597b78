/*
 * Tests the debug console in two parts: the filter that decides by tick boxes which kinds of line
 * are shown and under which id, and the console that formats lines and follows debug mode. Lines
 * enter through the sink or the console, pass the filter, and leave as the lineAdded signal, which
 * the fixture collects. The debug flag in the settings is the shared switch: the console writes
 * it, reacts to it, and through it decides whether the sink wants lines at all. The last two tests
 * cover how the boxes of a group tick and clear each other.
 */
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "debug/DebugConsole.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using B = DebugFilter::Box;

// The order of the members matters: settings takes dialogs, sink takes clock, and console takes
// all of sink, settings and clock, so each must be declared after what it is built from.
struct ConsoleFixture
{
    ManualClock clock; // 09:05:00
    ScriptedDialogs dialogs;
    Settings settings{dialogs};
    DebugSink sink{clock};
    DebugConsole console{sink, settings, clock};
    QStringList shown;

    ConsoleFixture()
    {
        // Defaults come first, since loading them afterwards could overwrite the debug flag set in
        // the next line.
        settings.setdefaults();
        settings.setFlag(u"Station", u"Debug", true);
        // The lambda holds this, so the fixture must stay where it was built.
        QObject::connect(&console, &DebugConsole::lineAdded, [this](const QString &l) { shown << l; });
    }
};
} // namespace

class TestDebugConsole : public QObject
{
    Q_OBJECT
private slots:
    // Which box lets which kind through, and the id it is shown under.
    void filterRule_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("id"); // empty: not shown

        QTest::newRow("0 all") << QList<int>{B::LinkAll} << 0 << "Other" << "0 UDP in";
        // For kind 0 the sender's name chooses the box: the Link box lets TAVLink through, but not
        // another program's name.
        QTest::newRow("0 own sender") << QList<int>{B::Link} << 0 << "TAVLink" << "0 UDP in";
        QTest::newRow("0 other sender") << QList<int>{B::Link} << 0 << "VOZErurove" << "";
        QTest::newRow("0 radio") << QList<int>{B::Radio} << 0 << "TAVRadio" << "0 UDP in";
        QTest::newRow("1 all") << QList<int>{B::WsjtAll} << 1 << "WSJT-X 2" << "1 WSJT-X 2";
        // The number at the end of the source selects the type box, here Type2.
        QTest::newRow("1 type box by type") << QList<int>{B::Type2} << 1 << "WSJT-X 2" << "1 WSJT-X 2";
        QTest::newRow("1 bare type") << QList<int>{B::Type12} << 1 << "12" << "1 12";
        QTest::newRow("1 other type") << QList<int>{B::Type2} << 1 << "JTDX 5" << "";
        // 99 has no box of its own, so "Others" decides.
        QTest::newRow("1 others") << QList<int>{B::Others} << 1 << "JTDX 99" << "1 JTDX 99";
        QTest::newRow("4 only all") << QList<int>{B::Type0} << 4 << "WSJT-X 4" << "";
        QTest::newRow("5 search results") << QList<int>{B::SearchResults} << 5 << "Log" << "5 Log";
        QTest::newRow("6 all") << QList<int>{B::WsjtAll} << 6 << "Server" << "6 Server";
        // The row ticks only "All", but the click below ticks the type boxes with it, Type7
        // included.
        QTest::newRow("7 needs type 7") << QList<int>{B::WsjtAll} << 7 << "x" << "7 x";
        QTest::newRow("8 decoded type 1") << QList<int>{B::DecodedType1} << 8 << "x" << "8 x";
        // For kind 9 the source is a port number, compared with the three ports handed to idFor.
        // The Link box therefore passes 7373 but not 8673.
        QTest::newRow("9 link port") << QList<int>{B::Link} << 9 << "7373" << "9 UDP out";
        QTest::newRow("9 cluster port, link box") << QList<int>{B::Link} << 9 << "8673" << "";
        QTest::newRow("9 radio port") << QList<int>{B::Radio} << 9 << "8888" << "9 UDP out";
        // Kind 10 needs two ticks, "Hex" and the type box; either one alone shows nothing.
        QTest::newRow("10 hex alone") << QList<int>{B::Hex} << 10 << "WSJT-X 1" << "";
        QTest::newRow("10 hex and type") << QList<int>{B::Hex, B::Type1} << 10 << "WSJT-X 1" << "10 WSJT-X 1";
        QTest::newRow("10 type without hex") << QList<int>{B::WsjtAll} << 10 << "WSJT-X 1" << "";
        QTest::newRow("12 tcp") << QList<int>{B::Tcp} << 12 << "x" << "12 x";
        QTest::newRow("14 sig") << QList<int>{B::Sig} << 14 << "SIG detect" << "14 SIG detect";
        QTest::newRow("15 dx call") << QList<int>{B::Type15} << 15 << "UDP DX call" << "15 UDP DX call";
        QTest::newRow("15 not the DX call box") << QList<int>{B::DxCall} << 15 << "UDP DX call" << "";
        QTest::newRow("20 cluster") << QList<int>{B::Cluster} << 20 << "UDP out" << "20 UDP out";
        // Passes with no box ticked.
        QTest::newRow("21 always") << QList<int>{} << 21 << "Load" << "21 Load";
        QTest::newRow("73 udp log") << QList<int>{B::UdpLog} << 73 << "UDP Log" << "73 UDP Log";
        QTest::newRow("76 wsjt log") << QList<int>{B::UdpWsjtLog} << 76 << "Log" << "76 Log";
        // This kind has no box that lets it through, so even both "All" boxes do not help.
        QTest::newRow("2 never") << QList<int>{B::WsjtAll, B::LinkAll} << 2 << "x" << "";
        QTest::newRow("13 never") << QList<int>{B::WsjtAll, B::LinkAll} << 13 << "x" << "";
        QTest::newRow("77 never") << QList<int>{B::UdpWsjtLog} << 77 << "x" << "";
    }
    void filterRule()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(int, kind);
        QFETCH(QString, source);
        QFETCH(QString, id);
        DebugFilter filter;
        // click applies the group rules as a user's tick would, so ticking "All" also ticks its
        // members.
        for (int b : ticked)
            filter.click(B(b), true);
        const auto got = filter.idFor(DebugKind(kind), source, {"7373", "8673", "8888"});
        // No value means the line is filtered out, which the table writes as an empty id.
        QCOMPARE(got.value_or(QString()), id);
    }

    void linesAreFormattedAndCutAtTheFirstBreak()
    {
        ConsoleFixture f;
        f.console.filter.set(B::WsjtAll, true);
        f.sink.Debugdisplay(DebugKind::Socket, QStringLiteral("Server"), QStringLiteral("first\r\nsecond"));
        f.console.showdebugline(QStringLiteral("A very long id indeed"), QStringLiteral("one\ntwo"));
        // The id is padded or cut to 12 characters before the colon: "6 Server" gets four blanks,
        // and the long id ends after "A very long ". The text stops at the first CR or LF.
        QCOMPARE(f.shown, (QStringList{"6 Server    : 09:05:00 first", "A very long : 09:05:00 one"}));
    }

    void debugModeOffShowsNothingButTheMemoStillTakesLines()
    {
        ConsoleFixture f;
        f.console.filter.click(B::WsjtAll, true);
        f.console.setDebugMode(false);
        // Switching the mode on the console also writes the settings flag.
        QVERIFY(!f.settings.flag(u"Station", u"Debug"));
        // This kind passes the filter without any tick, so only debug mode can be what holds it
        // back.
        f.sink.Debugdisplay(DebugKind::Always, QStringLiteral("Load"), QStringLiteral("x"));
        f.console.Debugdisplay(DebugKind::StationSummary, QStringLiteral("WSJT-X 1"), QStringLiteral("x"));
        f.console.showdebugline(QStringLiteral("id"), QStringLiteral("x"));
        QVERIFY(f.shown.isEmpty());
        // The memo call takes the text whole, with no id, time or filter, and regardless of debug
        // mode.
        f.console.Addtomemo(QStringLiteral("kept as it is\twith a tab"));
        QCOMPARE(f.shown, QStringList{"kept as it is\twith a tab"});
        // Lines offered through the console go through the engine's sink.
        QCOMPARE(f.sink.textsOfKind(DebugKind::StationSummary), QStringList{"x"});
    }

    // The program keeps no old lines: producers make lines only while debug
    // mode is on, however it is switched (the window, the settings, a load).
    void linesAreMadeOnlyWhileDebugModeIsOn()
    {
        ConsoleFixture f;
        // With no recent lines kept, the console is the only taker left, so wanted() follows debug
        // mode alone.
        f.sink.setKeepRecent(false);
        f.console.filter.set(B::WsjtAll, true);
        QVERIFY(f.sink.wanted());
        // Changed in the settings and not through the console, which must notice it all the same.
        f.settings.setFlag(u"Station", u"Debug", false);
        QVERIFY(!f.sink.wanted());
        f.sink.Debugdisplay(DebugKind::Socket, QStringLiteral("Server"), QStringLiteral("dropped"));
        QVERIFY(f.shown.isEmpty());
        QVERIFY(f.sink.recent().empty());
        f.console.setDebugMode(true);
        QVERIFY(f.sink.wanted());
        f.sink.Debugdisplay(DebugKind::Socket, QStringLiteral("Server"), QStringLiteral("shown"));
        QCOMPARE(f.shown, QStringList{"6 Server    : 09:05:00 shown"});
        // The line reached the console but was not stored.
        QVERIFY(f.sink.recent().empty());
    }

    void linkGroupRules()
    {
        DebugFilter f;
        f.click(B::LinkAll, true);
        for (B b : {B::Cluster, B::Link, B::Radio, B::Tcp})
            QVERIFY(f.ticked(b));
        QVERIFY(!f.ticked(B::LinkNone));
        // One sender off clears "All", while the others still ticked keep "None" clear.
        f.click(B::Link, false);
        QVERIFY(!f.ticked(B::LinkAll) && !f.ticked(B::LinkNone));
        f.click(B::LinkNone, true);
        for (B b : {B::Cluster, B::Link, B::Radio, B::Tcp, B::LinkAll})
            QVERIFY(!f.ticked(b));
        // Ticked one by one, the three senders turn "All" on only with the third.
        f.click(B::Cluster, true);
        f.click(B::Link, true);
        QVERIFY(!f.ticked(B::LinkAll) && !f.ticked(B::LinkNone));
        f.click(B::Radio, true);
        QVERIFY(f.ticked(B::LinkAll));
        // "TCP" is no sender: it does not count for "All" or "None".
        QVERIFY(!f.ticked(B::Tcp));
    }

    void wsjtGroupRules()
    {
        DebugFilter f;
        f.click(B::WsjtAll, true);
        QVERIFY(f.ticked(B::Type0) && f.ticked(B::Type12) && f.ticked(B::Others) && !f.ticked(B::WsjtNone));
        QVERIFY(!f.ticked(B::Hex)); // "Hex" is a display option, not a type
        // One type off leaves the group between "All" and "None", so both are clear.
        f.click(B::Type7, false);
        QVERIFY(!f.ticked(B::WsjtAll) && !f.ticked(B::WsjtNone));
        f.click(B::WsjtNone, true);
        QVERIFY(!f.ticked(B::Type0) && !f.ticked(B::Others) && !f.ticked(B::WsjtAll));
        f.click(B::Type3, true);
        QVERIFY(!f.ticked(B::WsjtNone));
        // Clearing the last ticked type brings "None" back by itself.
        f.click(B::Type3, false);
        QVERIFY(f.ticked(B::WsjtNone));
    }
};

TAV_TEST(TestDebugConsole)
#include "TestDebugConsole.moc"
