/*
 * Builds the main window around the engine objects handed in as m_deps: log and results tables,
 * search panel, side panel, option boxes and menus. The constructor creates and connects
 * everything; the first show event then queues startup(), which reads the settings, restores the
 * layout, loads the log and starts the timer. From then on engine signals and timer ticks drive
 * the display through refreshCounters(), refreshLists() and showLastPage(). Check boxes write
 * their settings when toggled, so code that merely shows a value blocks their signals first.
 * Closing runs through confirmClose() and shutdownWithoutQuestions(), with m_closing keeping the
 * questions from coming twice.
 */
#include "TForm1.h"
#include "BackupMenus.h"
#include "ColumnMenus.h"
#include "LogPageView.h"
#include "LogSearchPanel.h"
#include "MaintenanceMenus.h"
#include "ManualEntryPanel.h"
#include "QslMenus.h"
#include "SearchMenus.h"
#include "bandactivity/BandActivity.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/LogTableModel.h"
#include "core/TextHelpers.h"
#include "link/LinkCommands.h"
#include "link/LinkMenu.h"
#include "link/LinkProcessor.h"
#include "link/LinkStatus.h"
#include "link/LinkStatusPanel.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "logging/ManualEntry.h"
#include "logging/QsoLogger.h"
#include "maintenance/LogMaintenance.h"
#include "maintenance/ProgramLogPicker.h"
#include "mainwindow/MainTimer.h"
#include "mainwindow/ProgramSession.h"
#include "search/LogSearch.h"
#include "settings/Settings.h"
#include "shells/TAboutBox.h"
#include "station/StationInterface.h"
#include "support/Artwork.h"
#include "support/ClickableLabel.h"
#include "support/Clock.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"
#include "support/StoredFont.h"
#include "support/Version.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace logcols;

namespace {
// QStringLiteral accepts nothing but a string literal, so TAV_CAPTION has to expand to one. The
// text ends the window title and heads the closing question.
const QString kVersionCaption = QStringLiteral(TAV_CAPTION);
// The prefix list's width; the side panel grows by it when the list shows.
constexpr int kPrefixListWidth = 100;

QCheckBox *makeCheck(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace

// The order of construction matters. Views and models come before the page objects that wrap them,
// the search panel and ManualEntry before the entry panel that takes references to both, and the
// bind methods last, because they connect widgets made by all the steps above. Lambdas may name
// members that are created further down, since they read them when they run and not when they are
// connected.
TForm1::TForm1(const Deps &deps, QWidget *parent) : QMainWindow(parent), m_deps(deps)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(artwork::appIcon());
    resize(1180, 720);

    // FormCreate: both tables get the log layout; the DX group and other
    // panels of the entry area arrive with the manual entry work.
    m_deps.log.table().setlogcolumns();
    m_deps.searchResults.setlogcolumns();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(buildTopBar());

    m_logModel = new LogTableModel(m_deps.log.table(), this);
    m_resultsModel = new LogTableModel(m_deps.searchResults, this);
    m_logView = new QTableView(central);
    m_logView->setObjectName(QStringLiteral("StringGrid3"));
    m_logView->setModel(m_logModel);
    m_resultsView = new QTableView(central);
    m_resultsView->setObjectName(QStringLiteral("StringGrid2"));
    m_resultsView->setModel(m_resultsModel);
    for (QTableView *view : {m_logView, m_resultsView}) {
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // Both tables start read only. sycsg3editmode() later gives the log view its edit
        // triggers; the results view keeps this setting.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setAlternatingRowColors(true);
        // A starting height that applyStoredFonts() replaces with one that fits the stored font.
        // With the Fixed mode below, the rows can't be resized by hand and all follow this one
        // value.
        view->verticalHeader()->setDefaultSectionSize(20);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setVisible(false);
        view->horizontalHeader()->setHighlightSections(false);
        view->setWordWrap(false);
        applyColumnLayout(view);
    }

    m_logPage = new LogPageView(m_logView, m_logModel, m_deps.settings, this);
    m_resultsPage = new LogPageView(m_resultsView, m_resultsModel, m_deps.settings, this);
    m_columns = new ColumnMenus(m_deps.settings, {m_logView, m_resultsView}, this);
    // m_columns must exist by now, because buildOptionsMenu() fills the Columns menu from it. The
    // side panel, the search panel and the page controls don't exist yet, so no menu handler that
    // touches them may run while the menus are being built.
    buildMenus();
    m_maintenanceMenus = new MaintenanceMenus({m_deps.log, m_deps.saver, m_deps.maintenance, m_deps.settings,
                                               m_deps.timer, m_deps.program, m_deps.dialogs, m_deps.opener},
                                              *this); // "Logs", "Tools", "Internet" and the title click sort
    m_backupMenus = new BackupMenus(m_deps.backups, *this); // Tools › Backups, Tools › Restore
    new LinkMenu({m_deps.link, m_deps.linkCommands}, *this);

    m_tablesArea = new QWidget(central);
    auto *tablesLayout = new QVBoxLayout(m_tablesArea);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    m_tables = new QSplitter(Qt::Vertical, m_tablesArea);
    m_tables->setObjectName(QStringLiteral("Splitter1"));
    m_tables->addWidget(m_logView);
    m_tables->addWidget(m_resultsView);
    m_tables->setStretchFactor(0, 4);
    m_tables->setStretchFactor(1, 1);
    // Moving the splitter above the search results shows the last page.
    connect(m_tables, &QSplitter::splitterMoved, this, [this] { showLastPage(); });
    m_pageControls = m_logPage->createSelectionButtons(m_tablesArea);
    m_searchPanel = new LogSearchPanel({m_deps.log, m_deps.search}, m_tablesArea);
    m_saveChanges = new QPushButton(QStringLiteral("Save changes"), m_tablesArea);
    m_saveChanges->setObjectName(QStringLiteral("SpeedButton2"));
    m_saveChanges->setEnabled(false);
    // The counters are refreshed after the save because refreshCounters() also works out whether
    // this button stays enabled: it goes grey once the log reports no changes, unless edit mode is
    // on.
    connect(m_saveChanges, &QPushButton::clicked, this, [this] {
        m_deps.saver.saveChanges();
        refreshCounters();
    });
    auto *controls = new QHBoxLayout;
    controls->addWidget(m_pageControls);
    controls->addStretch(1);
    auto *editSwitch = new QPushButton(QStringLiteral("Edit"), m_tablesArea);
    editSwitch->setObjectName(QStringLiteral("SpeedButton3"));
    editSwitch->setToolTip(QStringLiteral("Edit enable/disable"));
    connect(editSwitch, &QPushButton::clicked, this, [this] { sycsg3editmode(!m_editMode); });
    auto *deleteRecord = new QPushButton(QStringLiteral("Delete"), m_tablesArea);
    deleteRecord->setObjectName(QStringLiteral("SpeedButtondeleterecord"));
    deleteRecord->setToolTip(QStringLiteral("Delete selected entry"));
    connect(deleteRecord, &QPushButton::clicked, this, [this] {
        m_manualEntryRules->deleterecord(m_logPage->page().selectedrow());
    });
    controls->addWidget(editSwitch, 0, Qt::AlignBottom);
    controls->addWidget(deleteRecord, 0, Qt::AlignBottom);
    controls->addWidget(m_saveChanges, 0, Qt::AlignBottom);
    tablesLayout->addWidget(m_tables, 1);
    tablesLayout->addLayout(controls);
    // The log search panel sits under the page controls, so the window fits a laptop screen.
    tablesLayout->addWidget(m_searchPanel);
    // The engine leaves what it found in its highlight record, and the log page gets a copy before
    // any page is shown, so that the rows are drawn with the new marks. The log jumps to its last
    // page when the report asks for it; the results table does so after each search.
    connect(m_searchPanel, &LogSearchPanel::searched, this, [this](const SearchReport &report) {
        const LogHighlight &h = m_deps.search.highlight;
        m_logPage->page().setHighlights({h.call, h.grid, h.band, h.mode});
        m_logPage->page().highlightoff = h.off;
        if (report.showLastPage)
            showLastPage();
        m_resultsPage->showLastPage();
    });

    m_body = new QSplitter(Qt::Horizontal, central);
    m_body->setObjectName(QStringLiteral("SplitterBody"));
    m_body->addWidget(m_tablesArea);
    m_body->addWidget(buildSidePanel());
    m_body->setStretchFactor(0, 1);
    m_body->setStretchFactor(1, 0);
    m_body->setSizes({1000, 150});
    // ManualEntry holds the rules and ManualEntryPanel the boxes. The rules come first because the
    // panel takes a reference to them. The delete button connected above reaches them through the
    // member at click time, which is why it could be connected before this line.
    m_manualEntryRules =
        new ManualEntry({m_deps.log, m_deps.logger, m_deps.maintenance, m_deps.link, m_deps.linkCommands,
                         m_deps.station, m_deps.debug, m_deps.dialogs, m_deps.clock},
                        this);
    m_entryPanel = new ManualEntryPanel({m_deps.search, m_deps.link, m_deps.settings, m_deps.superCheck, m_deps.callIndex},
                                        *m_manualEntryRules, *m_searchPanel, central);
    connect(&m_deps.station, &StationInterface::statusGridCleared, this,
            [this] { m_searchPanel->clearGrid(m_deps.settings.colour(keys::coloursGridFound)); });
    layout->addWidget(m_entryPanel);
    layout->addWidget(m_body, 1);
    layout->addWidget(buildOptionsBar());
    setCentralWidget(central);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("LoadProgress"));
    m_progress->setMaximumWidth(220);
    m_progress->setVisible(false);
    statusBar()->addPermanentWidget(m_progress);

    m_contest->clear();
    connect(&m_logPage->page(), &LogPage::pageChanged, this, &TForm1::setdebugrowindicators);
    // Both bind methods use widgets from the options bar, the side panel and the entry panel, so
    // they follow the last build step. refreshCounters() comes after them and fills the labels
    // once, before the first tick.
    bindEngine();
    bindManualEntry();
    refreshCounters();
}

void TForm1::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    // Wraps a save command so that the counters and the "Save changes" button are brought up to
    // date after it ran. `run` is copied into the handler, so the lambdas passed in below may be
    // temporaries.
    auto command = [this, file](const QString &caption, const char *name, auto run) {
        QAction *a = file->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, run] {
            run();
            refreshCounters();
        });
        return a;
    };
    command(QStringLiteral("Save log"), "Savelog1", [this] { m_deps.saver.saveLog(); });
    command(QStringLiteral("Save log as (.adi)"), "Savelogasadi1", [this] { m_deps.saver.saveLogAsAdi(); });
    command(QStringLiteral("Save log as (.csv)"), "Savelogascsv1", [this] { m_deps.saver.saveLogAsCsv(); });
    file->addSeparator();
    QAction *exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    // Exit closes the window instead of quitting the program directly, so it takes the same way
    // through closeEvent() and its questions as the window's own close button.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    buildSearchMenu();
    buildOptionsMenu();
    m_testMenu = menuBar()->addAction(QStringLiteral("Test"));
    m_testMenu->setObjectName(QStringLiteral("Test2"));
    // Stays hidden until showTestControls() finds debug mode on.
    m_testMenu->setVisible(false);
    connect(m_testMenu, &QAction::triggered, this, &TForm1::testWindowRequested);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction *contents = help->addAction(QStringLiteral("Help"));
    contents->setShortcut(QKeySequence::HelpContents);
    connect(contents, &QAction::triggered, this, [this] { emit helpRequested(HelpTopic::GettingStarted); });
    QAction *about = help->addAction(QStringLiteral("About"));
    connect(about, &QAction::triggered, this, [this] {
        if (m_companions.about)
            m_companions.about->exec();
    });
}

// Creates the labels of the top line and connects their clicks. Most stay empty here:
// applySettingsToControls() fills call and grid, onTick() the time and uptime, and
// refreshCounters() the counts. It runs before the tables are built, so nothing in it may touch
// them directly.
QWidget *TForm1::buildTopBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("PanelTop"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(14);

    auto label = [bar](const QString &name, const QString &tip) {
        auto *l = new ClickableLabel(bar);
        l->setObjectName(name);
        l->setToolTip(tip);
        return l;
    };
    m_mycall = label(QStringLiteral("Labelmycall"), QStringLiteral("Click to change"));
    QFont big = m_mycall->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    m_mycall->setFont(big);
    m_mygrid = label(QStringLiteral("Labelmygrid"), QStringLiteral("Click to change"));
    m_utc = label(QStringLiteral("LabelSBtime"), QStringLiteral("Click to toggle bold"));
    m_uptime = label(QStringLiteral("Labeluptime"), QStringLiteral("Click to reset"));
    m_logfile = label(QStringLiteral("Labellogfile"), QStringLiteral("Click to choose the log"));
    m_logfile->setTextInteractionFlags(Qt::NoTextInteraction);
    m_logfile->setMinimumWidth(120);
    // The Ignored policy keeps a long log path from dictating the width of the window: the label
    // takes the room that is left over, through its stretch of 1 in the row, and never less than
    // the 120 pixels set above.
    m_logfile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_qsoCount = new QLabel(bar);
    m_qsoCount->setObjectName(QStringLiteral("LabelSBQSO"));
    m_sessionCount = new QLabel(bar);
    m_sessionCount->setObjectName(QStringLiteral("Labelsessioncount"));
    // With this policy a right click arrives as customContextMenuRequested. Its point is relative
    // to the label, so the handler below maps it to the screen before it opens the session menu.
    m_sessionCount->setContextMenuPolicy(Qt::CustomContextMenu);
    m_sessionCount->setToolTip(QStringLiteral("Right click to reset or set"));
    m_contest = new QLabel(bar);
    m_contest->setObjectName(QStringLiteral("Label8"));

    m_sessionMenu = new QMenu(this);
    m_sessionMenu->setObjectName(QStringLiteral("PopupMenusession"));
    QAction *reset = m_sessionMenu->addAction(QStringLiteral("Reset"));
    QAction *set = m_sessionMenu->addAction(QStringLiteral("Set"));
    connect(reset, &QAction::triggered, this, [this] {
        m_deps.session.Resetsessioncount(true, m_deps.session.autoclearSession);
        refreshCounters();
    });
    connect(set, &QAction::triggered, this, &TForm1::setSessionCount);
    connect(m_sessionCount, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_sessionMenu->popup(m_sessionCount->mapToGlobal(p)); });

    row->addWidget(m_mycall);
    row->addWidget(m_mygrid);
    row->addSpacing(10);
    row->addWidget(m_utc);
    row->addWidget(m_uptime);
    row->addWidget(m_logfile, 1);
    row->addWidget(m_contest);
    row->addWidget(m_qsoCount);
    row->addWidget(m_sessionCount);

    connect(m_mycall, &ClickableLabel::clicked, this, &TForm1::changeStationCall);
    // Logging may ask for the station call as well: the label and title follow it.
    connect(&m_deps.settings, &Settings::changed, this, [this](const QString &section, const QString &key) {
        // Section and key are compared without regard to case, unlike in followSetting(), which
        // wants the exact spelling.
        if (section.compare(u"Station", Qt::CaseInsensitive) != 0 || key.compare(u"Mycall", Qt::CaseInsensitive) != 0)
            return;
        m_mycall->setText(m_deps.settings.text(keys::stationMycall));
        settitle();
    });
    connect(m_mygrid, &ClickableLabel::clicked, this, &TForm1::changeStationGrid);
    connect(m_utc, &ClickableLabel::clicked, this, &TForm1::toggleUtcBold);
    connect(m_uptime, &ClickableLabel::clicked, this, [this] {
        // The label is rewritten at once, so the click shows its effect without waiting for the
        // next tick.
        m_deps.timer.resetUptime();
        m_uptime->setText(m_deps.timer.uptimeLabel());
    });
    // The log label chooses the WSJT-X log, as the settings window's box does.
    connect(m_logfile, &ClickableLabel::clicked, this, [this] {
        ProgramLogPicker(m_deps.settings, m_deps.log, m_deps.dialogs).pick(ProgramChoice::WsjtX);
        Synclablelog();
    });
    return bar;
}

// Builds the side panel with the grid and prefix lists, the link status, the debug figures and the
// session box. The caller puts it in the m_body splitter, where Aligngridpanel() can later move it
// to the other side of the tables.
QWidget *TForm1::buildSidePanel()
{
    m_sidePanel = new QWidget(this);
    m_sidePanel->setObjectName(QStringLiteral("PanelGrids"));
    auto *col = new QVBoxLayout(m_sidePanel);
    col->setContentsMargins(2, 0, 2, 0);

    auto *gridGroup = new QGroupBox(QStringLiteral("Grids"), m_sidePanel);
    auto *gl = new QVBoxLayout(gridGroup);
    m_gridCount = new QLabel(gridGroup);
    m_gridCount->setObjectName(QStringLiteral("Labelgridcount"));
    m_grids = new QListWidget(gridGroup);
    m_grids->setObjectName(QStringLiteral("ListBoxgrids"));
    m_grids->setUniformItemSizes(true);
    gl->addWidget(m_gridCount);
    gl->addWidget(m_grids);
    // "Search grid": a grid typed here runs the grid search as a click in the list does.
    m_searchGrid = new QComboBox(gridGroup);
    m_searchGrid->setObjectName(QStringLiteral("ComboBox7"));
    m_searchGrid->setEditable(true);
    // The box must not add what was typed by itself. The search handler in bindManualEntry() adds
    // the trimmed, upper case grid instead, and skips one that is already in the list.
    m_searchGrid->setInsertPolicy(QComboBox::NoInsert);
    m_searchGrid->setToolTip(QStringLiteral("Search grid"));
    gl->addWidget(m_searchGrid);

    m_prefixGroup = new QGroupBox(QStringLiteral("Prefixes"), m_sidePanel);
    // The fixed width equals the amount by which the "Px list position " switch widens or narrows
    // the side panel, so the grid list keeps about the same width with and without the prefixes.
    // Change both through the constant.
    m_prefixGroup->setFixedWidth(kPrefixListWidth);
    m_prefixGroup->setObjectName(QStringLiteral("GroupBoxpxs"));
    auto *pl = new QVBoxLayout(m_prefixGroup);
    m_pxCount = new QLabel(m_prefixGroup);
    m_pxCount->setObjectName(QStringLiteral("Labelpxcount"));
    m_prefixes = new QListWidget(m_prefixGroup);
    m_prefixes->setObjectName(QStringLiteral("ListBoxpxs"));
    m_prefixes->setUniformItemSizes(true);
    pl->addWidget(m_pxCount);
    pl->addWidget(m_prefixes);

    m_autoclearSession = makeCheck(QStringLiteral("CheckBox4"), QStringLiteral("Autoclear session"), m_sidePanel);
    // Set before the connection below is made, so this first check mark doesn't write to the
    // session's autoclearSession.
    m_autoclearSession->setChecked(true);
    connect(m_autoclearSession, &QCheckBox::toggled, this, [this](bool on) { m_deps.session.autoclearSession = on; });

    m_linkPanel = new LinkStatusPanel(m_deps.linkStatus, m_deps.linkCommands, m_sidePanel);

    // The page figures of debug mode.
    m_testPanel = new QFrame(m_sidePanel);
    m_testPanel->setObjectName(QStringLiteral("Panel1"));
    m_testPanel->setFrameShape(QFrame::StyledPanel);
    auto *tl = new QVBoxLayout(m_testPanel);
    tl->setContentsMargins(4, 2, 4, 2);
    tl->setSpacing(1);
    // The order of these labels has to match the order of `texts` in setdebugrowindicators(),
    // which fills them by index. A label added here needs a text there too, or the loop would read
    // past the end of that array.
    for (const char *name : {"Label3", "Label4", "Label5", "Label9", "Label10", "Label11"}) {
        auto *l = new QLabel(m_testPanel);
        l->setObjectName(QString::fromLatin1(name));
        tl->addWidget(l);
        m_rowIndicators << l;
    }
    m_testPanel->setVisible(false);

    // With "Px list position " the prefix list stands right of the grid list.
    auto *lists = new QHBoxLayout;
    lists->setSpacing(2);
    lists->addWidget(gridGroup, 1);
    lists->addWidget(m_prefixGroup);
    col->addLayout(lists, 1);
    col->addWidget(m_linkPanel);
    col->addWidget(m_testPanel);
    col->addWidget(m_autoclearSession);
    m_sidePanel->setMinimumWidth(110);
    return m_sidePanel;
}

// Builds the row of option boxes. Each box in the bind list below saves its flag whenever its
// state changes. The TAV Contest box is not in that list: it has no settings key here, and its
// state is taken from m_deps.link.contestAutoCheck.
QWidget *TForm1::buildOptionsBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 2, 0);
    m_manualEntry = makeCheck(QStringLiteral("CheckBox1"), QStringLiteral("Manual log entry"), bar);
    m_sounds = makeCheck(QStringLiteral("CheckBox2"), QStringLiteral("Sounds"), bar);
    m_byPrefix = makeCheck(QStringLiteral("CheckBox5"), QStringLiteral("Prefix"), bar);
    m_byBand = makeCheck(QStringLiteral("CheckBoxbyband"), QStringLiteral("Band"), bar);
    m_byMode = makeCheck(QStringLiteral("CheckBoxbymode"), QStringLiteral("Mode"), bar);
    m_byProgram = makeCheck(QStringLiteral("CheckBox7"), QStringLiteral("WSJT-X"), bar);
    m_lastToFirst = makeCheck(QStringLiteral("CheckBox9"), QStringLiteral("Search last to first"), bar);
    auto *source = new QGroupBox(QStringLiteral("Auto log check (source)"), bar);
    auto *sl = new QHBoxLayout(source);
    sl->setContentsMargins(6, 0, 6, 0);
    m_checkCluster = makeCheck(QStringLiteral("CheckBox3"), QStringLiteral("TAV Cluster"), source);
    m_checkLink = makeCheck(QStringLiteral("CheckBox6"), QStringLiteral("TAV Link"), source);
    m_checkContest = makeCheck(QStringLiteral("CheckBox8"), QStringLiteral("TAV Contest"), source);
    sl->addWidget(m_checkCluster);
    sl->addWidget(m_checkLink);
    sl->addWidget(m_checkContest);

    // A braced list needs one common type for the loop to deduce, hence the casts from QCheckBox
    // and QGroupBox to QWidget.
    for (QWidget *w : {static_cast<QWidget *>(m_manualEntry), static_cast<QWidget *>(m_sounds),
                       static_cast<QWidget *>(m_byPrefix), static_cast<QWidget *>(m_byBand),
                       static_cast<QWidget *>(m_byMode), static_cast<QWidget *>(m_byProgram),
                       static_cast<QWidget *>(m_lastToFirst), static_cast<QWidget *>(source)})
        row->addWidget(w);
    row->addStretch();

    // toggled also fires when code calls setChecked(), so a box set by the program writes its
    // setting as well. Code that merely mirrors a value has to hold a QSignalBlocker on the box,
    // as applySettingsToControls() does.
    auto bind = [this](QCheckBox *box, FlagKey key) {
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) { m_deps.settings.setFlag(key, on); });
    };
    bind(m_manualEntry, keys::logPageManualEntry);
    bind(m_sounds, keys::soundsActive);
    bind(m_checkCluster, keys::logbookAutoCheckCluster);
    bind(m_byPrefix, keys::searchByPx);
    bind(m_checkLink, keys::logbookAutoCheckLink);
    bind(m_byBand, keys::searchByBand);
    bind(m_byMode, keys::searchByMode);
    bind(m_byProgram, keys::searchByProgram);
    bind(m_lastToFirst, keys::logPageSearchDirection);
    // The auto log check boxes also tell the siblings.
    connect(m_checkCluster, &QCheckBox::clicked, &m_deps.linkCommands, &LinkCommands::setClusterAutoCheck);
    // clicked is sent for the user's clicks and not for setChecked(), so a change that came in
    // from the link and is shown here isn't sent back out. A click sends toggled before clicked,
    // so the setting is already stored when LinkCommands is called.
    connect(m_checkLink, &QCheckBox::clicked, &m_deps.linkCommands, &LinkCommands::setLinkAutoCheck);
    connect(m_checkContest, &QCheckBox::clicked, &m_deps.linkCommands, &LinkCommands::setContestAutoCheck);
    return bar;
}

void TForm1::bindActivityBoxes()
{
    // "Show Band" and "Show Mode" mirror the band activity window's boxes,
    // "Band" and "Mode" the shared search flags; set without their own
    // actions, the engine already holds the values.
    ActivityBoxes &boxes = m_deps.band.boxes;
    QComboBox *band = m_searchPanel->bandBox();
    QComboBox *mode = m_searchPanel->modeBox();
    // The box itself is the context object, so the connection ends with it. The blocker keeps the
    // new text from looking like a choice made in the box.
    connect(&boxes, &ActivityBoxes::bandChanged, band, [band](const QString &b) {
        const QSignalBlocker block(band);
        band->setEditText(b);
    });
    connect(&boxes, &ActivityBoxes::modeChanged, mode, [mode](const QString &m) {
        const QSignalBlocker block(mode);
        mode->setEditText(m);
    });
    // Both boxes are blocked because their toggled handlers would write the search flags to the
    // settings. The other direction uses clicked below, so a value shown here doesn't come back to
    // ActivityBoxes as a new choice.
    connect(&boxes, &ActivityBoxes::searchFlagsChanged, this, [this](bool b, bool m) {
        const QSignalBlocker b1(m_byBand), b2(m_byMode);
        m_byBand->setChecked(b);
        m_byMode->setChecked(m);
    });
    connect(m_byBand, &QCheckBox::clicked, &boxes, &ActivityBoxes::setByBand);
    connect(m_byMode, &QCheckBox::clicked, &boxes, &ActivityBoxes::setByMode);
    // The automatic call and grid checks of the band activity rules.
    connect(&m_deps.band, &BandActivity::callSearchRequested, this, &TForm1::searchCallInLog);
    connect(&m_deps.band, &BandActivity::gridSearchRequested, this, &TForm1::searchGridInLog);
}

// Shows the state and nothing more: with the box blocked, the flag in the settings is not written.
// Whoever calls this has to see to the stored value.
void TForm1::showSoundsOn(bool on)
{
    const QSignalBlocker block(m_sounds);
    m_sounds->setChecked(on);
}

// setdebugrowindicators() looks at the debug flag in the settings and not at `on`, so the flag has
// to be stored before this is called for the figures to be filled.
void TForm1::showTestControls(bool on)
{
    m_testPanel->setVisible(on);
    m_testMenu->setVisible(on);
    setdebugrowindicators();
}

// Enables the button at once, but not for good: the next refreshCounters() decides again from edit
// mode and the log's change mark. It stays on when one of the two holds by then.
void TForm1::enableSaveChanges() { m_saveChanges->setEnabled(true); }

void TForm1::searchCallInLog(const QString &call)
{
    m_searchPanel->setCallText(call);
    m_searchPanel->runCallCheck();
}

// The grid goes into the search box first because runGridSearch() takes no argument; the box then
// also shows what was searched for. searchCallInLog() does the same with the call.
void TForm1::searchGridInLog(const QString &grid)
{
    m_searchPanel->gridBox()->setEditText(grid);
    m_searchPanel->runGridSearch();
}

// Connects the engine's signals to the window. Most handlers only repaint or pass the request to
// the search panel; the load and save signals also steer the timer, the wait cursor and edit mode.
void TForm1::bindEngine()
{
    bindActivityBoxes();
    // The program box is captioned with the program whose log is chosen.
    connect(&m_deps.program, &ProgramChoice::programChosen, this,
            [this](ProgramChoice::Program, const QString &stationkind) {
                m_byProgram->setText(stationkind);
                Synclablelog();
            });
    connect(&m_deps.timer, &MainTimer::ticked, this, &TForm1::onTick);
    connect(&m_deps.timer, &MainTimer::failed, this, [this](const QString &caption, const QString &message) {
        m_deps.dialogs.userdialog(caption, message, false, m_deps.settings.colour(keys::coloursErrorPrompt));
    });
    connect(&m_deps.log, &LogBook::countsChanged, this, &TForm1::refreshCounters);
    connect(&m_deps.logger, &QsoLogger::editModeOff, this, [this] { sycsg3editmode(false); });
    connect(&m_deps.link, &LinkProcessor::callSearchRequested, this, [this](const QString &call) {
        m_searchPanel->setCallText(call);
        m_searchPanel->runCallCheck();
    });
    connect(&m_deps.link, &LinkProcessor::searchBoxesChanged, this,
            [this] { m_searchPanel->showBoxes(m_deps.link.search); });
    connect(&m_deps.link, &LinkProcessor::logReloaded, this, [this] {
        // The lists are refilled outright because refreshCounters() does so only when the number
        // of entries differs. A reloaded log can hold other grids or prefixes and still have the
        // same count.
        refreshLists();
        refreshCounters();
        Synclablelog();
        showLastPage();
    });
    connect(&m_deps.link, &LinkProcessor::autoCheckChanged, this, [this] {
        const QSignalBlocker b1(m_checkCluster), b2(m_checkLink); // without their click actions
        m_checkCluster->setChecked(m_deps.settings.flag(keys::logbookAutoCheckCluster));
        m_checkLink->setChecked(m_deps.settings.flag(keys::logbookAutoCheckLink));
    });
    connect(&m_deps.logger, &QsoLogger::callSearchRequested, m_searchPanel, &LogSearchPanel::runCallCheck);
    connect(&m_deps.logger, &QsoLogger::lastPageRequested, this, &TForm1::showLastPage);
    connect(&m_deps.saver, &LogSaver::editModeOff, this, [this] { sycsg3editmode(false); });
    connect(&m_deps.saver, &LogSaver::busyChanged, this, [](bool busy) {
        // Qt keeps override cursors on a stack, so each busy signal with true needs a later one
        // with false. A missing partner would leave the wait cursor standing until
        // onLoadFinished() clears the stack.
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    connect(&m_deps.log, &LogBook::loadStarted, this, [this](const QString &path) {
        // Ticks refresh the counters and lists, so the timer stands still while the log is being
        // filled. onLoadFinished() starts it again after a successful load.
        m_deps.timer.stop();
        m_qsoCount->clear();
        m_sessionCount->clear();
        m_logfile->setText(QStringLiteral("  Log: ") + path);
        m_progress->setValue(0);
        m_progress->setVisible(true);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    connect(&m_deps.log, &LogBook::loadProgress, m_progress, &QProgressBar::setValue);
    connect(&m_deps.log, &LogBook::loadFinished, this,
            [this](LogBook::LoadOutcome outcome, const QString &call, const QString &grid) {
                // The outcome travels as an int and is cast back to LogBook::LoadOutcome in
                // onLoadFinished().
                onLoadFinished(int(outcome), call, grid);
            });
}

// Sets which columns show and how wide they are, measured with the view's current font. It
// therefore has to run after the font was set, as in applySettingsToControls(), and before
// ColumnMenus applies its own settings on top.
void TForm1::applyColumnLayout(QTableView *view)
{
    // The layout's widths were made for a smaller font: columns whose texts have
    // a fixed form get at least the room that form needs here.
    const QFontMetrics fm(view->font());
    // Pixel width of a sample text plus 12 pixels of margin. If "FT8 " measures 30 pixels, the
    // mode column needs 42: a layout width of 35 is raised to 42, while one of 60 stays 60.
    auto room = [&fm](const char *sample) { return fm.horizontalAdvance(QString::fromLatin1(sample)) + 12; };
    const QHash<int, int> needed = {{coldate, room("0000/00/00")}, {coltime, room("000000")}, {colcall, room("VK5/Q7ABC/P")},
                                    {colband, room("70c")},       {colrx, room("+00 ")},      {coltx, room("+00 ")},
                                    {colmode, room("FT8 ")},      {colpower, room("100 ")},   {colfreq, room("144.174000")},
                                    {colqslrx, room("R")},        {colqsltx, room("S")}};
    for (int c = 0; c < kColumnCount; ++c) {
        const int w = defaultWidth(c);
        // A negative layout width hides the column. Zero leaves it visible with the width it has,
        // since the width is set below for positive values alone. Columns without a sample get 0
        // from `needed`, so the layout width counts for them.
        view->setColumnHidden(c, w < 0);
        if (w > 0)
            view->setColumnWidth(c, std::max(w, needed.value(c, 0)));
    }
    // Hidden whatever width the layout gives it, so this has to come after the loop.
    view->setColumnHidden(coldb, true);
    view->horizontalHeader()->setStretchLastSection(false);
}

// Start-up hangs on the first show event. m_shown keeps it from running again, because Qt sends
// further show events when a window is hidden and brought back.
void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // FormShow: the about box stands as a splash while start-up runs.
    m_mycall->setText(QStringLiteral("CALLSIGN"));
    // A zero timer lets this event finish and control go back to the event loop before the work
    // starts. startup() runs straight through inside the handler, so the about box is hidden again
    // only when all of it is done.
    QTimer::singleShot(0, this, [this] {
        if (m_companions.about)
            m_companions.about->show();
        startup();
        if (m_deps.settings.flag(keys::filesAutoOpen2ndLog) && m_companions.secondLog)
            m_companions.secondLog->show();
        if (m_companions.about)
            m_companions.about->hide();
    });
}

// Runs once, from the first show event. The settings are read first, since all later steps use
// them. Controls come before the window layout, because which lists are visible decides the least
// width of the side panel. The log is loaded after that, and the timer starts near the end.
void TForm1::startup()
{
    m_deps.searchResults.cleargrid();
    m_deps.session.Loadsetings1();
    applySettingsToControls();
    applyWindowLayout();
    settitle();

    // Loading sets off loadStarted and loadFinished, so their handlers must be connected by now;
    // bindEngine() did that in the constructor. A first start brings up the help and the welcome
    // instead of going straight on.
    if (m_deps.session.loadAtStartup() == ProgramSession::StartupLoad::FirstStart) {
        emit helpRequested(HelpTopic::FirstSteps);
        emit welcomeRequested(); // after the help, so that it comes up in front
    }

    Synclablelog();
    uptimedisplay();
    m_deps.link.announceAllive(); // the sibling programs learn that the log is up
    m_deps.settings.setSwlHeardIn();
    // The grid search box of the side panel keeps the band colour.
    QPalette searchGrid = m_searchGrid->palette();
    searchGrid.setColor(QPalette::Base, m_deps.settings.colour(keys::coloursBandFound));
    searchGrid.setColor(QPalette::Text, Qt::black);
    m_searchGrid->setPalette(searchGrid);
    // The line edit inside an editable combo box paints its own background, so it needs the
    // palette as well as the box.
    m_searchGrid->lineEdit()->setPalette(searchGrid);
    showTestControls(m_deps.settings.flag(keys::stationDebug));

    QString failed;
    if (!m_deps.session.createMissingFolders(&failed))
        m_deps.dialogs.userdialog(QStringLiteral("Errorstring"), QStringLiteral("Creating QSL directories"), false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
    m_deps.timer.start();
    refreshCounters();
    emit startupFinished();
}

// Copies the settings into the widgets, at start-up and again from Loadsetings1(). Signals are
// blocked while boxes and actions are set, so nothing is written back and no click action runs.
// What those handlers would have done to the display is therefore done by hand below.
void TForm1::applySettingsToControls()
{
    Settings &s = m_deps.settings;
    m_mycall->setText(s.text(keys::stationMycall));
    m_mygrid->setText(QStringLiteral(" in ") + s.text(keys::stationMygrid));
    QFont f = m_utc->font();
    f.setBold(s.flag(keys::logPageUTCBold));
    m_utc->setFont(f);

    struct Pair
    {
        QCheckBox *box;
        FlagKey key;
    };
    const Pair pairs[] = {
        {m_manualEntry, keys::logPageManualEntry},
        {m_sounds, keys::soundsActive},
        {m_checkCluster, keys::logbookAutoCheckCluster},
        {m_byPrefix, keys::searchByPx},
        {m_checkLink, keys::logbookAutoCheckLink},
        {m_byBand, keys::searchByBand},
        {m_byMode, keys::searchByMode},
        {m_byProgram, keys::searchByProgram},
        {m_lastToFirst, keys::logPageSearchDirection},
    };
    for (const Pair &p : pairs) {
        const QSignalBlocker block(p.box); // set without running the click handlers
        p.box->setChecked(s.flag(p.key));
    }

    // The toggled signal that normally shows or hides the entry panel was blocked above, so its
    // visibility is set directly.
    m_entryPanel->setVisible(s.flag(keys::logPageManualEntry));
    const bool showSide = s.flag(keys::gridShow);
    m_sidePanel->setVisible(showSide);
    {
        // The action's handler would store the panel's width and resize the window by it, which is
        // right for a user's choice but not for restoring a state.
        const QSignalBlocker block(m_gridListAction);
        m_gridListAction->setChecked(showSide);
    }
    m_prefixGroup->setVisible(s.flag(keys::pXsShow));
    m_resultsView->setVisible(s.flag(keys::logPageShowSearchResults));
    m_searchPanel->setVisible(s.flag(keys::logPageShowLogSearchPanel));
    {
        const QSignalBlocker block(m_searchPanelAction);
        m_searchPanelAction->setChecked(s.flag(keys::logPageShowLogSearchPanel));
    }
    {
        const QSignalBlocker block(m_checkContest);
        m_checkContest->setChecked(m_deps.link.contestAutoCheck);
    }
    applyStoredFonts();
    // The fonts set just before are what the columns are measured with. The column settings of the
    // user follow last, because applyColumnLayout() puts every column back to the layout's own
    // visibility and width.
    applyColumnLayout(m_logView);
    applyColumnLayout(m_resultsView);
    m_columns->applySettings();
    Aligngridpanel();
    SyncColours();
}

void TForm1::applyStoredFonts()
{
    const Settings &s = m_deps.settings;
    // The log table's font goes to the search results too; rows fit it.
    const QFont logFont = storedFont(s.text(keys::logPageFontName), s.integer(keys::logPageFontHeight),
                                     s.integer(keys::logPageFontStyle));
    const QColor logText = colours::toQColor(s.integer(keys::logPageFontColor));
    // The stored height counts as long as the text fits: at least the font's height plus 4 pixels,
    // and never under 12. With a stored 18 and a font 17 high the rows become 21; with a stored 24
    // they stay 24.
    const int rowHeight = std::max({s.integer(keys::logPageRowHeight), QFontMetrics(logFont).height() + 4, 12});
    for (QTableView *view : {m_logView, m_resultsView}) {
        view->setFont(logFont);
        QPalette pal = view->palette();
        pal.setColor(QPalette::Text, logText);
        view->setPalette(pal);
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    // The grid list's font is the prefix list's too.
    const QFont gridFont = storedFont(s.text(keys::gridFontName), s.integer(keys::gridFontHeight));
    const QColor gridText = colours::toQColor(s.integer(keys::gridFontColor));
    for (QListWidget *list : {m_grids, m_prefixes}) {
        list->setFont(gridFont);
        QPalette pal = list->palette();
        pal.setColor(QPalette::Text, gridText);
        list->setPalette(pal);
    }
}

// The one place that switches edit mode, reached from the Edit button, the logger, the saver, the
// manual entry rules and the search menus. The model decides whether cells may be edited and the
// view which actions open an editor, so both have to change together.
void TForm1::sycsg3editmode(bool em)
{
    m_editMode = em;
    m_logModel->setEditable(em);
    m_logView->setEditTriggers(em ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        | QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    m_deps.debug.setlabelcaption(QStringLiteral("EditMode"), em ? QStringLiteral("Edit") : QStringLiteral("Read only"));
    if (!em)
        m_logView->clearFocus();
    // Leaving edit mode keeps the button enabled while the log still has unsaved changes, so they
    // can be saved afterwards.
    m_saveChanges->setEnabled(em || m_deps.log.logchanged());
}

void TForm1::onLoadFinished(int outcome, const QString &lastCall, const QString &lastGrid)
{
    if (LogBook::LoadOutcome(outcome) == LogBook::LoadOutcome::Loaded) {
        // A loaded log presets the entry panel and the search boxes from its last QSO.
        m_manualEntryRules->resetmanualentry();
        m_searchPanel->showLastRecord(lastCall, lastGrid, m_deps.settings.colour(keys::coloursCallFound),
                                      m_deps.settings.colour(keys::coloursGridFound));
    }
    m_progress->setVisible(false);
    // Clears the whole stack of override cursors and not just the one set by loadStarted, so no
    // wait cursor is left from a step that had no matching end.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    const auto result = LogBook::LoadOutcome(outcome);
    // Only a loaded log restarts the timer from here. During start-up, startup() starts it itself
    // whatever the outcome was.
    if (result == LogBook::LoadOutcome::Loaded)
        m_deps.timer.start();
    refreshLists();
    refreshCounters();
    Synclablelog();
    if (result == LogBook::LoadOutcome::Loaded || result == LogBook::LoadOutcome::FileMissing)
        showLastPage();
}

void TForm1::showLastPage()
{
    m_logPage->showLastPage();
}

void TForm1::Aligngridpanel()
{
    // insertWidget() moves a widget that is already in the splitter. With the panel on the left it
    // has index 0 and the tables 1; on the right it is the other way round. The stretch factors go
    // by index, so they are set again after each move: 1 for the tables, which take the extra
    // room, and 0 for the panel.
    const bool left = m_deps.settings.flag(keys::logPageGridsLeft);
    m_body->insertWidget(left ? 0 : 1, m_sidePanel);
    m_body->setStretchFactor(left ? 1 : 0, 1);
    m_body->setStretchFactor(left ? 0 : 1, 0);
}

// Reads the settings again and shows them. Unlike startup() it leaves the window's place and size
// alone and doesn't reload the log.
void TForm1::Loadsetings1()
{
    m_deps.session.Loadsetings1();
    applySettingsToControls();
    settitle();
    Synclablelog();
}

// Updates just the part of the window that shows the changed setting. The order of the branches
// matters: font keys of "Log page" and "Grid" are caught before the general branches for those
// sections. Unknown sections and keys are passed over.
void TForm1::followSetting(const QString &section, const QString &key)
{
    const Settings &s = m_deps.settings;
    if (section == u"Colours") {
        SyncColours();
    } else if (key.startsWith(u"Font") && (section == u"Log page" || section == u"Grid")) {
        applyStoredFonts();
    } else if (section == u"Station") {
        if (key == u"Mycall") {
            m_mycall->setText(s.text(keys::stationMycall));
            settitle();
        } else if (key == u"Mygrid") {
            m_mygrid->setText(QStringLiteral(" in ") + s.text(keys::stationMygrid));
        } else if (key == u"Debug") {
            showTestControls(s.flag(keys::stationDebug));
        }
    } else if (section == u"Grid" && key == u"Show") {
        // Without the blocker the action's handler would run too, write the flag again and change
        // the width of the window.
        const QSignalBlocker block(m_gridListAction);
        m_gridListAction->setChecked(s.flag(keys::gridShow));
        m_sidePanel->setVisible(s.flag(keys::gridShow));
    } else if (section == u"Log page") {
        if (key == u"Grids Left")
            Aligngridpanel();
        else if (key == u"Uptime")
            uptimedisplay();
    }
}

void TForm1::SyncColours()
{
    Settings &s = m_deps.settings;
    const QColor lists = colours::toQColor(s.integer(keys::coloursGridList));
    for (QListWidget *list : {m_grids, m_prefixes}) {
        QPalette pal = list->palette();
        pal.setColor(QPalette::Base, lists);
        pal.setColor(QPalette::Text, Qt::black);
        list->setPalette(pal);
    }
    m_logPage->SyncColours();
    m_resultsPage->SyncColours();
}

void TForm1::buildOptionsMenu()
{
    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    QMenu *columns = options->addMenu(QStringLiteral("Columns"));
    m_columns->fill(columns);

    QMenu *display = options->addMenu(QStringLiteral("Display"));
    // Makes a checkable entry whose handler runs on every change of state, whether by the user or
    // by setChecked(). Code that only wants to show the state has to block the action first.
    auto toggle = [this, display](const QString &caption, auto apply) {
        QAction *a = display->addAction(caption);
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, apply);
        return a;
    };
    m_gridListAction = toggle(QStringLiteral("Grid list"), [this](bool on) {
        m_deps.settings.setFlag(keys::gridShow, on);
        // The window widens or narrows by the side panel, the log keeps its room.
        if (!on)
            m_deps.settings.setInteger(keys::logPageGridListWidth, m_sidePanel->width());
        // When hiding, this is the width stored just above; when showing, the one kept from the
        // last time. A 1180 wide window with a 150 wide panel shrinks to 1030, and goes back to
        // 1180 when the panel returns.
        const int side = m_deps.settings.integer(keys::logPageGridListWidth);
        m_sidePanel->setVisible(on);
        resize(width() + (on ? side : -side), height());
        if (on) {
            // Lays the window out now, so that the splitter already has its new width when
            // setSidePanelWidth() shares it out.
            layout()->activate();
            setSidePanelWidth(side);
        }
    });
    m_gridListAction->setObjectName(QStringLiteral("Gridlist1"));
    toggle(QStringLiteral("Grid list left"), [this](bool on) {
        m_deps.settings.setFlag(keys::logPageGridsLeft, on);
        Aligngridpanel();
    });
    toggle(QStringLiteral("Px list position "), [this](bool on) {
        m_deps.settings.setFlag(keys::pXsShow, on);
        m_prefixGroup->setVisible(on);
        setSidePanelWidth(m_sidePanel->width() + (on ? kPrefixListWidth : -kPrefixListWidth));
    })->setObjectName(QStringLiteral("Pxlistposition1"));
    QAction *log = toggle(QStringLiteral("Log "), [this](bool on) { m_logView->setVisible(on); });
    QAction *controls = toggle(QStringLiteral("Log controls"), [this](bool on) { m_pageControls->setVisible(on); });
    m_searchPanelAction = toggle(QStringLiteral("Log search panel"), [this](bool on) {
        m_deps.settings.setFlag(keys::logPageShowLogSearchPanel, on);
        m_searchPanel->setVisible(on);
    });
    m_searchPanelAction->setObjectName(QStringLiteral("Logsearchpanel1"));
    QAction *linkStatus = toggle(QStringLiteral("ZuzUrur status"), [this](bool on) { m_linkPanel->setVisible(on); });
    {
        // m_linkPanel is created later, in buildSidePanel(), so the handler must not run for this
        // first check mark.
        const QSignalBlocker block(linkStatus);
        linkStatus->setChecked(true);
    }
    QAction *manual = display->addAction(QStringLiteral("Manual log entry"));
    manual->setObjectName(QStringLiteral("Manuallogentry1"));
    manual->setCheckable(true);
    // The entry only flips the check box in the options bar. The box's toggled signal then stores
    // the flag and shows or hides the panel, so both ways lead to the same result.
    connect(manual, &QAction::triggered, this,
            [this] { m_manualEntry->setChecked(!m_deps.settings.flag(keys::logPageManualEntry)); });
    toggle(QStringLiteral("Search results"), [this](bool on) {
        m_deps.settings.setFlag(keys::logPageShowSearchResults, on);
        m_resultsView->setVisible(on);
    });
    // The state itself has no meaning here: switching on and switching off both restart the count.
    toggle(QStringLiteral("Show since last call/grid  heard count"), [this](bool) {
        m_deps.timer.restartSinceLastHeard();
    })->setObjectName(QStringLiteral("Showsincelastheard1"));
    // The page controls don't exist yet, so these two are also checked without running their
    // handlers. The blockers last to the end of the method.
    const QSignalBlocker b1(log), b2(controls);
    log->setChecked(true);
    controls->setChecked(true);
    // Check marks are brought up to date each time the menu opens, because settings and visibility
    // also change elsewhere. Entries are mostly recognised by caption, trailing space included, so
    // a caption changed above has to be changed here too. Blocking each action keeps its handler
    // from acting on the update.
    connect(display, &QMenu::aboutToShow, this, [this, display] {
        for (QAction *a : display->actions()) {
            const QSignalBlocker block(a);
            if (a->text() == u"Grid list left")
                a->setChecked(m_deps.settings.flag(keys::logPageGridsLeft));
            else if (a->text() == u"Px list position ")
                a->setChecked(m_deps.settings.flag(keys::pXsShow));
            else if (a->text() == u"Search results")
                a->setChecked(m_resultsView->isVisible());
            else if (a->text() == u"Manual log entry")
                a->setChecked(m_deps.settings.flag(keys::logPageManualEntry));
            else if (a->text() == u"Grid list")
                a->setChecked(m_sidePanel->isVisible());
            else if (a == m_searchPanelAction)
                a->setChecked(m_deps.settings.flag(keys::logPageShowLogSearchPanel));
        }
    });
}

void TForm1::settitle()
{
    setWindowTitle(m_deps.settings.text(keys::stationMycall) + QStringLiteral("'s ") + kVersionCaption);
}

void TForm1::Synclablelog()
{
    // "Additional entries" is left standing, although this runs on every tick. The text set when a
    // load starts does replace it, and from then on the label follows the log's path again.
    if (m_logfile->text() != u"Additional entries")
        m_logfile->setText(QStringLiteral("  Log: ") + m_deps.log.currentlogfile());
}

void TForm1::uptimedisplay()
{
    m_uptime->setVisible(m_deps.settings.flag(keys::logPageUptime));
}

// Brings all counts, the contest text and the "Save changes" button in line with the engine. It
// runs on every tick and after most actions, so it has to stay cheap and may be called at any time
// after construction.
void TForm1::refreshCounters()
{
    m_qsoCount->setText(m_deps.log.qsoCountText());
    m_sessionCount->setText(m_deps.timer.sessionLabel());
    m_gridCount->setText(m_deps.log.gridCountText());
    m_pxCount->setText(m_deps.log.prefixCountText());
    m_contest->setText(m_deps.timer.contestLabel());
    if (m_saveChanges)
        m_saveChanges->setEnabled(m_editMode || m_deps.log.logchanged());
    // Refilling clears the lists, so it is done only when a count differs and not on every tick. A
    // change that leaves both counts the same isn't noticed here; the handlers for a loaded or
    // reloaded log call refreshLists() themselves.
    if (m_grids->count() != m_deps.log.gridlist().size() || m_prefixes->count() != m_deps.log.pxcount())
        refreshLists();
}

void TForm1::refreshLists()
{
    m_grids->clear();
    m_grids->addItems(m_deps.log.gridlist().sorted());
    m_prefixes->clear();
    m_prefixes->addItems(m_deps.log.prefixlist().sorted());
    // Clearing the list dropped its selection, so the prefix the log remembers is selected again
    // if it is still there. setCurrentItem() doesn't send itemClicked, so this starts no search.
    const QString last = m_deps.log.selectedPrefix();
    const auto found = m_prefixes->findItems(last, Qt::MatchExactly);
    if (!found.isEmpty())
        m_prefixes->setCurrentItem(found.first());
}

void TForm1::onTick()
{
    m_utc->setText(m_deps.timer.utcLabel());
    m_uptime->setText(m_deps.timer.uptimeLabel());
    m_deps.debug.setlabelcaption(QStringLiteral("LabelSCH"), m_deps.timer.resetDelayLabel());
    Synclablelog();
    refreshCounters();
}

// Asks for the call and leaves everything as it is when the question returns false. The label is
// filled from the settings and not from the dialog, so it shows what was stored.
// changeStationGrid() works alike.
void TForm1::changeStationCall()
{
    if (!m_deps.session.askStationText(QStringLiteral("Enter callsign"), keys::stationMycall, 20,
                                       palette().color(QPalette::Window)))
        return;
    m_mycall->setText(m_deps.settings.text(keys::stationMycall));
    settitle();
}

void TForm1::changeStationGrid()
{
    if (!m_deps.session.askStationText(QStringLiteral("Enter grid"), keys::stationMygrid, 10,
                                       palette().color(QPalette::Window)))
        return;
    m_mygrid->setText(QStringLiteral(" in ") + m_deps.settings.text(keys::stationMygrid));
}

void TForm1::toggleUtcBold()
{
    QFont f = m_utc->font();
    f.setBold(!f.bold());
    m_utc->setFont(f);
    m_deps.settings.setFlag(keys::logPageUTCBold, f.bold());
}

void TForm1::setSessionCount()
{
    if (!m_deps.dialogs.userdialog(QStringLiteral("Enter session count"), QString(), true,
                                   palette().color(QPalette::Window)))
        return;
    bool ok = false;
    // The answer is trimmed and must be a whole number: " 12 " gives 12, while "12a" or an empty
    // answer clears `ok`. The message then appears and the count stays as it was.
    const int n = m_deps.dialogs.userresponse().trimmed().toInt(&ok);
    if (!ok) {
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error"),
                                  QStringLiteral("The session count must be a whole number"), false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    m_deps.log.setSessioncount(n);
    refreshCounters();
}

// Asks in turn about the changes in the log, then those of the companions if a callback is set,
// then for a final yes. The first refusal ends it and the window stays open.
bool TForm1::confirmClose()
{
    if (!m_deps.log.mayDropChanges())
        return false;
    if (m_companions.mayDropOtherChanges && !m_companions.mayDropOtherChanges())
        return false;
    return m_deps.dialogs.userdialog(kVersionCaption, QStringLiteral("Are you sure ?"), false,
                                     palette().color(QPalette::Window));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Once the shutdown has begun, a further close event is accepted without asking again.
    if (m_closing) {
        event->accept();
        return;
    }
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    shutdownWithoutQuestions();
    event->accept();
}

void TForm1::rememberColumnWidths()
{
    m_columns->remembercolumnwidths();
}

// Ends the program without asking. The flag is set before the signal goes out, so a handler that
// closes the window or calls this again finds the shutdown under way. exit() only tells the event
// loop to stop; it returns here, and closeEvent() can still accept its event.
void TForm1::shutdownWithoutQuestions()
{
    if (m_closing)
        return;
    m_closing = true;
    emit shutdownRequested();
    QCoreApplication::exit(0);
}

void TForm1::bindManualEntry()
{
    // The manual entry panel follows CheckBox1 and the display menu.
    connect(m_manualEntry, &QCheckBox::toggled, m_entryPanel, &QWidget::setVisible);
    ManualEntry &rules = *m_manualEntryRules;
    connect(&rules, &ManualEntry::editModeRequested, this, &TForm1::sycsg3editmode);
    connect(&rules, &ManualEntry::rowsChanged, this, [this] {
        refreshCounters();
        LogPage &page = m_logPage->page();
        // After a deletion the selected row may lie beyond the end. With row 10 of 10 selected and
        // one entry deleted, the selection goes to row 9. In an emptied log it becomes 0, which
        // setdebugrowindicators() treats as no entry.
        if (page.selectedrow() > m_deps.log.logcount())
            page.setSelectedRow(m_deps.log.logcount());
    });
    connect(&rules, &ManualEntry::searchBoxesReset, this, [this](const QString &band, const QString &mode) {
        m_searchPanel->bandBox()->setEditText(band);
        m_searchPanel->modeBox()->setEditText(mode);
        m_searchPanel->iotaBox()->setEditText(QString());
    });
    connect(&rules, &ManualEntry::findFirstRequested, this, [this] {
        // Rows with entries count from 1, so a result that is not above 0 means the call wasn't
        // found and the page stays where it is.
        const int row = m_deps.search.findfirst(m_searchPanel->callText());
        if (row > 0)
            m_logPage->page().showRow(row);
    });
    connect(m_logModel, &LogTableModel::cellEdited, this, [this] {
        m_deps.log.setLogchanged(true);
        m_saveChanges->setEnabled(true);
    });

    // Made here and not in buildMenus(), because it needs the entry panel, the search panel and
    // the grid list. The lambda at the end gives it the current edit mode on each call instead of
    // a copy from now. The QSL menus below add to its menus, so they have to come after it.
    m_searchMenus =
        new SearchMenus({m_deps.log, m_deps.search, m_deps.searchResults, m_deps.settings, m_deps.timer, m_deps.opener,
                         m_deps.dialogs, m_deps.clock, rules, m_entryPanel, m_searchPanel, m_logView, m_resultsView,
                         m_logPage, m_resultsPage, m_grids, [this] { return m_editMode; }},
                        this);
    connect(m_searchMenus, &SearchMenus::editModeRequested, this, &TForm1::sycsg3editmode);
    m_maintenanceMenus->fillQslMarkMenus(m_searchMenus->resultsMenu());
    m_qslMenus = new QslMenus({m_deps.log, m_deps.settings, m_deps.maintenance, m_logPage}, m_searchMenus->logMenu(),
                              menuBar()->findChild<QMenu *>(QStringLiteral("Tools1")), this);
    // The combined search reports through the engine alone; its texts show here too.
    connect(&m_deps.search, &LogSearch::reported, m_searchPanel, [this](const SearchReport &report) {
        if (report.kind == Tsearchrequest::searchforcombination)
            m_searchPanel->showReport(report);
    });
    connect(m_searchPanel, &LogSearchPanel::resultsClearRequested, &m_deps.search, &LogSearch::Clear_Stringgrid2);
    connect(&m_deps.search, &LogSearch::callsHeardCountRestart, &m_deps.timer, &MainTimer::restartSinceLastHeard);
    connect(&m_deps.timer, &MainTimer::clearCallAndGridLists, this, [this] {
        m_searchPanel->clearCallList();
        m_searchPanel->clearGridList();
    });
    // Shared by Enter in the box and a choice from its list. The text is trimmed and put in upper
    // case, so " jn58 " searches and shows "JN58". An empty text still runs the search but isn't
    // added to the list. The text is set again at the end so the box shows the cleaned form.
    auto searchTypedGrid = [this] {
        const QString grid = m_searchGrid->currentText().trimmed().toUpper();
        m_searchPanel->gridBox()->setEditText(grid);
        m_searchPanel->runGridSearch();
        if (!grid.isEmpty() && m_searchGrid->findText(grid) < 0)
            m_searchGrid->addItem(grid);
        m_searchGrid->setEditText(grid);
    };
    connect(m_searchGrid->lineEdit(), &QLineEdit::returnPressed, this, searchTypedGrid);
    connect(m_searchGrid, &QComboBox::activated, this, searchTypedGrid);
    // A click on a grid list item runs the grid search.
    connect(m_grids, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_searchPanel->gridBox()->setEditText(item->text());
        m_searchPanel->runGridSearch();
    });
    connect(m_prefixes, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_searchPanel->setCallText(item->text());
        m_searchPanel->runCallCheckForced(true);
    });
    // Calls from the station program are checked only while the band
    // activity window checks calls and grids.
    connect(m_byProgram, &QCheckBox::clicked, this, [this](bool on) {
        if (!on || m_deps.band.autocheckCall || m_deps.band.autocheckGrid)
            return;
        // By the time clicked arrives, toggled has already stored the flag as on. Taking the check
        // mark away without a blocker sends toggled again, which puts the stored flag back to off.
        m_byProgram->setChecked(false);
        m_deps.dialogs.userdialog(QStringLiteral("Band activity"), QStringLiteral("Set call and grid checks"), false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
    });
}

void TForm1::buildSearchMenu()
{
    QMenu *search = menuBar()->addMenu(QStringLiteral("Search"));
    search->setObjectName(QStringLiteral("Search1"));
    auto item = [this, search](const QString &caption, const char *name, auto run) {
        QAction *a = search->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, run);
    };
    // Each runs the search of its box, as Enter in the box does.
    item(QStringLiteral("Call"), "Searchmenucall1", [this] { m_searchPanel->runCallCheck(); });
    item(QStringLiteral("Band"), "Searchmenuband1", [this] { m_searchPanel->runBandSearch(); });
    item(QStringLiteral("Mode"), "Searchmenumode1", [this] { m_searchPanel->runModeSearch(); });
    item(QStringLiteral("Comments"), "Searchmenucomments1", [this] { m_searchPanel->runCommentSearch(); });
    item(QStringLiteral("Date"), "Searchmenudate1", [this] { searchByDate(); });
    item(QStringLiteral("Grid"), "Searchmenugrid1", [this] { m_searchPanel->runGridSearch(); });
}

void TForm1::searchByDate()
{
    // Today's UTC date is offered as the answer; when the prompt returns false nothing is
    // searched. columnsearch() hands its report back, so it has to be passed to the panel here.
    if (!m_deps.dialogs.userprompt(QStringLiteral("Enter date"), utcdate(m_deps.clock, u'/'), QString(),
                                   palette().color(QPalette::Window), true))
        return;
    m_searchPanel->showReport(m_deps.search.columnsearch(Tsearchrequest::searchfordate, m_deps.dialogs.userresponse()));
}

void TForm1::findshowsubmode(const QString &submode)
{
    // The search may return no report, in which case the panel keeps what it shows.
    if (const auto report = m_deps.search.findshowsubmode(submode))
        m_searchPanel->showReport(*report);
}

// Restores the size, place and split that rememberWindowLayout() stored. The window gets its size
// before the splitters, because they divide the room they have at that moment.
void TForm1::applyWindowLayout()
{
    const Settings &s = m_deps.settings;
    // Missing or tiny stored values are raised to 400 by 300, so the window can't come up too
    // small to use.
    const QSize size(std::max(s.integer(keys::logPageWidth), 400), std::max(s.integer(keys::logPageHeight), 300));
    const QPoint at(s.integer(keys::logPageLeft), s.integer(keys::logPageTop));
    // A place on a screen that is no longer there keeps the window where it is.
    bool onScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableGeometry().intersects(QRect(at, size));
    // It is enough that a part of the window would lie on some screen. With one screen 1920 wide,
    // a stored left edge of 2500 touches nothing, so the move is skipped while the size is still
    // applied.
    if (onScreen)
        move(at);
    resize(size);
    // Lay the window out now, so the splitters share out the new size.
    layout()->activate();
    // Never narrower than its lists need (both of them with "Px list position ").
    setSidePanelWidth(std::max(s.integer(keys::logPageGridListWidth), m_sidePanel->minimumSizeHint().width()));
    const int results = s.integer(keys::logPageSearchDisplayHeight);
    const QList<int> heights = m_tables->sizes();
    const int total = heights.value(0) + heights.value(1);
    // The results get their stored height and the log the rest: 600 in all with 150 stored gives
    // 450 and 150. The log is asked for at least 40, so the two can add up to more than the total;
    // the splitter then fits them to the room it has. Without a stored height the split stays as
    // it is.
    if (results > 0 && total > 0)
        m_tables->setSizes({std::max(total - results, 40), results});
}

// Gives the side panel this width and the tables the rest, whichever side the panel is on. With
// 1150 in all, a width of 200 leaves 950; the tables are asked for at least 100. A width of 0 or
// less, as when none was stored, changes nothing.
void TForm1::setSidePanelWidth(int width)
{
    if (width <= 0)
        return;
    QList<int> widths = m_body->sizes();
    const int side = m_body->indexOf(m_sidePanel);
    if (side < 0 || widths.size() != 2)
        return;
    const int total = widths[0] + widths[1];
    widths[side] = width;
    widths[1 - side] = std::max(total - width, 100);
    m_body->setSizes(widths);
}

// Stores what applyWindowLayout() reads. pos() and move() both count the window frame, while width
// and height leave it out as resize() does, so the values fit together. isVisibleTo() asks whether
// the part would show if the window did, so the sizes are stored even while the window itself is
// hidden.
void TForm1::rememberWindowLayout()
{
    Settings &s = m_deps.settings;
    s.setInteger(keys::logPageLeft, pos().x());
    s.setInteger(keys::logPageTop, pos().y());
    s.setInteger(keys::logPageWidth, width());
    s.setInteger(keys::logPageHeight, height());
    // Hidden parts keep the size they had when last shown.
    if (m_sidePanel->isVisibleTo(this))
        s.setInteger(keys::logPageGridListWidth, m_sidePanel->width());
    if (m_resultsView->isVisibleTo(this))
        s.setInteger(keys::logPageSearchDisplayHeight, m_resultsView->height());
}

void TForm1::setdebugrowindicators()
{
    if (!m_deps.settings.flag(keys::stationDebug))
        return;
    const LogPage &page = m_logPage->page();
    const LogTable &table = m_deps.log.table();
    const int selected = page.selectedrow();
    // Row 0 is not an entry and the selection can lie past the table for a moment, so the call is
    // read only for a row inside it and is empty otherwise.
    const QString call = selected > 0 && selected < table.rowCount() ? table.cell(selected, colcall) : QString();
    // Same order as the labels made in buildSidePanel(). The last visible row counts the top row
    // itself: 20 rows from row 31 end at 31 + 20 - 1 = 50.
    const QString texts[] = {
        QStringLiteral("Rowcount: %1").arg(table.rowCount()),
        QStringLiteral("Visiblerowcount: %1").arg(page.visiblerows()),
        QStringLiteral("Top row: %1").arg(page.toprow()),
        QStringLiteral("Last visiblerow: %1").arg(page.visiblerows() + page.toprow() - 1),
        QStringLiteral("Selected row: %1").arg(selected),
        QStringLiteral("Selected call: ") + call,
    };
    for (int i = 0; i < m_rowIndicators.size(); ++i)
        m_rowIndicators[i]->setText(texts[i]);
    // The test window shows the same page figures.
    DebugSink &debug = m_deps.debug;
    // These names belong to the debug sink and not to the labels of the side panel: "Label3" gets
    // the selected row here, while the panel's own "Label3" shows the row count.
    debug.setlabelcaption(QStringLiteral("LabelVSRW"), QString::number(page.visiblerows()));
    debug.setlabelcaption(QStringLiteral("LabelTop"), QString::number(page.toprow()));
    debug.setlabelcaption(QStringLiteral("Label1"), call);
    debug.setlabelcaption(QStringLiteral("Label3"), QString::number(selected));
    // Place of the selected row within the page, counted from 1: row 35 on a page that starts at
    // 31 is the fifth.
    debug.setlabelcaption(QStringLiteral("Label4"), QString::number(selected - page.toprow() + 1));
}
