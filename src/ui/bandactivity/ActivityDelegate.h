#pragma once
#include "bandactivity/ActivityColours.h"

#include <QStyledItemDelegate>
#include <functional>

// Draws the cells of the band activity window's tables: the brush of the
// colour rules, text 2 pixels from the edge (or 4 with column spaces), a
// silver line at the right edge. Empty rows are not painted.
class ActivityDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using StyleFn = std::function<CellStyle(int row, int column)>;
    enum class Kind { Activity, Heard };

    ActivityDelegate(Kind kind, StyleFn style, QObject *parent = nullptr);
    void setColumnSpaces(bool on) { m_columnSpaces = on; }
    // The text colour where no rule gives one.
    void setTextColour(const QColor &colour) { m_textColour = colour; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Kind m_kind;
    StyleFn m_style;
    bool m_columnSpaces = false;
    QColor m_textColour = Qt::black;
};
