#pragma once
#include "Engine.h"
#include "LogFixture.h"
#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "support/Clock.h"

#include <QDateTime>

// The whole engine on a program folder of its own, with scripted dialogs, a
// desktop that only records what it is asked to open, and a clock that only
// moves when told to. The log starts empty.
struct EngineFixture : ProgramFolder
{
    ManualClock clock;
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    Engine engine{dir.path(), clock, dialogs, opener};

    EngineFixture() = default;
    explicit EngineFixture(const QDateTime &start) : clock(start) {}

    // Adds the QSO as the log's new last row, as loading a file does.
    void add(const QsoRecord &record) { tavtest::addQso(engine.log, record); }
    void add(tavtest::Fields fields) { add(tavtest::qso(fields)); }
};
