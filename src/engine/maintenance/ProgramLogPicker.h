#pragma once
#include "station/ProgramChoice.h"

#include <QString>

class Dialogs;
class LogBook;
class Settings;

// The WSJT-X and JTDX log pickers, run from the settings window and from the
// main window's log commands alike.
class ProgramLogPicker
{
public:
    enum class Outcome { Cancelled, Stored, Loaded };
    ProgramLogPicker(Settings &settings, LogBook &log, Dialogs &dialogs)
        : m_settings(settings), m_log(log), m_dialogs(dialogs)
    {
    }

    // The filter list of the settings window's file dialogs.
    static QString filters(const QString &preselected = {});

    // Asks for the program's log file and stores it as that program's log.
    // A file that exists becomes the current log and is loaded (after the
    // unsaved-changes question); a missing one changes nothing else.
    Outcome pick(ProgramChoice::Program program);

private:
    Settings &m_settings;
    LogBook &m_log;
    Dialogs &m_dialogs;
};
