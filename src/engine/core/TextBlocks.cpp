/*
 * Serves windows of a text by offset, either straight from memory or through one buffer filled by
 * the virtual readAt(). The buffer holds the bytes from m_start to m_start + m_length, and from()
 * moves, enlarges and refills it as needed. Subclasses supply only the reading.
 */
#include "TextBlocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

TextBlocks::TextBlocks(std::string_view whole) : m_whole(whole), m_size(whole.size()) {}

TextBlocks::TextBlocks(std::size_t size, std::size_t blockBytes)
    : m_buffered(true), m_size(size), m_capacity(std::max<std::size_t>(blockBytes, 1))
{
}

// Fails for a buffered subclass that does not override it; a text given whole never gets here.
bool TextBlocks::readAt(std::size_t, char *, std::size_t)
{
    return false;
}

std::string_view TextBlocks::from(std::size_t offset, std::size_t want)
{
    offset = std::min(offset, m_size);
    if (!m_buffered)
        return m_whole.substr(offset);
    want = std::min(want, m_size - offset);
    const std::size_t held = m_start + m_length;
    // The window is already held, so nothing is read and all held bytes from there on are
    // returned.
    if (offset >= m_start && offset + want <= held)
        return {m_buffer.get() + (offset - m_start), held - offset};

    // The bytes already read from `offset` on move to the front; a window
    // longer than the buffer doubles it, so a huge record is read in a few
    // steps rather than a block at a time.
    std::size_t keep = 0;
    // With bytes 0 to 100 in a buffer of 100, from(80, 50) moves 20 bytes to the front and reads
    // 80 more, from offset 100.
    if (offset >= m_start && offset < held) {
        keep = held - offset;
        std::memmove(m_buffer.get(), m_buffer.get() + (offset - m_start), keep);
    }
    std::size_t capacity = m_capacity;
    // Ends because the constructor makes the capacity at least one.
    while (capacity < want)
        capacity *= 2;
    if (!m_buffer || capacity != m_capacity) {
        std::unique_ptr<char[]> bigger(new char[capacity]);
        if (keep)
            std::memcpy(bigger.get(), m_buffer.get(), keep);
        m_buffer = std::move(bigger);
        m_capacity = capacity;
    }
    m_start = offset;
    m_length = keep;
    const std::size_t fill = std::min(m_capacity, m_size - offset);
    if (fill > keep) {
        if (!readAt(offset + keep, m_buffer.get() + keep, fill - keep)) {
            // Forgets the partly filled buffer, so a later call cannot return bytes that were
            // never read.
            m_length = 0;
            throw std::runtime_error("the text cannot be read");
        }
        m_length = fill;
    }
    return {m_buffer.get(), m_length};
}

FileBlocks::FileBlocks(int fd, std::size_t size, std::size_t blockBytes) : TextBlocks(size, blockBytes), m_fd(fd) {}

bool FileBlocks::readAt(std::size_t offset, char *out, std::size_t n)
{
    while (n > 0) {
        // pread() may deliver fewer bytes than asked for, so the loop goes on with the rest.
        const ssize_t got = ::pread(m_fd, out, n, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // A file that shrinks while it is read cannot be read whole.
        if (got <= 0)
            return false;
        out += got;
        offset += std::size_t(got);
        n -= std::size_t(got);
    }
    return true;
}

BlockedText::BlockedText(std::string_view text, std::size_t blockBytes)
    : TextBlocks(text.size(), blockBytes), m_text(text)
{
}

bool BlockedText::readAt(std::size_t offset, char *out, std::size_t n)
{
    // Subtracting after the first test avoids the overflow that offset + n could have.
    if (offset > m_text.size() || n > m_text.size() - offset)
        return false;
    std::memcpy(out, m_text.data() + offset, n);
    return true;
}
