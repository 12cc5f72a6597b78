#include "AppProcess.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {
// The real program with sounds on and a cue for every decode, fed a flood of
// decodes by the simulator, then stopped by SIGTERM while the cue's message
// is still on screen.
struct SoundRun
{
    AppProcess app;

    void start(bool withAudio)
    {
        app.write("Logs/wsjtx_log.adi", "<eoh>\n<call:5>W9XYZ <band:3>20m <mode:3>FT8 <qso_date:8>20240101 "
                                        "<time_on:4>1200 <eor>\n");
        app.writeSettings("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/wsjtx_log.adi\n"
                          "[Sounds]\n Active=1\nDX Lookfor=1\n");
        if (!withAudio)
            app.environment().insert("TAVLOG_NO_AUDIO", "1");
        QVERIFY2(app.start(), app.why());
    }

    // The simulator sends the script's datagrams to the program.
    void simulate(const QByteArray &script)
    {
        QProcess sim;
        sim.start(QStringLiteral(TAV_BIN_DIR "/tools/tavsim"),
                  {"--port", QString::number(app.port()), "--rate", "400", app.write("script.txt", script)});
        QVERIFY(sim.waitForFinished(AppProcess::kWaitMs));
        QCOMPARE(sim.exitCode(), 0);
    }

    // The first decode's cue puts its message up (once the program has read
    // it, it has handled it); the rest of the flood comes while it is up.
    void flood(int decodes)
    {
        const auto decode = [](int i) {
            return QStringLiteral("decode 12:00:%1|-10|0.1|%2|~|CQ K%3ABC FN42\n")
                .arg(i % 60, 2, 10, QChar('0'))
                .arg(300 + i)
                .arg(i % 10)
                .toLatin1();
        };
        simulate("status 14074000|FT8|||Q7ABC|QF22\n" + decode(0));
        QVERIFY(app.waitUntilAllRead());
        QByteArray rest;
        for (int i = 1; i < decodes; ++i)
            rest += decode(i);
        simulate(rest);
        QVERIFY2(app.isRunning(), app.output().constData());
    }

    // SIGTERM ends the program in order: settings written, exit status 0.
    void stop()
    {
        QFile::remove(app.settingsFile());
        QVERIFY2(app.stop(), app.why());
        QVERIFY(tavtest::readText(app.settingsFile()).contains("Mycall=Q7ABC"));
    }

    QString soundsActive() const
    {
        const auto m = QRegularExpression(QStringLiteral("\\n\\s*Active=(\\d)"))
                           .match(tavtest::readText(app.settingsFile()));
        return m.captured(1);
    }
    // The shutdown dump: written only by the orderly exit.
    QString dump() const { return tavtest::readText(app.dumpFile()); }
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
        run.stop();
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
        for (const QString &name : QDir(shipped).entryList(QDir::Files))
            run.app.write("Sounds/" + name, tavtest::readFile(shipped + u'/' + name));
        run.start(false);
        run.flood(200);
        run.stop();
        QCOMPARE(run.soundsActive(), QStringLiteral("0"));
        QVERIFY(run.dump().contains("logcount=1"));
    }
};

TAV_TEST(TestSoundsEndToEnd)
#include "TestSoundsEndToEnd.moc"
