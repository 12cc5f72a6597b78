/*
 * Lets the user browse a folder of card pictures with a list, the card itself and a panel for
 * stepping, slide show, filter, own call and search. CardLibrary holds the folder, the selection
 * and the state of the show: controls call it, and its listChanged and cardChanged signals bring
 * the result back through refreshList() and refreshCard(). Those two block the list widget's
 * signals while they fill it. Menu items are looked up by a name made from their caption, and
 * several methods read options straight from their ticks. The first show loads the stored window
 * state, and closing writes it.
 */
#include "TFormqslCArds.h"
#include "cards/CardPicture.h"
#include "mainwindow/MainTimer.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QMouseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("QSL card display Version 1.13.8");
const QColor kAqua(0, 255, 255);

// Base is the palette role that entry fields use for their background. The palette is copied,
// changed and set back because palette() gives read-only access.
void tint(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// Keeps letters and digits and adds a 1: "Stay on top" becomes "Stayontop1". Captions are
// therefore keys, and changing one means changing each action() call that uses the name made from
// it.
QString objectNameFor(const QString &caption)
{
    QString name;
    for (QChar c : caption)
        if (c.isLetterOrNumber())
            name += c;
    return name + u'1';
}
} // namespace

// --- the picture -----------------------------------------------------------------

CardView::CardView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setMinimumSize(160, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A right click then emits customContextMenuRequested, on which the window builds the card's
    // menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// Keeps the picture at full size and scales from it each time, so repeated resizing does not blur
// it further. A null image empties the view.
void CardView::setImage(const QImage &image)
{
    m_image = image;
    rescale();
    update();
}

void CardView::rescale()
{
    // With nothing to scale or no area to fill, the pixmap is emptied and paintEvent() draws
    // nothing.
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        m_scaled = QPixmap();
        return;
    }
    // Scales to real screen pixels for a sharp picture: at ratio 2 a 400 by 300 view asks for 800
    // by 600, and a 1600 by 1000 card becomes 800 by 500 with its proportions kept.
    const qreal dpr = devicePixelRatioF();
    m_scaled = QPixmap::fromImage(
        m_image.scaled(size() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_scaled.setDevicePixelRatio(dpr);
}

void CardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_scaled.isNull())
        return;
    // Back in widget units the 800 by 500 pixmap measures 400 by 250, so in a view 300 high it is
    // drawn (300 - 250) / 2 = 25 from the top.
    const QSizeF shown = m_scaled.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), m_scaled);
}

void CardView::resizeEvent(QResizeEvent *event)
{
    // Smooth scaling is costly, so it is done when the size or the picture changes and not at each
    // paint.
    rescale();
    QWidget::resizeEvent(event);
}

void CardView::mousePressEvent(QMouseEvent *event)
{
    // Reacts to the press of the left button only; the right one is left to the context menu.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

// --- the window ----------------------------------------------------------------------

TFormqslCArds::TFormqslCArds(Deps deps, QWidget *parent)
    : QMainWindow(parent, Qt::Window), m_deps(deps), m_lib(deps.library)
{
    setObjectName(QStringLiteral("FormqslCards"));
    setWindowTitle(kCaption);
    // These are the default measures; the stored ones are loaded at the first show.
    resize(m_state.geometry.size());
    // The menus come first because they fill m_actions, from which other methods take their
    // options.
    buildMenus();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_listPanel = new QWidget(m_splitter);
    auto *listColumn = new QVBoxLayout(m_listPanel);
    listColumn->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(m_listPanel);
    m_list->setObjectName(QStringLiteral("ListBoxcalls"));
    m_list->setToolTip(QStringLiteral("Click to display card"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setUniformItemSizes(true); // thousands of names list at once
    m_list->setTextElideMode(Qt::ElideNone); // a card's time is at the end of its name
    // itemClicked comes from the user's mouse, not from rows set in code. The row number serves as
    // the index into the library's cards, so both must keep the same order.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_lib.select(m_list->row(item));
        m_lib.showSelected();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, &TFormqslCArds::listPopup);
    listColumn->addWidget(m_list, 1);
    m_count = new QLabel(m_listPanel);
    m_count->setObjectName(QStringLiteral("Labelcount"));
    listColumn->addWidget(m_count);

    auto *right = new QWidget(m_splitter);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    m_cardBox = new QGroupBox(right);
    m_cardBox->setObjectName(QStringLiteral("GroupBox1"));
    auto *cardLayout = new QVBoxLayout(m_cardBox);
    m_image = new CardView(m_cardBox);
    // A click pauses or resumes a running show; without one it only refreshes the labels.
    connect(m_image, &CardView::clicked, this, [this] {
        if (m_lib.running())
            m_lib.togglePause();
        refreshSlideShow();
    });
    connect(m_image, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Built anew for each click, since its captions contain the call and name of the card now
        // shown.
        QMenu *menu = buildCardMenu(this);
        menu->exec(m_image->mapToGlobal(pos));
        menu->deleteLater();
    });
    cardLayout->addWidget(m_image);
    rightColumn->addWidget(m_cardBox, 1);
    m_controls = buildControls();
    rightColumn->addWidget(m_controls);
    // Only the card's side stretches, so widening the window leaves the list's width alone.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({m_state.listWidth, m_state.geometry.width() - m_state.listWidth});
    setCentralWidget(m_splitter);

    connect(&m_lib, &CardLibrary::listChanged, this, &TFormqslCArds::refreshList);
    connect(&m_lib, &CardLibrary::cardChanged, this, &TFormqslCArds::refreshCard);
    // Passed straight on: this window's signal fires whenever the library's does.
    connect(&m_lib, &CardLibrary::findCallRequested, this, &TFormqslCArds::findCallRequested);
    // The shared timer keeps ticking whether or not a show runs, so ticks are ignored until one
    // does. Each accepted tick moves the show on and then redraws the countdown.
    connect(&m_deps.timer, &MainTimer::ticked, this, [this] {
        if (!m_lib.running())
            return;
        m_lib.timer1timer();
        refreshSlideShow();
    });
    // The filter buttons were created without text and get their captions here.
    refreshCaptions();
    refreshList();
}

// An unknown name gives nullptr. Many callers use the result without a test, so the names they
// pass must match what objectNameFor() makes.
QAction *TFormqslCArds::action(const QString &objectName) const { return m_actions.value(objectName); }

QWidget *TFormqslCArds::buildControls()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panelcontrols"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    auto *stepBox = new QGroupBox(QStringLiteral("QSL card display"), panel);
    auto *steps = new QGridLayout(stepBox);
    auto button = [stepBox](const char *name, const QString &text, const QString &hint) {
        auto *b = new QPushButton(text, stepBox);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setMaximumWidth(44);
        return b;
    };
    QPushButton *first = button("ButtonFirst", QStringLiteral("|<"), QStringLiteral("First card"));
    m_skipUp = button("ButtonSkipup", QStringLiteral("<<"), QStringLiteral("Skip up"));
    QPushButton *up = button("ButtonUp", QStringLiteral("<"), QStringLiteral("Up one cad"));
    QPushButton *down = button("ButtonDown", QStringLiteral(">"), QStringLiteral("Down one cad"));
    m_skipDown = button("ButtonSkipdown", QStringLiteral(">>"), QStringLiteral("card down"));
    QPushButton *last = button("ButtonLast", QStringLiteral(">|"), QStringLiteral("Last card"));
    int c = 0;
    for (QPushButton *b : {first, m_skipUp, up, down, m_skipDown, last})
        steps->addWidget(b, 0, c++);
    // The buttons talk to the library directly; the new card comes back through cardChanged.
    connect(first, &QPushButton::clicked, &m_lib, &CardLibrary::firstCard);
    connect(m_skipUp, &QPushButton::clicked, &m_lib, &CardLibrary::skipUp);
    connect(up, &QPushButton::clicked, &m_lib, &CardLibrary::previousCard);
    connect(down, &QPushButton::clicked, &m_lib, &CardLibrary::nextCard);
    connect(m_skipDown, &QPushButton::clicked, &m_lib, &CardLibrary::skipDown);
    connect(last, &QPushButton::clicked, &m_lib, &CardLibrary::lastCard);

    auto *showBox = new QGroupBox(QStringLiteral("Display (autosequence)"), panel);
    auto *show = new QHBoxLayout(showBox);
    m_start = new QPushButton(QStringLiteral("Start"), showBox);
    m_start->setObjectName(QStringLiteral("Button1"));
    connect(m_start, &QPushButton::clicked, this, &TFormqslCArds::toggleShow);
    m_displayTime = new QSpinBox(showBox);
    m_displayTime->setObjectName(QStringLiteral("SpinEdit1"));
    m_displayTime->setRange(1, 60);
    m_displayTime->setToolTip(QStringLiteral("Display time in seconds"));
    // Connected after setRange(), which lifts the box from 0 to 1 and would otherwise send that
    // value to the library.
    connect(m_displayTime, &QSpinBox::valueChanged, this, [this](int seconds) { m_lib.displayTime = seconds; });
    m_countdown = new QLabel(showBox);
    m_countdown->setObjectName(QStringLiteral("Label1"));
    m_countdown->setMinimumWidth(24);
    show->addWidget(m_start);
    show->addWidget(m_displayTime);
    show->addWidget(m_countdown);
    // Second row of the grid, across all six button columns.
    steps->addWidget(showBox, 1, 0, 1, 6);
    row->addWidget(stepBox);

    auto *filterBox = new QGroupBox(QStringLiteral("QSL Card view filter"), panel);
    filterBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto *filters = new QVBoxLayout(filterBox);
    filters->setSpacing(0);
    m_filter = new QButtonGroup(filterBox);
    // The ids 0 to 4 double as the filter numbers in setFilter() and as indexes into the library's
    // captions, so there may be no more captions than buttons.
    for (int i = 0; i < 5; ++i) {
        auto *r = new QRadioButton(filterBox);
        r->setObjectName(QStringLiteral("Filter%1").arg(i));
        m_filter->addButton(r, i);
        filters->addWidget(r);
    }
    m_filter->button(0)->setChecked(true);
    connect(m_filter, &QButtonGroup::idClicked, this, &TFormqslCArds::setFilter);
    row->addWidget(filterBox);

    auto *callColumn = new QVBoxLayout;
    auto *myBox = new QGroupBox(QStringLiteral("MyQSLcall"), panel);
    auto *myLayout = new QVBoxLayout(myBox);
    m_myQsl = new QComboBox(myBox);
    m_myQsl->setObjectName(QStringLiteral("ComboBoxMyQSLcall"));
    m_myQsl->setEditable(true);
    m_myQsl->setToolTip(QStringLiteral("Change if renaming cards for other callsigns"));
    m_myQsl->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt does not add typed text by itself; applyMyQslCall() adds the call as the library holds
    // it.
    m_myQsl->setInsertPolicy(QComboBox::NoInsert);
    connect(m_myQsl, &QComboBox::activated, this, [this] { applyMyQslCall(); });
    connect(m_myQsl->lineEdit(), &QLineEdit::returnPressed, this, &TFormqslCArds::applyMyQslCall);
    // Fires for typing only, not for text set in code. The library learns the call at each
    // keystroke, while applying it waits for Enter or a choice from the list.
    connect(m_myQsl->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        m_lib.setMyQSLcall(text);
        tint(m_myQsl, m_lib.differsFromStation() ? kAqua : palette().color(QPalette::Base));
    });
    connect(m_myQsl, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        // Copied when the menu opens, so the entry deletes the call its caption names.
        const QString call = m_myQsl->currentText();
        menu.addAction(QStringLiteral("Delete ") + call + QStringLiteral(" ?"), this, [this, call] {
            // Removed from the library's list as well as from the box, because the library's list
            // is what gets saved, here on request or when the window closes.
            m_lib.myQslCalls.removeAll(call);
            const int i = m_myQsl->findText(call);
            if (i >= 0)
                m_myQsl->removeItem(i);
        });
        menu.addAction(QStringLiteral("Save list to file"), this, [this] { m_lib.saveMyQslCalls(); });
        menu.exec(m_myQsl->mapToGlobal(pos));
    });
    myLayout->addWidget(m_myQsl);
    callColumn->addWidget(myBox);

    auto *locBox = new QGroupBox(QStringLiteral("Card/px locator"), panel);
    auto *loc = new QHBoxLayout(locBox);
    m_locator = new QComboBox(locBox);
    m_locator->setObjectName(QStringLiteral("ComboBoxlocator"));
    m_locator->setEditable(true);
    m_locator->setInsertPolicy(QComboBox::NoInsert);
    m_locator->setToolTip(QStringLiteral("Click to find card"));
    m_locator->setMinimumWidth(90);
    connect(m_locator->lineEdit(), &QLineEdit::returnPressed, this, &TFormqslCArds::locate);
    auto *find = new QPushButton(QStringLiteral("Find"), locBox);
    find->setObjectName(QStringLiteral("ButtonFind"));
    connect(find, &QPushButton::clicked, this, &TFormqslCArds::locate);
    m_prefix = new QSpinBox(locBox);
    m_prefix->setObjectName(QStringLiteral("SpinEdit2"));
    m_prefix->setRange(0, 40);
    m_prefix->setToolTip(QStringLiteral("0 for whole call, numbers for prefix"));
    connect(m_prefix, &QSpinBox::valueChanged, this, [this](int n) {
        const int length = int(m_locator->currentText().size());
        // A prefix longer than the text is cut back to its length. With 4 characters and a value
        // of 5, setValue(4) runs this handler again, and that second run does the tinting and
        // selecting.
        if (n > length) {
            m_prefix->setValue(length);
            return;
        }
        tint(m_prefix, n != 0 ? kAqua : palette().color(QPalette::Base));
        // Marks in the text which characters count as the prefix; 0 selects nothing.
        m_locator->lineEdit()->setSelection(0, n);
    });
    loc->addWidget(m_locator, 1);
    loc->addWidget(find);
    loc->addWidget(m_prefix);
    callColumn->addWidget(locBox);

    auto *buttons = new QHBoxLayout;
    auto *help = new QPushButton(QStringLiteral("Help"), panel);
    help->setObjectName(QStringLiteral("ButtonHelp"));
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic::QslLibrary); });
    auto *close = new QPushButton(QStringLiteral("Close"), panel);
    close->setObjectName(QStringLiteral("ButtonClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(help);
    buttons->addWidget(close);
    callColumn->addLayout(buttons);
    callColumn->addStretch(1);
    row->addLayout(callColumn);
    return panel;
}

void TFormqslCArds::buildMenus()
{
    // Creates an item, names it after its caption and enters it in m_actions, where action() finds
    // it. Two captions that reduce to the same name would replace one another there.
    auto add = [this](QMenu *menu, const QString &caption, auto slot) {
        QAction *a = menu->addAction(caption, this, slot);
        a->setObjectName(objectNameFor(caption));
        m_actions.insert(a->objectName(), a);
        return a;
    };
    // The tick is set before the caller connects to toggled, so the starting value runs no
    // handler. Items left unconnected are simply read when needed.
    auto toggle = [this, &add](QMenu *menu, const QString &caption, bool on) {
        QAction *a = add(menu, caption, [] {});
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };

    QMenu *cards = menuBar()->addMenu(QStringLiteral("Cards"));
    add(cards, QStringLiteral("Open RX directory"), [this] { openFolder(CardLibrary::Folder::Rx, true); });
    add(cards, QStringLiteral("Open TX directory"), [this] { openFolder(CardLibrary::Folder::Tx, true); });
    add(cards, QStringLiteral("Open awards direcotry"), [this] { selectawards(); });
    add(cards, QStringLiteral("Import card"), [this] {
        const QString path = m_deps.dialogs.openFileName(
            QStringLiteral("Import which QSL card ?"), m_lib.currentcarddirectory(),
            QStringLiteral("Pictures (") + cardpicture::readablePatterns() + u')');
        if (!path.isEmpty())
            m_lib.importCard(path);
    });
    add(cards, QStringLiteral("Rename card"), [this] { renameCard(); });
    add(cards, QStringLiteral("Save card as"), [this] {
        // Asked before the dialog opens, since without a selected card there is nothing to save.
        if (m_lib.selectedName().isEmpty())
            return;
        const QString path = m_deps.dialogs.saveFileName(
            QStringLiteral("Save QSL as"), QDir(m_lib.currentcarddirectory()).filePath(m_lib.saveAsProposal()),
            QStringLiteral("Pictures (") + cardpicture::readablePatterns() + u')');
        if (!path.isEmpty())
            m_lib.saveCardAs(path);
    });
    add(cards, QStringLiteral("Delete card"), [this] { deleteCard(); });
    add(cards, QStringLiteral("New card"), [this] { emit newCardRequested(); });

    QMenu *options = menuBar()->addMenu(QStringLiteral("Options"));
    toggle(options, QStringLiteral("Autoload QSL Card index for directory"), true);
    toggle(options, QStringLiteral("Autosequence minimize"), true);
    connect(toggle(options, QStringLiteral("Random card display"), false), &QAction::toggled, this,
            [this](bool on) { m_lib.randomCard = on; });
    connect(toggle(options, QStringLiteral("Stay on top"), false), &QAction::toggled, this, [this](bool on) {
        if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
            return;
        // Qt hides a window when its flags change, so a visible one has to be shown again. The
        // test above avoids that when the flag is already right.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible)
            show();
    });
    connect(toggle(options, QStringLiteral("Hamsphere (HS) suffix strip in rename"), false), &QAction::toggled, this,
            [this](bool on) { m_hsSuffixStrip = on; });
    QMenu *position = options->addMenu(QStringLiteral("Cardlist position"));
    connect(toggle(position, QStringLiteral("Left"), true), &QAction::toggled, this, &TFormqslCArds::placeList);
    QMenu *directory = options->addMenu(QStringLiteral("Directory"));
    auto *dirs = new QActionGroup(directory);
    const std::pair<const char *, CardLibrary::Folder> kDirs[] = {
        {"RX", CardLibrary::Folder::Rx}, {"TX", CardLibrary::Folder::Tx}, {"Images", CardLibrary::Folder::Images}};
    for (const auto &[caption, folder] : kDirs) {
        // Ticks RX at the start; the action group then keeps one directory ticked at a time.
        QAction *a = toggle(directory, QString::fromLatin1(caption), folder == CardLibrary::Folder::Rx);
        // The caption alone would give "RX1". The longer name is the one the reset command looks
        // up; the map keeps both.
        a->setObjectName(QStringLiteral("Directory") + QString::fromLatin1(caption) + u'1');
        m_actions.insert(a->objectName(), a);
        dirs->addAction(a);
        // triggered comes from the user's choice and not from setChecked(), so ticking in code
        // does not switch folders.
        connect(a, &QAction::triggered, this, [this, folder] { switchDirectory(folder); });
    }
    // The caption changes to "Show card list" and back in setPanels(), but the object name remains
    // "Hidecardlist1" and lookups go on working.
    add(options, QStringLiteral("Hide card list"), [this] { setPanels(!m_listShown, m_controlsShown); });
    add(options, QStringLiteral("Hide control panel"), [this] { setPanels(m_listShown, !m_controlsShown); });
    QMenu *onShow = options->addMenu(QStringLiteral("Open on show"));
    auto *opens = new QActionGroup(onShow);
    int which = 0;
    for (const char *caption : {"First", "Last", "Last opened"}) {
        QAction *a = toggle(onShow, QString::fromLatin1(caption), which == 0);
        // First, Last and Last opened carry 0, 1 and 2, the numbers collectState() stores as
        // openOnShow and showEvent() ticks from.
        a->setData(which++);
        opens->addAction(a);
    }

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Tools"));
    add(tools, QStringLiteral("Check for cards not marked in log"), [this] {
        const QStringList lines = m_lib.checkNotMarked();
        // The receiver is optional; without one the check still runs but its lines are dropped.
        if (showReport)
            showReport(lines);
    });
    add(tools, QStringLiteral("Delete list entries without cards"), [this] { m_lib.deleteEntriesWithoutCards(); });
    add(tools, QStringLiteral("Edit list of cards in this directory"), [this] {
        // Written out first, so the editor opens the list as it stands now.
        m_lib.saveListFile();
        m_deps.opener.openUrl(QUrl::fromLocalFile(m_lib.listFile()));
    });
    add(tools, QStringLiteral("Reset directories to defaults"), [this] {
        m_lib.resetDirectories();
        const QSignalBlocker block(m_actions.value(QStringLiteral("DirectoryRX1")));
        m_actions.value(QStringLiteral("DirectoryRX1"))->setChecked(true);
        m_lib.relist();
    });
    add(tools, QStringLiteral("Update list of cards (for files)"), [this] { m_lib.relist(true); });
    add(tools, QStringLiteral("Edit list of MyQSLcalls (file)"),
        [this] { m_deps.opener.openUrl(QUrl::fromLocalFile(m_lib.myQslCallsFile())); });
    add(tools, QStringLiteral("Load list of MyQSL calls"), [this] {
        // A missing file is reported here, whereas the same loading at the first show stays
        // silent.
        if (!QFileInfo(m_lib.myQslCallsFile()).isFile()) {
            m_deps.dialogs.userdialog(m_lib.myQslCallsFile(), QStringLiteral(" File does not exist"), false,
                                      m_deps.settings.colour(keys::coloursErrorPrompt));
            return;
        }
        loadMyQslCalls();
        if (m_myQsl->count() > 0) {
            // Loading replaced the entries, so the first one becomes the current call and is
            // applied.
            m_myQsl->setCurrentIndex(0);
            applyMyQslCall();
        }
    });
    add(tools, QStringLiteral("Save list of MyQSL calls"), [this] { m_lib.saveMyQslCalls(); });

    menuBar()->addMenu(QStringLiteral("Help"))->setEnabled(false);
    menuBar()->addAction(QStringLiteral("Close"), this, &QWidget::close)->setObjectName(QStringLiteral("Close1"));
}

// The caller disposes of the menu; both callers here use deleteLater().
QMenu *TFormqslCArds::buildCardMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->addAction(QStringLiteral(" Reanme card"), this, &TFormqslCArds::renameCard);
    QMenu *mark = menu->addMenu(QStringLiteral("Mark QSO as "));
    for (const char *letter : {"B", "D", "E", "H", "M", "P", "Y"}) {
        // Captured by value, so each entry keeps its own letter after the loop has moved on.
        const QString x = QString::fromLatin1(letter);
        mark->addAction(QStringLiteral("Card received (") + x + u')', this, [this, x] { m_lib.markCard(x); });
    }
    menu->addAction(QStringLiteral("Mark QSO as SWL card received (S)"), this, [this] { m_lib.markCard(QStringLiteral("S")); });
    menu->addAction(QStringLiteral("Mark USA State as QSLd"), this, &TFormqslCArds::markUsaState);
    const QString call = m_lib.shownCall();
    // Only for the caption: "AB1CD 40m" gives "AB1CD", while text without a space is cut to 10
    // characters. findCallInLog() still sends the call in full.
    const QString word = call.contains(u' ') ? call.section(u' ', 0, 0) : call.left(10);
    menu->addAction(QStringLiteral("Find ") + word + QStringLiteral(" in log"), this, &TFormqslCArds::findCallInLog);
    menu->addAction(QStringLiteral("Next card"), &m_lib, &CardLibrary::nextCard);
    menu->addAction(QStringLiteral("Previous card"), &m_lib, &CardLibrary::previousCard);
    menu->addAction(QStringLiteral("Rename SWL card"), this, &TFormqslCArds::renameSwlCard);
    menu->addAction(QStringLiteral("Delete card ") + m_lib.shownName(), this, &TFormqslCArds::deleteCard);
    return menu;
}

QList<QAction *> TFormqslCArds::cardMenuActions()
{
    QMenu *menu = buildCardMenu(this);
    // Deletion waits for the event loop, so the returned actions are still valid on return but
    // must be used before control goes back to that loop.
    menu->deleteLater();
    return menu->actions();
}

void TFormqslCArds::listPopup(const QPoint &pos)
{
    // The commands below work on the library's selection, so the row under the pointer is selected
    // first. A click below the last row keeps the earlier selection.
    if (QListWidgetItem *item = m_list->itemAt(pos))
        m_lib.select(m_list->row(item));
    QMenu menu(this);
    menu.addAction(QStringLiteral("Rename card"), this, &TFormqslCArds::renameCard);
    const QString call = m_lib.shownCall();
    const QString word = call.contains(u' ') ? call.section(u' ', 0, 0) : call.left(10);
    menu.addAction(QStringLiteral("Find ") + word + QStringLiteral(" in log"), this, &TFormqslCArds::findCallInLog);
    menu.addAction(QStringLiteral("Delete card ") + m_lib.selectedName(), this, &TFormqslCArds::deleteCard);
    menu.addAction(QStringLiteral("Rename SWL card"), this, &TFormqslCArds::renameSwlCard);
    for (const char *caption : {"Mark QSO as card received (E)", "Mark QSO as card received (P)",
                                "Mark QSO as SWL card received (S)"})
        menu.addAction(QString::fromLatin1(caption));
    // itemAt() takes viewport coordinates, so the position is mapped from the viewport too.
    menu.exec(m_list->viewport()->mapToGlobal(pos));
}

// --- showing ----------------------------------------------------------------------------

void TFormqslCArds::refreshList()
{
    const QStringList &cards = m_lib.cards();
    {
        // Lives only in this block: clearing and filling must not pass for choices by the user.
        // Updates are off so that a long list is drawn once.
        const QSignalBlocker block(m_list);
        m_list->setUpdatesEnabled(false);
        m_list->clear();
        m_list->addItems(cards);
        m_list->setUpdatesEnabled(true);
    }
    m_count->setText(m_lib.countText());
    const QString skip = QString::number(m_lib.skipSize()) + QStringLiteral(" cards");
    m_skipUp->setToolTip(QStringLiteral("Up ") + skip);
    m_skipDown->setToolTip(QStringLiteral("Down ") + skip);
    // clear() dropped the current row; this sets it again from the library.
    refreshCard();
}

void TFormqslCArds::refreshCard()
{
    const int i = m_lib.selected();
    {
        const QSignalBlocker block(m_list);
        // The index can be -1 when no card is selected; then no row is marked, but title and
        // picture are still refreshed from the library.
        if (i >= 0 && i < m_list->count()) {
            m_list->setCurrentRow(i);
            m_list->scrollToItem(m_list->item(i));
        } else {
            m_list->setCurrentRow(-1);
        }
    }
    m_cardBox->setTitle(m_lib.shownName());
    m_image->setImage(m_lib.image());
    m_count->setText(m_lib.countText());
}

void TFormqslCArds::refreshCaptions()
{
    const QStringList captions = m_lib.filterCaptions();
    for (int i = 0; i < captions.size(); ++i)
        m_filter->button(i)->setText(captions[i]);
    // Written only when different, as setting the text anew would move the cursor of someone
    // typing.
    if (m_myQsl->currentText() != m_lib.MyQSLcall())
        m_myQsl->setCurrentText(m_lib.MyQSLcall());
    // Aqua warns that the call in use is not the station's own.
    tint(m_myQsl, m_lib.differsFromStation() ? kAqua : palette().color(QPalette::Base));
}

// Button text, hint and countdown all follow running(), so call this after each step that may
// start, stop or advance the show.
void TFormqslCArds::refreshSlideShow()
{
    m_start->setText(m_lib.running() ? QStringLiteral("Stop") : QStringLiteral("Start"));
    m_image->setToolTip(m_lib.running() ? QStringLiteral("Click on card to pause auto display") : QString());
    m_countdown->setText(m_lib.running() ? QString::number(m_lib.countdown()) : QString());
}

void TFormqslCArds::setFilter(int item)
{
    // Code calls this as well as the buttons, so the matching one is ticked here. setChecked()
    // does not emit idClicked, so this does not loop.
    if (QAbstractButton *b = m_filter->button(item))
        b->setChecked(true);
    m_lib.setFilter(item);
    m_lib.relist();
}

void TFormqslCArds::applyMyQslCall()
{
    const QString text = m_myQsl->currentText();
    // From here on the call is read back from the library, so the box and its list show what the
    // library holds and not the raw text.
    m_lib.applyMyQSLcall(text, action(QStringLiteral("AutoloadQSLCardindexfordirectory1"))->isChecked());
    if (m_myQsl->findText(m_lib.MyQSLcall()) < 0)
        m_myQsl->addItem(m_lib.MyQSLcall());
    m_myQsl->setCurrentText(m_lib.MyQSLcall());
    refreshCaptions();
}

void TFormqslCArds::loadMyQslCalls()
{
    // When loading fails, the box keeps its entries and text.
    if (!m_lib.loadMyQslCalls())
        return;
    const QSignalBlocker block(m_myQsl);
    m_myQsl->clear();
    m_myQsl->addItems(m_lib.myQslCalls);
}

void TFormqslCArds::locate()
{
    const QString text = m_locator->currentText().trimmed();
    // Each new search text is remembered in the box; empty text is not, though it still goes to
    // the library.
    if (!text.isEmpty() && m_locator->findText(text) < 0)
        m_locator->addItem(text);
    m_lib.locate(text, m_prefix->value());
}

void TFormqslCArds::toggleShow()
{
    if (m_lib.running()) {
        m_lib.stopShow();
    } else {
        // Taken over before the start, so the show begins with the time now in the box.
        m_lib.displayTime = m_displayTime->value();
        m_lib.startShow();
        // With this option a starting show hides list and controls and leaves the window to the
        // card. The Options menu or closing the window brings them back.
        if (action(QStringLiteral("Autosequenceminimize1"))->isChecked())
            setPanels(false, false);
    }
    refreshSlideShow();
}

void TFormqslCArds::setPanels(bool listShown, bool controlsShown)
{
    // Kept in flags because isVisible() is false for both panels while the window itself is
    // hidden; the menu commands flip these flags.
    m_listShown = listShown;
    m_controlsShown = controlsShown;
    m_listPanel->setVisible(listShown);
    m_controls->setVisible(controlsShown);
    action(QStringLiteral("Hidecardlist1"))->setText(listShown ? QStringLiteral("Hide card list") : QStringLiteral("Show card list"));
    action(QStringLiteral("Hidecontrolpanel1"))
        ->setText(controlsShown ? QStringLiteral("Hide control panel") : QStringLiteral("Show control panel"));
}

void TFormqslCArds::placeList()
{
    const bool left = action(QStringLiteral("Left1"))->isChecked();
    // Moves the list only when it is on the wrong side. insertWidget() moves a widget the splitter
    // already holds and does not add it twice.
    if ((m_splitter->indexOf(m_listPanel) == 0) != left)
        m_splitter->insertWidget(left ? 0 : 1, m_listPanel);
}

// Callers use this before they touch the library, so that the setup of the first show is over
// before they choose a folder or card.
void TFormqslCArds::bringUp()
{
    show();
    raise();
}

// --- folders --------------------------------------------------------------------------------

void TFormqslCArds::openFolder(CardLibrary::Folder folder, bool dialog)
{
    bringUp();
    if (m_lib.setFolder(folder)) {
        // A new folder goes back to the first filter when autoload is on, so a filter chosen for
        // the old folder does not hide its cards.
        if (action(QStringLiteral("AutoloadQSLCardindexfordirectory1"))->isChecked())
            setFilter(0);
        m_lib.relist(true);
    }
    if (!dialog)
        return;
    const QString path = m_deps.dialogs.openFileName(QStringLiteral("Open QSL card"), m_lib.currentcarddirectory(),
                                                     QStringLiteral("Pictures (") + cardpicture::readablePatterns() + u')');
    if (!path.isEmpty())
        m_lib.opencard(QFileInfo(path).fileName());
}

void TFormqslCArds::switchDirectory(CardLibrary::Folder folder)
{
    const bool changed = m_lib.setFolder(folder);
    m_lib.relist();
    // Choosing the current directory again relists it but leaves the filter as it is.
    if (changed && action(QStringLiteral("AutoloadQSLCardindexfordirectory1"))->isChecked()) {
        setFilter(0);
        m_lib.relist(true);
    }
    m_lib.openOnShow(m_state.openOnShow, m_lib.lastOpened());
    m_lib.loadListFile();
}

void TFormqslCArds::opencard(const QString &name)
{
    bringUp();
    m_lib.opencard(name);
}

// Finds which of the library's folders the path stands for, then goes the same way as the menu
// commands, file dialog included.
void TFormqslCArds::OpenQSLcarddirectory(const QString &folder) { openFolder(m_lib.folderFor(folder), true); }

// Looks for the card among the received ones; openSentCard() does the same for the sent ones.
void TFormqslCArds::OpenQSLcardinlog(const QString &baseName)
{
    bringUp();
    m_lib.openInLog(baseName, CardLibrary::Folder::Rx);
}

void TFormqslCArds::openSentCard(const QString &baseName)
{
    bringUp();
    m_lib.openInLog(baseName, CardLibrary::Folder::Tx);
}

void TFormqslCArds::selectawards() { openFolder(CardLibrary::Folder::Awards, true); }

void TFormqslCArds::showcard(const QString &file)
{
    bringUp();
    m_lib.showCard(file);
}

// --- commands on the card ---------------------------------------------------------------------

void TFormqslCArds::renameCard()
{
    const QString card = m_lib.selectedName();
    // Does nothing without a selected card or while no rename dialog has been supplied.
    if (card.isEmpty() || !renameDialog)
        return;
    // An empty optional means the dialog was cancelled, and the card keeps its name.
    if (const std::optional<QString> name = renameDialog(card, m_lib.MyQSLcall()))
        m_lib.Renamelistboxitem(*name);
}

void TFormqslCArds::renameSwlCard()
{
    const QString card = m_lib.selectedName();
    if (card.isEmpty() || !renameDialog)
        return;
    // Two questions follow each other, first the listener's call and then the new name; cancelling
    // either leaves the card untouched.
    if (!m_deps.dialogs.userprompt(QStringLiteral("Enter SWL call"), QString(), QString(),
                                   palette().color(QPalette::Window), true))
        return;
    // Put in capitals and cut to 20 characters, and read before the next dialog opens.
    const QString swl = m_deps.dialogs.userresponse().toUpper().left(20);
    if (const std::optional<QString> name = renameDialog(card, m_lib.MyQSLcall()))
        m_lib.renameSwlCard(swl, *name);
}

void TFormqslCArds::deleteCard() { m_lib.deleteCard(); }

void TFormqslCArds::markUsaState()
{
    if (!m_deps.dialogs.userprompt(QStringLiteral("Enter State and Band "), QString(), QString(),
                                   palette().color(QPalette::Window), true))
        return;
    // The window is optional; without it the state is marked all the same.
    if (showWasWindow)
        showWasWindow();
    m_lib.markUsaState(m_deps.dialogs.userresponse());
}

void TFormqslCArds::findCallInLog()
{
    if (!m_lib.shownCall().isEmpty())
        emit findCallRequested(m_lib.shownCall());
}

// --- life -------------------------------------------------------------------------------------

CardLibraryWindowState TFormqslCArds::collectState() const
{
    // Starts from the state held so far, so values not read below keep what was loaded.
    CardLibraryWindowState s = m_state;
    s.geometry = geometry();
    // A hidden list has no useful width, so the last known one is kept.
    if (m_listPanel->isVisible() && m_listPanel->width() > 0)
        s.listWidth = m_listPanel->width();
    s.autoload = action(QStringLiteral("AutoloadQSLCardindexfordirectory1"))->isChecked();
    s.stayOnTop = action(QStringLiteral("Stayontop1"))->isChecked();
    s.randomCard = action(QStringLiteral("Randomcarddisplay1"))->isChecked();
    s.displayTime = m_displayTime->value();
    s.lastOpened = m_lib.lastOpened();
    for (const char *name : {"First1", "Last1", "Lastopened1"})
        if (QAction *a = action(QLatin1String(name)); a && a->isChecked())
            s.openOnShow = a->data().toInt();
    // The folder is stored as the library's current path.
    s.currentDirectory = m_lib.currentcarddirectory();
    return s;
}

void TFormqslCArds::showEvent(QShowEvent *event)
{
    if (!m_shownOnce) {
        // Set before the rest, because restoring "Stay on top" below can show the window again and
        // lead back here.
        m_shownOnce = true;
        m_state.load(CardLibraryWindowState::pathFor(m_deps.settings.settingsfile()));
        setGeometry(m_state.geometry);
        // Once the window has its size, or the splitter shares out the old one.
        QTimer::singleShot(0, this, [this] {
            // In a splitter 1000 wide with a list of 250 the card gets 750. At 320 wide the
            // remainder would be 70, and the card is given 100 instead.
            const int card = std::max(100, m_splitter->width() - m_state.listWidth);
            // Sizes go by position, so the pair is turned round when the list stands on the right.
            m_splitter->setSizes(m_splitter->indexOf(m_listPanel) == 0 ? QList<int>{m_state.listWidth, card}
                                                                        : QList<int>{card, m_state.listWidth});
        });
        action(QStringLiteral("AutoloadQSLCardindexfordirectory1"))->setChecked(m_state.autoload);
        action(QStringLiteral("Randomcarddisplay1"))->setChecked(m_state.randomCard);
        action(QStringLiteral("Stayontop1"))->setChecked(m_state.stayOnTop);
        for (const char *name : {"First1", "Last1", "Lastopened1"})
            if (QAction *a = action(QLatin1String(name)))
                a->setChecked(a->data().toInt() == m_state.openOnShow);
        m_displayTime->setValue(m_state.displayTime);
        // Boxes and ticks signal only a change, so a stored value equal to the present one would
        // not reach the library unless it is also set directly.
        m_lib.displayTime = m_state.displayTime;
        m_lib.randomCard = m_state.randomCard;
        m_lib.makeFolders();
        // Skipped when a card was already selected before the window first appeared, so that
        // choice is not replaced by the starting card.
        if (m_lib.selected() < 0) {
            m_lib.setFolder(CardLibrary::Folder::Rx);
            setFilter(0);
            m_lib.openOnShow(m_state.openOnShow, m_state.lastOpened);
        }
        // The box's call (the file's first, else the station's) joins the list.
        m_lib.resetMyQSLcall();
        // Set before loading: if the list of calls cannot be read, this text remains and is what
        // gets applied.
        m_myQsl->setCurrentText(m_lib.MyQSLcall());
        loadMyQslCalls();
        applyMyQslCall();
    }
    // Runs at each show, as the call may have changed while the window was closed. With the All
    // filter the list is left as it is.
    const QString before = m_lib.MyQSLcall();
    m_lib.resetMyQSLcall();
    if (m_lib.MyQSLcall() != before && m_lib.filter() != CardLibrary::All)
        m_lib.relist();
    refreshCaptions();
    // Applies the kept flags to the panels and brings the two menu captions into line.
    setPanels(m_listShown, m_controlsShown);
    QMainWindow::showEvent(event);
}

void TFormqslCArds::closeEvent(QCloseEvent *event)
{
    // Stopped first, so that no show runs on behind a closed window.
    m_lib.stopShow();
    refreshSlideShow();
    // Collected while the window is still visible and before the panels are brought back below, as
    // the list's width counts only when it is showing.
    m_state = collectState();
    m_state.save(CardLibraryWindowState::pathFor(m_deps.settings.settingsfile()));
    m_lib.saveMyQslCalls();
    // A show may have hidden both panels; the next opening starts with them in place.
    setPanels(true, true);
    QMainWindow::closeEvent(event);
    // Sent last, when the state is saved and the base class has handled the event.
    emit closed();
}
