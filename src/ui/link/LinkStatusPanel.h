#pragma once
#include "link/LinkStatus.h"

#include <QGroupBox>
#include <array>

class LinkCommands;
class QLineEdit;

// The "ZuzUrur status" panel: one box per sibling, coloured by its last
// status; a click on "C", "K" or "R" greets that sibling.
class LinkStatusPanel : public QGroupBox
{
    Q_OBJECT
public:
    LinkStatusPanel(LinkStatus &status, LinkCommands &commands, QWidget *parent = nullptr);

    QLineEdit *box(LinkStatus::Box b) const { return m_boxes[b]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paint(LinkStatus::Box b, const QColor &colour);

    LinkCommands &m_commands;
    std::array<QLineEdit *, LinkStatus::BoxCount> m_boxes{};
};
