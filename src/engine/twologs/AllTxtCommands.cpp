/*
 * Drives the search for QSOs that are missing from the log, putting dialogs and file choices
 * around the work that AllTxtTools does. The steps hand text files along: the path a step settled
 * on is kept in `files`, and a later step proposes it. A step reports false, or an outcome other
 * than Done, when the operator cancels or something fails, and sequence() relies on that to stop.
 * Signals tell the window what changed in the tables.
 */
#include "AllTxtCommands.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kError = QStringLiteral("TAV Log error");
const QString kTextFiles = QStringLiteral("Text files (*.txt);;All files (*)");
const QString kAdiFiles = QStringLiteral("Adi files (*.adi);;All files (*)");
// The stored call while none has been set: haveStationCall() then asks for one, and sequence()
// refuses to start.
const QString kNoCall = QStringLiteral("CALLSIGN");
// A scripted or stuck dialog that keeps offering names that exist gives up
// after this many tries rather than asking for ever.
constexpr int kNameTries = 20;
} // namespace

AllTxtCommands::AllTxtCommands(Settings &settings, Dialogs &dialogs, DebugSink &debug, const Clock &clock,
                               QObject *parent)
    : QObject(parent), m_settings(settings), m_dialogs(dialogs), m_debug(debug), m_clock(clock),
      m_tools(clock, AllTxtTools::debugSinkLines(debug))
{
}

QString AllTxtCommands::secondLogPathFor(const QString &extracted)
{
    // The Second log is saved under this name later: it must not be a log
    // that exists.
    return freeAdiName(extracted);
}

// The call gets the same upper case and 20-character cut as one typed in haveStationCall(),
// because the tools compare it byte for byte with the calls in the lines.
AllTxtTools::Station AllTxtCommands::station() const
{
    return {m_settings.text(keys::stationMycall).toUpper().left(20), m_settings.text(keys::stationMygrid),
            m_settings.text(keys::stationMypower)};
}

QString AllTxtCommands::now() const { return utcdate(m_clock, u'/') + u' ' + utctime(m_clock); }

void AllTxtCommands::memo(const QString &line) { AllTxtTools::debugSinkLines(m_debug)(line); }

void AllTxtCommands::error(const QString &message)
{
    m_dialogs.userdialog(kError, message, false, colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
}

// An absolute path is kept as it is; a bare name such as "QSOs not logged.adi" goes into `folder`.
// An empty name stays empty and does not become the folder itself.
QString AllTxtCommands::inFolder(const QString &folder, const QString &name) const
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    return QDir(folder).filePath(name);
}

bool AllTxtCommands::haveStationCall()
{
    if (m_settings.text(keys::stationMycall) != kNoCall)
        return true;
    const QColor colour = colours::toQColor(colours::kWindowBackground);
    QString call;
    if (m_dialogs.userprompt(QStringLiteral("Enter callsign"), QString(), QString(), colour, true))
        call = m_dialogs.userresponse().trimmed().toUpper().left(20);
    // A cancelled prompt and an answer of blanks both end here, with the setting untouched.
    if (call.isEmpty()) {
        error(QStringLiteral("Call not entered"));
        return false;
    }
    // Stored before the signal, so that a slot which reads the settings sees the new call.
    m_settings.setText(keys::stationMycall, call);
    emit stationCallChanged(call);
    return true;
}

QString AllTxtCommands::chooseNewFile(const QString &caption, const QString &proposed, const QString &filter)
{
    QString offer = proposed;
    for (int tries = 0; tries < kNameTries; ++tries) {
        const QString chosen = m_dialogs.saveFileName(caption, offer, filter);
        if (chosen.isEmpty())
            return {};
        if (!QFileInfo::exists(chosen))
            return chosen;
        error(QStringLiteral("That file exists"));
        // The refused name is offered again, so the operator can alter it instead of typing it
        // anew.
        offer = chosen;
    }
    return {};
}

// Overwriting is off here too: a file that appeared after chooseNewFile() looked is refused by
// writeFile(), not replaced.
bool AllTxtCommands::write(const QString &path, const QString &text)
{
    QString why;
    if (AllTxtTools::writeFile(path, text, false, &why))
        return true;
    error(why);
    return false;
}

bool AllTxtCommands::extractMyQsos()
{
    if (!haveStationCall())
        return false;
    // The default name "ALL.text " ends in a blank, which must not reach the path.
    const QString path = m_dialogs.openFileName(QStringLiteral("File to Open ?"),
                                                inFolder(filesFolder, files.allText.trimmed()), kTextFiles);
    if (path.isEmpty())
        return false;
    if (!QFileInfo(path).isFile()) {
        error(QStringLiteral("File  File does not exist"));
        return false;
    }
    files.allText = path;
    const AllTxtTools::Station me = station();
    const AllTxtTools::ExtractResult result = m_tools.extractMyQsos(path, me, control);
    switch (result.outcome) {
    case AllTxtTools::Outcome::Done:
        break;
    case AllTxtTools::Outcome::Cancelled:
        memo(QStringLiteral("### Extract QSos from ALL.txt cancelled at  ") + now());
        return false;
    case AllTxtTools::Outcome::FileMissing:
        error(QStringLiteral("File  File does not exist"));
        return false;
    case AllTxtTools::Outcome::ReadError:
        error(QStringLiteral("Reading file at line ") + QString::number(result.rowsRead));
        return false;
    }
    m_extracted = result.lines;
    const QString proposed = inFolder(filesFolder, AllTxtTools::extractedFileName(me.call, m_clock));
    // Stays if the save dialog is cancelled; a successful save replaces it with the chosen path,
    // which importExtracted() then offers.
    files.extracted = proposed;
    const QString chosen = chooseNewFile(QStringLiteral("Save extracted QSOs ?"), proposed, kTextFiles);
    if (chosen.isEmpty() || !write(chosen, AllTxtTools::joinLines(result.lines)))
        return false;
    files.extracted = chosen;
    return true;
}

bool AllTxtCommands::importExtracted(LogTable &second)
{
    const QString path =
        m_dialogs.openFileName(QStringLiteral("File to Open ?"), inFolder(filesFolder, files.extracted), kTextFiles);
    if (path.isEmpty())
        return false;
    if (!QFileInfo(path).isFile()) {
        error(QStringLiteral("File  File does not exist"));
        return false;
    }
    QStringList lines;
    QString why;
    if (!AllTxtTools::readLines(path, lines, &why)) {
        error(why);
        return false;
    }
    // Set after the read, so a file that cannot be read does not replace the remembered one.
    files.extracted = path;
    const int qsos = m_tools.importExtracted(lines, second, station(), lookbacklines);
    emit secondLogImported(secondLogPathFor(path), qsos);
    return true;
}

AllTxtTools::FindResult AllTxtCommands::findNonLogged(LogTable &first, LogTable &second)
{
    const AllTxtTools::FindResult result = m_tools.findNonLogged(first, second, toleranceMinutes, control);
    // Emitted after a cancel as well, because rows compared before it may already carry marks.
    emit logsMatched();
    return result;
}

bool AllTxtCommands::extractNonLogged(const LogTable &second)
{
    const QString text = m_tools.nonLoggedAdif(second, files.allText);
    const QString chosen =
        chooseNewFile(QStringLiteral("Save non-logged QSOs ?"), inFolder(logsFolder, files.notLogged), kAdiFiles);
    if (chosen.isEmpty() || !write(chosen, text))
        return false;
    files.notLogged = chosen;
    return true;
}

bool AllTxtCommands::loadNonLogged()
{
    const QString path = inFolder(logsFolder, files.notLogged);
    if (!QFileInfo(path).isFile()) {
        error(path + QStringLiteral(" File does not exist"));
        return false;
    }
    emit openSecondLogRequested(path);
    return true;
}

bool AllTxtCommands::sequence(LogTable &first, LogTable &second)
{
    // Unlike step 1 on its own, the sequence does not prompt for a call; it points the operator to
    // the panel and stops before a file is chosen.
    if (m_settings.text(keys::stationMycall) == kNoCall) {
        m_dialogs.userdialog(QStringLiteral("Please set your callsign"), QStringLiteral("Click on CALLSIGN in top panel"),
                             false, colours::toQColor(m_settings.integer(keys::coloursErrorPrompt)));
        return false;
    }
    // The import does not run when the extraction failed. After a good one files.extracted is the
    // file just saved, so the import dialog starts there.
    if (!extractMyQsos() || !importExtracted(second))
        return false;
    // A cancelled comparison must stop here, since rows not yet compared would be exported as not
    // logged.
    if (findNonLogged(first, second).outcome != AllTxtTools::Outcome::Done)
        return false;
    if (!extractNonLogged(second))
        return false;
    memo(QString());
    memo(QStringLiteral("### Load non-logged QSOfile into Second log started at  ") + now());
    if (!loadNonLogged())
        return false;
    memo(QString());
    memo(QStringLiteral("### Sequence completed at  ") + now());
    return true;
}
