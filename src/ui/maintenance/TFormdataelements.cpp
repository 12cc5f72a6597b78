/*
 * Collects a bulk change to log records in a window of its own and hands it to m_adjuster. The
 * constructor pairs option check boxes with groups of value boxes, and syncGroups() enables the
 * groups whose option is ticked. Adjustrecords() passes on the target and shows the window if it
 * is hidden; showEvent() then seeds several boxes from the settings and the log's current QSO. The
 * Adjust button runs adjust(), which reads the controls into one DataAdjustment and starts the
 * adjuster with it, so the target has to be handed over before that.
 */
#include "TFormdataelements.h"
#include "BoxHelpers.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// These lists are only offers: the boxes are editable, so adjustment() can return a text that none
// of them holds.
const QStringList kModes = {u"AMTR"_qs, u"ASCII"_qs, u"CW"_qs,  u"FM"_qs,   u"GTOR"_qs, u"NVTX"_qs, u"PCKT"_qs,
                            u"PCTR"_qs, u"PSK31"_qs, u"PSK63"_qs, u"RTTY"_qs, u"SSB"_qs,  u"SSTV"_qs};
// The first item is a single space, not an empty string; adjustment() trims it away.
const QStringList kSubmodes = {u" "_qs, u"PSK31"_qs, u"PSK63"_qs, u"FT4"_qs, u"VARA"_qs};
const QStringList kPowers = {u"1000"_qs, u"100"_qs, u"10"_qs};

// Shared by all the value boxes here, so each is editable and starts out blank.
QComboBox *box(const char *name, const QStringList &items, QWidget *parent)
{
    QComboBox *b = boxhelpers::rememberingBox(QString::fromLatin1(name), parent);
    b->addItems(items);
    // Adding items to an empty combo box makes the first one current and puts it in the edit
    // field, so the text is cleared after addItems(), not before.
    b->setEditText(QString());
    return b;
}
} // namespace

// Qt::Window makes this a separate top-level window even when it has a parent. The Deps members
// are references, so the settings, dialogs and log must outlive it.
TFormdataelements::TFormdataelements(Deps deps, const QStringList &bandItems, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m(deps), m_adjuster(deps.settings, deps.dialogs)
{
    setObjectName(QStringLiteral("Formdataelements"));
    setWindowTitle(QStringLiteral("Global data adjust Version 0.2.2"));
    // Override cursors are stacked, so each busy(true) needs its own busy(false); an unmatched one
    // would leave the wait cursor on for the whole application.
    m_adjuster.busy = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };

    // Options made here call syncGroups() on each change. That method dereferences every group
    // pointer, so no option may be toggled before the constructor has built all the groups.
    auto check = [this](const char *name, const QString &caption, QWidget *parent) {
        auto *c = new QCheckBox(caption, parent);
        c->setObjectName(QString::fromLatin1(name));
        connect(c, &QCheckBox::toggled, this, &TFormdataelements::syncGroups);
        return c;
    };
    auto *options = new QGroupBox(QStringLiteral("Select data elements to adjust"), this);
    m_band = check("CheckBoxband", QStringLiteral("Band"), options);
    m_power = check("CheckBoxpower", QStringLiteral("Power"), options);
    m_mode = check("CheckBoxmode", QStringLiteral("Mode"), options);
    m_call = check("CheckBoxcall", QStringLiteral("Callsign"), options);
    m_iota = check("CheckBoxiota", QStringLiteral("IOTA"), options);
    m_mygrid = check("CheckBoxMyGrid", QStringLiteral("Mygrid"), options);
    m_park = check("CheckBoxpark", QStringLiteral("Comments to park"), options);
    auto *optionLayout = new QGridLayout(options);
    const QList<QCheckBox *> ticks = {m_band, m_power, m_mode, m_call, m_iota, m_mygrid, m_park};
    // Fills the grid downwards, four options to a column: index 3 (Callsign) lands in row 3,
    // column 0, and index 5 (Mygrid) in row 1, column 1.
    for (int i = 0; i < ticks.size(); ++i)
        optionLayout->addWidget(ticks[i], i % 4, i / 4);

    // The form layout installs itself on the box, where row() fetches it again through layout().
    auto group = [this](const QString &title) {
        auto *g = new QGroupBox(title, this);
        new QFormLayout(g);
        return g;
    };
    // The unchecked cast holds only for boxes made by group(), which always carry a QFormLayout.
    auto row = [](QGroupBox *g, const QString &label, QComboBox *b) {
        static_cast<QFormLayout *>(g->layout())->addRow(label, b);
    };
    m_bandGroup = group(QStringLiteral("Band"));
    m_bandCurrent = box("ComboBoxbandcurrent", bandItems, m_bandGroup);
    m_bandNew = box("ComboBoxbandnew", bandItems, m_bandGroup);
    row(m_bandGroup, QStringLiteral("Current"), m_bandCurrent);
    row(m_bandGroup, QStringLiteral("New"), m_bandNew);
    m_powerGroup = group(QStringLiteral("Power"));
    m_powerCurrent = box("ComboBoxpowercurrent", kPowers, m_powerGroup);
    m_powerNew = box("ComboBoxpowernew", kPowers, m_powerGroup);
    row(m_powerGroup, QStringLiteral("Current"), m_powerCurrent);
    row(m_powerGroup, QStringLiteral("New"), m_powerNew);
    m_modeGroup = group(QStringLiteral("Mode"));
    m_modeCurrent = box("ComboBoxmodecurrent", kModes, m_modeGroup);
    m_modeNew = box("ComboBoxmodenew", kModes, m_modeGroup);
    m_submode = box("ComboBoxsubmodenew", kSubmodes, m_modeGroup);
    row(m_modeGroup, QStringLiteral("Current"), m_modeCurrent);
    row(m_modeGroup, QStringLiteral("New"), m_modeNew);
    row(m_modeGroup, QStringLiteral("Submode"), m_submode);
    m_callGroup = group(QStringLiteral("Station callsign"));
    m_callBox = box("ComboBoxcall", {}, m_callGroup);
    row(m_callGroup, {}, m_callBox);
    m_iotaGroup = group(QStringLiteral("IOTA"));
    m_iotaBox = box("ComboBoxiota", {}, m_iotaGroup);
    row(m_iotaGroup, {}, m_iotaBox);
    m_mygridGroup = group(QStringLiteral(" My grid"));
    m_mygridBox = box("ComboBoxmygrid", {}, m_mygridGroup);
    row(m_mygridGroup, {}, m_mygridBox);
    // The satellite's check box sits in its own group, so only the box follows it.
    auto *satGroup = group(QStringLiteral("Comments to satellite"));
    // This option sits in the label column of its own group instead of among the options above.
    m_sat = check("CheckBoxSat", QStringLiteral("Adjust"), satGroup);
    m_satBox = box("ComboBoxsatid", {}, satGroup);
    static_cast<QFormLayout *>(satGroup->layout())->addRow(m_sat, m_satBox);

    // Typing a new value ticks its option.
    const std::pair<QComboBox *, QCheckBox *> typedTicks[] = {
        {m_bandNew, m_band}, {m_powerNew, m_power}, {m_callBox, m_call}, {m_iotaBox, m_iota}, {m_satBox, m_sat}};
    for (const auto &[b, c] : typedTicks) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy
        // of the pointer.
        QCheckBox *option = c;
        // textEdited reports typing but not setEditText(), so the seeding in showEvent() leaves
        // the ticks as they were.
        connect(b->lineEdit(), &QLineEdit::textEdited, option, [option] { option->setChecked(true); });
    }
    // These lists grow by what is clicked or entered, for this run.
    for (QComboBox *b : {m_mygridBox, m_iotaBox, m_satBox, m_submode}) {
        // The lambda takes the box itself and ignores the signal's text; remembers() reads the
        // edit field again, which lets the same call serve returnPressed, a signal without a text.
        connect(b, &QComboBox::textActivated, this, [this, b] { remembers(b); });
        connect(b->lineEdit(), &QLineEdit::returnPressed, this, [this, b] { remembers(b); });
        // Mouse presses in the text go to the line edit, not to this window, so a filter is needed
        // to notice them; see eventFilter().
        b->lineEdit()->installEventFilter(this);
    }

    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    // The row count that adjust() returns is dropped here; it serves callers in code.
    connect(button("BitBtn4", QStringLiteral("Adjust")), &QPushButton::clicked, this, [this] { adjust(); });
    // OK just hides the window and adjusts nothing. The ticks stay set for the next time it is
    // shown.
    connect(button("BitBtn1", QStringLiteral("OK")), &QPushButton::clicked, this, &QWidget::hide);
    connect(button("BitBtn3", QStringLiteral("Help")), &QPushButton::clicked, this,
            [this] { emit helpRequested(HelpTopic::DataElements); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(HelpTopic::DataElements); });

    auto *grid = new QGridLayout;
    grid->addWidget(m_bandGroup, 0, 0);
    grid->addWidget(m_powerGroup, 0, 1);
    grid->addWidget(m_modeGroup, 1, 0);
    grid->addWidget(m_callGroup, 1, 1);
    grid->addWidget(m_mygridGroup, 2, 0);
    grid->addWidget(m_iotaGroup, 2, 1);
    grid->addWidget(satGroup, 3, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // No option has been toggled yet, so the signals have not run this; the call disables the
    // groups of the unticked options from the start.
    syncGroups();
}

// Works out the enabled states from the check boxes alone and keeps no state, so it can be called
// again at any time once the constructor is done. The park option has no line here because it
// takes no value.
void TFormdataelements::syncGroups()
{
    m_bandGroup->setEnabled(m_band->isChecked());
    m_powerGroup->setEnabled(m_power->isChecked());
    m_modeGroup->setEnabled(m_mode->isChecked());
    m_callGroup->setEnabled(m_call->isChecked());
    m_mygridGroup->setEnabled(m_mygrid->isChecked());
    m_iotaGroup->setEnabled(m_iota->isChecked());
    // Disabling the whole group would also disable the check box inside it, and the user could not
    // tick it again.
    m_satBox->setEnabled(m_sat->isChecked());
}

// Puts the box's text into its list. The text is read first and written back last, so the edit
// field shows the same text afterwards even if the list was rebuilt or its current item changed.
void TFormdataelements::remembers(QComboBox *b)
{
    const QString text = b->currentText();
    boxhelpers::remember(b);
    b->setEditText(text);
}

// Stores a box's text when its edit field is clicked. The click is not swallowed: the base class
// returns false, so the line edit still gets it and places its cursor.
bool TFormdataelements::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (QComboBox *b : {m_mygridBox, m_iotaBox, m_satBox, m_submode})
            if (watched == b->lineEdit())
                remembers(b);
    }
    return QWidget::eventFilter(watched, event);
}

// Runs at each show, so band, mode, power, grid and call texts typed earlier are overwritten,
// while the ticks and the IOTA, satellite and submode texts stay.
void TFormdataelements::showEvent(QShowEvent *event)
{
    // The stored position is applied at the first show only; later the window comes back where the
    // user left it. The flag also tells rememberGeometry() that there is a real position to store.
    if (!m_placed) {
        m_placed = true;
        move(m.settings.integer(keys::dataElementsLeft), m.settings.integer(keys::dataElementsTop));
    }
    syncGroups();
    m_mygridBox->setEditText(m.settings.text(keys::stationMygrid));
    m_callBox->setEditText(m.settings.text(keys::stationMycall));
    // The boxes start from the record last read or selected.
    const QsoRecord &qso = m.log.currentqso;
    // Current and New get the same value: a record on 40M puts 40M in both, and the user then
    // edits the side that differs.
    for (QComboBox *b : {m_bandCurrent, m_bandNew})
        b->setEditText(qso.get(QsoField::band));
    for (QComboBox *b : {m_modeCurrent, m_modeNew})
        b->setEditText(qso.get(QsoField::mode));
    for (QComboBox *b : {m_powerCurrent, m_powerNew})
        b->setEditText(qso.get(QsoField::tx_pwr));
    QWidget::showEvent(event);
}

void TFormdataelements::rememberGeometry()
{
    // A window that was never shown has not taken up its stored position, and saving pos() then
    // would overwrite the remembered one.
    if (!m_placed)
        return;
    // pos() and move() both refer to the corner including the window frame, so saving and
    // restoring does not shift the window.
    m.settings.setInteger(keys::dataElementsLeft, pos().x());
    m.settings.setInteger(keys::dataElementsTop, pos().y());
}

// The target is replaced even while the window is open. An open window is neither raised nor
// seeded again, since showEvent() does not run for it; texts being typed survive.
void TFormdataelements::Adjustrecords(AdjustTarget target)
{
    m_adjuster.setTarget(std::move(target));
    if (!isVisible()) {
        show();
        raise();
    }
}

// Texts are copied whether or not their option is ticked: band can be false while bandNew holds a
// value. The flags tell what was asked for. The submode has no flag of its own and belongs to the
// mode group.
DataAdjustment TFormdataelements::adjustment() const
{
    DataAdjustment a;
    a.band = m_band->isChecked();
    a.bandCurrent = m_bandCurrent->currentText();
    a.bandNew = m_bandNew->currentText();
    a.mygrid = m_mygrid->isChecked();
    a.mygridText = m_mygridBox->currentText();
    a.iota = m_iota->isChecked();
    a.iotaText = m_iotaBox->currentText();
    a.mode = m_mode->isChecked();
    a.modeCurrent = m_modeCurrent->currentText();
    a.modeNew = m_modeNew->currentText();
    // The blank item stands for "no submode".
    a.submode = m_submode->currentText().trimmed();
    a.power = m_power->isChecked();
    a.powerCurrent = m_powerCurrent->currentText();
    a.powerNew = m_powerNew->currentText();
    a.call = m_call->isChecked();
    a.callText = m_callBox->currentText();
    a.satellite = m_sat->isChecked();
    a.satelliteText = m_satBox->currentText();
    a.park = m_park->isChecked();
    return a;
}

// Each call takes a fresh snapshot of the controls, so changes made after the previous run count
// without any further step.
int TFormdataelements::adjust()
{
    return m_adjuster.run(adjustment());
}
