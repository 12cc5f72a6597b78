#include "EndToEnd.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

namespace {
// The real program with sounds on and a cue for every decode, fed a flood of
// decodes by the simulator, then stopped by SIGTERM while the cue's message
// is still on screen.
struct SoundRun
{
    QTemporaryDir dir;
    QProcess app;
    quint16 port = freePort();

    void writeFile(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    void start(bool withAudio)
    {
        QDir(dir.path()).mkpath("Logs");
        writeFile("Logs/wsjtx_log.adi", "<eoh>\n<call:5>W9XYZ <band:3>20m <mode:3>FT8 <qso_date:8>20240101 "
                                        "<time_on:4>1200 <eor>\n");
        writeFile("tavlog.ini", "[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/wsjtx_log.adi\n"
                                "[Sounds]\n Active=1\nDX Lookfor=1\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "qt.multimedia.*=false");
        env.insert("TAVLOG_OPEN_LOG", dir.filePath("opened.txt"));
        env.insert("TAVLOG_DUMP_FILE", dir.filePath("dump.txt"));
        if (!withAudio)
            env.insert("TAVLOG_NO_AUDIO", "1");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(TAV_BIN_DIR "/src/app/tavlog"), {"--dir", dir.path(), "--port", QString::number(port)});
        QVERIFY(app.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QDir(dir.filePath("Files")).exists(), 15000);
        QTest::qWait(300);
    }

    void flood(int decodes)
    {
        QByteArray script = "status 14074000|FT8|||Q7ABC|QF22\n";
        for (int i = 0; i < decodes; ++i)
            script += QStringLiteral("decode 12:00:%1|-10|0.1|%2|~|CQ K%3ABC FN42\n")
                          .arg(i % 60, 2, 10, QChar('0'))
                          .arg(300 + i)
                          .arg(i % 10)
                          .toLatin1();
        writeFile("flood.txt", script);
        QProcess sim;
        sim.start(QStringLiteral(TAV_BIN_DIR "/tools/tavsim"),
                  {"--port", QString::number(port), "--rate", "400", dir.filePath("flood.txt")});
        QVERIFY(sim.waitForFinished(30000));
        QCOMPARE(sim.exitCode(), 0);
        QTest::qWait(800);
        QVERIFY2(app.state() == QProcess::Running, qPrintable(app.readAll()));
    }

    // SIGTERM ends the program in order: settings written, exit status 0.
    void terminate()
    {
        QFile::remove(dir.filePath("tavlog.ini"));
        app.terminate();
        QVERIFY(app.waitForFinished(15000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, qPrintable(app.readAll()));
        QVERIFY(readText(dir.filePath("tavlog.ini")).contains("Mycall=Q7ABC"));
    }

    QString soundsActive() const
    {
        const auto m = QRegularExpression(QStringLiteral("\\n\\s*Active=(\\d)"))
                           .match(readText(dir.filePath("tavlog.ini")));
        return m.captured(1);
    }
    // The shutdown dump: written only by the orderly exit.
    QString dump() const { return readText(dir.filePath("dump.txt")); }
};
} // namespace

class TestSoundsEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    // No "Sounds" folder: the first cue finds its file missing and its message
    // stays up; the decodes behind it wait their turn in order, and the
    // program still answers SIGTERM.
    void missingSoundFilesUnderAFlood()
    {
        SoundRun run;
        run.start(true);
        run.flood(300);
        run.terminate();
        QCOMPARE(run.soundsActive(), QStringLiteral("1"));
        QVERIFY(run.dump().contains("logcount=1"));
    }

    // The default cues are there but no sound device is: one message, sounds
    // switched off for good, and the program goes on.
    void noAudioDeviceSwitchesSoundsOff()
    {
        SoundRun run;
        const QString shipped = QStringLiteral(TAV_BIN_DIR "/src/app/Sounds");
        QVERIFY2(QFile::exists(shipped + "/digitalmode.mp3"), "the build puts the default cues beside the program");
        QDir(run.dir.path()).mkpath("Sounds");
        for (const QString &name : QDir(shipped).entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped + u'/' + name, run.dir.filePath("Sounds/" + name)));
        run.start(false);
        run.flood(200);
        run.terminate();
        QCOMPARE(run.soundsActive(), QStringLiteral("0"));
        QVERIFY(run.dump().contains("logcount=1"));
    }
};

TAV_TEST(TestSoundsEndToEnd)
#include "TestSoundsEndToEnd.moc"
