/*
 * Runs the benchmark named by the first argument and returns its result as the exit status. The
 * bandwindow command is tested first and gets the raw argc and argv; the others run under a
 * QCoreApplication and get only the arguments after their name. A missing or unknown command
 * returns 2.
 */
#include "Commands.h"

#include <QCoreApplication>
#include <cstdio>

// Benchmark driver: tavbench COMMAND ARGS...
int main(int argc, char **argv)
{
    // The window benchmark needs a widget application of its own.
    if (argc > 1 && qstrcmp(argv[1], "bandwindow") == 0)
        return benchBandWindow(argc, argv);
    QCoreApplication app(argc, argv);
    // Drops the program name: "tavbench sort a.adi 3" gives sort, a.adi, 3, and takeFirst() then
    // leaves a.adi as args[0].
    QStringList args = app.arguments().mid(1);
    // takeFirst() needs a list that is not empty, so this test has to precede it.
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: tavbench load|save|search|sort|decodes|startup|missing|stats|cards|twologs|map|dxcc|bandwindow ...\n");
        return 2;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("load"))
        return benchLoad(args);
    if (command == QLatin1String("save"))
        return benchSave(args);
    if (command == QLatin1String("search"))
        return benchSearch(args);
    if (command == QLatin1String("sort"))
        return benchSort(args);
    if (command == QLatin1String("decodes"))
        return benchDecodes(args);
    if (command == QLatin1String("startup"))
        return benchStartup(args);
    if (command == QLatin1String("missing"))
        return benchMissing(args);
    if (command == QLatin1String("stats"))
        return benchStats(args);
    if (command == QLatin1String("cards"))
        return benchCards(args);
    if (command == QLatin1String("twologs"))
        return benchTwoLogs(args);
    if (command == QLatin1String("dxcc"))
        return benchDxcc(args);
    if (command == QLatin1String("map"))
        return benchMap(args);
    std::fprintf(stderr, "tavbench: unknown command %s\n", qPrintable(command));
    return 2;
}
