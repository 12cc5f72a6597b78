// tavtool stats: a log counted as the statistics window counts it, printed as
// its "Save" writes the statistics file.
#include "ToolCommands.h"
#include "ToolLog.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "stats/LogStatistics.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace {
// Ties toolFail to this command's name. The default code 1 serves for a log that can't be used;
// the argument count check passes 2 instead.
int fail(const QString &message, int code = 1) { return toolFail("stats", message, code); }
} // namespace

int toolStats(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Counts an ADIF log by band, mode, submode, grid and QSL route and prints the statistics file."));
    parser.addHelpOption();
    const QCommandLineOption unsortedOpt(QStringLiteral("unsorted"),
                                         QStringLiteral("Tables in order of first appearance (\"Sorted\" off)."));
    parser.addOption(unsortedOpt);
    parser.addPositionalArgument(QStringLiteral("LOG"), QStringLiteral("The ADIF log to count."));
    // Tests whether a code is present, not its value: the 0 returned after --help must end the
    // command too.
    if (const auto done = parseToolArgs(parser, "stats", args))
        return *done;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return fail(QStringLiteral("one log file is needed (see --help)"), 2);
    const QString logPath = files.first();
    // isFile is false for a directory as well as for a missing path, so both stop here before
    // loading.
    if (!QFileInfo(logPath).isFile())
        return fail(logPath + QStringLiteral(": log file not found"));

    ToolLog log;
    // Any outcome other than Loaded ends here, so a partly read log never yields statistics that
    // look complete.
    if (!log.load(logPath))
        return fail(logPath + QStringLiteral(": the log could not be read"));
    const LogBook &book = log.book;

    // The last argument asks for sorted tables, so the option is negated: without --unsorted it is
    // true.
    const stats::LogStatistics s =
        stats::StatsCounter::count(book.table(), book.logcount(), logPath, !parser.isSet(unsortedOpt));
    const QByteArray text = stats::statisticsFileText(s);
    // Written by length, so neither a percent sign nor a zero byte in the text is interpreted.
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    return 0;
}
