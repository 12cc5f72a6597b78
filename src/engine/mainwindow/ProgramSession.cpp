/*
 * Decides at start-up which log is loaded and how, and looks after the data folders, the station
 * texts and the session count. Loadsetings1 has to run before loadAtStartup, because the choice of
 * load reads the settings and the current log path that it sets. A backup restore also needs
 * setBackups beforehand. Later on, the station questions and the session reset work on the same
 * settings and log.
 */
#include "ProgramSession.h"
#include "SessionStats.h"
#include "backup/Backups.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QFileInfo>

ProgramSession::ProgramSession(Settings &settings, LogBook &log, Dialogs &dialogs, const Clock &clock)
    : m_settings(settings), m_log(log), m_dialogs(dialogs), m_clock(clock)
{
}

void ProgramSession::Loadsetings1()
{
    m_settings.loadsettings();
    // Only an empty setting is filled in: a value of 1 takes the JTDX log, any other the WSJT one.
    if (m_settings.text(keys::filesCurrentLogfile).isEmpty()) {
        const bool jtdx = m_settings.integer(keys::filesLogfile) == 1;
        m_settings.setText(keys::filesCurrentLogfile,
                           m_settings.text(jtdx ? keys::filesJTDXLogfile : keys::filesWSJTLogfile));
    }
    m_log.setCurrentlogfile(m_settings.resolvePath(m_settings.text(keys::filesCurrentLogfile)));
}

bool ProgramSession::isFirstStart() const
{
    return m_settings.text(keys::stationMycall) == u"CALLSIGN";
}

ProgramSession::StartupLoad ProgramSession::chooseStartupLoad(bool withRestore) const
{
    // Tested before the first start, so a restore is tried even while the call is still the
    // placeholder.
    if (withRestore && m_settings.flag(keys::filesAutoRestoreFromBackup))
        return StartupLoad::RestoreBackup;
    if (isFirstStart())
        return StartupLoad::FirstStart;
    if (QFileInfo::exists(m_log.currentlogfile()))
        return StartupLoad::LoadCurrent;
    return StartupLoad::AskForLog;
}

ProgramSession::StartupLoad ProgramSession::loadAtStartup()
{
    StartupLoad load = chooseStartupLoad();
    if (load == StartupLoad::RestoreBackup) {
        // Without a Backups object the restore counts as not done, and the usual choice follows.
        if (m_backups && m_backups->restorelog())
            return load;
        // An empty table would pass for an empty log: the log is loaded as on any start.
        load = chooseStartupLoad(false);
    }
    switch (load) {
    // Not reached after a failed restore, since chooseStartupLoad(false) cannot return it; a
    // successful one has already returned above.
    case StartupLoad::RestoreBackup: break;
    case StartupLoad::FirstStart: m_log.table().setlogcolumns(); break;
    case StartupLoad::LoadCurrent: m_log.LoadArray(); break;
    case StartupLoad::AskForLog: {
        const QString chosen = m_dialogs.openFileName(QStringLiteral("Load a log"),
                                                      m_settings.resolvePath(QStringLiteral("Logs")),
                                                      QStringLiteral("ADIF logs (*.adi *.adif);;All files (*)"));
        // A cancelled dialog loads nothing and leaves the setting alone, yet AskForLog is still
        // returned.
        if (!chosen.isEmpty()) {
            m_settings.setText(keys::filesCurrentLogfile, chosen);
            m_log.setCurrentlogfile(chosen);
            m_log.LoadArray();
        }
        break;
    }
    }
    return load;
}

bool ProgramSession::createMissingFolders(QString *failed)
{
    const QString programFolder = m_settings.programdirectory();
    const QStringList folders = {
        m_settings.resolvePath(m_settings.text(keys::directoryQSLRX)),
        m_settings.resolvePath(m_settings.text(keys::directoryQSLTX)),
        QDir(programFolder).filePath(QStringLiteral("Logs")),
        m_settings.resolvePath(m_settings.text(keys::directoryFT8Awards)),
        QDir(programFolder).filePath(QStringLiteral("Maps")),
        QDir(programFolder).filePath(QStringLiteral("Files")),
        // Where the backup folders go by default; a backup makes only the last level.
        QDir(programFolder).filePath(QStringLiteral("Backups")),
    };
    bool ok = true;
    // One failure does not end the loop, so the remaining folders are still made; with several
    // failures `failed` names the last one, and without any it is left untouched.
    for (const QString &folder : folders) {
        // A plain file in the folder's place is not a directory, so it goes on to mkpath and is
        // reported as a failure.
        if (folder.isEmpty() || QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkpath(folder)) {
            ok = false;
            if (failed)
                *failed = folder;
        }
    }
    return ok;
}

bool ProgramSession::askStationText(const QString &caption, TextKey key, int width, const QColor &colour)
{
    if (!m_dialogs.userprompt(caption, m_settings.text(key), QString(), colour, true))
        return false;
    // Cut after upper-casing, because that can lengthen a text ("ß" becomes "SS"). An empty answer
    // is stored too, which clears the setting.
    m_settings.setText(key, m_dialogs.userresponse().toUpper().left(width));
    return true;
}

bool ProgramSession::askStationCallToLog(const QColor &colour)
{
    // Once a real call is set this returns at once, so it can be asked before each QSO.
    if (!isFirstStart())
        return true;
    if (!m_dialogs.userprompt(QStringLiteral("Enter callsign"), m_settings.text(keys::stationMycall), QString(), colour,
                              true))
        return false;
    const QString call = m_dialogs.userresponse().toUpper().left(20);
    // Unlike askStationText, an empty answer counts as no answer and is not stored.
    if (call.isEmpty())
        return false;
    m_settings.setText(keys::stationMycall, call);
    return true;
}

void ProgramSession::Resetsessioncount(bool override, bool autoclearChecked)
{
    // Either flag alone is enough to allow the reset.
    if (!override && !autoclearChecked)
        return;
    // The statistics line contains the session count, so it must be written before the count goes
    // to zero.
    sessionstats::savesessionstats(m_clock, m_settings, m_log);
    m_log.setSessioncount(0);
}
