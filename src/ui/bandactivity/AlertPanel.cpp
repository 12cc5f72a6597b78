/*
 * Lets the user set the sound and colour alerts of the band activity through check boxes and three
 * editable boxes: ignored calls, alert grid and alert call. Most changes take one path: a slot
 * writes Settings, BandActivity rereads them through refreshSettings, and repaintRequested is
 * emitted. The ignore list and the alert call list go straight into BandActivity members instead,
 * and alert colours come back from it as signals. The constructor only builds and connects, so
 * fromSettings has to run before the controls show stored values. The alert call box is a view of
 * band.alertCalls, which the pop-up menu copies back before a save.
 */
#include "AlertPanel.h"
#include "bandactivity/BandActivity.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"
#include "bandactivity/AlertCallBox.h"
#include "core/TextHelpers.h"
#include "support/PlatformOpener.h"
#include "support/ProgramPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The line edit of an editable box draws the text area itself, so it needs the same palette as the
// box; setting the box alone would leave the typed text on the old background.
void paintBox(QComboBox *box, const QColor &colour)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Text, Qt::black);
    box->setPalette(pal);
    if (box->lineEdit())
        box->lineEdit()->setPalette(pal);
}

// NoInsert keeps Enter from adding raw text to the list; the callers' own returnPressed slots add
// a trimmed, shortened form through addToList.
QComboBox *upperCaseBox(const char *name, QWidget *parent)
{
    auto *b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setMinimumWidth(90);
    // Typed text shows in upper case as it is typed.
    QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [b](const QString &t) {
        // setText moves the cursor to the end, so the position is put back: typing "o" after the J
        // of "J65" gives "JO65" with the cursor still behind the O. setText does not raise
        // textEdited, so this cannot loop. Slots connected later to the same signal still receive
        // the text as typed, lower case included.
        if (t != t.toUpper()) {
            const int pos = b->lineEdit()->cursorPosition();
            b->lineEdit()->setText(t.toUpper());
            b->lineEdit()->setCursorPosition(pos);
        }
    });
    return b;
}

QCheckBox *check(const char *name, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// findText compares case too, so "jo65" and "JO65" would be two entries; callers pass upper case
// text. Empty text and duplicates are dropped without notice.
void addToList(QComboBox *box, const QString &text)
{
    if (!text.isEmpty() && box->findText(text) < 0)
        box->addItem(text);
}
} // namespace

AlertPanel::AlertPanel(const Deps &deps, QWidget *parent) : QWidget(parent), m_deps(deps)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    m_anyGroup = new QGroupBox(QStringLiteral("Any FT8 rx alerts"), this);
    m_anyGroup->setObjectName(QStringLiteral("GroupBoxanyrx"));
    auto *any = new QVBoxLayout(m_anyGroup);
    any->setContentsMargins(4, 2, 4, 2);
    any->setSpacing(0);
    m_anyRx = check("CheckBox3", QStringLiteral("Any FT8 rx"), m_anyGroup);
    m_newGrid = check("CheckBox5", QStringLiteral("New grid"), m_anyGroup);
    m_newDxcc = check("CheckBoxnewdxcc", QStringLiteral("New DXCC"), m_anyGroup);
    m_gridAlert = check("CheckBoxgridalert", QStringLiteral("Grid alert"), m_anyGroup);
    m_ignoreOn = check("CheckBoxignorecalls", QStringLiteral("Ignore"), m_anyGroup);
    m_ignore = upperCaseBox("ComboBoxignorecalls", m_anyGroup);
    // The casts give the braced list one element type; with check box and combo box pointers
    // mixed, the loop could not deduce it.
    for (QWidget *w : {static_cast<QWidget *>(m_anyRx), static_cast<QWidget *>(m_newGrid),
                       static_cast<QWidget *>(m_newDxcc), static_cast<QWidget *>(m_gridAlert), static_cast<QWidget *>(m_ignoreOn),
                       static_cast<QWidget *>(m_ignore)})
        any->addWidget(w);
    row->addWidget(m_anyGroup);

    auto *gridGroup = new QGroupBox(QStringLiteral("Grid alert"), this);
    gridGroup->setObjectName(QStringLiteral("GroupBoxgridalert"));
    auto *gl = new QVBoxLayout(gridGroup);
    gl->setContentsMargins(4, 2, 4, 2);
    m_alertGrid = upperCaseBox("ComboBoxgrid", gridGroup);
    gl->addWidget(m_alertGrid);
    gl->addStretch();

    auto *callGroup = new QGroupBox(QStringLiteral("Callsign(prefix)/CQ alerts "), this);
    callGroup->setObjectName(QStringLiteral("GroupBoxalertcall"));
    auto *cl = new QVBoxLayout(callGroup);
    cl->setContentsMargins(4, 2, 4, 2);
    cl->setSpacing(0);
    m_alertCall = upperCaseBox("ComboBoxAlertcall", callGroup);
    m_lookfor = check("CheckBox1", QStringLiteral("alert call"), callGroup);
    m_lookforCq = check("CheckBox2", QStringLiteral("CQ from "), callGroup);
    m_cqReply = check("CheckBox4", QStringLiteral("Reply to my CQ"), callGroup);
    for (QWidget *w : {static_cast<QWidget *>(m_alertCall), static_cast<QWidget *>(m_lookfor),
                       static_cast<QWidget *>(m_lookforCq), static_cast<QWidget *>(m_cqReply)})
        cl->addWidget(w);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(callGroup);
    right->addWidget(gridGroup);
    row->addLayout(right);

    Settings &s = m_deps.settings;
    // Ties a check box to its settings flag. The flag is stored first because refreshSettings is
    // what makes the band activity take up the new value, and the repaint requested by
    // refreshAlertCallBox comes last so that it shows the result. The lambda refers to the
    // Settings object, not to the local name, so it stays valid after the constructor returns.
    auto bindFlag = [this, &s](QCheckBox *box, FlagKey key) {
        connect(box, &QCheckBox::toggled, this, [this, &s, key](bool on) {
            s.setFlag(key, on);
            m_deps.band.refreshSettings();
            refreshAlertCallBox();
        });
    };
    bindFlag(m_anyRx, keys::soundsDXLookfor);
    bindFlag(m_newGrid, keys::udpNewGridAlert);
    bindFlag(m_newDxcc, keys::udpNewDxccAlert);
    bindFlag(m_ignoreOn, keys::activityIgnoreCalls);
    bindFlag(m_lookfor, keys::activityDXLookfor);
    bindFlag(m_lookforCq, keys::activityDXLookforCQ);
    bindFlag(m_cqReply, keys::soundsCQReplyAudioAlert);
    // Not bound through bindFlag: the band activity has its own gridAlertBox member, which is set
    // here directly along with the stored flag. fromSettings has to set the same member by hand.
    connect(m_gridAlert, &QCheckBox::toggled, this, [this](bool on) {
        m_deps.band.gridAlertBox = on;
        m_deps.settings.setFlag(keys::activityAlertGridSound, on);
    });

    // Ignore list: Enter or a choice adds the typed call.
    auto addIgnore = [this] { addIgnoreCall(m_ignore->currentText()); };
    // Enter on a call that is already in the list can raise both returnPressed and activated. The
    // second run then changes nothing, since addIgnoreCall skips duplicates.
    connect(m_ignore->lineEdit(), &QLineEdit::returnPressed, this, addIgnore);
    connect(m_ignore, &QComboBox::activated, this, addIgnore);
    m_ignore->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *clearIgnore = new QAction(QStringLiteral("Clear"), m_ignore);
    // Both copies are emptied, the visible list and the band activity's; clearing the box alone
    // would leave the calls ignored, and fromSettings would bring them back.
    connect(clearIgnore, &QAction::triggered, this, [this] {
        m_ignore->clear();
        m_deps.band.ignoreCalls.clear();
    });
    m_ignore->addAction(clearIgnore);

    connect(m_alertGrid->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &t) { setAlertGrid(t); });
    // The grid itself was stored while it was typed, by setAlertGrid. Enter only keeps it in the
    // drop-down list and takes an alert colour off the box.
    auto addGrid = [this] {
        addToList(m_alertGrid, m_alertGrid->currentText().trimmed().toUpper().left(6));
        paintBox(m_alertGrid, palette().color(QPalette::Base));
    };
    connect(m_alertGrid->lineEdit(), &QLineEdit::returnPressed, this, addGrid);
    connect(m_alertGrid, &QComboBox::textActivated, this, [this](const QString &t) { setAlertGrid(t); });

    connect(m_alertCall->lineEdit(), &QLineEdit::textEdited, this, &AlertPanel::alertCallTyped);
    connect(m_alertCall->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { addToList(m_alertCall, m_alertCall->currentText().trimmed().toUpper().left(20)); });
    connect(m_alertCall, &QComboBox::textActivated, this, &AlertPanel::alertCallTyped);

    connect(&m_deps.band, &BandActivity::alertCallColourChanged, this,
            [this](const QColor &c) { paintBox(m_alertCall, c); });
    connect(&m_deps.band, &BandActivity::alertGridColourChanged, this,
            [this](const QColor &c) { paintBox(m_alertGrid, c); });
    connect(&m_deps.station, &StationInterface::modeSet, this,
            [this](const QString &, const QString &group, const QString &box) {
                m_anyGroup->setTitle(group);
                m_anyRx->setText(box.trimmed());
            });
    // The list is read again from band.alertCalls on a band change, while the text in the edit
    // field is kept.
    connect(&m_deps.station, &StationInterface::bandChanged, this, [this] { showAlertList(); });

    buildAlertMenu();
}

// Loads the controls without running their slots. Unblocked, the first setChecked would already
// write settings and refresh the captions while the other boxes still held old states. What the
// slots would have done is therefore made up for by hand: gridAlertBox is set after the loop and
// refreshAlertCallBox is called at the end.
void AlertPanel::fromSettings()
{
    const Settings &s = m_deps.settings;
    const struct
    {
        QCheckBox *box;
        bool on;
    } boxes[] = {
        {m_anyRx, s.flag(keys::soundsDXLookfor)},          {m_newGrid, s.flag(keys::udpNewGridAlert)},
        {m_ignoreOn, s.flag(keys::activityIgnoreCalls)},   {m_lookfor, s.flag(keys::activityDXLookfor)},
        {m_lookforCq, s.flag(keys::activityDXLookforCQ)}, {m_cqReply, s.flag(keys::soundsCQReplyAudioAlert)},
        {m_gridAlert, s.flag(keys::activityAlertGridSound)}, {m_newDxcc, s.flag(keys::udpNewDxccAlert)},
    };
    for (const auto &b : boxes) {
        const QSignalBlocker block(b.box);
        b.box->setChecked(b.on);
    }
    m_deps.band.gridAlertBox = m_gridAlert->isChecked();
    {
        // The ignored calls come from the band activity's list, not from Settings.
        const QSignalBlocker block(m_ignore);
        m_ignore->clear();
        m_ignore->addItems(m_deps.band.ignoreCalls);
    }
    {
        const QSignalBlocker block(m_alertGrid);
        m_alertGrid->setEditText(s.text(keys::activityAlertGrid));
    }
    showAlertList();
    {
        const QSignalBlocker block(m_alertCall);
        m_alertCall->setEditText(s.text(keys::activityAlertCall));
    }
    refreshAlertCallBox();
}

// Clearing and refilling a combo box also replaces its edit text, so the typed call is saved first
// and put back last. Without that, a band change would overwrite a call being typed.
void AlertPanel::showAlertList()
{
    const QString typed = m_alertCall->currentText();
    const QSignalBlocker block(m_alertCall);
    m_alertCall->clear();
    m_alertCall->addItems(m_deps.band.alertCalls.items());
    m_alertCall->setEditText(typed);
}

// Worked out from the stored call, as in refreshAlertCallBox, so it equals the caption last sent
// with alertCallChanged as long as the call and the two check boxes have not changed since.
QString AlertPanel::toAlertCaption() const
{
    return AlertCallBox::fromTyped(m_deps.settings.text(keys::activityAlertCall), m_lookfor->isChecked(),
                                   m_lookforCq->isChecked())
        .toAlertCaption;
}

// setEditText does not raise textEdited, so the handler is called directly; otherwise the call
// would be shown but not stored.
void AlertPanel::setAlertCall(const QString &call)
{
    m_alertCall->setEditText(call);
    alertCallTyped(call);
}

// Stores the call as fromTyped returns it and leaves the text in the box alone. The setting must
// be written before the two refreshes, because refreshAlertCallBox works from the setting and not
// from the box.
void AlertPanel::alertCallTyped(const QString &text)
{
    const AlertCallBox b = AlertCallBox::fromTyped(text, m_lookfor->isChecked(), m_lookforCq->isChecked());
    m_deps.settings.setText(keys::activityAlertCall, b.call);
    m_deps.band.refreshSettings();
    refreshAlertCallBox();
}

// Safe to call from the check boxes' own slots, since changing a caption or visibility does not
// raise toggled. Hiding the CQ box does not uncheck it, so its state still goes into fromTyped.
// Painting here also replaces a colour set through alertCallColourChanged, so each typed character
// resets it.
void AlertPanel::refreshAlertCallBox()
{
    const AlertCallBox b = AlertCallBox::fromTyped(m_deps.settings.text(keys::activityAlertCall),
                                                   m_lookfor->isChecked(), m_lookforCq->isChecked());
    m_lookfor->setText(b.lookforCaption);
    m_lookforCq->setText(b.cqCaption);
    m_lookforCq->setVisible(b.cqBoxVisible);
    paintBox(m_alertCall, b.errorColour ? errorColour() : palette().color(QPalette::Base));
    emit alertCallChanged(b.toAlertCaption);
    emit repaintRequested();
}

void AlertPanel::setAlertGrid(const QString &grid)
{
    const QString g = grid.trimmed().toUpper().left(6);
    // The box is rewritten only when it differs, because setEditText would move the cursor to the
    // end. Typing "jo65" leaves it alone, as the upper-case slot has already made it "JO65"; with
    // "jo65abc" the box holds "JO65ABC", g is "JO65AB", and the seventh character disappears.
    if (m_alertGrid->currentText() != g)
        m_alertGrid->setEditText(g);
    m_deps.settings.setText(keys::activityAlertGrid, g);
    m_deps.band.refreshSettings();
    emit repaintRequested();
}

// Brings the call into the form used by both lists: " xy9 " becomes "XY9", and at most 20
// characters are kept. Blank input is ignored. Selecting the entry shows that form in the box and
// does not raise activated, so the slot is not entered again.
void AlertPanel::addIgnoreCall(const QString &call)
{
    const QString c = call.trimmed().toUpper().left(20);
    if (c.isEmpty())
        return;
    addToList(m_ignore, c);
    m_ignore->setCurrentIndex(m_ignore->findText(c));
    if (!m_deps.band.ignoreCalls.contains(c))
        m_deps.band.ignoreCalls << c;
}

// Used to edit or delete the file directly; loading and saving go through
// BandActivity::loadalertcalls. The empty last argument is the list name, which is given only for
// the single list that is not per band.
QString AlertPanel::bandListPath() const
{
    const QString folder = filesFolder();
    return QDir(folder).filePath(AlertCalls::fileName(true, m_deps.band.currentBand(), {}));
}

bool AlertPanel::askSure()
{
    return m_deps.dialogs.userdialog(QStringLiteral("TAV Log"), QStringLiteral("Are you sure ?"), false,
                                       errorColour());
}

// The menu object is made once, but its entries are rebuilt at each opening because the captions
// name the current call and band. m_alertCall must exist before this runs.
void AlertPanel::buildAlertMenu()
{
    m_alertMenu = new QMenu(m_alertCall);
    m_alertCall->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_alertCall, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_alertMenu->popup(m_alertCall->mapToGlobal(at)); });
    connect(m_alertMenu, &QMenu::aboutToShow, this, [this] {
        // clear also deletes the old actions, which the menu owns, and their connections go with
        // them, so entries and slots do not pile up from one opening to the next.
        m_alertMenu->clear();
        const QString call = m_alertCall->currentText().trimmed().toUpper();
        const QString b = m_deps.band.currentBand();
        const bool bandLists = m_deps.settings.flag(keys::activityAlertCallBandLists);
        auto item = [this](const QString &caption, auto fn) {
            connect(m_alertMenu->addAction(caption), &QAction::triggered, this, fn);
        };
        // Copies the box's entries into band.alertCalls. It has to come before
        // loadalertcalls(false), which is handed no list and so can save only what the band
        // activity already holds. The actions capture it by value, as they run after this slot has
        // returned.
        auto storeItems = [this] {
            QStringList items;
            for (int i = 0; i < m_alertCall->count(); ++i)
                items << m_alertCall->itemText(i);
            m_deps.band.alertCalls.setItems(items);
        };
        item(QStringLiteral("Clear alerts"), [this] { m_deps.band.clearAlertCallsHeard(); });
        // Changes the list in memory but saves no file. A call that is not in the list gives index
        // -1, which removeItem ignores.
        item(QStringLiteral("Delete ") + call, [this, call, storeItems] {
            m_alertCall->removeItem(m_alertCall->findText(call));
            storeItems();
        });
        item(QStringLiteral("Delete ") + call + QStringLiteral(" and save ") + b + QStringLiteral("M band list"),
             [this, call, storeItems] {
                 m_alertCall->removeItem(m_alertCall->findText(call));
                 storeItems();
                 m_deps.band.loadalertcalls(false);
             });
        item(QStringLiteral("Add ") + call + QStringLiteral(" and save ") + b + QStringLiteral("M band list"),
             [this, call, storeItems] {
                 // With an empty edit field nothing is added, and the list is saved as it stands.
                 addToList(m_alertCall, call);
                 storeItems();
                 m_deps.band.loadalertcalls(false);
             });
        item(QStringLiteral("Delete all list items"), [this, storeItems] {
            if (!askSure())
                return;
            m_alertCall->clear();
            storeItems();
        });
        item(QStringLiteral("Edit ") + b + QStringLiteral("M band list"),
             [this] { m_deps.opener.openUrl(QUrl::fromLocalFile(bandListPath())); });
        item(QStringLiteral("Load ") + b + QStringLiteral("M band list"), [this] {
            // The load fills band.alertCalls, so the box can be refilled only after it.
            m_deps.band.loadalertcalls(true);
            showAlertList();
            refreshAlertCallBox();
        });
        item(QStringLiteral("Save ") + b + QStringLiteral("M band list"), [this, storeItems] {
            storeItems();
            m_deps.band.loadalertcalls(false);
        });
        // Removes the file only; the calls in the box and in the band activity stay. The question
        // comes before the check that the file exists, so a missing file is reported only after a
        // yes.
        item(QStringLiteral("Delete ") + b + QStringLiteral("M band list"), [this] {
            if (!askSure())
                return;
            const QString path = bandListPath();
            if (!QFile::exists(path)) {
                m_deps.dialogs.userdialog(QStringLiteral("File Error"),
                                            QFileInfo(path).fileName() + QStringLiteral(" not found"), false,
                                            errorColour());
                return;
            }
            QFile::remove(path);
        });
        // The single list's entries appear only while band lists are switched off. Its path uses
        // the list name from the settings, read as the menu opens.
        if (!bandLists) {
            const QString listPath = QDir(filesFolder())
                                         .filePath(AlertCalls::fileName(
                                             false, b, m_deps.settings.text(keys::activityAlertCallList)));
            item(QStringLiteral("Edit alert call list"),
                 [this, listPath] { m_deps.opener.openUrl(QUrl::fromLocalFile(listPath)); });
            item(QStringLiteral("Load alert call list"), [this] {
                m_deps.band.loadalertcalls(true);
                showAlertList();
            });
            item(QStringLiteral("Save alert call list"), [this, storeItems] {
                storeItems();
                m_deps.band.loadalertcalls(false);
            });
        }
        // Emitted last and at every opening, so a receiver finds the complete menu; entries it
        // adds are removed by the next clear and have to be added again.
        emit alertMenuFilled(m_alertMenu);
    });
}

// Read from the settings at each call, so a changed folder applies to the next menu action without
// rebuilding the panel.
QString AlertPanel::filesFolder() const
{
    return resolveProgramPath(m_deps.settings.programdirectory(), m_deps.settings.text(keys::directoryFiles));
}

QColor AlertPanel::errorColour() const
{
    return m_deps.settings.colour(keys::coloursErrorPrompt);
}
