#pragma once
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QString>

// A log loaded as the program loads its own, with default settings and no
// windows: what the commands that read a log start from.
struct ToolLog
{
    SystemClock clock;
    SilentDialogs dialogs;
    Settings settings{dialogs};
    DebugSink debug{clock};
    LogBook book{settings, dialogs, debug};

    // False when the file could not be read whole.
    bool load(const QString &path)
    {
        debug.setKeepRecent(false);
        book.keepResponsiveWhileLoading = false;
        book.setCurrentlogfile(path);
        return book.LoadArray() == LogBook::LoadOutcome::Loaded;
    }
};
