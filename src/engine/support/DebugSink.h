#pragma once
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <deque>

#include "DebugKind.h"

// A diagnostic line offered by any part of the program. `kind` classifies it;
// the test and debugging window decides from its filters whether a line is shown.
struct DebugLine
{
    DebugKind kind = DebugKind::LinkReceived;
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

    // Dropped at once while nobody takes lines (see wanted()).
    void Debugdisplay(DebugKind mtype, const QString &msource, const QString &linestring);
    // Whether a line offered now goes anywhere: to the test and debugging
    // window while debug mode is on, or to the kept recent lines. Producers of
    // lines that cost work to make (every datagram makes several) ask first.
    bool wanted() const { return m_keepRecent || m_shown; }
    // The debugging window says whether it shows lines.
    void setShown(bool shown) { m_shown = shown; }
    // The recent lines are kept for tests and tools that read them; the
    // program has no reader for them and turns this off.
    void setKeepRecent(bool keep);
    void setlabelcaption(const QString &tavLabel, const QString &tavcaption);

    const Clock &clock() const { return m_clock; }
    QString labelCaption(const QString &tavLabel) const { return m_labels.value(tavLabel); }
    const std::deque<DebugLine> &recent() const { return m_recent; }
    // Lines of one kind still kept, oldest first; handy for tests.
    QStringList textsOfKind(DebugKind kind) const;
    void clear() { m_recent.clear(); }

signals:
    void lineOffered(const DebugLine &line);
    void labelChanged(const QString &tavLabel, const QString &caption);

private:
    const Clock &m_clock;
    std::deque<DebugLine> m_recent;
    bool m_keepRecent = true;
    bool m_shown = false;
    QHash<QString, QString> m_labels;
};
