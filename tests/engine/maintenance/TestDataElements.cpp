/*
 * Checks the bulk edit of log records at two levels. dataelements::adjust() is called directly on
 * the table, where the tests compare the changed cells, the returned count of records and the
 * signals sent. DataElementAdjuster::run() is then tested around it: refusal without options, the
 * question, the closing message, and the marking of the log as changed. All tests start from the
 * same four-record Log, so the expected lists are read as its rows 1 to 4.
 */
#include "MaintenanceFixture.h"
#include "TestRegistry.h"
#include "maintenance/DataElements.h"

#include <QTest>

using namespace logcols;

// QTest keeps column values in a QVariant, which needs the type known to the meta-type system. The
// macro has to stand at global scope, hence its place before the unnamed namespace.
Q_DECLARE_METATYPE(DataAdjustment)

namespace {
// Four records whose cells the cases below pick at: exact and near matches
// of band, mode and power, comments with satellite names and park references.
struct Log : MaintenanceFixture
{
    Log()
    {
        // The records must exist before their cells are set; this also makes logcount() 4, the
        // count the tests pass on.
        addNumbered(4);
        const QList<QStringList> rows = {
            // band, mode, submode, power, comment, my grid
            {"20M", "CW", "", "100", "qo-100 tnx", "AA00"},
            {"20m", "PSK", "PSK31", "10", "WWFF Q7FF-0001", "JN58"},
            {"40M", "PSK", "PSK63", "1000", "wwff Q7FF-0002", ""},
            {"20M", "RTTY", "X", "100", "QO-100", "AA00"},
        };
        // Same order as the texts in each row above: a field added there needs its column here and
        // a higher limit in the loop. Table rows start at 1, so rows[0] goes to row 1.
        const int cols[] = {colband, colmode, colsubmode, colpower, colcomments, colmygrid};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 6; ++c)
                book.table().setCell(r + 1, cols[c], rows[r][c]);
    }
    // Each record's cells of `cols`, joined by "|".
    QStringList rows(const QList<int> &cols) const
    {
        QStringList out;
        for (int row = 1; row <= book.logcount(); ++row) {
            QStringList cells;
            for (int col : cols)
                cells << book.table().cell(row, col);
            out << cells.join(u'|');
        }
        return out;
    }
};

// Builds an adjustment inside one expression, so that a data row can be written as a single
// statement. The parameter is a plain function pointer, so the lambdas passed in cannot capture
// anything.
DataAdjustment options(void (*set)(DataAdjustment &))
{
    DataAdjustment a;
    set(a);
    return a;
}
} // namespace

class TestDataElements : public QObject
{
    Q_OBJECT
private slots:
    void optionsOnEveryRecord_data()
    {
        QTest::addColumn<DataAdjustment>("adjustment");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("count");

        // Setting a value counts the row even where it held that value already.
        QTest::newRow("mygrid counts every record")
            << options([](DataAdjustment &a) { a.mygrid = true, a.mygridText = "JN58"; }) << QList<int>{colmygrid}
            << QStringList{"JN58", "JN58", "JN58", "JN58"} << 4;
        // Row 2 already holds "20m" and is not counted: it does not equal "20M". Rows 1 and 4 give
        // the 2.
        QTest::newRow("band matches letter case exactly")
            << options([](DataAdjustment &a) { a.band = true, a.bandCurrent = "20M", a.bandNew = "20m"; })
            << QList<int>{colband} << QStringList{"20m", "20m", "40M", "20m"} << 2;
        QTest::newRow("band nowhere in the log")
            << options([](DataAdjustment &a) { a.band = true, a.bandCurrent = "80M", a.bandNew = "40M"; })
            << QList<int>{colband} << QStringList{"20M", "20m", "40M", "20M"} << 0;
        // The new mode equals the old one, yet PSK31 and PSK63 are cleared: an empty submode is
        // written, not taken as "leave alone". The X in row 4 stays because its mode does not
        // match.
        QTest::newRow("mode with an empty submode empties it")
            << options([](DataAdjustment &a) { a.mode = true, a.modeCurrent = "PSK", a.modeNew = "PSK"; })
            << QList<int>{colmode, colsubmode} << QStringList{"CW|", "PSK|", "PSK|", "RTTY|X"} << 2;
        QTest::newRow("mode with a submode")
            << options([](DataAdjustment &a) {
                   a.mode = true, a.modeCurrent = "CW", a.modeNew = "PSK", a.submode = "PSK31";
               })
            << QList<int>{colmode, colsubmode} << QStringList{"PSK|PSK31", "PSK|PSK31", "PSK|PSK63", "RTTY|X"}
            << 1;
        // Rows 1 and 4 hold exactly "100"; the "10" in row 2 and the "1000" in row 3 must stay.
        QTest::newRow("power is the whole cell, not its beginning")
            << options([](DataAdjustment &a) { a.power = true, a.powerCurrent = "100", a.powerNew = "5"; })
            << QList<int>{colpower} << QStringList{"5", "10", "1000", "5"} << 2;
        QTest::newRow("callsign and iota set everywhere")
            << options([](DataAdjustment &a) { a.call = true, a.callText = "Q7NEW", a.iota = true, a.iotaText = "EU-001"; })
            << QList<int>{colmycall, coliota} << QStringList(4, u"Q7NEW|EU-001"_qs) << 4;
        // Band and power each match rows 1 and 4 and the grid matches all four, which would be 8
        // if every change counted; the result is 4 records.
        QTest::newRow("several options count a row once")
            << options([](DataAdjustment &a) {
                   a.band = true, a.bandCurrent = "20M", a.bandNew = "20m";
                   a.power = true, a.powerCurrent = "100", a.powerNew = "5";
                   a.mygrid = true, a.mygridText = "JN58";
               })
            << QList<int>{colband, colpower} << QStringList{"20m|5", "20m|10", "40M|1000", "20m|5"} << 4;
        // The name keeps the comment's letters; the rest keeps its blank.
        QTest::newRow("satellite in any letter case")
            << options([](DataAdjustment &a) { a.satellite = true, a.satelliteText = "QO-100"; })
            << QList<int>{colsatname, colcomments}
            << QStringList{"qo-100| tnx", "|WWFF Q7FF-0001", "|wwff Q7FF-0002", "QO-100|"} << 2;
        // The first 10 characters agree with row 1 apart from case, but the searched text goes on,
        // so a comment that ends early is no match.
        QTest::newRow("satellite longer than the comment")
            << options([](DataAdjustment &a) { a.satellite = true, a.satelliteText = "QO-100 TNX 73"; })
            << QList<int>{colsatname, colcomments}
            << QStringList{"|qo-100 tnx", "|WWFF Q7FF-0001", "|wwff Q7FF-0002", "|QO-100"} << 0;
        // Row 2 is split after the blank: "WWFF " with its blank goes to colsig, "Q7FF-0001" to
        // colsiginfo, and the comment ends up empty. The lower-case wwff in row 3 is left as it
        // is.
        QTest::newRow("park only in capitals")
            << options([](DataAdjustment &a) { a.park = true; }) << QList<int>{colsig, colsiginfo, colcomments}
            << QStringList{"||qo-100 tnx", "WWFF |Q7FF-0001|", "||wwff Q7FF-0002", "||QO-100"} << 1;
    }
    void optionsOnEveryRecord()
    {
        QFETCH(DataAdjustment, adjustment);
        QFETCH(QList<int>, columns);
        QFETCH(QStringList, expected);
        QFETCH(int, count);
        Log log;
        QCOMPARE(dataelements::adjust(log.book.table(), log.book.logcount(), adjustment), count);
        QCOMPARE(log.rows(columns), expected);
    }

    // A table that ends with an empty row (the two-log tables) keeps it empty.
    void rowsAfterTheLastRecordAreLeftAlone()
    {
        Log log;
        LogTable &table = log.book.table();
        // The row count includes row 0, so 6 rows make room for records 1 to 4 and an empty row 5.
        table.setRowCount(log.book.logcount() + 2);
        DataAdjustment a;
        a.mygrid = true;
        a.mygridText = "JN58";
        QCOMPARE(dataelements::adjust(table, log.book.logcount(), a), 4);
        QVERIFY(table.cell(5, colmygrid).isEmpty());
        // A count beyond the table is held to it.
        QCOMPARE(dataelements::adjust(table, 100, a), 5);
    }

    // Views see one reset, not a change per cell.
    void changesAreAnnouncedAsOneReset()
    {
        Log log;
        int resets = 0, rowChanges = 0;
        QObject::connect(&log.book.table(), &LogTable::reset, [&] { ++resets; });
        QObject::connect(&log.book.table(), &LogTable::rowsChanged, [&] { ++rowChanges; });
        DataAdjustment a;
        a.park = true;
        a.satellite = true;
        a.satelliteText = "QO-100";
        // The park is found in row 2 and the satellite in rows 1 and 4, so three records change
        // under a single reset.
        QCOMPARE(dataelements::adjust(log.book.table(), log.book.logcount(), a), 3);
        QCOMPARE(resets, 1);
        QCOMPARE(rowChanges, 0);
    }

    void adjustAsksFirst_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("bandCurrent");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("band1");
        QTest::addColumn<bool>("logChanged");
        QTest::newRow("no option") << false << true << "20M" << QStringList{"No options checked"} << "20M" << false;
        QTest::newRow("not confirmed") << true << false << "20M" << QStringList{"Are you sure?"} << "20M" << false;
        QTest::newRow("confirmed") << true << true << "20M" << QStringList{"Are you sure?", "2 Records adjusted"}
                                   << "20m" << true;
        // The closing message appears even with 0 records, but the log must not be marked as
        // changed and edit mode must not be requested.
        QTest::newRow("confirmed, nothing matched")
            << true << true << "80M" << QStringList{"Are you sure?", "0 Records adjusted"} << "20M" << false;
    }
    void adjustAsksFirst()
    {
        QFETCH(bool, ticked);
        QFETCH(bool, confirm);
        QFETCH(QString, bandCurrent);
        QFETCH(QStringList, messages);
        QFETCH(QString, band1);
        QFETCH(bool, logChanged);
        Log log;
        // Cleared here so that a set flag at the end can only come from run().
        log.book.setLogchanged(false);
        DataElementAdjuster adjuster(log.settings, log.dialogs);
        adjuster.setTarget(AdjustTarget::mainLog(log.book, log.maintenance.context));
        DataAdjustment a;
        a.band = ticked;
        a.bandCurrent = bandCurrent;
        a.bandNew = "20m";
        // The answer has to be in place before run(), which asks its question and goes on within
        // the same call.
        log.dialogs.answer(confirm);
        adjuster.run(a);

        QStringList shown;
        for (const auto &s : log.dialogs.shown)
            shown << s.message;
        // Comparing the whole list in order also proves that no question is asked when no option
        // is ticked, and that nothing follows a refusal.
        QCOMPARE(shown, messages);
        if (!ticked) {
            QCOMPARE(log.dialogs.last()->caption, u"TAV Log error"_qs);
            QCOMPARE(log.dialogs.last()->colour, log.maintenance.context.errorColour());
        }
        QCOMPARE(log.book.table().cell(1, colband), band1);
        QCOMPARE(log.book.logchanged(), logChanged);
        QCOMPARE(log.editModeRequests, logChanged ? 1 : 0);
    }
};

TAV_TEST(TestDataElements)
#include "TestDataElements.moc"
