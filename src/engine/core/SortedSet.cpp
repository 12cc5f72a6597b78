/*
 * Keeps the texts in order of arrival in m_items and finds them through a hash table of slots that
 * refer to them by index. Lookups and inserts share keyOf() and findSlot(), which probe linearly
 * from the slot the hash names. Inserting only marks the display list as stale; sorted() rebuilds
 * it on the next request.
 */
#include "SortedSet.h"
#include <algorithm>
#include <cstring>

// The first eight bytes go into head, lowest byte first: "FN31" gives 0x31334E46. Longer texts are
// mixed in by words of eight, the last one padded with zeros. The low byte of check is the length,
// capped at 255, and the rest comes from the hash.
SortedSet::Key SortedSet::keyOf(std::string_view s)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    const char *p = s.data();
    std::size_t n = s.size();
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 8); ++i)
        head |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    h = (h ^ head) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    for (std::size_t i = 8; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x94D049BB133111EBull;
        h ^= h >> 29;
    }
    if (n > 8 && n % 8 != 0) {
        std::uint64_t w = 0;
        for (std::size_t i = n - n % 8; i < n; ++i)
            w |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * (i % 8));
        h = (h ^ w) * 0x94D049BB133111EBull;
    }
    h *= 0xBF58476D1CE4E5B9ull;
    const auto hash = std::uint32_t(h >> 32);
    return {head, (hash & 0xFFFFFF00u) | std::uint32_t(std::min<std::size_t>(n, 255)), hash};
}

// Returns the slot of the text or the free slot where it belongs. The table must not be empty or
// full, or the loop finds no end. Up to eight bytes, head and length settle equality; longer texts
// are compared whole.
std::size_t SortedSet::findSlot(std::string_view text, const Key &key) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.item == 0)
            return i;
        if (slot.check == key.check && slot.head == key.head &&
            (text.size() <= 8 || m_items[slot.item - 1] == text))
            return i;
    }
}

void SortedSet::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    // Sizes are 64 and its doublings, since masking with size - 1 needs a power of two.
    m_slots.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.item == 0)
            continue;
        // Hashed anew, as a slot does not keep the low hash bits that choose its place.
        std::size_t i = keyOf(m_items[slot.item - 1]).hash & mask;
        while (m_slots[i].item != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void SortedSet::prefetch(std::string_view text) const
{
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[keyOf(text).hash & (m_slots.size() - 1)]);
}

bool SortedSet::contains(std::string_view text) const
{
    if (m_slots.empty())
        return false;
    return m_slots[findSlot(text, keyOf(text))].item != 0;
}

bool SortedSet::insert(std::string_view text)
{
    // At most half full, so a search soon meets a free slot.
    if ((m_items.size() + 1) * 2 > m_slots.size())
        grow();
    const Key key = keyOf(text);
    const std::size_t i = findSlot(text, key);
    if (m_slots[i].item != 0)
        return false;
    m_items.emplace_back(text);
    // The size after the append is the index plus one, which keeps 0 free to mean an empty slot.
    m_slots[i] = {key.head, key.check, std::uint32_t(m_items.size())};
    m_dirty = true;
    return true;
}

void SortedSet::clear()
{
    m_items.clear();
    m_slots.clear();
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
        // Texts equal but for letter case keep one order whatever came first.
        std::sort(m_sorted.begin(), m_sorted.end(), [](const QString &a, const QString &b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        m_dirty = false;
    }
    return m_sorted;
}
