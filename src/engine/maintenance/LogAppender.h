#pragma once
#include "MaintenanceContext.h"

#include <QString>
#include <string>
#include <unordered_set>

// "Append a log": the records of another log file become new last rows of
// the table. Nothing is written to any file; a line already appended during
// this run is not appended again.
class LogAppender
{
public:
    explicit LogAppender(MaintenanceContext &context) : m_context(context) {}

    // Asks for the file, then appends; the number of rows added (-1 when cancelled or missing).
    int appendALog();
    // Appends the records of `path`; -1 when it cannot be read.
    int appendFrom(const QString &path);

    // Lines taken in this run (the hidden ListBox1).
    std::size_t linesSeen() const { return m_seen.size(); }

private:
    MaintenanceContext &m_context;
    std::unordered_set<std::string> m_seen;
};
