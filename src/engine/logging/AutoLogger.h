#pragma once
#include "QsoLogger.h"

#include <QObject>
#include <QString>

class BandActivity;
class CallIndex;
class DebugSink;
class Dialogs;
class LinkOutbox;
class LogBook;
class ProgramChoice;
class Settings;
class StationInterface;

// Logs the QSOs that the station program reports (Logged ADIF) and that a
// sibling program hands over (a LAN link log command), announces them to the
// cluster program and brings the band activity tables up to date.
class AutoLogger : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        LogBook &log;
        QsoLogger &logger;
        CallIndex &index;
        BandActivity &activity;
        StationInterface &station;
        DebugSink &debug;
        Dialogs &dialogs;
        ProgramChoice &program;
    };
    explicit AutoLogger(const Deps &deps, QObject *parent = nullptr);

    // Where cluster alerts and link answers go; nothing is sent without one.
    void setOutbox(LinkOutbox *outbox) { m_outbox = outbox; }

    // Waiting: the QSO waits for the station call (QsoLogger::waitForStationCall).
    enum class Outcome { Logged, Duplicate, Waiting };
    // One ADIF record (anything before the first tag is ignored); logit
    // writes it to the log file too (a sibling's log command).
    Outcome logadifinput(const QString &displaystring, bool logit);
    // A QSO that the station program with heartbeat id `senderId` logged.
    // That program has written it to its own log file: when that file is the
    // current log the QSO goes to the table only, else it is appended to the
    // current log file too.
    Outcome logStationQso(const QString &senderId, const QString &adif);
    // A DX alert for the current record to the cluster program; false when
    // FREQ is no number (nothing sent).
    bool sendalerttocluster(bool khz);
    // A LAN link text; true when it was a log command.
    bool onLinkText(const QString &text);

private:
    bool isDuplicate() const;
    Outcome logRecord(const QString &displaystring, bool logit, QsoLogger::Panel panel);
    Outcome logWhenCallKnown(const QString &displaystring, bool logit, QsoLogger::Panel panel);

    Settings &m_settings;
    LogBook &m_log;
    QsoLogger &m_logger;
    CallIndex &m_index;
    BandActivity &m_activity;
    StationInterface &m_station;
    DebugSink &m_debug;
    Dialogs &m_dialogs;
    ProgramChoice &m_program;
    LinkOutbox *m_outbox = nullptr;
};
