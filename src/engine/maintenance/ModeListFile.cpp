/*
 * Reads and writes the mode list as plain UTF-8 text, one row a line. Loading accepts either kind
 * of line end and keeps empty lines as empty rows, while saving ends each row with CRLF.
 */
#include "ModeListFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace modelistfile {

QString pathIn(const QString &filesFolder)
{
    return QDir(filesFolder).filePath(QStringLiteral("ModesSubmodes.txt"));
}

std::optional<QStringList> load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A mode list is a few dozen short lines; a huge file is not one.
    constexpr qint64 kMaxBytes = 1 << 20;
    QStringList rows;
    qint64 read = 0;
    // The cap is checked between reads, so the last one may run slightly past it; the rows read so
    // far are returned, not an error.
    while (!file.atEnd() && read < kMaxBytes) {
        QByteArray line = file.readLine(4096);
        read += line.size();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        rows << QString::fromUtf8(line);
    }
    return rows;
}

bool save(const QString &path, const QStringList &rows, QString *error)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QByteArray text;
    for (const QString &row : rows)
        text += row.toUtf8() + "\r\n";
    file.write(text);
    // QSaveFile writes to a temporary file and replaces the old one only here, so a failure leaves
    // the old list intact. An earlier write error also makes commit fail, which is why write is
    // not checked.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace modelistfile
