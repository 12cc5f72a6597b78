/*
 * Connects context menus and click reactions to the views of the band activity window. Each menu
 * goes through onMenu, which makes a new menu per request, lets a fill callback add the items, and
 * then pops it up or deletes it. The call or grid is captured by value while the menu is built, so
 * an item acts on what its caption names even if the table changes while the menu is open. Clicks
 * pass the chosen call or grid to the window's search, and some also mark a matching row in the
 * activity table.
 */
#include "ActivityPopups.h"
#include "TFormUDP.h"
#include "bandactivity/ActivityRowSearch.h"
#include "bandactivity/BandActivity.h"
#include "core/TextHelpers.h"
#include "link/LinkCommands.h"
#include "settings/Settings.h"
#include "station/StationInterface.h"
#include "support/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListView>
#include <QMenu>
#include <QTableView>

namespace {
QColor errorColour(TFormUDP &w)
{
    return w.deps().settings.colour(keys::coloursErrorPrompt);
}

void error(TFormUDP &w, const QString &caption, const QString &text)
{
    w.deps().dialogs.userdialog(caption, text, false, errorColour(w));
}

// The root of a call with "/": its longest part.
QString rootCall(const QString &call)
{
    // The comparison is strict, so the first of several equally long parts wins. K1ABC/P splits
    // into lengths 5 and 1 and gives K1ABC; a call without a slash comes back whole.
    QString root;
    for (const QString &part : call.split(u'/'))
        if (part.size() > root.size())
            root = part;
    return root;
}

// Adds an item whose action runs `fn`.
template <typename Fn> QAction *add(QMenu *menu, const QString &caption, Fn fn)
{
    QAction *a = menu->addAction(caption);
    // The menu is the context object, so the connection ends when the menu is deleted.
    QObject::connect(a, &QAction::triggered, menu, fn);
    return a;
}

// Runs `fill` on a fresh menu at the pointer whenever `view` asks for one.
template <typename Fill> void onMenu(QWidget *view, TFormUDP &w, Fill fill)
{
    // Qt emits this signal only while the widget's context menu policy is CustomContextMenu, so a
    // view needs that policy for its menu to open. The fill callback is copied into the lambda
    // because it runs long after onMenu has returned.
    QObject::connect(view, &QWidget::customContextMenuRequested, &w, [view, &w, fill](const QPoint &at) {
        auto *menu = new QMenu(view);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        fill(menu);
        // popup returns at once and the menu deletes itself on closing. A menu that got no items
        // is not shown and so would not close, which is why it is deleted by hand. A fill callback
        // can therefore cancel the menu by adding nothing.
        if (!menu->isEmpty())
            menu->popup(view->mapToGlobal(at));
        else
            delete menu;
    });
}

void lookUpItems(QMenu *menu, TFormUDP &w, const QString &call)
{
    add(menu, QStringLiteral("Look up ") + call + QStringLiteral(" on QRZ"), [&w, call] { w.LookuponQRZ(call); });
    add(menu, QStringLiteral("Look up ") + call + QStringLiteral(" on Hamcall"),
        [&w, call] { w.LookuponHamcall(call); });
}

void activityMenu(TFormUDP &w)
{
    QTableView *view = w.activityView();
    onMenu(view->viewport(), w, [&w, view](QMenu *menu) {
        // The fill callback is not given the position of the request, so the row is found from
        // where the pointer is now.
        const QModelIndex at = view->indexAt(view->viewport()->mapFromGlobal(QCursor::pos()));
        // A request over the blank part of the table keeps the row chosen earlier, so the menu
        // still works on that one.
        if (at.isValid())
            w.selectedactivityrow = at.row();
        const ActivityTableModel &a = w.deps().band.activity;
        const int row = w.selectedactivityrow;
        // The remembered row can lie past the end once the table has shrunk. Returning here leaves
        // the menu empty, so onMenu drops it and just the error dialog appears.
        if (row < 0 || row >= a.rows()) {
            error(w, QStringLiteral("Error"), QStringLiteral("No line selected"));
            return;
        }
        const QString call = a.cell(row, actcols::from);
        const QString grid = a.cell(row, actcols::grid);
        // Taken while the menu is built, so the index card entry gets the band in force at that
        // moment even if it changes before the item is chosen.
        const QString band = w.deps().band.currentBand();
        // These stay on the window after the menu has gone. The prefix is simply the first two
        // characters, K1 for K1ABC.
        w.selectedcall = call;
        w.selectedgrid = grid;
        w.selectedprefix = call.left(2);
        lookUpItems(menu, w, call);
        add(menu, QStringLiteral("Search log for ") + call, [&w, call] { w.searchLogFor(call); });
        const QString prefix = determineprefix(call);
        add(menu, QStringLiteral("Search log for ") + prefix, [&w, prefix] { w.searchLogFor(prefix); });
        add(menu, QStringLiteral("Search log for ") + call.left(2) + QStringLiteral(" (Find DX entity in log)"),
            [&w, call] { w.searchLogFor(call.left(2)); });
        add(menu, QStringLiteral("Add \"heard\" to index card for ") + call, [&w, call, band] {
            // The hook is tested when the item is chosen, not when the menu is built; without a
            // handler the item does nothing.
            if (w.seams.addheardtoindexcard)
                w.seams.addheardtoindexcard(call, band);
        });
        add(menu, QStringLiteral("Open index card for ") + call, [&w, call] {
            if (w.seams.openindexcard)
                w.seams.openindexcard(call);
        });
        add(menu, QStringLiteral("Copy ") + grid + QStringLiteral(" to alert grid"),
            [&w, grid] { w.copyToAlertGrid(grid); });
        add(menu, QStringLiteral("Copy ") + call + QStringLiteral(" to alert call"),
            [&w, call] { w.copyToAlertCall(call); });
        // With one or two rows the menu has no Clear item.
        if (a.rows() > 2)
            add(menu, QStringLiteral("Clear"), [&w] { w.clearWindow(); });
        if (w.debugMode()) {
            add(menu, QStringLiteral("Save to file"), [&w] { w.files().saveActivity(); });
            add(menu, QStringLiteral("Load from file"), [&w] { w.files().loadActivity(); });
        }
        add(menu, QStringLiteral("Extract and save data from ") + call, [&w, call] { w.files().extractAndSave(call); });
        add(menu, QStringLiteral("Search messages for first mention of text"), [&w] { w.searchMessages(); });
        add(menu, QStringLiteral("Clear search for text"), [&w] { w.clearMessageSearch(); });
        // The number goes into both the caption and the captured value, so each of the two items
        // sends the report it names.
        for (int which : {1, 2})
            add(menu, QStringLiteral("Send SWL report %1 for ").arg(which) + call + QStringLiteral(" to DXcluster"),
                [&w, call, which] {
                    // The frequency is read when the item is chosen, unlike the call, which was
                    // fixed when the menu was built.
                    w.deps().linkCommands.sendSwlReport(call, w.deps().station.state().udpfrequency, which);
                });
    });
}

void callsTableMenu(TFormUDP &w)
{
    QTableView *view = w.callsView();
    QObject::connect(view, &QTableView::clicked, &w, [&w](const QModelIndex &i) {
        // The clicked row is turned into its call at once, and search and marking then work with
        // the call, because row numbers here and in the activity table are unrelated.
        const QString call = w.deps().band.callsHeard.cell(i.row(), callcols::call);
        w.searchCall(call);
        w.markActivityRow(rowsearch::firstFrom(w.deps().band.activity, call), true);
    });
    onMenu(view->viewport(), w, [&w, view](QMenu *menu) {
        const ActivityTableModel &t = w.deps().band.callsHeard;
        const QModelIndex at = view->indexAt(view->viewport()->mapFromGlobal(QCursor::pos()));
        // Unlike activityMenu, no earlier row is remembered: a request over the blank part gives
        // an empty call.
        const QString call = at.isValid() ? t.cell(at.row(), callcols::call) : QString();
        // General captions are used when there is no call, and also when the table has fewer than
        // three rows. In the second case the items still act on the call under the pointer.
        if (t.rows() < 3 || call.isEmpty()) {
            add(menu, QStringLiteral("Look up call on QRZ"), [&w, call] { w.LookuponQRZ(call); });
            add(menu, QStringLiteral("Search log for call"), [&w, call] { w.searchLogFor(call); });
            add(menu, QStringLiteral("Copy call to alert call"), [&w, call] { w.copyToAlertCall(call); });
            add(menu, QStringLiteral("Copy call to ignore list"), [&w, call] { w.copyToIgnoreList(call); });
            add(menu, QStringLiteral("No call selected"), [] {})->setEnabled(false);
            // Without a call the menu ends here. With a call in a table of one or two rows it goes
            // on to the Refresh, Clear and Delete items below.
            if (call.isEmpty())
                return;
        } else {
            lookUpItems(menu, w, call);
            add(menu, QStringLiteral("Search log for ") + call, [&w, call] { w.searchLogFor(call); });
            // A call with a slash gets a second search for its longest part, so PA/K1ABC also
            // offers K1ABC.
            if (call.contains(u'/')) {
                const QString root = rootCall(call);
                add(menu, QStringLiteral("Search log for ") + root + QStringLiteral(" (Find rootcall in log)"),
                    [&w, root] { w.searchLogFor(root); });
            }
            add(menu, QStringLiteral("Add \"heard\" to index card for ") + call, [&w, call] {
                // Here the band is read when the item is chosen, while activityMenu fixes it when
                // the menu is built.
                if (w.seams.addheardtoindexcard)
                    w.seams.addheardtoindexcard(call, w.deps().band.currentBand());
            });
            add(menu, QStringLiteral("open index card for ") + call, [&w, call] {
                if (w.seams.openindexcard)
                    w.seams.openindexcard(call);
            });
            add(menu, QStringLiteral("Copy ") + call + QStringLiteral(" to alert call"),
                [&w, call] { w.copyToAlertCall(call); });
            add(menu, QStringLiteral("Copy ") + call + QStringLiteral(" to ignore list"),
                [&w, call] { w.copyToIgnoreList(call); });
        }
        // This schedules a repaint of the visible cells and leaves the model's data alone.
        add(menu, QStringLiteral("Refresh"), [&w] { w.callsView()->viewport()->update(); });
        add(menu, QStringLiteral("Clear"), [&w] { w.deps().band.clearCallsHeard(); });
        add(menu, QStringLiteral("Delete ") + call, [&w, call] { w.deps().band.removeHeardCall(call); });
        if (w.debugMode()) {
            add(menu, QStringLiteral("Save list to file"), [&w] { w.files().saveRecentCalls(); });
            add(menu, QStringLiteral("Load list from file"), [&w] { w.files().loadRecentCalls(); });
        }
    });
}

// Shared by the heard and the not heard list, which differ in view, model and file name ending.
// The model is captured by reference and has to outlive the connections; the ending is copied,
// since the caller passes a temporary.
void callListMenu(TFormUDP &w, QListView *view, SortedListModel &list, const QString &saveSuffix)
{
    QObject::connect(view, &QListView::clicked, &w, [&w, &list](const QModelIndex &i) {
        // value gives an empty string instead of failing if the row is no longer in the list.
        const QString call = list.items().value(i.row());
        list.select(call);
        w.searchCall(call);
    });
    // The request comes from the list view itself, not from its viewport as with the tables. The
    // items act on the list's current entry, not on whatever lies under the pointer.
    onMenu(view, w, [&w, view, &list, saveSuffix](QMenu *menu) {
        const QModelIndex at = view->currentIndex();
        const QString call = at.isValid() ? list.items().value(at.row()) : QString();
        lookUpItems(menu, w, call);
        add(menu, QStringLiteral("Search log for ") + call, [&w, call] { w.searchLogFor(call); });
        add(menu, QStringLiteral("Copy ") + call + QStringLiteral(" to alert call"),
            [&w, call] { w.copyToAlertCall(call); });
        add(menu, QStringLiteral("Copy ") + call + QStringLiteral(" to ignore list"),
            [&w, call] { w.copyToIgnoreList(call); });
        add(menu, QStringLiteral("Clear list"), [&w, &list] { w.deps().band.clearList(list); });
        add(menu, QStringLiteral("Delete selected call from list"),
            [&w, &list, call] { w.deps().band.removeFromList(list, call); });
        add(menu, QStringLiteral("Save list to file"), [&w, &list, saveSuffix] { w.files().saveList(list.items(), saveSuffix); });
    });
}

void gridsTableMenu(TFormUDP &w)
{
    QTableView *view = w.gridsView();
    QObject::connect(view, &QTableView::clicked, &w, [&w](const QModelIndex &i) {
        const QString grid = w.deps().band.gridsHeard.cell(i.row(), gridcols::grid);
        w.searchGrid(grid);
        // The search takes the grid's text, so the row to mark is looked up in the activity table
        // rather than taken from the clicked row.
        w.markActivityRow(rowsearch::lastWithGrid(w.deps().band.activity, grid), false);
    });
    onMenu(view->viewport(), w, [&w, view](QMenu *menu) {
        ActivityTableModel &t = w.deps().band.gridsHeard;
        const QModelIndex at = view->indexAt(view->viewport()->mapFromGlobal(QCursor::pos()));
        const QString grid = at.isValid() ? t.cell(at.row(), gridcols::grid) : QString();
        add(menu, QStringLiteral("Clear"), [&w] { w.deps().band.clearGridsHeard(); });
        add(menu, QStringLiteral("First"), [&w] { w.gridsView()->scrollToTop(); });
        add(menu, QStringLiteral("Last"), [&w] { w.gridsView()->scrollToBottom(); });
        // The three items above need no grid and are offered everywhere in the table; the ones
        // below need the grid under the pointer.
        if (grid.isEmpty())
            return;
        // The row is looked up again when the item is chosen, because rows can move while the menu
        // is open. The state column gets W for a grid in the log and N for a new one.
        add(menu, QStringLiteral("Mark ") + grid + QStringLiteral(" as in log"),
            [&t, grid] { t.setCell(t.findSorted(grid), gridcols::state, QStringLiteral("W")); });
        add(menu, QStringLiteral("Mark ") + grid + QStringLiteral(" as new grid"),
            [&t, grid] { t.setCell(t.findSorted(grid), gridcols::state, QStringLiteral("N")); });
        add(menu, QStringLiteral("Refresh"), [&w] { w.gridsView()->viewport()->update(); });
        add(menu, QStringLiteral("Delete ") + grid, [&w, grid] { w.deps().band.removeHeardGrid(grid); });
    });
}

void gridListMenu(TFormUDP &w)
{
    QListView *view = w.gridListView();
    SortedListModel &list = w.deps().band.gridList;
    QObject::connect(view, &QListView::clicked, &w, [&w, &list](const QModelIndex &i) {
        const QString grid = list.items().value(i.row());
        list.select(grid);
        w.searchGrid(grid);
    });
    // The first click of a double click already emits clicked, so the grid is selected and
    // searched before this marks a row.
    QObject::connect(view, &QListView::doubleClicked, &w, [&w, &list](const QModelIndex &i) {
        w.markActivityRow(rowsearch::firstGridStarting(w.deps().band.activity, list.items().value(i.row())), true);
    });
    onMenu(view, w, [&w, view, &list](QMenu *menu) {
        const QModelIndex at = view->currentIndex();
        const QString grid = at.isValid() ? list.items().value(at.row()) : QString();
        add(menu, QStringLiteral("Clear"), [&w, &list] { w.deps().band.clearList(list); });
        add(menu, QStringLiteral("Copy ") + grid + QStringLiteral(" to Alert grid"),
            [&w, grid] { w.copyToAlertGrid(grid); });
        add(menu, QStringLiteral("Delecte selected grid"),
            [&w, &list, grid] { w.deps().band.removeFromList(list, grid); });
        add(menu, QStringLiteral("Save to file"),
            [&w, &list] { w.files().saveList(list.items(), QStringLiteral(" grids heard.txt")); });
    });
}

void otherMenus(TFormUDP &w)
{
    onMenu(w.onFrequencyView()->viewport(), w, [&w](QMenu *menu) {
        add(menu, QStringLiteral("Clear"), [&w] { w.onFrequency().clear(); });
        add(menu, QStringLiteral("Hide"), [&w] {
            // Unchecking the action, rather than hiding the view directly, keeps the tick of the
            // menu item in step with what is shown. If no such action is found, nothing happens.
            if (QAction *a = w.action(QStringLiteral("ShowCallsonfrequency1")))
                a->setChecked(false);
        });
    });
    onMenu(w.wasBox(), w, [&w](QMenu *menu) {
        // The argument picks the state to set: 0 for heard, 1 for worked, 2 for QSLd.
        add(menu, QStringLiteral("Mark as heard"), [&w] { w.markWas(0); });
        add(menu, QStringLiteral("Mark as worked"), [&w] { w.markWas(1); });
        add(menu, QStringLiteral("Mark as QSLd"), [&w] { w.markWas(2); });
    });
    // A double click on the calls heard list marks the sender's first row.
    QObject::connect(w.callListView(), &QListView::doubleClicked, &w, [&w](const QModelIndex &i) {
        w.markActivityRow(rowsearch::firstFrom(w.deps().band.activity, w.deps().band.callList.items().value(i.row())),
                          true);
    });
}
} // namespace

namespace activitypopups {
// Call this once per window, after its views exist: a second call would add a second set of
// connections, and each request would then open two menus. The window is the context object of the
// view connections, so they end with it.
void install(TFormUDP &w)
{
    activityMenu(w);
    callsTableMenu(w);
    callListMenu(w, w.callListView(), w.deps().band.callList, QStringLiteral("  calls heard.txt"));
    callListMenu(w, w.notHeardView(), w.deps().band.notHeardList, QStringLiteral("  calls not heard.txt"));
    gridsTableMenu(w);
    gridListMenu(w);
    otherMenus(w);
}
} // namespace activitypopups
