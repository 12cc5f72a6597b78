#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

// The stored text of one table row: one pointer to a block that holds the
// length and then the bytes, so a million rows spend eight bytes each on
// their handle where a std::string spends thirty-two. An empty row holds no
// block. The bytes never move while the row keeps them.
class RowText
{
public:
    RowText() = default;
    explicit RowText(std::string_view text) { assign(text); }
    // A row of `size` bytes for the caller to fill through data().
    static RowText withSize(std::size_t size)
    {
        RowText row;
        row.allocate(size);
        return row;
    }
    RowText(RowText &&) noexcept = default;
    RowText &operator=(RowText &&) noexcept = default;
    RowText(const RowText &other) { assign(other.view()); }
    RowText &operator=(const RowText &other)
    {
        if (this != &other)
            assign(other.view());
        return *this;
    }

    std::string_view view() const
    {
        if (!m_block)
            return {};
        std::uint32_t size;
        std::memcpy(&size, m_block.get(), sizeof size);
        return {m_block.get() + sizeof size, size};
    }
    char *data() { return m_block ? m_block.get() + sizeof(std::uint32_t) : nullptr; }
    std::size_t size() const { return view().size(); }
    bool empty() const { return !m_block; }
    // Bytes held on the heap, the block's bookkeeping included.
    std::size_t heapBytes() const { return m_block ? size() + sizeof(std::uint32_t) + 16 : 0; }

private:
    void allocate(std::size_t size)
    {
        if (size == 0) {
            m_block.reset();
            return;
        }
        const auto length = std::uint32_t(size);
        m_block.reset(new char[sizeof length + size]);
        std::memcpy(m_block.get(), &length, sizeof length);
    }
    void assign(std::string_view text)
    {
        std::unique_ptr<char[]> old = std::move(m_block); // `text` may lie in it
        allocate(text.size());
        if (!text.empty())
            std::memcpy(data(), text.data(), text.size());
    }

    std::unique_ptr<char[]> m_block;
};
