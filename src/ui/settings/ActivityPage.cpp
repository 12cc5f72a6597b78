// Page 3 "Band activity": the band activity window's colours, report levels,
// ageing, switches, the false calls and the maritime-mobile marker.
#include "SettingsBinder.h"
#include "TFormSettings.h"
#include "bandactivity/BandActivity.h"
#include "settings/FalseCalls.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Builds the band activity page of the settings form and refills its list of false calls. Most
// boxes are made by the shared binder from a name, a caption and a settings key. The report
// levels, the maritime marker and the frequency window are wired by hand instead: a change goes
// straight into m_deps.band, and a fill callback registered with the binder copies the value back
// into the widget. Those callbacks block the widget's signals, so a fill is not taken for a user's
// edit. The page has to be built before fillFalseCalls runs, because it sets the combo box that
// method works on.
struct ColourItem
{
    const char *name;
    // Converted with fromLatin1 when the box is made, so a caption has to stay within Latin-1.
    const char *text;
    ColourKey key;
};

// A combo box whose clicks on the text field are reported: the false-call
// and MM boxes take their text on a click.
class ClickCombo : public QComboBox
{
public:
    // May stay unset; the handler tests it first because calling an empty std::function throws.
    std::function<void()> onClick;
    using QComboBox::QComboBox;

protected:
    // Lets the combo box finish its own handling before the callback runs, since the callback may
    // clear and refill the list. The button is not checked, so a release of any button that
    // reaches the box counts.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QComboBox::mouseReleaseEvent(event);
        if (onClick)
            onClick();
    }
};
} // namespace

// Needs m_bind to exist already. The page is created without a parent, so the caller has to place
// it in a widget that will own it.
QWidget *TFormSettings::buildActivityPage()
{
    using K = SettingsBinder::EditKind;
    SettingsBinder &b = *m_bind;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *colours = new QGroupBox(QStringLiteral("Band activity"));
    auto *colourGrid = new QGridLayout(colours);
    const ColourItem items[] = {
        {"BandActivity1", "Band activity", keys::coloursBandActivity},
        {"Callsheard1", "Calls heard", keys::coloursCallsHeard},
        {"Gridsheard1", "Grids heard", keys::coloursGridsHeard},
        {"Tocolumn1", "To column", keys::coloursUDPColw},
        {"Newband1", "New band", keys::coloursUDPNewBand},
        {"Newgridonband1", "New grid on band", keys::coloursNewGridOnBand},
        {"Newgrid1", "New grid", keys::coloursUDPNewGrid},
        {"Newprefix1", "New prefix (PX)", keys::coloursNewPx},
        {"NewPXonband1", "New PX on band", keys::coloursNewPXOnBand},
        {"CQcall1", "CQ call", keys::coloursUDPCqCall},
        {"Newcall1", "New call", keys::coloursUDPNewCall},
        {"Newmode1", "New mode for call", keys::coloursUDPNewMode},
        {"Alertcall1", "Alert call", keys::coloursUDPAlertCall},
        {"Mycall1", "My call", keys::coloursUDPMyCall},
        {"Tryingtowork1", "Trying to work call", keys::coloursUDPTyingtoworkcall},
        {"Notheardcall1", "Not heard call", keys::coloursNotHeardCall},
    };
    int i = 0;
    for (const ColourItem &c : items) {
        // Fills downwards, six boxes to a column: entry 7, "New prefix (PX)", lands in row 1 of
        // column 1. The sixteen entries end at row 3 of column 2.
        colourGrid->addWidget(b.colourBox(c.name, QString::fromLatin1(c.text), c.key), i % 6, i / 6);
        ++i;
    }
    // The DXCC colours in a column of their own, beside the ones above.
    const ColourItem entities[] = {
        {"Newdxcc1", "New DXCC", keys::coloursNewDxcc},
        {"Newdxcconband1", "New DXCC on band", keys::coloursNewDxccOnBand},
        {"Newdxccinmode1", "New DXCC in mode", keys::coloursNewDxccInMode},
    };
    // i is 16 here, so 16 / 6 + 1 gives column 3, the first one the loop above left untouched.
    const int entityColumn = i / 6 + 1;
    int entityRow = 0;
    for (const ColourItem &c : entities)
        colourGrid->addWidget(b.colourBox(c.name, QString::fromLatin1(c.text), c.key), entityRow++, entityColumn);
    {
        // Shown as the colour of its text, as the CQ calls are drawn.
        ClickEdit *cq = b.colourBox("CQfont1", QStringLiteral("CQ font"), keys::coloursCQCall);
        // Two paints are needed: the first gives the box the palette's base colour, the second,
        // with the flag set, applies the CQ colour as the text colour.
        b.onFill([this, cq] {
            SettingsBinder::paint(cq, palette().color(QPalette::Base));
            SettingsBinder::paint(cq, m_deps.settings.colour(keys::coloursCQCall), true);
        });
        // The signal comes from the binder shared by the boxes, so the name is compared to react
        // to this box alone. The new colour is taken from the signal's argument, not read from the
        // settings.
        connect(m_bind, &SettingsBinder::colourChosen, cq, [cq](const QColor &c, const QString &box) {
            if (box == cq->objectName()) {
                SettingsBinder::paint(cq, cq->parentWidget()->palette().color(QPalette::Base));
                SettingsBinder::paint(cq, c, true);
            }
        });
        // Row 4 of column 2 is the first cell free below the sixteen colours; a seventeenth entry
        // in that table would land on the same cell.
        colourGrid->addWidget(cq, 4, 2);
    }

    auto *thresholds = new QGroupBox(QStringLiteral("dB thresholds"));
    auto *thresholdGrid = new QGridLayout(thresholds);
    const ColourItem levels[] = {
        {"Verystrong1", "Very strong", keys::coloursUDPDBThreshold0},
        {"Strong1", "Strong", keys::coloursUDPDBThreshold5},
        {"Canwork1", "Can work", keys::coloursUDPDBThreshold10},
        {"Mightwork1", "Might work", keys::coloursUDPDBThreshold15},
        {"Weak1", "Weak", keys::coloursUDPDBThreshold20},
        {"Veryweak1", "Very weak", keys::coloursUDPDBThreshold25},
    };
    for (int row = 0; row < 6; ++row) {
        auto *level = new QSpinBox;
        level->setObjectName(QStringLiteral("SpinEditdB%1").arg(row));
        // Set before the connection below, so adjusting the range cannot write into the report
        // levels.
        level->setRange(-30, 20);
        connect(level, &QSpinBox::valueChanged, this,
                [this, row](int v) { m_deps.band.reportLevels[std::size_t(row)] = v; });
        b.onFill([this, level, row] {
            // Without the blocker setValue would write back through the connection above. A stored
            // level outside -30 to 20 would then be replaced by the clamped one; as it is, only
            // the display is clamped until the user edits it.
            const QSignalBlocker block(level);
            level->setValue(m_deps.band.reportLevels[std::size_t(row)]);
        });
        // The weakest colour takes everything below the levels above it.
        level->setVisible(row < 5);
        thresholdGrid->addWidget(level, row, 0);
        thresholdGrid->addWidget(b.colourBox(levels[row].name, QString::fromLatin1(levels[row].text), levels[row].key),
                                 row, 1);
    }

    auto *recent = new QGroupBox(QStringLiteral("Recent call colours"));
    auto *recentGrid = new QGridLayout(recent);
    // One row of the ageing table: the spin box and the colour box have separate object names and
    // separate keys.
    struct AgeItem
    {
        const char *spin;
        const char *name;
        const char *text;
        IntKey age;
        ColourKey colour;
    };
    const AgeItem ages[] = {
        {"SpinEditmostrecent", "Mostrecent1", "Most recent", keys::callDelayMostRecent,
         keys::callDelayMostRecentColour},
        {"SpinEditrecent", "Recent1", "Recent", keys::callDelayRecent, keys::callDelayRecentColour},
        {"SpinEditcold", "Cold1", "Cold", keys::callDelayCold, keys::callDelayColdColour},
        {"SpinEditfaded", "Faded1", "Faded", keys::callDelayFaded, keys::callDelayFadedColour},
        {"SpinEditremove", "Remove1", "Remove", keys::callDelayDelete, keys::callDelayDeleteColour},
    };
    int row = 0;
    for (const AgeItem &a : ages) {
        recentGrid->addWidget(b.spin(a.spin, a.age, 0, 120), row, 0);
        recentGrid->addWidget(b.colourBox(a.name, QString::fromLatin1(a.text), a.colour), row, 1);
        ++row;
    }

    auto *controls = new QGroupBox(QStringLiteral("Controls"));
    auto *controlList = new QVBoxLayout(controls);
    controlList->addWidget(b.check("CheckBox21", QStringLiteral("Blank line between decoding periods"),
                                   keys::udpBlankBetweenDecodingPeriods));
    controlList->addWidget(
        b.check("CheckBox14", QStringLiteral("Auto clear band activity "), keys::activityClearOnNewBand));
    controlList->addWidget(
        b.check("CheckBox20", QStringLiteral("Alert calls by band"), keys::activityAlertCallBandLists));
    controlList->addWidget(b.check("CheckBox22", QStringLiteral("Alert on /MM"), keys::activityAlertOnMM));
    controlList->addWidget(b.check("CheckBox30", QStringLiteral("Show new grid on band"), keys::udpFindNewGridOnBand));
    controlList->addWidget(b.check("CheckBox31", QStringLiteral("Show new PX on band"), keys::udpFindNewPXOnBand));

    auto *side = new QVBoxLayout;
    {
        auto *falseCalls = new ClickCombo;
        falseCalls->setObjectName(QStringLiteral("ComboBoxFalseCalls"));
        falseCalls->setEditable(true);
        // Keeps Qt from adding typed text to the list by itself on Return; entries come from
        // m_deps.falseCalls alone.
        falseCalls->setInsertPolicy(QComboBox::NoInsert);
        m_falseCalls = falseCalls;
        auto upper = [falseCalls](const QString &typed) {
            QLineEdit *edit = falseCalls->lineEdit();
            // setText moves the cursor to the end, so its place is saved and restored; otherwise
            // typing in the middle of a call would jump. textEdited is not emitted by setText, so
            // this does not call itself.
            const int at = edit->cursorPosition();
            edit->setText(typed.toUpper());
            edit->setCursorPosition(at);
        };
        connect(falseCalls->lineEdit(), &QLineEdit::textEdited, this, upper);
        // Shared by click, Return and picking an entry. The list is rebuilt only when add returns
        // true.
        auto take = [this, falseCalls] {
            if (m_deps.falseCalls.add(falseCalls->currentText()))
                fillFalseCalls();
        };
        falseCalls->onClick = take;
        connect(falseCalls->lineEdit(), &QLineEdit::returnPressed, this, take);
        connect(falseCalls, &QComboBox::activated, this, take);
        falseCalls->setContextMenuPolicy(Qt::CustomContextMenu);
        auto *menu = new QMenu(falseCalls);
        QAction *clear = menu->addAction(QStringLiteral("Clear"));
        QAction *remove = menu->addAction(QStringLiteral("Delete"));
        connect(clear, &QAction::triggered, this, [this] {
            m_deps.falseCalls.clear();
            fillFalseCalls();
        });
        connect(remove, &QAction::triggered, this, [this, falseCalls] {
            // The index is -1 after each refill, so Delete does nothing until an entry has been
            // picked. It removes that entry's own text, whatever has since been typed in the
            // field.
            if (falseCalls->currentIndex() < 0)
                return;
            m_deps.falseCalls.remove(falseCalls->itemText(falseCalls->currentIndex()));
            fillFalseCalls();
        });
        connect(falseCalls, &QWidget::customContextMenuRequested, menu,
                [menu, falseCalls](const QPoint &p) { menu->popup(falseCalls->mapToGlobal(p)); });
        // The line edit would otherwise show its own standard menu. Its positions are relative to
        // itself, hence the separate mapToGlobal.
        falseCalls->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(falseCalls->lineEdit(), &QWidget::customContextMenuRequested, menu,
                [menu, falseCalls](const QPoint &p) { menu->popup(falseCalls->lineEdit()->mapToGlobal(p)); });
        side->addWidget(captioned(QStringLiteral("False calls"), falseCalls));
    }
    {
        auto *mm = new ClickCombo;
        mm->setObjectName(QStringLiteral("ComboBox1"));
        mm->setEditable(true);
        mm->setInsertPolicy(QComboBox::NoInsert);
        // Stores on each change of the text, picked entries included, and keeps ten characters at
        // most: of twelve typed, the last two are dropped from the marker though the box still
        // shows them.
        connect(mm, &QComboBox::editTextChanged, this,
                [this](const QString &text) { m_deps.band.maritimeMarker = text.left(10); });
        // Adds the text to this box's drop-down only, skipping empty text and exact duplicates;
        // the comparison is case-sensitive. The marker itself is already stored by the connection
        // above.
        auto remember = [mm] {
            const QString text = mm->currentText();
            if (!text.isEmpty() && mm->findText(text) < 0)
                mm->addItem(text);
        };
        mm->onClick = remember;
        connect(mm->lineEdit(), &QLineEdit::returnPressed, this, remember);
        b.onFill([this, mm] {
            // Keeps setEditText from storing the marker again through editTextChanged.
            const QSignalBlocker block(mm);
            mm->setEditText(m_deps.band.maritimeMarker);
        });
        side->addWidget(captioned(QStringLiteral("MM text"), mm));
    }
    {
        auto *window = new QSpinBox;
        window->setObjectName(QStringLiteral("SpinEdit3"));
        window->setRange(0, 3000);
        connect(window, &QSpinBox::valueChanged, this, [this](int v) { m_deps.band.frequencyWindow = v; });
        b.onFill([this, window] {
            // Fills the box without writing back, so a stored value beyond 0 to 3000 is clamped on
            // display only.
            const QSignalBlocker block(window);
            window->setValue(m_deps.band.frequencyWindow);
        });
        side->addWidget(captioned(QStringLiteral("Show frq +/- limit"), window));
    }
    {
        ClickEdit *special = b.edit("Edit48", keys::activitySpecialCall, K::Upper);
        m_special = special;
        QGroupBox *g = captioned(QStringLiteral("Special "), special);
        g->setToolTip(QStringLiteral("Special callsign, shows as alertcall on any band"));
        side->addWidget(g);
    }
    // Takes up the spare height, keeping the boxes together at the top of the column.
    side->addStretch(1);

    grid->addWidget(colours, 0, 0, 1, 2);
    grid->addWidget(thresholds, 1, 0);
    grid->addWidget(recent, 1, 1);
    grid->addWidget(controls, 0, 2);
    grid->addLayout(side, 1, 2);
    return page;
}

// Rebuilds the drop-down from m_deps.falseCalls while keeping what stands in the text field.
// Called after a call is added or removed and after the list is cleared.
void TFormSettings::fillFalseCalls()
{
    const QSignalBlocker block(m_falseCalls);
    // Has to be read before clear(), which empties the text field as well.
    const QString typed = m_falseCalls->currentText();
    m_falseCalls->clear();
    m_falseCalls->addItems(m_deps.falseCalls.calls());
    // Adding to an empty combo box selects its first entry, so the selection is dropped again.
    // This also blanks the field, which is why the saved text goes back last.
    m_falseCalls->setCurrentIndex(-1);
    m_falseCalls->setEditText(typed);
}
