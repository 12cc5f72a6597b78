/*
 * Turns clicks on the scroll buttons and filter boxes into signals and keeps the engine's display
 * filter in step with the boxes. A click on a filter box goes through filterticks::click, whose
 * answer is stored in m_state, copied to the band's filter and shown again in the boxes before
 * filterChanged is emitted. m_state and the band's filter must hold the same values, because the
 * next click starts from m_state and overwrites the band's copy. Scroll buttons change nothing
 * here; they only name the command in scrollRequested.
 */
#include "FilterGroup.h"
#include "bandactivity/BandActivity.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using filterticks::Box;

FilterGroup::FilterGroup(const Deps &deps, QWidget *parent)
    : QGroupBox(QStringLiteral("Display scrolling and filter"), parent), m_deps(deps)
{
    setObjectName(QStringLiteral("GroupBox8"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    const QStringList captions = {QStringLiteral("First page"),     QStringLiteral("Page up"),
                                  QStringLiteral("Up one entry"),   QStringLiteral("Down one entry"),
                                  QStringLiteral("Page down"),      QStringLiteral("Last page")};
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                            QStyle::SP_ArrowUp,           QStyle::SP_ArrowDown,
                                            QStyle::SP_MediaSeekForward,  QStyle::SP_MediaSkipForward};
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icons[i]));
        // The index is the command, so captions and icons must keep the order of ScrollCommand:
        // button 1 is PageUp and button 3 is DownOne.
        const auto command = ScrollCommand(i);
        // An arrow type is drawn in place of the icon, so the icons set for the two page buttons
        // do not show.
        if (command == ScrollCommand::PageUp || command == ScrollCommand::PageDown)
            b->setArrowType(command == ScrollCommand::PageUp ? Qt::UpArrow : Qt::DownArrow);
        b->setToolTip(captions[i]);
        b->setAccessibleName(captions[i]);
        connect(b, &QToolButton::clicked, this, [this, command] { emit scrollRequested(command); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    column->addLayout(buttons);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    struct Def
    {
        Box box;
        const char *name;
        QString caption;
        int row, column;
    };
    // Three columns of three; the signal level box takes the last place of
    // the third column, "New DXCC" a fourth row under the first.
    const Def defs[] = {
        {Box::All, "Allcall1", QStringLiteral("All"), 0, 0},
        {Box::ExceptCalls, "Exceptnewcalls", QStringLiteral("Except calls"), 1, 0},
        {Box::CQs, "CQcalls1", QStringLiteral("CQs"), 2, 0},
        {Box::NewDxcc, "Newdxcc", QStringLiteral("New DXCC"), 3, 0},
        {Box::NewGrids, "Newgrid1", QStringLiteral("New grids"), 0, 1},
        {Box::NewCalls, "newcall1", QStringLiteral("New calls"), 1, 1},
        {Box::ToMycall, "Mycall1", QStringLiteral("To "), 2, 1},
        {Box::ToAlertCall, "Toalertcall", QStringLiteral("To alert call"), 0, 2},
        {Box::NewPx, "Newpx", QStringLiteral("New px"), 1, 2},
    };
    for (const Def &d : defs) {
        auto *cb = new QCheckBox(d.caption, this);
        cb->setObjectName(QString::fromLatin1(d.name));
        m_boxes.insert(int(d.box), cb);
        const Box box = d.box;
        // clicked is sent for the operator's clicks and not for setChecked, so show can set the
        // ticks without coming back here.
        connect(cb, &QCheckBox::clicked, this, [this, box](bool on) { clicked(box, on); });
        grid->addWidget(cb, d.row, d.column);
    }
    auto *dbRow = new QHBoxLayout;
    auto *todb = new QCheckBox(QStringLiteral("dB ≥"), this);
    todb->setObjectName(QStringLiteral("TodB"));
    m_boxes.insert(int(Box::TodB), todb);
    connect(todb, &QCheckBox::clicked, this, [this](bool on) { clicked(Box::TodB, on); });
    m_db = new QSpinBox(this);
    m_db->setObjectName(QStringLiteral("SpinEdit1"));
    m_db->setRange(-25, 25);
    // The limit is written to both copies. With the band's copy alone, the next click on a box
    // would put the old limit back from m_state.
    connect(m_db, &QSpinBox::valueChanged, this, [this](int v) {
        m_state.filter.minDb = v;
        m_deps.band.filter.minDb = v;
        emit filterChanged();
    });
    dbRow->addWidget(todb);
    dbRow->addWidget(m_db);
    grid->addLayout(dbRow, 2, 2);
    column->addLayout(grid);

    // The starting ticks come from the band's filter, once the boxes and the spin box that show
    // needs exist.
    m_state.filter = m_deps.band.filter;
    show(m_state);
}

void FilterGroup::setCaptions(const QString &mycall, const QString &toAlertCaption)
{
    box(Box::ToMycall)->setText(QStringLiteral("To ") + mycall);
    box(Box::ToAlertCall)->setText(toAlertCaption);
}

// Qt has already changed the clicked box when this runs, but the tick rules may decide otherwise
// or change other boxes too. The whole set is therefore shown again from the answer, before the
// dialog that says one box must be ticked.
void FilterGroup::clicked(Box b, bool ticked)
{
    const filterticks::Outcome out = filterticks::click(m_state, b, ticked);
    m_state = out.boxes;
    m_deps.band.filter = m_state.filter;
    show(m_state);
    if (out.mustTickOne)
        m_deps.dialogs.userdialog(QString::fromLatin1(filterticks::kErrorCaption),
                                    QString::fromLatin1(filterticks::kMustTickOne), false,
                                    m_deps.settings.colour(keys::coloursErrorPrompt));
    emit filterChanged();
}

void FilterGroup::show(const filterticks::Boxes &boxes)
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QSignalBlocker block(it.value());
        it.value()->setChecked(filterticks::isTicked(boxes, Box(it.key())));
    }
    // Without the block, setValue would run the valueChanged handler and emit filterChanged a
    // second time for one click.
    const QSignalBlocker block(m_db);
    m_db->setValue(boxes.filter.minDb);
}
