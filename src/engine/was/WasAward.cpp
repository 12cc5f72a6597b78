/*
 * Keeps a grid of states against bands, where a cell is blank, H, W or Q, together with a list of
 * comma-separated event lines that tell when a state was heard or worked and which card confirmed
 * it. NamemycallWASspecificfiles() settles the call, from which the file names are built, then
 * loads the grid and the events. UpdateWASBand() picks the band that UpdateWAS(), counts(),
 * areaMark(), cardFor() and clearBand() work on. Changes are made in memory and announced with
 * changed(); saveGrid(), saveQsoData() and saveBandList() put them on disk. Lookups that fail give
 * -1, which callers test before they index the grid.
 */
#include "WasAward.h"
#include "bandactivity/GridCsv.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

using namespace logcols;
using was::Mark;

namespace {
const QString kError = QStringLiteral("TAV Log error");
// Event lines: state, band, kind, then date and time or the card's name.
constexpr int kEventKind = 2;
constexpr int kEventDate = 3;
constexpr int kEventTime = 4;
constexpr int kEventCard = 3;
// The event and band files are a few hundred lines; more is not ours.
constexpr qint64 kMaxListBytes = 4 * 1024 * 1024;

// The size is tested before opening, so an oversized file is not read into memory. Blank lines are
// dropped and the rest trimmed. An empty file gives an empty list with ok true, which callers can
// tell from a failed read.
QStringList readSmallList(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = false;
    if (file.size() > kMaxListBytes || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString l = line.trimmed();
        if (!l.isEmpty())
            lines << l;
    }
    *ok = true;
    return lines;
}
} // namespace

WasAward::WasAward(Settings &settings, Dialogs &dialogs, DebugSink &debug, const Clock &clock, QObject *parent)
    : QObject(parent), m_settings(settings), m_dialogs(dialogs), m_debug(debug), m_clock(clock),
      m_bandList(was::defaultBands())
{
    newGrid();
}

// Row 0 holds the titles and the state rows follow in the order of stateCodes(). Titles are padded
// with empty strings to kColumns so that the title row is as wide as the state rows. The Area
// cells stay blank.
void WasAward::newGrid()
{
    m_grid.clear();
    QStringList titles = {u"ST"_qs, u"Area"_qs};
    titles << was::gridBands();
    while (titles.size() < kColumns)
        titles << QString();
    m_grid << titles;
    for (const QString &code : was::stateCodes()) {
        QStringList row(kColumns);
        row[0] = code;
        m_grid << row;
    }
}

// An index outside the grid gives an empty string, so a -1 from stateRow() or bandColumn() can be
// passed straight in and reads as a blank cell.
QString WasAward::cell(int row, int column) const
{
    if (row < 0 || row >= m_grid.size() || column < 0 || column >= m_grid[row].size())
        return {};
    return m_grid[row][column];
}

// The match is exact, so callers must pass the code in the case the grid uses. The second bound
// matters because a grid loaded from a file may have fewer rows than there are states.
int WasAward::stateRow(QStringView code) const
{
    for (int r = 1; r <= was::kStateCount && r < m_grid.size(); ++r)
        if (m_grid[r].value(0) == code)
            return r;
    return -1;
}

// An empty band is refused first because it would match one of the padded, empty titles. Matches
// before kBandColumn0 are refused too, so "ST" or "Area" is not taken for a band.
int WasAward::bandColumn(QStringView band) const
{
    if (band.isEmpty() || m_grid.isEmpty())
        return -1;
    const qsizetype c = m_grid[0].indexOf(band);
    return c < kBandColumn0 ? -1 : int(c);
}

Mark WasAward::mark(QStringView state, QStringView band) const
{
    const int r = stateRow(state), c = bandColumn(band);
    return r < 0 || c < 0 ? Mark::Needed : was::markOf(cell(r, c));
}

QString WasAward::filesFolder() const
{
    return m_settings.resolvePath(m_settings.text(keys::directoryFiles));
}

// A slash in the call would be read as a folder separator, so Q7XYZ/P gives
// "Q7XYZ-P_WASgriddata.csv". The replacement works on a copy and m_wasCall keeps its slash.
QString WasAward::fileFor(const QString &suffix) const
{
    QString call = m_wasCall;
    call.replace(u'/', u'-');
    return QDir(filesFolder()).filePath(call + suffix);
}

QString WasAward::gridFile() const { return fileFor(QStringLiteral("_WASgriddata.csv")); }
QString WasAward::qsoDataFile() const { return fileFor(QStringLiteral("_WASQSOdata.csv")); }
QString WasAward::bandListFile() const { return QDir(filesFolder()).filePath(QStringLiteral("WASbandlist.csv")); }

void WasAward::error(const QString &caption, const QString &message) const
{
    m_dialogs.userdialog(caption, message, false, colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
}

void WasAward::note(const QString &text) const { m_debug.Debugdisplay(DebugKind::Was, QStringLiteral("WAS"), text); }

// Writes the five-field form, state, band, kind, date and time, which findQso() recognises by its
// length. Card lines from AddQSOtoWASQSOdatalist() carry the card's name in the fourth field
// instead.
void WasAward::appendEvent(const QString &state, const QString &kind)
{
    m_qsoData << QStringList{state, m_band, kind, utcdate(m_clock, u'/'), utchhmm(m_clock)}.join(u',');
}

// The first two characters of wasstring are the state and the band is the current one. False means
// the state or band has no place in the grid; true is also returned when the rules below leave the
// cell as it was.
bool WasAward::UpdateWAS(const QString &wasstring, int hwq, bool overrideit)
{
    const QString state = wasstring.left(2);
    note(state);
    const int c = bandColumn(m_band);
    if (c < 0)
        return false;
    const int r = stateRow(state);
    if (r < 0)
        return false;
    // This reference points into m_grid, so the grid must not be rebuilt while it is in use.
    // appendEvent() adds to m_qsoData and leaves the grid alone.
    QString &cellText = m_grid[r][c];
    const Mark m = was::markOf(cellText);
    const bool empty = cellText.trimmed().isEmpty();
    // Without overrideit a mark can rise but not fall: Heard fills a blank cell, Worked fills a
    // blank or replaces H, and a Q stays Q under both. Confirmed sets Q whatever was there, and
    // Reset clears the cell only with overrideit. Heard and Worked log an event when they change
    // the cell; the other two log none.
    switch (was::Hwq(hwq)) {
    case was::Hwq::Heard:
        if (overrideit || empty) {
            cellText = QStringLiteral("H");
            appendEvent(state, cellText);
        }
        break;
    case was::Hwq::Worked:
        if (overrideit || empty || m == Mark::Heard) {
            cellText = QStringLiteral("W");
            appendEvent(state, cellText);
        }
        break;
    case was::Hwq::Confirmed:
        cellText = QStringLiteral("Q");
        break;
    case was::Hwq::Reset:
        if (overrideit)
            cellText.clear();
        break;
    }
    emit changed();
    m_dialogs.showconfirm(wasstring + QStringLiteral(" updated "), 2, QColor(Qt::yellow));
    return true;
}

// Takes the band from the text rather than from m_band. "md 20" becomes "MD 20", the separator is
// found at index 2, and the state is "MD" and the band "20". "MD20" has no separator and "MARYLAND
// 20" has it at index 8, so both are turned down with a message.
bool WasAward::UpdateWASQSO(const QString &wasstring, const QString &cardname, int, bool)
{
    const QString text = wasstring.trimmed().toUpper();
    qsizetype sep = -1;
    for (qsizetype i = 0; i < text.size() && sep < 0; ++i)
        if (text[i] == u' ' || text[i] == u'-' || text[i] == u',')
            sep = i;
    if (sep < 0) {
        error(kError, text + QStringLiteral(" needs to be STate BAnd ( e.g. MD 20"));
        return false;
    }
    if (sep != 2) {
        error(kError, text + QStringLiteral(" is not recognised, sorry"));
        return false;
    }
    const QString state = text.left(2);
    const QString band = text.mid(3).trimmed();
    const int c = bandColumn(band);
    if (c < 0)
        return false;
    const int r = stateRow(state);
    if (r < 0) {
        error(kError, QStringLiteral("State not found"));
        return false;
    }
    // The cell becomes Q before the card is added, so it is confirmed even when the list already
    // holds a card for this state and band. In that case the first card stays on record.
    m_grid[r][c] = QStringLiteral("Q");
    m_dialogs.showconfirm(text + QStringLiteral(" updated "), 2, QColor(Qt::yellow));
    AddQSOtoWASQSOdatalist(QStringLiteral("Q"), state, band, cardname);
    emit changed();
    return true;
}

// One Q line is kept for each state and band pair. A second one brings up a dialog and returns
// false with the list unchanged.
bool WasAward::AddQSOtoWASQSOdatalist(const QString &stqsled1, const QString &qsoWAS, const QString &qsoBand,
                                      const QString &cardname)
{
    for (const QString &line : std::as_const(m_qsoData)) {
        const QStringList f = line.split(u',');
        if (f.size() > kEventKind && f[0] == qsoWAS && f[1] == qsoBand && f[kEventKind] == u"Q") {
            m_dialogs.userdialog(QStringLiteral("QSL card exists for ") + qsoWAS + QStringLiteral(" on ") + qsoBand
                                     + QStringLiteral(" M"),
                                 cardname, false, QColor(Qt::cyan));
            return false;
        }
    }
    m_qsoData << QStringList{qsoWAS, qsoBand, stqsled1, cardname}.join(u',');
    return true;
}

// The band is cut to ten characters, and one not yet listed joins m_bandList in memory. Being
// listed does not give it a grid column: for a band without one, the methods that use m_band find
// -1 and leave the grid alone.
void WasAward::UpdateWASBand(const QString &bandstring)
{
    m_band = bandstring.left(10);
    if (!m_band.isEmpty() && !m_bandList.contains(m_band))
        m_bandList << m_band;
    const int c = bandColumn(m_band);
    note(QStringLiteral("Column of  ") + QString::number(c) + QStringLiteral(" For ") + m_band + QStringLiteral("M band"));
    emit changed();
}

// QSaveFile writes to a temporary file and replaces the target at commit(), so a failure on the
// way leaves the earlier file in place. The folder has to exist before open(). The file is opened
// without the Text flag, so the "\r\n" goes out as written on every platform.
bool WasAward::writeLines(const QString &path, const QStringList &lines) const
{
    QSaveFile file(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!file.open(QIODevice::WriteOnly)) {
        error(kError, path + QStringLiteral(": ") + file.errorString());
        return false;
    }
    for (const QString &line : lines)
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit()) {
        error(kError, path + QStringLiteral(": ") + file.errorString());
        return false;
    }
    return true;
}

bool WasAward::saveGrid()
{
    // The columns with a title (state, area and the bands), then one line
    // of empty cells, as the file has always ended.
    int columns = 0;
    // Ends as the index of the last titled column plus one, which cuts off the padding that
    // newGrid() added. With titles in columns 0 to 11 the result is 12.
    for (int c = 0; c < m_grid[0].size(); ++c)
        if (!m_grid[0][c].isEmpty())
            columns = c + 1;
    QList<QStringList> rows;
    for (const QStringList &row : std::as_const(m_grid))
        rows << row.mid(0, columns);
    rows << QStringList(columns);
    QString why;
    QDir().mkpath(filesFolder());
    if (!gridcsv::savegridascommatext(gridFile(), rows, &why)) {
        error(kError, why);
        return false;
    }
    return true;
}

// A missing file is the normal start for a new call: a blank grid is made and saved at once under
// gridFile(). A file that fails to load, or whose first cell is not "ST", also gives a blank grid,
// but that one is not saved, since saving would overwrite the operator's data.
bool WasAward::CreateWASMyQSLfile(const QString &wasFile)
{
    if (!QFileInfo::exists(wasFile)) {
        newGrid();
        emit changed();
        return saveGrid();
    }
    QList<QStringList> rows;
    QString why;
    if (!gridcsv::loadgridfromcsv(wasFile, rows, &why) || rows.isEmpty() || rows[0].value(0) != u"ST") {
        // An unreadable file stays as it is for the operator to look at.
        error(kError, wasFile + QStringLiteral(" could not be read ") + why);
        newGrid();
        emit changed();
        return false;
    }
    // Removes the line of empty cells that saveGrid() puts at the end, so that it does not pile up
    // with each load and save. The title row is not blank, so it survives the loop.
    while (!rows.isEmpty() && std::all_of(rows.last().cbegin(), rows.last().cend(),
                                          [](const QString &c) { return c.trimmed().isEmpty(); }))
        rows.removeLast();
    // Other methods index m_grid[r][c] with a column found in the title row, so every row must
    // have the same width. Short rows are padded and long ones cut to kColumns.
    for (QStringList &row : rows) {
        while (row.size() < kColumns)
            row << QString();
        if (row.size() > kColumns)
            row = row.mid(0, kColumns);
    }
    m_grid = rows;
    emit changed();
    return true;
}

// The list in memory is replaced only after a successful read. A missing or unreadable file
// returns false and leaves it alone.
bool WasAward::reloadQsoData()
{
    if (!QFileInfo::exists(qsoDataFile()))
        return false;
    bool ok = false;
    const QStringList lines = readSmallList(qsoDataFile(), &ok);
    if (ok)
        m_qsoData = lines;
    return ok;
}

// An empty list writes nothing, so an existing file keeps its contents. Sorting is done on a copy
// and goes by text: state first, then band, with "160" ahead of "20".
bool WasAward::saveQsoData()
{
    if (m_qsoData.isEmpty())
        return true;
    QStringList sorted = m_qsoData;
    sorted.sort();
    return writeLines(qsoDataFile(), sorted);
}

void WasAward::setWasCall(const QString &call) { m_wasCall = call.trimmed().left(20); }

// The call must be set first because gridFile() and qsoDataFile() are built from it; a call set
// earlier wins over the station's own. The events are cleared before loading, as reloadQsoData()
// leaves the list alone when there is no file and the previous call's events would stay.
void WasAward::NamemycallWASspecificfiles()
{
    if (m_wasCall.isEmpty())
        setWasCall(m_settings.text(keys::stationMycall));
    CreateWASMyQSLfile(gridFile());
    m_qsoData.clear();
    reloadQsoData();
    emit changed();
}

// Blanks the current band's marks in memory. The event lines for that band remain, and the file
// changes at the next saveGrid().
void WasAward::clearBand()
{
    const int c = bandColumn(m_band);
    if (c < 0)
        return;
    for (int r = 1; r <= was::kStateCount && r < m_grid.size(); ++r)
        m_grid[r][c].clear();
    emit changed();
}

// Replaces the current call's grid file with a blank one. The event list is not touched.
bool WasAward::createBlankGrid()
{
    newGrid();
    emit changed();
    return saveGrid();
}

// A missing, unreadable or empty file leaves the present list, at first the default bands, so the
// operator still has bands to pick from.
void WasAward::loadBandList()
{
    if (!QFileInfo::exists(bandListFile()))
        return;
    bool ok = false;
    const QStringList lines = readSmallList(bandListFile(), &ok);
    if (ok && !lines.isEmpty())
        m_bandList = lines;
}

bool WasAward::saveBandList() const { return writeLines(bandListFile(), m_bandList); }

// Counts the current band's column by its letters. A cell with any other text goes into none of
// the four counts, so their total then falls short of the number of states.
WasAward::Counts WasAward::counts() const
{
    Counts n;
    const int c = bandColumn(m_band);
    if (c < 0)
        return n;
    for (int r = 1; r <= was::kStateCount && r < m_grid.size(); ++r) {
        const QString m = m_grid[r][c].trimmed();
        if (m.isEmpty())
            ++n.needed;
        else if (m == u"H")
            ++n.heard;
        else if (m == u"W")
            ++n.worked;
        else if (m == u"Q")
            ++n.qsled;
    }
    return n;
}

// The first figure joins worked and confirmed: 10 W and 5 Q give "QSL/Oed = 15". The last text is
// a check on the column, "OK" when the counts add up to kStateCount and otherwise the total
// reached.
QStringList WasAward::statusTexts() const
{
    const Counts n = counts();
    return {QStringLiteral("QSL/Oed = ") + QString::number(n.worked + n.qsled),
            QStringLiteral("QSOed = ") + QString::number(n.worked), QStringLiteral("Heard = ") + QString::number(n.heard),
            QStringLiteral("QSLed = ") + QString::number(n.qsled),
            n.sum() == was::kStateCount ? QStringLiteral("OK") : QString::number(n.sum())};
}

// An area gets the highest mark that all its states have reached on the current band. Cells Q, W,
// Q give Worked, Q, W, H give Heard, and Q, Q, blank give Needed. Without a valid band the cells
// read as blank.
Mark WasAward::areaMark(int area) const
{
    if (area < 0 || area >= was::kAreaCount)
        return Mark::Needed;
    const int c = bandColumn(m_band);
    bool allQ = true, allQW = true, allMarked = true;
    for (const QString &state : was::callAreas()[std::size_t(area)].states) {
        const QString m = c < 0 ? QString() : cell(stateRow(state), c).trimmed();
        allQ = allQ && m == u"Q";
        allQW = allQW && (m == u"Q" || m == u"W");
        allMarked = allMarked && !m.isEmpty();
    }
    return allQ ? Mark::Qsled : allQW ? Mark::Worked : allMarked ? Mark::Heard : Mark::Needed;
}

// Raises marks from the log and returns how many cells rose. Rows with an unknown state or band
// are passed over. It adds no event lines and does not save the grid.
int WasAward::fillFromLog(const LogTable &log)
{
    // A cell raised twice (worked, then confirmed further down) counts once.
    QSet<int> raisedCells;
    for (int row = 1; row < log.rowCount(); ++row) {
        const std::string_view stateCell = log.cellUtf8(row, colstate);
        if (stateCell.size() < 2)
            continue;
        const QString state = QString::fromUtf8(stateCell.data(), qsizetype(stateCell.size())).trimmed().toUpper();
        const int r = stateRow(state);
        if (r < 0)
            continue;
        QString band = log.cell(row, colband).trimmed();
        if (band.endsWith(u'm', Qt::CaseInsensitive))
            band = bandFromAdif(band);
        const int c = bandColumn(band);
        if (c < 0)
            continue;
        const Mark target = was::isQslReceived(log.cell(row, colqslrx)) ? Mark::Qsled : Mark::Worked;
        QString &cellText = m_grid[r][c];
        // The comparison relies on the numeric order of Mark, which must run from the lowest mark
        // to the highest. A cell already at Q is not lowered by a later row that is merely worked.
        if (int(was::markOf(cellText)) < int(target)) {
            cellText = was::markText(target);
            // Row and column are packed into one number. As c is below kColumns, two different
            // cells cannot give the same value.
            raisedCells.insert(r * kColumns + c);
        }
    }
    if (!raisedCells.isEmpty())
        emit changed();
    return int(raisedCells.size());
}

// Takes the first H or W event for the state, then for a worked one looks for its row in the log.
// A heard event returns at once, as there is no contact to find.
WasAward::QsoLookup WasAward::findQso(const QString &state, const LogTable &log) const
{
    QsoLookup found;
    for (const QString &line : m_qsoData) {
        const QStringList f = line.split(u',');
        if (f.size() <= kEventTime || f[0] != state || (f[kEventKind] != u"H" && f[kEventKind] != u"W"))
            continue;
        found.kind = f[kEventKind] == u"H" ? QsoLookup::Kind::Heard : QsoLookup::Kind::Worked;
        found.date = f[kEventDate];
        found.time = f[kEventTime];
        break;
    }
    if (found.kind != QsoLookup::Kind::Worked)
        return found;
    // Times are compared as plain numbers, so "0930" becomes 930. On the same date a row at 0925
    // is passed over and one at 0931 is accepted.
    const int wanted = found.time.toInt();
    int firstOfDate = 0;
    for (int row = 1; row < log.rowCount(); ++row) {
        if (log.cell(row, coldate) != found.date)
            continue;
        // Row 0 is skipped by the loop, so 0 can stand for "date not seen yet". The first row of
        // the date is kept as a fallback for when no time on it fits, and problem then says that
        // the time was not met.
        if (firstOfDate == 0)
            firstOfDate = row;
        bool ok = false;
        const int t = log.cell(row, coltime).trimmed().toInt(&ok);
        if (ok && t >= wanted) {
            found.row = row;
            return found;
        }
    }
    if (firstOfDate > 0) {
        found.row = firstOfDate;
        found.problem = QStringLiteral("QSO not found at ") + found.time;
    } else {
        found.problem = QStringLiteral("QSO not found on ") + found.date;
    }
    return found;
}

// Looks for the Q line of this state on the current band and gives its fourth field. The result is
// empty when no card is on record.
QString WasAward::cardFor(const QString &state) const
{
    for (const QString &line : m_qsoData) {
        const QStringList f = line.split(u',');
        if (f.size() > kEventCard && f[0] == state && f[1] == m_band && f[kEventKind] == u"Q")
            return f[kEventCard];
    }
    return {};
}
