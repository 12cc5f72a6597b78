#pragma once
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <optional>

// One sub-command of tavtool: `run` gets the arguments after its name and
// returns the exit code (0 done, 1 failed, 2 bad arguments).
struct ToolCommand
{
    const char *name;
    const char *summary;
    int (*run)(const QStringList &args);
};

// tavtool missing --all ALLTXT --log LOG --call CALL --grid GRID ... --out FILE
int toolMissing(const QStringList &args);
// tavtool import-csv CSV --out FILE [--wsjt-log] [--overwrite]
int toolImportCsv(const QStringList &args);
// tavtool stats LOG [--unsorted]
int toolStats(const QStringList &args);
// tavtool cabrillo LOG --ini CABRILLO_INI --call CALL --out FILE
int toolCabrillo(const QStringList &args);
// tavtool dxcc CALL... | --log LOG [--cty FILE]
int toolDxcc(const QStringList &args);

// Every command, in the order `tavtool --help` lists them.
const ToolCommand *toolCommands(int &count);

// Prints "tavtool <command>: <message>" to stderr; returns `code`.
inline int toolFail(const char *command, const QString &message, int code = 1)
{
    std::fprintf(stderr, "tavtool %s: %s\n", command, qPrintable(message));
    return code;
}

// Parses the arguments of `command` (its options already added). Returns the
// exit code when the command ends here: 0 after printing --help, 2 after
// reporting bad arguments.
inline std::optional<int> parseToolArgs(QCommandLineParser &parser, const char *command, const QStringList &args)
{
    if (!parser.parse(QStringList{QStringLiteral("tavtool ") + QString::fromLatin1(command)} + args))
        return toolFail(command, parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    return std::nullopt;
}
