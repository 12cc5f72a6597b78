#pragma once
// Several QtTest classes share one executable per subsystem; each registers
// itself here and the executable's main() runs them in turn.
#include <QObject>
#include <functional>

namespace tavtest {
using Factory = std::function<QObject *()>;
bool registerTest(const char *name, Factory factory);
int runAll(int argc, char **argv);
} // namespace tavtest

#define TAV_TEST(Cls) \
    static const bool Cls##_registered = tavtest::registerTest(#Cls, [] { return static_cast<QObject *>(new Cls); });
