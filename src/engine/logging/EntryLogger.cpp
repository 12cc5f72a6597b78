/*
 * Builds a complete record from the texts of the entry panel and has it logged. logEntry is the
 * gate: it turns away an incomplete panel and settles the station call, after which logComplete
 * runs at once or, for a sibling's entry, possibly later from a callback. logComplete fills the
 * shared m_log.currentqso, sifts the comment for shortcuts, sends the alert if that is set and
 * calls QsoLogger::LogFT8QSO. The record is cleared before and after, so nothing carries over from
 * one QSO to the next.
 */
#include "EntryLogger.h"
#include "ClusterAlert.h"
#include "logbook/LogBook.h"
#include "core/TextHelpers.h"
#include "QsoLogger.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QLocale>

namespace {
// Text before the first blank, and what follows it (both trimmed).
std::pair<QString, QString> splitFirstWord(const QString &text)
{
    // Callers trim the text first; a leading blank would make the first word empty.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank + 1).trimmed()};
}

// "qth London nice signal": qth "London", comment "nice signal".
void commentkey(QsoRecord &qso, QString &comment, const QString &key, QsoField field, bool &moved)
{
    if (!comment.startsWith(key, Qt::CaseInsensitive))
        return;
    // The first word goes to the field and the rest becomes the comment that the next call tests,
    // so shortcuts can follow one another. moved is never reset here, which lets one flag gather
    // the result of all calls.
    const auto [value, rest] = splitFirstWord(comment.mid(key.size()).trimmed());
    qso.set(field, value);
    comment = rest;
    moved = true;
}
} // namespace

EntryLogger::EntryLogger(Settings &settings, LogBook &log, QsoLogger &logger, DebugSink &debug, Dialogs &dialogs,
                         LinkOutbox &outbox, const Clock &clock)
    : m_settings(settings), m_log(log), m_logger(logger), m_debug(debug), m_dialogs(dialogs), m_outbox(outbox),
      m_clock(clock)
{
}

bool EntryLogger::logEntry(const EntryPanel &panel, const EntryExtras &extras)
{
    // A copy: logging resets the panel that `panel` may refer to.
    const EntryPanel entry = panel;
    const QColor errorColour = colours::toQColor(m_settings.integer(keys::coloursErrorPrompt));
    if (missingForLog(entry).any()) {
        // A sibling's log command comes in the station path: told without waiting.
        if (!extras.quiet)
            m_dialogs.notice(QStringLiteral("entry incomplete"), QStringLiteral("TAV Log error"),
                             QStringLiteral("Entry incomplete"), errorColour);
        return false;
    }
    m_dialogs.clearNotice(QStringLiteral("entry incomplete"));
    if (extras.fromLink && !m_logger.mayLogNow()) {
        // Panel and extras are captured by value, since the caller's panel may hold other texts
        // when the callback runs. The false below then means not logged yet.
        m_logger.waitForStationCall(entry.call, [this, entry, extras] { logComplete(entry, extras); });
        return false;
    }
    // The operator's own entry gets its answer within this call; only a sibling's is put off.
    if (!extras.fromLink && !m_logger.stationCallForEntry(entry.call))
        return false;
    return logComplete(entry, extras);
}

bool EntryLogger::logComplete(const EntryPanel &entry, const EntryExtras &extras)
{
    const QColor errorColour = colours::toQColor(m_settings.integer(keys::coloursErrorPrompt));
    QsoRecord &qso = m_log.currentqso;
    // Fields without a box on the panel, such as state or sat_name, would otherwise keep the value
    // of an earlier QSO.
    qso.clear();
    // A QSO handed over by a sibling keeps the time it was made, not the time it arrived.
    qso.set(QsoField::qso_date, extras.date.isEmpty() ? utcdate(m_clock, u'/') : extras.date);
    qso.set(QsoField::time_on, extras.time.isEmpty() ? utchhmm(m_clock) : extras.time);
    qso.set(QsoField::call, entry.call);
    qso.set(QsoField::gridsquare, entry.grid);
    // Siblings send "20m"; the log keeps bands without the metre sign.
    qso.set(QsoField::band, bandFromAdif(entry.band));
    qso.set(QsoField::rst_rcvd, entry.rx);
    qso.set(QsoField::rst_sent, entry.tx);
    qso.set(QsoField::mode, entry.mode);
    qso.set(QsoField::tx_pwr, entry.power);
    qso.set(QsoField::name, entry.name);
    qso.set(QsoField::iota, entry.iota);
    qso.set(QsoField::qsl_sent, entry.qslS);
    qso.set(QsoField::qsl_rcvd, entry.qslR);
    // Set before the comment is read, so that a readable FREQ shortcut can replace it.
    qso.set(QsoField::freq, extras.freq);
    bool moved = false;

    QString comment = entry.comments.trimmed();
    // "FREQ 14.25 nice signal" sets FREQ to 14.25 and leaves "nice signal". A word that is no
    // number is taken out of the comment too, and FREQ stays as the extras gave it.
    if (comment.startsWith(QLatin1String("FREQ "), Qt::CaseInsensitive)) {
        const auto [freq, rest] = splitFirstWord(comment.mid(5).trimmed());
        bool readable = false;
        freq.toDouble(&readable);
        if (readable) {
            m_dialogs.clearNotice(QStringLiteral("frequency entry"));
            qso.set(QsoField::freq, freq);
        } else if (!extras.quiet) {
            m_dialogs.notice(QStringLiteral("frequency entry"), QStringLiteral("TAV Log error"),
                             QStringLiteral("in frequency entry"), errorColour);
        }
        comment = rest;
        moved = true;
    }
    // The form with "=" is tried before the plain key: for "qth=London" the plain key would match
    // as well and store "=London". Shortcuts in a row are found in the order of these calls, so
    // "qth London state Ohio" fills both fields.
    commentkey(qso, comment, QStringLiteral("qth="), QsoField::qth, moved);
    commentkey(qso, comment, QStringLiteral("qth"), QsoField::qth, moved);
    commentkey(qso, comment, QStringLiteral("iota="), QsoField::iota, moved);
    commentkey(qso, comment, QStringLiteral("iota"), QsoField::iota, moved);
    commentkey(qso, comment, QStringLiteral("sat="), QsoField::sat_name, moved);
    commentkey(qso, comment, QStringLiteral("sat"), QsoField::sat_name, moved);
    commentkey(qso, comment, QStringLiteral("state="), QsoField::state, moved);
    commentkey(qso, comment, QStringLiteral("state"), QsoField::state, moved);
    // All that follows the first four characters becomes SIG_INFO, so no comment remains: "WWFF
    // ABFF-0001" gives "WWFF" and "ABFF-0001".
    if (comment.startsWith(QLatin1String("WWFF"), Qt::CaseInsensitive)) {
        qso.set(QsoField::sig, comment.left(4));
        qso.set(QsoField::sig_info, comment.mid(4).trimmed());
        comment.clear();
        moved = true;
    }
    qso.set(QsoField::comment, comment);
    // Values taken out of the comment make the record differ from what was
    // entered; the flag is only ever set here, so earlier unsaved edits stay
    // flagged too.
    if (moved)
        m_log.setLogchanged(true);

    if (m_settings.flag(keys::sigActivationActive) && !extras.operatorName.isEmpty())
        qso.set(QsoField::operator_, extras.operatorName);
    // Read here and not in logEntry, so that settings changed during a wait are the ones recorded.
    qso.set(QsoField::station_callsign, m_settings.text(keys::stationMycall));
    qso.set(QsoField::my_gridsquare, m_settings.text(keys::stationMygrid));

    // The record holds MHz, so 14250 becomes 14.25, and text that is no number leaves FREQ empty.
    // This must come before the alert, which multiplies by 1000 again.
    if (extras.beaconKhz && !qso[QsoField::freq].empty()) {
        bool ok = false;
        const double khz = qso.get(QsoField::freq).trimmed().toDouble(&ok);
        qso.set(QsoField::freq, ok ? QString::number(khz / 1000.0, 'f', QLocale::FloatingPointShortest) : QString());
    }
    m_log.determineprefix(entry.call, true);

    if (m_settings.flag(keys::settingsAutoDXAlert)) {
        // Called directly with a const record, so FREQ is still there when LogFT8QSO runs.
        if (clusteralert::sendalerttocluster(qso, m_settings, &m_outbox, true, m_debug))
            m_debug.Debugdisplay(DebugKind::DxAlertSent, QStringLiteral("UDP out"),
                                 QStringLiteral("Manual log auto alert"));
    }
    // A failed file write does not change the result: it is noted in the debug output and the
    // entry still counts as handled.
    if (!m_logger.LogFT8QSO(true))
        m_debug.Debugdisplay(DebugKind::Always, QStringLiteral("Log"),
                             QStringLiteral("QSO with %1 not written to the log file").arg(entry.call));
    qso.clear();
    return true;
}
