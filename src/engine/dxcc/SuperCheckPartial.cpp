/*
 * Holds a list of calls as one block of text and finds those containing what was typed. load()
 * fills the block with a separator before and after each call, and matches() relies on this to
 * find where a call starts and ends. Lists already read are kept in a cache shared by all objects
 * of the process and guarded by a mutex.
 */
#include "SuperCheckPartial.h"
#include "support/FileStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <vector>

namespace {
constexpr char kSeparator = '\n';
constexpr char kComment = '#';

bool isCallCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The line as a call (already upper case), or empty when it is none.
std::string_view callOfLine(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.empty() || line.front() == kComment || line.size() > std::size_t(SuperCheckPartial::kMaxCallLength))
        return {};
    // One character outside the call set drops the whole line.
    for (const char c : line)
        if (!isCallCharacter(c))
            return {};
    return line;
}
} // namespace

void SuperCheckPartial::clear()
{
    m_calls.clear();
    m_count = 0;
}

bool SuperCheckPartial::load(const QString &path)
{
    // Cleared first, so a failed load leaves an empty list and not the previous one.
    clear();
    // A list read before and unchanged since is copied, not read again: every
    // engine reads the same file at its start.
    struct Cached
    {
        qint64 size = -1;
        std::int64_t modified = 0;
        std::string calls;
        int count = 0;
    };
    static QMutex cacheLock;
    static QHash<QString, Cached> cache;
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    {
        // The lock ends with this block, so other loads need not wait while the file is read. It
        // must be released before the second lock below, as a QMutex is not recursive by default.
        const QMutexLocker lock(&cacheLock);
        const auto it = cache.constFind(key);
        // Both size and modification time must match, or the file is read again and its cache
        // entry replaced.
        if (!path.isEmpty() && it != cache.constEnd() && it->size == info.size()
            && it->modified == fileModifiedTicks(path)) {
            m_calls = it->calls;
            m_count = it->count;
            return true;
        }
    }
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.read(std::min(file.size(), kMaxFileBytes));
    for (char &c : text)
        c = upper(c);
    // The calls go straight into the one block of text: no string per call,
    // no sort (the answer to a keystroke is sorted instead, being short).
    m_calls.reserve(std::size_t(text.size()) + 1);
    // The leading separator gives the first call the same bounds as the others.
    m_calls += kSeparator;
    std::string_view rest(text.constData(), std::size_t(text.size()));
    while (!rest.empty() && m_count < kMaxCalls) {
        const std::size_t end = rest.find(kSeparator);
        const std::string_view call = callOfLine(rest.substr(0, end));
        // The last line may lack a line end; then the rest is used up and the loop stops.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (call.empty())
            continue;
        m_calls += call;
        m_calls += kSeparator;
        ++m_count;
    }
    m_calls.shrink_to_fit();
    const QMutexLocker lock(&cacheLock);
    cache.insert(key, Cached{info.size(), fileModifiedTicks(path), m_calls, m_count});
    return true;
}
QStringList SuperCheckPartial::matches(QStringView typed, int max) const
{
    typed = typed.trimmed();
    if (typed.size() < kMinTyped || typed.size() > kMaxCallLength || max <= 0 || m_count == 0)
        return {};
    std::string needle;
    for (const QChar ch : typed) {
        const char c = upper(ch.toLatin1());
        // The test on the original character is needed because toLatin1() cannot represent every
        // one.
        if (ch.unicode() > 0x7f || !isCallCharacter(c))
            return {}; // no call holds it
        needle += c;
    }
    std::vector<std::string_view> beginning, inside;
    const std::string_view calls(m_calls);
    for (std::size_t at = calls.find(needle); at != std::string_view::npos;) {
        // In "\nK1ABC\n" the needle "1AB" is found at 2, so start is 1, end is 6 and the call goes
        // to inside. "K1" is found at 1, equal to start, and goes to beginning.
        const std::size_t start = calls.rfind(kSeparator, at) + 1;
        const std::size_t end = calls.find(kSeparator, at);
        (start == at ? beginning : inside).push_back(calls.substr(start, end - start));
        // Going on from the end of the call lists it once even when it holds the needle twice.
        at = calls.find(needle, end);
    }
    QStringList found;
    for (std::vector<std::string_view> *group : {&beginning, &inside}) {
        // Sorting brings duplicates together, which unique() needs to drop them.
        std::sort(group->begin(), group->end());
        group->erase(std::unique(group->begin(), group->end()), group->end());
        for (const std::string_view call : *group) {
            // The limit covers both groups together, so calls that merely contain the text fill
            // only the places left by those beginning with it.
            if (found.size() == max)
                return found;
            found << QString::fromLatin1(call.data(), qsizetype(call.size()));
        }
    }
    return found;
}

QString SuperCheckPartial::packagedFile()
{
    return QStringLiteral("/usr/share/hamradio-files/MASTER.SCP");
}

// A file in the program folder wins whatever its age. The result is empty when neither file
// exists, and load() answers false for an empty path.
QString SuperCheckPartial::chooseFile(const QString &programFolder)
{
    if (!programFolder.isEmpty()) {
        const QString own = QDir(programFolder).filePath(QStringLiteral("MASTER.SCP"));
        if (QFileInfo(own).isFile())
            return own;
    }
    return QFileInfo(packagedFile()).isFile() ? packagedFile() : QString();
}
