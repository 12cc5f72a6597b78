/*
 * Loads ADIF logs and compares what the load leaves in the log table, the grid, prefix and mode
 * lists, the current QSO, the settings and the dialogs. A test builds its own LogFixture, loads
 * either a sample log or a text written to the scratch folder, and then reads the book through its
 * public methods. Damaged input is judged by three signals together: the load outcome, the dialog
 * shown and the partly loaded flag. loadResult flattens this state into one string list, so that
 * loads read in blocks of different sizes can be compared with one made from the whole text in
 * memory.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/RowCodec.h"
#include "logbook/LogBook.h"

#include <QColor>
#include <QTest>

using namespace logcols;

namespace {
const QString kData = tavtest::dataFile(QStringLiteral("logs/"));

// What a load leaves behind for the rest of the program, row by row.
QStringList loadResult(const LogFixture &fx, LogBook::LoadOutcome outcome)
{
    // Outcome, row count and partial reason come first, so a mismatch there is reported before one
    // in a cell.
    QStringList out{QString::number(int(outcome)), QString::number(fx.book.logcount()), fx.book.partialReason()};
    const LogTable &t = fx.book.table();
    // Row 0 is not a QSO: a log of five QSOs has a rowCount of 6, so the records start at row 1.
    for (int r = 1; r < t.rowCount(); ++r) {
        QStringList cells;
        for (std::string_view c : t.rowCells(r))
            cells << QString::fromUtf8(c.data(), qsizetype(c.size()));
        out << cells.join(u'|');
    }
    // The grid and prefix lists are sorted, so a difference in their order alone does not count;
    // the mode items are compared in the order the book gives.
    out << fx.book.gridlist().sorted().join(u' ') << fx.book.prefixlist().sorted().join(u' ')
        << fx.book.showModeItems().join(u' ') << fx.book.currentqso.get(QsoField::call);
    // Messages belong to the result too: a load in blocks must show the same dialogs in the same
    // order.
    for (const ScriptedDialogs::Shown &s : fx.dialogs.shown)
        out << s.caption + QStringLiteral(": ") + s.message;
    return out;
}
} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class TestLogBook : public QObject
{
    Q_OBJECT
private slots:
    void loadsMixedLog()
    {
        LogFixture fx;
        // Set before the load and checked again below: record 4 carries a my_sig_info of its own,
        // and loading it must not alter the user's setting. The key has two spaces and must be
        // spelt the same both times.
        fx.settings.setText(u"SIG activation", u"My  SIG", "POTA");
        QCOMPARE(fx.load(kData + "mixed.adi"), LogBook::LoadOutcome::Loaded);
        const LogTable &t = fx.book.table();
        QCOMPARE(fx.book.logcount(), 5);
        QCOMPARE(t.rowCount(), 6);
        QCOMPARE(t.cell(1, colname), QString::fromUtf8("José"));
        QCOMPARE(t.cell(1, colcomments), QString::fromUtf8("UDP capture test ü"));
        QCOMPARE(t.cell(1, coltime), QString("1200"));
        QCOMPARE(t.cell(2, colcall), QString("VK5/G4X"));
        QCOMPARE(t.cell(2, coldate), QString("2024/03/16"));
        QCOMPARE(t.cell(2, colmode), QString("FT4"));
        QCOMPARE(t.cell(2, colband), QString("40"));
        QCOMPARE(t.cell(3, colname), QString::fromUtf8("Jürgen")); // a Latin-1 line
        QCOMPARE(t.cell(4, colgrid), QString("OJ11AA"));

        QsoRecord q;
        getqsofromrow(t, 1, q, fx.book.modelist);
        // A field like DXCC travels as raw ADIF text in extras, which is how it survives the way
        // from the row back to a record.
        QCOMPARE(QString::fromStdString(q.extras), QString("<DXCC:3>291"));
        getqsofromrow(t, 4, q, fx.book.modelist);
        QCOMPARE(q.get(QsoField::my_sig_info), QString("VKFF-0001"));
        QCOMPARE(fx.settings.text(u"SIG activation", u"My  SIG"), QString("POTA"));

        // Only FT8 QSOs count for the grid and prefix lists by default.
        QCOMPARE(fx.book.gridlist().sorted(), (QStringList{"FN42", "JO62", "OJ11"}));
        QCOMPARE(fx.book.prefixlist().sorted(), (QStringList{"9V1", "DL1", "K1"}));
        QCOMPARE(fx.book.gridCountText(), QString("Grids: 3"));
        QCOMPARE(fx.book.prefixCountText(), QString("Prefixes: 3"));
        QCOMPARE(fx.book.showModeItems(), (QStringList{"FT8", "MFSK", "SSB"}));
        QCOMPARE(fx.book.currentqso.get(QsoField::call), QString("W1AW"));
        // Loaded QSOs do not count towards the session, and a fresh load leaves nothing to save.
        QCOMPARE(fx.book.sessioncount(), 0);
        QVERIFY(!fx.book.logchanged());
        QVERIFY(!fx.book.partiallyLoaded());
        QCOMPARE(fx.settings.text(u"Files", u"Non contest logfile"), kData + "mixed.adi");
        QVERIFY(fx.dialogs.shown.isEmpty());
    }

    void countsEveryModeWhenNotByMode()
    {
        LogFixture fx;
        // With the flag off the FT8 restriction falls away: the five QSOs have five different
        // grids and prefixes, so both counts rise from 3 to 5.
        fx.settings.setFlag(u"Grid count", u"Flagbymode", false);
        fx.load(kData + "mixed.adi");
        QCOMPARE(fx.book.gridlist().size(), 5);
        QCOMPARE(fx.book.pxcount(), 5);
    }

    void missingFile()
    {
        LogFixture fx;
        // A good log goes in first, so that the check at the end can tell an untouched table from
        // an emptied one.
        fx.load(kData + "mixed.adi");
        QCOMPARE(fx.load(fx.path("nothing.adi")), LogBook::LoadOutcome::FileMissing);
        QCOMPARE(fx.dialogs.captions(), QStringList{"TAV Log error"});
        QCOMPARE(fx.dialogs.last()->message, QString("File not found"));
        QCOMPARE(fx.book.logcount(), 5); // the table is untouched
    }

    void badRecordKeepsWhatWasRead()
    {
        LogFixture fx;
        QCOMPARE(fx.load(kData + "badrecord.adi"), LogBook::LoadOutcome::BadRecord);
        // Records read before the bad one stay in the table, and the partial flag marks the log as
        // incomplete.
        QCOMPARE(fx.book.logcount(), 2);
        QCOMPARE(fx.dialogs.last()->caption, QString("Error in ADI File"));
        QCOMPARE(fx.dialogs.last()->message, QString("At 2"));
        QVERIFY(fx.book.partiallyLoaded());
    }

    void headerForms_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("partial");
        // Text that does not open with a tag is taken as a header; without an EOH it never ends,
        // so no record is found and the load counts as partial. The next row opens with a tag and
        // needs no header.
        QTest::newRow("no EOH, plain text") << QByteArray("notes\n<call:1>A<eor>\n") << 0 << true;
        QTest::newRow("headerless ADIF") << QByteArray("<call:1>A<eor>\n<call:1>B<eor>\n") << 2 << false;
        QTest::newRow("empty file") << QByteArray() << 0 << false;
        QTest::newRow("record without known tags") << QByteArray("<EOH>\n<FOO:1>x<eor>\n") << 1 << false;
        QTest::newRow("header then records") << QByteArray("hdr\n<EOH>\n<CALL:1>A<EOR>\n<CALL:1>B<eor>\n") << 2 << false;
        QTest::newRow("records on the header line") << QByteArray("x<EOH><CALL:1>A<EOR><CALL:1>B<EOR>") << 2 << false;
        QTest::newRow("split over lines") << QByteArray("<EOH>\n<CALL:1>A\n<BAND:3>20m\n<MODE:3>FT8<EOR>\n") << 1 << false;
        QTest::newRow("trailing blank lines") << QByteArray("<EOH>\n<CALL:1>A<EOR>\n\n\r\n") << 1 << false;
        QTest::newRow("last record without EOR") << QByteArray("<EOH>\n<CALL:1>A<EOR>\n<CALL:1>B\n") << 2 << false;
        // The length decides, not the look of the data: COMMENT:5 takes the five characters of the
        // first <EOR> as its value, and only the second one ends the record.
        QTest::newRow("EOR inside data") << QByteArray("<EOH><COMMENT:5><EOR><EOR>") << 1 << false;
    }
    void headerForms()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, records);
        QFETCH(bool, partial);
        LogFixture fx;
        // Even the partial row gives Loaded, so the outcome alone does not tell whether the log is
        // complete; partiallyLoaded() has to be asked as well.
        QCOMPARE(fx.load(fx.write("log.adi", text)), LogBook::LoadOutcome::Loaded);
        QCOMPARE(fx.book.logcount(), records);
        QCOMPARE(fx.book.partiallyLoaded(), partial);
    }

    // A file is read in blocks; wherever a block ends (inside a tag, a
    // length, a character or a record) the table must be the one that
    // reading the whole text at once gives.
    void blocksChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray header = "exported\n<adif_ver:5>3.1.0\n<EOH>\n";
        const QByteArray rec = "<call:5>Q7ABC <gridsquare:4>qf22 <mode:3>FT8 <band:3>20m <qso_date:8>20240315 "
                               "<time_on:6>120000 <eor>\n";
        QTest::newRow("header and records")
            << header + rec + "<CALL:4>K1AB<GRIDSQUARE:4>FN42<MODE:4>MFSK<SUBMODE:3>FT4<DXCC:3>291<EOR>\n";
        // Lengths count characters, not bytes: Jürgen is 6 characters in 7 bytes and 😀ab is 3 in
        // 6, so small blocks end in the middle of a character.
        QTest::newRow("multi-byte characters")
            << header + "<call:4>DL1X<name:6>Jürgen<comment:3>😀ab<eor>\n<name:2>日本<eor>";
        QTest::newRow("Latin-1 only in the last record") << header + rec + rec + "<call:4>DL2X<name:6>J\xfc" "rgen<eor>\n";
        QTest::newRow("record longer than a block") << header + "<comment:300>" + QByteArray(300, 'x') + "<eor>" + rec;
        QTest::newRow("long length") << header + "<comment:000000012>twelve chars<call:2>AB<eor>";
        // The length promises far more than the nine characters that follow, so a reader waiting
        // for further blocks has to give up at the end of the file.
        QTest::newRow("length past the end") << header + rec + "<comment:999999>cut short";
        QTest::newRow("bad length in the second record") << header + rec + "<call:4>K1AB<band:x>20m<eor>" + rec;
        QTest::newRow("blank runs") << header + rec + QByteArray(200, ' ') + "\r\n" + rec + QByteArray(50, '\n');
        QTest::newRow("no header") << rec + rec;
        QTest::newRow("first EOH inside a record") << rec + "<comment:5><eoh><call:3>ABC<eor>" + rec;
        QTest::newRow("no EOH, text first") << "notes\n" + rec;
        QTest::newRow("last record without EOR") << header + rec + "<call:4>K1AB<mode:3>FT8";
        QTest::newRow("stray brackets") << header + "a < b <call:3>ABC x > y <eor>" + rec;
    }
    void blocksChangeNothing()
    {
        QFETCH(QByteArray, text);
        LogFixture whole;
        // The reference result: the text is parsed from memory in one piece, without a file or
        // blocks.
        const LogBook::LoadOutcome outcome =
            whole.book.readLogText(std::string_view(text.constData(), std::size_t(text.size())), QColor(Qt::red));
        const QStringList expected = loadResult(whole, outcome);

        LogFixture fx;
        const QString file = fx.write("log.adi", text);
        // Sizes run from one byte to one more than the text, so a block end falls on each position
        // at least once and the last rounds take the file in one read.
        for (std::size_t block = 1; block <= std::size_t(text.size()) + 1; ++block) {
            fx.book.loadBlockBytes = block;
            // The fixture is reused for all sizes and its dialogs pile up; without clearing them,
            // messages from earlier rounds would appear in the result.
            fx.dialogs.shown.clear();
            const QStringList got = loadResult(fx, fx.load(file));
            if (got != expected) {
                // Printed before the comparison, because a failing QCOMPARE leaves the function at
                // once.
                qWarning("blocks of %zu bytes", block);
                QCOMPARE(got, expected);
            }
        }
    }

    void unreadableFileFails()
    {
        LogFixture fx;
        QCOMPARE(fx.load(fx.path()), LogBook::LoadOutcome::Failed); // a folder
        QCOMPARE(fx.dialogs.last()->caption, QString("Error initial loading "));
        QVERIFY(fx.book.partiallyLoaded());
    }

    void rr73Filter()
    {
        LogFixture fx;
        fx.book.rr73filter = true;
        // RR73 is an FT8 sign-off that also has the form of a four-character locator; with the
        // filter on the grid cell gets a marker instead.
        fx.load(fx.write("log.adi", "<EOH><call:3>ABC<gridsquare:4>RR73<mode:3>FT8<eor>"));
        QCOMPARE(fx.book.table().cell(1, colgrid), QString("-73-"));
    }
};
TAV_TEST(TestLogBook)
#include "TestLogBook.moc"
