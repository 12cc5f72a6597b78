/*
 * Writes log lines to disk in two ways. appendLine adds one line to the file and syncs it before
 * reporting success. Replacement gathers lines in memory, passes them in blocks to a temporary
 * file and swaps that in on commit; the order is open, addLine, commit, and after a failed open or
 * write the later calls do nothing.
 */
#include "LogFileWriter.h"
#include "AdifWriter.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace logfile {
namespace {
constexpr std::size_t kBlock = 1 << 20;

bool writeAll(QFileDevice &file, std::string_view bytes)
{
    return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

bool syncToDisk(QFileDevice &file)
{
    // Flush comes first, since fsync cannot reach bytes still held in Qt's own buffer.
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}
} // namespace

AppendResult appendLine(const QString &path, std::string_view line, const QString &createdOnDate)
{
    AppendResult result;
    QFile file(path);
    // Checked before the open, because opening for append creates the file and it would then
    // always exist.
    result.created = !QFileInfo::exists(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        result.error = file.errorString();
        return result;
    }
    std::string text;
    if (result.created) {
        for (const std::string &header : adifwriter::headerLines(createdOnDate.toStdString()))
            text.append(header).append(adifwriter::kLineEnd);
    }
    text.append(line).append(adifwriter::kLineEnd);
    if (!writeAll(file, text) || !syncToDisk(file)) {
        result.error = file.errorString();
        return result;
    }
    file.close();
    result.ok = true;
    return result;
}

Replacement::Replacement(const QString &path) : m_file(path) {}

Replacement::~Replacement()
{
    // Not committed: the temporary file goes and the old file stays.
    if (m_file.isOpen())
        m_file.cancelWriting();
}

bool Replacement::open()
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error = m_file.errorString();
        m_failed = true;
        return false;
    }
    // The extra 4096 bytes take the line that crosses the block size, so such a line, if shorter
    // than that, causes no regrowth.
    m_buffer.reserve(kBlock + 4096);
    return true;
}

void Replacement::addLine(std::string_view line)
{
    if (m_failed)
        return;
    m_buffer.append(line).append(adifwriter::kLineEnd);
    if (m_buffer.size() >= kBlock)
        flushBuffer();
}

// A write error cancels the temporary file and sets m_failed, so addLine drops further lines and
// commit returns false.
bool Replacement::flushBuffer()
{
    if (m_failed)
        return false;
    if (!m_buffer.empty() && !writeAll(m_file, m_buffer)) {
        m_error = m_file.errorString();
        m_failed = true;
        m_file.cancelWriting();
        return false;
    }
    m_buffer.clear();
    return true;
}

bool Replacement::commit()
{
    // The last part block is still in memory and must be written before the swap.
    if (!flushBuffer())
        return false;
    // QSaveFile syncs the new file to disk before it renames it over the old one.
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        m_failed = true;
        return false;
    }
    return true;
}

} // namespace logfile
