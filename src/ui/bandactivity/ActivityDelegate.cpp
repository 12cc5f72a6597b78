/*
 * Draws table cells from a style callback and words tooltips from that same callback, so a cell's
 * colours and their explanation come from one source. paint and colourTip both ask painted first,
 * so a row left blank shows no tooltip either. helpEvent answers tooltip requests itself and
 * leaves other help events to the base class. The palette is held by reference and has to outlive
 * the delegate.
 */
#include "ActivityDelegate.h"
#include "bandactivity/BandActivity.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

ActivityDelegate::ActivityDelegate(Kind kind, StyleFn style, const ActivityPalette &palette, QObject *parent)
    : QStyledItemDelegate(parent), m_kind(kind), m_style(std::move(style)), m_palette(palette)
{
}

bool ActivityDelegate::painted(const QModelIndex &index) const
{
    // A row without a message is not painted.
    return m_kind != Kind::Activity
        || !index.model()->index(index.row(), actcols::message).data().toString().isEmpty();
}

void ActivityDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!painted(index))
        return;
    const CellStyle style = m_style(index.row(), index.column());
    QRect r = option.rect;
    painter->save();
    const QColor fill = style.brush.isValid() ? style.brush : option.palette.base().color();
    painter->fillRect(r, fill);
    // Selection is a frame, not a fill, so the rule's colour stays visible. The inset of 1 keeps
    // the 2 pixel pen inside the cell.
    if (option.state & QStyle::State_Selected) {
        QColor frame = option.palette.highlight().color();
        painter->setPen(QPen(frame, 2));
        painter->drawRect(r.adjusted(1, 1, -1, -1));
    }
    painter->setPen(QColor(Qt::lightGray));
    painter->drawLine(r.topRight(), r.bottomRight());
    if (m_columnSpaces)
        r.setLeft(r.left() + 4);
    // With column spaces on, the left inset adds up to 6 pixels, 4 from above and 2 here; the
    // right inset stays at 2.
    r.adjust(2, 0, -2, 0);
    Qt::Alignment align = Qt::AlignVCenter;
    if (m_kind == Kind::Activity)
        align |= index.column() == actcols::db || index.column() == actcols::freq ? Qt::AlignRight : Qt::AlignLeft;
    else
        align |= index.column() == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
    painter->setPen(style.text.isValid() ? style.text : activitycolours::readableText(fill));
    painter->setFont(option.font);
    painter->drawText(r, int(align), index.data().toString());
    painter->restore();
}

QString ActivityDelegate::colourTip(const QAbstractItemView *view, const QModelIndex &index) const
{
    if (!index.isValid() || !painted(index))
        return {};
    const auto *table = qobject_cast<const QTableView *>(view);
    // Hidden columns are left out, so the tooltip does not explain colours the user cannot see. In
    // a view that is no table, every column counts as shown.
    QList<int> shown;
    for (int c = 0; c < index.model()->columnCount(); ++c)
        if (!table || !table->isColumnHidden(c))
            shown << c;
    const int row = index.row();
    const auto cell = [this, row](int column) { return m_style(row, column); };
    return activitycolours::explain(activitycolours::rowReasons(cell, shown, index.column()), m_palette);
}

bool ActivityDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = colourTip(view, index);
    // An empty tip has to take down the one still showing from a neighbouring cell.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view->viewport(), view->visualRect(index));
    return true;
}
