#include "ActivityDelegate.h"
#include "bandactivity/BandActivity.h"

#include <QPainter>

ActivityDelegate::ActivityDelegate(Kind kind, StyleFn style, QObject *parent)
    : QStyledItemDelegate(parent), m_kind(kind), m_style(std::move(style))
{
}

void ActivityDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QAbstractItemModel *model = index.model();
    if (m_kind == Kind::Activity
        && model->index(index.row(), actcols::message).data().toString().isEmpty())
        return; // a row without a message is not painted
    const CellStyle style = m_style(index.row(), index.column());
    QRect r = option.rect;
    painter->save();
    painter->fillRect(r, style.brush.isValid() ? style.brush : option.palette.base().color());
    if (option.state & QStyle::State_Selected) {
        QColor frame = option.palette.highlight().color();
        painter->setPen(QPen(frame, 2));
        painter->drawRect(r.adjusted(1, 1, -1, -1));
    }
    painter->setPen(QColor(Qt::lightGray));
    painter->drawLine(r.topRight(), r.bottomRight());
    if (m_columnSpaces)
        r.setLeft(r.left() + 4);
    r.adjust(2, 0, -2, 0);
    Qt::Alignment align = Qt::AlignVCenter;
    if (m_kind == Kind::Activity)
        align |= index.column() == actcols::db || index.column() == actcols::freq ? Qt::AlignRight : Qt::AlignLeft;
    else
        align |= index.column() == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
    painter->setPen(style.text.isValid() ? style.text : m_textColour);
    painter->setFont(option.font);
    painter->drawText(r, int(align), index.data().toString());
    painter->restore();
}
