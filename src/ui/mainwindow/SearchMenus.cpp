/*
 * Gives the log table, the results table, the grid list and the search boxes their pop-up menus,
 * and turns a click on a table cell into a search. Menu items read the call or row when they are
 * triggered, while captions that depend on the current call are set by the prepare methods just
 * before the menu opens. For a click, cellclicks picks an action from the column, and the action
 * may fill a search box and run its search. A log click also leaves the entity and column for the
 * next log menu. Work for other windows leaves as signals.
 */
#include "SearchMenus.h"
#include "LogPageView.h"
#include "LogSearchPanel.h"
#include "ManualEntryPanel.h"
#include "logbook/LogBook.h"
#include "mainwindow/MainTimer.h"
#include "search/LogSearch.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "bandactivity/BandRules.h"
#include "core/LogColumns.h"
#include "core/LogTableModel.h"
#include "core/TextHelpers.h"
#include "search/CellClicks.h"
#include "logging/ManualEntry.h"
#include "search/SearchPopups.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSaveFile>
#include <QTableView>
#include <QUrl>

using namespace logcols;

// The menus are built first because popupOn copies the menu pointers into its handlers; a menu
// built later would not reach them.
SearchMenus::SearchMenus(const Parts &parts, QObject *parent) : QObject(parent), m(parts)
{
    buildCallMenu();
    buildLogMenu();
    buildResultsMenu();
    buildGridMenus();

    connect(m.logView, &QTableView::clicked, this, &SearchMenus::logCellClicked);
    connect(m.resultsView, &QTableView::clicked, this, &SearchMenus::resultCellClicked);
    // Gives a widget its own pop-up in place of the standard one. prepare runs before popup so the
    // menu opens with current captions; an empty function means there is nothing to refresh.
    auto popupOn = [this](QWidget *w, QMenu *menu, std::function<void()> prepare) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [w, menu, prepare](const QPoint &p) {
            if (prepare)
                prepare();
            menu->popup(w->mapToGlobal(p));
        });
    };
    popupOn(m.logView, m_logMenu, [this] { prepareLogMenu(); });
    popupOn(m.resultsView, m_resultsMenu, {});
    popupOn(m.grids, m_gridListMenu, {});
    popupOn(m.search->callBox()->lineEdit(), m_callMenu, [this] { prepareCallMenu(false); });
    popupOn(m.search->gridBox()->lineEdit(), m_gridBoxMenu, {});
    popupOn(m.search->commentsBox()->lineEdit(), m_commentsBoxMenu, {});
    // The entry panel's call box shares the call menu. It asks by signal, and true makes menuCall
    // read that box instead of the search box.
    connect(m.entryPanel, &ManualEntryPanel::callMenuRequested, this, [this](const QPoint &at) {
        prepareCallMenu(true);
        m_callMenu->popup(at);
    });
}

QAction *SearchMenus::add(QMenu *menu, const char *name, const QString &caption, std::function<void()> run)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [run] { run(); });
    return a;
}

// Looks through the six menus, which must all be built by then, and gives null for an unknown
// name. The prepare methods use the result untested, so an item renamed in a build method must be
// renamed there too.
QAction *SearchMenus::action(const QString &objectName) const
{
    for (QMenu *menu : {m_callMenu, m_logMenu, m_resultsMenu, m_gridListMenu, m_gridBoxMenu, m_commentsBoxMenu})
        for (QAction *a : menu->actions())
            if (a->objectName() == objectName)
                return a;
    return nullptr;
}

// The flag is set by prepareCallMenu at each opening, so the items act on the box the menu was
// opened from. Only the entry box's text is trimmed and put in upper case here; callText is used
// as it comes.
QString SearchMenus::menuCall() const
{
    return m_callMenuFromEntry ? m.entryPanel->callBox()->currentText().trimmed().toUpper() : m.search->callText();
}

// An empty call does nothing. When a lookUpCall function has been set, it takes over completely;
// otherwise the URL is built from the setting and the call and handed to the opener.
void SearchMenus::lookUpQrz(const QString &call)
{
    if (call.isEmpty())
        return;
    if (lookUpCall) {
        lookUpCall(call);
        return;
    }
    m.opener.openUrl(bandrules::callLookupUrl(m.settings.text(keys::internetQRZ), call));
}

void SearchMenus::buildCallMenu()
{
    m_callMenu = new QMenu(m.logView);
    m_callMenu->setObjectName(QStringLiteral("PopupMenucall"));
    QMenu *menu = m_callMenu;
    // The menu of the entry call box works on that box's text.
    auto toSearchBox = [this] { m.search->setCallText(menuCall()); };
    add(menu, "Searchrootcall1", QString(), [this] {
        m.search->showReport(m.logSearch.columnsearch(Tsearchrequest::searchforrootcall, beforeseparator(menuCall())));
    });
    add(menu, "QRZlookup1", QString(), [this] { lookUpQrz(menuCall()); });
    // The forced check takes no call of its own, so the menu's call goes into the search box
    // first; otherwise a menu opened on the entry box would search for the wrong call. The flag
    // chooses between the call (false) and its prefix (true, in the next item).
    add(menu, "Searchlogforcall1", QString(), [this, toSearchBox] {
        toSearchBox();
        m.search->runCallCheckForced(false);
    });
    add(menu, "Searchlogforprefix1", QStringLiteral("Search log for prefix"), [this, toSearchBox] {
        toSearchBox();
        m.search->runCallCheckForced(true);
    });
    add(menu, "Searchlogforcharstring1", QStringLiteral("Search log for char string in call"), [this] {
        m.search->showReport(m.logSearch.callcontains(menuCall(), Tsearchrequest::searchforcall));
    });
    add(menu, "Findfirst1", QStringLiteral("Find first"), [this] {
        const int row = m.logSearch.findfirst(menuCall());
        if (row > 0)
            m.logPage->page().showRow(row);
    });
    menu->addSeparator();
    add(menu, "Searchsecondlogforcall1", QStringLiteral("Search second log for call"),
        [this] { emit secondLogSearchRequested(menuCall(), false); });
    add(menu, "Searchsecondlogforprefix1", QStringLiteral("Search second log for prefix"),
        [this] { emit secondLogSearchRequested(menuCall(), true); });
    // Takes the search box's call even when the menu was opened on the entry box. chooseCall reads
    // the entry box, so the copy has to come first.
    add(menu, "Copycalltomanualentry1", QStringLiteral("Copy call to manual entry panel"), [this] {
        m.entry.copyCallToEntry(m.search->callText());
        m.entryPanel->chooseCall();
    });
    menu->addSeparator();
    add(menu, "Clearcall1", QStringLiteral("Clear call"), [this] { m.search->clearCall(); });
    add(menu, "Clearcalllist1", QStringLiteral("Clear call list"), [this] { m.search->clearCallList(); });
    add(menu, "Clearcallandgridlists1", QStringLiteral("Clear call and grid lists"),
        [this] { clearCallAndGridLists(); });
    add(menu, "Clearcallgridsandbandactivity1", QStringLiteral("Clear call, grids and band activity"), [this] {
        clearCallAndGridLists();
        emit bandActivityClearRequested();
    });
    QAction *autoClear = add(menu, "Autoclearcallandgridlists1", QStringLiteral("Auto clear call and grid lists"), {});
    autoClear->setCheckable(true);
    connect(autoClear, &QAction::toggled, this,
            [this](bool on) { m.settings.setFlag(keys::logPageResetCallsHeardList, on); });
}

void SearchMenus::clearCallAndGridLists()
{
    m.search->clearCallList();
    m.search->clearGridList();
    emit secondLogListsClearRequested();
}

// The flag has to be stored before the captions are made, since menuCall depends on it. The check
// mark is read from the settings at each opening, with signals blocked so that showing the setting
// does not fire toggled and write it again.
void SearchMenus::prepareCallMenu(bool fromEntry)
{
    m_callMenuFromEntry = fromEntry;
    const auto c = searchpopups::callBoxCaptions(menuCall());
    QAction *root = action(QStringLiteral("Searchrootcall1"));
    root->setText(c.searchRoot);
    root->setVisible(c.rootVisible);
    action(QStringLiteral("QRZlookup1"))->setText(c.qrz);
    action(QStringLiteral("Searchlogforcall1"))->setText(c.searchCall);
    m.timer.restartSinceLastHeard();
    QAction *autoClear = action(QStringLiteral("Autoclearcallandgridlists1"));
    const QSignalBlocker block(autoClear);
    autoClear->setChecked(m.settings.flag(keys::logPageResetCallsHeardList));
}

void SearchMenus::buildLogMenu()
{
    m_logMenu = new QMenu(m.logView);
    m_logMenu->setObjectName(QStringLiteral("PopupMenulog"));
    QMenu *menu = m_logMenu;
    // The items below capture the LogPage object through this reference, not a local copy, so they
    // still work after this method returns as long as the page itself lives.
    LogPage &page = m.logPage->page();
    add(menu, "Firstpage1", QStringLiteral("First page"), [&page] { page.first(); });
    add(menu, "Uponepage1", QStringLiteral("Up one page"), [&page] { page.pageUp(); });
    add(menu, "Downonepage1", QStringLiteral("Down one page"), [&page] { page.pageDown(); });
    add(menu, "Lastpage1", QStringLiteral("Last page"), [this] { m.logPage->showLastPage(); });
    menu->addSeparator();
    auto column = [this](Tsearchrequest kind, const QString &text) {
        m.search->showReport(m.logSearch.columnsearch(kind, text));
    };
    add(menu, "Findrootcallinlog1", QStringLiteral("Find rootcall in log"), [this, column] {
        column(Tsearchrequest::searchforrootcall, beforeseparator(m.search->callText()));
    });
    add(menu, "QRZ1", QString(), [this] { lookUpQrz(m.search->callText()); });
    add(menu, "Findprefixinlog1", QStringLiteral("Find prefix in log"), [this, column] {
        column(Tsearchrequest::searchforprefix, determineprefix(m.search->callText()));
    });
    // Searches for the entity kept from the last call cell clicked in the log, so typing another
    // call in the search box does not change what this item looks for.
    add(menu, "Finddxentityinlog1", QStringLiteral("Find dxentity in log"),
        [this, column] { column(Tsearchrequest::searchforprefix, m_entity); });
    add(menu, "Copycalltoalert1", QStringLiteral("Copy call to band activity alert call"),
        [this] { emit alertCallCopied(m.search->callText().left(20)); });
    add(menu, "Copycalltoentry1", QStringLiteral("Copy call to manual entry panel"),
        [this] { m.entry.copyCallToEntry(m.search->callText()); });
    add(menu, "Openindexcard1", QStringLiteral("Open index card for call"),
        [this] { emit indexCardRequested(m.search->callText()); });
    add(menu, "FindMMinlog1", QStringLiteral("Find /MM in log"), [this] {
        m.search->showReport(m.logSearch.callcontains(QStringLiteral("/MM"), Tsearchrequest::searchforprefix));
    });
    add(menu, "Findtextinlog1", QStringLiteral("Find text in log"), [this] {
        const QString text = m.entryPanel->callBox()->currentText().trimmed();
        m.search->showReport(m.logSearch.callcontains(text, Tsearchrequest::searchforprefix));
    });
    add(menu, "Endtime1", QStringLiteral("Enter QSO end date and time for QSO with"),
        [this] { m.entry.enterEndTime(m.logPage->page().selectedrow()); });
}

// Gathers the calls in both boxes and what the last log click left behind, and lets
// logTableCaptions word the items. Some items are also hidden: rootVisible governs the root call
// search, callItemsVisible the two copy items.
void SearchMenus::prepareLogMenu()
{
    searchpopups::CallContext ctx;
    ctx.call = m.search->callText();
    ctx.entryCall = m.entryPanel->callBox()->currentText().trimmed();
    ctx.entity = m_entity;
    ctx.lastColumn = m_lastColumn;
    const auto c = searchpopups::logTableCaptions(ctx);
    auto set = [this](const char *name, const QString &caption) {
        QAction *a = action(QString::fromLatin1(name));
        a->setText(caption);
        return a;
    };
    set("Findrootcallinlog1", c.searchRoot)->setVisible(c.rootVisible);
    set("QRZ1", c.qrz);
    set("Findprefixinlog1", c.searchPrefix);
    set("Finddxentityinlog1", c.searchEntity);
    set("Copycalltoalert1", c.copyToAlert)->setVisible(c.callItemsVisible);
    set("Copycalltoentry1", c.copyToEntry)->setVisible(c.callItemsVisible);
    set("Openindexcard1", c.indexCard);
    set("Findtextinlog1", c.searchText);
    set("Endtime1", c.endTime);
}

void SearchMenus::buildResultsMenu()
{
    m_resultsMenu = new QMenu(m.resultsView);
    m_resultsMenu->setObjectName(QStringLiteral("PopupMenuresults"));
    add(m_resultsMenu, "Clearresults1", QStringLiteral("Clear"), [this] { m.logSearch.Clear_Stringgrid2(); });
    add(m_resultsMenu, "Firstrow1", QStringLiteral("First row"), [this] { m.resultsPage->page().first(); });
    add(m_resultsMenu, "Lastrow1", QStringLiteral("Last row"), [this] { m.resultsPage->showLastPage(); });
}

void SearchMenus::buildGridMenus()
{
    m_gridListMenu = new QMenu(m.grids);
    m_gridListMenu->setObjectName(QStringLiteral("PopupMenugridlist"));
    add(m_gridListMenu, "Savetofile1", QStringLiteral("Save to file"), [this] { saveGridList(); });

    m_gridBoxMenu = new QMenu(m.logView);
    m_gridBoxMenu->setObjectName(QStringLiteral("PopupMenugrid"));
    add(m_gridBoxMenu, "Copygridtoqso1", QStringLiteral("Copy grid to QSO"), [this] {
        m.entry.copyGridToQso(m.logPage->page().selectedrow(), m.search->gridBox()->currentText().trimmed().toUpper());
    });
    add(m_gridBoxMenu, "Cleargrid1", QStringLiteral("Clear grid"), [this] { m.search->clearGrid(); });
    add(m_gridBoxMenu, "Cleargridlist1", QStringLiteral("Clear grid list"), [this] { m.search->clearGridList(); });
    add(m_gridBoxMenu, "Findinstats1", QStringLiteral("Find in stats"),
        [this] { emit statsGridRequested(m.search->gridBox()->currentText().trimmed().toUpper()); });

    m_commentsBoxMenu = new QMenu(m.logView);
    m_commentsBoxMenu->setObjectName(QStringLiteral("PopupMenucommentsearch"));
    add(m_commentsBoxMenu, "Copytomanuallogentry1", QStringLiteral("Copy to manual log entry"),
        [this] { m.entry.copyCommentsToEntry(m.search->commentsBox()->currentText()); });
}

// Returns false both when the operator cancels and when writing fails, but only a failure brings
// up the error message.
bool SearchMenus::saveGridList()
{
    const QString proposed = m.settings.resolvePath(utcdate(m.clock, u'-') + QStringLiteral(" GRIDS.txt"));
    const QString path = m.dialogs.saveFileName(QStringLiteral("Save list as ?"), proposed,
                                                QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return false;
    // QSaveFile replaces the target only in commit, so a failed save leaves an existing list as it
    // was. commit also reports earlier write errors, which is why the single writes are not
    // checked.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (ok) {
        for (const QString &grid : m.log.gridlist().sorted())
            file.write(grid.toUtf8() + '\n');
        ok = file.commit();
    }
    if (!ok)
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Could not write ") + path, false,
                             m.settings.colour(keys::coloursErrorPrompt));
    return ok;
}

// In edit mode a click starts no search and leaves the remembered column and entity alone. The
// editMode function is optional; without one the table counts as not being edited.
void SearchMenus::logCellClicked(const QModelIndex &index)
{
    if (!index.isValid() || (m.editMode && m.editMode()))
        return;
    const int row = LogTableModel::tableRow(index);
    const int col = index.column();
    const LogTable &table = m.log.table();
    // Row 0 is not a data row: in a table of 101 rows, clicks on rows 1 to 100 are accepted.
    if (row < 1 || row >= table.rowCount())
        return;
    const QString cell = table.cell(row, col);
    m_prefix = determineprefix(table.cell(row, colcall));
    m_lastColumn = cellclicks::columnKind(col);

    LogSearchPanel &s = *m.search;
    // The box texts are taken before any box is changed, so forLogCell can weigh the clicked cell
    // against what the boxes hold now.
    const cellclicks::Current now{s.bandBox()->currentText(), s.callText(), s.modeBox()->currentText(),
                                  s.gridBox()->currentText(), s.commentsBox()->currentText(),
                                  s.iotaBox()->currentText()};
    using cellclicks::Action;
    const Action action = cellclicks::forLogCell(col, cell, now, m.settings.flag(keys::logPageSecondTry));
    switch (action) {
    case Action::Band:
    case Action::Mode:
    case Action::Grid:
        searchFromCell(action, cell);
        break;
    case Action::Call:
        s.setCallText(cell);
        m_entity = searchpopups::entityText(cell);
        s.runCallCheckFromClick();
        break;
    case Action::Comments:
        m.settings.setText(keys::logbookSearchComments, cell);
        s.commentsBox()->setEditText(cell);
        s.runCommentSearch(true);
        break;
    case Action::Iota:
        s.iotaBox()->setEditText(cell);
        s.runIotaSearch(true);
        break;
    case Action::Sig:
    case Action::SigInfo: {
        // Both actions share this branch, and the clicked column decides which field is searched.
        // Edit mode is requested only after the report has been shown.
        const auto kind = col == colsig ? Tsearchrequest::searchforsig : Tsearchrequest::searchforsiginfo;
        s.showReport(m.logSearch.columnsearch(kind, cell, true));
        emit editModeRequested(true);
        break;
    }
    case Action::QslCard:
        emit qslCardRequested(row);
        break;
    case Action::None:
        break;
    }
}

// Shared by both tables for the three actions they handle alike: the cell's text goes into the
// matching box first, then that box's search runs. Any other action does nothing here.
void SearchMenus::searchFromCell(cellclicks::Action action, const QString &cell)
{
    LogSearchPanel &s = *m.search;
    using cellclicks::Action;
    switch (action) {
    case Action::Band:
        s.bandBox()->setEditText(cell);
        s.runBandSearch(true);
        break;
    case Action::Mode:
        s.modeBox()->setEditText(cell);
        s.runModeSearch(true);
        break;
    case Action::Grid:
        s.gridBox()->setEditText(cell);
        s.runGridSearch(true);
        break;
    default:
        break;
    }
}

// Band, mode, grid and call cells start a search; other columns only update the remembered call. A
// call click goes further: after the search it looks for the same QSO in the log, selects it and
// scrolls to it.
void SearchMenus::resultCellClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const LogTable &results = m.searchResults;
    const int row = LogTableModel::tableRow(index);
    if (row < 1 || row >= results.rowCount())
        return;
    const int col = index.column();
    const QString cell = results.cell(row, col);
    // Read before the search below replaces the results.
    const QString date = results.cell(row, coldate);
    const QString time = results.cell(row, coltime);
    const QString call = results.cell(row, colcall);
    m_resultCall = call.left(20);

    LogSearchPanel &s = *m.search;
    using cellclicks::Action;
    const Action action = cellclicks::forResultCell(col);
    switch (action) {
    case Action::Band:
    case Action::Mode:
    case Action::Grid:
        searchFromCell(action, cell);
        break;
    case Action::Call: {
        s.setCallText(cell);
        s.runCallCheckFromClick();
        // startsWith accepts an empty text for any cell, so without this stop an empty call would
        // match on date and time alone.
        if (call.isEmpty())
            break;
        const LogTable &log = m.log.table();
        for (int r = 1; r <= m.log.logcount(); ++r) {
            // The log's texts may be longer than the result's: a result time of "1234" matches a
            // log time of "123456". The first row that fits date, time and call wins, so of two
            // equal QSOs the one with the lower row number is selected.
            if (log.cell(r, coldate).startsWith(date) && log.cell(r, coltime).startsWith(time)
                && log.cell(r, colcall).startsWith(call)) {
                LogPage &page = m.logPage->page();
                page.setSelectedRow(r);
                // Half a page is taken off so that rows before the match come into view too: row
                // 100 with 20 visible rows asks for row 90.
                page.showRow(r - page.visiblerows() / 2);
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}
