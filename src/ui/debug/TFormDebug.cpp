/*
 * Builds the test and debugging window and wires it to the console that feeds it. Lines the
 * console emits are appended to a read-only memo. The tick boxes pass clicks to the console's
 * filter, and those in the link, WSJT and UDP groups are then redrawn from it, so the filter and
 * not the widgets holds their state. A grid of labels follows captions that the debug sink
 * publishes by name. The settings supply the window position and the SIG flag on show, and receive
 * the position on hide. The rest is menus, a text search in the memo and signals through which
 * other windows act.
 */
#include "TFormDebug.h"
#include "link/LinkProcessor.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "debug/DebugCommands.h"
#include "support/ClickableLabel.h"
#include "support/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
using B = DebugFilter::Box;

// One tick box of the tables below. The box value is both the id handed to the filter and the key
// in m_boxes, so each value may stand in one table entry only: a second entry would replace the
// first widget there, and syncBoxes would no longer reach it.
struct BoxSpec
{
    B box;
    const char *name;
    const char *caption;
};

// Table order is screen order, top to bottom, for this and the other box tables.
constexpr BoxSpec kLinkBoxes[] = {
    {B::Cluster, "Cluster1", "VOZErurove"}, {B::Link, "Link1", "TAVLink"}, {B::Radio, "radio1", "TAVRadio"},
    {B::LinkAll, "all1", "All"},           {B::LinkNone, "None1", "None"}, {B::Tcp, "tcp1", "TCP"},
};
constexpr BoxSpec kWsjtBoxes[] = {
    {B::WsjtAll, "All2", "All"},       {B::Type0, "WsjtType0", "Type 0"},    {B::Type1, "WsjtType1", "Type1"},
    {B::Type2, "WsjtType2", "Type 2"},    {B::Type3, "WsjtType3", "Type 3"},    {B::Type5, "WsjtType5", "Type 5"},
    {B::Type6, "WsjtType6", "Type 6"},    {B::Type7, "WsjtType7", "Type 7"},    {B::Type12, "WsjtType12", "Type 12"},
    {B::Others, "Others1", "Others"},  {B::WsjtNone, "None2", "None "},   {B::Hex, "binary1", "Hex"},
};
constexpr BoxSpec kUdpBoxes[] = {
    {B::UdpRaw, "CheckBox3raw", "UDP raw"},        {B::UdpAny, "CheckBox5any", "UDP any"},
    {B::UdpLog, "CheckBox2log", "UDP log"},        {B::UdpWsjtLog, "CheckBox6udpwsjt", "UDP WSJT log"},
    {B::Type11, "Type11", "UDP Type 11"},          {B::Type15, "Type15", "UDP Type 15"},
    {B::Backup, "TypeBackup", "Backup"},           {B::Was, "TypeWAS", "WAS"},
    {B::QslCards, "Typeqslcards", "QSLcards"},
};
constexpr BoxSpec kRightBoxes[] = {
    {B::SearchResults, "CheckBox3", "Search results"}, {B::DxCall, "CheckBox2call", "DX call"},
    {B::DecodedType1, "CheckBox4", "Decoded Type 1"},  {B::Sig, "CheckBoxsig", "SIG from Cluster"},
};

// The name is the key under which the debug sink publishes a caption and setlabelcaption finds the
// widget, so it must match the sender's spelling exactly. The caption is the fixed heading above
// the value.
struct LabelSpec
{
    const char *name;
    const char *caption;
};
// Position in the table decides the grid cell, five to a row. "Label14" must stay in it, because
// buildLabels looks that entry up to make it clickable.
constexpr LabelSpec kLabels[] = {
    {"LabelVSRW", "Visible rows"},       {"LabelTop", "Top visible record"},
    {"Label1", "Selcted callsign"},      {"Label3", "Selected row"},
    {"Label4", "Selected VsRw"},         {"LabelDel", "Record to delete"},
    {"EditMode", "Edit mode"},           {"LabelSCH", "Reset call list delay"},
    {"Label14", "Trying to work"},       {"Label16", "Records copied"},
};
} // namespace

// The build order matters: the memo has to exist before buildFilters and buildMenus, since the one
// is laid out beside it and the other connects to it.
TFormDebug::TFormDebug(const Deps &deps, QWidget *parent)
    : QWidget(parent, Qt::Window), m_deps(deps), m_console(deps.debug, deps.settings, deps.clock)
{
    setObjectName(QStringLiteral("FormDebug"));
    setWindowTitle(QStringLiteral("TAVLog: test and debugging 0.3.4"));
    m_console.radioPort = deps.link.radioPort;

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo11"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A flood of datagrams must not grow the memo without end.
    m_memo->setMaximumBlockCount(kMaxLines);
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every new line scrolls the view to the bottom, also when the user has scrolled up to read
    // older ones.
    connect(&m_console, &DebugConsole::lineAdded, m_memo, [this](const QString &line) {
        m_memo->appendPlainText(line);
        m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
    });
    // Changes that arrive before the labels exist are not lost, as buildLabels starts each label
    // with the sink's current caption.
    connect(&deps.debug, &DebugSink::labelChanged, this, &TFormDebug::setlabelcaption);

    auto *messages = new QGroupBox(QStringLiteral("TCP/UDP messages"), this);
    auto *ml = new QHBoxLayout(messages);
    ml->addWidget(m_memo, 1);
    ml->addWidget(buildFilters());

    // The window's layout has to be set before buildMenus runs, because the menu bar is attached
    // through layout().
    auto *layout = new QVBoxLayout(this);
    buildMenus();
    layout->addWidget(messages, 1);
    layout->addWidget(buildLabels());
    resize(980, 560);
}

QWidget *TFormDebug::buildFilters()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The specs are taken by reference to keep the array type with its length; as a pointer they
    // could not be used in the range loop.
    auto group = [this, row, panel](const QString &title, auto &specs) {
        auto *g = new QGroupBox(title, panel);
        auto *col = new QVBoxLayout(g);
        for (const BoxSpec &s : specs) {
            auto *box = new QCheckBox(QString::fromLatin1(s.caption), g);
            box->setObjectName(QString::fromLatin1(s.name));
            const B b = s.box;
            // clicked is emitted for the user's clicks but not for setChecked, so redrawing the
            // boxes does not run the filter again. One click may change several ticks in the
            // filter, which is why all boxes are read back afterwards.
            connect(box, &QCheckBox::clicked, this, [this, b](bool on) {
                m_console.filter.click(b, on);
                syncBoxes();
            });
            m_boxes.insert(b, box);
            col->addWidget(box);
        }
        col->addStretch();
        row->addWidget(g);
        return col;
    };
    group(QStringLiteral("LAN link"), kLinkBoxes);
    group(QStringLiteral("WSJT"), kWsjtBoxes);
    group(QStringLiteral("UDP et al."), kUdpBoxes);

    auto *right = new QWidget(panel);
    auto *rl = new QVBoxLayout(right);
    m_debugBox = new QCheckBox(QStringLiteral("Debug/test"), right);
    m_debugBox->setObjectName(QStringLiteral("CheckBox1"));
    m_debugBox->setToolTip(QStringLiteral("Must be checked for test data to be shown"));
    connect(m_debugBox, &QCheckBox::clicked, this, [this](bool on) {
        m_console.setDebugMode(on);
        emit debugModeSwitched(on);
    });
    rl->addWidget(m_debugBox);
    for (const BoxSpec &s : kRightBoxes) {
        auto *box = new QCheckBox(QString::fromLatin1(s.caption), right);
        box->setObjectName(QString::fromLatin1(s.name));
        const B b = s.box;
        // No syncBoxes here: a click in this column leaves the other boxes as drawn.
        connect(box, &QCheckBox::clicked, this, [this, b](bool on) { m_console.filter.click(b, on); });
        m_boxes.insert(b, box);
        rl->addWidget(box);
    }
    // "SIG from Cluster" is also the main window's SIG switch.
    connect(m_boxes.value(B::Sig), &QCheckBox::clicked, this,
            [this](bool on) { m_deps.settings.setFlag(keys::debugSIG, on); });
    m_defaultDrawing = new QCheckBox(QStringLiteral("Default drawing"), right);
    m_defaultDrawing->setObjectName(QStringLiteral("Defaultdrawing1"));
    rl->addWidget(m_defaultDrawing);
    rl->addStretch();
    row->addWidget(right);
    return panel;
}

QWidget *TFormDebug::buildLabels()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const LabelSpec &l : kLabels) {
        const QString name = QString::fromLatin1(l.name);
        auto *value = new ClickableLabel(m_deps.debug.labelCaption(name), panel);
        value->setObjectName(name);
        value->setMinimumWidth(80);
        value->setFrameShape(QFrame::StyledPanel);
        m_labels.insert(name, value);
        // Headings take the even rows and values the odd rows beneath. "Label14" has index 8, so
        // its heading lands in row 2, column 3 and its value in row 3, column 3.
        grid->addWidget(new QLabel(QString::fromLatin1(l.caption), panel), i / 5 * 2, i % 5);
        grid->addWidget(value, i / 5 * 2 + 1, i % 5);
        ++i;
    }
    {
        // The country file the DXCC entities come from: a long path, on a row of its own.
        const QString name = QStringLiteral("LabelCountryFile");
        auto *value = new QLabel(m_deps.debug.labelCaption(name), panel);
        value->setObjectName(name);
        value->setFrameShape(QFrame::StyledPanel);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_labels.insert(name, value);
        // Rounds up to the next free pair of rows: ten labels fill rows 0 to 3, and (10 + 4) / 5 *
        // 2 gives 4.
        const int row = (i + 4) / 5 * 2;
        grid->addWidget(new QLabel(QStringLiteral("Country file"), panel), row, 0);
        grid->addWidget(value, row, 1, 1, 4);
    }
    // The cast holds because the loop above made this entry a ClickableLabel; the country file
    // entry is a plain QLabel. A click empties the widget only, and the next caption sent for that
    // name fills it again.
    connect(static_cast<ClickableLabel *>(m_labels.value(QStringLiteral("Label14"))), &ClickableLabel::clicked,
            this, [this] { m_labels.value(QStringLiteral("Label14"))->clear(); });
    return panel;
}

void TFormDebug::buildMenus()
{
    auto *bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QAction *hide = bar->addAction(QStringLiteral("Hide"));
    hide->setObjectName(QStringLiteral("Hide1"));
    connect(hide, &QAction::triggered, this, &QWidget::hide);

    QMenu *options = bar->addMenu(QStringLiteral("Test options"));
    QAction *reset = options->addAction(QStringLiteral("Reset"));
    reset->setObjectName(QStringLiteral("Reset1"));
    connect(reset, &QAction::triggered, this,
            [this] { debugcommands::resetAllSettings(m_deps.settings, m_deps.dialogs); });
    QAction *colours = options->addAction(QStringLiteral("Reset colours"));
    colours->setObjectName(QStringLiteral("Resetcolours1"));
    connect(colours, &QAction::triggered, this, [this] { debugcommands::resetColourSettings(m_deps.settings); });
    QAction *hello = options->addAction(QStringLiteral("UDP Hello"));
    hello->setObjectName(QStringLiteral("UDPHello1"));
    // Connected straight to the link, so this window has no part in the call.
    connect(hello, &QAction::triggered, &m_deps.link, &LinkProcessor::announceAllive);

    QAction *settings = bar->addAction(QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("Settings1"));
    connect(settings, &QAction::triggered, this, &TFormDebug::settingsRequested);

    m_memoMenu = new QMenu(this);
    QAction *clear = m_memoMenu->addAction(QStringLiteral("Clear"));
    connect(clear, &QAction::triggered, m_memo, &QPlainTextEdit::clear);
    QAction *find = m_memoMenu->addAction(QStringLiteral("Find text"));
    connect(find, &QAction::triggered, this, &TFormDebug::findText);
    QAction *save = m_memoMenu->addAction(QStringLiteral("Save to file"));
    connect(save, &QAction::triggered, this, &TFormDebug::saveToFile);
    QAction *inLog = m_memoMenu->addAction(QString());
    inLog->setObjectName(QStringLiteral("Findinlog1"));
    connect(inLog, &QAction::triggered, this, &TFormDebug::findSelectionInLog);
    // The menu entry is reworded at each opening to quote the selection, and hidden when that is
    // empty or only blanks.
    connect(m_memo, &QWidget::customContextMenuRequested, this, [this, inLog](const QPoint &at) {
        const QString selected = m_memo->textCursor().selectedText();
        inLog->setText(QStringLiteral("Find ") + selected + QStringLiteral(" in log(s)"));
        inLog->setVisible(!selected.trimmed().isEmpty());
        m_memoMenu->popup(m_memo->mapToGlobal(at));
    });
}

void TFormDebug::setlabelcaption(const QString &tavLabel, const QString &tavcaption)
{
    if (QLabel *label = m_labels.value(tavLabel)) // any other name is ignored
        label->setText(tavcaption);
}

// Copies the filter's state into all boxes in m_boxes, with their signals blocked so that nothing
// reacts to the redraw.
void TFormDebug::syncBoxes()
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QSignalBlocker block(it.value());
        it.value()->setChecked(m_console.filter.ticked(B(it.key())));
    }
}

// Each search goes on from m_findFrom, the end of the last hit, even when the text looked for has
// changed. A miss resets it to 0, so asking again wraps to the top.
void TFormDebug::findText()
{
    // A true result ends the search before the response is read.
    if (!m_deps.dialogs.userprompt(QStringLiteral("Text to find"), QString(), QString(), QColor(Qt::white), true))
        return;
    const QString needle = m_deps.dialogs.userresponse();
    if (needle.isEmpty())
        return;
    QTextCursor cursor = m_memo->textCursor();
    const qsizetype at = debugcommands::findText(m_memo->toPlainText(), needle, m_findFrom);
    if (at < 0) {
        m_findFrom = 0; // the next search starts at the top
        m_deps.dialogs.userdialog(QStringLiteral("Sorry"), needle + QStringLiteral(" not found!"), false,
                                    m_deps.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    // A hit at 40 for a five-letter text makes the next search start at 45, so overlapping hits
    // are passed over.
    m_findFrom = at + needle.size();
    // The first call drops any old selection and sets the anchor, the second stretches the
    // selection to the end of the hit. textCursor() returned a copy, so the memo changes only with
    // setTextCursor.
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + needle.size()), QTextCursor::KeepAnchor);
    m_memo->setTextCursor(cursor);
    m_memo->ensureCursorVisible();
}

void TFormDebug::saveToFile()
{
    debugcommands::saveMemo(m_memo->toPlainText(), m_deps.settings, m_deps.dialogs, m_deps.clock);
}

// Trims the selection before sending it, although the menu entry quotes it untrimmed. Blank
// selections send nothing.
void TFormDebug::findSelectionInLog()
{
    const QString selected = m_memo->textCursor().selectedText().trimmed();
    if (!selected.isEmpty())
        emit findInLogRequested(selected);
}

void TFormDebug::showEvent(QShowEvent *event)
{
    // The settings may have changed while hidden; no click actions run here.
    {
        const QSignalBlocker block(m_debugBox);
        m_debugBox->setChecked(m_console.debugMode());
    }
    {
        // The flag in the settings wins over the box here: both the tick and the filter are set
        // from it each time the window is shown.
        QCheckBox *sig = m_boxes.value(B::Sig);
        const QSignalBlocker block(sig);
        const bool on = m_deps.settings.flag(keys::debugSIG);
        sig->setChecked(on);
        m_console.filter.set(B::Sig, on);
    }
    move(m_deps.settings.integer(keys::debugLeft), m_deps.settings.integer(keys::debugTop));
    QWidget::showEvent(event);
}

// Saves the position on every hide, whether from the menu or by closing. x() and y() include the
// window frame, as move() in showEvent does, so the window does not creep between openings.
void TFormDebug::hideEvent(QHideEvent *event)
{
    m_deps.settings.setInteger(keys::debugTop, y());
    m_deps.settings.setInteger(keys::debugLeft, x());
    QWidget::hideEvent(event);
}

void TFormDebug::setMemoFont(const QFont &font)
{
    m_memo->setFont(font);
}
