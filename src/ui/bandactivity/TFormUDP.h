#pragma once
#include "bandactivity/ActivityColours.h"
#include "bandactivity/ActivityFiles.h"
#include "bandactivity/ActivityTableModel.h"
#include "bandactivity/DisplayLine.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QMainWindow>
#include <functional>

class ActivityDelegate;
class AlertPanel;
class CallHighlighter;
class StationTalkBack;
class TalkBackControls;
class ColourKeyDialog;
class AutoLogger;
class BandActivity;
class Clock;
class DebugSink;
class Dialogs;
class LinkCommands;
class LogBook;
class LogSearch;
class MainTimer;
class PlatformOpener;
class Settings;
class StationInterface;
class FilterGroup;
enum class ScrollCommand : int;
class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QSplitter;
class QTimer;
class QTableView;
class QVBoxLayout;
class SortedListModel;

// The band activity window: the decodes as the station program hears them,
// the calls and grids heard, the calls called but not heard, the alert boxes
// and the two clocks. Its data and rules live in the engine (BandActivity);
// this window shows them and runs the operator's commands.
class TFormUDP : public QMainWindow
{
    Q_OBJECT
public:
    struct Deps
    {
        BandActivity &band; // the tables, alerts and clocks it shows
        StationInterface &station;
        Settings &settings;
        LogBook &log;
        LogSearch &search;
        MainTimer &timer;
        AutoLogger &autoLogger;
        LinkCommands &linkCommands; // SWL reports from the pop-up menus
        DebugSink &debug;
        Dialogs &dialogs;
        PlatformOpener &opener;
        Clock &clock;
        StationTalkBack &talkBack;    // Reply, Halt Tx and free texts to the station programs
        CallHighlighter &highlighter; // the calls coloured in the station program
    };
    explicit TFormUDP(const Deps &deps, QWidget *parent = nullptr);

    // Windows that do not exist yet are reached through these.
    struct Seams
    {
        // The WAS window's UpdateWAS; false when it does not know the state.
        std::function<bool(const QString &wasstring, int hwq, bool overrideit)> UpdateWAS;
        std::function<void(const QString &cardtoopen, const QString &onband)> addheardtoindexcard;
        std::function<void(const QString &call)> openindexcard;
        std::function<void(int panel)> OpenSettingsPanel;
        std::function<void()> showTestPanel;
    };
    Seams seams;

    // Public operations other windows call.
    void displayline(DisplayLine linetype, const QString &linestring);
    void logadifinput(const QString &displaystring, bool logit);
    void LookuponQRZ(const QString &callsign);
    void LookuponHamcall(const QString &callsign);
    void Syncbybandcheckboxes(bool cheked);
    void syncbymodecheckboxes(bool cheked);
    void setdebugcolumnwidths();
    // The calls-on-frequency view for an audio offset (Hz).
    void showCallsOnFrequency(int offset);

    // Commands of the tables and lists (menus and clicks).
    void activityCellClicked(int row, int column);
    void searchCall(const QString &call);     // main window's call box and its search
    void searchGrid(const QString &grid);     // main window's grid box and its search
    void searchLogFor(const QString &text);   // Searchlog on the call column, prefix report
    void markActivityRow(int row, bool middle); // highlight and scroll
    void searchMessages();
    void clearMessageSearch();
    void copyToAlertCall(const QString &call);
    void copyToAlertGrid(const QString &grid);
    void copyToIgnoreList(const QString &call);
    void markWas(int hwq);
    void clearWindow(); // the menu "Clear"
    bool debugMode() const;

    int selectedactivityrow = -1;
    QString selectedcall;
    QString selectedgrid;
    QString selectedprefix;
    int highlightrow = -1;

    const Deps &deps() const { return m_deps; }
    ActivityFiles &files() { return m_files; }
    QAction *action(const QString &name) const { return m_actions.value(name); }
    // "Sounds" > "On" shows the switch, set elsewhere.
    void showSoundsOn(bool on);
    QTableView *activityView() const { return m_activityView; }
    QTableView *callsView() const { return m_callsView; }
    QTableView *gridsView() const { return m_gridsView; }
    QTableView *onFrequencyView() const { return m_onFreqView; }
    QListView *callListView() const { return m_callList; }
    QListView *gridListView() const { return m_gridList; }
    QListView *notHeardView() const { return m_notHeard; }
    QComboBox *wasBox() const { return m_wasBox; }
    QGroupBox *onFrequencyGroup() const { return m_onFreqGroup; }
    AlertPanel *alerts() const { return m_alerts; }
    TalkBackControls *talkBack() const { return m_talkBack; }
    FilterGroup *filters() const { return m_filters; }
    ActivityTableModel &onFrequency() { return m_onFreq; }
    // Colours of a band activity cell as drawn now.
    CellStyle activityStyle(int row, int column) const;
    CellStyle callsStyle(int row, int column) const;
    CellStyle gridsStyle(int row, int column) const;
    // Before the settings are written: the window's layout is kept.
    void rememberState();
    // Writes the alert call and ignore lists, as closing the window does.
    void keepLists();
    // Colours, ages and heard-list fonts read again from the settings.
    void syncLook();
    // The band activity table's font, chosen in the settings window.
    void setActivityFont(const QFont &font);
    // Options > "Colour key": every colour of the tables, what it means and its setting.
    void showColourKey();

signals:
    // A call or grid clicked here is searched in the log by the main window.
    void callSearchRequested(const QString &call);
    void gridSearchRequested(const QString &grid);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildActivityGroup();
    QWidget *buildNotHeardGroup();
    QWidget *buildGridsGroup();
    QWidget *buildCallsGroup();
    // The calls heard and grids heard groups share their make-up.
    struct HeardGroupNames
    {
        QString caption;
        const char *group, *countLabel, *recentLabel, *autocheck, *list, *table;
    };
    struct HeardGroup
    {
        QGroupBox *group = nullptr;
        QVBoxLayout *column = nullptr;
        QLabel *count = nullptr;
        QLabel *recent = nullptr;
        QCheckBox *autocheck = nullptr;
        QListView *list = nullptr;
        QTableView *view = nullptr;
    };
    HeardGroup buildHeardGroup(const HeardGroupNames &names, ActivityTableModel *table, SortedListModel *list,
                               bool *autocheck, std::function<CellStyle(int, int)> style);
    void buildMenus();
    QAction *toggle(QMenu *menu, const QString &name, const QString &caption, bool checked,
                    std::function<void(bool)> onToggle);
    void bindEngine();
    void refreshCounts();
    void refreshContext();
    void applyColumns();
    void showRigColumn();
    void applyDefaultWidths();
    // The [Activity] fonts of the calls heard and grids heard lists and tables.
    void applyHeardFonts();
    // The band activity group follows a column shown (delta > 0) or hidden.
    void widenActivityGroup(int delta);
    void scrollActivity(ScrollCommand command);
    void bandChosen(const QString &band);
    void modeTyped(const QString &mode);
    void repaintTables();

    Deps m_deps;
    ActivityFiles m_files;
    ActivityPalette m_palette;
    ActivityContext m_context;
    ActivityTableModel m_onFreq;
    QHash<QString, QAction *> m_actions;
    bool m_shownOnce = false;
    bool m_followNewest = true; // the band activity view keeps the newest row in view

    QSplitter *m_splitter = nullptr;
    QGroupBox *m_activityGroup = nullptr; // GroupBox2
    QGroupBox *m_notHeardGroup = nullptr; // GroupBox6
    QGroupBox *m_gridsGroup = nullptr;    // GroupBox3
    QGroupBox *m_callsGroup = nullptr;    // GroupBox1
    QGroupBox *m_onFreqGroup = nullptr;   // GroupBox11
    QLineEdit *m_sinceSeen = nullptr;     // Edit6
    QLineEdit *m_sinceQso = nullptr;      // Edit1
    QTableView *m_activityView = nullptr; // StringGrid1
    QTableView *m_onFreqView = nullptr;   // StringGrid2
    QTableView *m_callsView = nullptr;    // StringGridcalls
    QTableView *m_gridsView = nullptr;    // stringgridgrids
    QListView *m_callList = nullptr;      // ListBox1
    QListView *m_gridList = nullptr;      // ListBox2
    QListView *m_notHeard = nullptr;      // ListBox3
    QLabel *m_notHeardCount = nullptr;    // Label1
    QLabel *m_callCount = nullptr;        // Label4
    QLabel *m_recentCalls = nullptr;      // Label2
    QLabel *m_gridCount = nullptr;        // Label5
    QLabel *m_recentGrids = nullptr;      // Label3
    QCheckBox *m_autoCall = nullptr;      // CheckBoxcheckcall
    QCheckBox *m_autoGrid = nullptr;      // CheckBoxcheckgrid
    QComboBox *m_bandBox = nullptr;       // ComboBox4
    QCheckBox *m_byBand = nullptr;        // CheckBoxbyband
    QCheckBox *m_remove = nullptr;        // CheckBox7
    QComboBox *m_modeBox = nullptr;       // ComboBox5
    QCheckBox *m_byMode = nullptr;        // CheckBoxbymode
    QComboBox *m_wasBox = nullptr;        // ComboBox2
    FilterGroup *m_filters = nullptr;
    AlertPanel *m_alerts = nullptr;
    ColourKeyDialog *m_colourKey = nullptr;
    TalkBackControls *m_talkBack = nullptr;
    // A click on a cell that is no call waits out a double-click before it
    // is told off: the first click of a Reply must not raise an error.
    QTimer *m_notACallClick = nullptr;
    QPersistentModelIndex m_notACallCell;
    Qt::KeyboardModifiers m_doubleClickKeys;
    QList<ActivityDelegate *> m_delegates;
};
