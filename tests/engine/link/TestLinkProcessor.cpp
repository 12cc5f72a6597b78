/*
 * Feeds text messages of the sibling programs to the link processor and checks what comes back:
 * replies on the outbox, status boxes, settings, signals, dialogs and logged QSOs. A message is a
 * comma-separated line of sender, addressee, kind and the kind's own fields. The tests that send
 * messages build a fresh Fixture, set the options they need, call PRocessmessage and then read the
 * recorded texts or the engine's state. The expected values lean on the two QSOs and the entry
 * fields that the Fixture sets up. The import of a link log file is tested apart, on a bare table.
 */
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "core/RowCodec.h"
#include "link/LinkLogImport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Two messages are equal when both port and text match.
struct Sent
{
    QString port;
    QString text;
    bool operator==(const Sent &) const = default;
};

// Keeps messages in the order they were sent, so tests can check the order of replies as well as
// their text, and no network is touched.
class RecordingOutbox : public LinkOutbox
{
public:
    QList<Sent> sent;
    void SendUDPMessage(const QString &port, const QString &text) override { sent.append({port, text}); }
};

// The link processor over an engine whose log holds two QSOs, with every
// message recorded instead of sent.
struct Fixture : EngineFixture
{
    // Members are built in the order they are declared, so the outbox must stand above the link
    // processor that is given it.
    RecordingOutbox outbox;
    LinkProcessor link{{engine.settings, engine.log, engine.searchResults, engine.logger, engine.debug, dialogs,
                        outbox, engine.linkStatus, clock}};

    Fixture()
    {
        engine.settings.setFlag(u"Station", u"Debug", true);
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("Q7ABC"));
        // The columns and the log file are set before the first QSO is added.
        engine.log.table().setlogcolumns();
        engine.log.setCurrentlogfile(dir.filePath("log.adi"));
        // Row 1: our QSL is sent but none received, and it has a SIG reference. Row 2 is the
        // reverse, received but not sent, without a reference. The lookup and SIG tests depend on
        // these differences.
        addQso("K1ABC", "N", "Y", "WWFF", "KFF-0001");
        addQso("DL2XY", "Y", "N", "", "");
        // These three values come back in the report as "20,FT8,50".
        link.entry.band = "20";
        link.entry.mode = "FT8";
        link.entry.power = "50";
    }
    void addQso(const char *call, const char *qslR, const char *qslS, const char *sig, const char *sigInfo)
    {
        add({{QsoField::call, call},
             {QsoField::qsl_rcvd, qslR},
             {QsoField::qsl_sent, qslS},
             {QsoField::sig, sig},
             {QsoField::sig_info, sigInfo}});
        // Empties the working QSO, so that the message under test does not start with fields of a
        // QSO added here.
        engine.log.currentqso.clear();
    }
    // Joins port and text, for example "7373 TAVLink,0,ON", so one string list checks both.
    QStringList texts() const
    {
        QStringList t;
        for (const Sent &s : outbox.sent)
            t << s.port + ' ' + s.text;
        return t;
    }
};
} // namespace

class TestLinkProcessor : public QObject
{
    Q_OBJECT
private slots:
    void helloGetsTheReplyThenTheReport_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("expected");
        // Kind 3 with the band, mode and power of link.entry. It goes to the TAVLink port
        // whichever program said hello.
        const QString report = "7373 TAVLink,3,20,FT8,50,2";
        // The addressee is matched without regard to case, unlike the contest program's sender
        // name further down.
        QTest::newRow("link, addressee in lower case")
            << "TAVLink,tavlog,0,HELLO" << QStringList{"7373 TAVLink,0,ON", report};
        QTest::newRow("cluster") << "VOZErurove,TAVlog,0,HELLO" << QStringList{"8673 VOZErurove,0,ON", report};
        QTest::newRow("editor") << "TAVEditor,TAVlog,0,HELLO" << QStringList{"8686 TAVEditor,0,ON", report};
        QTest::newRow("radio") << "TAVRadio,TAVlog,0,HELLO" << QStringList{"8888 TAVRadio,0,ON", report};
        QTest::newRow("contest, exact case") << "TAVcontest,TAVlog,0,HELLO"
                                             << QStringList{"1946 TAVcontest,0,ON", report};
        // The capital C is enough to lose the reply, while the report is still sent.
        QTest::newRow("TAVContest gets no reply") << "TAVContest,TAVlog,0,HELLO" << QStringList{report};
        QTest::newRow("line end of the sibling") << "TAVLink,TAVlog,0,HELLO\r\n"
                                                 << QStringList{"7373 TAVLink,0,ON", report};
        // Messages for another program must cause no traffic at all.
        QTest::newRow("addressed to the radio: debug only") << "TAVLink,TAVRadio,0,HELLO" << QStringList{};
        QTest::newRow("no comma") << "HELLO" << QStringList{};
        QTest::newRow("queue count") << "TAVLink,TAVlog,2,Q" << QStringList{"7373 TAVLink,2,Q,2"};
        QTest::newRow("kind 7 does nothing") << "TAVLink,TAVlog,7,A,b" << QStringList{};
        // The third field is a command and not a kind number, and nothing may be sent for it.
        QTest::newRow("log command is not ours") << "TAVLink,TAVlog,<command:3>log <call:3>K1A" << QStringList{};
    }
    void helloGetsTheReplyThenTheReport()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, expected);
        Fixture f;
        f.link.PRocessmessage(message);
        // Compares the whole list, so an extra message or a wrong order fails too.
        QCOMPARE(f.texts(), expected);
    }

    void radioReplyFollowsBeaconLogging()
    {
        Fixture f;
        // With beacon logging on, the radio program is told AUTOLOG in place of ON; the report
        // that follows is not looked at here.
        f.engine.settings.setFlag(u"Auto log", u"beacons", true);
        f.link.PRocessmessage("TAVRadio,TAVlog,0,HELLO");
        QCOMPARE(f.texts().first(), "8888 TAVRadio,0,AUTOLOG");
    }

    void statusTextsColourTheBoxes_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("colour");
        // The same word CON gives status 3 for the cluster but 1 for the link, so the status
        // depends on the box as well as on the text.
        QTest::newRow("cluster CON aqua") << "VOZErurove,TAVlog,0,CON" << int(LinkStatus::Cluster) << 3 << QColor(Qt::cyan);
        QTest::newRow("cluster DIS fuchsia") << "VOZErurove,TAVlog,0,DIS" << int(LinkStatus::Cluster) << 4
                                             << QColor(Qt::magenta);
        QTest::newRow("link CON yellow") << "TAVLink,TAVlog,0,CON" << int(LinkStatus::Link) << 1 << QColor(Qt::yellow);
        QTest::newRow("radio OFF red") << "TAVRadio,TAVlog,0,OFF" << int(LinkStatus::Radio) << 0 << QColor(Qt::red);
        QTest::newRow("link HELLO lime") << "TAVLink,TAVlog,0,HELLO" << int(LinkStatus::Link) << 2
                                         << QColor(0, 255, 0);
    }
    void statusTextsColourTheBoxes()
    {
        QFETCH(QString, message);
        // The box is carried as a plain int in the data table and cast back to its enum below.
        QFETCH(int, box);
        QFETCH(int, status);
        QFETCH(QColor, colour);
        Fixture f;
        f.link.PRocessmessage(message);
        QCOMPARE(f.engine.linkStatus.status(LinkStatus::Box(box)), status);
        QCOMPARE(f.engine.linkStatus.colour(LinkStatus::Box(box)), colour);
        // The report is looked for at the end because HELLO puts a reply in front of it.
        QCOMPARE(f.texts().last(), "7373 TAVLink,3,20,FT8,50,2");
    }

    void autoCheckFlagsChangeSilently()
    {
        Fixture f;
        // Starts from off, so that the check after the first message proves a change.
        f.engine.settings.setFlag(u"Logbook", u"Auto check link", false);
        QSignalSpy changed(&f.link, &LinkProcessor::autoCheckChanged);
        // The value comes first, 1 for on and 0 for off, and a letter follows it.
        f.link.PRocessmessage("TAVLink,TAVlog,3,1,Z");
        QVERIFY(f.engine.settings.flag(u"Logbook", u"Auto check link"));
        f.link.PRocessmessage("TAVLink,TAVlog,3,0,A");
        QVERIFY(!f.engine.settings.flag(u"Logbook", u"Auto check cluster"));
        // One signal for each of the two messages, and nothing on the outbox.
        QCOMPARE(changed.count(), 2);
        QVERIFY(f.outbox.sent.isEmpty());
    }

    void callLookupReportsWhatTheLogKnows_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // The answer letter is S when our QSL was sent, Q when one was received and N when the
        // call is not in the log.
        QTest::newRow("QSL sent") << "TAVLink,TAVlog,1,O,K1ABC" << "7373 TAVLink,1,S,K1ABC";
        // The lookup ignores case, since the log holds DL2XY, but the reply repeats the call as it
        // was written.
        QTest::newRow("QSLed") << "TAVLink,TAVlog,1,O,dl2xy" << "7373 TAVLink,1,Q,dl2xy";
        QTest::newRow("new one") << "TAVLink,TAVlog,1,O,W1NEW" << "7373 TAVLink,1,N,W1NEW";
        QTest::newRow("S with by program") << "TAVLink,TAVlog,1,S,W1NEW" << "7373 TAVLink,1,N,W1NEW";
        // The spaces around the call are dropped before the lookup and are missing from the reply.
        QTest::newRow("T with an auto check") << "TAVLink,TAVlog,1,T, W1NEW " << "7373 TAVLink,1,N,W1NEW";
    }
    void callLookupReportsWhatTheLogKnows()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        Fixture f;
        // A leftover from an earlier search, which the lookup must clear; otherwise an old grid
        // would stay beside the new call.
        f.link.search.grid = "FN42";
        f.link.PRocessmessage(message);
        QCOMPARE(f.texts(), QStringList{expected});
        QVERIFY(f.link.search.grid.isEmpty());
    }

    void sigCheckFindsTheReference()
    {
        Fixture f;
        QSignalSpy sound(&f.link, &LinkProcessor::soundRequested);
        // The last field is split at the space into the SIG "WWFF" and its reference "KFF-0001",
        // which row 1 of the log holds.
        f.link.PRocessmessage("VOZErurove,TAVlog,4,W,K1ABC,20,WWFF KFF-0001");
        QCOMPARE(f.link.entry.call, "K1ABC");
        QCOMPARE(f.link.entry.comments, "WWFF KFF-0001");
        QVERIFY(f.engine.debug.textsOfKind(DebugKind::SigCheck).contains(" \"WWFF\",\"KFF-0001\": SIG in log"));
        QCOMPARE(f.engine.searchResults.cell(1, logcols::colcall), "K1ABC");
        // The same SIG with a reference that is not in the log, so both parts must match for a
        // find.
        f.link.PRocessmessage("VOZErurove,TAVlog,1,C, WWFF KFF-0002");
        QVERIFY(f.engine.debug.textsOfKind(DebugKind::SigCheck).contains(" \"WWFF\",\"KFF-0002\": New SIG"));
        // Two checks were made but one sound was asked for.
        QCOMPARE(sound.count(), 1);
    }

    void qsoIsRefusedWithoutLinkLogging()
    {
        Fixture f;
        // The fields after the kind are date, time, call, band, mode, power, received and sent
        // report, grid, comment and name.
        f.link.PRocessmessage("TAVLink,TAVlog,8,2024/03/15,1830,K1ABC,20,SSB,100,59,57,FN42,nice,Joe");
        // The sender is told of the refusal, the user sees a dialog and the log keeps its two
        // QSOs.
        QCOMPARE(f.texts(), QStringList{"7373 TAVLink,4,X,73"});
        QCOMPARE(f.dialogs.last()->message, "TAVLink logging not enabled");
        QCOMPARE(f.engine.log.logcount(), 2);
    }

    void qsoKeepsTheTimeItCarries_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("band");
        QTest::newRow("slashes") << "2024/03/15" << "20";
        QTest::newRow("ADIF digits, band in metres") << "20240315" << "20m";
        QTest::newRow("dashes, band in capital metres") << "2024-03-15" << "20M";
    }
    void qsoKeepsTheTimeItCarries()
    {
        QFETCH(QString, date);
        QFETCH(QString, band);
        Fixture f;
        f.engine.settings.setFlag(u"Logbook", u"Auto TAV Link log", true);
        f.engine.settings.setFlag(u"Settings", u"Auto DX alert", false);
        // Set far from the date and time in the message, so a QSO stamped from the clock would
        // fail the checks below.
        f.clock.set(QDateTime(QDate(2025, 1, 2), QTime(7, 7), Qt::UTC));
        // The word after "qth" in the comment goes to the QTH field and the rest, "nice", stays as
        // the comment.
        f.link.PRocessmessage("TAVLink,TAVlog,8," + date + ",1830,k1abc," + band + ",SSB,100,59,57,FN42,qth Boston nice,Joe");
        QCOMPARE(f.engine.log.logcount(), 3);
        QsoRecord q;
        // Rows count from 1, so the new QSO behind the Fixture's two is row 3.
        getqsofromrow(f.engine.log.table(), 3, q, f.engine.log.modelist);
        QCOMPARE(q.get(QsoField::qso_date), "2024/03/15");
        QCOMPARE(q.get(QsoField::time_on), "1830");
        QCOMPARE(q.get(QsoField::call), "K1ABC");
        QCOMPARE(q.get(QsoField::band), "20"); // never "20m" written as "20mM"
        QCOMPARE(q.get(QsoField::rst_rcvd), "59");
        QCOMPARE(q.get(QsoField::rst_sent), "57");
        QCOMPARE(q.get(QsoField::qth), "Boston");
        QCOMPARE(q.get(QsoField::comment), "nice");
        QCOMPARE(q.get(QsoField::name), "Joe");
    }

    void manualAlertKeepsTheFrequencyOfTheLoggedQso()
    {
        Fixture f;
        f.engine.settings.setFlag(u"Logbook", u"Auto TAV Link log", true);
        f.engine.settings.setText(u"Station", u"Mygrid", "JO62");
        f.link.PRocessmessage("TAVLink,TAVlog,8,2024/03/15,1830,K1ABC,20,SSB,100,59,57,FN42,FREQ 14.2 tnx,Joe");
        // "FREQ 14.2" in the comment is in megahertz and the alert is in kilohertz: 14.2 becomes
        // 14200. The grids are our own and then the other station's, and 57 is the report we sent.
        QCOMPARE(f.texts(), QStringList{"8673 VOZErurove,6,K1ABC,14200,SSB: JO62 <-=-> FN42,57"});
        QCOMPARE(f.engine.log.table().cell(3, logcols::colfreq), "14.2");
    }

    void beaconIsLoggedInMegahertz()
    {
        Fixture f;
        f.engine.settings.setFlag(u"Auto log", u"beacons", true);
        f.engine.settings.setFlag(u"Settings", u"Auto DX alert", false);
        // The beacon's frequency arrives in kilohertz, 28260, and is logged as 28.26; the comment
        // keeps the kilohertz figure.
        f.link.PRocessmessage("TAVRadio,TAVlog,9,VK6RBP,10,28260,OF87,559,CW");
        QCOMPARE(f.engine.log.logcount(), 3);
        const LogTable &t = f.engine.log.table();
        QCOMPARE(t.cell(3, logcols::colfreq), "28.26");
        QCOMPARE(t.cell(3, logcols::colcomments), "Beacon on 28260 kHz");
        // The power is unknown for a beacon, so the "50" of the entry fields must not be copied
        // into the row.
        QCOMPARE(t.cell(3, logcols::colpower), "-");
        // The message carries no date, so this one is taken from the fixture's clock.
        QCOMPARE(t.cell(3, logcols::coldate), "2024/03/15");
        // The beacon's frequency must not stay in the working QSO, where it could end up in the
        // next one.
        QVERIFY(f.engine.log.currentqso[QsoField::freq].empty());
        // The last dialog is asked for only when there is one, to give its text in the failure
        // message.
        QVERIFY2(f.dialogs.shown.isEmpty(), f.dialogs.shown.isEmpty() ? "" : qPrintable(f.dialogs.last()->message));
    }

    void contestSwitchReloadsTheLog()
    {
        Fixture f;
        QSignalSpy label(&f.link, &LinkProcessor::logLabelChanged);
        f.link.PRocessmessage("TAVContest,TAVlog,Z,ON");
        QVERIFY(f.engine.settings.flag(u"Contest", u"contest mode"));
        // The contest log lies in the same folder as log.adi, which the Fixture made current.
        QCOMPARE(f.engine.log.currentlogfile(), QDir(f.dir.path()).filePath("contest.adi"));
        f.link.PRocessmessage("TAVContest,TAVlog,Z,OFF");
        QVERIFY(!f.engine.settings.flag(u"Contest", u"contest mode"));
        QCOMPARE(label.count(), 2);
        // The label changed once per switch, and leaving contest mode brings "QSO" back.
        QCOMPARE(label.last().first().toString(), "QSO");
    }

    void linkLogImport()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("link.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A heading line and two QSOs. The second has the general mode DIG and names its real mode
        // in the comments.
        file.write("Date,Time,Band,Call,Rx,Tx,Mode,Power,S,R,Comments\r\n"
                   "2024/03/15,1830,20m,K1ABC,59,57,SSB,100,-,-,nice\r\n"
                   "2024/03/16,1900,40M,DL2XY,599,599,DIG,5,Y,N,PSK63\r\n");
        // Closing writes the buffered text to disk before the importer opens the file by name.
        file.close();
        LogTable grid;
        // The result is the number of QSOs without the heading line.
        QCOMPARE(importlinklog(grid, file.fileName(), true), 2);
        QCOMPARE(grid.cell(1, logcols::colband), "20");
        // A "-" in the S and R columns means no entry and becomes an empty cell.
        QCOMPARE(grid.cell(1, logcols::colqslrx), "");
        QCOMPARE(grid.cell(1, logcols::colqsltx), "");
        // PSK63 from the comments replaces DIG and is split into the mode PSK and the submode
        // PSK63.
        QCOMPARE(grid.cell(2, logcols::colmode), "PSK");
        QCOMPARE(grid.cell(2, logcols::colsubmode), "PSK63");
        QCOMPARE(grid.cell(2, logcols::colqsltx), "Y");
        // A file that cannot be opened gives -1, which sets it apart from a file with no QSOs.
        QCOMPARE(importlinklog(grid, dir.filePath("missing.txt"), true), -1);
    }
};
TAV_TEST(TestLinkProcessor)
#include "TestLinkProcessor.moc"
