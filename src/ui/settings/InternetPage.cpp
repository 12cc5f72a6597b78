// Page 4 "Internet addresses": seven entries of the Internet menu, the SWL
// spot texts and the ports of the sibling programs.
#include "SettingsBinder.h"
#include "TFormSettings.h"
#include "link/LinkProcessor.h"
#include "maintenance/ProgramLogPicker.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The Internet menu entry behind each address box, with its default caption.
struct UrlItem
{
    const char *group;
    // The menu's own number, which need not follow the box's position: the third box, URL3, shows
    // entry 7.
    int entry;
    const char *caption;
};
// SetupURLs pairs these rows with m_urlBoxes and m_urlGroups by position, so buildInternetPage has
// to append one box and one group per row, in this order, and may run only once per window.
constexpr UrlItem kUrls[] = {
    {"URL1", 1, "Club log"},     {"URL2", 2, "eQSL"},     {"URL3", 7, "Adjust system time"},
    {"URL4", 4, "PSK reporter"}, {"URL5", 9, "FT8 club"}, {"URL6", 3, "ARRL LOTW"},
    {"URL7", 12, "M0OXO"},
};

// An empty key is what makes buildInternetPage read and write the link's radioPort for that row
// instead of a setting.
struct PortItem
{
    const char *name;
    const char *caption;
    TextKey key; // the radio program's port is not stored: no key
};
} // namespace

// Creates the controls without their values: SetupURLs puts the addresses in when the page is
// opened, while the spot texts and ports are filled by the binder.
QWidget *TFormSettings::buildInternetPage()
{
    SettingsBinder &b = *m_bind;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *urls = new QVBoxLayout;
    for (const UrlItem &u : kUrls) {
        auto *box = new ClickEdit;
        box->setObjectName(QStringLiteral("Edit%1").arg(QString::fromLatin1(u.group)));
        QGroupBox *group = captioned(QString::fromLatin1(u.caption), box);
        group->setObjectName(QString::fromLatin1(u.group));
        m_urlGroups << group;
        m_urlBoxes << box;
        const int entry = u.entry;
        // Entries 1 and 2 take an address or file of the operator's own; the other five boxes put
        // the stored address back as soon as something is typed.
        const bool ownFile = entry == 1 || entry == 2;
        // setText does not emit textEdited, so restoring the stored address does not call this
        // handler again.
        connect(box, &QLineEdit::textEdited, this, [this, box, entry, ownFile](const QString &typed) {
            Settings &s = m_deps.settings;
            if (ownFile)
                s.setUrl(entry, s.urlCaption(entry), typed);
            else
                box->setText(s.urlAddress(entry)); // only "Reset URLs" changes these
        });
        if (ownFile)
            // An entry may open a program or a document instead of a page.
            onPick(
                box, QStringLiteral("Select file ?"), [box] { return box->text(); },
                ProgramLogPicker::filters(QStringLiteral("All files (*.*)")),
                [this, box, entry](const QString &f) {
                    // The setText that follows emits no textEdited, so the picked file has to be
                    // stored here. The present caption is handed back unchanged with it.
                    m_deps.settings.setUrl(entry, m_deps.settings.urlCaption(entry), f);
                    box->setText(f);
                });
        urls->addWidget(group);
    }
    urls->addWidget(captioned(QStringLiteral("SWL DX spot message 1"), b.edit("Edit46", keys::swlMessage1)));
    urls->addWidget(captioned(QStringLiteral("SWL DX spot message 2"), b.edit("Edit47", keys::swlMessage2)));
    urls->addStretch(1);

    auto *ports = new QGroupBox(QStringLiteral("UDP ports (change with care, close and reopen program"));
    ports->setToolTip(QStringLiteral("Change (at your own risk), close and reopen software to take into effect"));
    auto *portGrid = new QGridLayout(ports);
    const PortItem portItems[] = {
        {"EditPortLog", "TAVLog", keys::udpPortLog}, {"EditPortCluster", "VOZErurove", keys::udpPortCluster},
        {"EditPortRadio", "TAVRadio", {}},           {"EditPortLink", "TAVLink", keys::udpPortLink},
        {"EditPortPSK", "TAVPSK", keys::udpPortPSK}, {"EditPortEditor", "TAVEditor", keys::udpPortEditor},
        {"EditPortWSJT", "WSJT", keys::udpPortwsjt},
    };
    int i = 0;
    for (const PortItem &p : portItems) {
        auto *box = new ClickEdit;
        box->setObjectName(QString::fromLatin1(p.name));
        box->setMaxLength(6);
        // Copied by value because portItems ends with this method, while the handlers below live
        // as long as the box.
        const TextKey key = p.key;
        const bool radio = key.key.isEmpty();
        // Unlike textEdited, textChanged also reports text set from code, so the fill below has to
        // block it or it would write the value straight back.
        connect(box, &QLineEdit::textChanged, this, [this, box, key, radio](const QString &text) {
            if (radio)
                m_deps.link.radioPort = text.left(6);
            else
                m_deps.settings.setText(key, text.left(6));
            paintPortBox(box);
        });
        b.onFill([this, box, key, radio] {
            const QSignalBlocker block(box);
            box->setText(radio ? m_deps.link.radioPort : m_deps.settings.text(key));
            // The blocked handler cannot repaint the box, so the fill does it itself.
            paintPortBox(box);
        });
        m_portBoxes << box;
        // Two boxes stand in a row: the fourth, with i = 3, goes to row 1, column 1.
        portGrid->addWidget(captioned(QString::fromLatin1(p.caption), box), i / 2, i % 2);
        ++i;
    }

    grid->addLayout(urls, 0, 0);
    grid->addWidget(ports, 0, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    return page;
}

// Judges by length alone: "999" gets the error colour, "2333" the normal one. The normal
// background is taken from the window's palette, because the box's own palette may still hold the
// error colour.
void TFormSettings::paintPortBox(QLineEdit *box)
{
    // Too short to be a port: the operator sees it before restarting.
    const QColor colour =
        box->text().size() > 3 ? palette().color(QPalette::Base) : m_deps.settings.colour(keys::coloursErrorPrompt);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    box->setPalette(pal);
}

// Shows the stored captions and addresses again. It runs when the page is opened and after a
// reset, and an empty stored caption falls back to the one in kUrls.
void TFormSettings::SetupURLs()
{
    const Settings &s = m_deps.settings;
    for (int i = 0; i < m_urlBoxes.size(); ++i) {
        const int entry = kUrls[i].entry;
        const QString caption = s.urlCaption(entry);
        m_urlGroups[i]->setTitle(caption.isEmpty() ? QString::fromLatin1(kUrls[i].caption) : caption);
        const QSignalBlocker block(m_urlBoxes[i]);
        m_urlBoxes[i]->setText(s.urlAddress(entry));
    }
}

// Changes the settings first and then redraws through SetupURLs, since the address boxes are not
// among the binder's fills.
void TFormSettings::resetUrls()
{
    Settings &s = m_deps.settings;
    // The key is built from the entry number, not from the group box's name: entry 7 resets key
    // URL7, although the group box called URL7 shows entry 12. Entries without a box here, such as
    // 0, are reset too.
    for (int entry = 0; entry < Settings::kInternetEntries; ++entry)
        s.resetToDefault(u"Internet", QStringLiteral("URL%1").arg(entry));
    // This setting has no box on this page but goes back to its default together with the
    // addresses.
    s.resetToDefault(keys::filesTAVEdit.section, keys::filesTAVEdit.key);
    SetupURLs();
}
