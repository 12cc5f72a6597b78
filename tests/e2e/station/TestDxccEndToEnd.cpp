#include "AppProcess.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

// The real program judges the senders' DXCC entities against its log: a new
// one is marked and sounds its cue; once logged, the entity is worked.
class TestDxccEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void aNewEntityIsMarkedUntilItIsLogged()
    {
        AppProcess app;
        // The test's country file in the program folder, dated 2099: newer than any packaged one.
        app.write("cty.dat", tavtest::readFile(QStringLiteral(TAV_TEST_DATA "/dxcc/cty.dat")));
        const QString shipped = QStringLiteral(TAV_BIN_DIR "/src/app/Sounds");
        for (const QString &name : QDir(shipped).entryList(QDir::Files))
            app.write("Sounds/" + name, tavtest::readFile(shipped + u'/' + name));
        app.write("Logs/wsjtx_log.adi", "<eoh>\n<call:5>W9XYZ <band:3>20m <mode:3>FT8 <gridsquare:4>EN61 "
                                        "<qso_date:8>20240101 <time_on:4>1200 <eor>\n");
        app.writeSettings("[Station]\nMycall=Q7ABC\nMygrid=FN42\n[Files]\nCurrent logfile=Logs/wsjtx_log.adi\n"
                          "[Sounds]\n Active=1\n[UDP]\nNew DXCC alert=1\n");
        // No sound card: the cue is handed to the output, which then fails.
        app.environment().insert("TAVLOG_NO_AUDIO", "1");
        QVERIFY2(app.start(), app.why());

        const QString script = app.write("band.txt",
                                         "status 14074000|FT8|||Q7ABC|FN42\n"
                                         "decode 12:00:00|-10|0.1|1200|~|CQ K1ABC FN42\n"
                                         "decode 12:00:00|-12|0.1|900|~|CQ F5ABC JN18\n"
                                         "adif <call:5>F5ABC <gridsquare:4>JN18 <mode:3>FT8 "
                                         "<qso_date:8>20240315 <time_on:6>120100 <band:3>20m <eor>\n"
                                         "decode 12:00:15|-8|0.1|700|~|CQ F6XYZ JN18\n");
        QProcess sim;
        sim.start(QStringLiteral(TAV_BIN_DIR "/tools/tavsim"), {"--port", QString::number(app.port()), script});
        QVERIFY(sim.waitForFinished(AppProcess::kWaitMs));
        QCOMPARE(sim.exitCode(), 0);
        QVERIFY(app.waitUntilAllRead());
        QVERIFY2(app.stop(), app.why());

        const QStringList lines = tavtest::readText(app.dumpFile()).split('\n');
        QVERIFY(lines.contains("logcount=2"));
        // From|...|DX|Entity of the band activity rows.
        const auto entityOf = [&lines](const QString &call) {
            for (const QString &l : lines)
                if (l.startsWith("activity=")) {
                    const QStringList c = l.mid(9).split('|');
                    if (c.value(5) == call)
                        return c.value(14) + u'|' + c.value(15);
                }
            return QStringLiteral("not shown");
        };
        QCOMPARE(entityOf("K1ABC"), QStringLiteral("|United States"));
        QCOMPARE(entityOf("F5ABC"), QStringLiteral("D|France"));
        QCOMPARE(entityOf("F6XYZ"), QStringLiteral("|France"));
        // The "New DXCC" cue played once, for F5ABC.
        QCOMPARE(lines.filter(QStringLiteral("cue=")), QStringList{QStringLiteral("cue=dx.mp3")});
        // The calls heard list names the entity.
        QVERIFY(lines.filter(QStringLiteral("calls=F5ABC|")).value(0).endsWith(QStringLiteral("|France")));
    }
};

TAV_TEST(TestDxccEndToEnd)
#include "TestDxccEndToEnd.moc"
