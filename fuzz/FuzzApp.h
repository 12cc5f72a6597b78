#pragma once
#include <QCoreApplication>

// The one harness of a fuzz target, made once with an application object
// (timers and sockets need one).
template<typename Harness> Harness &fuzzHarness(const char *targetName)
{
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(targetName), nullptr};
    static QCoreApplication app(argc, argv);
    static Harness h;
    return h;
}
