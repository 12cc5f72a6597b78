/*
 * Checks the program's three kinds of message: the modal question or prompt, the notice that
 * closes after a number of seconds, and the message box that does not wait. Modal calls return
 * only when the dialog closes, so a test queues its reading and clicking with whenShown() first
 * and then makes the call. The timed notice is stepped by hand, without waiting for real seconds.
 */
#include "TestRegistry.h"
#include "support/TFormUserdialog.h"
#include "support/TFormconfirm.h"
#include "support/WindowDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Acts on the dialog once its modal loop runs.
void whenShown(TFormUserdialog &dialog, std::function<void()> action)
{
    // The action has to end by closing the dialog, or the modal call never returns. It is copied
    // into the timer because whenShown() returns before it runs, and the dialog as context drops
    // the timer if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, action] {
        QTRY_VERIFY(dialog.isVisible());
        action();
    });
}
} // namespace

class TestDialogWindows : public QObject
{
    Q_OBJECT
private slots:
    void questionWithoutMessageShowsCaption()
    {
        TFormUserdialog dialog;
        QString shownText;
        bool readOnly = false;
        whenShown(dialog, [&] {
            shownText = dialog.field()->text();
            readOnly = dialog.field()->isReadOnly();
            QCOMPARE(dialog.windowTitle(), QString("Are you sure ?"));
            dialog.cancelButton()->click();
        });
        QVERIFY(!dialog.userdialog("Are you sure ?", QString(), false, Qt::white));
        QCOMPARE(shownText, QString("Are you sure ?"));
        QVERIFY(readOnly);
    }

    void editableResponseIsTrimmed()
    {
        TFormUserdialog dialog;
        whenShown(dialog, [&] {
            QCOMPARE(dialog.field()->placeholderText(), QString("e.g., MD 80"));
            QTest::keyClicks(dialog.field(), "  q7abc  ");
            dialog.okButton()->click();
        });
        QVERIFY(dialog.userprompt("Enter callsign", "e.g., MD 80", QString(), Qt::white, true));
        // The blanks at both ends are removed, but the lower case is kept.
        QCOMPARE(dialog.userresponse(), QString("q7abc"));
    }

    void dialogsNeverNest()
    {
        TFormUserdialog dialog;
        // Starts as true, so the last check also fails if the action never ran.
        bool nested = true;
        whenShown(dialog, [&] {
            // A call made while the first question is open returns false at once, and the first
            // one still ends with its own answer.
            nested = dialog.userdialog("Second", "asked meanwhile", false, Qt::white);
            dialog.okButton()->click();
        });
        QVERIFY(dialog.userdialog("First", "message", false, Qt::white));
        QVERIFY(!nested);
    }

    void noticeClosesAfterItsSeconds()
    {
        TFormconfirm notice;
        notice.showconfirm("Record updated", 2, Qt::yellow);
        QVERIFY(notice.isVisible());
        QVERIFY(notice.memo()->toPlainText().contains("Record updated"));
        // Each direct call stands for one second: of the 2 seconds, the first leaves the notice
        // visible and the second closes it.
        notice.Timer1Timer();
        QVERIFY(notice.isVisible());
        notice.Timer1Timer();
        QVERIFY(!notice.isVisible());
    }

    void clickFreezesTheNotice()
    {
        TFormconfirm notice;
        notice.showconfirm("Select QSO in log", 20, Qt::cyan);
        // The memo is a scroll area, which receives its mouse events on the viewport.
        QTest::mouseClick(notice.memo()->viewport(), Qt::LeftButton);
        QVERIFY(!notice.counting());
        notice.showconfirm("again", 5, Qt::cyan); // a new notice restarts the count
        QVERIFY(notice.counting());
        QCOMPARE(notice.confirmseconds(), 5);
    }

    // A notice is raised while a datagram is handled: it must return at once
    // (no event loop of its own) and show once per cause until cleared.
    void noticesDoNotWaitAndShowOncePerCause()
    {
        WindowDialogs dialogs;
        const auto shown = [] {
            QList<QMessageBox *> boxes;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    boxes << box;
            return boxes;
        };
        QVERIFY(dialogs.notice("cue 18", "File Error", "CQ Reply not found", Qt::red));
        QVERIFY(!dialogs.notice("cue 18", "File Error", "CQ Reply not found", Qt::red));
        QCOMPARE(shown().size(), 1);
        QMessageBox *box = shown().first();
        QVERIFY(!box->isModal());
        QCOMPARE(box->windowTitle(), QStringLiteral("File Error"));
        QCOMPARE(box->text(), QStringLiteral("CQ Reply not found"));
        // Clearing frees the cause but leaves the first box on the screen, hence two boxes after
        // the next notice.
        dialogs.clearNotice("cue 18");
        QVERIFY(dialogs.notice("cue 18", "File Error", "CQ Reply not found", Qt::red));
        QCOMPARE(shown().size(), 2);
        // These boxes are still open; left alone, they would be found among the top-level widgets
        // by later tests.
        qDeleteAll(shown());
    }
};
TAV_TEST(TestDialogWindows)
#include "TestDialogWindows.moc"
