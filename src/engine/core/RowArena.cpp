/*
 * Hands out pieces of 2 MiB slabs by moving one pointer forward; clear() frees every slab, which
 * ends the life of all pieces at once.
 */
#include "RowArena.h"

#include <cstdlib>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

char *RowArena::allocate(std::size_t bytes)
{
    // Rounds up to a multiple of four, 5 to 8, so the next piece starts aligned too.
    bytes = (bytes + 3) & ~std::size_t(3);
    if (std::size_t(m_end - m_next) < bytes) {
        // A text larger than a slab gets a slab of its own size.
        const std::size_t size = bytes > kSlabBytes ? (bytes + kSlabBytes - 1) / kSlabBytes * kSlabBytes : kSlabBytes;
        // aligned_alloc wants a size that is a multiple of the alignment.
        auto *slab = static_cast<char *>(std::aligned_alloc(kSlabBytes, size));
        if (!slab)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(slab, size, MADV_HUGEPAGE);
#endif
        m_slabs.push_back(slab);
        m_bytes += size;
        m_next = slab;
        m_end = slab + size;
    }
    char *out = m_next;
    m_next += bytes;
    return out;
}

void RowArena::clear()
{
    for (char *slab : m_slabs)
        std::free(slab);
    m_slabs.clear();
    m_next = m_end = nullptr;
    m_bytes = 0;
}
