#include "EndToEnd.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

// The real program hears a band from the simulator and logs its QSO.
class TestBandEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void aBandComesAliveAndItsQsoIsLogged()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("Logs");
        QFile log(dir.filePath("Logs/wsjtx_log.adi"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("<eoh>\n<call:5>W9XYZ <band:3>20m <mode:3>FT8 <gridsquare:4>EN61 <qso_date:8>20240101 "
                  "<time_on:4>1200 <eor>\n");
        log.close();
        QFile ini(dir.filePath("tavlog.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/wsjtx_log.adi\n");
        ini.close();
        const QString dump = dir.filePath("dump.txt");
        const quint16 port = freePort();

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAVLOG_OPEN_LOG", dir.filePath("opened.txt"));
        env.insert("TAVLOG_DUMP_FILE", dump);
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(TAV_BIN_DIR "/src/app/tavlog"), {"--dir", dir.path(), "--port", QString::number(port)});
        QVERIFY(app.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QDir(dir.filePath("Files")).exists(), 15000);
        QTest::qWait(300);

        const QString script = dir.filePath("band.txt");
        QFile s(script);
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write("status 14074000|FT8|||Q7ABC|QF22\n"
                "decode 12:00:00|-10|0.1|1200|~|CQ W9XYZ EN61\n"
                "decode 12:00:00|-15|0.1|900|~|CQ K1ABC FN42\n"
                "adif-latin1 <call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 <qso_date:8>20240315 "
                "<time_on:6>120100 <band:3>20m <name:4>Jose <eor>\n");
        s.close();
        QProcess sim;
        sim.start(QStringLiteral(TAV_BIN_DIR "/tools/tavsim"), {"--port", QString::number(port), script});
        QVERIFY(sim.waitForFinished(15000));
        QCOMPARE(sim.exitCode(), 0);
        QTest::qWait(1000);

        app.terminate();
        QVERIFY(app.waitForFinished(15000));
        QFile out(dump);
        QVERIFY2(out.open(QIODevice::ReadOnly), qPrintable(app.readAll()));
        const QStringList lines = QString::fromUtf8(out.readAll()).split('\n');
        QVERIFY(lines.contains("logcount=2"));
        QVERIFY(lines.contains("log=K1ABC"));
        // Worked on 20 FT8 / never worked (From|Grid|C|Band|Mode|G|PX).
        const auto flagsOf = [&lines](const QString &call) {
            for (const QString &l : lines)
                if (l.startsWith("activity=")) {
                    const QStringList c = l.mid(9).split('|');
                    if (c.value(5) == call)
                        return QStringList(c.mid(5, 7)).join('|');
                }
            return QString();
        };
        QCOMPARE(flagsOf("W9XYZ"), QStringLiteral("W9XYZ|EN61||20|FT8|-|-"));
        QCOMPARE(flagsOf("K1ABC"), QStringLiteral("K1ABC|FN42|N|B|M|G|P"));
        // The QSO went to the table only, not to the file.
        QFile file(dir.filePath("Logs/wsjtx_log.adi"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("K1ABC"));
    }
};

TAV_TEST(TestBandEndToEnd)
#include "TestBandEndToEnd.moc"
