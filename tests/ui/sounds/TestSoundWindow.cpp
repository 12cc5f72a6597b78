/*
 * Drives the sound switch, the cue player and the sound table through the program's own windows,
 * built on a temporary folder. Each test makes a Program, changes the switch at one place (a check
 * box, the settings or a device that fails) and reads it back at the others. Messages are
 * collected by the scripted dialogs, so a test can count them without anyone answering.
 */
#include "AppWindows.h"
#include "Engine.h"
#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "mainwindow/TForm1.h"
#include "sounds/QtSoundOutput.h"
#include "sounds/TFormSound.h"
#include "support/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// A device that refuses every cue, as a machine without a sound card does.
class DeadOutput : public SoundOutput
{
public:
    int tries = 0;
    bool play(const QString &) override
    {
        ++tries;
        return false;
    }
};

// Every window on a program folder whose "Sounds" folder holds two cue files.
struct Program
{
    // Members are destroyed in reverse order, so the windows go before the engine, and the engine
    // before the clock, dialogs and opener it was given.
    QTemporaryDir dir;
    ManualClock clock;
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppWindows> windows;

    Program()
    {
        // The folder has to exist first, because QFile::open does not create one.
        QDir(dir.path()).mkpath("Sounds");
        for (const char *name : {"qtc.mp3", "replycq.mp3"}) {
            QFile f(dir.filePath(QStringLiteral("Sounds/") + QLatin1String(name)));
            f.open(QIODevice::WriteOnly);
            f.write("ID3");
        }
        engine = std::make_unique<Engine>(dir.path(), clock, dialogs, opener);
        windows = std::make_unique<AppWindows>(*engine, nullptr, 0);
    }
    TFormSound *soundWindow() const { return qobject_cast<TFormSound *>(windows->window("FormSound")); }
    QCheckBox *mainSoundsBox() const { return windows->main()->findChild<QCheckBox *>("CheckBox2"); }
};
} // namespace

class TestSoundWindow : public QObject
{
    Q_OBJECT
private slots:
    void theSwitchIsOneAcrossWindows()
    {
        Program p;
        TFormSound *w = p.soundWindow();
        QVERIFY(w);
        QVERIFY(!w->onBox()->isChecked() && !p.mainSoundsBox()->isChecked());
        w->onBox()->click();
        // The blank in front of "Active" is part of the key.
        QVERIFY(p.engine->settings.flag(u"Sounds", u" Active"));
        QVERIFY(p.mainSoundsBox()->isChecked());
        p.mainSoundsBox()->click();
        QVERIFY(!p.engine->sounds.soundsOn());
        QVERIFY(!w->onBox()->isChecked());
    }

    void aDeadDeviceSwitchesEveryBoxOffWithOneMessage()
    {
        Program p;
        DeadOutput dead;
        p.engine->sounds.setOutput(&dead);
        auto *bandOn = p.windows->window("FormUDP")->findChild<QAction *>("SoundsOn1");
        QVERIFY(bandOn);
        p.mainSoundsBox()->click();
        QVERIFY(bandOn->isChecked());
        for (int i = 0; i < 5; ++i)
            p.engine->sounds.Playsound(3);
        QCOMPARE(p.dialogs.captions(), QStringList{"Sound card problem"});
        // Five cues but one try and one message: the first refusal turns the switch off, and the
        // four cues after it never reach the output.
        QCOMPARE(dead.tries, 1);
        QVERIFY(!p.mainSoundsBox()->isChecked());
        QVERIFY(!p.soundWindow()->onBox()->isChecked());
        QVERIFY(!bandOn->isChecked());
    }

    // The real device on a machine without audio: one message, then silence.
    void theRealOutputWithoutADevice()
    {
        // Set before Program builds the windows, so that it already holds when they install the
        // output.
        qputenv("TAVLOG_NO_AUDIO", "1");
        Program p;
        p.engine->settings.setFlag(u"Sounds", u" Active", true);
        // Band alerts go through the module the windows installed.
        p.engine->band.playalert(SoundCue::CqReply, QStringLiteral("CQ reply"));
        p.engine->band.playalert(SoundCue::NewPrefix, QStringLiteral("New px"));
        // Removed before the checks, because a failing QCOMPARE leaves the method at once and the
        // variable would stay set for later tests.
        qunsetenv("TAVLOG_NO_AUDIO");
        QCOMPARE(p.dialogs.captions(), QStringList{"Sound card problem"});
        QVERIFY(!p.engine->sounds.soundsOn());
    }

    void theTableShowsEveryEntryAndWhetherItsFileIsThere()
    {
        Program p;
        TFormSound *w = p.soundWindow();
        w->show();
        QTableWidget *t = w->tableView();
        QCOMPARE(t->rowCount(), 46);
        QCOMPARE(t->item(3, 1)->text(), QStringLiteral("qtc.mp3"));
        QCOMPARE(t->item(3, 2)->text(), QStringLiteral("yes"));
        // Row 7 names a file that the constructor did not write.
        QCOMPARE(t->item(7, 2)->text(), QStringLiteral("no"));
        // Trying a cue with sounds off says so.
        t->setCurrentCell(3, 0);
        // Row 3 has its file, so the message can come only from the switch being off.
        w->playSelected();
        QCOMPARE(p.dialogs.last()->message, QStringLiteral("Sounds are Inhibited"));
    }
};

TAV_TEST(TestSoundWindow)
#include "TestSoundWindow.moc"
