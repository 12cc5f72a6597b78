/*
 * Runs the QSL card creator inside a whole program and checks what it draws, saves, mails and
 * remembers. CardProgram builds the program, puts a known background picture in its folder and
 * names it in the settings; a card test then makes a card from a log row and triggers the window's
 * actions by name. Answers for file dialogs have to be queued in p.dialogs before the action that
 * asks for them, and what was asked is read back from the same object. Results are judged from
 * canvas pixels, field texts, settings, written files and opened addresses.
 */
#include "../mainwindow/EntryProgram.h"
#include "LogFixture.h"
#include "TestRegistry.h"
#include "cards/QslCardCreator.h"
#include "cards/TFormEmail.h"
#include "cards/TFormqsl.h"
#include "settings/TFormSettings.h"
#include "support/Colours.h"
#include "support/HelpWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBrowser>
#include <QUrlQuery>

using entrytest::Program;
using namespace logcols;

namespace {
// Adds the background picture and short cuts to the card windows. The base class has already built
// the engine and windows when this constructor runs, so the settings can be written at once.
struct CardProgram : Program
{
    CardProgram()
    {
        // A background with a different colour in each corner, so a picture
        // drawn unstretched or shifted shows.
        QImage picture(40, 30, QImage::Format_RGB32);
        // This colour stays in the top left and bottom right quarters, because the loop below
        // repaints just the pixels where exactly one of x < 20 and y < 15 holds. imageCommands
        // relies on the plain bottom right quarter when it samples a single pixel there.
        picture.fill(QColor(250, 240, 200));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if ((x < 20) != (y < 15))
                    picture.setPixel(x, y, qRgb(40 + x * 5, 90, 200 - y * 4));
        // QImage::save does not create folders, so the folder has to exist first.
        QDir(dir.path()).mkpath(u"qslimages"_qs);
        picture.save(dir.filePath(u"qslimages/background.png"_qs));
        // Set before a card is made, so that the first card is already drawn on this picture.
        engine->settings.setText(keys::qslDefaultQSLImage, dir.filePath(u"qslimages/background.png"_qs));
    }
    TFormqsl *qsl() const { return windows->qslCreator(); }
    TFormEmail *email() const { return windows->email(); }
    TFormSettings *settingsWindow() const { return qobject_cast<TFormSettings *>(windows->window(u"FormSettings"_qs)); }
    QslQso rowQso(int row) const { return QslCardCreator::qsoOfRow(table(), row); }
    // Triggers the action as a menu click would. A failed QVERIFY2 returns from this helper alone:
    // the failure is recorded, but the calling test carries on with its next line.
    void trigger(const char *action) const
    {
        QAction *a = qsl()->action(QString::fromLatin1(action));
        QVERIFY2(a, action);
        a->trigger();
    }
    // Full path of a name in the sent cards' folder, the form in which the save dialog's proposal
    // is compared.
    QString sent(const QString &name) const { return dir.filePath(u"qsltx/"_qs + name); }
};

// Brings a grabbed canvas and a picture read from disk to one pixel format, so that pixel() values
// can be compared directly whatever format each came in.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}
} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. Every run builds
// its own CardProgram, so settings, files and dialog answers from one row cannot reach the next.
class TestQslCreatorWindow : public QObject
{
    Q_OBJECT
private slots:
    // The card saved is the card on the screen, pixel for pixel, under the
    // name proposed in the sent cards' folder.
    void savedCardEqualsTheCanvas_data()
    {
        QTest::addColumn<QStringList>("choices"); // the card types chosen in turn
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("png") << QStringList{u"actionCardTypePng"_qs} << u".png"_qs << true;
        QTest::newRow("bmp") << QStringList{u"actionCardTypeBmp"_qs} << u".bmp"_qs << true;
        // No type is chosen here, so the row pins down the type that is ticked with fresh
        // settings.
        QTest::newRow("jpg as at first") << QStringList() << u".jpg"_qs << false;
        // Guards the way back: the second choice has to replace the first, both in the tick and in
        // the proposed file name.
        QTest::newRow("png, then back to jpg") << QStringList{u"actionCardTypePng"_qs, u"actionCardTypeJpg"_qs}
                                               << u".jpg"_qs << false;
    }
    void savedCardEqualsTheCanvas()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, extension);
        QFETCH(bool, lossless);
        CardProgram p;
        // Both settings are written before the card is made, since they decide how its fields are
        // drawn. The grid flag goes with the "Grid QF22" text expected below.
        p.engine->settings.setInteger(keys::qslHiscallColour, colours::fromQColor(Qt::red));
        p.engine->settings.setFlag(keys::qslShowGrid, true);
        p.qsl()->CreateQSLcard(p.rowQso(1), false);
        // The canvas is grabbed later on, so the window is given time to appear with its final
        // layout first.
        QVERIFY(QTest::qWaitForWindowExposed(p.qsl()));
        QCOMPARE(p.qsl()->windowTitle(), u"TAV QSL card creator version 1.1.1"_qs);
        QCOMPARE(p.qsl()->canvas()->size(), QSize(471, 330));
        QCOMPARE(p.qsl()->fieldText(u"Labelhiscall"_qs), u"Confirming 2X QSO with K1ABC"_qs);
        QCOMPARE(p.qsl()->fieldText(u"Labelmygrid"_qs), u"Grid QF22"_qs);
        for (const QString &choice : choices)
            p.trigger(choice.toLatin1().constData());
        QCOMPARE(p.qsl()->tickedCardType(), extension);

        // The time part is taken from the log row itself, so the expected name follows the
        // fixture's data instead of repeating it here.
        const QString name = u"Q7ABC K1ABC 2024-03-15 "_qs + p.table().cell(1, coltime) + extension;
        // Queued before the trigger, because the save dialog opens and takes its answer inside the
        // trigger call.
        p.dialogs.fileNames.append(p.sent(name));
        p.trigger("actionSaveQsl");
        QCOMPARE(p.dialogs.savedCaption, u"Save QSL as"_qs);
        QCOMPARE(p.dialogs.savedProposal, p.sent(name));
        // Saving has to leave the chosen type in the settings as well as in the file name.
        QCOMPARE(p.engine->settings.text(keys::qslCardType), extension);

        const QImage canvas = rgb(p.qsl()->canvas()->grab().toImage());
        const QImage saved = rgb(QImage(p.sent(name)));
        // Checked ahead of the pixel loop, which uses the saved picture's width and height to
        // index both images.
        QCOMPARE(saved.size(), canvas.size());
        // JPEG compression changes pixel values, so for that type the size is the only thing
        // compared.
        if (lossless) {
            // Text drawn twice may differ in its edges by a shade: count them.
            int differ = 0;
            for (int y = 0; y < saved.height(); ++y)
                for (int x = 0; x < saved.width(); ++x)
                    differ += saved.pixel(x, y) != canvas.pixel(x, y);
            // Counting instead of stopping at the first mismatch makes a failure print how many of
            // the 471 x 330 = 155430 pixels differ. Not one may.
            QCOMPARE(differ, 0);
        }
        // The same card saved again is proposed the same name.
        p.dialogs.fileNames.append(QString());
        // The empty name queued above gives no file to write, so this second round tests the
        // proposal alone.
        p.trigger("actionSaveQsl");
        QCOMPARE(p.dialogs.savedProposal, p.sent(name));
    }

    // "Mark QSO as card sent (P)" marks the card's row when it is the one
    // selected in the main log.
    void markSentFromTheWindow_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("caption");
        QTest::newRow("card's row") << 1 << u"P"_qs << QString();
        // The card is for row 1 but row 2 is selected: the mark is refused, and the message names
        // the card's call.
        QTest::newRow("another row") << 2 << QString() << u"TAV Log error not found"_qs;
    }
    void markSentFromTheWindow()
    {
        QFETCH(int, selected);
        QFETCH(QString, mark);
        QFETCH(QString, caption);
        CardProgram p;
        p.qsl()->CreateQSLcard(p.rowQso(1), false);
        // Selected after the card is made, so the card keeps its own QSO while the log's selection
        // may point elsewhere.
        p.main()->logPage()->page().setSelectedRow(selected);
        p.trigger("actionMarkSent");
        QCOMPARE(p.table().cell(1, colqsltx), mark);
        // The log counts as changed exactly when the mark was set; the refused case must not leave
        // it needing a save.
        QCOMPARE(p.engine->log.logchanged(), caption.isEmpty());
        if (!caption.isEmpty()) {
            QCOMPARE(p.dialogs.last()->caption, caption);
            QCOMPARE(p.dialogs.last()->message, u"K1ABC"_qs);
        }
    }

    // The settings window's QSL page sets what the card shows, at once.
    void settingsPageSetsTheCard_data()
    {
        // Each row pairs a control on the settings page, by object name, with the card field that
        // it feeds.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::newRow("comments") << u"ComboBox2"_qs << u"73 GL"_qs << u"Labelcomments"_qs;
        QTest::newRow("notice") << u"Edit84"_qs << u"Printed at home"_qs << u"LabelNotice"_qs;
        QTest::newRow("my QTH") << u"Edit59"_qs << u"By the sea"_qs << u"Labelmyqth"_qs;
    }
    void settingsPageSetsTheCard()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        CardProgram p;
        p.qsl()->CreateQSLcard(p.rowQso(1), false);
        // This action opens the settings window already turned to its QSL page, which the two
        // checks below confirm.
        p.trigger("actionSetColours");
        TFormSettings *settings = p.settingsWindow();
        QVERIFY(settings->isVisible());
        QCOMPARE(settings->currentPage(), int(TFormSettings::Qsl));
        // The notice box shows the card's notice.
        QCOMPARE(settings->findChild<QLineEdit *>(u"Edit84"_qs)->text(),
                 u"Software is TAVLog (which printed the card) and VOZerurove "_qs);
        QWidget *w = settings->findChild<QWidget *>(control);
        QVERIFY(w);
        // ComboBox2 is a combo box and the other controls are plain line edits. Taking the combo's
        // inner line edit lets one piece of code type into either kind.
        QLineEdit *edit = qobject_cast<QComboBox *>(w) ? qobject_cast<QComboBox *>(w)->lineEdit()
                                                       : qobject_cast<QLineEdit *>(w);
        // Selecting the old text makes the typed text replace it; otherwise it would be mixed into
        // the notice already there.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // Nothing was confirmed or closed in between, so this proves that the card follows the
        // keystrokes themselves.
        QCOMPARE(p.qsl()->fieldText(field), typed);
        // The next card keeps it.
        p.qsl()->CreateQSLcard(p.rowQso(2), false);
        QCOMPARE(p.qsl()->fieldText(field), typed);
    }

    // A position set on the settings page moves the field on the canvas.
    void settingsPageMovesAField()
    {
        CardProgram p;
        p.qsl()->CreateQSLcard(p.rowQso(1), false);
        p.trigger("actionSetColours");
        auto *left = p.settingsWindow()->findChild<QSpinBox *>(u"SpinEditleftLabeltime"_qs);
        auto *top = p.settingsWindow()->findChild<QSpinBox *>(u"SpinEdittopLabeltime"_qs);
        left->setValue(200);
        top->setValue(280);
        // Setting the two boxes moves the corner and leaves the size at 114 x 19. The field
        // therefore covers x 200 to 313 and y 280 to 298, the bounds of the first loop below.
        QCOMPARE(p.engine->qslCreator.fieldRect(QslCardCreator::Time), QRect(200, 280, 114, 19));
        // Taken with the field in its new place and before the details are hidden. The order
        // matters, as the second grab has to show the picture alone.
        const QImage before = rgb(p.qsl()->canvas()->grab().toImage());
        p.engine->qslCreator.hideDetails();
        const QImage bare = rgb(p.qsl()->canvas()->grab().toImage());
        // The time's box differs from the bare picture; its old place does not.
        bool differs = false;
        for (int y = 280; y < 299; ++y)
            for (int x = 200; x < 314; ++x)
                differs = differs || before.pixel(x, y) != bare.pixel(x, y);
        QVERIFY(differs);
        // The same 114 x 19 box at the field's old corner (10, 150). A pixel that differs here
        // would mean the time was still drawn there, or that something else was.
        for (int y = 150; y < 169; ++y)
            for (int x = 10; x < 124; ++x)
                QCOMPARE(before.pixel(x, y), bare.pixel(x, y));
    }

    // The image commands: the default picture, or the operator told it is not there.
    void imageCommands_data()
    {
        // Kept as bytes because trigger() takes a plain character pointer.
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<bool>("defaultExists");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<bool>("details");
        QTest::newRow("default image") << QByteArray("actionDefaultImage") << true << QString() << true;
        // With the picture missing, this command reports it and leaves the details hidden.
        QTest::newRow("default image missing") << QByteArray("actionDefaultImage") << false
                                               << u"Image does not exist"_qs << false;
        QTest::newRow("image and data") << QByteArray("actionDefaultImageAndData") << true << QString() << true;
        // The combined command differs when the picture is missing: it shows no message and still
        // brings the details back over the picture already displayed.
        QTest::newRow("image and data missing") << QByteArray("actionDefaultImageAndData") << false << QString()
                                                << true;
    }
    void imageCommands()
    {
        QFETCH(QByteArray, action);
        QFETCH(bool, defaultExists);
        QFETCH(QString, message);
        QFETCH(bool, details);
        CardProgram p;
        p.qsl()->CreateQSLcard(p.rowQso(1), false);
        // Hidden first, so that details seen at the end can only have come back through the
        // command under test.
        p.trigger("actionHideDetails");
        QCOMPARE(p.qsl()->fieldText(u"Labelhiscall"_qs), QString());
        // Another picture is shown; the command brings the default back.
        QImage other(8, 8, QImage::Format_RGB32);
        other.fill(Qt::darkMagenta);
        other.save(p.dir.filePath(u"qslimages/other.png"_qs));
        p.dialogs.fileNames.append(p.dir.filePath(u"qslimages/other.png"_qs));
        p.trigger("actionAlternativeImage");
        // Choosing an alternative picture also stores it as the default, which is why the setting
        // is written again below before the command runs.
        QCOMPARE(p.engine->settings.text(keys::qslDefaultQSLImage), p.dir.filePath(u"qslimages/other.png"_qs));
        // gone.png is not created anywhere in the test, so that path stands for a missing default.
        if (defaultExists)
            p.engine->settings.setText(keys::qslDefaultQSLImage, p.dir.filePath(u"qslimages/background.png"_qs));
        else
            p.engine->settings.setText(keys::qslDefaultQSLImage, p.dir.filePath(u"qslimages/gone.png"_qs));
        // Counted just before the command, so that earlier dialogs do not affect the check for a
        // new one.
        const int before = p.dialogs.shown.size();
        p.trigger(action.constData());
        const QImage card = rgb(p.qsl()->canvas()->grab().toImage());
        // Pixel (465, 325) of the 471 x 330 canvas falls on about (39, 29) of the 40 x 30
        // background, in its plain bottom right quarter. If the default is missing, the magenta
        // picture has to be still there.
        QCOMPARE(QColor(card.pixel(465, 325)), defaultExists ? QColor(250, 240, 200) : QColor(Qt::darkMagenta));
        QCOMPARE(p.dialogs.shown.size(), before + (message.isEmpty() ? 0 : 1));
        if (!message.isEmpty())
            QCOMPARE(p.dialogs.last()->message, message);
        QCOMPARE(p.qsl()->fieldText(u"Labelhiscall"_qs).isEmpty(), !details);
    }

    // "Send" hands the message to the mail program; the card's folder opens
    // to attach it, and the text is on the clipboard.
    void emailSend_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("card saved") << true;
        QTest::newRow("no card yet") << false;
    }
    void emailSend()
    {
        QFETCH(bool, saved);
        CardProgram p;
        p.qsl()->CreateQSLcard(p.rowQso(1), false);
        const QString card = p.sent(u"card.png"_qs);
        if (saved) {
            // The card is saved before the mail window opens, because the window picks up the
            // card's path when it is shown.
            p.dialogs.fileNames.append(card);
            p.trigger("actionSaveQsl");
            QVERIFY(QFileInfo(card).isFile());
        }
        p.trigger("actionEmail");
        TFormEmail *email = p.email();
        QVERIFY(email->isVisible());
        QCOMPARE(email->box(u"ComboBoxqslfile"_qs)->currentText(),
                 saved ? QDir::toNativeSeparators(card) : u"Send Function does not work, need to open a file"_qs);
        QCOMPARE(email->message()->toPlainText(), u"Tnx QSO please QSL"_qs);
        email->box(u"ComboBoxto"_qs)->setEditText(u"k1abc@example.org"_qs);
        // The subject holds characters with a meaning of their own in a URL. Left unescaped, the &
        // would end the subject and the rest would be read as another query item.
        email->box(u"ComboBoxsubject"_qs)->setEditText(u"QSL 20m & FT8 = 100% +?"_qs);
        email->message()->setPlainText(u"Tnx QSO please QSL\n73 & gl, José #1"_qs);
        // Forgets anything opened so far, so that the counts and positions below belong to the
        // Send click alone.
        p.opener.opened.clear();
        QTest::mouseClick(email->findChild<QPushButton *>(u"ButtonSend"_qs), Qt::LeftButton);

        // With a saved card there are two openings, the mail first and then the card's folder;
        // without one there is just the mail.
        QCOMPARE(p.opener.opened.size(), saved ? 2 : 1);
        const QUrl mail = p.opener.opened.first();
        QCOMPARE(mail.scheme(), u"mailto"_qs);
        QCOMPARE(mail.path(), u"k1abc@example.org"_qs);
        const QUrlQuery query(mail);
        QCOMPARE(query.queryItemValue(u"subject"_qs, QUrl::FullyDecoded), u"QSL 20m & FT8 = 100% +?"_qs);
        // The line break typed as \n goes into the mail address as \r\n, while the clipboard text
        // checked below keeps the plain \n.
        QCOMPARE(query.queryItemValue(u"body"_qs, QUrl::FullyDecoded), u"Tnx QSO please QSL\r\n73 & gl, José #1"_qs);
        if (saved)
            QCOMPARE(p.opener.opened.at(1), QUrl::fromLocalFile(QFileInfo(card).absolutePath()));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Tnx QSO please QSL\n73 & gl, José #1"_qs);
        QVERIFY(p.dialogs.last()->caption.startsWith(u"TAV log v  "_qs));
        QCOMPARE(p.dialogs.last()->message.contains(u"card.png"_qs), saved);
    }

    // An information template chosen in its dialog moves the fields; the
    // next save dialog proposes it.
    void templateThroughTheMenu()
    {
        CardProgram p;
        p.qsl()->CreateQSLcard(p.rowQso(1), false);
        const QString file = p.dir.filePath(u"qsltemplates/mine.ini"_qs);
        QDir(p.dir.path()).mkpath(u"qsltemplates"_qs);
        // A place away from the default, so that saving, resetting and loading can be told apart:
        // (250, 60) against (130, 150).
        p.engine->qslCreator.setPosition(QslCardCreator::Band, QPoint(250, 60));
        p.dialogs.fileNames.append(file);
        p.trigger("actionSaveTemplate");
        QCOMPARE(p.dialogs.savedCaption, u"Save Template as"_qs);
        QCOMPARE(p.dialogs.savedProposal, p.dir.filePath(u"qsltemplates/QSL template.ini"_qs));
        QVERIFY(tavtest::readText(file).contains(u"Band Left=250"_qs));
        // Without this reset the field would already be at the saved place, and the load below
        // would pass even if it did nothing.
        p.trigger("actionResetText");
        QCOMPARE(p.engine->qslCreator.position(QslCardCreator::Band), QPoint(130, 150));
        p.dialogs.fileNames.append(file);
        p.trigger("actionLoadTemplate");
        QCOMPARE(p.engine->qslCreator.position(QslCardCreator::Band), QPoint(250, 60));
        // No file is chosen this time; the dialog is opened just to read its proposal, now the
        // template in use instead of the stock name.
        p.dialogs.fileNames.append(QString());
        p.trigger("actionSaveTemplate");
        QCOMPARE(p.dialogs.savedProposal, file);
    }

    // "More help" opens the help on the card creator's topic.
    void moreHelp()
    {
        CardProgram p;
        p.trigger("actionMoreHelp");
        // The part of the address after # is the topic's anchor in the help text.
        QCOMPARE(p.windows->help()->browser()->source().fragment(), u"topic-1440"_qs);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
TAV_TEST(TestQslCreatorWindow)
#include "TestQslCreatorWindow.moc"
