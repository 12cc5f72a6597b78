/*
 * Reads a comma-separated text log into a log table, one record a row, in either of two layouts.
 * importlinklog() decodes the file, skips the heading and blank lines, and passes each line
 * through splitFields() to the row filler for its layout. Splitting pads missing fields, so the
 * fillers can index without checks. The band is then brought to the same form for both layouts.
 */
#include "LinkLogImport.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"

#include <QFile>

namespace {
// The text before each of the first `count` commas; the text after the last
// comma taken is the rest.
struct SplitLine
{
    QStringList fields;
    QString rest;
};
// A short line still yields `count` fields. With count 3, "a,b" gives "a" and two empty texts,
// while "b" stays in rest because no comma follows it.
SplitLine splitFields(const QString &line, int count)
{
    SplitLine out;
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype comma = line.indexOf(u',', from);
        if (comma < 0)
            break;
        out.fields << line.mid(from, comma - from);
        from = comma + 1;
    }
    while (out.fields.size() < count)
        out.fields << QString();
    out.rest = line.mid(from);
    return out;
}

// A lone dash stands for no QSL entry and is stored as an empty cell.
QString qslOf(const QString &field) { return field == u"-" ? QString() : field; }

void fillLinkRow(LogTable &grid, int row, const SplitLine &s)
{
    using namespace logcols;
    const QStringList &f = s.fields;
    QString mode = f[6];
    QString submode;
    QString comments = s.rest;
    const QString rest = s.rest.trimmed();
    // For some modes the text after the tenth comma decides the mode. It must match in full and in
    // upper case: "PSK63" gives mode PSK with submode PSK63, while "PSK63 test" keeps the mode
    // from field 6.
    if (rest == u"PSK31" || rest == u"PSK63" || rest == u"PSK125") {
        mode = QStringLiteral("PSK");
        submode = rest;
    } else if (rest == u"ASC") {
        mode = QStringLiteral("RTTY");
        comments = QStringLiteral("ASCI ") + comments;
    } else if (rest == u"PCKT") {
        mode = QStringLiteral("PKT");
    } else if (rest == u"PCTR") {
        mode = QStringLiteral("PAC");
    } else if (rest == u"AMTR") {
        mode = QStringLiteral("TOR");
    } else if (rest == u"GTOR" || rest == u"NAVTEX") {
        mode = QStringLiteral("TOR");
        comments = s.rest + u' ' + comments;
    }
    grid.setCell(row, coldate, f[0]);
    grid.setCell(row, coltime, f[1]);
    grid.setCell(row, colband, f[2]);
    grid.setCell(row, colcall, f[3]);
    grid.setCell(row, colrx, f[4]);
    grid.setCell(row, coltx, f[5]);
    grid.setCell(row, colmode, mode);
    grid.setCell(row, colsubmode, submode);
    grid.setCell(row, colcomments, comments);
    grid.setCell(row, colpower, f[7]);
    grid.setCell(row, colqsltx, qslOf(f[8]));
    grid.setCell(row, colqslrx, qslOf(f[9]));
}

// Positions 2 to 6 and 8 are used, the others are not read. A date 2024-03-15 is stored as
// 2024/03/15.
void fillParkRow(LogTable &grid, int row, const SplitLine &s)
{
    using namespace logcols;
    const QStringList &f = s.fields;
    QString date = f[2];
    date.replace(u'-', u'/');
    grid.setCell(row, coldate, date);
    grid.setCell(row, colband, f[3]);
    grid.setCell(row, colmode, f[4]);
    grid.setCell(row, colmycall, f[5]);
    grid.setCell(row, colcall, f[6]);
    grid.setCell(row, colsiginfo, f[8]);
    grid.setCell(row, colsig, QStringLiteral("WWFF"));
}
} // namespace

int importlinklog(LogTable &grid, const QString &path, bool linkformat)
{
    // Cleared before the file is opened, so the table is empty after a -1 as well.
    grid.cleargrid();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray bytes = file.readAll();
    // Bytes that are not valid UTF-8 are read as Latin-1, which has a character for each byte
    // value.
    const QString all = bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    const QStringList lines = all.split(u'\n');
    grid.beginBulk();
    grid.setlogcolumns();
    int row = 0;
    // Starts at 1 to pass the heading. Records are counted apart from lines, so blank lines leave
    // no gaps in the table.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        ++row;
        // One more than the record number, since row 0 is the heading.
        grid.setRowCount(row + 1);
        const SplitLine s = splitFields(line, linkformat ? 10 : 13);
        if (linkformat)
            fillLinkRow(grid, row, s);
        else
            fillParkRow(grid, row, s);
        QString band = grid.cell(row, logcols::colband);
        // "20m" and "20M" both become "20".
        band.remove(QChar(u'm'), Qt::CaseInsensitive);
        grid.setCell(row, logcols::colband, band);
    }
    grid.endBulk();
    return row;
}
