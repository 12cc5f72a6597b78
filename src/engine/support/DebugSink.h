#pragma once
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <deque>

// A diagnostic line offered by any part of the program. `kind` classifies it
// (0 link text received, 1 station message summary, 9 link text sent,
// 21 always shown, 73-76 datagram traces, ...); the test and debugging window
// decides from its filters whether a line is shown.
struct DebugLine
{
    int kind = 0;
    QString source;
    QString text;
    QDateTime utc;
};

class Clock;

class DebugSink : public QObject
{
    Q_OBJECT
public:
    explicit DebugSink(const Clock &clock, QObject *parent = nullptr);

    static constexpr std::size_t kMaxKept = 4000;

    void Debugdisplay(int mtype, const QString &msource, const QString &linestring);
    void setlabelcaption(const QString &tavLabel, const QString &tavcaption);

    const Clock &clock() const { return m_clock; }
    QString labelCaption(const QString &tavLabel) const { return m_labels.value(tavLabel); }
    const std::deque<DebugLine> &recent() const { return m_recent; }
    // Lines of one kind still kept, oldest first; handy for tests.
    QStringList textsOfKind(int kind) const;
    void clear() { m_recent.clear(); }

signals:
    void lineOffered(const DebugLine &line);
    void labelChanged(const QString &tavLabel, const QString &caption);

private:
    const Clock &m_clock;
    std::deque<DebugLine> m_recent;
    QHash<QString, QString> m_labels;
};
