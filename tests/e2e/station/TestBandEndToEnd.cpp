/*
 * Runs the real program against one simulated station: a log with a single 20 m FT8 QSO is put in
 * place, the simulator sends a status, two CQ decodes and a logged QSO, and the program is stopped
 * so that it writes its dump. The final checks read that dump and the log file, so the order
 * start, simulate, wait until all is read, stop must be kept.
 */
#include "AppProcess.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QTest>

// The real program hears a band from the simulator and logs its QSO.
class TestBandEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void aBandComesAliveAndItsQsoIsLogged()
    {
        AppProcess app;
        app.write("Logs/wsjtx_log.adi", "<eoh>\n<call:5>W9XYZ <band:3>20m <mode:3>FT8 <gridsquare:4>EN61 "
                                        "<qso_date:8>20240101 <time_on:4>1200 <eor>\n");
        // Both logfile keys name the same file, which is what keeps the new QSO out of it in the
        // last check.
        app.writeSettings("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/wsjtx_log.adi\n"
                          "WSJT logfile=Logs/wsjtx_log.adi\n");
        QVERIFY2(app.start(), app.why());

        const QString script = app.write("band.txt",
                                         "status 14074000|FT8|||Q7ABC|QF22\n"
                                         "decode 12:00:00|-10|0.1|1200|~|CQ W9XYZ EN61\n"
                                         "decode 12:00:00|-15|0.1|900|~|CQ K1ABC FN42\n"
                                         "adif-latin1 <call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 "
                                         "<qso_date:8>20240315 <time_on:6>120100 <band:3>20m <name:4>Jose <eor>\n");
        QProcess sim;
        sim.start(QStringLiteral(TAV_BIN_DIR "/tools/tavsim"), {"--port", QString::number(app.port()), script});
        QVERIFY(sim.waitForFinished(AppProcess::kWaitMs));
        QCOMPARE(sim.exitCode(), 0);
        // The simulator's exit only shows that the datagrams were sent; stopping before they are
        // read could lose the QSO.
        QVERIFY(app.waitUntilAllRead());
        QVERIFY2(app.stop(), app.why());

        // The dump that the program writes at its end.
        const QStringList lines = tavtest::readText(app.dumpFile()).split('\n');
        QVERIFY(lines.contains("logcount=2"));
        QVERIFY(lines.contains("log=K1ABC"));
        // Worked on 20 FT8 / never worked (From|Grid|C|Band|Mode|G|PX).
        const auto flagsOf = [&lines](const QString &call) {
            for (const QString &l : lines)
                if (l.startsWith("activity=")) {
                    // mid(9) drops the nine characters of "activity="; value() gives an empty
                    // string for a short row.
                    const QStringList c = l.mid(9).split('|');
                    if (c.value(5) == call)
                        return QStringList(c.mid(5, 7)).join('|');
                }
            return QString();
        };
        QCOMPARE(flagsOf("W9XYZ"), QStringLiteral("W9XYZ|EN61||20|FT8|-|-"));
        // The row keeps its marks of a new call although the QSO was logged after the decode.
        QCOMPARE(flagsOf("K1ABC"), QStringLiteral("K1ABC|FN42|N|B|M|G|P"));
        // The QSO went to the table only: the file is the station program's own log, which has it.
        QVERIFY(!tavtest::readFile(app.path("Logs/wsjtx_log.adi")).contains("K1ABC"));
    }
};

TAV_TEST(TestBandEndToEnd)
#include "TestBandEndToEnd.moc"
