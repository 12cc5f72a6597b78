/*
 * Shows a log table to Qt views by turning the table's change signals into the matching model
 * calls, with row numbers shifted by one for the title row. The model keeps its own row count,
 * m_rows, which changes between the begin and end call of each pair, so views never see a count
 * that differs from what was announced. Edits go the other way: setData writes to the table, and
 * the table's rowsChanged signal brings the refresh back through onChanged.
 */
#include "LogTableModel.h"
#include "LogTable.h"

LogTableModel::LogTableModel(LogTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(table.rowCount() - 1)
{
    // Table rows are model rows + 1; the title row is the header.
    connect(&m_table, &LogTable::aboutToReset, this, [this] {
        beginResetModel();
        m_rows = 0;
    });
    connect(&m_table, &LogTable::reset, this, [this] {
        // The new count must be in place before endResetModel, as views ask for it at once.
        m_rows = m_table.rowCount() - 1;
        endResetModel();
    });
    connect(&m_table, &LogTable::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows({}, first - 1, last - 1); });
    connect(&m_table, &LogTable::rowsAppended, this, [this] {
        m_rows = m_table.rowCount() - 1;
        endInsertRows();
    });
    connect(&m_table, &LogTable::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first - 1, last - 1); });
    connect(&m_table, &LogTable::rowsRemoved, this, [this] {
        m_rows = m_table.rowCount() - 1;
        endRemoveRows();
    });
    connect(&m_table, &LogTable::rowsChanged, this, &LogTableModel::onChanged);
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : m_rows;
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LogTable::kColumns;
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    // Checked against the announced count, not the table's, so during a reset no cell is read.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_table.cell(tableRow(index), index.column());
    if (m_decorator)
        return m_decorator(tableRow(index), index.column(), role);
    return {};
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_table.cell(0, section);
    // Model row 0 is labelled 1, which is also its table row number.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags LogTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool LogTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_editable || role != Qt::EditRole || !index.isValid() || index.row() >= m_rows)
        return false;
    const int row = tableRow(index);
    const QString text = value.toString();
    // Unchanged text counts as accepted, but the table is not written and cellEdited is not
    // emitted.
    if (text == m_table.cell(row, index.column()))
        return true;
    // Outside a bulk this already emits dataChanged through onChanged, so views are refreshed
    // before cellEdited goes out.
    m_table.setCell(row, index.column(), text);
    emit cellEdited(row, index.column());
    return true;
}

void LogTableModel::onChanged(int first, int last)
{
    // Table row 0 is the header and has no model row. A change of rows 0 to 3 becomes a header
    // change plus model rows 0 to 2.
    if (first == 0) {
        emit headerDataChanged(Qt::Horizontal, 0, LogTable::kColumns - 1);
        if (last == 0)
            return;
        first = 1;
    }
    emit dataChanged(index(first - 1, 0), index(last - 1, LogTable::kColumns - 1));
}
