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
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i] != 0 && at(int(m_slots[i] - 1)) != text)
        i = (i + 1) & mask;
    return i;
}

void TextSet::regrow()
{
    const std::size_t n = m_slots.empty() ? 64 : m_slots.size() * 2;
    m_slots.assign(n, 0);
    for (int i = 0; i < size(); ++i)
        m_slots[slotOf(at(i), hashOf(at(i)))] = std::uint32_t(i + 1);
}

int TextSet::find(std::string_view text) const
{
    if (m_slots.empty())
        return -1;
    return int(m_slots[slotOf(text, hashOf(text))]) - 1;
}

int TextSet::insert(std::string_view text, bool &added)
{
    if ((std::size_t(size()) + 1) * 2 > m_slots.size())
        regrow();
    const std::size_t slot = slotOf(text, hashOf(text));
    if (m_slots[slot] != 0) {
        added = false;
        return int(m_slots[slot] - 1);
    }
    added = true;
    m_text.append(text);
    m_starts.push_back(std::uint32_t(m_text.size()));
    m_slots[slot] = std::uint32_t(size());
    return size() - 1;
}
