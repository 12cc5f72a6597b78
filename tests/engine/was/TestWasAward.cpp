/*
 * Sets marks on the WAS award and checks what they leave in the grid, the event list, the dialogs
 * and the files. UpdateWAS() marks a state on the award's current band, while UpdateWASQSO() takes
 * state and band from a text; at() and qsoData() then show the result. Band and call are kept in
 * the award between calls, so UpdateWASBand() and setWasCall() must come before the calls that
 * rely on them. A slot with a _data partner runs once for each of its rows.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/LogColumns.h"
#include "was/WasAward.h"

#include <QFileInfo>
#include <QTest>

using namespace logcols;
using was::Mark;

namespace {
struct Award : LogFixture
{
    // Built from the base's members before the constructor body runs, so the call and the clock
    // are set when the award already exists.
    WasAward award{settings, dialogs, debug, clock};

    Award()
    {
        settings.setText(keys::stationMycall, u"Q7ABC"_qs);
        // Held still, so a new H or W event ends in ",2024/03/15,1405".
        clock.set(QDateTime(QDate(2024, 3, 15), QTime(14, 5), Qt::UTC));
    }
    QStringList errors() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            if (s.kind == u"dialog")
                out << s.caption + u'|' + s.message;
        return out;
    }
    QString at(const QString &state, const QString &band) const
    {
        return award.cell(award.stateRow(state), award.bandColumn(band));
    }
};
} // namespace

class TestWasAward : public QObject
{
    Q_OBJECT
private slots:
    // The band activity window only raises a mark; the window's own
    // commands set what they say.
    void marksRiseUnlessOverridden_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("hwq");
        QTest::addColumn<bool>("overrideit");
        QTest::addColumn<QString>("after");
        // Counts new list entries: a changed H or W adds one, while Q and a reset add none.
        // Without the override marks only climb from H to W to Q, so 0 on a W leaves the W.
        QTest::addColumn<int>("events");
        QTest::newRow("heard on needed") << QString() << 0 << false << u"H"_qs << 1;
        QTest::newRow("heard keeps worked") << u"W"_qs << 0 << false << u"W"_qs << 0;
        QTest::newRow("pop-up heard lowers worked") << u"W"_qs << 0 << true << u"H"_qs << 1;
        QTest::newRow("worked raises heard") << u"H"_qs << 1 << false << u"W"_qs << 1;
        QTest::newRow("worked keeps confirmed") << u"Q"_qs << 1 << false << u"Q"_qs << 0;
        QTest::newRow("confirmed always") << u"W"_qs << 2 << false << u"Q"_qs << 0;
        QTest::newRow("reset needs the pop-up") << u"Q"_qs << 3 << false << u"Q"_qs << 0;
        QTest::newRow("pop-up reset") << u"Q"_qs << 3 << true << QString() << 0;
    }
    void marksRiseUnlessOverridden()
    {
        QFETCH(QString, before);
        QFETCH(int, hwq);
        QFETCH(bool, overrideit);
        QFETCH(QString, after);
        QFETCH(int, events);
        Award a;
        a.award.UpdateWASBand(u"20"_qs);
        // The override puts the starting mark in place whatever its rank. A fresh cell is already
        // empty, so an empty mark needs no call.
        if (!before.isEmpty()) {
            a.award.UpdateWAS(u"OH"_qs, before == u"H" ? 0 : before == u"W" ? 1 : 2, true);
        }
        // Placing the starting H or W may list an event of its own, so the count begins here.
        const qsizetype eventsBefore = a.award.qsoData().size();
        // True even when the mark stays as it was: the result tells that state and band were
        // found, not that the cell changed.
        QVERIFY(a.award.UpdateWAS(u"OH"_qs, hwq, overrideit));
        QCOMPARE(a.at(u"OH"_qs, u"20"_qs), after);
        QCOMPARE(a.award.qsoData().size() - eventsBefore, events);
        if (events)
            QCOMPARE(a.award.qsoData().last(), u"OH,20,"_qs + after + u",2024/03/15,1405"_qs);
        QCOMPARE(a.dialogs.last()->message, u"OH updated "_qs);
    }

    // Texts that are not a state, or a band without a column, change nothing.
    void unknownStateOrBandChangesNothing()
    {
        Award a;
        // 4 has no column in the grid, so even the override cannot place a mark.
        a.award.UpdateWASBand(u"4"_qs);
        QVERIFY(!a.award.UpdateWAS(u"OH"_qs, 1, true));
        a.award.UpdateWASBand(u"20"_qs);
        QVERIFY(!a.award.UpdateWAS(u"XX"_qs, 1, true));
        QVERIFY(a.award.qsoData().isEmpty());
        QCOMPARE(a.award.statusTexts(),
                 (QStringList{u"QSL/Oed = 0"_qs, u"QSOed = 0"_qs, u"Heard = 0"_qs, u"QSLed = 0"_qs, u"OK"_qs}));
        QVERIFY(a.award.bandList().contains(u"4"_qs));
    }

    void confirmationFromACard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("error");
        QTest::newRow("blank") << u"MD 20"_qs << true << QString();
        QTest::newRow("dash") << u"md-20"_qs << true << QString();
        QTest::newRow("comma") << u" MD,20 "_qs << true << QString();
        // State and band need a separator: MD20 is reported whole instead of being split into MD
        // and 20.
        QTest::newRow("no separator") << u"MD20"_qs << false
                                      << u"TAV Log error|MD20 needs to be STate BAnd ( e.g. MD 20"_qs;
        QTest::newRow("three letters") << u"MDX 20"_qs << false << u"TAV Log error|MDX 20 is not recognised, sorry"_qs;
        QTest::newRow("no such state") << u"XX 20"_qs << false << u"TAV Log error|State not found"_qs;
        // A band without a column fails with no dialog, unlike an unknown state, so only the
        // result tells.
        QTest::newRow("no such band") << u"MD 4"_qs << false << QString();
    }
    void confirmationFromACard()
    {
        QFETCH(QString, text);
        QFETCH(bool, done);
        QFETCH(QString, error);
        Award a;
        // Differs from the 20 in the texts, so a mark in the 20 column shows that the text decides
        // the band.
        a.award.UpdateWASBand(u"40"_qs);
        QCOMPARE(a.award.UpdateWASQSO(text, u"Q7ABC-W3XX.jpg"_qs, 2, true), done);
        QCOMPARE(a.errors(), error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(a.at(u"MD"_qs, u"20"_qs), done ? u"Q"_qs : QString());
        QCOMPARE(a.award.qsoData(), done ? QStringList{u"MD,20,Q,Q7ABC-W3XX.jpg"_qs} : QStringList());
    }

    // A second card for a state and band is reported and not listed.
    void oneConfirmationPerStateAndBand()
    {
        Award a;
        QVERIFY(a.award.UpdateWASQSO(u"MD 20"_qs, u"first.jpg"_qs, 2, true));
        // Still returns true although the card is not taken; the refusal shows only in the dialog,
        // and the first card stays.
        QVERIFY(a.award.UpdateWASQSO(u"MD 20"_qs, u"second.jpg"_qs, 2, true));
        QCOMPARE(a.award.qsoData(), QStringList{u"MD,20,Q,first.jpg"_qs});
        QCOMPARE(a.errors(), QStringList{u"QSL card exists for MD on 20 M|second.jpg"_qs});
        QCOMPARE(a.award.cardFor(u"MD"_qs), u"first.jpg"_qs);
    }

    // A call area takes the weakest mark of its states.
    void callAreaShowsItsWeakestState_data()
    {
        QTest::addColumn<QStringList>("marks"); // DE, MD, PA
        QTest::addColumn<int>("area");
        QTest::newRow("all confirmed") << QStringList{u"Q"_qs, u"Q"_qs, u"Q"_qs} << int(Mark::Qsled);
        QTest::newRow("one worked") << QStringList{u"Q"_qs, u"W"_qs, u"Q"_qs} << int(Mark::Worked);
        // The order from weakest up is Needed, Heard, Worked, Qsled, so Q, H and W together give
        // Heard.
        QTest::newRow("one heard") << QStringList{u"Q"_qs, u"H"_qs, u"W"_qs} << int(Mark::Heard);
        QTest::newRow("one needed") << QStringList{u"Q"_qs, QString(), u"Q"_qs} << int(Mark::Needed);
    }
    void callAreaShowsItsWeakestState()
    {
        QFETCH(QStringList, marks);
        QFETCH(int, area);
        Award a;
        const QStringList states = {u"DE"_qs, u"MD"_qs, u"PA"_qs};
        // An empty mark is not set at all, which leaves that state needed.
        for (int i = 0; i < 3; ++i)
            if (!marks[i].isEmpty())
                a.award.UpdateWAS(states[i], marks[i] == u"H" ? 0 : marks[i] == u"W" ? 1 : 2, true);
        QCOMPARE(int(a.award.areaMark(2)), area);
        QCOMPARE(was::callAreas()[2].name, "W3");
    }

    // The files follow the call ("/" as "-"); a new grid file holds the
    // titles, the fifty states and a line of empty cells, and reads back.
    void filesFollowTheCall()
    {
        Award a;
        // The call has to come first, because the next line derives both file names from it.
        a.award.setWasCall(u"Q7ABC/P"_qs);
        a.award.NamemycallWASspecificfiles();
        const QString grid = a.path(u"Files/Q7ABC-P_WASgriddata.csv"_qs);
        QCOMPARE(a.award.gridFile(), grid);
        QCOMPARE(a.award.qsoDataFile(), a.path(u"Files/Q7ABC-P_WASQSOdata.csv"_qs));
        QStringList lines = tavtest::readText(grid).split(u"\r\n"_qs);
        // 1 title line + 50 states + 1 line of empty cells + 1 empty piece after the last line
        // end, so the states take indexes 1 to 50.
        QCOMPARE(lines.size(), 53); // and the end of the last line
        QCOMPARE(lines[0], u"ST,Area,160,80,40,30,20,17,15,12,10,6,2"_qs);
        QCOMPARE(lines[1], u"CT,,,,,,,,,,,,"_qs);
        QCOMPARE(lines[51], u",,,,,,,,,,,,"_qs);

        a.award.UpdateWAS(u"CT"_qs, 1, true);
        QVERIFY(a.award.UpdateWASQSO(u"TX 40"_qs, u"card.jpg"_qs, 2, true));
        QVERIFY(a.award.saveGrid());
        QVERIFY(a.award.saveQsoData());
        // The second award gets its marks from the files, so both saves must be done before it
        // reads them.
        WasAward again{a.settings, a.dialogs, a.debug, a.clock};
        again.setWasCall(u"Q7ABC/P"_qs);
        again.NamemycallWASspecificfiles();
        QCOMPARE(again.grid(), a.award.grid());
        // Written sorted.
        QCOMPARE(again.qsoData(), (QStringList{u"CT,20,W,2024/03/15,1405"_qs, u"TX,40,Q,card.jpg"_qs}));
    }

    // Fill from log: worked where a QSO holds the state, confirmed where a
    // QSL came back; nothing is lowered.
    void fillFromTheLog()
    {
        Award a;
        a.add({{QsoField::call, u"W8AA"_qs}, {QsoField::band, u"20"_qs}, {QsoField::state, u"oh"_qs}});
        // An E in qsl_rcvd counts as a QSL that came back, the N of the CA row does not. This row
        // takes OH to Q, where the one before gives only W.
        a.add({{QsoField::call, u"W8BB"_qs}, {QsoField::band, u"20"_qs}, {QsoField::state, u"OH"_qs},
               {QsoField::qsl_rcvd, u"E"_qs}});
        a.add({{QsoField::call, u"W3CC"_qs}, {QsoField::band, u"40"_qs}, {QsoField::state, u"MD"_qs}});
        a.add({{QsoField::call, u"W6DD"_qs}, {QsoField::band, u"20"_qs}, {QsoField::state, u"CA"_qs},
               {QsoField::qsl_rcvd, u"N"_qs}});
        // Neither this row nor the next can set a mark: ON is not one of the states, and 4 has no
        // column.
        a.add({{QsoField::call, u"VE3EE"_qs}, {QsoField::band, u"20"_qs}, {QsoField::state, u"ON"_qs}});
        a.add({{QsoField::call, u"W1FF"_qs}, {QsoField::band, u"4"_qs}, {QsoField::state, u"CT"_qs}});
        a.award.UpdateWASBand(u"40"_qs);
        // Confirmed beforehand, while the log has only a worked QSO for MD on 40, so a fill that
        // lowers marks would show here.
        a.award.UpdateWAS(u"MD"_qs, 2, true);
        // Counts changed cells, not log rows: OH and CA on 20. OH has two rows but counts once.
        QCOMPARE(a.award.fillFromLog(a.book.table()), 2);
        QCOMPARE(a.at(u"OH"_qs, u"20"_qs), u"Q"_qs);
        QCOMPARE(a.at(u"CA"_qs, u"20"_qs), u"W"_qs);
        QCOMPARE(a.at(u"MD"_qs, u"40"_qs), u"Q"_qs);
        QCOMPARE(a.award.fillFromLog(a.book.table()), 0);
    }

    // "Show QSO for": the first heard or worked event, and the log row of
    // a worked one.
    void showQsoFindsTheLogRow_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("problem");
        // The log rows are at 1100 and 1230. An event at 1200 takes the row of that day which is
        // not earlier, row 2; one at 2300 finds the day but no such time and gives row 1 with a
        // problem.
        QTest::newRow("worked, a later row") << u"OH,20,W,2024/03/15,1200"_qs << 2 << 2 << QString();
        QTest::newRow("worked, too late") << u"OH,20,W,2024/03/15,2300"_qs << 2 << 1 << u"QSO not found at 2300"_qs;
        QTest::newRow("worked, other day") << u"OH,20,W,2024/03/16,1200"_qs << 2 << 0
                                           << u"QSO not found on 2024/03/16"_qs;
        // Heard and card events are not looked up in the log, so the row stays 0 and no problem is
        // reported.
        QTest::newRow("heard") << u"OH,20,H,2024/03/15,1200"_qs << 1 << 0 << QString();
        QTest::newRow("only a card") << u"OH,20,Q,card.jpg"_qs << 0 << 0 << QString();
    }
    void showQsoFindsTheLogRow()
    {
        QFETCH(QString, event);
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(QString, problem);
        Award a;
        a.add({{QsoField::call, u"W8AA"_qs}, {QsoField::qso_date, u"2024/03/15"_qs}, {QsoField::time_on, u"1100"_qs}});
        a.add({{QsoField::call, u"W8BB"_qs}, {QsoField::qso_date, u"2024/03/15"_qs}, {QsoField::time_on, u"1230"_qs}});
        a.settings.setText(keys::stationMycall, u"Q7ABC"_qs);
        a.award.setWasCall(u"Q7ABC"_qs);
        // Must be in place before NamemycallWASspecificfiles() reads it, under the name that
        // follows from the call set above.
        a.write(u"Files/Q7ABC_WASQSOdata.csv"_qs, event.toUtf8() + "\r\n");
        a.award.NamemycallWASspecificfiles();
        const WasAward::QsoLookup found = a.award.findQso(u"OH"_qs, a.book.table());
        QCOMPARE(int(found.kind), kind);
        QCOMPARE(found.row, row);
        QCOMPARE(found.problem, problem);
    }
};

TAV_TEST(TestWasAward)
#include "TestWasAward.moc"
