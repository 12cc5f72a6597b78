/*
 * Follows a cue from its number through the sound table and the settings to the output device,
 * with FakeOutput in place of a real one. SoundFixture supplies a program folder where only a few
 * cue files exist, so the tests can choose between a cue that plays and one whose file is missing.
 * What reached the device is read from the output's list, and what the user was told from the
 * scripted dialogs. The two kinds of trouble are kept apart: a missing file leaves sounds on,
 * while a failing device switches them off. The last test uses the full engine to check the wiring
 * from the park search.
 */
#include "EngineFixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "settings/Settings.h"
#include "sounds/SoundModule.h"
#include "sounds/SoundOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A device that records what it was given; it can refuse to start or fail later.
class FakeOutput : public SoundOutput
{
public:
    // File names without their folder, one for each request, including those the device then
    // refuses.
    QStringList played;
    bool canStart = true;
    bool play(const QString &file) override
    {
        played << QFileInfo(file).fileName();
        return canStart;
    }
    // Stands for a device that accepted a cue and broke down afterwards, when play has already
    // returned true.
    void fail() { emit failed(QStringLiteral("no device")); }
};

// A program folder with a "Sounds" folder that holds a few of the cue files.
struct SoundFixture
{
    // Members are built in this order and later ones use earlier ones: settings needs dialogs, and
    // sounds needs both. The folder comes first, so it is removed last.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Settings settings{dialogs};
    SoundModule sounds{settings, dialogs};
    FakeOutput output;

    SoundFixture()
    {
        // The folder must be known before setdefaults, because the default sound paths are built
        // from it.
        settings.setProgramDirectory(dir.path());
        settings.setdefaults();
        QDir(dir.path()).mkpath(QStringLiteral("Sounds"));
        // Only these four cues have a file. Others, such as entry 7, serve as the missing ones.
        for (const char *name : {"qtc.mp3", "replycq.mp3", "connected.mp3", "alert.mp3"})
            touch(QStringLiteral("Sounds/") + QLatin1String(name));
        sounds.loadtable();
        sounds.setOutput(&output);
        // Playing depends on this flag, so each test starts with sounds on and a working device.
        settings.setFlag(u"Sounds", u" Active", true);
    }
    // Creates the file and returns its full path. Three bytes are enough, as FakeOutput looks only
    // at the name; the file is closed when f goes out of scope.
    QString touch(const QString &relative)
    {
        QFile f(dir.filePath(relative));
        f.open(QIODevice::WriteOnly);
        f.write("ID3");
        return f.fileName();
    }
    // Joins caption and message with a bar, so an empty message shows as a trailing bar, as in
    // "Sound card problem|".
    QStringList messages() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown)
            out << s.caption + u'|' + s.message;
        return out;
    }
};
} // namespace

class TestSoundModule : public QObject
{
    Q_OBJECT
private slots:
    void tableDefaults_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << "connected.mp3";
        QTest::newRow("new prefix") << 3 << "qtc.mp3";
        QTest::newRow("dx twice") << 12 << "dx.mp3";
        QTest::newRow("call sign") << 20 << "callsign.mp3";
        QTest::newRow("system ding") << 25 << "ding.mp3";
        QTest::newRow("any signal") << 27 << "digitalmode.mp3";
        QTest::newRow("70 cm") << 29 << "70cM.mp3";
        QTest::newRow("last") << 45 << "alarmcall.mp3";
        // Valid entries run from 0 to 45. One step beyond either end gives an empty name instead
        // of reading outside the table.
        QTest::newRow("below") << -1 << "";
        QTest::newRow("past the end") << 46 << "";
    }
    void tableDefaults()
    {
        QFETCH(int, entry);
        QFETCH(QString, name);
        SoundFixture f;
        const QString file = f.sounds.table().file(entry);
        QCOMPARE(QFileInfo(file).fileName(), name);
        // Skipped for the empty rows, since an empty path has no folder in the program directory
        // to compare.
        if (!name.isEmpty())
            QCOMPARE(QFileInfo(file).absolutePath(), QDir(f.dir.filePath("Sounds")).absolutePath());
    }

    void settingsOverrideTheirEntriesEvenAfterLoading()
    {
        SoundFixture f;
        QCOMPARE(QFileInfo(f.sounds.table().file(18)).fileName(), QStringLiteral("replycq.mp3"));
        // The file has to exist, or the cue would end in a missing-file notice and not reach the
        // device.
        const QString mine = f.touch(QStringLiteral("mine.wav"));
        f.settings.setText(u"Sounds", u"CQ reply", mine);
        // loadtable is not called again after the setting changed, so the new file must be picked
        // up without it.
        f.sounds.Playsound(18);
        QCOMPARE(f.output.played, QStringList{"mine.wav"});
        QCOMPARE(f.sounds.table().file(18), mine);
        // Entries without a setting keep their default.
        QCOMPARE(QFileInfo(f.sounds.table().file(0)).fileName(), QStringLiteral("connected.mp3"));
    }

    void soundsOffPlayNothingAndSayNothing()
    {
        SoundFixture f;
        f.sounds.setSoundsOn(false);
        f.sounds.Playsound(3);
        f.sounds.Playsound(7); // missing file: still no message
        f.sounds.PlaySoundFile(f.dir.filePath("Sounds/qtc.mp3"));
        QVERIFY(f.output.played.isEmpty());
        QVERIFY(f.dialogs.shown.isEmpty());
        // Unlike the two calls above, this one answers when sounds are off: it tells the user why
        // nothing is heard, and still plays nothing.
        f.sounds.TrytoPlaySoundFile(f.dir.filePath("Sounds/qtc.mp3"));
        QCOMPARE(f.messages(), QStringList{"Sorry|Sounds are Inhibited"});
        QVERIFY(f.output.played.isEmpty());
    }

    void aCuePlaysItsFileAndALaterOneReplacesIt()
    {
        SoundFixture f;
        f.sounds.Playsound(3);
        // A cue does not wait for the one before it; each request goes to the device at once and
        // in order.
        f.sounds.Playsound(26);
        f.sounds.TrytoPlaySoundFile(f.dir.filePath("Sounds/connected.mp3"));
        QCOMPARE(f.output.played, (QStringList{"qtc.mp3", "alert.mp3", "connected.mp3"}));
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // Cues play while datagrams are handled: a missing file is a notice that
    // waits for nothing, once until the file is found again.
    void missingFilesGiveOneNoticePerCue_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing default") << 7 << "TAV Log error|Sound File 7 does not exist";
        QTest::newRow("no such entry") << 65535 << "TAV Log error|Sound File 65535 does not exist";
        QTest::newRow("negative") << -3 << "TAV Log error|Sound File -3 does not exist";
    }
    void missingFilesGiveOneNoticePerCue()
    {
        QFETCH(int, entry);
        QFETCH(QString, message);
        SoundFixture f;
        f.sounds.Playsound(entry);
        // The second request for the same cue must add no message.
        f.sounds.Playsound(entry);
        QCOMPARE(f.messages(), (QStringList{message}));
        QCOMPARE(f.dialogs.last()->kind, QStringLiteral("notice"));
        QCOMPARE(f.dialogs.last()->colour, QColor(192, 192, 192));
        QVERIFY(f.output.played.isEmpty());
        // A missing file is a fault of one cue only, so the others stay available.
        QVERIFY(f.sounds.soundsOn());
    }

    void aMissingFileGivenDirectly()
    {
        SoundFixture f;
        f.sounds.PlaySoundFile(f.dir.filePath("Sounds/gone.mp3"));
        // An empty path counts as a missing file. Here every call gives its message, unlike the
        // numbered cues, which report once.
        f.sounds.PlaySoundFile(QString());
        QCOMPARE(f.messages(), (QStringList{"Sorry|Sound file does not exits", "Sorry|Sound file does not exits"}));
        QVERIFY(f.output.played.isEmpty());
    }

    void aDeviceThatCannotStartSwitchesSoundsOffWithOneMessage()
    {
        SoundFixture f;
        QSignalSpy switched(&f.sounds, &SoundModule::soundsSwitched);
        // play now returns false. The module must answer with one message, clear the stored flag
        // and send soundsSwitched with false.
        f.output.canStart = false;
        f.sounds.Playsound(3);
        QCOMPARE(f.messages(), QStringList{"Sound card problem|"});
        QCOMPARE(f.dialogs.last()->colour, QColor(192, 192, 192));
        QVERIFY(!f.settings.flag(u"Sounds", u" Active"));
        QCOMPARE(switched.size(), 1);
        QCOMPARE(switched.first().first().toBool(), false);
        // The next cues are silent and say nothing, missing files included.
        f.sounds.Playsound(3);
        f.sounds.Playsound(7);
        QCOMPARE(f.messages().size(), 1);
        // Still one: the repeated cue 3 was stopped before it reached the device.
        QCOMPARE(f.output.played.size(), 1);
        // Switched on again by the user, a new failure is reported again.
        f.sounds.setSoundsOn(true);
        // The device still refuses, so this is a new failure. Switching sounds on has to clear the
        // memory of the first one, or the user would hear nothing and not learn why.
        f.sounds.Playsound(3);
        QCOMPARE(f.messages().size(), 2);
    }

    void lateFailuresOfQueuedCuesAreOneFailure()
    {
        SoundFixture f;
        f.sounds.Playsound(3);
        f.sounds.Playsound(18);
        // Failures of cues already under way, and a cue asked for after, add nothing.
        f.output.fail();
        f.output.fail();
        f.output.fail();
        f.sounds.Playsound(26);
        QCOMPARE(f.messages(), QStringList{"Sound card problem|"});
        QCOMPARE(f.output.played, (QStringList{"qtc.mp3", "replycq.mp3"}));
        QVERIFY(!f.sounds.soundsOn());
    }

    void withoutADeviceNothingPlaysAndNothingFails()
    {
        SoundFixture f;
        // Having no output is not a failure: the cue is dropped without a message and the flag
        // stays on.
        f.sounds.setOutput(nullptr);
        f.sounds.Playsound(3);
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(f.sounds.soundsOn());
    }

    // The park search of the manual comments box sounds its cue when the park
    // is not in the log, as the program wires it.
    void aParkNotInTheLogSoundsItsCue()
    {
        EngineFixture f;
        FakeOutput output;
        f.write(QStringLiteral("Sounds/newone.mp3"), "ID3");
        // The same order as in SoundFixture: file, table, output, then the flag. The engine's own
        // sound module is used, because the link from the search to the cue is what is tested.
        f.engine.sounds.loadtable();
        f.engine.sounds.setOutput(&output);
        f.engine.settings.setFlag(u"Sounds", u" Active", true);
        f.add({{QsoField::call, "K1ABC"}, {QsoField::sig, "WWFF"}, {QsoField::sig_info, "VKFF-0001"}});
        // VKFF-0001 is in the log, so this search stays silent. The next asks for VKFF-0002, which
        // is not, and only that one sounds the cue.
        f.engine.search.manualcommentsearch(QStringLiteral("WWFF VKFF-0001"));
        QVERIFY(output.played.isEmpty());
        f.engine.search.manualcommentsearch(QStringLiteral("WWFF VKFF-0002"));
        QCOMPARE(output.played, QStringList{"newone.mp3"});
    }
};

TAV_TEST(TestSoundModule)
#include "TestSoundModule.moc"
