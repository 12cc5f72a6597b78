/*
 * Shows one QSL card as a live picture and lets the user change, save, mark or mail it from a menu
 * bar. The canvas and the menu handlers share one QslCardCreator, which holds the card: handlers
 * act on it, its changed signal repaints the canvas, and the canvas asks it for a picture of its
 * own size. Saving passes that same size on. The card library, the settings window, mail and help
 * are reached through signals. The first show places the window from the settings, and only after
 * that may its position be written back.
 */
#include "TFormqsl.h"
#include "cards/QslCardCreator.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>

namespace {
// Travels with settingsPageRequested, so the receiver has to number its pages the same way.
constexpr int kSettingsQslPage = 5;

// The picture dialogs' filters; a save dialog starts on the first one.
QStringList pictureFilters()
{
    // saveCard() repeats three of these entries letter for letter and removes its choice by
    // whole-string match; rewording one here alone would list that filter twice.
    return {
        QStringLiteral("All (*.gif *.png *.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.tif *.tiff *.ini)"),
        QStringLiteral("GIF Image (*.gif)"),
        QStringLiteral("Portable Network Graphics (*.png)"),
        QStringLiteral("JPEG Image File (*.jpg)"),
        QStringLiteral("JPEG Image File (*.jpeg)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("Icons (*.ico)"),
        QStringLiteral("Enhanced Metafiles (*.emf)"),
        QStringLiteral("Metafiles (*.wmf)"),
        QStringLiteral("TIFF Images (*.tif)"),
        QStringLiteral("TIFF Images (*.tiff)"),
        QStringLiteral("Information template (*.ini)"),
    };
}

const QString kTemplateFilter = QStringLiteral("Information template (*.ini)");
} // namespace

// The creator is kept by reference and must outlive the canvas.
QslCanvas::QslCanvas(QslCardCreator &creator, QWidget *parent) : QWidget(parent), m_creator(creator)
{
    setObjectName(QStringLiteral("Imageqsl"));
    setMinimumSize(100, 100);
    // Qt no longer clears the background before a paint, so paintEvent() has to cover the whole
    // widget; that is why it asks for a card of exactly size().
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("Select tools to change text locations and colours"));
    // update() only queues a repaint, so several changes in a row end in one painting of the card.
    connect(&creator, &QslCardCreator::changed, this, qOverload<>(&QWidget::update));
}

void QslCanvas::paintEvent(QPaintEvent *)
{
    // The very image a save writes, so what is seen is what is sent.
    QPainter painter(this);
    painter.drawImage(0, 0, m_creator.card(size()));
}

// Qt::Window makes this a window of its own even when a parent is given. The references in deps
// are used for as long as the window lives.
TFormqsl::TFormqsl(Deps deps, QWidget *parent) : QMainWindow(parent, Qt::Window), m_deps(deps)
{
    setObjectName(QStringLiteral("Formqsl"));
    setWindowTitle(QStringLiteral("TAV QSL card creator version 1.1.1"));
    buildMenus();
    m_canvas = new QslCanvas(m_deps.creator, this);
    setCentralWidget(m_canvas);
    // The menu bar's height is added so that the canvas itself gets about 471 by 330, its size
    // hint.
    resize(471, 330 + menuBar()->sizeHint().height());
}

// The object name given here is the key by which action() finds the item later; the menu owns the
// item.
QAction *TFormqsl::item(QMenu *menu, const char *objectName, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(objectName));
    return a;
}

void TFormqsl::buildMenus()
{
    // This names the creator itself, so the lambdas below that capture it by reference stay valid
    // after this function returns, for as long as the creator lives.
    QslCardCreator &c = m_deps.creator;
    // "Close" is a command of the bar itself, not a menu.
    QAction *close = menuBar()->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("actionClose"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu *qsl = menuBar()->addMenu(QStringLiteral("QSL"));
    QMenu *show = qsl->addMenu(QStringLiteral("Show"));
    connect(item(show, "actionShowRxQsls", QStringLiteral("RX QSLs")), &QAction::triggered, this,
            [this, &c] { emit cardFolderRequested(c.receivedCardsFolder()); });
    connect(item(show, "actionShowTxQsls", QStringLiteral("TX QSLs")), &QAction::triggered, this,
            [this, &c] { emit cardFolderRequested(c.sentCardsFolder()); });
    QMenu *save = qsl->addMenu(QStringLiteral("Save"));
    connect(item(save, "actionSaveQsl", QStringLiteral("QSL")), &QAction::triggered, this, [this] { saveCard(false); });
    connect(item(save, "actionSaveSwlQsl", QStringLiteral("SWL QSL")), &QAction::triggered, this,
            [this] { saveCard(true); });
    QMenu *type = save->addMenu(QStringLiteral("Card type"));
    type->menuAction()->setObjectName(QStringLiteral("actionCardType"));
    // The first member is a reference to m_bmp, m_jpg or m_png, so assigning t.action in the loop
    // fills the window's own pointer.
    struct Type
    {
        QAction *&action;
        const char *objectName;
        const char *caption;
        const char *extension;
    };
    // Each caption is a star followed by the extension; tickCardType() relies on that when it
    // compares the two.
    const Type types[] = {{m_bmp, "actionCardTypeBmp", "*.bmp", ".bmp"},
                          {m_jpg, "actionCardTypeJpg", "*.jpg", ".jpg"},
                          {m_png, "actionCardTypePng", "*.png", ".png"}};
    for (const Type &t : types) {
        t.action = item(type, t.objectName, QString::fromLatin1(t.caption));
        t.action->setCheckable(true);
        const QString extension = QString::fromLatin1(t.extension);
        // One type at a time: the one chosen last is the one saved.
        connect(t.action, &QAction::toggled, this, [this, &c, extension](bool on) {
            // Clearing a tick fires this signal as well, and must not choose the cleared type.
            if (!on)
                return;
            c.setCardType(extension);
            tickCardType();
        });
    }
    tickCardType();
    // Clicking the ticked item clears it without a new type being set; ticking again from the
    // creator each time the menu opens puts the mark back.
    connect(type, &QMenu::aboutToShow, this, &TFormqsl::tickCardType);
    connect(item(qsl, "actionEmail", QStringLiteral("Email")), &QAction::triggered, this,
            [this, &c] { emit emailRequested(c.lastSavedCard()); });
    // The row is asked for at the click, so the owner may set seams.selectedRow at any time after
    // construction.
    connect(item(qsl, "actionMarkSent", QStringLiteral("Mark QSO as card sent (P)")), &QAction::triggered, this,
            [this, &c] { c.markSent(seams.selectedRow()); });

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Tools"));
    connect(item(tools, "actionResetText", QStringLiteral("Reset text to defaults")), &QAction::triggered, this,
            [&c] { c.resetPositions(); });
    QMenu *qso = tools->addMenu(QStringLiteral("QSO"));
    connect(item(qso, "actionHideDetails", QStringLiteral("Hide details")), &QAction::triggered, this,
            [&c] { c.hideDetails(); });
    connect(item(qso, "actionShowDetails", QStringLiteral("Show details")), &QAction::triggered, this,
            [&c] { c.showDetails(); });
    connect(item(tools, "actionSetColours", QStringLiteral("Set colours and positions")), &QAction::triggered, this,
            [this] { emit settingsPageRequested(kSettingsQslPage); });
    QMenu *image = tools->addMenu(QStringLiteral("Load image"));
    connect(item(image, "actionAlternativeImage", QStringLiteral("Alternative image")), &QAction::triggered, this,
            &TFormqsl::loadAlternativeImage);
    connect(item(image, "actionDefaultImage", QStringLiteral("Default image")), &QAction::triggered, this,
            [this] { loadDefaultImage(false); });
    connect(item(tools, "actionDefaultImageAndData", QStringLiteral("Load default image and data")),
            &QAction::triggered, this, [this] { loadDefaultImage(true); });
    connect(item(tools, "actionLoadTemplate", QStringLiteral("Load information template")), &QAction::triggered, this,
            &TFormqsl::loadInformationTemplate);
    connect(item(tools, "actionSaveTemplate", QStringLiteral("Save Information template")), &QAction::triggered, this,
            &TFormqsl::saveInformationTemplate);

    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    for (const char *caption : {"Adjust positions", "Adjust colours", "Adjust fixed text", "First time set up",
                                "Right click on call in log to create QSL"})
        help->addAction(QString::fromLatin1(caption));
    connect(item(help, "actionMoreHelp", QStringLiteral("More help")), &QAction::triggered, this,
            [this] { emit helpRequested(HelpTopic::QslCards); });
}

// The search goes down through submenus, as each menu is a child of the bar or of the menu above
// it. An unknown name gives nullptr.
QAction *TFormqsl::action(const QString &objectName) const
{
    const auto all = findChildren<QAction *>(objectName);
    return all.isEmpty() ? nullptr : all.first();
}

QString TFormqsl::fieldText(const QString &control) const
{
    const int f = QslCardCreator::fieldNamed(control);
    // A negative number means there is no such field and is tested before the cast to the enum; a
    // hidden field gives an empty text too.
    if (f < 0 || !m_deps.creator.visible(QslCardCreator::Field(f)))
        return {};
    return m_deps.creator.text(QslCardCreator::Field(f));
}

// Makes the three ticks follow the creator's type: the caption "*.jpg" without its first character
// is ".jpg", and the item that matches is ticked.
void TFormqsl::tickCardType()
{
    const QString type = m_deps.creator.cardType();
    for (QAction *a : {m_bmp, m_jpg, m_png}) {
        // Without the block, setChecked() would fire the toggled handler, which sets the type and
        // calls this method again.
        const QSignalBlocker block(a);
        a->setChecked(a->text().mid(1) == type);
    }
}

QString TFormqsl::tickedCardType() const
{
    if (m_bmp->isChecked())
        return QStringLiteral(".bmp");
    if (m_jpg->isChecked())
        return QStringLiteral(".jpg");
    return QStringLiteral(".png");
}

// Takes the type from the menu, lets the user choose a path, then has the creator write the card.
// An empty path means the dialog was cancelled.
bool TFormqsl::saveCard(bool swl)
{
    QslCardCreator &c = m_deps.creator;
    const QString type = tickedCardType();
    // Set before the creator is asked for a proposed name, so that both work from the ticked type.
    c.setCardType(type);
    // The dialog starts on the card type's own filter.
    QStringList filters = pictureFilters();
    const QString preselected = type == u".bmp"   ? QStringLiteral("Bitmaps (*.bmp)")
                                : type == u".jpg" ? QStringLiteral("JPEG Image File (*.jpg)")
                                                  : QStringLiteral("Portable Network Graphics (*.png)");
    // Removed before it is put in front, so it appears once: for ".jpg" the list starts with the
    // *.jpg entry and "All" comes second.
    filters.removeAll(preselected);
    filters.prepend(preselected);
    const QString path = m_deps.dialogs.saveFileName(QStringLiteral("Save QSL as"),
                                                     QDir(c.sentCardsFolder()).filePath(c.proposedName(swl)),
                                                     filters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        return false;
    // The canvas's size, not the window's, which would add the menu bar.
    return c.saveCard(m_canvas->size(), path);
}

void TFormqsl::CreateQSLcard(const QslQso &qso, bool flagswl)
{
    // When the creator gives up, the window stays as it was, hidden or showing.
    if (!m_deps.creator.CreateQSLcard(qso, flagswl))
        return;
    show();
    raise();
    // Comes after show(), so for a hidden window showEvent() has already told the creator that it
    // is up.
    m_deps.creator.showDetails();
}

void TFormqsl::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; they neither place the window nor notify the creator.
    if (event->spontaneous())
        return;
    // Done once, so that a later show keeps the window where the user left it.
    if (!m_placed) {
        m_placed = true;
        placeWindow();
    }
    m_deps.creator.windowShown();
}

void TFormqsl::placeWindow()
{
    move(m_deps.settings.integer(keys::qslLeft), m_deps.settings.integer(keys::qslTop));
}

void TFormqsl::rememberGeometry()
{
    // Before the first show, x() and y() are not yet the stored place, and writing them would
    // overwrite it.
    if (!m_placed)
        return;
    m_deps.settings.setInteger(keys::qslTop, y());
    m_deps.settings.setInteger(keys::qslLeft, x());
}

void TFormqsl::loadAlternativeImage()
{
    QslCardCreator &c = m_deps.creator;
    const QString path = m_deps.dialogs.openFileName(QStringLiteral("Open picture file"), c.imagesFolder(),
                                                     pictureFilters().join(QStringLiteral(";;")));
    if (path.isEmpty())
        return;
    // The path becomes the default only once the picture has loaded, so an unreadable file leaves
    // the old default in force.
    if (c.loadImage(path))
        m_deps.settings.setText(keys::qslDefaultQSLImage, path);
}

// With data, a missing picture is passed over and the details still appear; without data, it is
// reported and nothing on the card changes.
void TFormqsl::loadDefaultImage(bool withData)
{
    QslCardCreator &c = m_deps.creator;
    // False for an empty setting, a missing path and a folder alike.
    const bool exists = !c.defaultImage().isEmpty() && QFileInfo(c.defaultImage()).isFile();
    if (withData) {
        if (exists)
            c.loadDefaultImage();
        c.showDetails();
        return;
    }
    if (!exists) {
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Image does not exist"), false,
                                  m_deps.settings.colour(keys::coloursErrorPrompt));
        return;
    }
    c.hideDetails();
    c.showDetails();
    c.loadDefaultImage();
}

void TFormqsl::loadInformationTemplate()
{
    QslCardCreator &c = m_deps.creator;
    const QString path = m_deps.dialogs.openFileName(QStringLiteral("Load Template"),
                                                     QDir(c.templatesFolder()).filePath(c.templateFile()),
                                                     kTemplateFilter);
    if (path.isEmpty())
        return;
    c.loadTemplate(path);
    // Moves to the place the settings hold after loading. Before the first show this can wait, as
    // showEvent() will do it.
    if (m_placed)
        placeWindow();
}

void TFormqsl::saveInformationTemplate()
{
    QslCardCreator &c = m_deps.creator;
    const QString path = m_deps.dialogs.saveFileName(QStringLiteral("Save Template as"),
                                                     QDir(c.templatesFolder()).filePath(c.templateFile()),
                                                     kTemplateFilter);
    if (path.isEmpty())
        return;
    // The current place goes into the settings first, so that they are up to date when the
    // template is written.
    rememberGeometry();
    c.saveTemplate(path);
}
