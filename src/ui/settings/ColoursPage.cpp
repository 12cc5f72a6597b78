// Page 2 "Colours": the log page's colours, the fonts of the tables and
// lists, and the link programs' ports.
#include "SettingsBinder.h"
#include "TFormSettings.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/StoredFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

namespace {
// Builds the page from colour boxes, font buttons and port boxes, and carries out a font choice.
// The colour boxes come from the shared binder, which ties each one to a settings key, while the
// port boxes are wired by hand and filled again through the binder's fill hooks. A click on a font
// button turns the button's id into a FontTarget and passes it to chooseFont, which finds the
// present font, opens the dialog, keeps the answer and announces it with fontChosen. The binder
// must exist before the page is built.
struct ColourItem
{
    const char *name;
    const char *text;
    ColourKey key;
};

// Packs the four style flags into one number from 0 to 15, so a bold, underlined font gives 1 + 4
// = 5. chooseFont stores this number and later hands it back to storedFont, so the bit values must
// stay as they are for saved settings to keep their meaning.
int styleBits(const QFont &f)
{
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
}

struct StoredFontKeys
{
    TextKey name;
    IntKey height;
    // Null for a font that has no style setting. chooseFont then reads the style as 0 and writes
    // none back.
    const StyleKey *style;
};
} // namespace

// Returns the page without a parent, so the caller has to take ownership. The group boxes get
// their parent when their layout joins the page's grid at the end.
QWidget *TFormSettings::buildColoursPage()
{
    SettingsBinder &b = *m_bind;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *colours = new QGroupBox(QStringLiteral("Colours"));
    colours->setToolTip(QStringLiteral("Click on colour box to change"));
    auto *list = new QVBoxLayout(colours);
    const ColourItem logColours[] = {
        {"Label1", "Log page", keys::coloursLogPages},
        {"Selectedrow1", "Selected row", keys::coloursSelectedRow},
        {"Gridlist1", "Grid/Px list", keys::coloursGridList},
        {"Logpage1", "Log list", keys::coloursLogPages},
        {"logpagelines1", "Log vert lines", keys::coloursLogPageVerticalLines},
        {"Foundgrid", "Show grid", keys::coloursGridFound},
        {"FoundBand1", "Show band", keys::coloursBandFound},
        {"ShowMode1", "Show mode", keys::coloursModeFound},
        {"Showpotentialdup1", "Show dups", keys::coloursPotentialDup},
        {"Edit2", "Show comments", keys::coloursCommentFound},
    };
    // The table text passes through fromLatin1, so a caption added to the table must keep to
    // Latin-1 characters.
    for (const ColourItem &c : logColours)
        list->addWidget(b.colourBox(c.name, QString::fromLatin1(c.text), c.key));
    // This heading has to stand between the log colours and the cluster colour below it, which is
    // why the error prompt box is added by itself and not from the table.
    auto *cluster = new QLabel(QStringLiteral("DX Cluster"));
    cluster->setObjectName(QStringLiteral("Label2"));
    list->addWidget(cluster);
    list->addWidget(b.colourBox("Errorprompt1", QStringLiteral("Error prompt"), keys::coloursErrorPrompt));
    list->addStretch(1);

    auto *side = new QVBoxLayout;
    {
        auto *calls = new QGroupBox(QStringLiteral("Call colours"));
        auto *col = new QVBoxLayout(calls);
        const ColourItem items[] = {
            {"Notinlog1", "Not in log", keys::coloursNewOne},
            {"Inlog1", "In log", keys::coloursCallFound},
            {"QSLsent1", "QSL sent", keys::coloursQSLSent},
            {"QSLreceived1", "QSL received", keys::coloursQSLed},
        };
        for (const ColourItem &c : items)
            col->addWidget(b.colourBox(c.name, QString::fromLatin1(c.text), c.key));
        side->addWidget(calls);
    }
    {
        auto *stats = new QGroupBox(QStringLiteral("Stats"));
        auto *col = new QVBoxLayout(stats);
        col->addWidget(b.colourBox("Highcount1", QStringLiteral("High count"), keys::coloursStatsHighCount));
        col->addWidget(b.colourBox("Evenrow1", QStringLiteral("Even row"), keys::coloursStatsEvenRow));
        side->addWidget(stats);
    }
    {
        m_colourValueGroup = new QGroupBox(QStringLiteral("Colour value"));
        auto *col = new QVBoxLayout(m_colourValueGroup);
        auto *value = new ClickEdit;
        value->setObjectName(QStringLiteral("Edit26"));
        m_colourValue = value;
        // The typed number takes effect on a click, not while typing. Blanks around it are ignored
        // and it is read as a decimal whole number, so " 255 " gives 255, while an empty box,
        // "12a" or a number too large for an int brings up the error dialog.
        connect(value, &ClickEdit::clicked, this, [this, value] {
            bool ok = false;
            const int v = value->text().trimmed().toInt(&ok);
            if (!ok) {
                m_deps.dialogs.userdialog(QStringLiteral("TAV Log error"),
                                          value->text() + QStringLiteral(" is not a whole number"), false,
                                          m_deps.settings.colour(keys::coloursErrorPrompt));
                return;
            }
            // Reached only with a valid number, so a rejected entry leaves both the last colour
            // and the paint of the box as they were.
            m_lastColour = v;
            SettingsBinder::paint(value, colours::toQColor(v));
        });
        col->addWidget(value);
        side->addWidget(m_colourValueGroup);
    }
    {
        auto *fonts = new QGroupBox(QStringLiteral("Fonts"));
        fonts->setObjectName(QStringLiteral("RadioGroup1"));
        fonts->setToolTip(QStringLiteral("Click to change font"));
        auto *col = new QVBoxLayout(fonts);
        auto *group = new QButtonGroup(fonts);
        // Qt refuses to uncheck the checked button of an exclusive group, so the handler below
        // could not clear the clicked button without this.
        group->setExclusive(false);
        // The position in this list becomes the button id and is cast straight to FontTarget, so
        // the order must match that enum. "Calls heard", for example, is sent as 2.
        const char *items[] = {"Log page",      "Grid list",  "Calls heard",   "Grids heard",
                               "Band activity", "Second log", "Test and debug"};
        int id = 0;
        for (const char *item : items) {
            auto *button = new QRadioButton(QString::fromLatin1(item));
            group->addButton(button, id++);
            col->addWidget(button);
        }
        connect(group, &QButtonGroup::idClicked, this, [this, group](int id) {
            chooseFont(FontTarget(id));
            // No item stays chosen, so the same one can be clicked again.
            group->button(id)->setChecked(false);
        });
        side->addWidget(fonts);
    }
    side->addStretch(1);

    auto *ports = new QGroupBox(QStringLiteral("UDP ports"));
    ports->setToolTip(QStringLiteral("Click Enter change value "));
    auto *portList = new QVBoxLayout(ports);
    QCheckBox *enabled = b.check("CheckBox33", QStringLiteral("Enabled"), keys::udpSendEnabled);
    QFont bold = enabled->font();
    bold.setBold(true);
    enabled->setFont(bold);
    portList->addWidget(enabled);
    struct PortItem
    {
        const char *name;
        const char *caption;
        TextKey key;
    };
    const PortItem portItems[] = {
        {"Edit12", "TAV Log", keys::udpPortLog},   {"Edit13", "TAV Cluster", keys::udpPortCluster},
        {"Edit14", "TAV Link", keys::udpPortLink}, {"Edit15", "TAV Edit", keys::udpPortEditor},
        {"Edit16", "TAV PSK", keys::udpPortPSK},
    };
    for (const PortItem &p : portItems) {
        auto *box = new ClickEdit;
        box->setObjectName(QString::fromLatin1(p.name));
        // The handlers outlive this loop and the local table, so they capture a copy of the key
        // and not a reference to the table entry.
        const TextKey key = p.key;
        // At most six characters are stored, so "1234567" is saved as "123456". The same handler
        // serves the click, the Enter key and, for one box, typing.
        auto store = [this, box, key] { m_deps.settings.setText(key, box->text().left(6)); };
        connect(box, &ClickEdit::clicked, this, store);
        connect(box, &QLineEdit::returnPressed, this, store);
        // The link port is stored at every keystroke, while the other ports wait for a click or
        // Enter. textEdited is not sent by setText, so filling the box does not store anything.
        if (key.key == keys::udpPortLink.key)
            connect(box, &QLineEdit::textEdited, this, store);
        b.onFill([this, box, key] {
            const QSignalBlocker block(box);
            box->setText(m_deps.settings.text(key));
        });
        QGroupBox *g = captioned(QString::fromLatin1(p.caption), box);
        // Disabling the group box disables the edit inside it, so this port is shown but cannot be
        // changed here.
        if (key.key == keys::udpPortLog.key)
            g->setEnabled(false);
        portList->addWidget(g);
    }
    portList->addStretch(1);

    grid->addWidget(colours, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addWidget(ports, 0, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Five targets start from a font rebuilt out of the settings and two from a font held in a member.
// The dialog changes the font in place. If it returns false, the method leaves before anything is
// stored or signalled.
void TFormSettings::chooseFont(FontTarget target)
{
    Settings &s = m_deps.settings;
    // StoredFontKeys refers to a style key by pointer, so the key needs an object of its own that
    // is still there after the switch.
    static const StyleKey logStyle = keys::logPageFontStyle;
    static const StyleKey secondStyle = keys::secondLogFontStyle;
    // Stays empty for the band activity and the test and debug fonts. That emptiness is what later
    // sends them to their members and not to the settings.
    std::optional<StoredFontKeys> stored;
    switch (target) {
    case FontTarget::LogPage: stored = StoredFontKeys{keys::logPageFontName, keys::logPageFontHeight, &logStyle}; break;
    case FontTarget::GridList: stored = StoredFontKeys{keys::gridFontName, keys::gridFontHeight, nullptr}; break;
    case FontTarget::CallsHeard:
        stored = StoredFontKeys{keys::activityCallsHeardFontName, keys::activityCallsHeardFontHeight, nullptr};
        break;
    case FontTarget::GridsHeard:
        stored = StoredFontKeys{keys::activityGridFontName, keys::activityGridFontHeight, nullptr};
        break;
    case FontTarget::SecondLog:
        stored = StoredFontKeys{keys::secondLogFontName, keys::secondLogFontHeight, &secondStyle};
        break;
    case FontTarget::BandActivity:
    case FontTarget::TestAndDebug: break;
    }
    QFont font;
    // A font without a style key is rebuilt with style 0, which in the terms of styleBits means
    // none of the four flags.
    if (stored)
        font =
            storedFont(s.text(stored->name), s.integer(stored->height), stored->style ? s.integer(*stored->style) : 0);
    else
        font = target == FontTarget::BandActivity ? m_activityFont : m_debugFont;
    if (!m_deps.dialogs.chooseFont(font))
        return;
    if (target == FontTarget::BandActivity)
        m_activityFont = font;
    else if (target == FontTarget::TestAndDebug)
        m_debugFont = font;
    if (stored) {
        // The settings file keeps a family and a pixel height.
        s.setText(stored->name, font.family());
        // QFont::pixelSize gives -1 for a font whose size was set in points. QFontInfo reports the
        // size of the font really used, so a choice made in points is still stored as a usable
        // pixel height.
        s.setInteger(stored->height, QFontInfo(font).pixelSize());
        if (stored->style)
            s.setInteger(*stored->style, styleBits(font));
    }
    // Sent after the members and settings are updated, so a receiver that reads them already finds
    // the new font. The signal carries the full font, including style flags that some targets do
    // not store.
    emit fontChosen(target, font);
}
