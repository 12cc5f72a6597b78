/*
 * Shows one side of the two-log window and passes what the operator does there to the engine in
 * m_logs. The engine has the rows, marks, selection and edit flags; LogTableModel puts the rows in
 * the table and LogPageView pages through them. Clicks, page changes and cell edits go from the
 * widgets to the engine, while refresh(), showRow() and repaintRows() bring its state back to the
 * screen. Row colours are asked for through decorate(), so a changed mark needs no more than a
 * repaint.
 */
#include "TwoLogPane.h"
#include "core/LogColumns.h"
#include "core/LogTableModel.h"
#include "mainwindow/LogPageView.h"
#include "mainwindow/TForm1.h"
#include "settings/Settings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace logcols;

namespace {
const QColor kDeletedRow(0x80, 0, 0);     // maroon
const QColor kFoundRow(0xFF, 0xFF, 0);    // yellow
const QColor kWwffRow(0, 0xFF, 0xFF);     // aqua
const QColor kTitleRow(0xC0, 0xC0, 0xC0); // silver

// Prefix for object names, so that the same widget can be told apart in the two panes:
// "firstLogOpenButton" and "secondLogOpenButton".
QString prefixOf(LogSide side)
{
    return side == LogSide::First ? QStringLiteral("firstLog") : QStringLiteral("secondLog");
}
} // namespace

TwoLogPane::TwoLogPane(TwoLogs &logs, LogSide side, Settings &settings, QWidget *parent)
    : QGroupBox(parent), m_logs(logs), m_side(side), m_settings(settings)
{
    setObjectName(prefixOf(side) + QStringLiteral("Group"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(4);
    layout->addLayout(m_buttons);

    m_model = new LogTableModel(logs.table(side), this);
    m_view = new QTableView(this);
    m_view->setObjectName(prefixOf(side) + QStringLiteral("Table"));
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_view->verticalHeader()->setDefaultSectionSize(20);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setVisible(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_view->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(kTitleRow.name()));
    m_view->setWordWrap(false);
    TForm1::applyColumnLayout(m_view);
    // Dates are read here digit by digit against the other log: never cut.
    const QFontMetrics metrics(m_view->font());
    // Takes the wider of the shared layout's width and the measured text plus 20 pixels: with a
    // layout width of 60 and a text of 70, the column becomes 90. applyColumnLayout() has to run
    // first because its result is read here.
    m_view->setColumnWidth(
        coldate, std::max(m_view->columnWidth(coldate), metrics.horizontalAdvance(QStringLiteral("0000/00/00")) + 20));
    // The end of the QSO: narrower here than in the log.
    m_view->setColumnWidth(coldateoff, 62);
    m_view->setColumnWidth(coltimeoff, 29);
    m_page = new LogPageView(m_view, m_model, settings, this);
    // Marks decide the colours here, not the log page's highlights.
    m_model->setDecorator([this](int row, int column, int role) { return decorate(row, column, role); });
    layout->addWidget(m_view, 1);

    auto *bottom = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setObjectName(prefixOf(side) + QStringLiteral("CountLabel"));
    m_count->setMinimumWidth(90);
    bottom->addWidget(m_count);
    struct Nav
    {
        const char *name, *hint, *text;
        Move move;
    };
    const Nav navigation[] = {
        {"FirstPageButton", "First page", "|◀", Move::FirstPage},
        {"PageUpButton", "Page up", "◀◀", Move::PageUp},
        {"UpOneButton", "Up one entry", "◀", Move::UpOne},
        {"DownOneButton", "Down one entry", "▶", Move::DownOne},
        {"PageDownButton", "Page down", "▶▶", Move::PageDown},
        {"LastPageButton", "Last page", "▶|", Move::LastPage},
    };
    for (const Nav &n : navigation) {
        auto *b = new QToolButton(this);
        b->setObjectName(prefixOf(side) + QLatin1String(n.name));
        b->setToolTip(QString::fromLatin1(n.hint));
        b->setText(QString::fromUtf8(n.text));
        // Copied for the lambda: `n` refers into a local array that is gone by the time a button
        // is clicked.
        const Move mv = n.move;
        connect(b, &QToolButton::clicked, this, [this, mv] {
            // The pane moves before it tells the window. move() itself emits nothing, so a slot on
            // moved() can move the other pane without setting off a loop.
            move(mv);
            emit moved(mv);
        });
        bottom->addWidget(b);
    }
    bottom->addStretch(1);
    layout->addLayout(bottom);

    m_open = addButton(QStringLiteral("Open"), "OpenButton");
    m_saveChanges = addButton(QStringLiteral("Save changes"), "SaveChangesButton");
    // Paging can change the selected row, so the engine is told, with its column kept. The
    // comparison avoids selecting again a row the engine already has.
    connect(&m_page->page(), &LogPage::pageChanged, this, [this](int, int selected) {
        if (selected != m_logs.selectedRow(m_side))
            m_logs.select(m_side, selected, m_logs.selectedColumn(m_side));
        m_view->viewport()->update();
    });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The index is turned into a table row first, the numbering that selectedRow() and the
        // marks use.
        m_logs.select(m_side, LogTableModel::tableRow(index), index.column());
        m_view->viewport()->update();
    });
    connect(m_model, &LogTableModel::cellEdited, this, [this] { m_logs.cellEdited(m_side); });
    refresh();
}

QPushButton *TwoLogPane::addButton(const QString &caption, const char *objectName)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(prefixOf(m_side) + QLatin1String(objectName));
    m_buttons->addWidget(b);
    return b;
}

// Answers for the colours and alignment of a cell; an invalid QVariant means there is nothing
// special to say. Selection is tested before the mark, so a selected deleted row gets the
// selection colour and no white text.
QVariant TwoLogPane::decorate(int tableRow, int column, int role) const
{
    const bool selected = tableRow == m_logs.selectedRow(m_side);
    const RowMark mark = rowmarks::of(m_logs.table(m_side), tableRow);
    if (role == Qt::BackgroundRole) {
        if (selected)
            return m_settings.colour(keys::coloursSelectedRow);
        switch (mark) {
        case RowMark::Deleted: return kDeletedRow;
        case RowMark::Found: return kFoundRow;
        case RowMark::Wwff: return kWwffRow;
        case RowMark::None: break;
        }
        return QVariant();
    }
    if (role == Qt::ForegroundRole && !selected && mark == RowMark::Deleted)
        return QColor(Qt::white); // black on maroon cannot be read
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    Q_UNUSED(column);
    return QVariant();
}

void TwoLogPane::move(Move move)
{
    LogPage &page = m_page->page();
    switch (move) {
    case Move::FirstPage: page.first(); break;
    case Move::PageUp: page.pageUp(); break;
    case Move::UpOne: page.upOne(); break;
    case Move::DownOne: page.downOne(); break;
    case Move::PageDown: page.pageDown(); break;
    case Move::LastPage: page.last(); break;
    }
}

// Has to be called after the engine's state changes, as nothing here listens for that. The
// constructor calls it last, when the label, button and model it writes to exist.
void TwoLogPane::refresh()
{
    setTitle(m_logs.caption(m_side));
    m_count->setText(m_logs.countText(m_side));
    m_saveChanges->setEnabled(m_logs.changed(m_side));
    m_model->setEditable(m_side == LogSide::First ? m_logs.firstlogedit : m_logs.secondlogedit);
    m_view->viewport()->update();
}

// Table rows count from 1 here: showRow(0) leaves the page where it is and just repaints.
void TwoLogPane::showRow(int row)
{
    if (row >= 1)
        m_page->page().goToRow(row);
    m_view->viewport()->update();
}

void TwoLogPane::repaintRows()
{
    m_view->viewport()->update();
}
