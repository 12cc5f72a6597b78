/*
 * Joins a table view to m_page, which holds the page position and the selected row. Clicks,
 * scrolling, the selection buttons and the viewport's height are passed to m_page, and its
 * pageChanged signal comes back to applyPage(), which moves the scroll bar. decorate() supplies
 * the model with row colours and column alignment. m_applying marks scrolling done by applyPage(),
 * so that it is not reported back as the user's.
 */
#include "LogPageView.h"
#include "core/LogColumns.h"
#include "core/LogTableModel.h"
#include "settings/Settings.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

using namespace logcols;

LogPageView::LogPageView(QTableView *view, LogTableModel *model, Settings &settings, QObject *parent)
    : QObject(parent), m_view(view), m_model(model), m_settings(settings), m_page(model->table(), settings)
{
    // Qt's own selection is off: a clicked row goes to m_page, and decorate() asks m_page for each
    // row's colour.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setAlternatingRowColors(false);
    // The decorator captures this, so the model must not ask for data after this object is gone.
    m_model->setDecorator([this](int row, int column, int role) { return decorate(row, column, role); });
    connect(&m_page, &LogPage::pageChanged, this, &LogPageView::applyPage);
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) {
        m_page.setSelectedRow(LogTableModel::tableRow(index));
    });
    // Scrolling by wheel or scroll bar moves the page, not the selection.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The bar counts from 0 and m_page from 1: value 24 means top row 25. applyPage()
        // subtracts the 1 again.
        if (!m_applying)
            m_page.setTopRow(value + 1);
    });
    m_view->viewport()->installEventFilter(this);
    SyncColours();
}

QVariant LogPageView::decorate(int tableRow, int column, int role) const
{
    if (role == Qt::BackgroundRole) {
        // A row without a colour key gets an empty QVariant, meaning no background of its own.
        const auto key = m_page.rowColourKey(tableRow);
        if (!key)
            return QVariant();
        return m_settings.colour(*key);
    }
    if (role == Qt::TextAlignmentRole) {
        if (column == colband || column == colrx || column == coltx || column == colmode || column == colpower)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (column == colgrid || column == coltime)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return QVariant();
}

QGroupBox *LogPageView::createSelectionButtons(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("QSO selection"), parent);
    group->setObjectName(QStringLiteral("GroupBoxselection"));
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(4, 0, 4, 2);
    struct Button
    {
        const char *name;
        const char *hint;
        const char *text;
        // The int that these commands return is ignored by the click handler; the result arrives
        // through pageChanged.
        int (LogPage::*command)();
    };
    const Button buttons[] = {
        {"SpeedButtonhome", "First page", "|◀", &LogPage::first},
        {"SpeedButton5back", "Page up", "◀◀", &LogPage::pageUp},
        {"SB3Back", "Up one entry", "◀", &LogPage::upOne},
        {"SB3Fwd", "Down one entry", "▶", &LogPage::downOne},
        {"SpeedButton6fwrd", "Page down", "▶▶", &LogPage::pageDown},
        {"SpeedButton4last", "Last page", "▶|", &LogPage::last},
    };
    for (const Button &b : buttons) {
        auto *button = new QToolButton(group);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.hint));
        // The arrows are not Latin-1 characters, unlike the names and hints, so this text is read
        // as UTF-8.
        button->setText(QString::fromUtf8(b.text));
        button->setAutoRaise(true);
        // Copied because the buttons array is gone once this method returns, while the lambda
        // lives as long as the button.
        const auto command = b.command;
        // Measured again at each click, as a changed row height does not resize the viewport and
        // so does not reach eventFilter().
        connect(button, &QToolButton::clicked, this, [this, command] {
            measureVisibleRows();
            (m_page.*command)();
        });
        row->addWidget(button);
    }
    return group;
}

// To be called after a colour or line setting changes. The style sheet holds the colours as text
// and must be rebuilt, whereas row colours are read anew in decorate(), so a repaint is enough for
// them.
void LogPageView::SyncColours()
{
    const bool lines = m_settings.flag(keys::logPageVerticalLines);
    m_view->setShowGrid(lines);
    const QColor lineColour = m_settings.colour(keys::coloursLogPageVerticalLines);
    const QColor page = m_settings.colour(keys::coloursLogPages);
    m_view->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; background-color: %2; }")
                              .arg(lineColour.name(), page.name()));
    m_view->viewport()->update();
}

void LogPageView::showLastPage()
{
    // Comes first so that last() works with the current height, not one measured earlier.
    measureVisibleRows();
    m_page.last();
}

void LogPageView::measureVisibleRows()
{
    // The minimum of 1 prevents a division by zero. Integer division counts whole rows only: 400
    // pixels at 24 a row give 16, and the cut-off row is left out.
    const int rowHeight = std::max(1, m_view->verticalHeader()->defaultSectionSize());
    m_page.setVisibleRows(m_view->viewport()->height() / rowHeight);
}

void LogPageView::applyPage(int toprow, int)
{
    // setValue() emits valueChanged before it returns, so the flag must be set around it;
    // otherwise the handler would call setTopRow() in the middle of a page change.
    m_applying = true;
    QScrollBar *bar = m_view->verticalScrollBar();
    // Rows appended a moment ago have not reached the bar's range yet (the
    // view lays itself out later); without room the new last row stays cut off.
    if (bar->maximum() < toprow - 1)
        bar->setMaximum(toprow - 1);
    bar->setValue(toprow - 1);
    m_applying = false;
    // A page change may leave the bar's value as it was, in which case nothing scrolls; the
    // explicit repaint still brings in new row colours.
    m_view->viewport()->update();
}

bool LogPageView::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the view is destroyed its viewport still sends
    // events here, and the view is no longer a scroll area to ask.
    if (event->type() == QEvent::Resize && watched == m_view->viewport())
        measureVisibleRows();
    // The resize is only observed; passing it on lets the view lay itself out as usual.
    return QObject::eventFilter(watched, event);
}
