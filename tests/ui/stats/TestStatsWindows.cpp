/*
 * Counts logs in the statistics and chart windows and compares the tables, totals, colours and
 * saved files with the known contents of small logs. StatsProgram adds shortcuts to the shared
 * test program: a test triggers a menu command, lets the event loop run until the count has ended,
 * then reads the widgets by object name. Clicks on table values are followed into the main
 * window's search and, for the second log, into that log's results too. A count runs in slices, so
 * totals may be read only after counting() has turned false.
 */
#include "../mainwindow/EntryProgram.h"
#include "LogFixture.h"
#include "TestRegistry.h"
#include "stats/TFormLogStats.h"
#include "secondlog/SecondLog.h"
#include "secondlog/TFormsecondlog.h"
#include "stats/TFormchart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QImage>
#include <QChart>
#include <QChartView>
#include <QListView>
#include <QProgressBar>
#include <QTableWidget>

using namespace logcols;
using entrytest::Program;

namespace {
struct StatsProgram : Program
{
    // padRows come on top of the fixture's five contacts: 60000 gives a log of 60005.
    // extraSettings is ini text, such as a "[Second log]" section, and has to be given here
    // because the program is built by the base constructor.
    explicit StatsProgram(int padRows = 0, const QByteArray &extraSettings = {})
        : Program(extraSettings, true, padRows)
    {
    }
    TFormLogStats *stats() const { return windows->statistics(); }
    TFormchart *chart() const { return windows->chart(); }
    template <typename T> T *statsChild(const char *name) const
    {
        // Both the object name and the type have to match, otherwise findChild gives null; callers
        // use the result directly, so they pass only names the window has.
        return stats()->findChild<T *>(QLatin1String(name));
    }
    QString label(const char *name) const { return statsChild<QLabel>(name)->text(); }
    // A command of the main window's menus by its caption.
    void menu(const QString &caption) const
    {
        for (QAction *a : main()->findChildren<QAction *>())
            if (a->text() == caption) {
                // Stops at the first match, so a caption that occurs twice triggers one command
                // and not both.
                a->trigger();
                return;
            }
        // QFAIL records the failure and leaves this method only; the calling test goes on to its
        // next line.
        QFAIL("no such menu item");
    }
    // The command returns while the count is still under way. QTRY_VERIFY keeps the event loop
    // running, which the count needs to go on, and fails if it has not ended within its timeout.
    void countMainLog() const
    {
        menu("Stats");
        QVERIFY(stats()->isVisible());
        QTRY_VERIFY(!stats()->counting());
    }
    // Turns a model into one string per row, with the cells joined by "|". The heading is row 0 of
    // the model and not a header view, so it comes first in the list; an empty closing row of two
    // columns reads "|", one of three columns "||".
    static QStringList rows(const QAbstractItemModel *model)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The engine reads the test's country file (dated 2099) from the program folder.
    void useTestCountries() const
    {
        // Call before the count, because the entities are worked out while counting. QFile::copy
        // does not overwrite, so it would fail if the folder already held a cty.dat.
        QVERIFY(QFile::copy(QStringLiteral(TAV_TEST_DATA "/dxcc/cty.dat"), dir.filePath("cty.dat")));
        QVERIFY(engine->loadCountries());
    }
    QStringList dxccRows() const { return rows(statsChild<QTableView>("StringGriddxcc")->model()); }
    static void clickRow(QAbstractItemView *view, int row)
    {
        const QModelIndex index = view->model()->index(row, 0);
        // visualRect is in viewport coordinates, so a row outside the visible part would put the
        // click where the view does not receive it; scrolling comes first.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    // Compares column 0 only and gives the first match, or -1 when the value is absent. The
    // heading counts as row 0, so in the bands 15, 20, 40, 80 the value "20" is at row 2.
    static int rowOf(const QAbstractItemModel *model, const QString &value)
    {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == value)
                return r;
        return -1;
    }
    QStringList resultCalls() const
    {
        QStringList calls;
        // Row 0 is not a result, and resultcount() includes it here: two calls found mean a count
        // of 3. The second log's resultcount() differs, being 1 for a single result.
        for (int r = 1; r < engine->search.resultcount(); ++r)
            calls << engine->searchResults.cell(r, colcall);
        // Sorted so that a test can compare calls without depending on the order of the results.
        calls.sort();
        return calls;
    }
};
} // namespace

class TestStatsWindows : public QObject
{
    Q_OBJECT
private slots:
    // Tools › Stats counts the main log: sorted tables, totals and calls.
    void tablesFromTheLog()
    {
        StatsProgram p;
        // Colours are stored as decimal numbers with red in the lowest byte: 255 is pure red, and
        // 65280, which is 255 * 256, is pure green.
        p.engine->settings.setText(u"Colours", u"Stats high count", QStringLiteral("255"));
        p.engine->settings.setText(u"Colours", u"Stats even row", QStringLiteral("65280"));
        p.countMainLog();
        QCOMPARE(p.stats()->windowTitle(), QString("Log QSO statistics: "));
        QCOMPARE(p.label("Labellogfile"), "Log file: " + p.engine->log.currentlogfile());
        QAbstractItemModel *bands = p.statsChild<QTableView>("StringGrid1B")->model();
        // The band counts add up to the five contacts: 1 + 2 + 1 + 1.
        QCOMPARE(StatsProgram::rows(bands), (QStringList{"Band|QSOs", "15|1", "20|2", "40|1", "80|1", "|"}));
        QCOMPARE(StatsProgram::rows(p.statsChild<QTableView>("StringGrid2M")->model()),
                 (QStringList{"Mode|QSOs", "FT4|1", "FT8|3", "SSB|1", "|"}));
        // One contact has a submode, and it is counted in the mode table as well.
        QCOMPARE(StatsProgram::rows(p.statsChild<QTableView>("StringGrid3SM")->model()),
                 (QStringList{"SubMode|QSOs", "FT4|1", "|"}));
        // Seven rows are the heading, the five grids that Labelgrids also reports, and the empty
        // closing row.
        QCOMPARE(StatsProgram::rows(p.statsChild<QTableView>("StringGridgrid")->model()).size(), 7);
        QCOMPARE(StatsProgram::rows(p.statsChild<QTableView>("SGqsltx")->model()).value(3), QString("Direct |"));
        // 20 is the most worked band: the high-count colour; row 4 is an even row.
        QCOMPARE(bands->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
        // Row 2, checked above, is even as well, so the high-count colour wins over the row
        // colour. Row 4 is band 80 with one contact, below the highest count, and shows the plain
        // even-row colour.
        QCOMPARE(bands->index(4, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
        QCOMPARE(bands->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
        QCOMPARE(p.label("Labelqsos"), QString("5"));
        QCOMPARE(p.label("Labelcalls"), QString("5"));
        QCOMPARE(p.label("Labelgrids"), QString("5"));
        // The gauge stands at the number of rows counted, not at a percentage.
        QCOMPARE(p.statsChild<QProgressBar>("Gauge1")->value(), 5);
        QStringList calls;
        QAbstractItemModel *list = p.statsChild<QListView>("ListBoxcalls")->model();
        for (int r = 0; r < list->rowCount(); ++r)
            calls << list->index(r, 0).data().toString();
        // Unlike the tables, the list of calls has neither a heading nor an empty closing row.
        QCOMPARE(calls, (QStringList{"9V1AB", "DL1XYZ", "K1ABC", "VK5/G4X", "W1AW"}));
    }

    // A click on a value runs the main window's search of that box.
    void clickSearchesTheLog_data()
    {
        // Qt Test runs clickSearchesTheLog once for each row added here. QFETCH finds a column by
        // its name and type, so both have to agree with the variables there.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("band") << "StringGrid1B" << "20" << "ComboBox2" << QStringList{"DL1XYZ", "K1ABC"};
        QTest::newRow("mode") << "StringGrid2M" << "SSB" << "ComboBox5" << QStringList{"W1AW"};
        QTest::newRow("grid") << "StringGridgrid" << "PF95" << "ComboBox2grid" << QStringList{"VK5/G4X"};
        QTest::newRow("call") << "ListBoxcalls" << "DL1XYZ" << "ComboBox1" << QStringList{"DL1XYZ"};
    }
    void clickSearchesTheLog()
    {
        QFETCH(QString, view);
        QFETCH(QString, value);
        QFETCH(QString, box);
        QFETCH(QStringList, found);
        StatsProgram p;
        p.countMainLog();
        // The common base class lets one lookup serve the tables and the list of calls alike.
        auto *v = p.stats()->findChild<QAbstractItemView *>(view);
        const int row = StatsProgram::rowOf(v->model(), value);
        // Checked before the click, since a row of -1 has no index to click on.
        QVERIFY(row >= 0);
        StatsProgram::clickRow(v, row);
        QCOMPARE(p.box(box.toLatin1().constData())->currentText(), value);
        QCOMPARE(p.resultCalls(), found);
    }

    // The second log window's Tools › Stats counts the second log; a band
    // clicked is then searched in both logs, and "Recalc" counts the second log again.
    void secondLogCountedAndSearched()
    {
        // The settings name old.adi before it exists, because the folder is known only once
        // Program is built. The file is therefore written before the second log window is asked
        // for.
        StatsProgram p(0, "[Second log]\nSecond log=old.adi\n");
        QVERIFY(tavtest::writeFile(
            p.dir.filePath("old.adi"),
            "old log\n<EOH>\n"
            "<call:5>K1ABC <band:3>20m <mode:3>FT8 <qso_date:8>20200101 <time_on:4>1000 <eor>\n"
            "<call:4>W1AW <band:3>40m <mode:2>CW <qso_date:8>20200102 <time_on:4>1100 <eor>\n"
            "<call:5>K1ABC <band:3>15m <mode:3>FT8 <qso_date:8>20200103 <time_on:4>1200 <eor>\n"));
        p.useTestCountries();
        QWidget *second = p.windows->secondLog();
        second->show();
        // The log may still be loading after show(), so wait for its three records before
        // counting.
        QTRY_COMPARE(p.engine->secondLog.logcount(), 3);
        // menu() looks only among the main window's actions, so the command is sought here in the
        // second log's own window.
        for (QAction *a : second->findChildren<QAction *>())
            if (a->text() == u"Stats")
                a->trigger();
        QVERIFY(p.stats()->isVisible());
        QTRY_VERIFY(!p.stats()->counting());
        QCOMPARE(p.label("Labellogfile"), "Log file: " + p.engine->secondLog.fileName());
        QVERIFY(p.label("Labellogfile").endsWith("old.adi"));
        QCOMPARE(p.label("Labelqsos"), QString("3"));
        // Three contacts but two calls, since K1ABC is in the file twice.
        QCOMPARE(p.label("Labelcalls"), QString("2"));
        // The second log's own entities, not the main log's (80 and 20 m).
        QCOMPARE(p.dxccRows(),
                 (QStringList{"Band|Worked|Confirmed", "All bands|1|0", "40|1|0", "20|1|0", "15|1|0", "||"}));

        auto *bands = p.statsChild<QTableView>("StringGrid1B");
        StatsProgram::clickRow(bands, StatsProgram::rowOf(bands->model(), "40"));
        QCOMPARE(p.box("ComboBox2")->currentText(), QString("40"));
        // Each log gives its own answer for band 40, VK5/G4X in the main log and W1AW in the
        // second, so a search of the wrong log would show.
        QCOMPARE(p.resultCalls(), QStringList{"VK5/G4X"});
        QCOMPARE(second->findChild<QComboBox *>("ComboBoxband")->currentText(), QString("40"));
        const LogTable &results = p.engine->secondLog.results();
        QCOMPARE(p.engine->secondLog.resultcount(), 1);
        QCOMPARE(results.cell(1, colcall), QString("W1AW"));

        // The count still belongs to the second log after the search: 3 contacts again, not the
        // main log's 5.
        QTest::mouseClick(p.statsChild<QPushButton>("ButtonRecalc"), Qt::LeftButton);
        QTRY_VERIFY(!p.stats()->counting());
        QCOMPARE(p.label("Labelqsos"), QString("3"));
    }

    // The DXCC table: entities worked and confirmed, all bands then each band
    // by wavelength, as the log is when counted; its total closes the
    // statistics file; a band clicked is searched in the log.
    void dxccTableOfTheCountedLog()
    {
        StatsProgram p;
        p.engine->settings.setText(u"Colours", u"Stats even row", QStringLiteral("65280"));
        p.useTestCountries();
        p.countMainLog();
        // K1ABC and W1AW are of the test file's United States; the other calls of no entity in it.
        QCOMPARE(p.dxccRows(), (QStringList{"Band|Worked|Confirmed", "All bands|1|0", "80|1|0", "20|1|0", "||"}));
        const QAbstractItemModel *dxcc = p.statsChild<QTableView>("StringGriddxcc")->model();
        QCOMPARE(dxcc->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
        QCOMPARE(dxcc->index(2, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));

        // A card for K1ABC counts once "Recalc" counts again.
        LogTable &log = p.engine->log.table();
        // Row 0 holds no contact. The loop has no upper bound and relies on the fixture's log
        // containing K1ABC.
        int k1abc = 1;
        while (log.cell(k1abc, colcall) != u"K1ABC")
            ++k1abc;
        log.setCell(k1abc, colqslrx, u"Y");
        // The edit goes straight into the log table; the figures on show stay those of the last
        // count.
        QCOMPARE(p.dxccRows().value(1), QString("All bands|1|0"));
        QTest::mouseClick(p.statsChild<QPushButton>("ButtonRecalc"), Qt::LeftButton);
        QTRY_VERIFY(!p.stats()->counting());
        // The card confirms the entity on 20 and therefore in "All bands"; 80 stays unconfirmed
        // because W1AW has no card.
        QCOMPARE(p.dxccRows(), (QStringList{"Band|Worked|Confirmed", "All bands|1|1", "80|1|0", "20|1|1", "||"}));

        const QString path = p.dir.filePath("dxcc stats.txt");
        // The name is queued before the click, because "Save" asks for it while the click is being
        // handled.
        p.dialogs.fileNames.enqueue(path);
        QTest::mouseClick(p.statsChild<QPushButton>("ButtonSave"), Qt::LeftButton);
        const QStringList lines = tavtest::readText(path).split("\r\n");
        // The file ends with a line break, so split() gives an empty last element; the last three
        // elements are two real lines and that one.
        QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"Grid count 5", "DXCC worked 1 confirmed 1", ""}));

        // Row 0 is the heading and row 1 "All bands", so row 2 is the first band, 80.
        StatsProgram::clickRow(p.statsChild<QTableView>("StringGriddxcc"), 2);
        QCOMPARE(p.box("ComboBox2")->currentText(), QString("80"));
        QCOMPARE(p.resultCalls(), QStringList{"W1AW"});
    }

    // "Abort" stops the count where it is; the totals are of the rows counted.
    void abortStopsTheCount()
    {
        StatsProgram p(60000);
        const int qsos = p.engine->log.logcount();
        QCOMPARE(qsos, 60005);
        // Slices of 1 ms return to the event loop often, which lets the click on "Abort" arrive
        // before 60005 rows are done.
        p.stats()->sliceMs = 1;
        p.menu("Stats");
        QVERIFY(p.stats()->counting());
        // Lets the count run for a while before it is stopped.
        QCoreApplication::processEvents();
        QTest::mouseClick(p.statsChild<QPushButton>("ButtonAbort"), Qt::LeftButton);
        QTRY_VERIFY(!p.stats()->counting());
        const int counted = p.label("Labelqsos").toInt();
        // A total below the log's size shows that the click came before the end; had the count
        // finished first, the two would be equal.
        QVERIFY2(counted < qsos, qPrintable(p.label("Labelqsos")));
        QCOMPARE(p.statsChild<QProgressBar>("Gauge1")->value(), counted);
        // "Recalc" counts the whole log again.
        QTest::mouseClick(p.statsChild<QPushButton>("ButtonRecalc"), Qt::LeftButton);
        QTRY_VERIFY(!p.stats()->counting());
        // Exactly 60005 shows that the totals of the aborted count were dropped and not added to.
        QCOMPARE(p.label("Labelqsos"), QString::number(qsos));
    }

    // "Find in stats" of the grid box shows the grid's row.
    void findInStats()
    {
        StatsProgram p;
        p.countMainLog();
        // Typed in lower case and found as "JO62", so the search does not depend on case.
        p.box("ComboBox2grid")->setEditText("jo62");
        // The action is triggered directly, which avoids opening a popup menu that would wait for
        // the user.
        p.main()->searchMenus()->action("Findinstats1")->trigger();
        auto *grids = p.statsChild<QTableView>("StringGridgrid");
        QCOMPARE(grids->currentIndex().data().toString(), QString("JO62"));
    }

    // "Save" writes the statistics file, never over one that is there.
    void saveStatistics()
    {
        StatsProgram p;
        p.countMainLog();
        const QString path = p.dir.filePath("Files/2024-03-20 stats.txt");
        // The folder is made before the save, as the name chosen lies inside it.
        QDir(p.dir.path()).mkpath("Files");
        p.dialogs.fileNames.enqueue(path);
        QTest::mouseClick(p.statsChild<QPushButton>("ButtonSave"), Qt::LeftButton);
        QCOMPARE(p.dialogs.last()->message, "Saved in " + path);
        const QStringList lines = tavtest::readText(path).split("\r\n");
        // Three lines come before the first table. Its rows are those of the band table, heading
        // included, with " , " between the cells.
        QCOMPARE(lines.value(3), QString("Band , QSOs"));
        QCOMPARE(lines.value(4), QString("15 , 1"));
        QVERIFY(lines.contains("QSO count 5"));
        // The same name a second time: the file written above is now in the way and the save is
        // refused.
        p.dialogs.fileNames.enqueue(path);
        QTest::mouseClick(p.statsChild<QPushButton>("ButtonSave"), Qt::LeftButton);
        QCOMPARE(p.dialogs.last()->message, path + "File exists");
    }

    // Tools › Plot chart: the hours of the main log in the table and the bars;
    // a click on a bar marks its row.
    void chartOfTheLog()
    {
        StatsProgram p;
        p.menu("Plot chart");
        QVERIFY(p.chart()->isVisible());
        auto *table = p.chart()->findChild<QTableWidget *>("StringGrid1");
        QCOMPARE(table->item(0, 1)->text(), QString("QSO's"));
        QStringList counted;
        // Row 0 is the heading, so hour h is in row h + 1 and the total in row 25. Collecting only
        // the hours that are not zero keeps the expected list short, and its five entries match
        // the total.
        for (int h = 0; h < 24; ++h)
            if (table->item(h + 1, 1)->text() != u"0")
                counted << table->item(h + 1, 0)->text() + u'=' + table->item(h + 1, 1)->text();
        QCOMPARE(counted, (QStringList{"0=1", "1=1", "10=1", "12=1", "23=1"}));
        QCOMPARE(table->item(25, 0)->text(), QString("Total"));
        QCOMPARE(table->item(25, 1)->text(), QString("5"));
        QChart *chart = p.chart()->findChild<QChartView *>("ChartHours")->chart();
        QCOMPARE(chart->title(), p.engine->log.currentlogfile());
        auto *series = qobject_cast<QBarSeries *>(chart->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->barSets().value(0)->at(12), 1.0);
        // The signal is emitted directly, so the test need not know where the bar is drawn. Index
        // 12 is the hour and belongs to row 13; row 12 must stay unmarked, which would reveal a
        // shift by one.
        emit series->clicked(12, series->barSets().value(0));
        QCOMPARE(table->item(13, 0)->background().color(), QColor(192, 192, 192));
        QVERIFY(table->item(12, 0)->background().color() != QColor(192, 192, 192));
    }

    // The chart's "Save" onto a name that is there writes nothing.
    void chartSaveKeepsAnExistingFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("existing");
        // A name ending in .jpg is saved as .bmp, so the file in the way is rate.bmp although
        // rate.jpg was chosen. A .png name is kept.
        QTest::newRow("bmp") << "rate.jpg" << "rate.bmp";
        QTest::newRow("png") << "rate.png" << "rate.png";
    }
    void chartSaveKeepsAnExistingFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, existing);
        StatsProgram p;
        p.menu("Plot chart");
        const QString path = p.dir.filePath(existing);
        QVERIFY(tavtest::writeFile(path, "keep"));
        p.dialogs.fileNames.enqueue(p.dir.filePath(chosen));
        QTest::mouseClick(p.chart()->findChild<QPushButton *>("ButtonSave"), Qt::LeftButton);
        QCOMPARE(p.dialogs.last()->message, path + "File exists");
        // The message alone would not prove it; the unchanged contents show that nothing was
        // written.
        QCOMPARE(tavtest::readFile(path), QByteArray("keep"));
        // A new name gets the picture.
        QFile::remove(path);
        p.dialogs.fileNames.enqueue(p.dir.filePath(chosen));
        QTest::mouseClick(p.chart()->findChild<QPushButton *>("ButtonSave"), Qt::LeftButton);
        QImage written(path);
        // QImage is null when the file is absent or cannot be decoded, so this proves that a real
        // picture was written under the expected name.
        QVERIFY(!written.isNull());
        QVERIFY(written.width() > 100);
    }
};

TAV_TEST(TestStatsWindows)
#include "TestStatsWindows.moc"
