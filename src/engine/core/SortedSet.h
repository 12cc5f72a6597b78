#pragma once
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A set of short texts (grids, prefixes) with quick membership tests while a
// log loads and a sorted list for display, built when asked for.
class SortedSet
{
public:
    // True when the text was new.
    bool insert(std::string_view text);
    bool contains(std::string_view text) const;
    // Starts fetching the index slot of `text` into the cache, for a lookup
    // that follows after other work.
    void prefetch(std::string_view text) const;
    int size() const { return int(m_items.size()); }
    void clear();
    const QStringList &sorted() const;

private:
    // A load asks once or twice per record while its rows stream through the
    // caches: the index is a small open-addressed table whose slots hold a
    // text of up to eight bytes whole (grids, most prefixes), so most
    // lookups touch one slot and nothing else.
    struct Slot
    {
        std::uint64_t head = 0;  // the text's first eight bytes, zero after its end
        std::uint32_t check = 0; // hash bits and the length
        std::uint32_t item = 0;  // index in m_items + 1; 0: free
    };
    struct Key
    {
        std::uint64_t head;
        std::uint32_t check;
        std::uint32_t hash;
    };
    static Key keyOf(std::string_view text);
    std::size_t findSlot(std::string_view text, const Key &key) const;
    void grow();

    std::vector<std::string> m_items;
    std::vector<Slot> m_slots;
    mutable QStringList m_sorted;
    mutable bool m_dirty = false;
};
