/*
 * Drives the TwoLogs object of an engine fixture through loading, comparing, merging, saving,
 * settings and searching, on small ADIF files built from short word strings. The helpers record
 * and adif make the file bytes, load opens one file per side, and the tests then look at table
 * cells, the memo lines caught by the sink and the dialogs that were recorded. Compare, deletion
 * and WWFF marks share the column coldb, so a step can replace what an earlier one left there. A
 * dialog's answer or file name has to be set before the call that asks for it.
 */
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "core/LogColumns.h"
#include "settings/IniFile.h"
#include "twologs/TwoLogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace logcols;

namespace {
// One ADIF record from "date time call band mode", e.g. "20240315 1200 K1ABC 20m FT8".
QByteArray record(const QString &words, const QByteArray &more = {})
{
    // Words are split at single blanks, so a word cannot hold a blank and a doubled blank would
    // shift the later fields. Text passed as more is put in as it stands and must already be
    // complete ADIF fields.
    const QStringList f = words.split(u' ');
    auto field = [](const char *tag, const QString &v) {
        // An ADIF length counts the data only. It is taken from the UTF-8 bytes, not the
        // characters, since bytes go into the file; the blank after the value stays outside the
        // count. K1ABC gives length 5.
        const QByteArray u = v.toUtf8();
        return QByteArray("<") + tag + ':' + QByteArray::number(u.size()) + '>' + u + ' ';
    };
    // QStringList::value returns its fallback beyond the end, so "20240315 1200 K1ABC" is enough:
    // band becomes 20m and mode FT8. A missing date, time or call becomes a field of length 0.
    return field("qso_date", f.value(0)) + field("time_on", f.value(1)) + field("call", f.value(2))
           + field("band", f.value(3, QStringLiteral("20m"))) + field("mode", f.value(4, QStringLiteral("FT8"))) + more
           + "<eor>\n";
}

QByteArray adif(const QStringList &specs)
{
    // Text before the end-of-header tag is header and not a record. With no specs the result is a
    // header alone, which is how tests load an empty log.
    QByteArray out = "test log\n<EOH>\n";
    for (const QString &s : specs)
        out += record(s);
    return out;
}

struct TwoLogsFixture : EngineFixture
{
    // Bound to a member of the base class, which is constructed before this one, so the reference
    // is valid by the time the constructor uses it.
    TwoLogs &two = engine.twoLogs;
    QStringList lines;

    TwoLogsFixture()
    {
        // The sink captures this, so the fixture must stay where it was built: a copy would go on
        // writing to the lines of the first object.
        two.sink = [this](const QString &l) { lines << l; };
    }
    // Loads both logs from files of the program folder.
    void load(const QStringList &first, const QStringList &second)
    {
        two.openfirstlog(write(QStringLiteral("first.adi"), adif(first)));
        two.opensecondlog(write(QStringLiteral("second.adi"), adif(second)));
    }
    QStringList column(LogSide side, int col) const
    {
        QStringList out;
        // Goes by records() and not rowCount(), which leaves out the title row 0 and the empty row
        // after the last record.
        for (int row = 1; row <= two.records(side); ++row)
            out << two.table(side).cell(row, col);
        return out;
    }
    QStringList marks(LogSide side) const { return column(side, coldb); }
    QStringList calls(LogSide side) const { return column(side, colcall); }
    // Picks memo lines by their beginning, so that a test can count one kind of message whatever
    // else was written.
    QStringList matching(const QString &start) const
    {
        QStringList out;
        for (const QString &l : lines)
            if (l.startsWith(start))
                out << l;
        return out;
    }
};
} // namespace

// Each test builds its own TwoLogsFixture, so logs, memo lines and recorded dialogs do not carry
// over from one to the next.
class TestTwoLogs : public QObject
{
    Q_OBJECT
private slots:
    // Loading keeps one empty row after the records and counts only records.
    void loadingCountsRecords()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC", "20240315 1201 W1AW"}, {});
        QCOMPARE(f.two.records(LogSide::First), 2);
        // One title row, two records and the empty row: 1 + 2 + 1 = 4.
        QCOMPARE(f.two.table(LogSide::First).rowCount(), 4);
        QCOMPARE(f.two.countText(LogSide::First), QString("QSOs: 2"));
        QCOMPARE(f.two.caption(LogSide::First), QString("First log: ") + f.path("first.adi"));
        QCOMPARE(f.two.caption(LogSide::Second), QString("Second log: ") + f.path("second.adi"));
        // Opening a file as First log sets its changed flag at once, while the Second log starts
        // unchanged. closeWithAFailedWrite builds on this: it gets the save question without
        // editing anything.
        QVERIFY(f.two.changed(LogSide::First));
        QVERIFY(!f.two.changed(LogSide::Second));
    }

    void loadingAMissingFile()
    {
        TwoLogsFixture f;
        QVERIFY(!f.two.loadtwologfile(LogSide::Second, f.path("none.adi")));
        QCOMPARE(f.dialogs.last()->caption, QString("TAV Log errorFile not found"));
        // After a failed open the caption ends at the colon, so the path of the absent file is not
        // taken over.
        f.two.opensecondlog(f.path("none.adi"));
        QCOMPARE(f.two.caption(LogSide::Second), QString("Second log:"));
    }

    // Records are the same QSO when Date, Time and Call texts are equal;
    // only the first of equal First log rows is marked, deleted rows count.
    void compare_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("firstMarks");
        QTest::addColumn<QStringList>("secondMarks");
        QTest::newRow("band and mode not looked at") << QStringList{"20240315 1200 K1ABC 40m CW", "20240315 1300 W1AW"}
                                                     << QStringList{"20240315 1200 K1ABC 20m FT8", "20240316 1300 W1AW"}
                                                     << QStringList{"F", ""} << QStringList{"F", ""};
        QTest::newRow("call differing in case")
            << QStringList{"20240315 1200 K1ABC"} << QStringList{"20240315 1200 k1abc"} << QStringList{""}
            << QStringList{""};
        // The single Second log row can match only one First log row, so the later twin keeps an
        // empty mark.
        QTest::newRow("same QSO twice in First log")
            << QStringList{"20240315 1200 K1ABC", "20240315 1200 K1ABC"} << QStringList{"20240315 1200 K1ABC"}
            << QStringList{"F", ""} << QStringList{"F"};
        QTest::newRow("time differs") << QStringList{"20240315 1200 K1ABC"} << QStringList{"20240315 1201 K1ABC"}
                                      << QStringList{""} << QStringList{""};
    }
    void compare()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, firstMarks);
        QFETCH(QStringList, secondMarks);
        TwoLogsFixture f;
        f.load(first, second);
        const TwoLogs::CompareResult r = f.two.Comparelogs();
        QCOMPARE(f.marks(LogSide::First), firstMarks);
        QCOMPARE(f.marks(LogSide::Second), secondMarks);
        // Both counts are of Second log rows. For the QSO that stands twice in the First log,
        // found is 1 and notFound is 0, although one First log row stays unmarked.
        QCOMPARE(r.found, int(secondMarks.count("F")));
        QCOMPARE(r.notFound, int(secondMarks.size() - secondMarks.count("F")));
    }

    // A deleted First log row takes part like any other.
    void compareMatchesDeletedRows()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC"}, {"20240315 1200 K1ABC"});
        f.two.select(LogSide::First, 1, -1);
        // A row has one mark cell, so the F of the comparison takes the place of the deletion mark
        // set here.
        f.two.markSelected(LogSide::First, RowMark::Deleted);
        f.two.Comparelogs();
        QCOMPARE(f.marks(LogSide::First), QStringList{"F"});
    }

    // The closing lines count both: those found and those not found.
    void compareClosingLines()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC"}, {"20240315 1200 K1ABC", "20240315 1300 W1AW", "20240315 1400 G4X"});
        f.two.Comparelogs();
        // value() gives an empty string beyond the end of the list, so a memo that is too short
        // fails the comparisons that expect text instead of stopping the run. This entry is the
        // blank line that opens the report, and successful loading has written nothing before it.
        QCOMPARE(f.lines.value(0), QString());
        QCOMPARE(f.lines.value(1), QString("### Comparison started at 2024/03/15 09:05:00"));
        // The blank before "found" is doubled in the expected text. Rows without a match get no
        // line of their own; they appear only in the last count.
        QCOMPARE(f.lines.value(2), QString("### QSO on 2024/03/15 at 1200 with K1ABC  found in First log"));
        // Start and end carry the same fixed time, so the test needs the fixture's clock to stand
        // still.
        QCOMPARE(f.lines.mid(3), (QStringList{"### Comparison ended at 2024/03/15 09:05:00", "",
                                              "### 1 QSOs found in First log", "### 2 QSOs not found in First log"}));
    }

    // Two logs of 100,000 QSOs: every other Second log row is found through
    // the index, with the marks of a walk. (Its speed: tavbench twologs.)
    void compareLargeLogs()
    {
        TwoLogsFixture f;
        constexpr int kRows = 100000;
        LogTable &first = f.two.table(LogSide::First);
        LogTable &second = f.two.table(LogSide::Second);
        // Room for the title row, kRows records and the empty row that a loaded log would have.
        // The tables are filled directly, without files.
        first.setRowCount(kRows + 2);
        second.setRowCount(kRows + 2);
        for (int i = 1; i <= kRows; ++i) {
            // Dates and times repeat, but the call holds i and makes the row unique. Row 13 gets
            // date 2024/2/14 and time 1013. The missing zeros do no harm, as texts are compared
            // and both logs get the same one.
            const QString date = QStringLiteral("2024/%1/%2").arg(1 + i % 12).arg(1 + i % 28);
            const QString time = QString::number(1000 + i % 1000);
            first.setCell(i, coldate, date);
            first.setCell(i, coltime, time);
            first.setCell(i, colcall, QStringLiteral("K%1A").arg(i));
            // Every other Second log row is in the First log.
            second.setCell(i, coldate, date);
            second.setCell(i, coltime, time);
            // Odd rows end in A, like their First log row, and match; even rows end in B and do
            // not. That makes 50,000 of each.
            second.setCell(i, colcall, QStringLiteral("K%1").arg(i) + QLatin1String(i % 2 ? "A" : "B"));
        }
        // Without a sink the 50,000 "found" lines are not collected. Comparelogs therefore has to
        // work with an empty sink.
        f.two.sink = nullptr;
        const TwoLogs::CompareResult r = f.two.Comparelogs();
        QCOMPARE(r.found, kRows / 2);
        QCOMPARE(r.notFound, kRows / 2);
        // Row 99,999 is odd and has its partner; row 100,000 is even and must stay unmarked.
        // Together they check the very end of the table.
        QCOMPARE(first.cell(kRows - 1, coldb), QString("F"));
        QCOMPARE(first.cell(kRows, coldb), QString());
    }

    void appendCopiesEveryRecord()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC"}, {"20240315 1300 W1AW", "20240315 1400 G4X"});
        QCOMPARE(f.two.appendlog(), 2);
        QCOMPARE(f.calls(LogSide::First), (QStringList{"K1ABC", "W1AW", "G4X"}));
        // Title row, three records and one empty row. The first appended record has taken the row
        // that was empty after K1ABC, so no gap is left between old and new.
        QCOMPARE(f.two.table(LogSide::First).rowCount(), 5);
    }

    // Only neighbouring rows compare; a QSO on another day is no duplicate.
    void removeDuplicates_data()
    {
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("duplicates");
        QTest::newRow("A A B") << QStringList{"20240315 1200 A1A", "20240315 1200 A1A", "20240315 1300 B1B"}
                               << QStringList{"A1A", "B1B"} << 1;
        // Time and call are equal and the rows are neighbours, so only the date keeps both of
        // them.
        QTest::newRow("date only differs")
            << QStringList{"20240315 1200 A1A", "20240316 1200 A1A"} << QStringList{"A1A", "A1A"} << 0;
        QTest::newRow("A B A not neighbours")
            << QStringList{"20240315 1200 A1A", "20240315 1300 B1B", "20240315 1200 A1A"}
            << QStringList{"A1A", "B1B", "A1A"} << 0;
    }
    void removeDuplicates()
    {
        QFETCH(QStringList, second);
        QFETCH(QStringList, kept);
        QFETCH(int, duplicates);
        TwoLogsFixture f;
        f.load({"20200101 0000 OLD"}, second);
        // No answer is set here and the replacement still goes ahead, so the fixture's dialogs say
        // yes unless told otherwise.
        QCOMPARE(f.two.removeDuplicates(), std::optional<int>(duplicates));
        // OLD is gone from the result: the kept rows replace the First log and are not added to
        // it.
        QCOMPARE(f.calls(LogSide::First), kept);
        QCOMPARE(f.lines.last(), QString("### %1 dulpicates not copied to First log").arg(duplicates));
        QCOMPARE(f.matching("### Duplicate QSO found").size(), duplicates);
    }

    void removeDuplicatesDeclined()
    {
        TwoLogsFixture f;
        f.load({"20200101 0000 OLD"}, {"20240315 1200 A1A"});
        f.dialogs.answer(false);
        // An empty optional means the user declined, which a caller must be able to tell from 0, a
        // finished run that met no duplicates.
        QCOMPARE(f.two.removeDuplicates(), std::nullopt);
        QCOMPARE(f.dialogs.last()->message, QString("OK to replace First log"));
        QCOMPARE(f.calls(LogSide::First), QStringList{"OLD"});
    }

    // Rows marked "D" stay out of the file; the others are written.
    void saveSkipsDeletedRows()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC", "20240315 1300 W1AW", "20240315 1400 G4X"}, {});
        f.two.select(LogSide::First, 2, -1);
        f.two.markSelected(LogSide::First, RowMark::Deleted);
        QVERIFY(f.two.saveChanges(LogSide::First));
        // Saving clears the flag even though a record was left out of the file.
        QVERIFY(!f.two.changed(LogSide::First));
        const QString text = QString::fromUtf8(f.read(f.path("first.adi")));
        QVERIFY(text.startsWith("Export from TAV log v  "));
        QVERIFY(text.contains("<call:5>K1ABC"));
        QVERIFY(text.contains("<call:3>G4X"));
        QVERIFY(!text.contains("W1AW"));
        const TwoLogs::WriteResult r = f.two.writelogtofile(LogSide::First, f.path("copy.adi"));
        // The second write still skips one row, so the save above neither removed the deleted row
        // from the table nor cleared its mark.
        QCOMPARE(r.written, 2);
        QCOMPARE(r.skipped, 1);
    }

    // The log filter, while on, decides which records are written.
    void writingAppliesTheLogFilter()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC", "20240315 1300 W1AW"}, {});
        // The filter sits on the engine's saver, not on TwoLogs, so writelogtofile has to consult
        // it for records that come from a table.
        f.engine.saver.logFilter.accepts = [](const QsoRecord &qso) { return qso[QsoField::call] == "W1AW"; };
        const TwoLogs::WriteResult r = f.two.writelogtofile(LogSide::First, f.path("filtered.adi"));
        QCOMPARE(r.written, 1);
        const QByteArray text = f.read(f.path("filtered.adi"));
        QVERIFY(text.contains("W1AW"));
        QVERIFY(!text.contains("K1ABC"));
    }

    // "Save as" never writes over an existing file.
    void saveAsOntoAnExistingFile()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC"}, {});
        const QString other = f.write("other.adi", "precious");
        // Queues the name that the next file dialog returns, so it has to come before saveAs.
        f.dialogs.fileNames.enqueue(other);
        QVERIFY(!f.two.saveAs(LogSide::First));
        QCOMPARE(f.read(other), QByteArray("precious"));
        QCOMPARE(f.dialogs.last()->message, QString("That file exists"));
        // After the refusal the log keeps its old path; had it moved to other.adi, the next plain
        // save would replace the file just protected.
        QCOMPARE(f.two.path(LogSide::First), f.path("first.adi"));

        f.dialogs.fileNames.enqueue(f.path("new.adi"));
        QVERIFY(f.two.saveAs(LogSide::First));
        // Only a successful write moves the log to the new name.
        QCOMPARE(f.two.path(LogSide::First), f.path("new.adi"));
        QVERIFY(f.read(f.path("new.adi")).contains("K1ABC"));
    }

    // The program's current log as the First log: only after "yes" and a
    // good save does the main window lose it.
    void openingTheCurrentLog_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void openingTheCurrentLog()
    {
        QFETCH(bool, yes);
        TwoLogsFixture f;
        // The First log gets a file and a record of its own, so that the "no" case has something
        // to keep.
        f.two.openfirstlog(f.write("first.adi", adif({"20240315 1200 OLD"})));
        const QString mainFile = f.path("main.adi");
        f.engine.log.setCurrentlogfile(mainFile);
        // These records exist only in the engine's log; main.adi is not on disk yet. That is how
        // the file later shows whether a save took place.
        f.add({{QsoField::call, "K1ABC"}, {QsoField::qso_date, "2024/03/15"}, {QsoField::time_on, "1200"}});
        f.add({{QsoField::call, "W1AW"}, {QsoField::qso_date, "2024/03/15"}, {QsoField::time_on, "1300"}});
        // The spy has to exist before the log is opened, or the signal would pass uncounted.
        QSignalSpy taken(&f.two, &TwoLogs::mainLogTaken);
        f.dialogs.answer(yes);
        f.two.openfirstlog(mainFile);
        QCOMPARE(f.dialogs.last()->message, QString("Close current log?"));
        if (!yes) {
            QCOMPARE(f.calls(LogSide::First), QStringList{"OLD"});
            // Still named after its own file: a save cannot land on the program's log.
            QCOMPARE(f.two.path(LogSide::First), f.path("first.adi"));
            QCOMPARE(f.engine.log.logcount(), 2);
            // Declining must have no effect on disk either: the save comes after the answer.
            QVERIFY(!QFileInfo::exists(mainFile));
            return;
        }
        QCOMPARE(f.calls(LogSide::First), (QStringList{"K1ABC", "W1AW"}));
        // The main log may be emptied only once its records are in the file and in the First log,
        // which the lines around this one check.
        QCOMPARE(f.engine.log.logcount(), 0);
        QCOMPARE(taken.size(), 1);
        QVERIFY(f.read(mainFile).contains("W1AW"));
    }

    // The main log stays when its file cannot be written.
    void currentLogKeptWhenItsSaveFails()
    {
        TwoLogsFixture f;
        // The parent folder does not exist, so opening this file for writing fails.
        const QString mainFile = f.path("no such folder/main.adi");
        f.engine.log.setCurrentlogfile(mainFile);
        f.add({{QsoField::call, "K1ABC"}});
        f.two.openfirstlog(mainFile);
        // The answer defaults to yes here, so the failed write alone has to keep the record in the
        // main log.
        QCOMPARE(f.engine.log.logcount(), 1);
        QCOMPARE(f.two.records(LogSide::First), 0);
        // If the First log took this path, saving its empty table there could later replace the
        // main log's file.
        QVERIFY(f.two.path(LogSide::First) != mainFile);
    }

    // Backups are never overwritten; the remaining rows replace the file.
    void deleteUpgradedEntries_data()
    {
        QTest::addColumn<bool>("backupExists");
        QTest::newRow("no backup yet") << false;
        QTest::newRow("backup exists") << true;
    }
    void deleteUpgradedEntries()
    {
        QFETCH(bool, backupExists);
        TwoLogsFixture f;
        // The first Second log record differs from the First log's only by the /P of the call; the
        // other one has no counterpart and must survive.
        f.load({"20240315 1200 K1ABC 20m FT8"}, {"20240315 1200 K1ABC/P 20m FT8", "20240316 1300 W1AW"});
        const QString second = f.path("second.adi");
        // Read before the deletion, since that rewrites second.adi and the backup is compared with
        // these bytes.
        const QByteArray original = f.read(second);
        const QString backup = second + ".bak.adi";
        if (backupExists)
            f.write("second.adi.bak.adi", "older backup");
        const TwoLogs::WwffResult found = f.two.findWwffEntries(false);
        QCOMPARE(found.found, 1);
        QCOMPARE(f.marks(LogSide::Second), (QStringList{"W", ""}));
        const TwoLogs::WwffResult deleted = f.two.deleteUpgradedEntries();
        QCOMPARE(deleted.found, 1);
        QCOMPARE(deleted.notInLog, 1);
        // With no earlier backup the new one must equal the old file byte for byte. An earlier one
        // must come through unchanged.
        QCOMPARE(f.read(backup), backupExists ? QByteArray("older backup") : original);
        const QByteArray now = f.read(second);
        QVERIFY(now.contains("W1AW"));
        QVERIFY(!now.contains("K1ABC"));
        // The table is loaded again from the rewritten file, so row numbers taken before the
        // deletion no longer hold.
        QCOMPARE(f.calls(LogSide::Second), QStringList{"W1AW"});
        QVERIFY(f.lines.contains("### " + second + " reloaded"));
    }

    // Written at close, read at the next first showing; sections match
    // without regard to case.
    void settingsRoundTrip()
    {
        TwoLogsFixture f;
        // The values are chosen to be recognised when read back from the ini file.
        f.two.stored.width = 900;
        f.two.stored.height = 700;
        f.two.stored.autoOpen = false;
        f.two.stored.allTxtTimespan = 45;
        f.two.stored.columnWidths[colmycall] = 77;
        f.two.stored.shownColumns["Debug"] = true;
        f.two.opensecondlog(f.write("second.adi", adif({"20240315 1200 K1ABC"})));
        QVERIFY(f.two.closeWindow());
        const QString file = f.two.settingsFile();
        // The name comes from the engine's settings file: a base name of abc would give
        // abc-2logs.ini. Two settings files with different base names thus keep separate window
        // settings.
        QCOMPARE(QFileInfo(file).fileName(),
                 QFileInfo(f.engine.settings.settingsfile()).completeBaseName() + "-2logs.ini");
        IniFile ini;
        QVERIFY(ini.load(file));
        QCOMPARE(ini.readInteger(u"2LOGS", u"height", 0), 700);
        // The width set for colmycall is the one stored under the key "Call width", so the key's
        // wording does not tell the column.
        QCOMPARE(ini.readInteger(u"Log page", u"Call width", 0), 77);
        QCOMPARE(ini.readString(u"2logs", u"Second log", {}), f.path("second.adi"));

        TwoLogsFixture g;
        // The second fixture reads a file written by hand, so reading is tested apart from
        // writing. The file must be in place before readSettings; the size check only makes sure
        // that a path came back.
        QVERIFY(g.write(QFileInfo(g.two.settingsFile()).fileName(),
                        "[2LOGS]\nwidth=900\nAutoopen logs=0\nALT.txt timespan=45\nSecond log=x.adi\n"
                        "[columns]\nDebug=1\nPower=0\n")
                    .size());
        QVERIFY(g.two.readSettings());
        QCOMPARE(g.two.stored.width, 900);
        QCOMPARE(g.two.stored.autoOpen, false);
        QCOMPARE(g.two.stored.allTxtTimespan, 45);
        // The path is taken over as text. There is no x.adi behind it, so reading the settings
        // must not depend on the log being there.
        QCOMPARE(g.two.path(LogSide::Second), QString("x.adi"));
        QCOMPARE(g.two.stored.shownColumns.value("Debug"), true);
        QCOMPARE(g.two.stored.shownColumns.value("Power"), false);
        // Grid is not in the file. value() would give false for an unknown key, so this true shows
        // that a column without an entry counts as shown.
        QCOMPARE(g.two.stored.shownColumns.value("Grid"), true);
    }

    // A failed write at close is reported and keeps the log and its flag.
    void closeWithAFailedWrite()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC"}, {});
        QVERIFY(QFile::remove(f.path("first.adi")));
        // A file cannot be opened for writing where a folder has the same name, so the save fails
        // although the path looks ordinary.
        QVERIFY(QDir(f.path()).mkdir("first.adi")); // a folder where the file was
        QVERIFY(!f.two.closeWindow());
        // The question comes first and the error after it, so the question is the last dialog but
        // one.
        QCOMPARE(f.dialogs.shown.at(f.dialogs.shown.size() - 2).message, QString("Save log changes?"));
        QCOMPARE(f.dialogs.last()->caption, QString("TAV Log error"));
        // The flag and the record have to survive, so that the user can still save elsewhere.
        QVERIFY(f.two.changed(LogSide::First));
        QCOMPARE(f.two.records(LogSide::First), 1);
    }

    // The comment goes up to its first comma, else its first blank.
    void moveComment_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("left");
        // The comma itself is dropped and both parts are trimmed: " 14.074, nice QSO " becomes
        // "14.074" and "nice QSO". The comma decides even though the text begins with a blank and
        // has more after it.
        QTest::newRow("comma") << " 14.074, nice QSO "
                               << "14.074"
                               << "nice QSO";
        QTest::newRow("blank") << "Jim from Perth"
                               << "Jim"
                               << "from Perth";
        QTest::newRow("neither") << "Perth"
                                 << "Perth"
                                 << "";
    }
    void moveComment()
    {
        QFETCH(QString, comment);
        QFETCH(QString, moved);
        QFETCH(QString, left);
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC"}, {});
        // Records made by record() have no comment field, so the cell is set directly in the
        // table.
        f.two.table(LogSide::First).setCell(1, colcomments, comment);
        f.two.select(LogSide::First, 1, -1);
        QVERIFY(f.two.moveComment(colname));
        QCOMPARE(f.two.table(LogSide::First).cell(1, colname), moved);
        QCOMPARE(f.two.table(LogSide::First).cell(1, colcomments), left);
    }

    // Call roots: the part before the first "/", else before the first "-".
    void findsWithCallRoots_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("rootBegins");
        QTest::addColumn<int>("row");
        // The three First log calls have the roots VK5, G4X and W1AW. Searching G4X therefore
        // passes VK5/G4X in row 1 and stops at G4X/P in row 2.
        QTest::newRow("portable in the log") << "G4X" << false << 2;
        QTest::newRow("portable searched") << "G4X/P" << false << 2;
        QTest::newRow("prefix not a root") << "VK5" << false << 1;
        // G4 is the beginning of the root G4X, so it is found only when rootBegins is set; the
        // next row asks for an equal root and gets 0.
        QTest::newRow("root begins") << "G4" << true << 2;
        QTest::newRow("root equal needed") << "G4" << false << 0;
        // The searched call is cut at its dash, so W1AW-7 finds the plain W1AW.
        QTest::newRow("dash") << "W1AW-7" << false << 3;
    }
    void findsWithCallRoots()
    {
        QFETCH(QString, call);
        QFETCH(bool, rootBegins);
        QFETCH(int, row);
        TwoLogsFixture f;
        f.load({"20240315 1200 VK5/G4X", "20240315 1300 G4X/P", "20240315 1400 W1AW"}, {});
        // Selecting row 0 puts the start above the first record. With a record selected, the
        // search would begin below it and could miss row 1.
        f.two.select(LogSide::First, 0, -1);
        const int found = rootBegins ? f.two.findRootCallInFirstLog(call) : f.two.findCallInFirstLog(call);
        QCOMPARE(found, row);
        // 0 stands for "not found", which works because row 0 holds titles and is not a record.
        if (row) {
            QCOMPARE(f.two.selectedRow(LogSide::First), row);
        } else {
            QCOMPARE(f.dialogs.last()->caption, QString("Information "));
            QCOMPARE(f.dialogs.last()->message, call + " not found");
        }
    }

    // Finds start below the selection.
    void findNextCallStartsBelowTheSelection()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC", "20240315 1300 W1AW", "20240316 1200 K1ABC"}, {"20240315 1200 K1ABC/P"});
        f.two.select(LogSide::Second, 1, colcall);
        f.two.select(LogSide::First, 1, -1);
        // Row 1 is also K1ABC but is the selected row, so the search begins at row 2 and stops at
        // row 3.
        QCOMPARE(f.two.findNextCall(LogSide::First), 3);
        // The hit above moved the selection to row 3, and nothing follows it. The failed search
        // leaves the selection there, as the last check shows.
        QCOMPARE(f.two.findNextCall(LogSide::First), 0);
        QCOMPARE(f.dialogs.last()->message, QString("No more QSOs with K1ABC"));
        QCOMPARE(f.two.selectedRow(LogSide::First), 3);
    }

    void popupCaptions()
    {
        TwoLogsFixture f;
        f.load({"20240315 1200 K1ABC"}, {"20240316 1300 VK5/G4X"});
        f.two.select(LogSide::Second, 1, colcall);
        f.two.select(LogSide::First, 1, -1);
        const TwoLogs::Captions c = f.two.captions();
        // The cell text is quoted in full here, while the next two captions use only the call
        // root: VK5/G4X is shortened to VK5.
        QCOMPARE(c.copyData, QString("Replace \"K1ABC\" in first.adi with \"VK5/G4X\" from second.adi"));
        QCOMPARE(c.appendRecord, QString("Append QSO for VK5 to first.adi"));
        QCOMPARE(c.markDeleted, QString("Mark QSO with VK5 as deleted"));
        // The date is that of the selected Second log record, and the First log is where the jump
        // would go.
        QCOMPARE(c.findDate, QString("Goto 2024/03/16 in first.adi"));
        QCOMPARE(c.clearColumn, QString("Clear column \"Call\""));
        QVERIFY(!c.selectedDeleted);
    }
};

TAV_TEST(TestTwoLogs)
#include "TestTwoLogs.moc"
