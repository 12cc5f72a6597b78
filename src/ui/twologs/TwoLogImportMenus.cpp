/*
 * Adds the import commands to the two-log window's menus and runs them. An import asks for a file,
 * passes its path and the target log's table to a twologimports function, then calls adoptImported
 * with the name the records are to be saved under. Most imports go to the Second log and then show
 * a column preset; only the link import can also target the First log. The ALL.txt commands work
 * differently: two hooks copy settings into the shared AllTxtCommands object and take the file
 * names back out. The file names last used live in m.logs.stored, which the dialogs read as their
 * starting point.
 */
#include "TwoLogImportMenus.h"
#include "AllTxtMenu.h"
#include "TForm2logs.h"
#include "core/AdifReader.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "twologs/AllTxtCommands.h"
#include "twologs/TwoLogImports.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {
// Qt splits the string at ";;" into separate filters, the first being the default. This one also
// serves the wsjtx.log import, since both look for *.log files.
const QString kLinkFilter = QStringLiteral("ZuzUrur export (*.log);;All files (*)");
const QString kCsvFilter = QStringLiteral("CSV files (*.csv);;All files (*)");
const QString kAdiFilter = QStringLiteral("Adi files (*.adi);;All files (*)");

// Where the imported records are saved: never over a log that is there.
QString saveName(const twologimports::Result &r) { return r.adiExists ? r.freeAdiPath : r.adiPath; }

// Returns the action it was given, so that naming can wrap the addAction call and the result can
// still be kept, as the option lambda in the constructor does.
QAction *named(QAction *a, const char *name)
{
    a->setObjectName(QString::fromLatin1(name));
    return a;
}
} // namespace

// The window is the QObject parent, so it deletes this object along with itself. The window's
// menus must already be built, because actions are added to them straight away.
TwoLogImportMenus::TwoLogImportMenus(Deps deps) : QObject(deps.window), m(deps)
{
    QMenu *allTxt = m.window->allTxtMenu();
    // The tables are passed as callables, so the table is looked up when a command needs it rather
    // than fixed at construction.
    m_allTxtMenu = new AllTxtMenu(allTxt, m.allTxt,
                                  {[this]() -> LogTable & { return m.logs.table(LogSide::First); },
                                   [this]() -> LogTable & { return m.logs.table(LogSide::Second); }},
                                  m.window);
    // The pair belongs together: the first hook loads the stored file names into the commands, the
    // second saves whatever names the step left there.
    m_allTxtMenu->beforeStep = [this] { beforeAllTxtStep(); };
    m_allTxtMenu->afterStep = [this] { afterAllTxtStep(); };
    allTxt->addSeparator();
    named(allTxt->addAction(QStringLiteral("Import from wsjtx.log"), this, &TwoLogImportMenus::importWsjtxLog),
          "importWsjtxLogAction");
    named(allTxt->addAction(QStringLiteral("WWWF Log import to Second log"), this, &TwoLogImportMenus::importWwff),
          "importWwffLogAction");
    named(allTxt->addAction(QStringLiteral("Import from ZuzUrur log"), this,
                            [this] { importLinkLog(LogSide::Second); }),
          "importLinkLogAction");

    QMenu *import = m.window->importMenu();
    named(import->addAction(QStringLiteral("Import eQSL file"), this, &TwoLogImportMenus::importEqsl),
          "importEqslAction");
    named(import->addAction(QStringLiteral("Import WWFF file"), this, &TwoLogImportMenus::importWwff),
          "importWwffAction");
    named(import->addAction(QStringLiteral("Import ZuzUrur log file"), this,
                            [this] { importLinkLog(LogSide::Second); }),
          "importSecondLogLinkAction");
    named(import->addAction(QStringLiteral("Load from .csv file"), this, &TwoLogImportMenus::importCsv),
          "importCsvAction");
    import->addSeparator();
    const twologimports::EqslOptions defaults;
    // Captures the menu pointer by value and returns the checkable action. The three results are
    // kept as members because importEqsl reads their ticks at the moment of import; nothing here
    // reacts to a toggle.
    auto option = [import](const QString &caption, const char *name, bool on) {
        QAction *a = named(import->addAction(caption), name);
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };
    eqslFixDate = option(QStringLiteral("eQSL fix date"), "eqslFixDateAction", defaults.fixDate);
    eqslImportAll = option(QStringLiteral("eQSL import all"), "eqslImportAllAction", defaults.importAll);
    eqslWwffOnly = option(QStringLiteral("eQSL WWFF only"), "eqslWwffOnlyAction", defaults.wwffOnly);

    // The First log import has no entry in the menus above: it is reached through this signal or
    // through the popup, if the window has one.
    connect(m.window, &TForm2logs::importFirstLogLinkRequested, this, [this] { importLinkLog(LogSide::First); });
    if (QMenu *popup = m.window->firstLogPopup())
        popup->addAction(QStringLiteral("Import ZuzUrur log file"), this, [this] { importLinkLog(LogSide::First); });
}

// Refreshes the commands from the window, the stored values and the settings, so that a change
// made between two steps counts from the next one.
void TwoLogImportMenus::beforeAllTxtStep()
{
    AllTxtCommands &a = m.allTxt;
    a.lookbacklines = m.window->lookbackLines();
    a.toleranceMinutes = m.logs.stored.allTxtTimespan;
    // The order matters: ALL.txt, extracted, not logged. afterAllTxtStep reads the same three back
    // by name, so a swap here would store the names under the wrong entries.
    a.files = {m.logs.stored.allText, m.logs.stored.allTextExtracted, m.logs.stored.notLoggedFile};
    a.logsFolder = m.logs.logsFolder;
    a.filesFolder = m.settings.resolvePath(m.settings.text(keys::directoryFiles));
    if (m.window->showInternals())
        emit m.logs.debugWindowWanted();
}

void TwoLogImportMenus::afterAllTxtStep()
{
    // The window's settings file keeps the files last used.
    m.logs.stored.allText = m.allTxt.files.allText;
    m.logs.stored.allTextExtracted = m.allTxt.files.extracted;
    m.logs.stored.notLoggedFile = m.allTxt.files.notLogged;
}

void TwoLogImportMenus::error(const QString &message) const
{
    m.dialogs.userdialog(QStringLiteral("TAV Log error"), message, false, m.settings.colour(keys::coloursErrorPrompt));
}

// Returns an empty string both when the dialog is cancelled and when the choice is not an existing
// file, so callers need only one test. An empty "missing" text suppresses the error message in the
// second case.
QString TwoLogImportMenus::choose(const QString &caption, const QString &proposed, const QString &filter,
                                  const QString &missing)
{
    // A bare name is placed in the logs folder, while a full path is kept. With the folder
    // C:/logs, "Wsjtx.log" starts the dialog at C:/logs/Wsjtx.log, but D:/old/a.log stays as it
    // is.
    const QString start = QDir::isAbsolutePath(proposed) ? proposed : QDir(m.logs.logsFolder).filePath(proposed);
    const QString path = m.dialogs.openFileName(caption, start, filter);
    if (path.isEmpty())
        return {};
    if (!QFileInfo(path).isFile()) {
        if (!missing.isEmpty())
            error(missing);
        return {};
    }
    return path;
}

// Always proposes the same file name and stores no path. Since the "missing" text is empty, a
// choice that is not a file ends the command silently.
void TwoLogImportMenus::importWsjtxLog()
{
    const QString path = choose(QStringLiteral("Import file ?"), QStringLiteral("Wsjtx.log"), kLinkFilter, QString());
    if (path.isEmpty())
        return;
    const twologimports::Result r = twologimports::importWsjtxLog(path, m.logs.table(LogSide::Second), m.logs.sink);
    m.logs.adoptImported(LogSide::Second, saveName(r));
    m.dialogs.userdialog(QStringLiteral("TAV log v  ") + QStringLiteral(TAV_VERSION), QStringLiteral("Import completed"),
                         false, colours::toQColor(colours::kWindowBackground));
    m.window->applyPreset(ColumnPreset::ZuzUrur);
}

// Does its own file handling instead of using choose, because cancelling has an effect here and
// the error names the path.
void TwoLogImportMenus::importEqsl()
{
    // filePath returns an absolute name unchanged, so a remembered full path takes precedence over
    // the logs folder.
    const QString start = QDir(m.logs.logsFolder).filePath(m.logs.stored.eqslFile);
    const QString path = m.dialogs.openFileName(QStringLiteral("Open EQSLfile"), start, kAdiFilter);
    if (path.isEmpty()) {
        // Cancelling forgets the remembered file, so the next dialog opens at the logs folder. A
        // path that does not exist leaves the remembered name alone.
        m.logs.stored.eqslFile.clear();
        return;
    }
    if (!QFileInfo(path).isFile()) {
        error(path + QStringLiteral(" does not exist"));
        return;
    }
    m.logs.stored.eqslFile = path;
    // Positional: fix date, import all, WWFF only. The ticks must stay in the order of the
    // EqslOptions fields.
    const twologimports::EqslOptions options{eqslFixDate->isChecked(), eqslImportAll->isChecked(),
                                             eqslWwffOnly->isChecked()};
    const twologimports::Result r =
        twologimports::importEqsl(path, m.logs.table(LogSide::Second), options, m.logs.modes(LogSide::Second),
                                  AdifReadOptions{m.settings.flag(keys::logPageIgnoreSeconds)});
    m.window->applyPreset(ColumnPreset::Eqsl);
    m.logs.adoptImported(LogSide::Second, saveName(r));
}

// Shared by two menu entries, one in the ALL.txt menu and one in the import menu; both fill the
// Second log.
void TwoLogImportMenus::importWwff()
{
    const QString path =
        choose(QStringLiteral("Open WWFF log ?"), m.logs.stored.wwffFile, kCsvFilter, QStringLiteral("File not found"));
    if (path.isEmpty())
        return;
    m.logs.stored.wwffFile = path;
    const twologimports::Result r = twologimports::importWwff(path, m.logs.table(LogSide::Second));
    m.logs.adoptImported(LogSide::Second, saveName(r));
    m.window->applyPreset(ColumnPreset::Wwff);
}

// Serves both logs, and the side decides more than the target table: whether the path is
// remembered, and whether a preset is applied or a row selected afterwards.
void TwoLogImportMenus::importLinkLog(LogSide side)
{
    const QString path = choose(QStringLiteral("Import file ?"), m.logs.stored.zuzururFile, kLinkFilter,
                                QStringLiteral("File not found"));
    if (path.isEmpty())
        return;
    // A First log import starts from the remembered path too but does not replace it, so the next
    // dialog still proposes the file last used for the Second log.
    if (side == LogSide::Second)
        m.logs.stored.zuzururFile = path;
    const twologimports::Result r = twologimports::importLinkLog(path, m.logs.table(side));
    m.logs.adoptImported(side, saveName(r));
    if (side == LogSide::Second) {
        m.window->applyPreset(ColumnPreset::ZuzUrur);
    } else {
        // The First log shows its last page.
        const int last = m.logs.records(LogSide::First);
        // The record count is used directly as the row number: with 120 records, row 120 is
        // selected. The count is read after adoptImported, so it reflects the imported log, and
        // the selected column is kept.
        m.logs.select(LogSide::First, last, m.logs.selectedColumn(LogSide::First));
        emit m.logs.rowSelected(LogSide::First, last);
    }
}

// Starts in the logs folder each time, remembers no path and applies no preset, so the columns
// shown stay as this function found them.
void TwoLogImportMenus::importCsv()
{
    const QString path = m.dialogs.openFileName(QStringLiteral("Open Logbook"), m.logs.logsFolder, kCsvFilter);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        error(path + QStringLiteral(" does not exist"));
        return;
    }
    const twologimports::Result r = twologimports::importCsvGrid(path, m.logs.table(LogSide::Second));
    m.logs.adoptImported(LogSide::Second, saveName(r));
}
