/*
 * Counts small logs and checks the outcome as tables, totals, a sorted list of calls, file text
 * and an hour chart. A test states its QSOs as column=value texts, fill() puts them into a
 * LogTable, StatsCounter or Plotchart reads that table, and shown() turns a count table back into
 * short texts to compare. StatsCounter works in one go through count(), or by start(), then step()
 * until it returns true, then result(), and both ways must agree. The table has to stay unchanged
 * between start() and the last step, or the count ends marked as changed.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "stats/HourChart.h"
#include "stats/LogStatistics.h"
#include "stats/NewFile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace logcols;
using stats::CountTable;
using stats::LogStatistics;
using stats::StatsCounter;

namespace {
// A row as "column=value" pairs: {"band=20", "mode=FT8"}.
using Rows = QList<QStringList>;

// A name missing here makes QMap::value() return 0, and fill() then writes to column 0 without an
// error, so add a new column here before a test uses it.
const QMap<QString, int> kColumns = {
    {"date", coldate},   {"time", coltime},       {"call", colcall},   {"band", colband},
    {"mode", colmode},   {"submode", colsubmode}, {"grid", colgrid},   {"sat", colsatname},
    {"S", colqsltx},     {"R", colqslrx},
};

// QSO number n, counted from 1, goes into row n, which is why the table gets one row more than
// there are QSOs and row 0 holds none.
void fill(LogTable &table, const Rows &rows)
{
    table.setlogcolumns();
    table.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (const QString &pair : rows[r]) {
            const int eq = int(pair.indexOf(u'='));
            table.setCell(r + 1, kColumns.value(pair.left(eq)), pair.mid(eq + 1));
        }
}

// The data rows of a table as "value count", and a "*" before the marked one.
QStringList shown(const CountTable &t)
{
    QStringList out;
    // highRow uses the same numbers as cell(), where row 0 is the titles, so 0 marks nothing. A
    // count left blank shows as the name and a trailing space.
    for (int r = 1; r <= int(t.rows.size()); ++r)
        out << (r == t.highRow ? QStringLiteral("*") : QString()) + t.cell(r, 0) + u' ' + t.cell(r, 1);
    return out;
}

// The result refers into s, so s must outlive it. A name not listed gives the bands table, so a
// misspelt one is compared with bands.
const CountTable &pick(const LogStatistics &s, const QString &name)
{
    if (name == u"modes")
        return s.modes;
    if (name == u"submodes")
        return s.submodes;
    if (name == u"grids")
        return s.grids;
    if (name == u"sats")
        return s.sats;
    if (name == u"sent")
        return s.qslSent;
    if (name == u"received")
        return s.qslReceived;
    return s.bands;
}

Rows bands(const QStringList &values)
{
    Rows rows;
    for (const QString &v : values)
        rows << QStringList{QStringLiteral("band=") + v};
    return rows;
}

// The QSL routes in their unsorted order, with blank counts as none was used. "Direct" has two
// spaces because its own name ends in one.
const QStringList kRoutesUnsorted = {"Cards ", "eQSL ", "Bureau ", "Mngr ", "Pcard ", "Direct  ", "HrdLog "};
} // namespace

class TestLogStatistics : public QObject
{
    Q_OBJECT
private slots:
    // Each table: first-appearance order, or sorted with the high count marked.
    void countTables_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty log") << Rows{} << false << "bands" << QStringList{};
        QTest::newRow("empty log, sorted") << Rows{} << true << "grids" << QStringList{};
        QTest::newRow("first appearance") << bands({"160", "20", "20"}) << false << "bands"
                                          << QStringList{"160 1", "20 2"};
        QTest::newRow("sorted, 20 marked") << bands({"160", "20", "20"}) << true << "bands"
                                           << QStringList{"*20 2", "160 1"};
        // As text 160 would come before 20 and 6. All three have one QSO, so the first row gets
        // the mark.
        QTest::newRow("bands by number") << bands({"160", "20", "6"}) << true << "bands"
                                         << QStringList{"*6 1", "20 1", "160 1"};
        // " 20 " and "20" are one band after trimming, "1.25cm" loses its last two characters, and
        // the empty and blank cells count nowhere.
        QTest::newRow("band trimmed and cut to four")
            << bands({" 20 ", "20", "1.25cm", "", "  "}) << false << "bands" << QStringList{"20 2", "1.25 1"};
        QTest::newRow("six-character grid counted as four")
            << Rows{{"grid=IO91WM"}, {"grid=IO91"}, {"grid="}, {"grid=JO62"}} << false << "grids"
            << QStringList{"IO91 2", "JO62 1"};
        QTest::newRow("one QSO per value marks row 1")
            << Rows{{"mode=SSB"}, {"mode=FT8"}, {"mode=CW"}} << true << "modes"
            << QStringList{"*CW 1", "FT8 1", "SSB 1"};
        QTest::newRow("equal high counts: the first")
            << Rows{{"mode=SSB"}, {"mode=FT8"}, {"mode=SSB"}, {"mode=FT8"}} << true << "modes"
            << QStringList{"*FT8 2", "SSB 2"};
        // By character code FT8 would come before ft4, since capitals sort before small letters.
        QTest::newRow("sorted without regard to case")
            << Rows{{"mode=ft4"}, {"mode=FT8"}, {"mode=Cw"}} << true << "modes"
            << QStringList{"*Cw 1", "ft4 1", "FT8 1"};
        QTest::newRow("mode cut to six") << Rows{{"mode=OLIVIA8"}} << false << "modes" << QStringList{"OLIVIA 1"};
        QTest::newRow("submodes") << Rows{{"submode=FT4"}, {"submode="}, {"submode=FT4"}} << false << "submodes"
                                  << QStringList{"FT4 2"};
        QTest::newRow("satellite cut to ten") << Rows{{"sat=AO-7"}, {"sat=SAUDISAT-1C"}} << false << "sats"
                                              << QStringList{"AO-7 1", "SAUDISAT-1 1"};
        // Only the exact code counts, so small y and YY are passed over like N. The routes stay
        // listed with blank counts instead of dropping out.
        QTest::newRow("S = N counts nowhere")
            << Rows{{"S=N"}, {"S=y"}, {"S=YY"}} << false << "sent" << kRoutesUnsorted;
        QTest::newRow("routes counted, unsorted")
            << Rows{{"S=Y"}, {"S=E"}, {"S=Y"}, {"S=H"}} << false << "sent"
            << QStringList{"Cards 2", "eQSL 1", "Bureau ", "Mngr ", "Pcard ", "Direct  ", "HrdLog 1"};
        // Sorting moves the routes to alphabetical order, so eQSL with 2 is marked in row 4, and D
        // is the direct route.
        QTest::newRow("routes sorted, the most used marked")
            << Rows{{"R=E"}, {"R=D"}, {"R=E"}} << true << "received"
            << QStringList{"Bureau ", "Cards ", "Direct  1", "*eQSL 2", "HrdLog ", "Mngr ", "Pcard "};
    }
    void countTables()
    {
        QFETCH(Rows, rows);
        QFETCH(bool, sorted);
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        LogTable log;
        fill(log, rows);
        const LogStatistics s = StatsCounter::count(log, int(rows.size()), "log.adi", sorted);
        const CountTable &t = pick(s, table);
        QCOMPARE(shown(t), expected);
        // Nothing is marked unsorted, nor in a table without values.
        if (!sorted || expected.isEmpty())
            QCOMPARE(t.highRow, 0);
        // Titles in row 0 and one empty row after the values.
        QVERIFY(!t.cell(0, 0).isEmpty());
        QCOMPARE(t.cell(t.shownRows() - 1, 0), QString());
    }

    void totalsAndCalls_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<int>>("totals"); // QSOs, sent, received, grids, calls
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("empty log") << Rows{} << QList<int>{0, 0, 0, 0, 0} << QStringList{};
        // Of the sent marks Y and B count and N does not; of the received ones E and B count and Q
        // does not. FN31 is one grid, FN42aa is cut to FN42, and fn42 is a third because grids
        // differ by case. W1AW counts once and the empty call not at all, which leaves three
        // calls.
        QTest::newRow("calls once each, sorted without regard to case")
            << Rows{{"call=W1AW", "grid=FN31", "S=Y"},
                    {"call=k1abc", "grid=FN42aa", "S=N", "R=E"},
                    {"call=W1AW", "grid=FN31", "R=Q"},
                    {"call=", "grid=fn42", "S=B", "R=B"},
                    {"call=DL1XYZ"}}
            << QList<int>{5, 2, 2, 3, 3} << QStringList{"DL1XYZ", "k1abc", "W1AW"};
        // The two calls differ only after the twentieth letter, so they become one call with two
        // QSOs.
        QTest::newRow("call cut to twenty")
            << Rows{{"call=ABCDEFGHIJKLMNOPQRSTUVW"}, {"call=ABCDEFGHIJKLMNOPQRSTXX"}} << QList<int>{2, 0, 0, 0, 1}
            << QStringList{"ABCDEFGHIJKLMNOPQRST"};
    }
    void totalsAndCalls()
    {
        QFETCH(Rows, rows);
        QFETCH(QList<int>, totals);
        QFETCH(QStringList, calls);
        LogTable log;
        fill(log, rows);
        const LogStatistics s = StatsCounter::count(log, int(rows.size()), "log.adi", true);
        // The outer brackets keep the commas in the list from splitting the macro's arguments.
        QCOMPARE((QList<int>{s.totals.qsos, s.totals.qslsSent, s.totals.qslsReceived, s.totals.grids, s.totals.calls}),
                 totals);
        QStringList got;
        for (int i = 0; i < s.calls->size(); ++i)
            got << s.calls->at(i);
        QCOMPARE(got, calls);
    }

    // The count in slices gives what the count in one go gives, also for
    // calls enough to be sorted in several runs and merges.
    void slicesCountAsOneGo()
    {
        LogTable log;
        Rows rows;
        // 7919 and 70001 have no common factor, so the product modulo 70001 never repeats in this
        // range: i = 0, 1 and 9 give 0, 7919 and 1270. That makes 70000 different calls in mixed
        // order, so the sort has real work to do.
        for (int i = 0; i < 70000; ++i)
            rows << QStringList{QStringLiteral("call=K%1X").arg((i * 7919) % 70001),
                                QStringLiteral("band=%1").arg(i % 3 ? 20 : 40)};
        fill(log, rows);
        StatsCounter counter;
        counter.start(log, int(rows.size()), "log.adi");
        int slices = 0;
        // step() returns true when the count is done, so slices is the number of calls that left
        // work over. It must be above 0, or nothing was counted in slices.
        while (!counter.step(1))
            ++slices;
        QVERIFY(slices > 0);
        const LogStatistics a = counter.result(true);
        const LogStatistics b = StatsCounter::count(log, int(rows.size()), "log.adi", true);
        QCOMPARE(a.totals.calls, 70000);
        QCOMPARE(shown(a.bands), shown(b.bands));
        for (int i = 0; i < a.calls->size(); ++i) {
            QCOMPARE(a.calls->at(i), b.calls->at(i));
            // Strictly less, so that a call listed twice fails as well as a wrong order.
            if (i > 0)
                QVERIFY2(QString::compare(a.calls->at(i - 1), a.calls->at(i), Qt::CaseInsensitive) < 0,
                         qPrintable(a.calls->at(i)));
        }
    }

    // Abort keeps what was counted; a reloaded table ends the count as changed.
    void abortAndChangedTable()
    {
        LogTable log;
        fill(log, bands({"20", "40", "20", "15"}));
        StatsCounter counter;
        counter.start(log, 4, "log.adi");
        // Aborted before the first step, the count is over at once: step() returns true and the
        // result holds no QSOs.
        counter.abort();
        QVERIFY(counter.step(0));
        QCOMPARE(counter.result(true).totals.qsos, 0);

        counter.start(log, 4, "log.adi");
        QVERIFY(counter.step(0));
        QCOMPARE(counter.result(false).totals.qsos, 4);
        QVERIFY(!counter.tableChanged());

        counter.start(log, 4, "log.adi");
        // The table changes after start() and before the first step. True from step() then means
        // finished, not complete, and tableChanged() is what tells the two apart.
        log.cleargrid();
        QVERIFY(counter.step(0));
        QVERIFY(counter.tableChanged());
        // More QSOs asked for than the table holds: only those there.
        counter.start(log, 100, "log.adi");
        QVERIFY(counter.step(0));
        // The table was cleared above, so the expected number comes from its own size, less row 0.
        QCOMPARE(counter.result(false).totals.qsos, log.rowCount() - 1);
    }

    void statisticsFile()
    {
        LogTable log;
        fill(log, Rows{{"call=K1ABC", "band=20", "mode=FT8", "S=Y", "grid=FN42"},
                       {"call=W1AW", "band=160", "mode=CW", "R=E", "grid=FN31"},
                       {"call=K1ABC", "band=20", "mode=MFSK", "submode=FT4", "grid=FN42"}});
        const LogStatistics s = StatsCounter::count(log, 3, "/logs/q7abc.adi", true);
        // Each table closes with its empty row, written as " , ", and an empty line. The third QSO
        // counts under the mode MFSK and again under the submode FT4. K1ABC and FN42 occur twice,
        // so three QSOs give two calls and two grids.
        const QStringList expected = {"Export from TAV log v  " TAV_VERSION,
                                      "Log file: /logs/q7abc.adi",
                                      "",
                                      "Band , QSOs",
                                      "20 , 2",
                                      "160 , 1",
                                      " , ",
                                      "",
                                      "Mode , QSOs",
                                      "CW , 1",
                                      "FT8 , 1",
                                      "MFSK , 1",
                                      " , ",
                                      "",
                                      "SubMode , QSOs",
                                      "FT4 , 1",
                                      " , ",
                                      "",
                                      "QSO count 3",
                                      "QSLs sent 1",
                                      "QSLs received 1",
                                      "Call count 2",
                                      "Grid count 2",
                                      ""};
        // The text ends in a line break, so the split yields the empty last entry that expected
        // has too.
        const QStringList lines = QString::fromUtf8(stats::statisticsFileText(s)).split(QStringLiteral("\r\n"));
        for (int i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());
        QCOMPARE(stats::proposedFileName("2024-03-20"), QString("2024-03-20 stats.txt"));
    }

    // The DXCC totals: "All bands" first, noughts shown; their line closes the
    // statistics file only when they were counted.
    void dxccTotals()
    {
        // Nothing is counted yet: the two rows shown are the titles and the empty closing row, and
        // the file text ends with the grids.
        LogStatistics s;
        QCOMPARE(s.dxcc.shownRows(), 2);
        QCOMPARE(s.dxcc.cell(0, 2), QString("Confirmed"));
        QCOMPARE(stats::statisticsFileLines(s).last(), QString("Grid count 0"));
        // A row is the band, worked and confirmed. The empty band name stands for the total and is
        // shown as "All bands"; with the titles and the closing row these two make four.
        s.dxcc.rows = {{QString(), 5, 2}, {"40", 3, 0}};
        QCOMPARE(s.dxcc.shownRows(), 4);
        QCOMPARE((QStringList{s.dxcc.cell(1, 0), s.dxcc.cell(1, 1), s.dxcc.cell(2, 0), s.dxcc.cell(2, 2),
                              s.dxcc.cell(3, 0)}),
                 (QStringList{"All bands", "5", "40", "0", ""}));
        const QStringList lines = stats::statisticsFileLines(s);
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"Grid count 0", "DXCC worked 5 confirmed 2"}));
    }

    void hourChart_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("limits"); // band, "1" by band, mode, "1" by mode
        QTest::addColumn<QStringList>("hours");  // "hour=count" of the hours counted
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("title");
        const QStringList none = {"", "0", "", "0"};
        // The hour is the first two digits, so times with and without seconds land in the same
        // slot.
        QTest::newRow("times 0000 to 0059") << Rows{{"time=0000"}, {"time=0015"}, {"time=005959"}} << none
                                            << QStringList{"0=3"} << 3 << 0 << "log.adi";
        // An empty time is passed over in silence; only x130 is an error.
        QTest::newRow("a bad time is reported, not counted")
            << Rows{{"time=x130", "call=K1BAD", "date=2024/01/02"}, {"time=1230"}, {"time="}} << none
            << QStringList{"12=1"} << 1 << 1 << "log.adi";
        QTest::newRow("band limit")
            << Rows{{"time=1000", "band=20"}, {"time=1100", "band=40"}, {"time=1015", "band=20"}}
            << QStringList{"20", "1", "", "0"} << QStringList{"10=2"} << 2 << 0 << "log.adi QSO's on 20M";
        QTest::newRow("band text without its switch")
            << Rows{{"time=1000", "band=20"}, {"time=1100", "band=40"}} << QStringList{"20", "0", "", "0"}
            << QStringList{"10=1", "11=1"} << 2 << 0 << "log.adi";
        QTest::newRow("mode limit") << Rows{{"time=0900", "mode=FT8"}, {"time=0900", "mode=CW"}}
                                    << QStringList{"", "0", "FT8", "1"} << QStringList{"9=1"} << 1 << 0
                                    << "log.adi QSO's using FT8";
        QTest::newRow("both limits hold together")
            << Rows{{"time=0100", "band=20", "mode=FT8"},
                    {"time=0200", "band=20", "mode=CW"},
                    {"time=0300", "band=40", "mode=FT8"}}
            << QStringList{"20", "1", "FT8", "1"} << QStringList{"1=1"} << 1 << 0
            << "log.adi QSO's on 20M QSO's using FT8";
        QTest::newRow("the last QSO counted") << Rows{{"time=0500"}, {"time=2359"}} << none
                                              << QStringList{"5=1", "23=1"} << 2 << 0 << "log.adi";
        // 2400 gets slot 24 but stays out of the total, which is therefore 1, and 2500 is dropped
        // without counting as an error.
        QTest::newRow("hour 24 kept apart, 25 nowhere") << Rows{{"time=2400"}, {"time=2500"}, {"time=0700"}} << none
                                                        << QStringList{"7=1", "24=1"} << 1 << 0 << "log.adi";
    }
    void hourChart()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, limits);
        QFETCH(QStringList, hours);
        QFETCH(int, total);
        QFETCH(int, errors);
        QFETCH(QString, title);
        LogTable log;
        fill(log, rows);
        ManualClock clock;
        DebugSink debug(clock);
        const stats::HourChart chart = stats::Plotchart(
            log, int(rows.size()), "log.adi", {limits[0], limits[1] == u"1", limits[2], limits[3] == u"1"}, &debug);
        QStringList counted;
        // There are 25 slots, 0 to 24, the last for times written as 24. Only slots in use are
        // listed, which keeps the expected rows short.
        for (int h = 0; h < 25; ++h)
            if (chart.hours[std::size_t(h)] > 0)
                counted << QStringLiteral("%1=%2").arg(h).arg(chart.hours[std::size_t(h)]);
        QCOMPARE(counted, hours);
        QCOMPARE(chart.total(), total);
        QCOMPARE(chart.errors, errors);
        QCOMPARE(chart.title, title);
        if (errors > 0)
            QCOMPARE(debug.textsOfKind(DebugKind::ImportNote), QStringList{"Error in QSO with K1BAD on 2024/01/02"});
    }

    void chartFileNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "/c/rate" << "/c/rate.bmp";
        QTest::newRow("another extension") << "/c/rate.jpg" << "/c/rate.bmp";
        QTest::newRow("png kept") << "/c/rate.PNG" << "/c/rate.PNG";
        // The search for an extension must stop at the last slash, or this path would be cut to
        // "/c".
        QTest::newRow("dot in the folder only") << "/c.d/rate" << "/c.d/rate.bmp";
    }
    void chartFileNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(stats::chartFileName(chosen), written);
    }

    // A file already there is never written over.
    void newFileOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("2024-03-20 stats.txt");
        QCOMPARE(stats::writeNewFile(path, QByteArray("first")), stats::WriteOutcome::Written);
        QCOMPARE(stats::writeNewFile(path, QByteArray("second")), stats::WriteOutcome::Exists);
        QCOMPARE(tavtest::readFile(path), QByteArray("first"));
        // Missing folders are not created, and this gives Failed, so a caller can tell it from a
        // name already taken.
        QCOMPARE(stats::writeNewFile(dir.filePath("no/such/folder.txt"), QByteArray("x")),
                 stats::WriteOutcome::Failed);
    }
};

TAV_TEST(TestLogStatistics)
#include "TestLogStatistics.moc"
