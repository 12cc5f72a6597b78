/*
 * Builds rows of the activity, calls heard and grids heard tables from short texts and checks the
 * colour, the reason and the wording that activitycolours gives back. Most tests take one path: a
 * BandFixture supplies settings, ActivityPalette::fromSettings makes a palette of them, and a cell
 * function judges one column of a row against an ActivityContext. A setting therefore has to be
 * changed before the palette is made. Many data rows let several rules hold at once, so they also
 * fix which rule wins. The tests share constants and helpers, but no state that changes.
 */
#include "BandFixture.h"
#include "TestRegistry.h"

#include "bandactivity/ActivityColours.h"
#include "bandactivity/BandActivity.h"
#include "support/Colours.h"

#include <QSet>
#include <QTest>

namespace {
using R = ColourReason;

// The colour a "[Section] Key" setting holds; silver for a fixed colour.
QColor settingColour(const Settings &settings, const QString &name)
{
    // Returned before the split below, which needs a closing bracket to work from.
    if (name.isEmpty())
        return QColor(Qt::lightGray);
    // In "[Colours] CQ call" the bracket is at 8, so the section is the 7 characters from 1, and
    // the key starts at 10, past the bracket and the blank.
    const int close = name.indexOf(u']');
    return colours::toQColor(settings.integer(name.mid(1, close - 1), name.mid(close + 2)));
}

// A row as "column=text;..." with the names below; the other cells empty.
QStringList cells(const QString &text, int count, const QHash<QString, int> &names)
{
    QStringList row(count);
    // Empty parts are skipped, so an empty text gives a row of empty cells; kept, its one nameless
    // part would end in the qFatal below.
    for (const QString &pair : text.split(u';', Qt::SkipEmptyParts)) {
        const QString name = pair.section(u'=', 0, 0);
        // A misspelt column ends the whole run here. Passed over, it would leave its cell empty
        // and the case would judge a different row than it names.
        if (!names.contains(name))
            qFatal("no column %s", qPrintable(name));
        // Takes all that follows the first equals sign, blanks included, so "db= -3" fills the
        // cell with the padded text that the activity table holds.
        row[names[name]] = pair.section(u'=', 1);
    }
    return row;
}

// Serves both to fill a row and, through value(), to pick the column to judge. value() gives 0 for
// a missing name, so a column named by a case must be a key here; utc is not, and is handled where
// it is looked up.
const QHash<QString, int> kActivityColumns = {
    {"db", actcols::db},     {"message", actcols::message}, {"to", actcols::to},     {"from", actcols::from},
    {"grid", actcols::grid}, {"c", actcols::c},             {"band", actcols::band}, {"mode", actcols::mode},
    {"g", actcols::g},       {"px", actcols::px}};
// The heard tables number their columns on their own, so "db" or "min" must be looked up in the
// names of the table the row belongs to.
const QHash<QString, int> kCallColumns = {
    {"call", callcols::call}, {"min", callcols::min}, {"db", callcols::db}, {"c", callcols::c},
    {"wkd", callcols::wkd},   {"px", callcols::px},   {"bnd", callcols::bnd}};
const QHash<QString, int> kGridColumns = {
    {"grid", gridcols::grid}, {"min", gridcols::min}, {"db", gridcols::db}, {"state", gridcols::state}};

// The station Q7ABC works K1ABC, looks out for VK5ABC and grid FN42, last
// heard W1AW in FN31, and hears nobody answer ZL2AA.
ActivityContext context(const QString &flags)
{
    // The calls in the data are chosen against these values. A case that must not meet one of
    // these rules uses other calls, such as Q7XYZ and W9ABC.
    ActivityContext c;
    c.mycall = "Q7ABC";
    c.workingcall = "K1ABC";
    c.alertgrid = "FN42";
    c.lastheardcall = "W1AW";
    c.lastheardgrid = "FN31";
    // Fixed answers stand in for the lists, so a case depends on no file and on no earlier decode.
    c.isAlertCall = [](const QString &call) { return call == u"VK5ABC"; };
    c.isNotHeard = [](const QString &call) { return call == u"ZL2AA"; };
    // Each flag is searched for in the text, so one text can hold several. Colouring by mode is on
    // unless "nomode" is given; the other two are off unless named.
    c.byCell = flags.contains(u"bycell");
    c.byMode = !flags.contains(u"nomode");
    c.highlighted = flags.contains(u"found");
    return c;
}
} // namespace

// Every colour of the band activity window comes with the reason of the
// rule that chose it, and its text stands out on it.
class TestActivityColours : public QObject
{
    Q_OBJECT
private slots:
    // Each kind of row: the reason its cell is coloured and the setting the
    // colour is read from.
    void reasonOfEachKindOfRow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("setting");
        // Takes the reason as the enum and casts it in one place, so a misspelt reason does not
        // compile although the column is an int.
        const auto add = [](const char *name, const char *table, const char *row, const char *flags,
                            const char *column, R reason, const char *setting) {
            QTest::newRow(name) << table << row << flags << column << int(reason) << setting;
        };
        add("nothing new", "activity", "message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC", "", "from", R::none,
            "[Colours] Band activity");
        // The same row as above, judged in another column: To has a plain colour of its own, so
        // "nothing new" looks different there.
        add("nothing new, To column", "activity", "message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC", "", "to",
            R::toColumn, "[Colours] UDP colw");
        // Shares its setting with R::none, so only the reason tells a separator from a row with
        // nothing new.
        add("separator", "activity", "message=----;to=----;from=-- 20M -", "", "from", R::separator,
            "[Colours] Band activity");
        // The row also has c=N, so a search hit must win over the new call colour. The empty
        // setting stands for a fixed colour.
        add("found by a search", "activity", "message=CQ W9ABC EN61;to=CQ;from=W9ABC;c=N", "found", "from",
            R::found, "");
        add("the call being worked calls another", "activity", "message=W1AW K1ABC -10;to=W1AW;from=K1ABC", "",
            "from", R::workingCall, "[Colours] UDP tyingtoworkcall");
        // Two rules hold here, as the sender is the call being worked and the message is for
        // Q7ABC. Being called wins.
        add("the call being worked calls you", "activity", "message=Q7ABC K1ABC -10;to=Q7ABC;from=K1ABC", "",
            "from", R::callsYou, "[Colours] UDP My call");
        // The row is a CQ with c=N as well; the alert comes before both.
        add("an alert call sends", "activity", "message=CQ VK5ABC QF02;to=CQ;from=VK5ABC;c=N", "", "from",
            R::alertCall, "[Colours] UDP Alert call");
        add("own call sends", "activity", "message=K1XYZ Q7ABC -10;to=K1XYZ;from=Q7ABC", "", "from", R::myCall,
            "[Colours] UDP My call");
        // In the grid column the new grid wins over c=N, which would colour the other cells of the
        // line.
        add("new grid", "activity", "message=CQ W9ABC EN61;to=CQ;from=W9ABC;g=G;c=N", "", "grid", R::newGrid,
            "[Colours] UDP new grid");
        add("new grid on band", "activity", "message=Q7XYZ W9ABC EN61;to=Q7XYZ;from=W9ABC;g=B", "", "grid",
            R::newGridOnBand, "[Colours] New grid on band");
        // With px=P and c=N both set, the sender's cell reports the prefix, not the call.
        add("new prefix", "activity", "message=CQ ZD7AB IH74;to=CQ;from=ZD7AB;px=P;c=N", "", "from", R::newPx,
            "[Colours] New px");
        add("new prefix on band", "activity", "message=CQ ZD7AB IH74;to=CQ;from=ZD7AB;px=B", "", "from",
            R::newPxOnBand, "[Colours] New PX on band");
        // All three flags are set, and the new call wins over band and mode. It is judged in the
        // utc cell, which shows that without "bycell" the rule colours the line and not just the
        // sender.
        add("new call", "activity", "message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC;c=N;band=B;mode=M", "", "utc",
            R::newCall, "[Colours] UDP new call");
        // The next step down: without c=N the band flag wins over the mode flag.
        add("new call on band", "activity", "message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC;band=B;mode=M", "",
            "message", R::newBand, "[Colours] UDP new band");
        add("new call in mode", "activity", "message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC;mode=M", "", "from",
            R::newMode, "[Colours] UDP new mode");
        // The same row as the case before. With colouring by mode off, mode=M counts for nothing
        // and the plain colour is left.
        add("new in mode, not coloured by mode", "activity", "message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC;mode=M",
            "nomode", "from", R::none, "[Colours] Band activity");
        add("calls you", "activity", "message=Q7ABC W9ABC EN61;to=Q7ABC;from=W9ABC", "", "from", R::callsYou,
            "[Colours] UDP My call");
        // For the next three cases the rule looks at the station called, so the To cell is the one
        // judged.
        add("calls an alert call", "activity", "message=VK5ABC W9ABC EN61;to=VK5ABC;from=W9ABC", "", "to",
            R::callsAlertCall, "[Colours] UDP Alert call");
        add("calls the call being worked", "activity", "message=K1ABC W9ABC EN61;to=K1ABC;from=W9ABC", "", "to",
            R::callsWorkingCall, "[Colours] UDP tyingtoworkcall");
        add("calls a station not heard", "activity", "message=ZL2AA W9ABC EN61;to=ZL2AA;from=W9ABC", "", "to",
            R::callsNotHeard, "[Colours] Not heard call");
        // No flag is set, as a new call would take the message cell before the CQ does.
        add("calls CQ", "activity", "message=CQ W9ABC EN61;to=CQ;from=W9ABC", "", "message", R::cqMessage,
            "[Colours] UDP cq call");
        // The To cell reports the CQ even though c=N is set. This reason colours the text and not
        // the background, which is why the check below treats it apart.
        add("CQ in the To column", "activity", "message=CQ W9ABC EN61;to=CQ;from=W9ABC;c=N", "", "to", R::cqCall,
            "[Colours] CQ call");
        // By cell, the new call no longer spreads along the line, so the grid cell stays plain.
        // Compare "new call" above, where the utc cell takes the colour.
        add("by cell, a rule of another column", "activity", "message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC;c=N",
            "bycell", "grid", R::none, "[Colours] Band activity");
        // The dB cell goes by the signal alone and ignores c=N.
        add("strong signal", "activity", "db= -3;message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC;c=N", "", "db",
            R::db5, "[Colours] UDP dB threshold 5");
        add("weakest signal", "activity", "db=-24;message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC", "", "db",
            R::dbBelow, "[Colours] UDP dB threshold 25");

        add("heard call, new", "calls", "call=W9ABC;wkd=N", "", "call", R::newCall, "[Colours] UDP new call");
        // Both the alert and wkd=N hold; the alert wins here as it does in the activity table.
        add("heard call, alert", "calls", "call=VK5ABC;wkd=N", "", "call", R::alertCall, "[Colours] UDP Alert call");
        // W1AW is the last heard call of the context. The colour is fixed, hence no setting.
        add("heard call, heard last", "calls", "call=W1AW", "", "call", R::lastHeard, "");
        // Age is judged in the min cell: 7 minutes is cold, and 30 in the next case is already
        // stale.
        add("heard call, 7 minutes ago", "calls", "call=W9ABC;min=7", "", "min", R::cold,
            "[Call delay] cold colour");
        add("heard call, half an hour ago", "calls", "call=W9ABC;min=30", "", "min", R::stale,
            "[Call delay] delete colour");
        // Borrows the colour of a dB level, so the setting's name does not hint at the trend.
        add("heard call, weaker", "calls", "call=W9ABC;c=-", "", "c", R::weaker, "[Colours] UDP dB threshold 20");
        // FN42 is the alert grid of the context and wins over state=N. Alert grids and alert calls
        // share one colour setting.
        add("heard grid, alert", "grids", "grid=FN42;state=N", "", "grid", R::alertGrid, "[Colours] UDP Alert call");
        add("heard grid, new", "grids", "grid=EN61;state=N", "", "grid", R::newGrid, "[Colours] UDP new grid");
    }
    void reasonOfEachKindOfRow()
    {
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(QString, flags);
        QFETCH(QString, column);
        QFETCH(int, reason);
        QFETCH(QString, setting);
        BandFixture f;
        const ActivityPalette p = ActivityPalette::fromSettings(f.engine.settings);
        const ActivityContext ctx = context(flags);
        CellStyle style;
        if (table == u"activity") {
            // utc has no entry in the names, and value() would give 0 for it whatever its real
            // number is.
            const int col = column == u"utc" ? int(actcols::utc) : kActivityColumns.value(column);
            style = activitycolours::activityCell(cells(row, actcols::count, kActivityColumns), col, p, ctx);
        } else if (table == u"calls") {
            style = activitycolours::callsHeardCell(cells(row, callcols::count, kCallColumns),
                                                    kCallColumns.value(column), p, ctx);
        } else {
            style = activitycolours::gridsHeardCell(cells(row, gridcols::count, kGridColumns),
                                                    kGridColumns.value(column), p, ctx);
        }
        // Compared by itself, as the colour cannot tell all rules apart: callsYou and myCall both
        // read "UDP My call".
        QCOMPARE(int(style.reason), reason);
        QCOMPARE(activitycolours::settingName(style.reason), setting);
        // The cell is drawn in the colour of the setting the reason names: CQ in its text.
        QCOMPARE(style.reason == R::cqCall ? style.text : style.brush, settingColour(f.engine.settings, setting));
    }

    // Every reason a rule can give is in the colour key, in the colour of
    // its setting, worded as the tooltips word it.
    void colourKeyListsEveryColour()
    {
        BandFixture f;
        // Changed before the palette is made, so the key has to show a colour that was set and not
        // one built in.
        f.engine.settings.setInteger(u"Colours", u"UDP new call", 0x123456);
        const ActivityPalette p = ActivityPalette::fromSettings(f.engine.settings);
        const QList<ColourKeyEntry> key = activitycolours::colourKey(p);
        QSet<int> listed;
        for (const ColourKeyEntry &e : key) {
            // A reason listed twice fails here; the loop after this one finds those left out.
            // Together they hold the key to one entry a reason.
            QVERIFY2(!listed.contains(int(e.reason)), qPrintable(e.meaning));
            listed.insert(int(e.reason));
            QCOMPARE(e.meaning, activitycolours::meaning(e.reason, p));
            QCOMPARE(e.setting, activitycolours::settingName(e.reason));
            if (e.reason == R::cqCall) // the colour of its text
                QCOMPARE(e.style.text, settingColour(f.engine.settings, e.setting));
            else
                QCOMPARE(e.style.brush, settingColour(f.engine.settings, e.setting));
            QVERIFY(!e.group.isEmpty() && !e.sample.isEmpty());
        }
        // Walks the reasons by number, so a reason added to the enum and counted in kColourReasons
        // fails until the key lists it. Separators are exempt.
        for (int r = 0; r < kColourReasons; ++r)
            if (R(r) != R::separator)
                QVERIFY2(listed.contains(r), qPrintable(activitycolours::meaning(R(r), p)));
        // Needs no test against end(): the loop above has already left the test if newCall was not
        // listed.
        const auto newCall = std::find_if(key.begin(), key.end(),
                                          [](const ColourKeyEntry &e) { return e.reason == R::newCall; });
        QCOMPARE(newCall->style.brush, colours::toQColor(0x123456));
        QCOMPARE(newCall->setting, QStringLiteral("[Colours] UDP new call"));
    }

    // The dB levels and ages are worded with the levels set now.
    void meaningsNameTheLevels_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("meaning");
        // The levels in these texts are those set in the test body: levels[0] is 3, levels[4] is
        // -18, "most recent" is 1 and "faded" is 15.
        QTest::newRow("first level") << int(R::db0) << "Very strong: 3 dB or more";
        QTest::newRow("below the last") << int(R::dbBelow) << "Very weak: below -18 dB";
        QTest::newRow("most recent") << int(R::mostRecent) << "Heard up to 1 min ago";
        QTest::newRow("older than faded") << int(R::stale) << "Not heard for over 15 min";
    }
    void meaningsNameTheLevels()
    {
        QFETCH(int, reason);
        BandFixture f;
        f.engine.settings.setInteger(u"Call delay", u"most recent", 1);
        f.engine.settings.setInteger(u"Call delay", u"faded", 15);
        // Not const, because the ages come in through the settings while the dB levels are written
        // straight into the palette.
        ActivityPalette p = ActivityPalette::fromSettings(f.engine.settings);
        p.levels[0] = 3;
        p.levels[4] = -18;
        QTEST(activitycolours::meaning(R(reason), p), "meaning");
    }

    // A row's tooltip: the hovered cell's reason first, each reason once,
    // the plain colours only when nothing else holds.
    void rowReasons_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("hovered");
        QTest::addColumn<QString>("tooltip");
        // The hovered cell gives "New call". The columns then follow from left to right: utc
        // repeats it and is dropped, db adds its level and to adds the CQ.
        QTest::newRow("new call, by line, on its call")
            << "db=-12;message=CQ W9ABC EN61;to=CQ;from=W9ABC;c=N" << "" << int(actcols::from)
            << "New call\nMight work: -15 dB or more\nCQ (CQ font colour)";
        // The same row hovered on db: its level moves to the front and the rest keep their order.
        QTest::newRow("new call, by line, on its dB")
            << "db=-12;message=CQ W9ABC EN61;to=CQ;from=W9ABC;c=N" << "" << int(actcols::db)
            << "Might work: -15 dB or more\nNew call\nCQ (CQ font colour)";
        // By cell the hovered utc cell has only the plain colour, which is dropped as other
        // reasons hold. The list then runs db, to, from, grid.
        QTest::newRow("by cell, every rule of the row")
            << "db=-12;message=ZL2AA W9ABC -10;to=ZL2AA;from=W9ABC;c=N;g=B" << "bycell" << int(actcols::utc)
            << "Might work: -15 dB or more\nCalls a station you do not hear\nNew call\nNew grid on band";
        // The To cell and the others have different plain reasons, yet a single line is left.
        QTest::newRow("nothing new") << "message=Q7XYZ W9ABC -10;to=Q7XYZ;from=W9ABC" << "" << int(actcols::to)
                                     << "Nothing new";
        QTest::newRow("separator") << "message=----;to=----;from=-- 20M -" << "" << int(actcols::from) << "";
    }
    void rowReasons()
    {
        QFETCH(QString, row);
        QFETCH(QString, flags);
        QFETCH(int, hovered);
        // The fixture is a temporary that is gone after this statement, so the palette must not
        // refer back to its settings.
        const ActivityPalette p = ActivityPalette::fromSettings(BandFixture().engine.settings);
        const ActivityContext ctx = context(flags);
        const QStringList r = cells(row, actcols::count, kActivityColumns);
        const auto cell = [&](int column) { return activitycolours::activityCell(r, column, p, ctx); };
        // This order is the order of the tooltip's lines after the hovered cell.
        const QList<int> shown = {actcols::utc, actcols::db, actcols::message, actcols::to, actcols::from,
                                  actcols::grid};
        QTEST(activitycolours::explain(activitycolours::rowReasons(cell, shown, hovered), p), "tooltip");
    }

    // Black or white, whichever stands out more on the cell.
    void readableText_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        const QColor black(Qt::black), white(Qt::white);
        QTest::newRow("white") << QColor(Qt::white) << black;
        QTest::newRow("black") << QColor(Qt::black) << white;
        QTest::newRow("yellow") << QColor(255, 255, 0) << black;
        QTest::newRow("navy") << QColor(0, 0, 128) << white;
        QTest::newRow("blue") << QColor(0, 0, 255) << white;
        // A plain mean of the channels would not do: red has 85 and dark grey 100, yet red takes
        // black text and dark grey takes white.
        QTest::newRow("red") << QColor(255, 0, 0) << black;
        QTest::newRow("dark red") << QColor(139, 0, 0) << white;
        QTest::newRow("magenta") << QColor(255, 0, 255) << black;
        QTest::newRow("olive") << QColor(128, 128, 0) << black;
        QTest::newRow("dark green") << QColor(0, 100, 0) << white;
        // With the next row this brackets the change for greys: 128 takes black, 100 takes white.
        QTest::newRow("mid grey") << QColor(128, 128, 128) << black;
        QTest::newRow("dark grey") << QColor(100, 100, 100) << white;
        QTest::newRow("silver") << QColor(Qt::lightGray) << black;
    }
    void readableText()
    {
        QFETCH(QColor, background);
        QTEST(activitycolours::readableText(background), "text");
    }

    // Every dB level's cell, in the colours of a fresh settings file and in
    // dark ones, is written in the readable colour. The CQ font colour, which
    // the operator chose, is kept; so is the grid font colour (black as
    // installed) where it stands out on the cell.
    void cellTextIsReadable_data()
    {
        QTest::addColumn<QString>("snr");
        QTest::addColumn<int>("stored"); // 0x00BBGGRR of the level's colour, -1 as installed
        QTest::addColumn<bool>("gridTextKept");
        // The grid font is black as installed and so is this level's colour, so the grid text has
        // to give way.
        QTest::newRow("very weak, black as installed") << "-24" << -1 << false;
        QTest::newRow("very strong, as installed") << " 5" << -1 << true;
        // Blue is the high byte, so 0x800000 is blue 128, a navy on which black is not kept. In
        // the next row 0x00FFFF is red and green in full, a yellow on which it is.
        QTest::newRow("can work, navy") << "-8" << 0x800000 << false;
        QTest::newRow("can work, yellow") << "-8" << 0x00FFFF << true;
    }
    void cellTextIsReadable()
    {
        QFETCH(QString, snr);
        QFETCH(int, stored);
        QFETCH(bool, gridTextKept);
        BandFixture f;
        // Writes the colour of the level that -8 falls in, so a stored colour only makes sense in
        // a row with that signal.
        if (stored >= 0)
            f.engine.settings.setInteger(u"Colours", u"UDP dB threshold 10", stored);
        const ActivityPalette p = ActivityPalette::fromSettings(f.engine.settings);
        const ActivityContext ctx = context("");
        const QStringList row = cells("db=" + snr + ";message=CQ W9ABC EN61;to=CQ;from=W9ABC", actcols::count,
                                      kActivityColumns);
        const CellStyle db = activitycolours::activityCell(row, actcols::db, p, ctx);
        // Checked first, since readable text says nothing about a cell that has no colour.
        QVERIFY(db.brush.isValid());
        QCOMPARE(db.text, activitycolours::readableText(db.brush));
        // So it differs from the brush: black text on the black "very weak" is what it mends.
        QVERIFY(db.text != db.brush);
        QStringList heard(callcols::count);
        heard[callcols::db] = snr;
        const CellStyle heardDb = activitycolours::callsHeardCell(heard, callcols::db, p, ctx);
        QCOMPARE(heardDb.text, activitycolours::readableText(heardDb.brush));
        // The row is a CQ, so its To cell keeps the operator's font colour whatever the
        // background.
        QCOMPARE(activitycolours::activityCell(row, actcols::to, p, ctx).text, p.cqFont);
        QStringList grid(gridcols::count);
        grid[gridcols::db] = snr;
        const CellStyle gridDb = activitycolours::gridsHeardCell(grid, gridcols::db, p, ctx);
        QCOMPARE(gridDb.text, gridTextKept ? p.gridText : activitycolours::readableText(gridDb.brush));
        // Ties the column gridTextKept to black: with another installed grid font the expected
        // values above would no longer hold.
        QCOMPARE(p.gridText, QColor(Qt::black));
    }
};

// The class has Q_OBJECT in a source file, so the moc output has to be included after it.
TAV_TEST(TestActivityColours)
#include "TestActivityColours.moc"
