// tavtool dxcc: the DXCC entity of calls, or the entities a log worked and
// confirmed by band, as the band activity and the statistics window see them.
#include "ToolCommands.h"
#include "ToolLog.h"
#include "dxcc/CountryFile.h"
#include "dxcc/EntityIndex.h"
#include "support/ProgramFolder.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace {
// A bad argument, a country file or log that cannot be read: nothing to answer.
constexpr int kCannotAnswer = 2;
// Some call has no entity.
constexpr int kCallWithoutEntity = 1;

// Uses status 2 for every failure, which leaves 1 to mean that the lookup worked but some call has
// no entity.
int fail(const QString &message)
{
    return toolFail("dxcc", message, kCannotAnswer);
}

void printLine(const QStringList &fields)
{
    std::printf("%s\n", fields.join(u'\t').toUtf8().constData());
}

// CALL, entity, main prefix, CQ zone, ITU zone, continent; the call alone
// with empty fields when it has no entity.
bool printCall(const CountryFile &countries, const QString &call)
{
    // The zones and the continent printed below come from this result for the call, while name and
    // prefix come from the entity record. Within one entity, calls can have different zones.
    const CallEntity e = countries.lookup(QStringView(call));
    if (!e.valid()) {
        // The five empty fields keep the tab count the same as in a full line, so the columns stay
        // in place for whoever splits the output.
        printLine({call, QString(), QString(), QString(), QString(), QString()});
        return false;
    }
    const Entity &entity = countries.entity(e.entity);
    printLine({call, entity.name, entity.prefix, QString::number(e.cq), QString::number(e.itu), e.continentText()});
    return true;
}

// Tests for the file first, so that a wrong path and an unreadable log get different messages.
int printLogTotals(const CountryFile &countries, const QString &logPath)
{
    if (!QFileInfo(logPath).isFile())
        return fail(logPath + QStringLiteral(": log file not found"));
    ToolLog log;
    if (!log.load(logPath))
        return fail(logPath + QStringLiteral(": the log could not be read"));
    const EntityIndex index(log.book.table(), countries);
    printLine({QStringLiteral("band"), QStringLiteral("worked"), QStringLiteral("confirmed")});
    // The total with an empty band name covers all bands and is printed as "all", since an empty
    // first column would be hard to read.
    for (const EntityIndex::BandTotal &t : index.totals())
        printLine({t.band.isEmpty() ? QStringLiteral("all") : t.band, QString::number(t.worked),
                   QString::number(t.confirmed)});
    return 0;
}
} // namespace

int toolDxcc(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the DXCC entity of each call (call, entity, prefix, CQ zone, ITU zone, continent; exit status 1 "
        "when a call has none), or with --log the entities the log worked and confirmed, all bands and each band."));
    parser.addHelpOption();
    const QCommandLineOption logOpt(QStringLiteral("log"), QStringLiteral("The ADIF log to count."),
                                    QStringLiteral("LOG"));
    const QCommandLineOption ctyOpt(
        QStringLiteral("cty"),
        QStringLiteral("The country file (default: cty.dat of the program folder when newer than %1).")
            .arg(QLatin1String(CountryFile::kPackagedPath)),
        QStringLiteral("FILE"));
    parser.addOptions({logOpt, ctyOpt});
    parser.addPositionalArgument(QStringLiteral("CALL"), QStringLiteral("Calls to look up."),
                                 QStringLiteral("[CALL...]"));
    if (const auto done = parseToolArgs(parser, "dxcc", args))
        return *done;
    const QStringList calls = parser.positionalArguments();
    // Both sides are equal exactly when neither or both were given. With calls and no --log it
    // compares false with true and goes on; with both it compares false with false and fails.
    if (calls.isEmpty() == !parser.isSet(logOpt))
        return fail(QStringLiteral("calls or --log LOG are needed, not both (see --help)"));

    // A file named with --cty is used as it is; chooseFile decides only without that option, and
    // an empty result means it has none to offer.
    const QString ctyPath =
        parser.isSet(ctyOpt) ? parser.value(ctyOpt) : CountryFile::chooseFile(programfolder::userDataFolder());
    if (ctyPath.isEmpty())
        return fail(QStringLiteral("no country file (cty.dat): name one with --cty"));
    CountryFile countries;
    if (QString error; !countries.load(ctyPath, &error))
        return fail(ctyPath + QStringLiteral(": ") + error);

    if (parser.isSet(logOpt))
        return printLogTotals(countries, parser.value(logOpt));
    bool allFound = true;
    // printCall must stand to the left of &&. The other way round, the first call without an
    // entity would stop the lookups, and the calls after it would not be printed.
    for (const QString &call : calls)
        allFound = printCall(countries, call.trimmed().toUpper()) && allFound;
    return allFound ? 0 : kCallWithoutEntity;
}
