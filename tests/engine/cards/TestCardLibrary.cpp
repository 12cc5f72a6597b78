/*
 * Tests the card library on real picture files in a scratch folder, from listing and filtering to
 * stepping, marking, renaming and deleting. A test builds its own Library, writes cards to the
 * received folder, lets relist read them, selects one and then acts on it. The outcome is read
 * from several sides: the list in memory, the files on disk, the R cell of the log row and the
 * dialogs that were recorded. The order matters: cards must exist before relist, a filter is set
 * before it, and the answer to a question is queued before the call that asks it.
 */
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "cards/CardLibrary.h"
#include "core/LogColumns.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

using namespace logcols;

namespace {
// A whole engine whose station is Q7ABC, with a helper that puts real card
// pictures into the received cards' folder.
struct Library : EngineFixture
{
    // The engine belongs to the base class and is built before this member, so the reference is
    // valid for the whole life of the fixture.
    CardLibrary &lib = engine.cardLibrary;

    Library()
    {
        // The call has to be in the settings before resetMyQSLcall runs, since the filters and
        // captions work with the call the library holds.
        engine.settings.setText(keys::stationMycall, u"Q7ABC"_qs);
        lib.resetMyQSLcall();
        // The folder is created here because the tests write their cards into it directly; mkpath
        // also succeeds when it exists already.
        QDir().mkpath(rx());
    }
    QString rx() const { return lib.folderPath(CardLibrary::Folder::Rx); }
    QString rxFile(const QString &name) const { return QDir(rx()).filePath(name); }
    // The size of 8 by 5 is checked again in stepping to prove that the picture was really loaded.
    // The colour tells two cards apart once names have changed, and PNG keeps it exactly.
    static QByteArray png(QColor colour = Qt::red)
    {
        QImage image(8, 5, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // The same PNG bytes are written whatever the extension says. A failed QVERIFY returns from
    // this helper only: the test is marked as failed, but its body runs on.
    void card(const QString &name, QColor colour = Qt::red) const { QVERIFY(tavtest::writeFile(rxFile(name), png(colour))); }
    QStringList onDisk() const
    {
        // Sorting by name gives a fixed order for comparing lists. The list file is included too,
        // so tests that cause it to be written must expect it.
        QStringList names = QDir(rx()).entryList(QDir::Files, QDir::Name);
        return names;
    }
    QStringList messages() const
    {
        QStringList out;
        // Caption and message are joined by a "|", so one string checks both; the tests with
        // expected dialogs use the same form.
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            out << s.caption + u'|' + s.message;
        return out;
    }
    int indexOf(const QString &name) const { return int(lib.cards().indexOf(name)); }
};
} // namespace

// QtTest calls these slots by name, and each builds a fresh Library, so no card, log row or dialog
// carries over from one row to the next.
class TestCardLibrary : public QObject
{
    Q_OBJECT
private slots:
    // Which names each view filter item lets through; "Not to any" looks at
    // every call of the MyQSL list, not just the current one.
    void viewFilter_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("myCalls");
        QTest::addColumn<QStringList>("listed");
        const QStringList none;
        // The four names cover the cases: to the station, to a second call, to a third one, and
        // the underscore form with the own call in front. The list file is on disk as well but
        // must not appear.
        QTest::newRow("all") << 0 << none
                             << QStringList{u"DX1ABC Q7ABC 2024-05-17 1234.jpg"_qs, u"DX1ABC Q7XYZ 2024-05-17 1234.jpg"_qs,
                                            u"DX2ABC Q7ZZZ 2024-05-18 0101.png"_qs, u"Q7ABC_DX3ABC_20M.jpg"_qs};
        // The underscore name holds Q7ABC too but is not let through here; it has item 4 for
        // itself.
        QTest::newRow("to mine") << 1 << none << QStringList{u"DX1ABC Q7ABC 2024-05-17 1234.jpg"_qs};
        // This is the exact rest of item 1: one card there and three here make up the four.
        QTest::newRow("except mine") << 2 << none
                                     << QStringList{u"DX1ABC Q7XYZ 2024-05-17 1234.jpg"_qs,
                                                    u"DX2ABC Q7ZZZ 2024-05-18 0101.png"_qs, u"Q7ABC_DX3ABC_20M.jpg"_qs};
        // The second call is given in lower case and still removes the card to Q7XYZ, so letter
        // case does not count.
        QTest::newRow("not to any of both calls")
            << 3 << QStringList{u"Q7ABC"_qs, u"q7xyz"_qs}
            << QStringList{u"DX2ABC Q7ZZZ 2024-05-18 0101.png"_qs, u"Q7ABC_DX3ABC_20M.jpg"_qs};
        QTest::newRow("to mine with underscore") << 4 << none << QStringList{u"Q7ABC_DX3ABC_20M.jpg"_qs};
    }
    void viewFilter()
    {
        QFETCH(int, item);
        QFETCH(QStringList, myCalls);
        QFETCH(QStringList, listed);
        Library l;
        for (const QString &name : {u"DX1ABC Q7ABC 2024-05-17 1234.jpg"_qs, u"DX1ABC Q7XYZ 2024-05-17 1234.jpg"_qs,
                                    u"DX2ABC Q7ZZZ 2024-05-18 0101.png"_qs, u"Q7ABC_DX3ABC_20M.jpg"_qs})
            l.card(name);
        // The list file gets picture bytes here, so it has to be left out because of its name and
        // not because it fails to load.
        l.card(u"QSLrxcards.txt"_qs);
        l.lib.myQslCalls = myCalls;
        // The filter is set first, because relist applies it while building the list and returns
        // the number of names let through.
        l.lib.setFilter(item);
        QCOMPARE(l.lib.relist(), listed.size());
        QCOMPARE(l.lib.cards(), listed);
        // The captions contain the station's call, which shows that it reached the library. The
        // parentheses keep the commas of the list from splitting the macro arguments.
        QCOMPARE(l.lib.filterCaptions(), (QStringList{u"All"_qs, u"To Q7ABC"_qs, u"Except Q7ABC"_qs,
                                                      u"Not to any MyQSLCalls"_qs, u"To Q7ABC_"_qs}));
    }

    // A folder holding only its list file lists nothing.
    void onlyTheListFile()
    {
        Library l;
        // The list file names a card that is not on disk. The listing must follow the folder, so
        // the old name may not come back as a card.
        QVERIFY(tavtest::writeFile(l.rxFile(u"QSLrxcards.txt"_qs), "OLD1 Q7ABC 2024-01-01 0000.png\n"));
        // With true the result is also reported in a dialog; stepping relies on the plain call
        // showing none.
        QCOMPARE(l.lib.relist(true), 0);
        QCOMPARE(l.lib.countText(), u" 0 QSL cards"_qs);
        QVERIFY(l.messages().contains(u"TAV log v  "_qs + QStringLiteral(TAV_VERSION) + u"|0 QSL cards found"_qs));
    }

    // The step buttons on a list of 100 cards (skip size 10): next and
    // previous wrap, the skips stop at the ends.
    void stepping_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("to");
        // A plain literal may fill a QString column, since QtTest converts it. From 99 the next
        // card is 0, the start of the list.
        QTest::newRow("next on the last wraps") << 99 << "next" << 0;
        QTest::newRow("previous on the first wraps") << 0 << "previous" << 99;
        QTest::newRow("next") << 4 << "next" << 5;
        // 2 - 10 would be -8, so the skip stops at 0 instead of wrapping as the previous button
        // does.
        QTest::newRow("skip up from the third") << 2 << "skipUp" << 0;
        QTest::newRow("skip up") << 42 << "skipUp" << 32;
        // 95 + 10 would be 105, so the skip stops at the last index, 99.
        QTest::newRow("skip down near the end") << 95 << "skipDown" << 99;
        QTest::newRow("skip down") << 0 << "skipDown" << 10;
        QTest::newRow("first") << 50 << "first" << 0;
        QTest::newRow("last") << 50 << "last" << 99;
    }
    void stepping()
    {
        QFETCH(int, from);
        QFETCH(QString, button);
        QFETCH(int, to);
        Library l;
        // The number is padded to three digits, so that sorting by name equals sorting by number
        // and card i stands at index i. Without the zeros DX10 would come before DX2.
        for (int i = 0; i < 100; ++i)
            l.card(QStringLiteral("DX%1 Q7ABC 2024-05-17 1234.png").arg(i, 3, 10, QChar(u'0')));
        l.lib.relist();
        // This is checked first, since the targets of the skip rows rest on a step of 10.
        QCOMPARE(l.lib.skipSize(), 10);
        l.lib.select(from);
        // The last branch takes whatever is not named above it, so a misspelt button in the table
        // would act as "last".
        if (button == u"next")
            l.lib.nextCard();
        else if (button == u"previous")
            l.lib.previousCard();
        else if (button == u"skipUp")
            l.lib.skipUp();
        else if (button == u"skipDown")
            l.lib.skipDown();
        else if (button == u"first")
            l.lib.firstCard();
        else
            l.lib.lastCard();
        QCOMPARE(l.lib.selected(), to);
        // The shown name is in upper case, while the list keeps the spelling of the file.
        QCOMPARE(l.lib.shownName(), l.lib.cards().at(to).toUpper());
        QCOMPARE(l.lib.image().size(), QSize(8, 5));
        // Neither the plain relist nor a step at the end of the list may bother the operator with
        // a dialog.
        QVERIFY(l.dialogs.shown.isEmpty());
    }

    // The slide show steps once every display time, never while paused;
    // the random choice picks the card before the one shown.
    void slideShow_data()
    {
        QTest::addColumn<int>("displayTime");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("random");
        QTest::addColumn<int>("shown");
        // The table counts whole display times: 2 ticks of 3 are not enough for a step, 3 give
        // one, and 8 give two with 2 ticks left over.
        QTest::newRow("3 s, 2 ticks") << 3 << 2 << false << false << 0;
        QTest::newRow("3 s, 3 ticks") << 3 << 3 << false << false << 1;
        QTest::newRow("3 s, 8 ticks") << 3 << 8 << false << false << 2;
        // Nine ticks would make three steps if the pause did not hold them back.
        QTest::newRow("3 s, paused") << 3 << 9 << true << false << 0;
        // Six steps over five cards go 1, 2, 3, 4, 0, 1, so the show wraps once and ends at index
        // 1.
        QTest::newRow("1 s, wraps") << 1 << 6 << false << false << 1;
        // The replaced random source returns 2, and the ordinary step after it leads to 3.
        QTest::newRow("random") << 1 << 1 << false << true << 3;
    }
    void slideShow()
    {
        QFETCH(int, displayTime);
        QFETCH(int, ticks);
        QFETCH(bool, paused);
        QFETCH(bool, random);
        QFETCH(int, shown);
        Library l;
        for (const char *call : {"DX1", "DX2", "DX3", "DX4", "DX5"})
            l.card(QString::fromLatin1(call) + u" Q7ABC 2024-05-17 1234.png"_qs);
        l.lib.relist();
        // The show goes on from the selected card, so the expected indexes count from 0.
        l.lib.firstCard();
        l.lib.displayTime = displayTime;
        l.lib.randomCard = random;
        // A fixed choice replaces chance, so the result can be predicted. For five cards the
        // library asks for an index from 1 to 3, which leaves room for the step that follows.
        l.lib.randomIndex = [](int lo, int hi) {
            Q_ASSERT(lo == 1 && hi == 3);
            return 2;
        };
        // If this tick were counted, the row with 3 s and 2 ticks would reach its third tick and
        // show card 1 instead of 0.
        l.lib.timer1timer(); // not running: nothing moves
        // The pause is toggled after the start, so it acts on a running show.
        l.lib.startShow();
        if (paused)
            l.lib.togglePause();
        // The timer slot is called directly, one call standing for one tick, so the test does not
        // wait for real time to pass.
        for (int i = 0; i < ticks; ++i)
            l.lib.timer1timer();
        QCOMPARE(l.lib.selected(), shown);
        QCOMPARE(l.lib.shownName(), l.lib.cards().at(shown).toUpper());
    }

    // Marking needs the whole name; a QSO not in the log is reported.
    void markingReports_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The two incomplete cases have different messages: call, station and date without a time
        // here, and too few words in the next row.
        QTest::newRow("no time") << "DX1ABC Q7ABC 2024-05-17.jpg" << "TAV Log error|Incomplete file name (no time)";
        QTest::newRow("one word") << "DX1ABC.jpg" << "TAV Log error|Incomplete file name";
        // An underscore name has no blanks to split at, so it counts as one word and cannot be
        // matched with a QSO.
        QTest::newRow("eQSL download") << "Q7ABC_DX1ABC_20M.jpg" << "TAV Log error|Incomplete file name";
        // The message gives the date as 2024/05/17, the way the log writes it, although the file
        // name has hyphens.
        QTest::newRow("not in the log") << "DX9ZZZ Q7ABC 2024-05-17 1234.jpg"
                                        << "TAV Log error QSO not found|DX9ZZZ on 2024/05/17 at 1234";
    }
    void markingReports()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Library l;
        // This QSO fits the call and date of the "no time" card, so that row fails for its missing
        // time and not for want of a QSO.
        l.add({{QsoField::call, u"DX1ABC"_qs}, {QsoField::qso_date, u"2024/05/17"_qs}, {QsoField::time_on, u"1234"_qs}});
        l.card(name);
        l.lib.relist();
        l.lib.select(0);
        QVERIFY(!l.lib.markCard(u"E"_qs));
        // Comparing the whole list also proves that there was exactly one dialog.
        QCOMPARE(l.messages(), QStringList{message});
        // Row 1 is the only QSO, and a refused mark must leave its R cell empty.
        QVERIFY(l.engine.log.table().cell(1, colqslrx).isEmpty());
    }

    // The check report: one line a card, the totals counting E and P marks.
    void checkNotMarked_data()
    {
        QTest::addColumn<QStringList>("marks"); // R cells of DX1..DX4 at 1234, empty: no QSO
        QTest::addColumn<QStringList>("report");
        // Cards with incomplete names are reported as such before the log matters, so DX5 and DX6
        // have the same lines in all three rows.
        QTest::newRow("empty log") << QStringList{}
                                   << QStringList{u"DX1 not found in log"_qs, u"DX2 not found in log"_qs,
                                                  u"DX3 not found in log"_qs, u"DX4 not found in log"_qs,
                                                  u"DX5 incomplete file name (no time)"_qs,
                                                  u"DX6 incomplete file name"_qs, u"Totals E 0 P 0"_qs};
        // An E mark is reported with nothing after the word, while P marks are numbered as they
        // are met: 1 for DX2 and 2 for DX3. DX4 has a QSO with an empty cell, which is "not
        // marked" and differs from "not found".
        QTest::newRow("marked") << QStringList{u"E"_qs, u"P"_qs, u"P"_qs, u""_qs}
                                << QStringList{u"DX1 marked "_qs, u"DX2 marked P 1"_qs, u"DX3 marked P 2"_qs,
                                               u"DX4 not marked"_qs, u"DX5 incomplete file name (no time)"_qs,
                                               u"DX6 incomplete file name"_qs, u"Totals E 1 P 2"_qs};
        // A letter other than E and P is named in the line but enters neither total.
        QTest::newRow("other letter") << QStringList{u"B"_qs}
                                      << QStringList{u"DX1 marked as B"_qs, u"DX2 not found in log"_qs,
                                                     u"DX3 not found in log"_qs, u"DX4 not found in log"_qs,
                                                     u"DX5 incomplete file name (no time)"_qs,
                                                     u"DX6 incomplete file name"_qs, u"Totals E 0 P 0"_qs};
    }
    void checkNotMarked()
    {
        QFETCH(QStringList, marks);
        QFETCH(QStringList, report);
        Library l;
        // QSO i + 1 belongs to DX(i + 1), so a short list of marks leaves the later cards without
        // a QSO. In the row with one mark DX4 has just the QSO at 1235, and its "not found in log"
        // proves that the time is part of the match.
        for (int i = 0; i < marks.size(); ++i)
            l.add({{QsoField::call, QStringLiteral("DX%1").arg(i + 1)}, {QsoField::qso_date, u"2024/05/17"_qs},
                   {QsoField::time_on, u"1234"_qs}, {QsoField::qsl_rcvd, marks[i]}});
        // A QSO of the same call at another time is not the card's.
        if (!marks.isEmpty())
            l.add({{QsoField::call, u"DX4"_qs}, {QsoField::qso_date, u"2024/05/17"_qs}, {QsoField::time_on, u"1235"_qs}});
        for (const char *name : {"DX1 Q7ABC 2024-05-17 1234.png", "DX2 Q7ABC 2024-05-17 1234.png",
                                 "DX3 Q7ABC 2024-05-17 1234.png", "DX4 Q7ABC 2024-05-17 1234.png",
                                 "DX5 Q7ABC 2024-05-17.png", "DX6.png"})
            l.card(QString::fromLatin1(name));
        l.lib.relist();
        // The lines from the table stand between a fixed frame: an empty line and the begin line
        // in front, the end line and an empty line behind.
        const QStringList expected = QStringList{QString(), u"QSLcards check for calls not marked begin"_qs} + report
                                     + QStringList{u" check for calls not maked ended"_qs, QString()};
        QCOMPARE(l.lib.checkNotMarked(), expected);
    }

    // The library round on real files: a received card named by the rule is
    // listed by the filter, renamed to the log's time, marks its row, is
    // deleted; the list file is written at the end.
    void libraryRound()
    {
        Library l;
        // The call has a slash, which a file name cannot hold, so the card below is named with
        // DX1-P.
        l.add({{QsoField::call, u"DX1/P"_qs}, {QsoField::qso_date, u"2024/05/17"_qs}, {QsoField::time_on, u"1234"_qs}});
        l.card(u"DX1-P Q7ABC 2024-05-17 1240.png"_qs);
        // This card goes to another station. The filter hides it, and it must survive on disk
        // through the renaming and the deletion.
        l.card(u"DX2ABC Q7XYZ 2024-05-17 1240.png"_qs);
        l.lib.setFilter(CardLibrary::ToMine);
        QCOMPARE(l.lib.relist(), 1);
        l.lib.firstCard();
        // The hyphen in the file name is turned back into the slash of the call, without which the
        // log row could not be found.
        QCOMPARE(l.lib.shownCall(), u"DX1/P"_qs);

        // The card says 1240, the log 1234: the operator agrees to rename.
        l.dialogs.answer(true);
        // The call succeeds although it only renames: the R cell is still empty afterwards, and a
        // second call is needed for the mark.
        QVERIFY(l.lib.markCard(u"P"_qs));
        QCOMPARE(l.dialogs.shown.first().caption, u"Difference in QSO times"_qs);
        // A renamed card gets its whole name in upper case, so ".png" becomes ".PNG" along with
        // the new time.
        const QString renamed = u"DX1-P Q7ABC 2024-05-17 1234.PNG"_qs;
        QCOMPARE(l.onDisk(), (QStringList{renamed, u"DX2ABC Q7XYZ 2024-05-17 1240.png"_qs}));
        // The list and the shown name follow the renaming at once, without another relist.
        QCOMPARE(l.lib.cards(), QStringList{renamed});
        QCOMPARE(l.lib.shownName(), renamed);
        QVERIFY(l.engine.log.table().cell(1, colqslrx).isEmpty());

        // Now the times agree: the row of DX1/P is marked.
        QVERIFY(l.lib.markCard(u"P"_qs));
        QCOMPARE(l.engine.log.table().cell(1, colqslrx), u"P"_qs);

        // The library writes its list file when the engine sends this signal. The file holds the
        // filtered list, so the card to Q7XYZ is on disk but not in it.
        emit l.engine.beforeSettingsSaved();
        QCOMPARE(tavtest::readText(l.rxFile(u"QSLrxcards.txt"_qs)), renamed + u'\n');

        // Deleting asks first, so the answer must be waiting before deleteCard is called.
        l.dialogs.answer(true);
        QVERIFY(l.lib.deleteCard());
        QCOMPARE(l.dialogs.shown.last().caption, u"Delete "_qs + renamed);
        // Only the shown card is gone; the hidden card and the list file remain.
        QCOMPARE(l.onDisk(), (QStringList{u"DX2ABC Q7XYZ 2024-05-17 1240.png"_qs, u"QSLrxcards.txt"_qs}));
        QCOMPARE(l.lib.count(), 0);
        QCOMPARE(l.lib.countText(), u" 0 QSL cards"_qs);
        // With no card left the picture must go as well, or the deleted card would stay on show.
        QVERIFY(l.lib.image().isNull());
    }

    // Renaming never replaces another card unasked, and never leaves the folder.
    void renameOntoAnotherCard_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("dialog"); // caption prefix and message of the one dialog, if any
        QTest::addColumn<bool>("targetIsBlue");
        // The first card is written in blue and the second in green, which is how the last column
        // tells whose picture ends up under the second name.
        const QString one = u"DX1 Q7ABC 2024-05-17 1234.png"_qs;
        const QString two = u"DX2 Q7ABC 2024-05-17 1234.PNG"_qs;
        // After a yes one file is left: the name of DX2 with the blue picture of DX1.
        QTest::newRow("replace: yes") << "DX2 Q7ABC 2024-05-17 1234.png" << true << QStringList{two}
                                      << "A card exists| Replace it?" << true;
        // After a no both files stay, and the name of DX2 still holds the green picture.
        QTest::newRow("replace: no") << "DX2 Q7ABC 2024-05-17 1234.png" << false << QStringList{one, two}
                                     << "A card exists| Replace it?" << false;
        // No question is needed for a free name, so the queued answer stays unused and the dialog
        // column is empty.
        QTest::newRow("free name") << "DX3 Q7ABC 2024-05-17 1234.png" << true
                                   << QStringList{two, u"DX3 Q7ABC 2024-05-17 1234.PNG"_qs} << "" << false;
        // A path that leads out of the folder is refused with a report, whatever answer is
        // waiting. The message shows the name already in upper case.
        QTest::newRow("out of the folder") << "../DX3.png" << true << QStringList{one, two}
                                           << "Cannot rename card|../DX3.PNG" << false;
        QTest::newRow("dot dot") << ".." << true << QStringList{one, two} << "Cannot rename card|.." << false;
    }
    void renameOntoAnotherCard()
    {
        QFETCH(QString, newName);
        QFETCH(bool, answer);
        QFETCH(QStringList, files);
        QFETCH(QString, dialog);
        QFETCH(bool, targetIsBlue);
        Library l;
        l.card(u"DX1 Q7ABC 2024-05-17 1234.png"_qs, Qt::blue);
        // The extension is in upper case on purpose: the new name is raised to upper case before
        // use, so it meets this file even on a file system that tells letter cases apart.
        l.card(u"DX2 Q7ABC 2024-05-17 1234.PNG"_qs, Qt::green);
        l.lib.relist();
        l.lib.selectName(u"DX1 Q7ABC 2024-05-17 1234.png"_qs);
        l.dialogs.answer(answer);
        l.lib.Renamelistboxitem(newName);
        QCOMPARE(l.onDisk(), files);
        QCOMPARE(l.lib.cards(), files);
        // An empty dialog column stands for no dialog at all, otherwise exactly one is expected.
        QCOMPARE(l.dialogs.shown.size(), dialog.isEmpty() ? 0 : 1);
        if (!dialog.isEmpty()) {
            // The part before the first "|" is compared as the start of the caption only. The
            // message is the rest and keeps its leading blank, as in " Replace it?".
            QVERIFY(l.dialogs.shown.first().caption.startsWith(dialog.section(u'|', 0, 0)));
            QCOMPARE(l.dialogs.shown.first().message, dialog.section(u'|', 1));
        }
        // One pixel is enough, since each picture is filled with a single colour.
        const QImage target(l.rxFile(u"DX2 Q7ABC 2024-05-17 1234.PNG"_qs));
        QCOMPARE(target.pixelColor(0, 0) == QColor(Qt::blue), targetIsBlue);
        QVERIFY(!QFileInfo::exists(l.path(u"DX3.PNG"_qs)));
    }

    // The SWL card takes the listener's call before the name the dialog gave.
    void renameSwlCard()
    {
        Library l;
        l.card(u"DX1 Q7ABC 2024-05-17 1234.png"_qs);
        l.lib.relist();
        l.lib.select(0);
        // The listener's call is given in lower case and comes back in upper case, followed by a
        // blank and the name from the dialog, also in upper case.
        QVERIFY(l.lib.renameSwlCard(u"swl-123"_qs, u"Q7ABC DX1 2024-05-17 1234.png"_qs));
        QCOMPARE(l.onDisk(), QStringList{u"SWL-123 Q7ABC DX1 2024-05-17 1234.PNG"_qs});
    }

    // The received card of a log row: .png before .jpg before .bmp, in any
    // letter case; none found is reported with the name asked for.
    void openInLog_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("shown");
        // Both files fit the name asked for, and the .bmp even comes first in the table, so the
        // choice of the .png follows the order of extensions.
        QTest::newRow("png first") << QStringList{u"DX1 Q7ABC 2024-05-17 1234.bmp"_qs, u"DX1 Q7ABC 2024-05-17 1234.png"_qs}
                                   << "DX1 Q7ABC 2024-05-17 1234.PNG";
        QTest::newRow("upper-case jpg") << QStringList{u"DX1 Q7ABC 2024-05-17 1234.JPG"_qs}
                                        << "DX1 Q7ABC 2024-05-17 1234.JPG";
        // The card on disk is one minute off, and the name must fit exactly, so nothing is found.
        QTest::newRow("none") << QStringList{u"DX1 Q7ABC 2024-05-17 1235.png"_qs} << "";
    }
    void openInLog()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, shown);
        Library l;
        for (const QString &f : files)
            l.card(f);
        // Another folder is listed first, so the received folder seen below must have been chosen
        // by openInLog itself. That holds for the row without a match too.
        l.lib.setFolder(CardLibrary::Folder::Tx);
        QCOMPARE(l.lib.openInLog(u"DX1 Q7ABC 2024-05-17 1234"_qs), !shown.isEmpty());
        QCOMPARE(l.lib.currentFolder(), CardLibrary::Folder::Rx);
        // After a failed search the shown name is empty.
        QCOMPARE(l.lib.shownName(), shown);
        if (shown.isEmpty())
            QCOMPARE(l.messages().last(), u"TAV Log error not found|DX1 Q7ABC 2024-05-17 1234"_qs);
    }

    // A card named by the WAS window comes from the received cards' folder
    // whichever folder is listed; a missing one is reported by its path.
    void showCardFromAnotherWindow_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << true;
        QTest::newRow("missing") << false;
    }
    void showCardFromAnotherWindow()
    {
        QFETCH(bool, present);
        Library l;
        if (present)
            l.card(u"Q7ABC_W8XX_20M.png"_qs);
        l.lib.setFolder(CardLibrary::Folder::Awards);
        // The name is asked for in lower case while the file is in upper case, so the search must
        // ignore the letter case.
        QCOMPARE(l.lib.showCard(u"q7abc_w8xx_20m.png"_qs), present);
        if (present) {
            QCOMPARE(l.lib.currentFolder(), CardLibrary::Folder::Rx);
            QCOMPARE(l.lib.shownName(), u"Q7ABC_W8XX_20M.PNG"_qs);
            // In the underscore form the own call comes first and the other station's second, the
            // reverse of the names with blanks.
            QCOMPARE(l.lib.shownCall(), u"W8XX"_qs);
            QVERIFY(l.dialogs.shown.isEmpty());
        } else {
            // The report names the path in the folder that was listed before, with the file name
            // spelled as it was asked for.
            QCOMPARE(l.lib.cards(), QStringList());
            QCOMPARE(l.messages(), QStringList{u"TAV Log error not found|"_qs + QDir(l.lib.folderPath(CardLibrary::Folder::Awards)).filePath(u"q7abc_w8xx_20m.png"_qs)});
        }
    }

    // The locator: the whole call, or its first letters with a prefix length.
    void locator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<int>("selected");
        // A prefix length of 0 compares the whole call, and lower-case text still finds DX2BB at
        // index 1.
        QTest::newRow("whole call") << "dx2bb" << 0 << 1;
        // Only the first 3 letters count, so DX2ZZZ is searched as DX2. DX2BB and DX2CC both fit,
        // and the earlier one, at index 1, is taken.
        QTest::newRow("prefix of 3") << "DX2ZZZ" << 3 << 1;
        QTest::newRow("not listed") << "DX9" << 0 << -1;
    }
    void locator()
    {
        QFETCH(QString, text);
        QFETCH(int, prefix);
        QFETCH(int, selected);
        Library l;
        for (const char *name : {"DX1AA Q7ABC 2024-05-17 1234.png", "DX2BB Q7ABC 2024-05-17 1234.png",
                                 "DX2CC Q7ABC 2024-05-17 1234.png"})
            l.card(QString::fromLatin1(name));
        l.lib.relist();
        // The return value and the selection must agree: true goes with an index, false with -1
        // and a message.
        QCOMPARE(l.lib.locate(text, prefix), selected >= 0);
        QCOMPARE(l.lib.selected(), selected);
        if (selected < 0)
            QCOMPARE(l.messages(), QStringList{u"TAV Log error|DX9 not found in this list"_qs});
    }

    // The MyQSL calls file is written only with two calls or more.
    void myQslCallsFile_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("file");
        QTest::newRow("one call") << QStringList{u"Q7ABC"_qs} << "";
        // The slash is stored as a hyphen, in the form the call has in card names, with one call
        // on a line.
        QTest::newRow("two calls") << QStringList{u"Q7ABC"_qs, u"Q7ABC/P"_qs} << "Q7ABC\nQ7ABC-P\n";
    }
    void myQslCallsFile()
    {
        QFETCH(QStringList, calls);
        QFETCH(QString, file);
        Library l;
        // The calls are applied in turn, so the last one is the current call when the loop ends.
        for (const QString &call : calls)
            l.lib.applyMyQSLcall(call, false);
        QCOMPARE(l.lib.MyQSLcall(), calls.last().toUpper().replace(u'/', u'-'));
        l.lib.saveMyQslCalls();
        // With one call the file must not exist at all; an empty file would fail here, though its
        // text would look the same.
        QCOMPARE(QFileInfo::exists(l.lib.myQslCallsFile()), !file.isEmpty());
        QCOMPARE(tavtest::readText(l.lib.myQslCallsFile()), file);
    }

    // Entries whose file is gone leave the list; the rest stay in order.
    void deleteEntriesWithoutCards()
    {
        Library l;
        l.card(u"DX1 Q7ABC 2024-05-17 1234.png"_qs);
        // Three names are listed but only DX1 has a file, so DX0 before it and DX2 after it have
        // to go.
        QVERIFY(tavtest::writeFile(l.rxFile(u"QSLrxcards.txt"_qs),
                                   "DX0 Q7ABC 2024-05-17 1234.png\nDX1 Q7ABC 2024-05-17 1234.png\nDX2.png\n"));
        // The entries are taken from the list file as they stand, without a look into the folder,
        // which is why dead ones can be in the list.
        QVERIFY(l.lib.loadListFile());
        QCOMPARE(l.lib.deleteEntriesWithoutCards(), 2);
        QCOMPARE(l.lib.cards(), QStringList{u"DX1 Q7ABC 2024-05-17 1234.png"_qs});
        QCOMPARE(l.messages().last().section(u'|', 1), u"2 entries deleted"_qs);
    }

    // "Save card as" copies the picture's bytes under the chosen name in
    // upper case; importing moves a picture into the folder.
    void saveAsAndImport()
    {
        Library l;
        l.card(u"DX1 Q7ABC 2024-05-17 1234.png"_qs, Qt::blue);
        l.lib.relist();
        l.lib.firstCard();
        // The proposal already holds the station's call and leaves a placeholder for the operator
        // to replace with the date.
        QCOMPARE(l.lib.saveAsProposal(), u"W0RKED Q7ABC yyyy-mm-dd.png"_qs);
        QDir().mkpath(l.path(u"out"_qs));
        // Only the file name is raised to upper case; the folder "out" keeps its spelling and has
        // to exist beforehand.
        QVERIFY(l.lib.saveCardAs(l.path(u"out/w0rked q7abc 2024-05-17.png"_qs)));
        // Equal bytes prove that the file was copied and not loaded and encoded again.
        QCOMPARE(l.read(l.path(u"out/W0RKED Q7ABC 2024-05-17.PNG"_qs)), l.read(l.rxFile(u"DX1 Q7ABC 2024-05-17 1234.png"_qs)));

        const QString outside = l.write(u"download/DX5 Q7ABC 2024-05-18 0101.png"_qs, Library::png());
        // Importing moves the file: the source is gone, the new card is the shown one, and the
        // list grows from 1 to 2.
        QVERIFY(l.lib.importCard(outside));
        QVERIFY(!QFileInfo::exists(outside));
        QCOMPARE(l.lib.shownName(), u"DX5 Q7ABC 2024-05-18 0101.PNG"_qs);
        QCOMPARE(l.lib.cards().size(), 2);
    }

    // The window's state file beside the settings keeps what it was given.
    void windowStateRoundTrip()
    {
        Library l;
        // The path is derived from that of the settings file, so each settings file has a window
        // state of its own.
        const QString path = CardLibraryWindowState::pathFor(l.engine.settings.settingsfile());
        QVERIFY(path.endsWith(u"-QSLcards.ini"_qs));
        CardLibraryWindowState state;
        state.geometry = QRect(10, 20, 700, 500);
        state.autoload = false;
        state.openOnShow = 2;
        state.lastOpened = u"DX1 Q7ABC 2024-05-17 1234.PNG"_qs;
        state.displayTime = 7;
        state.randomCard = true;
        QVERIFY(state.save(path));
        // The values are loaded into a second object, so they must have come from the file and not
        // from the one that was saved.
        CardLibraryWindowState back;
        QVERIFY(back.load(path));
        QCOMPARE(back.geometry, state.geometry);
        QCOMPARE(back.autoload, false);
        QCOMPARE(back.openOnShow, 2);
        QCOMPARE(back.lastOpened, state.lastOpened);
        QCOMPARE(back.displayTime, 7);
        QCOMPARE(back.randomCard, true);
        // The section name is checked in the text itself, because a save and a load that agreed on
        // another name would still pass the comparisons above.
        QVERIFY(tavtest::readText(path).contains(u"[QSL cards]"_qs));
    }
};

// The moc output must follow the class, because the Q_OBJECT class is declared in this .cpp file
// and not in a header.
TAV_TEST(TestCardLibrary)
#include "TestCardLibrary.moc"
