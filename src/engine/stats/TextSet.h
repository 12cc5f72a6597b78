#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Distinct short texts numbered in order of first appearance, kept in one
// buffer with an open-addressed index: a million distinct calls cost a few
// bytes each beyond their text, and a look-up is a hash and a probe or two.
class TextSet
{
public:
    // The number of `text`, given the next one when it is new (`added` says so).
    int insert(std::string_view text, bool &added);
    // The number of `text`; -1 when it is not in the set.
    int find(std::string_view text) const;
    std::string_view at(int i) const
    {
        const std::uint32_t b = m_starts[std::size_t(i)];
        return std::string_view(m_text).substr(b, m_starts[std::size_t(i) + 1] - b);
    }
    int size() const { return int(m_starts.size()) - 1; }
    void clear();
    std::size_t memoryBytes() const
    {
        return m_text.capacity() + m_starts.capacity() * sizeof(std::uint32_t)
               + m_slots.capacity() * sizeof(std::uint64_t);
    }

private:
    std::size_t slotOf(std::string_view text, std::size_t hash) const;
    void regrow();

    std::string m_text;
    std::vector<std::uint32_t> m_starts{0}; // text i is [m_starts[i], m_starts[i + 1])
    // Number + 1 of the text there in the low half, 0 when empty; the high
    // half holds bits of the text's hash, so a probe that passes other texts
    // rarely has to read them.
    std::vector<std::uint64_t> m_slots;
};
