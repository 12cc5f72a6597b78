/*
 * Turns offered debug lines into the text the window shows. A line from the sink reaches offer,
 * passes the debug mode test and the filter, is laid out by formatLine and leaves through
 * lineAdded. The debug mode lives in the settings alone, and the sink is told of it whenever they
 * change.
 */
#include "DebugConsole.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

DebugConsole::DebugConsole(DebugSink &sink, Settings &settings, const Clock &clock, QObject *parent)
    : QObject(parent), m_sink(sink), m_settings(settings), m_clock(clock)
{
    connect(&sink, &DebugSink::lineOffered, this, &DebugConsole::offer);
    // Lines are made only while this window shows them (debug mode).
    const auto follow = [this] { m_sink.setShown(debugMode()); };
    // Called once by hand, since the signal reports only later changes.
    follow();
    connect(&settings, &Settings::changed, this, follow);
}

// The sink is used here, so it must outlive this object.
DebugConsole::~DebugConsole() { m_sink.setShown(false); }

bool DebugConsole::debugMode() const { return m_settings.flag(keys::stationDebug); }

void DebugConsole::setDebugMode(bool on) { m_settings.setFlag(keys::stationDebug, on); }

DebugFilter::Ports DebugConsole::ports() const
{
    // Read afresh for each line, so a changed port counts from the next line on.
    return {m_settings.text(keys::udpPortLink).trimmed(), m_settings.text(keys::udpPortCluster).trimmed(),
            radioPort.trimmed()};
}

QString DebugConsole::formatLine(const QString &id, const QString &time, const QString &msg)
{
    // Takes the earlier of the two breaks: for "abc\r\ndef" the cut is 4 after the line feed, then
    // 3 after the carriage return.
    qsizetype cut = msg.size();
    for (QChar brk : {u'\n', u'\r'}) {
        const qsizetype at = msg.indexOf(brk);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return id.left(12).leftJustified(12, u' ') + QStringLiteral(": ") + time.left(10) + u' ' + msg.left(cut);
}

void DebugConsole::offer(const DebugLine &line)
{
    if (!debugMode())
        return;
    if (const auto id = filter.idFor(line.kind, line.source, ports()))
        emit lineAdded(formatLine(*id, line.utc.toString(QStringLiteral("HH:mm:ss")), line.text));
}

void DebugConsole::Debugdisplay(DebugKind mtype, const QString &msource, const QString &linestring)
{
    m_sink.Debugdisplay(mtype, msource, linestring);
}

// Needs debug mode but does not ask the filter; Addtomemo asks neither.
void DebugConsole::showdebugline(const QString &id, const QString &msg)
{
    if (debugMode())
        emit lineAdded(formatLine(id, utctime(m_clock), msg));
}

void DebugConsole::Addtomemo(const QString &line2add) { emit lineAdded(line2add); }
