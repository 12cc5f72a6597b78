/*
 * Counts a log in short slices driven by a timer, shows the result in tables and turns clicks on
 * them into search requests. countLog() picks the log, computerstatistics() clears the window and
 * starts the counter, countSlice() advances it from the event loop, and finish() fetches the
 * result. m_stats is the one result that is both shown and saved, and showStatistics() copies it
 * into the models and labels. m_whichone remembers the log, so that "Recalc", or a log that
 * changed during the count, can start the same count again.
 */
#include "TFormLogStats.h"
#include "StatsModels.h"
#include "core/LogTable.h"
#include "core/TextHelpers.h"
#include "dxcc/EntityIndex.h"
#include "logbook/LogBook.h"
#include "secondlog/SecondLog.h"
#include "settings/Settings.h"
#include "stats/NewFile.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/Version.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace {
// Puts the caption in row 0 and the number below it in row 1, and returns the number's label for
// later updates. The labels need no parent here: the layout gives them one.
QLabel *total(QGridLayout *grid, int column, const QString &caption, const char *name)
{
    grid->addWidget(new QLabel(caption), 0, column);
    auto *value = new QLabel(QStringLiteral("0"));
    value->setObjectName(QLatin1String(name));
    value->setMinimumWidth(60);
    grid->addWidget(value, 1, column);
    return value;
}

// The view every statistics table is shown in: no headers (the titles are
// row 0), whole rows selected, columns of fixed widths, as wide as they are.
QTableView *tableView(QWidget *parent, const char *name, QAbstractItemModel *model, std::initializer_list<int> widths)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    // The model is set before the widths, since a view has no columns to size until it has a
    // model.
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // One fixed height for all rows; fitRows() and scrollToRow() calculate with it.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    int width = 0;
    int column = 0;
    for (const int w : widths) {
        view->setColumnWidth(column++, w);
        width += w;
    }
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal scroll bar is off, so the view must hold all its columns itself. Widths of 66
    // and 48 give 114 pixels, plus room for the vertical scroll bar and the frame on both sides.
    view->setFixedWidth(width + view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth());
    return view;
}

// A table of a few fixed rows (the QSL routes) as high as its rows, so what
// stands below it gets the rest of the column.
void fitRows(QTableView *view, int rows)
{
    view->setFixedHeight(rows * view->verticalHeader()->defaultSectionSize() + 2 * view->frameWidth());
}

QPushButton *button(QLayout *layout, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}
} // namespace

TFormLogStats::TFormLogStats(Deps deps, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m(deps)
{
    setObjectName(QStringLiteral("FormLogStats"));
    setWindowTitle(QStringLiteral("Log Statistics"));
    m_tick = new QTimer(this);
    // A zero interval fires whenever the event loop has nothing else waiting, so counting uses the
    // idle time and the window still answers clicks.
    m_tick->setInterval(0);
    connect(m_tick, &QTimer::timeout, this, &TFormLogStats::countSlice);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    auto *left = new QVBoxLayout;
    top->addLayout(left, 1);
    m_logfile = new QLabel(QStringLiteral("Log file: "));
    m_logfile->setObjectName(QStringLiteral("Labellogfile"));
    left->addWidget(m_logfile);
    auto *totals = new QGridLayout;
    left->addLayout(totals);
    m_qsos = total(totals, 0, QStringLiteral("QSOs"), "Labelqsos");
    m_sent = total(totals, 1, QStringLiteral("QSLs sent"), "Labelqslsent");
    m_received = total(totals, 2, QStringLiteral("QSLs recvd"), "Labelqslrecvd");
    m_grids = total(totals, 3, QStringLiteral("Grids"), "Labelgrids");
    m_calls = total(totals, 4, QStringLiteral("Calls"), "Labelcalls");
    // An empty sixth column takes the spare width and keeps the five totals together on the left.
    totals->setColumnStretch(5, 1);
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    // A range of 0 to 0 would make the bar show its "busy" animation, so an idle gauge stands at 0
    // of 1.
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    left->addWidget(m_gauge);

    auto *buttons = new QGridLayout;
    top->addLayout(buttons);
    auto *row1 = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    buttons->addLayout(row1, 0, 0);
    buttons->addLayout(row2, 1, 0);
    connect(button(row1, QStringLiteral("Close"), "ButtonClose"), &QPushButton::clicked, this, &QWidget::close);
    connect(button(row1, QStringLiteral("Recalc"), "ButtonRecalc"), &QPushButton::clicked, this,
            [this] { countLog(m_whichone); });
    connect(button(row2, QStringLiteral("Save"), "ButtonSave"), &QPushButton::clicked, this,
            &TFormLogStats::saveStatistics);
    // Only tells the counter; the timer runs on until countSlice() hears from the counter that it
    // is done.
    connect(button(row2, QStringLiteral("Abort"), "ButtonAbort"), &QPushButton::clicked, this,
            [this] { m_counter.abort(); });
    m_sorted = new QCheckBox(QStringLiteral("Sorted"));
    m_sorted->setObjectName(QStringLiteral("CheckBoxsorted"));
    m_sorted->setToolTip(QStringLiteral("Check for sorted display"));
    m_sorted->setChecked(true);
    buttons->addWidget(m_sorted, 2, 0);

    auto *tables = new QHBoxLayout;
    layout->addLayout(tables, 1);
    const QString showInLog = QStringLiteral("Click to show in log");
    const auto column = [](QBoxLayout *in, const QString &caption) {
        auto *box = new QVBoxLayout;
        in->addLayout(box);
        auto *label = new QLabel(caption);
        box->addWidget(label);
        return box;
    };
    // The model is passed as a reference to the member pointer, because addTable() creates the
    // model and stores it there.
    const auto place = [this, &column, tables](const QString &caption, const char *name, StatsTableModel *&model,
                                               StatsSearch kind, const QString &hint) {
        column(tables, caption)->addWidget(addTable(this, name, model, kind, hint), 1);
    };
    place(QString(), "StringGrid1B", m_bandModel, StatsSearch::Band, showInLog);
    place(QString(), "StringGrid2M", m_modeModel, StatsSearch::Mode, showInLog);
    place(QString(), "StringGrid3SM", m_submodeModel, StatsSearch::Submode, QString());
    place(QString(), "StringGridgrid", m_gridModel, StatsSearch::Grid, showInLog);
    place(QString(), "StringGridsats", m_satModel, StatsSearch::Satellite, QString());
    // Index 3 is the grid table, the fourth one placed above. Changing the order of the place()
    // calls means changing this index too.
    m_gridView = m_tables[3].first;
    // The QSL routes are a few rows: the DXCC table takes the room below them.
    auto *qslAndDxcc = new QVBoxLayout;
    tables->addLayout(qslAndDxcc);
    auto *routes = new QHBoxLayout;
    qslAndDxcc->addLayout(routes);
    const auto placeRoutes = [this, &column, routes](const QString &caption, const char *name, StatsTableModel *&model,
                                                     StatsSearch kind) {
        QTableView *view = addTable(this, name, model, kind, QString());
        // The height comes from an empty "sent" table and is used for both route tables.
        fitRows(view, stats::qslSentTable().shownRows());
        column(routes, caption)->addWidget(view);
    };
    placeRoutes(QStringLiteral("QSLs sent"), "SGqsltx", m_sentModel, StatsSearch::QslSent);
    placeRoutes(QStringLiteral("QSLs received"), "SGqslrx", m_receivedModel, StatsSearch::QslReceived);
    column(qslAndDxcc, QStringLiteral("DXCC entities"))->addWidget(addDxccTable(), 1, Qt::AlignLeft);
    // Item 1 is the DXCC column, item 0 the routes; all the spare height goes to the former.
    qslAndDxcc->setStretch(1, 1);

    m_callModel = new CallListModel(this);
    m_callList = new QListView;
    m_callList->setObjectName(QStringLiteral("ListBoxcalls"));
    m_callList->setToolTip(QStringLiteral("Click on call to search logs"));
    // Lets the view measure one item instead of every call, which matters for a long list.
    m_callList->setUniformItemSizes(true);
    m_callList->setModel(m_callModel);
    m_callList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_callList->setFixedWidth(110);
    column(tables, QStringLiteral("Calls"))->addWidget(m_callList, 1);
    connect(m_callList, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (const QString call = index.data().toString(); !call.isEmpty())
            emit searchRequested(StatsSearch::Call, call);
    });

    // Before the first count the routes show nought.
    m_stats.qslSent.showZero = m_stats.qslReceived.showZero = true;
    // From here on all models must exist, since this call and syncColours() use every one of them.
    showStatistics();
    syncColours();
    // Any change in the colours section repaints the tables at once, without a new count.
    connect(&m.settings, &Settings::changed, this, [this](const QString &section, const QString &) {
        if (section.compare(QLatin1String("Colours"), Qt::CaseInsensitive) == 0)
            syncColours();
    });
    resize(900, 480);
}

// Defined where EntityIndex is a complete type, which the owning pointer needs in order to delete
// it.
TFormLogStats::~TFormLogStats() = default;

// Creates model and view, connects the clicks and enters the pair in m_tables, through which
// syncColours() and finish() reach every count table.
QTableView *TFormLogStats::addTable(QWidget *parent, const char *name, StatsTableModel *&model, StatsSearch kind,
                                    const QString &hint)
{
    model = new StatsTableModel(this);
    // Wide enough for "SubMode", a satellite's ten characters and "Direct ".
    const bool route = kind == StatsSearch::QslSent || kind == StatsSearch::QslReceived;
    // A satellite table is thus 84 + 48 = 132 pixels of columns, a route table 64 + 52 = 116.
    const int valueWidth = route ? 64 : kind == StatsSearch::Satellite ? 84 : 66;
    const int countWidth = route ? 52 : 48;
    QTableView *view = tableView(parent, name, model, {valueWidth, countWidth});
    if (!hint.isEmpty())
        view->setToolTip(hint);
    // The lambda copies the model pointer, so the model must have been assigned before this point.
    connect(view, &QTableView::clicked, this,
            [this, kind, model](const QModelIndex &index) { clicked(kind, model, index.row()); });
    m_tables.emplace_back(view, model);
    return view;
}

// This table has a model of another type and stays out of m_tables: syncColours() colours it
// separately, and finish() does not scroll it.
QTableView *TFormLogStats::addDxccTable()
{
    m_dxccModel = new DxccTableModel(this);
    // Wide enough for "All bands" and "Confirmed".
    m_dxccView = tableView(this, "StringGriddxcc", m_dxccModel, {70, 56, 70});
    connect(m_dxccView, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The titles take row 0, so view row r shows rows[r - 1]: a click on row 2 searches for
        // the band in rows[1].
        const int row = index.row();
        const stats::DxccTable &table = m_dxccModel->table();
        // Row 1 is all bands: no band to search for.
        if (row > 1 && row <= int(table.rows.size()))
            emit searchRequested(StatsSearch::Band, table.rows[std::size_t(row - 1)].band);
    });
    return m_dxccView;
}

// Turns the band totals of an entity index into table rows. Without a country file the table stays
// empty; otherwise the other log's own index is used if there is one, else the main log's.
stats::DxccTable TFormLogStats::dxccTable() const
{
    stats::DxccTable table;
    if (m.countries.empty())
        return table;
    const EntityIndex &index = m_otherEntities ? *m_otherEntities : m.entities;
    for (const EntityIndex::BandTotal &t : index.totals())
        table.rows.push_back({t.band, t.worked, t.confirmed});
    return table;
}

// Searches for the text in the first column of the clicked row. The title row is ignored, a QSL
// route is first translated into the value to search for, and an empty result sends nothing.
void TFormLogStats::clicked(StatsSearch kind, const StatsTableModel *model, int row)
{
    if (row < 1)
        return;
    QString value = model->table().cell(row, 0);
    if (kind == StatsSearch::QslSent || kind == StatsSearch::QslReceived)
        value = stats::routeValue(value);
    if (!value.isEmpty())
        emit searchRequested(kind, value);
}

void TFormLogStats::showEvent(QShowEvent *event)
{
    // The stored place is applied on the first showing only, so a window hidden and shown again
    // stays where the operator moved it. Sizes below 400 by 300 are raised: a stored width of 0
    // opens at 400.
    if (!m_shown) {
        m_shown = true;
        move(m.settings.integer(keys::statsLeft), m.settings.integer(keys::statsTop));
        resize(std::max(m.settings.integer(keys::statsWidth), 400),
               std::max(m.settings.integer(keys::statsHeight), 300));
    }
    QWidget::showEvent(event);
}

void TFormLogStats::rememberGeometry()
{
    // A window that was never shown has not taken its stored place yet; writing now would replace
    // that place with the constructor's defaults.
    if (!m_shown)
        return;
    // pos() matches move() and width() matches resize() in showEvent(), so the window does not
    // creep by its frame from run to run.
    m.settings.setInteger(keys::statsLeft, pos().x());
    m.settings.setInteger(keys::statsTop, pos().y());
    m.settings.setInteger(keys::statsWidth, width());
    m.settings.setInteger(keys::statsHeight, height());
}

void TFormLogStats::syncColours()
{
    const QColor even = m.settings.colour(keys::coloursStatsEvenRow);
    const QColor high = m.settings.colour(keys::coloursStatsHighCount);
    for (auto &[view, model] : m_tables)
        model->setColours(even, high);
    m_dxccModel->setColours(even);
}

// The timer runs exactly from the start of a count to its last slice, so it serves as the "busy"
// flag.
bool TFormLogStats::counting() const
{
    return m_tick->isActive();
}

// 2 means the second log; any other value counts the main log.
void TFormLogStats::countLog(int whichone)
{
    if (whichone == 2)
        computerstatistics(2, m.second.logcount(), m.second.fileName(), m.second.table());
    else
        computerstatistics(1, m.mainLog.logcount(), m.mainLog.currentlogfile(), m.mainLog.table());
}

void TFormLogStats::computerstatistics(int whichone, int QSOCount, const QString &logbook, const LogTable &grid)
{
    m_whichone = whichone;
    // Ends the slices of a count still under way; the start below sets the counter on the new log.
    m_tick->stop();
    // The main log's entities are always counted; another log's are counted
    // beside its statistics, between the same events.
    if (&grid == &m.mainLog.table())
        m_otherEntities.reset();
    else
        m_otherEntities = std::make_unique<EntityIndex>(grid, m.countries);
    // The old numbers are cleared before the first slice, so they never stand under the new log's
    // name.
    m_stats = stats::LogStatistics{};
    m_stats.fileLabel = QStringLiteral("Log file: ") + logbook;
    showStatistics();
    setWindowTitle(QStringLiteral("Log QSO statistics: "));
    // An empty log gets the range 0 to 1, since 0 to 0 would show the "busy" animation.
    m_gauge->setRange(0, std::max(QSOCount, 1));
    m_gauge->setValue(0);
    // The counter gets the debug output only while the station's debug flag is set, otherwise a
    // null pointer.
    m_counter.start(grid, QSOCount, logbook, m.settings.flag(keys::stationDebug) ? &m.debug : nullptr);
    m_tick->start();
}

// Does one slice of work and returns to the event loop, which lets "Abort", repaints and changes
// to the log come in between.
void TFormLogStats::countSlice()
{
    const bool done = m_counter.step(sliceMs);
    m_gauge->setValue(m_counter.rowsCounted());
    if (done) {
        // The timer must stop before finish(): that may start a new count, and a stop after it
        // would halt the new count at once.
        m_tick->stop();
        finish();
    }
}

void TFormLogStats::finish()
{
    // The log was reloaded, sorted or cut while it was counted: count it as it is now.
    if (m_counter.tableChanged()) {
        // Starts over by number rather than with the old arguments, so the row count and file name
        // are fetched afresh. The outdated result is never shown.
        countLog(m_whichone);
        return;
    }
    // The box is read only now, so a change made while the count was running still takes effect.
    const bool sorted = m_sorted->isChecked();
    m_stats = m_counter.result(sorted);
    // The entity totals come from an index and not from the counter, so they are added before the
    // result is shown.
    m_stats.dxcc = dxccTable();
    showStatistics();
    if (!sorted)
        return;
    // Brings the highest count into view. A table without one has row 0 here, which scrollToRow()
    // ignores.
    for (auto &[view, model] : m_tables)
        scrollToRow(view, model->table().highRow, false);
}

// Copies m_stats into every model and label and changes nothing in it, so it serves the cleared
// state at the start of a count as well as the final result.
void TFormLogStats::showStatistics()
{
    m_logfile->setText(m_stats.fileLabel.isEmpty() ? QStringLiteral("Log file: ") : m_stats.fileLabel);
    m_bandModel->setTable(m_stats.bands);
    m_modeModel->setTable(m_stats.modes);
    m_submodeModel->setTable(m_stats.submodes);
    m_gridModel->setTable(m_stats.grids);
    m_satModel->setTable(m_stats.sats);
    m_sentModel->setTable(m_stats.qslSent);
    m_receivedModel->setTable(m_stats.qslReceived);
    m_callModel->setCalls(m_stats.calls);
    m_dxccModel->setTable(m_stats.dxcc);
    m_dxccView->setToolTip(m.countries.empty()
                               ? QStringLiteral("No country file (cty.dat)")
                               : m.countries.description() + QStringLiteral("\nClick a band to show in log"));
    m_qsos->setText(QString::number(m_stats.totals.qsos));
    m_sent->setText(QString::number(m_stats.totals.qslsSent));
    m_received->setText(QString::number(m_stats.totals.qslsReceived));
    m_grids->setText(QString::number(m_stats.totals.grids));
    m_calls->setText(QString::number(m_stats.totals.calls));
}

// Scrolls to a value row; the titles and rows past the end are ignored. A row on the first screen
// either goes to the top or, without the flag, leaves the table at its start with the titles
// visible.
void TFormLogStats::scrollToRow(QTableView *view, int row, bool topWhenOnFirstScreen)
{
    if (row < 1 || row >= view->model()->rowCount())
        return;
    // Both values are kept at 1 or more, which avoids a division by zero and copes with a view
    // that has no height yet. With rows of 20 pixels and a viewport of 200, a screenful is 10: row
    // 9 is on the first screen, row 10 gets centred.
    const int rowHeight = std::max(view->verticalHeader()->defaultSectionSize(), 1);
    const int screenful = std::max(view->viewport()->height() / rowHeight, 1);
    const QModelIndex index = view->model()->index(row, 0);
    if (row < screenful) {
        if (topWhenOnFirstScreen)
            view->scrollTo(index, QAbstractItemView::PositionAtTop);
        else
            view->scrollToTop();
    } else {
        view->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
}

void TFormLogStats::pointtogrid(const QString &p2grid)
{
    // At most ten characters count, cut before the blanks are trimmed. The comparison ignores
    // case, and a grid that is not in the table leaves selection and position alone.
    const QString grid = p2grid.left(10).trimmed();
    const stats::CountTable &table = m_gridModel->table();
    for (int r = 1; r <= int(table.rows.size()); ++r)
        if (table.cell(r, 0).compare(grid, Qt::CaseInsensitive) == 0) {
            scrollToRow(m_gridView, r, true);
            // Selecting through the selection model does not emit clicked, so pointing to a grid
            // starts no search.
            m_gridView->selectionModel()->setCurrentIndex(m_gridModel->index(r, 0), QItemSelectionModel::ClearAndSelect
                                                                                        | QItemSelectionModel::Rows);
            return;
        }
}

// Writes the statistics now held in m_stats to a new text file. True means the file was written; a
// cancelled dialog, an existing file and a failed write all return false.
bool TFormLogStats::saveStatistics()
{
    const QString folder = m.settings.resolvePath(m.settings.text(keys::directoryFiles));
    // The proposed name carries today's UTC date with dashes, in the folder set for files.
    const QString proposed = QDir(folder).filePath(stats::proposedFileName(utcdate(m.clock, u'-')));
    const QString path =
        m.dialogs.saveFileName(QStringLiteral("Save to ?"), proposed, QStringLiteral("Text files (*.txt)"));
    // An empty path means the operator cancelled, which needs no message.
    if (path.isEmpty())
        return false;
    const QColor error = m.settings.colour(keys::coloursErrorPrompt);
    // An existing file is reported apart from a failed write, so the operator knows that another
    // name will do.
    switch (stats::writeNewFile(path, stats::statisticsFileText(m_stats))) {
    case stats::WriteOutcome::Exists:
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), path + QStringLiteral("File exists"), false, error);
        return false;
    case stats::WriteOutcome::Failed:
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Could not write ") + path, false, error);
        return false;
    case stats::WriteOutcome::Written: break;
    }
    m.dialogs.userdialog(QStringLiteral(TAV_CAPTION), QStringLiteral("Saved in ") + path, false,
                         colours::toQColor(colours::kWindowBackground));
    return true;
}
