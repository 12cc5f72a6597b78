/*
 * Rewrites chosen cells across a whole table, for the program's log or a table of the two-log
 * window. `AdjustTarget` hides which one it is behind a table pointer and two callbacks;
 * `DataElementAdjuster::run` checks and confirms, `adjust` edits row by row, and `changed` is
 * called once afterwards if a row was touched. `adjust` knows nothing of dialogs or changed flags,
 * so a direct caller must do that part.
 */
#include "DataElements.h"
#include "MaintenanceContext.h"
#include "core/LogTable.h"
#include "core/Utf8.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/Version.h"
#include "twologs/TwoLogs.h"

#include <optional>

using namespace logcols;

AdjustTarget AdjustTarget::mainLog(LogBook &log, MaintenanceContext &context)
{
    // The callbacks hold references, so the log and the context must outlive the target. The count
    // is a function so that `run` gets the number of records at that moment, not at `setTarget`.
    return {&log.table(), [&log] { return log.logcount(); },
            [&log, &context] {
                context.editModeOn();
                log.setLogchanged(true);
            }};
}

AdjustTarget AdjustTarget::twoLogTable(TwoLogs &logs, LogSide side)
{
    return {&logs.table(side), [&logs, side] { return logs.records(side); },
            [&logs, side] { logs.cellEdited(side); }};
}

namespace dataelements {

namespace {
// One row's new cells, written back in one piece.
struct RowEdit
{
    // An empty optional leaves the cell alone, while an empty string clears it; the park option
    // needs that difference to blank the comment.
    std::array<std::optional<std::string>, LogTable::kColumns> cells;
    bool touched = false;

    void set(int col, const QString &text)
    {
        cells[std::size_t(col)] = utf8::fromQString(text);
        touched = true;
    }
    void set(int col, std::string text)
    {
        cells[std::size_t(col)] = std::move(text);
        touched = true;
    }
};
} // namespace

int adjust(LogTable &table, int records, const DataAdjustment &a)
{
    const std::string bandCurrent = utf8::fromQString(a.bandCurrent);
    const std::string modeCurrent = utf8::fromQString(a.modeCurrent);
    const std::string powerCurrent = utf8::fromQString(a.powerCurrent);
    const QString satellite = a.satelliteText.toUpper();
    const qsizetype satLength = a.satelliteText.size();
    // Row 0 is never touched, and the bound keeps too large a count inside the table: 10 records
    // against a `rowCount()` of 8 stops at row 7.
    const int last = std::min(records, table.rowCount() - 1);
    int adjusted = 0;
    table.beginBulk();
    for (int row = 1; row <= last; ++row) {
        RowEdit e;
        if (a.band && table.cellUtf8(row, colband) == bandCurrent)
            e.set(colband, a.bandNew);
        if (a.mygrid)
            e.set(colmygrid, a.mygridText);
        if (a.iota)
            e.set(coliota, a.iotaText);
        // Both cells change together, so the old submode does not stay beside the new mode.
        if (a.mode && table.cellUtf8(row, colmode) == modeCurrent) {
            e.set(colmode, a.modeNew);
            e.set(colsubmode, a.submode);
        }
        if (a.power && table.cellUtf8(row, colpower) == powerCurrent)
            e.set(colpower, a.powerNew);
        if (a.call)
            e.set(colmycall, a.callText);
        if (a.satellite || a.park) {
            // A working copy, so the park test below sees what the satellite step left. With
            // "so-50" given, "SO-50 tnx" yields satellite "SO-50" and comment " tnx".
            QString comment = table.cell(row, colcomments);
            // The satellite's name keeps the comment's own letters; the rest
            // stays the comment as it was, leading blank and all.
            if (a.satellite && comment.left(satLength).toUpper() == satellite) {
                e.set(colsatname, comment.left(satLength));
                comment = comment.mid(satLength);
                e.set(colcomments, comment);
            }
            if (a.park && comment.startsWith(u"WWFF")) {
                e.set(colsig, comment.left(5));
                e.set(colsiginfo, comment.mid(5));
                e.set(colcomments, std::string());
            }
        }
        if (!e.touched)
            continue;
        LogTable::RowCells cells = table.rowCells(row);
        for (int col = 0; col < LogTable::kColumns; ++col)
            if (e.cells[std::size_t(col)])
                cells[std::size_t(col)] = *e.cells[std::size_t(col)];
        table.setRow(row, cells);
        // Counts written rows, even where the new text equals the old: ticking only `mygrid` over
        // 120 records gives 120.
        ++adjusted;
    }
    table.endBulk();
    return adjusted;
}

} // namespace dataelements

int DataElementAdjuster::run(const DataAdjustment &a)
{
    if (!a.any()) {
        m_dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("No options checked"), false,
                             colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
        return -1;
    }
    const QColor window = colours::toQColor(colours::kWindowBackground);
    if (!m_dialogs.userdialog(QStringLiteral(TAV_CAPTION), QStringLiteral("Are you sure?"), false, window))
        return -1;
    int adjusted = 0;
    if (m_target.table) {
        busy(true);
        adjusted = dataelements::adjust(*m_target.table, m_target.records ? m_target.records() : 0, a);
        busy(false);
        // A run that touched no row, such as one for a band the table does not hold, must not mark
        // the table as changed.
        if (adjusted > 0 && m_target.changed)
            m_target.changed();
    }
    m_dialogs.userdialog(QStringLiteral(TAV_CAPTION), QString::number(adjusted) + QStringLiteral(" Records adjusted"),
                         false, window);
    return adjusted;
}
