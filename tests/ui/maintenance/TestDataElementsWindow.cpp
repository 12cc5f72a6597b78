/*
 * Checks the global data adjustment window against a small log held in memory. Program builds the
 * engine state first and the full window set on top of it, then the tests press the window's own
 * widgets and read the result back from the log tables, the changed flags and the scripted
 * dialogs. Control runs from the engine's maintenance object, which shows the window and hands it
 * a table, to the Adjust button, which asks for confirmation and rewrites the cells. Each test
 * slot makes its own Program, so ticks, texts and flags do not carry over from one test or data
 * row to the next.
 */
#include "AppWindows.h"
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "core/LogColumns.h"
#include "maintenance/TFormdataelements.h"
#include "mainwindow/TForm1.h"
#include "support/HelpWindow.h"
#include "twologs/TForm2logs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using namespace logcols;

namespace {
// The program's windows on an engine whose log holds three QSOs, the last
// one being the current QSO.
struct Program : EngineFixture
{
    // Declared in the derived struct, so it is destroyed before the engine in the base class on
    // which the windows were built.
    std::unique_ptr<AppWindows> windows;

    // Order matters here: settings and records go in first, then the changed flag is cleared, and
    // the windows are created last on an engine that is already filled.
    Program()
    {
        engine.settings.setText(keys::stationMycall, u"Q7ABC"_qs);
        engine.settings.setText(keys::stationMygrid, u"JN58"_qs);
        // None of these records has a grid or an IOTA reference. The tests rely on that: an empty
        // cell afterwards means that the adjustment left the record alone.
        for (const char *call : {"K1AA", "K2BB", "K3CC"})
            add({{QsoField::call, QString::fromLatin1(call)},
                 {QsoField::band, u"20M"_qs},
                 {QsoField::mode, u"CW"_qs},
                 {QsoField::tx_pwr, u"100"_qs},
                 {QsoField::qso_date, u"2024/03/15"_qs},
                 {QsoField::time_on, u"1200"_qs}});
        // Band, mode and power differ from those of the logged records, so a box showing 40M was
        // filled from here and not from a record, which would give 20M.
        engine.log.currentqso = tavtest::qso({{QsoField::band, u"40M"_qs},
                                              {QsoField::mode, u"RTTY"_qs},
                                              {QsoField::tx_pwr, u"10"_qs}});
        // Starts from a saved state, so a flag found set later comes from the action under test
        // and not from adding the records above.
        engine.log.setLogchanged(false);
        windows = std::make_unique<AppWindows>(engine, nullptr, 0);
    }
    TFormdataelements *window() const { return windows->dataElements(); }
    // Looks a widget up by type and object name at any depth. A miss ends the whole run through
    // qFatal, so callers may use the result without a null check.
    template<typename T> T *child(const char *name) const
    {
        T *found = window()->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    // Presses Adjust with the reply to its question already prepared. The reply has to come first
    // because click() runs the button's handler, dialogs included, before it returns.
    void adjust(bool confirm)
    {
        dialogs.answer(confirm);
        child<QPushButton>("BitBtn4")->click();
    }
};

// Replaces the text key by key, so the box sees the same edits as from a user. Without selectAll
// the keys would be added to the old text. The box must be editable, since lineEdit() is null
// otherwise.
void type(QComboBox *box, const QString &text)
{
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}
} // namespace

class TestDataElementsWindow : public QObject
{
    Q_OBJECT
private slots:
    // Records › "Adjust data elements" shows the window on the main log, the
    // boxes filled from the current QSO and the station's own call and grid.
    void opensFromTheCurrentQso()
    {
        Program p;
        // Creating the window set must not show this window; the call below does.
        QVERIFY(!p.window()->isVisible());
        p.engine.maintenance.adjustDataElements();
        QVERIFY(p.window()->isVisible());
        QCOMPARE(p.window()->windowTitle(), u"Global data adjust Version 0.2.2"_qs);
        QVERIFY(p.window()->windowFlags() & Qt::WindowStaysOnTopHint);
        // Opening the window is enough to switch the main window to edit mode, before anything has
        // been adjusted.
        QVERIFY(p.windows->main()->editMode());
        // Each current/new pair starts out with the same text, so the user changes just the side
        // that differs.
        const std::pair<const char *, QString> boxes[] = {
            {"ComboBoxbandcurrent", u"40M"_qs}, {"ComboBoxbandnew", u"40M"_qs},   {"ComboBoxmodecurrent", u"RTTY"_qs},
            {"ComboBoxmodenew", u"RTTY"_qs},    {"ComboBoxpowercurrent", u"10"_qs}, {"ComboBoxpowernew", u"10"_qs},
            {"ComboBoxcall", u"Q7ABC"_qs},      {"ComboBoxmygrid", u"JN58"_qs},     {"ComboBoxiota", QString()},
        };
        for (const auto &[name, text] : boxes)
            QCOMPARE(p.child<QComboBox>(name)->currentText(), text);
        // These counts pin the lists as offered with this fixture; a change to the entries of a
        // list needs a new number here.
        QCOMPARE(p.child<QComboBox>("ComboBoxpowercurrent")->count(), 3);
        QCOMPARE(p.child<QComboBox>("ComboBoxmodenew")->count(), 13);
        QCOMPARE(p.child<QComboBox>("ComboBoxsubmodenew")->count(), 5);
    }

    // A value box can be edited only while its option is ticked; the
    // option's own check box stays usable either way.
    void optionsEnableTheirBoxes_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("band") << "CheckBoxband" << QStringList{"ComboBoxbandcurrent", "ComboBoxbandnew"};
        QTest::newRow("power") << "CheckBoxpower" << QStringList{"ComboBoxpowercurrent", "ComboBoxpowernew"};
        // The mode option governs three boxes, the submode box among them, which has no option of
        // its own.
        QTest::newRow("mode") << "CheckBoxmode"
                              << QStringList{"ComboBoxmodecurrent", "ComboBoxmodenew", "ComboBoxsubmodenew"};
        QTest::newRow("callsign") << "CheckBoxcall" << QStringList{"ComboBoxcall"};
        QTest::newRow("iota") << "CheckBoxiota" << QStringList{"ComboBoxiota"};
        QTest::newRow("my grid") << "CheckBoxMyGrid" << QStringList{"ComboBoxmygrid"};
        QTest::newRow("satellite") << "CheckBoxSat" << QStringList{"ComboBoxsatid"};
    }
    void optionsEnableTheirBoxes()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, boxes);
        Program p;
        p.window()->show();
        auto *tick = p.child<QCheckBox>(option.toLatin1().constData());
        // Collects the enabled boxes in the order of the data row, so one comparison with the full
        // list proves that all of them are on, and an empty result that none is. For "band" it
        // goes from empty to both names and back to empty.
        auto enabled = [&] {
            QStringList on;
            for (const QString &name : boxes)
                if (p.child<QComboBox>(name.toLatin1().constData())->isEnabled())
                    on << name;
            return on;
        };
        QVERIFY(enabled().isEmpty());
        QVERIFY(tick->isEnabled());
        tick->click();
        QVERIFY(tick->isChecked());
        QCOMPARE(enabled(), boxes);
        // The second click must undo the first and still leave the option itself usable, or the
        // user could not tick it again.
        tick->click();
        QVERIFY(tick->isEnabled());
        QVERIFY(enabled().isEmpty());
    }

    // The grid, IOTA, satellite and submode lists keep what was entered, once.
    void enteredTextsJoinTheList_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("box");
        QTest::newRow("my grid") << "CheckBoxMyGrid" << "ComboBoxmygrid";
        QTest::newRow("iota") << "CheckBoxiota" << "ComboBoxiota";
        QTest::newRow("satellite") << "CheckBoxSat" << "ComboBoxsatid";
        QTest::newRow("submode") << "CheckBoxmode" << "ComboBoxsubmodenew";
    }
    void enteredTextsJoinTheList()
    {
        QFETCH(QString, option);
        QFETCH(QString, box);
        Program p;
        p.window()->show();
        // The box is disabled until its option is ticked, so this has to come before any typing.
        p.child<QCheckBox>(option.toLatin1().constData())->setChecked(true);
        auto *b = p.child<QComboBox>(box.toLatin1().constData());
        // The lists start with different lengths, so growth is measured against this count instead
        // of a fixed number.
        const int before = b->count();
        type(b, u"QO-100"_qs);
        QTest::keyClick(b->lineEdit(), Qt::Key_Return);
        QCOMPARE(b->count(), before + 1);
        QCOMPARE(b->currentText(), u"QO-100"_qs);
        // Confirms the same text a second time. The count must stay at before + 1, which shows
        // that a text already in the list is not added again.
        QTest::mouseClick(b->lineEdit(), Qt::LeftButton);
        QTest::keyClick(b->lineEdit(), Qt::Key_Return);
        QCOMPARE(b->count(), before + 1);
        QVERIFY(b->findText(u"QO-100"_qs) >= 0);
    }

    // Adjust on the main log: the cells change, the log is marked unsaved;
    // declined or with nothing ticked, nothing changes.
    void adjustsTheMainLog_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("lastMessage");
        QTest::addColumn<QString>("grid");
        // The grid column serves two purposes: it is the text expected in the cells, and being
        // non-empty it also stands for "the log was changed" in the flag checks at the end.
        QTest::newRow("confirmed") << true << true << "3 Records adjusted" << "JN58";
        QTest::newRow("declined") << true << false << "Are you sure?" << "";
        // The answer is set to yes here, yet the last message is the complaint about the options,
        // so a prepared yes does not get past the missing tick.
        QTest::newRow("nothing ticked") << false << true << "No options checked" << "";
    }
    void adjustsTheMainLog()
    {
        QFETCH(bool, tick);
        QFETCH(bool, confirm);
        QFETCH(QString, lastMessage);
        QFETCH(QString, grid);
        Program p;
        p.engine.maintenance.adjustDataElements();
        // Opening the window has turned edit mode on. It is switched off again so that the last
        // check shows the adjustment itself turning it on, and a declined one leaving it off.
        p.windows->main()->sycsg3editmode(false);
        // No text is entered, because the grid box already holds the station's JN58 from the
        // settings.
        p.child<QCheckBox>("CheckBoxMyGrid")->setChecked(tick);
        p.adjust(confirm);
        QCOMPARE(p.dialogs.last()->message, lastMessage);
        // Table rows count from 1, so the three records are rows 1 to 3.
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(p.engine.log.table().cell(row, colmygrid), grid);
        QCOMPARE(p.engine.log.logchanged(), !grid.isEmpty());
        QCOMPARE(p.windows->main()->editMode(), !grid.isEmpty());
    }

    // The table handed last is the one adjusted: the main log first, then the
    // two-log window's Second log, whose own changed flag is set.
    void handingATableRetargets()
    {
        Program p;
        QVERIFY(p.engine.twoLogs.loadtwologfile(LogSide::Second, QStringLiteral(TAV_TEST_DATA "/logs/twologs-second.adi")));
        const int second = p.engine.twoLogs.records(LogSide::Second);
        // Guards the loop further down, which would pass without checking a single row if the file
        // gave no records.
        QVERIFY(second > 0);
        QVERIFY(!p.engine.twoLogs.changed(LogSide::Second));
        // Hands over the main log first, so that the action triggered below has an earlier target
        // to replace.
        p.engine.maintenance.adjustDataElements();
        QAction *action = p.windows->twoLogs()->findChild<QAction *>(u"adjustSecondLogAction"_qs);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QVERIFY(p.window()->isVisible());

        p.child<QCheckBox>("CheckBoxiota")->setChecked(true);
        p.child<QComboBox>("ComboBoxiota")->setEditText(u"EU-001"_qs);
        // Cleared again just before the adjustment, so that the check on the main log's flag below
        // speaks for this step alone.
        p.engine.log.setLogchanged(false);
        p.adjust(true);
        // The number reported is the size of the Second log and not the main log's three; with 5
        // records loaded it would read "5 Records adjusted".
        QCOMPARE(p.dialogs.last()->message, QString::number(second) + u" Records adjusted"_qs);
        const LogTable &table = p.engine.twoLogs.table(LogSide::Second);
        for (int row = 1; row <= second; ++row)
            QCOMPARE(table.cell(row, coliota), u"EU-001"_qs);
        QVERIFY(table.cell(second + 1, coliota).isEmpty()); // the table's empty last row
        QVERIFY(p.engine.twoLogs.changed(LogSide::Second));
        QVERIFY(!p.engine.twoLogs.changed(LogSide::First));
        QVERIFY(p.engine.log.table().cell(1, coliota).isEmpty());
        QVERIFY(!p.engine.log.logchanged());

        // Handing the main log back while the window is open.
        p.engine.maintenance.adjustDataElements();
        // The option and its text are not set again: the tick and EU-001 outlast both the first
        // adjustment and the change of table, and now reach the main log.
        p.adjust(true);
        QCOMPARE(p.engine.log.table().cell(1, coliota), u"EU-001"_qs);
        QVERIFY(p.engine.log.logchanged());
    }

    void okHidesAndHelpOpensItsTopic()
    {
        Program p;
        p.engine.maintenance.adjustDataElements();
        // Help is pressed while the window is still open, as the next button hides it.
        p.child<QPushButton>("BitBtn3")->click();
        QVERIFY(p.windows->help()->isVisible());
        QCOMPARE(p.windows->help()->browser()->source().fragment(), u"topic-15500"_qs);
        // The topic is shown in the program's own help window, so nothing may have been passed to
        // the opener.
        QVERIFY(p.opener.opened.isEmpty());
        p.child<QPushButton>("BitBtn1")->click();
        QVERIFY(!p.window()->isVisible());
        // Closing with OK hides the window and does not destroy it; the lookup by name must still
        // give the same object for the next opening.
        QVERIFY(p.windows->window(u"Formdataelements"_qs) == p.window());
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
TAV_TEST(TestDataElementsWindow)
#include "TestDataElementsWindow.moc"
