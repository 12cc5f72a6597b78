#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Files the statistics and chart windows write: written whole through a
// temporary file, and never over a file that is already there.
namespace stats {

enum class WriteOutcome { Written, Exists, Failed };

// `write` fills the file; false from it writes nothing.
WriteOutcome writeNewFile(const QString &path, const std::function<bool(QIODevice &)> &write);
WriteOutcome writeNewFile(const QString &path, const QByteArray &bytes);

} // namespace stats
