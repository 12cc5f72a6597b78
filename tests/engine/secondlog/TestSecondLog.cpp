/*
 * Drives a SecondLog through loading, combining, searching, sorting and saving, with small ADIF
 * texts built in the test. rec makes one record, Fixture::load writes a text to a file in the
 * fixture's folder and loads it, and the tests then read back the table, the search results and
 * the last dialog. Each test builds its own Fixture, so nothing carries over from one test or data
 * row to the next.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/LogColumns.h"
#include "secondlog/SecondLog.h"

#include <QFileInfo>
#include <QTest>

using namespace logcols;

namespace {
// One record line of a second log.
QByteArray rec(const char *call, const char *band = "20m", const char *mode = "FT8", const char *extra = "")
{
    // The lengths of call, band and mode are counted here, so K1ABC gets length 5 and 20m length
    // 3. Tags in extra go in as they are: the caller must give them the right length and a closing
    // blank.
    return QByteArray("<call:") + QByteArray::number(qsizetype(qstrlen(call))) + ">" + call + " <band:" +
           QByteArray::number(qsizetype(qstrlen(band))) + ">" + band + " <mode:" +
           QByteArray::number(qsizetype(qstrlen(mode))) + ">" + mode + " <qso_date:8>20240315 <time_on:4>1830 " +
           extra + "<eor>\n";
}

struct Fixture : SettingsFolder
{
    // Members are built in the order they are declared: debug needs clock, and second needs debug,
    // so this order must stay.
    ManualClock clock;
    DebugSink debug{clock};
    SecondLog second{settings, dialogs, debug};

    // With opened false a call search finds nothing, see notOpenedOnlyNotes, so the tests start
    // with it set.
    Fixture() { second.opened = true; }
    // Writes the file and loads it as the second log.
    SecondLog::LoadOutcome load(const QByteArray &text, const QString &name = QStringLiteral("vk5.adi"))
    {
        // LoadArray takes no path; it reads the file named here, so the name has to be set first.
        second.setFileName(write(name, text));
        return second.LoadArray();
    }
    // Calls of the result rows from top to bottom, so a comparison checks the order as well as the
    // hits. Rows count from 1 up to and including resultcount().
    QStringList resultCalls() const
    {
        QStringList calls;
        for (int row = 1; row <= second.resultcount(); ++row)
            calls << const_cast<SecondLog &>(second).results().cell(row, colcall);
        return calls;
    }
    // Gives an empty text when no dialog was shown, so a missing message fails the comparison
    // instead of reading through a null pointer.
    QString lastMessage() const { return dialogs.last() ? dialogs.last()->message : QString(); }
};
} // namespace

class TestSecondLog : public QObject
{
    Q_OBJECT
private slots:
    void loadsRecordsInFileOrder_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("one a line") << QByteArray("header <EOH>\n" + rec("K1ABC") + rec("DL2XY"))
                                    << QStringList{"K1ABC", "DL2XY"};
        QTest::newRow("lower-case header end") << QByteArray("x <eoh>\n" + rec("K1ABC")) << QStringList{"K1ABC"};
        // A record ends at its end tag and not at the line end, and the tag may be in capitals.
        QTest::newRow("a record over three lines")
            << QByteArray("<EOH>\n<call:5>K1ABC\n<band:3>20m <mode:3>FT8\n<qso_date:8>20240315 <EOR>\n" + rec("G3ABC"))
            << QStringList{"K1ABC", "G3ABC"};
        // Without the end-of-header tag no record is found, yet the outcome is still Loaded and
        // the count is 0.
        QTest::newRow("no header end loads nothing") << QByteArray(rec("K1ABC") + rec("DL2XY")) << QStringList{};
    }
    void loadsRecordsInFileOrder()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, calls);
        Fixture f;
        QCOMPARE(f.load(text), SecondLog::LoadOutcome::Loaded);
        QCOMPARE(f.second.logcount(), calls.size());
        // Table rows count from 1, so entry i of the list belongs to row i + 1.
        for (int i = 0; i < calls.size(); ++i)
            QCOMPARE(f.second.table().cell(i + 1, colcall), calls.at(i));
        QCOMPARE(f.second.qsoCountText(), QString("Qso's: %1").arg(calls.size()));
        QVERIFY(!f.second.changed());
    }

    void missingFileIsReportedAndKeepsTheTable()
    {
        Fixture f;
        f.load("<EOH>\n" + rec("K1ABC"));
        // This name was never written to the folder. The record loaded before it must still be
        // there afterwards, which the count of 1 shows.
        f.second.setFileName(f.path("gone.adi"));
        QCOMPARE(f.second.LoadArray(), SecondLog::LoadOutcome::FileMissing);
        QCOMPARE(f.lastMessage(), QString("File not found"));
        QCOMPARE(f.dialogs.last()->caption, QString("TAV Log error"));
        QCOMPARE(f.second.logcount(), 1);
    }

    // The main log's table is untouched by the second log, and the main log's
    // file setting is not moved to the second log's file.
    void mainLogSettingIsLeftAlone()
    {
        Fixture f;
        // The second log works on this same Settings object, so a load that stored its own file
        // name under this key would replace main.adi.
        f.settings.setText(keys::filesNonContestLogfile, QStringLiteral("main.adi"));
        f.load("<EOH>\n" + rec("K1ABC"));
        QCOMPARE(f.settings.text(keys::filesNonContestLogfile), QString("main.adi"));
    }

    void combinesTheLogsOfTheList()
    {
        Fixture f;
        // The list names its files without a folder, and they are found under Logs. Each file has
        // a header of its own that must be skipped, not only that of the first.
        f.write("Logs/a.adi", "<EOH>\n" + rec("K1ABC") + rec("K2ABC"));
        f.write("Logs/b.adi", "other header\n<eoh>\n" + rec("G3ABC"));
        // The list has CRLF line ends and a blank line; neither may end up in loglist.
        f.write("Loglist.txt", "a.adi\r\nb.adi\r\n\r\n");
        // combine() works on loglist, so the list must be read first. The files are joined in list
        // order: two records of a.adi, then G3ABC of b.adi in row 3.
        QVERIFY(f.second.loadLoglist());
        QCOMPARE(f.second.loglist, (QStringList{"a.adi", "b.adi"}));
        QVERIFY(f.second.combine());
        QCOMPARE(f.second.logcount(), 3);
        QCOMPARE(f.second.table().cell(3, colcall), QString("G3ABC"));
        QCOMPARE(f.second.fileLabel(), QString("Combined logbooks"));
        QCOMPARE(f.second.fileName(), QString("Combined logbooks"));
        // The row count shown is one more than the three records.
        QCOMPARE(f.second.rowCountText(), QString("RC: 4"));
        // The combined table is no file's: replacing it asks first.
        f.dialogs.answer(false);
        // The answer given beforehand is no, so the call returns false and the combined table must
        // not be replaced.
        QVERIFY(!f.second.mayDropChanges());
        QCOMPARE(f.lastMessage(), QString("Log changes will be lost"));
    }

    void blankListIsReported()
    {
        Fixture f;
        // loadLoglist was not called, so loglist is still empty and combine refuses.
        QVERIFY(!f.second.combine());
        QCOMPARE(f.lastMessage(), QString("List of logs is blank"));
    }

    void statusLetterOfTheCall_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("colourKey");
        const QByteArray plain = rec("K1ABC");
        const QByteArray sent = rec("K1ABC", "40m", "FT8", "<qsl_sent:1>Y ");
        const QByteArray received = rec("K1ABC", "15m", "FT8", "<qsl_rcvd:1>Y ");
        QTest::newRow("not in log") << QByteArray(rec("DL2XY")) << "N" << "New one";
        QTest::newRow("worked") << plain << "W" << "Call found";
        QTest::newRow("QSL sent") << QByteArray(plain + sent) << "S" << "QSL sent";
        // The received record lies between the other two, so neither the first nor the last K1ABC
        // record alone gives Q.
        QTest::newRow("QSL received wins over sent") << QByteArray(sent + received + plain) << "Q" << "QSLed";
    }
    void statusLetterOfTheCall()
    {
        QFETCH(QByteArray, log);
        QFETCH(QString, status);
        QFETCH(QString, colourKey);
        Fixture f;
        // The four colours differ, so a status that takes its colour from the wrong key is
        // noticed.
        f.settings.setText(u"Colours", u"QSLed", QStringLiteral("255"));
        f.settings.setText(u"Colours", u"QSL sent", QStringLiteral("65280"));
        f.settings.setText(u"Colours", u"Call found", QStringLiteral("16711680"));
        f.settings.setText(u"Colours", u"New one", QStringLiteral("8421504"));
        f.load("<EOH>\n" + log);
        // status() and statusColour() describe the last search, so it has to run first. The search
        // also succeeds for the row where the call is not in the log.
        QVERIFY(f.second.searchforcall(QStringLiteral("K1ABC"), false));
        QCOMPARE(QString(f.second.status()), status);
        QCOMPARE(f.second.statusColour(), f.settings.colour(ColourKey{u"Colours", colourKey}));
    }

    void notOpenedOnlyNotes()
    {
        Fixture f;
        f.load("<EOH>\n" + rec("K1ABC"));
        // The call is in the loaded table, so it is the flag alone that keeps the result empty.
        f.second.opened = false;
        QVERIFY(!f.second.searchforcall(QStringLiteral("K1ABC"), false));
        QCOMPARE(f.second.resultcount(), 0);
    }

    void callSearch_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<bool>("lastToFirst");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QStringList>("results");
        // A whole-call search also finds the call with something after it. K1ABC is record 1 and
        // K1ABC/P record 5, so newest first puts K1ABC/P on top.
        QTest::newRow("whole call, newest first") << "K1ABC" << false << true << "K1ABC"
                                                   << QStringList{"K1ABC/P", "K1ABC"};
        QTest::newRow("whole call, oldest first") << "K1ABC" << false << false << "K1ABC"
                                                   << QStringList{"K1ABC", "K1ABC/P"};
        // A prefix search cuts the call after the digit that ends its prefix: 9V1ABC becomes 9V1,
        // although it also begins with a digit. VK5ABC becomes VK5, which leaves VK2XY out.
        QTest::newRow("prefix digit first") << "9V1ABC" << true << false << "9V1" << QStringList{"9V1XX"};
        QTest::newRow("prefix letter digit") << "G3ABC" << true << false << "G3" << QStringList{"G3ABC", "G3ZZZ"};
        QTest::newRow("prefix two letters") << "VK5ABC" << true << false << "VK5" << QStringList{"VK5XY"};
        QTest::newRow("not in log") << "JA1ZZ" << false << false << "JA1ZZ" << QStringList{};
    }
    void callSearch()
    {
        QFETCH(QString, call);
        QFETCH(bool, prefix);
        QFETCH(bool, lastToFirst);
        QFETCH(QString, searched);
        QFETCH(QStringList, results);
        Fixture f;
        f.load("<EOH>\n" + rec("K1ABC") + rec("9V1XX") + rec("G3ABC") + rec("VK5XY") + rec("K1ABC/P") + rec("G3ZZZ") +
               rec("VK2XY"));
        // The order is applied while searching, so it is set before the call.
        f.second.lastToFirst = lastToFirst;
        const auto r = f.second.searchforcall(call, prefix);
        // QVERIFY leaves the function when it fails, so r is not read below if the search gave
        // nothing back.
        QVERIFY(r);
        QCOMPARE(f.second.searchtext(), searched);
        QCOMPARE(f.resultCalls(), results);
        QCOMPARE(r->countText, results.isEmpty() ? QString("Not in log") : QString("QSOs = %1").arg(results.size()));
        QCOMPARE(r->heading, QString("Search result for = ") + searched + " : ");
    }

    void columnSearch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("results");
        // 20m and 40m contain a 0 and 15m does not. lastToFirst is left at its default here, which
        // lists C before A.
        QTest::newRow("band contains") << int(Tsearchrequest::Searchforband) << "0" << QStringList{"C", "A"};
        QTest::newRow("mode") << int(Tsearchrequest::searchformode) << "CW" << QStringList{"B"};
        // A grid must match as a whole: FN42AB finds record A, while FN42 in the next row finds
        // nothing. Band and comment match on a part.
        QTest::newRow("grid equals") << int(Tsearchrequest::searchforgrid) << "FN42AB" << QStringList{"A"};
        QTest::newRow("grid not a part") << int(Tsearchrequest::searchforgrid) << "FN42" << QStringList{};
        QTest::newRow("comment contains") << int(Tsearchrequest::searchforcomments) << "nice"
                                           << QStringList{"C", "A"};
        QTest::newRow("IOTA") << int(Tsearchrequest::searchforiota) << "EU-005" << QStringList{"B"};
        QTest::newRow("submode") << int(Tsearchrequest::searchforsubmode) << "FT4" << QStringList{"C"};
    }
    void columnSearch()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, results);
        Fixture f;
        f.load("<EOH>\n" + rec("A", "20m", "FT8", "<gridsquare:6>FN42AB <comment:9>very nice ") +
               rec("B", "15m", "CW", "<gridsquare:4>FN43 <iota:6>EU-005 ") +
               rec("C", "40m", "MFSK", "<submode:3>FT4 <comment:4>nice "));
        f.second.columnsearch(Tsearchrequest(kind), text);
        QCOMPARE(f.resultCalls(), results);
    }

    void submodeSearchOfTheStatisticsWindow()
    {
        Fixture f;
        f.load("<EOH>\n" + rec("A", "40m", "MFSK", "<submode:3>FT4 ") + rec("B"));
        // An empty submode is refused, although record B has no submode and could be taken for a
        // match.
        QVERIFY(!f.second.findshowsubmode(QString()));
        QVERIFY(f.second.findshowsubmode(QStringLiteral("FT4")));
        QCOMPARE(f.resultCalls(), QStringList{"A"});
    }

    void sortsOnlyItsColumns()
    {
        Fixture f;
        f.load("<EOH>\n" + rec("K1ABC") + rec("DL2XY"));
        // Sorting moves DL2XY above K1ABC and counts as a change of the log, unlike loading.
        QVERIFY(f.second.sortby(colcall));
        QCOMPARE(f.second.table().cell(1, colcall), QString("DL2XY"));
        QVERIFY(f.second.changed());
        QVERIFY(!f.second.sortby(colpower));
        QCOMPARE(f.lastMessage(), QString("Cannot sort this column"));
    }

    void saveAsWritesANewFileOnly()
    {
        Fixture f;
        f.load("<EOH>\n" + rec("K1ABC") + rec("C", "40m", "MFSK", "<submode:3>FT4 "));
        // The refusal must leave the existing file's bytes alone, which is why it is read back.
        const QString taken = f.write("taken.adi", "keep");
        QCOMPARE(f.second.saveAs(taken, false), SecondLog::SaveOutcome::Exists);
        QCOMPARE(f.lastMessage(), QString("That file exists"));
        QCOMPARE(f.read(taken), QByteArray("keep"));

        QCOMPARE(f.second.saveAs(f.path("copy.txt"), false), SecondLog::SaveOutcome::Saved);
        QCOMPARE(f.lastMessage(), QString("Log saved"));
        // The ending asked for is replaced: copy.txt is saved as copy.adi, and no copy.txt
        // appears.
        QVERIFY(!QFileInfo::exists(f.path("copy.txt")));
        // Taken before the next load, because Fixture::load gives the second log a new file name.
        const QString vk5 = f.second.fileName();
        // The copy reads back as the same log; the second log keeps its name.
        QCOMPARE(f.load(f.read(f.path("copy.adi")), QStringLiteral("again.adi")), SecondLog::LoadOutcome::Loaded);
        QCOMPARE(f.second.logcount(), 2);
        QCOMPARE(f.second.table().cell(2, colsubmode), QString("FT4"));
        QVERIFY(vk5.endsWith("vk5.adi"));
    }

    void responsiveLoadOfALargeLog()
    {
        Fixture f;
        QByteArray text = "<EOH>\n";
        // The calls run from K0A to K99999A, so no two records are alike.
        for (int i = 0; i < 100000; ++i)
            text += rec(QByteArray("K" + QByteArray::number(i) + "A").constData());
        int progress = 0;
        // Progress is signalled during the load, so the counter must be connected before it.
        connect(&f.second.book(), &LogBook::loadProgress, this, [&progress] { ++progress; });
        // A record takes about 83 bytes, so the text is about 8.3 million bytes. Blocks of 1048576
        // bytes cut it into about eight pieces, enough for more than one progress signal.
        f.second.book().loadBlockBytes = 1 << 20;
        f.load(text);
        QCOMPARE(f.second.logcount(), 100000);
        QVERIFY(progress > 1);
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc file must be included after the class, or the
// program does not link.
TAV_TEST(TestSecondLog)
#include "TestSecondLog.moc"
