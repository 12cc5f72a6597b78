/*
 * Runs the once-a-second tick that advances the uptime, rebuilds the label texts and counts
 * towards the next clearing of the heard lists. The timer is set up here but runs only after
 * start. Each good tick ends with ticked, sent after the labels are up to date, while an exception
 * stops the timer and sends failed instead.
 */
#include "MainTimer.h"
#include "logbook/LogBook.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Clock.h"

#include <stdexcept>

namespace {
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }
} // namespace

MainTimer::MainTimer(const Clock &clock, Settings &settings, LogBook &log, QObject *parent)
    : QObject(parent), m_clock(clock), m_settings(settings), m_log(log)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &MainTimer::Timer1Timer);
    m_uptimeLabel = QStringLiteral("Uptime: 000:00:00:00");
}

void MainTimer::resetUptime()
{
    m_seconds = m_minutes = m_hours = m_days = 0;
    m_uptimeLabel = QStringLiteral("Uptime: 000:00:00.00");
}

void MainTimer::setUptime(int days, int hours, int minutes, int seconds)
{
    // Values are taken without a range check, and the label follows at the next tick.
    m_days = days;
    m_hours = hours;
    m_minutes = minutes;
    m_seconds = seconds;
}

void MainTimer::clocktick()
{
    m_utcLabel = QStringLiteral("UTC:") + utctime(m_clock);
    // Each unit carries into the next: 00:59:59 becomes 01:00:00, and hour 24 becomes a new day.
    if (++m_seconds >= 60) {
        m_seconds = 0;
        if (++m_minutes >= 60) {
            m_minutes = 0;
            if (++m_hours > 23) {
                m_hours = 0;
                ++m_days;
            }
        }
    }
    // The day field has three digits; on reaching 999 days the count starts again from zero, and
    // this one label has no day part.
    if (m_days > 998) {
        m_seconds = m_minutes = m_hours = m_days = 0;
        m_uptimeLabel = QStringLiteral("Uptime: ") + two(m_hours) + u':' + two(m_minutes) + u':' + two(m_seconds);
        return;
    }
    m_uptimeLabel = QStringLiteral("Uptime: %1:").arg(m_days, 3, 10, QChar(u'0')) + two(m_hours) + u':' + two(m_minutes) +
                    u':' + two(m_seconds);
}

void MainTimer::Timer1Timer()
{
    try {
        if (failNextTick) {
            // Cleared before the throw, so a restarted timer does not fail again.
            failNextTick = false;
            throw std::runtime_error("tick failure");
        }
        clocktick();
        if (m_settings.flag(keys::logPageResetCallsHeardList)) {
            // Shows the count before it is raised, with single digits padded: 7 gives " 07 ".
            m_schLabel = m_sincelastheard < 10 ? QStringLiteral(" 0%1 ").arg(m_sincelastheard)
                                               : QStringLiteral(" %1").arg(m_sincelastheard);
            // The count must exceed the limit: with a limit of 60, starting from 0, the lists are
            // cleared on the 61st tick.
            if (++m_sincelastheard > m_settings.integer(keys::logPageMaxDelayResetCallsHeard)) {
                m_sincelastheard = 0;
                emit clearCallAndGridLists();
            }
        } else {
            m_schLabel = QStringLiteral("N/A");
        }
        emit ticked();
    } catch (const std::exception &) {
        // The timer stays stopped until start is called again, so a lasting error is reported once
        // and not every second.
        m_timer.stop();
        emit failed(QStringLiteral("TAV Log error"), QStringLiteral("Fatal timing loop error"));
    }
}

QString MainTimer::sessionLabel() const
{
    return QStringLiteral("Session: ") + QString::number(m_log.sessioncount());
}

QString MainTimer::contestLabel() const
{
    return m_settings.flag(keys::contestContestMode) ? QStringLiteral("Contest") : QString();
}
