#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The mode list file "ModesSubmodes.txt": the rows of `modelist`, one a line.
namespace modelistfile {

QString pathIn(const QString &filesFolder);
// The file's lines; nullopt when it does not exist or cannot be read.
std::optional<QStringList> load(const QString &path);
// Replaces the file with `rows`; false with a reason on failure.
bool save(const QString &path, const QStringList &rows, QString *error = nullptr);

} // namespace modelistfile
