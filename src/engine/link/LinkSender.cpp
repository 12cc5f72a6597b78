/*
 * Queues link texts and writes them one at a time as UDP datagrams to the local host, paced by a
 * single-shot timer. SendUDPMessage fills the queue and scheduleNext arms the timer; sendNext
 * hands one text to sendOne and arms the timer again while texts remain. flush uses the same
 * sendOne but sleeps through the gaps instead. A failed write ends in reportError, which switches
 * the sending setting off and empties the queue.
 */
#include "LinkSender.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QHostAddress>
#include <QThread>

namespace {
const QString kOwnId = QStringLiteral("TAVLog,");
} // namespace

LinkSender::LinkSender(Settings &settings, DebugSink &debug, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_settings(settings), m_debug(debug), m_dialogs(dialogs)
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, which would shorten the gap.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LinkSender::sendNext);
    // Sending switched back on: a port that fails again is reported again.
    connect(&m_settings, &Settings::changed, this, [this](const QString &section, const QString &key) {
        // The flag is tested as well, so a change to off leaves the notice standing.
        if (section.compare(QLatin1String("UDP"), Qt::CaseInsensitive) == 0
            && key.compare(QLatin1String("Send enabled"), Qt::CaseInsensitive) == 0
            && m_settings.flag(keys::udpSendEnabled))
            m_dialogs.clearNotice(QStringLiteral("link send"));
    });
}

void LinkSender::SendUDPMessage(const QString &port, const QString &text)
{
    if (!m_settings.flag(keys::udpSendEnabled))
        return;
    if (m_queue.size() >= kMaxQueued) {
        m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("UDP out"), QStringLiteral("Send queue full, message dropped: ") + text);
        return;
    }
    // The limit covers the id prefix and the text but not the CR LF, so a datagram has at most
    // 8192 + 2 bytes.
    QByteArray datagram = (kOwnId + text).toUtf8().left(kMaxTextBytes);
    datagram += "\r\n";
    m_queue.push_back({port, std::move(datagram)});
    scheduleNext();
}

void LinkSender::scheduleNext()
{
    if (m_queue.empty() || m_timer.isActive())
        return;
    // Before the first send the gap counts as over and the delay is 0; 100 ms after a send the
    // delay is 150 ms. Even a delay of 0 goes through the event loop, so SendUDPMessage itself
    // does not write to the socket.
    const qint64 since = m_sinceLastSend.isValid() ? m_sinceLastSend.elapsed() : kGapMs;
    m_timer.start(int(std::max<qint64>(0, kGapMs - since)));
}

void LinkSender::sendNext()
{
    if (m_queue.empty())
        return;
    if (m_sinceLastSend.isValid() && m_sinceLastSend.elapsed() < kGapMs) {
        scheduleNext(); // woken early: the rest of the gap first
        return;
    }
    // Taken out of the queue before sending, because a failure in sendOne clears the queue and
    // would destroy the entry still in use.
    const Outgoing out = std::move(m_queue.front());
    m_queue.pop_front();
    sendOne(out);
    scheduleNext();
}

void LinkSender::flush()
{
    m_timer.stop();
    // A failed send empties the queue through reportError, which also ends this loop.
    while (!m_queue.empty()) {
        if (m_sinceLastSend.isValid()) {
            const qint64 wait = kGapMs - m_sinceLastSend.elapsed();
            if (wait > 0)
                QThread::msleep(unsigned(wait));
        }
        const Outgoing out = std::move(m_queue.front());
        m_queue.pop_front();
        sendOne(out);
    }
}

bool LinkSender::sendOne(const Outgoing &out)
{
    // Switched off while the text waited (or by an earlier failure): drop it.
    if (!m_settings.flag(keys::udpSendEnabled))
        return false;
    // Started before the write, so a failed attempt counts for the gap too.
    m_sinceLastSend.start();
    m_pendingmessage = QString::fromUtf8(out.datagram.chopped(2));
    bool portOk = false;
    // toUShort fails on text that is no number and on values above 65535; for these and for port 0
    // nothing is written.
    const quint16 port = out.port.trimmed().toUShort(&portOk);
    if (!portOk || port == 0
        || m_socket.writeDatagram(out.datagram, QHostAddress(QHostAddress::LocalHost), port) != out.datagram.size()) {
        reportError(out.port);
        return false;
    }
    m_debug.Debugdisplay(DebugKind::LinkSent, out.port, m_pendingmessage);
    emit sent(out.port, m_pendingmessage);
    return true;
}

void LinkSender::reportError(const QString &port)
{
    m_debug.Debugdisplay(DebugKind::LinkSent, port, QStringLiteral("Error in ") + port);
    if (m_settings.flag(keys::udpSendEnabled)) {
        // Switched off first: nothing else may go out (or report again) until
        // the operator switches sending on.
        m_settings.setFlag(keys::udpSendEnabled, false);
        m_queue.clear();
        m_timer.stop();
        m_dialogs.notice(QStringLiteral("link send"), QStringLiteral("UDP sending error"),
                         QStringLiteral(" from UDP ") + port,
                         m_settings.colour(keys::coloursErrorPrompt));
    }
}
