/*
 * Checks the path from a line of ALL.TXT to the ADIF text of the QSOs a log lacks. The single
 * steps come first: splitting a line into fields, turning a frequency into a band, telling a grid
 * from a report and deciding whether a line completes a QSO. The larger tests then extract the
 * station's lines, feed them to the import that fills a Second log, and compare that log with a
 * First log. The two tables share their result through the mark in coldb, so the comparison has to
 * run before an export that leaves matched rows out. A slow, plain version of the comparison
 * serves as the reference for the indexed one.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/AdifReader.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "twologs/AllTxtTools.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using namespace logcols;

namespace {
// The power and grid reappear in the colpower and colmygrid cells of imported rows. QF22 is also
// the text that extracted lines must not contain.
const AllTxtTools::Station kStation{u"Q7ABC"_qs, u"QF22"_qs, u"100"_qs};

// The tools together with the messages they emit. The order of the members counts: clock and lines
// have to exist before tools, which is built from the clock and a callback that appends to lines.
// The callback holds this, so the struct has to stay where it was built.
struct Tools
{
    // No test here sets the time, so the start and the end message carry the same stamp,
    // 2024/03/15 09:05:00.
    ManualClock clock;
    QStringList lines;
    AllTxtTools tools{clock, [this](const QString &l) { lines << l; }};

    // Picks messages by their beginning and keeps their order, so a test can check one kind
    // without listing the rest.
    QStringList matching(const QString &start) const
    {
        QStringList out;
        for (const QString &l : lines)
            if (l.startsWith(start))
                out << l;
        return out;
    }
};

// Date|Time|Call|Band|Rx|Tx|Grid of each row.
QStringList rowsOf(const LogTable &t)
{
    QStringList out;
    // Records start at row 1, here and in the other loops over a table.
    for (int r = 1; r < t.rowCount(); ++r) {
        QStringList cells;
        // An empty cell keeps its separator: a QSO without reports and grid ends in "|40|||".
        for (int c : {coldate, coltime, colcall, colband, colrx, coltx, colgrid})
            cells << t.cell(r, c);
        out << cells.join(u'|');
    }
    return out;
}

void addRow(LogTable &t, const QString &date, const QString &time, const QString &call, const QString &mark = {})
{
    // A new table's empty first row takes the first record.
    int row = t.rowCount();
    // Without this the first record would land in row 2 below a blank row. The test looks at date
    // and call only, so a first record with both of them empty would be replaced by the next one.
    if (row == 2 && t.cell(1, coldate).isEmpty() && t.cell(1, colcall).isEmpty())
        row = 1;
    // For the reused first row this leaves the count at 2; otherwise it grows the table by one row
    // before the cells are set.
    t.setRowCount(row + 1);
    t.setCell(row, coldate, date);
    t.setCell(row, coltime, time);
    t.setCell(row, colcall, call);
    t.setCell(row, coldb, mark);
}

// The comparison as a walk from the top of the First log for every row of
// the Second log; the index must give the same marks.
void walkCompare(LogTable &first, LogTable &second, int tolerance)
{
    // Minutes since midnight from the first four characters, or -1 when they are no time. "120059"
    // gives 12 * 60 + 0 = 720 and "9x" gives -1. The trimmed size is checked because toInt accepts
    // spaces, so " 900" would otherwise pass as nine o'clock.
    auto minutes = [](const QString &t) {
        bool ok1 = false, ok2 = false;
        const int h = t.left(2).toInt(&ok1), m = t.mid(2, 2).toInt(&ok2);
        return t.size() >= 4 && ok1 && ok2 && t.left(4).trimmed().size() == 4 ? h * 60 + m : -1;
    };
    for (int s = 1; s < second.rowCount(); ++s) {
        // 0 can stand for "no match" because row 0 is never searched.
        int matched = 0;
        for (int f = 1; f < first.rowCount(); ++f) {
            // A deleted row ends the search for this entry, so a matching row further down is not
            // reached. The index has to reproduce this and not just skip the row.
            if (first.cell(f, coldb) == u"D")
                break;
            if (first.cell(f, coldate) != second.cell(s, coldate) || first.cell(f, colcall) != second.cell(s, colcall))
                continue;
            const int a = minutes(first.cell(f, coltime)), b = minutes(second.cell(s, coltime));
            // An unreadable time ends the search as well, but only on a row whose date and call
            // already agree; odd times of other stations do no harm.
            if (a < 0 || b < 0)
                break;
            // Both bounds are exclusive. With a tolerance of 30 and a log time of 1200 (720), 1229
            // (749) matches and 1230 (750) does not; with a tolerance of 0 nothing matches. The
            // dates have to be equal, so 2359 never matches 0001 of the next day.
            if (a - tolerance < b && b < a + tolerance) {
                matched = f;
                break;
            }
        }
        if (matched) {
            // A row already marked "F" stays a candidate, so several entries of the Second log may
            // match the same row of the First log.
            first.setCell(matched, coldb, u"F"_qs);
            second.setCell(s, coldb, u"F"_qs);
        }
    }
}

// The marks in row order, with an empty string for an unmarked row, so that two tables can be
// compared as lists.
QStringList marksOf(const LogTable &t)
{
    QStringList out;
    for (int r = 1; r < t.rowCount(); ++r)
        out << t.cell(r, coldb);
    return out;
}
} // namespace

// QtTest runs a slot once for each row added by the slot of the same name ending in _data. Tables
// and tools are local to the slots, so marks and messages do not carry over from one run to the
// next.
class TestAllTxtTools : public QObject
{
    Q_OBJECT
private slots:
    void lineFields_data()
    {
        QTest::addColumn<QString>("line");
        // What parseLine returns: 0 for a line it understood, otherwise a field number. For a line
        // that is too short this is the number of fields present; for a field of the wrong form it
        // is the position of that field.
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("fields"); // date|time|freq|dir|mode|call1|call2|rest
        // The year gets its century and the seconds are dropped: 231015_094530 becomes 2023/10/15
        // and 0945. Signal, time offset and audio frequency are not among the compared fields.
        QTest::newRow("rx grid") << u"231015_094530    14.074 Rx FT8    -12  0.2 1234 Q7ABC K1XYZ FN42"_qs << 0
                                 << u"2023/10/15|0945|14.074|Rx|FT8|Q7ABC|K1XYZ|FN42"_qs;
        QTest::newRow("tx report") << u"231015_094545    14.074 Tx FT8      0  0.0 1500 K1XYZ Q7ABC R-10"_qs << 0
                                   << u"2023/10/15|0945|14.074|Tx|FT8|K1XYZ|Q7ABC|R-10"_qs;
        // The angle brackets around a call are removed, so it compares equal to the same call
        // written without them.
        QTest::newRow("brackets") << u"231015_130015    50.313 Tx FT8 0 0.0 600 <PJ4/K1ABC> Q7ABC RR73"_qs << 0
                                  << u"2023/10/15|1300|50.313|Tx|FT8|PJ4/K1ABC|Q7ABC|RR73"_qs;
        // This message has another shape, but the words are still taken by position: "RR73;" ends
        // up as the second call, and K9ZZZ is cut to K9ZZ as the rest.
        QTest::newRow("dxpedition cut to four") << u"231015_140030 14.090 Rx FT8 -10 0.1 600 Q7ABC RR73; K9ZZZ <Q7XYZ> -12"_qs
                                                << 0 << u"2023/10/15|1400|14.090|Rx|FT8|Q7ABC|RR73;|K9ZZ"_qs;
        // The a1 at the end is set apart by spaces and must not become part of the report.
        QTest::newRow("decoder mark") << u"231015_094545 14.074 Rx FT8 -11 0.2 1234 Q7ABC K1XYZ -12       a1"_qs << 0
                                      << u"2023/10/15|0945|14.074|Rx|FT8|Q7ABC|K1XYZ|-12"_qs;
        QTest::newRow("long date") << u"20231015_094530 14.074 Rx FT8 -12 0.2 1234 Q7ABC K1XYZ FN42"_qs << 0
                                   << u"2023/10/15|0945|14.074|Rx|FT8|Q7ABC|K1XYZ|FN42"_qs;
        QTest::newRow("nine fields") << u"231015_140000 14.074 Rx FT8 -10 0.1 700 Q7ABC W1AW"_qs << 9 << QString();
        QTest::newRow("three fields") << u"231015_140000 14.074 Rx"_qs << 3 << QString();
        QTest::newRow("empty") << QString() << 1 << QString();
        // This layout has no columns for frequency, direction and mode. The frequency stays empty,
        // the direction is Rx, and the "~" line yields FT8.
        QTest::newRow("jtdx decode") << u"20231015_094530 -12  0.2 1234 ~  Q7ABC K1XYZ FN42"_qs << 0
                                     << u"2023/10/15|0945||Rx|FT8|Q7ABC|K1XYZ|FN42"_qs;
        QTest::newRow("jtdx decode hint mark") << u"20231015_094545 -11  0.2 1234 ~  Q7ABC K1XYZ R-10         *"_qs
                                               << 0 << u"2023/10/15|0945||Rx|FT8|Q7ABC|K1XYZ|R-10"_qs;
        // The lone "?" must not be taken for the third word of the message. The line counts as too
        // short and gives 8.
        QTest::newRow("jtdx decode mark after two calls") << u"20231015_094545 -11  0.2 1234 ~  Q7ABC K1XYZ       ?"_qs
                                                          << 8 << QString();
        // The direction comes from the word Transmitting. The fraction and bracket after the time
        // and the colon after the mode are dropped.
        QTest::newRow("jtdx transmission")
            << u"20231015_094600.012(0)  Transmitting 14.074 MHz  FT8:  K1XYZ Q7ABC RR73"_qs << 0
            << u"2023/10/15|0946|14.074|Tx|FT8|K1XYZ|Q7ABC|RR73"_qs;
        QTest::newRow("jtdx retransmission")
            << u"20231015_100045.012(-0.3)  Retransmitting 21.074 MHz  FT4:  JA1XYZ Q7ABC R-14"_qs << 0
            << u"2023/10/15|1000|21.074|Tx|FT4|JA1XYZ|Q7ABC|R-14"_qs;
        // The program name and its version stand before Transmitting, so the fields cannot be
        // found by a fixed position from the start of the line.
        QTest::newRow("jtdx transmission, debug words")
            << u"20231015_100015.012(0)  JTDX v2.2.159 Transmitting 21.074 MHz  FT8:  JA1XYZ Q7ABC QF22"_qs << 0
            << u"2023/10/15|1000|21.074|Tx|FT8|JA1XYZ|Q7ABC|QF22"_qs;
        QTest::newRow("jtdx band line") << u"20231015_094500  14.074 MHz  FT8"_qs << 4 << QString();
        QTest::newRow("jtdx tx without message") << u"20231015_094500.012(0)  Transmitting 14.074 MHz  FT8:  "_qs
                                                 << 5 << QString();
        // There are enough fields here, but the third is neither Rx nor Tx, hence 3.
        QTest::newRow("other layout") << u"20231015_094530 14.074 Xx FT8 -12 0.2 1234 Q7ABC K1XYZ FN42"_qs << 3
                                      << QString();
        QTest::newRow("bad date") << u"2023-10-15 09:45 14.074 Rx FT8 -12 0.2 1234 Q7ABC K1XYZ"_qs << 1 << QString();
    }
    void lineFields()
    {
        QFETCH(QString, line);
        QFETCH(int, failed);
        QFETCH(QString, fields);
        AllTxtLine l;
        QCOMPARE(alltxt::parseLine(line.toStdString(), l), failed);
        // The fields of a rejected line are not compared; these data rows leave the expected text
        // empty.
        if (failed)
            return;
        const QString got = QStringList{QString::fromStdString(l.date), QString::fromStdString(l.time),
                                        QString::fromStdString(l.freq), QString::fromStdString(l.direction),
                                        QString::fromStdString(l.mode), QString::fromStdString(l.call1),
                                        QString::fromStdString(l.call2), QString::fromStdString(l.rest)}
                                .join(u'|');
        QCOMPARE(got, fields);
    }

    void bandFromFrequency_data()
    {
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("adif");
        QTest::newRow("20") << u"14.074"_qs << u"20"_qs << u"20m"_qs;
        QTest::newRow("60") << u"5.357"_qs << u"60"_qs << u"60m"_qs;
        QTest::newRow("gap") << u"2.5"_qs << u"???"_qs << QString();
        QTest::newRow("70cm") << u"432.1"_qs << u"70c"_qs << u"70cm"_qs;
        // The ranges are wider than the bands themselves: 19.999 still counts as 17. A lower edge
        // belongs to its band, as 28 shows, while 148 is already outside the 2 m range.
        QTest::newRow("17 upper edge") << u"19.999"_qs << u"17"_qs << u"17m"_qs;
        QTest::newRow("10 lower edge") << u"28"_qs << u"10"_qs << u"10m"_qs;
        QTest::newRow("2 upper edge") << u"148"_qs << u"???"_qs << QString();
        QTest::newRow("160") << u"1.840"_qs << u"160"_qs << u"160m"_qs;
    }
    void bandFromFrequency()
    {
        QFETCH(QString, freq);
        QFETCH(QString, band);
        QFETCH(QString, adif);
        std::string got;
        // True even for a frequency in a gap. False is kept for text that is no number.
        QVERIFY(alltxt::bandFromFrequency(freq.toStdString(), got));
        QCOMPARE(QString::fromStdString(got), band);
        QCOMPARE(QString::fromStdString(alltxt::adifBand(got)), adif);
        // What step D writes, the program's ADIF reader takes back.
        if (!adif.isEmpty()) {
            // Closes the circle for each real band: 432.1 gives "70c", the tag is written as
            // <BAND:4>70cm, and the reader has to return "70c" again.
            QsoRecord q;
            QVERIFY(parseadifline("<BAND:" + std::to_string(adif.size()) + ">" + adif.toStdString() + " <EOR>", q, {})
                        .ok);
            QCOMPARE(q.get(QsoField::band), band);
        }
    }

    void frequencyThatIsNoNumber()
    {
        std::string band;
        QVERIFY(!alltxt::bandFromFrequency("14.07x", band));
        QVERIFY(!alltxt::bandFromFrequency("", band));
        Tools t;
        LogTable second;
        // The comma and the x make the frequency unreadable. The line still completes a QSO, so it
        // is counted and keeps its row with date and time, while call, band, reports and grid stay
        // empty.
        const int n = t.tools.importExtracted({u"231015_094600 14,07x Tx FT8 0 0.0 1500 K1XYZ Q7ABC RR73"_qs}, second,
                                              kStation);
        QCOMPARE(n, 1);
        QVERIFY(t.lines.contains(u"### Error in Frequency 14,07x"_qs));
        QCOMPARE(rowsOf(second), QStringList{u"2023/10/15|0946|||||"_qs});
    }

    void isGrid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grid");
        QTest::newRow("FN42") << u"FN42"_qs << true;
        QTest::newRow("FN42ab") << u"FN42ab"_qs << true;
        // RR73 has the form of a locator, two letters up to R and two digits, so it has to be
        // ruled out by name. SZ42 fails by form, because the first pair of letters ends at R.
        QTest::newRow("RR73") << u"RR73"_qs << false;
        QTest::newRow("-12") << u"-12"_qs << false;
        QTest::newRow("R-10") << u"R-10"_qs << false;
        QTest::newRow("73") << u"73"_qs << false;
        QTest::newRow("SZ42") << u"SZ42"_qs << false;
    }
    void isGrid()
    {
        QFETCH(QString, text);
        QFETCH(bool, grid);
        QCOMPARE(alltxt::isGrid(text.toStdString()), grid);
    }

    // Steps A and B over the WSJT-X 2.6 excerpt.
    void fixtureExtractsAndRebuilds()
    {
        Tools t;
        const AllTxtTools::ExtractResult x =
            t.tools.extractMyQsos(tavtest::dataFile(u"alltxt/wsjtx-2.6-ALL.TXT"_qs), kStation);
        QCOMPARE(x.outcome, AllTxtTools::Outcome::Done);
        QCOMPARE(x.rowsRead, 36);
        QCOMPARE(x.mycallsFound, 29);
        QCOMPARE(x.qsosLogged, 4);
        QCOMPARE(x.lines.first(), u"### Extract QSos from ALL.txt started at  2024/03/15 09:05:00"_qs);
        // The totals come after the end message and an empty line, and they are part of the
        // extracted lines. The import therefore has to pass over them without reporting errors.
        QCOMPARE(x.lines.mid(x.lines.size() - 5),
                 (QStringList{u"### Extract QSos from ALL.txt ended at  2024/03/15 09:05:00"_qs, QString(),
                              u"### 36 rows read"_qs, u"### 29 mycalls found"_qs, u"### 4 QSOs logged"_qs}));
        // No CQ and no line with the station's grid.
        for (const QString &l : x.lines) {
            QVERIFY2(!l.contains(u"CQ"_qs), qPrintable(l));
            QVERIFY2(!l.contains(u"QF22"_qs), qPrintable(l));
        }

        LogTable second;
        // Drops the messages of the extraction, so the checks below see only those of the import.
        t.lines.clear();
        // The import finds as many QSOs as the extraction counted, so both steps agree on which
        // lines complete one.
        QCOMPARE(t.tools.importExtracted(x.lines, second, kStation), 4);
        QCOMPARE(rowsOf(second), (QStringList{
                                     // R-10 received and -12 sent found by the lookback; the
                                     // other caller's -05 and EM12 are not taken
                                     u"2023/10/15|0946|K1XYZ|20|-10|-12|FN42"_qs,
                                     // nothing about VK2ABC in the five lines before
                                     u"2023/10/15|1101|VK2ABC|40|||"_qs,
                                     u"2023/10/15|1201|W3ZZZ|40|-06|+02|FM19"_qs,
                                     u"2023/10/15|1300|PJ4/K1ABC|6|-07||"_qs,
                                 }));
        QCOMPARE(second.cell(1, colmode), u"FT8"_qs);
        QCOMPARE(second.cell(1, colfreq), u"14.074"_qs);
        QCOMPARE(second.cell(1, colpower), u"100"_qs);
        QCOMPARE(second.cell(1, colmycall), u"Q7ABC"_qs);
        QCOMPARE(second.cell(1, colmygrid), u"QF22"_qs);
        // The count tells how many earlier lines were looked at; it may end below the limit of 5.
        // "not found" at the end does not mean that everything is missing: PJ4/K1ABC has its
        // received report and still gets it.
        QCOMPARE(t.matching(u"### QSO lookback"_qs),
                 (QStringList{u"### QSO lookback count of 5 lines for K1XYZ RX -10 TX -12 Grid FN42"_qs,
                              u"### QSO lookback count of 5 lines for VK2ABC RX  TX  Grid  not found"_qs,
                              u"### QSO lookback count of 3 lines for W3ZZZ RX -06 TX +02 Grid FM19"_qs,
                              u"### QSO lookback count of 1 lines for PJ4/K1ABC RX -07 TX  Grid  not found"_qs}));
        // The nine-field line is skipped with its error line.
        QCOMPARE(t.matching(u"### Error"_qs), QStringList{u"### Error in data element 9"_qs});
    }

    // The same exchanges written by JTDX: decodes without the dial frequency,
    // transmissions in words of their own.
    void jtdxFixtureRebuilds()
    {
        Tools t;
        const AllTxtTools::ExtractResult x =
            t.tools.extractMyQsos(tavtest::dataFile(u"alltxt/jtdx-ALL.TXT"_qs), kStation);
        QCOMPARE(x.outcome, AllTxtTools::Outcome::Done);
        QCOMPARE(x.rowsRead, 18);
        QCOMPARE(x.mycallsFound, 12);
        QCOMPARE(x.qsosLogged, 2);

        LogTable second;
        t.lines.clear();
        QCOMPARE(t.tools.importExtracted(x.lines, second, kStation), 2);
        QCOMPARE(rowsOf(second), (QStringList{
                                     // as from the WSJT-X excerpt; the hint mark after R-10 is no part of it
                                     u"2023/10/15|0946|K1XYZ|20|-10|-12|FN42"_qs,
                                     u"2023/10/15|1001|JA1XYZ|15|-07|-14|"_qs,
                                 }));
        QCOMPARE(second.cell(1, colmode), u"FT8"_qs);
        // The decodes in this layout carry no frequency, so the value in the row has to come from
        // another kind of line.
        QCOMPARE(second.cell(1, colfreq), u"14.074"_qs);
        QCOMPARE(second.cell(2, colfreq), u"21.074"_qs);
        QCOMPARE(t.matching(u"### Error"_qs), QStringList());
    }

    // Lines that must not complete a QSO for Q7ABC.
    void notCompleting_data()
    {
        QTest::addColumn<QString>("line");
        // Here the station receives the RR73. Its call stands first, as the one addressed, and the
        // QSO completes only on a line where it is the sender.
        QTest::newRow("reverse direction") << u"231015_100100 21.074 Rx FT8 -14 0.3 1100 Q7ABC JA1XYZ RR73"_qs;
        QTest::newRow("dxpedition to the station") << u"231015_140030 14.090 Rx FT8 -10 0.1 600 Q7ABC RR73; K9ZZZ <Q7XYZ> -12"_qs;
        QTest::newRow("received free text") << u"231015_140015 14.074 Rx FT8 -10 0.1 700 TNX Q7ABC 73 GL"_qs;
        // The call has to match as a whole; a longer call that begins with Q7ABC belongs to
        // someone else.
        QTest::newRow("longer call") << u"231015_140015 14.074 Tx FT8 0 0.0 700 K1XYZ Q7ABCD RR73"_qs;
        QTest::newRow("report") << u"231015_140015 14.074 Tx FT8 0 0.0 700 K1XYZ Q7ABC R-07"_qs;
    }
    void notCompleting()
    {
        QFETCH(QString, line);
        AllTxtLine l;
        // The line has to parse first. Otherwise the refusal below could come from empty fields
        // and would prove nothing about the rule.
        QCOMPARE(alltxt::parseLine(line.toStdString(), l), 0);
        QVERIFY(!alltxt::completesQso(l, "Q7ABC"));
        Tools t;
        LogTable second;
        QCOMPARE(t.tools.importExtracted({line}, second, kStation), 0);
    }

    // The lookback over a few extracted lines; the last one completes.
    void lookback_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("lookbacklines");
        QTest::addColumn<QString>("found"); // rx|tx|grid
        // A line at 12:00 on 7.074 with the seconds, the direction and the message filled in.
        // Cases that need another minute write the line out in full.
        const QString p = u"231015_1200%1 7.074 %2 FT8 0 0.0 900 %3"_qs;
        auto l = [&p](const char *sec, const char *dir, const char *msg) {
            return p.arg(QLatin1String(sec), QLatin1String(dir), QLatin1String(msg));
        };
        // Going back from the RR73, the line from W2AAA is passed over, R-10 gives the received
        // report without its R, -12 gives the sent one and FN42 the grid.
        QTest::newRow("another caller's report is not taken")
            << QStringList{l("00", "Rx", "Q7ABC K1XYZ FN42"), l("15", "Tx", "K1XYZ Q7ABC -12"),
                           l("30", "Rx", "Q7ABC K1XYZ R-10"), l("30", "Rx", "Q7ABC W2AAA -05"),
                           l("45", "Tx", "K1XYZ Q7ABC RR73")}
            << 5 << u"-10|-12|FN42"_qs;
        // Five lines precede the last one and the limit is 8, so the limit is not what keeps the
        // contact of 11:45 out. Its R-04 must not fill the empty sent report.
        QTest::newRow("an earlier QSO's report is not taken")
            << QStringList{u"231015_114500 7.074 Rx FT8 0 0.0 900 Q7ABC K1XYZ -01"_qs,
                           u"231015_114515 7.074 Tx FT8 0 0.0 900 K1XYZ Q7ABC R-04"_qs,
                           u"231015_114530 7.074 Rx FT8 0 0.0 900 Q7ABC K1XYZ RR73"_qs,
                           u"231015_114545 7.074 Tx FT8 0 0.0 900 K1XYZ Q7ABC 73"_qs,
                           l("00", "Rx", "Q7ABC K1XYZ R+03"), l("15", "Tx", "K1XYZ Q7ABC RR73")}
            << 8 << u"+03||"_qs;
        QTest::newRow("the report received stays once found")
            << QStringList{l("00", "Rx", "Q7ABC K1XYZ -09"), l("15", "Tx", "K1XYZ Q7ABC R-02"),
                           l("30", "Rx", "Q7ABC K1XYZ -09"), l("45", "Rx", "Q7ABC K1XYZ RR73"),
                           l("59", "Tx", "K1XYZ Q7ABC 73")}
            << 8 << u"-09|-02|"_qs;
        QTest::newRow("a report is never a grid")
            << QStringList{l("00", "Rx", "Q7ABC K1XYZ -09"), l("15", "Tx", "K1XYZ Q7ABC R-02"),
                           l("30", "Rx", "Q7ABC K1XYZ RR73"), l("45", "Tx", "K1XYZ Q7ABC 73")}
            << 5 << u"-09|-02|"_qs;
        // Having both reports must not end the lookback, since the grid is usually in the first
        // call. A grid of six characters is kept whole.
        QTest::newRow("grid found after both reports")
            << QStringList{l("00", "Rx", "Q7ABC K1XYZ FN42ab"), l("15", "Tx", "K1XYZ Q7ABC -12"),
                           l("30", "Rx", "Q7ABC K1XYZ R-10"), l("45", "Tx", "K1XYZ Q7ABC RR73")}
            << 5 << u"-10|-12|FN42ab"_qs;
        // The line of 12:00:45 already completes the QSO, yet the lookback from 12:01:15 has to go
        // past it to reach the reports. The limit of 5 just reaches the line with the grid.
        QTest::newRow("an RR73 sent again keeps the reports")
            << QStringList{l("00", "Rx", "Q7ABC K1XYZ FN42"), l("15", "Tx", "K1XYZ Q7ABC -12"),
                           l("30", "Rx", "Q7ABC K1XYZ R-10"), l("45", "Tx", "K1XYZ Q7ABC RR73"),
                           u"231015_120100 7.074 Rx FT8 0 0.0 900 Q7ABC K1XYZ R-10"_qs,
                           u"231015_120115 7.074 Tx FT8 0 0.0 900 K1XYZ Q7ABC RR73"_qs}
            << 5 << u"-10|-12|FN42"_qs;
        QTest::newRow("RR73 is never a grid")
            << QStringList{l("30", "Rx", "Q7ABC K1XYZ RR73"), l("45", "Tx", "K1XYZ Q7ABC 73")} << 5 << u"||"_qs;
        // Brackets may stand around either call, also around the station's own, and differ from
        // line to line within one QSO.
        QTest::newRow("hashed calls")
            << QStringList{l("00", "Rx", "<Q7ABC> <PJ4/K1ABC> -03"), l("15", "Tx", "<PJ4/K1ABC> <Q7ABC> R-11"),
                           l("30", "Tx", "<PJ4/K1ABC> Q7ABC RR73")}
            << 5 << u"-03|-11|"_qs;
    }
    void lookback()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, lookbacklines);
        QFETCH(QString, found);
        Tools t;
        LogTable second;
        const int n = t.tools.importExtracted(lines, second, kStation, lookbacklines);
        QVERIFY(n >= 1);
        // Earlier lines may complete a QSO too and add rows of their own, so only the row of the
        // last line is compared.
        const int last = second.rowCount() - 1;
        QCOMPARE(second.cell(last, colrx) + u'|' + second.cell(last, coltx) + u'|' + second.cell(last, colgrid), found);
    }

    void tolerance_data()
    {
        QTest::addColumn<QString>("firstTime");
        QTest::addColumn<QString>("secondTime");
        QTest::addColumn<bool>("match");
        QTest::newRow("29 after") << u"1200"_qs << u"1229"_qs << true;
        QTest::newRow("30 after") << u"1200"_qs << u"1230"_qs << false;
        QTest::newRow("29 before") << u"1200"_qs << u"1131"_qs << true;
        QTest::newRow("30 before") << u"1200"_qs << u"1130"_qs << false;
        // Only hours and minutes count. 120059 is taken as 1200, which puts 1229 at 29 minutes and
        // inside the tolerance.
        QTest::newRow("seconds kept in the log") << u"120059"_qs << u"1229"_qs << true;
        QTest::newRow("empty time in the log") << QString() << u"1200"_qs << false;
    }
    void tolerance()
    {
        QFETCH(QString, firstTime);
        QFETCH(QString, secondTime);
        QFETCH(bool, match);
        LogTable first, second;
        addRow(first, u"2023/10/15"_qs, firstTime, u"K1XYZ"_qs);
        addRow(second, u"2023/10/15"_qs, secondTime, u"K1XYZ"_qs);
        Tools t;
        const AllTxtTools::FindResult r = t.tools.findNonLogged(first, second, 30);
        QCOMPARE(r.found, match ? 1 : 0);
        QCOMPARE(second.cell(1, coldb), match ? u"F"_qs : QString());
        QCOMPARE(first.cell(1, coldb), match ? u"F"_qs : QString());
    }

    void deletedRowEndsTheSearch()
    {
        LogTable first, second;
        addRow(first, u"2023/10/15"_qs, u"0900"_qs, u"G4AAA"_qs);
        addRow(first, u"2023/10/15"_qs, u"0900"_qs, u"G4BBB"_qs, u"D"_qs);
        addRow(first, u"2023/10/15"_qs, u"0946"_qs, u"K1XYZ"_qs);
        addRow(second, u"2023/10/15"_qs, u"0946"_qs, u"K1XYZ"_qs);
        // A text left in the comments of an unmatched entry is expected to be gone after the
        // comparison, so the column is not a place to keep notes.
        second.setCell(1, colcomments, u"kept?"_qs);
        addRow(second, u"2023/10/15"_qs, u"0910"_qs, u"G4AAA"_qs);
        Tools t;
        const AllTxtTools::FindResult r = t.tools.findNonLogged(first, second, 30);
        // K1XYZ has an exact partner in row 3 of the First log, but the deleted row 2 ends the
        // search before it. G4AAA at 0910 finds 0900 in row 1, above the deleted row.
        QCOMPARE(marksOf(second), (QStringList{QString(), u"F"_qs}));
        QCOMPARE(marksOf(first), (QStringList{u"F"_qs, u"D"_qs, QString()}));
        QCOMPARE(second.cell(1, colcomments), QString());
        QCOMPARE(r.entriesRead, 2);
        QCOMPARE(r.notInLog, 1);
        // The first message, which announces the start, is left out. The last total counts the
        // matches, so 1 not in the log and 1 found add up to the 2 entries read.
        QCOMPARE(t.matching(u"### "_qs).mid(1),
                 (QStringList{u"### Find non logged QSOs in Secondlog ended at  2024/03/15 09:05:00"_qs,
                              u"### 2 Entries read"_qs, u"### 1 QSOs not in log"_qs,
                              u"### 1 73 or RRR or RR73 found"_qs}));
    }

    // The index gives the marks of the walk from the top, on a generated pair
    // with repeated dates and calls, empty and odd times and "D" rows.
    void indexGivesTheWalksMarks_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("tolerance");
        for (int seed : {1, 2, 3, 4})
            for (int tol : {0, 5, 30})
                QTest::newRow(qPrintable(u"seed %1 tolerance %2"_qs.arg(seed).arg(tol))) << seed << tol;
    }
    void indexGivesTheWalksMarks()
    {
        QFETCH(int, seed);
        QFETCH(int, tolerance);
        std::mt19937 rng{unsigned(seed)};
        // A number from 0 to n - 1. The generator is seeded from the data row, so a failing row
        // can be run again with the same tables.
        auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
        auto time = [&]() -> QString {
            // About one time in 40 is empty and one in 40 is unreadable; the others lie between
            // 1000 and 1259, close enough together for many near matches.
            const int k = pick(40);
            if (k == 0)
                return {};
            if (k == 1)
                return u"9x"_qs;
            return QString::asprintf("%02d%02d", 10 + pick(3), pick(60));
        };
        // Three dates and twelve calls make 36 pairs, so 800 rows hold each pair about 22 times
        // and the order of the search matters. Deleted rows are rare, about one in 300, because
        // each one hides everything below it.
        auto fill = [&](LogTable &t, int rows, bool deletions) {
            for (int i = 0; i < rows; ++i)
                addRow(t, u"2023/10/1%1"_qs.arg(pick(3)), time(), u"K%1XYZ"_qs.arg(pick(12)),
                       deletions && pick(300) == 0 ? u"D"_qs : QString());
        };
        LogTable first, second, walkFirst, walkSecond;
        fill(first, 800, true);
        fill(second, 300, false);
        // Both comparisons write marks into their tables, so the walk gets copies taken before
        // either has run.
        for (int r = 1; r < first.rowCount(); ++r) {
            walkFirst.setRowCount(r + 1);
            walkFirst.setRawRow(r, first.rawRow(r));
        }
        for (int r = 1; r < second.rowCount(); ++r) {
            walkSecond.setRowCount(r + 1);
            walkSecond.setRawRow(r, second.rawRow(r));
        }
        walkCompare(walkFirst, walkSecond, tolerance);
        Tools t;
        t.tools.findNonLogged(first, second, tolerance);
        QCOMPARE(marksOf(first), marksOf(walkFirst));
        QCOMPARE(marksOf(second), marksOf(walkSecond));
        // Guards against two empty results that agree: a tolerance above 0 has to produce matches,
        // and 0 must produce none because the bounds are exclusive.
        QCOMPARE(marksOf(second).contains(u"F"_qs), tolerance > 0);
    }

    void progressAndCancel()
    {
        LogTable first, second;
        for (int i = 0; i < 5000; ++i)
            addRow(second, u"2023/10/15"_qs, u"1200"_qs, u"K1XYZ"_qs);
        const QString all = tavtest::dataFile(u"alltxt/wsjtx-2.6-ALL.TXT"_qs);
        // Values that no report can give, so a callback that is never called shows up as a
        // failure.
        qint64 lastDone = -1, lastTotal = -1;
        AllTxtControl control;
        control.progress = [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
        };
        Tools t;
        QCOMPARE(t.tools.extractMyQsos(all, kStation, control).outcome, AllTxtTools::Outcome::Done);
        // The extraction reports its progress in bytes and has to end at the size of the file. The
        // comparison below counts the rows of the Second log instead.
        QCOMPARE(lastDone, QFileInfo(all).size());
        QCOMPARE(lastTotal, QFileInfo(all).size());
        QCOMPARE(t.tools.findNonLogged(first, second, 30, control).outcome, AllTxtTools::Outcome::Done);
        QCOMPARE(lastDone, 5000);
        QCOMPARE(lastTotal, 5000);

        // Set before the calls start, so both steps have to look at the flag during their work and
        // return Cancelled. The control keeps only a pointer; the flag has to outlive the calls.
        std::atomic_bool cancel{true};
        control.cancel = &cancel;
        QCOMPARE(t.tools.extractMyQsos(all, kStation, control).outcome, AllTxtTools::Outcome::Cancelled);
        QCOMPARE(t.tools.findNonLogged(first, second, 30, control).outcome, AllTxtTools::Outcome::Cancelled);
    }

    // The program's debug sink gets the progress lines for the test and
    // debugging window.
    void linesReachTheDebugSink()
    {
        ManualClock clock;
        DebugSink debug(clock);
        AllTxtTools tools(clock, AllTxtTools::debugSinkLines(debug));
        LogTable first, second;
        tools.findNonLogged(first, second, 30);
        // A new table has an empty first row. It must not be counted as a QSO, so the total is 0.
        QVERIFY(debug.textsOfKind(DebugKind::Always).contains(u"### 0 QSOs not in log"_qs));
    }

    void adifOfNonLoggedRows()
    {
        Tools t;
        LogTable second;
        // An empty grid, to check that a value that is not set leaves out its tag and does not
        // write one of length 0.
        const AllTxtTools::Station noGrid{u"Q7ABC"_qs, QString(), u"100"_qs};
        t.tools.importExtracted({u"231015_094530 14.074 Tx FT8 0 0.0 1500 K1XYZ Q7ABC -12"_qs,
                                 u"231015_094545 14.074 Rx FT8 -11 0.2 1234 Q7ABC K1XYZ R-10"_qs,
                                 u"231015_094600 14.074 Tx FT8 0 0.0 1500 K1XYZ Q7ABC RR73"_qs,
                                 u"231015_100000 432.1 Tx FT8 0 0.0 1500 G4XYZ Q7ABC RR73"_qs,
                                 u"231015_110000 7.074 Tx FT8 0 0.0 1500 DL1ABC Q7ABC RR73"_qs},
                                second, noGrid);
        // Marks DL1ABC as found in the First log, which has to keep it out of the export.
        second.setCell(3, coldb, u"F"_qs);
        const QString text = t.tools.nonLoggedAdif(second, u"ALL.TXT"_qs);
        // The number in each tag is the length of its value, such as 4 for 70cm, which the table
        // holds as "70c". G4XYZ has no reports and so no RST tags. The empty last element means
        // that the text ends with a line break.
        QCOMPARE(text.split(u'\n'),
                 (QStringList{u"Export from TAV log v  6.37.60"_qs, u"QSO's in ALL.TXT  not in log"_qs, u"<EOH>"_qs,
                              u"<CALL:5>K1XYZ <QSO_DATE:8>20231015 <TIME_ON:4>0946 <MODE:3>FT8 <BAND:3>20m "
                              "<FREQ:6>14.074 <RST_RCVD:3>-10 <RST_SENT:3>-12 <TX_PWR:3>100 "
                              "<STATION_CALLSIGN:5>Q7ABC <EOR>"_qs,
                              u"<CALL:5>G4XYZ <QSO_DATE:8>20231015 <TIME_ON:4>1000 <MODE:3>FT8 <BAND:4>70cm "
                              "<FREQ:5>432.1 <TX_PWR:3>100 <STATION_CALLSIGN:5>Q7ABC <EOR>"_qs,
                              QString()}));
        QVERIFY(!text.contains(u"MY_GRIDSQUARE"_qs));
    }

    void latin1LinesAreRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"ALL.TXT"_qs);
        // The first line holds a lone d6, which is not valid UTF-8 and is read as Latin-1; the
        // second holds c3 a4, valid UTF-8 for one letter. The encoding is thus settled line by
        // line. The digits 42 are written as escapes because a hex escape would swallow them. The
        // second line also ends in CR LF, and the CR must not stay in the text.
        QVERIFY(tavtest::writeFile(path, QByteArray("231015_094530 14.074 Rx FT8 -12 0.2 1234 Q7ABC DL1ABC J\xd6\x34\x32\n"
                                                    "231015_094545 14.074 Rx FT8 -12 0.2 1234 Q7ABC OE1\xc3\xa4 JN88\r\n")));
        Tools t;
        const AllTxtTools::ExtractResult x = t.tools.extractMyQsos(path, kStation);
        QCOMPARE(x.mycallsFound, 2);
        QVERIFY(x.lines.contains(u"231015_094530 14.074 Rx FT8 -12 0.2 1234 Q7ABC DL1ABC J\u00d642"_qs));
        QVERIFY(x.lines.contains(u"231015_094545 14.074 Rx FT8 -12 0.2 1234 Q7ABC OE1\u00e4 JN88"_qs));
    }

    void missingFile()
    {
        Tools t;
        QCOMPARE(t.tools.extractMyQsos(u"/nonexistent/ALL.TXT"_qs, kStation).outcome,
                 AllTxtTools::Outcome::FileMissing);
    }

    void filesAreNotOverwritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.adi"_qs);
        // The last argument allows replacing a file. This first write needs no such leave because
        // the name is free, and it creates the file the next call has to refuse.
        QVERIFY(AllTxtTools::writeFile(path, u"one\n"_qs, false));
        QString error;
        QVERIFY(!AllTxtTools::writeFile(path, u"two\n"_qs, false, &error));
        QCOMPARE(tavtest::readText(path), u"one\n"_qs);
        QVERIFY(AllTxtTools::writeFile(path, u"two\n"_qs, true));
        QCOMPARE(tavtest::readText(path), u"two\n"_qs);
    }

    void extractedFileName()
    {
        ManualClock clock;
        // The slash of the call becomes a dash, since it would otherwise split the name into a
        // folder and a file. The date comes from the clock passed in.
        QCOMPARE(AllTxtTools::extractedFileName(u"PJ4/Q7ABC"_qs, clock), u"ALL PJ4-Q7ABC 2024-03-15.txt"_qs);
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included after it; without
// that line the meta-object code is missing at link time.
TAV_TEST(TestAllTxtTools)
#include "TestAllTxtTools.moc"
