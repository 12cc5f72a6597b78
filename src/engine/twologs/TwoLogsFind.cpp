// Finding rows, single-record transfers and comment moves of the two logs.
#include "TwoLogs.h"
#include "TwoLogsText.h"
#include "core/TextHelpers.h"
#include "support/Dialogs.h"

#include <QFileInfo>

using namespace logcols;
using namespace twologstext;

namespace {
QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}
} // namespace

QString TwoLogs::firstName() const
{
    return QFileInfo(m_firstlogfile).fileName();
}
// Captions only: without a path for the Second log the name is empty, and the texts built from it
// simply end early.
QString TwoLogs::secondName() const
{
    return QFileInfo(m_secondlogfile).fileName();
}

// An empty call stands for "no selection". Callers need not ask again: the root of it is empty
// too, and findNextCall does not enter its loop with an empty root.
QString TwoLogs::selectedSecondCall() const
{
    return haveSelection(LogSide::Second) ? cell(LogSide::Second, selectedRow(LogSide::Second), colcall) : QString();
}

// Compares the files the two paths refer to, not their spelling. The test for an empty path comes
// first, so that two tables without a file do not pass for the same file.
bool TwoLogs::sameFileInBoth() const
{
    return !m_firstlogfile.isEmpty() && QFileInfo(m_firstlogfile) == QFileInfo(m_secondlogfile);
}

// Built afresh from both selections and paths at each call, so the menu has to fetch it again
// after a selection changes. With nothing selected the parts are empty strings and the captions
// still come out, only with gaps.
TwoLogs::Captions TwoLogs::captions() const
{
    Captions c;
    const int row = selectedRow(LogSide::Second);
    const QString call = selectedSecondCall();
    const QString root = beforeseparator(call);
    const QString date = haveSelection(LogSide::Second) ? cell(LogSide::Second, row, coldate) : QString();
    const int secondColumn = selectedColumn(LogSide::Second);
    // Row 0 of a table holds the column titles, records start at row 1. Column -1 means no column
    // and must not reach the table.
    const auto titleOf = [this](LogSide side, int column) {
        return column < 0 ? QString() : table(side).cell(0, column);
    };
    c.appendRecord = QStringLiteral("Append QSO for ") + root + QStringLiteral(" to ") + firstName();
    c.replaceRecord =
        QStringLiteral("Replace record in ") + firstName() + QStringLiteral(" with slected record ") + secondName();
    // Row 0 is the title row, so without haveSelection a caption could show a column title as if
    // it were a record's text.
    const auto cellOf = [this](LogSide side, int column) {
        return haveSelection(side) && column >= 0 ? cell(side, selectedRow(side), column) : QString();
    };
    // Both cells are taken from the column selected in the Second log, since copySelectedCell
    // writes into that same column of the First log. The column selected in the First log plays no
    // part.
    c.copyData = QStringLiteral("Replace ") + quoted(cellOf(LogSide::First, secondColumn)) + QStringLiteral(" in ")
                 + firstName() + QStringLiteral(" with ") + quoted(cellOf(LogSide::Second, secondColumn))
                 + QStringLiteral(" from ") + secondName();
    c.copySigInfo = QStringLiteral("Copy ")
                    + (haveSelection(LogSide::Second) ? cell(LogSide::Second, row, colsiginfo) : QString())
                    + QStringLiteral(" to selected QSO in ") + firstName();
    c.markDeleted = QStringLiteral("Mark QSO with ") + root + QStringLiteral(" as deleted");
    c.undelete = QStringLiteral("Undelete QSO with ") + root;
    // The mark is asked for only when a row is selected, as row would otherwise be 0.
    c.selectedDeleted = haveSelection(LogSide::Second) && rowmarks::of(table(LogSide::Second), row) == RowMark::Deleted;
    c.findRoot = QStringLiteral("Find QSO with ") + root + QStringLiteral(" in ") + firstName();
    c.findNextPark = QStringLiteral("Find next WWFF in ") + secondName();
    c.findDate = QStringLiteral("Goto ") + date + QStringLiteral(" in ") + firstName();
    c.findQso =
        QStringLiteral("Find QSO on ") + date + QStringLiteral(" with ") + root + QStringLiteral(" in ") + firstName();
    c.gotoRecord = QStringLiteral("Goto QSO on ") + date + u' ' + root + QStringLiteral(" in ") + firstName();
    c.clearColumn = QStringLiteral("Clear column ") + quoted(titleOf(LogSide::Second, secondColumn));
    return c;
}

// The record is copied in its raw form, not cell by cell, and the new row becomes the First log's
// selection. The Second log stays as it is. Searches that go down from the selection therefore
// start below the appended record.
bool TwoLogs::appendSelectedSecondRecord()
{
    if (!haveSelection(LogSide::Second))
        return false;
    const int row =
        rowmarks::appendRaw(table(LogSide::First), table(LogSide::Second).rawRow(selectedRow(LogSide::Second)));
    selectAndShow(LogSide::First, row);
    updateFirstLog();
    return true;
}

// Overwrites the whole selected First log record without asking. False means that a selection was
// missing in one of the tables and nothing was changed.
bool TwoLogs::replaceFirstWithSecond()
{
    if (!haveSelection(LogSide::Second) || !haveSelection(LogSide::First))
        return false;
    table(LogSide::First)
        .setRawRow(selectedRow(LogSide::First), table(LogSide::Second).rawRow(selectedRow(LogSide::Second)));
    updateFirstLog();
    return true;
}

// Needs a selected row in both tables, but a column in the Second log only. The text goes over as
// UTF-8 without a detour through QString.
bool TwoLogs::copySelectedCell()
{
    const int column = selectedColumn(LogSide::Second);
    if (!haveSelection(LogSide::Second) || !haveSelection(LogSide::First) || column < 0)
        return false;
    table(LogSide::First)
        .setCellUtf8(selectedRow(LogSide::First), column,
                     table(LogSide::Second).cellUtf8(selectedRow(LogSide::Second), column));
    updateFirstLog();
    return true;
}

// Works without a selected column, unlike copySelectedCell. Only colsiginfo is written; colsig of
// the First log's record keeps its value.
bool TwoLogs::copySigInfo()
{
    if (!haveSelection(LogSide::Second) || !haveSelection(LogSide::First))
        return false;
    table(LogSide::First)
        .setCellUtf8(selectedRow(LogSide::First), colsiginfo,
                     table(LogSide::Second).cellUtf8(selectedRow(LogSide::Second), colsiginfo));
    updateFirstLog();
    return true;
}

// The search starts one row below the First log's selection and moves it to the hit, so a repeated
// call finds the next one. With row 5 selected it looks from 6 to the last record and does not
// wrap round; with none selected it starts at 1. An empty root skips the loop and ends in the
// message.
int TwoLogs::findCallInFirstLog(const QString &call)
{
    const QString root = beforeseparator(call.trimmed());
    for (int row = selectedRow(LogSide::First) + 1; !root.isEmpty() && row <= records(LogSide::First); ++row)
        if (beforeseparator(cell(LogSide::First, row, colcall)) == root)
            return selectAndShow(LogSide::First, row);
    information(call.trimmed() + QStringLiteral(" not found"));
    return 0;
}

// Like findCallInFirstLog, but the row's root need only begin with the one asked for: "X1" finds
// "X1AB". An empty root has to be kept out, because every text begins with an empty one and the
// next row would always match.
int TwoLogs::findRootCallInFirstLog(const QString &call)
{
    const QString root = beforeseparator(call.trimmed());
    for (int row = selectedRow(LogSide::First) + 1; !root.isEmpty() && row <= records(LogSide::First); ++row)
        if (beforeseparator(cell(LogSide::First, row, colcall)).startsWith(root))
            return selectAndShow(LogSide::First, row);
    information(call.trimmed() + QStringLiteral(" not found"));
    return 0;
}

// The call comes from the Second log's selected row for either side; `side` only says which table
// is searched and from which selection the search goes on.
int TwoLogs::findNextCall(LogSide side)
{
    const QString root = beforeseparator(selectedSecondCall());
    for (int row = selectedRow(side) + 1; !root.isEmpty() && row <= records(side); ++row)
        if (cell(side, row, colcall) == root)
            return selectAndShow(side, row);
    information(QStringLiteral("No more QSOs with ") + root);
    return 0;
}

// Needs no selection: from row 0 the search begins at the first record. Running out of records
// gives 0 without a message.
int TwoLogs::findNextPark()
{
    for (int row = selectedRow(LogSide::Second) + 1; row <= records(LogSide::Second); ++row)
        if (table(LogSide::Second).cellUtf8(row, colsig) == "WWFF")
            return selectAndShow(LogSide::Second, row);
    return 0;
}

int TwoLogs::findDateInFirstLog()
{
    if (!haveSelection(LogSide::Second))
        return 0;
    const QString date = cell(LogSide::Second, selectedRow(LogSide::Second), coldate);
    for (int row = selectedRow(LogSide::First) + 1; row <= records(LogSide::First); ++row)
        if (cell(LogSide::First, row, coldate) == date)
            return selectAndShow(LogSide::First, row);
    information(QStringLiteral("No QSOs found on ") + date);
    return 0;
}

// Looks from the top and ignores the First log's selection. The dates are compared as text, so the
// order is right only for year-first dates of fixed width, and the nearest one is found only in a
// table sorted by date. For "20240105" the rows "20240103", "20240107" give the second. An empty
// date takes row 1.
int TwoLogs::findNearestDateInFirstLog()
{
    if (!haveSelection(LogSide::Second))
        return 0;
    const std::string date(table(LogSide::Second).cellUtf8(selectedRow(LogSide::Second), coldate));
    for (int row = 1; row <= records(LogSide::First); ++row)
        if (table(LogSide::First).cellUtf8(row, coldate) >= date)
            return selectAndShow(LogSide::First, row);
    return 0;
}

// Goes down from the First log's selection and wants the same root, date and mode, and the time
// where there is one. Rows are passed over without changing the selection.
int TwoLogs::findQsoInFirstLog()
{
    if (!haveSelection(LogSide::Second))
        return 0;
    const int from = selectedRow(LogSide::Second);
    const QString root = beforeseparator(cell(LogSide::Second, from, colcall));
    const QString date = cell(LogSide::Second, from, coldate);
    const QString time = cell(LogSide::Second, from, coltime);
    const QString mode = cell(LogSide::Second, from, colmode);
    for (int row = selectedRow(LogSide::First) + 1; row <= records(LogSide::First); ++row) {
        if (beforeseparator(cell(LogSide::First, row, colcall)) != root || cell(LogSide::First, row, coldate) != date)
            continue;
        // Only an empty time in the Second log matches any time. If it holds "1200", a First log
        // row with an empty time is passed over.
        if (!time.isEmpty() && cell(LogSide::First, row, coltime) != time)
            continue;
        if (cell(LogSide::First, row, colmode) == mode)
            return selectAndShow(LogSide::First, row);
    }
    information(QStringLiteral("No QSOs found on ") + root);
    return 0;
}

// Starts at row 1 whatever is selected in the First log, and leaves out time and mode. Of two QSOs
// with one call on one day it therefore gives the upper one each time; findQsoInFirstLog is the
// search that goes on.
int TwoLogs::gotoSelectedRecordInFirstLog()
{
    if (!haveSelection(LogSide::Second))
        return 0;
    const int from = selectedRow(LogSide::Second);
    const QString call = cell(LogSide::Second, from, colcall);
    const QString root = beforeseparator(call);
    const QString date = cell(LogSide::Second, from, coldate);
    for (int row = 1; row <= records(LogSide::First); ++row)
        if (cell(LogSide::First, row, coldate) == date && beforeseparator(cell(LogSide::First, row, colcall)) == root)
            return selectAndShow(LogSide::First, row);
    m.dialogs.userdialog(QStringLiteral("Information  No QSO found"),
                         QStringLiteral(" on ") + date + QStringLiteral(" with ") + call, false, informationColour());
    return 0;
}

// Takes the row number over as it is, which means the same record only while both tables hold the
// file in the same order. The upper bound is tested because the First log may have fewer records
// than the Second.
int TwoLogs::goToSameRecordInFirstLog()
{
    const int row = selectedRow(LogSide::Second);
    if (!sameFileInBoth() || row < 1 || row > records(LogSide::First))
        return 0;
    return selectAndShow(LogSide::First, row);
}

// Splits the comment at the first comma, or at the first space if it has no comma, and puts the
// front part into `column` over whatever was there. "599, hill top" moves "599" and leaves "hill
// top"; "hill top, 599" moves "hill top", as a comma goes before an earlier space. `column` is not
// checked here.
bool TwoLogs::moveComment(int column)
{
    if (!haveSelection(LogSide::First))
        return false;
    LogTable &first = table(LogSide::First);
    const int row = selectedRow(LogSide::First);
    const QString comment = first.cell(row, colcomments).trimmed();
    qsizetype p = comment.indexOf(u',');
    if (p < 0)
        p = comment.indexOf(u' ');
    if (p >= 0) {
        first.setCell(row, column, comment.left(p));
        first.setCell(row, colcomments, comment.mid(p + 1).trimmed());
    } else {
        // Without a separator the whole comment moves and its cell is emptied. An empty comment
        // thus also empties the target cell.
        first.setCell(row, column, comment);
        first.setCell(row, colcomments, QString());
    }
    firstlogedit = true;
    setChanged(LogSide::First, true);
    return true;
}
