#pragma once
#include "MaintenanceContext.h"

#include <QString>

// "Create new log": a new, empty log file becomes the current log file. An
// existing file is never touched; the table keeps showing the old log.
class NewLogCreator
{
public:
    explicit NewLogCreator(MaintenanceContext &context) : m_context(context) {}

    // Asks for the name; true when the file was created.
    bool createNewLog();
    // Creates `path` (its extension made ".adi") as the current log file.
    bool createAt(const QString &path);

private:
    MaintenanceContext &m_context;
};
