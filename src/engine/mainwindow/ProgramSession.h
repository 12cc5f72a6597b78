#pragma once
#include "settings/SettingsKeyNames.h"

#include <QString>

class Backups;
class Clock;
class Dialogs;
class LogBook;
class QColor;
class Settings;

// The main window's start-up and session rules: the settings read and the log
// chosen at start, the data folders, the station's call and grid, and the
// session count.
class ProgramSession
{
public:
    ProgramSession(Settings &settings, LogBook &log, Dialogs &dialogs, const Clock &clock);

    // The settings file read and the current log chosen (the engine half of
    // the main window's settings load).
    void Loadsetings1();

    enum class StartupLoad { RestoreBackup, FirstStart, LoadCurrent, AskForLog };
    // `withRestore` false: the choice once the restore from backup did not happen.
    StartupLoad chooseStartupLoad(bool withRestore = true) const;
    // Start-up's log: restored from its backup with "Auto restore from
    // backup" (after its question), else loaded as usual; a declined or
    // impossible restore also loads as usual. Returns what was done; on
    // FirstStart the window opens the getting-started help.
    StartupLoad loadAtStartup();
    void setBackups(Backups *backups) { m_backups = backups; }
    bool isFirstStart() const;

    // Creates the data folders that are missing; false (with the folder) on failure.
    bool createMissingFolders(QString *failed = nullptr);

    // Asks for the station's call or grid; the answer is upper-cased and cut
    // to `width`. False when the operator cancelled.
    bool askStationText(const QString &caption, TextKey key, int width, const QColor &colour);
    // Before a QSO is logged: while the station call is the placeholder
    // "CALLSIGN" the operator is asked for it ("Enter callsign"). False when
    // no call was entered; the placeholder then stays.
    bool askStationCallToLog(const QColor &colour);

    // The main window's "Autoclear session" box.
    bool autoclearSession = true;

    // Writes the session statistics line and starts a new session when allowed.
    void Resetsessioncount(bool override, bool autoclearChecked);

private:
    Settings &m_settings;
    LogBook &m_log;
    Dialogs &m_dialogs;
    const Clock &m_clock;
    Backups *m_backups = nullptr;
};
