/*
 * Turns the log table held in memory into a file, as ADIF records or as comma-separated rows, and
 * tells the operator how it went. The ADIF commands end in writelogtofile(path), which walks the
 * data rows, leaves out those marked "D" and those the filter refuses, and gives the finished
 * lines to a logfile::Replacement that takes effect at commit. The CSV command goes through the
 * static savegridascsv instead, which copies cells as they stand and knows neither the filter nor
 * the mark. The log's unsaved-changes flag is cleared here only after an unfiltered write to its
 * own file.
 */
#include "LogSaver.h"
#include "core/AdifWriter.h"
#include "LogBook.h"
#include "core/LogFileWriter.h"
#include "core/RowCodec.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/ProgramPaths.h"
#include "support/Version.h"

#include <QDir>
#include <QFileInfo>

using namespace logcols;

namespace {
const QString kSaveAsCaption = QStringLiteral("Save log as ?");
// The dialog seam takes Qt's filter form of "Log files|*.log|ADIF log files|*.adi|All files|*.*|CSV files|*.csv".
const QString kSaveAsFilter =
    QStringLiteral("Log files (*.log);;ADIF log files (*.adi);;All files (*.*);;CSV files (*.csv)");

void appendCsvCell(std::string &out, std::string_view cell)
{
    // The cell is appended to the caller's line, so one buffer can serve a whole file. A plain
    // cell goes out unchanged, and an empty one leaves nothing between its commas.
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(cell);
        return;
    }
    // Quotes inside the cell are doubled so that a reader can tell them from the closing one: 5"
    // mast, new becomes "5"" mast, new".
    out.push_back('"');
    for (char c : cell) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}
} // namespace

LogSaver::LogSaver(LogBook &log, Settings &settings, Dialogs &dialogs, DebugSink &debug, QObject *parent)
    : QObject(parent), m_log(log), m_settings(settings), m_dialogs(dialogs), m_debug(debug)
{
}

QColor LogSaver::errorColour() const
{
    return colours::toQColor(m_settings.integer(keys::coloursErrorPrompt));
}

QColor LogSaver::windowColour() const
{
    return colours::toQColor(colours::kWindowBackground);
}

QString LogSaver::logsFolder() const
{
    return QDir(m_settings.programdirectory()).filePath(QStringLiteral("Logs"));
}

void LogSaver::reportWriteFailure(const QString &path, const QString &why)
{
    // The dialog shows only the reason, so callers put the path into that text themselves; the
    // debug line adds it separately.
    m_dialogs.userdialog(QStringLiteral("TAV Log error"), why, false, errorColour());
    m_debug.Debugdisplay(DebugKind::Always, QStringLiteral("Save"), path + QStringLiteral(": ") + why);
}

LogSaver::WriteResult LogSaver::writelogtofile()
{
    return writelogtofile(m_log.currentlogfile());
}

LogSaver::WriteResult LogSaver::writelogtofile(const QString &path)
{
    WriteResult result;
    // Writing a partly read table over its own file would drop every record
    // the load did not reach.
    if (m_log.partiallyLoaded() && samePath(path, m_log.currentlogfile())) {
        result.error = QStringLiteral("The log was only partly loaded (") + m_log.partialReason() +
                       QStringLiteral("); saving it would cut ") + path +
                       QStringLiteral(" short. The file was not written; use \"Save log as (.adi)\" to save to "
                                      "another file.");
        reportWriteFailure(path, result.error);
        return result;
    }

    // Raised after the refusal above, so that early return has no busy state to undo; from here on
    // there is a single way through to busyChanged(false).
    emit busyChanged(true);
    logfile::Replacement out(path);
    // When the open fails, the loop is skipped, ok stays false and the failure branch at the end
    // reports the error held by out.
    if (out.open()) {
        for (const std::string &header : adifwriter::headerLines())
            out.addLine(header);
        const LogTable &table = m_log.table();
        const AdifWriteOptions options{m_settings.flag(keys::sigActivationActive)};
        // A record of its own: the QSO being entered stays untouched.
        QsoRecord qso;
        // Row 0 holds the titles, so the records run from 1 up to and including logcount().
        for (int row = 1; row <= m_log.logcount(); ++row) {
            // Marked rows are counted before the filter is asked. Rows the filter refuses enter
            // neither count: of 10 rows with 2 marked and 3 refused, dropped is 2 and written is
            // at most 5.
            if (table.cellUtf8(row, coldb) == "D") {
                ++result.dropped;
                continue;
            }
            getqsofromrow(table, row, qso, m_log.modelist, &m_debug);
            // Blanked in the copy only, so the table keeps its cell. This comes before the filter,
            // which therefore sees an empty grid.
            if (m_log.rr73filter && qso[QsoField::gridsquare] == "-73-")
                qso.setUtf8(QsoField::gridsquare, {});
            if (logFilter.active() && !logFilter.accepts(qso))
                continue;
            const std::string line = makeadifline(qso, options);
            if (!line.empty()) {
                out.addLine(line);
                ++result.written;
            }
        }
        result.ok = out.commit();
    }
    emit busyChanged(false);
    // The log's own file holds the table again: nothing is left to lose at
    // exit. Not so for an export, nor when the filter left records out.
    if (result.ok && samePath(path, m_log.currentlogfile()) && !logFilter.active())
        m_log.setLogchanged(false);
    // Also updated after a failure; if the file could not be opened, no row was read and the label
    // shows 0.
    m_debug.setlabelcaption(QStringLiteral("LabelDel"), QStringLiteral("D= ") + QString::number(result.dropped));
    if (!result.ok) {
        result.error = QStringLiteral("The log could not be written to ") + path + QStringLiteral(" (") +
                       out.error() + QStringLiteral("). The file was left as it was.");
        reportWriteFailure(path, result.error);
    }
    return result;
}

bool LogSaver::saveLog()
{
    if (!m_dialogs.userdialog(QStringLiteral("Are you sure ?"), QString(), false, windowColour()))
        return false;
    return writelogtofile().ok;
}

bool LogSaver::saveChanges()
{
    if (!m_dialogs.userdialog(QStringLiteral(TAV_CAPTION), QStringLiteral("Are you sure ?"), false,
                              windowColour()))
        return false;
    // The result is kept because edit mode is left after a failed write too; only a declined
    // question returns without the signal.
    const bool ok = writelogtofile().ok;
    emit editModeOff();
    return ok;
}

bool LogSaver::saveLogAsAdi()
{
    // With a filter on, the result may be just a part of the log, so the filter's own file name is
    // proposed. Its folder is dropped and the dialog starts in the Logs folder.
    const QString proposed = logFilter.active() ? logFilter.fileName : m_log.currentlogfile();
    const QString chosen = m_dialogs.saveFileName(
        kSaveAsCaption, QDir(logsFolder()).filePath(QFileInfo(proposed).fileName()), kSaveAsFilter);
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen);
    // The extension is forced, whatever was chosen. completeBaseName drops only the last suffix,
    // so "june.2.log" becomes "june.2.adi"; the existence test has to use this final name.
    const QString target = QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".adi"));
    if (QFileInfo::exists(target)) {
        m_dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("That file exists"), false, errorColour());
        return false;
    }
    // writelogtofile has already told the operator about a failure.
    if (!writelogtofile(target).ok)
        return false;
    m_dialogs.userdialog(QStringLiteral("Information"), QStringLiteral("Log saved"), false, windowColour());
    return true;
}

bool LogSaver::saveLogAsCsv()
{
    const QString proposed = QFileInfo(m_log.currentlogfile()).completeBaseName() + QStringLiteral(".csv");
    const QString chosen =
        m_dialogs.saveFileName(kSaveAsCaption, QDir(logsFolder()).filePath(proposed), kSaveAsFilter);
    if (chosen.isEmpty())
        return false;
    // The chosen name is used as it stands here; no extension is added or replaced.
    if (QFileInfo::exists(chosen)) {
        m_dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("That file exists"), false, errorColour());
        return false;
    }
    QString error;
    // savegridascsv is static and has no dialog to use, so the failure is reported here with the
    // text it hands back.
    if (!savegridascsv(m_log.table(), chosen, &error)) {
        reportWriteFailure(chosen, QStringLiteral("The log could not be written to ") + chosen +
                                       QStringLiteral(" (") + error + QStringLiteral(")."));
        return false;
    }
    m_dialogs.userdialog(QStringLiteral("Information"), QStringLiteral("Log saved"), false, windowColour());
    return true;
}

bool LogSaver::savegridascsv(const LogTable &grid, const QString &path, QString *error)
{
    // The first empty title sets the width for every row: titles "Call", "Band", "" give two
    // columns, and cells further right are left out. The kColumns bound ends the scan when all
    // titles are filled.
    int columns = 0;
    while (columns < LogTable::kColumns && !grid.cellUtf8(0, columns).empty())
        ++columns;
    logfile::Replacement out(path);
    if (!out.open()) {
        if (error)
            *error = out.error();
        return false;
    }
    std::string line;
    // Starting at row 0 makes the titles the first line of the file.
    for (int row = 0; row < grid.rowCount(); ++row) {
        line.clear();
        const LogTable::RowCells cells = grid.rowCells(row);
        for (int col = 0; col < columns; ++col) {
            if (col)
                line.push_back(',');
            appendCsvCell(line, cells[std::size_t(col)]);
        }
        out.addLine(line);
    }
    const bool ok = out.commit();
    // Callers may pass no error pointer when the result alone is enough.
    if (!ok && error)
        *error = out.error();
    return ok;
}
