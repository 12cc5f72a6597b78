/*
 * Sends station messages through a BandFixture and checks what the band activity keeps of them:
 * table rows, flags, heard lists, ages, cues and the entry band. In the usual course status()
 * gives the station its band, decode() brings in a message, and the tables and lists of
 * f.engine.band are read back. Settings, log rows and list files are put in place before the step
 * that reads them. Time passes only by calling the tick methods, one call a second, so no test
 * waits for a clock. The last tests drive the table and list models directly with small scripts.
 */
#include "BandFixture.h"
#include "TestRegistry.h"

#include "core/TextHelpers.h"
#include "support/Colours.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <functional>

// Lets an edit be stored in a test data column. It has to stand outside any class and before the
// first use of the type in addColumn.
Q_DECLARE_METATYPE(std::function<void(BandActivity &)>)

class TestBandActivity : public QObject
{
    Q_OBJECT

    // W9XYZ worked on 20 FT8, K1ABC only on 40, VK5AB only portable on 20 SSB.
    static void fillLog(BandFixture &f)
    {
        f.addQso("K1ABC", "40", "FT8", "FN42");
        f.addQso("W9XYZ", "20", "FT8", "EN61");
        // Logged without a grid and on SSB, so a later FT8 decode of VK5AB with a grid still
        // counts as new in grid and mode.
        f.addQso("VK5AB/P", "20", "SSB");
        f.addQso("JA1AAA", "20", "FT8", "PM95");
    }

private slots:
    // The alert call list file and the maritime-mobile marker come from
    // the settings, not from fixed texts.
    void alertCallsFollowTheirSettings()
    {
        BandFixture f;
        BandActivity &band = f.engine.band;
        // With the lists by band off, the one file named in the setting is loaded;
        // alertListFollowsTheBand covers the other way.
        f.engine.settings.setFlag(keys::activityAlertCallBandLists, false);
        f.engine.settings.setText(keys::activityAlertCallList, QStringLiteral("Mine.txt"));
        const QString folder = f.engine.settings.text(keys::directoryFiles);
        QVERIFY(tavtest::writeFile(QDir(folder).filePath("Mine.txt"), "VK5*\n"));
        // true loads the list from its file, so the file has to be written first; false saves it.
        band.loadalertcalls(true);
        QVERIFY(band.isalertcall("VK5ABC"));
        QVERIFY(!band.isalertcall("VK6ABC"));

        QVERIFY(band.isalertcall("K1ABC/MM")); // "Alert on /MM" is on by default
        // The marker is asked for at each check, so the change needs no reload, and /MM stops
        // matching at once.
        band.maritimeMarker = QStringLiteral("/AM");
        QVERIFY(band.isalertcall("K1ABC/AM"));
        QVERIFY(!band.isalertcall("K1ABC/MM"));
    }

    void classifiesTheSender_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("flags"); // From|C|Band|Mode|G|PX
        // The station is on 20 and K1ABC is logged on 40 in FT8. C stays empty as the call is
        // known, Band is B, and Mode shows FT8 as already worked.
        QTest::newRow("worked on another band only") << "CQ K1ABC FN42" << "K1ABC||B|FT8|B|B";
        QTest::newRow("no grid empties the mode flag") << "Q7ABC W9XYZ -05" << "W9XYZ||20|||-";
        // K1ABC is in the log and begins with K1AB. The N shows that whole calls are compared, not
        // their beginnings.
        QTest::newRow("a longer call in the log is not this one") << "Q7ABC K1AB -05" << "K1AB|N|B|||B";
        // VK5AB/P is logged on 20, so the plain call is known there, but the contact was SSB and
        // Mode is M.
        QTest::newRow("a portable row counts for the call") << "CQ VK5AB QF02" << "VK5AB||20|M|G|B";
        // The other way round does not hold: W9XYZ in the log does not make W9XYZ/P known, though
        // its grid and prefix are.
        QTest::newRow("the portable form is a call of its own") << "CQ W9XYZ/P EN61" << "W9XYZ/P|N|B|M|-|-";
        QTest::newRow("worked on band and mode") << "CQ W9XYZ EN61" << "W9XYZ||20|FT8|-|-";
        QTest::newRow("new prefix") << "CQ ZL2AA RF70" << "ZL2AA|N|B|M|G|P";
        // No call is taken from the text, so From is empty, yet the row keeps the whole message.
        QTest::newRow("implausible sender still gets a row") << "TNX BOB 73 GL" << "||B|||-";
    }
    void classifiesTheSender()
    {
        QFETCH(QString, message);
        QFETCH(QString, flags);
        BandFixture f;
        fillLog(f);
        // The band must be known before the decode, as the band, grid and prefix flags are judged
        // against it.
        f.status();
        f.decode(message);
        QCOMPARE(f.lastRowFlags(), flags);
        const ActivityTableModel &t = f.engine.band.activity;
        QCOMPARE(t.cell(t.rows() - 1, actcols::message), message);
    }

    // While the log's index is built (a load, a sort), station messages
    // wait and are then judged against the whole log, in their order.
    void decodesWaitForTheIndexAndAreJudgedOnTheWholeLog()
    {
        BandFixture f;
        f.status();
        LogTable &table = f.engine.log.table();
        // From here to endBulk the station holds its messages, so the two decodes below add no
        // rows.
        table.beginBulk(); // a load begins
        QVERIFY(f.engine.station.held());
        f.decode(QStringLiteral("CQ K1ABC FN42"));
        f.decode(QStringLiteral("CQ W9XYZ EN61"));
        QCOMPARE(f.engine.band.activity.rows(), 0);
        // Logged after the decodes arrived but before they are judged, which is the point of the
        // test.
        fillLog(f);
        table.endBulk();
        // The rows may come only once the event loop runs again, so this polls instead of
        // comparing at once.
        QTRY_COMPARE(f.engine.band.activity.rows(), 2);
        QVERIFY(!f.engine.station.held());
        const ActivityTableModel &t = f.engine.band.activity;
        QCOMPARE(t.cell(0, actcols::from), QStringLiteral("K1ABC"));
        // Judged on arrival, against a log still empty, K1ABC would have been marked N.
        QCOMPARE(t.cell(0, actcols::c), QString()); // in the log that was loading
        QCOMPARE(t.cell(1, actcols::from), QStringLiteral("W9XYZ"));
        QCOMPARE(t.cell(1, actcols::band), QStringLiteral("20"));
    }

    void aDecodeRowShowsItsTexts()
    {
        BandFixture f;
        f.status();
        // A DXpedition text of 31 characters arrives whole.
        const QString fox = QStringLiteral("K1ABC RR73; W9XYZ <KH1/KH7Z> -08");
        f.decode(fox, -3);
        const ActivityTableModel &t = f.engine.band.activity;
        const int r = t.rows() - 1;
        QCOMPARE(t.cell(r, actcols::utc), QStringLiteral("12:00:15"));
        // Padded on the left to three places, so the signals line up.
        QCOMPARE(t.cell(r, actcols::db), QStringLiteral(" -3"));
        QCOMPARE(t.cell(r, actcols::freq), QStringLiteral("1200"));
        QCOMPARE(t.cell(r, actcols::message), fox);
        // A text to two stations has no single sender or addressee, so fixed words take the place
        // of both calls. They are spelt with the digit 0.
        QCOMPARE(t.cell(r, actcols::to), QStringLiteral("H0UNDS"));
        QCOMPARE(t.cell(r, actcols::from), QStringLiteral("F0X"));
        QCOMPARE(f.engine.band.activityCaption(), QStringLiteral("Band activity [1]"));
    }

    void aNewPeriodGetsASeparatorRow()
    {
        BandFixture f;
        f.status();
        f.decode("CQ K1ABC FN42", -10, QTime(12, 0, 0));
        f.decode("CQ W9XYZ EN61", -10, QTime(12, 0, 0));
        f.decode("CQ JA1AAA PM95", -10, QTime(12, 0, 15));
        const ActivityTableModel &t = f.engine.band.activity;
        // Three decodes and one separator. The first period gets none; the row comes before the
        // first decode of 12:00:15.
        QCOMPARE(t.rows(), 4);
        QCOMPARE(t.cell(2, actcols::utc), QStringLiteral("-- 20M -"));
        QCOMPARE(t.cell(2, actcols::message), QStringLiteral("----"));
        // Counts from the start of the period, so three decodes leave it at 1.
        QCOMPARE(f.engine.band.activitycount, 1);
    }

    void theSameCallTwiceCountsAndShowsTheTrend()
    {
        BandFixture f;
        f.status();
        f.decode("CQ K1ABC FN42", -12);
        // The time moves on a period, yet the call keeps its one row: the trend compares -7 with
        // the -12 of the row before it is overwritten.
        f.decode("CQ K1ABC FN42", -7, QTime(12, 0, 30));
        const ActivityTableModel &calls = f.engine.band.callsHeard;
        QCOMPARE(calls.rows(), 1);
        QCOMPARE(calls.cell(0, callcols::q), QStringLiteral("2"));
        QCOMPARE(calls.cell(0, callcols::c), QStringLiteral("+"));
        QCOMPARE(calls.cell(0, callcols::db), QStringLiteral("-7"));
        QCOMPARE(f.engine.band.gridsHeard.cell(0, gridcols::q), QStringLiteral("2"));
    }

    void theFilterHidesRowsButTheCallIsStillHeard()
    {
        BandFixture f;
        f.status();
        f.engine.band.filter.all = false;
        f.engine.band.filter.cqs = true;
        // Not a CQ, so the filter drops it from both tables. The lists are still kept: the sender
        // is heard, and K1ABC, who was only called, goes to the list of those not heard.
        f.decode("K1ABC W9XYZ -15");
        QCOMPARE(f.engine.band.activity.rows(), 0);
        QCOMPARE(f.engine.band.callsHeard.rows(), 0);
        QVERIFY(f.engine.band.callList.contains("W9XYZ"));
        QVERIFY(f.engine.band.notHeardList.contains("K1ABC"));
        f.decode("CQ W9XYZ EN61");
        QCOMPARE(f.engine.band.activity.rows(), 1);
        QVERIFY(!f.engine.band.notHeardList.contains("W9XYZ"));
    }

    void aFalseCallGetsARowButNotTheList()
    {
        BandFixture f;
        // Replaces the check for false calls, so the case needs no list of them.
        f.engine.band.isafalsecall = [](const QString &call) { return call == u"K1XXX"; };
        f.status();
        f.decode("CQ K1XXX FN42");
        QCOMPARE(f.engine.band.activity.rows(), 1);
        QVERIFY(!f.engine.band.callList.contains("K1XXX"));
    }

    void oldRowsAgeAndLeave_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("Remove ticked") << true << 0;
        QTest::newRow("Remove off") << false << 1;
    }
    void oldRowsAgeAndLeave()
    {
        QFETCH(bool, remove);
        QFETCH(int, rowsLeft);
        BandFixture f;
        // The key is spelt this way in the settings; another spelling would set a flag that
        // nothing here reads.
        f.engine.settings.setFlag(u"Call delay", u"delete tinmeout", remove);
        f.status();
        f.decode("CQ K1ABC FN42");
        // 20 * 60 + 59 is 1259 ticks, which is 20 minutes 59 seconds, the last second before the
        // row is due to leave.
        for (int s = 0; s < 20 * 60 + 59; ++s)
            f.engine.band.Adjustsincelastheardtime();
        QCOMPARE(f.engine.band.callsHeard.cell(0, callcols::min), QStringLiteral("20"));
        QCOMPARE(f.engine.band.callsHeard.cell(0, callcols::sec), QStringLiteral("59"));
        f.engine.band.Adjustsincelastheardtime(); // 21 minutes
        QCOMPARE(f.engine.band.callsHeard.rows(), rowsLeft);
        QCOMPARE(f.engine.band.gridsHeard.rows(), rowsLeft);
        // The colour depends on the minutes alone, so it holds whether or not the rows were
        // removed.
        QCOMPARE(f.engine.band.agecolour(21), colours::toQColor(f.engine.settings.integer(u"Call delay", u"delete colour")));
    }

    void theClocksCountAndRestart()
    {
        BandFixture f;
        QCOMPARE(f.engine.band.sinceSeenText(), QStringLiteral("Since last reset: 00:00:00"));
        f.status();
        f.decode("CQ K1ABC FN42");
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The ticks go in through the engine's
        // timer, so its link to the clocks is covered too.
        for (int i = 0; i < 3725; ++i)
            f.engine.timer.Timer1Timer();
        QCOMPARE(f.engine.band.sinceSeenText(), QStringLiteral("Since last seen: 01:02:05"));
        f.engine.band.resetsincelastqso(true);
        QCOMPARE(f.engine.band.sinceQsoText(), QStringLiteral("Since last QSO: 00:00:00"));
    }

    void alertCallRules_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("listMatch");
        QTest::addColumn<bool>("singleMatch");
        // The list lets a trailing wildcard stand for the rest of the call, while wildmatch by
        // itself wants equal lengths: VK5* has 4 characters and VK5ABC has 6.
        QTest::newRow("prefix with wildcard") << "VK5*" << "VK5ABC" << true << false;
        QTest::newRow("same length wildcard") << "VK5*" << "VK5A" << true << true;
        QTest::newRow("other call") << "VK5*" << "VK6ABC" << false << false;
    }
    void alertCallRules()
    {
        QFETCH(QString, entry);
        QFETCH(QString, call);
        QFETCH(bool, listMatch);
        QFETCH(bool, singleMatch);
        BandFixture f;
        // Set in the list itself, so no file is read.
        f.engine.band.alertCalls.setItems({entry});
        QCOMPARE(f.engine.band.isalertcall(call), listMatch);
        QCOMPARE(wildmatch(entry, call, false), singleMatch);
    }

    void cuesPlayWhenTheirFilesExist()
    {
        BandFixture f;
        const QString file = f.dir.filePath("cue.mp3");
        // An empty file will do, as only its presence counts; the fixture records the cue in place
        // of playing it.
        QFile(file).open(QIODevice::WriteOnly);
        f.engine.settings.setFlag(u"Sounds", u"Active", true);
        f.engine.settings.setFlag(u"UDP", u"New grid alert", true);
        f.engine.settings.setText(u"Sounds", u"New grid alert", file);
        f.engine.settings.setFlag(u"Sounds", u"CQ reply audio alert", true);
        // Named in the settings but never created, so this cue has to end in a message.
        f.engine.settings.setText(u"Sounds", u"CQ reply", f.dir.filePath("missing.mp3"));
        f.status();
        f.decode("CQ K1ABC FN42");
        QCOMPARE(f.sounds.played, QList<int>{17});
        f.decode("Q7ABC K1ABC -05");
        // Still the one cue from the CQ: the reply added no sound, only the dialog checked below.
        QCOMPARE(f.sounds.played, QList<int>{17});
        QCOMPARE(f.dialogs.last()->caption, QStringLiteral("File Error"));
        QCOMPARE(f.dialogs.last()->message, QStringLiteral("CQ Reply not found"));
    }

    // A cue whose file is missing must not stop the decodes: the operator is
    // told once, without a window that waits, until the file is back.
    void aMissingCueIsOneNoticeWhileDecodesGoOn()
    {
        BandFixture f;
        const QString file = f.dir.filePath("reply.mp3");
        f.engine.settings.setFlag(u"Sounds", u"Active", true);
        f.engine.settings.setFlag(u"Sounds", u"CQ reply audio alert", true);
        f.engine.settings.setText(u"Sounds", u"CQ reply", file);
        f.status();
        f.decode("Q7ABC K1ABC -05");
        f.decode("Q7ABC K2DEF -07");
        // Two replies with the file missing give a single notice, and the row of K2DEF below shows
        // that the second decode went through.
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.last()->kind, QStringLiteral("notice"));
        QCOMPARE(f.dialogs.last()->caption, QStringLiteral("File Error"));
        QCOMPARE(f.dialogs.last()->message, QStringLiteral("CQ Reply not found"));
        const ActivityTableModel &rows = f.engine.band.activity;
        QCOMPARE(rows.cell(rows.rows() - 1, actcols::from), QStringLiteral("K2DEF"));

        // Found again, then lost again: a new cause, a new notice.
        QFile(file).open(QIODevice::WriteOnly);
        // The file is there again, so the cue plays. That also ends the silence, and the next loss
        // is told anew.
        f.decode("Q7ABC K3GHI -09");
        QCOMPARE(f.sounds.played, QList<int>{18});
        QFile::remove(file);
        f.decode("Q7ABC K4JKL -11");
        QCOMPARE(f.dialogs.shown.size(), 2);
        QCOMPARE(f.dialogs.last()->kind, QStringLiteral("notice"));
    }

    // The operator's edits of the heard tables and lists, as the pop-up menus
    // ask for them: what is left, and nothing else touched.
    void operatorEditsOfTheHeardLists_data()
    {
        using Edit = std::function<void(BandActivity &)>;
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("callsHeard");
        QTest::addColumn<QStringList>("gridsHeard");
        QTest::addColumn<QStringList>("callList");
        QTest::addColumn<QStringList>("gridList");
        // In sorted order, not in the order heard: the decodes bring FN42, FN31 and then EM12.
        const QStringList calls{"K1ABC", "K2DEF", "W3GHI"}, grids{"EM12", "FN31", "FN42"};
        QTest::newRow("clear calls heard") << Edit([](BandActivity &b) { b.clearCallsHeard(); }) << QStringList()
                                           << grids << calls << grids;
        QTest::newRow("delete a call heard") << Edit([](BandActivity &b) { b.removeHeardCall("K2DEF"); })
                                             << QStringList{"K1ABC", "W3GHI"} << grids << calls << grids;
        // Asking for a call that is not there has to leave everything as it was.
        QTest::newRow("delete a call not heard") << Edit([](BandActivity &b) { b.removeHeardCall("K9ZZZ"); })
                                                 << calls << grids << calls << grids;
        QTest::newRow("clear grids heard") << Edit([](BandActivity &b) { b.clearGridsHeard(); }) << calls
                                           << QStringList() << calls << grids;
        QTest::newRow("delete a grid heard") << Edit([](BandActivity &b) { b.removeHeardGrid("FN31"); }) << calls
                                             << QStringList{"EM12", "FN42"} << calls << grids;
        // The tables and the lists are cleared separately; emptying the call list leaves the rows
        // of calls heard.
        QTest::newRow("clear the call list") << Edit([](BandActivity &b) { b.clearList(b.callList); }) << calls
                                             << grids << QStringList() << grids;
        QTest::newRow("delete from the grid list")
            << Edit([](BandActivity &b) { b.removeFromList(b.gridList, "EM12"); }) << calls << grids << calls
            << QStringList{"FN31", "FN42"};
        // K1ABC and K2DEF match the alert pattern "K****" and leave the call list, while the table
        // of calls heard keeps them.
        QTest::newRow("clear alerts: the alert calls leave the call list")
            << Edit([](BandActivity &b) { b.clearAlertCallsHeard(); }) << calls << grids
            << QStringList{"W3GHI"} << grids;
    }
    void operatorEditsOfTheHeardLists()
    {
        using Edit = std::function<void(BandActivity &)>;
        QFETCH(Edit, edit);
        QFETCH(QStringList, callsHeard);
        QFETCH(QStringList, gridsHeard);
        QFETCH(QStringList, callList);
        QFETCH(QStringList, gridList);
        BandFixture f;
        f.engine.settings.setText(u"Activity", u"Alert call", QStringLiteral("K****")); // one "*" a letter
        f.status();
        f.decode("CQ K1ABC FN42");
        f.decode("CQ K2DEF FN31");
        f.decode("CQ W3GHI EM12");
        BandActivity &b = f.engine.band;
        // Done after the three decodes, so each edit starts from full tables and lists.
        edit(b);
        const auto column = [](const ActivityTableModel &t, int c) {
            QStringList out;
            for (int r = 0; r < t.rows(); ++r)
                out << t.cell(r, c);
            return out;
        };
        QCOMPARE(column(b.callsHeard, callcols::call), callsHeard);
        QCOMPARE(column(b.gridsHeard, gridcols::grid), gridsHeard);
        QCOMPARE(b.callList.items(), callList);
        QCOMPARE(b.gridList.items(), gridList);
    }

    // The entry panel's band follows the station program's band and the band
    // typed in the band activity window; a band outside every band is no move.
    void theEntryBandFollowsTheStation()
    {
        BandFixture f;
        // Starts on a band that the status below does not report, so a band that fails to follow
        // is noticed.
        f.engine.link.entry.band = QStringLiteral("80");
        f.status(7074000);
        QCOMPARE(f.engine.link.entry.band, f.engine.station.state().bandbox);
        QVERIFY(f.engine.link.entry.band != u"80");
        const QString onForty = f.engine.link.entry.band;
        // 5 kHz lies in no band, so the entry keeps the one it had instead of going empty.
        f.status(5000);
        QCOMPARE(f.engine.link.entry.band, onForty);
        f.engine.band.boxes.setBand(QStringLiteral("15"));
        QCOMPARE(f.engine.link.entry.band, QStringLiteral("15"));
    }

    void alertListFollowsTheBand()
    {
        BandFixture f;
        // The folder must exist before the file can be opened for writing.
        QDir().mkpath(f.engine.settings.text(u"Directory", u"Files"));
        QFile list(QDir(f.engine.settings.text(u"Directory", u"Files")).filePath("Alertcalls_20.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("vk5*\nK1ABC\n");
        // Closed before the status, so the text is on disk when the band change loads it.
        list.close();
        f.status(); // band 20
        // The entries come back in upper case and in the order of the file.
        QCOMPARE(f.engine.band.alertCalls.items(), QStringList({"VK5*", "K1ABC"}));
        f.engine.band.alertCalls.setItems({});
        // Saving an empty list removes the file; it does not leave an empty one behind.
        f.engine.band.loadalertcalls(false);
        QVERIFY(!list.exists());
    }

    void modelsAreSound()
    {
        BandFixture f;
        // The testers are attached to empty models before the first decode, so each insertion,
        // change and removal is checked as it happens, and a failure counts as a test failure.
        QAbstractItemModelTester a(&f.engine.band.activity, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester c(&f.engine.band.callsHeard, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester g(&f.engine.band.gridsHeard, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester l(&f.engine.band.callList, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.status();
        // The time steps through 0, 15, 30 and 45 seconds, so each decode opens a new period and
        // separators are inserted as well. Ten calls and seven grids make the heard rows repeat.
        for (int i = 0; i < 30; ++i)
            f.decode(QStringLiteral("CQ K%1AB FN%2").arg(i % 10).arg(40 + i % 7), -i, QTime(12, 0, 15 * (i % 4)));
        for (int s = 0; s < 25 * 60; ++s)
            f.engine.band.Adjustsincelastheardtime();
        f.engine.band.clearAll();
        QCOMPARE(f.engine.band.activity.rows(), 0);
    }

    void theActivityTableStaysBounded()
    {
        BandFixture f;
        f.status();
        // Goes straight to displayline, as only the number of rows matters. The 50 lines too many
        // must push out as many old ones.
        for (int i = 0; i < BandActivity::kMaxActivityRows + 50; ++i)
            f.engine.band.displayline(DisplayLine::DecodeText, QStringLiteral("12:00:00 CQ K1ABC FN42"));
        QCOMPARE(f.engine.band.activity.rows(), BandActivity::kMaxActivityRows);
    }

    // A call heard all evening, with or without expiry, must not make the
    // expiry bookkeeping grow; expiry still works after it was compacted.
    void theHeardTablesStayBounded()
    {
        BandFixture f;
        f.status();
        for (int i = 0; i < 20000; ++i) {
            // Three calls take turns over 20000 decodes, so nearly all of them touch a row that
            // exists. The 400 ticks in between come to 6 minutes 40 seconds.
            f.decode(QStringLiteral("CQ K%1AB FN42").arg(i % 3));
            if (i % 50 == 0)
                f.engine.band.Adjustsincelastheardtime();
        }
        QCOMPARE(f.engine.band.callsHeard.rows(), 3);
        // The limit is far below the 20000 touches, so it fails if one entry is kept for each
        // decode.
        QVERIFY(f.engine.band.callsHeard.pendingTouches() < 5000);
        f.engine.settings.setFlag(u"Call delay", u"delete tinmeout", true);
        // 22 minutes without a decode is past the 21 at which rows leave, so all three must go.
        for (int s = 0; s < 22 * 60; ++s)
            f.engine.band.Adjustsincelastheardtime();
        QCOMPARE(f.engine.band.callsHeard.rows(), 0);
    }

    // The heard tables stay in QString order whatever the keys: shorter
    // before longer, upper before lower case, non-ASCII after ASCII.
    void heardTablesKeepTheirKeysInOrder()
    {
        ActivityTableModel table(QStringList{QStringLiteral("Key")});
        QStringList keys = {"K1ABC", "K1", "k1abc", "ÄB1C", "K1ABC/P", "", "9V1AA", "K1AB", "Ω1X", "K1ABD", "3Y0J"};
        for (const QString &key : keys) {
            int at = -1;
            // Not found gives -1 and sets at to the place that keeps the order, which is where the
            // row is put.
            QCOMPARE(table.findSorted(key, &at), -1);
            table.insertRowAt(at, {key});
        }
        // The expected order is that of QString's own comparison; the empty key comes first.
        std::sort(keys.begin(), keys.end());
        for (int r = 0; r < table.rows(); ++r) {
            QCOMPARE(table.cell(r, 0), keys[r]);
            QCOMPARE(table.findSorted(keys[r]), r);
        }
    }

    // Expiry takes the rows by their last touch, whatever was done to the
    // table in between. Script: +K insert, *K touch, -K remove, ^N remove the
    // first N, =K>L rename key K, c clear, tN N ticks, xN remove older than N.
    void expiryFollowsTheLastTouch_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("left");
        // The ages at the end are A 3, B 2 and C 1. x1 removes what is older than 1, so C, being
        // exactly 1, stays.
        QTest::newRow("oldest leave first") << "+A t +B t +C t x1" << QStringList{"C"};
        QTest::newRow("a touch keeps a row") << "+A +B t5 *A x2" << QStringList{"A"};
        // A ends at 1 and B at 0. An entry left over from A's earlier touches must not take its
        // row away.
        QTest::newRow("touched twice, counted once") << "+A +B t *A t *A t *B x1" << QStringList{"A", "B"};
        // -B and ^1 leave C and D. After nine ticks D is touched and C, at 9, is older than 3.
        QTest::newRow("rows removed by hand") << "+A +B +C +D -B ^1 t9 *D x3" << QStringList{"D"};
        QTest::newRow("after a clear") << "+A +B c +C t2 x1" << QStringList{};
        // Z takes over the age of A, 2 at the end, and leaves, while B was touched and stays.
        QTest::newRow("a renamed key still leaves") << "+A +B =A>Z t2 *B x1" << QStringList{"B"};
    }
    void expiryFollowsTheLastTouch()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, left);
        ActivityTableModel table(QStringList{QStringLiteral("Key"), QStringLiteral("Min"), QStringLiteral("Sec")});
        table.setAgeColumns(1, 2);
        // Searches row by row, since a rename can leave the keys out of order, as Z before B, and
        // findSorted relies on that order.
        const auto rowOf = [&table](const QString &key) {
            for (int r = 0; r < table.rows(); ++r)
                if (table.cell(r, 0) == key)
                    return r;
            return -1;
        };
        for (const QString &op : script.split(u' ')) {
            const QString arg = op.mid(1);
            switch (op[0].unicode()) {
            case '+': {
                int at = 0;
                table.findSorted(arg, &at);
                table.insertRowAt(at, {arg});
                break;
            }
            case '*': table.touch(rowOf(arg)); break;
            case '-': table.removeRowAt(rowOf(arg)); break;
            case '^': table.removeFirstRows(arg.toInt()); break;
            case '=': table.setCell(rowOf(arg.section(u'>', 0, 0)), 0, arg.section(u'>', 1)); break;
            case 'c': table.clear(); break;
            case 't':
                // A bare t is one tick, t5 is five.
                for (int n = arg.isEmpty() ? 1 : arg.toInt(); n > 0; --n)
                    table.tick();
                break;
            case 'x': table.removeOlderThan(arg.toInt()); break;
            }
            // Holds after each step, not just at the end: there is one entry a row, whether rows
            // were added, touched, removed or cleared.
            QCOMPARE(table.pendingTouches(), std::size_t(table.rows()));
        }
        QStringList keys;
        for (int r = 0; r < table.rows(); ++r)
            keys << table.cell(r, 0);
        QCOMPARE(keys, left);
    }

    // The heard lists stay sorted and answer "is it there" alike whichever end
    // changes, and keep the room they took (a copy of the list in one decode
    // otherwise). Script: +T insert, -T remove, c clear.
    void sortedListsChangeAtEitherEnd_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("front inserts") << "+M +K +B +A" << QStringList{"A", "B", "K", "M"};
        QTest::newRow("front removals") << "+A +B +C -A -B" << QStringList{"C"};
        QTest::newRow("the last one") << "+A -A +Z" << QStringList{"Z"};
        // The second +B must add nothing. If it did, -B would leave one B and the next +B would
        // make two. -C asks for a text that is not there.
        QTest::newRow("twice, once kept") << "+B +B +A -B +B -C" << QStringList{"A", "B"};
        QTest::newRow("after a clear") << "+B +A c +C +A" << QStringList{"A", "C"};
    }
    void sortedListsChangeAtEitherEnd()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, left);
        SortedListModel list;
        {
            // The tester lives only for the script, so its checks do not run on the thousands of
            // changes below.
            QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
            for (const QString &op : script.split(u' ')) {
                if (op == u"c")
                    list.clear();
                else if (op[0] == u'+')
                    list.insert(op.mid(1));
                else
                    list.remove(op.mid(1));
            }
        }
        QCOMPARE(list.items(), left);
        for (int r = 0; r < left.size(); ++r) {
            QVERIFY(list.contains(left[r]));
            QCOMPARE(list.indexOf(left[r]), r);
        }
        // These are all the texts the scripts use, so those removed are looked for as well as
        // those left.
        for (const QString &gone : QStringList{"A", "B", "C", "K", "M", "Z"})
            QCOMPARE(list.contains(gone), left.contains(gone));

        // Many texts that sort first, then many that leave from the front:
        // the list stays where it is.
        const QString *start = list.items().constData();
        // Runs from "09999" down to "07000", so each text sorts before all the others and goes in
        // at the front.
        for (int i = 0; i < 3000; ++i)
            list.insert(QStringLiteral("0%1").arg(9999 - i, 4, 10, QChar(u'0')));
        for (int i = 0; i < 1000; ++i) {
            // Copied, because a reference into the list would point at the very text being
            // removed.
            const QString first = list.items().constFirst();
            list.remove(first);
        }
        QVERIFY(std::is_sorted(list.items().cbegin(), list.items().cend()));
        // 3000 inserted less 1000 removed, plus what the script left.
        QCOMPARE(list.count(), 2000 + int(left.size()));
        QCOMPARE(list.items().constData(), start);
    }
};

TAV_TEST(TestBandActivity)
#include "TestBandActivity.moc"
