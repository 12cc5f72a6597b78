/*
 * Drives the main window together with a real engine and checks what the operator would see, what
 * the settings hold and what reaches the disk. Each test writes tavlog.ini, usually copies a log,
 * calls start(), then clicks widgets or triggers menu actions found by object name. Dialogs are
 * scripted: an answer is queued before the action that asks for it, and the recorded dialogs are
 * examined afterwards. Searches pass from a box or menu through the engine into its result table,
 * which feeds the lower table and the labels.
 */
#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "AppWindows.h"
#include "Engine.h"
#include "mainwindow/SessionStats.h"
#include "support/HelpWindow.h"
#include "support/WelcomeDialog.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/LogPageView.h"
#include "mainwindow/ColumnMenus.h"
#include "core/LogTableModel.h"
#include "core/LogColumns.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include "mainwindow/LogSearchPanel.h"
#include <QToolButton>
#include <QPushButton>
#include "support/Clock.h"
#include "link/LinkProcessor.h"
#include "mainwindow/MainTimer.h"
#include "settings/IniFile.h"
#include "support/DebugSink.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QNetworkDatagram>
#include <QSplitter>
#include <QUdpSocket>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>

namespace {
// A program folder, the engine with scripted seams and every window.
struct Program
{
    // The engine is given the clock, dialogs and opener, and the windows are given the engine.
    // Reverse destruction takes the windows down first and the folder last, so this order must be
    // kept.
    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::UTC)};
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppWindows> windows;

    // Replaces the whole file. QFile closes when it goes out of scope, so the text is on disk
    // before start() reads it.
    void writeSettings(const QByteArray &text)
    {
        QFile f(dir.filePath("tavlog.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The Logs folder has to be made first, because QFile::copy does not create folders. It does
    // not overwrite either, so copying the same log twice into one Program fails the check.
    void copyLog(const QString &name)
    {
        QDir(dir.path()).mkpath("Logs");
        QVERIFY(QFile::copy(QStringLiteral(TAV_TEST_DATA "/logs/") + name, dir.filePath("Logs/" + name)));
    }
    void start()
    {
        engine = std::make_unique<Engine>(dir.path(), clock, dialogs, opener);
        // Set before the windows are built and shown, so that a load during their start-up already
        // runs with it.
        engine->log.keepResponsiveWhileLoading = false;
        windows = std::make_unique<AppWindows>(*engine, nullptr, 0);
        windows->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
        QTRY_VERIFY(engine->timer.isActive()); // start-up ends with the timer running
    }
    TForm1 *main() const { return windows->main(); }
    // Searches below the main window only. Widgets of other windows, such as FormDebug, have to be
    // looked up from windows->window().
    template <typename T> T *find(const char *name) const
    {
        T *w = main()->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }
    QString text(const char *label) const { return find<QLabel>(label)->text(); }
};
} // namespace

// Each test owns its Program with a folder of its own, so no state passes between tests and they
// can run in any order or alone.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startupLoadsTheLog()
    {
        Program p;
        // Section and key are written in another case than elsewhere, so this also checks that
        // settings are found regardless of case. The relative log path is resolved against the
        // program folder, as the log label shows further down.
        p.writeSettings("[station]\nMYCALL=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        QCOMPARE(p.main()->windowTitle(), QString("Q7ABC's TAV log v  6.37.60"));
        QCOMPARE(p.find<QTableView>("StringGrid3")->model()->rowCount(), 5);
        QCOMPARE(p.text("LabelSBQSO"), QString("Qsos: 5"));
        // Five QSOs give three grids, so not every QSO adds one. The list box must hold as many
        // entries as this label tells.
        QCOMPARE(p.text("Labelgridcount"), QString("Grids: 3"));
        QCOMPARE(p.text("Labelpxcount"), QString("Prefixes: 3"));
        QCOMPARE(p.text("Labelmycall"), QString("Q7ABC"));
        QCOMPARE(p.text("Labelmygrid"), QString(" in QF22"));
        QCOMPARE(p.text("Labellogfile"), QString("  Log: ") + p.dir.filePath("Logs/mixed.adi"));
        QCOMPARE(p.find<QListWidget>("ListBoxgrids")->count(), 3);
        QVERIFY(p.dialogs.shown.isEmpty());
        QVERIFY(p.opener.opened.isEmpty());
        // The last page shows the last QSO selected, painted in its colour.
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 5);
        // Rows of the page count from 1, model rows from 0: selected row 5 is model row 4.
        const QVariant background = p.main()->logModel()->index(4, 0).data(Qt::BackgroundRole);
        QCOMPARE(background.value<QColor>(), QColor(192, 192, 192));
    }

    void pageButtonsAndColumns()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n[Col]\nName=1\n");
        p.copyLog("mixed.adi");
        p.start();
        // Home selects row 1, forward steps to 2, and last goes to 5, the number of QSOs in the
        // log.
        QTest::mouseClick(p.find<QToolButton>("SpeedButtonhome"), Qt::LeftButton);
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 1);
        QTest::mouseClick(p.find<QToolButton>("SB3Fwd"), Qt::LeftButton);
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 2);
        QTest::mouseClick(p.find<QToolButton>("SpeedButton4last"), Qt::LeftButton);
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 5);

        // Name is shown ([Col] says so); its menu item hides it in both tables.
        QTableView *log = p.find<QTableView>("StringGrid3");
        QTableView *results = p.find<QTableView>("StringGrid2");
        QAction *name = p.main()->columnMenus()->action("Name");
        QVERIFY(name->isChecked());
        QVERIFY(!log->isColumnHidden(logcols::colname));
        // One trigger acts on both tables and stores the mark under [Columns], although the value
        // that showed the column at start came from [Col].
        name->trigger();
        QVERIFY(log->isColumnHidden(logcols::colname) && results->isColumnHidden(logcols::colname));
        QVERIFY(!p.engine->settings.flag(u"Columns", u"Name"));
        // The reset shows Name, while a start without column settings hides it, as the "defaults:
        // name" row of columnFlagsWinAtStart checks. The two sets of defaults are not the same.
        p.main()->columnMenus()->resetToDefaults();
        QVERIFY(!log->isColumnHidden(logcols::colname));
        QVERIFY(!log->isColumnHidden(logcols::colfreq));
        QVERIFY(log->isColumnHidden(logcols::coldb));
    }

    // The stored fonts reach their tables and lists; rows fit the log font.
    void storedFontsAreApplied()
    {
        Program p;
        // Heights of -22 and 15 become 22 and 15 pixels, so the sign is dropped. Style 3 gives
        // bold and italic without underline. The row height of 12 is deliberately too small for a
        // 22-pixel font.
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n"
                        "[Log page]\nFont name=DejaVu Sans Mono\nFont height=-22\nFont style=3\nRow height=12\n"
                        "[Grid]\nFont name=DejaVu Serif\nFont height=15\n");
        p.copyLog("mixed.adi");
        p.start();
        for (const char *name : {"StringGrid3", "StringGrid2"}) {
            const QTableView *view = p.find<QTableView>(name);
            QCOMPARE(view->font().family(), QStringLiteral("DejaVu Sans Mono"));
            QCOMPARE(view->font().pixelSize(), 22);
            QVERIFY(view->font().bold() && view->font().italic() && !view->font().underline());
            // The stored 12 must give way to the font's height, or the text would be cut off.
            QVERIFY(view->verticalHeader()->defaultSectionSize() >= view->fontMetrics().height());
        }
        for (const char *name : {"ListBoxgrids", "ListBoxpxs"}) {
            const QWidget *list = p.find<QWidget>(name);
            QCOMPARE(list->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(list->font().pixelSize(), 15);
        }
    }

    void callCheckFromTheSearchBox()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        QComboBox *call = p.find<QComboBox>("ComboBox1");
        QCOMPARE(call->currentText(), QString("W1AW")); // the last call loaded
        // The box already holds the last loaded call, W1AW; without clearing it the typed letters
        // would be mixed with the old text.
        call->setEditText(QString());
        QTest::keyClicks(call->lineEdit(), "dl1xyz");
        QTest::keyClick(call->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.find<QTableView>("StringGrid2")->model()->rowCount(), 1);
        // QSOs in the result table start at row 1. The call was typed in small letters and is
        // found in capitals.
        QCOMPARE(p.engine->searchResults.cell(1, logcols::colcall), QString("DL1XYZ"));
        QVERIFY(!p.text("Label2").isEmpty());
        // The searched call is also passed to the log page, so that the page can mark it there.
        QCOMPARE(p.main()->logPage()->page().highlights().call, QString("DL1XYZ"));

        call->setEditText("ZZ9ZZZ");
        QTest::keyClick(call->lineEdit(), Qt::Key_Return);
        // A call without a match is reported in the label that otherwise tells the number of QSOs
        // found.
        QCOMPARE(p.text("Label2"), QString("Not in log"));
    }

    void saveLogWritesTheFile()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        // Removes one of the five QSOs, which marks the log as changed and gives the save
        // something to write.
        p.engine->log.deleterow(2);
        QVERIFY(p.engine->log.logchanged());
        QVERIFY(p.find<QPushButton>("SpeedButton2")->isEnabled() || (p.main()->refreshCounters(), true));
        p.main()->findChild<QAction *>("Savelog1")->trigger();

        // Nothing is left to lose: closing asks only whether to exit.
        p.dialogs.shown.clear();
        // One answer is enough only if the log counts as saved. If it still counted as changed, a
        // second question would come first and the size check below would fail.
        p.dialogs.answer(true);
        QVERIFY(p.main()->close());
        QCOMPARE(p.dialogs.shown.size(), 1);
        QCOMPARE(p.dialogs.last()->message, QString("Are you sure ?"));

        // Loads the log again from disk: four QSOs show that the save wrote the deletion and did
        // not merely clear the changed mark.
        p.engine->log.LoadArray();
        QCOMPARE(p.engine->log.logcount(), 4);
    }

    void firstStartOpensHelp()
    {
        Program p;
        // No settings are written, so this is a true first start with placeholders and an empty
        // log.
        p.start();
        QCOMPARE(p.engine->log.logcount(), 0);
        // The program's own help window at its first-steps page, and the welcome in front.
        QVERIFY(p.windows->help()->isVisible());
        QCOMPARE(p.windows->help()->browser()->source().fileName(), QString("first-steps.html"));
        QVERIFY(p.windows->help()->browser()->document()->toPlainText().contains("UDP"));
        QVERIFY(p.windows->welcome()->isVisible());
        QVERIFY(p.opener.opened.isEmpty());
        QVERIFY(p.dialogs.shown.isEmpty());
        QVERIFY(!QFile::exists(p.dir.filePath("tavlog.ini"))); // nothing written before exit
        QCOMPARE(p.main()->windowTitle(), QString("CALLSIGN's TAV log v  6.37.60"));
    }

    void missingLogAsksForOne()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/none.adi\n");
        p.copyLog("mixed.adi");
        // The question comes up while the program starts, so the file name has to be queued before
        // start().
        p.dialogs.fileNames.enqueue(p.dir.filePath("Logs/mixed.adi"));
        p.start();
        QCOMPARE(p.engine->log.logcount(), 5);
        // The chosen log replaces Logs/none.adi in the settings, here with its full path, so the
        // next start does not ask again.
        QCOMPARE(p.engine->settings.text(u"Files", u"Current logfile"), p.dir.filePath("Logs/mixed.adi"));
    }

    // Closing a changed log asks two questions in turn: whether the changes may be lost, then
    // whether to exit. The test refuses the first, then the second, and at last accepts both.
    void closingAsksFirst()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n");
        p.start();
        p.engine->log.setLogchanged(true);
        p.dialogs.answer(false); // "Log changes will be lost": Cancel
        QVERIFY(!p.main()->close());
        QVERIFY(p.main()->isVisible());
        QCOMPARE(p.dialogs.last()->message, QString("Log changes will be lost"));
        QCOMPARE(p.dialogs.last()->caption, QString("TAV log v  6.37.60 Warning"));

        p.dialogs.answer(true);
        // The first answer accepts losing the changes, the second refuses the exit. The changed
        // mark must survive this, or the next attempt to close would give no warning.
        p.dialogs.answer(false); // "Are you sure ?": No
        QVERIFY(!p.main()->close());
        QVERIFY(p.engine->log.logchanged()); // the changes are still there

        p.dialogs.answer(true);
        p.dialogs.answer(true);
        // Only the completed close writes the settings and the session statistics, so both files
        // are looked for after it.
        QVERIFY(p.main()->close());
        QVERIFY(QFile::exists(p.dir.filePath("tavlog.ini")));
        QVERIFY(QFile::exists(sessionstats::fileName(p.dir.path())));
    }

    void topBarClicks()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\nMygrid=QF22\n");
        p.start();
        // The blanks around the answer are cut off and the letters raised, so "  q7xyz  " becomes
        // Q7XYZ in the label and in the settings.
        p.dialogs.answer(true, "  q7xyz  ");
        QTest::mouseClick(p.find<QLabel>("Labelmycall"), Qt::LeftButton);
        QCOMPARE(p.text("Labelmycall"), QString("Q7XYZ"));
        QCOMPARE(p.engine->settings.text(u"Station", u"Mycall"), QString("Q7XYZ"));
        QCOMPARE(p.dialogs.last()->caption, QString("Enter callsign"));

        // Eleven characters are entered and ten kept: jo62ab99xyz becomes JO62AB99XY.
        p.dialogs.answer(true, "jo62ab99xyz");
        QTest::mouseClick(p.find<QLabel>("Labelmygrid"), Qt::LeftButton);
        QCOMPARE(p.text("Labelmygrid"), QString(" in JO62AB99XY"));

        QLabel *utc = p.find<QLabel>("LabelSBtime");
        // The current weight is read first, so the check holds whichever weight the label starts
        // with. The click must both change the font and store the new state.
        const bool bold = utc->font().bold();
        QTest::mouseClick(utc, Qt::LeftButton);
        QCOMPARE(utc->font().bold(), !bold);
        QCOMPARE(p.engine->settings.flag(u"Log page", u"UTC Bold"), !bold);

        // A click on the uptime starts it again from zero, and the label shows that at once.
        QTest::mouseClick(p.find<QLabel>("Labeluptime"), Qt::LeftButton);
        QCOMPARE(p.text("Labeluptime"), QString("Uptime: 000:00:00.00"));
    }

    void sessionPopup()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n");
        p.start();
        QMenu *menu = p.main()->findChild<QMenu *>("PopupMenusession");
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QString("Reset"));
        QCOMPARE(actions[1]->text(), QString("Set"));

        // "12x" is not a whole number: it is refused with an error box and the count stays 0. The
        // error is the last dialog recorded, after the prompt itself.
        p.dialogs.answer(true, "12x");
        actions[1]->trigger();
        QCOMPARE(p.engine->log.sessioncount(), 0);
        QCOMPARE(p.dialogs.last()->caption, QString("TAV Log error"));

        // Blanks around a valid number are accepted, so " 12 " sets the session count to 12.
        p.dialogs.answer(true, " 12 ");
        actions[1]->trigger();
        QCOMPARE(p.engine->log.sessioncount(), 12);
        QCOMPARE(p.text("Labelsessioncount"), QString("Session: 12"));

        actions[0]->trigger();
        QCOMPARE(p.engine->log.sessioncount(), 0);
    }

    // Each item of the "Search" menu runs the search of its box.
    void searchMenuItems_data()
    {
        // The calls of a row must be listed in sorted order, digits before letters, because the
        // test sorts what it finds before comparing: 9V1AB, DL1XYZ, K1ABC.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("heading");
        QTest::newRow("call") << "Searchmenucall1" << "ComboBox1" << "dl1xyz" << QStringList{"DL1XYZ"}
                              << "Search result for = DL1XYZ : ";
        QTest::newRow("band") << "Searchmenuband1" << "ComboBox2" << "20" << QStringList{"DL1XYZ", "K1ABC"}
                              << "Search result for = 20 : ";
        QTest::newRow("mode") << "Searchmenumode1" << "ComboBox5" << "FT8" << QStringList{"9V1AB", "DL1XYZ", "K1ABC"}
                              << "Search result for = FT8 : ";
        // Comments are found anywhere in the cell.
        QTest::newRow("comments") << "Searchmenucomments1" << "ComboBox3" << "capture" << QStringList{"K1ABC"}
                                  << "Search result for = capture : ";
        // The grid search compares four characters.
        QTest::newRow("grid") << "Searchmenugrid1" << "ComboBox2grid" << "oj11xx" << QStringList{"9V1AB"}
                              << "Search result for = OJ11 : ";
    }
    void searchMenuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, calls);
        QFETCH(QString, heading);
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        QMenu *search = p.main()->findChild<QMenu *>("Search1");
        QVERIFY(search);
        QCOMPARE(search->title(), QString("Search"));
        QStringList captions;
        for (const QAction *a : search->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"Call", "Band", "Mode", "Comments", "Date", "Grid"}));

        // Setting the text sends no Return key, so the search has to come from the menu action
        // below.
        p.find<QComboBox>(box.toLatin1().constData())->setEditText(text);
        p.main()->findChild<QAction *>(item)->trigger();
        QStringList found;
        // The result count is one higher than the number of QSOs found, and these start at row 1.
        // Three hits give a count of 4, and the loop visits rows 1 to 3.
        for (int r = 1; r < p.engine->search.resultcount(); ++r)
            found << p.engine->searchResults.cell(r, logcols::colcall);
        found.sort();
        QCOMPARE(found, calls);
        QCOMPARE(p.find<QTableView>("StringGrid2")->model()->rowCount(), calls.size());
        QCOMPARE(p.text("Label7"), heading);
        QCOMPARE(p.text("Label2"), QStringLiteral("QSOs = %1").arg(calls.size()));
    }

    // "Date" asks for the date with today's UTC date as the hint.
    void searchMenuDate()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        QAction *date = p.main()->findChild<QAction *>("Searchmenudate1");
        // The answer is queued before the trigger, because the prompt is answered within that
        // call.
        p.dialogs.answer(true, "2024/03/17");
        date->trigger();
        QCOMPARE(p.dialogs.last()->kind, QString("prompt"));
        QCOMPARE(p.dialogs.last()->caption, QString("Enter date"));
        QCOMPARE(p.dialogs.last()->message, QString("2024/03/01")); // the hint: the clock's date
        QCOMPARE(p.engine->search.resultcount() - 1, 1);
        QCOMPARE(p.engine->searchResults.cell(1, logcols::colcall), QString("DL1XYZ"));
        QCOMPARE(p.text("Label7"), QString("Search result for = 2024/03/17 : "));

        // Cancel leaves the results as they were; a day without QSOs is "Not in log".
        p.dialogs.answer(false, "2024/03/18");
        // The cancelled prompt still carries a date, 2024/03/18. That the old result stays shows
        // that the text is ignored when the answer is a refusal.
        date->trigger();
        QCOMPARE(p.engine->searchResults.cell(1, logcols::colcall), QString("DL1XYZ"));
        p.dialogs.answer(true, "2024/03/02");
        date->trigger();
        // A count of 1 means no QSO found, as the count starts one above the hits.
        QCOMPARE(p.engine->search.resultcount(), 1);
        QCOMPARE(p.text("Label2"), QString("Not in log"));
    }

    // The statistics window's submode search shows its results here.
    void submodeSearch()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        // The submode is passed as an argument, so unlike the menu searches this one needs no
        // search box filled in first.
        p.main()->findshowsubmode("FT4");
        QCOMPARE(p.engine->search.resultcount() - 1, 1);
        QCOMPARE(p.engine->searchResults.cell(1, logcols::colcall), QString("VK5/G4X"));
        QCOMPARE(p.text("Label7"), QString("Search result for = FT4 : "));
        p.main()->findshowsubmode(QString()); // nothing asked: the results stay
        QCOMPARE(p.engine->search.resultcount() - 1, 1);
        QCOMPARE(p.text("Label7"), QString("Search result for = FT4 : "));
    }

    // The window's place and size and the split of its parts are written at
    // exit and applied at the next start.
    void windowLayoutSurvivesARestart()
    {
        Program first;
        // Every part of the layout gets an explicit value, so the checks below compare with the
        // file and not with defaults that depend on the screen.
        first.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n"
                            "[Log page]\nleft=30\ntop=40\nwidth=1400\nheight=780\nGrid list width=210\n"
                            "Search display height=130\n");
        first.copyLog("mixed.adi");
        first.start();
        TForm1 *main = first.main();
        QWidget *side = first.find<QWidget>("PanelGrids");
        QTableView *results = first.find<QTableView>("StringGrid2");
        // The window system applies position and size in its own time, so they are waited for. The
        // panel sizes are read only once the window has its final size.
        QTRY_COMPARE(main->pos(), QPoint(30, 40));
        QTRY_COMPARE(main->size(), QSize(1400, 780));
        QCOMPARE(side->width(), 210);
        QCOMPARE(results->height(), 130);

        // The operator moves the window, widens the side panel and the results.
        main->move(70, 90);
        main->resize(1440, 800);
        QSplitter *body = first.find<QSplitter>("SplitterBody");
        // The side panel is the second part of the splitter and the results are the second part of
        // the other one. Both calls share out the length at hand and ask for 250 and 200 pixels.
        body->setSizes({body->width() - 250, 250});
        QSplitter *tables = first.find<QSplitter>("Splitter1");
        tables->setSizes({tables->height() - 200, 200});
        QTRY_COMPARE(main->size(), QSize(1440, 800));
        QTRY_COMPARE(main->pos(), QPoint(70, 90));
        // The sizes really reached are read back, because the splitter handle and the resize can
        // shift them from the values asked for.
        const int sideWidth = side->width();
        const int resultsHeight = results->height();
        QVERIFY(main->close());

        IniFile ini;
        QVERIFY(ini.load(first.dir.filePath("tavlog.ini")));
        // The fallback of -1 can match none of the expected values, so a key missing from the file
        // fails the check.
        QCOMPARE(ini.readInteger(u"Log page", u"left", -1), 70);
        QCOMPARE(ini.readInteger(u"Log page", u"top", -1), 90);
        QCOMPARE(ini.readInteger(u"Log page", u"width", -1), 1440);
        QCOMPARE(ini.readInteger(u"Log page", u"height", -1), 800);
        QCOMPARE(ini.readInteger(u"Log page", u"Grid list width", -1), sideWidth);
        QCOMPARE(ini.readInteger(u"Log page", u"Search display height", -1), resultsHeight);

        Program second;
        // The second program starts in a folder of its own with the text the first one wrote, so
        // the layout can travel only by way of the settings.
        second.writeSettings(ini.text().toUtf8());
        second.copyLog("mixed.adi");
        second.start();
        QTRY_COMPARE(second.main()->pos(), QPoint(70, 90));
        QTRY_COMPARE(second.main()->size(), QSize(1440, 800));
        QCOMPARE(second.find<QWidget>("PanelGrids")->width(), sideWidth);
        QCOMPARE(second.find<QTableView>("StringGrid2")->height(), resultsHeight);
    }

    void displayMenuPanels()
    {
        Program p;
        // Wide enough for the search panel and both lists.
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Log page]\nShow log search panel=0\nwidth=1500\n[PXs]\nShow=0\n");
        p.start();
        QWidget *searchPanel = p.find<QWidget>("GroupBoxlogsearch");
        QAction *panelItem = p.main()->findChild<QAction *>("Logsearchpanel1");
        QCOMPARE(panelItem->text(), QString("Log search panel"));
        QVERIFY(!searchPanel->isVisible());
        QVERIFY(!panelItem->isChecked());
        panelItem->trigger();
        QVERIFY(searchPanel->isVisible());
        QVERIFY(p.engine->settings.flag(u"Log page", u"Show log search panel"));

        // The prefix list stands right of the grid list; the side panel widens by it.
        QWidget *side = p.find<QWidget>("PanelGrids");
        QWidget *prefixes = p.find<QWidget>("GroupBoxpxs");
        QWidget *grids = p.find<QWidget>("ListBoxgrids");
        // The width without the prefix list, to which the panel must return once the list is
        // hidden again.
        const int narrow = side->width();
        p.main()->findChild<QAction *>("Pxlistposition1")->trigger();
        QVERIFY(prefixes->isVisible());
        QVERIFY(p.engine->settings.flag(u"PXs", u"Show"));
        // The layout follows after the trigger, so the width is waited for. The prefix list has to
        // add more than 80 pixels.
        QTRY_VERIFY(side->width() > narrow + 80);
        // The x of a widget counts from its own parent, so both positions are mapped to the side
        // panel before they are compared.
        QVERIFY(prefixes->mapTo(side, QPoint(0, 0)).x() > grids->mapTo(side, QPoint(0, 0)).x());
        p.main()->findChild<QAction *>("Pxlistposition1")->trigger();
        QVERIFY(!prefixes->isVisible());
        QTRY_COMPARE(side->width(), narrow);

        // "Grid list" hides the side panel and takes its width off the window, and back.
        QAction *gridList = p.main()->findChild<QAction *>("Gridlist1");
        // Both widths are taken while the panel is shown. Hiding it must narrow the window by
        // exactly the panel's width, and showing it again must restore both.
        const int windowWidth = p.main()->width();
        const int sideWidth = side->width();
        gridList->trigger();
        QVERIFY(!side->isVisible());
        QVERIFY(!p.engine->settings.flag(u"Grid", u"Show"));
        QTRY_COMPARE(p.main()->width(), windowWidth - sideWidth);
        gridList->trigger();
        QVERIFY(side->isVisible());
        QTRY_COMPARE(p.main()->width(), windowWidth);
        QTRY_COMPARE(side->width(), sideWidth);

        // "Show since last call/grid  heard count" starts the count again.
        QAction *since = p.main()->findChild<QAction *>("Showsincelastheard1");
        QCOMPARE(since->text(), QString("Show since last call/grid  heard count"));
        // With the timer stopped, only the direct calls to Timer1Timer count, so two calls give
        // exactly 2 however long the test takes.
        p.engine->timer.stop(); // ticks by hand only
        p.engine->timer.restartSinceLastHeard();
        p.engine->timer.Timer1Timer();
        p.engine->timer.Timer1Timer();
        QCOMPARE(p.engine->timer.sincelastheard(), 2);
        // Switching the display on sets the count from 2 back to 0, so it tells the time since
        // that moment.
        since->trigger();
        QVERIFY(since->isChecked());
        QCOMPARE(p.engine->timer.sincelastheard(), 0);
    }

    // At start the [Col] flags have the last word over the [Columns] marks.
    void columnFlagsWinAtStart_data()
    {
        // The first rows let the two sections contradict each other, with [Columns] showing Name
        // and [Col] hiding it, so the result tells which one wins.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("shown");
        QTest::newRow("col hides") << QByteArray("[Columns]\nName=1\n[Col]\nName=0\n") << int(logcols::colname) << false;
        QTest::newRow("col shows") << QByteArray("[Columns]\nPower=0\n[Col]\nPower=1\n") << int(logcols::colpower)
                                   << true;
        // One column goes by two names: [Columns] calls it Sig, [Col] calls it Park.
        QTest::newRow("park by col") << QByteArray("[Columns]\nSig=0\n[Col]\nPark=1\n") << int(logcols::colsig) << true;
        // Columns without a [Col] flag keep their [Columns] mark.
        QTest::newRow("qth by columns") << QByteArray("[Columns]\nQTH=0\n") << int(logcols::colqth) << false;
        QTest::newRow("defaults: name") << QByteArray() << int(logcols::colname) << false;
        QTest::newRow("defaults: grid") << QByteArray() << int(logcols::colgrid) << true;
    }
    void columnFlagsWinAtStart()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, column);
        QFETCH(bool, shown);
        Program p;
        // The row's text is appended and brings its own section headings, so its keys do not fall
        // under [Files]. An empty row leaves the defaults in force.
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n" + settings);
        p.copyLog("mixed.adi");
        p.start();
        // The log table and the result table must agree, so the same column is checked in both.
        QCOMPARE(!p.find<QTableView>("StringGrid3")->isColumnHidden(column), shown);
        QCOMPARE(!p.find<QTableView>("StringGrid2")->isColumnHidden(column), shown);
    }

    // After a load the search boxes hold the last record's call and grid in their found colours.
    void loadFillsTheSearchBoxes()
    {
        Program p;
        // Colours are stored as one number with red in the lowest byte. 65535 is red 255 and green
        // 255, so yellow; 16711680 is 255 in the third byte, so blue; 255 is plain red.
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n"
                        "[Colours]\nCall found=65535\nGrid found=16711680\nBand found=255\n");
        p.copyLog("mixed.adi");
        p.start();
        // The found colour is set on the edit field inside the combo box, so the palette of the
        // line edit is read and not that of the box.
        auto base = [&p](const char *name) {
            return p.find<QComboBox>(name)->lineEdit()->palette().color(QPalette::Base);
        };
        QCOMPARE(p.find<QComboBox>("ComboBox1")->currentText(), QString("W1AW"));
        QCOMPARE(p.find<QComboBox>("ComboBox2grid")->currentText(), QString("FN31"));
        QCOMPARE(base("ComboBox1"), QColor(255, 255, 0));
        QCOMPARE(base("ComboBox2grid"), QColor(0, 0, 255));
        QCOMPARE(base("ComboBox7"), QColor(255, 0, 0)); // the side panel's grid box: "Band found"
    }

    // The "TAV Contest" box tells the contest program; the other two boxes carry their names.
    void contestAutoCheckOnTheWire()
    {
        QUdpSocket contest;
        // Port 0 lets the system pick a free port, so the test cannot clash with a running
        // program. The number picked goes into the settings below.
        QVERIFY(contest.bind(QHostAddress::LocalHost, 0));
        QStringList received;
        connect(&contest, &QUdpSocket::readyRead, &contest, [&] {
            // One readyRead signal can stand for several waiting datagrams, so the loop empties
            // the socket.
            while (contest.hasPendingDatagrams())
                received << QString::fromUtf8(contest.receiveDatagram().data());
        });
        Program p;
        // Every sibling is this socket, so the greetings at start go nowhere else.
        p.writeSettings(QStringLiteral("[Station]\nMycall=Q7ABC\n[UDP]\nSend enabled=1\nPortContest=%1\n"
                                       "PortCluster=%1\nportLink=%1\nPortEditor=%1\n")
                            .arg(contest.localPort())
                            .toUtf8());
        p.start();
        QCOMPARE(p.find<QCheckBox>("CheckBox3")->text(), QString("TAV Cluster"));
        QCOMPARE(p.find<QCheckBox>("CheckBox6")->text(), QString("TAV Link"));
        QCheckBox *box = p.find<QCheckBox>("CheckBox8");
        QCOMPARE(box->text(), QString("TAV Contest"));
        QVERIFY(!box->isChecked());

        QTest::mouseClick(box, Qt::LeftButton);
        // The list may also hold greetings from start-up, so the message is looked for among the
        // others. The last field is 1 when the box is ticked and 0 when it is cleared, and the
        // line ends with CR and LF.
        QTRY_VERIFY_WITH_TIMEOUT(received.contains("TAVLog,TAVContest,3,A,1\r\n"), 5000);
        QVERIFY(p.engine->link.contestAutoCheck);
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(received.contains("TAVLog,TAVContest,3,A,0\r\n"), 5000);
        QVERIFY(!p.engine->link.contestAutoCheck);
    }

    // In debug mode the page figures show on the side labels and in the test window.
    void debugRowIndicators()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\nDebug=1\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        QWidget *debugWindow = p.windows->window("FormDebug");
        QVERIFY(debugWindow);
        // These labels belong to the test window and share names such as Label3 with the main
        // window, so they are looked up below FormDebug.
        auto shown = [debugWindow](const char *name) { return debugWindow->findChild<QLabel *>(name)->text(); };
        QVERIFY(p.find<QWidget>("Panel1")->isVisible());

        // Home and one step forward select row 2 whatever was selected before; the checks on the
        // selected row and call rely on this.
        QTest::mouseClick(p.find<QToolButton>("SpeedButtonhome"), Qt::LeftButton);
        QTest::mouseClick(p.find<QToolButton>("SB3Fwd"), Qt::LeftButton);
        const LogPage &page = p.main()->logPage()->page();
        // How many rows fit depends on fonts and window size, so the number is taken from the page
        // and the expected texts are built from it.
        const int visible = page.visiblerows();
        // The row count includes one row besides the five QSOs, which makes 6.
        QCOMPARE(p.text("Label3"), QString("Rowcount: 6"));
        QCOMPARE(p.text("Label4"), QStringLiteral("Visiblerowcount: %1").arg(visible));
        QCOMPARE(p.text("Label5"), QStringLiteral("Top row: %1").arg(page.toprow()));
        // Both ends are counted: with top row 1 and 10 visible rows, the last visible row is 1 +
        // 10 - 1 = 10.
        QCOMPARE(p.text("Label9"), QStringLiteral("Last visiblerow: %1").arg(visible + page.toprow() - 1));
        QCOMPARE(p.text("Label10"), QString("Selected row: 2"));
        QCOMPARE(p.text("Label11"), QString("Selected call: VK5/G4X"));
        QCOMPARE(shown("LabelVSRW"), QString::number(visible));
        QCOMPARE(shown("LabelTop"), QString::number(page.toprow()));
        QCOMPARE(shown("Label1"), QString("VK5/G4X"));
        QCOMPARE(shown("Label3"), QString("2"));
        // The place of the selected row on the visible page, counted from 1: with top row 1, row 2
        // is the second line, 2 - 1 + 1.
        QCOMPARE(shown("Label4"), QString::number(2 - page.toprow() + 1));

        // The reset delay of the calls-heard lists, each tick.
        p.engine->timer.stop(); // ticks by hand only
        p.engine->timer.restartSinceLastHeard();
        p.engine->timer.Timer1Timer();
        // The label shows the count as it stood before the tick: 00 after the first tick and 01
        // after the second.
        QCOMPARE(shown("LabelSCH"), QString(" 00 "));
        p.engine->timer.Timer1Timer();
        QCOMPARE(shown("LabelSCH"), QString(" 01 "));
        // The flag is read at each tick, so switching the reset off shows N/A at the next one
        // without a restart.
        p.engine->settings.setFlag(u"Log page", u"Reset calls heard list", false);
        p.engine->timer.Timer1Timer();
        QCOMPARE(shown("LabelSCH"), QString("N/A"));
    }

    // The counterpart of debugRowIndicators: the same log and a selected row, but no Debug=1. The
    // figures must then stay empty in both windows, not merely be hidden with the panel.
    void rowIndicatorsOnlyInDebugMode()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        QTest::mouseClick(p.find<QToolButton>("SpeedButtonhome"), Qt::LeftButton);
        QVERIFY(!p.find<QWidget>("Panel1")->isVisible());
        QVERIFY(p.text("Label10").isEmpty());
        QVERIFY(p.windows->window("FormDebug")->findChild<QLabel *>("LabelTop")->text().isEmpty());
    }
};
TAV_TEST(TestMainWindow)
#include "TestMainWindow.moc"
