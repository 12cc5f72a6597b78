#pragma once
#include "LogFixture.h"

// A log book with default settings in a scratch program folder, loaded as the
// program loads its log at start: the tests' LogFixture, whose dialogs answer
// "no" here, as nobody is there to answer.
struct BenchLog : LogFixture
{
    BenchLog() { dialogs.defaultAnswer = {false, {}}; }
    bool load(const QString &path) { return LogFixture::load(path) == LogBook::LoadOutcome::Loaded; }
};
