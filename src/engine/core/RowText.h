#pragma once
#include "RowArena.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

// The stored text of one table row: one pointer to a block that holds the
// length and then the bytes, so a million rows spend eight bytes each on
// their handle where a std::string spends thirty-two. An empty row holds no
// block. The bytes never move while the row keeps them. A block may be the
// row's own (freed with it) or lent by the table's arena (freed with the
// arena); the length word says which.
class RowText
{
public:
    RowText() = default;
    explicit RowText(std::string_view text) { assign(text); }
    // A row of `size` bytes for the caller to fill through data(); from
    // `arena` when one is given, which must then outlive the row.
    static RowText withSize(std::size_t size, RowArena *arena = nullptr)
    {
        RowText row;
        row.allocate(size, arena);
        return row;
    }
    RowText(RowText &&other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    RowText &operator=(RowText &&other) noexcept
    {
        if (this != &other) {
            release();
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    RowText(const RowText &other) { assign(other.view()); }
    RowText &operator=(const RowText &other)
    {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    ~RowText() { release(); }

    std::string_view view() const
    {
        if (!m_block)
            return {};
        return {m_block + sizeof(std::uint32_t), word() & kSizeMask};
    }
    char *data() { return m_block ? m_block + sizeof(std::uint32_t) : nullptr; }
    std::size_t size() const { return view().size(); }
    bool empty() const { return !m_block; }
    bool lent() const { return m_block && (word() & kLent); }
    // Bytes held on the heap for this row alone, the block's bookkeeping included.
    std::size_t heapBytes() const { return m_block && !lent() ? size() + sizeof(std::uint32_t) + 16 : 0; }

private:
    static constexpr std::uint32_t kLent = 0x80000000u;
    static constexpr std::uint32_t kSizeMask = ~kLent;

    std::uint32_t word() const
    {
        std::uint32_t w;
        std::memcpy(&w, m_block, sizeof w);
        return w;
    }
    void release()
    {
        if (m_block && !(word() & kLent))
            delete[] m_block;
        m_block = nullptr;
    }
    void allocate(std::size_t size, RowArena *arena = nullptr)
    {
        release();
        if (size == 0)
            return;
        const std::uint32_t length = std::uint32_t(size) & kSizeMask;
        const std::size_t bytes = sizeof length + size;
        m_block = arena ? arena->allocate(bytes) : new char[bytes];
        const std::uint32_t w = length | (arena ? kLent : 0u);
        std::memcpy(m_block, &w, sizeof w);
    }
    void assign(std::string_view text)
    {
        RowText old = std::move(*this); // `text` may lie in it
        allocate(text.size());
        if (!text.empty())
            std::memcpy(data(), text.data(), text.size());
    }

    char *m_block = nullptr;
};
