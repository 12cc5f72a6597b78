#include "Engine.h"
#include "bandactivity/BandRules.h"
#include "mainwindow/SessionStats.h"
#include "support/Clock.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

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
      maintenance(log, saver, search, settings, dialogsRef, debug, clockRef),
      timer(clockRef, settings, log),
      logger(log, settings),
      program(settings),
      station(settings, debug, program, dialogsRef),
      listener(station, debug),
      linkSender(settings, debug, dialogsRef),
      link({settings, log, searchResults, logger, debug, dialogsRef, linkSender, linkStatus, clockRef}),
      linkCommands({settings, log, dialogsRef, openerRef, linkSender, link}),
      callIndex(log.table()),
      sounds(settings, dialogsRef),
      band({settings, log, callIndex, station, debug, dialogsRef, noSounds}),
      autoLogger({settings, log, logger, callIndex, band, station, debug, dialogsRef})
{
    settings.setProgramDirectory(programDirectory);
    settings.setdefaults();
    sounds.loadtable();
    // A SIG reference not yet in the log is a new one.
    connect(&link, &LinkProcessor::soundRequested, &sounds, qOverload<SoundCue>(&SoundModule::Playsound));
    // A new band starts a new session when the operator lets it.
    connect(&station, &StationInterface::bandChanged, this,
            [this](const QString &) { Resetsessioncount(false, autoclearSession); });
    // Station messages wait while the log's index is built rather than force
    // the rest of the build through in one go.
    connect(&callIndex, &CallIndex::buildingChanged, &station, &StationInterface::setHeld);
    search.setCallIndex(&callIndex);
    station.setHeld(callIndex.building());
    // Cluster alerts and log command answers of the automatic logging go out here.
    autoLogger.setOutbox(&linkSender);
    wireBandActivity();
    connect(&station, &StationInterface::linkTextReceived, &link,
            [this](const QString &text, const QHostAddress &) { link.PRocessmessage(text); });
    // The OFF messages must be on their way before the process ends.
    connect(this, &Engine::siblingsGoingOff, &linkCommands, [this] {
        linkCommands.sendOffMessages();
        linkSender.flush();
    });
}

void Engine::wireBandActivity()
{
    connect(&station, &StationInterface::decodeReceived, &band, &BandActivity::onDecode);
    connect(&station, &StationInterface::statusGridToCheck, &band, &BandActivity::checkStatusGrid);
    connect(&station, &StationInterface::statusCallToCheck, &band, &BandActivity::checkStatusCall);
    connect(&station, &StationInterface::loggedAdifReceived, &autoLogger,
            [this](const LoggedAdifMessage &m) { autoLogger.logadifinput(m.adifText, false); });
    connect(&station, &StationInterface::linkTextReceived, &autoLogger,
            [this](const QString &text, const QHostAddress &) { autoLogger.onLinkText(text); });
    connect(&station, &StationInterface::bandChanged, &band, [this](const QString &newBand) {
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
}

QString Engine::resolvePath(const QString &path) const
{
    return resolveProgramPath(programdirectory(), path);
}

QColor Engine::errorColour() const
{
    return colours::toQColor(settings.integer(keys::coloursErrorPrompt));
}

void Engine::Loadsetings1()
{
    settings.loadsettings();
    if (settings.text(keys::filesCurrentLogfile).isEmpty()) {
        const bool jtdx = settings.integer(keys::filesLogfile) == 1;
        settings.setText(keys::filesCurrentLogfile,
                         settings.text(jtdx ? keys::filesJTDXLogfile : keys::filesWSJTLogfile));
    }
    log.setCurrentlogfile(resolvePath(settings.text(keys::filesCurrentLogfile)));
}

bool Engine::isFirstStart() const
{
    return settings.text(keys::stationMycall) == u"CALLSIGN";
}

Engine::StartupLoad Engine::chooseStartupLoad() const
{
    if (settings.flag(keys::filesAutoRestoreFromBackup))
        return StartupLoad::RestoreBackup;
    if (isFirstStart())
        return StartupLoad::FirstStart;
    if (QFileInfo::exists(log.currentlogfile()))
        return StartupLoad::LoadCurrent;
    return StartupLoad::AskForLog;
}

bool Engine::createMissingFolders(QString *failed)
{
    const QStringList folders = {
        resolvePath(settings.text(keys::directoryQSLRX)),
        resolvePath(settings.text(keys::directoryQSLTX)),
        QDir(programdirectory()).filePath(QStringLiteral("Logs")),
        resolvePath(settings.text(keys::directoryFT8Awards)),
        QDir(programdirectory()).filePath(QStringLiteral("Maps")),
        QDir(programdirectory()).filePath(QStringLiteral("Files")),
    };
    bool ok = true;
    for (const QString &folder : folders) {
        if (folder.isEmpty() || QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkpath(folder)) {
            ok = false;
            if (failed)
                *failed = folder;
        }
    }
    return ok;
}

bool Engine::askStationText(const QString &caption, QStringView key, int width, const QColor &colour)
{
    if (!dialogs.userprompt(caption, settings.text(u"Station", key), QString(), colour, true))
        return false;
    settings.setText(u"Station", key, dialogs.userresponse().toUpper().left(width));
    return true;
}

bool Engine::startListening(quint16 port)
{
    const UdpListener::Result result = listener.start(port);
    if (!result.ok)
        dialogs.userdialog(QStringLiteral("TAV Log error"), result.message, false, errorColour());
    return result.ok;
}

void Engine::Resetsessioncount(bool override, bool autoclearChecked)
{
    if (!override && !autoclearChecked)
        return;
    sessionstats::savesessionstats(clock, settings, log);
    log.setSessioncount(0);
}

void Engine::shutdown()
{
    timer.stop();
    try {
        emit siblingsGoingOff();
    } catch (...) {
    }
    try {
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
