/*
 * Drives the engine's main timer and session reset against a simulated clock, without waiting for
 * real time. The fixture advances the clock and calls the timer's handler by hand, so a test
 * decides exactly how many seconds pass. Results are read from the label texts, from the signals
 * and from the session statistics file in the fixture's folder.
 */
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "mainwindow/SessionStats.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
struct Fixture : EngineFixture
{
    // Starting at noon UTC on a fixed date makes the clock label and the statistics lines
    // predictable to the second.
    Fixture() : EngineFixture(QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::UTC)) {}
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            // The clock must move before the handler runs: after the first tick the label is
            // expected to read 12:00:01, not 12:00:00.
            clock.advanceMs(1000);
            engine.timer.Timer1Timer();
        }
    }
    QStringList statsLines() const
    {
        return tavtest::readText(sessionstats::fileName(dir.path())).split(u'\n', Qt::SkipEmptyParts);
    }
};
} // namespace

class TestMainTimer : public QObject
{
    Q_OBJECT
private slots:
    void uptimeText_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::newRow("one second") << 1 << "Uptime: 000:00:00:01";
        QTest::newRow("a minute") << 60 << "Uptime: 000:00:01:00";
        QTest::newRow("an hour") << 3600 << "Uptime: 000:01:00:00";
        // A day is 24 * 3600 = 86400 direct calls of the handler, so the carry into the day field
        // is reached by counting, not by a jump.
        QTest::newRow("a day") << 86400 << "Uptime: 001:00:00:00";
    }
    void uptimeText()
    {
        QFETCH(int, ticks);
        QFETCH(QString, text);
        Fixture fx;
        fx.tick(ticks);
        QCOMPARE(fx.engine.timer.uptimeLabel(), text);
    }

    void uptimeStartsAgainAfter999Days()
    {
        Fixture fx;
        // Two seconds before the limit: the first tick gives 998:23:59:59, and the second would
        // make day 999 but starts again from zero.
        fx.engine.timer.setUptime(998, 23, 59, 58);
        fx.tick(1);
        QCOMPARE(fx.engine.timer.uptimeLabel(), QString("Uptime: 998:23:59:59"));
        fx.tick(1);
        QCOMPARE(fx.engine.timer.uptimedays(), 0);
        // The label has three forms of zero or near zero: the short one at the wrap, the full one
        // again a tick later, and the one after resetUptime() with a dot before the last pair.
        QCOMPARE(fx.engine.timer.uptimeLabel(), QString("Uptime: 00:00:00"));
        fx.tick(1);
        QCOMPARE(fx.engine.timer.uptimeLabel(), QString("Uptime: 000:00:00:01"));
        fx.engine.timer.resetUptime();
        QCOMPARE(fx.engine.timer.uptimeLabel(), QString("Uptime: 000:00:00.00"));
    }

    void clockAndCallsHeardClearing()
    {
        Fixture fx;
        fx.engine.settings.setInteger(u"Log page", u"Max delay reset calls heard", 3);
        QSignalSpy clears(&fx.engine.timer, &MainTimer::clearCallAndGridLists);
        fx.tick(1);
        QCOMPARE(fx.engine.timer.utcLabel(), QString("UTC:12:00:01"));
        QCOMPARE(fx.engine.timer.resetDelayLabel(), QString(" 00 "));
        // Together with the first tick this makes four, which with a limit of 3 gives exactly one
        // clearing.
        fx.tick(3);
        QCOMPARE(clears.count(), 1);
        fx.engine.settings.setFlag(u"Log page", u"Reset calls heard list", false);
        // Ten ticks are well past the limit of 3, so an unchanged count shows that the flag stops
        // the clearing.
        fx.tick(10);
        QCOMPARE(clears.count(), 1);
        QCOMPARE(fx.engine.timer.resetDelayLabel(), QString("N/A"));
    }

    void failedTickStopsTheTimer()
    {
        Fixture fx;
        QSignalSpy failed(&fx.engine.timer, &MainTimer::failed);
        fx.engine.timer.start();
        fx.engine.timer.failNextTick = true;
        // Called directly, with no event loop running in between, so it is this one tick that must
        // stop the started timer and emit the signal once.
        fx.engine.timer.Timer1Timer();
        QVERIFY(!fx.engine.timer.isActive());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(1).toString(), QString("Fatal timing loop error"));
    }

    void sessionReset()
    {
        Fixture fx;
        fx.engine.log.setSessioncount(7);
        fx.engine.session.Resetsessioncount(false, false); // "Autoclear session" unchecked: nothing
        QCOMPARE(fx.engine.log.sessioncount(), 7);
        QVERIFY(fx.statsLines().isEmpty());
        fx.engine.session.Resetsessioncount(true, false);
        QCOMPARE(fx.engine.log.sessioncount(), 0);
        const QStringList lines = fx.statsLines();
        // The first write to the file puts a "created" line before the entry. The entry carries
        // the 7 QSOs counted before the reset, although the live count is already 0.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QString("2024-03-01, created"));
        QCOMPARE(lines[1], QString("2024-03-01, UTC:12:00:00, Qsos: 0, Grids: 0, Prefixes: 0, Session Qsos: 7"));
    }

    void noStatisticsWhenSwitchedOff()
    {
        Fixture fx;
        fx.engine.settings.setFlag(u"Controls", u"Save Session Stats", false);
        // Both a forced reset and the shutdown are tried, and with the flag off neither may even
        // create the file.
        fx.engine.session.Resetsessioncount(true, true);
        fx.engine.shutdown();
        QVERIFY(!QFile::exists(sessionstats::fileName(fx.dir.path())));
    }
};
TAV_TEST(TestMainTimer)
#include "TestMainTimer.moc"
