/*
 * Switches two panels between a row and a column as the width changes. resizeEvent passes the new
 * width to arrange, which compares it with the panels' minimum widths; the size hints then report
 * the height of the arrangement in force.
 */
#include "PanelRow.h"

#include <QBoxLayout>
#include <QResizeEvent>

PanelRow::PanelRow(QWidget *first, QWidget *second, QWidget *parent)
    : QWidget(parent), m_first(first), m_second(second), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_layout->addWidget(first);
    m_layout->addWidget(second);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool PanelRow::sideBySide() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

bool PanelRow::fitsSideBySide(int width) const
{
    return width >= m_first->minimumSizeHint().width() + m_layout->spacing() + m_second->minimumSizeHint().width();
}

QSize PanelRow::minimumSizeHint() const
{
    // The least width is that of the wider panel, not the sum, or the row could not become narrow
    // enough to stack. Panels of 200 and 150 give 200, while side by side they need 354 with the
    // spacing of 4.
    const QSize a = m_first->minimumSizeHint(), b = m_second->minimumSizeHint();
    const int h = sideBySide() ? std::max(a.height(), b.height()) : a.height() + m_layout->spacing() + b.height();
    return {std::max(a.width(), b.width()), h};
}

QSize PanelRow::sizeHint() const
{
    const QSize a = m_first->sizeHint(), b = m_second->sizeHint();
    const QSize least = minimumSizeHint();
    // Side by side is what the row asks for; its height is that of the arrangement in force.
    return {a.width() + m_layout->spacing() + b.width(),
            sideBySide() ? std::max(a.height(), b.height()) : std::max(least.height(), a.height() + b.height())};
}

void PanelRow::arrange(int width)
{
    const auto wanted = fitsSideBySide(width) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Most resizes keep the arrangement and must not ask the parent for a new layout.
    if (wanted == m_layout->direction())
        return;
    m_layout->setDirection(wanted);
    updateGeometry(); // the row's height changes with its arrangement
}

void PanelRow::resizeEvent(QResizeEvent *event)
{
    arrange(event->size().width());
    QWidget::resizeEvent(event);
}
