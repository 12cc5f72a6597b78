#include "BandFixture.h"
#include "TestRegistry.h"
#include "core/CallIndex.h"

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

std::vector<int> rowsByWalk(const LogTable &t, std::string_view call)
{
    std::vector<int> rows;
    for (int r = 1; r < t.rowCount(); ++r)
        if (t.cellUtf8(r, logcols::colcall) == call)
            rows.push_back(r);
    return rows;
}

// A log of `n` QSOs whose calls repeat, so most calls have rows in several slices.
void fillLog(LogTable &t, int n)
{
    static const char *const calls[] = {"K1ABC", "W9XYZ", "K1ABC/P", "VK5AB", "PJ4/K1ABC", "JA1AAA", "K1ABCD"};
    static const char *const grids[] = {"FN42", "EN61", "", "PF95", "FK52", "PM95", "FN43"};
    t.beginBulk();
    t.cleargrid();
    t.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        t.setCellUtf8(r, logcols::colcall, calls[r % 7]);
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
        for (const char *px : {"K", "K1", "W9", "VK5", "PJ4/K", "K1ABC/", "Q"})
            QCOMPARE(show(index.workedPrefix(px, "20", "FT8")), show(walk(t, px, 1, "20", "FT8")));
        for (const char *grid : {"FN42", "EN61", "PM95", "AA00"})
            QCOMPARE(show(index.workedGrid(grid, "40", "FT8")), show(walk(t, grid, 2, "40", "FT8")));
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
        QTest::newRow("edit an indexed call") << TableChange([](LogTable &t) {
            t.setCellUtf8(3, logcols::colcall, "ZL2AAA");
        });
        QTest::newRow("edit every indexed row") << TableChange([](LogTable &t) {
            for (int r = 1; r <= 12; ++r)
                t.setCellUtf8(r, logcols::colcall, r % 2 ? "ZL2AAA" : "K1ABC");
        });
        QTest::newRow("edit a row not yet indexed") << TableChange([](LogTable &t) {
            t.setCellUtf8(30, logcols::colcall, "ZL2AAA");
        });
        QTest::newRow("delete in the indexed part") << TableChange([](LogTable &t) { t.removeRows(2, 3); });
        QTest::newRow("delete the end of the indexed part") << TableChange([](LogTable &t) { t.removeRows(8, 3); });
        QTest::newRow("delete across the edge") << TableChange([](LogTable &t) { t.removeRows(9, 10); });
        QTest::newRow("delete rows not yet indexed") << TableChange([](LogTable &t) { t.removeRows(20, 5); });
        QTest::newRow("append") << TableChange([](LogTable &t) {
            t.setRowCount(t.rowCount() + 2);
            t.setCellUtf8(t.rowCount() - 1, logcols::colcall, "K1ABC");
        });
        QTest::newRow("sort") << TableChange([](LogTable &t) {
            std::vector<int> order;
            for (int r = t.rowCount() - 1; r >= 1; --r)
                order.push_back(r);
            t.reorder(order);
        });
        QTest::newRow("reload while the build waits") << TableChange([](LogTable &t) {
            t.beginBulk();
            t.cleargrid();
            QCoreApplication::processEvents(); // a load lets events run between its blocks
            fillLog(t, 25);
            QCoreApplication::processEvents();
            t.endBulk();
        });
    }

    void keepsStepWithChangesMadeDuringASlicedBuild()
    {
        QFETCH(TableChange, change);
        LogTable table;
        fillLog(table, 40);
        CallIndex index(table, nullptr, 10);
        QVERIFY(index.building()); // only the first slice is in
        QCoreApplication::processEvents(); // and perhaps one more
        change(table);
        QTRY_VERIFY(!index.building());

        for (const char *call : {"K1ABC", "W9XYZ", "ZL2AAA", "K1ABC/P", "JA1AAA"}) {
            QCOMPARE(index.rowsOfCall(call), rowsByWalk(table, call));
            QCOMPARE(show(index.workedCall(call, "20", "FT8")), show(walk(table, call, 0, "20", "FT8")));
        }
        for (const char *px : {"K", "K1", "ZL2", "PJ4/K", "K1ABC/"})
            QCOMPARE(show(index.workedPrefix(px, "40", "FT4")), show(walk(table, px, 1, "40", "FT4")));
        for (const char *grid : {"FN42", "EN61", "PM95"})
            QCOMPARE(show(index.workedGrid(grid, "40", "FT8")), show(walk(table, grid, 2, "40", "FT8")));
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
