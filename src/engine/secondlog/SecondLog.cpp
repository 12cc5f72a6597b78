/*
 * Keeps a second log in a LogBook of its own and searches it through its own LogSearch and results
 * table. A load runs from LoadArray through readInto into the book, and combine repeats readInto
 * to append further files. The call and column searches each prepare a text and a row test, let
 * collect fill the results, then let report describe them. The search text, results and status
 * stay in the object until a later search replaces them.
 */
#include "SecondLog.h"
#include "core/AdifBody.h"
#include "core/LogColumns.h"
#include "core/TextBlocks.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "logbook/LogSaver.h"
#include "maintenance/LogSorter.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <fcntl.h>
#include <stdexcept>

using namespace logcols;

namespace {
const QString kSource = QStringLiteral("2ndLg");
const QString kError = QStringLiteral("TAV Log error");
// Both widths count QString characters and are applied before the conversion to UTF-8, so a cut
// never splits an encoded byte sequence.
constexpr int kSearchTextWidth = 30;
constexpr int kCallWidth = 20;

// Maps a search kind to the column it reads. The -1 for the remaining kinds makes columnsearch
// skip the row walk.
int columnOf(Tsearchrequest kind)
{
    switch (kind) {
    case Tsearchrequest::Searchforband: return colband;
    case Tsearchrequest::searchformode: return colmode;
    case Tsearchrequest::searchforgrid: return colgrid;
    case Tsearchrequest::searchforcomments: return colcomments;
    case Tsearchrequest::searchforiota: return coliota;
    case Tsearchrequest::searchforsubmode: return colsubmode;
    default: return -1;
    }
}
} // namespace

// m_search is built from m_book and m_results, so both must stay declared before it in the class;
// members are initialised in declaration order.
SecondLog::SecondLog(Settings &settings, Dialogs &dialogs, DebugSink &debug, QObject *parent)
    : QObject(parent), m_settings(settings), m_dialogs(dialogs), m_debug(debug), m_book(settings, dialogs, debug),
      m_search(m_book, m_results, settings, debug)
{
    // Both tables get the log columns, because matching rows are copied whole from one to the
    // other. The file is only named here; reading waits for LoadArray.
    m_book.table().setlogcolumns();
    m_results.setlogcolumns();
    m_book.setCurrentlogfile(settingsFile());
}

QColor SecondLog::colour(ColourKey key) const
{
    return m_settings.colour(key);
}

QString SecondLog::settingsFile() const
{
    QString name = m_settings.text(keys::secondLogSecondLog);
    // A name of blanks counts as no name, but any other name is passed on untrimmed.
    if (name.trimmed().isEmpty())
        name = QStringLiteral("vk5.adi");
    return resolveProgramPath(m_settings.programdirectory(), name);
}

// Reads one file into the book, replacing the rows or adding to them. The file object has to
// outlive the block reader, which works on its descriptor. If opening fails, the table is left as
// it was.
SecondLog::LoadOutcome SecondLog::readInto(const QString &path, bool append)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadOutcome::Failed;
    const int fd = file.handle();
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // A negative size would turn into a huge unsigned number, hence the floor of 0.
    FileBlocks text(fd, std::size_t(std::max<qint64>(file.size(), 0)), m_book.loadBlockBytes);
    // Without a header end the file is not a log: nothing of it is taken.
    if (findAdifBody(text).header != AdifBody::Header::Found) {
        // The outcome is still Loaded: LoadArray goes on with an emptied table, and combine keeps
        // its earlier rows and moves to the next entry.
        if (!append)
            m_book.clearLog();
        return LoadOutcome::Loaded;
    }
    return m_book.readLogText(text, colour(keys::coloursErrorPrompt), append);
}

SecondLog::LoadOutcome SecondLog::LoadArray()
{
    const QString path = m_book.currentlogfile();
    if (!QFileInfo::exists(path)) {
        m_debug.Debugdisplay(DebugKind::SearchResult, kSource, path);
        m_dialogs.userdialog(kError, QStringLiteral("File not found"), false, colour(keys::coloursErrorPrompt));
        return LoadOutcome::FileMissing;
    }
    // Set only once the file is known to exist, so a missing file leaves the previous label
    // standing.
    m_label = path;
    m_dialogs.clearNotice(QStringLiteral("log load"));
    const LoadOutcome outcome = readInto(path, false);
    // A bad record goes to the debug output only, with the number of records reached; a failed
    // read also tells the user.
    if (outcome == LoadOutcome::BadRecord)
        m_debug.Debugdisplay(DebugKind::SearchResult, kSource,
                             QStringLiteral("Error in ADI File at ") + QString::number(logcount()));
    else if (outcome == LoadOutcome::Failed)
        m_dialogs.userdialog(QStringLiteral("Error initial loading "), QStringLiteral("Logbook"), false,
                             colour(keys::coloursErrorPrompt));
    // Whatever was read stays; it is the file's as far as it goes.
    m_book.setLogchanged(false);
    // The rows are in file order again, so no column counts as sorted.
    m_sortColumn = -1;
    emit loaded();
    return outcome;
}

QString SecondLog::loglistFile() const
{
    return QDir(m_settings.programdirectory()).filePath(QStringLiteral("Loglist.txt"));
}

QString SecondLog::logsFolder() const
{
    return QDir(m_settings.programdirectory()).filePath(QStringLiteral("Logs"));
}

bool SecondLog::loadLoglist()
{
    // Cleared before the file is opened, so an unreadable list leaves no old entries for combine
    // to use.
    loglist.clear();
    QFile file(loglistFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty())
            loglist << line;
    }
    return true;
}

bool SecondLog::combine()
{
    if (loglist.isEmpty()) {
        m_dialogs.userdialog(kError, QStringLiteral("List of logs is blank"), false, colour(keys::coloursErrorPrompt));
        return false;
    }
    // Asked before the name or the table is touched, so a refusal leaves the current log as it
    // was.
    if (!m_book.mayDropChanges())
        return false;
    const QDir folder(logsFolder());
    m_book.setCurrentlogfile(folder.filePath(loglist.first()));
    m_book.setLogchanged(false);
    if (LoadArray() != LoadOutcome::Loaded)
        return false;
    // Starts at 1 because LoadArray has already loaded entry 0 in replacing mode; these entries
    // are appended in list order.
    for (int i = 1; i < loglist.size(); ++i) {
        const QString path = folder.filePath(loglist.at(i));
        const LoadOutcome outcome =
            QFileInfo::exists(path) ? readInto(path, true) : LoadOutcome::FileMissing;
        if (outcome != LoadOutcome::Loaded) {
            m_debug.Debugdisplay(DebugKind::SearchResult, kSource, path + QStringLiteral(" not loaded"));
            break;
        }
        m_debug.Debugdisplay(DebugKind::SearchResult, kSource,
                             path + QStringLiteral(" loaded ") + QString::number(logcount()) +
                                 QStringLiteral(" Records"));
    }
    m_label = QStringLiteral("Combined logbooks");
    // This name is no path. LoadArray takes its path from here, so a later load needs a real file
    // name set first.
    m_book.setCurrentlogfile(m_label);
    // No one file holds the combined table.
    m_book.setLogchanged(true);
    emit loaded();
    return true;
}

// Walks rows 1 to n and hands each match to foundit, between beginResults, which empties the
// results, and endResults. The direction decides the order of the results: matches in rows 2 and 7
// are listed 7, 2 when going last to first.
template<typename Match> void SecondLog::collect(Match match)
{
    const LogTable &t = table();
    const int n = logcount();
    m_search.beginResults();
    if (lastToFirst) {
        for (int row = n; row >= 1; --row)
            if (match(t, row))
                m_search.foundit(row);
    } else {
        for (int row = 1; row <= n; ++row)
            if (match(t, row))
                m_search.foundit(row);
    }
    m_search.endResults();
}

// Call it after collect, since it describes the results of the search just run. The heading is
// rebuilt from this object's search text, because collect passes only row numbers to m_search and
// never the text.
SearchReport SecondLog::report(Tsearchrequest kind)
{
    m_search.highlight.off = true; // the second log paints by its own boxes
    SearchReport r = m_search.reportsearchresult(kind);
    // The second log counts plain QSOs, whatever narrowed the search.
    if (!r.nothingFound)
        r.countText = QStringLiteral("QSOs = ") + QString::number(r.results);
    r.heading = QStringLiteral("Search result for = ") + m_searchtext + QStringLiteral(" : ");
    r.showLastPage = !m_settings.flag(keys::logPageShowFirstQSO);
    m_debug.Debugdisplay(DebugKind::SearchResult, kSource, r.heading + r.countText);
    return r;
}

SearchReport SecondLog::callsearch(const QString &call, bool prefix, const std::optional<LogSearch::Boxes> &boxes)
{
    // Trimmed before the cut, so leading blanks do not use up the 20 characters.
    const QString wanted = call.trimmed().left(kCallWidth);
    // A call too short for a prefix leaves the last search text as it was.
    if (!prefix)
        m_searchtext = wanted.left(kSearchTextWidth);
    else if (wanted.size() >= 4)
        m_searchtext = determineprefix(wanted).left(kSearchTextWidth);
    // Holds the call as typed, even when the search text is its prefix.
    m_lastcall = wanted;
    const std::string text = utf8::fromQString(m_searchtext);
    // Band wins when both options are on, and mode is then ignored. The comparison is exact, so an
    // empty band box matches only rows with an empty band cell.
    const bool byBand = boxes && m_settings.flag(keys::searchByBand);
    const bool byMode = boxes && !byBand && m_settings.flag(keys::searchByMode);
    const std::string band = boxes ? utf8::fromQString(boxes->band) : std::string();
    const std::string mode = boxes ? utf8::fromQString(boxes->mode) : std::string();
    // The empty test comes first because every cell starts with an empty text, and a blank call
    // would otherwise list the whole log. "VK5" finds "VK5AB" but not "AVK5".
    collect([&](const LogTable &t, int row) {
        if (text.empty() || !t.cellUtf8(row, colcall).starts_with(text))
            return false;
        if (byBand)
            return t.cellUtf8(row, colband) == band;
        if (byMode)
            return t.cellUtf8(row, colmode) == mode;
        return true;
    });
    return report(Tsearchrequest::searchforcall);
}

std::optional<SearchReport> SecondLog::searchforcall(const QString &his_Call, bool flag_searchprefix)
{
    if (!opened) {
        m_debug.Debugdisplay(DebugKind::SearchResult, kSource, QStringLiteral("Log not opened"));
        return std::nullopt;
    }
    // Without boxes the band and mode options cannot narrow the search, so the status covers all
    // QSOs with the call.
    SearchReport r = callsearch(his_Call, flag_searchprefix, std::nullopt);
    bool sent = false, received = false;
    for (int row = 1; row <= resultcount(); ++row) {
        received = received || m_results.cellUtf8(row, colqslrx).starts_with('Y');
        sent = sent || m_results.cellUtf8(row, colqsltx).starts_with('Y');
    }
    // One received QSL among the rows outranks any sent one: a row with only a sent "Y" and
    // another with a received "Y" give "Q". The status must be set before statusColour is called,
    // which reads it.
    m_status = r.nothingFound ? u'N' : received ? u'Q' : sent ? u'S' : u'W';
    r.boxColour = statusColour();
    emit searched(r, r.boxColour);
    return r;
}

QColor SecondLog::statusColour() const
{
    switch (m_status.unicode()) {
    case u'W': return colour(keys::coloursCallFound);
    case u'Q': return colour(keys::coloursQSLed);
    case u'S': return colour(keys::coloursQSLSent);
    default: return colour(keys::coloursNewOne);
    }
}

SearchReport SecondLog::columnsearch(Tsearchrequest kind, const QString &text)
{
    const int col = columnOf(kind);
    // Returns before the search text and the results walk, so the last search text survives a
    // blank box.
    if (col < 0 || text.trimmed().isEmpty()) {
        // Only the box's own colour comes back.
        SearchReport r = m_search.columnsearch(kind, QString());
        r.countText.clear();
        return r;
    }
    // The blank check used a trimmed copy, but the text itself is kept as typed; a leading blank
    // takes part in the match.
    m_searchtext = text.left(kSearchTextWidth);
    const std::string wanted = utf8::fromQString(m_searchtext);
    // Mode "FT" finds both "FT8" and "FT4", while grid "PF95" finds only a cell holding exactly
    // "PF95". Case matters in both.
    const bool equal = kind == Tsearchrequest::searchforgrid;
    collect([&](const LogTable &t, int row) {
        const std::string_view cell = t.cellUtf8(row, col);
        return equal ? cell == wanted : cell.find(wanted) != std::string_view::npos;
    });
    return report(kind);
}

std::optional<SearchReport> SecondLog::findshowsubmode(const QString &submode)
{
    if (submode.isEmpty())
        return std::nullopt;
    return columnsearch(Tsearchrequest::searchforsubmode, submode);
}

int SecondLog::findfirst(const QString &text)
{
    return m_search.findfirst(text);
}

void SecondLog::clearResults()
{
    m_search.Clear_Stringgrid2();
}

bool SecondLog::sortby(int column)
{
    static constexpr int sortable[] = {colband, colcall, coldate, colgrid, colmode, coliota, colsatname};
    if (std::find(std::begin(sortable), std::end(sortable), column) == std::end(sortable)) {
        m_dialogs.userdialog(kError, QStringLiteral("Cannot sort this column"), false,
                             colour(keys::coloursErrorPrompt));
        return false;
    }
    logsort::sortgrid(table(), column, logcount());
    m_sortColumn = column;
    // The rows no longer stand in the file's order, so the table counts as changed.
    m_book.setLogchanged(true);
    return true;
}

SecondLog::SaveOutcome SecondLog::saveAs(const QString &chosen, bool rr73filter)
{
    const QFileInfo info(chosen);
    // "old.2019.txt" becomes "old.2019.adi", since only the last suffix is replaced, and "OLD.ADI"
    // stays as chosen. The existence test below uses the resulting path, so "old.txt" is refused
    // when "old.adi" is there.
    const QString path = info.suffix().compare(u"adi", Qt::CaseInsensitive) == 0
                             ? chosen
                             : info.dir().filePath(info.completeBaseName() + QStringLiteral(".adi"));
    if (QFileInfo::exists(path)) {
        m_dialogs.userdialog(kError, QStringLiteral("That file exists"), false, colour(keys::coloursErrorPrompt));
        return SaveOutcome::Exists;
    }
    // Set before writing, as writelogtofile is given only the path; the switch stays set in the
    // book afterwards.
    m_book.rr73filter = rr73filter;
    LogSaver saver(m_book, m_settings, m_dialogs, m_debug);
    if (!saver.writelogtofile(path).ok)
        return SaveOutcome::Failed;
    // The table is on disk now: nothing is lost when it goes.
    m_book.setLogchanged(false);
    m_dialogs.userdialog(QStringLiteral("Information"), QStringLiteral("Log saved"), false,
                         colour(keys::coloursErrorPrompt));
    return SaveOutcome::Saved;
}
