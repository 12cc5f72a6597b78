// tavtool cabrillo: the whole log as a Cabrillo 3.0 file, with the header the
// Cabrillo window keeps in its "Cabrillo.ini".
#include "ToolCommands.h"
#include "ToolLog.h"
#include "cabrillo/CabrilloLog.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
// The default status 1 is for trouble with files; the argument checks below pass 2, so a script
// can tell a wrong call from a failed export.
int fail(const QString &message, int code = 1) { return toolFail("cabrillo", message, code); }
} // namespace

// Checks the arguments, then the paths, and only then loads the log, so a wrong call ends before
// the output file is touched.
int toolCabrillo(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes an ADIF log as a new Cabrillo 3.0 file: the header from the Cabrillo window's settings file "
        "(and the soapbox.txt beside it), one QSO line per QSO, the end line. FILE is never overwritten."));
    parser.addHelpOption();
    const QCommandLineOption iniOpt(QStringLiteral("ini"), QStringLiteral("The window's Cabrillo.ini."),
                                    QStringLiteral("CABRILLO_INI"));
    const QCommandLineOption callOpt(QStringLiteral("call"), QStringLiteral("The station call."),
                                     QStringLiteral("CALL"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("The Cabrillo file to write."),
                                    QStringLiteral("FILE"));
    parser.addOptions({iniOpt, callOpt, outOpt});
    parser.addPositionalArgument(QStringLiteral("LOG"), QStringLiteral("The ADIF log to export."));
    // A value here is the exit status of a run that parsing has already settled; without one the
    // command goes on.
    if (const auto done = parseToolArgs(parser, "cabrillo", args))
        return *done;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return fail(QStringLiteral("one log file is needed (see --help)"), 2);
    if (!parser.isSet(iniOpt))
        return fail(QStringLiteral("--ini is needed"), 2);
    // Tested after trimming, so a call made of blanks counts as missing.
    if (parser.value(callOpt).trimmed().isEmpty())
        return fail(QStringLiteral("--call is needed"), 2);
    if (!parser.isSet(outOpt))
        return fail(QStringLiteral("--out is needed"), 2);
    const QString logPath = files.first();
    const QString iniPath = parser.value(iniOpt);
    const QString out = parser.value(outOpt);
    if (!QFileInfo(logPath).isFile())
        return fail(logPath + QStringLiteral(": log file not found"));
    if (!QFileInfo(iniPath).isFile())
        return fail(iniPath + QStringLiteral(": Cabrillo.ini not found"));
    // Refuses early, before the log is loaded. A file that appears after this test is reported
    // through r.existed below.
    if (QFileInfo::exists(out))
        return fail(out + QStringLiteral(": file exists"));

    ToolLog log;
    if (!log.load(logPath))
        return fail(logPath + QStringLiteral(": the log could not be read"));

    cabrillo::Header h;
    // Brought to one form whatever was typed: " n0call " becomes "N0CALL".
    h.mycall = parser.value(callOpt).trimmed().toUpper();
    // The soapbox path follows the settings file, not the working directory: --ini
    // conf/Cabrillo.ini looks for conf/soapbox.txt.
    const cabrillo::HeaderStore store(iniPath,
                                      QFileInfo(iniPath).absoluteDir().filePath(QStringLiteral("soapbox.txt")));
    store.LoadCabrilloheader(h);
    // A reference into log, which has to stay alive as long as book is used.
    const LogBook &book = log.book;
    const cabrillo::LogLines lines = cabrillo::logLines(h, book.table(), book.logcount(), book.modelist);
    const cabrillo::WriteResult r = cabrillo::writeNewFile(out, lines.lines);
    if (!r.ok)
        return fail(out + QStringLiteral(": ") + (r.existed ? QStringLiteral("file exists") : r.error));
    // This notice goes to stdout ahead of the count, so a script should look for "qsos=" and not
    // take the first line.
    if (cabrillo::hasNonAscii(lines.lines))
        std::printf("text outside ASCII written as UTF-8\n");
    std::printf("qsos=%d\n", lines.qsos);
    return 0;
}
