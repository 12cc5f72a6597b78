/*
 * Compares the Cabrillo export with literal expected text, from single fields up to a whole file.
 * A Header and the log table go into logLines, whose result starts with the lines of headerLines,
 * goes on with a QSO line for a kept record and closes with END-OF-LOG:. The field helpers below
 * that level are checked by tables of rows, where QtTest runs a slot ending in _data first and
 * then its namesake once per row. The last tests go to disk: writeNewFile for the finished log and
 * HeaderStore for the header fields between sessions. contestHeader and boxes are shared by
 * several tests, so changing a value there moves many expectations.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "cabrillo/CabrilloLog.h"
#include "core/LogColumns.h"
#include "settings/Settings.h"

#include <QDir>
#include <QTest>

using namespace cabrillo;

namespace {
// The header of the small contest log: every field filled.
Header contestHeader()
{
    // The expected lists in headerLines_data and storedAndLoadedBack repeat these values
    // literally, so the two must change together. The address has one comma and so gives two
    // ADDRESS lines; the two soapbox entries give two SOAPBOX lines.
    Header h;
    h.name = u"Ann Smith"_qs;
    h.address = u"1 Elm St, Townsville"_qs;
    h.mycall = u"Q7ABC"_qs;
    h.contest = u"CQ-WAZ-CW"_qs;
    h.section = u"NSW"_qs;
    h.score = u"1234"_qs;
    h.club = u"Ham Club"_qs;
    h.operators = u"Q7ABC"_qs;
    h.sentText = u"14"_qs;
    h.category = u"SINGLE-OP"_qs;
    h.band = u"ALL"_qs;
    h.power = u"LOW"_qs;
    h.mode = u"CW"_qs;
    h.overlay = u"ROOKIE"_qs;
    h.soapbox = {u"Fun contest"_qs, u"73"_qs};
    return h;
}

// The order is that of the stored category text and of the expected columns: category, band,
// power, mode, overlay. A different order here would break the comparisons in three tests.
QStringList boxes(const Header &h) { return {h.category, h.band, h.power, h.mode, h.overlay}; }
} // namespace

// QtTest finds the private slots by name through the meta object, so a data slot must be called
// exactly like its test plus _data, or the test runs without rows.
class TestCabrilloLog : public QObject
{
    Q_OBJECT
private slots:
    // The header as the window writes it: lines only for filled optional
    // fields, "OPERATORS: " and "NAME: " always, the address split at commas.
    void headerLines_data()
    {
        // Names and types here must match the QFETCH lines of headerLines, because QtTest looks a
        // column up by its name at run time and stops on a wrong type.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("optionalEmpty");
        QTest::addColumn<QStringList>("soapbox");
        QTest::addColumn<QStringList>("expected");
        // Lists are compared item by item, so the order counts as much as the text. The rows below
        // edit copies by position: 9 and 10 are the ADDRESS lines, 13 and 14 the SOAPBOX lines.
        // Inserting a line further up shifts these numbers. The overlay has a line of its own and
        // is not part of the CATEGORY line.
        const QStringList full{u"START-OF-LOG: 2.0"_qs,
                               u"ARRL-SECTION: NSW"_qs,
                               u"CONTEST: CQ-WAZ-CW"_qs,
                               u"CALLSIGN: Q7ABC"_qs,
                               u"CATEGORY: SINGLE-OP ALL LOW CW"_qs,
                               u"CLAIMED-SCORE: 1234"_qs,
                               u"OPERATORS: Q7ABC"_qs,
                               u"CLUB: Ham Club"_qs,
                               u"NAME: Ann Smith"_qs,
                               u"ADDRESS: 1 Elm St"_qs,
                               u"ADDRESS: Townsville"_qs,
                               u"CATEGORY-OVERLAY: ROOKIE"_qs,
                               u"CREATED-BY: TAV log v  6.37.60"_qs,
                               u"SOAPBOX: Fun contest"_qs,
                               u"SOAPBOX: 73"_qs};
        QTest::newRow("street, town") << u"1 Elm St, Townsville"_qs << false << QStringList{u"Fun contest"_qs, u"73"_qs}
                                      << full;
        QStringList oneLine = full;
        // Without a comma the whole address stays in one line, so item 9 is replaced and item 10,
        // the former second half, goes: 14 lines instead of 15.
        oneLine.replace(9, u"ADDRESS: PO Box 7 Townsville 2810"_qs);
        oneLine.removeAt(10);
        QTest::newRow("address without a comma")
            << u"PO Box 7 Townsville 2810"_qs << false << QStringList{u"Fun contest"_qs, u"73"_qs} << oneLine;
        // Section, score, club and overlay lose their lines, while OPERATORS and NAME keep theirs
        // with nothing after the blank. An empty soapbox list still gives one SOAPBOX line, which
        // makes ten lines in all.
        QTest::newRow("empty optional fields, empty soapbox")
            << u"1 Elm St, Townsville"_qs << true << QStringList{}
            << QStringList{u"START-OF-LOG: 2.0"_qs,   u"CONTEST: CQ-WAZ-CW"_qs,
                           u"CALLSIGN: Q7ABC"_qs,      u"CATEGORY: SINGLE-OP ALL LOW CW"_qs,
                           u"OPERATORS: "_qs,          u"NAME: "_qs,
                           u"ADDRESS: 1 Elm St"_qs,    u"ADDRESS: Townsville"_qs,
                           u"CREATED-BY: TAV log v  6.37.60"_qs, u"SOAPBOX: "_qs};
        QStringList blankFirst = full;
        // An empty first entry ends the soapbox: one bare SOAPBOX line is written and the "73"
        // behind it does not appear.
        blankFirst.replace(13, u"SOAPBOX: "_qs);
        blankFirst.removeAt(14);
        QTest::newRow("soapbox with an empty first line")
            << u"1 Elm St, Townsville"_qs << false << QStringList{QString(), u"73"_qs} << blankFirst;
    }
    void headerLines()
    {
        QFETCH(QString, address);
        QFETCH(bool, optionalEmpty);
        QFETCH(QStringList, soapbox);
        QFETCH(QStringList, expected);
        Header h = contestHeader();
        h.address = address;
        h.soapbox = soapbox;
        // The overlay gets a single blank instead of being cleared, so the row also proves that a
        // blank item counts as empty and gives no CATEGORY-OVERLAY line.
        if (optionalEmpty) {
            h.section.clear();
            h.score.clear();
            h.club.clear();
            h.overlay = u" "_qs;
            h.operators.clear();
            h.name.clear();
        }
        // The namespace must be written out, because the slot of the same name hides the function
        // inside this class. The second argument is left out, which gives the 2.0 of the first
        // expected line; contestLogLineByLine passes 3.0.
        QCOMPARE(cabrillo::headerLines(h), expected);
    }

    void logFormatByContest_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<int>("format");
        QTest::newRow("ARRL-DX") << u"ARRL-DX"_qs << 1;
        QTest::newRow("CQ-WAZ-CW") << u"CQ-WAZ-CW"_qs << 2;
        // Both CQ-WAZ rows give 2, and the two CQ-WPX rows with different modes both give 3, so
        // the mode at the end of the name does not change the format.
        QTest::newRow("CQ-WAZ-RTTY") << u"CQ-WAZ-RTTY"_qs << 2;
        QTest::newRow("CQ-WPX-SSB") << u"CQ-WPX-SSB"_qs << 3;
        QTest::newRow("OCEANIA") << u"OCEANIA (VK-ZL)"_qs << 6;
        QTest::newRow("typed in lower case") << u"cq-wpx-cw"_qs << 3;
        // ARRL-10 shares its first letters with ARRL-DX but gives 0, so "ARRL" alone must not
        // select format 1. An empty name ends at the same 0.
        QTest::newRow("other contest") << u"ARRL-10"_qs << 0;
        QTest::newRow("none") << QString() << 0;
    }
    void logFormatByContest()
    {
        QFETCH(QString, contest);
        QFETCH(int, format);
        QCOMPARE(logFormatFor(contest), format);
    }

    // A stored category fills the boxes by its number of words, starting
    // from boxes that hold something already.
    void splitCategory_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected"); // category, band, power, mode, overlay
        // The boxes start as SINGLE-OP, ALL, LOW, SSB and OVER-50. One of these values in an
        // expected list therefore means that the box was left alone; here five words replace all
        // five.
        QTest::newRow("five words") << u"ROVER 40M HIGH CW HQ"_qs
                                    << QStringList{u"ROVER"_qs, u"40M"_qs, u"HIGH"_qs, u"CW"_qs, u"HQ"_qs};
        QTest::newRow("four words keep the overlay") << u"ROVER 40M HIGH CW"_qs
                                                     << QStringList{u"ROVER"_qs, u"40M"_qs, u"HIGH"_qs, u"CW"_qs,
                                                                    u"OVER-50"_qs};
        // Past 20 characters nothing is cut off.
        QTest::newRow("longer than 20 characters") << u"SINGLE-OP-ASSISTED ALL LOW MIXED"_qs
                                                   << QStringList{u"SINGLE-OP-ASSISTED"_qs, u"ALL"_qs, u"LOW"_qs,
                                                                  u"MIXED"_qs, u"OVER-50"_qs};
        // The three words go to category, band and power, and the mode keeps its SSB as the
        // overlay keeps its OVER-50.
        QTest::newRow("three words") << u"ROVER 10M QRP"_qs
                                     << QStringList{u"ROVER"_qs, u"10M"_qs, u"QRP"_qs, u"SSB"_qs, u"OVER-50"_qs};
        // With two words the second is the power, not the band. The band is emptied rather than
        // left at ALL, so no old band survives beside a new category.
        QTest::newRow("two words empty the band")
            << u"ROVER QRP"_qs << QStringList{u"ROVER"_qs, QString(), u"QRP"_qs, u"SSB"_qs, u"OVER-50"_qs};
        // A single word is taken as the power: category and band come back empty, while mode and
        // overlay stay.
        QTest::newRow("one word") << u"QRP"_qs
                                  << QStringList{QString(), QString(), u"QRP"_qs, u"SSB"_qs, u"OVER-50"_qs};
        // What an empty band box stores comes back as an empty band.
        QTest::newRow("empty band kept in place")
            << u"ROVER  QRP CW"_qs << QStringList{u"ROVER"_qs, QString(), u"QRP"_qs, u"CW"_qs, u"OVER-50"_qs};
        // No words at all is not the same as one word: nothing is emptied, and the five starting
        // values stay.
        QTest::newRow("nothing stored") << QString()
                                        << QStringList{u"SINGLE-OP"_qs, u"ALL"_qs, u"LOW"_qs, u"SSB"_qs, u"OVER-50"_qs};
    }
    void splitCategory()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        // The boxes are filled first, since a Header with empty ones could not show the difference
        // between a box that was emptied and one that was left alone.
        Header h;
        h.category = u"SINGLE-OP"_qs;
        h.band = u"ALL"_qs;
        h.power = u"LOW"_qs;
        h.mode = u"SSB"_qs;
        h.overlay = u"OVER-50"_qs;
        cabrillo::splitCategory(stored, h);
        QCOMPARE(boxes(h), expected);
    }

    // What the boxes store is what they get back.
    void categoryRoundTrip_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("short") << QStringList{u"ROVER"_qs, u"10M"_qs, u"QRP"_qs, u"CW"_qs, u"HQ"_qs};
        // The band is a lone blank, as a list item can be. It must come back as an empty band in
        // second place; if the gap were lost, QRP would slide from the power into the band.
        QTest::newRow("blank band item") << QStringList{u"ROVER"_qs, u" "_qs, u"QRP"_qs, u"CW"_qs, u"HQ"_qs};
        // The first item alone has 22 characters and the joined text has 50, so a length limit on
        // the stored text would show here.
        QTest::newRow("long") << QStringList{u"SINGLE-OP-QRP-PORTABLE"_qs, u"160M"_qs, u"QRP"_qs, u"MIXED"_qs,
                                             u"BAND-LIMITED"_qs};
    }
    void categoryRoundTrip()
    {
        // This creates a local list named boxes, which hides the helper function of the same name;
        // the comparison at the end reaches the helper with a leading "::".
        QFETCH(QStringList, boxes);
        Header h;
        h.category = boxes[0];
        h.band = boxes[1];
        h.power = boxes[2];
        h.mode = boxes[3];
        h.overlay = boxes[4];
        // The second header starts without the values, so what is compared below must have
        // travelled through the text.
        Header back;
        cabrillo::splitCategory(categoryText(h), back);
        // Splitting leaves no blanks around a word, so the expected values are trimmed too: the
        // band " " is expected back as an empty string.
        for (QString &b : boxes)
            b = b.trimmed();
        QCOMPARE(::boxes(back), boxes);
    }

    void frequencyField_data()
    {
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("field");
        // Below 6 m the field is the frequency in kHz: 14.074 MHz times 1000 gives 14074.
        QTest::newRow("kHz") << u"14.074"_qs << u"20"_qs << u"14074"_qs;
        // 3573.8 kHz must become 3574; cutting off the fraction would give 3573.
        QTest::newRow("rounded to the kHz") << u"3.5738"_qs << u"80"_qs << u"3574"_qs;
        QTest::newRow("160 m") << u"1.840"_qs << u"160"_qs << u"1840"_qs;
        // From 6 m upwards the field names the band in MHz instead of giving kHz, so 50.313 gives
        // 50 and not 50313.
        QTest::newRow("6 m by band") << u"50.313"_qs << u"6"_qs << u"50"_qs;
        QTest::newRow("70 cm by band") << u"432.174"_qs << u"70c"_qs << u"432"_qs;
        // With no frequency the band decides, and the field is the lower edge of that band. The
        // next rows show that "40M" is understood with its letter and that the edge need not be
        // round, as with 18068.
        QTest::newRow("no frequency: lower edge") << QString() << u"20"_qs << u"14000"_qs;
        QTest::newRow("no frequency, band as in files") << QString() << u"40M"_qs << u"7000"_qs;
        QTest::newRow("no frequency, 17 m") << QString() << u"17"_qs << u"18068"_qs;
        QTest::newRow("no frequency, 2 m") << QString() << u"2"_qs << u"144"_qs;
        // Even with nothing known the field holds a "-", because an empty one would shift all
        // later columns of a line that is split at blanks.
        QTest::newRow("nothing known") << QString() << QString() << u"-"_qs;
    }
    void frequencyField()
    {
        QFETCH(QString, freq);
        QFETCH(QString, band);
        QFETCH(QString, field);
        QCOMPARE(cabrillo::frequencyField(freq, band), field);
    }

    void modeField_data()
    {
        QTest::addColumn<QString>("adif");
        QTest::addColumn<QString>("field");
        QTest::newRow("CW") << u"CW"_qs << u"CW"_qs;
        // SSB and AM share PH, while FM keeps a code of its own. FT8 and MFSK below both end up as
        // DG, but RTTY is kept apart as RY.
        QTest::newRow("SSB") << u"SSB"_qs << u"PH"_qs;
        QTest::newRow("AM") << u"AM"_qs << u"PH"_qs;
        QTest::newRow("FM") << u"FM"_qs << u"FM"_qs;
        QTest::newRow("RTTY") << u"RTTY"_qs << u"RY"_qs;
        QTest::newRow("FT8") << u"FT8"_qs << u"DG"_qs;
        QTest::newRow("MFSK") << u"MFSK"_qs << u"DG"_qs;
        // Lower-case input must give the same code as upper case.
        QTest::newRow("lower case") << u"cw"_qs << u"CW"_qs;
    }
    void modeField()
    {
        QFETCH(QString, adif);
        QFETCH(QString, field);
        QCOMPARE(cabrillo::modeField(adif), field);
    }

    // Every QSO line has its ten fields however the cells are filled:
    // blanks inside a cell are joined, an empty cell is a "-".
    void qsoLineKeepsItsColumns_data()
    {
        QTest::addColumn<QString>("stx");
        QTest::addColumn<QString>("srx");
        QTest::addColumn<QString>("sentText");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("received");
        QTest::newRow("plain") << u"14"_qs << u"05"_qs << QString() << u"14"_qs << u"05"_qs;
        // A run of blanks becomes a single "-", so "14  NY" gives "14-NY". Blanks at the edge are
        // dropped: " 5 CA" gives "5-CA" and not "-5-CA".
        QTest::newRow("blank inside") << u"14  NY"_qs << u" 5 CA"_qs << QString() << u"14-NY"_qs << u"5-CA"_qs;
        // The sent text of the window is used here because the stx cell is empty, and its blank is
        // joined in the same way as one from a cell.
        QTest::newRow("window's sent text") << QString() << u"05"_qs << u"599 14"_qs << u"599-14"_qs << u"05"_qs;
        // The received cell holds a blank, which must count as empty and give "-".
        QTest::newRow("nothing sent or received") << QString() << u" "_qs << QString() << u"-"_qs << u"-"_qs;
    }
    void qsoLineKeepsItsColumns()
    {
        QFETCH(QString, stx);
        QFETCH(QString, srx);
        QFETCH(QString, sentText);
        QFETCH(QString, sent);
        QFETCH(QString, received);
        // No signal reports are set on purpose, so their two columns have to be filled by the "-"
        // as well.
        const QsoRecord q = tavtest::qso({{QsoField::call, u"K1ABC"_qs},
                                          {QsoField::freq, u"7.030"_qs},
                                          {QsoField::mode, u"CW"_qs},
                                          {QsoField::qso_date, u"2024/11/30"_qs},
                                          {QsoField::time_on, u"1234"_qs},
                                          {QsoField::stx, stx},
                                          {QsoField::srx, srx}});
        const QString line = qsoLine(q, u"Q7ABC"_qs, sentText);
        // The columns are padded with blanks, so the empty parts between them have to be skipped
        // before the fields can be counted.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // Eleven parts are the word "QSO:" and the ten fields after it. One cell with a blank left
        // inside would make twelve, and an empty cell would leave ten.
        QCOMPARE(fields.size(), 11);
        QCOMPARE(fields[0], u"QSO:"_qs);
        QCOMPARE(fields[1], u"7030"_qs);
        QCOMPARE(fields[5], u"Q7ABC"_qs);
        QCOMPARE(fields[6], u"-"_qs);
        QCOMPARE(fields[7], sent);
        QCOMPARE(fields[8], u"K1ABC"_qs);
        QCOMPARE(fields[10], received);
        // Splitting cannot see a shifted column, so the position is checked too. The parts in
        // front take 5 + 6 + 3 + 11 + 5 + 14 + 4 + 7 = 55 characters, which puts the other
        // station's call at 55 in a column of 13.
        QCOMPARE(line.mid(55, 13).trimmed(), u"K1ABC"_qs);
    }

    // The small contest log as a whole Cabrillo 3.0 file, line by line.
    void contestLogLineByLine()
    {
        LogFixture fx;
        QCOMPARE(fx.load(tavtest::dataFile(u"logs/contest.adi"_qs)), LogBook::LoadOutcome::Loaded);
        const LogLines out = logLines(contestHeader(), fx.book.table(), fx.book.logcount(), fx.book.modelist);
        // The header part comes from headerLines itself, whose text is checked in its own test.
        // That leaves the QSO lines and the closing line as the literal part here.
        QStringList expected = cabrillo::headerLines(contestHeader(), u"3.0"_qs);
        QCOMPARE(expected.first(), u"START-OF-LOG: 3.0"_qs);
        // The frequency is right-aligned in five places, as in "  144". The lines are not sorted
        // by time: 2359 stands before 1200 of the same day. A missing received number shows as
        // "-", and the slash in PY2/AB1 is kept.
        expected << QStringList{
            u"QSO: 14025 CW 2024-11-30 0001 Q7ABC         599 14     K1ABC         579 05"_qs,
            u"QSO:  7000 PH 2024-11-30 0105 Q7ABC         59  14-NY  JA1XYZ        57  25"_qs,
            u"QSO:   144 FM 2024-11-30 0230 Q7ABC         59  14     W1AW          59  05"_qs,
            u"QSO: 21085 RY 2024-12-01 2359 Q7ABC         599 14     DL1ABC        599 14"_qs,
            u"QSO: 14075 DG 2024-12-01 1200 Q7ABC         -10 14     VK2DEF        -12 -"_qs,
            u"QSO:  7048 DG 2024-12-02 0000 Q7ABC         -   14     PY2/AB1       +03 SP"_qs,
            u"END-OF-LOG:"_qs};
        // The lines are compared before the sizes, so that a failure names the first differing
        // line instead of only two counts. Stopping at the shorter list keeps the index in range
        // for both.
        for (int i = 0; i < std::min(out.lines.size(), expected.size()); ++i)
            QCOMPARE(out.lines[i], expected[i]);
        QCOMPARE(out.lines.size(), expected.size());
        // The count covers the QSO lines alone, without the header and END-OF-LOG:.
        QCOMPARE(out.qsos, 6);
    }

    // Records marked deleted and those the log filter turns away are left out.
    void logLinesSkipDeletedAndFiltered()
    {
        LogFixture fx;
        fx.addNumbered(4);
        // Rows count from 1, so row 2 is K1ABC. With K3ABC turned away by the filter, 4 - 1 - 1 =
        // 2 records remain.
        fx.book.table().setCell(2, logcols::coldb, u"D"_qs);
        // The filter returns true for a record that is to be kept.
        const auto notK3 = [](const QsoRecord &q) { return q.get(QsoField::call) != u"K3ABC"; };
        const LogLines out = logLines(contestHeader(), fx.book.table(), fx.book.logcount(), fx.book.modelist, notK3);
        QCOMPARE(out.qsos, 2);
        const QStringList qsos = out.lines.filter(u"QSO:"_qs);
        QCOMPARE(qsos.size(), 2);
        QVERIFY(qsos[0].contains(u" K0ABC "_qs));
        QVERIFY(qsos[1].contains(u" K2ABC "_qs));
        QCOMPARE(out.lines.last(), u"END-OF-LOG:"_qs);
    }

    void logExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        // Only this row gains ".log"; a name that brings its own extension must come back
        // unchanged.
        QTest::newRow("no dot") << u"/logs/Q7ABC"_qs << u"/logs/Q7ABC.log"_qs;
        QTest::newRow("own extension") << u"/logs/Q7ABC.txt"_qs << u"/logs/Q7ABC.txt"_qs;
        QTest::newRow("dot in a folder") << u"/my.logs/Q7ABC"_qs << u"/my.logs/Q7ABC"_qs;
    }
    void logExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, path);
        QCOMPARE(withLogExtension(chosen), path);
    }

    // A new file is written whole; an existing one is never touched; a file
    // that cannot be written leaves nothing behind.
    void writeNewFileNeverOverwrites()
    {
        ProgramFolder folder;
        const QString path = folder.path(u"Q7ABC.log"_qs);
        const QStringList lines{u"START-OF-LOG: 3.0"_qs, u"NAME: José"_qs, u"END-OF-LOG:"_qs};
        WriteResult r = writeNewFile(path, lines);
        QVERIFY(r.ok);
        // Comparing raw bytes pins down the encoding and the line ends: "é" is the two UTF-8 bytes
        // c3 a9, and a CR LF follows each line, the last one included.
        QCOMPARE(tavtest::readFile(path), QByteArray("START-OF-LOG: 3.0\r\nNAME: Jos\xc3\xa9\r\nEND-OF-LOG:\r\n"));
        QVERIFY(hasNonAscii(lines));
        QVERIFY(!hasNonAscii({u"NAME: Jose"_qs}));

        // The second write has other content, so the byte comparison below would notice even a
        // partial overwrite. The existed flag tells this refusal from a failed write.
        r = writeNewFile(path, {u"other"_qs});
        QVERIFY(!r.ok);
        QVERIFY(r.existed);
        QCOMPARE(tavtest::readFile(path), QByteArray("START-OF-LOG: 3.0\r\nNAME: Jos\xc3\xa9\r\nEND-OF-LOG:\r\n"));

        // The parent folder is missing and must not be created. The result is again not ok, but
        // existed is false, so a caller can tell the two failures apart.
        const QString nowhere = folder.path(u"no such folder/Q7ABC.log"_qs);
        r = writeNewFile(nowhere, lines);
        QVERIFY(!r.ok);
        QVERIFY(!r.existed);
        QVERIFY(!QFileInfo::exists(nowhere));
        // The folder listing also rules out a temporary or half-written file left beside the log.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Q7ABC.log"_qs});
    }

    // "Cabrillo.ini" in the program folder and "soapbox.txt" in the data
    // files folder keep the fields; keys missing from the file leave the
    // fields as they were.
    void storedAndLoadedBack()
    {
        SettingsFolder fx;
        fx.settings.setProgramDirectory(fx.path() + u"/"_qs);
        fx.settings.setdefaults();
        const HeaderStore store = HeaderStore::forSettings(fx.settings);
        // Both sides are turned into absolute paths, so a relative spelling of the same file does
        // not fail the test.
        QCOMPARE(QFileInfo(store.iniPath()).absoluteFilePath(), QFileInfo(fx.path(u"Cabrillo.ini"_qs)).absoluteFilePath());
        QCOMPARE(QFileInfo(store.soapboxPath()).absoluteFilePath(),
                 QFileInfo(fx.path(u"Files/soapbox.txt"_qs)).absoluteFilePath());

        Header h = contestHeader();
        // What is stored has no blanks around it and ends after "too", which makes 19 characters;
        // the words "long text" are lost. The stored value therefore differs from h.sentText and
        // is compared with a literal below.
        h.sentText = u"  zone 14 and far too long text "_qs;
        QVERIFY(store.store(h));
        const QString ini = tavtest::readText(store.iniPath());
        QVERIFY(ini.contains(u"[My Station]"_qs));
        // The line end in the searched text proves that nothing follows the value. Unlike the
        // CATEGORY line of the log, the stored one holds the overlay as a fifth word.
        QVERIFY(ini.contains(u"CATEGORY=SINGLE-OP ALL LOW CW ROOKIE\n"_qs));
        QVERIFY(ini.contains(u"CREATED-BY=TAV log v  6.37.60"_qs));
        QVERIFY(ini.contains(u"Sent text=zone 14 and far too\n"_qs));
        QVERIFY(ini.contains(u"Cabrillo file="_qs));

        // Apart from the call, this header starts without values, so the fields that match below
        // were read from the two files.
        Header back;
        back.mycall = u"Q7ABC"_qs;
        store.LoadCabrilloheader(back);
        QCOMPARE(back.name, h.name);
        QCOMPARE(back.address, h.address);
        QCOMPARE(back.contest, h.contest);
        QCOMPARE(back.section, h.section);
        QCOMPARE(back.score, h.score);
        QCOMPARE(back.club, h.club);
        QCOMPARE(back.operators, h.operators);
        QCOMPARE(back.sentText, u"zone 14 and far too"_qs);
        QCOMPARE(back.soapbox, h.soapbox);
        // The extra parentheses are needed because the preprocessor would split the braced list at
        // its commas and see too many macro arguments.
        QCOMPARE(boxes(back), (QStringList{u"SINGLE-OP"_qs, u"ALL"_qs, u"LOW"_qs, u"CW"_qs, u"ROOKIE"_qs}));

        // Only the club is stored: the rest stays as the boxes hold it.
        QFile::remove(store.soapboxPath());
        // The soapbox file has just been removed and the new ini file has a single key. The header
        // passed in is full this time, so a field that were reset for a missing key would show up
        // as empty.
        QVERIFY(tavtest::writeFile(store.iniPath(), "[My Station]\r\nCLUB=Other Club\r\n"));
        Header kept = contestHeader();
        store.LoadCabrilloheader(kept);
        QCOMPARE(kept.club, u"Other Club"_qs);
        QCOMPARE(kept.name, contestHeader().name);
        QCOMPARE(kept.soapbox, contestHeader().soapbox);
        QCOMPARE(boxes(kept), boxes(contestHeader()));
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so the moc output has to be included
// here, after the class, for the test to link.
TAV_TEST(TestCabrilloLog)
#include "TestCabrilloLog.moc"
