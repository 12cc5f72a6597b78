/*
 * Shows the cards held by an IndexCards object and sends the user's edits and commands back to it.
 * Clicks, menu actions and typing call that object; its changed signal leads to showCard(), which
 * refreshes the list, the editor and the Save button. m_showing marks such a refill, so that text
 * coming from the card is not written back as if typed. Option toggles are stored in the settings
 * as they change, and the list of cards is loaded at the first show, not in the constructor.
 */
#include "TFormIndexCArds.h"
#include "cards/IndexCards.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kProgram = QStringLiteral("TAV log v  ") + QStringLiteral(TAV_VERSION);

// Sets background and text colour together so that the text stays readable on a colour chosen in
// the settings: navy (0, 0, 128) has a lightness of about 0.25 and gets white text, a pale yellow
// gets black.
void paint(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Text, colour.lightnessF() < 0.5 ? Qt::white : Qt::black);
    w->setPalette(p);
}
} // namespace

TFormIndexCArds::TFormIndexCArds(Deps deps, QWidget *parent) : QMainWindow(parent, Qt::Window), m_deps(deps)
{
    setObjectName(QStringLiteral("FormIndexCArds"));
    setWindowTitle(QStringLiteral("TAV Log Index cards version 0.2.0"));
    resize(560, 380);
    // Runs before the splitter, list and editor exist, so nothing in it may reach applyOptions()
    // yet; see the order of steps in the toggle helper.
    buildMenus();

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_list = new QListWidget(m_splitter);
    m_list->setObjectName(QStringLiteral("ListBoxcalls"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMaximumWidth(160);
    paint(m_list, colours::toQColor(m_deps.settings.integer(keys::indexCardsIndexColor)));
    // A click opens the card without a time tag, whatever the Autotimetag option says; that option
    // counts only in this window's opencard(). text() returns a string of its own, which outlives
    // the item if the list is refilled during the call.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_deps.cards.opencard(item->text(), false);
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, &TFormIndexCArds::listPopup);

    m_editor = new QPlainTextEdit(m_splitter);
    m_editor->setObjectName(QStringLiteral("Memocard"));
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    paint(m_editor, colours::toQColor(m_deps.settings.integer(keys::indexCardsCardColor)));
    // Every edit is passed on at once as a list of lines: "a\nb" gives two, an emptied editor
    // gives one empty line. m_save is created further down, so the editor's text must not be
    // changed before that point in the constructor.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_deps.cards.setLines(m_editor->toPlainText().split(u'\n'));
        m_save->setEnabled(m_deps.cards.modified());
    });
    connect(m_editor, &QWidget::customContextMenuRequested, this, &TFormIndexCArds::editorPopup);
    // Index 1 is the editor here, so it takes the extra width when the window grows.
    m_splitter->setStretchFactor(1, 1);
    column->addWidget(m_splitter, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Macro text"), central));
    m_macro = new QComboBox(central);
    m_macro->setObjectName(QStringLiteral("ComboBoxmacro"));
    m_macro->setEditable(true);
    m_macro->setToolTip(QStringLiteral("Click to save"));
    m_macro->setContextMenuPolicy(Qt::CustomContextMenu);
    m_macro->setMinimumWidth(220);
    connect(m_macro->lineEdit(), &QLineEdit::returnPressed, this, &TFormIndexCArds::takeMacro);
    connect(m_macro, &QWidget::customContextMenuRequested, this, &TFormIndexCArds::macroPopup);
    bottom->addWidget(m_macro, 1);
    auto *insert = new QPushButton(QStringLiteral("Insert"), central);
    insert->setObjectName(QStringLiteral("ButtonInsert"));
    connect(insert, &QPushButton::clicked, this, &TFormIndexCArds::insertMacro);
    bottom->addWidget(insert);
    m_save = new QPushButton(QStringLiteral("Save"), central);
    m_save->setObjectName(QStringLiteral("ButtonSave"));
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, [this] { m_deps.cards.save(); });
    bottom->addWidget(m_save);
    auto *close = new QPushButton(QStringLiteral("Close"), central);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(close);
    column->addLayout(bottom);
    setCentralWidget(central);

    m_deps.cards.loadMacros();
    m_macro->addItems(m_deps.cards.macros);
    // Connected last, when all the widgets that showCard() touches have been created.
    connect(&m_deps.cards, &IndexCards::changed, this, &TFormIndexCArds::showCard);
}

void TFormIndexCArds::buildMenus()
{
    // The actions below capture c by reference. It refers to the IndexCards object behind m_deps,
    // not to a local one, so they stay valid after this method returns for as long as that object
    // lives.
    IndexCards &c = m_deps.cards;
    QMenu *cards = menuBar()->addMenu(QStringLiteral("Cards"));
    cards->addAction(QStringLiteral("Open"), this, [this, &c] {
        const QString path = m_deps.dialogs.openFileName(QStringLiteral("Open card file ?"), c.folder(),
                                                         QStringLiteral("Card files (*.txt)"));
        // A card goes by its file name without the last suffix: "DL1ABC.txt" opens the card
        // DL1ABC. A cancelled dialog gives an empty path and changes nothing.
        if (!path.isEmpty())
            c.opencard(QFileInfo(path).completeBaseName(), false);
    });
    cards->addAction(QStringLiteral("New"), this, &TFormIndexCArds::newCard);
    cards->addAction(QStringLiteral("Save"), this, [&c] { c.save(); });
    cards->addAction(QStringLiteral("Delete"), this, [this, &c] {
        // The open card is saved before the dialog appears, so this happens even if the user then
        // cancels. The dialog starts on that card's file, or in the card folder when no card is
        // open.
        c.save();
        const QString proposed = c.current().isEmpty() ? c.folder() : c.cardFile(c.current());
        const QString path = m_deps.dialogs.openFileName(QStringLiteral("Delete card"), proposed,
                                                         QStringLiteral("Card files (*.txt)"));
        if (!path.isEmpty())
            c.deleteCardFile(path);
    });

    QMenu *options = menuBar()->addMenu(QStringLiteral("Options"));
    QMenu *position = options->addMenu(QStringLiteral("Position"));
    auto toggle = [this](QMenu *menu, const QString &caption, FlagKey key) {
        QAction *a = menu->addAction(caption);
        a->setCheckable(true);
        // The stored state is set before toggled is connected. The other way round, an option that
        // is on would call applyOptions() from the constructor, while m_splitter is still null.
        a->setChecked(m_deps.settings.flag(key));
        connect(a, &QAction::toggled, this, [this, key](bool on) {
            m_deps.settings.setFlag(key, on);
            applyOptions();
        });
        return a;
    };
    m_left = toggle(position, QStringLiteral("Left"), keys::indexCardsAuotoPrompt);
    m_timeTag = toggle(options, QStringLiteral("Autotimetag"), keys::indexCardsAutoTimeTag);
    m_autosave = toggle(options, QStringLiteral("Autosave card"), keys::indexCardsAutosaveCard);
    m_stayOnTop = toggle(options, QStringLiteral("Stay on top"), keys::indexColorStayOnTop);

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("Delete entires without cards"), this, [&c] { c.deleteEntriesWithoutCards(); });
    tools->addAction(QStringLiteral("Update index for existing cards"), this, [&c] { c.updateIndex(); });
    tools->addAction(QStringLiteral("Edit list of cards"), this, [this, &c] {
        // The list is written out first, so that the file handed to the desktop is brought up to
        // date with the list in memory.
        c.saveList();
        m_deps.opener.openUrl(QUrl::fromLocalFile(c.listFile()));
    });
    menuBar()->addAction(QStringLiteral("Close"), this, &QWidget::close);
}

void TFormIndexCArds::applyOptions()
{
    // "Left": the list of calls on the left, else on the right.
    const bool left = m_left->isChecked();
    // Moves the list only when it is on the wrong side. With the list at index 0 and "Left" off,
    // true != false holds and it is inserted at 1, behind the editor; a widget already in the
    // splitter is moved, not added twice.
    if ((m_splitter->indexOf(m_list) == 0) != left)
        m_splitter->insertWidget(left ? 0 : 1, m_list);
    // Read before the flag changes, because setWindowFlag() hides a visible window and it has to
    // be shown again afterwards.
    const bool visible = isVisible();
    // A window not yet created skips this step; showEvent() calls this method again when it
    // appears.
    if (testAttribute(Qt::WA_WState_Created) || visible) {
        const bool onTop = m_stayOnTop->isChecked();
        // Besides sparing a needless hide and show, this test ends the recursion: show() leads to
        // showEvent() and back here, where the flag now matches.
        if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != onTop) {
            setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
            if (visible)
                show();
        }
    }
}

void TFormIndexCArds::showCard()
{
    const IndexCards &c = m_deps.cards;
    {
        // Keeps the list quiet while it is emptied and refilled, so that its selection changes are
        // not reported as the user's.
        const QSignalBlocker block(m_list);
        m_list->clear();
        m_list->addItems(c.cards());
        // With no card open, or one that is not in the list, no row is made current.
        const QList<QListWidgetItem *> found = m_list->findItems(c.current(), Qt::MatchExactly);
        if (!found.isEmpty())
            m_list->setCurrentItem(found.first());
    }
    const QString text = c.lines().join(u'\n');
    // While the user types, the editor already holds the card's text and must be left alone:
    // setPlainText() would drop the undo history, and the caret would jump to the end in the
    // middle of a word.
    if (m_editor->toPlainText() != text) {
        m_showing = true;
        m_editor->setPlainText(text);
        m_showing = false;
        m_editor->moveCursor(QTextCursor::End);
    }
    m_editor->setToolTip(c.current());
    m_editor->setPlaceholderText(c.current().isEmpty() ? QStringLiteral("No card open") : QString());
    m_save->setEnabled(c.modified());
}

void TFormIndexCArds::bringUp()
{
    show();
    raise();
}

void TFormIndexCArds::opencard(const QString &call)
{
    // Shown first on purpose: the first show loads the list of cards, and that has happened by the
    // time show() returns and the card is opened.
    bringUp();
    m_deps.cards.opencard(call, m_timeTag->isChecked());
}

void TFormIndexCArds::addheardtoindexcard(const QString &call, const QString &band)
{
    bringUp();
    m_deps.cards.addheardtoindexcard(call, band);
}

void TFormIndexCArds::newCard()
{
    if (!m_deps.dialogs.userprompt(kProgram, QString(), QString(), palette().color(QPalette::Window), true))
        return;
    // The reply belongs to the prompt just answered, so it is read only after userprompt() has
    // returned true.
    m_deps.cards.newCard(m_deps.dialogs.userresponse());
}

void TFormIndexCArds::insertTimeTag() { m_editor->insertPlainText(m_deps.cards.timeTag()); }

void TFormIndexCArds::takeMacro()
{
    const QString phrase = m_macro->currentText();
    if (m_deps.cards.addMacro(phrase))
        m_macro->addItem(phrase);
}

// Offers the phrase to the macro list, then inserts it at the cursor, replacing a selection. The
// insertion reaches the card through textChanged, just as typing does.
void TFormIndexCArds::insertMacro()
{
    takeMacro();
    m_editor->insertPlainText(m_macro->currentText());
}

void TFormIndexCArds::listPopup(const QPoint &pos)
{
    QListWidgetItem *item = m_list->itemAt(pos);
    QMenu menu(this);
    if (!item) {
        menu.addAction(QStringLiteral("No card selected"))->setEnabled(false);
        menu.exec(m_list->viewport()->mapToGlobal(pos));
        return;
    }
    // The actions keep a copy of the name, not the item: opening or deleting a card can refill the
    // list, which destroys its items.
    const QString name = item->text();
    menu.addAction(QStringLiteral("Find ") + name + QStringLiteral(" in log"), this,
                   [this, name] { emit findInLogRequested(name); });
    menu.addAction(QStringLiteral("Delete card for  ") + name, this, [this, name] {
        // deleteCurrent() takes no name, so a card other than the open one is opened first.
        if (m_deps.cards.current() != name)
            m_deps.cards.opencard(name, false);
        m_deps.cards.deleteCurrent();
    });
    menu.exec(m_list->viewport()->mapToGlobal(pos));
}

void TFormIndexCArds::editorPopup(const QPoint &pos)
{
    QMenu menu(this);
    const QString selected = m_editor->textCursor().selectedText();
    // Only the caption is cut to 30 characters; the whole selection goes to the macro list. It is
    // also put into the macro box when it was listed already, ready for Insert.
    if (!selected.isEmpty())
        menu.addAction(QStringLiteral("Copy \"") + selected.left(30) + QStringLiteral("\" to macro list"), this,
                       [this, selected] {
                           if (m_deps.cards.addMacro(selected))
                               m_macro->addItem(selected);
                           m_macro->setCurrentText(selected);
                       });
    menu.addAction(QStringLiteral("Clear all text"), m_editor, &QPlainTextEdit::clear);
    menu.addAction(QStringLiteral("Time tag"), this, &TFormIndexCArds::insertTimeTag);
    menu.addAction(QStringLiteral("New card"), this, &TFormIndexCArds::newCard);
    menu.addAction(QStringLiteral("Save card"), this, [this] { m_deps.cards.save(); });
    menu.exec(m_editor->viewport()->mapToGlobal(pos));
}

void TFormIndexCArds::macroPopup(const QPoint &pos)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Clear all"), this, [this] {
        // The combo box and the macros list are separate copies, so each change here is made to
        // both.
        m_deps.cards.macros.clear();
        m_macro->clear();
    });
    menu.addAction(QStringLiteral("Delete selected item"), this, [this] {
        // The chosen index counts, not the text typed over it; -1 means no entry is chosen. The
        // entry's text is read before removeItem(), after which i would name the next entry.
        const int i = m_macro->currentIndex();
        if (i >= 0) {
            m_deps.cards.macros.removeAll(m_macro->itemText(i));
            m_macro->removeItem(i);
        }
    });
    menu.exec(m_macro->mapToGlobal(pos));
}

void TFormIndexCArds::showEvent(QShowEvent *event)
{
    if (!m_shownOnce) {
        // Set before anything else runs, since applyOptions() can show the window anew and
        // re-enter this method; the list is still loaded once.
        m_shownOnce = true;
        m_deps.cards.loadList();
    }
    applyOptions();
    QMainWindow::showEvent(event);
}

void TFormIndexCArds::closeEvent(QCloseEvent *event)
{
    // A refusal leaves the window open and its contents untouched.
    if (!m_deps.cards.mayClose()) {
        event->ignore();
        return;
    }
    if (m_macro->currentIndex() >= 0)
        m_deps.cards.saveMacros();
    QMainWindow::closeEvent(event);
}
