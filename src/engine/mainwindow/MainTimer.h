#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

class Clock;
class LogBook;
class Settings;

// The main window's once-a-second tick: UTC clock, uptime, counters and the
// periodic clearing of the calls-heard lists. Everything it shows is offered
// as label texts so the window only copies them.
class MainTimer : public QObject
{
    Q_OBJECT
public:
    MainTimer(const Clock &clock, Settings &settings, LogBook &log, QObject *parent = nullptr);

    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }

    // One tick, as the timer runs it.
    void Timer1Timer();

    void resetUptime();
    void setUptime(int days, int hours, int minutes, int seconds);
    int uptimedays() const { return m_days; }
    int sincelastheard() const { return m_sincelastheard; }
    // A search or a call box menu starts the count again.
    void restartSinceLastHeard() { m_sincelastheard = 0; }

    QString utcLabel() const { return m_utcLabel; }          // LabelSBtime
    QString uptimeLabel() const { return m_uptimeLabel; }    // Labeluptime
    QString resetDelayLabel() const { return m_schLabel; }   // LabelSCH of the debug window
    QString sessionLabel() const;                             // Labelsessioncount
    QString contestLabel() const;                             // Label8

    // Failures inside a tick stop the timer; tests can force one.
    bool failNextTick = false;

signals:
    void ticked();
    // The calls-heard and grids-heard lists are due to be cleared.
    void clearCallAndGridLists();
    void failed(const QString &caption, const QString &message);

private:
    void clocktick();
    const Clock &m_clock;
    Settings &m_settings;
    LogBook &m_log;
    QTimer m_timer;
    int m_seconds = 0, m_minutes = 0, m_hours = 0, m_days = 0;
    int m_sincelastheard = 0;
    QString m_utcLabel, m_uptimeLabel, m_schLabel;
};
