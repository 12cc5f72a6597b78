/*
 * Paints a map picture stretched to the widget and lays grid squares and a band legend over it.
 * The setters store their data and ask for a repaint; paintEvent then draws picture, worked
 * squares, heard outlines and legend in that order, so later layers cover earlier ones. Pointer
 * moves leave the widget as hovered signals.
 */
#include "MapView.h"
#include "map/MapGrids.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kFillAlpha = 150;
const QColor kHeardOutline(255, 255, 255);
} // namespace

MapView::MapView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MapImage1"));
    // Without tracking, move events would come only while a mouse button is held.
    setMouseTracking(true);
    setMinimumSize(200, 100);
    // Qt does not clear the background first, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapView::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_scaled = {};
    update();
}

void MapView::setWorked(QList<Square> squares, QStringList legend)
{
    m_worked = std::move(squares);
    m_legend = std::move(legend);
    update();
}

void MapView::setHeard(QStringList squares)
{
    // The map window hands this list over at each tick, so an unchanged one costs no repaint.
    if (squares == m_heard)
        return;
    m_heard = std::move(squares);
    update();
}

void MapView::setGridsShown(bool shown)
{
    m_gridsShown = shown;
    update();
}

QString MapView::squareAt(QPoint pos) const
{
    // Samples the middle of the pixel: (10, 4) is looked up as (10.5, 4.5).
    return mapgrids::squareAt(QPointF(pos) + QPointF(0.5, 0.5), size());
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_picture.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    if (m_scaled.size() != size())
        m_scaled = QPixmap::fromImage(
            m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.drawPixmap(0, 0, m_scaled);
    if (!m_gridsShown)
        return;
    const QSizeF area = size();
    for (const Square &s : std::as_const(m_worked)) {
        QColor fill = s.colour;
        fill.setAlpha(kFillAlpha);
        p.fillRect(mapgrids::squareOnMap(s.grid, area), fill);
    }
    p.setPen(QPen(kHeardOutline, 1));
    p.setBrush(Qt::NoBrush);
    for (const QString &grid : std::as_const(m_heard)) {
        const QRectF r = mapgrids::squareOnMap(grid, area);
        // The half-pixel inset keeps the outline inside its square: edges at 10 and 20 are drawn
        // at 10.5 and 19.5.
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    drawLegend(p);
}

void MapView::drawLegend(QPainter &p) const
{
    if (m_legend.isEmpty() || m_worked.isEmpty())
        return;
    const QFontMetrics fm(font());
    const int box = fm.height();
    const auto label = [](const QString &band) { return band == QStringLiteral("other") ? band : band + u'm'; };
    // These sums must match the steps of x in the drawing loop below, or the panel no longer fits
    // its entries.
    int width = 8;
    for (const QString &band : m_legend)
        width += box + 4 + fm.horizontalAdvance(label(band)) + 10;
    const QRect panel(6, height() - box - 14, width, box + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(panel, 4, 4);
    int x = panel.left() + 8;
    for (const QString &band : m_legend) {
        p.fillRect(QRect(x, panel.top() + 4, box, box), mapgrids::bandColour(band));
        x += box + 4;
        p.setPen(Qt::white);
        const QString text = label(band);
        p.drawText(QRect(x, panel.top() + 4, fm.horizontalAdvance(text) + 2, box), Qt::AlignVCenter, text);
        x += fm.horizontalAdvance(text) + 10;
    }
}

void MapView::resizeEvent(QResizeEvent *event)
{
    m_scaled = {};
    QWidget::resizeEvent(event);
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    emit hovered(squareAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void MapView::leaveEvent(QEvent *event)
{
    emit hovered({});
    QWidget::leaveEvent(event);
}
