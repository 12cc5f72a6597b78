/*
 * Plays an operator working in the modal dialog that renames a QSL card file, and checks the file
 * name it returns. showrenamedialog blocks until the dialog closes, so each test first sets a zero
 * timer whose handler calls drive() from inside the dialog's own event loop. drive() carries out
 * small text steps and gathers mismatches in a list, which the test compares once the dialog has
 * returned. It also closes a dialog left open, so a script that ends early cannot hang the run.
 */
#include "../mainwindow/EntryProgram.h"
#include "TestRegistry.h"
#include "cards/TFormRenameQSL.h"
#include "support/HelpWindow.h"

#include <QTextBrowser>

#include <QApplication>
#include <QTimer>
#include <optional>

using entrytest::Program;

namespace {
TFormRenameQSL *dialog(const Program &p)
{
    // Gives null if there is no such window or it is of another type.
    return qobject_cast<TFormRenameQSL *>(p.windows->window(u"FormRenameQSL"_qs));
}

// The name of the focused control; a combo box stands for its text field.
QString focusName()
{
    // Steps name the combo box, never its inner text field, so the box's name is returned
    // whichever of the two holds the focus.
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return u"(none)"_qs;
    if (auto *box = qobject_cast<QComboBox *>(w->parentWidget()))
        return box->objectName();
    return w->objectName();
}

// Runs `steps` in the open dialog: "type:TEXT" types into the focused
// control, "key:Return", "click:NAME" clicks a control, "focus:NAME" checks
// where the focus is, "field:NAME=TEXT" checks a field.
void drive(TFormRenameQSL *d, const QStringList &steps, QStringList &failures)
{
    // Problems are added to the list instead of asserted: a QVERIFY here would return from drive()
    // before the closing code at its end, and the dialog would stay open.
    if (!QTest::qWaitForWindowActive(d))
        failures << u"dialog not active"_qs;
    for (const QString &step : steps) {
        // Everything after the first colon, so "field:Edit3=01" gives "Edit3=01" and a later colon
        // stays in the text. A step whose prefix is not handled below does nothing.
        const QString arg = step.section(u':', 1);
        if (step.startsWith(u"type:"))
            QTest::keyClicks(QApplication::focusWidget(), arg);
        else if (step == u"key:Return")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (step.startsWith(u"click:")) {
            QWidget *w = d->findChild<QWidget *>(arg);
            // A click on the middle of a combo box is meant for its text, so it is sent to the
            // line edit.
            if (auto *box = qobject_cast<QComboBox *>(w))
                w = box->lineEdit();
            if (!w) {
                failures << u"no control "_qs + arg;
                continue;
            }
            QTest::mouseClick(w, Qt::LeftButton);
        } else if (step.startsWith(u"focus:") && focusName() != arg)
            failures << step + u" but focus on "_qs + focusName();
        else if (step.startsWith(u"field:")) {
            // Splits at the first equals sign. "field:ComboBox1=" gives the name ComboBox1 and an
            // empty wanted text, the way to check that a field was emptied.
            const QString name = arg.section(u'=', 0, 0), want = arg.section(u'=', 1);
            auto *e = d->findChild<QLineEdit *>(name);
            auto *box = d->findChild<QComboBox *>(name);
            const QString got = e ? e->text() : box ? box->currentText() : u"(no field)"_qs;
            if (got != want)
                failures << step + u" but it holds "_qs + got;
        }
        // A click on OK or Cancel may have closed the dialog; steps left over would then act on a
        // window that is gone from the screen.
        if (!d->isVisible())
            break;
    }
    // Ends the blocking call for scripts without a closing click. The result is then no name,
    // shown as "(cancelled)" in the test rows.
    if (d->isVisible())
        d->reject();
}
} // namespace

class TestRenameDialog : public QObject
{
    Q_OBJECT
private slots:
    // The operator corrects the proposal with the keyboard: full fields move
    // on, "-" empties a field, the spin rolls the date over midnight.
    void keyboard_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("result"); // "(cancelled)" for none
        QTest::addColumn<QString>("message");
        const QString eqsl = u"Q7ABC_DX1ABC_202405171234.jpg"_qs;
        // The underscore form has the two calls the other way round: the proposal puts DX1ABC
        // first and replaces Q7ABC with the own call handed to the dialog, Q7XYZ.
        QTest::newRow("proposal taken")
            << eqsl
            << QStringList{u"focus:Edit2"_qs, u"field:Editcall=DX1ABC"_qs, u"field:ComboBox1=2024"_qs,
                           u"click:BitBtnOK"_qs}
            << u"DX1ABC Q7XYZ 2024-05-17 1234.jpg"_qs << QString();
        QTest::newRow("full fields move on")
            << eqsl
            << QStringList{u"type:06"_qs, u"focus:Edit3"_qs, u"type:01"_qs, u"focus:Edit4"_qs, u"type:23"_qs,
                           u"focus:Edit5"_qs, u"type:59"_qs, u"focus:BitBtnOK"_qs, u"click:BitBtnOK"_qs}
            << u"DX1ABC Q7XYZ 2024-06-01 2359.jpg"_qs << QString();
        // The typed /p is raised to /P in the field and becomes -P in the file name, where a slash
        // would separate folders.
        QTest::newRow("call, Enter, year, month")
            << eqsl
            << QStringList{u"click:Editcall"_qs, u"type:/p"_qs, u"field:Editcall=DX1ABC/P"_qs, u"key:Return"_qs,
                           u"focus:ComboBox1"_qs, u"type:2023"_qs, u"focus:Edit2"_qs, u"click:BitBtnOK"_qs}
            << u"DX1ABC-P Q7XYZ 2023-05-17 1234.jpg"_qs << QString();
        // One minute up from 2024-02-29 23:59 is 03-01 00:00, as 2024 is a leap year. Two minutes
        // down again pass 23:59 and end at 23:58 on 02-29.
        QTest::newRow("spin over the leap day")
            << u"DX1ABC Q7ABC 2024-02-29 2359.png"_qs
            << QStringList{u"click:UpDown1Up"_qs, u"field:Edit3=01"_qs, u"field:Edit2=03"_qs,
                           u"field:Edit4=00"_qs, u"field:Edit5=00"_qs, u"click:UpDown1Down"_qs,
                           u"click:UpDown1Down"_qs, u"click:BitBtnOK"_qs}
            << u"DX1ABC Q7XYZ 2024-02-29 2358.png"_qs << QString();
        // An empty year drops the whole date and time from the name, not just the year.
        QTest::newRow("dash empties the year")
            << u"DX1ABC Q7ABC 2024-05-17 1234.png"_qs
            << QStringList{u"click:ComboBox1"_qs, u"type:-"_qs, u"field:ComboBox1="_qs, u"click:BitBtnOK"_qs}
            << u"DX1ABC Q7XYZ.png"_qs << QString();
        // The 1 alone does not fill the field, so the dash still lands in it, empties it and
        // leaves the focus there. No button is clicked; drive() closes the dialog.
        QTest::newRow("dash empties the day")
            << u"DX1ABC Q7ABC 2024-05-17 1234.png"_qs
            << QStringList{u"click:Edit3"_qs, u"type:1-"_qs, u"field:Edit3="_qs, u"focus:Edit3"_qs}
            << u"(cancelled)"_qs << QString();
        QTest::newRow("invalid date-time")
            << u"DX1ABC Q7ABC 2024-05-17 1234.png"_qs
            << QStringList{u"type:0X"_qs, u"click:BitBtnOK"_qs} << u"(cancelled)"_qs << u"Invalid date-time"_qs;
        // Six backspaces remove the six characters of DX1ABC. OK then gives a message and the
        // card's old name unchanged, still with Q7ABC.
        QTest::newRow("no callsign")
            << u"DX1ABC Q7ABC 2024-05-17 1234.png"_qs
            << QStringList{u"click:Editcall"_qs, u"type:\b\b\b\b\b\b"_qs, u"field:Editcall="_qs, u"click:BitBtnOK"_qs}
            << u"DX1ABC Q7ABC 2024-05-17 1234.png"_qs << u"No callsign"_qs;
        QTest::newRow("cancel")
            << eqsl << QStringList{u"type:12"_qs, u"click:BitBtnCancel"_qs} << u"(cancelled)"_qs << QString();
    }
    void keyboard()
    {
        QFETCH(QString, card);
        QFETCH(QStringList, steps);
        QFETCH(QString, result);
        QFETCH(QString, message);
        Program p;
        TFormRenameQSL *d = dialog(p);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Rename QSL card"_qs);
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
        QStringList failures;
        QString title;
        // Set before the blocking call below, and fired once that call runs its event loop. The
        // captured locals stay valid because the call returns within this function.
        QTimer::singleShot(0, d, [&] {
            // Read while the dialog is open, since the card's name is in the title for that time
            // only and the usual title is back after the call.
            title = d->windowTitle();
            drive(d, steps, failures);
        });
        const std::optional<QString> chosen = d->showrenamedialog(card, u"Q7XYZ"_qs);
        QCOMPARE(failures.join(u"; "_qs), QString());
        QCOMPARE(title, card);
        QCOMPARE(d->windowTitle(), u"Rename QSL card"_qs);
        QCOMPARE(chosen.value_or(u"(cancelled)"_qs), result);
        QStringList shown;
        for (const auto &s : p.dialogs.shown)
            shown << s.message;
        // Comparing the whole list catches an extra or repeated message as well as a wrong one.
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // With the HS suffix strip on, a click in the call drops the suffix.
    void hsSuffixStrippedOnClick()
    {
        Program p;
        TFormRenameQSL *d = dialog(p);
        // The dialog asks this function whether to strip, so the test can switch the option on
        // without touching the settings.
        d->hsSuffixStrip = [] { return true; };
        QStringList failures;
        QTimer::singleShot(0, d, [&] {
            drive(d, {u"field:Editcall=DX1ABC-HS"_qs, u"click:Editcall"_qs, u"field:Editcall=DX1ABC"_qs,
                      u"type:/P"_qs, u"field:Editcall=DX1ABC/P"_qs, u"click:BitBtnOK"_qs},
                  failures);
        });
        QCOMPARE(d->showrenamedialog(u"DX1ABC-HS Q7ABC 2024-05-17 1234.png"_qs, u"Q7ABC"_qs),
                 std::optional<QString>(u"DX1ABC-P Q7ABC 2024-05-17 1234.png"_qs));
        QCOMPARE(failures, QStringList());
    }

    // Help opens the help window at the renaming topic; the dialog stays open.
    void helpButton()
    {
        Program p;
        TFormRenameQSL *d = dialog(p);
        QStringList failures;
        QString topic;
        QTimer::singleShot(0, d, [&] {
            drive(d, {u"click:BitBtnHelp"_qs}, failures);
            topic = p.windows->help()->browser()->source().fragment();
        });
        // drive() rejects the dialog after the Help click, so no name comes back.
        QVERIFY(!d->showrenamedialog(u"DX1ABC.png"_qs, u"Q7ABC"_qs));
        QCOMPARE(failures, QStringList());
        QCOMPARE(topic, u"topic-1121"_qs);
        // Nothing went to the opener: the help is shown in the program's own window.
        QVERIFY(p.opener.opened.isEmpty());
    }

    // Years typed stay offered for the run; the place is kept in the settings.
    void yearsAndPlaceKept()
    {
        // The settings text gives the place to start from: left 230 and top 120, which is
        // QPoint(230, 120) below.
        Program p("[QSL rename]\nTop=120\nleft=230\n");
        TFormRenameQSL *d = dialog(p);
        QStringList failures;
        QPoint shownAt;
        QTimer::singleShot(0, d, [&] {
            shownAt = d->pos();
            // The dash empties the year, and the fourth digit of 2018 completes it and moves the
            // focus on to Edit2.
            drive(d, {u"click:ComboBox1"_qs, u"type:-2018"_qs, u"focus:Edit2"_qs, u"click:ComboBox1"_qs, u"click:BitBtnCancel"_qs},
                  failures);
        });
        QVERIFY(!d->showrenamedialog(u"DX1ABC.png"_qs, u"Q7ABC"_qs));
        QCOMPARE(failures, QStringList());
        QCOMPARE(shownAt, QPoint(230, 120));
        auto *box = d->findChild<QComboBox *>(u"ComboBox1"_qs);
        // findText gives -1 for a missing entry, so 0 or more means 2018 is offered, even though
        // the dialog was cancelled. The next check wants 2022 still first in the list.
        QCOMPARE(box->findText(u"2018"_qs) >= 0, true);
        QCOMPARE(box->findText(u"2022"_qs), 0);
        QCOMPARE(p.engine->settings.integer(keys::qslRenameLeft), d->x());
        QCOMPARE(p.engine->settings.integer(keys::qslRenameTop), d->y());
    }
};

TAV_TEST(TestRenameDialog)
#include "TestRenameDialog.moc"
