#pragma once
#include "support/HelpLocation.h"

#include <QMainWindow>
#include <QList>
#include <QPointer>
#include <functional>

class BackupMenus;
class BandActivity;
class Backups;
class CallIndex;
class Clock;
class DebugSink;
class Dialogs;
class LinkCommands;
class LinkProcessor;
class LinkStatus;
class LogBook;
class LogMaintenance;
class LogSaver;
class LogSearch;
class LogTable;
class MainTimer;
class PlatformOpener;
class ProgramChoice;
class ProgramSession;
class QsoLogger;
class Settings;
class StationInterface;
class SuperCheckPartial;
class ClickableLabel;
class LogTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QTableView;
class QAction;
class QGroupBox;
class QFrame;
class TAboutBox;
class LogPageView;
class ColumnMenus;
class QSplitter;
class LogSearchPanel;
class ManualEntry;
class ManualEntryPanel;
class MaintenanceMenus;
class SearchMenus;
class QslMenus;
class QPushButton;

// The main window: the log view with its top bar and side panel.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        LogBook &log;
        LogTable &searchResults;
        LogSaver &saver;
        LogSearch &search;
        LogMaintenance &maintenance;
        MainTimer &timer;
        ProgramSession &session;
        QsoLogger &logger;
        ProgramChoice &program;
        StationInterface &station;
        BandActivity &band;
        LinkStatus &linkStatus;
        LinkProcessor &link;
        LinkCommands &linkCommands;
        DebugSink &debug;
        Dialogs &dialogs;
        PlatformOpener &opener;
        const Clock &clock;
        Backups &backups;
        const SuperCheckPartial &superCheck; // the calls the manual entry call box offers
        const CallIndex &callIndex;
    };
    explicit TForm1(const Deps &deps, QWidget *parent = nullptr);

    // Windows created after this one that it shows on demand.
    struct Companions
    {
        QPointer<QWidget> settings;
        QPointer<QWidget> secondLog;
        QPointer<TAboutBox> about;
        // Unsaved changes elsewhere (the second log) that closing would drop: true when none or dropped.
        std::function<bool()> mayDropOtherChanges;
    };
    void setCompanions(const Companions &c) { m_companions = c; }
    // The main log's column layout on a log-layout view (the second log's too).
    static void applyColumnLayout(QTableView *view);

    // Start-up once the window shows: settings, layout, log, folders, timer.
    void startup();
    // The settings file read again ("Load"): the controls show it.
    void Loadsetings1();
    // The exit sequence without questions (logout, SIGTERM).
    void shutdownWithoutQuestions();
    // The questions asked before the program closes; true when it may close.
    bool confirmClose();

    void settitle();
    void Synclablelog();
    void uptimedisplay();
    void refreshCounters();
    void showLastPage();

    void Aligngridpanel();
    void SyncColours();
    // [Log page] and [Grid] fonts: the log and results tables, the grid and prefix lists.
    void applyStoredFonts();
    // A setting changed elsewhere (the settings window): the controls that show it follow.
    void followSetting(const QString &section, const QString &key);

    QTableView *logView() const { return m_logView; }
    LogPageView *logPage() const { return m_logPage; }
    ColumnMenus *columnMenus() const { return m_columns; }
    LogSearchPanel *searchPanel() const { return m_searchPanel; }
    ManualEntryPanel *entryPanel() const { return m_entryPanel; }
    ManualEntry *manualEntry() const { return m_manualEntryRules; }
    // The search pop-up menus; `resultsMenu()` takes further items (QSL marks).
    SearchMenus *searchMenus() const { return m_searchMenus; }
    QslMenus *qslMenus() const { return m_qslMenus; }
    // Edit mode: cells of the log table can be typed into.
    void sycsg3editmode(bool em);
    bool editMode() const { return m_editMode; }
    LogTableModel *logModel() const { return m_logModel; }
    MaintenanceMenus *maintenanceMenus() const { return m_maintenanceMenus; }
    BackupMenus *backupMenus() const { return m_backupMenus; }

    // A search in the log asked for by another window or the band activity rules:
    // the call or grid box takes the text and runs its own search.
    void searchCallInLog(const QString &call);
    void searchGridInLog(const QString &grid);
    // The "Sounds" box shows the switch, set elsewhere.
    void showSoundsOn(bool on);
    // The "Test" menu item and the test panel show in debug mode only.
    void showTestControls(bool on);
    // The log changed outside the table: "Save changes" may be used.
    void enableSaveChanges();
    // Before the settings are written: the widths of the shown columns are kept.
    void rememberColumnWidths();
    // Before the settings are written: the window's place and size, the side
    // panel's width and the search results' height are kept.
    void rememberWindowLayout();
    // Debug mode: the side labels and the test window's values show the page.
    void setdebugrowindicators();
    // The Submode column searched, as the statistics window asks.
    void findshowsubmode(const QString &submode);

signals:
    // The "Test" menu item: the test and debugging window is wanted.
    void testWindowRequested();
    // Start-up has run: settings read, log loaded, timer on.
    void startupFinished();
    // The program goes off: the engine's exit sequence runs.
    void shutdownRequested();
    // Help on the topic is wanted (the Help menu, a first start).
    void helpRequested(HelpTopic topic);
    // A first start: the station is not set up yet, so the operator is asked for it.
    void welcomeRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildSearchMenu();
    // Menu "Search" -> "Date": asks for the date, today's as the hint.
    void searchByDate();
    void applyWindowLayout();
    // The side panel takes `width`, the log tables the rest.
    void setSidePanelWidth(int width);
    void bindActivityBoxes();
    void buildOptionsMenu();
    QWidget *buildTopBar();
    QWidget *buildSidePanel();
    QWidget *buildOptionsBar();
    void bindEngine();
    void applySettingsToControls();
    void onLoadFinished(int outcome, const QString &lastCall, const QString &lastGrid);
    void onTick();
    void changeStationCall();
    void changeStationGrid();
    void toggleUtcBold();
    void setSessionCount();
    void refreshLists();

    Deps m_deps;
    Companions m_companions;
    bool m_shown = false;
    bool m_closing = false;

    ClickableLabel *m_mycall = nullptr;    // Labelmycall
    ClickableLabel *m_mygrid = nullptr;    // Labelmygrid
    ClickableLabel *m_utc = nullptr;       // LabelSBtime
    ClickableLabel *m_uptime = nullptr;    // Labeluptime
    ClickableLabel *m_logfile = nullptr;   // Labellogfile
    QLabel *m_qsoCount = nullptr;          // LabelSBQSO
    QLabel *m_sessionCount = nullptr;      // Labelsessioncount
    QLabel *m_contest = nullptr;           // Label8
    QTableView *m_logView = nullptr;       // StringGrid3
    QTableView *m_resultsView = nullptr;   // StringGrid2
    LogTableModel *m_logModel = nullptr;
    LogTableModel *m_resultsModel = nullptr;
    QWidget *m_sidePanel = nullptr;
    QListWidget *m_grids = nullptr;        // ListBoxgrids
    QComboBox *m_searchGrid = nullptr;     // ComboBox7
    QListWidget *m_prefixes = nullptr;     // ListBoxpxs
    QGroupBox *m_prefixGroup = nullptr;
    QLabel *m_gridCount = nullptr;         // Labelgridcount
    QLabel *m_pxCount = nullptr;           // Labelpxcount
    QCheckBox *m_autoclearSession = nullptr; // CheckBox4
    QCheckBox *m_manualEntry = nullptr;    // CheckBox1
    QCheckBox *m_sounds = nullptr;         // CheckBox2
    QCheckBox *m_checkCluster = nullptr;   // CheckBox3
    QCheckBox *m_byPrefix = nullptr;       // CheckBox5
    QCheckBox *m_checkLink = nullptr;      // CheckBox6
    QCheckBox *m_checkContest = nullptr;   // CheckBox8
    QCheckBox *m_byBand = nullptr;         // CheckBoxbyband
    QCheckBox *m_byMode = nullptr;         // CheckBoxbymode
    MaintenanceMenus *m_maintenanceMenus = nullptr;
    BackupMenus *m_backupMenus = nullptr;
    QCheckBox *m_byProgram = nullptr;      // CheckBox7
    QCheckBox *m_lastToFirst = nullptr;    // CheckBox9
    QFrame *m_testPanel = nullptr;         // Panel1
    QList<QLabel *> m_rowIndicators;       // Label3, Label4, Label5, Label9, Label10, Label11
    QAction *m_searchPanelAction = nullptr; // "Log search panel"
    QAction *m_testMenu = nullptr;
    QAction *m_gridListAction = nullptr;
    QProgressBar *m_progress = nullptr;
    LogPageView *m_logPage = nullptr;
    LogPageView *m_resultsPage = nullptr;
    ColumnMenus *m_columns = nullptr;
    QSplitter *m_body = nullptr;
    QSplitter *m_tables = nullptr;         // the log above the search results
    QWidget *m_linkPanel = nullptr;
    LogSearchPanel *m_searchPanel = nullptr;
    ManualEntry *m_manualEntryRules = nullptr;
    ManualEntryPanel *m_entryPanel = nullptr; // GroupBoxmanualentry
    SearchMenus *m_searchMenus = nullptr;
    QslMenus *m_qslMenus = nullptr;
    void bindManualEntry();
    QPushButton *m_saveChanges = nullptr; // SpeedButton2
    bool m_editMode = false;
    QWidget *m_tablesArea = nullptr;
    QWidget *m_pageControls = nullptr;
    QMenu *m_sessionMenu = nullptr;        // PopupMenusession
};
