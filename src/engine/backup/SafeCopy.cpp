/*
 * Streams the source into a QSaveFile in 1 MiB pieces, so memory use does not grow with the file,
 * and hands back the failing device's own error text; the target changes only when commit()
 * succeeds.
 */
#include "SafeCopy.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace safecopy {

Result replaceFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {false, in.errorString()};
    const QDateTime stamp = QFileInfo(source).lastModified();

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return {false, out.errorString()};
    constexpr qint64 kChunk = qint64(1) << 20;
    for (;;) {
        const QByteArray chunk = in.read(kChunk);
        // read() gives an empty array both at the end of the file and on failure, so only error()
        // tells a finished copy from one cut short.
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError) {
                out.cancelWriting();
                return {false, in.errorString()};
            }
            break;
        }
        if (out.write(chunk) != chunk.size()) {
            const QString why = out.errorString();
            out.cancelWriting();
            return {false, why};
        }
    }
    // Everything written before the date is set, or the last write would move it.
    if (!out.flush()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return {false, why};
    }
    out.setFileTime(stamp, QFileDevice::FileModificationTime);
    if (!out.commit())
        return {false, out.errorString()};
    return {true, {}};
}

} // namespace safecopy
