// tavtool: the log's file commands from the command line, no windows.
//
//   tavtool COMMAND [OPTIONS]      (tavtool COMMAND --help for its options)
#include "ToolCommands.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

// The table is static, so the returned pointer stays valid after the call. Both the usage text and
// the dispatch in main read it, so a new row reaches both.
const ToolCommand *toolCommands(int &count)
{
    // New commands go here and in ToolCommands.h.
    static const ToolCommand kCommands[] = {
        {"missing", "QSOs in the station program's ALL.TXT that the log lacks, as ADIF", toolMissing},
        {"import-csv", "a CSV log converted to an ADIF log, as the CSV import reads it", toolImportCsv},
        {"stats", "the log's statistics, as the statistics window's \"Save\" writes them", toolStats},
        {"cabrillo", "the log as a Cabrillo 3.0 contest file, never over an existing file", toolCabrillo},
        {"dxcc", "the DXCC entity of calls, or the log's entities worked and confirmed by band", toolDxcc},
    };
    // Taken from the array itself, so the five rows give 5 and an added row is counted without
    // further edits.
    count = int(sizeof kCommands / sizeof kCommands[0]);
    return kCommands;
}

namespace {
void usage(FILE *to)
{
    std::fprintf(to, "usage: tavtool COMMAND [OPTIONS]   (tavtool COMMAND --help)\n\ncommands:\n");
    int n = 0;
    const ToolCommand *commands = toolCommands(n);
    // Names are padded to ten characters, which "import-csv" fills exactly; a longer one would
    // push its summary out of line.
    for (int i = 0; i < n; ++i)
        std::fprintf(to, "  %-10s %s\n", commands[i].name, commands[i].summary);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavtool"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        usage(stderr);
        return 2;
    }
    // Needs the empty check above, as takeFirst requires an element. It also removes the name:
    // "stats my.adi --unsorted" leaves "my.adi" and "--unsorted" for run.
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        usage(stdout);
        return 0;
    }
    int n = 0;
    const ToolCommand *commands = toolCommands(n);
    // The match is exact and case-sensitive, and the command's return value becomes the process
    // exit code.
    for (int i = 0; i < n; ++i)
        if (name == QLatin1String(commands[i].name))
            return commands[i].run(args);
    std::fprintf(stderr, "tavtool: unknown command %s\n", qPrintable(name));
    usage(stderr);
    return 2;
}
