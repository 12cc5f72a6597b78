/*
 * Logs QSOs given as ADIF text and checks where they end up: the log table, the current log file,
 * the heard lists, the outgoing messages and the debug texts. Some tests send the text as a
 * datagram through BandFixture, so the sender counts; others call the auto logger's logadifinput
 * directly, where there is no sender. The test functions build their own fixture, so nothing
 * carries over between them but the constant record kQso, which they vary by text replacement. A
 * function ending in _data supplies the rows for the slot of the same name.
 */
#include "BandFixture.h"
#include "TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
// Tests edit this record with replace() and remove(), which do nothing when the searched text is
// absent, so a change here must be followed in those calls. It has no tx_pwr, which lets the power
// fall back to the setting. The length 4 of "José" counts characters; in UTF-8 the name takes 5
// bytes.
const QString kQso = QStringLiteral(
    "<call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 <rst_sent:3>-10 <rst_rcvd:3>-12 <qso_date:8>20240315 "
    "<time_on:6>090500 <band:3>20m <freq:9>14.075500 <name:4>José <eor>");
}

class TestAutoLogger : public QObject
{
    Q_OBJECT
private slots:
    // The current log file and the sender's own log are the same path here, so the QSO must not be
    // appended. The test never creates the file, so an append would show up as a file that exists.
    void aLoggedAdifIntoTheSendersOwnLogGoesToTheTableOnly()
    {
        BandFixture f;
        const QString logFile = f.dir.filePath("log.adi");
        f.engine.log.setCurrentlogfile(logFile);
        // The station program has written the QSO to this file itself.
        f.engine.settings.setText(u"Files", u"WSJT logfile", logFile);
        f.status();
        f.decode("CQ K1ABC FN42");
        f.loggedAdif(QStringLiteral("<adif_ver:5>3.1.0 <eoh> ") + kQso);
        QCOMPARE(f.engine.log.logcount(), 1);
        const LogTable &t = f.engine.log.table();
        // Row 0 of the table holds the column titles; the first QSO is in row 1.
        QCOMPARE(t.cell(1, logcols::colcall), QStringLiteral("K1ABC"));
        QCOMPARE(t.cell(1, logcols::colname), QStringLiteral("José"));
        QCOMPARE(t.cell(1, logcols::colpower), QStringLiteral("0.5")); // [Station] "Mypower"
        QVERIFY(!QFile::exists(logFile));
        // The band activity tables learn the QSO.
        QCOMPARE(f.engine.band.gridsHeard.cell(0, gridcols::state), QStringLiteral("-"));
        // The record says "20m", the table keeps the band without its unit.
        QCOMPARE(f.engine.band.callsHeard.cell(0, callcols::bnd), QStringLiteral("20"));
        QCOMPARE(f.engine.band.sinceQsoText(), QStringLiteral("Since last QSO: 00:00:00"));
        // The next decode of the call is worked.
        f.decode("CQ K1ABC FN42", -9, QTime(12, 1, 0));
        QCOMPARE(f.lastRowFlags(), QStringLiteral("K1ABC||20|FT8|-|-"));
    }

    // A QSO the station program logged is in the current log file afterwards:
    // appended, unless that file is the sender's own log, which already has it.
    void aStationQsoIsKeptInTheCurrentLogFile_data()
    {
        // The sender decides which of the two settings is compared with the current log. The
        // settings row that belongs to the other program must have no influence.
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("wsjtLog"); // [Files] "WSJT logfile"
        QTest::addColumn<QString>("jtdxLog"); // [Files] "JTDX logfile"
        QTest::addColumn<bool>("appended");
        // The current log is Logs/current.adi; paths are taken from the program folder.
        QTest::newRow("WSJT-X, another log") << datagrams::kRig1 << "wsjtx_log.adi" << "Logs/current.adi" << true;
        QTest::newRow("WSJT-X, its own log") << datagrams::kRig1 << "Logs/current.adi" << "jtdx_log.adi" << false;
        QTest::newRow("WSJT-X second rig, its own log")
            << datagrams::kRig2 << "Logs/current.adi" << "jtdx_log.adi" << false;
        // This cleans to Logs/current.adi, so comparing the paths as plain text would miss the
        // match and append the QSO a second time.
        QTest::newRow("WSJT-X, its own log by another path")
            << datagrams::kRig1 << "Logs/../Logs/./current.adi" << "jtdx_log.adi" << false;
        // Cleaning the path is not enough here: link.adi matches the current log only once the
        // link is followed on disk.
        QTest::newRow("WSJT-X, its own log through a link") << datagrams::kRig1 << "link.adi" << "jtdx_log.adi" << false;
        QTest::newRow("JTDX, its own log") << "JTDX" << "Logs/current.adi" << "Logs/current.adi" << false;
        // The current log is the WSJT-X log here, but the sender is JTDX, whose own log is
        // jtdx_log.adi. The QSO is therefore not in the current file yet and must be appended.
        QTest::newRow("JTDX, the WSJT-X log") << "JTDX" << "Logs/current.adi" << "jtdx_log.adi" << true;
        // Both settings name the current log, yet neither belongs to this sender, so the QSO is
        // appended.
        QTest::newRow("another program") << "MSHV" << "Logs/current.adi" << "Logs/current.adi" << true;
    }
    void aStationQsoIsKeptInTheCurrentLogFile()
    {
        QFETCH(QString, sender);
        QFETCH(QString, wsjtLog);
        QFETCH(QString, jtdxLog);
        QFETCH(bool, appended);
        BandFixture f;
        const QByteArray before = "Export\r\n<EOH>\r\n <call:5>W9XYZ <EOR>\r\n";
        const QString current = f.write("Logs/current.adi", before);
        // The link needs its target, so it is made after current.adi is written. It exists in all
        // rows, though one row uses it.
        QVERIFY(QFile::link(current, f.path("link.adi")));
        f.engine.log.setCurrentlogfile(current);
        f.engine.settings.setText(u"Files", u"WSJT logfile", wsjtLog);
        f.engine.settings.setText(u"Files", u"JTDX logfile", jtdxLog);
        f.engine.link.entry.call = QStringLiteral("DL1XX"); // being typed by hand

        f.feed(datagrams::heartbeat(sender));
        f.feed(datagrams::loggedAdif(sender, kQso));
        // The W9XYZ record already in the file is not counted, as naming the current log file does
        // not read it into the table.
        QCOMPARE(f.engine.log.logcount(), 1);
        const QByteArray after = f.read(current);
        if (appended) {
            // The old bytes must still stand unchanged at the front, and the new record must start
            // right behind them.
            QVERIFY2(after.startsWith(before) && after.mid(before.size()).startsWith(" <call:5>K1ABC <gridsquare:4>FN42"),
                     after.constData());
            QVERIFY(after.endsWith("<EOR>\r\n"));
        } else {
            QCOMPARE(after, before);
        }
        // The entry panel keeps what the operator is typing.
        QCOMPARE(f.engine.link.entry.call, QStringLiteral("DL1XX"));
    }

    // Duplicates are judged by the minute: 09:05:00 and 09:05:59 are both 0905, so the second is
    // dropped and a debug text says so.
    void theSameQsoTwiceIsLoggedOnce()
    {
        BandFixture f;
        f.loggedAdif(kQso);
        QString again = kQso;
        again.replace("<time_on:6>090500", "<time_on:6>090559"); // same minute, relayed again
        f.loggedAdif(again);
        QCOMPARE(f.engine.log.logcount(), 1);
        QVERIFY(f.engine.debug.textsOfKind(DebugKind::DuplicateQso).join('\n').contains("Duplicate QSO not logged again: K1ABC"));
        // The changed time stays in the text, so this record differs from the first in seconds and
        // band; the band alone makes it new.
        again.replace("<band:3>20m", "<band:3>40m"); // another band is another QSO
        f.loggedAdif(again);
        QCOMPARE(f.engine.log.logcount(), 2);
    }

    // [Activity] "clear on new band": a QSO logged on another band than the
    // band box's empties the calls and grids heard lists.
    void aQsoOnANewBandClearsTheHeardLists_data()
    {
        QTest::addColumn<bool>("clearOnNewBand");
        QTest::addColumn<quint64>("dialHz");
        QTest::addColumn<QString>("band");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same band") << true << quint64(14074000) << "20m" << true;
        QTest::newRow("another band") << true << quint64(14074000) << "40m" << false;
        QTest::newRow("switched off") << false << quint64(14074000) << "40m" << true;
        // 432.174 MHz lies in the 70 cm band, so "70CM" must match the band box whatever its case,
        // and the lists stay.
        QTest::newRow("70 cm in capitals") << true << quint64(432174000) << "70CM" << true;
    }
    void aQsoOnANewBandClearsTheHeardLists()
    {
        QFETCH(bool, clearOnNewBand);
        QFETCH(quint64, dialHz);
        QFETCH(QString, band);
        QFETCH(bool, kept);
        BandFixture f;
        f.engine.settings.setFlag(u"Activity", u"clear on new band", clearOnNewBand);
        // The status sets the band that the QSO is compared with. It comes before the lists are
        // filled, so a band change it causes cannot empty them.
        f.status(dialHz);
        f.engine.band.callList.insert(QStringLiteral("W9XYZ"));
        f.engine.band.gridList.insert(QStringLiteral("EN52"));
        QString qso = kQso;
        // The length is computed because it differs by row: "70CM" needs 4, and with the old 3 it
        // would be read as "70C".
        qso.replace("<band:3>20m", QStringLiteral("<band:%1>%2").arg(band.size()).arg(band));
        f.engine.autoLogger.logadifinput(qso, false);
        QCOMPARE(f.engine.log.logcount(), 1);
        // Asks for the two entries put in above, not for an empty list, so what the logged QSO
        // adds itself does not matter.
        QCOMPARE(f.engine.band.callList.contains("W9XYZ"), kept);
        QCOMPARE(f.engine.band.gridList.contains("EN52"), kept);
    }

    void commentsAndPower_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("power");
        // The comment is dropped when it is exactly this note; the next row has the same words
        // inside a longer text, which is kept. A tx_pwr in the record beats the "Mypower" setting,
        // 0.5 in the next row.
        QTest::newRow("VarAC note removed") << "<comment:14>QSO with VarAC <tx_pwr:2>50" << "" << "50";
        QTest::newRow("other comment kept") << "<comment:19>my QSO with VarAC !" << "my QSO with VarAC !" << "0.5";
    }
    void commentsAndPower()
    {
        QFETCH(QString, extra);
        QFETCH(QString, comment);
        QFETCH(QString, power);
        BandFixture f;
        // The extra fields go in front because <eor> ends the record, and fields behind it would
        // not belong to this QSO.
        f.engine.autoLogger.logadifinput(extra + u' ' + kQso, false);
        QCOMPARE(f.engine.log.table().cell(1, logcols::colcomments), comment);
        QCOMPARE(f.engine.log.table().cell(1, logcols::colpower), power);
    }

    // A missing grid does not stop the logging, but no row and no list entry may be made for an
    // empty grid.
    void aQsoWithoutGridLeavesTheTables()
    {
        BandFixture f;
        QString noGrid = kQso;
        noGrid.remove("<gridsquare:4>FN42 ");
        f.engine.autoLogger.logadifinput(noGrid, false);
        QCOMPARE(f.engine.log.logcount(), 1);
        QCOMPARE(f.engine.band.gridsHeard.rows(), 0);
        QCOMPARE(f.engine.band.gridList.count(), 0);
    }

    void theClusterHearsOfTheQso()
    {
        BandFixture f;
        f.engine.settings.setFlag(u"Logging", u"FT8 logging DX Alert", true);
        QString qso = kQso;
        // 14.074 MHz becomes 14074 kHz in the message. The report sent there is rst_sent, -10, not
        // the received -12.
        qso.replace("<freq:9>14.075500", "<freq:6>14.074");
        f.engine.autoLogger.logadifinput(qso, false);
        QCOMPARE(f.outbox.sent, QStringList{"8673|VOZErurove,6,K1ABC,14074,FT8: QF22 <-=-> FN42,-10"});
        // The frequency must not stay behind in the current QSO, where the next one could pick it
        // up.
        QVERIFY(f.engine.log.currentqso[QsoField::freq].empty());
    }

    // "abc" cannot be turned into kHz, so the announcement is left out although it is switched on.
    // The log and the grids heard still get the QSO.
    void aFrequencyThatIsNoNumberSendsNothingButLogs()
    {
        BandFixture f;
        f.engine.settings.setFlag(u"Logging", u"FT8 logging DX Alert", true);
        QString qso = kQso;
        qso.replace("<freq:9>14.075500", "<freq:3>abc");
        f.engine.autoLogger.logadifinput(qso, false);
        QCOMPARE(f.engine.log.logcount(), 1);
        QVERIFY(f.outbox.sent.isEmpty());
        QCOMPARE(f.engine.band.gridsHeard.rows(), 1);
    }

    void aSiblingsLogCommand_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Auto TAV Link log on") << true;
        QTest::newRow("Auto TAV Link log off") << false;
    }
    void aSiblingsLogCommand()
    {
        QFETCH(bool, enabled);
        BandFixture f;
        const QString logFile = f.dir.filePath("log.adi");
        f.engine.log.setCurrentlogfile(logFile);
        // Logged for good: the file append is asked for and the entry panel reset.
        QSignalSpy forGood(&f.engine.logger, &QsoLogger::resetManualEntryRequested);
        f.engine.settings.setFlag(u"Logbook", u"Auto TAV Link log", enabled);
        f.feed(("TAVLink,<command:3>log <parameters:2>99 " + kQso).toUtf8());
        QCOMPARE(f.engine.log.logcount(), enabled ? 1 : 0);
        QCOMPARE(forGood.size(), enabled ? 1 : 0);
        // The refusal is answered to the sibling and shown to the operator; when the QSO is
        // logged, this answer must not go out.
        QCOMPARE(f.outbox.sent.contains("7373|TAVLink,4,X,73"), !enabled);
        if (!enabled)
            QCOMPARE(f.dialogs.last()->message, QStringLiteral("TAVLink logging not enabled"));
    }
};

TAV_TEST(TestAutoLogger)
#include "TestAutoLogger.moc"
