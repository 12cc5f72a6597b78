/*
 * Turns the filled `currentqso` into a table row and, on request, a file record, and holds QSOs
 * back while the station has no call. Hand-entered QSOs get their answer at once from
 * `stationCallForEntry`; datagram QSOs queue in `m_waiting` until `logWaiting` asks once for all
 * of them. `m_asking` marks an open question and `m_scheduled` a pending `logWaiting`, so neither
 * is started twice. `LogFT8QSO` asks nothing itself, so the station call has to be settled before
 * it.
 */
#include "QsoLogger.h"
#include "logbook/LogBook.h"
#include "mainwindow/ProgramSession.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QTimer>

namespace {
// What a station not yet set up has in place of its call and grid.
constexpr std::string_view kPlaceholderCall = "CALLSIGN";
constexpr std::string_view kPlaceholderGrid = "GRID";
// While the operator is at another question, the waiting QSOs ask again this much later.
constexpr int kAskAgainMs = 200;
} // namespace

QsoLogger::QsoLogger(LogBook &log, Settings &settings, ProgramSession &session, Dialogs &dialogs, DebugSink &debug,
                     QObject *parent)
    : QObject(parent), m_log(log), m_settings(settings), m_session(session), m_dialogs(dialogs), m_debug(debug)
{
}

bool QsoLogger::askStationCall()
{
    // The flag covers the time the question is open: a QSO that arrives meanwhile must find it set
    // rather than open a second question.
    m_asking = true;
    const bool entered = m_session.askStationCallToLog(colours::toQColor(colours::kWindowBackground));
    m_asking = false;
    return entered;
}

void QsoLogger::refuse(const QStringList &calls, const QString &message)
{
    for (const QString &call : calls)
        m_debug.Debugdisplay(DebugKind::Always, QStringLiteral("Log"),
                             QStringLiteral("QSO with ") + call + QStringLiteral(" not logged: no station call entered"));
    m_dialogs.userdialog(QStringLiteral("TAV Log error"), message, false,
                         colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
}

bool QsoLogger::stationCallForEntry(const QString &call)
{
    if (!m_session.isFirstStart())
        return true;
    // One question at a time: the one open answers for this QSO too.
    if (!m_asking && askStationCall())
        return true;
    refuse({call}, QStringLiteral("Call not entered"));
    return false;
}

bool QsoLogger::mayLogNow() const
{
    // An empty queue is required too, so a new QSO cannot overtake earlier ones: with the call
    // just entered and two QSOs still queued, a third must queue behind them.
    return !m_session.isFirstStart() && m_waiting.empty();
}

void QsoLogger::waitForStationCall(const QString &call, std::function<void()> logIt)
{
    m_waiting.push_back({call, std::move(logIt)});
    m_debug.Debugdisplay(DebugKind::Always, QStringLiteral("Log"),
                         QStringLiteral("QSO with ") + call + QStringLiteral(" waits for the station call"));
    if (m_scheduled)
        return;
    // Stays true through the retries and the open question, so later arrivals only join the queue
    // and one timer serves them all.
    m_scheduled = true;
    QTimer::singleShot(0, this, &QsoLogger::logWaiting);
}

void QsoLogger::logWaiting()
{
    if (m_asking && m_session.isFirstStart()) {
        QTimer::singleShot(kAskAgainMs, this, &QsoLogger::logWaiting);
        return;
    }
    // QSOs that arrive while the question is open wait with these.
    const bool known = !m_session.isFirstStart() || askStationCall();
    std::vector<Waiting> waiting;
    // Swapped out before any `logIt` runs: a callback that queues another QSO then fills the
    // emptied member instead of growing the vector being looped over, and the cleared
    // `m_scheduled` lets it start a new pass.
    waiting.swap(m_waiting);
    m_scheduled = false;
    if (known) {
        for (const Waiting &w : waiting)
            w.logIt();
        return;
    }
    QStringList calls;
    for (const Waiting &w : waiting)
        calls << w.call;
    refuse(calls, calls.size() == 1
                      ? QStringLiteral("Call not entered: the QSO with %1 was not logged").arg(calls.first())
                      : QStringLiteral("Call not entered: the QSOs with %1 were not logged").arg(calls.join(u", ")));
}

bool QsoLogger::LogFT8QSO(bool logit, EditMode editMode, Panel panel)
{
    // The placeholders of a station not yet set up never reach the log.
    QsoRecord &qso = m_log.currentqso;
    if (qso[QsoField::station_callsign] == kPlaceholderCall)
        qso.set(QsoField::station_callsign,
                m_session.isFirstStart() ? QString() : m_settings.text(keys::stationMycall));
    if (qso[QsoField::my_gridsquare] == kPlaceholderGrid)
        qso.set(QsoField::my_gridsquare, QString());
    m_log.applyOwnSig(qso);
    m_log.LoadArrayline();
    // Stays true when no file write was asked for, so false means only a failed append.
    bool written = true;
    if (logit) {
        written = m_log.appendqsotofile();
        if (panel == Panel::Reset)
            emit resetManualEntryRequested();
    }
    if (editMode == EditMode::End)
        emit editModeOff();
    emit callSearchRequested();
    emit lastPageRequested();
    if (m_settings.flag(keys::logbookAutobackupEachQSO))
        emit backupRequested();
    return written;
}
