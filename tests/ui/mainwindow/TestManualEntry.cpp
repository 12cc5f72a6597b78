/*
 * Drives the program's main window through its named widgets and checks what a hand-logged QSO
 * does to the log table, the log file, the entry panel, the link messages and the dialogs. Apart
 * from the check of the default reports, a test builds its own Program, so no state passes from
 * one to the next. The usual test log holds five QSOs in table rows 1 to 5, with row 0 for the
 * titles, while the view's model counts from 0. Dialog answers are queued first, then the action
 * that opens the dialog is run.
 */
#include "EntryProgram.h"
#include "TestRegistry.h"
#include "LogFixture.h"
#include "StationDatagrams.h"
#include "bandactivity/AlertCalls.h"
#include <QLineEdit>
#include <QPointer>

#include <numeric>

using namespace logcols;
using entrytest::Program;

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once per row, reading the columns
// with QFETCH.
class TestManualEntry : public QObject
{
    Q_OBJECT
private slots:
    // Follows one QSO from the typed call to the cleared panel. The date and time are compared
    // with literals, so the test relies on the fixture holding the clock at 2024/03/20 14:05.
    void loggingByHandAppendsAtOnceAndSelectsIt()
    {
        Program p;
        p.fillEntry("q7new", "20", "CW", "100");
        QCOMPARE(p.box("ComboBoxcall")->currentText(), QString("Q7NEW")); // upper case as typed
        // The call box's choose step ran the call check through the search box.
        QCOMPARE(p.box("ComboBox1")->currentText(), QString("Q7NEW"));
        QCOMPARE(p.find<QLabel>("Label2")->text(), QString("Not in log"));
        QCOMPARE(p.box("ComboBoxRX")->currentText(), QString("599")); // the mode's default reports
        // The leading word qth is a shortcut: at logging, London goes to the QTH column and only
        // "nice signal" is left as the comment.
        p.choose("comboboxcomments", "qth London nice signal");
        p.logIt();

        QCOMPARE(p.engine->log.logcount(), 6);
        QCOMPARE(p.lastCell(colcall), QString("Q7NEW"));
        QCOMPARE(p.lastCell(coldate), QString("2024/03/20"));
        QCOMPARE(p.lastCell(coltime), QString("1405"));
        QCOMPARE(p.lastCell(colqth), QString("London"));
        QCOMPARE(p.lastCell(colcomments), QString("nice signal"));
        QCOMPARE(p.lastCell(colmycall), QString("Q7ABC"));
        // In the file before any save.
        QVERIFY(p.logFile().toLower().contains("<call:5>q7new"));
        // Found by the call search and selected on the last page.
        QCOMPARE(p.engine->searchResults.cell(1, colcall), QString("Q7NEW"));
        // The label said "Not in log" before, so the call check has run again after the append.
        QCOMPARE(p.find<QLabel>("Label2")->text(), QString("QSOs = 1"));
        // Selected rows count from 1 like the table, so the new last row equals the log count, 6.
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 6);
        QVERIFY(!p.main()->editMode());
        // The panel starts the next QSO from the one just logged.
        QCOMPARE(p.box("ComboBoxcall")->currentText(), QString());
        QCOMPARE(p.box("comboboxcomments")->currentText(), QString());
        // Band, mode and power carry over to the next QSO, while the call and the comment above
        // are emptied.
        QCOMPARE(p.box("ComboBox4")->currentText(), QString("20"));
        QCOMPARE(p.box("ComboBoxMode")->currentText(), QString("CW"));
        QCOMPARE(p.find<QLineEdit>("Editpower")->text(), QString("100"));
        QVERIFY(p.box("ComboBoxcall")->findText("Q7NEW") >= 0); // remembered
    }

    // The station call still the placeholder: logging asks for it first, and
    // the main window shows the answer as the station call.
    void loggingAsksForAPlaceholderCall()
    {
        // The placeholder has to be in the settings before logIt, and the answer is queued before
        // it too, because the question comes up inside that call. The answer is typed in lower
        // case and must be stored in upper case in the row, the file and the title.
        Program p;
        p.engine->settings.setText(u"Station", u"Mycall", QStringLiteral("CALLSIGN"));
        p.fillEntry("k1abc", "20", "CW", "100");
        p.dialogs.answer(true, "q7new");
        p.logIt();
        QCOMPARE(p.lastCell(colcall), QString("K1ABC"));
        QCOMPARE(p.lastCell(colmycall), QString("Q7NEW"));
        QVERIFY(p.logFile().contains("<station_callsign:5>Q7NEW"));
        QCOMPARE(p.find<QLabel>("Labelmycall")->text(), QString("Q7NEW"));
        QVERIFY(p.main()->windowTitle().startsWith("Q7NEW's "));
    }

    // Each row leaves exactly one of the four required fields empty, so a refusal can be traced to
    // that field alone.
    void incompleteEntryLogsNothing_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("power");
        QTest::newRow("no call") << "" << "20" << "CW" << "5";
        QTest::newRow("no band") << "Q7NEW" << "" << "CW" << "5";
        QTest::newRow("no mode") << "Q7NEW" << "20" << "" << "5";
        QTest::newRow("no power") << "Q7NEW" << "20" << "CW" << "";
    }
    // Logs with one field missing, checks that neither table nor file changed, then fills just
    // that field and logs again.
    void incompleteEntryLogsNothing()
    {
        QFETCH(QString, call);
        QFETCH(QString, band);
        QFETCH(QString, mode);
        QFETCH(QString, power);
        Program p;
        const QByteArray before = p.logFile();
        // Start from an empty panel: a loaded log presets band, mode and power.
        p.engine->link.entry = EntryPanel{};
        // The line above writes the field directly, so the signal is sent by hand to make the
        // panel take over the empty entry. Without it the preset band, mode and power would stay
        // and the entry would be complete.
        emit p.engine->link.entryChanged();
        p.fillEntry(call, band, mode, power);
        // Drops dialogs from the set-up, so that the last one checked below comes from logIt.
        p.dialogs.shown.clear();
        p.logIt();
        QCOMPARE(p.engine->log.logcount(), 5);
        QCOMPARE(p.logFile(), before);
        // QVERIFY leaves the test on failure, so the two lines below never follow a null pointer.
        QVERIFY(p.dialogs.last());
        QCOMPARE(p.dialogs.last()->caption, QString("TAV Log error"));
        QCOMPARE(p.dialogs.last()->message, QString("Entry incomplete"));
        QCOMPARE(p.box("ComboBoxcall")->currentText(), call.toUpper()); // the entry stays for mending

        // Each empty box shows the error colour until it is filled.
        const QColor error = p.engine->settings.colour(keys::coloursErrorPrompt);
        const std::pair<QWidget *, QString> boxes[] = {{p.box("ComboBoxcall"), call},
                                                       {p.box("ComboBox4"), band},
                                                       {p.box("ComboBoxMode"), mode},
                                                       {p.find<QLineEdit>("Editpower"), power}};
        // Compares two truth values: a box has the error colour exactly when its text was empty.
        // This catches a missing mark as well as a mark on a filled box.
        for (const auto &[box, text] : boxes)
            QCOMPARE(box->palette().color(QPalette::Base) == error, text.isEmpty());
        // Passes a value only for the missing field. An empty argument leaves its box as it is:
        // for "no band" the call is fillEntry("", "20", "", ""), and Q7NEW, CW and 5 must survive
        // for the second logIt to reach 6 QSOs.
        p.fillEntry(call.isEmpty() ? "Q7NEW" : "", band.isEmpty() ? "20" : "", mode.isEmpty() ? "CW" : "",
                    power.isEmpty() ? "5" : "");
        // The colour has to go as soon as the box is filled, before the next attempt to log.
        for (const auto &[box, text] : boxes)
            QVERIFY(box->palette().color(QPalette::Base) != error);
        p.logIt();
        QCOMPARE(p.engine->log.logcount(), 6);
    }

    // On a log longer than a page: the new row is shown whole and the
    // operator types the next call at once.
    void loggedRowIsInViewAndTheCallBoxHasTheFocus()
    {
        // The third argument adds 300 QSOs to the usual five, which gives the 305 checked next.
        Program p({}, true, 300);
        QCOMPARE(p.engine->log.logcount(), 305);
        // With the focus elsewhere, the last check proves that logging moved it to the call box.
        p.find<QToolButton>("SpeedButton1")->setFocus(); // anywhere but the call box
        p.fillEntry("Q7NEW", "20", "CW", "100");
        p.logIt();
        QCOMPARE(p.engine->log.logcount(), 306);
        QTableView *view = p.find<QTableView>("StringGrid3");
        // Table row 306 is model row 305, as the model has no row for the titles.
        const QRect row = view->visualRect(view->model()->index(306 - 1, colcall));
        // The whole rectangle must lie in the viewport, so a row cut off at the bottom edge fails
        // too.
        QVERIFY2(view->viewport()->rect().contains(row), qPrintable(QStringLiteral("row at %1, height %2, viewport %3")
                                                                        .arg(row.y())
                                                                        .arg(row.height())
                                                                        .arg(view->viewport()->height())));
        // QWidget::focusWidget gives the child that last took the focus within this window, so the
        // check holds even when the window is not the active one.
        QCOMPARE(p.main()->focusWidget(), p.box("ComboBoxcall"));
    }

    // Pairs a typed comment with the column it must reach, the value there and the text left over.
    // The keyword may be in either case and be followed by a space or "=". Only the first word
    // counts: "state=NSW qth Perth" sets the state and keeps "qth Perth" as comment text.
    void commentShortcuts_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rest");
        QTest::newRow("FREQ with text") << "FREQ 50.313 tnx" << colfreq << "50.313" << "tnx";
        QTest::newRow("freq alone") << "freq 50.313" << colfreq << "50.313" << "";
        QTest::newRow("iota over the box") << "iota OC-001" << coliota << "OC-001" << "";
        QTest::newRow("sat=") << "sat=AO-91" << colsatname << "AO-91" << "";
        QTest::newRow("qth") << "QTH London nice signal" << colqth << "London" << "nice signal";
        QTest::newRow("state after qth") << "state=NSW qth Perth" << colstate << "NSW" << "qth Perth";
        QTest::newRow("park") << "wwff VKFF-0123" << colsiginfo << "VKFF-0123" << "";
        QTest::newRow("plain") << "tnx fer QSO" << colcomments << "tnx fer QSO" << "tnx fer QSO";
    }
    void commentShortcuts()
    {
        QFETCH(QString, comment);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, rest);
        Program p;
        p.fillEntry("Q7NEW", "6", "SSB", "10");
        // Presets an IOTA reference so that the test can tell a comment that replaces it, "iota
        // OC-001", from the others, which must leave EU-005 alone.
        p.choose("ComboBox6", "EU-005");
        p.box("comboboxcomments")->setEditText(comment);
        p.logIt();
        QCOMPARE(p.engine->log.logcount(), 6);
        QCOMPARE(p.lastCell(column), value);
        QCOMPARE(p.lastCell(colcomments), rest);
        // The park shortcut fills two columns: the keyword as typed goes to colsig and the
        // reference to colsiginfo.
        if (column == colsiginfo)
            QCOMPARE(p.lastCell(colsig), QString("wwff"));
        if (column != coliota)
            QCOMPARE(p.lastCell(coliota), QString("EU-005"));
        // isEmpty is asked first, so last() is followed only when a dialog was shown.
        QVERIFY(p.dialogs.shown.isEmpty() || p.dialogs.last()->message != u"in frequency entry");
    }

    // Puts its own functions in place of the two sort hooks of ManualEntry: sortcolumn reports
    // that the log is sorted by call, and sortBy sorts the table and records the column. The
    // recorded list shows how often and in which order logging asks for a sort.
    void sortedLogIsSortedAgainAfterLogging()
    {
        Program p;
        ManualEntry *rules = p.main()->manualEntry();
        QList<int> sorts;
        rules->sortcolumn = [] { return colcall; };
        rules->sortBy = [&p, &sorts](int column) {
            sorts << column;
            LogTable &t = p.engine->log.table();
            std::vector<int> order(std::size_t(p.engine->log.logcount()));
            // Lists the rows to be sorted as 1, 2, 3 and so on up to the log count, leaving out
            // the titles in row 0. After sorting, position i holds the old number of the row that
            // moves there, which is what reorder takes.
            std::iota(order.begin(), order.end(), 1);
            // The sort has to be stable: rows with the same call keep the order of the earlier
            // sort by date.
            std::stable_sort(order.begin(), order.end(),
                             [&t, column](int a, int b) { return t.cell(a, column) < t.cell(b, column); });
            t.reorder(order);
        };
        p.fillEntry("", "20", "CW", "5");
        p.logIt(); // incomplete: only sorted again
        QCOMPARE(sorts, QList<int>{colcall});
        QVERIFY(p.main()->editMode());

        // Clears the sort made by the refused entry, so the list below holds only those of the
        // complete one.
        sorts.clear();
        p.fillEntry("K1ABD", "20", "CW", "5");
        p.logIt();
        // By date first so the QSO lands in time order, then by call again.
        QCOMPARE(sorts, QList<int>({coldate, colcall}));
        QCOMPARE(p.table().cell(4, colcall), QString("K1ABD")); // 9V1AB, DL1XYZ, K1ABC, K1ABD, ...
        // Logging into a sorted log turns edit mode on, unlike logging into an unsorted one, which
        // leaves it off.
        QVERIFY(p.main()->editMode());
        QCOMPARE(p.find<QLabel>("Label7")->text(), QString("Search result for = K1ABD : "));
    }

    // The same case as the test before, but with the program's own sort in place of the recording
    // one.
    void logSortedByCallByTheLogCommands()
    {
        Program p;
        p.engine->maintenance.sortBy(colcall, false);
        // Edit mode is switched off first, so the final check shows that logging itself turned it
        // on.
        p.main()->sycsg3editmode(false);
        p.fillEntry("K1ABD", "20", "CW", "5");
        p.logIt();
        QCOMPARE(p.engine->log.logcount(), 6);
        QCOMPARE(p.table().cell(4, colcall), QString("K1ABD"));
        // In call order the six rows are 9V1AB, DL1XYZ, K1ABC, K1ABD, VK5/G4X and W1AW, so the new
        // QSO pushes W1AW from row 5 to row 6.
        QCOMPARE(p.table().cell(6, colcall), QString("W1AW"));
        QVERIFY(p.main()->editMode());
    }

    // A frequency that is no number must not stop the logging. The keyword and the bad value both
    // vanish from the comment, so "FREQ 50,3x tnx" leaves "tnx", and the dialog is the only trace
    // of them.
    void unreadableFrequencyIsReportedAndLeftOut()
    {
        Program p;
        p.fillEntry("Q7NEW", "6", "SSB", "10");
        p.box("comboboxcomments")->setEditText("FREQ 50,3x tnx");
        p.logIt();
        QCOMPARE(p.engine->log.logcount(), 6); // logged all the same
        QCOMPARE(p.lastCell(colfreq), QString());
        QCOMPARE(p.lastCell(colcomments), QString("tnx"));
        QCOMPARE(p.dialogs.shown.first().message, QString("in frequency entry"));
    }

    // Fills boxes that a reset must empty, then checks that band and mode come from the last row
    // and the reports from the mode: SSB gives 59.
    void resetTakesTheLastRow()
    {
        Program p;
        p.box("ComboBoxcall")->setEditText("Q7OLD");
        p.box("ComboBoxQR")->setEditText("Y");
        p.find<QComboBox>("ComboBoxiota")->setEditText("OC-");
        p.main()->manualEntry()->resetmanualentry();
        // The last row of the test log: W1AW on 80 m SSB, no power.
        QCOMPARE(p.box("ComboBox4")->currentText(), QString("80"));
        QCOMPARE(p.box("ComboBoxMode")->currentText(), QString("SSB"));
        QCOMPARE(p.box("ComboBoxRX")->currentText(), QString("59"));
        QCOMPARE(p.box("ComboBoxTX")->currentText(), QString("59"));
        QCOMPARE(p.find<QLineEdit>("Editpower")->text(), QString());
        QCOMPARE(p.box("ComboBoxcall")->currentText(), QString());
        QCOMPARE(p.box("ComboBoxQR")->currentText(), QString());
        // A second pair of boxes, ComboBox2 and ComboBox5, has to follow the same band and mode.
        QCOMPARE(p.box("ComboBox2")->currentText(), QString("80"));
        QCOMPARE(p.box("ComboBox5")->currentText(), QString("SSB"));
        QCOMPARE(p.box("ComboBoxiota")->currentText(), QString());
    }

    void resetOnAnEmptyLogKeepsBandAndMode()
    {
        // With false the program starts without QSOs, so there is no last row to copy from and the
        // typed band and mode must stay.
        Program p({}, false);
        p.fillEntry("", "20", "CW", "5");
        p.main()->manualEntry()->resetmanualentry();
        // Never the titles of row 0.
        QCOMPARE(p.box("ComboBox4")->currentText(), QString("20"));
        QCOMPARE(p.box("ComboBoxMode")->currentText(), QString("CW"));
    }

    // The voice modes give 59, CW and RTTY 599 and SSTV 595, while FT8 and JT65 get no default. A
    // null QString passes for those two as well, since it compares equal to an empty one.
    void defaultReports_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("report");
        QTest::newRow("SSB") << "SSB" << "59";
        QTest::newRow("FM") << "FM" << "59";
        QTest::newRow("AM") << "AM" << "59";
        QTest::newRow("FT8") << "FT8" << "";
        QTest::newRow("JT65") << "JT65" << "";
        QTest::newRow("SSTV") << "SSTV" << "595";
        QTest::newRow("CW") << "CW" << "599";
        QTest::newRow("RTTY") << "RTTY" << "599";
    }
    // defaultreports is static and works from the mode alone, so no Program is started here.
    void defaultReports()
    {
        QFETCH(QString, mode);
        QFETCH(QString, report);
        QCOMPARE(ManualEntry::defaultreports(mode), report);
    }

    // Goes through a refused delete, an accepted one and a delete of the last row. An accepted
    // delete changes only the table, unlike logging by hand, which writes to the file at once.
    void deleteAsksAndWaitsForASave()
    {
        Program p;
        const QByteArray before = p.logFile();
        p.main()->logPage()->page().setSelectedRow(2);
        auto *del = p.find<QPushButton>("SpeedButtondeleterecord");
        // Serves the next question only; it refuses the delete, so the count stays at 5.
        p.dialogs.answer(false);
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(p.dialogs.last()->caption, QString("Delete VK5/G4X"));
        QCOMPARE(p.dialogs.last()->message, QString("Are you sure ?"));
        QCOMPARE(p.engine->log.logcount(), 5);

        // No answer is queued this time and the delete goes through, so a dialog without a queued
        // answer counts as accepted. Later tests rely on this as well.
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(p.engine->log.logcount(), 4);
        // DL1XYZ was in row 3 and moves up into the gap.
        QCOMPARE(p.table().cell(2, colcall), QString("DL1XYZ"));
        QVERIFY(p.main()->editMode());
        QVERIFY(p.find<QPushButton>("SpeedButton2")->isEnabled());
        // Not yet in the file, but closing must warn.
        QVERIFY(p.engine->log.logchanged());
        QCOMPARE(p.logFile(), before);
        QVERIFY(!p.main()->manualEntry()->deleteInProgress());

        // The last row: the selection follows the shorter log.
        p.main()->logPage()->page().setSelectedRow(4);
        // Row 4 is the last of four. Once it is gone the selection must drop to 3, or it would
        // point past the end of the log.
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(p.engine->log.logcount(), 3);
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 3);
    }

    // A QSO logged after a delete, by hand or by a sibling, leaves the
    // delete unsaved: closing still asks.
    void qsoLoggedAfterADeleteStillAsksAtClose_data()
    {
        QTest::addColumn<bool>("byLink");
        QTest::newRow("by hand") << false;
        QTest::newRow("by a link message") << true;
    }
    // Logging a QSO must not clear the mark for unsaved changes that the delete has set, whichever
    // way the QSO comes in.
    void qsoLoggedAfterADeleteStillAsksAtClose()
    {
        QFETCH(bool, byLink);
        Program p;
        p.main()->logPage()->page().setSelectedRow(2);
        QTest::mouseClick(p.find<QPushButton>("SpeedButtondeleterecord"), Qt::LeftButton);
        QCOMPARE(p.engine->log.logcount(), 4);
        if (byLink) {
            // The setting that lets link messages be logged is turned on before the message is
            // handed in.
            p.engine->settings.setFlag(u"Logbook", u"Auto TAV Link log", true);
            p.engine->link.PRocessmessage("TAVLink,TAVlog,8,2024/03/20,1400,W9XYZ,20,SSB,100,59,57,EN61,,Bob");
        } else {
            p.fillEntry("W9XYZ", "20", "SSB", "100");
            p.logIt();
        }
        QCOMPARE(p.engine->log.logcount(), 5);
        QCOMPARE(p.lastCell(colcall), QString("W9XYZ"));
        p.dialogs.answer(false); // "Log changes will be lost": Cancel
        // close() returns false when the window turns the request down, here because the question
        // was answered with Cancel.
        QVERIFY(!p.main()->close());
        QCOMPARE(p.dialogs.last()->message, QString("Log changes will be lost"));
    }

    // A QSO that arrives on its own while the operator edits a cell leaves
    // the operator editing; one logged by hand ends edit mode.
    void automaticLoggingKeepsTheOperatorEditing()
    {
        Program p;
        QTableView *log = p.find<QTableView>("StringGrid3");
        // SpeedButton3 switches edit mode on and, when clicked again, off.
        QTest::mouseClick(p.find<QPushButton>("SpeedButton3"), Qt::LeftButton);
        QVERIFY(p.main()->editMode());
        log->setFocus();
        log->edit(log->model()->index(0, colcomments));
        // An open cell editor is a child of the view's viewport. QPointer turns null if the editor
        // is destroyed, so the later check can tell a closed editor without touching freed memory.
        const QPointer<QLineEdit> editor = log->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        p.engine->autoLogger.logadifinput("<call:5>W9XYZ <band:3>20m <mode:3>FT8 <qso_date:8>20240320 "
                                          "<time_on:6>140000 <eor>",
                                          false);
        QCOMPARE(p.engine->log.logcount(), 6);
        QVERIFY(p.main()->editMode());
        QVERIFY(editor && editor->isVisible());

        // The counterpart: the same window, still in edit mode, gets a QSO typed by hand and must
        // leave that mode.
        p.fillEntry("K1ABC", "20", "SSB", "100");
        p.logIt();
        QVERIFY(!p.main()->editMode());
    }

    // What the station program says reaches the main window: a Status
    // without a DX grid empties and paints the grid box, a QSO Logged starts
    // the count since the last call heard again.
    void stationMessagesReachTheMainWindow()
    {
        Program p;
        QComboBox *grid = p.box("ComboBox2grid");
        StatusMessage status = datagrams::statusMessage();
        status.dxGrid = "EN61";
        // The message is encoded and handed straight to the receiver, so no socket is involved.
        // QTRY_COMPARE then runs the event loop until the box shows the grid or the wait runs out.
        p.engine->station.processudpdatagram(StationEncoder::encode(status));
        QTRY_COMPARE(grid->currentText(), QString("EN61")); // the worked grid is looked up
        // The box was filled by the first Status, so finding it empty afterwards proves that the
        // second one cleared it.
        status.dxGrid.clear();
        p.engine->station.processudpdatagram(StationEncoder::encode(status));
        QTRY_COMPARE(grid->currentText(), QString());
        QCOMPARE(grid->lineEdit()->palette().color(QPalette::Base), p.engine->settings.colour(keys::coloursGridFound));

        // Ticks the timer by hand to raise the count above zero without waiting in real time;
        // otherwise the final 0 would prove nothing.
        for (int i = 0; i < 3; ++i)
            p.engine->timer.Timer1Timer();
        QVERIFY(p.engine->timer.sincelastheard() > 0);
        QsoLoggedMessage logged;
        logged.id = datagrams::kRig1;
        logged.dxCall = "K1ABC";
        p.engine->station.processudpdatagram(StationEncoder::encode(logged));
        QTRY_COMPARE(p.engine->timer.sincelastheard(), 0);
    }

    // The band activity window's "Settings" opens the settings window; alert
    // calls typed while it is open are kept at exit as on closing it.
    void bandActivityWindowSettingsAndListsAtExit()
    {
        Program p;
        QWidget *bandWindow = p.windows->window("FormUDP");
        bandWindow->show();
        // Waits until the window is really on screen before its action is used.
        QVERIFY(QTest::qWaitForWindowExposed(bandWindow));
        QAction *settings = bandWindow->findChild<QAction *>("Settings1");
        QVERIFY(settings);
        settings->trigger();
        QTRY_VERIFY(p.windows->window("FormSettings")->isVisible());

        // Changes the list while the settings window is still open, so closing the main window is
        // the only step left that can write it.
        p.engine->band.alertCalls.setItems({"ZL9ZZ"});
        p.dialogs.answer(true); // "Are you sure ?"
        QVERIFY(p.main()->close());
        const QString folder = p.engine->settings.text(keys::directoryFiles);
        // The file name depends on the current band, so it is built from the band in force instead
        // of being spelled out.
        const QString list = QDir(folder).filePath(AlertCalls::fileName(true, p.engine->band.currentBand(), {}));
        QVERIFY2(tavtest::readText(list).contains("ZL9ZZ"), qPrintable(list));
    }

    void deleteWithoutSelectionAsksNothing()
    {
        Program p;
        // Row 0 stands for no selection.
        p.main()->logPage()->page().setSelectedRow(0);
        p.dialogs.shown.clear();
        QTest::mouseClick(p.find<QPushButton>("SpeedButtondeleterecord"), Qt::LeftButton);
        QVERIFY(p.dialogs.shown.isEmpty());
        QCOMPARE(p.engine->log.logcount(), 5);
    }

    // Deleting by the row number taken before the question would hit the wrong QSO. The order {2,
    // 1, 3, 4, 5} swaps the first two rows while the dialog is open, so the chosen record moves to
    // row 2 and VK5/G4X takes row 1.
    void deleteFindsItsRecordAfterTheDialog()
    {
        Program p;
        const QString k1abc = p.table().cell(1, colcall);
        p.main()->logPage()->page().setSelectedRow(1);
        // The question serves events: the log is re-sorted while it is open.
        p.dialogs.during = [&p] { p.engine->log.table().reorder({2, 1, 3, 4, 5}); };
        QTest::mouseClick(p.find<QPushButton>("SpeedButtondeleterecord"), Qt::LeftButton);
        QCOMPARE(p.engine->log.logcount(), 4);
        // Looks through all four remaining rows, because the record may have been moved anywhere.
        for (int r = 1; r <= 4; ++r)
            QVERIFY(p.table().cell(r, colcall) != k1abc);
        QCOMPARE(p.table().cell(1, colcall), QString("VK5/G4X")); // the record moved up stays
    }

    void endTimeAndGridCopy()
    {
        Program p;
        p.main()->logPage()->page().setSelectedRow(3);
        p.box("ComboBox1")->setEditText("DL1XYZ");
        // Puts the call from the box into the menu text, so it has to run after the call is set
        // and before the text is read.
        p.main()->searchMenus()->prepareLogMenu();
        QAction *end = p.main()->searchMenus()->action("Endtime1");
        QCOMPARE(end->text(), QString("Enter QSO end date and time for QSO with  DL1XYZ"));
        end->trigger();
        // The end date and time come from the same fixed clock as those of a QSO logged by hand.
        QCOMPARE(p.table().cell(3, coldateoff), QString("2024/03/20"));
        QCOMPARE(p.table().cell(3, coltimeoff), QString("1405"));
        QVERIFY(p.main()->editMode());

        // Typed in lower case; the copy must store it as JO63 in the selected row 3.
        p.box("ComboBox2grid")->setEditText("jo63");
        p.main()->searchMenus()->action("Copygridtoqso1")->trigger();
        QCOMPARE(p.table().cell(3, colgrid), QString("JO63"));
        QVERIFY(p.engine->log.logchanged());
    }

    void editModeCellsCanBeTyped()
    {
        Program p;
        QTableView *log = p.find<QTableView>("StringGrid3");
        // Outside edit mode the cells must not be offered for editing.
        QVERIFY(!(p.main()->logModel()->flags(log->model()->index(0, colname)) & Qt::ItemIsEditable));
        QTest::mouseClick(p.find<QPushButton>("SpeedButton3"), Qt::LeftButton);
        QVERIFY(p.main()->editMode());
        // Writes through the model, as a cell editor does. Model row 0 is table row 1, and setData
        // returns false if the change is refused.
        QVERIFY(log->model()->setData(log->model()->index(0, colname), "Pepe"));
        QCOMPARE(p.table().cell(1, colname), QString("Pepe"));
        QVERIFY(p.engine->log.logchanged());
        QTest::mouseClick(p.find<QPushButton>("SpeedButton3"), Qt::LeftButton);
        QVERIFY(!p.main()->editMode());
        QCOMPARE(p.table().cell(1, colname), QString("Pepe")); // leaving edit mode keeps the edit
    }

    void panelFollowsItsSwitch()
    {
        // The settings text given here hides the panel from the start. The check box and the menu
        // entry then work on one shared state: the first shows the panel, the second hides it, and
        // both write the setting back.
        Program p("[Log page]\nManual entry=0\n");
        auto *panel = p.find<QWidget>("GroupBoxmanualentry");
        QVERIFY(!panel->isVisible());
        auto *check = p.find<QCheckBox>("CheckBox1");
        QVERIFY(!check->isChecked());
        check->click();
        QVERIFY(panel->isVisible());
        QVERIFY(p.engine->settings.flag(u"Log page", u"Manual entry"));
        p.find<QAction>("Manuallogentry1")->trigger();
        QVERIFY(!panel->isVisible());
        QVERIFY(!p.engine->settings.flag(u"Log page", u"Manual entry"));
    }

    // Changes made by the operator are told to the link, while changes that came from outside are
    // not, or programs on the link could answer each other without end.
    void linkHearsBandModeAndPowerAndFillsThePanel()
    {
        Program p;
        p.engine->settings.setFlag(u"UDP", u"Send enabled", true);
        // The spy has to exist before the panel is filled, as it records only signals sent after
        // it was made.
        QSignalSpy spy(&p.engine->linkSender, &LinkSender::sent);
        p.fillEntry("", "20", "CW", "50");
        p.choose("ComboBox4", "20"); // unchanged: nothing more to tell
        const QStringList texts = p.linkTexts(spy);
        // One message for each changed box, with B for the band, M for the mode and P for the
        // power. The exact list also shows that choosing 20 a second time sent nothing.
        QCOMPARE(texts, QStringList({"TAVLog,TAVLink,2,B,20", "TAVLog,TAVLink,2,M,CW", "TAVLog,TAVLink,2,P,50"}));

        // A spot from the cluster fills the boxes without echoing them back.
        spy.clear();
        p.engine->link.PRocessmessage("VOZErurove,TAVlog,4,W,K9XYZ,40,WWFF KFF-0001");
        QCOMPARE(p.box("ComboBoxcall")->currentText(), QString("K9XYZ"));
        QCOMPARE(p.box("ComboBox4")->currentText(), QString("40"));
        QCOMPARE(p.box("comboboxcomments")->currentText(), QString("WWFF KFF-0001"));
        QVERIFY(!p.linkTexts(spy).contains("TAVLog,TAVLink,2,B,40"));

        // The station program moving to another band moves the panel too, untold.
        p.engine->band.boxes.setBand(QStringLiteral("17"));
        QCOMPARE(p.box("ComboBox4")->currentText(), QString("17"));
        QVERIFY(!p.linkTexts(spy).contains("TAVLog,TAVLink,2,B,17"));
    }

    void aLoadedLogPresetsThePanelFromItsLastQso()
    {
        Program p;
        const LogTable &t = p.engine->log.table();
        const int last = p.engine->log.logcount();
        QCOMPARE(p.box("ComboBox4")->currentText(), t.cell(last, logcols::colband));
        QCOMPARE(p.box("ComboBoxMode")->currentText(), t.cell(last, logcols::colmode));
        QCOMPARE(p.find<QLineEdit>("Editpower")->text(), t.cell(last, logcols::colpower));
        // Two empty strings would compare equal above, so this makes sure that a band was really
        // loaded.
        QVERIFY(!p.box("ComboBox4")->currentText().isEmpty());
    }

    void linkMenuSendsTheEntryCallAndTheSelectedRow()
    {
        Program p;
        p.engine->settings.setFlag(u"UDP", u"Send enabled", true);
        QSignalSpy spy(&p.engine->linkSender, &LinkSender::sent);
        p.fillEntry("K9XYZ", "", "", "");
        p.find<QAction>("CopylogentrycalltoLinkQuickQSO1")->trigger();
        p.main()->logPage()->page().setSelectedRow(0);
        p.find<QAction>("SendDXalert1")->trigger(); // no row selected: nothing
        const int last = p.engine->log.logcount();
        p.main()->logPage()->page().setSelectedRow(last);
        p.find<QAction>("SendDXalert1")->trigger();
        const QStringList texts = p.linkTexts(spy);
        QVERIFY(texts.contains("TAVLog,TAVLink,2,C,K9XYZ"));
        // The action was triggered twice, but only the second time with a row selected, so exactly
        // one alert may be found.
        QCOMPARE(texts.filter("TAVLog,TAVLog,4,").size(), 1);
        // The comma after the call keeps a longer call with the same beginning from passing.
        QVERIFY(texts.filter("TAVLog,TAVLog,4,").first().startsWith(
            "TAVLog,TAVLog,4," + p.engine->log.table().cell(last, logcols::colcall) + ","));
    }

    // Tries the button without a call, which must be refused, then with one. The alert is put
    // together from the call box, the frequency typed into the dialog and the comment:
    // K9XYZ,14074,loud.
    void dxButtonNeedsACall()
    {
        Program p;
        p.engine->settings.setFlag(u"UDP", u"Send enabled", true);
        QSignalSpy spy(&p.engine->linkSender, &LinkSender::sent);
        auto *dx = p.find<QToolButton>("SpeedButton4");
        QTest::mouseClick(dx, Qt::LeftButton);
        QCOMPARE(p.dialogs.last()->message, QString("Entry incomplete"));
        p.choose("ComboBoxcall", "K9XYZ");
        p.box("comboboxcomments")->setEditText("loud");
        p.dialogs.answer(true, "14074");
        QTest::mouseClick(dx, Qt::LeftButton);
        QCOMPARE(p.dialogs.last()->caption, QString("Enter frequency?"));
        QVERIFY(p.linkTexts(spy).contains("TAVLog,TAVLog,4,K9XYZ,14074,loud"));
    }
};
TAV_TEST(TestManualEntry)
#include "TestManualEntry.moc"
