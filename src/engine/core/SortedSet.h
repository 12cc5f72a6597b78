#pragma once
#include <QStringList>
#include <string>
#include <string_view>
#include <unordered_set>

// A set of short texts (grids, prefixes) with quick membership tests while a
// log loads and a sorted list for display, built when asked for.
class SortedSet
{
public:
    // True when the text was new.
    bool insert(std::string_view text);
    bool contains(std::string_view text) const { return m_items.find(text) != m_items.end(); }
    int size() const { return int(m_items.size()); }
    void clear();
    const QStringList &sorted() const;

private:
    // Looked up by view, so a lookup builds no string.
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> m_items;
    mutable QStringList m_sorted;
    mutable bool m_dirty = false;
};
