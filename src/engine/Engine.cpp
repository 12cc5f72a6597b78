/*
 * Builds the object that holds the logbook's parts and ties them together with signal connections,
 * so that the parts rarely need to know of each other. A station datagram goes from the listener
 * to the station interface, whose signals then drive the band tables, the automatic logging, the
 * link processor and the session count. The constructor sets the program folder first, because the
 * country list, the backup file and the call list are all found through it. Listening starts
 * separately through startListening, and shutdown runs the closing steps in a fixed order. The
 * settings, the log and the debug sink are shared by reference among nearly all parts.
 */
#include "Engine.h"
#include "bandactivity/BandRules.h"
#include "mainwindow/SessionStats.h"
#include "support/Clock.h"
#include "support/Dialogs.h"

#include <QDir>

// Most members keep references to others, and C++ initialises members in the order the class
// declares them, not the order of this list, so moving a declaration can hand out a part that is
// not built yet. The card creator's lambda reaches maintenance only when it is called, so it may
// be made before maintenance exists.
Engine::Engine(const QString &programDirectory, Clock &clockRef, Dialogs &dialogsRef, PlatformOpener &openerRef,
               QObject *parent)
    : QObject(parent),
      clock(clockRef),
      dialogs(dialogsRef),
      opener(openerRef),
      debug(clockRef),
      settings(dialogsRef),
      log(settings, dialogsRef, debug),
      saver(log, settings, dialogsRef, debug),
      search(log, searchResults, settings, debug),
      secondLog(settings, dialogsRef, debug),
      wasAward(settings, dialogsRef, debug, clockRef),
      indexCards(settings, dialogsRef, debug, clockRef),
      qslCreator({settings, log, dialogsRef, debug, [this] { maintenance.context.editModeOn(); }}),
      twoLogs({settings, dialogsRef, debug, log, saver}),
      allTxt(settings, dialogsRef, debug, clockRef),
      maintenance(log, saver, search, settings, dialogsRef, debug, clockRef),
      cardLibrary({settings, dialogsRef, debug, clockRef, log, maintenance.qsl, wasAward}),
      timer(clockRef, settings, log),
      session(settings, log, dialogsRef, clockRef),
      logger(log, settings, session, dialogsRef, debug),
      program(settings),
      station(settings, debug, program, dialogsRef),
      listener(station, debug),
      talkBack(station, debug),
      linkSender(settings, debug, dialogsRef),
      link({settings, log, searchResults, logger, debug, dialogsRef, linkSender, linkStatus, clockRef}),
      linkCommands({settings, log, dialogsRef, openerRef, linkSender, link}),
      callIndex(log.table()),
      entityIndex(log.table(), countries),
      sounds(settings, dialogsRef),
      band({settings, log, callIndex, countries, entityIndex, station, debug, dialogsRef, noSounds}),
      highlighter(band, talkBack, settings),
      autoLogger({settings, log, logger, callIndex, band, station, debug, dialogsRef, program}),
      backups({settings, log, timer, dialogsRef, debug})
{
    // Has to come before loadCountries, the backup path and the call list below, which all ask the
    // settings for this folder.
    settings.setProgramDirectory(programDirectory);
    settings.setdefaults();
    // Answers leave from the station port, where the station programs send.
    talkBack.setSend([this](const QByteArray &datagram, const QHostAddress &to, quint16 port) {
        // The listener's result goes back to the talk-back as the outcome of its send.
        return listener.send(datagram, to, port);
    });
    loadCountries();
    backups.contestBackupFile = settings.programdirectory() + QStringLiteral("contestbackup.adi");
    // Handed over by pointer after construction, since the session is set up in the list above
    // before the backups.
    session.setBackups(&backups);
    sounds.loadtable();
    // The ALL.txt utilities fill and mark the two-log window's logs.
    connect(&allTxt, &AllTxtCommands::secondLogImported, &twoLogs,
            [this](const QString &path, int) { twoLogs.adoptImported(LogSide::Second, path); });
    // The card list outlives the run in its folder's list file.
    connect(this, &Engine::beforeSettingsSaved, &cardLibrary, &CardLibrary::programEnding);
    connect(&allTxt, &AllTxtCommands::logsMatched, &twoLogs, &TwoLogs::refresh);
    connect(&allTxt, &AllTxtCommands::openSecondLogRequested, &twoLogs, &TwoLogs::opensecondlog);
    // A SIG reference not yet in the log is a new one.
    connect(&link, &LinkProcessor::soundRequested, &sounds, qOverload<SoundCue>(&SoundModule::Playsound));
    connect(&search, &LogSearch::parkNotFound, &sounds, [this] { sounds.Playsound(SoundCue::CommentNotFound); });
    // A new band starts a new session when the operator lets it.
    connect(&station, &StationInterface::bandChanged, this,
            [this](const QString &) { session.Resetsessioncount(false, session.autoclearSession); });
    // Station messages wait while the log's index is built rather than force
    // the rest of the build through in one go.
    const auto holdWhileBuilding = [this] { station.setHeld(callIndex.building() || entityIndex.building()); };
    // Either index changing state asks about both. If the call index finishes while the entity
    // index is still building, the station stays held until the second one is done too.
    connect(&callIndex, &CallIndex::buildingChanged, &station, holdWhileBuilding);
    connect(&entityIndex, &EntityIndex::buildingChanged, &station, holdWhileBuilding);
    // The program choice names the current log; the commands that want it loaded load it.
    connect(&program, &ProgramChoice::programChosen, &log,
            [this](ProgramChoice::Program, const QString &, const QString &logfile) {
                log.setCurrentlogfile(settings.resolvePath(logfile));
            });
    search.setCallIndex(&callIndex);
    search.setEntities(&countries, &entityIndex);
    // Sets the starting state by hand: loadCountries above has already asked for an entity index
    // rebuild, before these connections existed to hear of it.
    holdWhileBuilding();
    // Cluster alerts and log command answers of the automatic logging go out here.
    autoLogger.setOutbox(&linkSender);
    // Qt runs direct connections in the order they were made. Link text therefore reaches the
    // automatic logging, wired in here, before the link processor connected below, and a band
    // change resets the session before the band tables react.
    wireBandActivity();
    // The station program logged a QSO: the count since the last call heard starts again.
    connect(&station, &StationInterface::qsoLoggedReceived, &timer, [this] { timer.restartSinceLastHeard(); });
    connect(&station, &StationInterface::linkTextReceived, &link,
            [this](const QString &text, const QHostAddress &) { link.PRocessmessage(text); });
    connect(this, &Engine::autoBackupRequested, &backups, [this] { backups.backuplog(); });
    connect(&logger, &QsoLogger::backupRequested, &backups, &Backups::afterQsoLogged);
    // The OFF messages must be on their way before the process ends.
    connect(this, &Engine::siblingsGoingOff, &linkCommands, [this] {
        // The flush must follow the messages it pushes out.
        linkCommands.sendOffMessages();
        linkSender.flush();
    });
    superCheck.load(SuperCheckPartial::chooseFile(settings.programdirectory()));
}

void Engine::wireBandActivity()
{
    connect(&station, &StationInterface::decodeReceived, &band, &BandActivity::onDecode);
    connect(&station, &StationInterface::statusGridToCheck, &band, &BandActivity::checkStatusGrid);
    connect(&station, &StationInterface::statusCallToCheck, &band, &BandActivity::checkStatusCall);
    connect(&station, &StationInterface::loggedAdifReceived, &autoLogger,
            [this](const LoggedAdifMessage &m) { autoLogger.logStationQso(m.id, m.adifText); });
    connect(&station, &StationInterface::linkTextReceived, &autoLogger,
            [this](const QString &text, const QHostAddress &) { autoLogger.onLinkText(text); });
    connect(&station, &StationInterface::bandChanged, &band, [this](const QString &newBand) {
        // Alert calls are reloaded on every band change, whether or not the tables are then
        // cleared.
        band.loadalertcalls(true);
        if (bandrules::clearsOnNewBand(settings.flag(keys::activityClearOnNewBand), newBand,
                                       log.currentqso.get(QsoField::band)))
            band.clearAll();
    });
    connect(&timer, &MainTimer::ticked, &band, [this] {
        band.Updatesincetime();
        band.Updatesinceqsotime();
        band.Adjustsincelastheardtime();
    });
    connect(&timer, &MainTimer::clearCallAndGridLists, &band, &BandActivity::clearHeardLists);
    connect(&band.boxes, &ActivityBoxes::bandChanged, &link, &LinkProcessor::followStationBand);
    band.isafalsecall = [this](const QString &call) { return falseCalls.isafalsecall(call); };
}

// Can be run again to replace the list; the result is false when no file was found or it could not
// be loaded.
bool Engine::loadCountries()
{
    const QString path = CountryFile::chooseFile(QDir(settings.programdirectory()).absolutePath());
    QString error;
    // An empty path stops here without trying to load, so the error text stays empty and the
    // message below names the missing file instead.
    const bool ok = !path.isEmpty() && countries.load(path, &error);
    // A failed load leaves an empty list rather than a half-read or earlier one.
    if (!ok)
        countries = CountryFile();
    const QString said = ok ? countries.description()
                            : path.isEmpty() ? QStringLiteral("no country file (cty.dat)") : path + u' ' + error;
    debug.Debugdisplay(DebugKind::Always, QStringLiteral("DXCC"), said);
    debug.setlabelcaption(QStringLiteral("LabelCountryFile"), said);
    // Rebuilt after a failure too, because entities worked out from the former list no longer
    // apply.
    entityIndex.rebuild();
    return ok;
}

QString Engine::resolvePath(const QString &path) const
{
    return settings.resolvePath(path);
}

QColor Engine::errorColour() const
{
    return settings.colour(keys::coloursErrorPrompt);
}

// Returns false after telling the operator why the port could not be had.
bool Engine::startListening(quint16 port, const QString &multicastGroup)
{
    // Only a null group falls back to the setting. An empty but non-null string counts as given
    // and overrides it.
    const QString group = multicastGroup.isNull() ? settings.text(keys::udpMulticastGroup) : multicastGroup;
    const UdpListener::Result result = listener.start(port, group);
    if (!result.ok)
        dialogs.userdialog(QStringLiteral("TAV Log error"), result.message, false, errorColour());
    return result.ok;
}

// Each stage has its own try block, so an exception in one, say while clearing highlights, still
// lets the settings, backup and statistics stages run.
void Engine::shutdown()
{
    // Stopped first, so no tick updates the tables during the steps below.
    timer.stop();
    try {
        emit siblingsGoingOff();
    } catch (...) {
    }
    // The colours this program gave the calls would go stale in the station
    // program once nothing keeps them up to date.
    try {
        highlighter.clearHighlights();
    } catch (...) {
    }
    try {
        // Emitted before the save, so whatever the connected slots change in the settings is
        // written with it.
        emit beforeSettingsSaved();
        settings.savesettings();
    } catch (...) {
    }
    try {
        if (settings.flag(keys::filesAutoBackup))
            emit autoBackupRequested();
    } catch (...) {
    }
    try {
        sessionstats::savesessionstats(clock, settings, log);
    } catch (...) {
    }
}
