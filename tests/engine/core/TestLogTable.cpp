#include "TestRegistry.h"
#include "core/LogTable.h"

#include <QTest>
#include <string>

namespace {
// A row whose every cell says which record it is; the extras cell is long,
// so a few thousand rows fill more than one arena slab.
LogTable::RowCells cellsFor(int record, std::array<std::string, LogTable::kColumns + 1> &store)
{
    LogTable::RowCells cells{};
    for (std::size_t c = 0; c < store.size(); ++c) {
        store[c] = "r" + std::to_string(record) + "c" + std::to_string(c);
        if (int(c) == LogTable::kExtrasCell)
            store[c] += std::string(1000, 'x');
        cells[c] = store[c];
    }
    return cells;
}

void load(LogTable &t, int rows)
{
    std::array<std::string, LogTable::kColumns + 1> store;
    t.beginBulk();
    t.cleargrid();
    t.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r)
        t.setRow(r, cellsFor(r, store));
    t.endBulk();
}

QString callOf(const LogTable &t, int row) { return t.cell(row, logcols::colcall); }
QString expected(int record) { return QStringLiteral("r%1c%2").arg(record).arg(logcols::colcall); }
} // namespace

// Rows filled by a load share large blocks with the table; they must stay
// readable through every later change, and edits must not write into them.
class TestLogTable : public QObject
{
    Q_OBJECT
private slots:
    void loadedRowsOutliveSortsEditsRemovalsAndReloads()
    {
        LogTable t;
        const int n = 5000;
        load(t, n);
        QCOMPARE(t.rowCount(), n + 1);
        QVERIFY(t.memoryBytes() > std::size_t(n) * 1000);

        std::vector<int> reversed;
        for (int r = n; r >= 1; --r)
            reversed.push_back(r);
        t.reorder(reversed);
        QCOMPARE(callOf(t, 1), expected(n));
        QCOMPARE(callOf(t, n), expected(1));

        t.setCell(2, logcols::colcall, QStringLiteral("EDITED"));
        QCOMPARE(callOf(t, 2), QStringLiteral("EDITED"));
        QCOMPARE(callOf(t, 3), expected(n - 2)); // its neighbour in the block is untouched
        QVERIFY(t.extras(2).size() > 1000);

        t.removeRows(1, 10);
        QCOMPARE(callOf(t, 1), expected(n - 10));
        QCOMPARE(t.cell(0, logcols::colcall), logcols::title(logcols::colcall));

        load(t, 3);
        QCOMPARE(t.rowCount(), 4);
        QCOMPARE(callOf(t, 3), expected(3));
        QCOMPARE(t.cell(0, logcols::colcall), logcols::title(logcols::colcall));
        t.cleargrid();
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.cell(0, logcols::colcall), logcols::title(logcols::colcall));
    }
};

TAV_TEST(TestLogTable)
#include "TestLogTable.moc"
