// Comparing, appending and merging the two logs, and the WWFF transfer.
#include "TwoLogs.h"
#include "TwoLogsText.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <string>
#include <unordered_map>

using namespace logcols;
using namespace twologstext;

namespace {
// Cells joined with a separator no cell holds: equal keys mean equal texts.
void appendKey(const LogTable &t, int row, std::initializer_list<int> columns, std::string &key)
{
    // The key is only added to, so the caller clears it or puts its own part in front. A separator
    // follows each cell: "1" and "23" give a different key from "12" and "3".
    for (int column : columns) {
        key.append(t.cellUtf8(row, column));
        key.push_back('\x1f');
    }
}

// A slash is preferred to a hyphen even when the hyphen stands first: "X1AB/P" and "X1AB-7" both
// give "X1AB", while "X1AB-7/P" gives "X1AB-7". The result is a view into the argument's text and
// must not outlive it.
std::string_view rootOf(std::string_view call)
{
    std::size_t p = call.find('/');
    if (p == std::string_view::npos)
        p = call.find('-');
    return p == std::string_view::npos ? call : call.substr(0, p);
}
} // namespace

// One pass puts the First log's keys into a map and a second pass looks the Second log's up, so
// the work grows with the sum of both lengths, not their product. Marks from earlier runs are not
// cleared here. The counts are of Second log rows: several of them may hit the same First log row.
TwoLogs::CompareResult TwoLogs::Comparelogs()
{
    CompareResult result;
    emit busyChanged(true);
    emit debugWindowWanted();
    line(QString());
    line(QStringLiteral("### Comparison started at ") + now());
    LogTable &first = table(LogSide::First);
    LogTable &second = table(LogSide::Second);
    // The first First log row of each Date, Time and Call text: the row a
    // walk from the top would meet first. Texts compare exactly.
    std::unordered_map<std::string, int> firstRows;
    firstRows.reserve(std::size_t(records(LogSide::First)));
    std::string key;
    for (int row = 1; row <= records(LogSide::First); ++row) {
        key.clear();
        appendKey(first, row, {coldate, coltime, colcall}, key);
        // try_emplace leaves an existing entry alone: with equal keys in rows 3 and 8 the map
        // keeps 3.
        firstRows.try_emplace(key, row);
    }
    int lastShown = 0;
    first.beginBulk();
    second.beginBulk();
    for (int row = 1; row <= records(LogSide::Second); ++row) {
        key.clear();
        appendKey(second, row, {coldate, coltime, colcall}, key);
        const auto hit = firstRows.find(key);
        if (hit == firstRows.end()) {
            ++result.notFound;
            continue;
        }
        rowmarks::set(first, hit->second, RowMark::Found);
        rowmarks::set(second, row, RowMark::Found);
        // Follows the Second log's order, so this ends as the partner of its last matching row,
        // not as the highest First log row. It stays 0 when nothing matched.
        lastShown = hit->second;
        ++result.found;
        line(QStringLiteral("### QSO on ") + second.cell(row, coldate) + QStringLiteral(" at ")
             + second.cell(row, coltime) + QStringLiteral(" with ") + second.cell(row, colcall)
             + QStringLiteral("  found in First log"));
    }
    // Both bulk sections are closed before rows are selected and signals go out. The loop has no
    // early exit that could skip this.
    second.endBulk();
    first.endBulk();
    if (showComparedQso)
        selectAndShow(LogSide::First, lastShown);
    selectAndShow(LogSide::Second, records(LogSide::Second));
    updateFirstLog();
    emit logChanged(LogSide::Second);
    line(QStringLiteral("### Comparison ended at ") + now());
    line(QString());
    line(QStringLiteral("### ") + QString::number(result.found) + QStringLiteral(" QSOs found in First log"));
    line(QStringLiteral("### ") + QString::number(result.notFound) + QStringLiteral(" QSOs not found in First log"));
    emit busyChanged(false);
    return result;
}

// Copies each record whatever its mark and without looking for it in the First log, so a second
// run appends them all again. The Second log is only read.
int TwoLogs::appendlog()
{
    LogTable &first = table(LogSide::First);
    const LogTable &second = table(LogSide::Second);
    const int count = records(LogSide::Second);
    first.beginBulk();
    for (int row = 1; row <= count; ++row)
        rowmarks::appendRaw(first, second.rawRow(row));
    first.endBulk();
    selectAndShow(LogSide::Second, count);
    updateFirstLog();
    return count;
}

// Each record is compared with the one directly above it, so equal records must stand together, as
// after a sort; those further apart are both kept. Nullopt means the First log was not touched, 0
// that it was replaced and no duplicate was met.
std::optional<int> TwoLogs::removeDuplicates()
{
    if (!information(QStringLiteral("OK to replace First log")))
        return std::nullopt;
    emit busyChanged(true);
    emit debugWindowWanted();
    line(QStringLiteral("### Duplication removal started at ") + now());
    LogTable &first = table(LogSide::First);
    const LogTable &second = table(LogSide::Second);
    first.beginBulk();
    // From here on the First log's former rows are gone from the table. An empty Second log leaves
    // it without records.
    first.cleargrid();
    int duplicates = 0;
    // The first record has no row above it to be compared with, so it is copied outright and the
    // loop starts at 2.
    if (records(LogSide::Second) >= 1)
        rowmarks::appendRaw(first, second.rawRow(1));
    for (int row = 2; row <= records(LogSide::Second); ++row) {
        // Date to Comments: a QSO on another day is another QSO.
        bool differs = false;
        // Relies on the column numbers from coldate to colcomments being consecutive; columns
        // outside that range do not count. The neighbour is the Second log's row, copied or not:
        // if rows 4, 5 and 6 are equal, 4 is kept and two duplicates are counted.
        for (int column = coldate; column <= colcomments && !differs; ++column)
            differs = second.cellUtf8(row, column) != second.cellUtf8(row - 1, column);
        if (differs) {
            rowmarks::appendRaw(first, second.rawRow(row));
            continue;
        }
        ++duplicates;
        line(QStringLiteral("### Duplicate QSO found on ") + second.cell(row, coldate) + QStringLiteral(" at ")
             + second.cell(row, coltime) + QStringLiteral(" with ") + second.cell(row, colcall));
    }
    first.endBulk();
    line(QStringLiteral("### Duplication removal ended at ") + now());
    line(QString());
    line(QStringLiteral("### ") + QString::number(duplicates) + QStringLiteral(" dulpicates not copied to First log"));
    select(LogSide::First, 1, selectedColumn(LogSide::First));
    updateFirstLog();
    emit busyChanged(false);
    return duplicates;
}

// Pairs records by call root, date, band and mode. The time is not part of the key, so QSOs that
// differ only in time share one First log row. Without `update` only marks are set. Second log
// rows take part whatever their mark, and deleteUpgradedEntries later works from the marks set
// here.
TwoLogs::WwffResult TwoLogs::findWwffEntries(bool update)
{
    WwffResult result;
    emit busyChanged(true);
    if (showInternals)
        emit debugWindowWanted();
    line(QStringLiteral("### Find WWFF QSOs in First log started at  ") + now());
    matchmark = QString::fromLatin1(rowmarks::text(RowMark::Wwff));
    LogTable &first = table(LogSide::First);
    LogTable &second = table(LogSide::Second);
    // Only rows above the first "D" row take part, as a walk from the top
    // that gives up there would see them; the first of equal keys wins.
    std::unordered_map<std::string, int> firstRows;
    std::string key;
    for (int row = 1; row <= records(LogSide::First); ++row) {
        if (rowmarks::of(first, row) == RowMark::Deleted)
            break;
        // assign drops the key of the row before. The root goes in by hand because appendKey takes
        // whole cells, and "X1AB/P" in one log has to meet "X1AB" in the other.
        key.assign(rootOf(first.cellUtf8(row, colcall)));
        key.push_back('\x1f');
        appendKey(first, row, {coldate, colband, colmode}, key);
        firstRows.try_emplace(key, row);
    }
    first.beginBulk();
    second.beginBulk();
    for (int row = 1; row <= records(LogSide::Second); ++row) {
        ++result.read;
        key.assign(rootOf(second.cellUtf8(row, colcall)));
        key.push_back('\x1f');
        appendKey(second, row, {coldate, colband, colmode}, key);
        const auto hit = firstRows.find(key);
        if (hit == firstRows.end()) {
            ++result.notInLog;
            continue;
        }
        ++result.found;
        rowmarks::set(first, hit->second, RowMark::Wwff);
        rowmarks::set(second, row, RowMark::Wwff);
        // When several Second log rows hit the same First log row, the last of them leaves its
        // values there.
        if (update) {
            first.setCellUtf8(hit->second, colsig, second.cellUtf8(row, colsig));
            first.setCellUtf8(hit->second, colsiginfo, second.cellUtf8(row, colsiginfo));
        }
    }
    second.endBulk();
    first.endBulk();
    line(QStringLiteral("### Find WWFF QSOs in Secondlog ended at  ") + now());
    line(QStringLiteral("### ") + QString::number(result.read) + QStringLiteral(" Entries read"));
    line(QStringLiteral("### ") + QString::number(result.notInLog) + QStringLiteral(" QSOs not in log"));
    line(QStringLiteral("### ") + QString::number(result.found) + QStringLiteral(" QSOs found"));
    updateFirstLog();
    emit logChanged(LogSide::Second);
    emit busyChanged(false);
    return result;
}

// Works on the marks findWwffEntries left, so that has to run first. The steps are mark, back up,
// write and reload, and a failure stops the rest. In the result `found` counts the rows marked as
// deleted and `notInLog` those kept; after a failure they still tell of the marks, not of the
// file.
TwoLogs::WwffResult TwoLogs::deleteUpgradedEntries()
{
    WwffResult result;
    line(QStringLiteral("### Deleting upgraded entries in Second log started at  ") + now());
    LogTable &second = table(LogSide::Second);
    for (int row = 1; row <= records(LogSide::Second); ++row) {
        ++result.read;
        if (rowmarks::of(second, row) == RowMark::Wwff) {
            // The mark is what takes the record out: writelogtofile skips such rows, and the
            // reload then brings back a table without them.
            rowmarks::set(second, row, RowMark::Deleted);
            ++result.found;
        } else {
            ++result.notInLog;
        }
    }
    line(QStringLiteral("### Deleting upgraded entries in Second log ended at  ") + now());
    line(QStringLiteral("### ") + QString::number(result.read) + QStringLiteral(" Entries read"));
    line(QStringLiteral("### ") + QString::number(result.notInLog) + QStringLiteral(" QSOs not deleted"));
    line(QStringLiteral("### ") + QString::number(result.found) + QStringLiteral(" QSOs deleted"));
    const QString file = path(LogSide::Second);
    // Added to the full name: "a.adi" is backed up as "a.adi.bak.adi". QFile::copy fails on an
    // existing target, so that case is tested first and is not taken for a write error.
    const QString backup = file + QStringLiteral(".bak.adi");
    // The file is copied, not moved: until the new one is whole, the old one stays.
    if (QFileInfo::exists(backup)) {
        line(QStringLiteral("### ") + backup + QStringLiteral(" exists: the older backup is kept"));
    } else if (QFile::copy(file, backup)) {
        line(QStringLiteral("### Second log backed up to ") + backup);
    } else {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), backup + QStringLiteral(" could not be written"), false,
                             errorColour());
        // Without a backup the log file is not written. The deletion marks are in the table only,
        // hence it counts as changed.
        setChanged(LogSide::Second, true);
        return result;
    }
    // writelogtofile reports its own failure, so no message is added here. Reloading after a
    // failure would throw the new marks away.
    if (!writelogtofile(LogSide::Second, file).ok) {
        setChanged(LogSide::Second, true);
        return result;
    }
    line(QStringLiteral("### Non deleted QSOs saved to ") + file);
    opensecondlog(file);
    line(QStringLiteral("### ") + file + QStringLiteral(" reloaded"));
    return result;
}

bool TwoLogs::copyWwffToSig()
{
    if (!haveSelection(LogSide::Second))
        return false;
    LogTable &second = table(LogSide::Second);
    const int row = selectedRow(LogSide::Second);
    const QString comment = second.cell(row, colcomments);
    const qsizetype at = comment.indexOf(QStringLiteral("WWFF"));
    if (at < 0)
        return false;
    // The 4 is the length of "WWFF". With "73 WWFF XXFF-0001" it is found at 3 and everything from
    // position 7 to the end is taken. The comment itself stays as it was.
    second.setCell(row, colsiginfo, comment.mid(at + 4));
    second.setCell(row, colsig, u"WWFF");
    setChanged(LogSide::Second, true);
    return true;
}

// Overwrites colsig in each record, whatever it held and however the row is marked. The log counts
// as changed even if it has no records.
void TwoLogs::setSigToWwff()
{
    LogTable &second = table(LogSide::Second);
    second.beginBulk();
    for (int row = 1; row <= records(LogSide::Second); ++row)
        second.setCellUtf8(row, colsig, "WWFF");
    second.endBulk();
    setChanged(LogSide::Second, true);
}

// Gives 0 for a cancelled prompt and a blank answer as well as for no match. The answer is put
// into capitals here, since the other overload compares the prefix as it is given.
int TwoLogs::extractPrefix()
{
    if (!m.dialogs.userprompt(QStringLiteral("Log extraction"), QStringLiteral("Which prefix?"), QString(),
                              windowColour(), true))
        return 0;
    const QString prefix = m.dialogs.userresponse().trimmed().toUpper();
    // An empty prefix must not go further: every call begins with it, and the whole Second log
    // would be appended.
    return prefix.isEmpty() ? 0 : extractPrefix(prefix);
}

// The prefix is tested against the full call, not its root: "X1" takes "X1AB/P" but not "F/X1AB".
// Matches are added below what the First log already holds, whatever their mark.
int TwoLogs::extractPrefix(const QString &prefix)
{
    const std::string wanted = prefix.toStdString();
    LogTable &first = table(LogSide::First);
    const LogTable &second = table(LogSide::Second);
    int count = 0;
    first.beginBulk();
    for (int row = 1; row <= records(LogSide::Second); ++row)
        if (second.cellUtf8(row, colcall).starts_with(wanted)) {
            rowmarks::appendRaw(first, second.rawRow(row));
            ++count;
        }
    first.endBulk();
    updateFirstLog();
    // Changes the caption only, not the file path. The signal has to follow it, as logChanged is
    // what tells the window to read the caption again.
    m_firstCaption = QStringLiteral("Extracted records");
    emit logChanged(LogSide::First);
    selectAndShow(LogSide::Second, records(LogSide::Second));
    return count;
}
