/*
 * Checks the sorting of the log table against a slow, literal version of the sort rule.
 * sortedByTheRule computes the expected order from the unsorted table, logsort::sortgrid then
 * rearranges the table in place, and rowsNow reads the result in the same form. Further tests fix
 * small orders by hand and use maintenance.sortBy to check what a sort does to the sort column,
 * the changed flag and edit mode.
 */
#include "MaintenanceFixture.h"
#include "TestRegistry.h"
#include "maintenance/LogSorter.h"

#include <QTest>
#include <algorithm>

using namespace logcols;

namespace {
// The rule as written: each row's text is its key cell, "@", then its cells
// joined by line breaks; the texts are sorted and the rows follow them.
QStringList sortedByTheRule(const LogTable &t, int column, int lastRow)
{
    // Each text keeps its row number, so that the cells can be fetched from the table after
    // sorting.
    std::vector<std::pair<std::string, int>> texts;
    for (int r = 1; r <= lastRow; ++r) {
        std::string text(t.cellUtf8(r, column));
        // The mark takes part in the comparison. When one key begins another, as Q7AB does Q7ABC,
        // the "@" is compared with the "C", and the cells after it are not reached.
        text += '@';
        const LogTable::RowCells cells = t.rowCells(r);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c)
                text += '\n';
            text += cells[c];
        }
        texts.emplace_back(std::move(text), r);
    }
    // Stable, so rows whose texts compare equal keep their table order. The comparison is the
    // sorter's own compareText; what is checked independently is the way the texts are built and
    // the rows moved.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto &a, const auto &b) { return logsort::compareText(a.first, b.first) < 0; });
    QStringList calls;
    for (const auto &[text, row] : texts)
        calls << t.cell(row, colcall) + u'|' + t.cell(row, coldate) + u'|' + t.cell(row, coltime);
    return calls;
}

// Uses the same call, date and time form as sortedByTheRule, so the two lists can be compared
// directly. The call alone would not do, because Q7ABC occurs twice in the test data with
// different dates.
QStringList rowsNow(const LogTable &t, int lastRow)
{
    QStringList out;
    for (int r = 1; r <= lastRow; ++r)
        out << t.cell(r, colcall) + u'|' + t.cell(r, coldate) + u'|' + t.cell(r, coltime);
    return out;
}
} // namespace

class TestLogSorter : public QObject
{
    Q_OBJECT
private slots:
    void orderIsTheRulesOrder_data()
    {
        QTest::addColumn<int>("column");
        for (int c : {colcall, coldate, colband, colmode, colgrid, colsiginfo, colcomments})
            QTest::newRow(qPrintable(logcols::title(c))) << c;
    }
    void orderIsTheRulesOrder()
    {
        QFETCH(int, column);
        MaintenanceFixture fx;
        // Keys that are prefixes of others, letter case, symbols, empty
        // cells, non-ASCII text and equal keys that only the rest of the row tells apart.
        fx.add(u"Q7ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"1830"_qs, {{QsoField::gridsquare, u"QF22"_qs}});
        fx.add(u"q7abc"_qs, u"2"_qs, u"ft8"_qs, u"2024/03/15"_qs, u"1829"_qs, {{QsoField::comment, u"zebra"_qs}});
        fx.add(u"Q7AB"_qs, u"10"_qs, u"CW"_qs, u"2023/12/31"_qs, u"2359"_qs, {{QsoField::sig_info, u"VKFF-0001"_qs}});
        fx.add(u"Q7AB-"_qs, u"160"_qs, u"FT4"_qs, u"2024/01/01"_qs, u"0000"_qs, {{QsoField::comment, u"Ärger"_qs}});
        fx.add(u"VK5/Q7AB"_qs, u"70c"_qs, u"SSB"_qs, u"2024/03/15"_qs, u"1830"_qs, {{QsoField::gridsquare, u"qf22"_qs}});
        fx.add(u"9V1XX"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"1830"_qs, {{QsoField::comment, u"apple"_qs}});
        fx.add(u"Q7ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/14"_qs, u"0101"_qs, {{QsoField::sig_info, u"vkff-0001"_qs}});
        fx.add(u"ZZ0Z"_qs, u""_qs, u""_qs, u"2024/03/15"_qs, u"1830"_qs, {{QsoField::comment, u"_under"_qs}});
        const int n = fx.book.logcount();
        // Has to be computed before sortgrid, which changes the order of the rows in this same
        // table.
        const QStringList expected = sortedByTheRule(fx.book.table(), column, n);
        logsort::sortgrid(fx.book.table(), column, n);
        QCOMPARE(rowsNow(fx.book.table(), n), expected);
    }

    void bandKeysCompareAsText()
    {
        MaintenanceFixture fx;
        for (const char *band : {"20", "2", "160", "10", "70c", "6"})
            fx.add(u"Q7ABC"_qs, QString::fromLatin1(band), u"FT8"_qs);
        logsort::sortgrid(fx.book.table(), colband, fx.book.logcount());
        // As numbers 2 would come first. As text "160" precedes "2" because "1" is less than "2",
        // and "70c" follows "6" for the same reason.
        QCOMPARE(fx.column(colband), QStringList({"10", "160", "2", "20", "6", "70c"}));
    }

    void equalKeysFallBackToDateAndTime()
    {
        MaintenanceFixture fx;
        fx.add(u"Q7ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"1830"_qs);
        fx.add(u"Q7ABC"_qs, u"40"_qs, u"FT8"_qs, u"2023/01/02"_qs, u"0900"_qs);
        fx.add(u"Q7ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"0700"_qs);
        logsort::sortgrid(fx.book.table(), colcall, fx.book.logcount());
        // With equal calls the date decides first, so the 2023 record leads although its time,
        // 0900, is later than 0700. The two records of 2024/03/15 are then ordered by time. The
        // leading record is also the one on 40, so band does not decide ahead of date.
        QCOMPARE(fx.column(coltime), QStringList({"0900", "0700", "1830"}));
    }

    void rowsAfterTheLastRecordStayPut()
    {
        MaintenanceFixture fx;
        fx.add(u"ZZ1ZZ"_qs, u"20"_qs, u"FT8"_qs);
        fx.add(u"AA1AA"_qs, u"20"_qs, u"FT8"_qs);
        LogTable &t = fx.book.table();
        t.setRowCount(t.rowCount() + 1); // a spare empty row must not sort to the top
        // The sort has to stop at the last record and not at the last table row: an empty key
        // would otherwise come before AA1AA.
        fx.maintenance.sortBy(colcall, false);
        QCOMPARE(fx.column(colcall), QStringList({"AA1AA", "ZZ1ZZ"}));
        // Row 3 is the first one below the two records.
        QVERIFY(t.cellUtf8(3, colcall).empty());
    }

    void titleClickMarksTheLogChangedMenuSortDoesNot()
    {
        MaintenanceFixture fx;
        fx.add(u"ZZ1ZZ"_qs, u"20"_qs, u"FT8"_qs);
        fx.add(u"AA1AA"_qs, u"20"_qs, u"FT8"_qs);
        // Before any sort the date column counts as the sort column.
        QCOMPARE(fx.maintenance.sortcolumn(), coldate);
        fx.maintenance.sortBy(colcall, false);
        QCOMPARE(fx.maintenance.sortcolumn(), colcall);
        // The two rows did change places, but with false as second argument this is not treated as
        // a change to the log.
        QVERIFY(!fx.book.logchanged());
        QCOMPARE(fx.editModeRequests, 1);
        fx.maintenance.sortBy(colband, true);
        QVERIFY(fx.book.logchanged());
        // Edit mode is requested by both kinds of sort; only the changed flag depends on the
        // second argument.
        QCOMPARE(fx.editModeRequests, 2);
    }

    void titlesNameTheirColumns()
    {
        QCOMPARE(logsort::columnForTitle(u"Call"_qs), colcall);
        QCOMPARE(logsort::columnForTitle(u"date"_qs), coldate);
        QCOMPARE(logsort::columnForTitle(u"SIG info"_qs), colsiginfo);
        // An unknown title gives -1, which callers have to tell apart from a column number.
        QCOMPARE(logsort::columnForTitle(u"Nope"_qs), -1);
    }
};

TAV_TEST(TestLogSorter)
#include "TestLogSorter.moc"
