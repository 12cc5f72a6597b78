/*
 * Stamps diagnostic lines with the clock's UTC time and offers them by signal, keeping up to
 * kMaxKept of them when asked to. Captions are stored by label and announced the same way.
 */
#include "DebugSink.h"
#include "Clock.h"

DebugSink::DebugSink(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

void DebugSink::Debugdisplay(DebugKind mtype, const QString &msource, const QString &linestring)
{
    if (!wanted())
        return;
    if (!m_keepRecent) {
        emit lineOffered(DebugLine{mtype, msource, linestring, m_clock.nowUtc()});
        return;
    }
    // Kept first and offered from where it is kept: no copy of the line.
    if (m_recent.size() >= kMaxKept)
        m_recent.pop_front();
    // The signal carries a reference into m_recent, so a directly connected slot must not clear
    // the list while still using the line.
    const DebugLine &line = m_recent.emplace_back(DebugLine{mtype, msource, linestring, m_clock.nowUtc()});
    emit lineOffered(line);
}

void DebugSink::setKeepRecent(bool keep)
{
    m_keepRecent = keep;
    if (!keep)
        m_recent.clear();
}

void DebugSink::setlabelcaption(const QString &tavLabel, const QString &tavcaption)
{
    // Stored before the signal, so a slot calling labelCaption gets the new caption.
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
