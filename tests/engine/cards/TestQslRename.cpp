/*
 * Drives the renaming of card images in two forms. The first works on text fields: prefill reads a
 * file name into them, the spins move the time, and ok builds the new name or refuses, leaving its
 * answer in renameresult and renameconfirmed. The second takes a log row and a picked image,
 * renames the file on disk and may mark the row as received. Scripted dialogs stand in for the
 * user, so tests queue the answers beforehand and read the shown messages afterwards. Each test
 * function builds a fresh fixture, so no state passes from one data row to the next.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "cards/QslRename.h"
#include "core/LogColumns.h"
#include "logbook/LogSaver.h"
#include "search/QslPopups.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace logcols;
using Fields = QslRename::Fields;
// Lets Fields travel in a QVariant, which QTest columns rely on. The macro has to stand outside
// any namespace and before the first addColumn with this type.
Q_DECLARE_METATYPE(QslRename::Fields)

namespace {
// Fixture for the text-only form. The settings and dialogs come from the base, which C++
// constructs before the members, so they exist when rename receives them.
struct Rename : SettingsFolder
{
    QslRename rename{settings, dialogs};
    Rename() { settings.setText(keys::stationMycall, u"Q7ABC"_qs); }
    // Joins caption and text of each shown message in order. Comparing the whole list also catches
    // a message too many, which a look at the last one would miss.
    QStringList messages() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &s : dialogs.shown)
            out << s.caption + u": "_qs + s.message;
        return out;
    }
};

// The log with one row, its picked image in the received cards' folder.
struct Eqsl : LogFixture
{
    // Declaration order is construction order: context takes saver and eqsl takes context, so
    // moving these lines would hand over objects not yet built.
    LogSaver saver{book, settings, dialogs, debug};
    MaintenanceContext context{book, saver, settings, dialogs, debug, clock};
    EqslRename eqsl{context};
    int editModes = 0;

    Eqsl()
    {
        settings.setText(keys::stationMycall, u"Q7ABC"_qs);
        // Counts the requests for edit mode. The hook is set after eqsl was built, so the expected
        // count of 1 depends on eqsl seeing later changes to context. It captures this, so a
        // copied fixture would still count in the first one.
        context.editModeOn = [this] { ++editModes; };
        // This becomes row 1. Row 0 is used below to mean that no row is selected.
        add({{QsoField::call, u"DX1ABC/P"_qs},
             {QsoField::station_callsign, u"Q7ABC"_qs},
             {QsoField::qso_date, u"2024/05/17"_qs},
             {QsoField::time_on, u"1234"_qs},
             {QsoField::band, u"20M"_qs},
             {QsoField::mode, u"FT8"_qs}});
    }
    QStringList files(const QString &folder) const
    {
        // Without IgnoreCase the order is case sensitive: "DX1ABC-P ..." sorts before
        // "download.png". Ignoring case would swap them and break the expected list of the "target
        // exists" row.
        return QDir(path(folder)).entryList(QDir::Files, QDir::Name);
    }
};
} // namespace

class TestQslRename : public QObject
{
    Q_OBJECT
private slots:
    // Both families of names give the same fields; the own call goes in
    // any letter case; a name without a date keeps the year shown before.
    void prefill_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Fields>("fields");
        // Keeps the rows short; the order is call, year, month, day, hour, minute, as in the
        // initializer of Fields.
        const auto f = [](const char *call, const char *y, const char *mo, const char *d, const char *h, const char *mi) {
            return Fields{QString::fromLatin1(call), QString::fromLatin1(y), QString::fromLatin1(mo),
                          QString::fromLatin1(d),    QString::fromLatin1(h), QString::fromLatin1(mi)};
        };
        QTest::newRow("card name") << u"DX1ABC Q7ABC 2024-05-17 1234.jpg"_qs << f("DX1ABC", "2024", "05", "17", "12", "34");
        QTest::newRow("lower case card") << u"dx1abc q7abc 2024-05-17 1234.png"_qs << f("DX1ABC", "2024", "05", "17", "12", "34");
        // The missing time empties hour and minute; the values of the previous card must not
        // linger.
        QTest::newRow("no time") << u"DX1ABC Q7ABC 2024-05-17.png"_qs << f("DX1ABC", "2024", "05", "17", "", "");
        // The hyphen stays in the field here, whereas splitCardName turns it into a slash. Both
        // spellings lead to the same new name, since ok writes a slash as a hyphen.
        QTest::newRow("portable call") << u"DX1ABC-P Q7ABC 2023-12-31 2359.jpg"_qs
                                       << f("DX1ABC-P", "2023", "12", "31", "23", "59");
        QTest::newRow("eQSL download") << u"Q7ABC_DX1ABC_202405171234.jpg"_qs << f("DX1ABC", "2024", "05", "17", "12", "34");
        // Words after the date and time block are ignored, and the call is raised to upper case.
        QTest::newRow("eQSL own call lower") << u"q7abc_dx1abc_202405171234_20m_ft8.jpg"_qs
                                             << f("DX1ABC", "2024", "05", "17", "12", "34");
        // The year 2022 comes from the values set in prefill() below; the other date and time
        // fields are cleared.
        QTest::newRow("only a call") << u"DX1ABC.jpg"_qs << f("DX1ABC", "2022", "", "", "", "");
        QTest::newRow("two dots") << u"DX1ABC Q7ABC 2024-05-17 1234.old.jpg"_qs
                                  << f("DX1ABC", "2024", "05", "17", "12", "34");
    }
    void prefill()
    {
        QFETCH(QString, name);
        QFETCH(Fields, fields);
        Rename r;
        // Apart from the year 2022, none of these values occurs in an expected row, so a field
        // that prefill forgets to set shows up as a failure.
        r.rename.fields = {u"OLD"_qs, u"2022"_qs, u"01"_qs, u"02"_qs, u"03"_qs, u"04"_qs};
        r.rename.prefill(name, u"q7abc"_qs);
        QCOMPARE(r.rename.fields, fields);
        // The full name is kept with its extension, because ok later takes the extension from it.
        QCOMPARE(r.rename.renamesource, name);
    }

    // A year read from a name joins the offered years once, for the run.
    void yearsKeptForTheRun()
    {
        Rename r;
        QCOMPARE(r.rename.years, (QStringList{u"2022"_qs, u"2021"_qs, u"2020"_qs, u"2019"_qs}));
        r.rename.prefill(u"DX1ABC Q7ABC 2024-05-17 1234.jpg"_qs, u"Q7ABC"_qs);
        // prefill has already added 2024, so this second request must leave the list as it is; the
        // count below proves it.
        r.rename.addYear(u"2024"_qs);
        r.rename.prefill(u"DX2ABC.jpg"_qs, u"Q7ABC"_qs);
        // A new year goes to the end, after 2019, and the list is not sorted again.
        QCOMPARE(r.rename.years.last(), u"2024"_qs);
        QCOMPARE(r.rename.years.count(u"2024"_qs), 1);
        // The second name holds no date, so the year from the first one is carried over.
        QCOMPARE(r.rename.fields.year, u"2024"_qs);
    }

    // The time spin never shows hour 24 or -1: the date moves with it.
    void spin_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<Fields>("before");
        QTest::addColumn<Fields>("after");
        // The call is the same before and after, so a spin that touched it would fail the
        // comparison.
        const auto f = [](const char *y, const char *mo, const char *d, const char *h, const char *mi) {
            return Fields{u"DX1ABC"_qs,           QString::fromLatin1(y), QString::fromLatin1(mo),
                          QString::fromLatin1(d), QString::fromLatin1(h), QString::fromLatin1(mi)};
        };
        QTest::newRow("minute up") << true << f("2024", "05", "17", "12", "34") << f("2024", "05", "17", "12", "35");
        QTest::newRow("59 up") << true << f("2024", "05", "17", "12", "59") << f("2024", "05", "17", "13", "00");
        QTest::newRow("00 down") << false << f("2024", "05", "17", "13", "00") << f("2024", "05", "17", "12", "59");
        QTest::newRow("midnight up") << true << f("2024", "05", "17", "23", "59") << f("2024", "05", "18", "00", "00");
        QTest::newRow("month end") << true << f("2024", "04", "30", "23", "59") << f("2024", "05", "01", "00", "00");
        // 2024 is a leap year, so a minute after 23:59 on 28 February is 00:00 on the 29th. The
        // same step in 2023 goes to 1 March.
        QTest::newRow("leap day") << true << f("2024", "02", "28", "23", "59") << f("2024", "02", "29", "00", "00");
        QTest::newRow("after leap day") << true << f("2024", "02", "29", "23", "59") << f("2024", "03", "01", "00", "00");
        QTest::newRow("no leap day") << true << f("2023", "02", "28", "23", "59") << f("2023", "03", "01", "00", "00");
        QTest::newRow("year end") << true << f("2023", "12", "31", "23", "59") << f("2024", "01", "01", "00", "00");
        QTest::newRow("midnight down") << false << f("2024", "03", "01", "00", "00") << f("2024", "02", "29", "23", "59");
        QTest::newRow("new year down") << false << f("2024", "01", "01", "00", "00") << f("2023", "12", "31", "23", "59");
        // The result is written back with two digits in both fields, even though the hour 7 itself
        // does not change.
        QTest::newRow("one digit shown as two") << true << f("2024", "05", "17", "7", "5") << f("2024", "05", "17", "07", "06");
        // With no date to move, 23:59 wraps to 00:00 and the date fields stay empty.
        QTest::newRow("no date keeps hours in a day") << true << f("", "", "", "23", "59") << f("", "", "", "00", "00");
        // A minute that cannot be read is not counted from: up gives 59 and down gives a space and
        // a zero, while hour and date stay. The second text is also the input of the "spun minute"
        // row in ok_data.
        QTest::newRow("minute not a number up") << true << f("2024", "05", "17", "12", "x") << f("2024", "05", "17", "12", "59");
        QTest::newRow("minute empty down") << false << f("2024", "05", "17", "12", "") << f("2024", "05", "17", "12", " 0");
    }
    void spin()
    {
        QFETCH(bool, up);
        QFETCH(Fields, before);
        QFETCH(Fields, after);
        Rename r;
        r.rename.fields = before;
        if (up)
            r.rename.spinUp();
        else
            r.rename.spinDown();
        QCOMPARE(r.rename.fields, after);
    }

    // OK gives the received-card name with the own QSL call and the old
    // extension; what is wrong is said and the card keeps its name.
    void ok_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("result"); // empty: closes as cancelled
        QTest::addColumn<QString>("message");
        const auto f = [](const char *call, const char *y, const char *mo, const char *d, const char *h, const char *mi) {
            return Fields{QString::fromLatin1(call), QString::fromLatin1(y), QString::fromLatin1(mo),
                          QString::fromLatin1(d),    QString::fromLatin1(h), QString::fromLatin1(mi)};
        };
        const QString src = u"Q7ABC_DX1ABC_202405171234.jpg"_qs;
        const int renamed = int(QslRename::Outcome::Renamed);
        QTest::newRow("full") << src << f("DX1ABC", "2024", "05", "17", "12", "34") << renamed
                              << u"DX1ABC Q7XYZ 2024-05-17 1234.jpg"_qs << QString();
        QTest::newRow("portable call") << src << f("DX1ABC/P", "2024", "05", "17", "12", "34") << renamed
                                       << u"DX1ABC-P Q7XYZ 2024-05-17 1234.jpg"_qs << QString();
        // Without a year the month, day and time are left out as well, though they are filled in,
        // and the name ends after the two calls.
        QTest::newRow("no year") << u"scan 7.png"_qs << f("DX1ABC", "", "05", "17", "12", "34") << renamed
                                 << u"DX1ABC Q7XYZ.png"_qs << QString();
        // An empty hour and minute are accepted and shorten the name; text that is not a number is
        // refused, as the rows below show.
        QTest::newRow("no time") << src << f("DX1ABC", "2024", "05", "17", "", "") << renamed
                                 << u"DX1ABC Q7XYZ 2024-05-17.jpg"_qs << QString();
        QTest::newRow("no extension") << u"DX1ABC"_qs << f("DX1ABC", "2024", "05", "17", "12", "34") << renamed
                                      << u"DX1ABC Q7XYZ 2024-05-17 1234"_qs << QString();
        // Unlike a refusal, a missing call closes with the old name as the result, so
        // renameconfirmed is true although a message was shown.
        QTest::newRow("no callsign") << src << f("", "2024", "05", "17", "12", "34")
                                     << int(QslRename::Outcome::NoCallsign) << src
                                     << u"TAV Log error: No callsign"_qs;
        // The day holds the letter O, not a zero.
        QTest::newRow("letter in the day") << src << f("DX1ABC", "2024", "05", "1O", "12", "34")
                                           << int(QslRename::Outcome::Refused) << QString()
                                           << u"TAV Log error: Invalid date-time"_qs;
        QTest::newRow("spun minute") << src << f("DX1ABC", "2024", "05", "17", "12", " 0")
                                     << int(QslRename::Outcome::Refused) << QString()
                                     << u"TAV Log error: Invalid date-time"_qs;
        // The empty date fields keep the date check out of play, so the refusal comes from the
        // check of the finished name.
        QTest::newRow("call leading out") << u"x.png"_qs << f("..\\..\\X", "", "", "", "", "")
                                          << int(QslRename::Outcome::Refused) << QString()
                                          << u"TAV Log error: Invalid file name"_qs;
    }
    void ok()
    {
        QFETCH(QString, source);
        QFETCH(Fields, fields);
        QFETCH(int, outcome);
        QFETCH(QString, result);
        QFETCH(QString, message);
        Rename r;
        // prefill comes first because it overwrites fields; here it serves to set renamesource. It
        // gets Q7ABC and ok gets Q7XYZ, so the result shows which call went into the name.
        r.rename.prefill(source, u"Q7ABC"_qs);
        r.rename.fields = fields;
        QCOMPARE(int(r.rename.ok(u"Q7XYZ"_qs)), outcome);
        QCOMPARE(r.rename.renameresult, result);
        // The two must agree: an empty result means cancelled, any other text means confirmed.
        QCOMPARE(r.rename.renameconfirmed, !result.isEmpty());
        QCOMPARE(r.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!result.isEmpty())
            QVERIFY(QslRename::staysInFolder(result));
    }

    void typingAndSuffix_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<QString>("shown");
        QTest::newRow("strip") << u"DX1ABC-HS"_qs << true << u"DX1ABC"_qs;
        // The cut starts at the first suffix, so DX1ABC-hs-HS gives DX1ABC and not DX1ABC-hs.
        QTest::newRow("strip any case, from the first") << u"DX1ABC-hs-HS"_qs << true << u"DX1ABC"_qs;
        QTest::newRow("option off") << u"DX1ABC-HS"_qs << false << u"DX1ABC-HS"_qs;
        QTest::newRow("nothing to strip") << u"DX1ABC"_qs << true << u"DX1ABC"_qs;
    }
    void typingAndSuffix()
    {
        QFETCH(QString, call);
        QFETCH(bool, strip);
        QFETCH(QString, shown);
        QCOMPARE(QslRename::stripHsSuffix(call, strip), shown);
        // One character that is not a digit empties the whole text; the 1 before it is not kept.
        QCOMPARE(QslRename::typed(u"1-"_qs), QString());
        QCOMPARE(QslRename::typed(u"12"_qs), u"12"_qs);
    }

    void namesLeavingTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stays");
        QTest::newRow("card") << u"DX1ABC Q7ABC 2024-05-17 1234.jpg"_qs << true;
        QTest::newRow("dot") << u"."_qs << false;
        QTest::newRow("dot dot") << u".."_qs << false;
        QTest::newRow("slash") << u"../x.jpg"_qs << false;
        // The backslash is refused on every platform, also where it is an ordinary character in
        // file names.
        QTest::newRow("backslash") << u"..\\x.jpg"_qs << false;
        // An empty name joined to a folder would point at the folder itself.
        QTest::newRow("empty") << QString() << false;
    }
    void namesLeavingTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, stays);
        QCOMPARE(QslRename::staysInFolder(name), stays);
    }

    // The picked image gets the row's received-card name in its own folder;
    // a card already there is never replaced.
    void eqslRename_data()
    {
        QTest::addColumn<bool>("autoenter");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("rCell");
        QTest::addColumn<QString>("message");
        const QString target = u"DX1ABC-P Q7ABC 2024-05-17 1234.png"_qs;
        QTest::newRow("autoenter") << true << false << QStringList{target} << u"E"_qs << u"renamed to "_qs;
        QTest::newRow("no autoenter") << false << false << QStringList{target} << QString() << u"renamed to "_qs;
        // The picked file keeps its name and the row stays unmarked, even with the automatic entry
        // switched on.
        QTest::newRow("target exists") << true << true << QStringList{target, u"download.png"_qs} << QString()
                                       << QString();
    }
    void eqslRename()
    {
        QFETCH(bool, autoenter);
        QFETCH(bool, targetExists);
        QFETCH(QStringList, files);
        QFETCH(QString, rCell);
        QFETCH(QString, message);
        Eqsl e;
        e.settings.setFlag(keys::qslAutoenterEQSL, autoenter);
        const QString target = u"DX1ABC-P Q7ABC 2024-05-17 1234.png"_qs;
        // The name is made from the row alone, with the slash of DX1ABC/P as a hyphen; the name of
        // the picked file plays no part.
        QCOMPARE(e.eqsl.targetName(1, u".png"_qs), target);
        const QString picked = e.write(u"cards/download.png"_qs, "picked");
        if (targetExists)
            e.write(u"cards/"_qs + target, "older card");
        // Queued before the call, as the scripted dialog hands out this path when the file is
        // asked for.
        e.dialogs.fileNames.append(picked);
        QCOMPARE(e.eqsl.renameEqsl(1, u".png"_qs), !targetExists);
        QCOMPARE(e.files(u"cards"_qs), files);
        const QString targetPath = QDir(e.path(u"cards"_qs)).filePath(target);
        // The content tells the two files apart: a list of names alone would not reveal that the
        // older card had been overwritten.
        QCOMPARE(e.read(targetPath), targetExists ? QByteArray("older card") : QByteArray("picked"));
        QCOMPARE(e.book.table().cell(1, colqslrx), rCell);
        // The log counts as changed just when the cell was written; renaming the file by itself
        // leaves it unchanged.
        QCOMPARE(e.book.logchanged(), !rCell.isEmpty());
        QCOMPARE(e.editModes, rCell.isEmpty() ? 0 : 1);
        // The message names the full target path in both outcomes, but the path leads when the
        // file exists and ends the text when it was renamed.
        QCOMPARE(e.dialogs.shown.last().message,
                 targetExists ? targetPath + u" exists"_qs : message + targetPath);
    }

    // Nothing picked, or no row: nothing moves.
    void eqslRenameWithoutChoice()
    {
        Eqsl e;
        e.write(u"cards/download.jpg"_qs, "picked");
        // No file name was queued, so this call behaves like a cancelled file dialog.
        QVERIFY(!e.eqsl.renameEqsl(1, u".jpg"_qs));
        QVERIFY(!e.eqsl.renameEqsl(0, u".jpg"_qs));
        // The message belongs to the second call, where row 0 stands for no selection.
        QCOMPARE(e.dialogs.shown.last().message, u"No call selected"_qs);
        QCOMPARE(e.files(u"cards"_qs), QStringList{u"download.jpg"_qs});
    }

    // The names handed to the card windows for a row: the sent card as the
    // creator saves it, with the QSO's time.
    void rowCardNames()
    {
        Eqsl e;
        QCOMPARE(qslpopups::receivedCardBase(e.book.table(), 1, u"Q7ABC"_qs), u"DX1ABC-P Q7ABC 2024-05-17 1234"_qs);
        // Same row and same own call as the line above, but the own call leads on a sent card.
        // Neither base carries an extension.
        QCOMPARE(qslpopups::sentCardBase(e.book.table(), 1, u"Q7ABC"_qs), u"Q7ABC DX1ABC-P 2024-05-17 1234"_qs);
        // Row 1 gives a name to quote in the first caption; row 0 has no QSO, so the second falls
        // back to its general wording.
        const auto c = qslpopups::captions(e.eqsl.targetName(1, u".png"_qs), e.eqsl.targetName(0, u".jpg"_qs));
        QCOMPARE(c.renamePng, u"Rename eQSL card to \"DX1ABC-P Q7ABC 2024-05-17 1234.png\""_qs);
        QCOMPARE(c.renameJpg, u"Rename eQSL (*.jpg)"_qs);
    }
};

TAV_TEST(TestQslRename)
#include "TestQslRename.moc"
