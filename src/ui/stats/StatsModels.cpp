/*
 * Adapts the results of a count to Qt's views. Each model keeps the last result it was handed and
 * answers the view from it; a new result replaces the old one inside a model reset. The two table
 * models take their text from the result's own cell() and their look from one shared function, so
 * both grids are coloured by the same rules.
 */
#include "StatsModels.h"

namespace {
// What every statistics table shows besides its text: the titles silver and
// centred, even rows (and the high-count row, 0 for none) in their colours.
QVariant cellLook(int row, int role, int highRow, const QColor &even, const QColor &high)
{
    switch (role) {
    case Qt::TextAlignmentRole: return row == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The order of the tests decides: titles come first, so a high row of 0 colours nothing,
        // and the high row comes before the even test, so a high count in row 4 gets its own
        // colour.
        if (row == 0)
            return QColor(Qt::lightGray);
        if (row == highRow)
            return high;
        if (row % 2 == 0)
            return even;
        return {};
    case Qt::ForegroundRole:
        // Coloured rows get black text whatever the desktop's palette; plain rows leave both
        // colours to the view.
        return row == 0 || row == highRow || row % 2 == 0 ? QVariant(QColor(Qt::black)) : QVariant();
    default: return {};
    }
}
} // namespace

void StatsTableModel::setTable(const stats::CountTable &table)
{
    beginResetModel();
    m_table = table;
    endResetModel();
}

void StatsTableModel::setColours(const QColor &evenRow, const QColor &highCount)
{
    m_even = evenRow;
    m_high = highCount;
    // An empty table has no last row to name, so nothing is announced. Column 1 is the last of the
    // two.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::BackgroundRole});
}

int StatsTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows, a cell has no children.
    return parent.isValid() ? 0 : m_table.shownRows();
}

int StatsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant StatsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_table.cell(index.row(), index.column());
    return cellLook(index.row(), role, m_table.highRow, m_even, m_high);
}

void DxccTableModel::setTable(const stats::DxccTable &table)
{
    beginResetModel();
    m_table = table;
    endResetModel();
}

void DxccTableModel::setColours(const QColor &evenRow)
{
    m_even = evenRow;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int DxccTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.shownRows();
}

int DxccTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : stats::DxccTable::kColumns;
}

QVariant DxccTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_table.cell(index.row(), index.column());
    // No high-count row: the totals are not a count of one value.
    return cellLook(index.row(), role, 0, m_even, QColor());
}

void CallListModel::setCalls(std::shared_ptr<const stats::CallList> calls)
{
    beginResetModel();
    // Shares the list with the count's result instead of copying it. A null pointer is allowed and
    // shows as an empty list.
    m_calls = std::move(calls);
    endResetModel();
}

int CallListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_calls ? 0 : m_calls->size();
}

QVariant CallListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_calls || role != Qt::DisplayRole)
        return {};
    return m_calls->at(index.row());
}
