#pragma once
#include <QFile>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <system_error>

// A file's modification time as the file system keeps it, to tell whether a
// file changed: no time zone is read (-1 when the file cannot be read).
inline std::int64_t fileModifiedTicks(const QString &path)
{
    std::error_code error;
    const auto t = std::filesystem::last_write_time(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    return error ? -1 : std::int64_t(t.time_since_epoch().count());
}
