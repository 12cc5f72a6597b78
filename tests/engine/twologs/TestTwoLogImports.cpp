/*
 * Runs the five importers of twologimports on fixture files and compares the resulting LogTable
 * cells with literal text. A test usually puts two old calls into a table, imports over them,
 * checks the Result (outcome, count, column preset) and reads the records back through rowsOf, so
 * leftovers of the old records make it fail too. Further tests cover an absent input file, the
 * names worked out for a save beside the imported file, and the column visibility of three
 * presets. Tables, mode lists and temporary folders are local to a test, so no test depends on
 * another having run.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/ModeList.h"
#include "core/RowCodec.h"
#include "twologs/ColumnPresets.h"
#include "twologs/TwoLogImports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace logcols;
using namespace twologimports;

namespace {
// The cells named, joined by "|", of every record row.
QStringList rowsOf(const LogTable &t, std::initializer_list<int> columns)
{
    QStringList out;
    // Row 0 holds the column titles, so records start at row 1. There is no stop at a blank row: a
    // leftover or trailing empty row would add a string of bare separators and fail the
    // comparison.
    for (int r = 1; r < t.rowCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << t.cell(r, c);
        out << cells.join(u'|');
    }
    return out;
}

QString fixture(const QString &name)
{
    return tavtest::dataFile(u"twologs/"_qs + name);
}

// A table that already holds a record, as the Second log does before an import.
void holdOldRecord(LogTable &t)
{
    t.setlogcolumns();
    // Three rows are the title row and two records. If an import appended instead of replacing,
    // OLD1 and OLD2 would turn up in rowsOf.
    t.setRowCount(3);
    t.setCell(1, colcall, u"OLD1"_qs);
    t.setCell(2, colcall, u"OLD2"_qs);
}

QString keyName(FlagKey k)
{
    return k.key.toString();
}
} // namespace

// QTest runs the private slots as tests, except those ending in _data, which it calls first to
// fill the rows that QFETCH reads in the slot of the same name.
class TestTwoLogImports : public QObject
{
    Q_OBJECT
private slots:
    void wsjtxLogBothLayouts()
    {
        LogTable second;
        holdOldRecord(second);
        QStringList lines;
        // The lambda holds lines by reference, so the list must outlive the import call.
        const Result r = importWsjtxLog(fixture(u"wsjtx.log"_qs), second, [&lines](const QString &l) { lines << l; });
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(r.imported, 3);
        QCOMPARE(r.preset, std::optional<ColumnPreset>(ColumnPreset::ZuzUrur));
        QCOMPARE(rowsOf(second, {coldate, coltime, colcall, colgrid, colfreq, colband, colmode, colrx, coltx, colpower,
                                 colcomments, colname, coldateoff, coltimeoff}),
                 (QStringList{
                     // the station program's lines today: the QSO's end after its start
                     u"2023/10/15|0945|K1XYZ|FN42|14.074|20|FT8|-10|-12|100|first QSO|Bob|2023/10/15|0946"_qs,
                     // an older line, its date with a month name: the start only
                     u"2015/10/15|1001|JA1XYZ|PM95|21.076|15|JT65|-14|-07|50|second|Taro||"_qs,
                     u"2023/10/15|1201|W3ZZZ|FM19|432.100|70c|FT8|+02|-06|10|||2023/10/15|1202"_qs,
                 }));
        QCOMPARE(second.cell(0, colcall), u"Call"_qs);
        // Every line goes to the memo with its number; the bad one is named and left out.
        QCOMPARE(lines.first(),
                 u"1: 2023-10-15,09:45:00,2023-10-15,09:46:30,K1XYZ,FN42,14.074,FT8,-12,-10,100,first QSO,Bob"_qs);
        QVERIFY(lines.contains(u"4: "_qs));
        QCOMPARE(lines.filter(u"### Error"_qs), QStringList{u"### Error in row 3"_qs});
        // The count and an empty line close the memo. Nothing may be written after them, or mid()
        // would return other text.
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{u"###  3 entries imported"_qs, QString()}));
    }

    void eqslFilters_data()
    {
        QTest::addColumn<bool>("fixDate");
        QTest::addColumn<bool>("importAll");
        QTest::addColumn<bool>("wwffOnly");
        // The expected lists show how the flags combine: wwffOnly keeps one record, both filters
        // off keep the two whose message has text, and importAll adds the one with an empty
        // message. With both on, wwffOnly wins.
        QTest::addColumn<QStringList>("rows"); // Date|Time|Call|Band|Comments
        const QString wwff = u"2023/10/15|0945|K1XYZ|20|WWFF KFF-1234 tnx QSO"_qs;
        const QString tnx = u"2023/10/15|1001|JA1XYZ|15|TNX 73"_qs;
        const QString empty = u"2023/10/15|1101|VK2ABC|40|"_qs;
        QTest::newRow("as the window opens") << true << false << true << QStringList{wwff};
        QTest::newRow("every message") << true << false << false << QStringList{wwff, tnx};
        QTest::newRow("every record with a message tag") << true << true << false << QStringList{wwff, tnx, empty};
        QTest::newRow("all but WWFF only") << true << true << true << QStringList{wwff};
        QTest::newRow("date typed as written") << false << false << false << QStringList{wwff, tnx};
    }
    void eqslFilters()
    {
        QFETCH(bool, fixDate);
        QFETCH(bool, importAll);
        QFETCH(bool, wwffOnly);
        QFETCH(QStringList, rows);
        LogTable second;
        holdOldRecord(second);
        ModeList modes;
        // The braces fill the options by position. All three values are bool, so a changed order
        // of the members would still compile and quietly test other combinations.
        const Result r = importEqsl(fixture(u"eqsl.adi"_qs), second, {fixDate, importAll, wwffOnly}, modes, {});
        QCOMPARE(r.outcome, Outcome::Done);
        // The count is taken from the expected rows, so a new data row needs no separate number.
        QCOMPARE(r.imported, rows.size());
        QCOMPARE(r.preset, std::optional<ColumnPreset>(ColumnPreset::Eqsl));
        QCOMPARE(rowsOf(second, {coldate, coltime, colcall, colband, colcomments}), rows);
    }

    void eqslRecordKeepsItsFields()
    {
        // Unlike the filter test, the table is handed over without setlogcolumns or old rows, so
        // the import has to make the rows it fills.
        LogTable second;
        ModeList modes;
        importEqsl(fixture(u"eqsl.adi"_qs), second, {}, modes, {});
        QCOMPARE(second.cell(1, colgrid), u"FN42"_qs);
        QCOMPARE(second.cell(1, coltx), u"-10"_qs);
        QCOMPARE(second.cell(1, colqsltx), u"Y"_qs);
        // The message itself travels on with the record, as a save writes it.
        QsoRecord q;
        getqsofromrow(second, 1, q, modes);
        // The length 23 includes the blank at either end: 1 + 21 characters of text + 1. The
        // Comments cell shows the same message trimmed, so the raw text has to reach q.extras by a
        // way of its own, or a save would change it.
        QVERIFY2(q.extras.find("<QSLMSG:23> WWFF KFF-1234 tnx QSO ") != std::string::npos, q.extras.c_str());
    }

    void wwffPark()
    {
        LogTable second;
        holdOldRecord(second);
        const Result r = importWwff(fixture(u"wwff.csv"_qs), second);
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(r.imported, 2);
        QCOMPARE(r.preset, std::optional<ColumnPreset>(ColumnPreset::Wwff));
        // "20m" and "40" both land as the log holds bands.
        QCOMPARE(rowsOf(second, {coldate, colband, colmode, colmycall, colcall, colsig, colsiginfo}),
                 (QStringList{u"2023/10/15|20|SSB|Q7ABC/P|K1XYZ|WWFF|KFF-1234"_qs,
                              u"2023/10/16|40|CW|Q7ABC/P|JA1XYZ|WWFF|KFF-1234"_qs}));
    }

    void linkLog()
    {
        LogTable first;
        holdOldRecord(first);
        const Result r = importLinkLog(fixture(u"zuzurur.log"_qs), first);
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(r.imported, 2);
        // The two records differ where columns could be swapped: reports 59 and 57, a Y in
        // colqslrx for the first and in colqsltx for the second. PSK63 has to come out split, as
        // mode PSK with submode PSK63.
        QCOMPARE(rowsOf(first, {coldate, coltime, colband, colcall, colrx, coltx, colmode, colsubmode, colpower,
                                colqsltx, colqslrx, colcomments}),
                 (QStringList{u"2023/10/15|0945|20|K1XYZ|59|57|SSB||100||Y|nice QSO"_qs,
                              u"2023/10/15|1001|40|JA1XYZ|599|599|PSK|PSK63|50|Y||PSK63"_qs}));
    }

    void csvGrid()
    {
        LogTable second;
        holdOldRecord(second);
        const Result r = importCsvGrid(fixture(u"grid.csv"_qs), second);
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(r.imported, 2);
        // A grid file asks for no column preset, so the optional stays empty, unlike the results
        // of the wsjtx, eQSL and WWFF imports.
        QVERIFY(!r.preset);
        // Title row plus two records. The table had three rows before the import as well, so only
        // the cell comparison below proves that the old records were replaced.
        QCOMPARE(second.rowCount(), 3);
        QCOMPARE(second.cell(0, colname), u"Name"_qs);
        // A quoted cell keeps its comma; a Latin-1 name is read as Latin-1.
        QCOMPARE(
            rowsOf(second, {coldate, coltime, colcall, colband, colrx, coltx, colmode, colpower, colgrid, colname}),
            (QStringList{u"2023/10/15|0945|K1XYZ|20|-10|-12|FT8|100|FN42|Bob, Jr"_qs,
                         u"2023/10/15|1001|JA1XYZ|15|-14|-07|FT8|50|PM95|Jos\u00e9"_qs}));
    }

    // A missing file changes nothing; the table keeps its records.
    void missingFile_data()
    {
        QTest::addColumn<int>("kind");
        // The numbers are the case labels of the switch in missingFile, where 4 falls to default.
        // Another importer needs a higher limit here and its own case there.
        for (int kind = 0; kind < 5; ++kind)
            QTest::newRow(QByteArray::number(kind).constData()) << kind;
    }
    void missingFile()
    {
        QFETCH(int, kind);
        // A fresh temporary folder is empty, so absent.log cannot exist in it.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"absent.log"_qs);
        LogTable table;
        holdOldRecord(table);
        ModeList modes;
        Result r;
        switch (kind) {
        case 0: r = importWsjtxLog(path, table, {}); break;
        case 1: r = importEqsl(path, table, {}, modes, {}); break;
        case 2: r = importWwff(path, table); break;
        case 3: r = importLinkLog(path, table); break;
        default: r = importCsvGrid(path, table); break;
        }
        QCOMPARE(r.outcome, Outcome::FileMissing);
        QCOMPARE(r.imported, 0);
        // Both old calls must still be there, so an importer may clear the table only after it has
        // found its file.
        QCOMPARE(rowsOf(table, {colcall}), (QStringList{u"OLD1"_qs, u"OLD2"_qs}));
    }

    // The ".adi" a save belongs to, and whether a save there would replace a log.
    void adiTarget_data()
    {
        QTest::addColumn<QString>("imported");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<bool>("exists");
        // The free name equals the plain one while nothing is in the way; otherwise it gets a
        // number, as wwff.adi becomes wwff-1.adi. An imported .adi file is itself in the way of a
        // save, so eqsl.adi leads to eqsl-1.adi with no other log present.
        QTest::addColumn<QString>("free");
        QTest::newRow("no log yet") << u"wwff.csv"_qs << QStringList() << u"wwff.adi"_qs << false << u"wwff.adi"_qs;
        QTest::newRow("log there") << u"wwff.csv"_qs << QStringList{u"wwff.adi"_qs} << u"wwff.adi"_qs << true
                                   << u"wwff-1.adi"_qs;
        QTest::newRow("the imported file itself")
            << u"eqsl.adi"_qs << QStringList() << u"eqsl.adi"_qs << true << u"eqsl-1.adi"_qs;
    }
    void adiTarget()
    {
        QFETCH(QString, imported);
        QFETCH(QStringList, existing);
        QFETCH(QString, adi);
        QFETCH(bool, exists);
        QFETCH(QString, free);
        QTemporaryDir dir;
        const QString path = dir.filePath(imported);
        // The ADIF paths are worked out from the folder of the imported file, so the fixture is
        // copied to a folder whose contents the test controls.
        QVERIFY(QFile::copy(fixture(imported), path));
        for (const QString &name : existing) {
            // The QFile closes at the end of each pass, so the placeholder is complete on disk
            // before the import looks for it.
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<EOH>\n");
        }
        LogTable table;
        ModeList modes;
        const Result r =
            imported.endsWith(u".adi"_qs) ? importEqsl(path, table, {}, modes, {}) : importWwff(path, table);
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(r.adiPath, dir.filePath(adi));
        QCOMPARE(r.adiExists, exists);
        QCOMPARE(r.freeAdiPath, dir.filePath(free));
        // Nothing was written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), existing.size() + 1);
    }

    void presets_data()
    {
        QTest::addColumn<ColumnPreset>("preset");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("asItWas");
        QTest::newRow("eQSL") << ColumnPreset::Eqsl
                              << QStringList{u"Power"_qs, u"Comments"_qs, u"Mycall"_qs, u"Sig"_qs, u"Sig info"_qs}
                              << QStringList{u"QTH"_qs};
        QTest::newRow("WWFF") << ColumnPreset::Wwff << QStringList{u"Mycall"_qs, u"Sig"_qs, u"Sig info"_qs}
                              << QStringList();
        QTest::newRow("ZuzUrur") << ColumnPreset::ZuzUrur << QStringList{u"Power"_qs, u"Comments"_qs, u"Mycall"_qs}
                                 << QStringList();
    }
    void presets()
    {
        QFETCH(ColumnPreset, preset);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, asItWas);
        QStringList gotShown, gotAsItWas, hidden;
        // The lists are gathered in the order of optionalColumns() and compared in that order, so
        // moving a column there changes the expected lists too.
        for (FlagKey k : optionalColumns()) {
            QCOMPARE(k.section, QStringView(u"Columns"));
            switch (presetColumnState(preset, k)) {
            case PresetColumnState::Shown: gotShown << keyName(k); break;
            case PresetColumnState::AsItWas: gotAsItWas << keyName(k); break;
            case PresetColumnState::Hidden: hidden << keyName(k); break;
            }
        }
        QCOMPARE(gotShown, shown);
        QCOMPARE(gotAsItWas, asItWas);
        // Each optional column must fall into exactly one state. For eQSL that is 5 shown, 1 as it
        // was and 11 hidden. A new optional column changes the 17.
        QCOMPARE(gotShown.size() + gotAsItWas.size() + hidden.size(), 17);
        QVERIFY(hidden.contains(u"Grid"_qs));
        QVERIFY(hidden.contains(u"Debug"_qs));
        // presetShownColumns has to agree with presetColumnState, in names and in order, or the
        // two would describe different windows.
        QStringList listed;
        for (FlagKey k : presetShownColumns(preset))
            listed << keyName(k);
        QCOMPARE(listed, shown);
    }
};

// The Q_OBJECT class is defined in a source file, not a header, so its moc output has to be
// included here, after the class.
TAV_TEST(TestTwoLogImports)
#include "TestTwoLogImports.moc"
