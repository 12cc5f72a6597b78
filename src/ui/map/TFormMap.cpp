/*
 * Shows a map picture with the log's worked squares and the heard squares over it, and keeps both
 * up to date. Menu ticks and a newly loaded picture both end in applyOptions, which decides
 * whether squares may be drawn and then refreshes everything. Log signals only note what changed;
 * refreshWorked acts on those notes at a timer tick on a visible window, or when the window or its
 * options change. A whole count runs in slices, while appended rows are added to the existing
 * count. The window's state is read at the first show and written on close.
 */
#include "TFormMap.h"
#include "MapView.h"
#include "bandactivity/BandActivity.h"
#include "cards/CardPicture.h"
#include "logbook/LogBook.h"
#include "map/MapGrids.h"
#include "mainwindow/MainTimer.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kErrorCaption = QStringLiteral("TAV Log error");
} // namespace

TFormMap::TFormMap(const Deps &deps, QWidget *parent) : QMainWindow(parent), m_deps(deps)
{
    setObjectName(QStringLiteral("FormMap"));
    setWindowTitle(QStringLiteral("DX map"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_frame = new QGroupBox(central);
    m_frame->setObjectName(QStringLiteral("GroupBoxMap"));
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    m_view = new MapView(m_frame);
    frameLayout->addWidget(m_view);
    layout->addWidget(m_frame, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *help = new QPushButton(QStringLiteral("Help"), central);
    help->setObjectName(QStringLiteral("ButtonHelp"));
    help->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Close"), central);
    close->setObjectName(QStringLiteral("ButtonClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(help);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setCentralWidget(central);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelMapStatus"));
    statusBar()->addWidget(m_status, 1);
    connect(m_view, &MapView::hovered, this, [this](const QString &square) {
        // On a map not marked as a world map a pointer position means no particular square, so
        // none is kept.
        m_hovered = m_gridsPossible ? square : QString();
        updateStatus();
    });

    buildMenus();
    resize(900, 520);

    // The log's squares are counted again only when the log changed and the
    // map is on screen; the heard list is read each second.
    const LogTable &table = m_deps.log.table();
    // Only a flag is set here, so a burst of log changes leads to one recount, at the next
    // refreshWorked.
    const auto recount = [this] { m_recount = true; };
    connect(&table, &LogTable::reset, this, recount);
    connect(&table, &LogTable::rowsRemoved, this, recount);
    connect(&table, &LogTable::rowsChanged, this, recount);
    connect(&table, &LogTable::rowsAppended, this, [this](int first, int last) {
        // Zero stands for no waiting rows, so the first append sets the start and later ones widen
        // the range: 101 to 105 followed by 106 to 107 gives 101 to 107.
        m_appendedFrom = m_appendedFrom > 0 ? std::min(m_appendedFrom, first) : first;
        m_appendedTo = std::max(m_appendedTo, last);
    });
    m_countTimer.setSingleShot(true);
    // A zero delay lets the event loop handle what is waiting before the next slice starts.
    m_countTimer.setInterval(0);
    connect(&m_countTimer, &QTimer::timeout, this, [this] {
        if (m_recount)
            refreshWorked(); // the log changed under the count: start again
        else
            countSlice();
    });
    connect(&m_deps.timer, &MainTimer::ticked, this, [this] {
        if (isVisible() && m_gridsPossible)
            refreshGrids();
    });
}

void TFormMap::buildMenus()
{
    QMenu *map = menuBar()->addMenu(QStringLiteral("Map"));
    QAction *open = map->addAction(QStringLiteral("Open"), this, &TFormMap::openMap);
    open->setObjectName(QStringLiteral("Open1"));

    QMenu *options = menuBar()->addMenu(QStringLiteral("Options"));
    m_showWorked = options->addAction(QStringLiteral("Show worked grids"));
    m_showWorked->setObjectName(QStringLiteral("Showworkedgrids1"));
    m_showHeard = options->addAction(QStringLiteral("Show heard grids"));
    m_showHeard->setObjectName(QStringLiteral("Showheardgrids1"));
    options->addSeparator();
    m_equirectangular = options->addAction(QStringLiteral("Map spans the world edge to edge"));
    m_equirectangular->setObjectName(QStringLiteral("Equirectangularmap1"));
    m_equirectangular->setToolTip(
        QStringLiteral("Mark a map whose left and right edges are 180 degrees and whose top and bottom are the poles; "
                       "grid squares are drawn only on such a map"));
    // triggered comes from the operator's choice and not from setChecked, so showEvent and loadMap
    // can set the ticks without running applyOptions.
    for (QAction *a : {m_showWorked, m_showHeard, m_equirectangular}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &TFormMap::applyOptions);
    }

    QAction *close = menuBar()->addAction(QStringLiteral("Close"), this, &QWidget::close);
    close->setObjectName(QStringLiteral("Close1"));
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setEnabled(false);
}

void TFormMap::applyOptions()
{
    m_state.showWorked = m_showWorked->isChecked();
    m_state.showHeard = m_showHeard->isChecked();
    const bool chosenMap = m_state.mapFile.compare(MapWindowSettings::kNoMap, Qt::CaseInsensitive) != 0;
    // While no map is chosen the tick shows what MapSource resolved, so it is not stored as the
    // operator's own choice.
    if (chosenMap)
        m_state.equirectangular = m_equirectangular->isChecked();
    m_gridsPossible = MapSource::resolve(m_state, m_deps.worldMap).equirectangular && m_view->hasPicture();
    m_showWorked->setEnabled(m_gridsPossible);
    m_showHeard->setEnabled(m_gridsPossible);
    m_view->setGridsShown(m_gridsPossible);
    refreshGrids();
}

void TFormMap::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Ticks are ignored while the window is hidden, so a later show has to catch up with the log
    // and the heard list.
    if (m_shownOnce) {
        refreshGrids();
        return;
    }
    m_shownOnce = true;
    m_state.load(MapWindowSettings::pathFor(m_deps.settings.settingsfile()));
    // Without a stored geometry the size set in the constructor stays.
    if (m_state.geometry.isValid())
        setGeometry(m_state.geometry);
    m_showWorked->setChecked(m_state.showWorked);
    m_showHeard->setChecked(m_state.showHeard);
    m_equirectangular->setChecked(m_state.equirectangular);
    if (MapSource::resolve(m_state, m_deps.worldMap).picture.isEmpty())
        openMap();
    else
        loadMap();
}

void TFormMap::closeEvent(QCloseEvent *event)
{
    rememberState();
    QMainWindow::closeEvent(event);
}

void TFormMap::rememberState()
{
    if (!m_shownOnce)
        return; // nothing was read, so nothing changed
    m_state.geometry = geometry();
    m_state.save(MapWindowSettings::pathFor(m_deps.settings.settingsfile()));
}

void TFormMap::openMap()
{
    const QString folder = QDir(m_deps.settings.programdirectory()).filePath(QStringLiteral("Maps"));
    const QString path = m_deps.dialogs.openFileName(QStringLiteral("Select a map ?"), folder,
                                                     QStringLiteral("All (") + cardpicture::readablePatterns() + u')');
    if (path.isEmpty())
        return;
    // loadMap works from m_state, so the new path must go in before the load; this copy brings the
    // old map and its mark back when the load fails.
    const MapWindowSettings before = m_state;
    m_state.mapFile = path;
    // Grids go only on a map the operator marks as a world map.
    if (path != before.mapFile)
        m_state.equirectangular = false;
    if (!loadMap())
        m_state = before;
}

bool TFormMap::loadMap()
{
    const MapSource source = MapSource::resolve(m_state, m_deps.worldMap);
    QImageReader reader(source.picture);
    reader.setAutoTransform(true);
    // A source without a picture and an unreadable file both give a null image and share the error
    // report below.
    const QImage picture = source.picture.isEmpty() ? QImage() : reader.read();
    if (picture.isNull()) {
        m_deps.dialogs.userdialog(kErrorCaption, QStringLiteral(" loading ") + m_state.mapFile, false,
                                  colours::toQColor(colours::kWindowBackground));
        return false;
    }
    // Nothing on show has changed up to here, which is why a failed load leaves the old picture,
    // title and ticks in place.
    m_view->setPicture(picture);
    m_shownPicture = source.picture;
    m_frame->setTitle(source.picture);
    // This must come before applyOptions, which reads the tick back into m_state; a tick left from
    // the previous map would otherwise mark the new one.
    m_equirectangular->setChecked(source.equirectangular);
    m_equirectangular->setEnabled(m_state.mapFile.compare(MapWindowSettings::kNoMap, Qt::CaseInsensitive) != 0);
    applyOptions();
    return true;
}

void TFormMap::refreshGrids()
{
    refreshWorked();
    refreshHeard();
    updateStatus();
}

// Takes the cheapest way that is still correct: clear the view, start a whole count, leave a
// running count alone, add the appended rows, or do nothing when the view is already current.
void TFormMap::refreshWorked()
{
    if (!m_gridsPossible || !m_state.showWorked) {
        m_view->setWorked({}, {});
        m_workedCount = 0;
        // The counter keeps its squares, so ticking the option again can show them without a new
        // whole count.
        m_shownWorked = false;
        return;
    }
    if (m_recount) {
        // A whole log is counted in slices, so the windows stay responsive.
        m_recount = false;
        // The whole count covers the appended rows too; keeping the range would add them twice.
        m_appendedFrom = m_appendedTo = 0;
        m_counter.clear();
        m_countedTo = 0;
        countSlice();
        return;
    }
    // Each slice reads the log's size anew, so rows appended meanwhile are reached by the running
    // count.
    if (m_countedTo < m_deps.log.logcount() && m_countTimer.isActive())
        return; // a count is under way
    if (m_appendedFrom > 0) {
        // The upper end is held to the log's present size, so no row past its end is asked for.
        m_counter.addRows(m_deps.log.table(), m_appendedFrom, std::min(m_appendedTo, m_deps.log.logcount()));
        m_appendedFrom = m_appendedTo = 0;
    } else if (m_shownWorked) {
        return; // nothing new
    }
    showWorked();
}

// Rows count from 1 and m_countedTo is the last one done. A log of 50000 rows is taken as 1 to
// 20000, 20001 to 40000 and 40001 to 50000, with a return to the event loop after each of the
// first two.
void TFormMap::countSlice()
{
    constexpr int kRowsPerSlice = 20000; // a few milliseconds
    const int logcount = m_deps.log.logcount();
    const int last = std::min(logcount, m_countedTo + kRowsPerSlice);
    m_counter.addRows(m_deps.log.table(), m_countedTo + 1, last);
    m_countedTo = last;
    if (m_countedTo < logcount) {
        m_countTimer.start();
        return;
    }
    // Rows appended while counting are counted already.
    m_appendedFrom = m_appendedTo = 0;
    showWorked();
    // The later slices run from the timer, outside refreshGrids, so the status line has to be
    // renewed here.
    updateStatus();
}

void TFormMap::showWorked()
{
    m_shownWorked = true;
    const std::vector<mapgrids::WorkedSquare> worked = m_counter.squares();
    QList<MapView::Square> squares;
    squares.reserve(qsizetype(worked.size()));
    for (const mapgrids::WorkedSquare &s : worked)
        squares.push_back({s.grid, mapgrids::bandColour(s.band)});
    m_workedCount = int(worked.size());
    m_view->setWorked(std::move(squares), mapgrids::bandsOf(worked));
}

void TFormMap::refreshHeard()
{
    if (!m_gridsPossible || !m_state.showHeard) {
        m_view->setHeard({});
        m_heardCount = 0;
        return;
    }
    QStringList heard = mapgrids::heardSquares(m_deps.band.gridsHeard);
    m_heardCount = int(heard.size());
    m_view->setHeard(std::move(heard));
}

void TFormMap::updateStatus()
{
    // The order matters: without a picture squares are impossible as well, and the missing map is
    // the more useful thing to report.
    if (!m_view->hasPicture()) {
        m_status->setText(QStringLiteral("No map: Map › Open chooses one"));
        return;
    }
    if (!m_gridsPossible) {
        m_status->setText(QStringLiteral("Grid squares are drawn only on a map marked as spanning the world"));
        return;
    }
    QStringList parts;
    if (m_state.showWorked)
        parts << QStringLiteral("Worked squares: %1").arg(m_workedCount);
    if (m_state.showHeard)
        parts << QStringLiteral("Heard squares: %1").arg(m_heardCount);
    if (!m_hovered.isEmpty())
        parts << QStringLiteral("Square under the pointer: ") + m_hovered;
    m_status->setText(parts.join(QStringLiteral("    ")));
}
