#pragma once
#include <cstddef>
#include <vector>

// Room for the row texts of a load, handed out from large slabs: a million
// rows cost a few hundred slab allocations instead of a million small ones,
// and the slabs ask for huge pages, so filling them touches far fewer pages.
// What is handed out is given back only all at once (clear).
class RowArena
{
public:
    RowArena() = default;
    RowArena(const RowArena &) = delete;
    RowArena &operator=(const RowArena &) = delete;
    ~RowArena() { clear(); }

    // `bytes` bytes aligned for a 32-bit length; never null.
    char *allocate(std::size_t bytes);
    void clear();
    // Bytes of every slab, used or not.
    std::size_t bytes() const { return m_bytes; }

private:
    static constexpr std::size_t kSlabBytes = std::size_t(2) << 20;
    std::vector<char *> m_slabs;
    char *m_next = nullptr;
    char *m_end = nullptr;
    std::size_t m_bytes = 0;
};
