/*
 * Shows a row of one-letter boxes whose background follows LinkStatus. The constructor paints the
 * starting colours, then statusChanged repaints single boxes. Mouse releases are caught by the
 * event filter and go to LinkCommands as the index of the box.
 */
#include "LinkStatusPanel.h"
#include "link/LinkCommands.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

LinkStatusPanel::LinkStatusPanel(LinkStatus &status, LinkCommands &commands, QWidget *parent)
    : QGroupBox(QStringLiteral("ZuzUrur status"), parent), m_commands(commands)
{
    setObjectName(QStringLiteral("GroupBox46"));
    auto *layout = new QHBoxLayout(this);
    for (int i = 0; i < LinkStatus::BoxCount; ++i) {
        const auto b = LinkStatus::Box(i);
        auto *edit = new QLineEdit(LinkStatus::letter(b), this);
        edit->setObjectName(LinkStatus::objectName(b));
        edit->setToolTip(LinkStatus::hint(b));
        edit->setMaxLength(1);
        edit->setFixedWidth(22);
        edit->setAlignment(Qt::AlignCenter);
        edit->installEventFilter(this);
        // Typing into a box restores its letter.
        connect(edit, &QLineEdit::textEdited, edit, [edit, b] { edit->setText(LinkStatus::letter(b)); });
        layout->addWidget(edit);
        // paint() looks the edit up in m_boxes, so it has to be stored first.
        m_boxes[b] = edit;
        paint(b, status.colour(b));
    }
    connect(&status, &LinkStatus::statusChanged, this,
            [this](LinkStatus::Box b, int, const QColor &colour) { paint(b, colour); });
}

void LinkStatusPanel::paint(LinkStatus::Box b, const QColor &colour)
{
    // A copy of the palette is changed and set again, so the other colours of the box stay.
    QPalette p = m_boxes[b]->palette();
    p.setColor(QPalette::Base, colour);
    m_boxes[b]->setPalette(p);
}

bool LinkStatusPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < LinkStatus::BoxCount; ++i)
            if (watched == m_boxes[i])
                m_commands.statusBoxClicked(i);
    }
    // The release is not swallowed: the edit still handles it after the command has run.
    return QGroupBox::eventFilter(watched, event);
}
