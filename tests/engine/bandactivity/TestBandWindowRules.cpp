/*
 * Checks the rules behind the band activity window: filter ticks, the alert call box, column
 * widths, file names, comma text files, cell colours and row search. The plain rules are called
 * directly with values from a data table. Tests that need decodes, a log or settings build a
 * BandFixture, feed it log entries and messages, and then read the engine's tables, settings and
 * recorded dialogs. Each test function makes its own fixture, so no rows or settings pass from one
 * data row to the next. Files are written to temporary folders and read back to compare their
 * bytes or rows.
 */
#include "BandFixture.h"
#include "TestRegistry.h"

#include "bandactivity/ActivityColours.h"
#include "bandactivity/ActivityFiles.h"
#include "bandactivity/ActivityRowSearch.h"
#include "bandactivity/AlertCallBox.h"
#include "bandactivity/BandRules.h"
#include "bandactivity/CaptureFile.h"
#include "bandactivity/FilterTicks.h"
#include "bandactivity/GridCsv.h"
#include "bandactivity/SafeFileName.h"
#include "support/Colours.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using filterticks::Box;

namespace {
// The ticked boxes in a fixed order: A(ll) E(xcept) C(Qs) G(rids) N(ew calls) M(ycall) T(o alert) P(x) D(B).
QString ticks(const filterticks::Boxes &b)
{
    // Expected strings in the tests must follow this order, not the order of the clicks: "+N +E"
    // is compared with "ECGMTP".
    QString out;
    const std::pair<Box, QChar> order[] = {{Box::All, u'A'},      {Box::ExceptCalls, u'E'}, {Box::CQs, u'C'},
                                           {Box::NewGrids, u'G'}, {Box::NewCalls, u'N'},    {Box::ToMycall, u'M'},
                                           {Box::ToAlertCall, u'T'}, {Box::NewPx, u'P'},    {Box::TodB, u'D'}};
    for (const auto &[box, letter] : order)
        if (filterticks::isTicked(b, box))
            out += letter;
    return out;
}

// The reverse of the letters used by ticks(). D has no case of its own and is reached through the
// default, as is an unlisted letter, so a new box needs a case here as well as an entry in
// ticks().
Box boxOf(QChar c)
{
    switch (c.unicode()) {
    case 'A': return Box::All;
    case 'E': return Box::ExceptCalls;
    case 'C': return Box::CQs;
    case 'G': return Box::NewGrids;
    case 'N': return Box::NewCalls;
    case 'M': return Box::ToMycall;
    case 'T': return Box::ToAlertCall;
    case 'P': return Box::NewPx;
    default: return Box::TodB;
    }
}

// The band activity window's file commands on the fixture's engine.
ActivityFiles filesOf(BandFixture &f)
{
    // The tests read their results from the same fixture afterwards: a loaded file must show up in
    // f.engine.band, and messages in the fixture's dialogs.
    return ActivityFiles({f.engine.settings, f.engine.clock, f.engine.dialogs, f.engine.debug, f.engine.band});
}
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row. As the class has Q_OBJECT and is
// defined in a .cpp file, the .moc file has to be included at the end.
class TestBandWindowRules : public QObject
{
    Q_OBJECT
private slots:
    // Clicks as "+C" (tick CQs) or "-A" (untick All), applied from the start state.
    void filterTickRules_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("error");
        // With no clicks the default Boxes value is compared as it stands, which fixes the start
        // state: only All is ticked.
        QTest::newRow("start") << "" << "A" << false;
        // Unticking All when it stands alone changes nothing and reports an error. Unticking the
        // last other box, as in "+C -C", gives no error, because All takes its place.
        QTest::newRow("unticking All alone is refused") << "-A" << "A" << true;
        QTest::newRow("another box unticks All") << "+C" << "C" << false;
        QTest::newRow("the last box unticked ticks All") << "+C -C" << "A" << false;
        QTest::newRow("All unticks the others") << "+C +G +D +A" << "A" << false;
        // N is ticked first and is missing from the result: Except calls replaces the earlier
        // ticks by its own set C, G, M, T, P.
        QTest::newRow("Except calls ticks its set") << "+N +E" << "ECGMTP" << false;
        // From E C G M T P, unticking P also takes away E, since the full set no longer stands,
        // and C G M T remain.
        QTest::newRow("another click unticks Except") << "+E -P" << "CGMT" << false;
        QTest::newRow("unticking Except keeps its set") << "+E -E" << "CGMTP" << false;
        // "+C" has already unticked All, so "-A" finds nothing to untick: C stays and no error is
        // raised.
        QTest::newRow("All unticked while others ticked") << "+C -A" << "C" << false;
    }
    void filterTickRules()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, ticked);
        QFETCH(bool, error);
        filterticks::Boxes boxes;
        bool sawError = false;
        for (const QString &click : clicks.split(u' ', Qt::SkipEmptyParts)) {
            // The second character of a click picks the box and the first gives the direction, "+"
            // for tick. Each click works on the boxes left by the one before, so the order of the
            // clicks matters.
            const filterticks::Outcome out = filterticks::click(boxes, boxOf(click[1]), click[0] == u'+');
            boxes = out.boxes;
            // Overwritten at each click, so the "error" column speaks of the last click only.
            sawError = out.mustTickOne;
        }
        QCOMPARE(ticks(boxes), ticked);
        QCOMPARE(sawError, error);
    }

    void newCallsFilterShowsOnlyNewSenders()
    {
        BandFixture f;
        // W9XYZ is in the log for 20 FT8 before it is heard, so its CQ is not from a new call.
        // ZL2AA has no log entry and is the one sender the filter lets through.
        f.addQso("W9XYZ", "20", "FT8", "EN61");
        f.status();
        // Clicking on a default Boxes value gives the filter that the New calls box produces, so
        // the test depends on the click rule as well as on the filtering.
        f.engine.band.filter = filterticks::click({}, Box::NewCalls, true).boxes.filter;
        f.decode("CQ W9XYZ EN61");
        f.decode("CQ ZL2AA RF70");
        QCOMPARE(f.engine.band.activity.rows(), 1);
        QCOMPARE(f.engine.band.activity.cell(0, actcols::from), QStringLiteral("ZL2AA"));
    }

    void alertCallBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("lookfor");
        QTest::addColumn<bool>("lookforCq");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("cqVisible");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("toCaption");
        // Typed text is trimmed and put in upper case before it is used for the call and the
        // caption.
        QTest::newRow("a call") << " vk5abc " << true << false << "VK5ABC" << true << false << "To VK5ABC";
        // The "*" makes this a pattern. The CQ box is hidden even though lookforCq is true, and
        // that alone is no error.
        QTest::newRow("a pattern hides CQ from") << "VK5*" << true << true << "VK5*" << false << false << "To VK5*";
        // Blanks alone count as empty: the caption falls back to its general wording, and the
        // error colour is on although both boxes are ticked.
        QTest::newRow("empty") << "  " << true << true << "" << true << true << "To alert call";
        QTest::newRow("neither box ticked") << "K1ABC" << false << false << "K1ABC" << true << true << "To K1ABC";
        // The 22 letters typed are cut to 20, so U and V are lost from both the call and the
        // caption. One ticked box, here the CQ one, is enough to avoid the error colour.
        QTest::newRow("cut to 20") << "ABCDEFGHIJKLMNOPQRSTUV" << false << true << "ABCDEFGHIJKLMNOPQRST" << true
                                   << false << "To ABCDEFGHIJKLMNOPQRST";
    }
    void alertCallBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, lookfor);
        QFETCH(bool, lookforCq);
        const AlertCallBox b = AlertCallBox::fromTyped(typed, lookfor, lookforCq);
        // QTEST takes the expected value from the column of that name in the current row, which is
        // why the expected columns are not fetched above. Renaming a column means changing the
        // name here too.
        QTEST(b.call, "call");
        QTEST(b.cqBoxVisible, "cqVisible");
        QTEST(b.errorColour, "error");
        QTEST(b.toAlertCaption, "toCaption");
    }

    void clearOnNewBand_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("lastBand");
        QTest::addColumn<bool>("clears");
        QTest::newRow("another band") << true << "40" << "20" << true;
        QTest::newRow("same band") << true << "20" << "20" << false;
        QTest::newRow("setting off") << false << "40" << "20" << false;
        // An empty last band differs from "20" and clears, while an empty new band, as in the next
        // row, never counts as a change.
        QTest::newRow("no last band") << true << "20" << "" << true;
        QTest::newRow("unknown band") << true << "" << "20" << false;
        // Bands are compared without regard to letter case or, as the next row shows, to
        // surrounding blanks, so a different spelling of one band does not wipe the table.
        QTest::newRow("letter case") << true << "70C" << "70c" << false;
        QTest::newRow("blanks") << true << " 20 " << "20" << false;
    }
    void clearOnNewBand()
    {
        QFETCH(bool, setting);
        QFETCH(QString, band);
        QFETCH(QString, lastBand);
        QTEST(bandrules::clearsOnNewBand(setting, band, lastBand), "clears");
    }

    // A column shown or hidden in the band activity table: the window grows
    // only inside the screen (1920 wide here), the other panels give the
    // rest as far as they can spare it, in proportion.
    void columnRoom_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QRect>("newFrame");
        QTest::addColumn<QList<int>>("newSizes");
        const QList<int> sizes = {500, 100, 200, 200}; // least widths 300, 80, 150, 150: 20, 50, 50 to spare
        QTest::newRow("room on the screen") << QRect(0, 0, 1000, 600) << sizes << 150 << QRect(0, 0, 1150, 600)
                                            << QList<int>{650, 100, 200, 200};
        // Growing to 1150 from x = 900 would end at 2050, so the window moves left to 1920 - 1150
        // = 770 and the other panels keep their widths.
        QTest::newRow("at the right edge: moves left")
            << QRect(900, 0, 1000, 600) << sizes << 150 << QRect(770, 0, 1150, 600) << QList<int>{650, 100, 200, 200};
        // The window can grow by only 20 of the 80 pixels. The other 60 come from the panels in
        // the ratio of what they can spare, 20:50:50, which is 10, 25 and 25.
        QTest::newRow("screen nearly full: the others give the rest")
            << QRect(0, 0, 1900, 600) << sizes << 80 << QRect(0, 0, 1920, 600) << QList<int>{580, 90, 175, 175};
        // The exact shares of 11 pixels are 1.83, 4.58 and 4.58. They become 2, 5 and 4, so the
        // whole pixels still add up to 11 and the total width stays at 1000.
        QTest::newRow("rounding: a pixel from one with room")
            << QRect(0, 0, 1920, 600) << sizes << 11 << QRect(0, 0, 1920, 600) << QList<int>{511, 98, 195, 196};
        // All 120 spare pixels are taken and the table's group gets 500 + 120 = 620, which is 30
        // short of the 650 asked for. No panel goes below its least width.
        QTest::newRow("more than they can spare: the table scrolls")
            << QRect(0, 0, 1920, 600) << sizes << 150 << QRect(0, 0, 1920, 600) << QList<int>{620, 80, 150, 150};
        // The frame is left alone, neither grown nor pulled back onto the screen. The 40 pixels
        // come from the panels as 7, 17 and 16.
        QTest::newRow("wider than the screen already: it does not grow")
            << QRect(-50, 0, 2000, 600) << sizes << 40 << QRect(-50, 0, 2000, 600) << QList<int>{540, 93, 183, 184};
        // A width of 0 means hidden. The 60 pixels are split between the two panels that still
        // show, 30 from each.
        QTest::newRow("a hidden panel gives nothing")
            << QRect(0, 0, 1920, 600) << QList<int>{500, 0, 200, 200} << 60 << QRect(0, 0, 1920, 600)
            << QList<int>{560, 0, 170, 170};
        // A negative delta takes the width off the group and the window alike. The left edge stays
        // at 100 and the other panels do not widen.
        QTest::newRow("hidden: the window gives the width back")
            << QRect(100, 0, 1000, 600) << sizes << -150 << QRect(100, 0, 850, 600) << QList<int>{350, 100, 200, 200};
        // 500 - 250 would be 250, below the least width of 300. The group stops at 300, so the
        // window shrinks by 200 and not by 250.
        QTest::newRow("hidden: the group keeps its least width")
            << QRect(100, 0, 1000, 600) << sizes << -250 << QRect(100, 0, 800, 600) << QList<int>{300, 100, 200, 200};
    }
    void columnRoom()
    {
        QFETCH(QRect, frame);
        QFETCH(QList<int>, sizes);
        QFETCH(int, delta);
        // A hidden second panel gets a least width of 0, as 80 would be more than the width it
        // has.
        const QList<int> least = {300, sizes[1] ? 80 : 0, 150, 150};
        const bandrules::PanelWidths room = bandrules::makeRoom({frame, sizes}, least, delta, QRect(0, 0, 1920, 1040));
        QTEST(room.frame, "newFrame");
        QTEST(room.sizes, "newSizes");
    }

    void callLookupUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("url");
        QTest::newRow("path") << "https://www.qrz.com/db/" << "K1ABC" << "https://www.qrz.com/db/K1ABC";
        // The call is trimmed and put after the address. Its "/" stays as it is and is not
        // percent-encoded.
        QTest::newRow("query") << "https://hamcall.net/call?callsign=" << " VK5AB/P "
                               << "https://hamcall.net/call?callsign=VK5AB/P";
        // A blank call gives an empty URL, not the bare address.
        QTest::newRow("no call") << "https://www.qrz.com/db/" << "  " << "";
    }
    void callLookupUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, call);
        QTEST(bandrules::callLookupUrl(address, call).toString(), "url");
    }

    void safeFileNames_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("stem");
        QTest::newRow("portable") << "VK5AB/P" << "VK5AB-P";
        // Each slash becomes one dash and each pair of dots two, so "../../" turns into six
        // dashes. No separator is left that could lead to another folder.
        QTest::newRow("climbs out") << "../../etc/passwd" << "------etc-passwd";
        QTest::newRow("backslashes") << "..\\..\\X" << "------X";
        QTest::newRow("dots alone") << ".." << "--";
        QTest::newRow("one dot stays") << "K1.A" << "K1.A";
        // An empty call still gives a stem of one character, so the file name is not left without
        // one.
        QTest::newRow("empty") << "" << "-";
        // Control characters are dropped, not replaced by a dash as separators are.
        QTest::newRow("control characters") << QString("K1\nA\tB") << "K1AB";
    }
    void safeFileNames()
    {
        QFETCH(QString, call);
        QTEST(safeFileStem(call), "stem");
        // Whatever the call, the capture file lies in the data folder.
        const QString path = capturefile::pathFor(QStringLiteral("/data/files"), call);
        QCOMPARE(QFileInfo(path).absolutePath(), QStringLiteral("/data/files"));
    }

    void commaTextRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("grid.csv");
        // The cells cover the cases of quoting: a blank inside or in front, a comma, and quotes.
        // Plain and empty cells are written bare, and a quote inside a quoted cell is doubled.
        const QList<QStringList> rows = {{"UTC", "dB", "Message"},
                                         {"12:00:15", " -3", "CQ K1ABC FN42"},
                                         {"", "a,b", "say \"hi\""}};
        QVERIFY(gridcsv::savegridascommatext(path, rows));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are compared and not just the reloaded rows, because a writer and a reader
        // with the same mistake would still agree with each other. This also fixes the CR LF line
        // ends.
        QCOMPARE(f.readAll(),
                 QByteArray("UTC,dB,Message\r\n12:00:15,\" -3\",\"CQ K1ABC FN42\"\r\n,\"a,b\",\"say \"\"hi\"\"\"\r\n"));
        QList<QStringList> back;
        QVERIFY(gridcsv::loadgridfromcsv(path, back));
        QCOMPARE(back, rows);
        QVERIFY(!gridcsv::loadgridfromcsv(dir.filePath("missing.csv"), back));
    }

    void captureFileAppends()
    {
        BandFixture f;
        f.status();
        f.decode("CQ K1ABC FN42", -10, QTime(12, 0, 0));
        // A sender other than the one captured: it must not be counted or written, so the result
        // has 2 rows out of 3.
        f.decode("CQ W9XYZ EN61", -10, QTime(12, 0, 0));
        f.decode("Q7ABC K1ABC -05", -7, QTime(12, 1, 30));
        QTemporaryDir dir;
        const capturefile::Result first = capturefile::extract(f.engine.band.activity, dir.path(), "K1ABC", "2024/03/15");
        QVERIFY(first.ok);
        QCOMPARE(first.rows, 2);
        const capturefile::Result second = capturefile::extract(f.engine.band.activity, dir.path(), "K1ABC", "2024/03/15");
        QVERIFY(second.ok);
        QFile file(first.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The text ends in a line end, which would give an empty last part; skipping empty parts
        // keeps the line count exact.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Minutes run from the first captured row: 12:01:30 is 90 seconds after 12:00:00, hence
        // 1.50.
        const QStringList once = {"*** Capture started at 2024/03/15 12:00:00", "Minutes,dB,UTC,From,To",
                                  "0.00,-10,12:00:00,K1ABC,CQ", "1.50,-7,12:01:30,K1ABC,Q7ABC", "*** Capture ended"};
        QCOMPARE(lines.mid(0, 5), once);
        // The second capture appends without the header lines.
        QCOMPARE(lines.mid(5), QStringList(once.mid(2)));
    }

    // The activity table saved as comma text comes back row for row; the
    // recent calls file merges into the sorted table without repeats.
    void activityFilesRoundTrip()
    {
        BandFixture f;
        f.status();
        f.decode("CQ K1ABC FN42", -10, QTime(12, 0, 0));
        // The comma and the quotes in this message make the round trip depend on quoting in the
        // saved file.
        f.decode("Q7ABC W9XYZ, \"odd\" -07", -7, QTime(12, 0, 15));
        ActivityFiles files = filesOf(f);
        const QString activityFile = QDir(f.dir.path()).filePath("activity.csv");
        // Queues the answer to the next file name question, so no real dialog is needed. It has to
        // be queued before the call that asks.
        f.dialogs.fileNames.enqueue(activityFile);
        files.saveActivity();
        QVERIFY(f.dialogs.shown.isEmpty());
        // The rows are copied out now because clearAll() below empties the table they are compared
        // with.
        const QList<QStringList> before = [&] {
            QList<QStringList> rows;
            for (int r = 0; r < f.engine.band.activity.rows(); ++r)
                rows << f.engine.band.activity.row(r);
            return rows;
        }();
        f.engine.band.clearAll();
        f.dialogs.fileNames.enqueue(activityFile);
        QVERIFY(files.loadActivity());
        QCOMPARE(f.engine.band.activity.rows(), before.size());
        // Every column comes back but the session's DXCC verdicts, which are not saved.
        for (int r = 0; r < before.size(); ++r)
            QCOMPARE(f.engine.band.activity.row(r).mid(0, actcols::dx), before[r].mid(0, actcols::dx));

        // Saved to the data folder under today's date, without "/".
        files.saveRecentCalls();
        QCOMPARE(f.dialogs.last()->message, QStringLiteral("Saved"));
        // The caption of the "Saved" message carries the path of the file, and this is how the
        // test finds it again.
        const QString recent = f.dialogs.last()->caption;
        QVERIFY(!QFileInfo(recent).fileName().contains(u'/'));
        const int calls = f.engine.band.callsHeard.rows();
        f.dialogs.fileNames.enqueue(recent);
        QVERIFY(files.loadRecentCalls());
        // The saved calls are all still in the table, so merging them must leave the number of
        // rows unchanged.
        QCOMPARE(f.engine.band.callsHeard.rows(), calls);
    }

    void activityFileFailuresAreReported()
    {
        BandFixture f;
        ActivityFiles files = filesOf(f);
        // The folder "missing" is not created, so the file cannot be opened for writing and the
        // save has to report it.
        f.dialogs.fileNames.enqueue(QDir(f.dir.path()).filePath("missing/activity.csv"));
        files.saveActivity();
        QCOMPARE(f.dialogs.last()->caption, QStringLiteral("TAV Log error"));
        f.dialogs.fileNames.enqueue(QDir(f.dir.path()).filePath("nothing.csv"));
        f.decode("CQ K1ABC FN42");
        QVERIFY(!files.loadActivity());
        // Nothing already shown is lost by a failed load.
        QVERIFY(f.engine.band.activity.rows() > 0);
        // One message for the failed save and one for the failed load: neither fails silently, and
        // neither reports twice.
        QCOMPARE(f.dialogs.shown.size(), 2);
    }

    void fromCellColours_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("key");
        QTest::newRow("new call") << "Q7XYZ W9ABC -10" << "UDP new call";
        // ZL2AA is not in the log either, yet the new grid colour is expected: that rule comes
        // before the one for a new call.
        QTest::newRow("new grid") << "CQ ZL2AA RF70" << "UDP new grid";
        QTest::newRow("worked call") << "Q7XYZ W9XYZ -10" << "Band activity";
        // Q7ABC is the sender here and equals ctx.mycall. It is also put in the log, so the new
        // call rule cannot be what colours the cell.
        QTest::newRow("own call sending") << "K1ABC Q7ABC -10" << "UDP My call";
    }
    void fromCellColours()
    {
        QFETCH(QString, message);
        QFETCH(QString, key);
        BandFixture f;
        f.addQso("W9XYZ", "20", "FT8", "EN61");
        f.addQso("ZL1AA", "20", "FT8", "RF64");
        f.addQso("Q7ABC", "20", "FT8", "QF22");
        f.status();
        f.decode(message);
        const ActivityTableModel &a = f.engine.band.activity;
        const ActivityPalette p = ActivityPalette::fromSettings(f.engine.settings);
        ActivityContext ctx;
        ctx.mycall = "Q7ABC";
        ctx.byCell = true;
        const CellStyle s = activitycolours::activityCell(a.row(a.rows() - 1), actcols::from, p, ctx);
        QCOMPARE(s.brush, colours::toQColor(f.engine.settings.integer(u"Colours", key)));
    }

    void byCellLimitsARuleToItsColumn()
    {
        // The fixture is a temporary that is gone after this statement, so the palette has to hold
        // its colours itself and not look them up in the settings later.
        const ActivityPalette p = ActivityPalette::fromSettings(BandFixture().engine.settings);
        // Makes a row with an empty string for every column, so the cells can be set by index and
        // those left alone carry no flag.
        QStringList row(actcols::count);
        row[actcols::message] = "Q7XYZ ZL2AA -10";
        row[actcols::from] = "ZL2AA";
        row[actcols::c] = "N";
        ActivityContext ctx;
        ctx.byCell = true;
        // The new call flag stands in column C. With byCell on, it does not reach the grid cell,
        // which keeps the base colour; with byCell off, the same flag colours it.
        QCOMPARE(activitycolours::activityCell(row, actcols::grid, p, ctx).brush, p.base);
        ctx.byCell = false;
        QCOMPARE(activitycolours::activityCell(row, actcols::grid, p, ctx).brush, p.newCall);
        // The dB cell keeps its threshold colour either way.
        row[actcols::db] = "-12";
        QCOMPARE(activitycolours::activityCell(row, actcols::db, p, ctx).brush, p.dB[3]);
    }

    // "By band" and "By mode" of the Colour menu switch the new-on-band and
    // new-in-mode colours; a call new in both falls through to the next rule.
    void colourByBandAndMode_data()
    {
        QTest::addColumn<bool>("byBand");
        QTest::addColumn<bool>("byMode");
        QTest::addColumn<QString>("activityKey");
        QTest::addColumn<bool>("callsHeardNewBand");
        // New band is tested before new mode, so a call new in both shows the band colour. The
        // mode colour appears once the band rule is switched off.
        QTest::newRow("both") << true << true << "UDP new band" << true;
        QTest::newRow("by mode only") << false << true << "UDP new mode" << false;
        QTest::newRow("by band only") << true << false << "UDP new band" << true;
        QTest::newRow("neither") << false << false << "Band activity" << false;
    }
    void colourByBandAndMode()
    {
        QFETCH(bool, byBand);
        QFETCH(bool, byMode);
        QFETCH(QString, activityKey);
        QFETCH(bool, callsHeardNewBand);
        BandFixture f;
        const ActivityPalette p = ActivityPalette::fromSettings(f.engine.settings);
        QStringList row(actcols::count);
        row[actcols::message] = "Q7XYZ W9ABC -10";
        row[actcols::from] = "W9ABC";
        // "B" and "M" stand in place of a band and a mode to mark them as new. Column C is left
        // empty, so the new call rule does not come into play.
        row[actcols::band] = "B";
        row[actcols::mode] = "M";
        ActivityContext ctx;
        ctx.byBand = byBand;
        ctx.byMode = byMode;
        QCOMPARE(activitycolours::activityCell(row, actcols::from, p, ctx).brush,
                 colours::toQColor(f.engine.settings.integer(u"Colours", activityKey)));
        QStringList heard(callcols::count);
        heard[callcols::call] = "W9ABC";
        heard[callcols::bnd] = "B";
        // With the band rule off, a calls heard cell gets an invalid QColor, meaning no brush of
        // its own, where an activity cell gets the base colour.
        QCOMPARE(activitycolours::callsHeardCell(heard, callcols::call, p, ctx).brush,
                 callsHeardNewBand ? p.newBand : QColor());
    }

    void dbThresholds_data()
    {
        QTest::addColumn<QString>("snr");
        QTest::addColumn<int>("band");
        // The values sit on the edges of the steps: -5 still belongs to step 1 and -6 to step 2,
        // -20 to step 4 and -21 to step 5. The leading blank in " 0" must not disturb the reading
        // of the number.
        QTest::newRow("0") << " 0" << 0;
        QTest::newRow("-5") << "-5" << 1;
        QTest::newRow("-6") << "-6" << 2;
        QTest::newRow("-20") << "-20" << 4;
        QTest::newRow("-21") << "-21" << 5;
    }
    void dbThresholds()
    {
        QFETCH(QString, snr);
        QFETCH(int, band);
        const ActivityPalette p = ActivityPalette::fromSettings(BandFixture().engine.settings);
        QCOMPARE(p.dbColour(snr), p.dB[band]);
    }

    void byBandAndByModeExcludeEachOther()
    {
        BandFixture f;
        ActivityBoxes &boxes = f.engine.band.boxes;
        QList<QPair<bool, bool>> seen;
        // Connected before the first change so that every signal is recorded, as a pair of by band
        // and by mode.
        connect(&boxes, &ActivityBoxes::searchFlagsChanged, this, [&seen](bool b, bool m) { seen << qMakePair(b, m); });
        boxes.setByMode(true);
        boxes.setByBand(true);
        QVERIFY(boxes.byBand());
        QVERIFY(!boxes.byMode());
        QVERIFY(!f.engine.settings.flag(u"Search", u"by mode"));
        boxes.setByBand(false);
        // Three calls give three signals. Ticking by band while by mode is on sends one signal
        // with both new values, {true, false}, so a listener never sees both on or a step in
        // between.
        QCOMPARE(seen, (QList<QPair<bool, bool>>{{false, true}, {true, false}, {false, false}}));
    }

    void callsOnFrequency()
    {
        BandFixture f;
        f.status();
        ActivityTableModel &a = f.engine.band.activity;
        // Around 1200 with a tolerance of 10, both limits count: 1210 and 1190 match and 1211 does
        // not. "x" is not a number and is passed over. The result lists row numbers in table
        // order, hence 0, 1 and 4.
        for (const char *df : {"1200", "1210", "1211", "x", "1190"}) {
            QStringList row(actcols::count);
            row[actcols::freq] = df;
            a.appendRow(row);
        }
        QCOMPARE(rowsearch::onFrequency(a, 1200, 10), (QList<int>{0, 1, 4}));
    }
};

TAV_TEST(TestBandWindowRules)
#include "TestBandWindowRules.moc"
