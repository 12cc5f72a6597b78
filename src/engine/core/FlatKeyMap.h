#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// A hash map from non-zero 64-bit keys to small values, in one open-addressed
// array: a look-up is a probe or two in memory that sits together, where a
// node-based map chases a pointer per key. Keys are never erased (a value
// that has become empty stays behind), which a map of prefixes or grids can
// afford: their number is bounded by the texts a log ever held.
template<typename Value> class FlatKeyMap
{
public:
    void clear()
    {
        m_slots.assign(kInitialSlots, Slot{});
        m_used = 0;
    }
    void reserve(std::size_t keys)
    {
        if (m_slots.size() < keys * 2)
            regrow(keys * 2);
    }
    // The value of `key`, a default one added when the key is new.
    Value &operator[](std::uint64_t key)
    {
        if (m_slots.empty() || (m_used + 1) * 2 > m_slots.size())
            regrow(m_slots.size() * 2);
        Slot &slot = m_slots[probe(key)];
        if (slot.key == 0) {
            slot.key = key;
            ++m_used;
        }
        return slot.value;
    }
    const Value *find(std::uint64_t key) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot &slot = m_slots[probe(key)];
        return slot.key == 0 ? nullptr : &slot.value;
    }
    Value *find(std::uint64_t key) { return const_cast<Value *>(static_cast<const FlatKeyMap *>(this)->find(key)); }
    std::size_t size() const { return m_used; }
    std::size_t memoryBytes() const { return m_slots.capacity() * sizeof(Slot); }

private:
    static constexpr std::size_t kInitialSlots = 64;
    struct Slot
    {
        std::uint64_t key = 0;
        Value value{};
    };
    // The slot holding `key`, or the empty one where it would go.
    std::size_t probe(std::uint64_t key) const
    {
        const std::size_t mask = m_slots.size() - 1;
        // Folds every byte of the key into the bits that pick the slot.
        std::size_t i = std::size_t(((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (m_slots[i].key != 0 && m_slots[i].key != key)
            i = (i + 1) & mask;
        return i;
    }
    void regrow(std::size_t atLeast)
    {
        std::size_t n = kInitialSlots;
        while (n < atLeast)
            n *= 2;
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(n, Slot{});
        for (Slot &s : old)
            if (s.key != 0)
                m_slots[probe(s.key)] = std::move(s);
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};
