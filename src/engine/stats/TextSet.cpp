/*
 * Numbers distinct texts through a linear-probing hash table whose slots refer to texts in one
 * shared buffer. Both insert and find go through slotOf, whose loop needs an empty slot to end on:
 * insert keeps the table at most half full, and find returns early while there is no table.
 */
#include "TextSet.h"

#include <functional>

namespace {
std::size_t hashOf(std::string_view text)
{
    return std::hash<std::string_view>{}(text);
}
} // namespace

void TextSet::clear()
{
    m_text.clear();
    m_starts.assign(1, 0);
    m_slots.clear();
}

std::size_t TextSet::slotOf(std::string_view text, std::size_t hash) const
{
    // Sizes are powers of two (64, then doubled), so the mask acts as a modulo.
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t tag = std::uint64_t(hash >> 32) << 32;
    std::size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
        const std::uint64_t slot = m_slots[i];
        if (slot == 0 || ((slot & ~0xFFFFFFFFull) == tag && at(int(std::uint32_t(slot)) - 1) == text))
            return i;
    }
}

void TextSet::regrow()
{
    const std::size_t n = m_slots.empty() ? 64 : m_slots.size() * 2;
    m_slots.assign(n, 0);
    for (int i = 0; i < size(); ++i) {
        const std::size_t hash = hashOf(at(i));
        m_slots[slotOf(at(i), hash)] = (std::uint64_t(hash >> 32) << 32) | std::uint32_t(i + 1);
    }
}

int TextSet::find(std::string_view text) const
{
    if (m_slots.empty())
        return -1;
    return int(std::uint32_t(m_slots[slotOf(text, hashOf(text))])) - 1;
}

int TextSet::insert(std::string_view text, bool &added)
{
    // Must come before slotOf, since growing moves the slots. With 64 slots and 32 texts, 66 > 64
    // doubles the table.
    if ((std::size_t(size()) + 1) * 2 > m_slots.size())
        regrow();
    const std::size_t hash = hashOf(text);
    const std::size_t slot = slotOf(text, hash);
    if (m_slots[slot] != 0) {
        added = false;
        return int(std::uint32_t(m_slots[slot])) - 1;
    }
    added = true;
    m_text.append(text);
    m_starts.push_back(std::uint32_t(m_text.size()));
    // size() already counts the new text here, so it is the number plus one.
    m_slots[slot] = (std::uint64_t(hash >> 32) << 32) | std::uint32_t(size());
    return size() - 1;
}
