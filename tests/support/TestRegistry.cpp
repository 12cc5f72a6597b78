#include "TestRegistry.h"

#include <QTest>
#include <QByteArray>
#include <QStringList>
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
int runAll(int argc, char **argv)
{
    const QByteArray only = qgetenv("TAV_TEST_CLASS");
    int failures = 0;
    for (const Entry &e : entries()) {
        if (!only.isEmpty() && only != e.name)
            continue;
        std::unique_ptr<QObject> test(e.factory());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
} // namespace tavtest
