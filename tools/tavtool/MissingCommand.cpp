// tavtool missing: the ALL.TXT steps without windows. The First log is loaded
// as the program loads its log; the QSOs it lacks are written as ADIF.
#include "ToolCommands.h"
#include "ToolLog.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "twologs/AllTxtTools.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace {
// Wrong arguments pass 2; the default 1 is for files that cannot be read or written.
int fail(const QString &message, int code = 1) { return toolFail("missing", message, code); }
} // namespace

// Picks the station's lines out of ALL.TXT, imports them into a table of their own, compares that
// table with the log and writes what the log lacks. The log file itself is only read.
int toolMissing(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Finds the QSOs that the station program completed (ALL.TXT) but that are not in LOG,\n"
        "and writes them to an ADIF file."));
    parser.addHelpOption();
    const QCommandLineOption allOpt(QStringLiteral("all"), QStringLiteral("The station program's ALL.TXT."),
                                    QStringLiteral("ALLTXT"));
    const QCommandLineOption logOpt(QStringLiteral("log"), QStringLiteral("The ADIF log to compare with."),
                                    QStringLiteral("LOG"));
    const QCommandLineOption callOpt(QStringLiteral("call"), QStringLiteral("The station's call."),
                                     QStringLiteral("CALL"));
    const QCommandLineOption gridOpt(QStringLiteral("grid"), QStringLiteral("The station's grid."),
                                     QStringLiteral("GRID"));
    const QCommandLineOption powerOpt(QStringLiteral("power"), QStringLiteral("The station's power."),
                                      QStringLiteral("P"), QString());
    const QCommandLineOption toleranceOpt(QStringLiteral("tolerance"),
                                          QStringLiteral("Minutes a logged QSO may lie apart (default 30)."),
                                          QStringLiteral("MIN"), QStringLiteral("30"));
    const QCommandLineOption lookbackOpt(QStringLiteral("lookback"),
                                         QStringLiteral("Lines looked back for reports and grid (default 5)."),
                                         QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("The ADIF file to write."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption extractedOpt(QStringLiteral("extracted"),
                                          QStringLiteral("Also write the station's lines picked out of ALL.TXT."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption overwriteOpt(QStringLiteral("overwrite"), QStringLiteral("Replace existing files."));
    const QCommandLineOption verboseOpt(QStringLiteral("verbose"),
                                        QStringLiteral("Print every line of the steps, not only the \"### \" lines."));
    parser.addOptions({allOpt, logOpt, callOpt, gridOpt, powerOpt, toleranceOpt, lookbackOpt, outOpt, extractedOpt,
                       overwriteOpt, verboseOpt});
    if (const auto done = parseToolArgs(parser, "missing", args))
        return *done;
    // All input comes through options, so a stray word is refused instead of being silently
    // ignored.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument ") + parser.positionalArguments().first(), 2);
    // The options that have no usable default. A blank value counts as missing, and the first name
    // of the option builds the message, such as "--all is needed". Power may stay empty; tolerance
    // and lookback fall back to 30 and 5.
    for (const QCommandLineOption *o : {&allOpt, &logOpt, &callOpt, &gridOpt, &outOpt})
        if (!parser.isSet(*o) || parser.value(*o).trimmed().isEmpty())
            return fail(QStringLiteral("--") + o->names().first() + QStringLiteral(" is needed (see --help)"), 2);
    bool ok = false;
    const int tolerance = parser.value(toleranceOpt).toInt(&ok);
    // ok has to be tested before the next conversion overwrites it. The number alone is not
    // enough: toInt gives 0 for "abc", which would pass as a tolerance of 0 minutes.
    if (!ok || tolerance < 0)
        return fail(QStringLiteral("--tolerance needs a number of minutes, 0 or more"), 2);
    const int lookback = parser.value(lookbackOpt).toInt(&ok);
    if (!ok || lookback < 0)
        return fail(QStringLiteral("--lookback needs a number of lines, 0 or more"), 2);

    const QString allPath = parser.value(allOpt);
    const QString logPath = parser.value(logOpt);
    const QString outPath = parser.value(outOpt);
    const bool overwrite = parser.isSet(overwriteOpt);
    // The paths are tested before the log is loaded and ALL.TXT is read. The --extracted file is
    // not among them; an error with it shows up when it is written.
    if (!QFileInfo(allPath).isFile())
        return fail(allPath + QStringLiteral(": ALL.TXT file not found"));
    if (!QFileInfo(logPath).isFile())
        return fail(logPath + QStringLiteral(": log file not found"));
    if (!overwrite && QFileInfo::exists(outPath))
        return fail(outPath + QStringLiteral(": file exists (--overwrite replaces it)"));

    AllTxtTools::Station station;
    // The call is put in upper case and cut to 20 characters; grid and power keep their case and
    // length.
    station.call = parser.value(callOpt).trimmed().toUpper().left(20);
    station.grid = parser.value(gridOpt).trimmed();
    station.power = parser.value(powerOpt).trimmed();

    // Also supplies the clock for the tools below, so it is declared before them and outlives
    // them.
    ToolLog log;
    if (!log.load(logPath))
        return fail(logPath + QStringLiteral(": the log could not be read"));
    LogBook &book = log.book;

    const bool verbose = parser.isSet(verboseOpt);
    // Receives the progress lines of the steps. Without --verbose only those starting with "###"
    // are printed, on the same stdout as the summary, which comes last.
    AllTxtTools tools(log.clock, [verbose](const QString &line) {
        if (verbose || line.startsWith(QLatin1String("###")))
            std::printf("%s\n", line.toUtf8().constData());
    });

    const AllTxtTools::ExtractResult extracted = tools.extractMyQsos(allPath, station);
    // Any outcome but Done ends the command before a file is written; rowsRead shows how far the
    // reading came.
    if (extracted.outcome != AllTxtTools::Outcome::Done)
        return fail(allPath + QStringLiteral(": reading file at line ") + QString::number(extracted.rowsRead));
    QString error;
    // The && keeps writeFile from being called without --extracted. The lines go out as extracted,
    // before the filter below, and a failure here ends the command before the --out file is
    // written.
    if (parser.isSet(extractedOpt)
        && !AllTxtTools::writeFile(parser.value(extractedOpt), AllTxtTools::joinLines(extracted.lines), overwrite,
                                   &error))
        return fail(error);

    // The import skips the progress lines; left out here, they are not
    // printed a second time.
    QStringList qsoLines;
    for (const QString &line : extracted.lines)
        if (!line.isEmpty() && !line.contains(QLatin1String("###")))
            qsoLines << line;
    // Kept apart from the table in book, so that the extracted QSOs do not mix with the logged
    // ones they are compared with.
    LogTable second;
    tools.importExtracted(qsoLines, second, station, lookback);
    // Must run after the import and before nonLoggedAdif. That call is given neither the log nor
    // found, so it depends on the comparison having been made already.
    const AllTxtTools::FindResult found = tools.findNonLogged(book.table(), second, tolerance);
    const QString adif = tools.nonLoggedAdif(second, allPath);
    // Written even when nothing is missing, so the file exists after every successful run.
    if (!AllTxtTools::writeFile(outPath, adif, overwrite, &error))
        return fail(error);

    // The casts make the arguments match %lld whatever 64-bit type the counters have. Status 0
    // only says that the steps ran; not_in_log tells whether QSOs are missing.
    std::printf("rows_read=%lld mycalls_found=%lld qsos_logged=%lld not_in_log=%d\n",
                static_cast<long long>(extracted.rowsRead), static_cast<long long>(extracted.mycallsFound),
                static_cast<long long>(extracted.qsosLogged), found.notInLog);
    return 0;
}
