/*
 * Takes ADIF text from the station program or a sibling, makes it the current record and logs it
 * unless the table already holds it. Both logStationQso and logadifinput pass through
 * logWhenCallKnown, which runs logRecord at once or leaves it with the QsoLogger until the station
 * call is known. logRecord works on the shared m_log.currentqso, which the duplicate test and the
 * cluster alert read as well, so the order of its steps matters. onLinkText is the way in for link
 * messages and answers the sibling when link logging is off.
 */
#include "AutoLogger.h"
#include "ClusterAlert.h"
#include "bandactivity/BandActivity.h"
#include "bandactivity/BandRules.h"
#include "station/StationInterface.h"
#include "core/AdifReader.h"
#include "core/CallIndex.h"
#include "logbook/LogBook.h"
#include "core/LogTable.h"
#include "core/RowCodec.h"
#include "QsoLogger.h"
#include "settings/Settings.h"
#include "station/ProgramChoice.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/LinkOutbox.h"
#include "support/ProgramPaths.h"

#include <QLocale>

AutoLogger::AutoLogger(const Deps &d, QObject *parent)
    : QObject(parent),
      m_settings(d.settings),
      m_log(d.log),
      m_logger(d.logger),
      m_index(d.index),
      m_activity(d.activity),
      m_station(d.station),
      m_debug(d.debug),
      m_dialogs(d.dialogs),
      m_program(d.program)
{
}

bool AutoLogger::isDuplicate() const
{
    // The record in its table form, so that dates, times and bands compare
    // as the table holds them.
    LogTable scratch;
    putqsoinrow(scratch, 1, m_log.currentqso, m_log.modelist);
    const LogTable &table = m_log.table();
    // Both cells are cut to the same width before they are compared. With 4, the times 123415 and
    // 123459 both become 1234 and count as equal; the default compares whole cells.
    const auto same = [&](int row, int col, std::size_t width = std::string_view::npos) {
        return table.cellUtf8(row, col).substr(0, width) == scratch.cellUtf8(1, col).substr(0, width);
    };
    // The index narrows the search to rows with this call, so a row it does not list cannot be
    // recognised as a duplicate. Date, time to the minute, band and mode must then all agree.
    for (int row : m_index.rowsOfCall(m_log.currentqso[QsoField::call])) {
        if (same(row, logcols::coldate) && same(row, logcols::coltime, 4) && same(row, logcols::colband)
            && same(row, logcols::colmode))
            return true;
    }
    return false;
}

AutoLogger::Outcome AutoLogger::logadifinput(const QString &displaystring, bool logit)
{
    return logWhenCallKnown(displaystring, logit, QsoLogger::Panel::Reset);
}

AutoLogger::Outcome AutoLogger::logWhenCallKnown(const QString &displaystring, bool logit, QsoLogger::Panel panel)
{
    if (m_logger.mayLogNow())
        return logRecord(displaystring, logit, panel);
    // Parsed into a record of its own just to learn the call; currentqso stays untouched until
    // logRecord runs.
    QsoRecord arriving;
    parseadifline(displaystring.toStdString(), arriving, AdifReadOptions{});
    // The text and flags are captured by value because the callback can run after this method has
    // returned. Its outcome is not passed on: the caller has only seen Waiting.
    m_logger.waitForStationCall(arriving.get(QsoField::call),
                                [this, displaystring, logit, panel] { logRecord(displaystring, logit, panel); });
    return Outcome::Waiting;
}

AutoLogger::Outcome AutoLogger::logStationQso(const QString &senderId, const QString &adif)
{
    const QString own = m_program.ownLogfile(senderId);
    // An empty path counts as a different file, so such a QSO is written to the current log as
    // well.
    const bool intoOwnLog = !own.isEmpty() && samePath(own, m_log.currentlogfile());
    if (!intoOwnLog)
        m_debug.Debugdisplay(DebugKind::AdifInput, QStringLiteral("UDP Log"),
                             m_log.currentlogfile() + QStringLiteral(" is not the log file of ") + senderId
                                 + QStringLiteral(": its QSO is written there"));
    // When both use the same file logit is false, since a second write would put the record into
    // it twice.
    return logWhenCallKnown(adif, !intoOwnLog, QsoLogger::Panel::Leave);
}

AutoLogger::Outcome AutoLogger::logRecord(const QString &displaystring, bool logit, QsoLogger::Panel panel)
{
    // A reference: parsing writes into the shared current record, even when the QSO then proves to
    // be a duplicate.
    QsoRecord &qso = m_log.currentqso;
    const AdifReadOptions options{m_settings.flag(keys::logPageIgnoreSeconds)};
    parseadifline(displaystring.toStdString(), qso, options);

    const QString mypower = m_settings.text(keys::stationMypower);
    // A record that brings its own power keeps it; the configured one only fills the gap, cut to 6
    // characters.
    if (qso[QsoField::tx_pwr].empty())
        qso.set(QsoField::tx_pwr, mypower.left(6));
    // Only a comment that is exactly this text is blanked; a longer one that contains it stays.
    if (qso[QsoField::comment] == "QSO with VarAC")
        qso.set(QsoField::comment, QString());
    m_debug.Debugdisplay(DebugKind::AdifInput, QStringLiteral("VARA"),
                         QStringLiteral("Power = ") + mypower + QStringLiteral(", QSO with VarAC removed from comments"));

    // The same QSO can arrive twice (a relayed datagram, two instances of
    // the station program): a record already in the table is not added again.
    if (isDuplicate()) {
        const QString call = qso.get(QsoField::call);
        m_debug.Debugdisplay(DebugKind::DuplicateQso, QStringLiteral("UDP Log"),
                             QStringLiteral("Duplicate QSO not logged again: ") + call + u' '
                                 + qso.get(QsoField::qso_date) + u' ' + qso.get(QsoField::time_on).left(4) + u' '
                                 + qso.get(QsoField::band) + u' ' + qso.get(QsoField::mode));
        return Outcome::Duplicate;
    }

    const QString band = qso.get(QsoField::band);
    // Against the band of the program that logged it: the other radio may be shown.
    if (bandrules::clearsOnNewBand(m_settings.flag(keys::activityClearOnNewBand), band, m_station.senderBand()))
        m_activity.clearHeardLists();
    // Copied before logging, so the marks at the end do not depend on what the shared record holds
    // by then.
    const QString call = qso.get(QsoField::call);
    const QString grid = qso.get(QsoField::gridsquare);
    m_log.determineprefix(call, true);
    m_logger.LogFT8QSO(logit, QsoLogger::EditMode::Keep, panel);

    // This has to follow LogFT8QSO, because a sent alert empties FREQ in the shared record.
    if (m_settings.flag(keys::loggingFT8LoggingDXAlert)) {
        sendalerttocluster(true);
        m_debug.Debugdisplay(DebugKind::DxAlertSent, QStringLiteral("UDP out"), QStringLiteral("FT8 log auto alert"));
    }
    m_activity.resetsincelastqso(true);
    // The marks below are made only for a QSO with a grid; the logging itself is done by now.
    if (grid.isEmpty())
        return Outcome::Logged;
    m_activity.markgridworked(grid, QStringLiteral("-"));
    m_activity.markcallworked(call, band);
    return Outcome::Logged;
}

bool AutoLogger::sendalerttocluster(bool khz)
{
    QsoRecord &qso = m_log.currentqso;
    if (!clusteralert::sendalerttocluster(qso, m_settings, m_outbox, khz, m_debug))
        return false;
    // A refused alert has returned above with FREQ unchanged. Without an outbox the call still
    // succeeds, so FREQ is emptied then too.
    qso.set(QsoField::freq, QString());
    return true;
}

bool AutoLogger::onLinkText(const QString &text)
{
    // The upper-case copy serves the test only; the text is handed on with its case intact. The
    // command is found anywhere in the text.
    if (!text.toUpper().contains(QStringLiteral("<COMMAND:3>LOG")))
        return false;
    m_debug.Debugdisplay(DebugKind::AdifInput, QStringLiteral("Skt log"), text);
    if (m_settings.flag(keys::logbookAutoTAVLinkLog)) {
        m_dialogs.clearNotice(QStringLiteral("link logging off"));
        logadifinput(text, true);
        // True says that the text was a log command, not that a QSO was added: a duplicate or a
        // waiting one gives true as well.
        return true;
    }
    if (m_outbox)
        m_outbox->SendUDPMessage(m_settings.text(keys::udpPortLink), QStringLiteral("TAVLink,4,X,73"));
    // The sibling has its answer; the operator is told once while logging stays off.
    m_dialogs.notice(QStringLiteral("link logging off"), QStringLiteral("TAV Log error"),
                     QStringLiteral("TAVLink logging not enabled"),
                     colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
    return true;
}
