#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class DebugSink;
class Dialogs;
class LogBook;
class ProgramSession;
class Settings;

// The last step of every way a QSO is logged (by hand, by the station
// program, over the link): `LogBook::currentqso` becomes the new last row and,
// when it is to be logged for good, is appended to the log file.
class QsoLogger : public QObject
{
    Q_OBJECT
public:
    QsoLogger(LogBook &log, Settings &settings, ProgramSession &session, Dialogs &dialogs, DebugSink &debug,
              QObject *parent = nullptr);

    // No QSO is logged under the placeholder station call "CALLSIGN": the
    // operator is asked for the call first.
    // A QSO logged by hand is asked for at once; false when no call was
    // entered, which is told.
    bool stationCallForEntry(const QString &call);
    // True when a QSO that arrives in a datagram may be logged now: the
    // station call is known and no QSO waits for it.
    bool mayLogNow() const;
    // A QSO that arrives in a datagram, whose handling must not wait on the
    // operator: `logIt` waits, the question comes once the datagram is
    // handled, and `logIt` runs after an answer or is dropped, told, without one.
    void waitForStationCall(const QString &call, std::function<void()> logIt);
    qsizetype waitingQsos() const { return qsizetype(m_waiting.size()); }

    // What logging does to the log table's edit mode: a QSO logged by hand
    // ends editing; one that arrives on its own (the station program, a
    // sibling) leaves the operator editing as before.
    enum class EditMode { End, Keep };
    // A QSO written to the file empties the entry panel, except one the
    // station program logged: the operator may be typing another QSO there.
    enum class Panel { Reset, Leave };
    // false when the append to the log file failed (the row is in the table all the same).
    bool LogFT8QSO(bool logit, EditMode editMode = EditMode::End, Panel panel = Panel::Reset);

signals:
    void resetManualEntryRequested();
    void editModeOff();
    // Run the call search with the call search box, then show the last page.
    void callSearchRequested();
    void lastPageRequested();
    void backupRequested();

private:
    void logWaiting();
    bool askStationCall();
    void refuse(const QStringList &calls, const QString &message);

    struct Waiting
    {
        QString call;
        std::function<void()> logIt;
    };

    LogBook &m_log;
    Settings &m_settings;
    ProgramSession &m_session;
    Dialogs &m_dialogs;
    DebugSink &m_debug;
    std::vector<Waiting> m_waiting;
    bool m_scheduled = false;
    bool m_asking = false;
};
