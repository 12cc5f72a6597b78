/*
 * Fills a log table from an ADIF file and keeps the record counts, the grid and prefix lists and
 * the partial mark in step with it. LoadArray cuts the file into records and parses each into the
 * shared currentqso; LoadArrayline then writes that record to the next table row and passes its
 * grid to the lists. Prefixes are counted by a separate call under the same mode filter. A load
 * runs inside a table bulk, so views see one reset. clearLog must come before markPartial, because
 * it wipes the mark.
 */
#include "LogBook.h"
#include "AdifRecordSplitter.h"
#include "RowCodec.h"
#include "TextHelpers.h"
#include "Utf8.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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

// With the filter on, the record's mode must equal the chosen one exactly. addToLists and
// LoadArray both ask here, so grids and prefixes cover the same records during a load.
bool LogBook::countsForLists(const QsoRecord &qso) const
{
    if (!m_settings.flag(u"Grid count", u"Flagbymode"))
        return true;
    return qso.get(QsoField::mode) == m_settings.text(u"Grid count", u"Flabymode");
}

void LogBook::addToLists(const QsoRecord &qso)
{
    if (!countsForLists(qso))
        return;
    std::string_view grid = qso[QsoField::gridsquare];
    while (!grid.empty() && grid.front() == ' ')
        grid.remove_prefix(1);
    // Leading spaces go before the cut so they don't use up the four places, trailing ones after
    // it: " JO62qm" gives "JO62" and "JO  " gives "JO".
    grid = utf8::prefix(grid, 4);
    while (!grid.empty() && grid.back() == ' ')
        grid.remove_suffix(1);
    if (!grid.empty())
        m_grids.insert(grid);
}

void LogBook::LoadArrayline()
{
    // The count is raised before the write because row 0 holds the titles: after clearLog it goes
    // from 0 to 1 and the first record lands in row 1.
    ++m_logcount;
    ++m_sessioncount;
    putqsoinrow(m_table, m_logcount, currentqso, modelist);
    addToLists(currentqso);
    // Inside a bulk the signal per record is left out; LoadArray emits the counts itself once the
    // bulk has ended.
    if (!m_table.inBulk())
        emit countsChanged();
}

QString LogBook::determineprefix(const QString &call, bool countit)
{
    // A blank call repeats the last prefix and counts nothing, even with countit set.
    if (call.trimmed().isEmpty())
        return m_lastprefix;
    // The leading :: picks the free function. Without it the member's own name would be found
    // first and the method would call itself.
    m_lastprefix = ::determineprefix(call, m_settings.flag(u"Search", u"by px"));
    // A call without letters and digits in the usual places has no prefix to count.
    if (countit && !m_lastprefix.isEmpty())
        m_prefixes.insert(utf8::fromQString(m_lastprefix));
    return m_lastprefix;
}

// The session count is left as it is; LoadArray sets it to 0 after a full load.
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

void LogBook::markPartial(const QString &reason)
{
    m_partial = true;
    m_partialReason = reason;
}

LogBook::LoadOutcome LogBook::LoadArray()
{
    const QColor errorColour = colours::toQColor(m_settings.integer(u"Colours", u"Error prompt"));
    const QString path = m_currentlogfile;
    if (!QFileInfo::exists(path)) {
        m_dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("File not found"), false, errorColour);
        emit loadFinished(LoadOutcome::FileMissing, {}, {});
        return LoadOutcome::FileMissing;
    }
    emit loadStarted(path);

    // A failed open throws before the table is touched, so rows that were already there stay.
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open");
        QByteArray whole;
        std::string_view text;
        if (file.size() > 0) {
            // text is a view into the mapping or, when mapping fails, into whole, so file must
            // stay open and whole unchanged while the splitter runs. An empty file skips both and
            // gives empty text.
            if (uchar *mapped = file.map(0, file.size())) {
                text = std::string_view(reinterpret_cast<const char *>(mapped), std::size_t(file.size()));
            } else {
                whole = file.readAll();
                text = std::string_view(whole.constData(), std::size_t(whole.size()));
            }
        }

        // The bulk begins before the clearing, so emptying and refilling the table reach the views
        // as one reset.
        m_table.beginBulk();
        clearLog();
        AdifRecordSplitter splitter(text);
        if (splitter.header() == AdifRecordSplitter::Header::Missing && !isBlank(text))
            markPartial(QStringLiteral("the file holds no ADIF header end <EOH>"));

        const AdifReadOptions options{m_settings.flag(u"Log page", u"Ignore seconds")};
        const bool contest = m_settings.flag(u"Contest", u"contest mode");
        const QString falseGrid = m_settings.text(u"Grid", u"Grid to filter");
        const std::string falseGridUtf8 = utf8::fromQString(falseGrid);
        // Declared outside the loop because record may point into it until the next record is
        // fetched.
        std::string converted;
        std::string_view record;
        qint64 nextProgress = 0;
        while (splitter.next(record)) {
            // The check is made per record, so one file may mix encodings. A record that is not
            // valid UTF-8 is converted as a whole from Latin-1, where a lone byte E9 becomes é.
            if (!utf8::isValid(record)) {
                converted = utf8::fromLatin1(record);
                record = converted;
            }
            const AdifParseResult parsed = parseadifline(record, currentqso, options);
            if (!parsed.ok) {
                // Records read so far stay in the table. If the fifth one is bad, m_logcount is 4,
                // the partial reason names record 5 and the dialog says 4.
                m_table.endBulk();
                markPartial(QStringLiteral("reading stopped at record %1").arg(m_logcount + 1));
                m_debug.Debugdisplay(21, QStringLiteral("Load"),
                                     QStringLiteral("Bad field %1 after record %2")
                                         .arg(QString::fromStdString(parsed.badTag))
                                         .arg(m_logcount));
                emit countsChanged();
                m_dialogs.userdialog(QStringLiteral("Error in ADI File"), QStringLiteral("At ") + QString::number(m_logcount),
                                     false, errorColour);
                emit loadFinished(LoadOutcome::BadRecord, {}, {});
                return LoadOutcome::BadRecord;
            }
            const QString mode = currentqso.get(QsoField::mode);
            if (!mode.isEmpty() && !m_showModes.contains(mode))
                m_showModes << mode;
            // The swap comes before LoadArrayline so that the table row and the grid list both get
            // the replacement.
            if (rr73filter && currentqso[QsoField::gridsquare] == falseGridUtf8)
                currentqso.set(QsoField::gridsquare, QStringLiteral("-73-"));
            LoadArrayline();
            if (countsForLists(currentqso))
                determineprefix(currentqso.get(QsoField::call), true);

            // The mark starts at 0, so the first record reports at once, and later reports come
            // about 4 MiB of text apart.
            if (qint64(splitter.position()) >= nextProgress) {
                nextProgress += 4 * 1024 * 1024;
                emit loadProgress(int(100.0 * double(splitter.position()) / double(std::max<std::size_t>(1, splitter.size()))));
                // User input and socket events stay queued, so a click cannot start other work on
                // a half-filled table.
                if (keepResponsiveWhileLoading && QCoreApplication::instance())
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
            }
        }
        m_table.endBulk();
        file.close();

        if (!contest)
            m_settings.setText(u"Files", u"Non contest logfile", path);
        // LoadArrayline counted each loaded record as one of this session, so the count goes back
        // to 0.
        m_sessioncount = 0;
        m_logchanged = false;
        emit countsChanged();
        emit loadProgress(100);
        emit loadFinished(LoadOutcome::Loaded, currentqso.get(QsoField::call), currentqso.get(QsoField::gridsquare));
        return LoadOutcome::Loaded;
    } catch (const std::exception &) {
        // A bulk left open would keep the table silent and its model empty. After a failed open
        // there is none of ours to end.
        while (m_table.inBulk())
            m_table.endBulk();
        markPartial(QStringLiteral("the file could not be read whole"));
        m_dialogs.userdialog(QStringLiteral("Error initial loading "), QStringLiteral("Logbook"), false, errorColour);
        emit loadFinished(LoadOutcome::Failed, {}, {});
        return LoadOutcome::Failed;
    }
}
