/*
 * Turns rows of cells into comma text and back, and moves whole tables between memory and disk.
 * Saving runs each row through commaText and ends it with CR LF; loading splits the text into
 * lines first and gives each to fromCommaText.
 */
#include "GridCsv.h"
#include "core/Utf8.h"

#include <algorithm>

#include <QFile>
#include <QSaveFile>

namespace gridcsv {

QString commaText(const QStringList &cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            line += u',';
        const QString &c = cells[i];
        // The cell 5" dish is written "5"" dish", quoted for both its blank and its mark.
        if (c.contains(u' ') || c.contains(u',') || c.contains(u'"')) {
            QString quoted = c;
            quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            line += u'"' + quoted + u'"';
        } else {
            line += c;
        }
    }
    return line;
}

// Walks the line once with one flag for being inside quotes. There commas are plain text and a
// doubled mark gives one mark; outside, a comma ends the cell.
QStringList fromCommaText(QStringView line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            // The limit is tested before storing, so a longer line yields its first 64 cells and
            // the rest is dropped.
            if (cells.size() >= kMaxCells)
                return cells;
            cells << cell;
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    // The last cell has no comma after it: "a," gives "a" and an empty cell.
    if (cells.size() < kMaxCells)
        cells << cell;
    return cells;
}

bool savegridascommatext(const QString &path, const QList<QStringList> &rows, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    for (const QStringList &row : rows)
        file.write((commaText(row) + QStringLiteral("\r\n")).toUtf8());
    // QSaveFile remembers a failed write and lets commit fail, so the writes above need no check
    // of their own.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool loadgridfromcsv(const QString &path, QList<QStringList> &rows, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        if (error)
            *error = QStringLiteral("File too large");
        return false;
    }
    // Cleared only after the file was opened and its size accepted; on failure the caller's rows
    // stay as they were.
    rows.clear();
    // As much as the file holds: a read of the full cap would reserve it.
    const QByteArray bytes = file.read(std::min<qint64>(file.size(), kMaxFileBytes));
    // A table saved by another program may be Latin-1.
    const QString text =
        utf8::toQString(utf8::normalise(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            rows << fromCommaText(line);
    }
    return true;
}

} // namespace gridcsv
