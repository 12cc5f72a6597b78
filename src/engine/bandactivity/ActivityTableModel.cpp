/*
 * Keeps rows of text cells and announces each change to the views attached to it. Age is held as a
 * tick count, so every insert or touch stamps the row with the current tick, and the Min and Sec
 * cells are computed when read. Beside the row vector, a linked list orders the rows by last
 * touch, which lets expiry stop at the first row young enough. Rows live on the heap, so those
 * links survive when the vector moves its slots.
 */
#include "ActivityTableModel.h"
#include "core/CodeUnitOrder.h"

#include <algorithm>

ActivityTableModel::ActivityTableModel(QStringList titles, QObject *parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles))
{
}

int ActivityTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ActivityTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant ActivityTableModel::data(const QModelIndex &index, int role) const
{
    // Views may still ask for an index that has just gone, so row and column are checked here and
    // the answer is an empty value.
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

QString ActivityTableModel::cell(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= m_titles.size())
        return {};
    // An age column not set is -1, which the range check above has already ruled out for column.
    // An age of 125 ticks reads as Min 2 and Sec 5.
    if (column == m_minColumn)
        return QString::number(ageSeconds(row) / 60);
    if (column == m_secColumn)
        return QString::number(ageSeconds(row) % 60);
    return m_rows[std::size_t(row)]->cells[column];
}

QStringList ActivityTableModel::row(int row) const
{
    QStringList cells;
    for (int c = 0; c < m_titles.size(); ++c)
        cells << cell(row, c);
    return cells;
}

// Call this before adding rows: noteTouch lists nothing while there is no Min column, so earlier
// rows would not expire until touched.
void ActivityTableModel::setAgeColumns(int minColumn, int secColumn)
{
    m_minColumn = minColumn;
    m_secColumn = secColumn;
}

void ActivityTableModel::touch(int row)
{
    if (row < 0 || row >= rows())
        return;
    Row &touched = *m_rows[std::size_t(row)];
    touched.touched = m_now;
    noteTouch(touched);
    if (m_minColumn >= 0)
        emit dataChanged(index(row, 0), index(row, int(m_titles.size()) - 1));
}

void ActivityTableModel::tick()
{
    ++m_now;
    if (m_minColumn >= 0 && !m_rows.empty()) {
        // Two signals keep the repaint to the two age columns and leave the cells between them
        // alone.
        emit dataChanged(index(0, m_minColumn), index(rows() - 1, m_minColumn));
        emit dataChanged(index(0, m_secColumn), index(rows() - 1, m_secColumn));
    }
}

qint64 ActivityTableModel::ageSeconds(int row) const
{
    return row < 0 || row >= rows() ? 0 : m_now - m_rows[std::size_t(row)]->touched;
}

void ActivityTableModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rows() || column < 0 || column >= m_titles.size())
        return;
    // Age cells are computed from the last touch, so a text written here would not be seen.
    if (column == m_minColumn || column == m_secColumn)
        return;
    Slot &slot = m_rows[std::size_t(row)];
    QString &target = slot->cells[column];
    if (target == text)
        return;
    target = text;
    // The slot's copy of the leading code units must follow the key, or findSorted would compare a
    // stale value. The row is not moved to a new sorted place.
    if (column == 0)
        slot.lead = leadingCodeUnits(text);
    emit dataChanged(index(row, column), index(row, column));
}

int ActivityTableModel::appendRow(QStringList cells, quint64 tag)
{
    insertRowAt(rows(), std::move(cells), tag);
    return rows() - 1;
}

quint64 ActivityTableModel::tag(int row) const
{
    return row >= 0 && row < rows() ? m_rows[std::size_t(row)]->tag : 0;
}

void ActivityTableModel::insertRowAt(int row, QStringList cells, quint64 tag)
{
    row = std::clamp(row, 0, rows());
    // Makes every row exactly as wide as the titles, which lets cell() index without checking the
    // row's own length.
    cells.resize(m_titles.size());
    beginInsertRows({}, row, row);
    const quint64 lead = leadingCodeUnits(cells.constFirst());
    const auto added =
        m_rows.insert(m_rows.begin() + row, Slot{lead, std::make_unique<Row>(Row{std::move(cells), m_now, tag})});
    noteTouch(**added);
    endInsertRows();
}

void ActivityTableModel::removeRowAt(int row)
{
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows({}, row, row);
    // Must come before the erase, which frees the row: its neighbours in the touch list would
    // otherwise point at freed memory.
    unlist(*m_rows[std::size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ActivityTableModel::removeFirstRows(int count)
{
    count = std::min(count, rows());
    if (count <= 0)
        return;
    beginRemoveRows({}, 0, count - 1);
    for (int r = 0; r < count; ++r)
        unlist(*m_rows[std::size_t(r)]);
    // The range form of erase only advances the start when it begins at the first row, which keeps
    // trimming cheap.
    m_rows.erase(m_rows.begin(), m_rows.begin() + count);
    endRemoveRows();
}

void ActivityTableModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    m_oldest = m_newest = nullptr;
    m_listed = 0;
    endResetModel();
}

int ActivityTableModel::find(int column, const QString &text, int from) const
{
    for (int r = std::max(0, from); r < rows(); ++r)
        if (cell(r, column) == text)
            return r;
    return -1;
}

int ActivityTableModel::findSorted(const QString &key, int *insertAt) const
{
    const quint64 lead = leadingCodeUnits(key);
    // The stored code units settle most comparisons; the full key is read only when they are
    // equal. With equal keys the first row is found.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key, [lead](const Slot &slot, const QString &k) {
        return slot.lead != lead ? slot.lead < lead : lessByCodeUnits(slot->cells.constFirst(), k);
    });
    const int at = int(it - m_rows.begin());
    if (insertAt)
        *insertAt = at;
    return it != m_rows.end() && it->lead == lead && (*it)->cells.constFirst() == key ? at : -1;
}


void ActivityTableModel::removeOlderThan(qint64 seconds)
{
    // Strictly greater: with seconds at 60, a row aged 60 stays and one aged 61 goes. Each removal
    // moves m_oldest on to the next row, which ends the loop.
    while (m_oldest && m_now - m_oldest->touched > seconds) {
        const Row *oldest = m_oldest;
        int row = findSorted(oldest->cells.constFirst());
        if (row < 0 || m_rows[std::size_t(row)].get() != oldest) {
            // Its key cell was edited since: look for the row itself.
            const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                         [oldest](const Slot &r) { return r.get() == oldest; });
            row = int(it - m_rows.begin());
        }
        removeRowAt(row);
    }
}

void ActivityTableModel::noteTouch(Row &row)
{
    if (m_minColumn < 0)
        return;
    // Unlinking first makes a repeated touch move the row to the end instead of listing it twice.
    unlist(row);
    row.older = m_newest;
    row.newer = nullptr;
    (m_newest ? m_newest->newer : m_oldest) = &row;
    m_newest = &row;
    row.listed = true;
    ++m_listed;
}

void ActivityTableModel::unlist(Row &row)
{
    // Rows of a table without age columns were not linked, so there is nothing to undo for them.
    if (!row.listed)
        return;
    (row.older ? row.older->newer : m_oldest) = row.newer;
    (row.newer ? row.newer->older : m_newest) = row.older;
    row.older = row.newer = nullptr;
    row.listed = false;
    --m_listed;
}
