/*
 * Creates the program's windows once around a shared Engine and joins them: one window's signals
 * drive another's slots, and function members ("seams") are filled with lambdas where a window
 * needs an answer or an action from elsewhere. The constructor first builds the windows and then
 * runs the wire functions, which use the stored pointers and look some windows up by object name,
 * so a window must exist before its wiring. The signal beforeSettingsSaved is the shared hook on
 * which windows store their layout, both at exit and on "Save" in the settings window. show()
 * starts the listener and the main window, and the destructor removes the windows in reverse order
 * of creation.
 */
#include "AppWindows.h"
#include "Engine.h"
#include "bandactivity/AlertPanel.h"
#include "bandactivity/TFormUDP.h"
#include "cabrillo/TFormCabrillo.h"
#include "cards/QslFileNames.h"
#include "cards/TFormEmail.h"
#include "cards/TFormIndexCArds.h"
#include "cards/TFormRenameQSL.h"
#include "cards/TFormqsl.h"
#include "cards/TFormqslCArds.h"
#include "debug/DebugConsole.h"
#include "debug/SupportWindowHooks.h"
#include "debug/TFormDebug.h"
#include "maintenance/TFormFilter.h"
#include "maintenance/TFormcombinedparametersearch.h"
#include "maintenance/TFormdataelements.h"
#include "maintenance/TFormsubmode.h"
#include "map/TFormMap.h"
#include "mainwindow/BackupMenus.h"
#include "mainwindow/LogPageView.h"
#include "mainwindow/LogSearchPanel.h"
#include "mainwindow/MaintenanceMenus.h"
#include "mainwindow/QslMenus.h"
#include "mainwindow/SearchMenus.h"
#include "mainwindow/TForm1.h"
#include "secondlog/TFormsecondlog.h"
#include "settings/TFormSettings.h"
#include "shells/TAboutBox.h"
#include "sounds/TFormSound.h"
#include "stats/TFormLogStats.h"
#include "stats/TFormchart.h"
#include "support/Clock.h"
#include "support/HelpWindow.h"
#include "support/PlatformOpener.h"
#include "support/TFormUserdialog.h"
#include "support/TFormconfirm.h"
#include "support/WelcomeDialog.h"
#include "support/WindowDialogs.h"
#include "twologs/TForm2logs.h"
#include "twologs/TwoLogImportMenus.h"
#include "was/TFormWAS.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// Null is accepted, so the result of window() can be passed straight in and an unknown name does
// nothing. raise() is needed beside show(), which does not move an already visible window to the
// front.
void bringUp(QWidget *w)
{
    if (w) {
        w->show();
        w->raise();
    }
}
} // namespace

// The engine is held by reference, and the windows get references into it as well, so it must
// outlive this object. The order below matters: main window, other windows, dialogs, then the
// wiring.
AppWindows::AppWindows(Engine &engine, WindowDialogs *dialogs, quint16 udpPort, QObject *parent,
                       const QString &multicastGroup)
    : QObject(parent), m_engine(engine), m_dialogs(dialogs)
{
    m_udpPort = udpPort;
    m_multicastGroup = multicastGroup;
    // Built before all others: later windows take it as parent or anchor, and the band and mode
    // lists come from the boxes of its search panel.
    m_main = new TForm1({engine.settings, engine.log, engine.searchResults, engine.saver, engine.search,
                         engine.maintenance, engine.timer, engine.session, engine.logger, engine.program,
                         engine.station, engine.band, engine.linkStatus, engine.link, engine.linkCommands, engine.debug,
                         engine.dialogs, engine.opener, engine.clock, engine.backups, engine.superCheck,
                         engine.callIndex});
    // The main window is in the list too, so window() can find it; the destructor has to leave it
    // out of its loop for that reason.
    m_windows.push_back(m_main);
    // Registers a window for window() and for the destructor. One created without a parent and not
    // passed through here would be neither found by name nor deleted.
    auto add = [this](QWidget *w) {
        m_windows.push_back(w);
        return w;
    };
    m_stats = new TFormLogStats({engine.settings, engine.log, engine.secondLog, engine.dialogs, engine.debug,
                                 engine.clock, engine.countries, engine.entityIndex});
    add(m_stats);
    m_settings = new TFormSettings({engine.settings, engine.log, engine.link, engine.linkSender, engine.band,
                                    engine.program, engine.falseCalls, engine.session, engine.sounds, engine.dialogs,
                                    engine.opener});
    QWidget *settings = add(m_settings);
    add(new TFormRenameQSL({engine.settings, engine.dialogs}));
    auto *band = new TFormUDP(bandWindowDeps(engine));
    add(band);
    auto *sound = new TFormSound(engine.sounds);
    add(sound);
    // boxItems gives a callable, not a list. The submode and filter windows receive the callable
    // itself; the data elements window further down is given the list that one call returns at
    // construction.
    const auto modeItems = MaintenanceMenus::boxItems(m_main->searchPanel()->modeBox());
    auto *submode = new TFormsubmode({engine.log, engine.maintenance, engine.settings}, modeItems);
    add(submode);
    const auto bandItems = MaintenanceMenus::boxItems(m_main->searchPanel()->bandBox());
    auto *filter = new TFormFilter({engine.maintenance}, {bandItems, modeItems});
    add(filter);
    auto *cabrillo = new TFormCabrillo({engine.settings, engine.dialogs, engine.log, engine.saver});
    add(cabrillo);
    m_secondLog = new TFormsecondlog({engine.secondLog, engine.settings, engine.dialogs, engine.opener, engine.log});
    QWidget *secondLog = add(m_secondLog);
    auto *debug = new TFormDebug({engine.debug, engine.settings, engine.dialogs, engine.clock, engine.link});
    add(debug);
    auto *combined =
        new TFormcombinedparametersearch({engine.log, engine.maintenance, engine.settings, engine.dialogs});
    combined->setAnchor(m_main);
    add(combined);
    m_indexCards = new TFormIndexCArds({engine.indexCards, engine.settings, engine.dialogs, engine.opener});
    add(m_indexCards);
    m_qslCards = new TFormqslCArds({engine.cardLibrary, engine.settings, engine.dialogs, engine.opener, engine.timer});
    add(m_qslCards);
    m_email = new TFormEmail({engine.opener, engine.dialogs});
    add(m_email);
    // Given the main window as parent, like the confirm dialog, the about box and the welcome
    // dialog, so Qt deletes it together with the main window.
    m_userDialog = new TFormUserdialog(m_main);
    add(m_userDialog);
    m_confirm = new TFormconfirm(m_main);
    add(m_confirm);
    m_dataElements = new TFormdataelements({engine.settings, engine.dialogs, engine.log}, bandItems());
    add(m_dataElements);
    m_chart = new TFormchart({engine.settings, engine.dialogs, engine.debug, engine.clock});
    add(m_chart);
    m_qsl = new TFormqsl({engine.qslCreator, engine.settings, engine.dialogs});
    add(m_qsl);
    m_about = new TAboutBox(engine.countries.description(), m_main);
    add(m_about);
    auto *map = new TFormMap({engine.settings, engine.dialogs, engine.log, engine.band, engine.timer});
    add(map);
    // Connected here because the map is kept in a local variable and has no wire function of its
    // own.
    connect(&engine, &Engine::beforeSettingsSaved, map, &TFormMap::rememberState);
    m_was = new TFormWAS({engine.wasAward, engine.settings, engine.dialogs, engine.opener, engine.log});
    add(m_was);
    m_twoLogs = new TForm2logs({engine.twoLogs, engine.settings, engine.opener});
    add(m_twoLogs);
    m_help = new HelpWindow({engine.settings, engine.dialogs, engine.opener});
    add(m_help);
    m_welcome = new WelcomeDialog({engine.settings, engine.program, engine.log, engine.dialogs, engine.listener}, m_main);
    add(m_welcome);

    // The dialogs object is optional. It is attached only now because it needs both dialog windows
    // and the main window to exist.
    if (m_dialogs)
        m_dialogs->attach(m_userDialog, m_confirm, m_main);
    // The last entry is a question, not a value: whether the second log's changes may be dropped
    // is decided each time the main window calls it.
    m_main->setCompanions({settings, secondLog, m_about, [this] { return m_engine.secondLog.mayDropChanges(); }});
    // The menus know other windows by object name only. The lookup runs at the moment of use and
    // gives null for a name that no window bears.
    m_main->maintenanceMenus()->setWindowLookup([this](const QString &name) { return window(name); });
    // Calls and grids clicked in the band activity window are searched in the log.
    connect(band, &TFormUDP::callSearchRequested, m_main, &TForm1::searchCallInLog);
    connect(band, &TFormUDP::gridSearchRequested, m_main, &TForm1::searchGridInLog);
    // The debug window is looked up when the seam is called, so it does not matter that its own
    // wiring comes later.
    band->seams.showTestPanel = [this] { bringUp(window(QStringLiteral("FormDebug"))); };
    band->seams.OpenSettingsPanel = [this](int page) { m_settings->OpenSettingsPanel(page); };
    // Backups › "Set which files" opens the page of the copy mode.
    connect(m_main->backupMenus(), &BackupMenus::settingsPageRequested, m_settings, &TFormSettings::OpenSettingsPanel);
    // From here on every window exists. Windows that are not members, such as the band activity
    // and debug windows, are passed as arguments to the functions that need them.
    wireSearchMenus(band);
    wireSecondLog();
    wireStatistics();
    wireWas(band);
    wireIndexCards(band);
    wireQslCreator();
    wireQslCards(debug);
    wireTwoLogs();
    wireDataElements();
    hookSupportWindows(engine.sounds, engine.band, m_main, sound, debug, nullptr, band);
    wireSettingsWindow(band, debug);
    wireHelp(submode, filter, combined);
    // The exit sequence is the engine's; the windows keep their layout first.
    connect(m_main, &TForm1::shutdownRequested, &engine, &Engine::shutdown);
    connect(&engine, &Engine::beforeSettingsSaved, m_main, &TForm1::rememberColumnWidths);
    connect(&engine, &Engine::beforeSettingsSaved, m_main, &TForm1::rememberWindowLayout);
    connect(&engine, &Engine::beforeSettingsSaved, band, &TFormUDP::rememberState);
    // Lists typed into while the window is open are kept at exit as on closing it.
    connect(&engine, &Engine::beforeSettingsSaved, band, [band] {
        // With the window hidden nothing is kept here. "Save" in the settings window emits the
        // same signal, so an open window's lists are also kept then, while the program runs on.
        if (band->isVisible())
            band->keepLists();
    });
}

// The main window goes last, because its children are still in the list and parent() may only be
// asked while they live. For example, the about box has the main window as parent and is skipped,
// to be deleted with it, while the map was given no parent and is deleted in the loop. Deleting
// the main window first would leave dangling pointers in the list.
AppWindows::~AppWindows()
{
    // Children of the main window go with it; the rest are top-level windows.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (*it != m_main && (*it)->parent() == nullptr)
            delete *it;
    delete m_main;
}

// The values are matched to the fields of TFormUDP::Deps by position, so a field added or moved
// there needs the same change here.
TFormUDP::Deps AppWindows::bandWindowDeps(Engine &engine)
{
    return {engine.band,       engine.station,      engine.settings, engine.log,     engine.search, engine.timer,
            engine.autoLogger, engine.linkCommands, engine.debug,    engine.dialogs, engine.opener, engine.clock,
            engine.talkBack,   engine.highlighter};
}

// Connects the ways into the settings window and hands it callbacks for what other objects own,
// then spreads its changes to the windows that show them.
void AppWindows::wireSettingsWindow(TFormUDP *band, TFormDebug *debug)
{
    TFormSettings *settings = m_settings;
    connect(m_main->maintenanceMenus(), &MaintenanceMenus::settingsRequested, settings,
            &TFormSettings::OpenSettingsPanel);
    // The debug window's request names no page, so the first argument is fixed at page 0.
    connect(debug, &TFormDebug::settingsRequested, settings, [settings] { settings->OpenSettingsPanel(0); });
    // Loading goes through the main window, so the settings window needs no knowledge of what has
    // to follow a reload.
    settings->setLoadSettings([this] { m_main->Loadsetings1(); });
    // The contest backup file is the backups' own; the window edits it there.
    settings->setContestBackupLog([this] { return m_engine.backups.contestBackupFile; },
                                  [this](const QString &path) { m_engine.backups.contestBackupFile = path; });
    connect(&m_engine, &Engine::beforeSettingsSaved, settings, &TFormSettings::rememberGeometry);
    // "Save" writes what every window keeps at exit too.
    settings->setSaveSettings([this] {
        // The signal must come before the write. Its slots run directly, within the emit, so what
        // the windows store in the settings is there when savesettings() writes them; in the other
        // order the file would hold the previous layout. The result of the write goes back to the
        // settings window.
        emit m_engine.beforeSettingsSaved();
        return m_engine.settings.savesettings();
    });
    // Colours and fonts take effect at once in the windows that show them.
    connect(&m_engine.settings, &Settings::changed, m_main, &TForm1::followSetting);
    // Only settings that alter the look cause a redraw. Any key of "Colours" or "Call delay"
    // counts, but in "Activity" just the keys containing "font" in upper or lower case: "Font
    // size" would pass, "Width" would not.
    connect(&m_engine.settings, &Settings::changed, band, [band](const QString &section, const QString &key) {
        if (section == u"Colours" || section == u"Call delay"
            || (section == u"Activity" && key.contains(u"font", Qt::CaseInsensitive)))
            band->syncLook();
    });
    // The font is handed to the window it was chosen for; a target other than these two is left
    // alone here.
    connect(settings, &TFormSettings::fontChosen, this, [band, debug](TFormSettings::FontTarget target, const QFont &font) {
        if (target == TFormSettings::FontTarget::BandActivity)
            band->setActivityFont(font);
        else if (target == TFormSettings::FontTarget::TestAndDebug)
            debug->setMemoFont(font);
    });
}

// The three windows passed in are not members. The others are reached through their member
// pointers or, for the rename and Cabrillo windows, by object name.
void AppWindows::wireHelp(TFormsubmode *submode, TFormFilter *filter, TFormcombinedparametersearch *combined)
{
    // Every window's help goes to the one help window.
    connect(m_main, &TForm1::helpRequested, m_help, &HelpWindow::openHelp);
    connect(submode, &TFormsubmode::helpRequested, m_help, &HelpWindow::openHelp);
    connect(filter, &TFormFilter::helpRequested, m_help, &HelpWindow::openHelp);
    connect(combined, &TFormcombinedparametersearch::helpRequested, m_help, &HelpWindow::openHelp);
    connect(m_chart, &TFormchart::helpRequested, m_help, &HelpWindow::openHelp);
    // The name must equal the object name the window carries, since window() compares the whole
    // text. The cast is needed because the lookup returns a plain QWidget, which lacks the signal.
    connect(qobject_cast<TFormRenameQSL *>(window(QStringLiteral("FormRenameQSL"))), &TFormRenameQSL::helpRequested,
            m_help, &HelpWindow::openHelp);
    if (auto *cabrillo = qobject_cast<TFormCabrillo *>(window(QStringLiteral("FormCabrillo"))))
        connect(cabrillo, &TFormCabrillo::helpRequested, m_help, &HelpWindow::openHelp);
    // A first start asks for the station beside the getting-started help.
    connect(m_main, &TForm1::welcomeRequested, m_welcome, &WelcomeDialog::start);
    // The welcome dialog loads the log without the main window taking part, so the main window's
    // counters, log label and page have to be brought up to date here.
    connect(m_welcome, &WelcomeDialog::logLoaded, m_main, [this] {
        m_main->refreshCounters();
        m_main->Synclablelog();
        m_main->showLastPage();
    });
}

// Two kinds of look-up reach the second log: requested ones, which bring its window to the front,
// and the automatic one that follows a call search in the main log.
void AppWindows::wireSecondLog()
{
    TFormsecondlog *second = m_secondLog;
    // The main window's and a sibling's look-ups show the window first; the
    // auto search only looks once it has been opened.
    const auto showAndSearch = [second](const QString &call, bool prefix) {
        bringUp(second);
        second->searchforcall(call, prefix);
    };
    // The menu and the link processor share one handler, so both signals have to carry the call
    // and the prefix flag in that order.
    connect(m_main->searchMenus(), &SearchMenus::secondLogSearchRequested, second, showAndSearch);
    connect(&m_engine.link, &LinkProcessor::secondLogSearchRequested, second, showAndSearch);
    // Runs after each search of the panel, but goes on only for a call search and only while the
    // setting is on; the flag is read every time, so a change takes effect with the next search.
    // The call is taken from the panel's box, not from the report. The window is not raised, so
    // the operator stays in the main log.
    connect(m_main->searchPanel(), &LogSearchPanel::searched, second, [this, second](const SearchReport &report) {
        if (report.kind == Tsearchrequest::searchforcall && m_engine.settings.flag(keys::secondLogAutoSearch))
            second->searchforcall(m_main->searchPanel()->callText(), false);
    });
    connect(m_main->searchMenus(), &SearchMenus::secondLogListsClearRequested, second, &TFormsecondlog::clearLists);
    connect(second, &TFormsecondlog::settingsRequested, m_settings, &TFormSettings::OpenSettingsPanel);
    connect(&m_engine, &Engine::beforeSettingsSaved, second, &TFormsecondlog::rememberGeometry);
}

// One statistics window and one chart window serve both logs, so each request has to say which log
// it means, by number for the statistics and by table for the chart.
void AppWindows::wireStatistics()
{
    TFormLogStats *stats = m_stats;
    TFormchart *chart = m_chart;
    TFormsecondlog *second = m_secondLog;
    LogSearchPanel *panel = m_main->searchPanel();
    // Both logs are counted and charted here; the windows are shown first.
    const auto count = [stats](int whichone) {
        bringUp(stats);
        stats->countLog(whichone);
    };
    connect(m_main->maintenanceMenus(), &MaintenanceMenus::statisticsRequested, stats, [count] { count(1); });
    connect(second, &TFormsecondlog::statisticsRequested, stats, [count] { count(2); });
    connect(m_main->searchMenus(), &SearchMenus::statsGridRequested, stats, [stats](const QString &grid) {
        bringUp(stats);
        stats->pointtogrid(grid);
    });
    // Table, count, file name, box texts and flags are all read when the chart is requested, so it
    // follows the log and the boxes as they are then. The chart window is not shown by this
    // handler; chartShowRequested does that.
    connect(m_main->maintenanceMenus(), &MaintenanceMenus::chartRequested, chart, [this, chart, panel] {
        const Settings &s = m_engine.settings;
        chart->Plotchart(m_engine.log.table(), m_engine.log.logcount(), m_engine.log.currentlogfile(),
                         panel->bandBox()->currentText(), s.flag(keys::searchByBand), panel->modeBox()->currentText(),
                         s.flag(keys::searchByMode));
    });
    connect(m_main->maintenanceMenus(), &MaintenanceMenus::chartShowRequested, chart, [chart] { bringUp(chart); });
    // The band and mode texts come from the second log's own boxes, but the two search-by flags
    // are the same settings the main log uses. Switching one changes the charts of both logs.
    connect(second, &TFormsecondlog::chartRequested, chart, [this, chart, second] {
        const Settings &s = m_engine.settings;
        SecondLog &log = m_engine.secondLog;
        chart->Plotchart(log.table(), log.logcount(), log.fileName(), second->bandBox()->currentText(),
                         s.flag(keys::searchByBand), second->modeBox()->currentText(), s.flag(keys::searchByMode));
    });
    // A value clicked in the statistics is looked up in the main log, then in the second log.
    connect(stats, &TFormLogStats::searchRequested, this, [this, panel, second](StatsSearch kind, const QString &value) {
        LogSearch &search = m_engine.search;
        switch (kind) {
        case StatsSearch::Band:
            // runBandSearch() takes no value, so the box has to hold the clicked band before it is
            // called. The mode case works the same way.
            panel->bandBox()->setEditText(value);
            panel->runBandSearch();
            second->searchFromStats(Tsearchrequest::Searchforband, value);
            break;
        case StatsSearch::Mode:
            panel->modeBox()->setEditText(value);
            panel->runModeSearch();
            second->searchFromStats(Tsearchrequest::searchformode, value);
            break;
        case StatsSearch::Grid:
            m_main->searchGridInLog(value);
            second->searchFromStats(Tsearchrequest::searchforgrid, value);
            break;
        case StatsSearch::Submode:
            m_main->findshowsubmode(value);
            second->findshowsubmode(value);
            break;
        case StatsSearch::Satellite:
            // The panel has no search of its own for this column, so the engine searches directly.
            // Searchlog comes first, as reportsearchresult is given only the kind of search and
            // reports on the one just made; the panel then shows that report.
            search.Searchlog(value, logcols::colsatname);
            panel->showReport(search.reportsearchresult(Tsearchrequest::searchforsats));
            break;
        case StatsSearch::QslSent:
            search.Searchlog(value, logcols::colqsltx);
            panel->showReport(search.reportsearchresult(Tsearchrequest::searchforqsltx));
            break;
        case StatsSearch::QslReceived:
            search.Searchlog(value, logcols::colqslrx);
            panel->showReport(search.reportsearchresult(Tsearchrequest::searchforqslrx));
            break;
        case StatsSearch::Call:
            m_main->searchCallInLog(value);
            second->searchforcall(value, false);
            break;
        }
    });
    connect(&m_engine, &Engine::beforeSettingsSaved, stats, &TFormLogStats::rememberGeometry);
}

// Joins the award window to the sources that change or follow it: the band activity window, the
// station's status, the card library and the backups.
void AppWindows::wireWas(TFormUDP *band)
{
    TFormWAS *was = m_was;
    // The band activity window offers a text whose first two letters should be a state. "MD 20"
    // gives "MD", which has a state number, and goes on to the award; "20 MD" gives "20", which
    // has number 0, so the seam answers false and the award is not called. False also comes back
    // when the band shown has no column.
    band->seams.UpdateWAS = [this](const QString &state, int hwq, bool overrideit) {
        return was::stateNumber(state.left(2)) > 0 && m_engine.wasAward.UpdateWAS(state, hwq, overrideit);
    };
    // Here `band` is the band text from the signal, not the window of the same name outside the
    // lambda. The status message itself is not used.
    connect(&m_engine.station, &StationInterface::statusReceived, was,
            [was](const StatusMessage &, const QString &band) { was->followStationBand(band); });
    // The main window is brought up before the jump, so the row is visible even when another
    // window covered the log.
    connect(was, &TFormWAS::showLogRowRequested, m_main, [this](int row) {
        bringUp(m_main);
        m_main->logPage()->page().goToRow(row);
    });
    connect(was, &TFormWAS::closedWithFiles, &m_engine.backups, &Backups::onWasWindowClosed);
    connect(was, &TFormWAS::showCardRequested, m_qslCards, &TFormqslCArds::showcard);
    connect(&m_engine.cardLibrary, &CardLibrary::myQslCallChanged, was, &TFormWAS::setMyQslCall);
}

// The band activity window reaches the index cards through two seams, one that opens a call's card
// and one that adds a heard call with its band to it.
void AppWindows::wireIndexCards(TFormUDP *band)
{
    TFormIndexCArds *cards = m_indexCards;
    band->seams.openindexcard = [cards](const QString &call) { cards->opencard(call); };
    band->seams.addheardtoindexcard = [cards](const QString &call, const QString &onband) {
        cards->addheardtoindexcard(call, onband);
    };
    connect(cards, &TFormIndexCArds::findInLogRequested, m_main, [this](const QString &call) {
        bringUp(m_main);
        m_main->searchCallInLog(call);
    });
    // The card being written and the list are not lost when the program ends.
    connect(&m_engine, &Engine::beforeSettingsSaved, &m_engine.indexCards, &IndexCards::programEnding);
}

// The creator asks for the log's selected row through a function, so it gets the row selected when
// it asks and not the one at start-up.
void AppWindows::wireQslCreator()
{
    TFormqsl *qsl = m_qsl;
    qsl->seams.selectedRow = [this] { return m_main->logPage()->page().selectedrow(); };
    connect(qsl, &TFormqsl::settingsPageRequested, m_settings, &TFormSettings::OpenSettingsPanel);
    connect(qsl, &TFormqsl::emailRequested, m_email, &TFormEmail::showForCard);
    connect(qsl, &TFormqsl::helpRequested, m_help, &HelpWindow::openHelp);
    connect(&m_engine, &Engine::beforeSettingsSaved, qsl, &TFormqsl::rememberGeometry);
    // The settings window's comments and notice are the card's.
    m_settings->setCardCreator(&m_engine.qslCreator);
}

// The card library works with the rename dialog, the card creator, the award window and the log's
// QSL menu; the debug window is passed in because it is no member.
void AppWindows::wireQslCards(TFormDebug *debug)
{
    TFormqslCArds *cards = m_qslCards;
    connect(cards, &TFormqslCArds::findCallRequested, m_main, [this](const QString &call) {
        bringUp(m_main);
        m_main->searchCallInLog(call);
    });
    connect(cards, &TFormqslCArds::helpRequested, m_help, &HelpWindow::openHelp);
    connect(cards, &TFormqslCArds::closed, &m_engine.backups, &Backups::onQslLibraryClosed);
    cards->showWasWindow = [this] {
        // Qt sets this attribute once a widget has been shown or hidden explicitly, and it stays
        // set. The library therefore opens the award window only if that has not happened yet: a
        // window the operator has closed again is not forced back.
        if (!m_was->testAttribute(Qt::WA_WState_ExplicitShowHide))
            bringUp(m_was);
    };
    // The check report goes to the test window whatever its filters and
    // debug switch say.
    cards->showReport = [this, debug](const QStringList &lines) {
        // The lines are written straight into the memo, past the debug sink. The time is taken
        // once before the loop, so all lines of a report bear the same time.
        bringUp(debug);
        const QString time = m_engine.clock.nowUtc().toString(QStringLiteral("HH:mm:ss"));
        for (const QString &line : lines)
            debug->Addtomemo(DebugConsole::formatLine(QStringLiteral("16 QSLcards"), time, line));
    };
    connect(m_main->maintenanceMenus(), &MaintenanceMenus::certificatesRequested, cards, &TFormqslCArds::selectawards);
    // The card creator and the library open each other.
    connect(m_qsl, &TFormqsl::cardFolderRequested, cards, &TFormqslCArds::OpenQSLcarddirectory);
    connect(cards, &TFormqslCArds::newCardRequested, this, [this] { bringUp(m_qsl); });
    // The log's QSL items and the rename dialog.
    QslMenus *menus = m_main->qslMenus();
    connect(menus, &QslMenus::createQslRequested, m_qsl, &TFormqsl::CreateQSLcard);
    connect(menus, &QslMenus::incomingCardRequested, cards, &TFormqslCArds::OpenQSLcardinlog);
    connect(menus, &QslMenus::outgoingCardRequested, cards, &TFormqslCArds::openSentCard);
    // The two depend on each other: the dialog asks the library for the suffix option, and the
    // library runs the dialog and gets its answer back. Plain function members serve here because
    // both directions need a return value, which a signal does not conveniently give.
    auto *rename = qobject_cast<TFormRenameQSL *>(window(QStringLiteral("FormRenameQSL")));
    rename->hsSuffixStrip = [cards] { return cards->hsSuffixStrip(); };
    cards->renameDialog = [rename](const QString &cardName, const QString &myQslCall) {
        return rename->showrenamedialog(cardName, myQslCall);
    };
}

// Connects the two-log window's requests and the events of the engine's TwoLogs object, which has
// no access to the windows and can only signal what it wants shown.
void AppWindows::wireTwoLogs()
{
    new TwoLogImportMenus({m_twoLogs, m_engine.twoLogs, m_engine.allTxt, m_engine.settings, m_engine.dialogs});
    connect(m_twoLogs, &TForm2logs::helpRequested, m_help, &HelpWindow::openHelp);
    connect(&m_engine.twoLogs, &TwoLogs::debugWindowWanted, this,
            [this] { bringUp(window(QStringLiteral("FormDebug"))); });
    // The current log taken over as the First log leaves the main window empty.
    connect(&m_engine.twoLogs, &TwoLogs::mainLogTaken, m_main, [this] {
        m_main->refreshCounters();
        m_main->Synclablelog();
        m_main->showLastPage();
    });
}

// One editing window serves the main log and both two-log tables. A fresh AdjustTarget is built
// for each request and tells it which table to work on.
void AppWindows::wireDataElements()
{
    TFormdataelements *w = m_dataElements;
    // The main log is handed over once "Adjust data elements" turned edit mode on.
    connect(&m_engine.maintenance, &LogMaintenance::dataElementsRequested, w,
            [this, w] { w->Adjustrecords(AdjustTarget::mainLog(m_engine.log, m_engine.maintenance.context)); });
    // The side is passed through, so the same handler serves the First and the Second log.
    connect(m_twoLogs, &TForm2logs::dataElementsRequested, w,
            [this, w](LogSide side) { w->Adjustrecords(AdjustTarget::twoLogTable(m_engine.twoLogs, side)); });
    connect(w, &TFormdataelements::helpRequested, m_help, &HelpWindow::openHelp);
    connect(&m_engine, &Engine::beforeSettingsSaved, w, &TFormdataelements::rememberGeometry);
}

// The search menus of the main window act on other windows and on the engine only through these
// connections.
void AppWindows::wireSearchMenus(TFormUDP *band)
{
    SearchMenus *menus = m_main->searchMenus();
    connect(menus, &SearchMenus::alertCallCopied, band->alerts(), &AlertPanel::setAlertCall);
    connect(menus, &SearchMenus::bandActivityClearRequested, &m_engine.band, &BandActivity::clearAll);
    connect(menus, &SearchMenus::indexCardRequested, m_indexCards, &TFormIndexCArds::opencard);
    // The "R" cell: the received card of that QSO.
    connect(menus, &SearchMenus::qslCardRequested, m_qslCards, [this](int row) {
        // The menu sends only a row number. The QSO's date, time and call are read from the log at
        // that moment and, with the own call from the settings, make up the name the card is
        // looked for under.
        const LogTable &table = m_engine.log.table();
        m_qslCards->OpenQSLcardinlog(qslnames::receivedCardBase(table.cell(row, logcols::coldate),
                                                                table.cell(row, logcols::coltime),
                                                                table.cell(row, logcols::colcall),
                                                                m_engine.settings.text(keys::stationMycall)));
    });
}

// Compares the whole object name, case included, and returns the first match in order of creation,
// so object names must be unique among the registered windows. Null means no such window; callers
// that need the real type cast the result.
QWidget *AppWindows::window(const QString &objectName) const
{
    for (QWidget *w : m_windows)
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

// Port 0 means that no listener is started. The other windows are not shown here; they come up
// when a menu or a signal asks for them.
void AppWindows::show()
{
    // The band activity window owns the listener; it listens from the start.
    if (m_udpPort != 0)
        m_engine.startListening(m_udpPort, m_multicastGroup);
    m_main->show();
}

// The dialogs are told first, so that they are already in their shutting-down state when the main
// window's exit steps reach them. As in the constructor, the dialogs object may be absent.
void AppWindows::shutdownWithoutQuestions()
{
    if (m_dialogs)
        m_dialogs->setShuttingDown();
    m_main->shutdownWithoutQuestions();
}
