#pragma once
#include "search/CellClicks.h"

#include <QObject>
#include <QString>
#include <functional>

class Clock;
class Dialogs;
class LogBook;
class LogSearch;
class LogTable;
class MainTimer;
class PlatformOpener;
class Settings;
class LogPageView;
class LogSearchPanel;
class ManualEntry;
class ManualEntryPanel;
class QAction;
class QListWidget;
class QMenu;
class QModelIndex;
class QPoint;
class QTableView;

// The main window's search pop-up menus (call boxes, log table, results
// table, grid list and boxes, comments box) and the searches that a click on
// a cell of the log or results table starts.
class SearchMenus : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        LogBook &log;
        LogSearch &logSearch;
        const LogTable &searchResults;
        Settings &settings;
        MainTimer &timer;
        PlatformOpener &opener;
        Dialogs &dialogs;
        const Clock &clock;
        ManualEntry &entry;
        ManualEntryPanel *entryPanel;
        LogSearchPanel *search;
        QTableView *logView;
        QTableView *resultsView;
        LogPageView *logPage;
        LogPageView *resultsPage;
        QListWidget *grids;
        std::function<bool()> editMode;
    };
    SearchMenus(const Parts &parts, QObject *parent = nullptr);

    QMenu *callMenu() const { return m_callMenu; }
    QMenu *logMenu() const { return m_logMenu; }
    // Others add their items (QSL marks) and hook its aboutToShow.
    QMenu *resultsMenu() const { return m_resultsMenu; }
    QMenu *gridListMenu() const { return m_gridListMenu; }
    QMenu *gridBoxMenu() const { return m_gridBoxMenu; }
    QMenu *commentsBoxMenu() const { return m_commentsBoxMenu; }
    QAction *action(const QString &objectName) const;

    // Captions rebuilt as when the menu opens; `fromEntry`: the manual entry call box.
    void prepareCallMenu(bool fromEntry);
    void prepareLogMenu();

    void logCellClicked(const QModelIndex &index);
    void resultCellClicked(const QModelIndex &index);

    // Call look-ups go here once the band activity window offers them;
    // until then the QRZ address of the settings opens in the browser.
    std::function<void(const QString &call)> lookUpCall;

    QChar lastColumn() const { return m_lastColumn; }
    QString resultCall() const { return m_resultCall; }

    // "Save to file" of the grid list; false when nothing was written.
    bool saveGridList();

signals:
    // "Copy call to band activity alert call".
    void alertCallCopied(const QString &call);
    // For the second log, index card and QSL card windows.
    void secondLogSearchRequested(const QString &call, bool prefix);
    void secondLogListsClearRequested();
    void indexCardRequested(const QString &call);
    void qslCardRequested(int row);
    // "Clear call, grids and band activity": the band activity tables go too.
    void bandActivityClearRequested();
    void editModeRequested(bool on);
    // "Find in stats" of the grid box: the statistics window shows the grid.
    void statsGridRequested(const QString &grid);

private:
    // Band, mode and grid cells: the search box takes the text and searches.
    void searchFromCell(cellclicks::Action action, const QString &cell);
    void buildCallMenu();
    void buildLogMenu();
    void buildResultsMenu();
    void buildGridMenus();
    QAction *add(QMenu *menu, const char *name, const QString &caption, std::function<void()> run);
    QString menuCall() const;
    void lookUpQrz(const QString &call);
    void clearCallAndGridLists();

    Parts m;
    QMenu *m_callMenu = nullptr;        // PopupMenucall
    QMenu *m_logMenu = nullptr;         // PopupMenulog
    QMenu *m_resultsMenu = nullptr;     // PopupMenuresults
    QMenu *m_gridListMenu = nullptr;    // PopupMenugridlist
    QMenu *m_gridBoxMenu = nullptr;     // PopupMenugrid
    QMenu *m_commentsBoxMenu = nullptr; // PopupMenucommentsearch
    bool m_callMenuFromEntry = false;
    QChar m_lastColumn;
    QString m_entity;    // two-character entity text of the last clicked call
    QString m_prefix;    // prefix of the last clicked row's call
    QString m_resultCall;
};
