#pragma once
#include "ScriptedDialogs.h"
#include "settings/Settings.h"
#include "station/ProgramChoice.h"
#include "station/StationInterface.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

// The station interface with what it talks to: settings on scripted
// dialogs, a debug sink and a clock that moves only when told to.
struct StationParts
{
    ManualClock clock;
    DebugSink debug{clock};
    ScriptedDialogs dialogs;
    Settings settings{dialogs};
    ProgramChoice program{settings};
    StationInterface station{settings, debug, program, dialogs};
};
