/*
 * Walks the activity table for the window's commands, from the top for the oldest row and from the
 * bottom for the newest. An empty search text gives -1 at once; otherwise it would match empty
 * cells or every row.
 */
#include "ActivityRowSearch.h"
#include "BandActivity.h"

#include <cstdlib>

namespace rowsearch {

int firstFrom(const ActivityTableModel &activity, const QString &call)
{
    return call.isEmpty() ? -1 : activity.find(actcols::from, call);
}

int lastWithGrid(const ActivityTableModel &activity, const QString &grid)
{
    if (grid.isEmpty())
        return -1;
    // Four characters are compared on both sides, so "FN31pr" finds a row with "FN31".
    for (int r = activity.rows() - 1; r >= 0; --r)
        if (activity.cell(r, actcols::grid).left(4) == grid.left(4))
            return r;
    return -1;
}

int firstGridStarting(const ActivityTableModel &activity, const QString &grid)
{
    if (grid.isEmpty())
        return -1;
    for (int r = 0; r < activity.rows(); ++r)
        if (activity.cell(r, actcols::grid).startsWith(grid))
            return r;
    return -1;
}

int firstMessageContaining(const ActivityTableModel &activity, const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (int r = 0; r < activity.rows(); ++r)
        if (activity.cell(r, actcols::message).contains(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

QList<int> onFrequency(const ActivityTableModel &activity, int offset, int tolerance)
{
    QList<int> rows;
    for (int r = 0; r < activity.rows(); ++r) {
        bool ok = false;
        // A cell that holds no number, such as the one in a separator row, is skipped instead of
        // counting as 0.
        const int df = activity.cell(r, actcols::freq).trimmed().toInt(&ok);
        if (ok && std::abs(df - offset) <= tolerance)
            rows << r;
    }
    return rows;
}

} // namespace rowsearch
