/*
 * Keeps a First and a Second log side by side, each with its table, path, caption, selection and
 * flags, and carries out the window's commands on them. In both tables row 0 is the title, records
 * start at row 1 and one empty row ends the table; records(), and with it saving, marking and
 * sorting, relies on that shape. Loads and imports therefore restore it. Edits set a side's
 * changed flag, which the closing methods consult before rows are dropped. The program's main log
 * can also be moved into the First log, after it has been written to its file.
 */
#include "TwoLogs.h"
#include "TwoLogsText.h"
#include "core/AdifBody.h"
#include "core/AdifWriter.h"
#include "core/LogFileWriter.h"
#include "core/RowCodec.h"
#include "core/TextBlocks.h"
#include "core/TextHelpers.h"
#include "logbook/LogSaver.h"
#include "maintenance/LogSorter.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/ProgramPaths.h"
#include "support/Version.h"
#include "twologs/AllTxtTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace logcols;
using namespace twologstext;

namespace {
// Messages titled "Information " are shown on aqua.
constexpr int kInformationColour = 16776960;
} // namespace

// Both tables need their columns before anything is loaded. The paths set here are provisional:
// readSettings resolves them again, and replaces logsFolder if it is still relative.
TwoLogs::TwoLogs(Deps deps, QObject *parent)
    : QObject(parent),
      m(deps),
      m_first(deps.settings, deps.dialogs, deps.debug),
      m_second(deps.settings, deps.dialogs, deps.debug)
{
    sink = AllTxtTools::debugSinkLines(m.debug);
    for (LogBook *b : {&m_first, &m_second}) {
        b->keepResponsiveWhileLoading = false;
        b->table().setlogcolumns();
    }
    m_firstlogfile = m.settings.resolvePath(m.settings.text(keys::filesCurrentLogfile));
    m_secondlogfile = m.settings.resolvePath(m.settings.text(keys::secondLogSecondLog));
    logsFolder = QDir(m.settings.programdirectory()).filePath(QStringLiteral("Logs"));
}

QColor TwoLogs::errorColour() const
{
    return m.settings.colour(keys::coloursErrorPrompt);
}
QColor TwoLogs::windowColour() const
{
    return colours::toQColor(colours::kWindowBackground);
}
QColor TwoLogs::informationColour() const
{
    return colours::toQColor(kInformationColour);
}

bool TwoLogs::information(const QString &message) const
{
    return m.dialogs.userdialog(kInformation, message, false, informationColour());
}

void TwoLogs::line(const QString &text) const
{
    if (sink)
        sink(text);
}

QString TwoLogs::now() const
{
    return utcdate(m.debug.clock(), u'/') + u' ' + utctime(m.debug.clock());
}

QString TwoLogs::caption(LogSide side) const
{
    return side == LogSide::First ? m_firstCaption : m_secondCaption;
}

// Keeps the row inside the table: with 10 rows, a request for row 12 selects row 9. The column is
// taken as given, -1 meaning none. No signal is sent; callers that move the view emit rowSelected
// themselves.
void TwoLogs::select(LogSide side, int row, int column)
{
    Selection &s = sel(side);
    s.row = std::clamp(row, 0, std::max(0, table(side).rowCount() - 1));
    s.column = column;
}

// Zero or less means no row was found: the old selection stays and nothing is emitted.
int TwoLogs::selectAndShow(LogSide side, int row)
{
    if (row <= 0)
        return 0;
    sel(side).row = row;
    emit rowSelected(side, row);
    return row;
}

// The stored row can be out of date after rows were removed, so it is checked against the records
// on each use. The title row and the empty last row do not count as selected.
bool TwoLogs::haveSelection(LogSide side) const
{
    const int row = selectedRow(side);
    return row >= 1 && row <= records(side);
}

// Emits logChanged even when the flag keeps its value, so callers also use it to announce a new
// path or new rows.
void TwoLogs::setChanged(LogSide side, bool changed)
{
    (side == LogSide::First ? m_firstlogchanged : m_secondlogchanged) = changed;
    emit logChanged(side);
}

// Path and caption change together here, without a signal; callers follow up with setChanged.
void TwoLogs::setPath(LogSide side, const QString &file)
{
    (side == LogSide::First ? m_firstlogfile : m_secondlogfile) = file;
    (side == LogSide::First ? m_firstCaption : m_secondCaption) =
        (side == LogSide::First ? QStringLiteral("First log: ") : QStringLiteral("Second log: ")) + file;
}

// Brings an imported table to the usual shape. With a title, 3 records and 2 blank rows, `last`
// goes from 5 to 3 and the row count becomes 5, which records() reads as 3. An import without
// records ends with 2 rows. The log is then marked changed, because its rows have not been written
// to `path` yet.
void TwoLogs::adoptImported(LogSide side, const QString &path)
{
    LogTable &t = table(side);
    // Only these four cells decide: a last row with nothing but, say, a comment is cut off as
    // well.
    const auto blank = [&t](int row) {
        for (int c : {coldate, coltime, colcall, colband})
            if (!t.cellUtf8(row, c).empty())
                return false;
        return true;
    };
    int last = t.rowCount() - 1;
    while (last >= 1 && blank(last))
        --last;
    t.setRowCount(last + 2);
    if (side == LogSide::First) {
        m_firstlogfile = path;
        updateFirstLog();
    } else {
        setPath(LogSide::Second, path);
        secondlogedit = true;
        setChanged(LogSide::Second, true);
    }
    select(side, 1, selectedColumn(side));
    emit rowSelected(side, 1);
}

void TwoLogs::refresh()
{
    emit logChanged(LogSide::First);
    emit logChanged(LogSide::Second);
}

// Passes the path on to itself to rebuild the caption, then makes the log editable and changed.
void TwoLogs::updateFirstLog()
{
    setPath(LogSide::First, m_firstlogfile);
    firstlogedit = true;
    setChanged(LogSide::First, true);
}

// Returns true only for a complete load. A file that is missing or cannot be opened leaves the
// table as it was; after a bad record the rows read so far remain.
bool TwoLogs::loadtwologfile(LogSide side, const QString &file)
{
    LogBook &b = book(side);
    if (!QFileInfo::exists(file)) {
        m.dialogs.userdialog(QStringLiteral("TAV Log errorFile not found"), file, false, errorColour());
        return false;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        m.dialogs.userdialog(QStringLiteral("Error initial loading "), file, false, errorColour());
        return false;
    }
    emit busyChanged(true);
    const QByteArray bytes = in.readAll();
    TextBlocks text(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // Stays Loaded when no header is found, so such a file opens as an empty log without an error
    // message.
    LogBook::LoadOutcome outcome = LogBook::LoadOutcome::Loaded;
    if (findAdifBody(text).header == AdifBody::Header::Found)
        outcome = b.readLogText(text, errorColour());
    else
        b.clearLog(); // no "<EOH>": no record
    // Title, records and the empty last row: 3 records make 5 rows. Done before the outcome is
    // judged, so that a partial load has the right shape too.
    b.table().setRowCount(b.logcount() + 2);
    emit busyChanged(false);
    // logcount() + 1 points at the record after the last one counted.
    if (outcome == LogBook::LoadOutcome::BadRecord) {
        m.dialogs.userdialog(QStringLiteral("Error in ADI File"),
                             QStringLiteral("At row ") + QString::number(b.logcount() + 1) + QStringLiteral(" in ")
                                 + file,
                             false, errorColour());
        return false;
    }
    if (outcome != LogBook::LoadOutcome::Loaded) {
        m.dialogs.userdialog(QStringLiteral("Error initial loading "), file, false, errorColour());
        return false;
    }
    return true;
}

void TwoLogs::openLogbook(LogSide side)
{
    const QString chosen = m.dialogs.openFileName(QStringLiteral("Open Logbook"), logsFolder, kOpenFilter);
    if (chosen.isEmpty())
        return;
    // Remembered before the file is checked, so the next dialog starts in this folder either way.
    logsFolder = QFileInfo(chosen).absolutePath();
    if (!QFileInfo::exists(chosen)) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), chosen + QStringLiteral(" File does not exist"), false,
                             errorColour());
        return;
    }
    if (side == LogSide::First)
        openfirstlog(chosen);
    else
        opensecondlog(chosen);
}

// Loads a file from disk, unless it is the program's current log: then the rows are moved over
// from memory. That needs a yes from the user and a successful write of the main log; without
// either, it returns with both tables as they were.
void TwoLogs::openfirstlog(const QString &file)
{
    // The path changes only with the rows: a "no" below must not leave the
    // old rows named after the program's log, where a save would put them.
    if (!samePath(file, m.mainLog.currentlogfile())) {
        m_firstlogfile = file;
        // A failed load keeps the rows read so far; the caption follows below.
        loadtwologfile(LogSide::First, file);
    } else {
        if (!m.dialogs.userdialog(QStringLiteral(TAV_CAPTION " Warning"), QStringLiteral("Close current log?"), false,
                                  errorColour()))
            return;
        // The main log goes away only once its file holds it.
        if (!m.mainSaver.writelogtofile(m.mainLog.currentlogfile()).ok)
            return;
        m_firstlogfile = file;
        const LogTable &main = m.mainLog.table();
        LogTable &first = table(LogSide::First);
        first.beginBulk();
        first.cleargrid();
        // Has to run before the main log is cleared, as the rows are read from its table.
        // appendRaw puts each one after the last record and keeps the empty row behind it.
        for (int row = 1; row <= m.mainLog.logcount(); ++row)
            rowmarks::appendRaw(first, main.rawRow(row));
        first.endBulk();
        m.mainLog.clearLog();
        m.mainLog.setSessioncount(0);
        // Sent after clearing, so it carries the count that is left, not the number of rows moved.
        emit mainLogTaken(m.mainLog.logcount());
    }
    select(LogSide::First, 1, selectedColumn(LogSide::First));
    updateFirstLog();
    emit rowSelected(LogSide::First, 1);
}

void TwoLogs::opensecondlog(const QString &file)
{
    m_secondlogfile = file;
    const bool ok = loadtwologfile(LogSide::Second, file);
    setPath(LogSide::Second, file);
    // The path still names the file after a failed load; only the caption drops it.
    if (!ok)
        m_secondCaption = QStringLiteral("Second log:");
    select(LogSide::Second, 1, selectedColumn(LogSide::Second));
    // Opened rows match their file, so the Second log starts unchanged, whereas updateFirstLog
    // marks the First log changed.
    setChanged(LogSide::Second, false);
    emit rowSelected(LogSide::Second, 1);
}

void TwoLogs::openCurrentLogbook()
{
    // Takes the path from the settings; if that is the log the program has open, openfirstlog
    // moves it instead of loading it.
    openfirstlog(m.settings.resolvePath(m.settings.text(keys::filesCurrentLogfile)));
}

// Writes the records of one side as ADIF and reports a failure to the user itself, so callers only
// test `ok`. The changed flag and the path are left to them.
TwoLogs::WriteResult TwoLogs::writelogtofile(LogSide side, const QString &logfile)
{
    WriteResult result;
    emit busyChanged(true);
    logfile::Replacement out(logfile);
    if (out.open()) {
        out.addLine("Export from " TAV_CAPTION);
        out.addLine("<EOH>");
        const LogTable &t = table(side);
        const AdifWriteOptions options{m.settings.flag(keys::sigActivationActive)};
        const LogSaver::LogFilter &filter = m.mainSaver.logFilter;
        QsoRecord qso;
        for (int row = 1; row <= records(side); ++row) {
            // Rows marked "D" are left out of the file but stay in the table.
            if (rowmarks::of(t, row) == RowMark::Deleted) {
                ++result.skipped;
                continue;
            }
            getqsofromrow(t, row, qso, m.mainLog.modelist, &m.debug);
            // The main log's save filter applies here as well. Filtered rows enter neither count:
            // of 10 records with 2 deleted and 3 filtered, skipped is 2 and written at most 5.
            if (filter.active() && !filter.accepts(qso))
                continue;
            const std::string adif = makeadifline(qso, options);
            if (!adif.empty()) {
                out.addLine(adif);
                ++result.written;
            }
        }
        // Comes after the last row, so the replacement is committed only with the whole log in it.
        result.ok = out.commit();
    }
    emit busyChanged(false);
    if (!result.ok) {
        result.error = out.error();
        m.dialogs.userdialog(QStringLiteral("TAV Log error"),
                             logfile + QStringLiteral(" was not written: ") + result.error, false, errorColour());
    }
    return result;
}

// Locks editing and clears the changed flag only after the write succeeded; a refusal or an error
// leaves both as they were.
bool TwoLogs::saveChanges(LogSide side)
{
    if (!m.dialogs.userdialog(QStringLiteral(TAV_CAPTION), QStringLiteral("Are you sure ?"), false, windowColour()))
        return false;
    if (!writelogtofile(side, path(side)).ok)
        return false;
    setEditable(side, false);
    setChanged(side, false);
    return true;
}

// Takes a new name only: an existing file is refused, not replaced. The log moves to the chosen
// path once it is written, so after an error it still belongs to its old file.
bool TwoLogs::saveAs(LogSide side)
{
    const QString proposed = QDir(logsFolder).filePath(QFileInfo(path(side)).fileName());
    const QString chosen = m.dialogs.saveFileName(QStringLiteral("Save log ?"), proposed, kSaveFilter);
    if (chosen.isEmpty())
        return false;
    if (QFileInfo::exists(chosen)) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("That file exists"), false, errorColour());
        return false;
    }
    if (!writelogtofile(side, chosen).ok)
        return false;
    setPath(side, chosen);
    setChanged(side, false);
    return true;
}

// Returns false only when a save failed, and then neither table is cleared. Answering no to the
// question drops the changes of both logs. The paths outlive the clearing, so the settings written
// at the end still name both files.
bool TwoLogs::closeWindow()
{
    if ((m_firstlogchanged || m_secondlogchanged)
        && m.dialogs.userdialog(QStringLiteral(TAV_CAPTION), QStringLiteral("Save log changes?"), false,
                                errorColour())) {
        for (LogSide side : {LogSide::Second, LogSide::First}) {
            if (!changed(side))
                continue;
            // A log that could not be written stays in its table.
            if (!writelogtofile(side, path(side)).ok)
                return false;
            // Cleared for each log as it is written: if the Second log is saved and the First
            // fails, the next attempt writes only the First.
            setChanged(side, false);
        }
    }
    for (LogSide side : {LogSide::First, LogSide::Second}) {
        book(side).clearLog();
        setChanged(side, false);
    }
    QString error;
    // A settings file that cannot be written is only noted in the debug output; the window closes
    // all the same.
    if (!writeSettings(&error))
        m.debug.Debugdisplay(DebugKind::Always, QStringLiteral("2logs"), settingsFile() + QStringLiteral(": ") + error);
    return true;
}

// Asks only when there are changes. Unlike closeWindow it also forgets the path, so the settings
// written later hold an empty one for this side.
bool TwoLogs::closeLog(LogSide side)
{
    if (changed(side) && !m.dialogs.userdialog(QStringLiteral("Are you sure ?"), QString(), false, windowColour()))
        return false;
    book(side).clearLog();
    (side == LogSide::First ? m_firstlogfile : m_secondlogfile).clear();
    (side == LogSide::First ? m_firstCaption : m_secondCaption).clear();
    // Row 0 and column -1 mean nothing is selected.
    select(side, 0, -1);
    setChanged(side, false);
    return true;
}

// Takes the row out of the table at once, unlike a "D" mark, which can be cleared again until the
// log is saved and reloaded. The title and the empty last row are refused.
bool TwoLogs::deletetwologrow(LogSide side, int row)
{
    if (row < 1 || row > records(side))
        return false;
    if (!m.dialogs.userdialog(QStringLiteral("Delete ") + cell(side, row, colcall), QStringLiteral("Are you sure?"),
                              false, windowColour()))
        return false;
    table(side).removeRows(row, 1);
    setChanged(side, true);
    return true;
}

void TwoLogs::markSelected(LogSide side, RowMark mark)
{
    if (!haveSelection(side))
        return;
    rowmarks::set(table(side), selectedRow(side), mark);
    setChanged(side, true);
}

// Empties the selected column in the records only, so the title in row 0 stays. The column is
// checked before the user is asked.
bool TwoLogs::clearColumn(LogSide side)
{
    const int column = selectedColumn(side);
    if (column < 0) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Column not selected"), false,
                             errorColour());
        return false;
    }
    if (!m.dialogs.userdialog(QStringLiteral("Are you sure ?"), QString(), false, windowColour()))
        return false;
    LogTable &t = table(side);
    t.beginBulk();
    for (int row = 1; row <= records(side); ++row)
        t.setCellUtf8(row, column, {});
    t.endBulk();
    setChanged(side, true);
    return true;
}

// Removes marks of each kind, "D" included, so rows deleted by mark are written again by the next
// save. The changed flag keeps its value.
void TwoLogs::clearMarks(LogSide side)
{
    LogTable &t = table(side);
    t.beginBulk();
    for (int row = 1; row <= records(side); ++row)
        rowmarks::set(t, row, RowMark::None);
    t.endBulk();
    emit logChanged(side);
}

// Sorts by band, call, date or mode; for another column it returns false and the table stays as it
// is. A sort makes the log editable and changed, because the new order is not in the file yet.
bool TwoLogs::sortBy(LogSide side, int column)
{
    if (column != colband && column != colcall && column != coldate && column != colmode)
        return false;
    logsort::sortgrid(table(side), column, records(side));
    setEditable(side, true);
    setChanged(side, true);
    return true;
}

void TwoLogs::setEditable(LogSide side, bool editable)
{
    (side == LogSide::First ? firstlogedit : secondlogedit) = editable;
    emit logChanged(side);
}

void TwoLogs::cellEdited(LogSide side)
{
    setChanged(side, true);
}

QString TwoLogs::settingsFile() const
{
    return TwoLogsSettings::fileFor(m.settings.settingsfile());
}

// Returns false when the two-log settings could not be read; the paths from the program's settings
// then stay in force.
bool TwoLogs::readSettings()
{
    // The program's settings were read after this object was made.
    if (QDir::isRelativePath(logsFolder))
        logsFolder = m.mainSaver.logsFolder();
    m_firstlogfile = m.settings.resolvePath(m.settings.text(keys::filesCurrentLogfile));
    m_secondlogfile = m.settings.resolvePath(m.settings.text(keys::secondLogSecondLog));
    // Preset before reading, so the program's paths are what read() starts from.
    stored.firstLog = m_firstlogfile;
    stored.secondLog = m_secondlogfile;
    if (!stored.read(settingsFile()))
        return false;
    m_firstlogfile = stored.firstLog;
    m_secondlogfile = stored.secondLog;
    return true;
}

// Copies only the two paths; the other stored values are written as they stand in `stored`.
bool TwoLogs::writeSettings(QString *error)
{
    stored.firstLog = m_firstlogfile;
    stored.secondLog = m_secondlogfile;
    return stored.write(settingsFile(), error);
}
