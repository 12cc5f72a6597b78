/*
 * Holds rows of text cells and tells attached Qt views about each change. Insertion brings a row
 * to the title count, so a column checked against the titles can be indexed in whichever row is
 * meant. findSorted() supplies the position that insertRowAt() needs to keep a table ordered by
 * column 0. Nothing here sorts, so a caller wanting that order must use the two together.
 */
#include "ActivityTableModel.h"

#include <algorithm>

ActivityTableModel::ActivityTableModel(QStringList titles, QObject *parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles))
{
}

int ActivityTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent asks for rows below a cell, and there are none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ActivityTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant ActivityTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || index.column() >= m_titles.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell(index.row(), index.column());
    return {};
}

QVariant ActivityTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_titles.size() ? QVariant(m_titles[section]) : QVariant();
    return section + 1;
}

const QString &ActivityTableModel::cell(int row, int column) const
{
    static const QString empty;
    if (row < 0 || row >= rows() || column < 0 || column >= m_titles.size())
        return empty;
    return m_rows[std::size_t(row)][column];
}

void ActivityTableModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rows() || column < 0 || column >= m_titles.size())
        return;
    QString &target = m_rows[std::size_t(row)][column];
    // Unchanged text sends no signal, which spares the views an update.
    if (target == text)
        return;
    target = text;
    emit dataChanged(index(row, column), index(row, column));
}

int ActivityTableModel::appendRow(QStringList cells)
{
    insertRowAt(rows(), std::move(cells));
    return rows() - 1;
}

void ActivityTableModel::insertRowAt(int row, QStringList cells)
{
    // Clamped first because beginInsertRows() must announce the row really used: in a table of 4
    // rows, -1 becomes 0 and 9 becomes 4, an append.
    row = std::clamp(row, 0, rows());
    cells.resize(m_titles.size());
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, std::move(cells));
    endInsertRows();
}

void ActivityTableModel::removeRowAt(int row)
{
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ActivityTableModel::removeFirstRows(int count)
{
    count = std::min(count, rows());
    if (count <= 0)
        return;
    // The last row is inclusive: with 5 rows, a count of 8 is cut to 5 and rows 0 to 4 go.
    beginRemoveRows({}, 0, count - 1);
    m_rows.erase(m_rows.begin(), m_rows.begin() + count);
    endRemoveRows();
}

void ActivityTableModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ActivityTableModel::find(int column, const QString &text, int from) const
{
    // A negative start searches from the top. The column is not checked, so it must be one that
    // has a title.
    for (int r = std::max(0, from); r < rows(); ++r)
        if (m_rows[std::size_t(r)][column] == text)
            return r;
    return -1;
}

int ActivityTableModel::findSorted(const QString &key, int *insertAt) const
{
    // A binary search, valid only while column 0 ascends. With rows A, C, E, the key D sets
    // insertAt to 2 and returns -1, while C gives 1 for both.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                                     [](const QStringList &row, const QString &k) { return row[0] < k; });
    const int at = int(it - m_rows.begin());
    if (insertAt)
        *insertAt = at;
    return it != m_rows.end() && (*it)[0] == key ? at : -1;
}

void ActivityTableModel::columnsTouched(int first, int last)
{
    // One signal covers the whole block of columns. An empty table has no last row to name in it.
    if (!m_rows.empty())
        emit dataChanged(index(0, first), index(rows() - 1, last));
}
