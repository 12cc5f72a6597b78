/*
 * Adds the "Station program" menu to a window and turns its commands, row replies and free text
 * choices into calls on the talk-back and highlighter objects. Replies, halts and free texts each
 * come back as a result with a flag and a message, which passes through one place that shows
 * failures and hands the flag on. The free texts live in the settings as one separated string,
 * read again whenever they are needed, so an edit shows up in the next menu filled.
 */
#include "TalkBackControls.h"
#include "TFormUDP.h"
#include "bandactivity/BandActivity.h"
#include "bandactivity/CallHighlighter.h"
#include "settings/Settings.h"
#include "station/StationTalkBack.h"
#include "support/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
constexpr int kNoticeSeconds = 4;
constexpr QChar kTextSeparator = u'|';
} // namespace

// The window is the QObject parent and deletes this object. Deps is copied, but its members are
// references, so the four objects behind them must outlive this one.
TalkBackControls::TalkBackControls(TFormUDP &window, const Deps &deps)
    : QObject(&window), m_window(window), m_deps(deps)
{
    buildMenu();
}

void TalkBackControls::buildMenu()
{
    QMenu *menu = m_window.menuBar()->addMenu(QStringLiteral("Station program"));
    menu->setObjectName(QStringLiteral("Stationprogram1"));
    menu->setToolTipsVisible(true);
    // Returns the action so that the caller can add a shortcut or tooltip; the menu owns it.
    auto command = [this, menu](const QString &name, const QString &caption, auto fn) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    QAction *halt = command(QStringLiteral("HaltTx1"), QStringLiteral("Halt Tx"), [this] { haltTx(false); });
    halt->setShortcut(QKeySequence(Qt::Key_Escape));
    halt->setShortcutContext(Qt::WindowShortcut);
    halt->setToolTip(QStringLiteral("Every station program heard stops transmitting now"));
    command(QStringLiteral("HaltTxPeriod1"), QStringLiteral("Halt Tx at the end of this period"),
            [this] { haltTx(true); })
        ->setToolTip(QStringLiteral("\"Enable Tx\" goes off: the message being sent is finished"));
    menu->addSeparator();
    QAction *highlight = menu->addAction(QStringLiteral("Highlight calls in the station program"));
    highlight->setObjectName(QStringLiteral("Highlightcalls1"));
    highlight->setCheckable(true);
    // Set before toggled is connected, so building the menu does not call setEnabled().
    highlight->setChecked(m_deps.highlighter.enabled());
    highlight->setToolTip(QStringLiteral("WSJT-X shows each call heard in the colour this window gives its row"));
    connect(highlight, &QAction::toggled, this, [this](bool on) { m_deps.highlighter.setEnabled(on); });
    command(QStringLiteral("Clearhighlights1"), QStringLiteral("Clear highlights"),
            [this] { m_deps.highlighter.clearHighlights(); })
        ->setToolTip(QStringLiteral("Takes back every colour given to a call in the station program"));
}

// Hands `ok` back unchanged, so callers can return it directly; the message of a success is
// dropped.
bool TalkBackControls::report(bool ok, const QString &message)
{
    if (!ok)
        m_deps.dialogs.showconfirm(message, kNoticeSeconds, m_deps.settings.colour(keys::coloursErrorPrompt));
    return ok;
}

bool TalkBackControls::replyToRow(int row, Qt::KeyboardModifiers keys)
{
    // The range test comes first so that cell() is read only for an existing row. Both cases here
    // return false without a notice.
    const BandActivity &band = m_window.deps().band;
    // The line between two periods is no decode.
    if (row < 0 || row >= band.activity.rows() || band.activity.cell(row, actcols::message) == u"----")
        return false;
    const DecodeOrigin *origin = band.originOf(row);
    if (!origin)
        return report(false, QStringLiteral("This line did not come from a station program in this session."));
    const StationTalkBack::Result r = m_deps.talkBack.reply(*origin, keys);
    return report(r.ok, r.message);
}

bool TalkBackControls::haltTx(bool autoTxOnly)
{
    const StationTalkBack::Result r = m_deps.talkBack.haltTx(autoTxOnly);
    return report(r.ok, r.message);
}

bool TalkBackControls::sendFreeText(const QString &text)
{
    const StationTalkBack::Result r = m_deps.talkBack.sendFreeText(text, true);
    return report(r.ok, r.message);
}

// Blank parts survive the split and are dropped after trimming: "cq test| |tnx" gives "CQ TEST"
// and "TNX".
QStringList TalkBackControls::freeTexts() const
{
    QStringList texts;
    for (const QString &t : m_deps.settings.text(keys::udpFreeTexts).split(kTextSeparator, Qt::SkipEmptyParts))
        if (const QString text = t.trimmed().toUpper(); !text.isEmpty())
            texts << text;
    return texts;
}

// Appends on each call, so a menu filled twice holds the items twice.
void TalkBackControls::addFreeTextItems(QMenu *menu)
{
    menu->addSeparator();
    for (const QString &text : freeTexts()) {
        QAction *a = menu->addAction(QStringLiteral("Send free text \"") + text + u'"');
        // `text` is captured by value because the loop's list is gone by the time the item is
        // clicked.
        connect(a, &QAction::triggered, this, [this, text] { sendFreeText(text); });
    }
    connect(menu->addAction(QStringLiteral("Edit free texts")), &QAction::triggered, this,
            &TalkBackControls::editFreeTexts);
}

void TalkBackControls::editFreeTexts()
{
    // The field starts empty, the texts of now shown faintly in it; an empty
    // answer keeps them.
    if (!m_deps.dialogs.userprompt(QStringLiteral("Free texts, separated by |"), freeTexts().join(kTextSeparator),
                                   QString(), QColor(Qt::white), true))
        return;
    QStringList texts;
    for (const QString &t : m_deps.dialogs.userresponse().split(kTextSeparator, Qt::SkipEmptyParts))
        if (const QString text = t.trimmed().toUpper(); !text.isEmpty())
            texts << text;
    // An answer of only blanks and separators, such as " | ", also leaves the stored texts as they
    // were.
    if (!texts.isEmpty())
        m_deps.settings.setText(keys::udpFreeTexts, texts.join(kTextSeparator));
}
