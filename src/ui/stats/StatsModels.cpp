#include "StatsModels.h"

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
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::BackgroundRole});
}

int StatsTableModel::rowCount(const QModelIndex &parent) const
{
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
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole: return m_table.cell(row, index.column());
    case Qt::TextAlignmentRole: return row == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (row == 0)
            return QColor(Qt::lightGray);
        if (row == m_table.highRow)
            return m_high;
        if (row % 2 == 0)
            return m_even;
        return {};
    case Qt::ForegroundRole:
        return row == 0 || row == m_table.highRow || row % 2 == 0 ? QVariant(QColor(Qt::black)) : QVariant();
    default: return {};
    }
}

void CallListModel::setCalls(std::shared_ptr<const stats::CallList> calls)
{
    beginResetModel();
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
