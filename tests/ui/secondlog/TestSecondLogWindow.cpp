/*
 * Drives the second-log window inside the whole program, over a three-QSO ADIF file written to the
 * program folder. Tests act through the main window's menu and call box or the window's own grid,
 * then read back the results grid, labels, colours and stored settings. The settings text, passed
 * to the base program first, names the file and the window size, and the log file is written after
 * that. A test therefore starts from a hidden window and has to show it, or run a command that
 * does, before it looks at the contents.
 */
#include "../mainwindow/EntryProgram.h"
#include "TestRegistry.h"
#include "secondlog/SecondLog.h"
#include "secondlog/TFormsecondlog.h"

#include <QHeaderView>

using namespace logcols;
using entrytest::Program;

namespace {
// The second log: K1ABC twice, once with a QSL received; VK5/G4X never.
const QByteArray kSecondLog = "old log\n<EOH>\n"
                              "<call:5>K1ABC <band:3>20m <mode:3>FT8 <qso_date:8>20200101 <time_on:4>1000 <eor>\n"
                              "<call:4>W1AW <band:3>40m <mode:2>CW <qso_date:8>20200102 <time_on:4>1100 <eor>\n"
                              "<call:5>K1ABC <band:3>15m <mode:3>FT8 <qso_date:8>20200103 <time_on:4>1200 "
                              "<qsl_rcvd:1>Y <eor>\n";

// The base is built from the settings text before the constructor body writes old.adi, so the log
// exists on disk only once construction is over. Anything that reads the second log has to come
// after that.
struct SecondProgram : Program
{
    SecondProgram() : Program("[Second log]\nSecond log=old.adi\nwidth=1100\nheight=500\n")
    {
        QFile f(dir.filePath("old.adi"));
        // A short write counts as a failure too, and qFatal ends the run, since no test here means
        // anything without its log. The file is closed when f goes out of scope.
        if (!f.open(QIODevice::WriteOnly) || f.write(kSecondLog) != kSecondLog.size())
            qFatal("no second log");
    }
    QWidget *window() const { return windows->window("Formsecondlog"); }
    template <typename T> T *child(const char *name) const { return window()->findChild<T *>(QLatin1String(name)); }
    QStringList resultCalls() const
    {
        QAbstractItemModel *model = child<QTableView>("StringGrid2")->model();
        QStringList calls;
        // Rows without a call are passed over, so a grid that shows only blank rows gives an empty
        // list, which is what the "not in the second log" case compares with.
        for (int r = 0; r < model->rowCount(); ++r)
            if (const QString call = model->index(r, colcall).data().toString(); !call.isEmpty())
                calls << call;
        return calls;
    }
};
} // namespace

// Qt Test runs the private slots as tests and takes the rows for a slot from the one named the
// same with _data added. Each test builds its own SecondProgram, so settings and logs do not carry
// over.
class TestSecondLogWindow : public QObject
{
    Q_OBJECT
private slots:
    // "Search second log for call" on the main log's call shows the second
    // log with the QSOs of that call, newest first, the call box in the
    // colour of what the second log knows of it.
    void searchFromTheMainWindow_data()
    {
        QTest::addColumn<int>("mainRow");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("colourKey");
        QTest::addColumn<QString>("count");
        QTest::newRow("QSL received") << 1 << QStringList{"K1ABC", "K1ABC"} << "QSLed" << "QSOs = 2";
        QTest::newRow("not in the second log") << 2 << QStringList{} << "New one" << "Not in log";
    }
    void searchFromTheMainWindow()
    {
        QFETCH(int, mainRow);
        QFETCH(QStringList, results);
        QFETCH(QString, colourKey);
        QFETCH(QString, count);
        SecondProgram p;
        // The two states get different colours, so the box's background tells which of them was
        // found.
        p.engine->settings.setText(u"Colours", u"QSLed", QStringLiteral("255"));
        p.engine->settings.setText(u"Colours", u"New one", QStringLiteral("8421504"));
        QVERIFY(!p.window()->isVisible());
        Program::clickCell(p.find<QTableView>("StringGrid3"), mainRow, colcall);
        const QString call = p.main()->searchPanel()->callText();
        p.main()->searchMenus()->prepareCallMenu(false);
        p.main()->searchMenus()->action("Searchsecondlogforcall1")->trigger();
        QVERIFY(p.window()->isVisible());
        QCOMPARE(p.child<QLabel>("Labelqsos")->text(), QString("Qso's: 3"));
        QCOMPARE(p.child<QLabel>("Labellogbook")->text(), p.dir.filePath("old.adi"));
        QCOMPARE(p.resultCalls(), results);
        // The first result must be the later K1ABC QSO: of 20200101 and 20200103 the grid shows
        // 2020/01/03 on top. The test for empty results comes first because there is no row 0 to
        // look at then.
        QVERIFY(results.isEmpty() || p.child<QTableView>("StringGrid2")->model()->index(0, coldate).data() ==
                                         QVariant(QString("2020/01/03")));
        QComboBox *box = p.child<QComboBox>("ComboBoxcall");
        QCOMPARE(box->currentText(), call);
        QCOMPARE(box->palette().color(QPalette::Base),
                 p.engine->settings.colour(ColourKey{u"Colours", colourKey}));
        QCOMPARE(p.child<QLabel>("Labelresult")->text(), count);
    }

    // With "Auto search" the main window's call search looks the call up in
    // the opened second log as well.
    void autoSearchFollowsTheMainCallSearch()
    {
        SecondProgram p;
        p.windows->secondLog()->show();
        p.child<QCheckBox>("CheckBoxautosearch")->setChecked(true);
        QVERIFY(p.engine->settings.flag(keys::secondLogAutoSearch));
        // setEditText puts the call in without any key press; the Return key sent to the line edit
        // is what starts the search.
        p.box("ComboBox1")->setEditText("W1AW");
        QTest::keyClick(p.box("ComboBox1")->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.resultCalls(), QStringList{"W1AW"});
        QCOMPARE(QString(p.engine->secondLog.status()), QString("W"));
    }

    // A click on a log cell searches its column; a title that cannot sort says so.
    void cellClickAndTitleClick()
    {
        SecondProgram p;
        p.windows->secondLog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.window()));
        auto *log = p.child<QTableView>("StringGrid3");
        // The cell holds 40 m, and W1AW has the one QSO on that band in the second log, so a
        // search by band gives exactly that call.
        Program::clickCell(log, 2, colband);
        QCOMPARE(p.child<QComboBox>("ComboBoxband")->currentText(), QString("40"));
        QCOMPARE(p.resultCalls(), QStringList{"W1AW"});
        QHeaderView *titles = log->horizontalHeader();
        // The column is scrolled into view before its position is read, because
        // sectionViewportPosition depends on the scroll offset. With a title starting at 300 and
        // 60 wide, the click lands at 330, clear of the edges where a drag would resize the
        // column.
        log->scrollTo(log->model()->index(0, colpower));
        const int x = titles->sectionViewportPosition(colpower) + titles->sectionSize(colpower) / 2;
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
        QCOMPARE(p.dialogs.last()->message, QString("Cannot sort this column"));
    }

    // The window opens at its remembered size and remembers the new one at exit.
    void keepsItsSize()
    {
        SecondProgram p;
        p.windows->secondLog()->show();
        QCOMPARE(p.window()->size(), QSize(1100, 500));
        p.window()->resize(1200, 550);
        // Emitting the signal by hand stands in for the exit: the window answers it by putting its
        // current size into the settings.
        emit p.engine->beforeSettingsSaved();
        QCOMPARE(p.engine->settings.integer(keys::secondLogWidth), 1200);
        QCOMPARE(p.engine->settings.integer(keys::secondLogHeight), 550);
    }

    // Closing the program with a combined (unsaved) second log asks first.
    void exitAsksAboutTheSecondLog()
    {
        SecondProgram p;
        QFile list(p.dir.filePath("Loglist.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("a.adi\n");
        // Closed before loadLoglist runs, so the buffered line has reached the file by the time it
        // is read.
        list.close();
        QDir(p.dir.path()).mkpath("Logs");
        QFile::copy(p.dir.filePath("old.adi"), p.dir.filePath("Logs/a.adi"));
        QVERIFY(p.engine->secondLog.loadLoglist());
        QVERIFY(p.engine->secondLog.combine());
        // The answer is queued beforehand because close() asks while it runs. A refusal must make
        // close() return false and leave the main window open.
        p.dialogs.answer(false);
        QVERIFY(!p.main()->close());
        QCOMPARE(p.dialogs.last()->message, QString("Log changes will be lost"));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
TAV_TEST(TestSecondLogWindow)
#include "TestSecondLogWindow.moc"
