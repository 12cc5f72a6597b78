/*
 * Builds the band activity window around one BandActivity object and turns clicks, menu ticks and
 * typed text into calls on it. The constructor lays out the widgets first, then the menus, then
 * the signal connections, because menu handlers capture widgets and the column code looks up menu
 * actions by name. Decodes reach the tables through the models in BandActivity, and cell colours
 * come from style functions that read the cached m_palette and m_context. Band, mode and search
 * ticks go out to band.boxes, and the controls here follow the change signals that come back.
 * Lists, widths and position are stored when the program hides the window, and the position is
 * read back at the first show.
 */
#include "TFormUDP.h"
#include "ActivityDelegate.h"
#include "ActivityPopups.h"
#include "AlertPanel.h"
#include "ColourKeyDialog.h"
#include "FilterGroup.h"
#include "PanelRow.h"
#include "TalkBackControls.h"
#include "bandactivity/ActivityRowSearch.h"
#include "bandactivity/BandActivity.h"
#include "bandactivity/BandRules.h"
#include "core/LogColumns.h"
#include "core/TextHelpers.h"
#include "was/WasStates.h"
#include "logbook/LogBook.h"
#include "logging/AutoLogger.h"
#include "mainwindow/MainTimer.h"
#include "search/LogSearch.h"
#include "settings/Settings.h"
#include "station/StationInterface.h"
#include "support/Clock.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"
#include "support/StoredFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Common set-up of the activity, on-frequency and heard tables. Setting the model does not give
// the view ownership of it: the models belong to BandActivity, or to this form for the
// on-frequency table.
QTableView *makeTable(const char *name, QAbstractItemModel *model, QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setModel(model);
    v->verticalHeader()->hide();
    // A starting height; applyHeardFonts and setActivityFont raise it when the font needs more
    // than 17 pixels. The Fixed mode below stops the operator from dragging row heights, so the
    // scrolling code can count on equal rows.
    v->verticalHeader()->setDefaultSectionSize(17);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    v->horizontalHeader()->setHighlightSections(false);
    // resizeSection never goes below the header's minimum, and a style's own minimum can be wider
    // than the narrowest columns set here. With 8 allowed, the 12 pixel columns of
    // applyDefaultWidths keep their width.
    v->horizontalHeader()->setMinimumSectionSize(8);
    // The title row is silver with centred text.
    v->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #c0c0c0; border: 0px; border-right: 1px solid "
                       "#a0a0a0; padding: 1px; }"));
    v->setShowGrid(false);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this a double-click could open a cell editor, while in the activity table a
    // double-click means a reply to the decode.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    // A right click now raises customContextMenuRequested instead of being handled by the view, so
    // a pop-up has to be connected to that signal.
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    return v;
}

// Common set-up of the plain one-column lists: calls heard, grids heard and calls not heard. As
// with the tables, the list model stays owned by BandActivity.
QListView *makeList(const char *name, QAbstractItemModel *model, QWidget *parent)
{
    auto *v = new QListView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one item and use that size for the rest, which keeps long lists quick.
    // It holds while the lines share one font and one height.
    v->setUniformItemSizes(true);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    return v;
}

QCheckBox *check(const char *name, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The label starts empty; refreshCounts writes its text, once at the end of construction and again
// after the engine's countsChanged.
QLabel *label(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Keeps a list view's current line on the list's selected text.
void followSelection(QListView *view, SortedListModel &list)
{
    // The view is the context object, so the connection ends with it. A text that is not in the
    // list gives row -1, and the view then keeps its current line and scroll position.
    QObject::connect(&list, &SortedListModel::selectedChanged, view, [view, &list](const QString &text) {
        const int row = list.indexOf(text);
        if (row >= 0) {
            view->setCurrentIndex(list.index(row));
            view->scrollTo(list.index(row));
        }
    });
}
} // namespace

// The order of the steps matters. The group builders create the widgets and delegates that
// buildMenus uses, buildMenus fills m_actions that applyColumns reads, and bindEngine connects to
// widgets from both. Moving applyColumns before buildMenus would look up actions that do not exist
// yet.
TFormUDP::TFormUDP(const Deps &deps, QWidget *parent)
    : QMainWindow(parent),
      m_deps(deps),
      m_files({deps.settings, deps.clock, deps.dialogs, deps.debug, deps.band}),
      m_onFreq({QStringLiteral("UTC"), QStringLiteral("dB"), QStringLiteral("Freq"), QStringLiteral("Message"),
                QStringLiteral("To"), QStringLiteral("From"), QStringLiteral("Grid"), QStringLiteral("C"),
                QStringLiteral("Band"), QStringLiteral("Mode"), QStringLiteral("G"), QStringLiteral("PX"),
                QStringLiteral("Wkd")})
{
    setObjectName(QStringLiteral("FormUDP"));
    setWindowTitle(QStringLiteral("TAV Band Activity v 2.24.18 by Q7ABC"));
    resize(978, 578);

    // Default for the state marker hook: it stores nothing and just reports whether the state text
    // is known, taking a state number above 0 as known. The number and the flag passed by markWas
    // are ignored here. Another handler can be assigned to the seam later.
    seams.UpdateWAS = [](const QString &state, int, bool) { return was::stateNumber(state) > 0; };

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    // Dragging a splitter handle stops at a panel's minimum size, so a panel disappears through
    // the Show menu and not by being squeezed to nothing.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(buildActivityGroup());
    m_splitter->addWidget(buildNotHeardGroup());
    m_splitter->addWidget(buildGridsGroup());
    m_splitter->addWidget(buildCallsGroup());
    // With a stretch factor on the first group alone, extra window width goes to the activity
    // table while the three other groups keep theirs.
    m_splitter->setStretchFactor(0, 1);
    setCentralWidget(m_splitter);
    // The sizes add up to 1110, more than the 978 pixels the window starts with. The splitter
    // shares out what it has by their relative weight, so they work as proportions here.
    m_splitter->setSizes({560, 120, 205, 225});

    buildMenus();
    m_talkBack = new TalkBackControls(*this, {deps.talkBack, deps.highlighter, deps.settings, deps.dialogs});
    // Connected before the window is shown, so the free text items are added after the alert panel
    // has filled its own pop-up.
    connect(m_alerts, &AlertPanel::alertMenuFilled, m_talkBack, &TalkBackControls::addFreeTextItems);
    // Changing a window flag hides a visible window. At this point the window has not been shown,
    // so no second show is needed, unlike in the Stay on top handler.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_deps.settings.flag(keys::udpStayOnTop));
    activitypopups::install(*this);
    bindEngine();
    m_files.loadIgnoreList();
    // The alert calls are loaded before showAlertList, which fills the alert box from the engine's
    // list and would otherwise show it as it stood before the load.
    m_deps.band.loadalertcalls(true);
    m_alerts->showAlertList();
    syncLook();
    // Widths come before visibility: applyColumns then corrects frequency or message columns that
    // are still narrower than 12 pixels.
    applyDefaultWidths();
    applyColumns();
    refreshCounts();
    {
        // The faded colour until the first decode.
        QPalette pal = m_sinceSeen->palette();
        pal.setColor(QPalette::Base, m_deps.band.sinceSeenColour());
        m_sinceSeen->setPalette(pal);
    }
}

// --- layout -----------------------------------------------------------------

QWidget *TFormUDP::buildActivityGroup()
{
    BandActivity &band = m_deps.band;
    m_activityGroup = new QGroupBox(band.activityCaption(), this);
    m_activityGroup->setObjectName(QStringLiteral("GroupBox2"));
    auto *column = new QVBoxLayout(m_activityGroup);
    column->setContentsMargins(3, 2, 3, 3);
    column->setSpacing(2);

    auto *clocks = new QHBoxLayout;
    // The two clocks are read-only line edits. A click on one reaches eventFilter, which compares
    // the watched object with m_sinceSeen and m_sinceQso to decide which clock to restart.
    auto clock = [this](const char *name, const QString &text) {
        auto *e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setCursor(Qt::PointingHandCursor);
        e->setToolTip(QStringLiteral("Click to restart the clock"));
        e->installEventFilter(this);
        return e;
    };
    m_sinceSeen = clock("Edit6", band.sinceSeenText());
    m_sinceQso = clock("Edit1", band.sinceQsoText());
    clocks->addWidget(m_sinceSeen);
    clocks->addWidget(m_sinceQso);
    column->addLayout(clocks);

    m_activityView = makeTable("StringGrid1", &band.activity, m_activityGroup);
    // The program a row came from stands next to its time.
    m_activityView->horizontalHeader()->moveSection(actcols::rig, actcols::utc + 1);
    // The delegate asks activityStyle for the look of a cell by row and column. It is also kept in
    // m_delegates so that the column space setting can be passed on to it later.
    auto *activityDelegate = new ActivityDelegate(
        ActivityDelegate::Kind::Activity, [this](int r, int c) { return activityStyle(r, c); }, m_palette,
        m_activityView);
    m_activityView->setItemDelegate(activityDelegate);
    m_delegates << activityDelegate;
    column->addWidget(m_activityView, 1);

    m_onFreqGroup = new QGroupBox(QStringLiteral("Calls on freq"), m_activityGroup);
    m_onFreqGroup->setObjectName(QStringLiteral("GroupBox11"));
    auto *of = new QVBoxLayout(m_onFreqGroup);
    of->setContentsMargins(2, 2, 2, 2);
    m_onFreqView = makeTable("StringGrid2", &m_onFreq, m_onFreqGroup);
    auto *onFreqDelegate = new ActivityDelegate(
        ActivityDelegate::Kind::Activity,
        [this](int r, int c) {
            // The context is used as cached, without setting the highlight from highlightrow. That
            // number counts rows of the activity table and would mark an unrelated row in this
            // shorter table.
            ActivityContext ctx = m_context;
            return activitycolours::activityCell(m_onFreq.row(r), c, m_palette, ctx);
        },
        m_palette, m_onFreqView);
    m_onFreqView->setItemDelegate(onFreqDelegate);
    m_delegates << onFreqDelegate;
    // Caps the extra table so that opening it leaves most of a tall window to the activity table,
    // which has the stretch in this column.
    m_onFreqView->setMaximumHeight(130);
    of->addWidget(m_onFreqView);
    // Starts hidden to match the unticked "Calls on frequency" action; showCallsOnFrequency opens
    // it.
    m_onFreqGroup->hide();
    column->addWidget(m_onFreqGroup);

    m_filters = new FilterGroup({m_deps.band, m_deps.settings, m_deps.dialogs}, m_activityGroup);
    m_alerts =
        new AlertPanel({m_deps.band, m_deps.station, m_deps.settings, m_deps.dialogs, m_deps.opener}, m_activityGroup);
    column->addWidget(new PanelRow(m_filters, m_alerts, m_activityGroup));
    return m_activityGroup;
}

QWidget *TFormUDP::buildNotHeardGroup()
{
    m_notHeardGroup = new QGroupBox(QStringLiteral("Calls not heard"), this);
    m_notHeardGroup->setObjectName(QStringLiteral("GroupBox6"));
    auto *column = new QVBoxLayout(m_notHeardGroup);
    column->setContentsMargins(3, 2, 3, 3);
    m_notHeardCount = label("Label1", m_notHeardGroup);
    column->addWidget(m_notHeardCount);
    m_notHeard = makeList("ListBox3", &m_deps.band.notHeardList, m_notHeardGroup);
    column->addWidget(m_notHeard, 1);
    followSelection(m_notHeard, m_deps.band.notHeardList);
    return m_notHeardGroup;
}

// Builds the part that the calls and grids groups share and returns the widgets, so each caller
// can store them in its own members and add its own row of controls below. The bool behind
// autocheck is written through the pointer whenever the tick changes, so it must live as long as
// the check box; both callers pass a field of BandActivity.
TFormUDP::HeardGroup TFormUDP::buildHeardGroup(const HeardGroupNames &names, ActivityTableModel *table,
                                               SortedListModel *list, bool *autocheck,
                                               std::function<CellStyle(int, int)> style)
{
    HeardGroup g;
    g.group = new QGroupBox(names.caption, this);
    g.group->setObjectName(QString::fromLatin1(names.group));
    g.column = new QVBoxLayout(g.group);
    g.column->setContentsMargins(3, 2, 3, 3);
    g.column->setSpacing(2);
    auto *counts = new QHBoxLayout;
    g.count = label(names.countLabel, g.group);
    g.recent = label(names.recentLabel, g.group);
    // Both count labels act as buttons: their mouse presses go to eventFilter, which swaps the
    // table and the plain list of the group.
    for (QLabel *l : {g.count, g.recent}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        counts->addWidget(l);
    }
    g.column->addLayout(counts);
    g.autocheck = check(names.autocheck, QStringLiteral("Autocheck"), g.group);
    connect(g.autocheck, &QCheckBox::toggled, this, [autocheck](bool on) { *autocheck = on; });
    g.column->addWidget(g.autocheck);

    g.list = makeList(names.list, list, g.group);
    followSelection(g.list, *list);
    g.view = makeTable(names.table, table, g.group);
    auto *delegate = new ActivityDelegate(ActivityDelegate::Kind::Heard, std::move(style), m_palette, g.view);
    g.view->setItemDelegate(delegate);
    m_delegates << delegate;
    // List and table take the same place in the column and one of them is meant to show at a time.
    // The table is the starting choice, matching the unticked "All calls heard" and "All grids
    // heard" actions.
    g.list->hide();
    g.column->addWidget(g.list, 1);
    g.column->addWidget(g.view, 1);
    return g;
}

namespace {
// A small titled row of controls under a heard table.
QHBoxLayout *boxRow(const QString &caption, const char *name, QWidget *parent, QVBoxLayout *column, QGroupBox **out)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(3, 1, 3, 1);
    column->addWidget(group);
    *out = group;
    return row;
}

// The policy decides what Enter does with typed text. With NoInsert the box leaves its list alone
// and bandChosen adds a new band itself; with InsertAtBottom the box appends the text on its own.
QComboBox *editableBox(const char *name, QWidget *parent, QComboBox::InsertPolicy policy)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(policy);
    return box;
}
} // namespace

QWidget *TFormUDP::buildGridsGroup()
{
    BandActivity &band = m_deps.band;
    const HeardGroup g = buildHeardGroup({QStringLiteral("Grids heard"), "GroupBox3", "Label5", "Label3",
                                          "CheckBoxcheckgrid", "ListBox2", "stringgridgrids"},
                                         &band.gridsHeard, &band.gridList, &band.autocheckGrid,
                                         [this](int r, int c) { return gridsStyle(r, c); });
    m_gridsGroup = g.group;
    m_gridCount = g.count;
    m_recentGrids = g.recent;
    m_autoGrid = g.autocheck;
    m_gridList = g.list;
    m_gridsView = g.view;

    QGroupBox *bandGroup = nullptr;
    QHBoxLayout *bl = boxRow(QStringLiteral("Band"), "GroupBoxband", m_gridsGroup, g.column, &bandGroup);
    m_bandBox = editableBox("ComboBox4", bandGroup, QComboBox::NoInsert);
    // The order matters: bandChosen treats the first three entries, at index 0 to 2, as the VHF
    // bands. An entry put in front of them, or a sorted list, would change which bands turn on the
    // search by band.
    m_bandBox->addItems({"2", "4", "6", "10", "12", "15", "17", "20", "30", "40", "80", "160"});
    // Shows the engine's band without adding it to the list. This runs before bindEngine, so no
    // handler sees the change.
    m_bandBox->setEditText(band.currentBand());
    m_byBand = check("CheckBoxbyband", QStringLiteral("By band"), bandGroup);
    m_remove = check("CheckBox7", QStringLiteral("Remove"), bandGroup);
    bl->addWidget(m_bandBox, 1);
    // The two ticks one above the other keep the group narrow.
    auto *ticks = new QVBoxLayout;
    ticks->setSpacing(0);
    ticks->addWidget(m_byBand);
    ticks->addWidget(m_remove);
    bl->addLayout(ticks);
    return m_gridsGroup;
}

QWidget *TFormUDP::buildCallsGroup()
{
    BandActivity &band = m_deps.band;
    const HeardGroup g = buildHeardGroup({QStringLiteral("Calls heard"), "GroupBox1", "Label4", "Label2",
                                          "CheckBoxcheckcall", "ListBox1", "StringGridcalls"},
                                         &band.callsHeard, &band.callList, &band.autocheckCall,
                                         [this](int r, int c) { return callsStyle(r, c); });
    m_callsGroup = g.group;
    m_callCount = g.count;
    m_recentCalls = g.recent;
    m_autoCall = g.autocheck;
    m_callList = g.list;
    m_callsView = g.view;

    QGroupBox *modeGroup = nullptr;
    QHBoxLayout *ml = boxRow(QStringLiteral("Mode"), "GroupBoxmode", m_callsGroup, g.column, &modeGroup);
    m_modeBox = editableBox("ComboBox5", modeGroup, QComboBox::NoInsert);
    m_modeBox->setEditText(band.currentMode());
    m_byMode = check("CheckBoxbymode", QStringLiteral("By mode"), modeGroup);
    ml->addWidget(m_modeBox, 1);
    ml->addWidget(m_byMode);

    QGroupBox *wasGroup = nullptr;
    QHBoxLayout *wl = boxRow(QStringLiteral("Manual WAS marker"), "GroupBoxwas", m_callsGroup, g.column, &wasGroup);
    // The main window has a ComboBox2 as well, which mainwindowtwins uses as its band box. The
    // same object name means a different control in each window, so a lookup by name has to start
    // from the right one.
    m_wasBox = editableBox("ComboBox2", wasGroup, QComboBox::InsertAtBottom);
    m_wasBox->setContextMenuPolicy(Qt::CustomContextMenu);
    wl->addWidget(m_wasBox);
    return m_callsGroup;
}

// --- menus ------------------------------------------------------------------

QAction *TFormUDP::toggle(QMenu *menu, const QString &name, const QString &caption, bool checked,
                          std::function<void(bool)> onToggle)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    a->setChecked(checked);
    connect(a, &QAction::toggled, this, [onToggle](bool on) { onToggle(on); });
    m_actions.insert(name, a);
    return a;
}

void TFormUDP::buildMenus()
{
    Settings &s = m_deps.settings;
    QMenuBar *bar = menuBar();
    // With a null menu the action goes straight on the menu bar, as Clear and Settings do. The
    // action is stored under its name like the ticked ones.
    auto command = [this](QMenu *menu, const QString &name, const QString &caption, auto fn) {
        QAction *a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, fn);
        m_actions.insert(name, a);
        return a;
    };
    // Makes the handler for a tick that is simply a stored flag. The flag is written first because
    // applyColumns and the colour context read it back from the settings. One handler serves
    // columns, clocks and colour rules, so it refreshes all of them.
    auto flag = [this](FlagKey key) {
        return [this, key](bool on) {
            m_deps.settings.setFlag(key, on);
            applyColumns();
            refreshContext();
            repaintTables();
        };
    };

    QMenu *window = bar->addMenu(QStringLiteral("Window"));
    command(window, QStringLiteral("Hide1"), QStringLiteral("Hide"), [this] { hide(); });
    command(nullptr, QStringLiteral("Clear1"), QStringLiteral("Clear"), [this] { clearWindow(); });
    command(nullptr, QStringLiteral("Settings1"), QStringLiteral("Settings"), [this] {
        // The hook may be empty, and the click then does nothing.
        if (seams.OpenSettingsPanel)
            seams.OpenSettingsPanel(3);
    });

    QMenu *options = bar->addMenu(QStringLiteral("Options"));
    QMenu *colour = options->addMenu(QStringLiteral("Colour"));
    toggle(colour, QStringLiteral("Bymode1"), QStringLiteral("By mode"), s.flag(keys::udpFilterByMode),
           flag(keys::udpFilterByMode));
    toggle(colour, QStringLiteral("Byband1"), QStringLiteral("By band"), s.flag(keys::udpFilterByBand),
           flag(keys::udpFilterByBand));
    toggle(colour, QStringLiteral("Bycell1"), QStringLiteral("By cell"), s.flag(keys::udpLineOrCell),
           flag(keys::udpLineOrCell));

    QMenu *columns = options->addMenu(QStringLiteral("Columns"));
    QMenu *activity = columns->addMenu(QStringLiteral("Band activity"));
    // The group grows or shrinks by the column shown or hidden.
    auto activityColumn = [this](int column, std::function<void(bool)> store) {
        // Measures the column before and after the change, counting a hidden column as 0, and
        // passes the difference on. Hiding a 40 pixel column gives 0 - 40 = -40, and showing it
        // again gives +40. The setting must be stored between the measurements and before
        // applyColumns, which reads it.
        return [this, column, store](bool on) {
            const int before = m_activityView->isColumnHidden(column) ? 0 : m_activityView->columnWidth(column);
            store(on);
            applyColumns();
            const int after = m_activityView->isColumnHidden(column) ? 0 : m_activityView->columnWidth(column);
            widenActivityGroup(after - before);
        };
    };
    toggle(activity, QStringLiteral("Frequency1"), QStringLiteral("Frequency"), s.flag(keys::udpFreq),
           activityColumn(actcols::freq, [this](bool on) { m_deps.settings.setFlag(keys::udpFreq, on); }));
    // The store step is empty for Messages and UTC: their state is not in the settings, and
    // applyColumns reads it from the tick of the action itself. Both columns are therefore shown
    // again when the form is next created.
    toggle(activity, QStringLiteral("Messages1"), QStringLiteral("Messages"), true,
           activityColumn(actcols::message, [](bool) {}));
    toggle(activity, QStringLiteral("UTC1"), QStringLiteral("UTC"), true, activityColumn(actcols::utc, [](bool) {}));
    QMenu *callsCols = columns->addMenu(QStringLiteral("Calls heard"));
    toggle(callsCols, QStringLiteral("CallsQ1"), QStringLiteral("Q"), s.flag(keys::udpCalls), flag(keys::udpCalls));
    toggle(callsCols, QStringLiteral("CallsSec1"), QStringLiteral("Seconds"), s.flag(keys::udpCallsSecs),
           flag(keys::udpCallsSecs));
    QMenu *gridsCols = columns->addMenu(QStringLiteral("Grids heard"));
    toggle(gridsCols, QStringLiteral("GridsQ1"), QStringLiteral("Q"), s.flag(keys::udpGrids), flag(keys::udpGrids));
    toggle(gridsCols, QStringLiteral("GridsSec1"), QStringLiteral("Seconds"), s.flag(keys::udpGridsSecs),
           flag(keys::udpGridsSecs));

    QMenu *display = options->addMenu(QStringLiteral("Display"));
    toggle(display, QStringLiteral("Sincelastheard1"), QStringLiteral("Since last heard"),
           s.flag(keys::udpSinceLastHeard), flag(keys::udpSinceLastHeard));
    toggle(display, QStringLiteral("SincelastQSO1"), QStringLiteral("Since last QSO"), s.flag(keys::udpSinceLastQSO),
           flag(keys::udpSinceLastQSO));
    toggle(display, QStringLiteral("Displayscrolling1"), QStringLiteral("Display scrolling and filter panel"), true,
           [](bool) {});
    toggle(display, QStringLiteral("Heardlistsleft1"), QStringLiteral("Heard lists left"), false, [](bool) {});

    QMenu *showMenu = options->addMenu(QStringLiteral("Show"));
    // The widget pointer is captured when the menu is built, so the groups and the activity table
    // have to exist before buildMenus runs.
    auto shows = [this, showMenu](const QString &name, const QString &caption, QWidget *w) {
        toggle(showMenu, name, caption, true, [w](bool on) { w->setVisible(on); });
    };
    shows(QStringLiteral("ShowBandactivity1"), QStringLiteral("Band activity"), m_activityView);
    shows(QStringLiteral("ShowCallsheard1"), QStringLiteral("Calls heard"), m_callsGroup);
    shows(QStringLiteral("ShowCallsnotheard1"), QStringLiteral("Calls not heard"), m_notHeardGroup);
    shows(QStringLiteral("ShowGridsheard1"), QStringLiteral("Grids heard"), m_gridsGroup);
    toggle(showMenu, QStringLiteral("ShowCallsonfrequency1"), QStringLiteral("Calls on frequency"), false,
           [this](bool on) { m_onFreqGroup->setVisible(on); });
    toggle(showMenu, QStringLiteral("ShowSincecallheard1"), QStringLiteral("Since call heard"), true,
           [this](bool on) { m_sinceSeen->setVisible(on); });
    toggle(showMenu, QStringLiteral("Allcallsheard1"), QStringLiteral("All calls heard"), false, [this](bool on) {
        m_callList->setVisible(on);
        m_callsView->setVisible(!on);
    });
    toggle(showMenu, QStringLiteral("Allgridsheard1"), QStringLiteral("All grids heard"), false, [this](bool on) {
        m_gridList->setVisible(on);
        m_gridsView->setVisible(!on);
    });
    toggle(options, QStringLiteral("Stayontop1"), QStringLiteral("Stay on top"), s.flag(keys::udpStayOnTop),
           [this](bool on) {
               m_deps.settings.setFlag(keys::udpStayOnTop, on);
               // setWindowFlag hides a window that is on screen, so visibility is read before the
               // change and the window is shown again afterwards. A window that was hidden stays
               // hidden.
               const bool visible = isVisible();
               setWindowFlag(Qt::WindowStaysOnTopHint, on);
               if (visible)
                   show();
           });

    command(options, QStringLiteral("Colourkey1"), QStringLiteral("Colour key"), [this] { showColourKey(); });

    QMenu *sounds = bar->addMenu(QStringLiteral("Sounds"));
    toggle(sounds, QStringLiteral("SoundsOn1"), QStringLiteral("On"), s.flag(keys::soundsActive), [this](bool on) {
        m_deps.settings.setFlag(keys::soundsActive, on);
        // The engine is told to read its settings again, so the new sound flag reaches it at once.
        // It is stored first for that reason.
        m_deps.band.refreshSettings();
    });

    QMenu *tools = bar->addMenu(QStringLiteral("Tools"));
    command(tools, QStringLiteral("Setdefaultgridwidths1"), QStringLiteral("Set default grid widths"), [this] {
        applyDefaultWidths();
        applyColumns();
    });
    toggle(tools, QStringLiteral("Showdebugcolumns1"), QStringLiteral("Show debug columns"), false,
           [this](bool) { setdebugcolumnwidths(); });
    command(tools, QStringLiteral("ShowTestpanel1"), QStringLiteral("Show Test panel"), [this] {
        if (seams.showTestPanel)
            seams.showTestPanel();
    });
    toggle(tools, QStringLiteral("Columnspaces1"), QStringLiteral("Column spaces in grids"),
           s.flag(keys::udpShowColumnSpacesInGrids), [this](bool on) {
               m_deps.settings.setFlag(keys::udpShowColumnSpacesInGrids, on);
               // Each delegate holds its own copy of this choice, so a change is pushed to all
               // four before the repaint.
               for (ActivityDelegate *d : m_delegates)
                   d->setColumnSpaces(on);
               repaintTables();
           });
    // toggle does not run its handler for the start state, so the stored choice is given to the
    // delegates here once.
    for (ActivityDelegate *d : m_delegates)
        d->setColumnSpaces(s.flag(keys::udpShowColumnSpacesInGrids));
}

// --- engine binding ---------------------------------------------------------

void TFormUDP::bindEngine()
{
    BandActivity &band = m_deps.band;
    connect(&band, &BandActivity::activityCaptionChanged, m_activityGroup, &QGroupBox::setTitle);
    // New rows go at the bottom. The view follows them while it is at the
    // bottom; scrolled up, it stays where the operator put it.
    QScrollBar *rows = m_activityView->verticalScrollBar();
    // The flag is true while the bar stands at its maximum. If all rows fit, the maximum is 0 and
    // the view also counts as following.
    connect(rows, &QScrollBar::valueChanged, this,
            [this, rows](int value) { m_followNewest = value >= rows->maximum(); });
    // The range grows with the rows and with a shorter view, after the rows
    // are laid out: a view at the bottom stays there.
    connect(rows, &QScrollBar::rangeChanged, this, [this, rows](int, int maximum) {
        if (m_followNewest)
            rows->setValue(maximum);
    });
    connect(&band, &BandActivity::activityRowAdded, this, [this] {
        // Laid out now, so that the bottom is the new row's.
        if (m_followNewest)
            m_activityView->scrollToBottom();
    });
    connect(&band, &BandActivity::countsChanged, this, &TFormUDP::refreshCounts);
    connect(&band, &BandActivity::sinceSeenChanged, this, [this](const QString &text, const QColor &colour) {
        m_sinceSeen->setText(text);
        QPalette pal = m_sinceSeen->palette();
        pal.setColor(QPalette::Base, colour);
        m_sinceSeen->setPalette(pal);
    });
    connect(&band, &BandActivity::sinceQsoChanged, m_sinceQso, &QLineEdit::setText);
    // Rows come and go in front of the view: the marks follow no row any more.
    connect(&band.activity, &QAbstractItemModel::modelReset, this, [this] {
        selectedactivityrow = -1;
        highlightrow = -1;
    });
    connect(&band.activity, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        // Both bounds are inclusive. With first 0 and last 2, three rows are gone: a mark on row 5
        // moves to row 2, a mark on row 1 becomes -1, and a mark that was already -1 stays so.
        // Marks above the removed block do not change.
        const int gone = last - first + 1;
        auto shift = [first, gone](int &row) {
            if (row >= first + gone)
                row -= gone;
            else if (row >= first)
                row = -1;
        };
        shift(selectedactivityrow);
        shift(highlightrow);
        // Rows leaving at the top of a full table do not move the rows being read.
        if (!m_followNewest && first == 0) {
            QScrollBar *bar = m_activityView->verticalScrollBar();
            // The bar counts rows when the view scrolls per item and pixels when it scrolls per
            // pixel. Three removed rows of 17 pixels move it back by 3 or by 51.
            const bool perItem = m_activityView->verticalScrollMode() == QAbstractItemView::ScrollPerItem;
            const int rowStep = perItem ? 1 : m_activityView->verticalHeader()->defaultSectionSize();
            bar->setValue(bar->value() - gone * rowStep);
        }
    });
    // Once a second, with the engine's ageing: colours and marks are read again.
    connect(&m_deps.timer, &MainTimer::ticked, this, [this] {
        // Refreshed before the captions, since the own call is taken from the new context. This
        // part runs while the window is hidden too, so the captions are current when it opens;
        // painting is skipped then.
        refreshContext();
        m_filters->setCaptions(m_context.mycall, m_alerts->toAlertCaption());
        if (isVisible())
            repaintTables();
    });
    connect(&m_deps.station, &StationInterface::workingCallChanged, this, [this] { refreshContext(); });
    // A second station program appearing or leaving shows or hides the column that tells where a
    // row came from.
    connect(&m_deps.station, &StationInterface::clientsChanged, this, &TFormUDP::showRigColumn);

    connect(m_filters, &FilterGroup::scrollRequested, this, &TFormUDP::scrollActivity);
    connect(m_filters, &FilterGroup::filterChanged, this, &TFormUDP::repaintTables);
    connect(m_alerts, &AlertPanel::alertCallChanged, this, [this](const QString &caption) {
        m_filters->setCaptions(m_deps.settings.text(keys::stationMycall), caption);
        refreshContext();
    });
    connect(m_alerts, &AlertPanel::repaintRequested, this, [this] {
        refreshContext();
        repaintTables();
    });

    // Band and mode boxes follow the shared band and mode.
    ActivityBoxes &boxes = band.boxes;
    connect(&boxes, &ActivityBoxes::bandChanged, this, [this](const QString &b) {
        // The test matters while the operator types: the text goes to the shared boxes and can
        // come back here, and setting it again would move the cursor to the end of the field.
        if (m_bandBox->currentText() != b) {
            const QSignalBlocker block(m_bandBox);
            m_bandBox->setEditText(b);
        }
    });
    connect(&boxes, &ActivityBoxes::modeChanged, this, [this](const QString &m) {
        if (m_modeBox->currentText() != m) {
            const QSignalBlocker block(m_modeBox);
            m_modeBox->setEditText(m);
        }
    });
    connect(&boxes, &ActivityBoxes::searchFlagsChanged, this, [this](bool byBand, bool byMode) {
        // Both ticks are set from one signal. Blocking keeps this update from being reported by
        // the check boxes as a change of their own.
        const QSignalBlocker b1(m_byBand), b2(m_byMode);
        m_byBand->setChecked(byBand);
        m_byMode->setChecked(byMode);
    });
    // textEdited comes from typing alone and not from setEditText, so the band written by the
    // bandChanged handler above does not return to the engine. Each keystroke updates the shared
    // band; the list entry, clearing and search tick wait for bandChosen.
    connect(m_bandBox->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { m_deps.band.boxes.setBand(t); });
    connect(m_bandBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { bandChosen(m_bandBox->currentText()); });
    connect(m_bandBox, &QComboBox::textActivated, this, &TFormUDP::bandChosen);
    connect(m_modeBox->lineEdit(), &QLineEdit::textEdited, this, &TFormUDP::modeTyped);
    // Choosing a mode from the list also starts a search of the log by mode, after the shared mode
    // has been set. Typing sets the shared mode without that search. An empty choice goes through
    // modeTyped, which clears the call search.
    connect(m_modeBox, &QComboBox::textActivated, this, [this](const QString &mode) {
        modeTyped(mode);
        if (!mode.isEmpty())
            m_deps.search.columnsearch(Tsearchrequest::searchformode, mode);
    });
    // clicked is raised by the operator and not by setChecked, so the answer through
    // searchFlagsChanged does not start another round.
    connect(m_byBand, &QCheckBox::clicked, this, [this](bool on) { Syncbybandcheckboxes(on); });
    connect(m_byMode, &QCheckBox::clicked, this, [this](bool on) { syncbymodecheckboxes(on); });
    connect(m_remove, &QCheckBox::toggled, this,
            [this](bool on) { m_deps.settings.setFlag(keys::callDelayDeleteTinmeout, on); });
    // The WAS marker keeps what is typed.
    connect(m_wasBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Trimmed and in capitals, so " tx " is looked up as "TX" and added as "TX" if the list
        // does not have it. Blank text is ignored.
        const QString s = m_wasBox->currentText().trimmed().toUpper();
        if (!s.isEmpty() && m_wasBox->findText(s) < 0)
            m_wasBox->addItem(s);
    });

    // Delays clicks on cells that hold neither a call nor a grid. Handling such a click opens a
    // message, which would come between the two clicks of a double-click meant as a reply.
    m_notACallClick = new QTimer(this);
    m_notACallClick->setSingleShot(true);
    connect(m_notACallClick, &QTimer::timeout, this, [this] {
        if (m_notACallCell.isValid())
            activityCellClicked(m_notACallCell.row(), m_notACallCell.column());
    });
    connect(m_activityView, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Only a frequency cell holding a whole number sets offset: " 1500 " is trimmed and
        // accepted, while "14.074" is not and takes the delayed path. Columns after the message
        // are handled at once, and so is an accepted frequency.
        bool offset = false;
        if (i.column() == actcols::freq)
            m_deps.band.activity.cell(i.row(), i.column()).trimmed().toInt(&offset);
        const bool call = i.column() > actcols::message || offset;
        if (call) {
            activityCellClicked(i.row(), i.column());
            return;
        }
        // start on a running timer begins the wait again, so a second slow click replaces the
        // first one and its cell.
        m_notACallCell = i;
        m_notACallClick->start(QApplication::doubleClickInterval());
    });
    // A double-click answers the decode in the station program that sent it.
    m_activityView->viewport()->installEventFilter(this);
    connect(m_activityView, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // Ends the wait started by the first click before the reply is made. m_doubleClickKeys was
        // set just before by eventFilter, which sees the mouse event ahead of the view.
        m_notACallClick->stop();
        m_talkBack->replyToRow(i.row(), m_doubleClickKeys);
    });
}

void TFormUDP::refreshCounts()
{
    const BandActivity &band = m_deps.band;
    m_notHeardCount->setText(BandActivity::countText(band.notHeardList.count(), QStringLiteral("call"),
                                                     QStringLiteral("calls")));
    m_callCount->setText(BandActivity::countText(band.callList.count(), QStringLiteral("call"), QStringLiteral("calls")));
    m_recentCalls->setText(band.recentCallsText());
    m_gridCount->setText(BandActivity::countText(band.gridList.count(), QStringLiteral("grid"), QStringLiteral("grids")));
    m_recentGrids->setText(band.recentGridsText());
}

// Takes one snapshot of palette and colour rules for the style functions, which run for each
// painted cell. After a change to colours, alerts or the working call, call this before
// repaintTables, or the tables are drawn with the old snapshot.
void TFormUDP::refreshContext()
{
    m_palette = m_deps.band.palette();
    m_context = m_deps.band.colourContext();
}

// update is called on the viewports because they are what the tables draw on. It schedules the
// painting, so several calls in one handler cost little more than one.
void TFormUDP::repaintTables()
{
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(m_activityView),
                                 static_cast<QAbstractItemView *>(m_callsView),
                                 static_cast<QAbstractItemView *>(m_gridsView),
                                 static_cast<QAbstractItemView *>(m_onFreqView)})
        v->viewport()->update();
}

void TFormUDP::showColourKey()
{
    // Created at the first use, owned by this window and then reused. The lines are filled at each
    // opening, from a palette refreshed just before, so changed colours show.
    if (!m_colourKey)
        m_colourKey = new ColourKeyDialog(this);
    refreshContext();
    m_colourKey->fill(activitycolours::colourKey(m_palette));
    m_colourKey->adjustSize();
    m_colourKey->show();
    m_colourKey->raise();
    m_colourKey->activateWindow();
}

CellStyle TFormUDP::activityStyle(int row, int column) const
{
    // A copy of the context carries the highlight of this one row; writing it into m_context would
    // mark later cells as well. With highlightrow at -1 no row matches.
    ActivityContext ctx = m_context;
    ctx.highlighted = row == highlightrow;
    return activitycolours::activityCell(m_deps.band.activity.row(row), column, m_palette, ctx);
}

CellStyle TFormUDP::callsStyle(int row, int column) const
{
    return activitycolours::callsHeardCell(m_deps.band.callsHeard.row(row), column, m_palette, m_context);
}

CellStyle TFormUDP::gridsStyle(int row, int column) const
{
    return activitycolours::gridsHeardCell(m_deps.band.gridsHeard.row(row), column, m_palette, m_context);
}

// --- columns and state -------------------------------------------------------

bool TFormUDP::debugMode() const
{
    return m_deps.settings.flag(keys::stationDebug);
}

// Puts back the stored widths, with at least 12 pixels where a setting could be 0 or too small. It
// leaves hidden columns hidden, so callers follow it with applyColumns.
void TFormUDP::applyDefaultWidths()
{
    const Settings &s = m_deps.settings;
    QHeaderView *h = m_activityView->horizontalHeader();
    for (QTableView *v : {m_activityView, m_onFreqView}) {
        h = v->horizontalHeader();
        for (const auto &w : bandrules::kStoredWidths)
            h->resizeSection(w.column, std::max(12, s.integer(w.key)));
        // A whole HH:MM:SS whatever the font.
        h->resizeSection(actcols::utc, std::max(h->sectionSize(actcols::utc),
                                                v->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 8));
        h->resizeSection(actcols::freq, std::max(12, s.integer(keys::udpCFreq)));
        h->resizeSection(actcols::band, 20);
        h->resizeSection(actcols::mode, 40);
        h->resizeSection(actcols::px, 20);
        h->resizeSection(actcols::wkd, 12);
        // The last visible column takes the space left over, so its width on screen follows the
        // window and not the numbers set here.
        h->setStretchLastSection(true);
    }
    m_activityView->horizontalHeader()->resizeSection(actcols::rig, 40);
    m_activityView->horizontalHeader()->resizeSection(actcols::dx, 24);
    QHeaderView *c = m_callsView->horizontalHeader();
    c->resizeSection(callcols::call, 78);
    for (int col : {callcols::min, callcols::db, callcols::c})
        c->resizeSection(col, 28);
    c->resizeSection(callcols::sec, 30);
    c->resizeSection(callcols::q, std::max(12, s.integer(keys::udpCQ)));
    for (int col : {callcols::wkd, callcols::px, callcols::bnd})
        c->resizeSection(col, 30);
    c->resizeSection(callcols::entity, 110);
    QHeaderView *g = m_gridsView->horizontalHeader();
    g->resizeSection(gridcols::grid, 46);
    for (int col : {gridcols::min, gridcols::db, gridcols::c})
        g->resizeSection(col, 28);
    g->resizeSection(gridcols::sec, 30);
    // The grids table uses the same width setting as the calls table. rememberState writes it from
    // the calls table alone, so a width dragged in the grids table is not kept.
    g->resizeSection(gridcols::q, std::max(12, s.integer(keys::udpCQ)));
    g->resizeSection(gridcols::state, 30);
}

// Brings column and clock visibility in line with the settings and menu ticks. It changes no
// setting and can be called at any time once the menus exist.
void TFormUDP::applyColumns()
{
    const Settings &s = m_deps.settings;
    for (QTableView *v : {m_activityView, m_onFreqView}) {
        v->setColumnHidden(actcols::freq, !s.flag(keys::udpFreq));
        v->setColumnHidden(actcols::message, !m_actions[QStringLiteral("Messages1")]->isChecked());
        v->setColumnHidden(actcols::utc, !m_actions[QStringLiteral("UTC1")]->isChecked());
        // A hidden column reports width 0, so this also runs for hidden columns and sets the width
        // they take when shown again: the stored one for the frequency, 150 for the message.
        if (v->columnWidth(actcols::freq) < 12)
            v->setColumnWidth(actcols::freq, s.integer(keys::udpCFreq));
        if (v->columnWidth(actcols::message) < 12)
            v->setColumnWidth(actcols::message, 150);
    }
    showRigColumn();
    m_callsView->setColumnHidden(callcols::q, !s.flag(keys::udpCalls));
    m_callsView->setColumnHidden(callcols::sec, !s.flag(keys::udpCallsSecs));
    m_gridsView->setColumnHidden(gridcols::q, !s.flag(keys::udpGrids));
    m_gridsView->setColumnHidden(gridcols::sec, !s.flag(keys::udpGridsSecs));
    m_sinceSeen->setVisible(s.flag(keys::udpSinceLastHeard));
    m_sinceQso->setVisible(s.flag(keys::udpSinceLastQSO));
    // Comes after the plain rules because the debug columns depend on two conditions of their own.
    setdebugcolumnwidths();
    // The two list swaps are for debug mode only.
    m_actions[QStringLiteral("Allcallsheard1")]->setVisible(debugMode());
    m_actions[QStringLiteral("Allgridsheard1")]->setVisible(debugMode());
}

void TFormUDP::showRigColumn()
{
    // Only while two station programs (two radios) are heard.
    m_activityView->setColumnHidden(actcols::rig, m_deps.station.clientCount() < 2);
}

// Gives the activity group delta pixels more, or fewer when negative, so that showing a column
// does not squeeze the others. The arithmetic is in bandrules::makeRoom; this method collects the
// sizes and applies the result.
void TFormUDP::widenActivityGroup(int delta)
{
    if (delta == 0 || m_splitter->count() == 0)
        return;
    QList<int> minimums;
    for (int i = 0; i < m_splitter->count(); ++i) {
        const QWidget *panel = m_splitter->widget(i);
        // A hidden panel counts as 0, since it takes no width in the splitter and must not reserve
        // any.
        minimums << (panel->isHidden() ? 0 : panel->minimumSizeHint().width());
    }
    const QRect frame = frameGeometry();
    // A maximized window keeps its size: the other groups make the room and
    // take what a hidden column leaves.
    const bool fixed = isMaximized() || isFullScreen();
    // For a maximized or full screen window the available area is the frame itself, so there is no
    // room to grow and the panels have to share the present width.
    const QRect available = fixed ? frame : screen()->availableGeometry();
    const bandrules::PanelWidths room =
        bandrules::makeRoom({frame, m_splitter->sizes()}, minimums, delta, available);
    if (!fixed && room.frame != frame) {
        // frameGeometry includes the title bar and borders, while setGeometry expects the inner
        // area. With the frame at left 100 and the inner area at left 108, the left margin is 8
        // and is taken off again. Without this the window would grow by its borders at each
        // change.
        const QMargins decoration(geometry().left() - frame.left(), geometry().top() - frame.top(),
                                  frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
        setGeometry(room.frame.marginsRemoved(decoration));
    }
    // Set after the window has its new size, because the splitter fits the sizes to the width it
    // has at that moment.
    m_splitter->setSizes(room.sizes);
}

// One font serves the calls table, the call list and the calls not heard; the other serves the
// grids table and list. The text colour is set on the grid list alone, as table cells get theirs
// through the delegate.
void TFormUDP::applyHeardFonts()
{
    const Settings &s = m_deps.settings;
    const QFont calls = storedFont(s.text(keys::activityCallsHeardFontName),
                                   s.integer(keys::activityCallsHeardFontHeight));
    const QFont grids =
        storedFont(s.text(keys::activityGridFontName), s.integer(keys::activityGridFontHeight));
    const QColor gridText = colours::toQColor(s.integer(keys::activityGridFontColor));
    for (QWidget *w : {static_cast<QWidget *>(m_callsView), static_cast<QWidget *>(m_callList),
                       static_cast<QWidget *>(m_notHeard)})
        w->setFont(calls);
    for (QWidget *w : {static_cast<QWidget *>(m_gridsView), static_cast<QWidget *>(m_gridList)})
        w->setFont(grids);
    QPalette pal = m_gridList->palette();
    pal.setColor(QPalette::Text, gridText);
    m_gridList->setPalette(pal);
    // Rows fit the font.
    for (QTableView *v : {m_callsView, m_gridsView})
        v->verticalHeader()->setDefaultSectionSize(std::max(17, v->fontMetrics().height() + 3));
}

// To be called after fonts or colours have changed in the settings. The context is read first so
// that the repaint at the end uses the new colours; the plain lists have no delegate and take
// their background from the palette.
void TFormUDP::syncLook()
{
    refreshContext();
    applyHeardFonts();
    const Settings &s = m_deps.settings;
    for (const auto &[list, key] : {std::pair{m_callList, keys::coloursCallsHeard}, std::pair{m_gridList, keys::coloursGridsHeard}}) {
        QPalette pal = list->palette();
        pal.setColor(QPalette::Base, s.colour(key));
        list->setPalette(pal);
    }
    repaintTables();
}

void TFormUDP::setActivityFont(const QFont &font)
{
    for (QTableView *v : {m_activityView, m_onFreqView}) {
        v->setFont(font);
        v->verticalHeader()->setDefaultSectionSize(std::max(17, QFontMetrics(font).height() + 3));
    }
}

// Shows or hides the debug columns and leaves their widths alone. Both the debug setting and the
// tick in the Tools menu are needed, so turning off the setting hides the columns even while the
// tick remains.
void TFormUDP::setdebugcolumnwidths()
{
    const bool show = debugMode() && m_actions[QStringLiteral("Showdebugcolumns1")]->isChecked();
    for (QTableView *v : {m_activityView, m_onFreqView})
        for (int col : {int(actcols::c), int(actcols::band), int(actcols::mode), int(actcols::g), int(actcols::px),
                        int(actcols::wkd), int(actcols::dx)})
            v->setColumnHidden(col, !show);
    for (int col : {int(callcols::wkd), int(callcols::px), int(callcols::bnd)})
        m_callsView->setColumnHidden(col, !show);
    m_gridsView->setColumnHidden(gridcols::state, !show);
}

// Writes position and widths to the settings. Hidden columns are skipped because they report width
// 0, which would replace the width the operator chose.
void TFormUDP::rememberState()
{
    Settings &s = m_deps.settings;
    // The inner area without the frame, the counterpart of setGeometry in showEvent. Storing the
    // outer frame instead would shift the window at each start.
    const QRect g = geometry();
    if (g.width() > 0 && g.height() > 0) {
        s.setInteger(keys::activityLeft, g.left());
        s.setInteger(keys::activityTop, g.top());
        s.setInteger(keys::activityWidth, g.width());
        s.setInteger(keys::activityHeight, g.height());
    }
    if (!m_activityView->isColumnHidden(actcols::freq))
        s.setInteger(keys::udpCFreq, m_activityView->columnWidth(actcols::freq));
    if (!m_callsView->isColumnHidden(callcols::q))
        s.setInteger(keys::udpCQ, m_callsView->columnWidth(callcols::q));
    // Entries of the table without the saved mark are read by applyDefaultWidths but not written
    // back.
    for (const auto &w : bandrules::kStoredWidths)
        if (w.saved && !m_activityView->isColumnHidden(w.column))
            s.setInteger(w.key, m_activityView->columnWidth(w.column));
}

void TFormUDP::showEvent(QShowEvent *event)
{
    // The stored place is used at the first show alone, so a window that is hidden and shown again
    // stays where the operator moved it. A stored width or height of 100 or less is ignored and
    // the size set in the constructor stays.
    if (!m_shownOnce) {
        m_shownOnce = true;
        const Settings &s = m_deps.settings;
        const int w = s.integer(keys::activityWidth), h = s.integer(keys::activityHeight);
        if (w > 100 && h > 100)
            setGeometry(s.integer(keys::activityLeft), s.integer(keys::activityTop), w, h);
    }
    // Counts, captions, alert boxes, columns and clocks as stored.
    m_alerts->fromSettings();
    m_filters->setCaptions(m_deps.settings.text(keys::stationMycall), m_alerts->toAlertCaption());
    {
        // Saved first because clear also empties the edit field. Text the operator typed is put
        // back after the list is refilled; an empty field gets the engine's mode instead.
        const QString typed = m_modeBox->currentText();
        const QSignalBlocker block(m_modeBox);
        m_modeBox->clear();
        m_modeBox->addItems(m_deps.log.showModeItems());
        m_modeBox->setEditText(typed.isEmpty() ? m_deps.band.currentMode() : typed);
    }
    {
        // The Remove box stores its setting when toggled, so without the block reading the setting
        // here would write it again. The other two show the shared search flags.
        const QSignalBlocker b1(m_byBand), b2(m_byMode), b3(m_remove);
        m_byBand->setChecked(m_deps.band.boxes.byBand());
        m_byMode->setChecked(m_deps.band.boxes.byMode());
        m_remove->setChecked(m_deps.settings.flag(keys::callDelayDeleteTinmeout));
    }
    refreshContext();
    refreshCounts();
    applyHeardFonts();
    // Comes after the menu and settings are in place and before the base class handles the event,
    // so the columns are right in the first picture.
    applyColumns();
    QMainWindow::showEvent(event);
}

void TFormUDP::keepLists()
{
    // The ignore list is kept when the operator chose from it.
    if (m_alerts->ignoreBox()->currentIndex() >= 0)
        m_files.saveIgnoreList();
    // Runs in either case, whether or not the ignore list was saved above.
    m_deps.band.loadalertcalls(false);
}

void TFormUDP::hideEvent(QHideEvent *event)
{
    // Closed: the lists and widths are kept.
    if (!event->spontaneous()) {
        keepLists();
        rememberState();
    }
    QMainWindow::hideEvent(event);
}

// Watches the two clocks, the four count labels and the viewport of the activity table. The event
// is passed on in every case, so the widgets still react to it themselves.
bool TFormUDP::eventFilter(QObject *watched, QEvent *event)
{
    // The keys held go with the Reply; the view's signal does not carry them.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_activityView->viewport())
        m_doubleClickKeys = static_cast<QMouseEvent *>(event)->modifiers();
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_sinceSeen)
            m_deps.band.resetsincelastseen(false);
        else if (watched == m_sinceQso)
            m_deps.band.resetsincelastqso(false);
        else if (watched == m_callCount || watched == m_recentCalls)
            m_actions[QStringLiteral("Allcallsheard1")]->toggle();
        else if (watched == m_gridCount || watched == m_recentGrids)
            m_actions[QStringLiteral("Allgridsheard1")]->toggle();
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- public operations -------------------------------------------------------

void TFormUDP::displayline(DisplayLine linetype, const QString &linestring)
{
    m_deps.band.displayline(linetype, linestring);
}

void TFormUDP::logadifinput(const QString &displaystring, bool logit)
{
    m_deps.autoLogger.logadifinput(displaystring, logit);
}

// Blank input gives a message and opens nothing. Otherwise the address is built from the stored
// setting and the call and handed to the platform opener. LookuponHamcall follows the same steps
// with its own setting.
void TFormUDP::LookuponQRZ(const QString &callsign)
{
    if (callsign.trimmed().isEmpty()) {
        m_deps.dialogs.userdialog(QStringLiteral("Error"), QStringLiteral("No call selected"), false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    m_deps.opener.openUrl(bandrules::callLookupUrl(m_deps.settings.text(keys::internetQRZ), callsign));
}

void TFormUDP::LookuponHamcall(const QString &callsign)
{
    if (callsign.trimmed().isEmpty()) {
        m_deps.dialogs.userdialog(QStringLiteral("Error"), QStringLiteral("No call selected"), false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    m_deps.opener.openUrl(bandrules::callLookupUrl(m_deps.settings.text(keys::internetHamcall), callsign));
}

// Sets the shared flag and does not touch the check box here; that follows through
// searchFlagsChanged, as does its twin in the main window. syncbymodecheckboxes works the same way
// for the mode.
void TFormUDP::Syncbybandcheckboxes(bool cheked)
{
    m_deps.band.boxes.setByBand(cheked);
}
void TFormUDP::syncbymodecheckboxes(bool cheked)
{
    m_deps.band.boxes.setByMode(cheked);
}

// Fills the extra table with the rows near the offset as they stand now. It is a snapshot: rows
// added to the activity table later do not appear until the next call. An offset of 1500 and a
// window of 50 give the title "Calls on freq of 1500 +/- 50 Hz".
void TFormUDP::showCallsOnFrequency(int offset)
{
    const int tolerance = m_deps.band.frequencyWindow;
    m_onFreq.clear();
    for (int r : rowsearch::onFrequency(m_deps.band.activity, offset, tolerance))
        m_onFreq.appendRow(m_deps.band.activity.row(r));
    m_onFreqGroup->setTitle(QStringLiteral("Calls on freq of ") + QString::number(offset) + QStringLiteral(" +/- ")
                            + QString::number(tolerance) + QStringLiteral(" Hz"));
    // Setting the tick shows the group through the menu handler. If the tick was already set no
    // signal comes, so the group is also shown directly below.
    m_actions[QStringLiteral("ShowCallsonfrequency1")]->setChecked(true);
    m_onFreqGroup->show();
}

// Handles a click by the kind of cell: a frequency lists the calls near it, a call or grid is
// searched for and selected in its list, and the columns up to the message give a hint. It can run
// after the delay of m_notACallClick, when rows may have gone, so the row is checked against the
// table first.
void TFormUDP::activityCellClicked(int row, int column)
{
    const ActivityTableModel &a = m_deps.band.activity;
    if (row < 0 || row >= a.rows())
        return;
    selectedactivityrow = row;
    if (column == actcols::freq) {
        bool ok = false;
        const int offset = a.cell(row, actcols::freq).trimmed().toInt(&ok);
        // A frequency cell that is not a whole number falls through to the column checks below.
        if (ok) {
            showCallsOnFrequency(offset);
            return;
        }
    }
    if (column >= actcols::utc && column <= actcols::message) {
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Click on calls or grid"), false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    // Set before the call is examined, so the grid of the clicked row is remembered even when the
    // call cell holds CQ and the method returns early.
    selectedgrid = a.cell(row, actcols::grid);
    if (column == actcols::to || column == actcols::from) {
        const QString call = a.cell(row, column);
        // These texts stand for no particular station. selectedcall and selectedprefix keep their
        // earlier values then.
        if (call.isEmpty() || call == u"CQ" || call == u"----")
            return;
        selectedcall = call;
        // The first two characters, so "Q7ABC" gives "Q7". This is a fixed cut and not a lookup of
        // the real prefix.
        selectedprefix = call.left(2);
        searchCall(call);
        // A sender has been heard and is looked for in the calls heard; an addressed station is
        // looked for in the calls not heard. The list views follow the selection through
        // followSelection.
        if (column == actcols::from)
            m_deps.band.callList.select(call);
        else
            m_deps.band.notHeardList.select(call);
    } else if (column == actcols::grid) {
        const QString grid = a.cell(row, actcols::grid);
        if (grid.isEmpty() || grid == u"----")
            return;
        searchGrid(grid);
        // The search gets the whole grid and the list just the first four characters: "JO22AB" is
        // searched as it is and selected as "JO22".
        m_deps.band.gridList.select(grid.left(4));
    }
}

// Shows a sound state that was changed elsewhere. The signal is blocked so that the menu handler
// does not store the setting and refresh the engine a second time.
void TFormUDP::showSoundsOn(bool on)
{
    if (QAction *a = action(QStringLiteral("SoundsOn1"))) {
        const QSignalBlocker block(a);
        a->setChecked(on);
    }
}

// The form does not search by itself: it emits the request and leaves the work to whoever is
// connected. An empty call emits nothing. searchGrid does the same for grids.
void TFormUDP::searchCall(const QString &call)
{
    if (!call.isEmpty())
        emit callSearchRequested(call);
}

void TFormUDP::searchGrid(const QString &grid)
{
    if (!grid.isEmpty())
        emit gridSearchRequested(grid);
}

// The search comes first, since reportsearchresult reports on what it found. Blank text leaves the
// previous result in place.
void TFormUDP::searchLogFor(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    m_deps.search.Searchlog(text.trimmed(), logcols::colcall);
    m_deps.search.reportsearchresult(Tsearchrequest::searchforprefix);
}

// Marks a row and brings it into view; a negative row changes nothing. Scrolling away from the
// bottom also clears m_followNewest through the scroll bar, so new decodes do not pull the view
// off the marked row.
void TFormUDP::markActivityRow(int row, bool middle)
{
    if (row < 0)
        return;
    highlightrow = row;
    const QModelIndex at = m_deps.band.activity.index(row, actcols::from);
    // Rows that fit in the view; the inner max avoids a division by zero and the outer one gives
    // at least one row. A 340 pixel view with 17 pixel rows holds 20, so row 25 is centred on
    // request, while row 5 is just made visible.
    const int perPage = std::max(1, m_activityView->viewport()->height()
                                        / std::max(1, m_activityView->verticalHeader()->defaultSectionSize()));
    m_activityView->scrollTo(at, middle && row >= perPage ? QAbstractItemView::PositionAtCenter
                                                          : QAbstractItemView::EnsureVisible);
    repaintTables();
}

void TFormUDP::searchMessages()
{
    // A cancelled prompt leaves the current mark alone, and so does a text that is not found. When
    // several messages contain the text, the first one in the table is marked.
    if (!m_deps.dialogs.userprompt(QStringLiteral("Search log for what text?"), QString(), QString(), QColor(Qt::white),
                                   true))
        return;
    const int row = rowsearch::firstMessageContaining(m_deps.band.activity, m_deps.dialogs.userresponse());
    if (row >= 0)
        markActivityRow(row, true);
}

void TFormUDP::clearMessageSearch()
{
    highlightrow = -1;
    repaintTables();
}

// An empty call is ignored, so copying from a cell without a call does not wipe the present alert
// call. copyToAlertGrid keeps the same rule.
void TFormUDP::copyToAlertCall(const QString &call)
{
    if (!call.isEmpty())
        m_alerts->setAlertCall(call);
}

void TFormUDP::copyToAlertGrid(const QString &grid)
{
    if (!grid.isEmpty())
        m_alerts->setAlertGrid(grid);
}

void TFormUDP::copyToIgnoreList(const QString &call) { m_alerts->addIgnoreCall(call); }

// Takes the state from the box in capitals and without outer spaces, and adds it to the list
// before it is known whether the state exists. An empty hook and a false answer lead to the same
// error message.
void TFormUDP::markWas(int hwq)
{
    const QString state = m_wasBox->currentText().trimmed().toUpper();
    if (!state.isEmpty() && m_wasBox->findText(state) < 0)
        m_wasBox->addItem(state);
    if (!seams.UpdateWAS || !seams.UpdateWAS(state, hwq, false))
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error not found"), QStringLiteral("State of ") + state, false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
}

void TFormUDP::clearWindow()
{
    // The on-frequency table holds rows of its own, so it has to be emptied separately from the
    // engine's tables.
    m_deps.band.clearAll();
    m_onFreq.clear();
    selectedactivityrow = -1;
    highlightrow = -1;
}

void TFormUDP::scrollActivity(ScrollCommand command)
{
    // Each command moves the scroll bar, whose valueChanged handler then updates m_followNewest.
    // LastPage therefore resumes following new rows, and PageUp from the bottom stops it when
    // there are rows above.
    QScrollBar *bar = m_activityView->verticalScrollBar();
    switch (command) {
    case ScrollCommand::FirstPage: m_activityView->scrollToTop(); break;
    case ScrollCommand::PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case ScrollCommand::UpOne: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case ScrollCommand::DownOne: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case ScrollCommand::PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case ScrollCommand::LastPage: m_activityView->scrollToBottom(); break;
    }
}

// Runs when a band is picked from the list or confirmed with Enter. Blank text is ignored, and
// outer spaces are removed so that " 20 " matches the existing entry "20".
void TFormUDP::bandChosen(const QString &band)
{
    const QString b = band.trimmed();
    if (b.isEmpty())
        return;
    if (m_bandBox->findText(b) < 0)
        m_bandBox->addItem(b);
    m_deps.band.boxes.setBand(b);
    // The rule gets the setting, the new band and the band of the current QSO, and decides whether
    // the tables of the old band are cleared.
    if (bandrules::clearsOnNewBand(m_deps.settings.flag(keys::activityClearOnNewBand), b,
                                   m_deps.log.currentqso.get(QsoField::band)))
        clearWindow();
    // The VHF bands are searched by band.
    if (m_bandBox->findText(b) < 3)
        Syncbybandcheckboxes(true);
}

// Passes the text on as typed, blank included, so the shared mode can be emptied. A blank mode
// also clears the call search, as there is no mode left to search for.
void TFormUDP::modeTyped(const QString &mode)
{
    m_deps.band.boxes.setMode(mode);
    if (mode.trimmed().isEmpty())
        m_deps.search.clearcall();
}
