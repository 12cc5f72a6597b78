#pragma once
#include "core/TextHelpers.h"

#include <QString>

// A since-clock of the band activity window: "Since last seen: 00:01:05".
// Counted by the main timer's ticks, so it stops with the timer.
class ActivityClock
{
public:
    explicit ActivityClock(QString prefix) : m_prefix(std::move(prefix)) {}

    void restart(const QString &prefix)
    {
        m_prefix = prefix;
        m_seconds = 0;
        m_started = true;
    }
    void tick() { ++m_seconds; }

    // Hours wrap after 23; the days are not shown.
    QString text() const
    {
        return m_prefix + hhmmss(m_seconds);
    }
    int minutePart() const { return int((m_seconds / 60) % 60); }
    qint64 seconds() const { return m_seconds; }
    // False until the first restart (no decode seen yet).
    bool started() const { return m_started; }

private:
    QString m_prefix;
    qint64 m_seconds = 0;
    bool m_started = false;
};
