#pragma once
#include <QString>

// The program's own HTML help and its topic numbers.
// The topics are anchors of the help page ("#topic-1010").
enum class HelpTopic : int {
    GettingStarted = 1010,
    TwoLogs = 1129,
    LogFilter = 1260, // the log filter and the combined search
    Submodes = 1550,
    Cabrillo = 11900,
    Chart = 20250, // the hourly QSO chart
};

// The help page: next to the program, else the source tree's in a build
// folder; the first place when neither exists.
QString helpFilePath();
// The topic's anchor on the page: "topic-1010".
QString helpAnchor(HelpTopic topic);
