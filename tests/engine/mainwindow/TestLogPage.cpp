/*
 * Checks how the log page moves its selection and scroll position, and which settings key colours
 * a row. A fixture fills a table with numbered calls and gives the page a fixed height. The
 * navigation test then runs one command from a data row and compares the selected and top rows,
 * while the colour test changes single cells so that competing colour rules meet on known rows.
 */
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "core/LogTable.h"
#include "mainwindow/LogPage.h"
#include "settings/Settings.h"

#include <QTest>

using namespace logcols;

namespace {
struct Fixture
{
    // Declaration order matters: settings is built on dialogs, and page on table and settings, so
    // the objects referred to must come first.
    ScriptedDialogs dialogs;
    Settings settings{dialogs};
    LogTable table;
    LogPage page{table, settings};
    explicit Fixture(int records, int visible = 10)
    {
        // One row more than there are records, because row 0 holds no record and the calls start
        // at row 1.
        table.setRowCount(records + 1);
        for (int r = 1; r <= records; ++r)
            table.setCell(r, colcall, QStringLiteral("K%1ABC").arg(r));
        page.setVisibleRows(visible);
    }
};
} // namespace

// The [Colours] key that paints a row; empty for the window colour.
static QString colourKey(const LogPage &page, int row)
{
    const auto key = page.rowColourKey(row);
    return key ? key->key.toString() : QString();
}

class TestLogPage : public QObject
{
    Q_OBJECT
private slots:
    void navigation_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("newSelected");
        QTest::addColumn<int>("newTop");
        // With 100 records and 10 visible rows the last full screen starts at 100 - 10 + 1 = 91. A
        // page down from 95 would reach 105, so the selection stops at 100.
        QTest::newRow("page down near the end") << 100 << 95 << "pageDown" << 100 << 91;
        QTest::newRow("down one on the last row") << 100 << 100 << "downOne" << 100 << 91;
        QTest::newRow("page up in the first screen") << 100 << 8 << "pageUp" << 1 << 1;
        QTest::newRow("up one at the top") << 100 << 2 << "upOne" << 1 << 1;
        // Five records do not fill ten rows, so the top row stays at 1 instead of going negative.
        QTest::newRow("last of a short log") << 5 << 1 << "last" << 5 << 1;
        QTest::newRow("first") << 100 << 50 << "first" << 1 << 1;
    }
    void navigation()
    {
        QFETCH(int, records);
        QFETCH(int, selected);
        QFETCH(QString, command);
        QFETCH(int, newSelected);
        QFETCH(int, newTop);
        Fixture fx(records);
        fx.page.setSelectedRow(selected);
        // The page lives in this thread, so the call is direct and the command has finished before
        // the comparisons.
        QMetaObject::invokeMethod(&fx.page, [&] {
            if (command == "pageDown") fx.page.pageDown();
            else if (command == "downOne") fx.page.downOne();
            else if (command == "pageUp") fx.page.pageUp();
            else if (command == "upOne") fx.page.upOne();
            else if (command == "last") fx.page.last();
            else fx.page.first();
        });
        QCOMPARE(fx.page.selectedrow(), newSelected);
        QCOMPARE(fx.page.toprow(), newTop);
    }

    void rowColours()
    {
        Fixture fx(6);
        fx.settings.setText(u"Logbook", u"Search comments", "VKFF");
        fx.table.setCell(3, colcall, u"K2ABC"); // rows 2 and 3 the same call
        fx.table.setCell(2, colcall, u"K2ABC");
        fx.table.setCell(4, colgrid, u"FN42AB");
        fx.table.setCell(5, colcomments, u"park VKFF-0001");
        fx.table.setCell(6, colcall, u"");
        // K1 fits the start of K1ABC in row 1, and FN42 the start of FN42AB in row 4. The comment
        // in row 5 is found through the "Search comments" setting instead.
        fx.page.setHighlights({"K1", "FN42", "", ""});
        fx.page.setSelectedRow(1);
        QCOMPARE(colourKey(fx.page, 1), QString("Selected row")); // selected wins over a match
        QCOMPARE(colourKey(fx.page, 2), QString("Potential dup"));
        QCOMPARE(colourKey(fx.page, 3), QString()); // only the first of the pair
        QCOMPARE(colourKey(fx.page, 4), QString("Grid found"));
        QCOMPARE(colourKey(fx.page, 5), QString("Comment found"));
        QCOMPARE(colourKey(fx.page, 6), QString("Log pages"));
        // Row 0 is no record, so nothing is selected and row 1 shows the match colour that the
        // selection had covered.
        fx.page.setSelectedRow(0);
        QCOMPARE(colourKey(fx.page, 1), QString("Call found"));
        fx.page.highlightoff = true;
        QCOMPARE(colourKey(fx.page, 1), QString("Log pages"));
    }
};
TAV_TEST(TestLogPage)
#include "TestLogPage.moc"
