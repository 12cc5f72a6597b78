#include "DebugSink.h"
#include "Clock.h"

DebugSink::DebugSink(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

void DebugSink::Debugdisplay(DebugKind mtype, const QString &msource, const QString &linestring)
{
    DebugLine line{mtype, msource, linestring, m_clock.nowUtc()};
    m_recent.push_back(line);
    if (m_recent.size() > kMaxKept)
        m_recent.pop_front();
    emit lineOffered(line);
}

void DebugSink::setlabelcaption(const QString &tavLabel, const QString &tavcaption)
{
    m_labels.insert(tavLabel, tavcaption);
    emit labelChanged(tavLabel, tavcaption);
}

QStringList DebugSink::textsOfKind(DebugKind kind) const
{
    QStringList out;
    for (const DebugLine &l : m_recent)
        if (l.kind == kind)
            out << l.text;
    return out;
}
