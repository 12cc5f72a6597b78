/*
 * Checks that changes held only in memory are flagged as unsaved, that the user is asked before
 * they are dropped, and that only a full save over the log's own file lifts the flag. The tests
 * are table-driven: a row carries a function that acts on a Fixture, and the test body prepares
 * the log, runs the function and checks the flag, the question and the rows. The Fixture starts
 * from a log of two QSOs just loaded from disk, so any flag seen later comes from the action
 * itself. Scripted answers and file names are queued before the action that uses them. The last
 * tests cover the naming of imported link logs and the reading of Latin-1 text.
 */
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "logging/EntryLogger.h"
#include "maintenance/ProgramLogPicker.h"
#include "support/LinkOutbox.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

namespace {
// Swallows outgoing messages, so the entry logger can run without sending anything.
class NoOutbox : public LinkOutbox
{
public:
    void SendUDPMessage(const QString &, const QString &) override {}
};

const QString kQuestion = QStringLiteral("Log changes will be lost");

// An engine whose log holds two QSOs, just loaded from its file: nothing unsaved.
struct Fixture : EngineFixture
{
    NoOutbox outbox;
    // Members are built in the order they are declared, so the outbox must stay above the logger
    // that receives it.
    EntryLogger entryLogger{engine.settings, engine.log,    engine.logger, engine.debug,
                            dialogs,         outbox,        clock};

    Fixture()
    {
        write("Logs/log.adi", "<EOH>\n"
                              "<call:5>K1ABC <band:3>20m <mode:3>FT8 <qso_date:8>20240315 <time_on:4>1830 <eor>\n"
                              "<call:5>DL2XY <band:3>40m <mode:3>FT8 <qso_date:8>20240315 <time_on:4>1900 <eor>\n");
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("Q7ABC"));
        // The file has to be written and named before LoadArray, which takes no argument and loads
        // the current log file.
        engine.log.setCurrentlogfile(path("Logs/log.adi"));
        engine.log.LoadArray();
    }
    // A link program log of one QSO, with VK5AB.
    QString writeLinkLog() const
    {
        return write("Files/link.txt", "Date,Time,Band,Call,Rx,Tx,Mode,Power,S,R,Comments\r\n"
                                       "2024/03/15,1830,20m,VK5AB,59,57,SSB,100,-,-,nice\r\n");
    }
    // Logs one complete SSB QSO through the entry logger, as a user would. Only the comment
    // varies, since its text can lead to a further change in the row.
    bool logByHand(const QString &comment = {})
    {
        EntryPanel entry;
        entry.call = "W9XYZ";
        entry.band = "20";
        entry.mode = "SSB";
        entry.power = "100";
        entry.comments = comment;
        return entryLogger.logEntry(entry, {});
    }
    // Whether the question that guards unsaved changes comes; it is answered "No".
    bool asksBeforeDropping()
    {
        // Counting the dialogs first keeps an earlier showing of the same question from being
        // taken for a new one.
        const qsizetype before = dialogs.shown.size();
        dialogs.answer(false);
        const bool mayDrop = engine.log.mayDropChanges();
        const bool asked = dialogs.shown.size() > before && dialogs.last()->message == kQuestion;
        // If no question came, the queued "No" is still waiting and would answer the next dialog,
        // so it is removed.
        if (!asked)
            dialogs.answers.clear();
        // True needs both parts: the question was shown, and the "No" made mayDropChanges refuse.
        return asked && !mayDrop;
    }
};

using Change = std::function<void(Fixture &)>;
} // namespace

// Needed to carry the function type in a test data column. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestUnsavedChanges : public QObject
{
    Q_OBJECT
private slots:
    // Whatever changes the rows in memory leaves the log flagged until a
    // save; a QSO logged afterwards never clears the flag.
    void everyChangeInMemoryIsGuarded_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("nothing") << Change([](Fixture &) {}) << false;
        // Logging alone leaves nothing unsaved, which makes the next row telling: the flag seen
        // there comes from the delete and must outlive the logging.
        QTest::newRow("a QSO logged by hand alone") << Change([](Fixture &f) { QVERIFY(f.logByHand()); }) << false;
        QTest::newRow("a delete, then a QSO logged by hand") << Change([](Fixture &f) {
            QVERIFY(f.engine.log.deleterow(1));
            QVERIFY(f.logByHand());
        }) << true;
        QTest::newRow("a delete, then a QSO from the link") << Change([](Fixture &f) {
            QVERIFY(f.engine.log.deleterow(1));
            f.engine.settings.setFlag(u"Logbook", u"Auto TAV Link log", true);
            f.engine.link.PRocessmessage("TAVLink,TAVlog,8,2024/03/16,1830,K1ABC,20,SSB,100,59,57,FN42,nice,Joe");
            // Two QSOs loaded, one deleted and one logged from the link make 2; a message that was
            // ignored would leave 1.
            QCOMPARE(f.engine.log.logcount(), 2);
        }) << true;
        // Differs from a plain QSO logged by hand: EU-005 is taken from the comment into the IOTA
        // cell of the new row, and the log is flagged.
        QTest::newRow("a value taken out of the comment") << Change([](Fixture &f) {
            QVERIFY(f.logByHand("iota EU-005"));
            QCOMPARE(f.engine.log.table().cell(f.engine.log.logcount(), logcols::coliota), QString("EU-005"));
        }) << true;
        QTest::newRow("a log appended") << Change([](Fixture &f) {
            const QString other = f.write("Logs/other.adi", "<EOH>\n<call:5>JA1AA <band:3>15m <mode:3>CW <eor>\n");
            QCOMPARE(f.engine.maintenance.appender.appendFrom(other), 1);
        }) << true;
        QTest::newRow("a QSL mark") << Change([](Fixture &f) {
            QVERIFY(f.engine.maintenance.qsl.markqslcell(1, logcols::colqslrx, "B"));
        }) << true;
        QTest::newRow("all marked as eQSL uploaded") << Change([](Fixture &f) {
            QCOMPARE(f.engine.maintenance.qsl.markAllAsEqslUploaded(), 2);
        }) << true;
        QTest::newRow("a link log imported") << Change([](Fixture &f) {
            const QString txt = f.writeLinkLog();
            QVERIFY(f.engine.linkCommands.loadLinkLogFile(txt));
        }) << true;
    }
    void everyChangeInMemoryIsGuarded()
    {
        QFETCH(Change, change);
        QFETCH(bool, unsaved);
        Fixture f;
        QVERIFY(!f.engine.log.logchanged());
        // A QVERIFY that fails inside the function returns only from that function. The failure is
        // recorded, but the checks below still run.
        change(f);
        QCOMPARE(f.engine.log.logchanged(), unsaved);
        QCOMPARE(f.asksBeforeDropping(), unsaved);
    }

    // A save that writes the whole table over the log's own file leaves
    // nothing to lose at exit; a declined or failed save, an export or a
    // filtered save leaves the question.
    void aSaveOfTheLogEndsTheQuestion_data()
    {
        QTest::addColumn<Change>("save");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("Save log") << Change([](Fixture &f) {
            f.dialogs.answer(true); // "Are you sure ?"
            QVERIFY(f.engine.saver.saveLog());
        }) << true;
        QTest::newRow("Save changes") << Change([](Fixture &f) {
            f.dialogs.answer(true);
            QVERIFY(f.engine.saver.saveChanges());
        }) << true;
        // The path is spelt differently but leads to the log's own file, so the save must count as
        // one of the log itself.
        QTest::newRow("the log's file by another path") << Change([](Fixture &f) {
            QVERIFY(f.engine.saver.writelogtofile(f.path("Logs/../Logs/log.adi")).ok);
        }) << true;
        QTest::newRow("Save log declined") << Change([](Fixture &f) {
            f.dialogs.answer(false);
            QVERIFY(!f.engine.saver.saveLog());
        }) << false;
        QTest::newRow("Save log failed") << Change([](Fixture &f) {
            // The folder Logs/gone does not exist, so the save is confirmed and then fails, and
            // the changes stay unsaved.
            f.engine.log.setCurrentlogfile(f.path("Logs/gone/log.adi"));
            f.dialogs.answer(true);
            QVERIFY(!f.engine.saver.saveLog());
        }) << false;
        // The copy is complete, as DL2XY in it shows, but the log's own file still holds the old
        // rows, so the question remains.
        QTest::newRow("Save log as (.adi)") << Change([](Fixture &f) {
            f.dialogs.fileNames.enqueue(f.path("Logs/copy.adi"));
            QVERIFY(f.engine.saver.saveLogAsAdi());
            QVERIFY(f.read(f.path("Logs/copy.adi")).contains("<call:5>DL2XY"));
        }) << false;
        QTest::newRow("Save log as (.csv)") << Change([](Fixture &f) {
            f.dialogs.fileNames.enqueue(f.path("Logs/copy.csv"));
            QVERIFY(f.engine.saver.saveLogAsCsv());
        }) << false;
        QTest::newRow("Save log with the log filter on") << Change([](Fixture &f) {
            // Only the deleted QSO would pass: the file is left without DL2XY.
            f.engine.saver.logFilter.accepts = [](const QsoRecord &q) { return q[QsoField::call] == "K1ABC"; };
            f.dialogs.answer(true);
            QVERIFY(f.engine.saver.saveLog());
            // The filter is taken off again, so the question asked afterwards can only come from
            // the flag and not from a filter still in force.
            f.engine.saver.logFilter.accepts = {};
        }) << false;
    }
    void aSaveOfTheLogEndsTheQuestion()
    {
        QFETCH(Change, save);
        QFETCH(bool, cleared);
        Fixture f;
        // Gives the save something to clear; without a change the question would not come in any
        // row.
        QVERIFY(f.engine.log.deleterow(1)); // K1ABC goes
        save(f);
        QCOMPARE(f.asksBeforeDropping(), !cleared);
        // Only these rows have rewritten the log's own file, so only here can it be expected to
        // lack the deleted QSO.
        if (cleared) {
            const QByteArray file = f.read(f.path("Logs/log.adi"));
            QVERIFY(!file.contains("K1ABC"));
            QVERIFY(file.contains("<call:5>DL2XY"));
        }
    }

    // Each command that replaces the log in memory asks first when it holds
    // unsaved changes; "No" keeps the log as it is.
    void replacingTheLogAsksFirst_data()
    {
        QTest::addColumn<Change>("replace");
        QTest::newRow("Load a log") << Change([](Fixture &f) {
            f.dialogs.fileNames.enqueue(f.path("Logs/log.adi"));
            f.engine.maintenance.loadALog();
        });
        QTest::newRow("Reload log") << Change([](Fixture &f) { f.engine.maintenance.reloadLog(); });
        QTest::newRow("link log import") << Change([](Fixture &f) {
            const QString txt = f.writeLinkLog();
            f.engine.linkCommands.loadLinkLogFile(txt);
        });
        // The message handler returns before the question is asked. QTRY_COMPARE keeps the event
        // loop running until it appears or the wait times out; the test for a null last() covers
        // the time before any dialog.
        QTest::newRow("contest switch") << Change([](Fixture &f) {
            f.engine.link.PRocessmessage("TAVContest,TAVlog,Z,ON");
            // Asked once the message is handled, never inside its handling.
            QVERIFY(!f.dialogs.last() || f.dialogs.last()->message != kQuestion);
            QTRY_COMPARE(f.dialogs.last() ? f.dialogs.last()->message : QString(), kQuestion);
        });
        // Called directly, the switch asks at once, and its false result reports that it did not
        // take place.
        QTest::newRow("contest box") << Change([](Fixture &f) { QVERIFY(!f.engine.link.switchContest(true)); });
        // The picked log is a different file, so here the check on the current file name shows
        // whether the refusal came before the switch.
        QTest::newRow("WSJT-X log picked") << Change([](Fixture &f) {
            f.dialogs.fileNames.enqueue(f.write("Logs/other.adi", "<EOH>\n<call:5>ZL2AA <eor>\n"));
            ProgramLogPicker(f.engine.settings, f.engine.log, f.dialogs).pick(ProgramChoice::WsjtX);
        });
    }
    void replacingTheLogAsksFirst()
    {
        QFETCH(Change, replace);
        Fixture f;
        // The file still holds both QSOs, so a reload that went ahead would give a count of 2
        // instead of 1.
        QVERIFY(f.engine.log.deleterow(2));
        const QString file = f.engine.log.currentlogfile();
        // Queued before the command runs; a file name needed first comes from its own queue,
        // filled by the row's function.
        f.dialogs.answer(false); // "Log changes will be lost": No
        replace(f);
        QCOMPARE(f.dialogs.last()->message, kQuestion);
        QCOMPARE(f.engine.log.logcount(), 1);
        QCOMPARE(f.engine.log.table().cell(1, logcols::colcall), QString("K1ABC"));
        QVERIFY(f.engine.log.logchanged());
        QCOMPARE(f.engine.log.currentlogfile(), file);
        QVERIFY(!f.engine.settings.flag(u"Contest", u"contest mode"));
    }

    // The imported link log is saved beside its text file, never over a log
    // that is there already; a file that cannot be read leaves the log alone.
    void linkLogImportKeepsExistingLogs()
    {
        Fixture f;
        const QString txt = f.writeLinkLog();
        const QByteArray existing = "<EOH>\n<call:5>ZL2AA <eor>\n";
        f.write("Files/link.adi", existing);
        f.write("Files/link-1.adi", existing);
        QVERIFY(f.engine.linkCommands.loadLinkLogFile(txt));
        // link.adi and link-1.adi are taken, so the number goes up to the first free name,
        // link-2.adi.
        QCOMPARE(f.engine.log.currentlogfile(), f.path("Files/link-2.adi"));
        QCOMPARE(f.read(f.path("Files/link.adi")), existing);

        QVERIFY(QDir(f.path()).mkpath("Files/folder.txt")); // there, but no file to read
        QVERIFY(!f.engine.linkCommands.loadLinkLogFile(f.path("Files/folder.txt")));
        // The failed import leaves the result of the one before it: a single QSO with VK5AB.
        QCOMPARE(f.engine.log.logcount(), 1);
        QCOMPARE(f.engine.log.table().cell(1, logcols::colcall), QString("VK5AB"));
    }

    // Appended text that is not UTF-8 is read as Latin-1, as a load reads it.
    void appendReadsLatin1AsLoadingDoes()
    {
        Fixture f;
        // The first name has é as the single Latin-1 byte e9, the second as the UTF-8 pair c3 a9.
        // Both must read as José from one file, so the encoding can't be settled once for the
        // whole text.
        const QString other = f.write("Logs/latin1.adi", "<EOH>\n<call:5>EA1AA <name:4>Jos\xe9 <band:3>20m <eor>\n"
                                                         "<call:5>EA2BB <name:4>Jos\xc3\xa9 <band:3>20m <eor>\n");
        QCOMPARE(f.engine.maintenance.appender.appendFrom(other), 2);
        // The two QSOs loaded at the start take rows 1 and 2, so the appended ones are rows 3 and
        // 4.
        QCOMPARE(f.engine.log.table().cell(3, logcols::colname), QStringLiteral("José"));
        QCOMPARE(f.engine.log.table().cell(4, logcols::colname), QStringLiteral("José"));
    }
};

TAV_TEST(TestUnsavedChanges)
#include "TestUnsavedChanges.moc"
