/*
 * Runs the commands that work on whole log files: appending another log, importing CSV, creating
 * an empty log and extracting filtered records. A test queues file names and answers in fx.dialogs
 * first, because the command takes them from there while it runs. It then checks the return value,
 * the table, the current log file name and the bytes on disk. The import and create tests also
 * check that an existing log file is never overwritten. The extract test goes through fx.saver,
 * which shares the filter state set by fx.maintenance.filter.
 */
#include "MaintenanceFixture.h"
#include "TestRegistry.h"

#include <QFileInfo>
#include <QTest>

using namespace logcols;

namespace {
// The text up to the eoh tag is header and yields no record. The blank line between the two
// records must not count as one either, so this log holds exactly two.
const QByteArray kOtherLog = "Some header text\r\n"
                             "<adif_ver:5>3.1.0 <eoh>\r\n"
                             "<call:5>K1ABC <qso_date:8>20240315 <time_on:4>1830 <mode:3>FT8 <band:3>20M <EOR>\r\n"
                             "\r\n"
                             "<call:5>K1ABD <qso_date:8>20240316 <time_on:4>0900 <mode:2>CW <band:3>40M <EOR>\r\n";
}

class TestLogFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void appendTakesEachLineOnceInARun()
    {
        MaintenanceFixture fx;
        const QString other = fx.write(u"other.adi"_qs, kOtherLog);
        const QString current = fx.write(u"current.adi"_qs, "Export from TAV log v  6.37.60\r\n<EOH>\r\n");
        fx.book.setCurrentlogfile(current);
        // The same file is queued twice, once for each call. The second call must give 0 and not
        // -1: the file was read, but each of its records had been taken already.
        fx.dialogs.fileNames << other << other;
        QCOMPARE(fx.maintenance.appender.appendALog(), 2);
        QCOMPARE(fx.maintenance.appender.appendALog(), 0);
        QCOMPARE(fx.book.logcount(), 2);
        QCOMPARE(fx.column(colcall), QStringList({"K1ABC", "K1ABD"}));
        // Dates are turned from the ADIF form into the table's form, so 20240315 becomes
        // 2024/03/15.
        QCOMPARE(fx.column(coldate), QStringList({"2024/03/15", "2024/03/16"}));
        QCOMPARE(fx.editModeRequests, 2);
        // Appending reads only: neither file changes.
        QCOMPARE(MaintenanceFixture::read(other), kOtherLog);
        QCOMPARE(MaintenanceFixture::read(current), QByteArray("Export from TAV log v  6.37.60\r\n<EOH>\r\n"));
    }

    void appendOfAFileWithoutHeaderEndTakesNothing()
    {
        MaintenanceFixture fx;
        const QString other = fx.write(u"noheader.adi"_qs, "<call:5>K1ABC <band:3>20M <EOR>\r\n");
        // The record itself is well formed, but no eoh tag comes before it, so it is not reached.
        // The result is 0, which differs from the -1 of an append that did not take place.
        QCOMPARE(fx.maintenance.appender.appendFrom(other), 0);
        QCOMPARE(fx.book.logcount(), 0);
    }

    void appendCancelledOrMissingDoesNothing()
    {
        MaintenanceFixture fx;
        // No name is queued, which counts as a cancelled dialog. The next call gets a name, but of
        // a file that was never written, and must end the same way.
        QCOMPARE(fx.maintenance.appender.appendALog(), -1);
        fx.dialogs.fileNames << fx.path(u"missing.adi"_qs);
        QCOMPARE(fx.maintenance.appender.appendALog(), -1);
        QCOMPARE(fx.editModeRequests, 0);
    }

    // A CSV file replaces the table; the records wait for a save under the
    // file's name with ".adi", which is never a file that exists.
    void csvImportReplacesTheTable()
    {
        MaintenanceFixture fx;
        fx.add(u"Q7OLD"_qs, u"40"_qs, u"CW"_qs);
        // With the flag off the import has no unsaved changes to ask about, so this test needs no
        // queued answer.
        fx.book.setLogchanged(false);
        // The rows cover a comma inside quotes, a blank line and a row with four cells under five
        // titles. The blank line gives no record and the missing comment becomes an empty cell.
        const QString csv = fx.write(u"club.csv"_qs, "call,qso_date,time_on,freq,comment\r\n"
                                                     "K1ABC,2024-03-15,18:30,14.074,\"tnx, 73\"\r\n"
                                                     "\r\n"
                                                     "K1ABD,2024-03-16,09:00,7.074\r\n");
        fx.dialogs.fileNames << csv;
        QCOMPARE(fx.maintenance.csv.importCsv(), 2);
        QCOMPARE(fx.column(colcall), QStringList({"K1ABC", "K1ABD"}));
        // The CSV has no band column. The band is derived from the frequency: 14.074 gives 20 and
        // 7.074 gives 40.
        QCOMPARE(fx.column(colband), QStringList({"20", "40"}));
        QCOMPARE(fx.column(colcomments), QStringList({"tnx, 73", ""}));
        QCOMPARE(fx.book.currentlogfile(), fx.path(u"club.adi"_qs));
        QVERIFY(fx.book.logchanged());
        QCOMPARE(fx.dialogs.last()->message, QString("Import completed"));
        QVERIFY(!QFileInfo::exists(fx.path(u"club.adi"_qs))); // only a save writes it
        QVERIFY(fx.saver.writelogtofile().ok);
        // The length 7 counts the comment without its CSV quotes, with the comma and the space
        // included.
        QVERIFY(MaintenanceFixture::read(fx.path(u"club.adi"_qs)).contains("<comment:7>tnx, 73"));
    }

    void csvImportNeverAimsAtAnExistingLog_data()
    {
        QTest::addColumn<bool>("otherName"); // the operator gives a new name
        QTest::newRow("new name given") << true;
        QTest::newRow("cancelled") << false;
    }
    void csvImportNeverAimsAtAnExistingLog()
    {
        QFETCH(bool, otherName);
        MaintenanceFixture fx;
        fx.add(u"Q7OLD"_qs, u"40"_qs, u"CW"_qs);
        fx.book.setLogchanged(false);
        // This content is compared byte for byte at the end, so any write to club.adi would show.
        const QByteArray precious = "Export from TAV log v  6.37.60\r\n<EOH>\r\n<call:5>K1XYZ <EOR>\r\n";
        fx.write(u"club.adi"_qs, precious);
        const QString csv = fx.write(u"club.csv"_qs, "call\r\nK1ABC\r\n");
        // Names are used in order: first the CSV to read, then the answer to the question for
        // another name, which comes up because club.adi exists.
        fx.dialogs.fileNames << csv << (otherName ? fx.path(u"club2.adi"_qs) : QString());
        QCOMPARE(fx.maintenance.csv.importCsv(), otherName ? 1 : -1);
        // A cancelled import must leave the old record and the current file name as they were, so
        // the name has to be settled before the table is cleared.
        QCOMPARE(fx.column(colcall), QStringList({otherName ? "K1ABC" : "Q7OLD"}));
        QCOMPARE(fx.book.currentlogfile(), otherName ? fx.path(u"club2.adi"_qs) : QString());
        // Saving before the last check matters: a save aimed at the wrong file would change
        // club.adi and be caught there.
        if (otherName)
            QVERIFY(fx.saver.writelogtofile().ok);
        QCOMPARE(MaintenanceFixture::read(fx.path(u"club.adi"_qs)), precious);
    }

    // Unsaved changes are asked about before the table is replaced.
    void csvImportAsksBeforeDroppingChanges()
    {
        MaintenanceFixture fx;
        fx.add(u"Q7OLD"_qs, u"40"_qs, u"CW"_qs);
        fx.book.setLogchanged(true);
        // A readable file is queued so that the -1 can come only from the refused question and not
        // from a missing file.
        fx.dialogs.fileNames << fx.write(u"club.csv"_qs, "call\r\nK1ABC\r\n");
        fx.dialogs.answer(false); // "Log changes will be lost": No
        QCOMPARE(fx.maintenance.csv.importCsv(), -1);
        QCOMPARE(fx.column(colcall), QStringList({"Q7OLD"}));
        QCOMPARE(fx.dialogs.last()->message, QString("Log changes will be lost"));
    }

    void createNewLogWritesTheHeader()
    {
        MaintenanceFixture fx;
        fx.book.setCurrentlogfile(fx.path(u"old.adi"_qs));
        // The extension is replaced and not added to, so new.txt gives new.adi.
        fx.dialogs.fileNames << fx.path(u"new.txt"_qs);
        QVERIFY(fx.maintenance.creator.createNewLog());
        const QString created = fx.path(u"new.adi"_qs);
        QCOMPARE(fx.book.currentlogfile(), created);
        // The whole file is compared, so line ends and field lengths count too. The date has to
        // come from the fixture's fixed day, since today's date would break the comparison.
        QCOMPARE(MaintenanceFixture::read(created),
                 QByteArray("Export from TAV log v  6.37.60\r\nCreated on 2024/03/15\r\n"
                            "<adif_ver:5>3.1.4 <programid:7>TAV Log\r\n<EOH>\r\n"));
    }

    void createNewLogNeverOverwrites()
    {
        MaintenanceFixture fx;
        const QByteArray precious = "Export from TAV log v  6.37.60\r\n<EOH>\r\n<call:5>K1ABC <EOR>\r\n";
        const QString existing = fx.write(u"precious.adi"_qs, precious);
        fx.book.setCurrentlogfile(fx.path(u"old.adi"_qs));
        // No file has the typed name. The check for an existing file therefore has to come after
        // the extension is replaced, or precious.adi would be lost.
        fx.dialogs.fileNames << fx.path(u"precious.log"_qs); // becomes precious.adi
        QVERIFY(!fx.maintenance.creator.createNewLog());
        QCOMPARE(fx.dialogs.last()->caption, u"TAV Log error"_qs);
        QCOMPARE(fx.dialogs.last()->message, u"That file exists"_qs);
        QCOMPARE(fx.book.currentlogfile(), fx.path(u"old.adi"_qs));
        QCOMPARE(MaintenanceFixture::read(existing), precious);
    }

    void extractWithFilterWritesOnlyPassingRecords()
    {
        MaintenanceFixture fx;
        fx.add(u"K1ABC"_qs, u"20"_qs, u"FT8"_qs);
        fx.add(u"K1ABD"_qs, u"40"_qs, u"CW"_qs);
        fx.add(u"K1ABE"_qs, u"40"_qs, u"FT8"_qs);
        // Ticked criteria are alternatives: K1ABC passes by its band, K1ABD by its mode, and K1ABE
        // has neither.
        LogFilter::Criteria c;
        c.band = true;
        // The spaces are deliberate. The text must still match the band cell "20" and give the
        // same file name as an unpadded "20".
        c.bandText = u" 20 "_qs;
        c.mode = true;
        c.modeText = u"CW"_qs;
        QVERIFY(fx.maintenance.filter.accept(c, fx.clock));
        // Accepting the criteria also reaches the saver: the proposed file name is read from the
        // saver's own logFilter, which is what ties the later saves to this filter.
        QCOMPARE(fx.saver.logFilter.fileName, u"2024-03-15 20M .adi"_qs);

        const QString target = fx.path(u"part.adi"_qs);
        fx.dialogs.fileNames << target;
        QVERIFY(fx.saver.saveLogAsAdi());
        const QByteArray written = MaintenanceFixture::read(target);
        QVERIFY(written.contains("K1ABC"));
        QVERIFY(written.contains("K1ABD"));
        QVERIFY(!written.contains("K1ABE"));
        // Extracting copies records to the target and removes none from the table.
        QCOMPARE(fx.book.logcount(), 3);
        QVERIFY(fx.maintenance.filter.active()); // stays on for later saves

        // The filter has to be off before the full save, otherwise K1ABE would be left out again.
        fx.maintenance.filter.switchOff();
        const QString whole = fx.path(u"whole.adi"_qs);
        QVERIFY(fx.saver.writelogtofile(whole).ok);
        QVERIFY(MaintenanceFixture::read(whole).contains("K1ABE"));
    }
};

TAV_TEST(TestLogFileCommands)
#include "TestLogFileCommands.moc"
