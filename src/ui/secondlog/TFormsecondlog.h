#pragma once
#include "search/LogSearch.h"

#include <QMainWindow>

class ClickableLabel;
class Dialogs;
class LogBook;
class LogPageView;
class LogTableModel;
class PlatformOpener;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QTableView;
class SecondLog;
class Settings;

// The second log window: a second ADIF log (or several combined) in a log
// table of the main window's layout, its searches and its results table.
class TFormsecondlog : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        SecondLog &second;
        Settings &settings;
        Dialogs &dialogs;
        PlatformOpener &opener;
        LogBook &mainLog; // the QSO being entered fills the boxes; its RR73 switch rules the save
    };
    explicit TFormsecondlog(Deps deps, QWidget *parent = nullptr);

    // The other windows' and the link's look-up; shows nothing by itself.
    void searchforcall(const QString &his_Call, bool flag_searchprefix);
    // The statistics window's submode search.
    void findshowsubmode(const QString &submode);
    // Scrolls the log so that `row1` is on top (-1: nothing).
    void update_stringgrid1display(int row1);
    void LoadArray();
    // "Clear call and grid lists" of the main window clears these too.
    void clearLists();

    QComboBox *callBox() const { return m_call; }
    QComboBox *bandBox() const { return m_band; }
    QComboBox *modeBox() const { return m_mode; }
    // The statistics window's band, mode and grid searches: the box takes the
    // text and runs its search, once the window has been opened.
    void searchFromStats(Tsearchrequest kind, const QString &text);
    // At exit: the window's place and size, once it has been shown.
    void rememberGeometry();

signals:
    void settingsRequested(int page);
    // Tools › Stats and Tools › Plot chart, for the statistics and chart windows.
    void statisticsRequested();
    void chartRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    QWidget *buildSearchPanel();
    void firstShow();
    void refreshLabels();
    void runCallSearch();
    void runColumnSearch(Tsearchrequest kind, QComboBox *box);
    void showReport(const SearchReport &report, QComboBox *box, const QColor &colour);
    void paintBox(QComboBox *box, const QColor &colour);
    void syncHighlights();
    void chooseLog();
    void saveAs();
    void loadListEntry();
    void combine();
    void cellSelected(int tableRow, int column);
    static void remember(QComboBox *box, const QString &text);

    Deps m;
    LogTableModel *m_logModel = nullptr;
    LogTableModel *m_resultsModel = nullptr;
    QTableView *m_logView = nullptr;
    QTableView *m_resultsView = nullptr;
    LogPageView *m_logPage = nullptr;
    LogPageView *m_resultsPage = nullptr;
    ClickableLabel *m_fileLabel = nullptr;
    QLabel *m_qsos = nullptr;
    QLabel *m_rc = nullptr;
    QLabel *m_result = nullptr;
    QLabel *m_heading = nullptr;
    QComboBox *m_call = nullptr;
    QComboBox *m_band = nullptr;
    QComboBox *m_mode = nullptr;
    QComboBox *m_grid = nullptr;
    QComboBox *m_comments = nullptr;
    QComboBox *m_iota = nullptr;
    QCheckBox *m_autoSearch = nullptr;
    QCheckBox *m_lastToFirst = nullptr;
    QCheckBox *m_combine = nullptr;
    QListWidget *m_logs = nullptr;
    QWidget *m_logsPanel = nullptr;
    QMenu *m_sortMenu = nullptr;
    bool m_shown = false;
    bool m_searching = false;
};
