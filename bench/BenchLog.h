#pragma once
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QString>
#include <QTemporaryDir>

// A log book with default settings in a scratch program folder, loaded as the
// program loads its log at start.
struct BenchLog
{
    QTemporaryDir dir;
    SystemClock clock;
    SilentDialogs dialogs;
    DebugSink debug{clock};
    Settings settings{dialogs};
    LogBook book{settings, dialogs, debug};

    BenchLog()
    {
        settings.setProgramDirectory(dir.path());
        settings.setdefaults();
        book.keepResponsiveWhileLoading = false;
    }
    bool load(const QString &path)
    {
        book.setCurrentlogfile(path);
        return book.LoadArray() == LogBook::LoadOutcome::Loaded;
    }
};
