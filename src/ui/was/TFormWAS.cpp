/*
 * Shows a Worked All States record as coloured state boxes and an optional grid, and turns clicks
 * and menu choices into calls on the WasAward engine. The engine holds the marks, the band and the
 * call; its changed signal runs redraw(), which reads them all again. Colours, grid width and the
 * other window settings live in m_window. They are loaded at the first show, before the engine is
 * given its call and band, and written back at close.
 */
#include "TFormWAS.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"
#include "was/WasAward.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using was::Mark;

namespace {
const QString kError = QStringLiteral("TAV Log error");
constexpr int kBoxColumns = 3; // state boxes a row inside a call area
const QColor kAqua(Qt::cyan);
} // namespace

TFormWAS::TFormWAS(Deps deps, QWidget *parent) : QMainWindow(parent, Qt::Window), m_deps(deps)
{
    setObjectName(QStringLiteral("FormWAS"));
    setWindowTitle(QStringLiteral("WAS record summary, version 0.11.5"));
    // The menus come first because redraw() reads m_autoBand. Their lambdas use m_grid, which is
    // made further down, but run only once the operator opens or picks something.
    buildMenus();

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    auto *left = new QVBoxLayout;
    left->addWidget(buildStates());
    left->addWidget(buildSide());
    row->addLayout(left);

    // One row for each state plus row 0, which holds the column headings as ordinary cells; that
    // is why Qt's own headers are hidden.
    m_grid = new QTableWidget(was::kStateCount + 1, WasAward::kColumns, central);
    m_grid->setObjectName(QStringLiteral("WASgrid"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hidden columns keep their numbers, so a column in the table is the same column in the engine
    // for cellClicked and redrawGrid().
    m_grid->setColumnHidden(1, true);
    m_grid->setColumnHidden(13, true);
    m_grid->setColumnHidden(14, true);
    m_grid->horizontalHeader()->setDefaultSectionSize(27);
    m_grid->setTextElideMode(Qt::ElideNone);
    QFont small = m_grid->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_grid->setFont(small);
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click on a band heading in row 0 switches to that band, and a click in a lower row selects
    // the state named in its column 0. Empty headings and those left of kBandColumn0 do nothing.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (r == 0 && c >= WasAward::kBandColumn0 && !m_deps.award.cell(0, c).isEmpty())
            m_deps.award.UpdateWASBand(m_deps.award.cell(0, c));
        else if (r > 0)
            selectState(m_deps.award.cell(r, 0));
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        QAction *width = menu.addAction(QStringLiteral("Set default grid width"));
        width->setToolTip(QStringLiteral("Set value for width when not hidden"));
        // exec() returns null when the menu is dismissed, which cannot equal `width`, so the
        // stored width changes only on a real choice. setGridShown() uses it the next time the
        // grid opens.
        if (menu.exec(m_grid->viewport()->mapToGlobal(pos)) == width)
            m_window.gridWidth = m_grid->width();
    });
    // Starts hidden, so the redraw() below skips the grid. showEvent() brings it up if the saved
    // settings ask for it.
    m_grid->hide();
    row->addWidget(m_grid, 1);
    setCentralWidget(central);

    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("wasStatus%1").arg(i));
        panel->setMinimumWidth(i == 4 ? 40 : 90);
        statusBar()->addWidget(panel);
        m_status << panel;
    }

    // Connected and drawn last: redraw() touches the state boxes, band box, call box and status
    // panels, and all of them must exist by then.
    connect(&m_deps.award, &WasAward::changed, this, &TFormWAS::redraw);
    redraw();
}

void TFormWAS::buildMenus()
{
    QMenu *tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("wasToolsMenu"));
    WasAward &a = m_deps.award;
    // The menu lambdas copy `edit`, since it dies when buildMenus() returns. Capturing `a` by
    // reference is fine, because it refers to the engine object itself and not to a local.
    auto edit = [this](const QString &path) { m_deps.opener.openUrl(QUrl::fromLocalFile(path)); };
    tools->addAction(QStringLiteral("Edit WAS grid data"), this, [&a, edit] { edit(a.gridFile()); });
    tools->addAction(QStringLiteral("Edit WAS QSL cards list file"), this, [&a, edit] { edit(a.qsoDataFile()); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("Reload WAS grid data"), this, [&a] { a.CreateWASMyQSLfile(a.gridFile()); });
    tools->addAction(QStringLiteral("Save WAS grid data"), this, [&a] { a.saveGrid(); });
    tools->addAction(QStringLiteral("Reload WAS QSL cards file"), this, [&a] { a.reloadQsoData(); });
    tools->addAction(QStringLiteral("Save WAS QSL card list"), this, [&a] { a.saveQsoData(); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("Fill from log"), this, &TFormWAS::fillFromLog)
        ->setObjectName(QStringLiteral("wasFillFromLog"));
    tools->addAction(QStringLiteral("Clear all heard"), this, [&a] { a.clearBand(); });
    tools->addAction(QStringLiteral("Create blank record file"), this, [&a] { a.createBlankGrid(); });
    tools->addAction(QStringLiteral("Reset all to defaults"), this, &TFormWAS::redraw);

    QMenu *options = menuBar()->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("wasOptionsMenu"));
    m_stayOnTop = options->addAction(QStringLiteral("Stay on top"));
    m_stayOnTop->setCheckable(true);
    connect(m_stayOnTop, &QAction::toggled, this, [this](bool on) {
        m_window.stayOnTop = on;
        // Qt hides a window when its flags change, so visibility is read beforehand and the window
        // shown again. Without this, ticking the option would make it vanish.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible)
            show();
    });
    m_autoBand = options->addAction(QStringLiteral("Auto band change"));
    m_autoBand->setObjectName(QStringLiteral("wasAutoBandChange"));
    m_autoBand->setCheckable(true);
    // Checked before the signal is connected. The other way round, toggled would run redraw()
    // while the band box has not been built.
    m_autoBand->setChecked(true);
    connect(m_autoBand, &QAction::toggled, this, &TFormWAS::setAutoBandChange);
    m_showGrid = options->addAction(QStringLiteral("Show grid"));
    connect(m_showGrid, &QAction::triggered, this, [this] { setGridShown(!m_grid->isVisible()); });
    m_useMycall = options->addAction(QStringLiteral("Use Mycall"));
    connect(m_useMycall, &QAction::triggered, this,
            [this] { useCall(m_deps.settings.text(keys::stationMycall)); });
    m_useQslCall = options->addAction(QStringLiteral("Use MyQSLcall"));
    connect(m_useQslCall, &QAction::triggered, this, [this] { useCall(m_myQslCall); });
    // Brings the options up to date each time the menu opens. With the record on Mycall and a
    // different QSL call known, only the switch to the QSL call shows; on another call, only the
    // switch back to Mycall. If the QSL call is empty or equal to Mycall, neither does.
    connect(options, &QMenu::aboutToShow, this, [this] {
        const QString mycall = m_deps.settings.text(keys::stationMycall);
        const bool onMycall = m_deps.award.wasCall() == mycall;
        const bool differ = !m_myQslCall.isEmpty() && m_myQslCall != mycall;
        m_useMycall->setText(QStringLiteral("Use ") + mycall);
        m_useQslCall->setText(QStringLiteral("Use ") + m_myQslCall);
        m_useMycall->setVisible(!onMycall && differ);
        m_useQslCall->setVisible(onMycall && differ);
        m_showGrid->setText(m_grid->isVisible() ? QStringLiteral("Hide grid") : QStringLiteral("Show grid"));
    });

    QAction *close = menuBar()->addAction(QStringLiteral("Close"));
    connect(close, &QAction::triggered, this, &QWidget::close);
}

// Makes a group box for each call area, five to a row, with its state buttons inside. It fills
// m_stateBoxes, keyed by state, and m_areaBoxes, which redraw() needs to colour them.
QWidget *TFormWAS::buildStates()
{
    auto *panel = new QWidget(this);
    auto *areas = new QGridLayout(panel);
    areas->setSpacing(4);
    areas->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const was::CallArea &area : was::callAreas()) {
        const QString name = QString::fromLatin1(area.name);
        auto *box = new QGroupBox(name, panel);
        box->setObjectName(QStringLiteral("area") + name);
        box->setToolTip(QStringLiteral("Sections in the ") + name + QStringLiteral(" call area"));
        box->setAutoFillBackground(true);
        auto *boxes = new QGridLayout(box);
        boxes->setSpacing(3);
        boxes->setContentsMargins(6, 4, 6, 6);
        for (int i = 0; i < area.states.size(); ++i) {
            const QString state = area.states[i];
            auto *b = new QToolButton(box);
            b->setObjectName(QStringLiteral("state") + state);
            b->setText(state);
            b->setFixedSize(38, 24);
            b->setAutoFillBackground(true);
            b->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(b, &QToolButton::clicked, this, [this, state] { selectState(state); });
            connect(b, &QWidget::customContextMenuRequested, this,
                    [this, b, state](const QPoint &pos) { statePopup(state, b->mapToGlobal(pos)); });
            // Integer division gives the row and the remainder the column: with three columns, the
            // fifth state (i = 4) lands in row 1, column 1.
            boxes->addWidget(b, i / kBoxColumns, i % kBoxColumns);
            m_stateBoxes.insert(state, b);
        }
        // rowCount() is one past the last used row, so the stretch goes to an empty row and pushes
        // the buttons to the top of the box.
        boxes->setRowStretch(boxes->rowCount(), 1);
        areas->addWidget(box, index / 5, index % 5);
        // Must stay in the order of was::callAreas(), because redraw() passes the position in this
        // list to areaMark().
        m_areaBoxes << box;
        ++index;
    }
    return panel;
}

QWidget *TFormWAS::buildSide()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    auto *bandGroup = new QGroupBox(QStringLiteral("Band"), panel);
    auto *bandLayout = new QVBoxLayout(bandGroup);
    m_bandBox = new QComboBox(bandGroup);
    m_bandBox->setObjectName(QStringLiteral("wasBandBox"));
    m_bandBox->setEditable(true);
    m_bandBox->setAutoFillBackground(true);
    // textActivated comes from the operator's choice and not from setCurrentText(), so redraw()
    // can set the band without starting another band change.
    connect(m_bandBox, &QComboBox::textActivated, this, &TFormWAS::applyBandChoice);
    bandLayout->addWidget(m_bandBox);
    row->addWidget(bandGroup);

    auto *colourGroup = new QGroupBox(QStringLiteral("Colours"), panel);
    colourGroup->setToolTip(QStringLiteral("Click to change colours"));
    auto *colourLayout = new QHBoxLayout(colourGroup);
    const QList<std::pair<Mark, QString>> names = {
        {Mark::Needed, QStringLiteral("Need")}, {Mark::Heard, QStringLiteral("Heard")},
        {Mark::Worked, QStringLiteral("Worked")}, {Mark::Qsled, QStringLiteral("QSLd")}};
    for (const auto &[mark, caption] : names) {
        auto *b = new QToolButton(colourGroup);
        b->setObjectName(QStringLiteral("colour") + caption);
        b->setText(caption);
        b->setToolTip(QStringLiteral("Click to change colours"));
        b->setAutoFillBackground(true);
        b->setMinimumWidth(56);
        // A plain copy, since a structured binding cannot be captured by a lambda before C++20.
        const Mark m = mark;
        connect(b, &QToolButton::clicked, this, [this, m] {
            // A reference into m_window, so that chooseColour() changes the stored colour and not
            // a copy. Needed is the last branch, taken when no other mark matches.
            QColor &c = m == Mark::Heard ? m_window.heard
                        : m == Mark::Worked ? m_window.worked
                        : m == Mark::Qsled ? m_window.qsled
                                           : m_window.needed;
            chooseColour(c);
        });
        colourLayout->addWidget(b);
        // Keyed by the mark as an int, which redraw() hands straight to markColour().
        m_colourButtons.insert(int(mark), b);
    }
    row->addWidget(colourGroup);

    m_wasCallBox = new QLineEdit(panel);
    m_wasCallBox->setObjectName(QStringLiteral("wasCallBox"));
    m_wasCallBox->setReadOnly(true);
    m_wasCallBox->setToolTip(QStringLiteral("My WAS call"));
    m_wasCallBox->setMaximumWidth(110);
    row->addWidget(m_wasCallBox);
    row->addStretch(1);
    return panel;
}

// Sets the background under the Window, Button and Base roles together, so one call suits group
// boxes, buttons and edit fields alike. Text turns white below half lightness: RGB (128, 0, 0) has
// about 0.25 and gets white, light grey has about 0.75 and gets black.
void TFormWAS::paint(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::Base, colour);
    const bool dark = colour.lightnessF() < 0.5;
    p.setColor(QPalette::ButtonText, dark ? Qt::white : Qt::black);
    p.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    p.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
    w->setPalette(p);
}

// Takes the mark as an int; Needed and any value not listed get the needed colour.
QColor TFormWAS::markColour(int mark) const
{
    switch (Mark(mark)) {
    case Mark::Heard:
        return m_window.heard;
    case Mark::Worked:
        return m_window.worked;
    case Mark::Qsled:
        return m_window.qsled;
    case Mark::Needed:
        break;
    }
    return m_window.needed;
}

// Rebuilds the whole display from the engine and m_window and changes neither, so it can be called
// after any change. The selected state is the one in bold.
void TFormWAS::redraw()
{
    WasAward &a = m_deps.award;
    const QString band = a.band();
    for (auto it = m_stateBoxes.cbegin(); it != m_stateBoxes.cend(); ++it) {
        QToolButton *b = it.value();
        paint(b, markColour(int(a.mark(it.key(), band))));
        QFont f = b->font();
        f.setBold(it.key() == m_selected);
        b->setFont(f);
    }
    const QColor face = palette().color(QPalette::Window);
    for (int i = 0; i < m_areaBoxes.size(); ++i) {
        const Mark m = a.areaMark(i);
        // An area whose mark is Needed keeps the window's own background instead of the needed
        // colour, so that only areas with a higher mark stand out.
        paint(m_areaBoxes[i], m == Mark::Needed ? face : markColour(int(m)));
    }
    for (auto it = m_colourButtons.cbegin(); it != m_colourButtons.cend(); ++it)
        paint(it.value(), markColour(it.key()));
    const QStringList status = a.statusTexts();
    // Stops at the shorter of the two lists, so more or fewer texts than panels do no harm.
    for (int i = 0; i < m_status.size() && i < status.size(); ++i)
        m_status[i]->setText(status[i]);

    // Keeps the combo box quiet while its items and text are replaced; the block lasts until
    // redraw() returns.
    const QSignalBlocker block(m_bandBox);
    const QStringList bands = a.bandList();
    // Compares the items now in the box with the engine's list, so that an ordinary redraw does
    // not clear and refill it.
    if (bands != [this] {
            QStringList items;
            for (int i = 0; i < m_bandBox->count(); ++i)
                items << m_bandBox->itemText(i);
            return items;
        }()) {
        m_bandBox->clear();
        m_bandBox->addItems(bands);
    }
    m_bandBox->setCurrentText(band);
    // The band box takes the error colour while automatic band change is off, as a reminder that
    // it will not follow the station.
    paint(m_bandBox, m_autoBand->isChecked()
                         ? m_window.bandColour
                         : colours::toQColor(m_deps.settings.integer(keys::coloursErrorPrompt)));

    const QString mycall = m_deps.settings.text(keys::stationMycall);
    m_wasCallBox->setText(a.wasCall());
    // Aqua tells the operator that the record belongs to a call other than Mycall.
    paint(m_wasCallBox, a.wasCall() == mycall ? palette().color(QPalette::Base) : kAqua);
    m_wasCallBox->setVisible(m_deps.settings.flag(keys::stationDebug));
    // A hidden grid is not kept up to date, so whatever shows it has to call redrawGrid(), as
    // setGridShown() and showEvent() do.
    if (m_grid->isVisible())
        redrawGrid();
}

// Copies the engine's cells into the table and colours each from its text. Items are created the
// first time a cell is met and reused afterwards; the table owns them.
void TFormWAS::redrawGrid()
{
    WasAward &a = m_deps.award;
    const int bandColumn = a.bandColumn(a.band());
    const QColor error = colours::toQColor(m_deps.settings.integer(keys::coloursErrorPrompt));
    m_grid->setRowCount(int(a.grid().size()));
    for (int r = 0; r < a.grid().size(); ++r) {
        for (int c = 0; c < WasAward::kColumns; ++c) {
            auto *item = m_grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                m_grid->setItem(r, c, item);
            }
            const QString text = a.cell(r, c);
            item->setText(text);
            QColor back;
            // Headings and state names are light grey, except that the heading of the current band
            // takes the heard colour. In the other cells, foreign text gets the error colour and
            // the rest the colour of their mark.
            if (r == 0 || c == 0)
                back = r == 0 && c == bandColumn ? m_window.heard : QColor(Qt::lightGray);
            else
                back = was::isForeignText(text) ? error : markColour(int(was::markOf(text)));
            item->setBackground(back);
            item->setForeground(back.lightnessF() < 0.5 ? Qt::white : Qt::black);
        }
    }
}

// A text that is no state has number 0 and is ignored, so the earlier selection stays. This covers
// a click on a grid row whose first cell holds no state.
void TFormWAS::selectState(const QString &state)
{
    if (was::stateNumber(state) == 0)
        return;
    m_selected = state;
    redraw();
}

// Selects the state first, because the menu's commands work on m_selected and take no state of
// their own. The captions use m_selected too, so they name the state that will really be changed.
void TFormWAS::statePopup(const QString &state, const QPoint &globalPos)
{
    selectState(state);
    const QString st = m_selected;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("wasStatePopup"));
    const QString band = m_deps.award.band();
    menu.addAction(QStringLiteral("Mark ") + st + QStringLiteral(" as heard"), this,
                   [this] { stateCommand(int(was::Hwq::Heard)); });
    menu.addAction(QStringLiteral("Mark ") + st + QStringLiteral(" as worked"), this,
                   [this] { stateCommand(int(was::Hwq::Worked)); });
    menu.addAction(QStringLiteral("Mark ") + st + QStringLiteral(" as QSLed"), this,
                   [this] { stateCommand(int(was::Hwq::Confirmed)); });
    menu.addAction(QStringLiteral("Reset ") + st + QStringLiteral(" to Need"), this,
                   [this] { stateCommand(int(was::Hwq::Reset)); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Show QSL card for ") + st + QStringLiteral(" on ") + band + QStringLiteral(" M"),
                   this, &TFormWAS::showQslCard);
    menu.addAction(QStringLiteral("Show QSO for ") + st, this, &TFormWAS::showQso);
    menu.exec(globalPos);
}

// `hwq` is a was::Hwq value passed as an int. The engine applies it to the selected state, and a
// false return is reported to the operator as a missing band.
void TFormWAS::stateCommand(int hwq)
{
    const QColor error = colours::toQColor(m_deps.settings.integer(keys::coloursErrorPrompt));
    if (m_selected.isEmpty()) {
        m_deps.dialogs.userdialog(kError, QStringLiteral(" Select a State please"), false, error);
        return;
    }
    if (!m_deps.award.UpdateWAS(m_selected, hwq, true))
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error Band not found"), QStringLiteral("Check column in grid"),
                                  false, error);
}

// An empty answer from the engine means no card for this state on the current band, and the
// operator is told so. Otherwise the card goes out in a signal; this window does not display it.
void TFormWAS::showQslCard()
{
    const QString card = m_deps.award.cardFor(m_selected);
    if (card.isEmpty()) {
        m_deps.dialogs.userdialog(QStringLiteral("QSL card NOT found"),
                                  QStringLiteral("For ") + m_selected + QStringLiteral(" on ") + m_deps.award.band()
                                      + QStringLiteral(" M"),
                                  false, kAqua);
        return;
    }
    emit showCardRequested(card);
}

// None and Heard end with a message. Only Worked goes on, to the log row and to any problem the
// lookup found.
void TFormWAS::showQso()
{
    const WasAward::QsoLookup found = m_deps.award.findQso(m_selected, m_deps.mainLog.table());
    switch (found.kind) {
    case WasAward::QsoLookup::Kind::None:
        m_deps.dialogs.showconfirm(QStringLiteral("No entry for QSO with ") + m_selected, 2, kAqua);
        return;
    case WasAward::QsoLookup::Kind::Heard:
        m_deps.dialogs.showconfirm(m_selected + QStringLiteral(" heard on ") + found.date + QStringLiteral(" at ")
                                       + found.time,
                                   2, kAqua);
        return;
    case WasAward::QsoLookup::Kind::Worked:
        break;
    }
    // The two tests are independent: a lookup can give a row and a problem, and then the row is
    // requested before the message appears. Row 0 or below means there is no log row to show.
    if (found.row > 0)
        emit showLogRowRequested(found.row);
    if (!found.problem.isEmpty())
        m_deps.dialogs.userdialog(kError, found.problem, false,
                                  colours::toQColor(m_deps.settings.integer(keys::coloursErrorPrompt)));
}

// `colour` refers to a member of m_window. The dialog works on a copy, so cancelling leaves the
// stored colour as it was; an accepted one reaches the settings file at close.
void TFormWAS::chooseColour(QColor &colour)
{
    QColor chosen = colour;
    if (m_deps.dialogs.chooseColour(chosen)) {
        colour = chosen;
        redraw();
    }
}

// Trims typed text, as the box is editable, and ignores a blank entry so that the engine is not
// given an empty band.
void TFormWAS::applyBandChoice(const QString &band)
{
    const QString b = band.trimmed();
    if (!b.isEmpty())
        m_deps.award.UpdateWASBand(b);
}

// Follows the station only while the window is visible and the option is on. An empty band is
// ignored, and so is the one already shown, which saves a needless update.
void TFormWAS::followStationBand(const QString &band)
{
    if (isVisible() && autoBandChange() && !band.isEmpty() && band != m_deps.award.band())
        m_deps.award.UpdateWASBand(band);
}

bool TFormWAS::autoBandChange() const { return m_autoBand->isChecked(); }

// The check mark on the action is the state that autoBandChange() reads, so the argument is not
// needed; the redraw gives the band box its new colour.
void TFormWAS::setAutoBandChange(bool) { redraw(); }

void TFormWAS::useCall(const QString &call)
{
    if (call.isEmpty())
        return;
    // Both saves must come before setWasCall(), while the engine is still on the old call;
    // afterwards they would run under the new one.
    m_deps.award.saveGrid();
    m_deps.award.saveQsoData();
    m_deps.award.setWasCall(call);
    m_deps.award.NamemycallWASspecificfiles();
}

// Widens or narrows the window by the grid, so the state boxes keep their room: at 800 with a
// stored width of 300 it grows to 1100. The early return stops a repeated call from widening it
// twice.
void TFormWAS::setGridShown(bool shown)
{
    if (shown == m_grid->isVisible())
        return;
    m_window.showGrid = shown;
    // Worked out before the visibility changes: opening uses the stored width, closing the width
    // the grid has at that moment.
    const int delta = shown ? m_window.gridWidth : -m_grid->width();
    m_grid->setVisible(shown);
    if (shown)
        redrawGrid();
    resize(width() + delta, height());
}

void TFormWAS::fillFromLog()
{
    const int raised = m_deps.award.fillFromLog(m_deps.mainLog.table());
    m_deps.dialogs.showconfirm(QString::number(raised) + QStringLiteral(" WAS marks raised from the log"), 3, kAqua);
}

void TFormWAS::showEvent(QShowEvent *event)
{
    // Settings and record are loaded at the first show only; later shows keep what is in memory
    // and just redraw.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_window.load(WasWindowSettings::pathFor(m_deps.settings.settingsfile()));
        // A width of 0 means no saved geometry. The height is left as it is, since closeEvent()
        // stores 0 for it.
        if (m_window.geometry.width() > 0)
            setGeometry(m_window.geometry.x(), m_window.geometry.y(), m_window.geometry.width(), height());
        WasAward &a = m_deps.award;
        // The band list and the call go to the engine before the saved band is applied.
        // setWasCall() is followed by NamemycallWASspecificfiles(), the same pair as in useCall().
        a.loadBandList();
        a.setWasCall(m_deps.settings.text(keys::stationMycall));
        a.NamemycallWASspecificfiles();
        a.UpdateWASBand(m_window.band);
        m_stayOnTop->setChecked(m_window.stayOnTop);
        setWindowFlag(Qt::WindowStaysOnTopHint, m_window.stayOnTop);
        if (m_window.showGrid) {
            // The window widens by the grid, the state boxes keep their room.
            const int statesWidth = m_window.geometry.width() > 0 ? m_window.geometry.width() : sizeHint().width();
            m_grid->show();
            redrawGrid();
            // The saved width leaves the grid out, so it is added here: 700 saved and a grid of
            // 300 give 1000.
            resize(statesWidth + m_window.gridWidth, height());
        }
    }
    QMainWindow::showEvent(event);
    redraw();
}

void TFormWAS::closeEvent(QCloseEvent *event)
{
    WasAward &a = m_deps.award;
    // Nothing has been loaded before the first show, so saving then would put defaults over the
    // stored settings.
    if (m_shownOnce) {
        a.saveGrid();
        a.saveBandList();
        // The engine's band and file names are copied into m_window before save(), or the file
        // would keep the old ones.
        m_window.band = a.band();
        m_window.gridFile = a.gridFile();
        m_window.cardsFile = a.qsoDataFile();
        // The grid's width is taken off, to match showEvent(), which adds it again: 1000 with a
        // grid of 300 is stored as 700. Without this the window would grow each time it is
        // reopened with the grid showing.
        m_window.geometry = QRect(x(), y(), width() - (m_grid->isVisible() ? m_grid->width() : 0), 0);
        m_window.save(WasWindowSettings::pathFor(m_deps.settings.settingsfile()));
        a.saveQsoData();
        // Emitted after both saves, so a receiver that reads the files comes after the engine was
        // told to write them.
        emit closedWithFiles({a.gridFile(), a.qsoDataFile()});
    }
    // Automatic band change is back on for the next opening, whatever the operator chose this
    // time.
    m_autoBand->setChecked(true);
    QMainWindow::closeEvent(event);
}
