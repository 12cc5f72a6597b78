/*
 * Shows two logs one above the other and turns buttons, menus and popups into calls on the TwoLogs
 * object, which holds the tables, the selection and the file paths. What changes comes back
 * through its signals, and the panes repaint or move to a row in answer. The first show reads the
 * stored settings and applies them to the widgets; closing gathers them again before TwoLogs is
 * asked whether the window may close. The import and ALL.txt submenus are created empty here and
 * handed out by importMenu() and allTxtMenu().
 */
#include "TForm2logs.h"
#include "TwoLogPane.h"
#include "core/LogColumns.h"
#include "core/LogTableModel.h"
#include "settings/Settings.h"
#include "support/PlatformOpener.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

using namespace logcols;

namespace {
// Given to a column that is switched on but has no width of its own.
constexpr int kShownColumnWidth = 60;
constexpr int kEndDateWidth = 62;
constexpr int kEndTimeWidth = 29;

// Returns the action it was given, so it can be wrapped around addAction() and the result still
// stored or connected.
QAction *named(QAction *action, const char *objectName)
{
    action->setObjectName(QLatin1String(objectName));
    return action;
}
} // namespace

TForm2logs::TForm2logs(Deps deps, QWidget *parent) : QMainWindow(parent), m(deps)
{
    setObjectName(QStringLiteral("Form2logs"));
    setWindowTitle(QStringLiteral("Two Logs Version 0.10.2"));
    auto *central = new QWidget(this);
    // The panes must exist before the menus: buildColumnsMenu() hides and shows columns in both of
    // them at once, and the two popups are attached to their views.
    buildControls(central);
    setCentralWidget(central);
    buildFirstLogMenu();
    buildSecondLogMenu();
    buildToolsMenu();
    buildColumnsMenu();
    m_stayOnTop = named(menuBar()->addAction(QStringLiteral("Stay on top")), "stayOnTopAction");
    m_stayOnTop->setCheckable(true);
    connect(m_stayOnTop, &QAction::toggled, this, &TForm2logs::setStayOnTop);
    m_qsoEndTime = named(menuBar()->addAction(QStringLiteral("QSO End time")), "qsoEndTimeAction");
    m_qsoEndTime->setCheckable(true);
    // The widths are set when hiding too; a hidden column keeps the width for when it is shown.
    // Each toggle therefore replaces a width the operator has dragged.
    connect(m_qsoEndTime, &QAction::toggled, this, [this](bool shown) {
        for (TwoLogPane *p : {m_firstPane, m_secondPane}) {
            p->view()->setColumnHidden(coldateoff, !shown);
            p->view()->setColumnHidden(coltimeoff, !shown);
            p->view()->setColumnWidth(coldateoff, kEndDateWidth);
            p->view()->setColumnWidth(coltimeoff, kEndTimeWidth);
        }
    });
    QAction *help =
        named(menuBar()->addAction(QStringLiteral("Help"), this, [this] { emit helpRequested(HelpTopic::TwoLogs); }),
              "helpAction");
    // The shortcut triggers the menu action, so F1 and the menu share one way to the help.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, help, &QAction::trigger);
    buildFirstLogPopup();
    buildSecondLogPopup();

    connect(&m.logs, &TwoLogs::logChanged, this, [this](LogSide side) { pane(side)->refresh(); });
    connect(&m.logs, &TwoLogs::rowSelected, this, [this](LogSide side, int row) { pane(side)->showRow(row); });
    // Qt keeps override cursors on a stack, so each busyChanged(true) needs its
    // busyChanged(false), or the wait cursor stays.
    connect(&m.logs, &TwoLogs::busyChanged, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    resize(1100, 720);
}

TwoLogPane *TForm2logs::pane(LogSide side) const
{
    // The panes are created in buildControls(), so this gives nothing usable before that.
    return side == LogSide::First ? m_firstPane : m_secondPane;
}

void TForm2logs::buildControls(QWidget *central)
{
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    m_firstPane = new TwoLogPane(m.logs, LogSide::First, m.settings, central);
    m_secondPane = new TwoLogPane(m.logs, LogSide::Second, m.settings, central);

    // The buttons both panes share are connected in one loop. The lambdas capture side by value,
    // so each button stays tied to its own log.
    for (LogSide side : {LogSide::First, LogSide::Second}) {
        TwoLogPane *p = pane(side);
        connect(p->openButton(), &QPushButton::clicked, this, [this, side] { m.logs.openLogbook(side); });
        connect(p->saveChangesButton(), &QPushButton::clicked, this, [this, side] { m.logs.saveChanges(side); });
        QPushButton *saveAs = p->addButton(QStringLiteral("Save as"), "SaveAsButton");
        connect(saveAs, &QPushButton::clicked, this, [this, side] { m.logs.saveAs(side); });
        QPushButton *edit = p->addButton(QStringLiteral("Edit enable/disable"), "EditButton");
        connect(edit, &QPushButton::clicked, this, [this, side] {
            // One button both enables and disables: it reads this side's present state and asks
            // for the opposite.
            m.logs.setEditable(side, !(side == LogSide::First ? m.logs.firstlogedit : m.logs.secondlogedit));
        });
        // A click on a title sorts by Band, Call, Date or Mode.
        connect(p->view()->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, side](int column) { m.logs.sortBy(side, column); });
    }
    QPushButton *remove = m_secondPane->addButton(QStringLiteral("Delete"), "DeleteButton");
    connect(remove, &QPushButton::clicked, this,
            [this] { m.logs.deletetwologrow(LogSide::Second, m.logs.selectedRow(LogSide::Second)); });
    // An action too, so the program can be started with a comparison shown.
    auto *compareAction = named(new QAction(QStringLiteral("Compare"), this), "compareLogsAction");
    // Adding the action to the window makes it one of the window's actions although no menu shows
    // it.
    addAction(compareAction);
    connect(compareAction, &QAction::triggered, this, [this] {
        m.logs.Comparelogs();
        // The debugging window lists the QSOs; the marks are here, in front.
        raise();
    });
    QPushButton *compare = m_secondPane->addButton(QStringLiteral("Compare"), "CompareButton");
    // The button goes through the action, so a comparison also ends with this window raised when
    // started from here.
    connect(compare, &QPushButton::clicked, compareAction, &QAction::trigger);
    QPushButton *append = m_secondPane->addButton(QStringLiteral("Append "), "AppendButton");
    connect(append, &QPushButton::clicked, this, [this] { m.logs.appendlog(); });

    m_findInFirstLog = new QComboBox(m_firstPane);
    m_findInFirstLog->setObjectName(QStringLiteral("findInFirstLogBox"));
    m_findInFirstLog->setEditable(true);
    // The box must not add typed text by itself, as findInFirstLog() stores it trimmed and without
    // repeats.
    m_findInFirstLog->setInsertPolicy(QComboBox::NoInsert);
    m_findInFirstLog->setMinimumWidth(120);
    m_findInFirstLog->lineEdit()->setPlaceholderText(QStringLiteral("Find in First log"));
    m_findInFirstLog->setToolTip(QStringLiteral("Find in First log"));
    // Enter covers typed text and activated covers a pick from the list; both lead to the same
    // search.
    connect(m_findInFirstLog->lineEdit(), &QLineEdit::returnPressed, this, &TForm2logs::findInFirstLog);
    connect(m_findInFirstLog, &QComboBox::activated, this, &TForm2logs::findInFirstLog);
    m_firstPane->buttonRow()->addWidget(m_findInFirstLog);
    // The stretch goes in last, after the extra buttons and the search box, so that it takes the
    // free space at the right end of each row.
    for (TwoLogPane *p : {m_firstPane, m_secondPane})
        p->buttonRow()->addStretch(1);

    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->setObjectName(QStringLiteral("logsSplitter"));
    // The order matters: keepSettings() and applyStoredSettings() count on the Second log being at
    // index 1 of the splitter.
    m_splitter->addWidget(m_firstPane);
    m_splitter->addWidget(m_secondPane);
    layout->addWidget(m_splitter, 1);

    auto *options = new QHBoxLayout;
    m_moveInSync = new QCheckBox(QStringLiteral("Move logs in sync"), central);
    m_moveInSync->setObjectName(QStringLiteral("moveLogsInSyncBox"));
    m_showComparedQso = new QCheckBox(QStringLiteral("Show compared QSO"), central);
    m_showComparedQso->setObjectName(QStringLiteral("showComparedQsoBox"));
    connect(m_showComparedQso, &QCheckBox::toggled, this, [this](bool on) { m.logs.showComparedQso = on; });
    m_showInternals = new QCheckBox(QStringLiteral("Show iinternals"), central);
    m_showInternals->setObjectName(QStringLiteral("showInternalsBox"));
    connect(m_showInternals, &QCheckBox::toggled, this, [this](bool on) { m.logs.showInternals = on; });
    m_lookbackLines = new QSpinBox(central);
    m_lookbackLines->setObjectName(QStringLiteral("lookbackLinesSpin"));
    // A new spin box stands at 0, so this range moves it to 1. The signal is connected afterwards,
    // so that the change does not overwrite lookbacklines, which firstShow() still has to read.
    m_lookbackLines->setRange(1, 100);
    connect(m_lookbackLines, &QSpinBox::valueChanged, this, [this](int n) { m.logs.lookbacklines = n; });
    m_allTxtTolerance = new QSpinBox(central);
    m_allTxtTolerance->setObjectName(QStringLiteral("allTxtToleranceSpin"));
    // In minutes, so the upper end of 1440 is one whole day.
    m_allTxtTolerance->setRange(0, 1440);
    m_allTxtTolerance->setValue(m.logs.stored.allTxtTimespan);
    connect(m_allTxtTolerance, &QSpinBox::valueChanged, this,
            [this](int minutes) { m.logs.stored.allTxtTimespan = minutes; });
    for (QWidget *w : {static_cast<QWidget *>(m_moveInSync), static_cast<QWidget *>(m_showComparedQso),
                       static_cast<QWidget *>(m_showInternals)})
        options->addWidget(w);
    options->addSpacing(12);
    options->addWidget(new QLabel(QStringLiteral("Lookback lines"), central));
    options->addWidget(m_lookbackLines);
    options->addWidget(new QLabel(QStringLiteral("ALL.txt tolerance"), central));
    options->addWidget(m_allTxtTolerance);
    options->addStretch(1);
    layout->addLayout(options);

    // The Second log's buttons press the First log's while in sync.
    connect(m_secondPane, &TwoLogPane::moved, this, [this](TwoLogPane::Move move) {
        if (m_moveInSync->isChecked())
            m_firstPane->move(move);
    });
}

void TForm2logs::buildFirstLogMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("First log"));
    menu->setObjectName(QStringLiteral("firstLogMenu"));
    named(menu->addAction(QStringLiteral("Open a logbook"), this, [this] { m.logs.openLogbook(LogSide::First); }),
          "openFirstLogAction");
    named(menu->addAction(QStringLiteral("Open current logbook"), this, [this] { m.logs.openCurrentLogbook(); }),
          "openCurrentLogAction");
    // This window does no import itself; it just emits the signal and leaves the work to whoever
    // is connected.
    named(menu->addAction(QStringLiteral("Import from ZuzUrur log"), this,
                          [this] { emit importFirstLogLinkRequested(); }),
          "importFirstLogLinkAction");
    menu->addSeparator();
    named(menu->addAction(QStringLiteral("Save changes"), this, [this] { m.logs.saveChanges(LogSide::First); }),
          "saveFirstLogAction");
    named(menu->addAction(QStringLiteral("Save as"), this, [this] { m.logs.saveAs(LogSide::First); }),
          "saveFirstLogAsAction");
    named(menu->addAction(QStringLiteral("Close log"), this, [this] { m.logs.closeLog(LogSide::First); }),
          "closeFirstLogAction");
    named(menu->addAction(QStringLiteral("Edit (Notepad)"), this, [this] { editFile(LogSide::First); }),
          "editFirstLogFileAction");
    menu->addSeparator();
    // Deleting here sets a mark on the selected row. The next entry makes the same call with
    // RowMark::None, which takes the mark off again.
    named(menu->addAction(QStringLiteral("MarkQSOasdeleted"), this,
                          [this] { m.logs.markSelected(LogSide::First, RowMark::Deleted); }),
          "markFirstLogDeletedAction");
    named(menu->addAction(QStringLiteral("Markasundeleted"), this,
                          [this] { m.logs.markSelected(LogSide::First, RowMark::None); }),
          "undeleteFirstLogAction");
    named(menu->addAction(QStringLiteral("Clear column"), this, [this] { m.logs.clearColumn(LogSide::First); }),
          "clearFirstLogColumnAction");
    QAction *clearDebug = named(
        menu->addAction(QStringLiteral("Clear debug column"), this, [this] { m.logs.clearMarks(LogSide::First); }),
        "clearFirstLogDebugColumnAction");
    // The debug setting can change while the window is open, so it is read each time the menu is
    // about to open.
    connect(menu, &QMenu::aboutToShow, this,
            [this, clearDebug] { clearDebug->setVisible(m.settings.flag(keys::stationDebug)); });
    // Uses whatever stands in the search box, without the trimming and the list entry that
    // findInFirstLog() adds.
    named(menu->addAction(QStringLiteral("Find call in First log"), this,
                          [this] { m.logs.findCallInFirstLog(m_findInFirstLog->currentText()); }),
          "findCallInFirstLogAction");
    QMenu *records = menu->addMenu(QStringLiteral("Records"));
    QMenu *sort = records->addMenu(QStringLiteral("Sort by"));
    for (const auto &[caption, column] : {std::pair{"Band", colband}, std::pair{"Call", colcall},
                                          std::pair{"Date", coldate}, std::pair{"Mode", colmode}}) {
        // The action keeps its own copy of the column, since the list the loop walks is gone once
        // the loop ends.
        const int c = column;
        sort->addAction(QLatin1String(caption), this, [this, c] { m.logs.sortBy(LogSide::First, c); });
    }
    named(records->addAction(QStringLiteral("Adjust data elements"), this,
                             [this] { emit dataElementsRequested(LogSide::First); }),
          "adjustFirstLogAction");
}

void TForm2logs::buildSecondLogMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("Second log"));
    menu->setObjectName(QStringLiteral("secondLogMenu"));
    named(menu->addAction(QStringLiteral("Open a logbook"), this, [this] { m.logs.openLogbook(LogSide::Second); }),
          "openSecondLogAction");
    // Created empty. importMenu() finds it by its object name, so that name must stay as it is
    // there.
    QMenu *import = menu->addMenu(QStringLiteral("Import"));
    import->setObjectName(QStringLiteral("secondLogImportMenu"));
    menu->addSeparator();
    named(menu->addAction(QStringLiteral("Save changes"), this, [this] { m.logs.saveChanges(LogSide::Second); }),
          "saveSecondLogAction");
    named(menu->addAction(QStringLiteral("Save as"), this, [this] { m.logs.saveAs(LogSide::Second); }),
          "saveSecondLogAsAction");
    named(menu->addAction(QStringLiteral("Close Second log"), this, [this] { m.logs.closeLog(LogSide::Second); }),
          "closeSecondLogAction");
    named(menu->addAction(QStringLiteral("Edit (Notepad)"), this, [this] { editFile(LogSide::Second); }),
          "editSecondLogFileAction");
    QMenu *records = menu->addMenu(QStringLiteral("Records"));
    QMenu *sort = records->addMenu(QStringLiteral("Sort by"));
    for (const auto &[caption, column] : {std::pair{"Band", colband}, std::pair{"Call", colcall},
                                          std::pair{"Date", coldate}, std::pair{"Mode", colmode}}) {
        const int c = column;
        sort->addAction(QLatin1String(caption), this, [this, c] { m.logs.sortBy(LogSide::Second, c); });
    }
    // No side is passed: duplicates are offered in this menu alone, while sorting and adjusting
    // exist for either log.
    named(records->addAction(QStringLiteral("Remove duplicates"), this, [this] { m.logs.removeDuplicates(); }),
          "removeDuplicatesAction");
    named(records->addAction(QStringLiteral("Adjust data elements"), this,
                             [this] { emit dataElementsRequested(LogSide::Second); }),
          "adjustSecondLogAction");
}

void TForm2logs::buildToolsMenu()
{
    QMenu *tools = menuBar()->addMenu(QStringLiteral("Tools"));
    named(tools->addAction(QStringLiteral("Append Second log to First log"), this, [this] { m.logs.appendlog(); }),
          "appendSecondLogAction");
    named(
        tools->addAction(QStringLiteral("Extract PX in Second to First log"), this, [this] { m.logs.extractPrefix(); }),
        "extractPrefixAction");
    // Left empty as well; allTxtMenu() looks it up by object name.
    QMenu *allTxt = tools->addMenu(QStringLiteral("ALL.txt utilities"));
    allTxt->setObjectName(QStringLiteral("allTxtUtilitiesMenu"));
    m_autoOpenLogs = named(tools->addAction(QStringLiteral("Auto open logs")), "autoOpenLogsAction");
    m_autoOpenLogs->setCheckable(true);
    // The state before any settings are read. applyStoredSettings() replaces it during the first
    // show, before showEvent() looks at it.
    m_autoOpenLogs->setChecked(true);
}

void TForm2logs::buildColumnsMenu()
{
    m_columnsMenu = menuBar()->addMenu(QStringLiteral("Columns"));
    m_columnsMenu->setObjectName(QStringLiteral("columnsMenu"));
    for (const TwoLogsSettings::ColumnKey &k : TwoLogsSettings::columnKeys()) {
        // The key doubles as the caption. applyPreset(), keepSettings() and applyStoredSettings()
        // find a column by this text, so a changed or translated caption would lose its stored
        // state.
        QAction *a = m_columnsMenu->addAction(QLatin1String(k.key));
        a->setCheckable(true);
        a->setChecked(k.shownByDefault);
        // One entry can stand for several columns. The list is copied into the lambda, so the
        // action does not depend on the key table later.
        const QList<int> columns = k.columns;
        connect(a, &QAction::toggled, this, [this, columns](bool shown) { showColumns(columns, shown); });
        // The box was ticked before its signal was connected, so the first state has to be applied
        // to the panes by hand.
        showColumns(columns, k.shownByDefault);
    }
    m_columnsMenu->addSeparator();
    m_columnsMenu->addAction(QStringLiteral("Reset to defaults"), this, [this] {
        for (TwoLogPane *p : {m_firstPane, m_secondPane})
            for (int c = 0; c < kColumnCount; ++c)
                if (defaultWidth(c) > 0)
                    p->view()->setColumnWidth(c, defaultWidth(c));
        // The separator and the reset entry itself sit in the same menu and cannot be ticked, so
        // they are passed over. setChecked() emits toggled just for entries that change, and that
        // shows their columns.
        for (QAction *a : m_columnsMenu->actions())
            if (a->isCheckable())
                a->setChecked(true);
    });
}

// Searches the window's children by name, and would give null if no menu of that name existed.
QMenu *TForm2logs::allTxtMenu() const { return findChild<QMenu *>(QStringLiteral("allTxtUtilitiesMenu")); }
QMenu *TForm2logs::importMenu() const { return findChild<QMenu *>(QStringLiteral("secondLogImportMenu")); }
int TForm2logs::lookbackLines() const { return m_lookbackLines->value(); }
bool TForm2logs::showInternals() const { return m_showInternals->isChecked(); }

void TForm2logs::applyPreset(ColumnPreset preset)
{
    // Both panes get the same widths. A column without a positive default width keeps the one it
    // has.
    for (TwoLogPane *p : {m_firstPane, m_secondPane})
        for (int c = 0; c < kColumnCount; ++c)
            if (defaultWidth(c) > 0)
                p->view()->setColumnWidth(c, defaultWidth(c));
    // Menu entries are matched to the optional columns by caption. An entry that matches none of
    // them keeps its tick, whatever the preset.
    for (QAction *a : m_columnsMenu->actions()) {
        if (!a->isCheckable())
            continue;
        for (const FlagKey &key : optionalColumns()) {
            if (key.key != a->text())
                continue;
            const PresetColumnState state = presetColumnState(preset, key);
            // A preset may have no opinion on a column; AsItWas then leaves the operator's choice
            // alone. Otherwise the tick is changed, and the toggled signal shows or hides the
            // column through showColumns().
            if (state != PresetColumnState::AsItWas)
                a->setChecked(state == PresetColumnState::Shown);
        }
    }
}

void TForm2logs::showColumns(const QList<int> &columns, bool shown)
{
    for (TwoLogPane *p : {m_firstPane, m_secondPane})
        for (int column : columns) {
            p->view()->setColumnHidden(column, !shown);
            // The test comes after unhiding, because a hidden column reports a width of 0 whatever
            // its real one. A column that is still at 0 would be shown but impossible to see, so
            // it gets 60 pixels.
            if (shown && p->view()->columnWidth(column) <= 0)
                p->view()->setColumnWidth(column, kShownColumnWidth);
        }
}

void TForm2logs::buildFirstLogPopup()
{
    QTableView *view = m_firstPane->view();
    // With this policy the view emits customContextMenuRequested instead of handling the right
    // click itself.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_firstLogPopup = new QMenu(view);
    m_firstLogPopup->setObjectName(QStringLiteral("firstLogPopup"));
    // These entries differ just in the column the comment is moved to, so one loop builds them and
    // passes the target to moveComment().
    for (const auto &[caption, column] :
         {std::pair{"Move comment to Frequency", colfreq}, std::pair{"Move comment to Grid", colgrid},
          std::pair{"Move comment to Name", colname}, std::pair{"Move comment to SatName", colsatname},
          std::pair{"Move comment to QTH", colqth}}) {
        const int c = column;
        m_firstLogPopup->addAction(QLatin1String(caption), this, [this, c] { m.logs.moveComment(c); });
    }
    m_firstLogPopup->addSeparator();
    m_firstLogPopup->addAction(QStringLiteral("MarkQSOasdeleted"), this,
                               [this] { m.logs.markSelected(LogSide::First, RowMark::Deleted); });
    m_firstLogPopup->addAction(QStringLiteral("Markasundeleted"), this,
                               [this] { m.logs.markSelected(LogSide::First, RowMark::None); });
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &at) { m_firstLogPopup->popup(view->viewport()->mapToGlobal(at)); });
}

void TForm2logs::buildSecondLogPopup()
{
    QTableView *view = m_secondPane->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_secondLogPopup = new QMenu(view);
    m_secondLogPopup->setObjectName(QStringLiteral("secondLogPopup"));
    QMenu *p = m_secondLogPopup;
    // Entries made with an empty caption get their text from the aboutToShow handler below, each
    // time the popup opens. A new entry of this kind needs its line there, or it appears blank.
    QAction *append = named(p->addAction(QString(), this, [this] { m.logs.appendSelectedSecondRecord(); }),
                            "appendSecondRecordAction");
    QAction *replace =
        named(p->addAction(QString(), this, [this] { m.logs.replaceFirstWithSecond(); }), "replaceFirstRecordAction");
    QAction *copyData = named(p->addAction(QString(), this, [this] { m.logs.copySelectedCell(); }), "copyCellAction");
    QAction *copySig = named(p->addAction(QString(), this, [this] { m.logs.copySigInfo(); }), "copySigInfoAction");
    p->addSeparator();
    // This entry and the next make the same call with a different mark. The handler below shows
    // just one of them, by the state of the selected row.
    QAction *markDeleted =
        named(p->addAction(QString(), this, [this] { m.logs.markSelected(LogSide::Second, RowMark::Deleted); }),
              "markSecondDeletedAction");
    QAction *undelete =
        named(p->addAction(QString(), this, [this] { m.logs.markSelected(LogSide::Second, RowMark::None); }),
              "undeleteSecondAction");
    named(p->addAction(QStringLiteral("Delete Seconf log record"), this,
                       [this] { m.logs.deletetwologrow(LogSide::Second, m.logs.selectedRow(LogSide::Second)); }),
          "deleteSecondRecordAction");
    QAction *clearColumn = named(p->addAction(QString(), this, [this] { m.logs.clearColumn(LogSide::Second); }),
                                 "clearSecondColumnAction");
    QAction *clearDebug =
        named(p->addAction(QStringLiteral("Clear debug column"), this, [this] { m.logs.clearMarks(LogSide::Second); }),
              "clearSecondDebugColumnAction");
    p->addSeparator();
    QAction *findRoot =
        named(p->addAction(QString(), this,
                           [this] {
                               // The row is looked up when the entry is chosen, not when the menu
                               // is built, so it follows the selection.
                               const int row = m.logs.selectedRow(LogSide::Second);
                               m.logs.findRootCallInFirstLog(m.logs.table(LogSide::Second).cell(row, colcall));
                           }),
              "findRootCallAction");
    named(p->addAction(QStringLiteral("Find next call in First log"), this,
                       [this] { m.logs.findNextCall(LogSide::First); }),
          "findNextCallFirstAction");
    named(p->addAction(QStringLiteral("Find next call in Second log"), this,
                       [this] { m.logs.findNextCall(LogSide::Second); }),
          "findNextCallSecondAction");
    QAction *findDate = named(p->addAction(QString(), this, [this] { m.logs.findDateInFirstLog(); }), "findDateAction");
    named(p->addAction(QStringLiteral("Find nearest date in First log"), this,
                       [this] { m.logs.findNearestDateInFirstLog(); }),
          "findNearestDateAction");
    QAction *findQso = named(p->addAction(QString(), this, [this] { m.logs.findQsoInFirstLog(); }), "findQsoAction");
    QAction *gotoRecord =
        named(p->addAction(QString(), this, [this] { m.logs.gotoSelectedRecordInFirstLog(); }), "gotoRecordAction");
    QAction *sameRecord = named(p->addAction(QStringLiteral("Go to same record in Firstlog"), this,
                                             [this] { m.logs.goToSameRecordInFirstLog(); }),
                                "sameRecordAction");
    QMenu *wwff = p->addMenu(QStringLiteral("WWFF"));
    QAction *nextPark =
        named(wwff->addAction(QString(), this, [this] { m.logs.findNextPark(); }), "findNextParkAction");
    // Finding and updating are the same call; the flag alone tells them apart.
    named(wwff->addAction(QStringLiteral("Find WWWF entries in First log"), this,
                          [this] { m.logs.findWwffEntries(false); }),
          "findWwffAction");
    named(wwff->addAction(QStringLiteral("Update WWFF entries in First log"), this,
                          [this] { m.logs.findWwffEntries(true); }),
          "updateWwffAction");
    named(wwff->addAction(QStringLiteral("Delete upgraded entries"), this, [this] { m.logs.deleteUpgradedEntries(); }),
          "deleteUpgradedAction");
    named(wwff->addAction(QStringLiteral("Copy WWFF to Sig/Siginfo columns"), this, [this] { m.logs.copyWwffToSig(); }),
          "copyWwffToSigAction");
    named(wwff->addAction(QStringLiteral("Set Sig to WWFF"), this, [this] { m.logs.setSigToWwff(); }), "setSigAction");
    QMenu *import = p->addMenu(QStringLiteral("Import"));
    import->setObjectName(QStringLiteral("secondLogPopupImportMenu"));

    // The captions name what the entries work on now.
    connect(p, &QMenu::aboutToShow, this, [=, this] {
        const TwoLogs::Captions c = m.logs.captions();
        append->setText(c.appendRecord);
        replace->setText(c.replaceRecord);
        copyData->setText(c.copyData);
        copySig->setText(c.copySigInfo);
        markDeleted->setText(c.markDeleted);
        undelete->setText(c.undelete);
        // A row already marked as deleted offers the undo, and an unmarked one offers the
        // deletion.
        markDeleted->setVisible(!c.selectedDeleted);
        undelete->setVisible(c.selectedDeleted);
        clearColumn->setText(c.clearColumn);
        clearDebug->setVisible(m.settings.flag(keys::stationDebug));
        findRoot->setText(c.findRoot);
        findDate->setText(c.findDate);
        findQso->setText(c.findQso);
        gotoRecord->setText(c.gotoRecord);
        nextPark->setText(c.findNextPark);
        // Going to the same record makes sense just while both panes hold the same file.
        sameRecord->setVisible(m.logs.sameFileInBoth());
    });
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
        // The row under the pointer is selected before the popup opens, because the aboutToShow
        // handler builds its captions from the selection. A click below the last row gives an
        // invalid index, and the popup then works on the earlier selection.
        const QModelIndex index = view->indexAt(at);
        if (index.isValid())
            m.logs.select(LogSide::Second, LogTableModel::tableRow(index), index.column());
        m_secondPane->repaintRows();
        m_secondLogPopup->popup(view->viewport()->mapToGlobal(at));
    });
}

void TForm2logs::findInFirstLog()
{
    const QString text = m_findInFirstLog->currentText().trimmed();
    if (text.isEmpty())
        return;
    // findText() compares the whole text and the case, so "abc" and "ABC" become two entries while
    // a repeated "ABC" is not added again.
    if (m_findInFirstLog->findText(text) < 0)
        m_findInFirstLog->addItem(text);
    // Puts the trimmed text back into the box, so that it shows exactly what is searched for.
    m_findInFirstLog->setEditText(text);
    m.logs.findCallInFirstLog(text);
}

void TForm2logs::editFile(LogSide side)
{
    // The file on disk is opened, so changes in the table that have not been saved are not in it.
    m.opener.openUrl(QUrl::fromLocalFile(m.logs.path(side)));
}

void TForm2logs::setStayOnTop(bool on)
{
    // Changing a window flag hides the window, so its state is noted first and it is shown again
    // if it was visible. A hidden window stays hidden. Showing it again runs showEvent() once
    // more, and with it the automatic opening of the logs.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show();
}

void TForm2logs::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        // Set before firstShow(), which may tick "Stay on top". That shows the window again from
        // inside this event, and the inner call must not start a second firstShow().
        m_shown = true;
        firstShow();
    }
    // This follows firstShow(), so that on the first show the stored tick and the stored paths
    // decide. It runs on later shows too, and a side without a path is left out.
    if (m_autoOpenLogs->isChecked()) {
        if (!m.logs.path(LogSide::First).isEmpty())
            m.logs.openfirstlog(m.logs.path(LogSide::First));
        if (!m.logs.path(LogSide::Second).isEmpty())
            m.logs.opensecondlog(m.logs.path(LogSide::Second));
    }
}

void TForm2logs::firstShow()
{
    // Moves the value from TwoLogs into the box. A value above the box's range is cut and written
    // back by the connected signal: 500 becomes 100 in both places.
    m_lookbackLines->setValue(m.logs.lookbacklines);
    // Must come before applyStoredSettings(), which takes its values from the stored settings of
    // TwoLogs.
    m.logs.readSettings();
    applyStoredSettings();
}

void TForm2logs::applyStoredSettings()
{
    const TwoLogsSettings &s = m.logs.stored;
    // Without a stored size the stored position is not used either, and the window keeps the size
    // from the constructor.
    if (s.width > 0 && s.height > 0) {
        move(s.left, s.top);
        resize(s.width, s.height);
    }
    if (s.secondPaneHeight > 0) {
        // With a splitter 600 high and 200 stored, the panes get 400 and 200. With a splitter of
        // only 250 the total is raised to 300, so the first pane is asked for 100 and not for 50.
        // The splitter scales the sizes to the room it really has.
        const int total = std::max(m_splitter->height(), s.secondPaneHeight + 100);
        m_splitter->setSizes({total - s.secondPaneHeight, s.secondPaneHeight});
    }
    m_autoOpenLogs->setChecked(s.autoOpen);
    // A changed tick emits toggled, so setStayOnTop() runs from here while the window is being
    // shown.
    m_stayOnTop->setChecked(s.stayOnTop);
    m_allTxtTolerance->setValue(s.allTxtTimespan);
    // Each stored width goes to both panes. Zero or less counts as not stored, so the column keeps
    // its present width.
    for (auto it = s.columnWidths.begin(); it != s.columnWidths.end(); ++it)
        if (it.value() > 0)
            for (TwoLogPane *p : {m_firstPane, m_secondPane})
                p->view()->setColumnWidth(it.key(), it.value());
    // A column that the stored settings do not mention keeps the state buildColumnsMenu() gave it.
    for (QAction *a : m_columnsMenu->actions())
        if (a->isCheckable() && s.shownColumns.contains(a->text()))
            a->setChecked(s.shownColumns.value(a->text()));
}

void TForm2logs::keepSettings()
{
    TwoLogsSettings &s = m.logs.stored;
    // pos() and move() both count the window frame, while width(), height() and resize() all leave
    // it out. The values therefore fit the calls in applyStoredSettings().
    s.left = pos().x();
    s.top = pos().y();
    s.width = width();
    s.height = height();
    // The Second log's pane is at index 1. value() gives 0 if there is no such entry, and
    // applyStoredSettings() ignores a height of 0.
    s.secondPaneHeight = m_splitter->sizes().value(1);
    s.autoOpen = m_autoOpenLogs->isChecked();
    s.stayOnTop = m_stayOnTop->isChecked();
    // The First log's pane stands for both, as widths are restored to the two panes alike. A
    // hidden column would report 0 and wipe out its kept width, so it is skipped.
    for (const TwoLogsSettings::WidthKey &k : TwoLogsSettings::widthKeys())
        if (!m_firstPane->view()->isColumnHidden(k.column))
            s.columnWidths[k.column] = m_firstPane->view()->columnWidth(k.column);
    // Stored under the caption, which is the column's key, and read back by the same text.
    for (QAction *a : m_columnsMenu->actions())
        if (a->isCheckable())
            s.shownColumns[a->text()] = a->isChecked();
}

void TForm2logs::closeEvent(QCloseEvent *event)
{
    // Gathered before closeWindow() is called, while the widgets still show the final state. This
    // happens even if the close is then refused.
    keepSettings();
    // A log that could not be written keeps the window open with it.
    if (!m.logs.closeWindow()) {
        // Ignoring the event is what tells Qt to leave the window open. The return also keeps the
        // base class from seeing the event.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
