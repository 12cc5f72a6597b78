/*
 * Checks the debug window: which lines reach its memo, how its tick boxes act on one another, and
 * what its find, save and reset commands do. Each test builds a fresh Program with an engine and
 * all windows on a temporary folder, with a hand-set clock, scripted dialogs and a recording
 * opener in place of the real ones. Lines enter through the engine's debug object, as a producer
 * would send them, or straight into the memo with Addtomemo. Dialog answers are queued ahead of
 * the command that asks for them.
 */
#include "AppWindows.h"
#include "Engine.h"
#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "debug/TFormDebug.h"
#include "mainwindow/LogSearchPanel.h"
#include "mainwindow/TForm1.h"
#include "support/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
using B = DebugFilter::Box;

// The order of the members matters. Engine is built from the folder, clock, dialogs and opener,
// and the windows from the engine; members are destroyed in reverse order, so the windows go first
// and the things they use go last.
struct Program
{
    QTemporaryDir dir;
    ManualClock clock; // 2024-03-15 09:05:00
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppWindows> windows;

    Program()
    {
        engine = std::make_unique<Engine>(dir.path(), clock, dialogs, opener);
        windows = std::make_unique<AppWindows>(*engine, nullptr, 0);
    }
    TFormDebug *debug() const { return qobject_cast<TFormDebug *>(windows->window("FormDebug")); }
    QStringList memoLines() const
    {
        const QString text = debug()->memo()->toPlainText();
        // Splitting an empty text would give a list with one empty string, so an empty memo is
        // turned into an empty list here.
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }
};
} // namespace

class TestDebugWindow : public QObject
{
    Q_OBJECT
private slots:
    void theTestMenuShowsTheWindowAndDebugTestSwitchesTheTestPanel()
    {
        Program p;
        TForm1 *main = p.windows->main();
        auto *test = main->findChild<QAction *>("Test2");
        auto *panel = main->findChild<QWidget *>("Panel1");
        QVERIFY(test && panel);
        test->trigger();
        TFormDebug *w = p.debug();
        QVERIFY(w->isVisible());
        QVERIFY(!w->debugBox()->isChecked());
        w->debugBox()->click();
        QVERIFY(p.engine->settings.flag(u"Station", u"Debug"));
        QVERIFY(test->isVisible());
        // isHidden looks at the panel's own state. isVisible would also be false while the main
        // window is not on the screen, and this test does not show it.
        QVERIFY(!panel->isHidden());
        w->debugBox()->click();
        QVERIFY(!test->isVisible());
        QVERIFY(panel->isHidden());
    }

    void producersLinesAppearByTheirBoxes()
    {
        Program p;
        TFormDebug *w = p.debug();
        w->show();
        w->debugBox()->click();
        // The second line of the text does not reach the memo: the list expected below has
        // "loaded" and nothing after it.
        p.engine->debug.Debugdisplay(DebugKind::Always, QStringLiteral("Load"), QStringLiteral("loaded\nsecond line"));
        p.engine->debug.Debugdisplay(DebugKind::DecodeText, QStringLiteral("UDP"), QStringLiteral("never"));
        p.engine->debug.Debugdisplay(DebugKind::RawDatagram, QStringLiteral("UDP raw"), QStringLiteral("hidden"));
        // The same kind of line was sent just before with this box unticked and was dropped for
        // good; ticking the box affects later lines only.
        w->box(B::UdpRaw)->click();
        p.engine->debug.Debugdisplay(DebugKind::RawDatagram, QStringLiteral("UDP raw"), QStringLiteral("12 = AD BC"));
        // The clock stands still at 09:05:00, so the time can be written out. Names are padded to
        // nine characters, which lines up the colons.
        QCOMPARE(p.memoLines(), (QStringList{"21 Load     : 09:05:00 loaded", "74 UDP raw  : 09:05:00 12 = AD BC"}));
        // Debug mode off: the memo still takes plain lines.
        w->debugBox()->click();
        // With debug mode off even the Always kind is dropped, so the final count is 3: the two
        // lines above and "plain".
        p.engine->debug.Debugdisplay(DebugKind::Always, QStringLiteral("Load"), QStringLiteral("gone"));
        w->Addtomemo(QStringLiteral("plain"));
        QCOMPARE(p.memoLines().last(), QStringLiteral("plain"));
        QCOMPARE(p.memoLines().size(), 3);
    }

    void groupBoxesFollowTheirRules()
    {
        Program p;
        TFormDebug *w = p.debug();
        w->box(B::LinkAll)->click();
        for (B b : {B::Cluster, B::Link, B::Radio, B::Tcp})
            QVERIFY(w->box(b)->isChecked());
        // The All box has ticked Radio, so this click unticks it. The group is then mixed, and
        // neither All nor None may stay ticked.
        w->box(B::Radio)->click();
        QVERIFY(!w->box(B::LinkAll)->isChecked() && !w->box(B::LinkNone)->isChecked());
        // The same rule from the other end: one box ticked after None clears None without setting
        // All.
        w->box(B::WsjtNone)->click();
        w->box(B::Type5)->click();
        QVERIFY(!w->box(B::WsjtNone)->isChecked() && !w->box(B::WsjtAll)->isChecked());
        // The tick has to reach the console's filter as well as the box on the screen.
        QVERIFY(w->console().filter.ticked(B::Type5));
    }

    void labelsTakeKnownNamesOnly()
    {
        Program p;
        TFormDebug *w = p.debug();
        p.engine->debug.setlabelcaption(QStringLiteral("Label14"), QStringLiteral("K1ABC"));
        // An unknown name is ignored: it neither fails nor makes a new label, as the null pointer
        // below shows.
        p.engine->debug.setlabelcaption(QStringLiteral("NoSuchLabel"), QStringLiteral("x"));
        QCOMPARE(w->valueLabel("Label14")->text(), QStringLiteral("K1ABC"));
        QVERIFY(!w->valueLabel("NoSuchLabel"));
        w->show();
        QTest::mouseClick(w->valueLabel("Label14"), Qt::LeftButton);
        QVERIFY(w->valueLabel("Label14")->text().isEmpty());
    }

    void findTextSelectsTheNextMatchAndStartsAgainAtTheTop()
    {
        Program p;
        TFormDebug *w = p.debug();
        w->Addtomemo(QStringLiteral("first K1abc"));
        w->Addtomemo(QStringLiteral("then k1ABC again"));
        p.dialogs.answer(true, QStringLiteral("k1abc"));
        w->findText();
        // "first " takes positions 0 to 5, so the match starts at 6. The search ignores case:
        // k1abc finds K1abc here and k1ABC next.
        QCOMPARE(w->memo()->textCursor().selectionStart(), 6);
        p.dialogs.answer(true, QStringLiteral("k1abc"));
        w->findText();
        QCOMPARE(w->memo()->textCursor().selectedText(), QStringLiteral("k1ABC"));
        p.dialogs.answer(true, QStringLiteral("k1abc"));
        // The third search runs on from the last match and finds nothing. After that message the
        // next search starts at the top and finds position 6 again.
        w->findText();
        QCOMPARE(p.dialogs.last()->caption, QStringLiteral("Sorry"));
        QCOMPARE(p.dialogs.last()->message, QStringLiteral("k1abc not found!"));
        p.dialogs.answer(true, QStringLiteral("k1abc"));
        w->findText();
        QCOMPARE(w->memo()->textCursor().selectionStart(), 6);
    }

    void saveToFile()
    {
        Program p;
        TFormDebug *w = p.debug();
        // The memo is empty and no file name is queued, so the command has to stop at its message.
        w->saveToFile();
        QCOMPARE(p.dialogs.last()->message, QStringLiteral("Nothing to save"));
        w->Addtomemo(QStringLiteral("one"));
        w->Addtomemo(QStringLiteral("two"));
        const QString target = p.dir.filePath("debug.txt");
        p.dialogs.fileNames.enqueue(target);
        w->saveToFile();
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Lines are joined by a single line feed, with none after the last.
        QCOMPARE(f.readAll(), QByteArray("one\ntwo"));
    }

    void findSelectionInLogPutsItInTheCallBox()
    {
        Program p;
        TFormDebug *w = p.debug();
        w->Addtomemo(QStringLiteral("heard Q7XYZ today"));
        QTextCursor c = w->memo()->textCursor();
        c.setPosition(6);
        // The anchor stays at 6 and the cursor goes to 11, which selects the five characters of
        // Q7XYZ.
        c.setPosition(11, QTextCursor::KeepAnchor);
        w->memo()->setTextCursor(c);
        w->findSelectionInLog();
        QCOMPARE(p.windows->main()->searchPanel()->callBox()->currentText(), QStringLiteral("Q7XYZ"));
    }

    void resetCommands()
    {
        Program p;
        Settings &s = p.engine->settings;
        // Both values are moved away from what a reset gives, so that the test can see which of
        // them each command touches.
        s.setInteger(u"Colours", u"Error prompt", 255);
        s.setText(u"Station", u"Mycall", QStringLiteral("Q7ABC"));
        p.debug()->findChild<QAction *>("Resetcolours1")->trigger();
        QCOMPARE(s.integer(u"Colours", u"Error prompt"), 12632256);
        QCOMPARE(s.text(u"Station", u"Mycall"), QStringLiteral("Q7ABC"));
        // Reset1 asks first. The answer no has to leave the call alone, and the answer yes below
        // puts CALLSIGN in its place.
        p.dialogs.answer(false);
        p.debug()->findChild<QAction *>("Reset1")->trigger();
        QCOMPARE(s.text(u"Station", u"Mycall"), QStringLiteral("Q7ABC"));
        p.dialogs.answer(true);
        p.debug()->findChild<QAction *>("Reset1")->trigger();
        QCOMPARE(p.dialogs.last()->caption, QStringLiteral("TAV Cluster v TAV log v  6.37.60"));
        QCOMPARE(s.text(u"Station", u"Mycall"), QStringLiteral("CALLSIGN"));
    }
};

TAV_TEST(TestDebugWindow)
#include "TestDebugWindow.moc"
