/*
 * Checks how a log gets back to disk: rewriting the whole file, saving under another name as ADIF
 * or CSV, and appending a single QSO. Tests fill the book by loading a file or with addQso, save
 * through the LogSaver or the book, and compare the bytes on disk, the table and the scripted
 * dialogs. Dialog answers and file names are queued, so they must be in place before the call that
 * asks for them. Much of the checking is about what must stay as it was: the old file after a
 * failed write, the table after a filtered save, and a file that was only partly loaded.
 */
#include "SaveFixture.h"
#include "TestRegistry.h"
#include "core/AdifWriter.h"
#include "core/RowCodec.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace logcols;

namespace {
// A rewrite must start with exactly these bytes. A file created by an append has one line more,
// with its creation date.
const QByteArray kHeader =
    "Export from TAV log v  6.37.60\r\n<adif_ver:5>3.1.4 <programid:7>TAV Log\r\n<EOH>\r\n";

// Each row as shown and as a save would write it.
QStringList rowsOf(const LogBook &book)
{
    QStringList rows;
    QsoRecord qso;
    for (int r = 1; r <= book.logcount(); ++r) {
        QStringList cells;
        for (int c = 0; c < LogTable::kColumns; ++c)
            cells << book.table().cell(r, c);
        getqsofromrow(book.table(), r, qso, book.modelist);
        // The ADIF line shows what the cells hide, such as the seconds of a time displayed as 0654
        // or fields kept in extras.
        cells << QString::fromStdString(makeadifline(qso, AdifWriteOptions{}));
        rows << cells.join(u'|');
    }
    return rows;
}
} // namespace

class TestLogSaver : public QObject
{
    Q_OBJECT
private slots:
    void loadSaveLoadKeepsEveryRecord()
    {
        SaveFixture fx;
        const QString original = fx.path("original.adi");
        // The sample is copied to the scratch folder, so the test works on a file of its own.
        QVERIFY(QFile::copy(kLogData + "allfields.adi", original));
        QCOMPARE(fx.load(original), LogBook::LoadOutcome::Loaded);
        QCOMPARE(fx.book.logcount(), 3);
        const QStringList before = rowsOf(fx.book);

        const QString saved = fx.path("saved.adi");
        QVERIFY(fx.saver.writelogtofile(saved).ok);
        const QByteArray first = SaveFixture::read(saved);
        QVERIFY(first.startsWith(kHeader));
        QVERIFY(first.contains(" <DXCC:3:N>291 <CQZ:2>05 <NOTES:9>two words <EOR>\r\n"));
        // The length is in characters: Jürgen, a space and Ø make 8, although they take 10 bytes
        // in UTF-8.
        QVERIFY(first.contains("<name:8>Jürgen Ø"));
        QVERIFY(first.contains("<MY_SIG:4>WWFF <MY_SIG_INFO:9>VKFF-0001"));

        // A second fixture has its own book and settings, so nothing left over from the first can
        // hide a field lost in the file.
        SaveFixture again;
        QCOMPARE(again.load(saved), LogBook::LoadOutcome::Loaded);
        QCOMPARE(rowsOf(again.book), before);
        // A second round gives the same bytes.
        const QString resaved = again.path("resaved.adi");
        QVERIFY(again.saver.writelogtofile(resaved).ok);
        QCOMPARE(SaveFixture::read(resaved), first);
    }

    // The station program's own log, loaded and saved over itself: times
    // keep their seconds whether or not the table shows them ("Ignore
    // seconds"), and the file reads back as it was. A time edited in the
    // table is written as edited.
    void aWsjtxLogKeepsItsTimesThroughASave_data()
    {
        // An empty editedTime means that the cell is not touched. timeOn is the tag expected in
        // the saved file, with its length.
        QTest::addColumn<bool>("ignoreSeconds");
        QTest::addColumn<QString>("shownTime");
        QTest::addColumn<QString>("editedTime");
        QTest::addColumn<QByteArray>("timeOn");
        QTest::newRow("seconds shown") << false << "065455" << QString() << QByteArray("<time_on:6>065455");
        QTest::newRow("Ignore seconds") << true << "0654" << QString() << QByteArray("<time_on:6>065455");
        // A real edit replaces the whole time: 0700 is written with four digits and the old 55
        // seconds are gone. Typing 0654 again, as in the next row, changes nothing, so 065455 is
        // kept.
        QTest::newRow("Ignore seconds, time edited") << true << "0654" << "0700" << QByteArray("<time_on:4>0700");
        QTest::newRow("Ignore seconds, same minute typed") << true << "0654" << "0654" << QByteArray("<time_on:6>065455");
    }
    void aWsjtxLogKeepsItsTimesThroughASave()
    {
        QFETCH(bool, ignoreSeconds);
        QFETCH(QString, shownTime);
        QFETCH(QString, editedTime);
        QFETCH(QByteArray, timeOn);
        const QByteArray timeOff("<TIME_OFF:6>065549");
        SaveFixture fx;
        // Set before the load, since it decides whether the time cell gets 065455 or 0654.
        fx.settings.setFlag(u"Log page", u"Ignore seconds", ignoreSeconds);
        // The second record has four-digit times, which must come back as 0701 and 0702 with no
        // seconds made up.
        const QString log = fx.write(
            "wsjtx_log.adi",
            "WSJT-X ADIF Export\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n"
            "<call:6>JF9EVL <gridsquare:4>QN33 <mode:3>FT8 <rst_sent:3>+00 <rst_rcvd:3>-23 <qso_date:8>20220102 "
            "<time_on:6>065455 <qso_date_off:8>20220102 <time_off:6>065549 <band:3>40m <freq:8>7.076435 "
            "<station_callsign:5>Q7ABC <my_gridsquare:4>QF22 <tx_pwr:3>100 <eor>\n"
            "<call:5>G4TVK <gridsquare:4>IO20 <mode:3>FT8 <qso_date:8>20220102 <time_on:4>0701 "
            "<qso_date_off:8>20220102 <time_off:4>0702 <band:3>30m <eor>\n");
        QCOMPARE(fx.load(log), LogBook::LoadOutcome::Loaded);
        QCOMPARE(fx.book.table().cell(1, coltime), shownTime);
        if (!editedTime.isEmpty())
            fx.book.table().setCell(1, coltime, editedTime);
        // Taken after the edit, because the reloaded rows must match the edited table and not the
        // file first loaded.
        const QStringList before = rowsOf(fx.book);
        QVERIFY(fx.saver.writelogtofile().ok);

        const QByteArray saved = SaveFixture::read(log);
        QVERIFY2(saved.startsWith(kHeader), saved.constData());
        // Including the start of the mode tag proves that the time value ends where expected. On a
        // failure the saved text is printed.
        QVERIFY2(saved.contains("<qso_date:8>20220102 " + timeOn + " <mode:3>FT8"), saved.constData());
        QVERIFY(saved.contains("<QSO_DATE_OFF:8>20220102 " + timeOff + " <EOR>"));
        QVERIFY(saved.contains("<time_on:4>0701"));
        QVERIFY(saved.contains("<TIME_OFF:4>0702"));
        // The header is read past as any other: the same rows come back.
        SaveFixture again;
        // The reload needs the same setting, or its time cells would differ from the remembered
        // rows although the file is right.
        again.settings.setFlag(u"Log page", u"Ignore seconds", ignoreSeconds);
        QCOMPARE(again.load(log), LogBook::LoadOutcome::Loaded);
        QVERIFY(!again.book.partiallyLoaded());
        QCOMPARE(rowsOf(again.book), before);
    }

    void rewriteDropsMarkedRowsAndCountsThem()
    {
        SaveFixture fx;
        fx.book.setCurrentlogfile(fx.path("log.adi"));
        fx.addQso("K1ABC");
        fx.addQso("K2ABC");
        fx.addQso("K3ABC");
        // A D in this column marks the row as deleted: a rewrite skips it and counts it in
        // dropped.
        fx.book.table().setCell(2, coldb, u"D");
        // A half-typed entry is placed in the current QSO to show that a save, which goes through
        // the rows one by one, does not overwrite it.
        fx.book.currentqso.clear();
        fx.book.currentqso.set(QsoField::comment, u"being typed");
        const LogSaver::WriteResult r = fx.saver.writelogtofile();
        QVERIFY(r.ok);
        QCOMPARE(r.dropped, 1);
        QCOMPARE(fx.debug.labelCaption("LabelDel"), QStringLiteral("D= 1"));
        // The band cell 20 is written with its unit as 20M, hence the length 3. K2ABC, the marked
        // row, is missing.
        QCOMPARE(SaveFixture::read(fx.book.currentlogfile()),
                 kHeader + " <call:5>K1ABC <mode:3>FT8 <band:3>20M <EOR>\r\n <call:5>K3ABC <mode:3>FT8 <band:3>20M <EOR>\r\n");
        QCOMPARE(fx.book.logcount(), 3); // the table keeps the marked row
        QCOMPARE(fx.book.currentqso.get(QsoField::comment), QStringLiteral("being typed"));
    }

    void rr73FilterAndLogFilterApplyToTheFileOnly()
    {
        SaveFixture fx;
        fx.addQso("K1ABC");
        fx.book.table().setCell(1, colgrid, u"-73-");
        fx.addQso("K2ABC");
        fx.book.rr73filter = true;
        fx.saver.logFilter.accepts = [](const QsoRecord &q) { return q[QsoField::call] == "K1ABC"; };
        QVERIFY(fx.saver.writelogtofile(fx.path("f.adi")).ok);
        // The -73- marker gives no grid tag at all, and K2ABC is held back by the log filter,
        // while the table keeps both rows.
        QCOMPARE(SaveFixture::read(fx.path("f.adi")), kHeader + " <call:5>K1ABC <mode:3>FT8 <band:3>20M <EOR>\r\n");
        QCOMPARE(fx.book.logcount(), 2);
    }

    void failedWriteLeavesOldFileAndSaysSo()
    {
        SaveFixture fx;
        const QByteArray old = kHeader + " <call:5>Q7OLD <EOR>\r\n";
        fx.book.setCurrentlogfile(fx.write("log.adi", old));
        // A written row takes at least 46 bytes, so 2000 of them come to more than 90,000, far
        // beyond the limit of 4096 set below.
        for (int i = 0; i < 2000; ++i)
            fx.addQso(QStringLiteral("K%1ABC").arg(i));
        // The file size limit makes the write fail part-way, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error; the signal's default
        // action would end the whole test process.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without special rights.
        rlimit small = saved;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        const LogSaver::WriteResult r = fx.saver.writelogtofile();
        // Restored before any check, because a failing QVERIFY returns at once and would leave the
        // limit in force for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!r.ok);
        QCOMPARE(SaveFixture::read(fx.book.currentlogfile()), old);
        QVERIFY(fx.dialogs.last());
        QCOMPARE(fx.dialogs.last()->caption, QStringLiteral("TAV Log error"));
        QVERIFY(fx.dialogs.last()->message.contains("left as it was"));
        // Only the log itself may be left in the folder, with no half-written helper file beside
        // it.
        QCOMPARE(QDir(fx.dir.path()).entryList(QDir::Files), QStringList{"log.adi"});
    }

    void partlyLoadedLogIsNotWrittenOverItsFile()
    {
        SaveFixture fx;
        const QString file = fx.path("bad.adi");
        QVERIFY(QFile::copy(kLogData + "badrecord.adi", file));
        // QFile::copy takes over the permissions of its source. Making the copy writable ensures
        // that the refusal comes from the saver and not from the file system.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = SaveFixture::read(file);
        QCOMPARE(fx.load(file), LogBook::LoadOutcome::BadRecord);
        QVERIFY(fx.book.partiallyLoaded());
        // Drops the message about the bad record, so that last() below can only be one from the
        // saver.
        fx.dialogs.shown.clear();

        // A yes is ready for any question, yet the save must still be refused.
        fx.dialogs.answer(true);
        QVERIFY(!fx.saver.saveLog());
        QCOMPARE(SaveFixture::read(file), before);
        QCOMPARE(fx.dialogs.last()->caption, QStringLiteral("TAV Log error"));
        QVERIFY(fx.dialogs.last()->message.contains("partly loaded"));

        // Another name is fine.
        fx.dialogs.fileNames.enqueue(fx.path("rescued.log"));
        // The name given ends in .log, but the file appears as rescued.adi: the extension is
        // replaced.
        QVERIFY(fx.saver.saveLogAsAdi());
        QVERIFY(SaveFixture::read(fx.path("rescued.adi")).contains("<call:5>K2ABC"));
    }

    void appendCreatesFileAndIsOnDiskAtOnce()
    {
        SaveFixture fx;
        const QString file = fx.path("new.adi");
        fx.book.setCurrentlogfile(file);
        fx.book.currentqso.set(QsoField::call, u"K1ABC");
        QVERIFY(fx.book.appendqsotofile());
        // Read back while the book is still in use, so the bytes must have left its buffers by the
        // time the append returns.
        QCOMPARE(SaveFixture::read(file),
                 QByteArray("Export from TAV log v  6.37.60\r\nCreated on 2024/03/15\r\n"
                            "<adif_ver:5>3.1.4 <programid:7>TAV Log\r\n<EOH>\r\n <call:5>K1ABC <EOR>\r\n"));
        QVERIFY(fx.debug.textsOfKind(DebugKind::Always).contains(file + " created "));
        // An empty record still gives its (empty) line.
        fx.book.currentqso.clear();
        QVERIFY(fx.book.appendqsotofile());
        QVERIFY(SaveFixture::read(file).endsWith("<EOR>\r\n\r\n"));
    }

    void appendFailureIsReported()
    {
        SaveFixture fx;
        // The parent folders do not exist, so the file can't be created; the append returns false
        // and shows an error.
        fx.book.setCurrentlogfile(fx.path("no/such/folder/log.adi"));
        fx.book.currentqso.set(QsoField::call, u"K1ABC");
        QVERIFY(!fx.book.appendqsotofile());
        QCOMPARE(fx.dialogs.last()->caption, QStringLiteral("TAV Log error"));
    }

    void deletionIsAChangeToSave()
    {
        SaveFixture fx;
        const QByteArray old = kHeader + " <call:5>K1ABC <EOR>\r\n <call:5>K2ABC <EOR>\r\n";
        QCOMPARE(fx.load(fx.write("log.adi", old)), LogBook::LoadOutcome::Loaded);
        // With the session count at zero, the change flag raised below can only come from the
        // deletion and not from newly logged QSOs.
        fx.book.setSessioncount(0);
        QVERIFY(!fx.book.logchanged());
        QVERIFY(fx.book.deleterow(2));
        QVERIFY(fx.book.logchanged());
        QCOMPARE(fx.book.logcount(), 1);
        QCOMPARE(fx.book.sessioncount(), 0);
        // Deleting touches only the table; the file still holds both QSOs until a save.
        QCOMPARE(SaveFixture::read(fx.book.currentlogfile()), old);
        // One row is left after the first deletion, so row 2 no longer exists and the call returns
        // false.
        QVERIFY(!fx.book.deleterow(2));

        // The spy has to be connected before the save, as it records only signals sent from then
        // on.
        QSignalSpy editOff(&fx.saver, &LogSaver::editModeOff);
        fx.dialogs.answer(true);
        QVERIFY(fx.saver.saveChanges());
        QCOMPARE(fx.dialogs.last()->caption, QStringLiteral("TAV log v  6.37.60"));
        QCOMPARE(editOff.count(), 1);
        QVERIFY(!fx.book.logchanged());
        QCOMPARE(SaveFixture::read(fx.book.currentlogfile()), kHeader + " <call:5>K1ABC <EOR>\r\n");
    }

    void saveAsRefusesExistingFiles_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::newRow("adi") << false;
        QTest::newRow("csv") << true;
    }
    void saveAsRefusesExistingFiles()
    {
        QFETCH(bool, csv);
        SaveFixture fx;
        fx.addQso("K1ABC");
        const QByteArray keep = "keep me";
        fx.write(csv ? "taken.csv" : "taken.adi", keep);
        // The ADIF run offers taken.txt, which does not exist; it becomes taken.adi, which does.
        // The check for an existing file must therefore use the name after the extension is
        // replaced.
        fx.dialogs.fileNames.enqueue(fx.path(csv ? "taken.csv" : "taken.txt"));
        QVERIFY(!(csv ? fx.saver.saveLogAsCsv() : fx.saver.saveLogAsAdi()));
        QCOMPARE(fx.dialogs.last()->message, QStringLiteral("That file exists"));
        QCOMPARE(SaveFixture::read(fx.path(csv ? "taken.csv" : "taken.adi")), keep);

        fx.dialogs.fileNames.enqueue(fx.path(csv ? "fresh.csv" : "fresh.log"));
        QVERIFY(csv ? fx.saver.saveLogAsCsv() : fx.saver.saveLogAsAdi());
        QCOMPARE(fx.dialogs.last()->caption, QStringLiteral("Information"));
        QCOMPARE(fx.dialogs.last()->message, QStringLiteral("Log saved"));
        QVERIFY(QFileInfo::exists(fx.path(csv ? "fresh.csv" : "fresh.adi")));
    }

    void csvCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << "tnx QSO" << QByteArray("tnx QSO");
        QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
        // A cell with a comma, a quote or a line break is put in quotes, and quotes inside it are
        // doubled: say "hi" is written as "say ""hi""".
        QTest::newRow("quote") << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("line break") << "one\ntwo" << QByteArray("\"one\ntwo\"");
        QTest::newRow("non-ASCII") << "Zürich" << QByteArray("Zürich");
    }
    void csvCells()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        SaveFixture fx;
        fx.addQso("K1ABC");
        fx.book.table().setCell(1, colcomments, cell);
        QString error;
        QVERIFY(LogSaver::savegridascsv(fx.book.table(), fx.path("t.csv"), &error));
        // Splitting at line feeds also cuts a cell that holds one, so everything after the heading
        // line is joined again below. Lines end in CR LF, which is why the heading keeps its CR.
        const QList<QByteArray> lines = SaveFixture::read(fx.path("t.csv")).split('\n');
        QVERIFY(lines.first().startsWith("Date,Time,Call,Band,Rx,Tx,Mode,Power,Grid,Name,QTH,Comments,"));
        QVERIFY(lines.first().endsWith("Date off,Time off,DB\r"));
        const QByteArray row = lines.mid(1).join('\n');
        QVERIFY2(row.startsWith(",,K1ABC,20,,,FT8,,,,," + written + ",,,"), row.constData());
        // 28 columns need 27 separators; commas inside the cell come on top, so a,b gives 28.
        QCOMPARE(row.count(','), 27 + written.count(','));
    }
};

TAV_TEST(TestLogSaver)
#include "TestLogSaver.moc"
