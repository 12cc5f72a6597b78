/*
 * Checks how a logged QSO becomes a QSL card: its texts, layout, colours, proposed file name,
 * picture and the mark in the log. Each test builds its own fixture, which wires one card creator
 * to the settings, log book and scripted dialogs it inherits. The usual order is to queue the
 * operator's answers, hand over a QSO with `CreateQSLcard`, then read the result back; naming and
 * marking work on the QSO kept by that call. The settings are the shared state: tests write a
 * colour, the QTH or the grid flag there and expect the card to follow without another call to the
 * creator.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "cards/QslCardCreator.h"
#include "core/LogColumns.h"
#include "support/Colours.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>

using namespace logcols;
using F = QslCardCreator;

namespace {
// The base class is constructed first, so the settings, book, dialogs and debug log exist before
// `creator` is given them.
struct Creator : LogFixture
{
    int editModes = 0;
    // The callback captures `this` and raises `editModes`, which `markSent` uses to see whether a
    // row was really edited. A copied fixture would go on counting in the original, so keep one
    // fixture per test and don't copy it.
    QslCardCreator creator{{settings, book, dialogs, debug, [this] { ++editModes; }}};

    // The station call is set in the body, after `creator` is built, so `creator` has to pick it
    // up from the settings later. `proposedNames` depends on this when the row's own call is empty
    // or different.
    Creator() { settings.setText(keys::stationMycall, u"Q7ABC"_qs); }

    // Rows count from 1 here: with two QSOs added, the tests address rows 1 and 2, and a selection
    // of 0 means no row.
    QslQso rowQso(int row) const { return QslCardCreator::qsoOfRow(book.table(), row); }
    // The list index equals the field's enum value, so reordering the fields means reordering the
    // expected list in `cardTexts` as well. `cancelledListenerKeepsTheCard` likewise relies on the
    // station call coming first.
    QStringList texts() const
    {
        QStringList out;
        for (int f = 0; f < F::FieldCount; ++f)
            out << creator.text(F::Field(f));
        return out;
    }
    // Collected by field number like `texts()`, so that two layouts can be compared as a whole
    // with one `QCOMPARE`.
    QList<QPoint> positions() const
    {
        QList<QPoint> out;
        for (int f = 0; f < F::FieldCount; ++f)
            out << creator.position(F::Field(f));
        return out;
    }
    // Searches from the newest message back and skips other kinds, such as the "confirm" entries.
    // The result is null when no dialog was shown, and it points into `shown`, so use it before
    // another message is added.
    const ScriptedDialogs::Shown *lastDialog() const
    {
        for (auto it = dialogs.shown.crbegin(); it != dialogs.shown.crend(); ++it)
            if (it->kind == u"dialog")
                return &*it;
        return nullptr;
    }
};

// The values go by position: own call, his call, date, time, band, mode, report, power, grid. All
// are strings, so swapping two, say the report -10 and the power 50, still compiles and only shows
// up as wrong card texts.
QslQso sample(const QString &mycall = u"Q7ABC"_qs, const QString &time = u"1234"_qs)
{
    return {mycall, u"DX1ABC"_qs, u"2024/05/17"_qs, time, u"20"_qs, u"FT8"_qs, u"-10"_qs, u"50"_qs, u"QF22"_qs};
}

QImage solid(const QColor &colour, const QSize &size = {4, 4})
{
    // A `QImage` made from a size has undefined pixels until it is filled.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

// Qt Test runs the private slots and calls a slot's `_data` partner first, once per test, to build
// its table. The test body then runs once for each row, and `QFETCH` finds a column by name and
// type, so both must match `addColumn`.
class TestQslCardCreator : public QObject
{
    Q_OBJECT
private slots:
    // The twelve texts of a card, in the order Labelmycall, Labelmyqth,
    // Labelmygrid, Labelhiscall, Labeldate, Labeltime, Labelband, Labelmode,
    // Labelpower, Labelreport, Labelcomments, LabelNotice.
    void cardTexts_data()
    {
        QTest::addColumn<QString>("mycall");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("swl");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("confirming");
        QTest::addColumn<QString>("timeText");
        QTest::addColumn<QString>("swlCall");
        const QString with = u"Confirming 2X QSO with DX1ABC"_qs;
        QTest::newRow("plain") << u"Q7ABC"_qs << u"1234"_qs << false << QString() << u"Q7ABC"_qs << with
                               << u"at 12:34 UTC"_qs << QString();
        QTest::newRow("no station call on the row") << QString() << u"1234"_qs << false << QString()
                                                    << u"No Mycall"_qs << with << u"at 12:34 UTC"_qs << QString();
        // The text shows hours and minutes only, 123456 giving 12:34, while `QSLcardtime` is
        // expected to keep all six digits.
        QTest::newRow("time with seconds") << u"Q7ABC"_qs << u"123456"_qs << false << QString() << u"Q7ABC"_qs
                                           << with << u"at 12:34 UTC"_qs << QString();
        // The answer is trimmed and put in upper case, but the "/" stays in the text and in
        // `SWLcall`; it becomes "-" only in a file name.
        QTest::newRow("listener") << u"Q7ABC"_qs << u"1234"_qs << true << u"  q7swl/p "_qs << u"Q7ABC"_qs
                                  << u"To Q7SWL/P confirming report of my 2X QSO with DX1ABC"_qs
                                  << u"at 12:34 UTC"_qs << u"Q7SWL/P"_qs;
        // The 26 letters end at T, the twentieth, both in the sentence on the card and in
        // `SWLcall`.
        QTest::newRow("listener's call cut to 20") << u"Q7ABC"_qs << u"1234"_qs << true
                                                   << u"abcdefghijklmnopqrstuvwxyz"_qs << u"Q7ABC"_qs
                                                   << u"To ABCDEFGHIJKLMNOPQRST confirming report of my 2X QSO with DX1ABC"_qs
                                                   << u"at 12:34 UTC"_qs << u"ABCDEFGHIJKLMNOPQRST"_qs;
    }
    void cardTexts()
    {
        QFETCH(QString, mycall);
        QFETCH(QString, time);
        QFETCH(bool, swl);
        QFETCH(QString, answer);
        QFETCH(QString, station);
        QFETCH(QString, confirming);
        QFETCH(QString, timeText);
        QFETCH(QString, swlCall);
        Creator c;
        // Queued for plain cards too, where no question is asked and the answer stays unused. It
        // has to be queued before `CreateQSLcard`, which asks during the call.
        c.dialogs.answer(true, answer);
        QVERIFY(c.creator.CreateQSLcard(sample(mycall, time), swl));
        // One entry per field in enum order. The QTH is the text used while the test has set none,
        // and the blank at the end of the notice counts in the comparison.
        const QStringList expected = {station,
                                      u"QTH fits here"_qs,
                                      u"Grid QF22"_qs,
                                      confirming,
                                      u"on 2024/05/17"_qs,
                                      timeText,
                                      u"on 20M"_qs,
                                      u"using FT8"_qs,
                                      u"transmitting 50W"_qs,
                                      u"UR Sigs. -10"_qs,
                                      u"73, TNX QSO"_qs,
                                      u"Software is TAVLog (which printed the card) and VOZerurove "_qs};
        QCOMPARE(c.texts(), expected);
        QCOMPARE(c.creator.QSLcardcall, u"DX1ABC"_qs);
        QCOMPARE(c.creator.QSLcarddate, u"2024/05/17"_qs);
        QCOMPARE(c.creator.QSLcardtime, time);
        QCOMPARE(c.creator.SWLcall, swlCall);
        // Only the listener's card asks, and with its own caption.
        QCOMPARE(c.dialogs.captions().contains(u"Enter SWL call"_qs), swl);
        // Every field is shown, the grid only with "show grid" (off by default).
        for (int f = 0; f < F::FieldCount; ++f)
            QCOMPARE(c.creator.visible(F::Field(f)), f != F::Grid);
    }

    // A cancelled listener's call leaves the last card's QSO and every field
    // but the station call as they were.
    void cancelledListenerKeepsTheCard()
    {
        // A complete first card is needed, so that "kept" can be told from "never filled in".
        Creator c;
        QVERIFY(c.creator.CreateQSLcard(sample(), false));
        const QStringList before = c.texts();
        // The refused answer still carries a call, which shows that the text of a cancelled
        // question is not taken over into `SWLcall`.
        c.dialogs.answer(false, u"Q7SWL"_qs);
        // Each value differs from the first card's, so a field taken over by mistake shows. The
        // empty own call turns the station text into "No Mycall", the one change that happens
        // despite the `false` result.
        QslQso other = {QString(), u"K1ABC"_qs, u"2024/06/01"_qs, u"0910"_qs, u"40"_qs,
                        u"FT4"_qs, u"-3"_qs,    u"10"_qs,         u"FN42"_qs};
        QVERIFY(!c.creator.CreateQSLcard(other, true));
        QCOMPARE(c.creator.QSLcardcall, u"DX1ABC"_qs);
        QCOMPARE(c.creator.QSLcarddate, u"2024/05/17"_qs);
        QCOMPARE(c.creator.QSLcardtime, u"1234"_qs);
        QCOMPARE(c.creator.SWLcall, QString());
        QStringList after = c.texts();
        // `takeFirst` removes the station call from `after`, and `mid(1)` skips the same entry in
        // `before`, leaving the other eleven fields to compare.
        QCOMPARE(after.takeFirst(), u"No Mycall"_qs);
        QCOMPARE(after, before.mid(1));
    }

    // The save names use the station call of the settings, the log's time
    // and the card type; asking twice gives the same name.
    void proposedNames_data()
    {
        QTest::addColumn<QString>("rowCall");
        QTest::addColumn<QString>("dxcall");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("swl");
        QTest::addColumn<QString>("name");
        QTest::newRow("sent card") << u"Q7ABC"_qs << u"DX1ABC"_qs << u"1234"_qs << u".jpg"_qs << false
                                   << u"Q7ABC DX1ABC 2024-05-17 1234.jpg"_qs;
        QTest::newRow("row without station call") << QString() << u"DX1ABC"_qs << u"1234"_qs << u".png"_qs << false
                                                  << u"Q7ABC DX1ABC 2024-05-17 1234.png"_qs;
        // The name takes Q7ABC from the settings, not the row's Q7XYZ, and keeps the seconds that
        // the card's text drops.
        QTest::newRow("row of another own call") << u"Q7XYZ"_qs << u"DX1ABC"_qs << u"123456"_qs << u".bmp"_qs
                                                 << false << u"Q7ABC DX1ABC 2024-05-17 123456.bmp"_qs;
        QTest::newRow("portable call") << u"Q7ABC"_qs << u"PJ4/DX1ABC/P"_qs << u"1234"_qs << u".jpg"_qs << false
                                       << u"Q7ABC PJ4-DX1ABC-P 2024-05-17 1234.jpg"_qs;
        // The listener's call goes between the worked call and the date, with its "/" turned into
        // "-" as well.
        QTest::newRow("listener's card") << u"Q7ABC"_qs << u"DX1ABC"_qs << u"1234"_qs << u".png"_qs << true
                                         << u"Q7ABC DX1ABC Q7SWL-P 2024-05-17 1234.png"_qs;
    }
    void proposedNames()
    {
        QFETCH(QString, rowCall);
        QFETCH(QString, dxcall);
        QFETCH(QString, time);
        QFETCH(QString, type);
        QFETCH(bool, swl);
        QFETCH(QString, name);
        Creator c;
        c.dialogs.answer(true, u"Q7SWL/P"_qs);
        QslQso qso = sample(rowCall, time);
        qso.hiscall = dxcall;
        QVERIFY(c.creator.CreateQSLcard(qso, swl));
        c.creator.setCardType(type);
        QCOMPARE(c.creator.proposedName(swl), name);
        // The second call and the date check below catch a name built by changing the kept QSO:
        // the name needs 2024-05-17, but the stored date must remain 2024/05/17.
        QCOMPARE(c.creator.proposedName(swl), name);
        QCOMPARE(c.creator.QSLcarddate, u"2024/05/17"_qs);
    }

    // "Mark QSO as card sent (P)" acts on the card's own row only.
    void markSent_data()
    {
        QTest::addColumn<QString>("sent");       // the S cell of the card's row
        QTest::addColumn<int>("selected");       // 0: none
        QTest::addColumn<QString>("cardTime");   // the card's time
        QTest::addColumn<QString>("after");      // S cell of the card's row afterwards
        QTest::addColumn<QString>("caption");    // the message's title; empty: the confirmation
        QTest::addColumn<QString>("message");
        QTest::newRow("empty cell marked") << QString() << 2 << u"1234"_qs << u"P"_qs << QString()
                                           << u"Record updated"_qs;
        QTest::newRow("already sent") << u"Y"_qs << 2 << u"1234"_qs << u"Y"_qs << u"TAV Log error QSL sent"_qs
                                      << u"Already marked as Y"_qs;
        QTest::newRow("another row selected") << QString() << 1 << u"1234"_qs << QString()
                                              << u"TAV Log error not found"_qs << u"DX1ABC"_qs;
        QTest::newRow("no row selected") << QString() << 0 << u"1234"_qs << QString()
                                         << u"TAV Log error not found"_qs << u"DX1ABC"_qs;
        // The time must match as text: 123400 is the same minute as the row's 1234 but still
        // counts as not found.
        QTest::newRow("time given with seconds") << QString() << 2 << u"123400"_qs << QString()
                                                 << u"TAV Log error not found"_qs << u"DX1ABC"_qs;
    }
    void markSent()
    {
        QFETCH(QString, sent);
        QFETCH(int, selected);
        QFETCH(QString, cardTime);
        QFETCH(QString, after);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        Creator c;
        // Row 1 has the same call and date as the card and differs only in time, 1300 against
        // 1234. Selecting it therefore fails only if the time is compared too.
        c.add({{QsoField::call, u"DX1ABC"_qs}, {QsoField::qso_date, u"2024/05/17"_qs}, {QsoField::time_on, u"1300"_qs}});
        c.add({{QsoField::call, u"DX1ABC"_qs},
               {QsoField::qso_date, u"2024/05/17"_qs},
               {QsoField::time_on, u"1234"_qs},
               {QsoField::qsl_sent, sent}});
        // Cleared after the rows are added, so that the flag checked below can only come from
        // `markSent`.
        c.book.setLogchanged(false);
        QslQso qso = c.rowQso(2);
        QCOMPARE(qso.date, u"2024/05/17"_qs);
        qso.time = cardTime;
        QVERIFY(c.creator.CreateQSLcard(qso, false));
        const bool marked = c.creator.markSent(selected);
        QCOMPARE(marked, caption.isEmpty());
        QCOMPARE(c.book.table().cell(2, colqsltx), after);
        QCOMPARE(c.book.table().cell(1, colqsltx), QString());
        QCOMPARE(c.book.logchanged(), marked);
        QCOMPARE(c.editModes, marked ? 1 : 0);
        // The last message is the one from `markSent`, since a card that is not for a listener
        // asks nothing before it. Success is reported as a "confirm" in cyan, a refusal as a
        // "dialog" with a caption.
        const ScriptedDialogs::Shown &shown = c.dialogs.shown.last();
        QCOMPARE(shown.kind, marked ? u"confirm"_qs : u"dialog"_qs);
        if (!marked)
            QCOMPARE(shown.caption, caption);
        else
            QCOMPARE(shown.colour, QColor(Qt::cyan));
        QCOMPARE(shown.message, message);
    }

    // "Reset text to defaults" puts every field where a new card has it.
    void resetToDefaults_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QPoint>("at");
        // The row name is also test input: the body passes the current tag to `fieldNamed` and
        // expects this field back, so renaming a row breaks the test.
        QTest::newRow("Labelmycall") << int(F::MyCall) << QPoint(10, 0);
        QTest::newRow("Labelmyqth") << int(F::Qth) << QPoint(10, 110);
        QTest::newRow("Labelmygrid") << int(F::Grid) << QPoint(340, 110);
        QTest::newRow("Labelhiscall") << int(F::HisCall) << QPoint(10, 130);
        QTest::newRow("Labeldate") << int(F::Date) << QPoint(300, 130);
        QTest::newRow("Labeltime") << int(F::Time) << QPoint(10, 150);
        QTest::newRow("Labelband") << int(F::Band) << QPoint(130, 150);
        QTest::newRow("Labelmode") << int(F::Mode) << QPoint(230, 150);
        QTest::newRow("Labelpower") << int(F::Power) << QPoint(10, 170);
        QTest::newRow("Labelreport") << int(F::Report) << QPoint(230, 170);
        QTest::newRow("Labelcomments") << int(F::Comments) << QPoint(220, 250);
        QTest::newRow("LabelNotice") << int(F::Notice) << QPoint(10, 300);
    }
    void resetToDefaults()
    {
        QFETCH(int, field);
        QFETCH(QPoint, at);
        Creator c;
        // Moves all twelve fields away first. Their x runs from 77 to 88, where no default lies,
        // so a field that the reset misses cannot pass by chance.
        for (int f = 0; f < F::FieldCount; ++f)
            c.creator.setPosition(F::Field(f), QPoint(77 + f, 55 + f));
        c.creator.resetPositions();
        QCOMPARE(c.creator.position(F::Field(field)), at);
        QCOMPARE(F::fieldNamed(QString::fromLatin1(QTest::currentDataTag())), field);
        // Kept where the settings file is written from.
        QCOMPARE(c.settings.integer(F::info(F::Field(field)).left), at.x());
        QCOMPARE(c.settings.integer(F::info(F::Field(field)).top), at.y());
    }

    // A template saved and read back brings the layout back; one without
    // [QSL] keys leaves it as it is.
    void informationTemplates_data()
    {
        QTest::addColumn<QByteArray>("foreign"); // a template not written by the program; empty: our own
        QTest::newRow("round trip") << QByteArray();
        QTest::newRow("no QSL section") << QByteArray("[Station]\nMycall=ZZ9ZZ\n");
        QTest::newRow("empty QSL section") << QByteArray("[QSL]\n");
    }
    void informationTemplates()
    {
        QFETCH(QByteArray, foreign);
        Creator c;
        c.creator.setPosition(F::Grid, QPoint(123, 45));
        c.creator.setPosition(F::Notice, QPoint(7, 290));
        c.settings.setInteger(keys::qslDateColour, 0x0000ff);
        c.settings.setText(keys::qslMyQth, u"Near the lake"_qs);
        c.settings.setFlag(keys::qslShowGrid, true);
        c.creator.setCardType(u".png"_qs);
        // Taken after both moves, so it holds the changed layout that must come back, or stay,
        // after loading.
        const QList<QPoint> positions = c.positions();
        QString file = c.path(u"qsltemplates/layout.ini"_qs);
        // Only the program's own template needs the save and the changes after it. For a foreign
        // one the settings above stay untouched, and the same checks then prove that loading
        // changed nothing.
        if (foreign.isEmpty()) {
            QDir().mkpath(c.path(u"qsltemplates"_qs));
            QVERIFY(c.creator.saveTemplate(file));
            // Moved and recoloured after the save: reading takes it all back.
            c.creator.resetPositions();
            c.settings.setInteger(keys::qslDateColour, 0);
            c.settings.setText(keys::qslMyQth, u"Elsewhere"_qs);
            c.settings.setFlag(keys::qslShowGrid, false);
            c.creator.setCardType(u".bmp"_qs);
        } else {
            file = c.write(u"qsltemplates/foreign.ini"_qs, foreign);
        }
        c.creator.loadTemplate(file);
        QCOMPARE(c.positions(), positions);
        QCOMPARE(c.settings.integer(keys::qslDateColour), 0x0000ff);
        QCOMPARE(c.settings.text(keys::qslMyQth), u"Near the lake"_qs);
        QCOMPARE(c.creator.text(F::Qth), u"Near the lake"_qs);
        QVERIFY(c.settings.flag(keys::qslShowGrid));
        QVERIFY(c.creator.visible(F::Grid));
        QCOMPARE(c.creator.cardType(), u".png"_qs);
        // The loaded file is remembered as the current template even when it held no [QSL] keys.
        QCOMPARE(c.creator.templateFile(), file);
        // The foreign template with a [Station] section names ZZ9ZZ, so this fails if loading
        // takes over keys from outside [QSL].
        QCOMPARE(c.settings.text(keys::stationMycall), u"Q7ABC"_qs);
    }

    // The card as composed: the picture stretched to the whole canvas, each
    // visible field in its colour where it stands, nothing of a hidden one.
    void composedCard()
    {
        Creator c;
        // Four pixels in four colours, one for each corner of the card, so a picture that is
        // mirrored, tiled or not stretched shows up in the corner samples.
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(0, 0, 255));
        picture.setPixel(1, 0, qRgb(0, 255, 0));
        picture.setPixel(0, 1, qRgb(255, 255, 0));
        picture.setPixel(1, 1, qRgb(255, 255, 255));
        // Writing an empty file first gives the path with its folder in place, because
        // `QImage::save` makes no folders. The picture then replaces the empty file.
        const QString file = c.write(u"qslimages/four.png"_qs, {});
        QVERIFY(picture.save(file));
        QVERIFY(c.creator.loadImage(file));
        QVERIFY(c.creator.CreateQSLcard(sample(), false));
        // Without the texts, the sampled points can show nothing but the picture.
        c.creator.hideDetails();
        const QSize size(471, 330);
        QImage bare = c.creator.compose(size);
        QCOMPARE(bare.size(), size);
        // The samples lie about five pixels in from the edges, far from the middle, where smooth
        // scaling could mix neighbouring colours.
        QCOMPARE(QColor(bare.pixel(5, 5)), QColor(0, 0, 255));
        QCOMPARE(QColor(bare.pixel(465, 5)), QColor(0, 255, 0));
        QCOMPARE(QColor(bare.pixel(5, 325)), QColor(255, 255, 0));
        QCOMPARE(QColor(bare.pixel(465, 325)), QColor(255, 255, 255));

        // Only the report is red; the picture holds no red.
        c.creator.showDetails();
        // White text has green and blue at 255 and so never counts as reddish below. The report's
        // colour must be set after this loop, which would otherwise overwrite it.
        for (int f = 0; f < F::FieldCount; ++f)
            c.settings.setInteger(F::info(F::Field(f)).colour, colours::fromQColor(Qt::white));
        c.settings.setInteger(keys::qslReportColour, colours::fromQColor(Qt::red));
        c.creator.setPosition(F::Report, QPoint(300, 200));
        QCOMPARE(c.creator.colour(F::Report), QColor(Qt::red));
        const QImage card = c.creator.compose(size);
        const QRect report = c.creator.fieldRect(F::Report);
        // The rectangle starts at the field's position and covers x 300 to 405 and y 200 to 221;
        // red outside it fails the test.
        QCOMPARE(report, QRect(300, 200, 106, 22));
        int reddish = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QColor p(card.pixel(x, y));
                // The limits also admit smoothed letter edges. Over white, a half-covered pixel is
                // about (255, 128, 128) and is left out, while one with three quarters red, about
                // (255, 64, 64), counts.
                if (p.red() > 200 && p.green() < 120 && p.blue() < 120) {
                    ++reddish;
                    QVERIFY2(report.contains(x, y), qPrintable(u"red at %1,%2"_qs.arg(x).arg(y)));
                }
            }
        // Without this, a card with no report painted at all would pass, since the loop complains
        // only about red in the wrong place.
        QVERIFY(reddish > 10);
    }

    // A card is written in the format its name names, or not at all.
    void savedFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format"); // empty: refused
        QTest::newRow("png") << u"card.png"_qs << QByteArray("png");
        QTest::newRow("bmp") << u"card.bmp"_qs << QByteArray("bmp");
        QTest::newRow("jpg") << u"card.jpg"_qs << QByteArray("jpeg");
        QTest::newRow("upper case JPEG") << u"card.JPEG"_qs << QByteArray("jpeg");
        QTest::newRow("no extension") << u"card"_qs << QByteArray();
        QTest::newRow("gif") << u"card.gif"_qs << QByteArray();
        QTest::newRow("folder missing") << u"nofolder/card.png"_qs << QByteArray();
    }
    void savedFormats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        Creator c;
        const QImage image = solid(Qt::darkGreen, {30, 20});
        const QString path = c.path(name);
        QString error;
        QCOMPARE(QslCardCreator::saveImage(image, path, &error), !format.isEmpty());
        // A refused save must give a reason and leave no file behind, not even an empty one; there
        // is nothing to read back, so the row ends here.
        if (format.isEmpty()) {
            QVERIFY(!error.isEmpty());
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        QImageReader reader(path);
        // Otherwise the reader may go by the file's extension, and a PNG stored as card.bmp could
        // go unnoticed. The format is asked before `read()`, because it can come back empty once
        // the image has been read.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), format);
        const QImage back = reader.read();
        // Only the size is compared, as JPEG is lossy and need not give back the same pixels.
        QCOMPARE(back.size(), image.size());
    }

    // A card that cannot be written in the asked format leaves the file that
    // was there, and the operator is told.
    void failedSaveKeepsTheOldFile()
    {
        Creator c;
        // The extension is what makes the save fail: gif is refused, as in `savedFormats`. The old
        // content shows that the file is not opened for writing before the format is checked.
        const QString path = c.write(u"qsltx/card.gif"_qs, "old card");
        QVERIFY(!c.creator.saveCard({100, 100}, path));
        QCOMPARE(ProgramFolder::read(path), QByteArray("old card"));
        QCOMPARE(c.lastDialog()->caption, u"TAV Log error"_qs);
        QCOMPARE(c.creator.lastSavedCard(), QString());
    }

    // The first showing makes the card folders, or says it could not.
    void cardFolders_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("made") << false;
        QTest::newRow("a file in the way") << true;
    }
    void cardFolders()
    {
        QFETCH(bool, blocked);
        Creator c;
        if (blocked) {
            // "blocker" is an ordinary file, so no folder can be made beneath it, whatever rights
            // the test runs with.
            c.write(u"blocker"_qs, "x");
            c.settings.setText(keys::directoryQSLTX, c.path(u"blocker/qsltx"_qs));
        }
        c.creator.windowShown();
        // The received cards folder is expected in both rows: failing to make one folder must not
        // stop the other.
        QCOMPARE(QFileInfo(c.creator.receivedCardsFolder()).isDir(), true);
        QCOMPARE(QFileInfo(c.creator.sentCardsFolder()).isDir(), !blocked);
        const ScriptedDialogs::Shown *shown = c.lastDialog();
        QCOMPARE(shown != nullptr, blocked);
        if (blocked) {
            QCOMPARE(shown->caption, u"Errorstring"_qs);
            QCOMPARE(shown->message, u"creating QSL directories"_qs);
        }
    }

    // "Show grid" ticked or cleared in the settings window shows or hides
    // the grid at once, but never on a card whose details are hidden; the
    // QTH typed there is the card's at once too.
    void showGridAndQth_data()
    {
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("showGrid");
        QTest::addColumn<bool>("gridShown");
        QTest::newRow("ticked") << true << true << true;
        QTest::newRow("cleared") << true << false << false;
        QTest::newRow("ticked, details hidden") << false << true << false;
    }
    void showGridAndQth()
    {
        QFETCH(bool, details);
        QFETCH(bool, showGrid);
        QFETCH(bool, gridShown);
        Creator c;
        // Starts from the opposite value, so that setting the flag after the card is made is a
        // real change and not a repeat.
        c.settings.setFlag(keys::qslShowGrid, !showGrid);
        QVERIFY(c.creator.CreateQSLcard(sample(), false));
        if (!details)
            c.creator.hideDetails();
        c.settings.setFlag(keys::qslShowGrid, showGrid);
        c.settings.setText(keys::qslMyQth, u"Port Vila"_qs);
        // Read straight after the settings change. The grid needs both the flag and shown details,
        // while the QTH depends on the details alone, and its text follows the setting even when
        // hidden.
        QCOMPARE(c.creator.visible(F::Grid), gridShown);
        QCOMPARE(c.creator.visible(F::Qth), details);
        QCOMPARE(c.creator.text(F::Qth), u"Port Vila"_qs);
    }

    // A colour chosen in the settings window shows on the card at once; with
    // "change all" on every field; the comments' colour is the notice's too.
    void coloursChosen_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("changeAll");
        QTest::addColumn<QList<int>>("coloured");
        QTest::newRow("one field") << int(F::Band) << false << QList<int>{F::Band};
        QTest::newRow("comments and notice") << int(F::Comments) << false << QList<int>{F::Comments, F::Notice};
        QList<int> all;
        for (int f = 0; f < F::FieldCount; ++f)
            all << f;
        QTest::newRow("change all") << int(F::Date) << true << all;
    }
    void coloursChosen()
    {
        QFETCH(int, field);
        QFETCH(bool, changeAll);
        QFETCH(QList<int>, coloured);
        Creator c;
        // Set before the colour, because the colour change is what spreads over the fields,
        // according to this flag at that moment.
        c.settings.setFlag(keys::qslChangeAll, changeAll);
        c.settings.setInteger(F::info(F::Field(field)).colour, colours::fromQColor(Qt::magenta));
        for (int f = 0; f < F::FieldCount; ++f)
            QCOMPARE(c.creator.colour(F::Field(f)), coloured.contains(f) ? QColor(Qt::magenta) : QColor(Qt::black));
        // Showing the window again takes each field's own colour.
        c.creator.windowShown();
        // Only the chosen field's own setting was written, so the others fall back to black. That
        // includes the notice after a change to the comments' colour: it followed on the card, but
        // its own setting was never changed.
        for (int f = 0; f < F::FieldCount; ++f)
            QCOMPARE(c.creator.colour(F::Field(f)), f == field ? QColor(Qt::magenta) : QColor(Qt::black));
    }
};

// Registers the class with the test runner. The moc include that follows is needed because a
// `Q_OBJECT` class defined in a .cpp file has its meta-object code compiled in that same file.
TAV_TEST(TestQslCardCreator)
#include "TestQslCardCreator.moc"
