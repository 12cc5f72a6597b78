#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Tables of the band activity window as comma text, one row a line: cells
// separated by commas; a cell holding a blank, a comma or a double quotation
// mark is quoted, inner quotation marks doubled.
namespace gridcsv {

// A saved table is a few thousand rows; larger files are not ours.
inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxCells = 64;

QString commaText(const QStringList &cells);
QStringList fromCommaText(QStringView line);

// Writes every row (the titles first when the caller gives them as row 0)
// through a replacement file. False with a reason on failure.
bool savegridascommatext(const QString &path, const QList<QStringList> &rows, QString *error = nullptr);
// Every row of the file; false with a reason when it cannot be read or is too large.
bool loadgridfromcsv(const QString &path, QList<QStringList> &rows, QString *error = nullptr);

} // namespace gridcsv
