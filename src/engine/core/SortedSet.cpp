#include "SortedSet.h"
#include <algorithm>

bool SortedSet::insert(std::string_view text)
{
    if (m_items.find(text) != m_items.end())
        return false;
    const bool added = m_items.emplace(text).second;
    m_dirty = m_dirty || added;
    return added;
}

void SortedSet::clear()
{
    m_items.clear();
    m_sorted.clear();
    m_dirty = false;
}

const QStringList &SortedSet::sorted() const
{
    if (m_dirty) {
        m_sorted.clear();
        m_sorted.reserve(qsizetype(m_items.size()));
        for (const std::string &s : m_items)
            m_sorted << QString::fromStdString(s);
        std::sort(m_sorted.begin(), m_sorted.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        m_dirty = false;
    }
    return m_sorted;
}
