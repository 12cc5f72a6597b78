/*
 * Runs the settings window: it assembles the tab pages and the bottom bar, and refreshes them when
 * the window is shown, loaded again or turned to another page. showEvent and the Load button go
 * through fillControls, which runs the binder's fills and then pageChanged for what depends on the
 * open page. Controls write to the settings in memory at once; the Save button calls the
 * saveSettings hook after noting the window's geometry. Closing merely hides the window, so its
 * controls and state are kept for the next showing.
 */
#include "TFormSettings.h"
#include "SettingsBinder.h"
#include "bandactivity/BandActivity.h"
#include "link/LinkProcessor.h"
#include "logbook/LogBook.h"
#include "maintenance/ProgramLogPicker.h"
#include "mainwindow/ProgramSession.h"
#include "settings/FalseCalls.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/PlatformOpener.h"
#include "support/StoredFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Desktop mixers tried in turn for "Sound card levels".
constexpr const char *kMixers[] = {"pavucontrol",         "pavucontrol-qt", "pwvucontrol",
                                   "mate-volume-control", "xfce4-mixer",    "kmix"};

// The first name in kMixers that is found wins, so their order is the order of preference. An
// empty result means none is installed on the path, which startVolumeMixer reports.
QString firstMixerOnPath()
{
    for (const char *m : kMixers) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(m));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Tall pages scroll rather than push the window off a small screen.
QWidget *scrolled(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}
} // namespace

TFormSettings::TFormSettings(const Deps &deps, QWidget *parent) : QWidget(parent, Qt::Window), m_deps(deps)
{
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("TAV Log"));
    // The fallback path for the two contest backup hooks below; it goes unused when the caller
    // supplies both.
    m_contestBackupLog = QDir(m_deps.settings.programdirectory()).filePath(QStringLiteral("contestbackup.adi"));
    // Hooks left empty by the caller get a default here, so the rest of the class can call them
    // without testing. The defaults capture this window and must not outlive it.
    if (!m_deps.contestBackupLog)
        m_deps.contestBackupLog = [this] { return m_contestBackupLog; };
    if (!m_deps.setContestBackupLog)
        m_deps.setContestBackupLog = [this](const QString &path) { m_contestBackupLog = path; };
    if (!m_deps.saveSettings)
        m_deps.saveSettings = [this] { return m_deps.settings.savesettings(); };
    if (!m_deps.loadSettings)
        m_deps.loadSettings = [this] { m_deps.session.Loadsetings1(); };
    if (!m_deps.findVolumeMixer)
        m_deps.findVolumeMixer = firstMixerOnPath;

    // Has to exist before the pages are built, because their controls register with it.
    m_bind = new SettingsBinder(m_deps.settings, m_deps.dialogs, this);
    connect(m_bind, &SettingsBinder::colourChosen, this, [this](const QColor &c) { showColourValue(c); });

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // The tab order must match the page numbers, as pageChanged and OpenSettingsPanel compare and
    // set plain tab indexes.
    m_tabs->addTab(scrolled(buildControlsPage()), QStringLiteral("Controls"));
    m_tabs->addTab(scrolled(buildFilesPage()), QStringLiteral("Files"));
    m_tabs->addTab(scrolled(buildColoursPage()), QStringLiteral("Colours"));
    m_tabs->addTab(scrolled(buildActivityPage()), QStringLiteral("Band activity"));
    m_tabs->addTab(scrolled(buildInternetPage()), QStringLiteral("Internet addresses"));
    m_tabs->addTab(scrolled(buildQslPage()), QStringLiteral("QSL"));
    m_tabs->addTab(scrolled(buildDirectoriesPage()), QStringLiteral("Directories"));
    // Connected after the tabs are added: the first addTab already changes the current index, and
    // pageChanged uses m_resetUrls, which buildBottomBar has not made yet.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TFormSettings::pageChanged);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buildBottomBar());
    resize(m_deps.settings.integer(keys::settingsWidth), m_deps.settings.integer(keys::settingsHeight));
    // The first page was selected before the signal was connected, so its state is set by hand.
    pageChanged(0);
}

TFormSettings::~TFormSettings() = default;

int TFormSettings::currentPage() const
{
    return m_tabs->currentIndex();
}

QWidget *TFormSettings::buildBottomBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto *panel = new QGroupBox(QStringLiteral("Panel"));
    auto *panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(6, 2, 6, 2);
    QPushButton *close = button(QStringLiteral("Close"), "ButtonClose");
    panelRow->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto *file = new QGroupBox(QStringLiteral("Settings"));
    auto *fileRow = new QHBoxLayout(file);
    fileRow->setContentsMargins(6, 2, 6, 2);
    QPushButton *load = button(QStringLiteral("Load"), "ButtonLoad");
    QPushButton *save = button(QStringLiteral("Save"), "ButtonSave");
    fileRow->addWidget(load);
    fileRow->addWidget(save);
    // Loading changes the settings behind the controls, so they have to be filled again to show
    // the new values.
    connect(load, &QPushButton::clicked, this, [this] {
        m_deps.loadSettings();
        fillControls();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        // Must come before saving, or the window's present place and size would miss this save.
        rememberGeometry();
        if (!m_deps.saveSettings())
            m_deps.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Settings not saved"), false,
                                      m_deps.settings.colour(keys::coloursErrorPrompt));
    });

    m_resetUrls = button(QStringLiteral("Reset URLs"), "ButtonResetURLs");
    connect(m_resetUrls, &QPushButton::clicked, this, &TFormSettings::resetUrls);
    row->addWidget(panel);
    row->addWidget(file);
    row->addStretch(1);
    row->addWidget(m_resetUrls);
    return bar;
}

// A page number out of range leaves the present page open and still shows the window.
void TFormSettings::OpenSettingsPanel(int p)
{
    if (p >= 0 && p < PageCount)
        m_tabs->setCurrentIndex(p);
    // setCurrentIndex emits nothing when the page is already current, so the refresh is asked for
    // directly.
    pageChanged(m_tabs->currentIndex());
    show();
    raise();
    activateWindow();
}

// Brings what depends on the page or on the debug flag up to date. It can run several times for
// one opening, so it must stay harmless to repeat.
void TFormSettings::pageChanged(int page)
{
    m_colourValueGroup->setVisible(m_deps.settings.flag(keys::stationDebug));
    if (page == BandActivityPage) {
        // Filling the box from its setting must not look like a change made by the operator.
        const QSignalBlocker block(m_special);
        m_special->setText(m_deps.settings.text(keys::activitySpecialCall));
    }
    if (page == Internet)
        SetupURLs();
    m_resetUrls->setVisible(page == Internet);
}

void TFormSettings::showEvent(QShowEvent *event)
{
    // Done at the first showing only; later ones keep the place the operator gave the window.
    if (!m_geometryRestored) {
        m_geometryRestored = true;
        const Settings &s = m_deps.settings;
        QRect g(s.integer(keys::settingsLeft), s.integer(keys::settingsTop), s.integer(keys::settingsWidth),
                s.integer(keys::settingsHeight));
        // A stored place off the present screen, or a size larger than it, is brought back onto it.
        if (const QScreen *screen = this->screen()) {
            // With 1366 x 728 available from 0,0, a stored 1600 x 900 at 2000,50 becomes 1366 x
            // 728 at 0,0. The size is cut first, then the top left corner is checked.
            const QRect avail = screen->availableGeometry();
            g.setWidth(std::min(g.width(), avail.width()));
            g.setHeight(std::min(g.height(), avail.height()));
            if (!avail.contains(g.topLeft()))
                g.moveTopLeft(avail.topLeft());
        }
        // A missing or tiny stored size is not applied; the window then keeps the geometry it has.
        if (g.width() > 100 && g.height() > 100)
            setGeometry(g);
    }
    fillControls();
    QWidget::showEvent(event);
}

// Puts the settings into the controls without storing anything back through them. pageChanged
// comes last because the address boxes are filled there and not by the binder.
void TFormSettings::fillControls()
{
    m_bind->fill();
    // The operator of this session starts as the station.
    m_deps.log.operatorText = m_deps.settings.text(keys::stationMycall);
    // The contest control can be used only while the contest log exists, which is checked anew at
    // each fill.
    m_contest->setEnabled(QFileInfo::exists(m_deps.link.contestLog()));
    pageChanged(m_tabs->currentIndex());
}

// Ignoring the event keeps Qt from carrying out the close itself; hiding is all that happens.
void TFormSettings::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}

// Loads the false calls when the window becomes active and saves them when it stops being so. The
// shown list is rebuilt only if load() returns true.
void TFormSettings::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (m_deps.falseCalls.load())
                fillFalseCalls();
            // No control keeps the keyboard focus after this, so the next key typed does not alter
            // a box by chance.
            if (QWidget *f = focusWidget())
                f->clearFocus();
        } else {
            m_deps.falseCalls.save();
        }
    }
    QWidget::changeEvent(event);
}

void TFormSettings::rememberGeometry()
{
    // Before the first showing the stored place has not been applied, and saving now would replace
    // it with the window's provisional one.
    if (!m_geometryRestored)
        return;
    Settings &s = m_deps.settings;
    const QRect g = geometry();
    s.setInteger(keys::settingsLeft, g.left());
    s.setInteger(keys::settingsTop, g.top());
    s.setInteger(keys::settingsWidth, g.width());
    s.setInteger(keys::settingsHeight, g.height());
}

// Makes a click on the box open a file dialog. startIn is called at each click, so the folder can
// follow a changed setting, and apply must both store the file and show it. Cancelling calls
// nothing.
void TFormSettings::onPick(ClickEdit *box, const QString &title, std::function<QString()> startIn,
                           const QString &filter, std::function<void(const QString &)> apply)
{
    connect(box, &ClickEdit::clicked, this, [this, box, title, startIn, filter, apply] {
        const QString present = box->text();
        QString dir = startIn();
        // The present file's name is offered in the start folder: with "/data/old/a.jpg" in the
        // box and "/log/qsl" from startIn, the dialog gets "/log/qsl/a.jpg". A box that holds an
        // existing folder adds no name.
        if (!present.isEmpty() && !QFileInfo(present).isDir())
            dir = QDir(dir).filePath(QFileInfo(present).fileName());
        const QString chosen = m_deps.dialogs.openFileName(title, dir, filter);
        if (chosen.isEmpty())
            return;
        apply(chosen);
    });
}

void TFormSettings::pickProgramLog(ProgramChoice::Program program)
{
    ProgramLogPicker(m_deps.settings, m_deps.log, m_deps.dialogs).pick(program);
    // A hidden window needs no refresh, since showEvent fills the controls anyway.
    if (isVisible())
        fillControls();
}

// Shows the last chosen colour as the number the settings store, on a background of that colour.
// Colour boxes made by the binder get here through colourChosen; the QSL page calls it directly.
void TFormSettings::showColourValue(const QColor &colour)
{
    m_lastColour = colours::fromQColor(colour);
    m_colourValue->setText(QString::number(m_lastColour));
    SettingsBinder::paint(m_colourValue, colour);
}

void TFormSettings::startVolumeMixer()
{
    const QString mixer = m_deps.findVolumeMixer();
    // The same message serves for no mixer found and for one that would not start; the start is
    // not tried with an empty name.
    if (mixer.isEmpty() || !m_deps.opener.startProgram(mixer, {}))
        m_deps.dialogs.userdialog(QStringLiteral("TAV Log error"),
                                  QStringLiteral("No volume mixer found: install pavucontrol to set sound card levels"),
                                  false, m_deps.settings.colour(keys::coloursErrorPrompt));
}
