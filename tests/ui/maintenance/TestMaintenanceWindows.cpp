/*
 * Exercises the log filter, the combined parameter search, the submode dialog and sorting by a
 * column title. The first three are built directly from the engine parts they need, while the
 * sorting test creates the whole window set. Tests type into the named boxes, press buttons and
 * then look at what reached the engine: filter state, search results, mode list or table order.
 * The clock is fixed, which keeps the file name made from the date the same on each run.
 */
#include "AppWindows.h"
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "core/LogColumns.h"
#include "maintenance/TFormFilter.h"
#include "maintenance/TFormcombinedparametersearch.h"
#include "maintenance/TFormsubmode.h"
#include "mainwindow/TForm1.h"
#include "support/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace logcols;

namespace {
// Engine with a fixed time and an empty log; the tests add the records they need themselves.
struct Program : EngineFixture
{
    Program() : EngineFixture(QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::UTC)) {}

    using EngineFixture::add;
    // Shorthand for records that differ in four fields. The using declaration above is needed
    // because this overload would otherwise hide the base class's add, and the call inside would
    // not compile.
    void add(const QString &call, const QString &band, const QString &mode, const QString &date)
    {
        add({{QsoField::call, call},
             {QsoField::band, band},
             {QsoField::mode, mode},
             {QsoField::qso_date, date},
             {QsoField::time_on, QStringLiteral("1200")}});
    }
};

// Takes the window as an argument, since the tests here use several kinds of window. A missing
// widget stops the run, so the result is never null.
template<typename T> T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Selects the old text first so that the keys replace it, and sends real key events so that
// upper-casing and automatic ticks take place as they do for a user.
void type(QComboBox *box, const QString &text)
{
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}
} // namespace

class TestMaintenanceWindows : public QObject
{
    Q_OBJECT
private slots:
    void filterOkSetsTheFilterCancelClearsIt()
    {
        Program p;
        // The two functions supply the bands and modes for the lists, in that order, so the test
        // does not depend on the contents of a log.
        TFormFilter filter({p.engine.maintenance},
                           {[] { return QStringList{"20", "40"}; }, [] { return QStringList{"FT8", "USB"}; }});
        filter.show();
        auto *modes = child<QComboBox>(&filter, "ComboBoxmode");
        QCOMPARE(modes->count(), 3); // FT8, USB and the missing LSB
        QCOMPARE(child<QComboBox>(&filter, "ComboBoxlastdate")->currentText(), u"1948/05/15"_qs);

        child<QCheckBox>(&filter, "CheckBox1")->setChecked(true);
        type(child<QComboBox>(&filter, "ComboBoxband"), u"20"_qs);
        type(child<QComboBox>(&filter, "ComboBoxcall"), u"q7abc"_qs);
        QCOMPARE(child<QComboBox>(&filter, "ComboBoxcall")->currentText(), u"Q7ABC"_qs);
        child<QPushButton>(&filter, "BitBtn1")->click();
        QVERIFY(!filter.isVisible());
        QVERIFY(p.engine.maintenance.filter.active());
        // The name follows from the fixed clock and the typed band: 1 March 2024 gives 2024-03-01,
        // and 20 appears as 20M.
        QCOMPARE(p.engine.saver.logFilter.fileName, u"2024-03-01 20M .adi"_qs);
        // Hiding remembers the typed texts.
        QVERIFY(child<QComboBox>(&filter, "ComboBoxcall")->findText(u"Q7ABC"_qs) >= 0);

        // Shown again with the filter still set, so that the second button has something to clear.
        // Both the maintenance filter and the saver's copy must go, or saving would still be
        // filtered.
        filter.show();
        child<QPushButton>(&filter, "BitBtn2")->click();
        QVERIFY(!p.engine.maintenance.filter.active());
        QVERIFY(!p.engine.saver.logFilter.active());
    }

    void filterWithoutCriteriaSaysSo()
    {
        Program p;
        TFormFilter filter({p.engine.maintenance});
        filter.show();
        // Pressed with no option ticked: the user gets an error, and the filter must not become
        // active with empty criteria.
        child<QPushButton>(&filter, "BitBtn1")->click();
        QCOMPARE(p.dialogs.last()->caption, u"Error"_qs);
        QCOMPARE(p.dialogs.last()->message, u"No criteria selected"_qs);
        QVERIFY(!p.engine.maintenance.filter.active());
    }

    void combinedSearchBoxesAndFind()
    {
        Program p;
        // Set explicitly, because a check below reads a result by its row and so depends on the
        // order of the hits.
        p.engine.settings.setFlag(u"Log page", u"Search direction", false);
        p.add(u"Q7ABC"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs);
        p.add(u"Q7XYZ"_qs, u"40"_qs, u"FT8"_qs, u"2024/03/16"_qs);
        p.add(u"K1ABC"_qs, u"20"_qs, u"CW"_qs, u"2024/03/16"_qs);
        TFormcombinedparametersearch w({p.engine.log, p.engine.maintenance, p.engine.settings, p.engine.dialogs});
        w.show();

        auto *callFind = child<QCheckBox>(&w, "CheckBox3");
        // Typing a text ticks the matching option by itself, and emptying the box takes the tick
        // away again.
        type(child<QComboBox>(&w, "ComboBox3"), u"q7"_qs);
        QVERIFY(callFind->isChecked());
        QCOMPARE(child<QComboBox>(&w, "ComboBox3")->currentText(), u"Q7"_qs);
        child<QComboBox>(&w, "ComboBox3")->setEditText(QString());
        QVERIFY(!callFind->isChecked());

        auto *dateFind = child<QCheckBox>(&w, "CheckBox7");
        // The date is one criterion spread over three fields. Year and month alone must not tick
        // it; the day completes it.
        QTest::keyClicks(child<QLineEdit>(&w, "Edit1"), u"2024"_qs);
        QTest::keyClicks(child<QLineEdit>(&w, "Edit2"), u"03"_qs);
        QVERIFY(!dateFind->isChecked());
        QTest::keyClicks(child<QLineEdit>(&w, "Edit3"), u"16"_qs);
        QVERIFY(dateFind->isChecked());
        // The call box was emptied above, so just the date counts: 2024/03/16 matches Q7XYZ and
        // K1ABC but not Q7ABC of the 15th.
        w.find();
        // The count is one higher than the number of records found, hence the subtraction: two
        // hits are reported as 3.
        QCOMPARE(p.engine.search.resultcount() - 1, 2);
        QCOMPARE(p.engine.searchResults.cell(1, colcall), u"Q7XYZ"_qs);

        QTest::keyClicks(child<QLineEdit>(&w, "Edit3"), u"-"_qs); // a "-" empties the field
        QVERIFY(child<QLineEdit>(&w, "Edit3")->text().isEmpty());
        QVERIFY(!dateFind->isChecked());

        // Autoprompt: the selected record's texts, and the prefix of its call.
        w.showloaded(u"Q7ABC"_qs, u"20"_qs, u"FT8"_qs, QString());
        QVERIFY(callFind->isChecked());
        QCOMPARE(child<QComboBox>(&w, "ComboBox2")->currentText(), u"Q7"_qs);
        QVERIFY(!child<QCheckBox>(&w, "CheckBox4")->isChecked()); // empty SIG stays unchecked
        // The date option lost its tick when the day was emptied, so the leftover year and month
        // do not get in the way. Call, band and mode then leave the single record Q7ABC.
        w.find();
        QCOMPARE(p.engine.search.resultcount() - 1, 1);

        w.clearAll();
        QVERIFY(!callFind->isChecked());
        QCOMPARE(child<QComboBox>(&w, "ComboBox8")->currentText(), u"E"_qs); // QSL RX is kept
        // The text kept in the QSL RX box is not a criterion by itself; with no option ticked the
        // search asks for one.
        w.find();
        QCOMPARE(p.dialogs.last()->message, u"Select something to find"_qs);
    }

    void submodeCancelStillKeepsTheNewPair()
    {
        Program p;
        TFormsubmode dialog({p.engine.log, p.engine.maintenance, p.engine.settings},
                            [] { return QStringList{"FT8", "MFSK"}; });
        dialog.show();
        type(child<QComboBox>(&dialog, "ComboBoxmode"), u"MFSK"_qs);
        type(child<QComboBox>(&dialog, "ComboBoxsubmode"), u"js8"_qs);
        // Cancel refuses the submode for the QSO, but the pair just typed is still kept, both in
        // the mode list and in its file.
        child<QPushButton>(&dialog, "BitBtn2")->click();
        QVERIFY(!dialog.choice().submodeaccepted);
        QCOMPARE(dialog.choice().selectedsubmode, u"JS8"_qs);
        // A row holds the submode first and its mode second, and the typed js8 is stored in
        // capitals.
        QVERIFY(p.engine.log.modelist.rows().contains(u"JS8,MFSK"_qs));
        QVERIFY(QFile::exists(dialog.choice().modelistfile()));

        // The same dialog object is used again, so the accepted flag must change from the earlier
        // refusal to true.
        dialog.show();
        child<QPushButton>(&dialog, "BitBtn1")->click();
        QVERIFY(dialog.choice().submodeaccepted);
    }

    void titleClickSortsAndMarksTheLogChanged()
    {
        Program p;
        AppWindows windows(p.engine, nullptr, 0);
        TForm1 *main = windows.main();
        // Menu titles carry an ampersand for the keyboard shortcut, which is removed to compare
        // the plain words.
        QStringList menus;
        for (QAction *a : main->menuBar()->actions())
            menus << a->text().remove(u'&');
        QVERIFY(menus.indexOf(u"Tools"_qs) >= 0);
        QVERIFY(menus.indexOf(u"Internet"_qs) < menus.indexOf(u"Help"_qs));
        // The cast gives null for a missing window as well as for one of another class, so this
        // checks the name and the type together.
        QVERIFY(qobject_cast<TFormFilter *>(windows.window(u"FormFilter"_qs)));
        QVERIFY(qobject_cast<TFormsubmode *>(windows.window(u"Formsubmode"_qs)));

        // Added in reverse alphabetical order, so that AA1AA in row 1 afterwards can be put down
        // to the sort.
        p.add(u"ZZ1ZZ"_qs, u"20"_qs, u"FT8"_qs, u"2024/03/15"_qs);
        p.add(u"AA1AA"_qs, u"40"_qs, u"FT8"_qs, u"2024/03/16"_qs);
        QHeaderView *header = main->logView()->horizontalHeader();
        // Sends the header's signal directly instead of clicking, which avoids working out where
        // the column title lies on the screen.
        emit header->sectionClicked(colcall);
        QCOMPARE(p.engine.log.table().cell(1, colcall), u"AA1AA"_qs);
        QVERIFY(main->editMode());
        QVERIFY(p.engine.log.logchanged());
        QCOMPARE(p.engine.maintenance.sortcolumn(), colcall);
    }
};

TAV_TEST(TestMaintenanceWindows)
#include "TestMaintenanceWindows.moc"
