/*
 * Checks how QslMarker finds the logged QSO for a received card and when it marks, asks or leaves
 * the record alone. One table takes markqslrx through its branches against the same three records,
 * with the operator's answer set beforehand. The outcome is read from the table, the list of shown
 * dialogs, the edit mode count and the rename signal. The other tests cover the wording of the
 * time question, calls that are not in the log, marking a chosen cell and marking all records as
 * uploaded.
 */
#include "MaintenanceFixture.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace logcols;

class TestQslMarker : public QObject
{
    Q_OBJECT
private slots:
    void markqslrxBranches_data()
    {
        // Date and time are those on the card. rBefore and rAfter are the received mark in row 2
        // before and after the call, and an empty dialogCaption means that no question may appear.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("rBefore");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("rAfter");
        QTest::addColumn<QString>("dialogCaption");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("unmarked QSO is marked") << "2024/03/15" << "1830" << "" << true << true << "E" << "" << false;
        QTest::newRow("call on another date") << "2024/03/16" << "1830" << "" << true << false << "" << "" << false;
        QTest::newRow("marked, overwrite confirmed") << "2024/03/15" << "1830" << "B" << true << true << "E"
                                                     << "QSO marked as B" << false;
        // The result is still true: it tells that the QSO was found, not that it was marked.
        QTest::newRow("marked, overwrite cancelled") << "2024/03/15" << "1830" << "B" << false << true << "B"
                                                     << "QSO marked as B" << false;
        // A time difference never leads to a mark here. The answer only decides whether a new name
        // for the card is requested.
        QTest::newRow("times differ, rename") << "2024/03/15" << "1845" << "" << true << true << ""
                                              << "Difference in QSO times" << true;
        QTest::newRow("times differ, no rename") << "2024/03/15" << "1845" << "" << false << true << ""
                                                 << "Difference in QSO times" << false;
    }
    void markqslrxBranches()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, rBefore);
        QFETCH(bool, answer);
        QFETCH(bool, found);
        QFETCH(QString, rAfter);
        QFETCH(QString, dialogCaption);
        QFETCH(bool, renamed);
        MaintenanceFixture fx;
        // The own call is needed for the rename signal, which carries it as its second value.
        fx.settings.setText(u"Station", u"Mycall", u"Q7XYZ"_qs);
        // Only row 2 is the target. Row 1 has the same call on an earlier date, and row 3 has the
        // same call, date and time on another band, so a search that stops too early or runs on
        // would show.
        fx.add(u"K1ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/14"_qs, u"1830"_qs);
        fx.add(u"K1ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"1830"_qs, {{QsoField::qsl_rcvd, rBefore}});
        fx.add(u"K1ABC"_qs, u"40"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"1830"_qs);
        fx.dialogs.answer(answer);
        // The spy records only what is emitted after it is created, so it has to exist before
        // markqslrx runs.
        QSignalSpy renames(&fx.maintenance.qsl, &QslMarker::cardRenameRequested);

        QCOMPARE(fx.maintenance.qsl.markqslrx(u"K1ABC"_qs, date, time, u"E"_qs), found);
        // True in every row of the table, even when no QSO is found on the card's date: the call
        // alone decides this.
        QVERIFY(fx.maintenance.qsl.callSeen());
        QCOMPARE(fx.book.table().cell(2, colqslrx), rAfter);
        QVERIFY(fx.book.table().cell(3, colqslrx).isEmpty()); // only the first match
        // The list of shown items also holds the update notices, so questions are counted by their
        // kind.
        const auto dialogs = std::count_if(fx.dialogs.shown.begin(), fx.dialogs.shown.end(),
                                           [](const auto &s) { return s.kind == u"dialog"; });
        QCOMPARE(dialogs, dialogCaption.isEmpty() ? 0 : 1);
        if (!dialogCaption.isEmpty())
            QCOMPARE(fx.dialogs.shown.first().caption, dialogCaption);
        // No row starts out with E, so an E afterwards can only come from this call.
        const bool marked = rAfter == u"E";
        const auto confirms = std::count_if(fx.dialogs.shown.begin(), fx.dialogs.shown.end(), [](const auto &s) {
            return s.kind == u"confirm" && s.message == u"Record updated";
        });
        QCOMPARE(confirms, marked ? 1 : 0);
        QCOMPARE(fx.editModeRequests, marked ? 1 : 0);
        QCOMPARE(renames.count(), renamed ? 1 : 0);
        // The signal carries the time from the log, 1830, and not the 1845 on the card. The date
        // is written with hyphens in place of slashes.
        if (renamed)
            QCOMPARE(renames.first(), QVariantList({"K1ABC", "Q7XYZ", "2024-03-15", "1830"}));
        if (marked)
            QCOMPARE(fx.debug.textsOfKind(DebugKind::QslMarked).last(), u"K1ABC "_qs + date + u" 1830 marked as E"_qs);
    }

    void timeDifferenceIsShownAsHoursAndMinutes()
    {
        MaintenanceFixture fx;
        fx.add(u"K1ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"0905"_qs);
        fx.dialogs.answer(false);
        fx.maintenance.qsl.markqslrx(u"K1ABC"_qs, u"2024/03/15"_qs, u"1845"_qs, u"E"_qs);
        // The colon goes in after the second digit and the leading zero stays: 0905 is shown as
        // 09:05.
        QCOMPARE(fx.dialogs.last()->message, u"Card is 18:45, Log is 09:05"_qs);
    }

    void unknownCallIsNotSeen()
    {
        MaintenanceFixture fx;
        fx.add(u"K1ABC"_qs, u"20"_qs, u"FT8"_qs);
        // K1AB is the beginning of the logged K1ABC. Calls have to match as a whole, so it counts
        // as not seen.
        QVERIFY(!fx.maintenance.qsl.markqslrx(u"K1AB"_qs, u"2024/03/15"_qs, u"1830"_qs, u"E"_qs));
        QVERIFY(!fx.maintenance.qsl.callSeen());
    }

    void markqslcellNeedsASelectedRow()
    {
        MaintenanceFixture fx;
        fx.add(u"K1ABC"_qs, u"20"_qs, u"FT8"_qs);
        // Records start at row 1, so row 0 stands for no selection. It must be refused before edit
        // mode is requested.
        QVERIFY(!fx.maintenance.qsl.markqslcell(0, colqslrx, u"B"_qs));
        QCOMPARE(fx.dialogs.last()->caption, u"TAV Log"_qs);
        QCOMPARE(fx.dialogs.last()->message, u"No call selected"_qs);
        QCOMPARE(fx.editModeRequests, 0);

        // The column argument decides which mark is written; the received mark in the same row
        // must stay empty.
        QVERIFY(fx.maintenance.qsl.markqslcell(1, colqsltx, u"D"_qs));
        QCOMPARE(fx.book.table().cell(1, colqsltx), u"D"_qs);
        QVERIFY(fx.book.table().cell(1, colqslrx).isEmpty());
        QCOMPARE(fx.editModeRequests, 1);
    }

    void markAllAsUploadedLeavesMarkedRecords()
    {
        MaintenanceFixture fx;
        fx.add(u"K1ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"1830"_qs, {{QsoField::qsl_sent, u"B"_qs}});
        fx.add(u"K1ABD"_qs, u"20"_qs, u"FT8"_qs);
        fx.add(u"K1ABE"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs, u"1830"_qs, {{QsoField::qsl_sent, u"Y"_qs}});
        // Only an empty sent mark is replaced by E. The records with B and Y are left as they are
        // and do not count in the result.
        QCOMPARE(fx.maintenance.qsl.markAllAsEqslUploaded(), 1);
        QCOMPARE(fx.column(colqsltx), QStringList({"B", "E", "Y"}));
        QCOMPARE(fx.editModeRequests, 1);
    }
};

TAV_TEST(TestQslMarker)
#include "TestQslMarker.moc"
