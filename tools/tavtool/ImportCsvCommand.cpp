// tavtool import-csv: a comma-separated log converted as the program's CSV
// import reads it, written as the program saves its log.
#include "ToolCommands.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "maintenance/CsvImporter.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// Status 1 is for files that cannot be read or written; wrong arguments pass 2.
int fail(const QString &message, int code = 1) { return toolFail("import-csv", message, code); }

// Says what the import would have asked or told in a window.
class PrintingDialogs : public SilentDialogs
{
public:
    // Returns true without waiting for an answer, so the import runs on unattended. The text goes
    // to stderr and stays apart from the "records=" line on stdout.
    bool userdialog(const QString &caption, const QString &message, bool, const QColor &) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(message));
        return true;
    }
};
} // namespace

int toolImportCsv(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts a CSV log (first line: the ADIF field of each column) into an ADIF log."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("CSV"), QStringLiteral("The comma-separated log."));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("The ADIF file to write."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption wsjtOpt(QStringLiteral("wsjt-log"),
                                     QStringLiteral("The file is the station program's wsjtx.log (no header line)."));
    const QCommandLineOption overwriteOpt(QStringLiteral("overwrite"), QStringLiteral("Replace an existing FILE."));
    parser.addOptions({outOpt, wsjtOpt, overwriteOpt});
    if (const auto done = parseToolArgs(parser, "import-csv", args))
        return *done;
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("one CSV file is needed (see --help)"), 2);
    if (!parser.isSet(outOpt) || parser.value(outOpt).trimmed().isEmpty())
        return fail(QStringLiteral("--out is needed (see --help)"), 2);
    const QString csvPath = parser.positionalArguments().first();
    const QString outPath = parser.value(outOpt);
    QFile csv(csvPath);
    // A missing path, a folder and a file that cannot be opened all end here with the same
    // message. The file stays open, because the importer reads from csv directly.
    if (!QFileInfo(csvPath).isFile() || !csv.open(QIODevice::ReadOnly))
        return fail(csvPath + QStringLiteral(": file not found"));
    // Tested before the import starts, so an existing file costs no conversion work and stays as
    // it was.
    if (!parser.isSet(overwriteOpt) && QFileInfo::exists(outPath))
        return fail(outPath + QStringLiteral(": file exists (--overwrite replaces it)"));

    // The order of these declarations matters: objects are handed the ones above them, and locals
    // are destroyed in reverse, so the importer goes before the book and the saver it works with.
    // No existing log is loaded first.
    SystemClock clock;
    PrintingDialogs dialogs;
    Settings settings(dialogs);
    DebugSink debug(clock);
    debug.setKeepRecent(false);
    LogBook book(settings, dialogs, debug);
    LogSaver saver(book, settings, dialogs, debug);
    MaintenanceContext context{book, saver, settings, dialogs, debug, clock};
    CsvImporter importer(context);
    // The format has to be told by option, since a wsjtx.log has no first line naming its columns.
    const int read = importer.readInto(csv, parser.isSet(wsjtOpt) ? CsvImporter::Format::WsjtLog
                                                                    : CsvImporter::Format::Csv);
    // The count is not tested: an import of 0 records still writes the file and ends with status
    // 0, so a caller who cares must look at "records=".
    if (!saver.writelogtofile(outPath).ok)
        return fail(outPath + QStringLiteral(": could not be written"));
    std::printf("records=%d\n", read);
    return 0;
}
