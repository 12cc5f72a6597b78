/*
 * Runs the search commands of the main window: the pop-ups of the log table, the call boxes and
 * the results, and the searches that a click on a log cell starts. A click or a command puts its
 * text into one of the search boxes, the search fills the engine's results, and labels report the
 * outcome: Label7 names the searched text, Label2 the state of the call or search. The tests
 * follow this path from the input to the box, the count and the label. Expected numbers and rows
 * belong to the test log, so a change there means changes here.
 */
#include "EntryProgram.h"
#include <QRegularExpression>
#include "TestRegistry.h"
#include "core/TextHelpers.h"

using namespace logcols;
using entrytest::Program;

namespace {
// Looks only among the actions of SearchMenus. An unknown name gives null plus a warning, and the
// callers use the result at once.
QAction *act(const Program &p, const char *name)
{
    QAction *a = p.main()->searchMenus()->action(QString::fromLatin1(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}
QTableView *logView(const Program &p) { return p.find<QTableView>("StringGrid3"); }
QTableView *resultsView(const Program &p) { return p.find<QTableView>("StringGrid2"); }
} // namespace

class TestSearchMenus : public QObject
{
    Q_OBJECT
private slots:
    void logTablePopupCaptions()
    {
        Program p;
        // The entry box gets another call than the clicked one, so each caption shows where it
        // came from: the text search names Q7X, the others VK5/G4X or a part of it.
        p.box("ComboBoxcall")->setEditText("Q7X");
        Program::clickCell(logView(p), 2, colcall); // VK5/G4X
        QCOMPARE(p.box("ComboBox1")->currentText(), QString("VK5/G4X"));
        SearchMenus *menus = p.main()->searchMenus();
        menus->prepareLogMenu();
        // For an action isVisible is its own property, not whether the menu is open, so it can be
        // tested without showing the pop-up.
        QVERIFY(act(p, "Findrootcallinlog1")->isVisible());
        QCOMPARE(act(p, "Findrootcallinlog1")->text(), QString("Search log for VK5"));
        QCOMPARE(act(p, "QRZ1")->text(), QString("QRZ.com lookup for VK5/G4X"));
        // The expected prefix comes from determineprefix itself, so this checks that the caption
        // uses it, not the prefix rule.
        QCOMPARE(act(p, "Findprefixinlog1")->text(), "Search log for " + determineprefix(u"VK5/G4X"));
        QCOMPARE(act(p, "Finddxentityinlog1")->text(), QString("Search log for VK"));
        QCOMPARE(act(p, "Copycalltoalert1")->text(), QString("Copy VK5/G4X to band activity alert call"));
        QCOMPARE(act(p, "Copycalltoentry1")->text(), QString("Copy VK5/G4X to manual entry panel"));
        QVERIFY(act(p, "Copycalltoalert1")->isVisible() && act(p, "Copycalltoentry1")->isVisible());
        QCOMPARE(act(p, "Openindexcard1")->text(), QString("Open index card for VK5/G4X"));
        QCOMPARE(act(p, "Findtextinlog1")->text(), QString("Search log for Q7X in callsign"));
        // The two spaces before the call are part of the caption.
        QCOMPARE(act(p, "Endtime1")->text(), QString("Enter QSO end date and time for QSO with  VK5/G4X"));

        // Without "/" the root call item goes; after a Band cell the call items go.
        Program::clickCell(logView(p), 1, colcall);
        menus->prepareLogMenu();
        QVERIFY(!act(p, "Findrootcallinlog1")->isVisible());
        // The entity text is not simply the letters of the call: VK5/G4X gave VK above, while
        // K1ABC keeps its digit and gives K1.
        QCOMPARE(act(p, "Finddxentityinlog1")->text(), QString("Search log for K1"));
        Program::clickCell(logView(p), 1, colband);
        menus->prepareLogMenu();
        QVERIFY(!act(p, "Copycalltoalert1")->isVisible() && !act(p, "Copycalltoentry1")->isVisible());
    }

    void logTablePopupCommands()
    {
        Program p;
        Program::clickCell(logView(p), 2, colcall);
        act(p, "Copycalltoalert1")->trigger();
        // The alert call must arrive in two places, the box of the other window and the stored
        // setting.
        QCOMPARE(p.windows->window("FormUDP")->findChild<QComboBox *>("ComboBoxAlertcall")->currentText(),
                 QString("VK5/G4X"));
        QCOMPARE(p.engine->settings.text(keys::activityAlertCall), QString("VK5/G4X"));
        act(p, "Copycalltoentry1")->trigger();
        QCOMPARE(p.box("ComboBoxcall")->currentText(), QString("VK5/G4X"));
        act(p, "QRZ1")->trigger();
        // The opener records the address it is given. The slash of the call stays a plain slash in
        // it.
        QCOMPARE(p.opener.opened.last(), QUrl("https://www.qrz.com/db/VK5/G4X"));
        act(p, "Findrootcallinlog1")->trigger();
        // resultcount is one more than the number of hits, so an empty result counts as 1; hence
        // the subtraction here and in the tests below.
        QCOMPARE(p.engine->search.resultcount() - 1, 1);
        QCOMPARE(p.find<QLabel>("Label7")->text(), QString("Search result for = VK5 : "));
        // A search without a hit is reported in Label2.
        act(p, "FindMMinlog1")->trigger();
        QCOMPARE(p.find<QLabel>("Label2")->text(), QString("Not in log"));
    }

    void callBoxPopup()
    {
        Program p;
        SearchMenus *menus = p.main()->searchMenus();
        // Typed in small letters on purpose: the captions must show the call in capitals, and the
        // root is the part before the slash, DL1XYZ.
        p.box("ComboBox1")->setEditText("dl1xyz/p");
        // The argument chooses the box the menu works on: false for the search box ComboBox1, true
        // for the entry box ComboBoxcall.
        menus->prepareCallMenu(false);
        QVERIFY(act(p, "Searchrootcall1")->isVisible());
        QCOMPARE(act(p, "Searchrootcall1")->text(), QString("Search log for DL1XYZ"));
        QCOMPARE(act(p, "Searchlogforcall1")->text(), QString("Search log for DL1XYZ/P"));
        QCOMPARE(act(p, "QRZlookup1")->text(), QString("QRZ.com lookup for DL1XYZ/P"));
        // Compared with the setting rather than a fixed value, so the check holds whatever the
        // default is.
        QCOMPARE(act(p, "Autoclearcallandgridlists1")->isChecked(),
                 p.engine->settings.flag(u"Log page", u"Reset calls heard list"));

        // Opened on the entry call box it works on that box's text.
        p.box("ComboBoxcall")->setEditText("K1ABC");
        menus->prepareCallMenu(true);
        QVERIFY(!act(p, "Searchrootcall1")->isVisible());
        QCOMPARE(act(p, "Searchlogforcall1")->text(), QString("Search log for K1ABC"));
        // A search started from the entry box also copies its call to the search box, and the
        // first hit is in row 1 of the results.
        act(p, "Searchlogforcall1")->trigger();
        QCOMPARE(p.box("ComboBox1")->currentText(), QString("K1ABC"));
        QCOMPARE(p.engine->searchResults.cell(1, colcall), QString("K1ABC"));

        // "Copy call to manual entry panel": the search box's call, then its choose step.
        p.box("ComboBox1")->setEditText("W1AW");
        menus->prepareCallMenu(false);
        act(p, "Copycalltomanualentry1")->trigger();
        QCOMPARE(p.box("ComboBoxcall")->currentText(), QString("W1AW"));
        // This text shows that the choose step ran for W1AW and did not merely fill the box.
        QCOMPARE(p.find<QLabel>("Label2")->text(), QString("QSOs = 1"));
    }

    // Commands whose windows are still placeholders open them.
    void commandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::newRow("second log for call") << "Searchsecondlogforcall1" << "Formsecondlog";
        QTest::newRow("second log for prefix") << "Searchsecondlogforprefix1" << "Formsecondlog";
        QTest::newRow("index card") << "Openindexcard1" << "FormIndexCArds";
    }
    void commandsOpenTheirWindows()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        Program p;
        Program::clickCell(logView(p), 2, colcall);
        QWidget *w = p.windows->window(window);
        // The window exists but is hidden at first. Without this check a window already open would
        // make the test pass with no command at work.
        QVERIFY(w && !w->isVisible());
        act(p, action.toLatin1().constData())->trigger();
        QVERIFY(w->isVisible());
    }

    void clearingAlsoEmptiesTheBandActivity()
    {
        Program p;
        BandActivity &band = p.engine->band;
        // Each list gets an entry first, as a count of zero afterwards would otherwise prove
        // nothing.
        band.callList.insert("W1AW");
        band.gridList.insert("FN31");
        p.box("ComboBox1")->addItem("K1ABC");
        act(p, "Clearcallgridsandbandactivity1")->trigger();
        QCOMPARE(p.box("ComboBox1")->count(), 0);
        QCOMPARE(band.callList.count(), 0);
        QCOMPARE(band.gridList.count(), 0);
    }

    // A call that a sibling program puts in the search box shows there, in
    // the colour of what the log knows of it, and the grid box empties.
    void siblingCallFillsTheSearchBoxes()
    {
        Program p;
        p.box("ComboBox2grid")->setEditText("FN42");
        // The spaces around the call are deliberate: the box must show it trimmed.
        p.engine->link.PRocessmessage("TAVLink,TAVlog,1,T, W1NEW ");
        QCOMPARE(p.box("ComboBox1")->currentText(), QString("W1NEW"));
        QCOMPARE(p.box("ComboBox2grid")->currentText(), QString());
        QCOMPARE(p.box("ComboBox1")->palette().color(QPalette::Base),
                 p.engine->settings.colour(keys::coloursNewOne));
        // A second log search asked by a sibling opens that window.
        p.engine->link.PRocessmessage("TAVLink,TAVlog,1,2,W1NEW");
        QVERIFY(p.windows->window("Formsecondlog")->isVisible());
    }

    void cellClickStartsItsSearch_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("boxText");
        // The number of hits expected in the test log, such as two QSOs on band 20 and three in
        // FT8.
        QTest::addColumn<int>("results");
        QTest::newRow("band") << 1 << colband << "ComboBox2" << "20" << 2;
        QTest::newRow("call") << 3 << colcall << "ComboBox1" << "DL1XYZ" << 1;
        QTest::newRow("mode") << 1 << colmode << "ComboBox5" << "FT8" << 3;
        QTest::newRow("grid") << 5 << colgrid << "ComboBox2grid" << "FN31" << 1;
        // The comment has spaces and a letter outside ASCII, which must reach the box, the label
        // and the setting unchanged.
        QTest::newRow("comments") << 1 << colcomments << "ComboBox3" << "UDP capture test ü" << 1;
    }
    void cellClickStartsItsSearch()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, box);
        QFETCH(QString, boxText);
        QFETCH(int, results);
        Program p;
        // Puts the page at a known place before the click, so the row check below can tell that it
        // has not moved.
        p.main()->logPage()->page().first();
        Program::clickCell(logView(p), row, column);
        QCOMPARE(p.box(box.toLatin1().constData())->currentText(), boxText);
        QCOMPARE(p.engine->search.resultcount() - 1, results);
        QCOMPARE(p.find<QLabel>("Label7")->text(), "Search result for = " + boxText + " : ");
        // The click selects its row and leaves the page where it is.
        QCOMPARE(p.main()->logPage()->page().selectedrow(), row);
        // The comment text is also kept in the settings, which is checked for that column alone.
        if (column == colcomments)
            QCOMPARE(p.engine->settings.text(u"Logbook", u"Search comments"), boxText);
    }

    void secondTryIgnoresTheSameCell_data()
    {
        QTest::addColumn<bool>("secondTry");
        QTest::newRow("second try") << true;
        QTest::newRow("every click") << false;
    }
    void secondTryIgnoresTheSameCell()
    {
        QFETCH(bool, secondTry);
        Program p(secondTry ? "[Log page]\nSecond try=1\n" : "[Log page]\nSecond try=0\n");
        Program::clickCell(logView(p), 1, colband);
        QCOMPARE(p.engine->search.resultcount() - 1, 2);
        // Clearing brings the count back to empty, so that a zero after the next click means no
        // search ran, rather than old hits being left over.
        act(p, "Clearresults1")->trigger();
        QCOMPARE(p.find<QLabel>("Label7")->text(), QString("Search results"));
        // Row 3 is a different cell with the same value, 20. With second try on, it is the value
        // that counts as a repeat, so the results stay empty; with it off, both hits come back.
        Program::clickCell(logView(p), 3, colband); // the same band again
        QCOMPARE(p.engine->search.resultcount() - 1, secondTry ? 0 : 2);
        Program::clickCell(logView(p), 2, colband); // another band always searches
        QCOMPARE(p.box("ComboBox2")->currentText(), QString("40"));
        QCOMPARE(p.engine->search.resultcount() - 1, 1);
    }

    void editModeCellClicksSearchNothing()
    {
        Program p;
        p.main()->sycsg3editmode(true);
        // The box may hold anything at the start, so it is compared with its own earlier text.
        const QString before = p.box("ComboBox2")->currentText();
        Program::clickCell(logView(p), 1, colband);
        QCOMPARE(p.box("ComboBox2")->currentText(), before);
    }

    void resultCallClickSelectsItsLogRow()
    {
        Program p; // "Search last to first": the newest match comes first
        p.box("ComboBox2")->setEditText("20");
        p.find<LogSearchPanel>("GroupBoxlogsearch")->runBandSearch();
        QCOMPARE(p.engine->searchResults.cell(1, colcall), QString("DL1XYZ"));
        // Moves the selection away from the match, so the row found after the click must come from
        // the click.
        p.main()->logPage()->page().first();
        Program::clickCell(resultsView(p), 1, colcall);
        QCOMPARE(p.main()->searchMenus()->resultCall(), QString("DL1XYZ"));
        QCOMPARE(p.box("ComboBox1")->currentText(), QString("DL1XYZ"));
        // The hit in results row 1 is row 3 of the log. The click has to select by the log's row,
        // not by its position among the results.
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 3);
    }

    void resultsPopup()
    {
        Program p;
        p.box("ComboBox5")->setEditText("FT8");
        p.find<LogSearchPanel>("GroupBoxlogsearch")->runModeSearch();
        QCOMPARE(p.engine->search.resultcount() - 1, 3);
        QMenu *menu = p.main()->searchMenus()->resultsMenu();
        QCOMPARE(menu->objectName(), QString("PopupMenuresults"));
        act(p, "Lastrow1")->trigger();
        // This is the row count of the whole model, not the selected row, so it is only required
        // to hold at least the three hits.
        const int last = p.main()->findChild<QTableView *>("StringGrid2")->model()->rowCount();
        QVERIFY(last >= 3);
        act(p, "Firstrow1")->trigger();
        // The QSL marks ride along, captioned with the selected QSO's call when the menu opens.
        QStringList titles;
        // The submenu titles get their call when the menu is about to show, so the signal must
        // come before they are read.
        emit menu->aboutToShow();
        for (QAction *a : menu->actions())
            if (a->menu())
                titles << a->menu()->title();
        // Only the start is matched, since the call follows it. Exactly one title each also
        // catches a submenu added twice.
        QVERIFY(titles.filter(QRegularExpression("^Mark QSL rx records for ")).size() == 1);
        QVERIFY(titles.filter(QRegularExpression("^Mark QSL tx records for ")).size() == 1);
        act(p, "Clearresults1")->trigger();
        // A count of 1 is the empty result.
        QCOMPARE(p.engine->search.resultcount(), 1);
        QCOMPARE(p.find<QLabel>("Label2")->text(), QString());
    }

    void searchGridBoxRunsTheGridSearch()
    {
        Program p;
        QComboBox *box = p.box("ComboBox7");
        box->setEditText("fn42");
        // Stands for Enter in the box: it runs what is connected to the line edit's signal without
        // a key event.
        emit box->lineEdit()->returnPressed();
        QCOMPARE(p.box("ComboBox2grid")->currentText(), QString("FN42"));
        QVERIFY(p.find<QLabel>("Label7")->text().contains("FN42"));
        // findText returns an index, so 0 means the grid is first in the box's list; -1 would mean
        // it is absent.
        QCOMPARE(box->findText("FN42"), 0);
    }

    void clearingCommands()
    {
        Program p;
        p.box("ComboBox1")->setEditText("K1ABC");
        p.find<LogSearchPanel>("GroupBoxlogsearch")->runCallCheck();
        p.box("ComboBox2grid")->setEditText("FN42");
        p.box("ComboBox3")->setEditText("VKFF");
        act(p, "Clearcall1")->trigger();
        QCOMPARE(p.box("ComboBox1")->currentText(), QString());
        // Clearing the call sets this flag as well, besides emptying the box that runCallCheck
        // worked on.
        QVERIFY(p.main()->logPage()->page().highlightoff);
        act(p, "Clearcallandgridlists1")->trigger();
        QCOMPARE(p.box("ComboBox1")->count(), 0);
        QCOMPARE(p.box("ComboBox2grid")->currentText(), QString("FN42")); // only the lists go
        // The button goes further than the list command above: it empties the texts of the grid
        // and comment boxes too.
        QTest::mouseClick(p.find<QToolButton>("SpeedButtonclr"), Qt::LeftButton);
        QCOMPARE(p.box("ComboBox2grid")->currentText(), QString());
        QCOMPARE(p.box("ComboBox3")->currentText(), QString());
    }

    void gridListSavedToFile()
    {
        Program p;
        const QString path = p.dir.filePath("grids.txt");
        // Queued before the trigger, because the save dialog takes its answer from here.
        p.dialogs.fileNames.enqueue(path);
        act(p, "Savetofile1")->trigger();
        QCOMPARE(p.dialogs.savedCaption, QString("Save list as ?"));
        // Only the end is compared, since a folder may stand before the proposed name.
        QVERIFY(p.dialogs.savedProposal.endsWith("2024-03-20 GRIDS.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Skipping empty parts drops the piece after a final line break, which would otherwise
        // count as a fourth grid.
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, p.engine->log.gridlist().sorted());
        QCOMPARE(lines.size(), 3);
        // Cancelled: nothing written, nothing said.
        p.dialogs.shown.clear();
        // The one queued file name is used up, so this dialog returns no name, which counts as a
        // cancel and makes saveGridList return false.
        QVERIFY(!p.main()->searchMenus()->saveGridList());
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    void wsjtxSourceNeedsBandActivityChecks()
    {
        Program p("[Search]\nby program=0\n");
        auto *box = p.find<QCheckBox>("CheckBox7");
        QVERIFY(!box->isChecked());
        // click works like the user's own click and so runs the handler, which takes the tick back
        // and leaves the setting off.
        box->click();
        QVERIFY(!box->isChecked());
        QVERIFY(!p.engine->settings.flag(u"Search", u"by program"));
        QCOMPARE(p.dialogs.last()->caption, QString("Band activity"));
        QCOMPARE(p.dialogs.last()->message, QString("Set call and grid checks"));

        // The call check alone is enough for the tick to stay, although the message speaks of call
        // and grid checks.
        p.engine->band.autocheckCall = true;
        box->click();
        QVERIFY(box->isChecked());
        QVERIFY(p.engine->settings.flag(u"Search", u"by program"));
    }
};
TAV_TEST(TestSearchMenus)
#include "TestSearchMenus.moc"
