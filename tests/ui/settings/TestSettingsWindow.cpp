/*
 * Drives the settings window through mouse clicks and key presses and checks what reaches the
 * engine, the other windows and the settings file. Most tests build a Program, which puts the
 * application's windows on a band fixture's engine, open a page by number, work a control and read
 * the effect elsewhere. Answers to file, font and colour dialogs are queued before the click that
 * asks for them. Table-driven tests carry whole actions as functions in their data rows, so one
 * body can check several ways in. The mixer test instead builds the window alone, with its own
 * opener.
 */
#include "AppWindows.h"
#include "BandFixture.h"
#include "TestRegistry.h"
#include "bandactivity/TFormUDP.h"
#include "debug/TFormDebug.h"
#include "mainwindow/TForm1.h"
#include "settings/IniFile.h"
#include "settings/TFormSettings.h"
#include "support/Colours.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QUdpSocket>
#include <functional>
#include <memory>

namespace {
// The whole program's windows on a band fixture's engine (station Q7ABC,
// 20 m FT8), none of them shown.
struct Program : BandFixture
{
    // A member of the derived struct is destroyed before the base, so the windows go while the
    // engine they were built on still exists.
    std::unique_ptr<AppWindows> windows;

    Program()
    {
        engine.log.keepResponsiveWhileLoading = false;
        windows = std::make_unique<AppWindows>(engine, nullptr, 0);
    }
    TFormSettings *settings() const { return windows->settings(); }
    TForm1 *main() const { return windows->main(); }
    TFormUDP *band() const { return qobject_cast<TFormUDP *>(windows->window("FormUDP")); }
    TFormDebug *debug() const { return qobject_cast<TFormDebug *>(windows->window("FormDebug")); }
    template<typename T> T *find(const char *name) const
    {
        // The search covers the settings window alone; controls of the main or band window are
        // looked up through those windows. A wrong name gives null, and the warning says which one
        // before the caller uses it.
        T *w = settings()->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no control %s", name);
        return w;
    }
    // Shows the window on page p as the operator would find it.
    void open(int page)
    {
        settings()->OpenSettingsPanel(page);
        // A failed QVERIFY leaves this helper, not the test that called it: the failure is
        // recorded and the test goes on. The wait matters because the clicks that follow are aimed
        // by widget geometry.
        QVERIFY(QTest::qWaitForWindowExposed(settings()));
    }
    // Near the left edge: a check box or radio button only takes clicks on its mark and caption.
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
    // Real key presses are sent so the box reacts as it does to an operator, once per character:
    // "223" passes through "2" and "22". An empty text leaves just the deletion, which is how the
    // empty port is entered.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    static QColor base(const QWidget *w) { return w->palette().color(QPalette::Base); }
    QStringList heardCalls() const
    {
        QStringList calls;
        const QAbstractItemModel *m = band()->callListView()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            calls << m->index(r, 0).data().toString();
        return calls;
    }
};

using Caller = std::function<void(Program &)>;

// Remembers the programs it is asked to start instead of starting them.
struct StartRecorder : RecordingOpener
{
    QStringList started;
    // Returning true reports a successful start, so the window has no reason to show an error and
    // the list alone tells what was asked for.
    bool startProgram(const QString &program, const QStringList &) override
    {
        started << program;
        return true;
    }
};

// Looks at the direct items of one top-level menu and compares captions exactly. It does not go
// down into submenus, so callers take a submenu's own action from here and walk its menu
// themselves. Null means that the menu or the item was not found.
QAction *menuAction(QWidget *window, const QString &menu, const QString &item)
{
    for (QAction *top : window->findChild<QMenuBar *>()->actions())
        if (top->text() == menu && top->menu())
            for (QAction *a : top->menu()->actions())
                if (a->text() == item)
                    return a;
    return nullptr;
}
} // namespace

// Needed for QVariant to hold a Caller, which addColumn and QFETCH rely on. The macro specialises
// a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Caller)

class TestSettingsWindow : public QObject
{
    Q_OBJECT
private slots:
    void eachCallerOpensItsPage_data()
    {
        // The expected pages are 0, 0, 3 and 1. None of them is 5, the page opened beforehand, so
        // a caller that merely showed the window again would fail.
        QTest::addColumn<Caller>("caller");
        QTest::addColumn<int>("page");
        QTest::newRow("main window, Tools > Settings") << Caller([](Program &p) {
            QAction *a = menuAction(p.main(), "Tools", "Settings");
            QVERIFY(a);
            a->trigger();
        }) << 0;
        QTest::newRow("test and debugging window")
            << Caller([](Program &p) { p.debug()->findChild<QAction *>("Settings1")->trigger(); }) << 0;
        QTest::newRow("band activity window")
            << Caller([](Program &p) { p.band()->action("Settings1")->trigger(); }) << 3;
        QTest::newRow("Tools > Backups > Set which files") << Caller([](Program &p) {
            QAction *backups = menuAction(p.main(), "Tools", "Backups");
            QVERIFY(backups && backups->menu());
            QAction *setWhich = nullptr;
            for (QAction *a : backups->menu()->actions())
                if (a->text() == "Set which files")
                    setWhich = a;
            QVERIFY(setWhich);
            setWhich->trigger();
        }) << 1;
    }
    void eachCallerOpensItsPage()
    {
        QFETCH(Caller, caller);
        Program p;
        p.settings()->OpenSettingsPanel(5); // another page was open before
        // Hidden again so that the visibility check below proves the caller showed the window.
        p.settings()->hide();
        caller(p);
        QVERIFY(p.settings()->isVisible());
        QTEST(p.settings()->currentPage(), "page");
        QCOMPARE(p.settings()->windowTitle(), QString("TAV Log"));
        // "Reset URLs" belongs to the Internet page only.
        QCOMPARE(p.find<QPushButton>("ButtonResetURLs")->isVisible(), p.settings()->currentPage() == 4);
    }

    // A call typed into the false calls, in any case, keeps its decodes out of
    // the calls heard; a call that is only the start of it does not.
    void falseCallsKeepDecodesOutOfTheCallsHeard()
    {
        Program p;
        p.open(3);
        // The list is saved when the window stops being the active one, so it has to be active
        // first. Activation arrives through the event loop, hence the polling check.
        QApplication::setActiveWindow(p.settings());
        QTRY_VERIFY(p.settings()->isActiveWindow());
        auto *box = p.find<QComboBox>("ComboBoxFalseCalls");
        QTest::keyClicks(box->lineEdit(), "q7fake");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->itemText(0), QString("Q7FAKE"));

        p.status();
        // The first two decodes differ just in the case of the call, and both must be dropped.
        // Q7FAK is one letter shorter and Q7FAKER one longer; both must stay, which shows that
        // whole calls are compared and not beginnings.
        p.decode("CQ Q7FAKE QF22");
        p.decode("CQ q7fake QF22");
        p.decode("CQ Q7FAK QF22");
        p.decode("CQ Q7FAKER QF22");
        QCOMPARE(p.heardCalls(), (QStringList{"Q7FAK", "Q7FAKER"}));

        // Leaving the window keeps the list in the program folder.
        QApplication::setActiveWindow(p.main());
        QTRY_VERIFY(!p.settings()->isActiveWindow());
        QCOMPARE(p.read(p.path("falsecalls.txt")), QByteArray("Q7FAKE\n"));
    }

    void colourValueRefusesWhatIsNoNumber()
    {
        Program p;
        // Set before the page is opened, because the box is expected to be visible with this flag
        // on and can then be typed into and clicked.
        p.engine.settings.setFlag(keys::stationDebug, true);
        p.open(2);
        auto *value = p.find<QLineEdit>("Edit26");
        QVERIFY(value->isVisible());
        Program::retype(value, "255");
        // The click on the box is what applies the typed number: 255 paints it red. After "abc"
        // the same click must bring up an error message and leave the red in place.
        Program::click(value);
        QCOMPARE(Program::base(value), QColor(Qt::red));
        Program::retype(value, "abc");
        Program::click(value);
        QCOMPARE(p.dialogs.last()->caption, QString("TAV Log error"));
        QCOMPARE(Program::base(value), QColor(Qt::red));
    }

    void shortPortsArePaintedAsErrors_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("error");
        // The lengths lie on both sides of the limit: three characters are too short and four are
        // enough. Empty text counts as too short and is no special case.
        QTest::newRow("three digits") << "223" << true;
        QTest::newRow("four digits") << "2237" << false;
        QTest::newRow("empty") << "" << true;
    }
    void shortPortsArePaintedAsErrors()
    {
        QFETCH(QString, typed);
        QFETCH(bool, error);
        Program p;
        // Magenta is unlike the normal background, so the error paint cannot be mistaken for the
        // window's own base colour.
        p.engine.settings.setInteger(keys::coloursErrorPrompt, colours::fromQColor(QColor(Qt::magenta)));
        p.open(4);
        auto *cluster = p.find<QLineEdit>("EditPortCluster");
        Program::retype(cluster, typed);
        // The text is stored even when it is painted as an error: "223" ends up in the settings
        // just as "2237" does.
        QCOMPARE(p.engine.settings.text(keys::udpPortCluster), typed);
        QCOMPARE(Program::base(cluster), error ? QColor(Qt::magenta) : p.settings()->palette().color(QPalette::Base));
        // The radio program's port lives in the link for this run only.
        Program::retype(p.find<QLineEdit>("EditPortRadio"), typed);
        QCOMPARE(p.engine.link.radioPort, typed);
    }

    void contestSwitchesTheLogAndBack()
    {
        Program p;
        // Two QSOs here and one in contest.adi, so the log count shows which file is really loaded
        // and not merely named.
        const QString mine = p.write("Logs/mine.adi", "<EOH>\n<call:5>K1ABC <eor>\n<call:5>W9XYZ <eor>\n");
        p.write("contest.adi", "<EOH>\n<call:5>DL2XY <eor>\n");
        p.engine.log.setCurrentlogfile(mine);
        p.engine.log.LoadArray();
        // Made after mine.adi is loaded but before the page opens. The two loads expected at the
        // end are therefore one for each click, and opening the page must cause none.
        QSignalSpy loads(&p.engine.log, &LogBook::loadStarted);
        p.open(0);
        auto *contest = p.find<QCheckBox>("CheckBox19");
        QVERIFY(contest->isEnabled());
        Program::click(contest);
        QCOMPARE(p.engine.log.currentlogfile(), p.path("contest.adi"));
        QCOMPARE(p.engine.log.logcount(), 1);
        QCOMPARE(p.main()->findChild<QLabel *>("Label8")->text(), QString("Contest"));
        Program::click(contest);
        QCOMPARE(p.engine.log.currentlogfile(), mine);
        QCOMPARE(p.engine.log.logcount(), 2);
        QCOMPARE(loads.size(), 2);
        QVERIFY(p.main()->findChild<QLabel *>("Label8")->text().isEmpty());
    }

    void choosingJtdxNamesItsLogWithoutLoading()
    {
        Program p;
        const QString jtdx = p.write("jtdx.adi", "<EOH>\n<call:5>K1ABC <eor>\n");
        p.engine.settings.setText(keys::filesJTDXLogfile, jtdx);
        // The file holds one QSO, yet the spy must stay empty and the log count at 0: choosing the
        // program changes the names shown and the stored choice, and reads nothing.
        QSignalSpy loads(&p.engine.log, &LogBook::loadStarted);
        p.open(0);
        QRadioButton *button = nullptr;
        // The radio buttons are told apart by caption, so the group is searched for the text and
        // the pointer checked before the click.
        for (QRadioButton *b : p.find<QGroupBox>("RadioGroup2")->findChildren<QRadioButton *>())
            if (b->text() == "JTDX")
                button = b;
        QVERIFY(button);
        Program::click(button);
        QCOMPARE(p.main()->findChild<QCheckBox *>("CheckBox7")->text(), QString("JTDX"));
        QCOMPARE(p.engine.settings.integer(keys::filesLogfile), 1);
        QCOMPARE(p.main()->findChild<QLabel *>("Labellogfile")->text(), "  Log: " + jtdx);
        QCOMPARE(loads.size(), 0);
        QCOMPARE(p.engine.log.logcount(), 0);
    }

    void changeAllColoursPaintsEveryFieldStoresOne()
    {
        Program p;
        p.open(5);
        Program::click(p.find<QCheckBox>("CheckBox26"));
        QVERIFY(p.engine.settings.flag(keys::qslChangeAll));
        // One colour is queued and one box clicked, so a single pick has to paint the twelve
        // boxes.
        p.dialogs.colours.enqueue(QColor(Qt::red));
        Program::click(p.find<QLineEdit>("ColourLabeldate"));
        const auto boxes = p.settings()->findChildren<QLineEdit *>(QRegularExpression("^ColourLabel"));
        // The count guards the loop below, which would pass without checking anything if the name
        // pattern matched no box.
        QCOMPARE(boxes.size(), 12);
        for (const QLineEdit *box : boxes)
            QCOMPARE(Program::base(box), QColor(Qt::red));
        QCOMPARE(p.engine.settings.colour(keys::qslDateColour), QColor(Qt::red));
        // Although these boxes now look red, their stored colours must still be black; just the
        // clicked field, the date, is written to the settings.
        QCOMPARE(p.engine.settings.colour(keys::qslTimeColour), QColor(Qt::black));
        QCOMPARE(p.engine.settings.colour(keys::qslMycallColour), QColor(Qt::black));
    }

    void readOnlyBoxesUndoTyping_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::newRow("QSL template") << "Editqsltemplate" << 1;
        QTest::newRow("index cards") << "Edit80" << 6;
        QTest::newRow("backup index cards") << "Edit79" << 6;
    }
    void readOnlyBoxesUndoTyping()
    {
        QFETCH(QString, box);
        QFETCH(int, page);
        Program p;
        p.open(page);
        auto *edit = p.settings()->findChild<QLineEdit *>(box);
        const QString before = edit->text();
        // With an empty box the Backspace check below would prove nothing, as there would be no
        // character to delete.
        QVERIFY(!before.isEmpty());
        QTest::keyClicks(edit, "xyz");
        QCOMPARE(edit->text(), before);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), before);
    }

    // Filling the boxes is not the operator's doing: a setting that differs
    // from a box sends nothing, switches nothing and loads nothing.
    void showingAgainChangesNothing()
    {
        Program p;
        QUdpSocket sibling;
        // Port 0 lets the system pick a free port. It is then set as both the cluster and the
        // radio port, so a datagram sent to either one lands in this socket.
        QVERIFY(sibling.bind(QHostAddress::LocalHost, 0));
        const QString port = QString::number(sibling.localPort());
        p.engine.settings.setFlag(keys::udpSendEnabled, true);
        p.engine.settings.setText(keys::udpPortCluster, port);
        p.engine.link.radioPort = port;
        p.engine.settings.setFlag(keys::autoLogBeacons, true);
        p.engine.settings.setFlag(keys::searchWWFF, true);
        p.engine.settings.setFlag(keys::contestContestMode, true);
        p.write("contest.adi", "<EOH>\n<call:5>DL2XY <eor>\n");
        // Both log paths are noted before the first showing, since filling the contest box could
        // switch the log and overwrite the remembered non-contest file.
        const QString current = p.engine.log.currentlogfile();
        const QString nonContest = p.engine.settings.text(keys::filesNonContestLogfile);
        QSignalSpy loads(&p.engine.log, &LogBook::loadStarted);
        // Shown twice because the first showing fills fresh boxes and the second fills boxes that
        // already hold values; neither may act on the settings.
        for (int i = 0; i < 2; ++i) {
            p.open(0);
            p.settings()->hide();
        }
        QCOMPARE(loads.size(), 0);
        QCOMPARE(p.engine.log.currentlogfile(), current);
        QCOMPARE(p.engine.settings.text(keys::filesNonContestLogfile), nonContest);
        QCOMPARE(p.engine.program.chosen(), -1);
        // The operator's own click sends; the link keeps its order, so
        // anything the showings had sent would come first.
        p.open(0);
        Program::click(p.find<QCheckBox>("CheckBox15"));
        QTRY_VERIFY(sibling.hasPendingDatagrams());
        // The buffer is made as large as the waiting datagram, because readDatagram drops whatever
        // does not fit. Just the first datagram is read, so an earlier one sent by a showing would
        // fail the check below.
        QByteArray datagram(int(sibling.pendingDatagramSize()), '\0');
        sibling.readDatagram(datagram.data(), datagram.size());
        QVERIFY(datagram.contains("TAVRadio,0,ON"));
    }

    void fontsAndColoursTakeEffectAtOnceAndAreSaved()
    {
        Program p;
        p.band()->show();
        p.open(2);
        QFont serif(QStringLiteral("DejaVu Serif"));
        // The size is given in pixels and comes back from the saved file as font height 21; bold
        // comes back as font style 1.
        serif.setPixelSize(21);
        serif.setBold(true);
        p.dialogs.fonts.enqueue(serif);
        QRadioButton *logPage = nullptr, *activity = nullptr;
        for (QRadioButton *b : p.find<QGroupBox>("RadioGroup1")->findChildren<QRadioButton *>()) {
            if (b->text() == "Log page")
                logPage = b;
            if (b->text() == "Band activity")
                activity = b;
        }
        Program::click(logPage);
        QCOMPARE(p.main()->logView()->font().family(), QString("DejaVu Serif"));
        QVERIFY(p.main()->logView()->font().bold());
        QVERIFY(!logPage->isChecked()); // the same item can be chosen again
        p.dialogs.fonts.enqueue(serif);
        Program::click(activity);
        QCOMPARE(p.band()->activityView()->font().family(), QString("DejaVu Serif"));

        p.open(3);
        // The three colour parts differ, so a colour that came back with two of them swapped would
        // not compare equal.
        p.dialogs.colours.enqueue(QColor(0x12, 0x34, 0x56));
        Program::click(p.find<QLineEdit>("Callsheard1"));
        QCOMPARE(Program::base(p.band()->callListView()), QColor(0x12, 0x34, 0x56));
        p.open(2);
        p.dialogs.colours.enqueue(QColor(Qt::green));
        Program::click(p.find<QLineEdit>("Gridlist1"));
        QCOMPARE(Program::base(p.main()->findChild<QWidget *>("ListBoxgrids")), QColor(Qt::green));

        Program::click(p.find<QPushButton>("ButtonSave"));
        // A separate IniFile reads what is on disk, so the check does not lean on values the
        // engine still holds in memory. The empty defaults make a missing key fail the comparison.
        IniFile ini;
        QVERIFY(ini.load(p.engine.settings.settingsfile()));
        QCOMPARE(ini.readString(u"Log page", u"Font name", {}), QString("DejaVu Serif"));
        QCOMPARE(ini.readString(u"Log page", u"Font height", {}), QString("21"));
        QCOMPARE(ini.readString(u"Log page", u"Font style", {}), QString("1"));
        QCOMPARE(ini.readString(u"Colours", u"Calls heard", {}),
                 QString::number(colours::fromQColor(QColor(0x12, 0x34, 0x56))));
        QCOMPARE(ini.readString(u"Colours", u"Grid list", {}), QString::number(colours::fromQColor(QColor(Qt::green))));
    }

    // The contest backup is the backups' file: the box shows it and its
    // picker changes the file the backups write.
    void backupContestLogBoxEditsTheBackupsFile()
    {
        Program p;
        p.open(1);
        auto *box = p.find<QLineEdit>("Edit34");
        QCOMPARE(box->text(), p.engine.backups.contestBackupFile);
        QVERIFY(box->text().endsWith("contestbackup.adi"));
        // The program directory already ends in a separator, so the rest of the path is added
        // without one.
        const QString chosen = p.engine.programdirectory() + "Backups/contest-copy.adi";
        p.dialogs.fileNames.enqueue(chosen);
        Program::click(box);
        QCOMPARE(p.engine.backups.contestBackupFile, chosen);
        QCOMPARE(box->text(), chosen);
    }

    // Values that live for this run only reach the band activity at once.
    void bandActivityTakesTheValuesOfThisRun_data()
    {
        QTest::addColumn<Caller>("change");
        QTest::addColumn<Caller>("check");
        QTest::newRow("report level") << Caller([](Program &p) {
            auto *level = p.find<QSpinBox>("SpinEditdB0");
            level->setValue(-8);
        }) << Caller([](Program &p) {
            p.decode("CQ K1ABC FN42", -4); // at or above the first level now: its colour, not the second
            p.band()->syncLook();
            // Rows count from 0 and the decode just made is the last of them, so with three rows
            // its style is looked up in row 2.
            const int row = p.engine.band.activity.rows() - 1;
            QCOMPARE(p.band()->activityStyle(row, actcols::db).brush,
                     p.engine.settings.colour(keys::coloursUDPDBThreshold0));
        });
        QTest::newRow("frequency window") << Caller([](Program &p) {
            auto *window = p.find<QSpinBox>("SpinEdit3");
            window->setValue(50);
        }) << Caller([](Program &p) {
            p.band()->showCallsOnFrequency(1200);
            QVERIFY(p.band()->onFrequencyGroup()->title().endsWith("+/- 50 Hz"));
        });
        QTest::newRow("maritime marker") << Caller([](Program &p) {
            auto *mm = p.find<QComboBox>("ComboBox1");
            // The old marker is selected so that typing replaces it. No Return follows, so the
            // change has to take effect from the typing alone: /AM now alerts and /MM no longer
            // does.
            mm->lineEdit()->selectAll();
            QTest::keyClicks(mm->lineEdit(), "/AM");
        }) << Caller([](Program &p) {
            QVERIFY(p.engine.band.isalertcall("K1ABC/AM"));
            QVERIFY(!p.engine.band.isalertcall("K1ABC/MM"));
        });
    }
    void bandActivityTakesTheValuesOfThisRun()
    {
        QFETCH(Caller, change);
        QFETCH(Caller, check);
        Program p;
        // The status and the page come before the change, so the new value meets a band activity
        // that is already running and has to be taken up there without a restart.
        p.status();
        p.open(3);
        change(p);
        check(p);
    }

    // The main window's log commands run the same pickers as the "Files" page.
    void mainWindowRunsTheProgramLogPickers_data()
    {
        QTest::addColumn<Caller>("command");
        QTest::addColumn<bool>("jtdx");
        // The second column names the setting the picked file must end up in: the JTDX log for
        // this row, the WSJT log for the other three. "Load defined logs" is a submenu, so its
        // items are searched by hand.
        QTest::newRow("Load JTDX log") << Caller([](Program &p) {
            QAction *logs = menuAction(p.main(), "Logs", "Load defined logs");
            QVERIFY(logs);
            for (QAction *a : logs->menu()->actions())
                if (a->text() == "Load JTDX log")
                    a->trigger();
        }) << true;
        QTest::newRow("Load WSJT log") << Caller([](Program &p) {
            QAction *logs = menuAction(p.main(), "Logs", "Load defined logs");
            for (QAction *a : logs->menu()->actions())
                if (a->text() == "Load WSJT log")
                    a->trigger();
        }) << false;
        QTest::newRow("log label") << Caller([](Program &p) {
            Program::click(p.main()->findChild<QLabel *>("Labellogfile"));
        }) << false;
        QTest::newRow("WSJT log box") << Caller([](Program &p) {
            p.open(1);
            Program::click(p.find<QLineEdit>("Selectlog1"));
        }) << false;
    }
    void mainWindowRunsTheProgramLogPickers()
    {
        QFETCH(Caller, command);
        QFETCH(bool, jtdx);
        Program p;
        // A count of 2 at the end shows that the picked file was read and not just named in the
        // label.
        const QString chosen = p.write("picked.adi", "<EOH>\n<call:5>K1ABC <eor>\n<call:5>W9XYZ <eor>\n");
        p.dialogs.fileNames.enqueue(chosen);
        command(p);
        QCOMPARE(p.engine.settings.text(jtdx ? keys::filesJTDXLogfile : keys::filesWSJTLogfile), chosen);
        QCOMPARE(p.engine.log.currentlogfile(), chosen);
        QCOMPARE(p.engine.log.logcount(), 2);
        QCOMPARE(p.main()->findChild<QLabel *>("Labellogfile")->text(), "  Log: " + chosen);
    }

    // "Load" reads the file again: this window's boxes and the main window show it.
    void loadShowsTheFileEverywhere()
    {
        Program p;
        p.open(0);
        // The file is replaced behind the running program after the page was filled, so the new
        // call and grid can reach the boxes only through the "Load" button.
        QVERIFY(tavtest::writeFile(p.engine.settings.settingsfile(), "[Station]\nMycall=Q7NEW\nMygrid=RF80\n"));
        Program::click(p.find<QPushButton>("ButtonLoad"));
        QCOMPARE(p.find<QLineEdit>("Edit6")->text(), QString("Q7NEW"));
        QCOMPARE(p.find<QLineEdit>("Edit88")->text(), QString("Q7NEW"));
        QCOMPARE(p.main()->findChild<QLabel *>("Labelmycall")->text(), QString("Q7NEW"));
        QCOMPARE(p.main()->findChild<QLabel *>("Labelmygrid")->text(), QString(" in RF80"));
        // Typing the call shows it in the main window at once.
        Program::retype(p.find<QLineEdit>("Edit6"), "q7abc");
        // Typed in lower case, the call is stored and shown in capitals.
        QCOMPARE(p.engine.settings.text(keys::stationMycall), QString("Q7ABC"));
        QCOMPARE(p.main()->findChild<QLabel *>("Labelmycall")->text(), QString("Q7ABC"));
    }

    // "Set" starts the desktop's mixer; without one the operator is told what to install.
    void soundCardLevelsStartTheDesktopMixer_data()
    {
        QTest::addColumn<QString>("mixer");
        QTest::newRow("pavucontrol installed") << "/usr/bin/pavucontrol";
        QTest::newRow("no mixer") << "";
    }
    void soundCardLevelsStartTheDesktopMixer()
    {
        QFETCH(QString, mixer);
        EngineFixture f;
        StartRecorder desktop;
        Engine &e = f.engine;
        // The window is built directly here, not through AppWindows, so that the recorder can take
        // the place of the real opener. It is declared after the fixture and the recorder and so
        // is destroyed before them.
        TFormSettings::Deps deps{e.settings,   e.log,     e.link,   e.linkSender, e.band, e.program,
                                 e.falseCalls, e.session, e.sounds, f.dialogs,    desktop};
        // Replaced before the window is constructed from deps, so the result does not depend on
        // what is installed on the test machine. An empty path means that no mixer was found.
        deps.findVolumeMixer = [mixer] { return mixer; };
        TFormSettings w(deps);
        w.OpenSettingsPanel(0);
        Program::click(w.findChild<QPushButton *>("ButtonSoundLevels"));
        QCOMPARE(desktop.started, mixer.isEmpty() ? QStringList() : QStringList{mixer});
        // Exactly one of the two things happens: a mixer is started without a message, or a
        // message appears and nothing is started.
        QCOMPARE(f.dialogs.shown.size(), mixer.isEmpty() ? 1 : 0);
        if (mixer.isEmpty())
            QVERIFY(f.dialogs.last()->message.contains("pavucontrol"));
    }
};
TAV_TEST(TestSettingsWindow)
#include "TestSettingsWindow.moc"
