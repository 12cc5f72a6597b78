#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

// The bytes of a log text, handed out front to back a window at a time. A
// file is read in blocks into one buffer that is used again and again, so a
// large log never sits in memory whole beside the table made from it.
class TextBlocks
{
public:
    // A text already in memory: every window reaches its end, nothing is copied.
    explicit TextBlocks(std::string_view whole);
    virtual ~TextBlocks() = default;
    TextBlocks(const TextBlocks &) = delete;
    TextBlocks &operator=(const TextBlocks &) = delete;

    std::size_t size() const { return m_size; }
    // The bytes from `offset` on: at least `want` of them unless the text
    // ends first, and as many more as the buffer holds. Valid until the next
    // call. Throws std::runtime_error when the bytes cannot be read.
    std::string_view from(std::size_t offset, std::size_t want);
    // True when `window`, as returned by from(offset, ...), reaches the end.
    bool reachesEnd(std::size_t offset, std::string_view window) const { return offset + window.size() >= m_size; }

protected:
    // Read in blocks of `blockBytes` (at least one byte) through readAt().
    TextBlocks(std::size_t size, std::size_t blockBytes);
    // Reads exactly `n` bytes at `offset`; false when they cannot be read.
    virtual bool readAt(std::size_t offset, char *out, std::size_t n);

private:
    std::string_view m_whole;
    bool m_buffered = false;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_start = 0; // offset of m_buffer[0] in the text
    std::size_t m_length = 0;
};

// A file of `size` bytes (its size when it was opened), read with pread().
class FileBlocks : public TextBlocks
{
public:
    FileBlocks(int fd, std::size_t size, std::size_t blockBytes);

protected:
    bool readAt(std::size_t offset, char *out, std::size_t n) override;

private:
    int m_fd;
};

// A text in memory handed out in blocks as a file would be: shows that where
// the blocks end changes nothing.
class BlockedText : public TextBlocks
{
public:
    BlockedText(std::string_view text, std::size_t blockBytes);

protected:
    bool readAt(std::size_t offset, char *out, std::size_t n) override;

private:
    std::string_view m_text;
};
