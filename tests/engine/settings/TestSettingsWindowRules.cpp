/*
 * Runs the false-calls list, the program log picker and the contest switch inside a complete
 * engine from EngineFixture, with real files in the fixture's program folder. Dialog answers are
 * queued before the call that asks for them. Results are then read from the places that must
 * agree: the stored setting, the name of the current log and the number of contacts loaded. The
 * logs differ in length where the count has to tell which one was loaded.
 */
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "maintenance/ProgramLogPicker.h"
#include "settings/FalseCalls.h"

#include <QDir>
#include <QTest>

// Rules the settings window relies on: the false-calls list and its file,
// the program log pickers and the contest switch.
class TestSettingsWindowRules : public QObject
{
    Q_OBJECT
private slots:
    void falseCallMatchesWholeCallsOnly_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("falseCall");
        QTest::newRow("same call") << QStringList{"Q7FAKE"} << "Q7FAKE" << true;
        QTest::newRow("other case") << QStringList{"q7fake"} << "Q7Fake" << true;
        QTest::newRow("prefix of an entry") << QStringList{"Q7FAKE"} << "Q7FAK" << false;
        QTest::newRow("entry is a prefix of the call") << QStringList{"Q7FAK"} << "Q7FAKE" << false;
        QTest::newRow("empty list") << QStringList{} << "Q7FAKE" << false;
        QTest::newRow("empty call, empty list") << QStringList{} << "" << false;
    }
    void falseCallMatchesWholeCallsOnly()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, call);
        EngineFixture f;
        for (const QString &c : list)
            f.engine.falseCalls.add(c);
        // QTEST compares with the row's falseCall column by itself, which is why that column is
        // not fetched above.
        QTEST(f.engine.falseCalls.isafalsecall(call), "falseCall");
    }

    // The file lies in the program folder whatever the working folder is;
    // a missing file leaves the list alone.
    void falseCallsFileIsInTheProgramFolder()
    {
        EngineFixture f;
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        FalseCalls &calls = f.engine.falseCalls;
        // Calls are stored in upper case, so the second add is a duplicate and returns false.
        QVERIFY(calls.add("k1abc"));
        QVERIFY(!calls.add("K1ABC"));
        // A failed load must not empty the list first: K1ABC is still there afterwards.
        QVERIFY(!calls.load()); // no file yet
        QCOMPARE(calls.calls(), QStringList{"K1ABC"});
        QVERIFY(calls.add("W9XYZ"));
        QVERIFY(calls.save());
        // The working folder belongs to the whole process, so it is put back before the temporary
        // folder is removed at the end of the test.
        QDir::setCurrent(before);
        QCOMPARE(calls.fileName(), f.path("falsecalls.txt"));
        QCOMPARE(f.read(f.path("falsecalls.txt")), QByteArray("K1ABC\nW9XYZ\n"));
        QVERIFY(!QFile::exists(QDir(elsewhere.path()).filePath("falsecalls.txt")));
        // A successful load replaces the list instead of adding to it: K1ABC and W9XYZ go, dl2xy
        // is raised to upper case and the blank line is skipped.
        f.write("falsecalls.txt", "dl2xy\n\nQ7ABC\n");
        QVERIFY(calls.load());
        QCOMPARE(calls.calls(), (QStringList{"DL2XY", "Q7ABC"}));
        calls.remove("dl2xy");
        QCOMPARE(calls.calls(), QStringList{"Q7ABC"});
    }

    // A chosen program log is that program's log; only one that exists
    // becomes the current log and is loaded.
    void programLogPicker_data()
    {
        QTest::addColumn<bool>("jtdx");
        QTest::addColumn<QString>("chosen"); // empty: cancelled
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("outcome");
        QTest::newRow("WSJT-X, existing") << false << "wsjt.adi" << true << int(ProgramLogPicker::Outcome::Loaded);
        QTest::newRow("JTDX, existing") << true << "jtdx.adi" << true << int(ProgramLogPicker::Outcome::Loaded);
        QTest::newRow("missing") << false << "none.adi" << false << int(ProgramLogPicker::Outcome::Stored);
        QTest::newRow("cancelled") << true << "" << false << int(ProgramLogPicker::Outcome::Cancelled);
    }
    void programLogPicker()
    {
        QFETCH(bool, jtdx);
        QFETCH(QString, chosen);
        QFETCH(bool, exists);
        QFETCH(int, outcome);
        EngineFixture f;
        const QString before = f.engine.log.currentlogfile();
        const QString file = chosen.isEmpty() ? QString() : f.path(chosen);
        if (exists)
            f.write(chosen, "<EOH>\n<call:5>ZL2AA <band:3>20m <mode:3>FT8 <eor>\n");
        // Nothing is queued for the cancelled row; the picker then gets no file name and must
        // report Cancelled.
        if (!file.isEmpty())
            f.dialogs.fileNames.enqueue(file);
        const TextKey key = jtdx ? keys::filesJTDXLogfile : keys::filesWSJTLogfile;
        // Read before the pick, as a cancelled pick has to leave exactly this value.
        const QString stored = f.engine.settings.text(key);
        ProgramLogPicker picker(f.engine.settings, f.engine.log, f.dialogs);
        QCOMPARE(int(picker.pick(jtdx ? ProgramChoice::Jtdx : ProgramChoice::WsjtX)), outcome);
        // A missing file is still stored as the program's log. Only the current log and its
        // contacts, checked next, depend on the file being there.
        QCOMPARE(f.engine.settings.text(key), file.isEmpty() ? stored : file);
        QCOMPARE(f.engine.log.currentlogfile(), exists ? file : before);
        QCOMPARE(f.engine.log.logcount(), exists ? 1 : 0);
    }

    // On and off again returns to the log used before, loading it both
    // times; a repeated "on" does not make the contest log the one to return to.
    void contestSwitchReturnsToThePreviousLog()
    {
        EngineFixture f;
        // Two contacts here against one in the contest log, so logcount shows which file is really
        // loaded and not just named.
        const QString mine = f.write("Logs/mine.adi", "<EOH>\n<call:5>K1ABC <eor>\n<call:5>W9XYZ <eor>\n");
        f.write("contest.adi", "<EOH>\n<call:5>DL2XY <eor>\n");
        f.engine.log.setCurrentlogfile(mine);
        f.engine.log.LoadArray();
        QVERIFY(f.engine.link.switchContest(true));
        QCOMPARE(f.engine.log.currentlogfile(), f.path("contest.adi"));
        QCOMPARE(f.engine.log.logcount(), 1);
        // If this second call remembered the current log again, it would remember contest.adi, and
        // switching off would stay there.
        QVERIFY(f.engine.link.switchContest(true));
        QVERIFY(f.engine.link.switchContest(false));
        QCOMPARE(f.engine.log.currentlogfile(), mine);
        // The return is written to the settings as well, so the stored name and the log in use
        // agree.
        QCOMPARE(f.engine.settings.text(keys::filesCurrentLogfile), mine);
        QCOMPARE(f.engine.log.logcount(), 2);
    }
};
TAV_TEST(TestSettingsWindowRules)
#include "TestSettingsWindowRules.moc"
