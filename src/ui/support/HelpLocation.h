#pragma once
#include <QString>

// The program's own HTML help and its topic numbers.
// The topics are anchors of the help page ("#topic-1010").
enum class HelpTopic : int {
    FirstSteps = 1, // the first-steps page of its own, opened on the first start
    GettingStarted = 1010,
    QslLibrary = 1120, // the QSL card library
    RenameQsl = 1121,
    TwoLogs = 1129,
    LogFilter = 1260, // the log filter and the combined search
    QslCreator = 1440, // making QSL cards
    Submodes = 1550,
    Cabrillo = 11900,
    DataElements = 15500, // the data element adjustment window
    Chart = 20250, // the hourly QSO chart
};

// The help page: next to the program, else the source tree's in a build
// folder; the first place when neither exists.
QString helpFilePath();
// The page of the help folder that holds the topic: "index.html" but for
// the first steps.
QString helpPage(HelpTopic topic);
// The topic's anchor on its page: "topic-1010"; empty for a page's top.
QString helpAnchor(HelpTopic topic);
