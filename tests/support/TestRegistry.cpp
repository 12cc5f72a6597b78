#include "TestRegistry.h"

#include <QTest>
#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <vector>

namespace tavtest {
namespace {
struct Entry {
    const char *name;
    Factory factory;
};
std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}
} // namespace

bool registerTest(const char *name, Factory factory)
{
    entries().push_back({name, std::move(factory)});
    return true;
}

// TAV_TEST_CLASS=Name runs a single class; every other argument goes to QtTest.
// The exit status is 0 only when every class ran without a failure. QtTest's
// own count is no status to pass on: it stops at 127 a class, and a sum of
// counts taken modulo 256 can come out as 0.
int runAll(int argc, char **argv)
{
    const QByteArray only = qgetenv("TAV_TEST_CLASS");
    bool failed = false;
    bool ranAny = false;
    for (const Entry &e : entries()) {
        if (!only.isEmpty() && only != e.name)
            continue;
        ranAny = true;
        std::unique_ptr<QObject> test(e.factory());
        if (QTest::qExec(test.get(), argc, argv) != 0)
            failed = true;
    }
    if (!ranAny) {
        std::fprintf(stderr, "No test class ran%s%s\n", only.isEmpty() ? "" : ": none is named ",
                     only.constData());
        return 1;
    }
    return failed ? 1 : 0;
}
} // namespace tavtest
