#pragma once
#include <QDateTime>
#include <QElapsedTimer>

// Source of the UTC time and of a millisecond tick. The program uses
// SystemClock; tests replace it with a clock they move by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime nowUtc() const = 0;
    virtual qint64 tickMs() const = 0;
};

class SystemClock final : public Clock
{
public:
    SystemClock() { m_started.start(); }
    QDateTime nowUtc() const override { return QDateTime::currentDateTimeUtc(); }
    qint64 tickMs() const override { return m_started.elapsed(); }

private:
    QElapsedTimer m_started;
};

// A clock that only moves when told to.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2024, 3, 15), QTime(9, 5, 0), Qt::UTC))
        : m_now(start) {}
    QDateTime nowUtc() const override { return m_now; }
    qint64 tickMs() const override { return m_tick; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); m_tick += ms; }
    void set(const QDateTime &t) { m_now = t.toUTC(); }

private:
    QDateTime m_now;
    qint64 m_tick = 0;
};
