/*
 * Finds WSJT-X and JTDX logs below a home folder, checks the station answers and stores them. The
 * normalise functions return the cleaned text, or an empty one with a reason in `error`. check
 * runs all three and rewrites the answers only when every one passes. store writes what it is
 * given without checking again, so check belongs before it.
 */
#include "StationSetup.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace stationsetup {

namespace {
const QString kLogName = QStringLiteral("wsjtx_log.adi");

// Where the station programs keep their data, below the home folder: Linux,
// Windows, macOS.
const char *const kDataBases[] = {".local/share", "AppData/Local", "Library/Application Support"};

// A further instance of a program runs with "--rig-name" and keeps its data
// in "<program> - <rig>".
bool namesProgram(const QString &folder, const QString &program)
{
    // For JTDX this accepts "jtdx" and "JTDX - rig2" but not "JTDX2"; the " - " keeps out other
    // folders that merely begin alike.
    return folder.compare(program, Qt::CaseInsensitive) == 0
           || folder.startsWith(program + QStringLiteral(" - "), Qt::CaseInsensitive);
}
} // namespace

QList<FoundLog> findStationLogs(const QString &home)
{
    const struct
    {
        ProgramChoice::Program program;
        QString name;
    } programs[] = {{ProgramChoice::WsjtX, QStringLiteral("WSJT-X")}, {ProgramChoice::Jtdx, QStringLiteral("JTDX")}};

    QList<FoundLog> found;
    // Holds resolved paths, so the same file reached through a link is recognised; the first path
    // found is the one listed.
    QSet<QString> seen; // a base that links to another must not list its logs twice
    for (const auto &p : programs) {
        for (const char *base : kDataBases) {
            const QDir data(QDir(home).filePath(QLatin1String(base)));
            QStringList folders = data.entryList({p.name, p.name + QStringLiteral(" - *")},
                                                 QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            // The default instance before the named ones.
            std::stable_partition(folders.begin(), folders.end(),
                                  [&p](const QString &f) { return f.compare(p.name, Qt::CaseInsensitive) == 0; });
            for (const QString &folder : folders) {
                if (!namesProgram(folder, p.name))
                    continue;
                const QFileInfo log(QDir(data.filePath(folder)).filePath(kLogName));
                // A program folder without a log file is passed over.
                if (!log.isFile())
                    continue;
                const QString canonical = log.canonicalFilePath();
                if (seen.contains(canonical))
                    continue;
                seen.insert(canonical);
                found.append({log.absoluteFilePath(), p.program, folder});
            }
        }
    }
    return found;
}

ProgramChoice::Program programOfLog(const QString &path)
{
    // Only the folders count, at any depth, since absolutePath drops the file name. A path with no
    // JTDX folder is taken as WSJT-X.
    const QStringList parts = QDir::fromNativeSeparators(QFileInfo(path).absolutePath()).split(u'/');
    for (const QString &part : parts)
        if (namesProgram(part, QStringLiteral("JTDX")))
            return ProgramChoice::Jtdx;
    return ProgramChoice::WsjtX;
}

QString normaliseCall(const QString &text, QString *error)
{
    // "AB1C/P" passes; "AB1C/" and "AB1C//P" do not, because each slash needs letters or digits on
    // both sides.
    static const QRegularExpression kCall(QStringLiteral("^[A-Z0-9]+(/[A-Z0-9]+)*$"));
    const QString call = text.trimmed().toUpper();
    QString why;
    // The pattern would let the placeholder and overlong calls through, so they are tested
    // separately, each with its own message.
    if (call.isEmpty())
        why = QStringLiteral("Enter the station call.");
    else if (call == u"CALLSIGN")
        why = QStringLiteral("Enter your own call in place of CALLSIGN.");
    else if (call.size() > 20)
        why = QStringLiteral("A call has at most 20 characters.");
    else if (!kCall.match(call).hasMatch())
        why = QStringLiteral("A call holds only letters, digits and a / between its parts.");
    if (error)
        *error = why;
    return why.isEmpty() ? call : QString();
}

QString normaliseGrid(const QString &text, QString *error)
{
    // Field, square, subsquare and the extended pairs of a Maidenhead locator.
    static const QRegularExpression kGrid(QStringLiteral("^[A-R]{2}[0-9]{2}([A-X]{2}([0-9]{2}([A-X]{2})?)?)?$"));
    const QString grid = text.trimmed().toUpper();
    // An empty grid is allowed. "jo62qm" is returned as "JO62QM", while "JO6" is refused because
    // pairs must be complete. An empty result can thus mean either no grid or a bad one, and only
    // `error` tells them apart.
    const bool bad = !grid.isEmpty() && !kGrid.match(grid).hasMatch();
    if (error)
        *error = bad ? QStringLiteral("A grid is a locator such as JO62 or JO62QM.") : QString();
    return bad ? QString() : grid;
}

QString normalisePower(const QString &text, QString *error)
{
    QString power = text.trimmed();
    // A decimal comma is accepted: "0,5" becomes "0.5", which the C locale reads whatever the
    // system's language.
    power.replace(u',', u'.');
    // No power at all is a valid answer.
    bool ok = power.isEmpty();
    if (!ok) {
        // The power goes into QSOs cut to six characters.
        const double watts = QLocale::c().toDouble(power, &ok);
        // "1000.55" is refused for its seven characters, as cutting it would change the value;
        // zero and negative powers are refused as well.
        ok = ok && watts > 0 && power.size() <= 6;
    }
    if (error)
        *error = ok ? QString() : QStringLiteral("The power is a number of watts such as 100.");
    return ok ? power : QString();
}

bool check(Answers &answers, QString *error)
{
    QString why;
    const QString call = normaliseCall(answers.call, &why);
    // Once a reason is set the later checks are skipped; running them would overwrite `why` and
    // lose the first message.
    const QString grid = why.isEmpty() ? normaliseGrid(answers.grid, &why) : QString();
    const QString power = why.isEmpty() ? normalisePower(answers.power, &why) : QString();
    if (error)
        *error = why;
    // On failure the answers stay as the operator typed them.
    if (!why.isEmpty())
        return false;
    answers.call = call;
    answers.grid = grid;
    answers.power = power;
    return true;
}

bool store(const Answers &answers, Settings &settings, ProgramChoice &program, LogBook &log)
{
    settings.setText(keys::stationMycall, answers.call);
    // An empty grid or power keeps the value already in the settings instead of clearing it.
    if (!answers.grid.isEmpty())
        settings.setText(keys::stationMygrid, answers.grid);
    if (!answers.power.isEmpty())
        settings.setText(keys::stationMypower, answers.power);
    // False means only that no log was loaded; the station texts above are stored by then.
    if (answers.logFile.isEmpty())
        return false;
    // As "Load defined logs" does: the file is that program's log, the program is chosen, its log loaded.
    const bool jtdx = answers.program == ProgramChoice::Jtdx;
    settings.setText(jtdx ? keys::filesJTDXLogfile : keys::filesWSJTLogfile, answers.logFile);
    // Asked before the program or the current log changes, so a refusal leaves both alone, though
    // the path just stored is kept.
    if (!log.mayDropChanges())
        return false;
    program.chooseprogram(answers.program);
    // The current log setting is read after chooseprogram, so this order has to stay.
    log.setCurrentlogfile(settings.resolvePath(settings.text(keys::filesCurrentLogfile)));
    return log.LoadArray() == LogBook::LoadOutcome::Loaded;
}

} // namespace stationsetup
