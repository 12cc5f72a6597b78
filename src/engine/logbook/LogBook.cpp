/*
 * Loads a log file into the table in memory and keeps the counts, the grid and prefix lists and
 * the changed flag beside it. LoadArray opens the file and passes it in blocks to readLogText,
 * which parses one record at a time into currentqso; LoadArrayline turns that into a table row.
 * appendqsotofile writes the same currentqso to the file, so it must be filled before either call.
 * While the table is in bulk mode, the list rules read at the start of the load apply and
 * LoadArrayline sends no countsChanged.
 */
#include "LogBook.h"
#include "core/AdifBody.h"
#include "core/AdifWriter.h"
#include "core/LogFileWriter.h"
#include "core/RowCodec.h"
#include "core/TextBlocks.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Version.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <limits>

LogBook::LogBook(Settings &settings, Dialogs &dialogs, DebugSink &debug, QObject *parent)
    : QObject(parent), m_settings(settings), m_dialogs(dialogs), m_debug(debug)
{
}

void LogBook::setSessioncount(int n)
{
    m_sessioncount = n;
    emit countsChanged();
}

void LogBook::setLogchanged(bool changed)
{
    m_logchanged = changed;
}

// The operator is asked only when the changed flag is set; otherwise the answer is true at once.
bool LogBook::mayDropChanges()
{
    return !m_logchanged
           || m_dialogs.userdialog(QStringLiteral(TAV_CAPTION) + QStringLiteral(" Warning"),
                                   QStringLiteral("Log changes will be lost"), false, QColor(Qt::cyan));
}

LogBook::ListRules LogBook::listRules() const
{
    return {m_settings.flag(keys::gridCountFlagbymode), utf8::fromQString(m_settings.text(keys::gridCountFlabymode)),
            m_settings.flag(keys::searchByPx)};
}

// With the mode rule off every QSO counts. With it on the mode must match exactly: for "FT8" a
// record with "ft8" is left out.
bool LogBook::countsForLists(const QsoRecord &qso, const ListRules &rules) const
{
    return !rules.byMode || qso[QsoField::mode] == rules.mode;
}

// Does not test the mode rule itself; readLogText does that before the call. A blank call leaves
// the last prefix as it was, while a call without a prefix sets it to empty and adds nothing to
// the list.
void LogBook::countPrefix(std::string_view call, const ListRules &rules)
{
    const std::string_view prefix = determineprefixUtf8(call, rules.starIsWild);
    const bool blank = call.find_first_not_of(" \t") == std::string_view::npos;
    if (blank)
        return;
    m_lastprefix.assign(prefix);
    // A call without letters and digits in the usual places has no prefix to count.
    if (!prefix.empty())
        m_prefixes.insert(prefix);
}

namespace {
// The grid list keeps the first four characters of a grid.
std::string_view listGrid(std::string_view grid)
{
    // Blanks are removed on both sides of the cut: "  JO21ab" gives "JO21", and "JO2 1" is cut to
    // "JO2 " and ends as "JO2".
    while (!grid.empty() && grid.front() == ' ')
        grid.remove_prefix(1);
    grid = utf8::prefix(grid, 4);
    while (!grid.empty() && grid.back() == ' ')
        grid.remove_suffix(1);
    return grid;
}
} // namespace

void LogBook::addToLists(const QsoRecord &qso, const ListRules &rules)
{
    if (!countsForLists(qso, rules))
        return;
    const std::string_view grid = listGrid(qso[QsoField::gridsquare]);
    if (!grid.empty())
        m_grids.insert(grid);
}

// The count is raised first because it is also the row number: the first QSO goes to row 1. Only
// the grid list is fed here; the prefix list learns a call through countPrefix, which the caller
// has to reach separately.
void LogBook::LoadArrayline()
{
    ++m_logcount;
    ++m_sessioncount;
    putqsoinrow(m_table, m_logcount, currentqso, modelist);
    addToLists(currentqso, m_table.inBulk() ? m_loadRules : listRules());
    if (!m_table.inBulk())
        emit countsChanged();
}

QString LogBook::determineprefix(const QString &call, bool countit)
{
    if (call.trimmed().isEmpty())
        return lastprefix();
    ListRules rules = listRules();
    if (countit) {
        countPrefix(utf8::fromQString(call), rules);
    } else {
        // The leading :: selects the free function; without it the name would mean this method,
        // which would call itself.
        m_lastprefix = utf8::fromQString(::determineprefix(call, rules.starIsWild));
    }
    return lastprefix();
}

// The session count, the changed flag and the list of modes seen are left alone. LoadArray resets
// the first two once a file has been read to its end.
void LogBook::clearLog()
{
    m_table.cleargrid();
    m_logcount = 0;
    m_grids.clear();
    m_prefixes.clear();
    m_lastprefix.clear();
    m_partial = false;
    m_partialReason.clear();
    emit countsChanged();
}

// The mark stays until clearLog removes it, and a later reason replaces an earlier one.
void LogBook::markPartial(const QString &reason)
{
    m_partial = true;
    m_partialReason = reason;
}

// For example, 1000 records in the first 256 KiB of a 2560 KiB text promise 1000 * 10 * 1.02 =
// 10200 rows. With a capacity of 4000 the lower bound is 6000, so 10201 rows are reserved. The cap
// at half the largest int keeps the conversion and the added 1 from overflowing.
void LogBook::reserveForRest(int records, std::size_t bytesRead, std::size_t bytes)
{
    // Rows that outgrow their room are all moved: make room once for as many
    // as the part read promises, with a little to spare, and when that was
    // too little, for half as many again at least.
    const double expected = double(records) * double(bytes) / double(std::max<std::size_t>(bytesRead, 1)) * 1.02;
    const double atLeast = double(m_table.rowCapacity()) * 1.5;
    m_table.reserveRows(int(std::min(std::max(expected, atLeast), double(std::numeric_limits<int>::max() / 2))) + 1);
}

LogBook::LoadOutcome LogBook::readLogText(std::string_view text, const QColor &errorColour)
{
    TextBlocks whole(text);
    return readLogText(whole, errorColour);
}

// On success the caller has to emit loadFinished; after a bad record it has been emitted here
// already. The rows read before the bad record stay in the table.
LogBook::LoadOutcome LogBook::readLogText(TextBlocks &text, const QColor &errorColour, bool append)
{
    m_table.beginBulk();
    if (!append)
        clearLog();
    const AdifBody body = findAdifBody(text);
    if (body.header == AdifBody::Header::Missing && !body.blank)
        markPartial(QStringLiteral("the file holds no ADIF header end <EOH>"));

    const AdifReadOptions options{m_settings.flag(keys::logPageIgnoreSeconds)};
    m_loadRules = listRules();
    const QString falseGrid = m_settings.text(keys::gridGridToFilter);
    const std::string falseGridUtf8 = utf8::fromQString(falseGrid);
    std::string converted;
    qint64 nextProgress = 0;
    std::size_t pos = body.start;
    std::string_view window = text.from(pos, 1);
    std::size_t windowStart = pos;
    // pos is an offset in the whole text and windowStart the offset at which the current window
    // begins. Both must be kept in step whenever a new window is fetched, since rest is cut from
    // their difference.
    while (pos < text.size()) {
        // Records are read straight from the file text; a record that is
        // not UTF-8 is read again as Latin-1.
        const std::string_view rest = window.substr(pos - windowStart);
        const bool lastWindow = text.reachesEnd(pos, rest);
        const std::size_t firstUsed = rest.find_first_not_of(" \t\r\n\f\v");
        if (firstUsed == std::string_view::npos) {
            if (lastWindow)
                break;
            // Only white space is left in this window. Asking for one byte more than it held makes
            // the next window reach further, so the loop cannot stall.
            window = text.from(pos, rest.size() + 1);
            windowStart = pos;
            continue;
        }
        std::size_t consumed = 0;
        AdifParseResult parsed = parseadifrecord(rest, consumed, currentqso, options);
        // A record that runs to the window's end without "<EOR>" may go on
        // in the next block: it is read again from its start with more text.
        if (parsed.ok && !parsed.endOfRecord && !lastWindow) {
            window = text.from(pos, rest.size() + 1);
            windowStart = pos;
            continue;
        }
        // At least one byte is taken, so pos moves on even when the parser reports that it
        // consumed nothing.
        const std::string_view record = rest.substr(0, std::max<std::size_t>(consumed, 1));
        if (!utf8::isValid(record)) {
            converted = utf8::fromLatin1(record);
            // This length counts bytes of the converted text, where a Latin-1 character above 127
            // takes two. It is therefore not used: pos advances by the length of the record in the
            // file.
            std::size_t convertedConsumed = 0;
            parsed = parseadifrecord(converted, convertedConsumed, currentqso, options);
        }
        pos += record.size();
        if (!parsed.ok) {
            m_table.endBulk();
            // With 4 rows loaded the reason names record 5, the one that failed, while the debug
            // text names record 4, the last good one.
            markPartial(QStringLiteral("reading stopped at record %1").arg(m_logcount + 1));
            m_debug.Debugdisplay(DebugKind::Always, QStringLiteral("Load"),
                                 QStringLiteral("Bad field %1 after record %2")
                                     .arg(QString::fromStdString(parsed.badTag))
                                     .arg(m_logcount));
            emit countsChanged();
            m_dialogs.notice(QStringLiteral("log load"), QStringLiteral("Error in ADI File"),
                             QStringLiteral("At ") + QString::number(m_logcount), errorColour);
            emit loadFinished(LoadOutcome::BadRecord, {}, {});
            return LoadOutcome::BadRecord;
        }
        const std::string &mode = currentqso[QsoField::mode];
        // The set of UTF-8 modes spares the conversion to QString for modes that have been met
        // before.
        if (!mode.empty() && m_showModesSeen.insert(mode).second) {
            const QString text = utf8::toQString(mode);
            if (!m_showModes.contains(text))
                m_showModes << text;
        }
        // Replaced before the row and the lists are made, so the table and the grid list both get
        // "-73-".
        if (rr73filter && currentqso[QsoField::gridsquare] == falseGridUtf8)
            currentqso.set(QsoField::gridsquare, QStringLiteral("-73-"));
        if (countsForLists(currentqso, m_loadRules)) {
            // The list lookups below would wait for memory while rows stream
            // through the caches: their slots are fetched while the row is made.
            m_grids.prefetch(listGrid(currentqso[QsoField::gridsquare]));
            m_prefixes.prefetch(determineprefixUtf8(currentqso[QsoField::call], m_loadRules.starIsWild));
        }
        // The coming row has the number m_logcount + 1 and rows count from 0, so m_logcount + 2
        // rows are needed: with a capacity of 100 the test first holds at 99 QSOs. Before
        // kEstimateAfter bytes have been read the sample is too small, and the table grows by its
        // own means.
        if (m_logcount + 2 > m_table.rowCapacity() && pos - body.start >= kEstimateAfter)
            reserveForRest(m_logcount + 1, pos - body.start, text.size() - body.start);
        LoadArrayline();
        if (countsForLists(currentqso, m_loadRules))
            countPrefix(currentqso[QsoField::call], m_loadRules);

        // The first record reports at once, since the mark starts at 0; after that a report is due
        // about every 4 MiB, and at most one per record.
        if (qint64(pos) >= nextProgress) {
            nextProgress += 4 * 1024 * 1024;
            emit loadProgress(int(100.0 * double(pos) / double(std::max<std::size_t>(1, text.size()))));
            // User input and socket events stay waiting, so neither a click nor a datagram is
            // handled while currentqso and the table are in the middle of a load. Timers and
            // repainting still run.
            if (keepResponsiveWhileLoading && QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        }
    }
    m_table.endBulk();
    return LoadOutcome::Loaded;
}

LogBook::LoadOutcome LogBook::LoadArray()
{
    const QColor errorColour = colours::toQColor(m_settings.integer(keys::coloursErrorPrompt));
    const QString path = m_currentlogfile;
    // A sibling's contest switch loads a log while a datagram is handled: a
    // failure is a notice, one for each load.
    m_dialogs.clearNotice(QStringLiteral("log load"));
    // Leaves before anything is cleared: the table keeps the rows of the previous log, and
    // loadStarted is not emitted.
    if (!QFileInfo::exists(path)) {
        m_dialogs.notice(QStringLiteral("log load"), QStringLiteral("TAV Log error"), QStringLiteral("File not found"),
                         errorColour);
        emit loadFinished(LoadOutcome::FileMissing, {}, {});
        return LoadOutcome::FileMissing;
    }
    emit loadStarted(path);

    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open");
        // Read in blocks through one buffer: only the table grows with the file.
        const int fd = file.handle();
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        // The blocks are read through the descriptor that file owns, so file must stay open until
        // readLogText returns. The lower bound keeps a negative size from becoming a huge unsigned
        // one.
        FileBlocks text(fd, std::size_t(std::max<qint64>(file.size(), 0)), loadBlockBytes);
        const LoadOutcome outcome = readLogText(text, errorColour);
        file.close();
        // The notice and loadFinished for a bad record have already gone out from readLogText.
        if (outcome != LoadOutcome::Loaded)
            return outcome;

        // In contest mode the path is not stored, so the setting still names the log used outside
        // the contest.
        if (!m_settings.flag(keys::contestContestMode))
            m_settings.setText(keys::filesNonContestLogfile, path);
        // LoadArrayline counted the loaded rows as QSOs of this session too; only those logged
        // from now on should count.
        m_sessioncount = 0;
        m_logchanged = false;
        emit countsChanged();
        emit loadProgress(100);
        emit loadFinished(LoadOutcome::Loaded, currentqso.get(QsoField::call), currentqso.get(QsoField::gridsquare));
        return LoadOutcome::Loaded;
    } catch (const std::exception &) {
        // An exception can leave readLogText between beginBulk and endBulk, so bulk mode is closed
        // here until the table has left it.
        while (m_table.inBulk())
            m_table.endBulk();
        markPartial(QStringLiteral("the file could not be read whole"));
        m_dialogs.notice(QStringLiteral("log load"), QStringLiteral("Error initial loading "),
                         QStringLiteral("Logbook"), errorColour);
        emit loadFinished(LoadOutcome::Failed, {}, {});
        return LoadOutcome::Failed;
    }
}

// Writes to the file only; the table row and the counts come from LoadArrayline. The path is part
// of the notice's cause, so each log file has its own notice, and the next successful write to
// that file clears it.
bool LogBook::appendqsotofile()
{
    const AdifWriteOptions options{m_settings.flag(keys::sigActivationActive)};
    const std::string line = makeadifline(currentqso, options);
    const logfile::AppendResult r = logfile::appendLine(m_currentlogfile, line, utcdate(m_debug.clock(), u'/'));
    if (r.created)
        m_debug.Debugdisplay(DebugKind::Always, QStringLiteral("Log"), m_currentlogfile + QStringLiteral(" created "));
    // Automatic logging writes here while a datagram is handled: told without
    // waiting, once while the file stays unwritable.
    const QString cause = QStringLiteral("log write ") + m_currentlogfile;
    if (!r.ok) {
        m_dialogs.notice(cause, QStringLiteral("TAV Log error"),
                         QStringLiteral("The QSO was not written to ") + m_currentlogfile + QStringLiteral(": ") +
                             r.error,
                         colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
    } else {
        m_dialogs.clearNotice(cause);
    }
    return r.ok;
}

bool LogBook::deleterow(int row)
{
    if (row < 1 || row > m_logcount)
        return false;
    m_table.removeRows(row, 1);
    --m_logcount;
    // Rows from the file can be deleted as well: after 2 QSOs in this session and 3 deletions the
    // count stays at 0 instead of falling to -1.
    m_sessioncount = std::max(0, m_sessioncount - 1);
    // The file still holds the record until the next save; closing must warn.
    m_logchanged = true;
    emit countsChanged();
    return true;
}

void LogBook::applyOwnSig(QsoRecord &qso) const
{
    if (!m_settings.flag(keys::sigActivationActive))
        return;
    if (qso[QsoField::my_sig].empty())
        qso.set(QsoField::my_sig, m_settings.text(keys::sigActivationMySIG));
    if (qso[QsoField::my_sig_info].empty())
        qso.set(QsoField::my_sig_info, m_settings.text(keys::sigActivationMySigInfo));
    // Unlike the two SIG fields, an operator already in the record is replaced whenever
    // operatorText is not empty.
    if (!operatorText.isEmpty())
        qso.set(QsoField::operator_, operatorText);
}
