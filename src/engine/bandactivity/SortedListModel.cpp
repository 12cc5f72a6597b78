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

SortedListModel::SortedListModel(QObject *parent) : QAbstractListModel(parent) {}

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
    const auto it = lowerBound(m_items, text);
    return it != m_items.cend() && *it == text ? int(it - m_items.cbegin()) : -1;
}

bool SortedListModel::insert(const QString &text)
{
    if (text.isEmpty() || count() >= kMaxItems)
        return false;
    const auto it = lowerBound(m_items, text);
    if (it != m_items.cend() && *it == text)
        return false;
    const int row = int(it - m_items.cbegin());
    beginInsertRows({}, row, row);
    m_items.insert(row, text);
    endInsertRows();
    return true;
}

bool SortedListModel::remove(const QString &text)
{
    const int row = indexOf(text);
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
    if (m_selected == text)
        select(QString());
    return true;
}

void SortedListModel::clear()
{
    if (!m_items.isEmpty()) {
        beginResetModel();
        m_items.clear();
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
