/*
 * Applies one change per data row to a filled log table and checks that a model on the table, and
 * a sorting proxy on that model, still show what the table holds. The data function supplies each
 * change as a callable. The test fills the table, attaches model, proxy and two model testers, and
 * only then runs the change, so the signals sent during it are under test. Afterwards the calls
 * read through the model and the proxy are compared with those read from the table.
 */
#include "TestRegistry.h"
#include "core/LogTable.h"
#include "core/LogTableModel.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QTest>
#include <functional>

namespace {
using TableChange = std::function<void(LogTable &)>;

// Row 0 holds the titles, so n records need n + 1 rows. It also serves as the "reload" change,
// when a model is already attached.
void fill(LogTable &t, int n)
{
    t.beginBulk();
    t.cleargrid();
    t.setRowCount(n + 1);
    // Distinct texts in every column, so the model tester can tell rows apart.
    for (int r = 1; r <= n; ++r)
        for (int c = 0; c < LogTable::kColumns; ++c)
            t.setCell(r, c, c == logcols::colcall ? QStringLiteral("K%1ABC").arg(r) : QStringLiteral("%1.%2").arg(r).arg(c));
    t.endBulk();
}

// Model row 0 is the first record, which is table row 1; the title row is not among the model's
// rows.
QStringList callsShown(const QAbstractItemModel &m)
{
    QStringList calls;
    for (int r = 0; r < m.rowCount(); ++r)
        calls << m.index(r, logcols::colcall).data().toString();
    return calls;
}

QStringList callsInTable(const LogTable &t)
{
    QStringList calls;
    for (int r = 1; r < t.rowCount(); ++r)
        calls << t.cell(r, logcols::colcall);
    return calls;
}
} // namespace

// QTest data columns carry their values as QVariant, which needs the function type known to the
// meta-type system.
Q_DECLARE_METATYPE(TableChange)

// The log table announces each change before it happens, so the model can
// follow Qt's rules: views, proxies and the model tester never see a row
// that is already gone.
class TestLogTableModel : public QObject
{
    Q_OBJECT

private slots:
    void followsEveryChangeByQtsRules_data()
    {
        QTest::addColumn<TableChange>("change");
        // The arguments are first row and count: of records 1 to 8, rows 3 and 4 go.
        QTest::newRow("delete in the middle") << TableChange([](LogTable &t) { t.removeRows(3, 2); });
        QTest::newRow("delete the first row") << TableChange([](LogTable &t) { t.removeRows(1, 1); });
        QTest::newRow("delete off the end") << TableChange([](LogTable &t) { t.removeRows(t.rowCount() - 1, 1); });
        // Three rows are the titles and two records, so records 3 to 8 go.
        QTest::newRow("shrink") << TableChange([](LogTable &t) { t.setRowCount(3); });
        QTest::newRow("append") << TableChange([](LogTable &t) {
            t.setRowCount(t.rowCount() + 3);
            t.setCell(t.rowCount() - 1, logcols::colcall, u"W9XYZ");
        });
        QTest::newRow("edit a cell") << TableChange([](LogTable &t) { t.setCell(4, logcols::colcall, u"VK5AB"); });
        QTest::newRow("titles") << TableChange([](LogTable &t) { t.setlogcolumns(); });
        // The list has one entry per record and leaves out title row 0.
        QTest::newRow("sort") << TableChange([](LogTable &t) { t.reorder({8, 7, 6, 5, 4, 3, 2, 1}); });
        QTest::newRow("reload") << TableChange([](LogTable &t) { fill(t, 5); });
        QTest::newRow("clear") << TableChange([](LogTable &t) { t.cleargrid(); });
    }

    void followsEveryChangeByQtsRules()
    {
        QFETCH(TableChange, change);
        LogTable table;
        fill(table, 8);
        LogTableModel model(table);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(logcols::colcall, Qt::DescendingOrder);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

        change(table);
        // The testers report through QtTest but cannot return from this function, so a failure
        // during the change has to be asked for here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(callsShown(model), callsInTable(table));
        QStringList sorted = callsInTable(table);
        // Descending, to match the order the proxy was given before the change.
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        QCOMPARE(callsShown(proxy), sorted);
    }
};

TAV_TEST(TestLogTableModel)
#include "TestLogTableModel.moc"
