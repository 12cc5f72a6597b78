/*
 * Shows a list of colour entries as titled groups of rows, each row holding a painted sample, its
 * meaning and its setting. The constructor makes only the frame and an empty body, so fill must
 * run before there is anything to see, and every fill throws away the rows of the last one. swatch
 * searches the widgets that fill left behind by the meaning's text, so a label it returns lives no
 * longer than the next fill.
 */
#include "ColourKeyDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ColourKeyDialog::ColourKeyDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ColourKey"));
    setWindowTitle(QStringLiteral("Colour key"));
    auto *column = new QVBoxLayout(this);
    m_body = new QWidget(this);
    column->addWidget(m_body);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    column->addWidget(buttons);
    // fill casts the body's layout to QHBoxLayout without a check, so this layout must be in place
    // first.
    new QHBoxLayout(m_body);
}

void ColourKeyDialog::fill(const QList<ColourKeyEntry> &key)
{
    // Built afresh each time: the colours may have changed in the settings.
    auto *columns = static_cast<QHBoxLayout *>(m_body->layout());
    while (QLayoutItem *item = columns->takeAt(0)) {
        // For a column the item is the layout itself: its group boxes go first, and the last
        // delete frees the column. Deleting a box takes its grid and labels along as its children.
        if (QLayout *l = item->layout()) {
            while (QLayoutItem *inner = l->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    // The band activity table's colours on the left, signal and heard
    // tables on the right, so that the key fits beside the window.
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    QGridLayout *grid = nullptr;
    QString group;
    for (const ColourKeyEntry &e : key) {
        // Entries of one group must stand together in the key, or the same title gets a second
        // box. The test on grid covers a first entry with an empty group name.
        if (e.group != group || !grid) {
            group = e.group;
            auto *box = new QGroupBox(group, m_body);
            grid = new QGridLayout(box);
            grid->setHorizontalSpacing(10);
            grid->setVerticalSpacing(2);
            grid->setColumnStretch(1, 1);
            (left->count() == 0 ? left : right)->addWidget(box);
        }
        // A new QGridLayout already reports one row, so the first entry lands in row 1 and row 0
        // stays empty. swatch therefore tests the items for null.
        const int row = grid->rowCount();
        auto *sample = new QLabel(e.sample, grid->parentWidget());
        sample->setAlignment(Qt::AlignCenter);
        sample->setMinimumWidth(64);
        sample->setFrameShape(QFrame::Box);
        sample->setAutoFillBackground(true);
        QPalette pal = sample->palette();
        pal.setColor(QPalette::Window, e.style.brush);
        pal.setColor(QPalette::WindowText, e.style.text);
        sample->setPalette(pal);
        auto *meaning = new QLabel(e.meaning, grid->parentWidget());
        auto *setting =
            new QLabel(e.setting.isEmpty() ? QStringLiteral("silver, not a setting") : e.setting, grid->parentWidget());
        setting->setEnabled(!e.setting.isEmpty());
        setting->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(sample, row, 0);
        grid->addWidget(meaning, row, 1);
        grid->addWidget(setting, row, 2);
    }
    left->addStretch(1);
    right->addStretch(1);
}

QLabel *ColourKeyDialog::swatch(const QString &meaning) const
{
    for (QGridLayout *grid : m_body->findChildren<QGridLayout *>())
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem *text = grid->itemAtPosition(row, 1);
            QLayoutItem *sample = grid->itemAtPosition(row, 0);
            const auto *label = text ? qobject_cast<QLabel *>(text->widget()) : nullptr;
            if (label && sample && label->text() == meaning)
                return qobject_cast<QLabel *>(sample->widget());
        }
    return nullptr;
}
