#include "BandFixture.h"
#include "TestRegistry.h"
#include "core/CallIndex.h"

#include <QTest>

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
} // namespace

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
