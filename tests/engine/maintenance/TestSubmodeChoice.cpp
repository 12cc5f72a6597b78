/*
 * Checks SubmodeChoice, which lets the operator pick a mode and submode and keeps the list of
 * submode and mode pairs up to date. Its constructor already changes the shared fx.book.modelist,
 * either from a file in the given folder or by adding built-in pairs. takeMode, takeSubmode and
 * hide then record the choice, and maintenance.applySubmode writes an accepted one into the
 * matching records. The order matters: hide has to come before applySubmode, and the operator's
 * answer has to be set before it too.
 */
#include "MaintenanceFixture.h"
#include "TestRegistry.h"
#include "maintenance/ModeListFile.h"
#include "maintenance/SubmodeChoice.h"

#include <QDir>
#include <QTest>

using namespace logcols;

class TestSubmodeChoice : public QObject
{
    Q_OBJECT
private slots:
    void withoutFileTheBuiltInPairsAreAdded()
    {
        MaintenanceFixture fx;
        // Copied before the choice is built, because the constructor itself adds rows.
        const QStringList before = fx.book.modelist.rows();
        SubmodeChoice choice(fx.book.modelist, fx.path(u"Files"_qs));
        QCOMPARE(choice.modelistfile(), QDir(fx.path(u"Files"_qs)).filePath(u"ModesSubmodes.txt"_qs));
        QCOMPARE(fx.book.modelist.rows(), before + QStringList({"FT4,MFSK", "Q65,MFSK", "PSK31,PSK"}));
        // This list does not simply mirror the pairs: FT4 and Q65 were added as rows but are not
        // offered here.
        QCOMPARE(choice.submodeItems(), QStringList({"GTOR", "PSK31"}));
        QVERIFY(!choice.submodeaccepted);
    }

    void theFileReplacesTheRows()
    {
        MaintenanceFixture fx;
        // Folder and file both have to be in place before the constructor runs, since it reads the
        // file.
        QDir().mkpath(fx.path(u"Files"_qs));
        fx.write(u"Files/ModesSubmodes.txt"_qs, "JS8,MFSK\r\nFST4,MFSK\r\n");
        SubmodeChoice choice(fx.book.modelist, fx.path(u"Files"_qs));
        QCOMPARE(fx.book.modelist.rows(), QStringList({"JS8,MFSK", "FST4,MFSK"}));
    }

    void takingASubmodeAddsItsPairOnlyWhenNoRowBeginsWithIt_data()
    {
        QTest::addColumn<QString>("submode");
        QTest::addColumn<bool>("added");
        QTest::newRow("new FT8") << "FT8" << true;
        // The row "FT4,MFSK" begins with "FT", so the submode counts as known and no "FT,MFSK" row
        // is added.
        QTest::newRow("FT matches FT4 by prefix") << "FT" << false;
        QTest::newRow("known PSK31") << "PSK31" << false;
    }
    void takingASubmodeAddsItsPairOnlyWhenNoRowBeginsWithIt()
    {
        QFETCH(QString, submode);
        QFETCH(bool, added);
        MaintenanceFixture fx;
        SubmodeChoice choice(fx.book.modelist, fx.path(u"Files"_qs));
        // Taken after the constructor this time, so that the built-in pairs do not count as added
        // by takeSubmode.
        const QStringList before = fx.book.modelist.rows();
        choice.takeSubmode(submode, u"MFSK"_qs);
        QCOMPARE(choice.selectedsubmode, submode);
        QCOMPARE(fx.book.modelist.rows(), added ? before + QStringList{submode + u",MFSK"_qs} : before);
        // The submode is offered afterwards even when no new pair was added.
        QVERIFY(choice.submodeItems().contains(submode));
    }

    void emptyTextsAreNotTaken()
    {
        MaintenanceFixture fx;
        SubmodeChoice choice(fx.book.modelist, fx.path(u"Files"_qs));
        choice.takeMode(u"MFSK"_qs);
        choice.takeSubmode(u"FT8"_qs, u"MFSK"_qs);
        const QStringList rows = fx.book.modelist.rows();
        // Although accepted, empty texts must neither clear the earlier choice nor add a row.
        choice.hide({}, {}, true);
        QCOMPARE(choice.selectedmode, u"MFSK"_qs);
        QCOMPARE(choice.selectedsubmode, u"FT8"_qs);
        QCOMPARE(fx.book.modelist.rows(), rows);
    }

    void cancellingStillTakesTheBoxes()
    {
        MaintenanceFixture fx;
        SubmodeChoice choice(fx.book.modelist, fx.path(u"Files"_qs));
        // Passing false only clears submodeaccepted; mode, submode and the new pair are taken all
        // the same.
        choice.hide(u"MFSK"_qs, u"JS8"_qs, false);
        QVERIFY(!choice.submodeaccepted);
        QCOMPARE(choice.selectedmode, u"MFSK"_qs);
        QVERIFY(fx.book.modelist.rows().contains(u"JS8,MFSK"_qs));
        QVERIFY(choice.save());
        // Loading the saved file has to give back the same rows in the same order.
        QCOMPARE(modelistfile::load(choice.modelistfile()).value(), fx.book.modelist.rows());
    }

    void showingTwiceAddsSidebandModesOnce()
    {
        MaintenanceFixture fx;
        SubmodeChoice choice(fx.book.modelist, fx.path(u"Files"_qs));
        choice.show({u"FT8"_qs, u"USB"_qs, u"CW"_qs});
        choice.show({u"FT8"_qs, u"USB"_qs, u"CW"_qs});
        // LSB was not passed in but is added, USB is not doubled, and the list comes out sorted.
        QCOMPARE(choice.modeItems(), QStringList({"CW", "FT8", "LSB", "USB"}));
    }

    void addSubmodeAdjustsEveryRecordOfTheModeAndSaves()
    {
        MaintenanceFixture fx;
        const QString logfile = fx.path(u"log.adi"_qs);
        // applySubmode saves the log, so it needs a current file. Nothing else in this test writes
        // log.adi.
        fx.book.setCurrentlogfile(logfile);
        fx.add(u"K1ABC"_qs, u"20"_qs, u"PSK"_qs);
        fx.add(u"K1ABD"_qs, u"20"_qs, u"FT8"_qs);
        fx.add(u"K1ABE"_qs, u"40"_qs, u"PSK"_qs);
        SubmodeChoice choice(fx.book.modelist, fx.path(u"Files"_qs));
        choice.hide(u"PSK"_qs, u"PSK31"_qs, true);
        fx.dialogs.answer(true);
        // Rows 1 and 3 have the mode PSK. The FT8 record between them must keep its empty submode.
        QCOMPARE(fx.maintenance.applySubmode(choice), 2);
        QCOMPARE(fx.column(colsubmode), QStringList({"PSK31", "", "PSK31"}));
        QCOMPARE(fx.dialogs.last()->message, u"2 Records adjusted"_qs);
        QVERIFY(MaintenanceFixture::read(logfile).contains("K1ABE"));
        QCOMPARE(fx.editModeRequests, 1);

        fx.dialogs.answer(false); // not confirmed: nothing changes
        choice.hide(u"FT8"_qs, u"FT8X"_qs, true);
        QCOMPARE(fx.maintenance.applySubmode(choice), -1);
        QCOMPARE(fx.column(colsubmode), QStringList({"PSK31", "", "PSK31"}));

        choice.hide(u"FT8"_qs, u"FT8X"_qs, false); // cancelled: not even asked
        // An unchanged count after the call proves that no question was put, which the -1 alone
        // would not show.
        const auto asked = fx.dialogs.shown.size();
        QCOMPARE(fx.maintenance.applySubmode(choice), -1);
        QCOMPARE(fx.dialogs.shown.size(), asked);
    }
};

TAV_TEST(TestSubmodeChoice)
#include "TestSubmodeChoice.moc"
