#include "BandFixture.h"
#include "TestRegistry.h"
#include "core/CallIndex.h"
#include "core/TextHelpers.h"
#include "station/DecodeTextParser.h"

#include <QTest>
#include <functional>

namespace {
bool sameOrPortable(std::string_view row, std::string_view call)
{
    return row == call || (row.size() > call.size() && row.substr(0, call.size()) == call && row[call.size()] == '/');
}

// The plain walk over every row that the index stands in for.
CallIndex::Worked walk(const LogTable &t, std::string_view key, int kind, std::string_view band, std::string_view mode)
{
    CallIndex::Worked w;
    for (int r = 1; r < t.rowCount(); ++r) {
        const std::string_view call = t.cellUtf8(r, logcols::colcall);
        const std::string_view grid = t.cellUtf8(r, logcols::colgrid);
        const bool match = kind == 0   ? !call.empty() && sameOrPortable(call, key)
                           : kind == 1 ? !call.empty() && call.substr(0, key.size()) == key
                                       : grid.size() >= 4 && grid.substr(0, 4) == key;
        if (!match)
            continue;
        const bool b = t.cellUtf8(r, logcols::colband) == band;
        const bool m = t.cellUtf8(r, logcols::colmode) == mode;
        w.any = true;
        w.onBand |= b;
        w.inMode |= m;
        w.onBandAndMode |= b && m;
    }
    return w;
}

QString show(const CallIndex::Worked &w)
{
    return QStringLiteral("%1%2%3%4").arg(w.any).arg(w.onBand).arg(w.inMode).arg(w.onBandAndMode);
}

std::vector<int> rowsByWalk(const LogTable &t, std::string_view call, bool prefix = false)
{
    std::vector<int> rows;
    for (int r = 1; r < t.rowCount(); ++r) {
        const std::string_view cell = t.cellUtf8(r, logcols::colcall);
        if (prefix ? !cell.empty() && cell.starts_with(call) : cell == call)
            rows.push_back(r);
    }
    return rows;
}

// Rows of the calls that begin with each head, short and long ones alike.
void compareHeadsWithWalk(const LogTable &t, const CallIndex &index)
{
    for (const char *head : {"", "K", "K1A", "K1AB", "K1ABC", "K1ABC/", "PJ4/", "ZL2AAA", "ZZ"})
        QCOMPARE(index.rowsOfCallsBeginningWith(head), rowsByWalk(t, head, true));
}

// A log of `n` QSOs whose calls repeat, so most calls have rows in several slices.
void fillLog(LogTable &t, int n)
{
    static const char *const calls[] = {"K1ABC", "W9XYZ", "K1ABC/P", "VK5AB", "PJ4/K1ABC", "JA1AAA", "K1ABCD", ""};
    static const char *const grids[] = {"FN42", "EN61", "", "PF95", "FK52", "PM95", "FN43"};
    t.beginBulk();
    t.cleargrid();
    t.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        t.setCellUtf8(r, logcols::colcall, calls[r % 8]);
        t.setCellUtf8(r, logcols::colgrid, grids[(r / 3) % 7]);
        t.setCellUtf8(r, logcols::colband, r % 2 ? "20" : "40");
        t.setCellUtf8(r, logcols::colmode, r % 5 ? "FT8" : "FT4");
    }
    t.endBulk();
}

using TableChange = std::function<void(LogTable &)>;
} // namespace

Q_DECLARE_METATYPE(TableChange)

class TestCallIndex : public QObject
{
    Q_OBJECT

    static void compareWithWalk(BandFixture &f)
    {
        const LogTable &t = f.engine.log.table();
        const CallIndex &index = f.engine.callIndex;
        for (const char *call : {"K1ABC", "K1AB", "K1ABC/P", "W9XYZ", "PJ4", "ZZ9ZZ", "VK5AB"})
            QCOMPARE(show(index.workedCall(call, "20", "FT8")), show(walk(t, call, 0, "20", "FT8")));
        for (const char *px : {"", "K", "K1", "W9", "VK5", "PJ4/K", "K1ABC/", "Q"})
            QCOMPARE(show(index.workedPrefix(px, "20", "FT8")), show(walk(t, px, 1, "20", "FT8")));
        for (const char *grid : {"FN42", "EN61", "PM95", "AA00"})
            QCOMPARE(show(index.workedGrid(grid, "40", "FT8")), show(walk(t, grid, 2, "40", "FT8")));
        compareHeadsWithWalk(t, index);
    }

private slots:
    void givesTheWalksFlagsThroughEveryChange()
    {
        BandFixture f;
        f.addQso("K1ABC", "40", "FT8", "FN42");
        f.addQso("K1ABCD", "20", "FT8", "FN43");
        f.addQso("K1ABC/P", "20", "SSB", "FN42AB");
        f.addQso("PJ4/K1ABC", "20", "FT8");
        f.addQso("W9XYZ", "20", "FT8", "EN61");
        f.addQso("", "40", "FT4", "JO01"); // a row without a call
        compareWithWalk(f);
        QCOMPARE(f.engine.callIndex.rowsMatchingCall("K1ABC"), (std::vector<int>{1, 3}));

        LogTable &t = f.engine.log.table();
        t.setCell(5, logcols::colcall, u"VK5AB"); // an edit
        t.setCell(1, logcols::colband, u"20");
        compareWithWalk(f);
        QCOMPARE(f.engine.callIndex.rowsOfCall("W9XYZ").size(), std::size_t(0));

        t.removeRows(2, 1); // a delete in the middle renumbers the rows
        compareWithWalk(f);
        QCOMPARE(f.engine.callIndex.rowsMatchingCall("K1ABC"), (std::vector<int>{1, 2}));

        t.reorder({4, 3, 2, 1}); // a sort
        compareWithWalk(f);
        QCOMPARE(f.engine.callIndex.rowsOfCall("VK5AB"), (std::vector<int>{1}));

        f.addQso("JA1AAA", "20", "FT8", "PM95"); // an append
        t.removeRows(t.rowCount() - 1, 1);       // and off the end again
        compareWithWalk(f);

        t.beginBulk(); // a load
        t.cleargrid();
        t.endBulk();
        compareWithWalk(f);
        QVERIFY(!f.engine.callIndex.workedCall("K1ABC", "20", "FT8").any);
    }

    // A big log is indexed in slices between events; the log may change
    // before the last slice. Each change must leave the index as a fresh
    // build would make it (and, under the sanitizers, never read a row's
    // freed text).
    void keepsStepWithChangesMadeDuringASlicedBuild_data()
    {
        QTest::addColumn<TableChange>("change");
        QTest::addColumn<bool>("inLastStage"); // while the per-call tables are filled
        QTest::newRow("edit an indexed call") << TableChange([](LogTable &t) {
            t.setCellUtf8(3, logcols::colcall, "ZL2AAA");
        }) << false;
        QTest::newRow("edit every indexed row") << TableChange([](LogTable &t) {
            for (int r = 1; r <= 12; ++r)
                t.setCellUtf8(r, logcols::colcall, r % 2 ? "ZL2AAA" : "K1ABC");
        }) << false;
        QTest::newRow("edit a row not yet indexed") << TableChange([](LogTable &t) {
            t.setCellUtf8(30, logcols::colcall, "ZL2AAA");
        }) << false;
        QTest::newRow("delete in the indexed part") << TableChange([](LogTable &t) { t.removeRows(2, 3); }) << false;
        QTest::newRow("delete the end of the indexed part") << TableChange([](LogTable &t) { t.removeRows(8, 3); }) << false;
        QTest::newRow("delete across the edge") << TableChange([](LogTable &t) { t.removeRows(9, 10); }) << false;
        QTest::newRow("delete rows not yet indexed") << TableChange([](LogTable &t) { t.removeRows(20, 5); }) << false;
        QTest::newRow("append") << TableChange([](LogTable &t) {
            t.setRowCount(t.rowCount() + 2);
            t.setCellUtf8(t.rowCount() - 1, logcols::colcall, "K1ABC");
        }) << false;
        QTest::newRow("sort") << TableChange([](LogTable &t) {
            std::vector<int> order;
            for (int r = t.rowCount() - 1; r >= 1; --r)
                order.push_back(r);
            t.reorder(order);
        }) << false;
        QTest::newRow("reload while the build waits") << TableChange([](LogTable &t) {
            t.beginBulk();
            t.cleargrid();
            QCoreApplication::processEvents(); // a load lets events run between its blocks
            fillLog(t, 25);
            QCoreApplication::processEvents();
            t.endBulk();
        }) << false;
        // The same kinds of change once every row is in and the calls'
        // prefixes and "/" forms are being counted.
        QTest::newRow("last stage: edit a counted call") << TableChange([](LogTable &t) {
            t.setCellUtf8(1, logcols::colcall, "ZL2AAA");
        }) << true;
        QTest::newRow("last stage: edit to a call counted later") << TableChange([](LogTable &t) {
            t.setCellUtf8(2, logcols::colcall, "K1ABCD");
            t.setCellUtf8(3, logcols::colcall, "PJ4/K1ABC");
        }) << true;
        QTest::newRow("last stage: delete off the end") << TableChange([](LogTable &t) {
            t.removeRows(t.rowCount() - 3, 3);
        }) << true;
        QTest::newRow("last stage: delete in the middle") << TableChange([](LogTable &t) { t.removeRows(5, 4); })
                                                         << true;
        QTest::newRow("last stage: append a new and a known call") << TableChange([](LogTable &t) {
            t.setRowCount(t.rowCount() + 2);
            t.setCellUtf8(t.rowCount() - 2, logcols::colcall, "ZL2AAA");
            t.setCellUtf8(t.rowCount() - 1, logcols::colcall, "K1ABC");
        }) << true;
    }

    void keepsStepWithChangesMadeDuringASlicedBuild()
    {
        QFETCH(TableChange, change);
        QFETCH(bool, inLastStage);
        LogTable table;
        fillLog(table, 40);
        CallIndex index(table, nullptr, inLastStage ? 1 : 10);
        QVERIFY(index.building()); // only the first slice is in
        if (inLastStage) {
            // One slice (here one row or call) each turn of the event loop.
            while (index.building() && !index.finishing())
                QCoreApplication::processEvents();
            QCoreApplication::processEvents(); // a call is counted
            QVERIFY(index.finishing());
        } else {
            QCoreApplication::processEvents(); // and perhaps one more
        }
        change(table);
        QTRY_VERIFY(!index.building());

        for (const char *call : {"K1ABC", "W9XYZ", "ZL2AAA", "K1ABC/P", "JA1AAA"}) {
            QCOMPARE(index.rowsOfCall(call), rowsByWalk(table, call));
            QCOMPARE(show(index.workedCall(call, "20", "FT8")), show(walk(table, call, 0, "20", "FT8")));
        }
        for (const char *px : {"", "K", "K1", "ZL2", "PJ4/K", "K1ABC/"})
            QCOMPARE(show(index.workedPrefix(px, "40", "FT4")), show(walk(table, px, 1, "40", "FT4")));
        for (const char *grid : {"FN42", "EN61", "PM95"})
            QCOMPARE(show(index.workedGrid(grid, "40", "FT8")), show(walk(table, grid, 2, "40", "FT8")));
        compareHeadsWithWalk(table, index);
    }

    // What a busy band sends: the sender and its prefix, as the band activity
    // takes them from each message, are answered as the walk answers them,
    // also when the sender is hashed, portable, missing or not a call at all.
    void answersEveryMessageShapeAsTheWalkDoes_data()
    {
        QTest::addColumn<QString>("message");
        const char *const messages[] = {
            "CQ K1ABC FN42", "CQ POTA K1ABC FN42", "CQ NA W9XYZ EN61", "CQ TEST VK5AB QF02", "CQ JA JA1AAA PM95",
            "Q7ABC K1ABC -05", "Q7ABC K1ABC R-12", "K1ABC W9XYZ RR73", "K1ABC W9XYZ RRR", "K1ABC W9XYZ 73",
            "K1ABC RR73; W9XYZ <3Y0J> -08", "W9XYZ RR73; K1ABC <PJ4/K1ABC> -11", "K1ABC <...> -03",
            "<PJ4/K1ABC> W9XYZ RR73", "CQ <K1ABC/P>", "<...> VK5AB QF02", "TNX BOB 73 GL", "QRZ?", "K1ABC",
            "K1ABC W9XYZ", "CQ K1ABC/MM", "CQ PJ4/K1ABC FK52", "CQ VP2E/K1ABC/P", "W9XYZ K1ABC/R R+02", "CQ",
            "", "CQ DX 3Y0J JD15"};
        for (const char *m : messages)
            QTest::newRow(*m ? m : "(empty)") << QString::fromLatin1(m);
    }
    void answersEveryMessageShapeAsTheWalkDoes()
    {
        QFETCH(QString, message);
        LogTable table;
        table.beginBulk();
        table.cleargrid();
        const char *const calls[] = {"K1ABC", "K1ABC/P", "PJ4/K1ABC", "K1ABC/MM", "3Y0J", "W9XYZ", "VK5AB/P",
                                     "JA1AAA", "", "<...>", "VP2E/K1ABC/P", "K1ABCD"};
        table.setRowCount(int(std::size(calls)) * 2 + 1);
        for (int r = 1; r < table.rowCount(); ++r) {
            table.setCellUtf8(r, logcols::colcall, calls[(r - 1) % std::size(calls)]);
            table.setCellUtf8(r, logcols::colband, r % 3 ? "20" : "40");
            table.setCellUtf8(r, logcols::colmode, r % 4 ? "FT8" : "FT4");
        }
        table.endBulk();
        CallIndex index(table);
        QVERIFY(!index.building());

        const ParsedDecode parsed = DecodeTextParser::parsemessage(message);
        QString stripped = parsed.currentcall;
        stripped.remove(u'<').remove(u'>');
        for (const QString &sender : {parsed.currentcall, stripped, parsed.tocall}) {
            const std::string call = sender.toStdString();
            const std::string prefix = determineprefix(sender).toStdString();
            for (const char *band : {"20", "40"}) {
                QCOMPARE(show(index.workedCall(call, band, "FT8")), show(walk(table, call, 0, band, "FT8")));
                QCOMPARE(show(index.workedPrefix(prefix, band, "FT4")), show(walk(table, prefix, 1, band, "FT4")));
            }
        }
    }

    // Each call keeps its rows in order as edits move rows between calls:
    // to the front, the middle and the end of another call's rows, and off
    // the end of the table.
    void keepsEachCallsRowsInOrderThroughEdits()
    {
        LogTable table;
        fillLog(table, 40);
        CallIndex index(table);
        // fillLog gives K1ABC rows 8, 16, 24, 32, 40 and W9XYZ rows 1, 9, 17, 25, 33.
        const std::vector<TableChange> steps = {
            [](LogTable &t) { t.setCellUtf8(3, logcols::colcall, "K1ABC"); },  // before its first row
            [](LogTable &t) { t.setCellUtf8(20, logcols::colcall, "W9XYZ"); }, // between two rows
            [](LogTable &t) { t.setCellUtf8(39, logcols::colcall, "W9XYZ"); }, // after its last row
            [](LogTable &t) { t.setCellUtf8(9, logcols::colband, "80"); },     // the call stays
            [](LogTable &t) { t.setCellUtf8(17, logcols::colcall, ""); },
            [](LogTable &t) { t.removeRows(t.rowCount() - 4, 4); }, // the last rows of both calls
            [](LogTable &t) { t.setCellUtf8(17, logcols::colcall, "K1ABC"); },
            [](LogTable &t) {
                t.setRowCount(t.rowCount() + 6);
                t.setCellUtf8(t.rowCount() - 1, logcols::colcall, "K1ABC");
                t.setCellUtf8(t.rowCount() - 2, logcols::colcall, "W9XYZ");
            },
        };
        for (const TableChange &step : steps) {
            step(table);
            for (const char *call : {"K1ABC", "W9XYZ", "VK5AB"}) {
                QCOMPARE(index.rowsOfCall(call), rowsByWalk(table, call));
                QCOMPARE(show(index.workedCall(call, "80", "FT8")), show(walk(table, call, 0, "80", "FT8")));
            }
            compareHeadsWithWalk(table, index);
        }
    }

    void appendsDoNotRebuild()
    {
        BandFixture f;
        const int before = f.engine.callIndex.rebuildCount();
        for (int i = 0; i < 50; ++i)
            f.addQso("K1ABC", "20", "FT8");
        QCOMPARE(f.engine.callIndex.rebuildCount(), before);
        QCOMPARE(f.engine.callIndex.rowsOfCall("K1ABC").size(), std::size_t(50));
    }
};

TAV_TEST(TestCallIndex)
#include "TestCallIndex.moc"
