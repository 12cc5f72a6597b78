/*
 * Shows a second log beside the main one, with its own table, results table, search boxes and list
 * of log files. SecondLog holds the rows and does the loading, sorting and searching; this window
 * passes requests to it and shows the outcome. A search started by Enter, a list choice, a clicked
 * cell or another window ends in showReport, which sets the texts, the box colour and the
 * highlights. Settings are applied and the log is loaded at the first show, not in the
 * constructor, and the window's place is written back only after that.
 */
#include "TFormsecondlog.h"
#include "core/LogColumns.h"
#include "core/LogTableModel.h"
#include "logbook/LogBook.h"
#include "maintenance/LogSorter.h"
#include "mainwindow/LogPageView.h"
#include "mainwindow/TForm1.h"
#include "secondlog/SecondLog.h"
#include "settings/Settings.h"
#include "support/ClickableLabel.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"
#include "support/Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

using namespace logcols;

namespace {
constexpr int kShownColumnWidth = 60;
}

TFormsecondlog::TFormsecondlog(Deps deps, QWidget *parent) : QMainWindow(parent), m(deps)
{
    setObjectName(QStringLiteral("Formsecondlog"));
    setWindowTitle(QStringLiteral("Second log - ") + QStringLiteral(TAV_CAPTION));

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);

    m_logsPanel = new QWidget(central);
    m_logsPanel->setObjectName(QStringLiteral("Panellogs"));
    auto *logsLayout = new QVBoxLayout(m_logsPanel);
    logsLayout->setContentsMargins(0, 0, 0, 0);
    logsLayout->addWidget(new QLabel(QStringLiteral("Logs"), m_logsPanel));
    m_logs = new QListWidget(m_logsPanel);
    m_logs->setObjectName(QStringLiteral("ListBoxlogs"));
    logsLayout->addWidget(m_logs, 1);
    m_combine = new QCheckBox(QStringLiteral("Combine"), m_logsPanel);
    m_combine->setObjectName(QStringLiteral("CheckBoxcombine"));
    logsLayout->addWidget(m_combine);
    m_rc = new QLabel(m_logsPanel);
    m_rc->setObjectName(QStringLiteral("LabelRC"));
    logsLayout->addWidget(m_rc);
    m_logsPanel->setMaximumWidth(160);
    // The panel stays hidden until "Log list" in the Display menu is ticked.
    m_logsPanel->hide();
    layout->addWidget(m_logsPanel);

    auto *right = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    m_fileLabel = new ClickableLabel(QStringLiteral("Log book"), central);
    m_fileLabel->setObjectName(QStringLiteral("Labellogbook"));
    m_qsos = new QLabel(central);
    m_qsos->setObjectName(QStringLiteral("Labelqsos"));
    top->addWidget(m_fileLabel, 1);
    top->addWidget(m_qsos);
    right->addLayout(top);

    m_logModel = new LogTableModel(m.second.table(), this);
    m_resultsModel = new LogTableModel(m.second.results(), this);
    m_logView = new QTableView(central);
    m_logView->setObjectName(QStringLiteral("StringGrid3"));
    m_logView->setModel(m_logModel);
    m_resultsView = new QTableView(central);
    m_resultsView->setObjectName(QStringLiteral("StringGrid2"));
    m_resultsView->setModel(m_resultsModel);
    for (QTableView *view : {m_logView, m_resultsView}) {
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Clicking a cell starts a search here, so the tables do not open an editor in it.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->setDefaultSectionSize(20);
        // With fixed heights and word wrap off each row stays 20 pixels high, whatever text its
        // cells hold.
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setVisible(false);
        view->horizontalHeader()->setHighlightSections(false);
        view->setWordWrap(false);
        // The layout has to be applied before buildMenus, which reads the hidden columns to set
        // its ticks.
        TForm1::applyColumnLayout(view);
    }
    m_logPage = new LogPageView(m_logView, m_logModel, m.settings, this);
    m_resultsPage = new LogPageView(m_resultsView, m_resultsModel, m.settings, this);

    auto *tables = new QSplitter(Qt::Vertical, central);
    tables->setObjectName(QStringLiteral("Splitter1"));
    tables->addWidget(m_logView);
    tables->addWidget(m_resultsView);
    // When the window grows, the log gets four parts of the new height and the results one.
    tables->setStretchFactor(0, 4);
    tables->setStretchFactor(1, 1);
    right->addWidget(tables, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_logPage->createSelectionButtons(central));
    // buildSearchPanel also attaches the pop-up menus of both tables, so the two views must exist
    // by now.
    bottom->addWidget(buildSearchPanel(), 1);
    right->addLayout(bottom);
    layout->addLayout(right, 1);
    setCentralWidget(central);
    buildMenus();

    connect(m_fileLabel, &ClickableLabel::clicked, this, &TFormsecondlog::chooseLog);
    connect(m_logs, &QListWidget::itemDoubleClicked, this, &TFormsecondlog::loadListEntry);
    connect(m_logView, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The view's index is translated into a row of the log table first, since cellSelected
        // reads the cell from that table and not from the view.
        cellSelected(LogTableModel::tableRow(index), index.column());
    });
    connect(m_resultsView, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // A click on a call in the results only sets the call to highlight; unlike a click in the
        // log it starts no search.
        if (index.column() == colcall)
            m.second.search().highlight.call = m_resultsModel->table().cell(LogTableModel::tableRow(index), colcall);
    });
    connect(m_logView->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // sortby reports whether it sorted; without a sort the page stays where the operator left
        // it.
        if (m.second.sortby(column))
            m_logPage->showLastPage();
    });
    // Labels and page follow whenever SecondLog reports a load, whoever asked for it.
    connect(&m.second, &SecondLog::loaded, this, [this] {
        refreshLabels();
        m_logPage->showLastPage();
    });
    refreshLabels();
    resize(1000, 600);
}

QWidget *TFormsecondlog::buildSearchPanel()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Builds one editable search box under its caption, with its own pop-up menu. The searches are
    // connected by the caller, because the call box runs a different one from the column boxes.
    auto box = [&](const char *name, const QString &caption, int column) {
        auto *b = new QComboBox(panel);
        b->setObjectName(QLatin1String(name));
        b->setEditable(true);
        // Enter must not add the raw text to the list; remember adds it after the search, tidied
        // and without repeats.
        b->setInsertPolicy(QComboBox::NoInsert);
        b->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addWidget(new QLabel(caption, panel), 0, column);
        grid->addWidget(b, 1, column);
        auto *clear = new QAction(QStringLiteral("Clear"), b);
        connect(clear, &QAction::triggered, b, [b] { b->setEditText(QString()); });
        auto *clearList = new QAction(QStringLiteral("Clear list"), b);
        connect(clearList, &QAction::triggered, b, [b] {
            // Clearing the list of an editable box empties its text as well, so the text is saved
            // and put back.
            const QString text = b->currentText();
            b->clear();
            b->setEditText(text);
        });
        auto *findFirst = new QAction(QStringLiteral("Find first "), b);
        connect(findFirst, &QAction::triggered, this, [this, b] {
            // Row 0 means that nothing was found, and the page then stays where it is.
            if (const int row = m.second.findfirst(b->currentText().trimmed()))
                update_stringgrid1display(row);
        });
        b->addActions({clear, clearList, findFirst});
        // The caption names what "Find first" looks for.
        connect(b, &QComboBox::editTextChanged, findFirst,
                [findFirst](const QString &text) { findFirst->setText(QStringLiteral("Find first ") + text); });
        return b;
    };
    m_call = box("ComboBoxcall", QStringLiteral("Search for call"), 0);
    m_call->setToolTip(QStringLiteral("Searches log for prefix"));
    m_band = box("ComboBoxband", QStringLiteral("Band"), 1);
    m_mode = box("ComboBoxmode", QStringLiteral("Mode"), 2);
    m_grid = box("ComboBoxgrid", QStringLiteral("Grid"), 3);
    m_comments = box("ComboBoxcomments", QStringLiteral("Comments"), 4);
    m_iota = box("ComboBoxiota", QStringLiteral("IOTA"), 5);
    // Enter covers typed text and activated covers an entry picked from the list; both lead to the
    // same search.
    connect(m_call->lineEdit(), &QLineEdit::returnPressed, this, &TFormsecondlog::runCallSearch);
    connect(m_call, &QComboBox::activated, this, &TFormsecondlog::runCallSearch);
    const std::pair<QComboBox *, Tsearchrequest> columns[] = {{m_band, Tsearchrequest::Searchforband},
                                                              {m_mode, Tsearchrequest::searchformode},
                                                              {m_grid, Tsearchrequest::searchforgrid},
                                                              {m_comments, Tsearchrequest::searchforcomments},
                                                              {m_iota, Tsearchrequest::searchforiota}};
    // The lambdas take copies of the box and the kind, because the array they come from is gone
    // once the panel is built.
    for (const auto &[b, kind] : columns) {
        connect(b->lineEdit(), &QLineEdit::returnPressed, this, [this, b = b, kind = kind] { runColumnSearch(kind, b); });
        connect(b, &QComboBox::activated, this, [this, b = b, kind = kind] { runColumnSearch(kind, b); });
    }

    auto *clear = new QPushButton(QStringLiteral("Clear"), panel);
    clear->setObjectName(QStringLiteral("Buttonclear"));
    clear->setToolTip(QStringLiteral("Log entry"));
    connect(clear, &QPushButton::clicked, this, [this] { m.second.clearResults(); });
    grid->addWidget(clear, 1, 6);
    m_autoSearch = new QCheckBox(QStringLiteral("Auto search"), panel);
    m_autoSearch->setObjectName(QStringLiteral("CheckBoxautosearch"));
    // Each change is stored at once, so firstShow has to silence this signal while it sets the
    // stored value.
    connect(m_autoSearch, &QCheckBox::toggled, this,
            [this](bool on) { m.settings.setFlag(keys::secondLogAutoSearch, on); });
    m_lastToFirst = new QCheckBox(QStringLiteral("Search last to first"), panel);
    m_lastToFirst->setObjectName(QStringLiteral("CheckBoxlasttofirst"));
    // Ticked before the connection below is made, so this first value is not passed on;
    // lastToFirst is written when the box is toggled.
    m_lastToFirst->setChecked(true);
    connect(m_lastToFirst, &QCheckBox::toggled, this, [this](bool on) { m.second.lastToFirst = on; });
    grid->addWidget(m_autoSearch, 0, 7);
    grid->addWidget(m_lastToFirst, 1, 7);
    m_heading = new QLabel(panel);
    m_heading->setObjectName(QStringLiteral("Labelsearchresult"));
    m_result = new QLabel(panel);
    m_result->setObjectName(QStringLiteral("Labelresult"));
    grid->addWidget(m_heading, 2, 0, 1, 4);
    grid->addWidget(m_result, 2, 4, 1, 4);

    // With this policy Qt builds the pop-up menu from the actions added to the view, in the order
    // they were added.
    m_resultsView->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *clearResults = new QAction(QStringLiteral("Clear"), m_resultsView);
    connect(clearResults, &QAction::triggered, this, [this] { m.second.clearResults(); });
    auto *firstRow = new QAction(QStringLiteral("First row"), m_resultsView);
    connect(firstRow, &QAction::triggered, this, [this] { m_resultsPage->page().first(); });
    auto *lastRow = new QAction(QStringLiteral("Last row"), m_resultsView);
    connect(lastRow, &QAction::triggered, this, [this] { m_resultsPage->page().last(); });
    m_resultsView->addActions({clearResults, firstRow, lastRow});

    m_logView->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *firstPage = new QAction(QStringLiteral("First page"), m_logView);
    connect(firstPage, &QAction::triggered, this, [this] { m_logPage->page().first(); });
    auto *downPage = new QAction(QStringLiteral("Down one page"), m_logView);
    connect(downPage, &QAction::triggered, this, [this] { m_logPage->page().pageDown(); });
    m_logView->addActions({firstPage, downPage});
    return panel;
}

void TFormsecondlog::buildMenus()
{
    QMenu *logs = menuBar()->addMenu(QStringLiteral("Logs"));
    logs->addAction(QStringLiteral("Load"), this, &TFormsecondlog::chooseLog);
    logs->addAction(QStringLiteral("Combine from list"), this, &TFormsecondlog::combine);
    logs->addAction(QStringLiteral("Save log as"), this, &TFormsecondlog::saveAs);

    QMenu *columns = menuBar()->addMenu(QStringLiteral("Columns"));
    const std::pair<const char *, int> toggles[] = {{"Frequency", colfreq}, {"Submode", colsubmode},
                                                    {"My call", colmycall},  {"My grid", colmygrid},
                                                    {"Sat name", colsatname}, {"QTH", colqth}};
    for (const auto &[caption, column] : toggles) {
        QAction *a = columns->addAction(QLatin1String(caption));
        a->setCheckable(true);
        // The tick starts from what the view really shows, so the column layout remains the one
        // source for it.
        a->setChecked(!m_logView->isColumnHidden(column));
        // Both tables change together, so their columns stay alike. A column shown again gets the
        // standard 60 pixels, not the width it had before it was hidden.
        connect(a, &QAction::toggled, this, [this, column = column](bool shown) {
            for (QTableView *view : {m_logView, m_resultsView}) {
                view->setColumnHidden(column, !shown);
                if (shown)
                    view->setColumnWidth(column, kShownColumnWidth);
            }
        });
    }

    QMenu *display = menuBar()->addMenu(QStringLiteral("Display"));
    QAction *list = display->addAction(QStringLiteral("Log list"));
    list->setCheckable(true);
    connect(list, &QAction::toggled, m_logsPanel, &QWidget::setVisible);

    // Settings, statistics and charts belong to other windows; this one only sends a signal, and
    // whoever is connected opens them.
    menuBar()->addAction(QStringLiteral("Settings"), this, [this] { emit settingsRequested(0); });

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Tools"));
    m_sortMenu = tools->addMenu(QStringLiteral("Sort by"));
    const std::pair<const char *, int> sorts[] = {{"Band", colband}, {"Call", colcall}, {"Date", coldate},
                                                  {"Grid", colgrid}, {"Mode", colmode}, {"IOTA", coliota},
                                                  {"Satellite", colsatname}};
    for (const auto &[caption, column] : sorts) {
        QAction *a = m_sortMenu->addAction(QLatin1String(caption));
        a->setCheckable(true);
        // The column number travels with the action, so the marking below can compare it without
        // looking at the caption.
        a->setData(column);
        // triggered and not toggled: setting the marks when the menu opens must not start a sort.
        connect(a, &QAction::triggered, this, [this, column = column] {
            if (m.second.sortby(column))
                m_logPage->showLastPage();
        });
    }
    // The column of the last sort is marked (Date until the first one).
    connect(m_sortMenu, &QMenu::aboutToShow, this, [this] {
        const int last = m.second.lastSortColumn() < 0 ? coldate : m.second.lastSortColumn();
        // All marks are set anew at each opening, which also undoes the tick Qt puts on a clicked
        // entry. After a sort by call only "Call" is marked; after one by band or IOTA no entry
        // is.
        for (QAction *a : m_sortMenu->actions())
            a->setChecked(a->data().toInt() == last && last != colband && last != coliota);
    });
    tools->addAction(QStringLiteral("Stats"), this, [this] { emit statisticsRequested(); });
    tools->addAction(QStringLiteral("Edit log (Notepad)"), this, [this] {
        // The file is handed over as a local URL, and this code names no editor itself, whatever
        // the caption says.
        m.opener.openUrl(QUrl::fromLocalFile(m.second.fileName()));
    });
    tools->addAction(QStringLiteral("Plot chart"), this, [this] { emit chartRequested(); });
    menuBar()->addAction(QStringLiteral("Exit"), this, &QWidget::close);
}

void TFormsecondlog::refreshLabels()
{
    // Until SecondLog has a label to give, the caption "Log book" from the constructor stays.
    if (!m.second.fileLabel().isEmpty())
        m_fileLabel->setText(m.second.fileLabel());
    m_qsos->setText(m.second.qsoCountText());
    m_rc->setText(m.second.rowCountText());
}

void TFormsecondlog::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again each time the window is reopened; loading then would replace the log
    // and the boxes the operator was working with.
    if (!m_shown) {
        m_shown = true;
        firstShow();
    }
}

// Stores the window's place and size for the next firstShow. The pairs fit together: pos() and
// move() count the window frame, while width(), height() and resize() leave it out.
void TFormsecondlog::rememberGeometry()
{
    // Before the first show the window still has the constructor's size, and storing that would
    // overwrite the operator's own values.
    if (!m_shown)
        return;
    m.settings.setInteger(keys::secondLogLeft, pos().x());
    m.settings.setInteger(keys::secondLogTop, pos().y());
    m.settings.setInteger(keys::secondLogWidth, width());
    m.settings.setInteger(keys::secondLogHeight, height());
}

void TFormsecondlog::firstShow()
{
    // searchFromStats does nothing until this is set, so statistics cannot search a window that
    // was never shown.
    m.second.opened = true;
    move(m.settings.integer(keys::secondLogLeft), m.settings.integer(keys::secondLogTop));
    resize(m.settings.integer(keys::secondLogWidth), m.settings.integer(keys::secondLogHeight));
    m_resultsView->setVisible(m.settings.flag(keys::logPageShowSearchResults));
    if (m.second.loadLoglist()) {
        m_logs->clear();
        m_logs->addItems(m.second.loglist);
    }
    if (m_combine->isChecked()) {
        combine();
    } else {
        m.second.setFileName(m.second.settingsFile());
        // A file that is missing at the first show is passed over without a message; the name
        // stays set and the table is left as it is.
        if (QFileInfo::exists(m.second.fileName()))
            LoadArray();
    }
    {
        // Without the blocker, showing the stored value would send toggled and write the same
        // setting straight back.
        const QSignalBlocker quiet(m_autoSearch);
        m_autoSearch->setChecked(m.settings.flag(keys::secondLogAutoSearch));
    }
    // The boxes start with the main log's current QSO. Setting the text starts no search, but it
    // does renew the "Find first" caption of each box.
    const QsoRecord &qso = m.mainLog.currentqso;
    m_call->setEditText(qso.get(QsoField::call));
    m_band->setEditText(qso.get(QsoField::band));
    m_mode->setEditText(qso.get(QsoField::mode));
    m_grid->setEditText(qso.get(QsoField::gridsquare));
}

// Loads the file named by the last setFileName, so the callers set the name first. Labels and page
// come after the load because both depend on the new rows.
void TFormsecondlog::LoadArray()
{
    m.second.LoadArray();
    refreshLabels();
    m_logPage->showLastPage();
}

void TFormsecondlog::chooseLog()
{
    const QString chosen =
        m.dialogs.openFileName(QStringLiteral("Select Second log file ?"), m.second.fileName(),
                               QStringLiteral("ADIF files (*.adi *.adif);;All files (*)"));
    // The checks run from left to right, so the question about unsaved changes is asked only when
    // a different file was really chosen. Refusing it leaves the old name and log in place.
    if (chosen.isEmpty() || chosen == m.second.fileName() || !m.second.mayDropChanges())
        return;
    m.second.setFileName(chosen);
    LoadArray();
}

void TFormsecondlog::combine()
{
    // A failed combine clears the tick when there is no list of logs to combine; with a list
    // present the tick stays as it was.
    if (!m.second.combine())
        m_combine->setChecked(m.second.loglist.isEmpty() ? false : m_combine->isChecked());
    refreshLabels();
}

void TFormsecondlog::loadListEntry()
{
    // An empty list is reported, whereas a list without a selected entry is passed over silently
    // below.
    if (m.second.loglist.isEmpty()) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("List of logs is blank"), false,
                             m.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    QListWidgetItem *item = m_logs->currentItem();
    if (!item)
        return;
    // Entries are taken relative to the program directory, so "old.adi" is looked for there; an
    // entry with an absolute path is used unchanged.
    const QString path = QDir(m.settings.programdirectory()).filePath(item->text());
    if (!QFileInfo::exists(path)) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Log does not exist"), false,
                             m.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    // Asked last, so the operator is not questioned about unsaved changes for a file that cannot
    // be loaded anyway.
    if (!m.second.mayDropChanges())
        return;
    m.second.setFileName(path);
    LoadArray();
}

void TFormsecondlog::saveAs()
{
    const QString chosen = m.dialogs.saveFileName(QStringLiteral("Save log as ?"), m.second.fileName(),
                                                  QStringLiteral("ADIF files (*.adi)"));
    if (!chosen.isEmpty())
        m.second.saveAs(chosen, m.mainLog.rr73filter);
}

// Adds a searched text to the box's list once and leaves it as the box's text. With 20m and 40m
// listed, 40m adds nothing and 15m goes to the end. The comparison minds upper and lower case,
// which is why calls arrive here in capitals.
void TFormsecondlog::remember(QComboBox *box, const QString &text)
{
    if (!text.isEmpty() && box->findText(text) < 0)
        box->addItem(text);
    box->setEditText(text);
}

void TFormsecondlog::paintBox(QComboBox *box, const QColor &colour)
{
    // A missing box or an invalid colour means there is nothing to paint; findshowsubmode relies
    // on this.
    if (!box || !colour.isValid())
        return;
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    // The text is set to black along with the background, so a dark theme's light text does not
    // vanish on the search colour.
    pal.setColor(QPalette::Text, Qt::black);
    box->setPalette(pal);
    box->lineEdit()->setPalette(pal);
}

// Gives both tables the same highlights, taken from the boxes as they read now. The order is call,
// grid, band, mode, which differs from the order of the boxes on screen.
void TFormsecondlog::syncHighlights()
{
    m_logPage->page().setHighlights({m_call->currentText().trimmed(), m_grid->currentText().trimmed(),
                                     m_band->currentText().trimmed(), m_mode->currentText().trimmed()});
    m_logPage->page().highlightoff = false;
    m_resultsPage->page().setHighlights(m_logPage->page().highlights());
    // The highlights change no table data, so the views have to be told to repaint.
    m_logView->viewport()->update();
    m_resultsView->viewport()->update();
}

// The common end of the searches. It reads the boxes for the highlights, so the callers put the
// searched text into its box first.
void TFormsecondlog::showReport(const SearchReport &report, QComboBox *box, const QColor &colour)
{
    m_result->setText(report.countText);
    m_heading->setText(report.heading + report.countText);
    paintBox(box, colour);
    syncHighlights();
    if (report.showLastPage)
        m_logPage->showLastPage();
}

// The call is searched in capitals and the stored prefix setting is passed along, together with
// the band and mode boxes as they stand. An empty box leaves the previous results alone.
void TFormsecondlog::runCallSearch()
{
    const QString call = m_call->currentText().trimmed().toUpper();
    if (call.isEmpty())
        return;
    const SearchReport r = m.second.callsearch(call, m.settings.flag(keys::searchByPx),
                                               LogSearch::Boxes{m_band->currentText(), m_mode->currentText()});
    remember(m_call, call);
    showReport(r, m_call, r.boxColour);
}

void TFormsecondlog::runColumnSearch(Tsearchrequest kind, QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    const SearchReport r = m.second.columnsearch(kind, text);
    // An empty text still goes to columnsearch, for the colour the box should take. It is not
    // added to the list, and the result texts and highlights stay as they were.
    if (text.isEmpty()) {
        paintBox(box, r.boxColour);
        return;
    }
    remember(box, text);
    showReport(r, box, r.boxColour);
}

// The call search asked for from outside. SecondLog may decline by returning no report, and then
// box, labels and highlights stay untouched. The box takes SecondLog's status colour here, not the
// one in the report as in runCallSearch.
void TFormsecondlog::searchforcall(const QString &his_Call, bool flag_searchprefix)
{
    const auto r = m.second.searchforcall(his_Call, flag_searchprefix);
    if (!r)
        return;
    remember(m_call, his_Call.trimmed().toUpper());
    showReport(*r, m_call, m.second.statusColour());
}

void TFormsecondlog::searchFromStats(Tsearchrequest kind, const QString &text)
{
    if (!m.second.opened)
        return;
    // Statistics can ask for band, mode or grid; other kinds find no box and are dropped.
    QComboBox *box = kind == Tsearchrequest::Searchforband   ? m_band
                     : kind == Tsearchrequest::searchformode ? m_mode
                     : kind == Tsearchrequest::searchforgrid ? m_grid
                                                             : nullptr;
    if (!box)
        return;
    // runColumnSearch reads its text from the box, so the text must be there before the call.
    box->setEditText(text);
    runColumnSearch(kind, box);
}

void TFormsecondlog::findshowsubmode(const QString &submode)
{
    if (const auto r = m.second.findshowsubmode(submode))
        showReport(*r, nullptr, QColor());
}

// Brings a log row into view. -1 means no row and is ignored; rows count from 1, so 0 becomes 1
// while 57 stays 57.
void TFormsecondlog::update_stringgrid1display(int row1)
{
    if (row1 == -1)
        return;
    m_logPage->page().showRow(std::max(row1, 1));
}

// Empties both the lists and the texts of the call and grid boxes; the other boxes keep theirs.
void TFormsecondlog::clearLists()
{
    m_call->clear();
    m_grid->clear();
}

// Searches for what was clicked: a band cell reading 20m puts 20m into the band box and runs the
// band search. A column without a box, such as the date, does nothing.
void TFormsecondlog::cellSelected(int tableRow, int column)
{
    const std::pair<int, QComboBox *> boxes[] = {{colcall, m_call},   {colband, m_band},         {colmode, m_mode},
                                                 {colgrid, m_grid},   {colcomments, m_comments}, {coliota, m_iota}};
    for (const auto &[col, box] : boxes) {
        if (col != column)
            continue;
        box->setEditText(m.second.table().cell(tableRow, column));
        // The call goes its own way because its search also takes the prefix setting and the band
        // and mode boxes into account.
        if (box == m_call)
            runCallSearch();
        else
            runColumnSearch(col == colband   ? Tsearchrequest::Searchforband
                            : col == colmode ? Tsearchrequest::searchformode
                            : col == colgrid ? Tsearchrequest::searchforgrid
                            : col == colcomments ? Tsearchrequest::searchforcomments
                                                 : Tsearchrequest::searchforiota,
                            box);
    }
}
