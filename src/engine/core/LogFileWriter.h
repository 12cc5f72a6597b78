#pragma once
#include <QSaveFile>
#include <QString>
#include <string>
#include <string_view>

// The two ways a log file is written: one line appended and made durable, or
// the whole file replaced in one step so a failure (or a killed process)
// leaves the old file whole.
namespace logfile {

struct AppendResult
{
    bool ok = false;
    bool created = false; // the file did not exist and got its header lines
    QString error;
};

// Appends `line` + CR LF to `path`, first creating the file with the header
// lines when it does not exist; flushed and synced to disk before returning.
AppendResult appendLine(const QString &path, std::string_view line, const QString &createdOnDate);

// Collects text and writes it to a file that replaces `path` only on commit().
class Replacement
{
public:
    explicit Replacement(const QString &path);
    ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    bool open();
    // Adds one line (CR LF appended); writes out in large blocks.
    void addLine(std::string_view line);
    // Everything written and synced: the new file takes the old one's place.
    bool commit();
    QString error() const { return m_error; }

private:
    bool flushBuffer();
    QSaveFile m_file;
    std::string m_buffer;
    QString m_error;
    bool m_failed = false;
};

} // namespace logfile
