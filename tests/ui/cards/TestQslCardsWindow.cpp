/*
 * Runs the QSL card window inside the whole program, with small generated pictures in the
 * library's folders. Cards are put on disk first, then the window is opened directly or through a
 * signal or action of another window, and its list, picture, labels and files are checked. The
 * engine's card library holds the current folder and own call that the window lists by, so a test
 * that changes either sees it in both. Time passes only when a test emits the engine's timer tick,
 * which keeps the slide show free of real waiting.
 */
#include "../mainwindow/EntryProgram.h"
#include "LogFixture.h"
#include "TestRegistry.h"
#include "cards/CardLibrary.h"
#include "cards/TFormqslCArds.h"
#include "debug/TFormDebug.h"
#include "was/TFormWAS.h"

#include <QBuffer>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

using entrytest::Program;

namespace {
// Adds card helpers to the running program. The window is looked up by name at each call, and the
// cast gives null if the name belongs to another type.
struct CardsProgram : Program
{
    TFormqslCArds *cards() const { return qobject_cast<TFormqslCArds *>(windows->window("FormqslCards")); }
    QString rx() const { return engine->cardLibrary.folderPath(CardLibrary::Folder::Rx); }
    QString rxFile(const QString &name) const { return QDir(rx()).filePath(name); }
    // Writes a real 40 by 25 picture so that the window has something to decode and scale. The
    // bytes are PNG whatever the name's extension, and an empty folder means the received cards'
    // folder. A failed write ends the run, since later checks would mislead.
    void card(const QString &name, const QString &folder = {}) const
    {
        QImage image(40, 25, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        if (!tavtest::writeFile(QDir(folder.isEmpty() ? rx() : folder).filePath(name), bytes))
            qFatal("no card written");
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < cards()->list()->count(); ++i)
            out << cards()->list()->item(i)->text();
        return out;
    }
    // An empty string stands for no selection, so a comparison fails plainly instead of crashing
    // on a null item.
    QString current() const
    {
        QListWidgetItem *item = cards()->list()->currentItem();
        return item ? item->text() : QString();
    }
    // Returns the first action whose text matches exactly, or null, which the caller has to check
    // before triggering it.
    QAction *mainAction(const QString &text) const
    {
        for (QAction *a : main()->findChildren<QAction *>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
};
} // namespace

class TestQslCardsWindow : public QObject
{
    Q_OBJECT
private slots:
    // A click on a row's "R" cell shows that QSO's received card: a
    // portable call's card has "-" in its name.
    void receivedCardOfALogRow()
    {
        CardsProgram p;
        p.card(u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        p.card(u"K1ABC Q7ABC 2024-03-15 120015.jpg"_qs);
        emit p.main()->searchMenus()->qslCardRequested(2);
        QVERIFY(p.cards()->isVisible());
        QCOMPARE(p.cards()->windowTitle(), u"QSL card display Version 1.13.8"_qs);
        // The list is in name order although the VK5 card was written first. The wanted card is
        // thus the second row, so finding it current shows a real selection and not just the top
        // row.
        QCOMPARE(p.listed(), (QStringList{u"K1ABC Q7ABC 2024-03-15 120015.jpg"_qs, u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs}));
        QCOMPARE(p.current(), u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        // The box title shows the extension in capitals, while the list keeps the name as it is on
        // disk.
        QCOMPARE(p.cards()->cardBox()->title(), u"VK5-G4X Q7ABC 2024-03-16 0102.PNG"_qs);
        QCOMPARE(p.cards()->countLabel()->text(), u" 2 QSL cards"_qs);
        QVERIFY(!p.cards()->image()->scaled().isNull());
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    // The picture is fitted to the view (smoothly, keeping its shape) and
    // fitted again when the view changes size.
    void pictureFollowsTheView()
    {
        CardsProgram p;
        p.card(u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        p.cards()->showcard(u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        CardView *view = p.cards()->image();
        view->resize(400, 400);
        // In a square view the width is the limit: 400 * 25 / 40 gives a height of 250. The device
        // independent size is compared because on a scaled screen the pixmap may hold more pixels
        // than the view has units.
        QCOMPARE(view->scaled().deviceIndependentSize().toSize(), QSize(400, 250));
        view->resize(200, 100);
        // Now the height is the limit: 100 * 40 / 25 gives a width of 160, leaving room at the
        // sides.
        QCOMPARE(view->scaled().deviceIndependentSize().toSize(), QSize(160, 100));
    }

    // The WAS window's "Show QSL card" shows the card in the library.
    void wasWindowShowsItsCard()
    {
        CardsProgram p;
        p.card(u"W1AW Q7ABC 2024-03-16 0102.png"_qs);
        auto *was = qobject_cast<TFormWAS *>(p.windows->window("FormWAS"));
        emit was->showCardRequested(u"W1AW Q7ABC 2024-03-16 0102.png"_qs);
        QVERIFY(p.cards()->isVisible());
        QCOMPARE(p.current(), u"W1AW Q7ABC 2024-03-16 0102.png"_qs);
    }

    // The slide show runs on the main window's one-second tick: a display
    // time of 3 steps every third tick, not while the card is clicked to pause.
    void slideShowOnTheMainTimer()
    {
        CardsProgram p;
        for (const char *call : {"DX1", "DX2", "DX3"})
            p.card(QString::fromLatin1(call) + u" Q7ABC 2024-03-16 0102.png"_qs);
        p.cards()->show();
        p.cards()->findChild<QSpinBox *>(u"SpinEdit1"_qs)->setValue(3);
        QCOMPARE(p.current(), u"DX1 Q7ABC 2024-03-16 0102.png"_qs);
        QTest::mouseClick(p.cards()->slideButton(), Qt::LeftButton);
        QCOMPARE(p.cards()->slideButton()->text(), u"Stop"_qs);
        QVERIFY(!p.cards()->list()->isVisible()); // "Autosequence minimize"
        // The display time is 3, so two ticks leave 1 on the countdown with DX1 still shown, and
        // the third moves on to DX2.
        emit p.engine->timer.ticked();
        emit p.engine->timer.ticked();
        QCOMPARE(p.cards()->countdownLabel()->text(), u"1"_qs);
        QCOMPARE(p.current(), u"DX1 Q7ABC 2024-03-16 0102.png"_qs);
        emit p.engine->timer.ticked();
        QCOMPARE(p.current(), u"DX2 Q7ABC 2024-03-16 0102.png"_qs);
        QTest::mouseClick(p.cards()->image(), Qt::LeftButton);
        // Six ticks would be two full display times, enough to move on twice if the click had not
        // paused the show.
        for (int i = 0; i < 6; ++i)
            emit p.engine->timer.ticked();
        QCOMPARE(p.current(), u"DX2 Q7ABC 2024-03-16 0102.png"_qs);
        // Closing also ends the show, which puts the button back to "Start", and writes the
        // window's state, read back below.
        p.cards()->close();
        QCOMPARE(p.cards()->slideButton()->text(), u"Start"_qs);
        const QString state = tavtest::readText(CardLibraryWindowState::pathFor(p.engine->settings.settingsfile()));
        QVERIFY(state.contains(u"Display time=3"_qs));
        QVERIFY(state.contains(u"Last opened=DX2 Q7ABC 2024-03-16 0102.PNG"_qs));
    }

    // The pop-up captions name the card shown and its call.
    void popupCaptions()
    {
        CardsProgram p;
        p.card(u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        p.cards()->showcard(u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        QStringList captions;
        for (QAction *a : p.cards()->cardMenuActions())
            captions << a->text();
        // The delete caption uses the file name with its extension in capitals, but the find
        // caption turns the dash of VK5-G4X back into the slash used in the log.
        QCOMPARE(captions, (QStringList{u" Reanme card"_qs, u"Mark QSO as "_qs, u"Mark QSO as SWL card received (S)"_qs,
                                        u"Mark USA State as QSLd"_qs, u"Find VK5/G4X in log"_qs, u"Next card"_qs,
                                        u"Previous card"_qs, u"Rename SWL card"_qs,
                                        u"Delete card VK5-G4X Q7ABC 2024-03-16 0102.PNG"_qs}));
    }

    // Renaming goes through the rename dialog's answer to the file on disk;
    // a cancelled dialog leaves the card alone.
    void renameThroughTheDialog_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QStringList>("files");
        // The answer below ends in ".png", yet the renamed file is expected with ".PNG"; a card
        // that is not renamed keeps its small letters.
        QTest::newRow("confirmed") << true << QStringList{u"VK5-G4X Q7ABC 2024-03-16 0103.PNG"_qs};
        QTest::newRow("cancelled") << false << QStringList{u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs};
    }
    void renameThroughTheDialog()
    {
        QFETCH(bool, confirmed);
        QFETCH(QStringList, files);
        CardsProgram p;
        p.card(u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        p.cards()->showcard(u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        QString asked;
        // Takes the place of the real dialog, so nothing waits for a user. It notes what it was
        // asked and returns the new name, or nullopt for a cancel. It captures locals by
        // reference, so it may be called only while this test runs.
        p.cards()->renameDialog = [&](const QString &card, const QString &myCall) -> std::optional<QString> {
            asked = card + u'|' + myCall;
            if (!confirmed)
                return std::nullopt;
            return u"VK5-G4X Q7ABC 2024-03-16 0103.png"_qs;
        };
        p.cards()->renameCard();
        QCOMPARE(asked, u"VK5-G4X Q7ABC 2024-03-16 0102.png|Q7ABC"_qs);
        QCOMPARE(QDir(p.rx()).entryList(QDir::Files), files);
        // The list must agree with the disk after the rename, without the window being opened
        // again.
        QCOMPARE(p.listed(), files);
    }

    // The check report reaches the test window even while debugging is off.
    void checkReportWithDebuggingOff()
    {
        CardsProgram p;
        p.engine->settings.setFlag(keys::stationDebug, false);
        p.card(u"VK5-G4X Q7ABC 2024-03-16 0102.png"_qs);
        // The two cards give the two findings: VK5/G4X is in the log but not marked, while ZZ9ZZ
        // is not in the log.
        p.card(u"ZZ9ZZ Q7ABC 2024-03-16 0102.png"_qs);
        p.cards()->show();
        p.cards()->action(u"Checkforcardsnotmarkedinlog1"_qs)->trigger();
        auto *debug = qobject_cast<TFormDebug *>(p.windows->window("FormDebug"));
        QVERIFY(debug->isVisible());
        const QString memo = debug->memo()->toPlainText();
        QVERIFY(memo.contains(u"QSLcards check for calls not marked begin"_qs));
        QVERIFY(memo.contains(u"VK5/G4X not marked"_qs));
        QVERIFY(memo.contains(u"ZZ9ZZ not found in log"_qs));
        QVERIFY(memo.contains(u"Totals E 0 P 0"_qs));
        // Showing the report must not switch the debug setting on as a side effect.
        QVERIFY(!p.engine->settings.flag(keys::stationDebug));
    }

    // A MyQSL call chosen in its box (Enter) renames the filter items and
    // relists the folder for that call; the box turns aqua while it is not
    // the station's call.
    void myQslCallFromTheBox()
    {
        CardsProgram p;
        p.card(u"DX1 Q7ABC 2024-03-16 0102.png"_qs);
        p.card(u"DX2 Q7XY-P 2024-03-16 0102.png"_qs);
        p.cards()->show();
        // Filter 1 keeps the cards addressed to the current own call, so DX2's card, which is for
        // Q7XY-P, drops out.
        p.cards()->setFilter(1);
        QCOMPARE(p.listed(), QStringList{u"DX1 Q7ABC 2024-03-16 0102.png"_qs});
        QComboBox *box = p.cards()->myQslBox();
        box->lineEdit()->selectAll();
        // Typed in small letters with a slash, the call is taken as Q7XY-P, the form that card
        // file names use.
        QTest::keyClicks(box->lineEdit(), u"q7xy/p"_qs);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.engine->cardLibrary.MyQSLcall(), u"Q7XY-P"_qs);
        QCOMPARE(p.cards()->findChild<QAbstractButton *>(u"Filter1"_qs)->text(), u"To Q7XY-P"_qs);
        QCOMPARE(p.cards()->findChild<QAbstractButton *>(u"Filter4"_qs)->text(), u"To Q7XY-P_"_qs);
        QCOMPARE(p.listed(), QStringList{u"DX2 Q7XY-P 2024-03-16 0102.png"_qs});
        QCOMPARE(box->palette().color(QPalette::Base), QColor(0, 255, 255));
        p.cards()->close();
        // Closing writes the calls of the box, with the newly entered one after the station's own.
        QCOMPARE(tavtest::readText(p.engine->cardLibrary.myQslCallsFile()), u"Q7ABC\nQ7XY-P\n"_qs);
    }

    // Options › Directory › TX lists the sent cards' folder and says how
    // many cards it holds.
    void directoryMenuSwitchesFolder()
    {
        CardsProgram p;
        p.card(u"DX1 Q7ABC 2024-03-16 0102.png"_qs);
        const QString tx = p.engine->cardLibrary.folderPath(CardLibrary::Folder::Tx);
        p.card(u"Q7ABC DX7 2024-03-16 0102.png"_qs, tx);
        p.card(u"Q7ABC DX8 2024-03-16 0102.png"_qs, tx);
        p.cards()->show();
        p.cards()->action(u"DirectoryTX1"_qs)->trigger();
        QCOMPARE(p.engine->cardLibrary.currentFolder(), CardLibrary::Folder::Tx);
        // The received DX1 card is gone from the list, so the folder was replaced and not added
        // to.
        QCOMPARE(p.listed(), (QStringList{u"Q7ABC DX7 2024-03-16 0102.png"_qs, u"Q7ABC DX8 2024-03-16 0102.png"_qs}));
        QCOMPARE(p.cards()->countLabel()->text(), u" 2 QSL cards"_qs);
        QCOMPARE(p.dialogs.last()->message, u"2 QSL cards found"_qs);
        QCOMPARE(p.current(), u"Q7ABC DX7 2024-03-16 0102.png"_qs);
    }

    // The main window's "Certificates" opens the awards folder's pictures.
    void certificatesOpenTheAwardsFolder()
    {
        CardsProgram p;
        const QString awards = p.engine->cardLibrary.folderPath(CardLibrary::Folder::Awards);
        p.card(u"WAS 20M.png"_qs, awards);
        // The answer to the file dialog has to be waiting before the action is triggered, because
        // the dialog is asked for during the trigger.
        p.dialogs.fileNames.append(QDir(awards).filePath(u"WAS 20M.png"_qs));
        QAction *certificates = p.mainAction(u"Certificates"_qs);
        QVERIFY(certificates);
        certificates->trigger();
        QVERIFY(p.cards()->isVisible());
        // Opening the picture also makes its folder the library's current one, so the list shows
        // the awards and not the received cards.
        QCOMPARE(p.engine->cardLibrary.currentFolder(), CardLibrary::Folder::Awards);
        QCOMPARE(p.listed(), QStringList{u"WAS 20M.png"_qs});
        QCOMPARE(p.cards()->cardBox()->title(), u"WAS 20M.PNG"_qs);
    }
};

TAV_TEST(TestQslCardsWindow)
#include "TestQslCardsWindow.moc"
