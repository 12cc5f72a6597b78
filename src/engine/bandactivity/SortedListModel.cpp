#include "SortedListModel.h"
#include "core/CodeUnitOrder.h"

#include <algorithm>

namespace {
// A lambda rather than the function's address, so the compare is inlined.
QStringList::const_iterator lowerBound(const QStringList &items, const QString &text)
{
    return std::lower_bound(items.cbegin(), items.cend(), text,
                            [](const QString &a, const QString &b) { return lessByCodeUnits(a, b); });
}
} // namespace

SortedListModel::SortedListModel(QObject *parent) : QAbstractListModel(parent)
{
    m_items.reserve(kMaxItems);
    m_present.reserve(kMaxItems);
}

int SortedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SortedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_items[index.row()];
    return {};
}

int SortedListModel::indexOf(const QString &text) const
{
    if (!contains(text))
        return -1;
    const auto it = lowerBound(m_items, text);
    return it != m_items.cend() && *it == text ? int(it - m_items.cbegin()) : -1;
}

bool SortedListModel::insert(const QString &text)
{
    if (text.isEmpty() || count() >= kMaxItems || contains(text))
        return false;
    const auto it = lowerBound(m_items, text);
    const int row = int(it - m_items.cbegin());
    beginInsertRows({}, row, row);
    insertAt(row, text);
    m_present.insert(text);
    endInsertRows();
    return true;
}

bool SortedListModel::remove(const QString &text)
{
    const int row = indexOf(text);
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_present.remove(text);
    removeAt(row);
    endRemoveRows();
    if (m_selected == text)
        select(QString());
    return true;
}

// A QList changed at its front moves its start instead of its items, and
// when that room runs out it reallocates, ignoring what was reserved. The
// front row is therefore changed through the second: items move, memory stays.
void SortedListModel::insertAt(int row, const QString &text)
{
    if (row > 0 || m_items.isEmpty()) {
        m_items.insert(row, text);
        return;
    }
    m_items.insert(1, text);
    m_items.swapItemsAt(0, 1);
}

void SortedListModel::removeAt(int row)
{
    if (row == 0 && m_items.size() > 1) {
        m_items.swapItemsAt(0, 1);
        row = 1;
    }
    m_items.removeAt(row);
}

void SortedListModel::clear()
{
    if (!m_items.isEmpty()) {
        beginResetModel();
        m_items.clear();
        // Emptied but kept at full size: growing it again would rehash
        // inside a decode.
        m_present.clear();
        m_present.reserve(kMaxItems);
        endResetModel();
    }
    select(QString());
}

void SortedListModel::select(const QString &text)
{
    if (!text.isEmpty() && !contains(text))
        return;
    if (m_selected == text)
        return;
    m_selected = text;
    emit selectedChanged(text);
}
