/*
 * Creates a file that must not exist yet. The content goes to QSaveFile's temporary file and takes
 * the final name only at commit; the byte array overload passes its data through the callback one.
 */
#include "NewFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace stats {

WriteOutcome writeNewFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    if (QFileInfo::exists(path))
        return WriteOutcome::Exists;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file)) {
        file.cancelWriting();
        return WriteOutcome::Failed;
    }
    // Made meanwhile by someone else: theirs stays.
    if (QFileInfo::exists(path)) {
        file.cancelWriting();
        return WriteOutcome::Exists;
    }
    return file.commit() ? WriteOutcome::Written : WriteOutcome::Failed;
}

WriteOutcome writeNewFile(const QString &path, const QByteArray &bytes)
{
    // A short write counts as failure, so truncated content is not committed.
    return writeNewFile(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

} // namespace stats
