#pragma once
#include <QList>
#include <QString>

class ActivityTableModel;

// Finding band activity rows for the window's commands. Every search returns
// -1 when nothing matches.
namespace rowsearch {
// The oldest row still in the table from the call.
int firstFrom(const ActivityTableModel &activity, const QString &call);
// The newest row with the grid.
int lastWithGrid(const ActivityTableModel &activity, const QString &grid);
// The oldest row whose grid begins with the text.
int firstGridStarting(const ActivityTableModel &activity, const QString &grid);
// The first row whose message contains the text (any case).
int firstMessageContaining(const ActivityTableModel &activity, const QString &text);
// Rows whose audio offset lies within `tolerance` Hz of `offset`.
QList<int> onFrequency(const ActivityTableModel &activity, int offset, int tolerance);
} // namespace rowsearch
