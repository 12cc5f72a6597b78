#pragma once
#include "EntryPanel.h"

#include <QString>

class Clock;
class DebugSink;
class Dialogs;
class LinkOutbox;
class LogBook;
class QsoLogger;
class Settings;

// What a logging through the manual entry path may carry beyond the panel.
struct EntryExtras
{
    QString date;          // "YYYY/MM/DD"; empty: today (UTC)
    QString time;          // "HHMM"; empty: now (UTC)
    QString freq;          // MHz, or kHz with beaconKhz
    bool beaconKhz = false; // a beacon reported over the link: freq is in kHz
    bool quiet = false;     // the entry's own prompts suppressed
    bool fromLink = false;  // handed over by a sibling: a question waits until the datagram is handled
    QString operatorName;   // logged as OPERATOR during a SIG activation
};

// The manual entry path ("Log entry"): the panel's texts become `currentqso`,
// the comment shortcuts move text into their fields, an alert goes to the
// cluster when so set, and the QSO is logged for good.
class EntryLogger
{
public:
    EntryLogger(Settings &settings, LogBook &log, QsoLogger &logger, DebugSink &debug, Dialogs &dialogs,
                LinkOutbox &outbox, const Clock &clock);

    // False (and nothing logged) when call, band, mode or power is missing,
    // or no station call was entered; also while the QSO waits for one.
    bool logEntry(const EntryPanel &entry, const EntryExtras &extras);

private:
    bool logComplete(const EntryPanel &entry, const EntryExtras &extras);

    Settings &m_settings;
    LogBook &m_log;
    QsoLogger &m_logger;
    DebugSink &m_debug;
    Dialogs &m_dialogs;
    LinkOutbox &m_outbox;
    const Clock &m_clock;
};
