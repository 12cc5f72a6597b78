#pragma once
#include "bandactivity/ActivityColours.h"

#include <QStyledItemDelegate>
#include <functional>

// Draws the cells of the band activity window's tables: the brush of the
// colour rules, text 2 pixels from the edge (or 4 with column spaces), a
// silver line at the right edge. Empty rows are not painted. A row's tooltip
// says why its cells have their colours.
class ActivityDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using StyleFn = std::function<CellStyle(int row, int column)>;
    enum class Kind { Activity, Heard };

    // `palette` words the dB and age levels of the tooltips.
    ActivityDelegate(Kind kind, StyleFn style, const ActivityPalette &palette, QObject *parent = nullptr);
    void setColumnSpaces(bool on) { m_columnSpaces = on; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // The tooltip of a cell: the reasons for its row's colours, its own first.
    QString colourTip(const QAbstractItemView *view, const QModelIndex &index) const;

private:
    bool painted(const QModelIndex &index) const;

    Kind m_kind;
    StyleFn m_style;
    const ActivityPalette &m_palette;
    bool m_columnSpaces = false;
};
