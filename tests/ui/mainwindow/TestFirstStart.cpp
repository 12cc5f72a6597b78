/*
 * Starts the program on temporary folders and checks how a new station is set up: the welcome
 * dialog, the help window opened with it, and the help routes from other windows. Each test builds
 * a Program, puts settings or station logs on disk, calls start(), then acts through the widgets.
 * Results are read back from the engine's settings and log, the main window's labels and the
 * files. Whatever start-up is to find must exist before start(); a log written later reaches the
 * dialog only through Browse.
 */
#include "LogFixture.h"
#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "AppWindows.h"
#include "Engine.h"
#include "mainwindow/TForm1.h"
#include "support/Clock.h"
#include "support/HelpWindow.h"
#include "support/WelcomeDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {
// A QSO that a sibling program hands over for the log.
const QByteArray kLinkQso = "TAVLink,TAVlog,8,2024/03/15,0905,K1ABC,20,SSB,100,59,57,FN42,nice,Joe";

// Every window on an empty program folder: a first start unless settings are
// written first. The station programs' data folders are looked for in a home
// folder of the test's own.
struct Program
{
    // Members are destroyed in reverse order, so the windows go first, then the engine, and only
    // then the dialogs, opener, clock and folders that were handed to the engine. Keep engine and
    // windows last.
    QTemporaryDir dir;
    QTemporaryDir home;
    ManualClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::UTC)};
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppWindows> windows;

    // A log of the test data in one of the station programs' data folders below home.
    QString stationLog(const QString &folder) const
    {
        // For folder "JTDX" the path ends in .local/share/JTDX/wsjtx_log.adi below the temporary
        // home. The absolute path is returned so that tests can compare it with what the settings
        // store.
        const QString path = home.filePath(".local/share/" + folder + "/wsjtx_log.adi");
        tavtest::writeFile(path, tavtest::readFile(tavtest::dataFile("logs/mixed.adi")));
        return path;
    }
    // Builds engine, then windows, and waits until start-up is over. The home folder is swapped
    // before show(), so that the search for station logs runs in the test's folder and not in the
    // real home of whoever runs the test.
    void start()
    {
        engine = std::make_unique<Engine>(dir.path(), clock, dialogs, opener);
        engine->log.keepResponsiveWhileLoading = false;
        windows = std::make_unique<AppWindows>(*engine, nullptr, 0);
        windows->welcome()->setHomeFolder(home.path());
        windows->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
        // The window being exposed is not enough: the timer starts later in start-up, so the event
        // loop is kept running until it is active.
        QTRY_VERIFY(engine->timer.isActive());
    }
    TForm1 *main() const { return windows->main(); }
    WelcomeDialog *welcome() const { return windows->welcome(); }
    // Finds a child by object name, so renaming a widget breaks the tests at run time, not at
    // compile time. The warning names the missing widget before the null pointer goes back to the
    // caller.
    template <typename T> T *in(QWidget *w, const char *name) const
    {
        T *child = w->findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qWarning("no widget %s", name);
        return child;
    }
    QLineEdit *field(const char *name) const { return in<QLineEdit>(welcome(), name); }
    QComboBox *logs() const { return in<QComboBox>(welcome(), "WelcomeLog"); }
    // Clears first, because fields can be pre-filled: the power box starts with 0.5, and typing 50
    // without clearing would not leave "50". The text goes in as key events, so the field's own
    // input handling takes part.
    void type(const char *name, const QString &text) const
    {
        field(name)->clear();
        QTest::keyClicks(field(name), text);
    }
    void press(QDialogButtonBox::StandardButton which) const
    {
        QTest::mouseClick(in<QDialogButtonBox>(welcome(), "WelcomeButtons")->button(which), Qt::LeftButton);
    }
    QString mycall() const { return engine->settings.text(keys::stationMycall); }
    // Lists the texts in display order, including the closing "No log for now" entry, so a
    // comparison also checks the order.
    QStringList logItems() const
    {
        QStringList items;
        for (int i = 0; i < logs()->count(); ++i)
            items << logs()->itemText(i);
        return items;
    }
};
} // namespace

// Qt Test runs each private slot as a test and feeds a slot named X once per row of X_data, so the
// two names must change together. Q_OBJECT in a .cpp file also needs the .moc include at the end.
class TestFirstStart : public QObject
{
    Q_OBJECT
private slots:
    void welcomeShowsOnAFirstStartOnly_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("welcome");
        QTest::newRow("no settings file") << QByteArray() << true;
        // A settings file alone does not count as set up: the call decides. Here a grid is stored,
        // but the call is still CALLSIGN, so the welcome must show.
        QTest::newRow("call still the placeholder") << QByteArray("[Station]\nMycall=CALLSIGN\nMygrid=QF22\n") << true;
        QTest::newRow("station set up") << QByteArray("[Station]\nMycall=Q7ABC\n") << false;
    }
    void welcomeShowsOnAFirstStartOnly()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, welcome);
        Program p;
        // An empty array stands for no file at all, not for an empty file.
        if (!settings.isEmpty())
            QVERIFY(tavtest::writeFile(p.dir.filePath("tavlog.ini"), settings));
        p.start();
        QCOMPARE(p.welcome()->isVisible(), welcome);
        QCOMPARE(p.windows->help()->isVisible(), welcome);
        // For a station already set up there is no dialog to look into, so the test ends here.
        if (!welcome)
            return;
        QCOMPARE(p.welcome()->windowTitle(), QString("Welcome"));
        // The placeholders are not offered as answers; the power is the setting's.
        QCOMPARE(p.field("WelcomeCall")->text(), QString());
        // Without a file the setting holds GRID, which is shown as an empty field; a real grid
        // such as QF22 is kept even though the call is missing.
        QCOMPARE(p.field("WelcomeGrid")->text(), settings.isEmpty() ? QString() : QString("QF22"));
        QCOMPARE(p.field("WelcomePower")->text(), QString("0.5"));
        // No log found: only the choice of none, and a word on Browse.
        QCOMPARE(p.logItems(), QStringList{"No log for now"});
        QVERIFY(p.in<QLabel>(p.welcome(), "WelcomeLogNote")->text().contains("Browse"));
        // How to point WSJT-X here, with the port from the settings.
        const QString udp = p.in<QLabel>(p.welcome(), "WelcomeUdp")->text();
        for (const char *part : {"Settings \u203a Reporting", "127.0.0.1", "<b>2237</b>", "Accept UDP requests"})
            QVERIFY2(udp.contains(QString::fromUtf8(part)), part);
    }

    void okStoresTheStationAndLoadsTheChosenLog()
    {
        Program p;
        // JTDX is created first but listed last of the three, so the order checked below is the
        // program's own and not that of creation.
        const QString jtdx = p.stationLog("JTDX");
        const QString wsjtx = p.stationLog("WSJT-X");
        const QString rig2 = p.stationLog("WSJT-X - Rig2");
        p.start();
        // Shown from the home folder, "~".
        QCOMPARE(p.logItems(), (QStringList{"WSJT-X: ~/.local/share/WSJT-X/wsjtx_log.adi",
                                            "WSJT-X - Rig2: ~/.local/share/WSJT-X - Rig2/wsjtx_log.adi",
                                            "JTDX: ~/.local/share/JTDX/wsjtx_log.adi", "No log for now"}));
        // The item text is shortened with "~", while the item data carries the full path; the data
        // is what can be compared with a stored setting.
        QCOMPARE(p.logs()->itemData(1).toString(), rig2);
        QCOMPARE(p.logs()->currentIndex(), 0);
        // Index 0 is preselected, so picking index 2, the JTDX log, shows that the choice and not
        // the default is loaded.
        p.logs()->setCurrentIndex(2);
        p.type("WelcomeCall", "q7new");
        p.type("WelcomeGrid", "jo62qm");
        p.type("WelcomePower", "50");
        p.press(QDialogButtonBox::Ok);

        QVERIFY(!p.welcome()->isVisible());
        const Settings &s = p.engine->settings;
        QCOMPARE(p.mycall(), QString("Q7NEW"));
        QCOMPARE(s.text(keys::stationMygrid), QString("JO62QM"));
        QCOMPARE(s.text(keys::stationMypower), QString("50"));
        QCOMPARE(s.text(keys::filesJTDXLogfile), jtdx);
        // A JTDX log is stored in three places: its own path key, the number 1 as the kind of log,
        // and the current log file. All three have to agree.
        QCOMPARE(s.integer(keys::filesLogfile), 1);
        QCOMPARE(s.text(keys::filesCurrentLogfile), jtdx);
        // The main window shows the station and the log.
        QCOMPARE(p.in<QLabel>(p.main(), "Labelmycall")->text(), QString("Q7NEW"));
        QCOMPARE(p.in<QLabel>(p.main(), "Labelmygrid")->text(), QString(" in JO62QM"));
        QCOMPARE(p.main()->windowTitle(), QString("Q7NEW's TAV log v  6.37.60"));
        QCOMPARE(p.engine->log.logcount(), 5);
        QCOMPARE(p.in<QLabel>(p.main(), "LabelSBQSO")->text(), QString("Qsos: 5"));
        QCOMPARE(p.in<QLabel>(p.main(), "Labellogfile")->text(), "  Log: " + jtdx);
        QVERIFY(p.dialogs.shown.isEmpty());

        // A QSO logged from now on carries the call.
        p.engine->settings.setFlag(keys::logbookAutoTAVLinkLog, true);
        // The datagram is passed straight to the station, without a socket. The flag above must be
        // set first so that the QSO is logged, taking the count from 5 to 6.
        p.engine->station.processudpdatagram(kLinkQso);
        QTRY_COMPARE(p.engine->log.logcount(), 6);
        // Reading the file back shows that the QSO reached the chosen log on disk. ADIF puts the
        // length before the value, so both five-letter calls appear with ":5".
        const QByteArray file = tavtest::readFile(jtdx);
        QVERIFY2(file.contains("<call:5>K1ABC") && file.contains("<station_callsign:5>Q7NEW"), file.constData());
        QVERIFY(p.dialogs.shown.isEmpty()); // nobody asked for the call again
    }

    void okWithoutALogKeepsTheLogAsItWas()
    {
        Program p;
        p.stationLog("WSJT-X");
        p.start();
        const QString current = p.engine->log.currentlogfile();
        // The WSJT-X log found at start would be preselected, so "No log for now" has to be picked
        // explicitly, by text rather than by position.
        p.logs()->setCurrentIndex(p.logs()->findText("No log for now"));
        p.type("WelcomeCall", "Q7NEW");
        p.press(QDialogButtonBox::Ok);
        QVERIFY(!p.welcome()->isVisible());
        QCOMPARE(p.mycall(), QString("Q7NEW"));
        QCOMPARE(p.engine->settings.text(keys::stationMygrid), QString("GRID")); // left empty: not set
        QCOMPARE(p.engine->log.currentlogfile(), current);
        QCOMPARE(p.engine->log.logcount(), 0);
    }

    void browseOffersAnotherLog()
    {
        Program p;
        p.start();
        // Written after start(), so the dialog has not listed it and it can only come in through
        // Browse.
        const QString chosen = p.stationLog("JTDX - Rig2");
        // The scripted file dialog hands out queued names. Program q below queues none, which acts
        // as a cancelled dialog.
        p.dialogs.fileNames.enqueue(chosen);
        QTest::mouseClick(p.in<QPushButton>(p.welcome(), "WelcomeBrowse"), Qt::LeftButton);
        // A browsed log is labelled JTDX although its folder is "JTDX - Rig2"; a log found at
        // start carries its whole folder name.
        QCOMPARE(p.logs()->currentText(), QString("JTDX: ~/.local/share/JTDX - Rig2/wsjtx_log.adi"));
        QCOMPARE(p.logs()->currentData().toString(), chosen);
        QCOMPARE(p.logItems().last(), QString("No log for now"));
        p.type("WelcomeCall", "q7new");
        p.press(QDialogButtonBox::Ok);
        QCOMPARE(p.engine->settings.text(keys::filesJTDXLogfile), chosen);
        QCOMPARE(p.engine->settings.integer(keys::filesLogfile), 1);
        QCOMPARE(p.engine->log.logcount(), 5);

        // Browse cancelled: the choice stays.
        Program q;
        q.stationLog("WSJT-X");
        q.start();
        const QString before = q.logs()->currentText();
        QTest::mouseClick(q.in<QPushButton>(q.welcome(), "WelcomeBrowse"), Qt::LeftButton);
        QCOMPARE(q.logs()->currentText(), before);
        // Two entries: the WSJT-X log and "No log for now". A cancelled Browse adds none.
        QCOMPARE(q.logs()->count(), 2);
    }

    // A refused answer keeps the dialog open with the reason, and stores nothing.
    void badAnswersAreRefusedInTheDialog_data()
    {
        // Each row spoils one answer and keeps the others valid, so the expected reason and focus
        // can come from that answer only.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no call") << "" << "JO62" << "100" << "Enter the station call." << "WelcomeCall";
        QTest::newRow("call with a blank") << "Q7 ABC" << "JO62" << "100"
                                           << "A call holds only letters, digits and a / between its parts."
                                           << "WelcomeCall";
        // The first two letters of a locator run from A to R, so ZZ99 has the right shape but lies
        // outside the range.
        QTest::newRow("bad grid") << "Q7NEW" << "ZZ99" << "100" << "A grid is a locator such as JO62 or JO62QM."
                                  << "WelcomeGrid";
        QTest::newRow("bad power") << "Q7NEW" << "JO62" << "lots" << "The power is a number of watts such as 100."
                                   << "WelcomePower";
    }
    void badAnswersAreRefusedInTheDialog()
    {
        QFETCH(QString, call);
        QFETCH(QString, grid);
        QFETCH(QString, power);
        QFETCH(QString, why);
        QFETCH(QString, focus);
        Program p;
        p.stationLog("WSJT-X");
        p.start();
        p.type("WelcomeCall", call);
        p.type("WelcomeGrid", grid);
        p.type("WelcomePower", power);
        p.press(QDialogButtonBox::Ok);

        QVERIFY(p.welcome()->isVisible());
        QLabel *error = p.in<QLabel>(p.welcome(), "WelcomeError");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), why);
        // The focus moves to the field that has to be corrected.
        QCOMPARE(p.welcome()->focusWidget()->objectName(), focus);
        // In the "bad power" row call and grid are valid, yet both keep their placeholders: all
        // answers are checked before the first one is stored.
        QCOMPARE(p.mycall(), QString("CALLSIGN"));
        QCOMPARE(p.engine->settings.text(keys::stationMygrid), QString("GRID"));
        QCOMPARE(p.engine->log.logcount(), 0);
        QVERIFY(p.dialogs.shown.isEmpty());

        // Put right, the answers are taken.
        p.type("WelcomeCall", "q7new");
        p.type("WelcomeGrid", "jo62");
        p.type("WelcomePower", "100");
        p.press(QDialogButtonBox::Ok);
        QVERIFY(!p.welcome()->isVisible());
        QCOMPARE(p.mycall(), QString("Q7NEW"));
        QCOMPARE(p.engine->settings.text(keys::stationMygrid), QString("JO62"));
    }

    void cancelLeavesThePlaceholder()
    {
        Program p;
        p.stationLog("WSJT-X");
        p.start();
        const QString current = p.engine->log.currentlogfile();
        // Valid answers are typed on purpose, so the unchanged settings below are due to Cancel
        // and not to a refusal.
        p.type("WelcomeCall", "q7new");
        p.type("WelcomeGrid", "jo62");
        p.press(QDialogButtonBox::Cancel);
        QVERIFY(!p.welcome()->isVisible());
        QCOMPARE(p.mycall(), QString("CALLSIGN"));
        QCOMPARE(p.engine->settings.text(keys::stationMygrid), QString("GRID"));
        QCOMPARE(p.engine->log.currentlogfile(), current);
        QCOMPARE(p.engine->log.logcount(), 0);
        QCOMPARE(p.main()->windowTitle(), QString("CALLSIGN's TAV log v  6.37.60"));

        // A QSO still asks for the call first, as before any set-up.
        p.engine->settings.setFlag(keys::logbookAutoTAVLinkLog, true);
        // Declines the coming question for the call; the answer must be queued before the datagram
        // brings the question up. The QSO then stays out of the log.
        p.dialogs.answer(false);
        p.engine->station.processudpdatagram(kLinkQso);
        QTRY_VERIFY(p.dialogs.captions().contains("Enter callsign"));
        QCOMPARE(p.engine->log.logcount(), 0);
    }

    // Every way to help ends in the help window at its topic, never at the desktop.
    void helpFromEveryWindow_data()
    {
        // The topic is the fragment of the help page's address, without the "#". Two windows may
        // share one, as the filter and the combined search do.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("topic");
        QTest::newRow("main window Help menu") << "Form1" << "topic-1010";
        QTest::newRow("log filter F1") << "FormFilter" << "topic-1260";
        QTest::newRow("combined search F1") << "Formcombinedparametersearch" << "topic-1260";
        QTest::newRow("submode F1") << "Formsubmode" << "topic-1550";
        QTest::newRow("data elements F1") << "Formdataelements" << "topic-15500";
    }
    void helpFromEveryWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, topic);
        Program p;
        // With a call set, help stays closed at start, so its being visible later can only come
        // from the action under test.
        QVERIFY(tavtest::writeFile(p.dir.filePath("tavlog.ini"), "[Station]\nMycall=Q7ABC\n"));
        p.start();
        QVERIFY(!p.windows->help()->isVisible());
        if (window == "Form1") {
            QAction *help = nullptr;
            // The title of a menu is an action too and could also read "Help"; one that carries a
            // menu is passed over, as triggering it would not open the help window.
            for (QAction *a : p.main()->findChildren<QAction *>())
                if (a->text() == "Help" && !a->menu())
                    help = a;
            QVERIFY(help);
            help->trigger();
        } else {
            QWidget *w = p.windows->window(window);
            QVERIFY(w);
            w->show();
            const QList<QShortcut *> shortcuts = w->findChildren<QShortcut *>();
            QShortcut *f1 = nullptr;
            for (QShortcut *s : shortcuts)
                if (s->key() == QKeySequence(QKeySequence::HelpContents))
                    f1 = s;
            QVERIFY(f1);
            // The signal is emitted directly instead of pressing the key, so the test does not
            // depend on which window is active or has the focus.
            emit f1->activated();
        }
        QVERIFY(p.windows->help()->isVisible());
        QCOMPARE(p.windows->help()->browser()->source().fragment(), topic);
        QVERIFY(p.opener.opened.isEmpty());
    }
};
TAV_TEST(TestFirstStart)
#include "TestFirstStart.moc"
