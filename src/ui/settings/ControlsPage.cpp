// Page 0 "Controls": switches of the main window, the logging and the links,
// the station's own call and grid, and the program whose log is used.
#include "SettingsBinder.h"
#include "TFormSettings.h"
#include "link/LinkProcessor.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "sounds/SoundModule.h"
#include "support/LinkOutbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

// Lays out three columns of switches and boxes and connects them to the settings, the log, the
// link, the sounds and the program choice. Most widgets come from the binder with a settings key,
// and some add a callback that passes a change on at once. The rest hold state kept elsewhere or
// need a check first, so they are wired by hand and refreshed through fill hooks with their
// signals blocked. The manual DX box, the contest box and the program buttons are kept in members
// because handlers reach them after this method has returned.
QWidget *TFormSettings::buildControlsPage()
{
    using K = SettingsBinder::EditKind;
    SettingsBinder &b = *m_bind;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *left = new QVBoxLayout;
    left->addWidget(b.check("CheckBox4", QStringLiteral("Auto back up each QSO"), keys::logbookAutobackupEachQSO));
    left->addWidget(b.check("CheckBox5", QStringLiteral("Auto log backup"), keys::filesAutoBackup));
    left->addWidget(b.check("CheckBox2", QStringLiteral("Auto select Log"), keys::logbookAutoselect));
    left->addWidget(b.check("CheckBox12", QStringLiteral("Auto search second log"), keys::secondLogAutoSearch));
    left->addWidget(
        b.check("Flagpotentialdups1", QStringLiteral("Flag potential dupes"), keys::callsFlagSequentialCalls));
    left->addWidget(b.check("Left1", QStringLiteral("Grid list left"), keys::logPageGridsLeft));
    left->addWidget(b.check("CheckBox3", QStringLiteral("Grid list visible"), keys::gridShow));
    {
        // This switch lives in the log object and not under a settings key, so both directions are
        // written out: a click sets the log's flag, and the fill hook reads it back.
        auto *rr73 = new QCheckBox(QStringLiteral("RR73 filter"));
        rr73->setObjectName(QStringLiteral("Rr73filter1"));
        connect(rr73, &QCheckBox::clicked, this, [this](bool on) { m_deps.log.rr73filter = on; });
        b.onFill([this, rr73] {
            const QSignalBlocker block(rr73);
            rr73->setChecked(m_deps.log.rr73filter);
        });
        left->addWidget(rr73);
    }
    QCheckBox *uptime = b.check("Uptime1", QStringLiteral("Uptime"), keys::logPageUptime);
    // An explicitly hidden widget stays hidden when its page is shown and takes no room in the
    // layout.
    uptime->setVisible(false);
    left->addWidget(uptime);
    left->addWidget(b.check("logpageverticallines1", QStringLiteral("Vertical lines"), keys::logPageVerticalLines));
    // The callback sets the link's flag and also tells the cluster program. The two messages share
    // their first three fields and differ in the last two. The port is read at the moment of the
    // click, so a port changed on the Colours page is used without rebuilding this one.
    left->addWidget(b.check("CheckBox13", QStringLiteral("Alert on WWFF"), keys::searchWWFF, [this](bool on) {
        m_deps.link.wwffAlert = on;
        m_deps.outbox.SendUDPMessage(m_deps.settings.text(keys::udpPortCluster),
                                     on ? QStringLiteral("TAVLog,VOZErurove,5,A,73")
                                        : QStringLiteral("TAVLog,VOZErurove,5,Q,86"));
    }));
    // The port for this message comes from the link object and not from the settings, unlike the
    // cluster message above.
    left->addWidget(b.check("CheckBox15", QStringLiteral("Auto log beacons"), keys::autoLogBeacons, [this](bool on) {
        m_deps.outbox.SendUDPMessage(m_deps.link.radioPort,
                                     on ? QStringLiteral("TAVRadio,0,AUTOLOG") : QStringLiteral("TAVRadio,0,ON"));
    }));
    {
        // Not filled from a setting: each click turns the manual-log DX alert over.
        auto *autoDx = new QCheckBox(QStringLiteral("Auto DX alert on logging"));
        autoDx->setObjectName(QStringLiteral("CheckBox16"));
        autoDx->setChecked(true);
        // The handler turns over the stored flag and does not look at its own box: with the flag
        // off, a click turns it on, whichever way this box then stands. The manual DX box is
        // created further down, which works because the member is read at the click and not when
        // the connection is made.
        connect(autoDx, &QCheckBox::clicked, this, [this] {
            Settings &s = m_deps.settings;
            s.setFlag(keys::settingsAutoDXAlert, !s.flag(keys::settingsAutoDXAlert));
            // The manual DX box shows the same flag, so it has to follow. Blocking its signals
            // keeps this update from looking like a change made by the user.
            const QSignalBlocker block(m_manualDx);
            m_manualDx->setChecked(s.flag(keys::settingsAutoDXAlert));
        });
        left->addWidget(autoDx);
    }
    left->addWidget(b.check("CheckBox17", QStringLiteral("Retry search"), keys::logPageSecondTry));
    left->addStretch(1);

    auto *middle = new QVBoxLayout;
    middle->addWidget(
        b.check("CheckBox23", QStringLiteral("Autorestore from backup"), keys::filesAutoRestoreFromBackup));
    // The binder gets the settings key, and the callback hands the new state straight to the sound
    // module, so the switch acts on the running program.
    middle->addWidget(b.check("CheckBox1", QStringLiteral("Sounds enabled"), keys::soundsActive,
                              [this](bool on) { m_deps.sounds.setSoundsOn(on); }));
    m_manualDx = b.check("CheckBox6", QStringLiteral("DX alert for manual log"), keys::settingsAutoDXAlert);
    middle->addWidget(m_manualDx);
    middle->addWidget(b.check("CheckBox25", QStringLiteral("DX alert for FT8 log"), keys::loggingFT8LoggingDXAlert));
    // The new state is ignored here; the callback just runs the page change handling again for the
    // page that is open.
    middle->addWidget(b.check("CheckBox7", QStringLiteral("Test/debug"), keys::stationDebug,
                              [this](bool) { pageChanged(currentPage()); }));
    middle->addWidget(b.check("CheckBox8", QStringLiteral("TAV Link auto log"), keys::logbookAutoTAVLinkLog));
    middle->addWidget(b.check("CheckBox10", QStringLiteral("Show first search result"), keys::logPageShowFirstQSO));
    middle->addWidget(b.check("CheckBox18", QStringLiteral("Auto open 2nd log"), keys::filesAutoOpen2ndLog));
    // Kept in a member because the Files page enables or disables this box when the contest log
    // name changes. It must therefore exist before a name is edited or picked there.
    m_contest = new QCheckBox(QStringLiteral("Contest"));
    m_contest->setObjectName(QStringLiteral("CheckBox19"));
    connect(m_contest, &QCheckBox::clicked, this, [this](bool on) {
        // The operator kept unsaved changes: the box shows the mode still in force.
        if (!m_deps.link.switchContest(on)) {
            const QSignalBlocker block(m_contest);
            m_contest->setChecked(!on);
        }
    });
    // The box is filled from the stored contest flag, but a click goes through switchContest,
    // which can refuse. That is why it is not an ordinary binder check box.
    b.onFill([this] {
        const QSignalBlocker block(m_contest);
        m_contest->setChecked(m_deps.settings.flag(keys::contestContestMode));
    });
    middle->addWidget(m_contest);
    middle->addWidget(
        b.check("CheckBox28", QStringLiteral("Save Session Stats on exit"), keys::controlsSaveSessionStats));
    middle->addWidget(b.check("CheckBox32", QStringLiteral("WSJT Operator > Name"), keys::wsjtxOperatorToName));
    {
        auto *gridCount = new QGroupBox(QStringLiteral("Grid count"));
        auto *row = new QHBoxLayout(gridCount);
        // The keys of these two widgets differ by a single letter: gridCountFlagbymode is the flag
        // and gridCountFlabymode is the text. Swapping them is easy to overlook.
        row->addWidget(b.check("CheckBox9", QStringLiteral("By mode"), keys::gridCountFlagbymode));
        row->addWidget(b.edit("Edit5", keys::gridCountFlabymode, K::Upper));
        middle->addWidget(gridCount);
    }
    {
        auto *delay = new QGroupBox(QStringLiteral("Reset call list delay"));
        auto *row = new QHBoxLayout(delay);
        row->addWidget(b.check("CheckBox11", QStringLiteral("Reset"), keys::logPageResetCallsHeardList));
        row->addWidget(b.spin("SpinEdit1", keys::logPageMaxDelayResetCallsHeard, 0, 3600));
        middle->addWidget(delay);
    }
    middle->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(captioned(QStringLiteral("My call"), b.edit("Edit6", keys::stationMycall, K::Upper)));
    right->addWidget(captioned(QStringLiteral("My grid"), b.edit("Edit7", keys::stationMygrid)));
    right->addWidget(captioned(QStringLiteral("My power"), b.edit("Edit87", keys::stationMypower)));
    {
        auto *sig = new QGroupBox(QStringLiteral("SIG activation"));
        auto *row = new QHBoxLayout(sig);
        row->addWidget(b.check("CheckBox29", QStringLiteral("Active"), keys::sigActivationActive));
        row->addWidget(captioned(QStringLiteral("Sig"), b.edit("EditSIG", keys::sigActivationMySIG)));
        row->addWidget(captioned(QStringLiteral("SIG Info"), b.edit("Edit51", keys::sigActivationMySigInfo, K::Upper)));
        right->addWidget(sig);
    }
    {
        // Typed text goes to the log's operatorText and not to a settings key, so this box is
        // built by hand.
        auto *op = new ClickEdit;
        op->setObjectName(QStringLiteral("Edit88"));
        connect(op, &QLineEdit::textEdited, this, [this, op](const QString &typed) {
            // setText moves the cursor to the end, so the position is saved and put back. Typing
            // "b" between the letters of "AC" leaves the cursor at 2; the text becomes "ABC" and
            // the cursor returns to 2 instead of jumping to 3. setText does not send textEdited,
            // so the handler does not call itself.
            const int at = op->cursorPosition();
            op->setText(typed.toUpper());
            op->setCursorPosition(at);
            m_deps.log.operatorText = op->text();
        });
        // Each showing starts from the station call.
        b.onFill([this, op] {
            const QSignalBlocker block(op);
            op->setText(m_deps.settings.text(keys::stationMycall));
        });
        right->addWidget(captioned(QStringLiteral("Operator"), op));
    }
    {
        auto *program = new QGroupBox(QStringLiteral("Program [selected Log]"));
        program->setObjectName(QStringLiteral("RadioGroup2"));
        auto *row = new QHBoxLayout(program);
        m_program = new QButtonGroup(program);
        auto *wsjt = new QRadioButton(QStringLiteral("WSJT-X"));
        auto *jtdx = new QRadioButton(QStringLiteral("JTDX"));
        // The enum values serve as button ids, so the click handler can cast an id back to a
        // program. A new button needs its enum value as id too.
        m_program->addButton(wsjt, ProgramChoice::WsjtX);
        m_program->addButton(jtdx, ProgramChoice::Jtdx);
        row->addWidget(wsjt);
        row->addWidget(jtdx);
        connect(m_program, &QButtonGroup::idClicked, this, [this](int id) {
            // idClicked also arrives when the button already chosen is clicked again. This test
            // keeps such a click from choosing the same program a second time.
            if (id != m_deps.program.chosen())
                m_deps.program.chooseprogram(ProgramChoice::Program(id));
        });
        // Moves the buttons without choosing a program, so it can answer programChosen without
        // starting a loop. An id without a button is ignored, and the exclusive group clears the
        // other button by itself. The lambda is copied into both users below because it is local
        // to this block.
        auto show = [this](int id) {
            if (QAbstractButton *button = m_program->button(id)) {
                const QSignalBlocker block(button);
                button->setChecked(true);
            }
        };
        // The automatic selection moves the buttons too.
        connect(&m_deps.program, &ProgramChoice::programChosen, this,
                [show](ProgramChoice::Program p) { show(int(p)); });
        // Just the stored value 1 selects the button with id 1. Everything else, such as 0, -1 or
        // 7, falls back to id 0, so one button is selected after each fill.
        b.onFill([this, show] { show(m_deps.settings.integer(keys::filesLogfile) == 1 ? 1 : 0); });
        right->addWidget(program);
    }
    {
        auto *levels = new QGroupBox(QStringLiteral("Sound card levels"));
        auto *row = new QHBoxLayout(levels);
        auto *set = new QPushButton(QStringLiteral("Set"));
        set->setObjectName(QStringLiteral("ButtonSoundLevels"));
        connect(set, &QPushButton::clicked, this, &TFormSettings::startVolumeMixer);
        row->addWidget(set);
        right->addWidget(levels);
    }
    right->addStretch(1);

    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    return page;
}
