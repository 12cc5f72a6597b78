/*
 * Logs QSOs whose record depends on the operator's own station data: the activation reference, and
 * a station call that is still the placeholder. The first test wires logger, session and saver by
 * hand over a LogFixture. The second runs a whole engine, takes the way of logging as a function
 * from its data row, and scripts the answer to the call prompt. QSOs from datagrams are parked and
 * finished later from the event loop, so that test waits before it checks the results.
 */
#include "EngineFixture.h"
#include "LogFixture.h"
#include "StationDatagrams.h"
#include "TestRegistry.h"
#include "logbook/LogSaver.h"
#include "logging/QsoLogger.h"
#include "mainwindow/ProgramSession.h"

#include <QTest>
#include <functional>

namespace {
// A sibling may still carry the placeholders of a station not yet set up.
const QByteArray kQso = "<call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 <qso_date:8>20240315 <time_on:6>090500 "
                        "<band:3>20m <station_callsign:8>CALLSIGN <my_gridsquare:4>GRID <eor>";
// Also the expected content of the log file when no QSO may be written.
const QByteArray kHeader = "Export\r\n<EOH>\r\n";

using LogAQso = std::function<void(EngineFixture &)>;
} // namespace
// Lets a test data column carry the function type. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(LogAQso)

class TestQsoLogger : public QObject
{
    Q_OBJECT
private slots:
    void qsoLoggedWhileActivatingCarriesOwnSig()
    {
        LogFixture fx;
        ProgramSession session(fx.settings, fx.book, fx.dialogs, fx.clock);
        QsoLogger logger(fx.book, fx.settings, session, fx.dialogs, fx.debug);
        LogSaver saver(fx.book, fx.settings, fx.dialogs, fx.debug);
        fx.book.setCurrentlogfile(fx.path("log.adi"));
        fx.settings.setFlag(u"SIG activation", u"Active", true);
        fx.book.currentqso.set(QsoField::call, u"K1ABC");
        QVERIFY(logger.LogFT8QSO(true));
        QVERIFY(LogFixture::read(fx.path("log.adi")).contains(" <MY_SIG:4>WWFF <MY_SIG_INFO:9>VKFF-9999 <EOR>"));
        // The table row keeps them too, so a later save without the switch loses nothing.
        fx.settings.setFlag(u"SIG activation", u"Active", false);
        QVERIFY(saver.writelogtofile(fx.path("later.adi")).ok);
        QVERIFY(LogFixture::read(fx.path("later.adi")).contains("<MY_SIG:4>WWFF <MY_SIG_INFO:9>VKFF-9999 <EOR>"));
    }

    // While the station call is still "CALLSIGN", every way of logging asks
    // for it first; a QSO that arrives in a datagram waits for the answer
    // until the datagram is handled. Without an answer nothing is logged.
    void aQsoWaitsForTheStationCall_data()
    {
        QTest::addColumn<LogAQso>("logAQso");
        QTest::addColumn<bool>("inDatagram");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("answer");
        // The one way without a datagram: the panel's fields are filled and logged directly, so
        // the QSO need not be parked first.
        const LogAQso byHand = [](EngineFixture &f) {
            EntryPanel &e = f.engine.link.entry;
            e.call = "K1ABC";
            e.band = "20";
            e.mode = "SSB";
            e.power = "100";
            e.grid = "FN42";
            f.engine.link.logEntry();
        };
        const LogAQso linkQso = [](EngineFixture &f) {
            f.engine.station.processudpdatagram(
                "TAVLink,TAVlog,8,2024/03/15,0905,K1ABC,20,SSB,100,59,57,FN42,nice,Joe");
        };
        // This way depends on the "Auto TAV Link log" switch, which the test turns on for all
        // rows.
        const LogAQso linkLogCommand = [](EngineFixture &f) {
            f.engine.station.processudpdatagram("TAVLink,<command:3>log <parameters:2>99 " + kQso);
        };
        const LogAQso stationProgram = [](EngineFixture &f) {
            f.engine.station.processudpdatagram(datagrams::loggedAdif(datagrams::kRig1, QString::fromUtf8(kQso)));
        };
        const struct
        {
            const char *name;
            LogAQso logAQso;
            bool inDatagram;
        } ways[] = {{"by hand", byHand, false},
                    {"link QSO", linkQso, true},
                    {"link log command", linkLogCommand, true},
                    {"station program", stationProgram, true}};
        // Four ways with three answers each give 12 rows.
        for (const auto &way : ways) {
            QTest::addRow("%s, call given", way.name) << way.logAQso << way.inDatagram << true << "q7new";
            // OK with an empty text counts as no answer, the same as a cancel.
            QTest::addRow("%s, empty answer", way.name) << way.logAQso << way.inDatagram << true << "";
            // The text is filled in although the prompt is cancelled, to show that the cancel
            // decides and not the text.
            QTest::addRow("%s, cancelled", way.name) << way.logAQso << way.inDatagram << false << "q7new";
        }
    }
    void aQsoWaitsForTheStationCall()
    {
        QFETCH(LogAQso, logAQso);
        QFETCH(bool, inDatagram);
        QFETCH(bool, ok);
        QFETCH(QString, answer);
        EngineFixture f;
        f.engine.log.table().setlogcolumns();
        f.engine.settings.setFlag(u"Logbook", u"Auto TAV Link log", true);
        const QString log = f.write("Logs/log.adi", kHeader);
        f.engine.log.setCurrentlogfile(log);
        QCOMPARE(f.engine.settings.text(u"Station", u"Mycall"), QStringLiteral("CALLSIGN"));
        QCOMPARE(f.engine.settings.text(u"Station", u"Mygrid"), QStringLiteral("GRID"));
        // Scripted before the QSO is logged, since by hand the prompt may come up inside the
        // logging call itself.
        f.dialogs.answer(ok, answer);

        // Searches all dialogs shown so far, as the error message that follows a refused prompt
        // would hide it from a look at the last one.
        const auto asked = [&f] {
            for (const ScriptedDialogs::Shown &s : f.dialogs.shown)
                if (s.kind == "prompt" && s.caption == "Enter callsign")
                    return true;
            return false;
        };
        logAQso(f);
        if (inDatagram) {
            // Never a question inside the handling of a datagram.
            QVERIFY(!asked());
            QCOMPARE(f.engine.log.logcount(), 0);
            QCOMPARE(f.engine.logger.waitingQsos(), 1);
        }
        // Runs the event loop until the prompt has appeared.
        QTRY_VERIFY(asked());
        // The count returns to 0 whether the QSO was logged or dropped. The file is read after
        // this, so that a late write is not missed.
        QTRY_COMPARE(f.engine.logger.waitingQsos(), 0);

        const QByteArray file = f.read(log);
        if (ok && !answer.isEmpty()) {
            // The answer "q7new" is stored in capitals.
            QCOMPARE(f.engine.settings.text(u"Station", u"Mycall"), QStringLiteral("Q7NEW"));
            QCOMPARE(f.engine.log.logcount(), 1);
            QVERIFY2(file.contains("<call:5>K1ABC") && file.contains("<station_callsign:5>Q7NEW"), file.constData());
            // The record brought both placeholders along: the call is replaced, and the grid is
            // left out because "Mygrid" is still unset. The search is case-sensitive, so a
            // lower-case gridsquare tag does not match "GRID".
            QVERIFY2(!file.contains("CALLSIGN") && !file.contains("GRID"), file.constData());
        } else {
            QCOMPARE(f.engine.settings.text(u"Station", u"Mycall"), QStringLiteral("CALLSIGN"));
            QCOMPARE(f.engine.log.logcount(), 0);
            QCOMPARE(file, kHeader);
            QCOMPARE(f.dialogs.last()->caption, QStringLiteral("TAV Log error"));
            QVERIFY2(f.dialogs.last()->message.startsWith("Call not entered"), qPrintable(f.dialogs.last()->message));
            // The debug text names the lost QSO, so the operator can find out which contact is
            // missing from the log.
            QVERIFY(f.engine.debug.textsOfKind(DebugKind::Always)
                        .contains("QSO with K1ABC not logged: no station call entered"));
        }
    }
};
TAV_TEST(TestQsoLogger)
#include "TestQsoLogger.moc"
