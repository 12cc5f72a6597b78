/*
 * Builds the Logs, Tools and Internet menus and connects their entries to the maintenance, log,
 * settings and opener objects it is given. An entry either calls one of these directly, shows a
 * window looked up by its object name, or emits a signal for the owner of a window to act on.
 * Commands that bring other records into the log finish with afterLoad, which brings the main
 * window into step. The selected record, the sort mark and the Internet entries are read when a
 * menu opens or an entry is clicked, not when the menus are built.
 */
#include "MaintenanceMenus.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "maintenance/LogMaintenance.h"
#include "mainwindow/MainTimer.h"
#include "maintenance/ProgramLogPicker.h"
#include "settings/Settings.h"
#include "station/ProgramChoice.h"
#include "LogPageView.h"
#include "LogSearchPanel.h"
#include "TForm1.h"
#include "core/LogColumns.h"
#include "maintenance/TFormFilter.h"
#include "maintenance/TFormcombinedparametersearch.h"
#include "maintenance/TFormsubmode.h"
#include "maintenance/LogSorter.h"
#include "mainwindow/SessionStats.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QUrl>

using namespace logcols;

namespace {
const QString kAdifFilter = QStringLiteral("ADIF log files (*.adi);;All files (*.*)");

// The column serves twice: a click sorts by it, and as the action's data it is compared with the
// current sort column when the sub-menu opens.
struct SortItem
{
    const char *caption;
    int column;
    bool marked; // the sub-menu marks the current sort column among these
};
// The table order is the menu order. IOTA can be sorted by like the others, but its entry is not
// checkable and so shows no mark.
constexpr SortItem kSortItems[] = {
    {"Band", colband, true},       {"Call", colcall, true},        {"Date", coldate, true},
    {"Grid", colgrid, true},       {"Mode", colmode, true},        {"IOTA", coliota, false},
    {"Satellite", colsatname, true}, {"SIG Info", colsiginfo, true},
};

// One Tools entry that leads to a window. With a command set, the click emits that signal and the
// window name is not used; otherwise the window with that object name is shown.
struct WindowItem
{
    const char *caption;
    const char *window;
    // Entries with two fields get null here. "Cabrillo" therefore shows FormCabrillo, while
    // "Stats" emits statisticsRequested.
    void (MaintenanceMenus::*command)() = nullptr; // asked of the window's owner instead of showing it
};
// Commands that show another window, or ask its owner for it.
constexpr WindowItem kWindowItems[] = {
    {"Band activity (WSJT)", "FormUDP"}, {"DX Map", "FormMap"},        {"Index Cards", "FormIndexCArds"},
    {"Second log", "Formsecondlog"},     {"Show two logs", "Form2logs"}, {"WAS", "FormWAS"},
    {"Certificates", "Formqsl", &MaintenanceMenus::certificatesRequested},
    {"QSL cards", "FormqslCards"},       {"Cabrillo", "FormCabrillo"},
    {"Stats", "FormLogStats", &MaintenanceMenus::statisticsRequested},
    {"Plot chart", "Formchart", &MaintenanceMenus::chartRequested},
    {"Show chart", "Formchart", &MaintenanceMenus::chartShowRequested},
    {"Settings", "FormSettings"},        {"Show Test panel", "FormDebug"},
};
} // namespace

MaintenanceMenus::MaintenanceMenus(const Deps &deps, TForm1 &main) : QObject(&main), m_deps(deps), m_main(main)
{
    setObjectName(QStringLiteral("MaintenanceMenus"));
    LogMaintenance &m = m_deps.maintenance;
    connect(&m, &LogMaintenance::editModeRequested, &m_main, [this] { m_main.sycsg3editmode(true); });
    // Qt keeps override cursors on a stack, so each busyChanged(true) needs its own
    // busyChanged(false), or the wait cursor stays.
    connect(&m, &LogMaintenance::busyChanged, &m_main, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    connect(&m, &LogMaintenance::dataElementsRequested, this, [this] { showWindow(QStringLiteral("Formdataelements")); });
    // A click on a column title sorts by that column.
    connect(m_main.logView()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(column, true); });

    // Each menu is inserted directly before "Help", so the order of these calls is the order from
    // left to right.
    buildLogsMenu();
    buildToolsMenu();
    buildInternetMenu();
}

// Returns a function instead of a list, so the caller gets the items the box holds at the time of
// the call, including those added by later searches. The QPointer turns null when the box is
// destroyed, and the result is then an empty list. Blank entries are left out.
std::function<QStringList()> MaintenanceMenus::boxItems(const QComboBox *box)
{
    return [box = QPointer<const QComboBox>(box)] {
        QStringList items;
        if (box)
            for (int i = 0; i < box->count(); ++i)
                if (!box->itemText(i).isEmpty())
                    items << box->itemText(i);
        return items;
    };
}

// Shared by the title click (fromTitle true) and the "Sort by" entries (false). The flag is only
// passed on; the counters are refreshed after either.
void MaintenanceMenus::sortBy(int column, bool fromTitle)
{
    m_deps.maintenance.sortBy(column, fromTitle);
    m_main.refreshCounters();
}

int MaintenanceMenus::selectedRow() const
{
    return m_main.logPage()->page().selectedrow();
}

QString MaintenanceMenus::selectedCell(int column) const
{
    const int row = selectedRow();
    // Row 0 or below counts as no selection and gives an empty string, so callers need no check of
    // their own before they use the text.
    return row > 0 ? m_deps.log.table().cell(row, column) : QString();
}

// Call this after the log in memory has been replaced or extended, not before: it refreshes the
// main window from what is loaded at that moment and ends on the last page.
void MaintenanceMenus::afterLoad()
{
    m_main.refreshCounters();
    m_main.Synclablelog();
    m_main.showLastPage();
}

QMenu *MaintenanceMenus::addTopMenu(const QString &title, const char *name)
{
    // Before "Help", which stays the last menu.
    QMenuBar *bar = m_main.menuBar();
    auto *menu = new QMenu(title, bar);
    menu->setObjectName(QString::fromLatin1(name));
    QAction *help = nullptr;
    // The accelerator mark is removed before comparing, so "&Help" and "Help" both match. Without
    // such a menu the new one simply goes at the end of the bar.
    for (QAction *a : bar->actions())
        if (a->text().remove(u'&') == u"Help")
            help = a;
    if (help)
        bar->insertMenu(help, menu);
    else
        bar->addMenu(menu);
    return menu;
}

void MaintenanceMenus::showWindow(const QString &objectName)
{
    // The settings window opens on its first page.
    if (objectName == u"FormSettings") {
        emit settingsRequested(0);
        return;
    }
    // A name that yields no window is ignored. show() alone does not bring forward a window that
    // is already open behind others, hence raise() and activateWindow().
    if (QWidget *w = m_windows(objectName)) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

// No editor is named here, whatever the menu captions say; the opener gets just the file.
// fromLocalFile is needed because a plain path such as one with a drive letter would be read as a
// URL with a scheme.
void MaintenanceMenus::openInEditor(const QString &path)
{
    m_deps.opener.openUrl(QUrl::fromLocalFile(path));
}

void MaintenanceMenus::editFile(const QString &caption, const QString &folder, const QString &filter)
{
    const QString chosen = m_deps.dialogs.openFileName(caption, folder, filter);
    // A cancelled file dialog returns an empty name, and nothing is opened.
    if (!chosen.isEmpty())
        openInEditor(chosen);
}

void MaintenanceMenus::buildLogsMenu()
{
    QMenu *logs = addTopMenu(QStringLiteral("Logs"), "Logs1");
    LogMaintenance &m = m_deps.maintenance;
    connect(logs->addAction(QStringLiteral("Load a log")), &QAction::triggered, this, [this, &m] {
        m.loadALog();
        afterLoad();
    });
    QMenu *defined = logs->addMenu(QStringLiteral("Load defined logs"));
    auto loadProgramLog = [this](ProgramChoice::Program program) {
        // Asked before anything is changed: on a refusal the program choice, the file name and the
        // loaded log all stay as they are.
        if (!m_deps.log.mayDropChanges())
            return;
        m_deps.program.chooseprogram(program);
        // The path is read from the settings only after chooseprogram, so that a change made by
        // that call is taken into account, and it must be set before LoadArray reads the file.
        m_deps.log.setCurrentlogfile(m_deps.settings.resolvePath(m_deps.settings.text(keys::filesCurrentLogfile)));
        m_deps.log.LoadArray();
        afterLoad();
    };
    connect(defined->addAction(QStringLiteral("Load FT8 log")), &QAction::triggered, this, [this, loadProgramLog] {
        // Any stored value other than Jtdx falls back to WsjtX, so this entry always ends up with
        // one of the two programs.
        const int chosen = m_deps.settings.integer(keys::filesLogfile);
        loadProgramLog(chosen == ProgramChoice::Jtdx ? ProgramChoice::Jtdx : ProgramChoice::WsjtX);
    });
    // The settings window's log pickers: the chosen file is that program's
    // log, and when it exists it is loaded.
    auto pickProgramLog = [this](ProgramChoice::Program program) {
        // Only the Loaded outcome refreshes the main window. With any other outcome the page and
        // counters are left alone.
        if (ProgramLogPicker(m_deps.settings, m_deps.log, m_deps.dialogs).pick(program)
            == ProgramLogPicker::Outcome::Loaded)
            afterLoad();
    };
    connect(defined->addAction(QStringLiteral("Load WSJT log")), &QAction::triggered, this,
            [pickProgramLog] { pickProgramLog(ProgramChoice::WsjtX); });
    connect(defined->addAction(QStringLiteral("Load JTDX log")), &QAction::triggered, this,
            [pickProgramLog] { pickProgramLog(ProgramChoice::Jtdx); });
    logs->addSeparator();
    // The file name is asked for at the click, so the entry follows whichever log is current then.
    connect(logs->addAction(QStringLiteral("Edit log (Notepad)")), &QAction::triggered, this,
            [this] { openInEditor(m_deps.log.currentlogfile()); });
    connect(logs->addAction(QStringLiteral("Edit Session Stats file")), &QAction::triggered, this,
            [this] { openInEditor(sessionstats::fileName(m_deps.settings.programdirectory())); });
    const QString logsFolder = m_deps.saver.logsFolder();
    connect(logs->addAction(QStringLiteral("Edit adi file (Notebook)")), &QAction::triggered, this,
            [this, logsFolder] { editFile(QStringLiteral("File to Edit ?"), logsFolder, kAdifFilter); });
    connect(logs->addAction(QStringLiteral("Edit txt file (Notebook)")), &QAction::triggered, this, [this] {
        editFile(QStringLiteral("File to Edit ?"), m_deps.maintenance.context.filesFolder(),
                 QStringLiteral("Text files (*.txt);;All files (*.*)"));
    });
    connect(logs->addAction(QStringLiteral("Edit csv file (Notebook)")), &QAction::triggered, this,
            [this, logsFolder] {
                editFile(QStringLiteral("File to Edit ?"), logsFolder, QStringLiteral("CSV files (*.csv);;All files (*.*)"));
            });
}

void MaintenanceMenus::buildToolsMenu()
{
    QMenu *tools = addTopMenu(QStringLiteral("Tools"), "Tools1");
    LogMaintenance &m = m_deps.maintenance;
    connect(tools->addAction(QStringLiteral("Reload log")), &QAction::triggered, this, [this, &m] {
        // A false result means there is nothing new to show, so the page and counters stay as they
        // are.
        if (m.reloadLog())
            afterLoad();
    });
    connect(tools->addAction(QStringLiteral("Create new log")), &QAction::triggered, this, [this, &m] {
        m.creator.createNewLog();
        m_main.Synclablelog();
    });
    connect(tools->addAction(QStringLiteral("Append a log")), &QAction::triggered, this, [this, &m] {
        // A negative result ends the command without a refresh and without touching the timer.
        // Zero is not treated as a failure: it refreshes and starts the timer like a positive
        // result.
        if (m.appender.appendALog() < 0)
            return;
        afterLoad();
        m_deps.timer.start();
    });
    QMenu *import = tools->addMenu(QStringLiteral("Import"));
    import->setObjectName(QStringLiteral("Import1"));
    // The main timer is stopped for the length of the import and started again on either outcome,
    // so a failed import does not leave it off. Only a result of zero or more refreshes the main
    // window. The lambda is copied into the connections below, because this local one is gone when
    // the function returns.
    auto importCsv = [this, &m](CsvImporter::Format format) {
        m_deps.timer.stop();
        if (m.csv.importCsv(format) >= 0)
            afterLoad();
        m_deps.timer.start();
    };
    connect(import->addAction(QStringLiteral("CSV file")), &QAction::triggered, this,
            [importCsv] { importCsv(CsvImporter::Format::Csv); });
    // The station program's plain-text log: kept, but not offered.
    QAction *wsjtLog = import->addAction(QStringLiteral("WSJT.log file"));
    wsjtLog->setVisible(false);
    connect(wsjtLog, &QAction::triggered, this, [importCsv] { importCsv(CsvImporter::Format::WsjtLog); });
    QMenu *records = tools->addMenu(QStringLiteral("Records"));
    records->setObjectName(QStringLiteral("Records1"));
    buildRecordsMenu(records);
    buildEditMenu(tools->addMenu(QStringLiteral("Edit")));
    tools->addSeparator();
    connect(tools->addAction(QStringLiteral("Combined parameter search")), &QAction::triggered, this, [this] {
        // The cast gives null both for an absent window and for one of another type, and the click
        // then does nothing. The search window is filled from the selected record, or with four
        // empty texts when no row is selected.
        if (auto *w = qobject_cast<TFormcombinedparametersearch *>(m_windows(QStringLiteral("Formcombinedparametersearch"))))
            w->showloaded(selectedCell(colcall), selectedCell(colband), selectedCell(colmode), selectedCell(colsig));
    });
    for (const WindowItem &item : kWindowItems) {
        const QString window = QString::fromLatin1(item.window);
        QAction *action = tools->addAction(QString::fromLatin1(item.caption));
        // "Stats1", "Plotchart1": found by name (the screenshot script runs them).
        if (item.command)
            action->setObjectName(QString::fromLatin1(item.caption).remove(u' ') + u'1');
        // The window name and the command are captured by value, so each action keeps its own pair
        // after the loop has moved on.
        connect(action, &QAction::triggered, this,
                [this, window, command = item.command] {
                    if (command)
                        emit(this->*command)();
                    else
                        showWindow(window);
                });
    }
}

QMenu *MaintenanceMenus::buildSortMenu(QMenu *parent)
{
    QMenu *sort = parent->addMenu(QStringLiteral("Sort by"));
    sort->setObjectName(QStringLiteral("Sortby1"));
    for (const SortItem &item : kSortItems) {
        QAction *a = sort->addAction(QString::fromLatin1(item.caption));
        a->setCheckable(item.marked);
        a->setData(item.column);
        connect(a, &QAction::triggered, this, [this, column = item.column] { sortBy(column, false); });
    }
    // The marks are set afresh at each opening, because they can be out of date: triggering a
    // checkable action toggles its own mark, and a click on a column title changes the sort
    // without touching this menu. After a click on the Call title, for example, only "Call" is
    // marked.
    connect(sort, &QMenu::aboutToShow, this, [this, sort] {
        for (QAction *a : sort->actions())
            if (a->isCheckable())
                a->setChecked(a->data().toInt() == m_deps.maintenance.sortcolumn());
    });
    return sort;
}

// Adds two sub-menus with one entry per QslMarker item in each. Both write the same letter, one to
// the rx column and the other to the tx column of the row that is selected at the click.
void MaintenanceMenus::fillQslMarkMenus(QMenu *menu)
{
    QMenu *rx = menu->addMenu(QStringLiteral("Mark QSL rx records"));
    rx->setObjectName(QStringLiteral("MarkQSLrx1"));
    QMenu *tx = menu->addMenu(QStringLiteral("Mark QSL tx records"));
    tx->setObjectName(QStringLiteral("MarkQSLtx1"));
    for (const QslMarker::Item &item : QslMarker::items()) {
        const QString letter = item.letter;
        connect(rx->addAction(item.rxCaption), &QAction::triggered, this, [this, letter] {
            m_deps.maintenance.qsl.markqslcell(selectedRow(), colqslrx, letter);
        });
        connect(tx->addAction(item.txCaption), &QAction::triggered, this, [this, letter] {
            m_deps.maintenance.qsl.markqslcell(selectedRow(), colqsltx, letter);
        });
    }
    // Connected to the parent menu, not to the sub-menus, since their titles are visible as soon
    // as the parent opens. With no row selected the call is empty and the titles end after "for".
    connect(menu, &QMenu::aboutToShow, this, [this, rx, tx] {
        const QString call = selectedCell(colcall);
        rx->setTitle(QStringLiteral("Mark QSL rx records for ") + call);
        tx->setTitle(QStringLiteral("Mark QSL tx records for ") + call);
    });
}

void MaintenanceMenus::buildRecordsMenu(QMenu *records)
{
    LogMaintenance &m = m_deps.maintenance;
    connect(records->addAction(QStringLiteral("Extract part of a log")), &QAction::triggered, this, [this, &m] {
        // The filter window is handed over as a callback, so extractPartOfLog decides when it
        // appears. exec() blocks, which means the callback returns only after the dialog has been
        // closed.
        m.extractPartOfLog([this] {
            if (auto *filter = qobject_cast<TFormFilter *>(m_windows(QStringLiteral("FormFilter"))))
                filter->exec();
        });
    });
    buildSortMenu(records);
    fillQslMarkMenus(records);
    connect(records->addAction(QStringLiteral("Mark all as eQSL uploaded")), &QAction::triggered, this,
            [&m] { m.qsl.markAllAsEqslUploaded(); });
    connect(records->addAction(QStringLiteral("Add submode")), &QAction::triggered, this, [this, &m] {
        auto *dialog = qobject_cast<TFormsubmode *>(m_windows(QStringLiteral("Formsubmode")));
        if (!dialog)
            return;
        // exec() returns once the dialog is closed, so the choice read on the next line is the
        // final one.
        dialog->exec();
        m.applySubmode(dialog->choice());
    });
    QAction *adjust = records->addAction(QStringLiteral("Adjust data elements"));
    adjust->setObjectName(QStringLiteral("Adjustdataelements1")); // the screenshot script runs it
    connect(adjust, &QAction::triggered, this, [&m] { m.adjustDataElements(); });
}

void MaintenanceMenus::buildEditMenu(QMenu *edit)
{
    // inLogs selects the folder the file dialog starts in: the logs folder for csv files, the
    // files folder for the other three entries.
    struct EditItem
    {
        const char *caption;
        bool inLogs;
        const char *filter;
    };
    const EditItem items[] = {
        {"ini files", false, "Settings files (*.ini);;All files (*.*)"},
        {"txt files", false, "Text files (*.txt);;All files (*.*)"},
        {"all files", false, "All files (*.*)"},
        {"csv files", true, "CSV files (*.csv);;All files (*.*)"},
    };
    for (const EditItem &item : items) {
        const bool inLogs = item.inLogs;
        const QString filter = QString::fromLatin1(item.filter);
        // The folder is looked up at the click, not when the menu is built. The flag and the
        // filter are copied into the lambda, as the items array exists only while this function
        // runs.
        connect(edit->addAction(QString::fromLatin1(item.caption)), &QAction::triggered, this, [this, inLogs, filter] {
            editFile(QStringLiteral("File to edit ?"),
                     inLogs ? m_deps.saver.logsFolder() : m_deps.maintenance.context.filesFolder(), filter);
        });
    }
}

void MaintenanceMenus::buildInternetMenu()
{
    QMenu *internet = addTopMenu(QStringLiteral("Internet"), "Internet1");
    // Entries are read from the settings each time the menu opens, so changes
    // in the settings window show at once.
    connect(internet, &QMenu::aboutToShow, this, [this, internet] {
        // Without this, every opening would add the entries once more. It also removes the "..."
        // placeholder the first time; the old actions belong to the menu and are deleted along
        // with their connections.
        internet->clear();
        const Settings &s = m_deps.settings;
        for (int entry = 0; entry < Settings::kInternetEntries; ++entry) {
            if (entry == 10) // the award lookup page takes a call; it is not a menu page
                continue;
            const QString address = s.urlAddress(entry);
            // An entry without an address gets no menu line, so the list closes up over unused
            // settings.
            if (address.isEmpty())
                continue;
            // The address itself serves as the caption when none has been set, so no line in the
            // menu is blank.
            const QString caption = s.urlCaption(entry).isEmpty() ? address : s.urlCaption(entry);
            QAction *a = internet->addAction(caption);
            // For this entry the address is taken as a program to start, with an empty argument
            // list, and not as a page to open.
            if (entry == 7) { // "Adjust system time" runs a program
                connect(a, &QAction::triggered, this, [this, address] { m_deps.opener.startProgram(address, {}); });
            } else {
                connect(a, &QAction::triggered, this, [this, address] { m_deps.opener.openUrl(QUrl(address)); });
            }
        }
        const QString qrz = s.text(keys::internetQRZ);
        if (!qrz.isEmpty()) {
            // Resolving "/" keeps the scheme and host of the lookup address and drops its path and
            // query, so the entry opens the site's front page instead of a lookup without a call.
            const QUrl home = QUrl(qrz).resolved(QUrl(QStringLiteral("/")));
            connect(internet->addAction(QStringLiteral("QRZ")), &QAction::triggered, this,
                    [this, home] { m_deps.opener.openUrl(home); });
        }
    });
    // An empty menu would not open at all on some platforms.
    internet->addAction(QStringLiteral("..."));
}
