#pragma once
#include <QUrl>

// Address of the program's own HTML help at a topic number.
// The topics are anchors of the help page ("#topic-1010").
enum class HelpTopic : int {
    GettingStarted = 1010,
    LogFilter = 1260, // the log filter and the combined search
    Submodes = 1550,
};

QUrl helpUrl(HelpTopic topic);
