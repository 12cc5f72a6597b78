/*
 * Fills a log table from files of other programs and reports the outcome, the number of rows and
 * the paths for a later save. Each import begins with the same file check, so a missing file
 * returns before the table is touched. Those that fill the rows here then empty the table and
 * write inside a beginBulk/endBulk pair, with records from row 1 on. The link program and WWFF
 * logs are handed to importlinklog instead. Nothing here adds the empty last row as a rule of its
 * own; TwoLogs::adoptImported sets that up afterwards.
 */
#include "TwoLogImports.h"
#include "AllTxtLine.h"
#include "AllTxtTools.h"
#include "bandactivity/GridCsv.h"
#include "core/CsvText.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/QsoRecord.h"
#include "core/RowCodec.h"
#include "core/Utf8.h"
#include "link/LinkLogImport.h"
#include "support/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace logcols;

namespace twologimports {
namespace {
// Builds the save paths from the imported name: "a/log.2023.txt" gives "a/log.2023.adi", as
// completeBaseName drops only the last suffix. For a missing file, or a folder, the paths stay
// empty and callers stop on the outcome.
Result startFor(const QString &path, std::optional<ColumnPreset> preset)
{
    Result r;
    r.preset = preset;
    if (!QFileInfo(path).isFile()) {
        r.outcome = Outcome::FileMissing;
        return r;
    }
    const QFileInfo info(path);
    r.adiPath = QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".adi"));
    r.adiExists = QFileInfo::exists(r.adiPath);
    r.freeAdiPath = freeAdiName(path);
    return r;
}

void emptyTable(LogTable &table)
{
    table.setlogcolumns();
    table.cleargrid();
}

void say(const LineSink &sink, const QString &line)
{
    if (sink)
        sink(line);
}

// HH:MM:SS as HHMM.
QString hhmm(const QString &time)
{
    // "09:45:30" gives "0945", taken around the colon; "094530" has no colon and gives its first
    // four characters, also "0945".
    if (time.contains(u':'))
        return time.mid(0, 2) + time.mid(3, 2);
    return time.left(4);
}

// Where each field of a wsjtx.log line stands (value indexes); -1: not in it.
// The reports stand as the station program writes them: sent, then received.
struct WsjtxLayout
{
    // The layout constants below fill these by position, so a field moved here has to be moved in
    // both of them.
    int dateOff, timeOff, call, grid, freq, mode, sent, received, power, comments, name;
};
// Older files, dates with month names ("2015-Oct-15,09:45,"): the QSO's start only.
constexpr WsjtxLayout kStartOnlyLayout{-1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Dates all digits ("2023-10-15,09:45:00,2023-10-15,09:46:00,"): the QSO's
// end follows its start, as the CSV import's built-in header for this file has it.
constexpr WsjtxLayout kStartEndLayout{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// False when the frequency is no number: the line is left out.
bool fillWsjtxRow(LogTable &table, int row, const QStringList &v)
{
    // An index of -1 or one past the end of a short line gives an empty text, so missing fields
    // leave empty cells.
    auto value = [&v](int i) { return i >= 0 && i < v.size() ? v[i] : QString(); };
    // The first date picks the layout. "2023-10-15" is numeric, so the call is value 4 and the
    // frequency value 6; "2015-Oct-15" is not, so they are values 2 and 4.
    const WsjtxLayout &at = csvtext::csvdatenumeric(value(0)) ? kStartEndLayout : kStartOnlyLayout;
    std::string band;
    // Tested before the table grows, so a rejected line leaves no half-filled row behind.
    if (!alltxt::bandFromFrequency(utf8::LookupKey(value(at.freq)), band))
        return false;
    // Makes this row the last one of the table.
    table.setRowCount(row + 1);
    table.setCell(row, coldate, csvtext::csvdate(value(0)));
    table.setCell(row, coltime, hhmm(value(1)));
    if (at.dateOff >= 0) {
        table.setCell(row, coldateoff, csvtext::csvdate(value(at.dateOff)));
        table.setCell(row, coltimeoff, hhmm(value(at.timeOff)));
    }
    table.setCell(row, colcall, value(at.call));
    table.setCell(row, colgrid, value(at.grid));
    table.setCell(row, colfreq, value(at.freq));
    table.setCellUtf8(row, colband, band);
    table.setCell(row, colmode, value(at.mode));
    // The file has the sent report first, so the received one comes from the later index of the
    // pair.
    table.setCell(row, colrx, value(at.received));
    table.setCell(row, coltx, value(at.sent));
    table.setCell(row, colpower, value(at.power));
    table.setCell(row, colcomments, value(at.comments));
    table.setCell(row, colname, value(at.name));
    return true;
}

bool readLines(const QString &path, QStringList &lines, Result &r)
{
    if (AllTxtTools::readLines(path, lines))
        return true;
    r.outcome = Outcome::Failed;
    return false;
}
} // namespace

Result importWsjtxLog(const QString &path, LogTable &second, const LineSink &sink)
{
    Result r = startFor(path, ColumnPreset::ZuzUrur);
    QStringList lines;
    // The second test runs only when the file exists, and sets the outcome itself when reading
    // fails.
    if (r.outcome != Outcome::Done || !readLines(path, lines, r))
        return r;
    second.beginBulk();
    emptyTable(second);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Counts lines of the file from 1, blank ones included, so the number in an error message
        // can differ from the table row.
        const QString rowNumber = QString::number(i + 1);
        say(sink, rowNumber + QStringLiteral(": ") + lines[i]);
        if (lines[i].trimmed().isEmpty())
            continue;
        // The target row follows the count of accepted lines, so blank and rejected lines leave no
        // gap.
        if (fillWsjtxRow(second, r.imported + 1, csvtext::splitcsv(lines[i]).values))
            ++r.imported;
        else
            say(sink, QStringLiteral("### Error in row ") + rowNumber);
    }
    second.endBulk();
    say(sink, QStringLiteral("###  ") + QString::number(r.imported) + QStringLiteral(" entries imported"));
    say(sink, QString());
    return r;
}

Result importEqsl(const QString &path, LogTable &second, const EqslOptions &options, ModeList &modes,
                  const AdifReadOptions &adif)
{
    Result r = startFor(path, ColumnPreset::Eqsl);
    QStringList lines;
    if (r.outcome != Outcome::Done || !readLines(path, lines, r))
        return r;
    second.beginBulk();
    emptyTable(second);
    QsoRecord qso;
    for (QString &line : lines) {
        // A line without the tag is skipped even with importAll, which only lets an empty message
        // through.
        if (!line.contains(QLatin1String("<QSLMSG:"), Qt::CaseInsensitive))
            continue;
        // Has to come before the record text is made from the line.
        if (options.fixDate)
            line.replace(QLatin1String("<QSO_DATE:8:D>"), QLatin1String("<QSO_DATE:8>"), Qt::CaseInsensitive);
        const std::string record = utf8::fromQString(line);
        const QString message = utf8::toQString(getadiffield(record, "QSLMSG").value_or(std::string())).trimmed();
        if (!options.importAll && message.isEmpty())
            continue;
        // An empty message fails this test too, so importAll makes a difference only when wwffOnly
        // is off. The search is case-sensitive.
        if (options.wwffOnly && !message.contains(QLatin1String("WWFF")))
            continue;
        // One record object serves all lines; cleared here so no field of the line before carries
        // over.
        qso.clear();
        parseadifline(record, qso, adif);
        // Set after parsing, so the message replaces a comment the record brought along.
        qso.set(QsoField::comment, message);
        putqsoinrow(second, ++r.imported, qso, modes);
    }
    second.endBulk();
    return r;
}

namespace {
// A negative count from importlinklog means failure; zero is a valid, empty import.
Result linkLogInto(const QString &path, LogTable &log, bool linkformat, std::optional<ColumnPreset> preset)
{
    Result r = startFor(path, preset);
    if (r.outcome != Outcome::Done)
        return r;
    const int read = importlinklog(log, path, linkformat);
    if (read < 0)
        r.outcome = Outcome::Failed;
    else
        r.imported = read;
    return r;
}
} // namespace

Result importWwff(const QString &path, LogTable &second)
{
    return linkLogInto(path, second, false, ColumnPreset::Wwff);
}

Result importLinkLog(const QString &path, LogTable &log)
{
    return linkLogInto(path, log, true, ColumnPreset::ZuzUrur);
}

Result importCsvGrid(const QString &path, LogTable &second)
{
    Result r = startFor(path, std::nullopt);
    if (r.outcome != Outcome::Done)
        return r;
    QList<QStringList> rows;
    if (!gridcsv::loadgridfromcsv(path, rows)) {
        r.outcome = Outcome::Failed;
        return r;
    }
    second.beginBulk();
    emptyTable(second);
    // Only grows the table, since the row count left by emptying it may already be larger.
    second.setRowCount(std::max(int(rows.size()), second.rowCount()));
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QStringList &cells = rows[row];
        for (qsizetype col = 0; col < std::min<qsizetype>(cells.size(), kColumnCount); ++col)
            second.setCell(int(row), int(col), cells[col]);
    }
    second.endBulk();
    // Row 0 is the title row: five rows read are four records, and an empty file gives 0 rather
    // than -1.
    r.imported = std::max(int(rows.size()) - 1, 0);
    return r;
}

} // namespace twologimports
