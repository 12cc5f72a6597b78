#pragma once
#include "backup/Backups.h"
#include "cards/CardLibrary.h"
#include "cards/IndexCards.h"
#include "cards/QslCardCreator.h"
#include "core/CallIndex.h"
#include "dxcc/CountryFile.h"
#include "dxcc/EntityIndex.h"
#include "dxcc/SuperCheckPartial.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "link/LinkCommands.h"
#include "link/LinkProcessor.h"
#include "link/LinkSender.h"
#include "link/LinkStatus.h"
#include "search/LogSearch.h"
#include "secondlog/SecondLog.h"
#include "was/WasAward.h"
#include "twologs/AllTxtCommands.h"
#include "twologs/TwoLogs.h"
#include "maintenance/LogMaintenance.h"
#include "mainwindow/MainTimer.h"
#include "mainwindow/ProgramSession.h"
#include "logging/QsoLogger.h"
#include "settings/FalseCalls.h"
#include "settings/Settings.h"
#include "sounds/SoundModule.h"
#include "logging/AutoLogger.h"
#include "bandactivity/BandActivity.h"
#include "bandactivity/CallHighlighter.h"
#include "station/ProgramChoice.h"
#include "station/StationInterface.h"
#include "station/StationTalkBack.h"
#include "station/UdpListener.h"
#include "support/DebugSink.h"
#include "support/SoundPlayer.h"

#include <QObject>
#include <QString>

class Clock;
class Dialogs;
class PlatformOpener;

// Every engine object of the running program, wired together. The windows
// bind to these; tests build one with scripted seams.
class Engine : public QObject
{
    Q_OBJECT
public:
    Engine(const QString &programDirectory, Clock &clock, Dialogs &dialogs, PlatformOpener &opener,
           QObject *parent = nullptr);

    Clock &clock;
    Dialogs &dialogs;
    PlatformOpener &opener;
    DebugSink debug;
    Settings settings;
    LogBook log;
    LogTable searchResults; // StringGrid2: rows copied from the log by searches
    LogSaver saver;
    LogSearch search;
    SecondLog secondLog;         // the second log window's log, beside the main one
    WasAward wasAward;           // the Worked All States award of the station's call
    IndexCards indexCards;       // a note per call
    QslCardCreator qslCreator;   // the QSL card being made from a QSO
    TwoLogs twoLogs;             // the two-log window's First and Second logs
    AllTxtCommands allTxt;       // its ALL.txt utilities: QSOs completed on the air but not logged
    LogMaintenance maintenance; // the "Logs" and "Tools" commands on the whole log
    CardLibrary cardLibrary;    // the QSL card pictures, tied to the log by their names
    MainTimer timer;
    ProgramSession session; // start-up, data folders, station call and grid, session count
    QsoLogger logger;
    ProgramChoice program;
    StationInterface station;
    UdpListener listener;
    StationTalkBack talkBack; // Reply, Halt Tx, free text and highlights to the station programs
    // LAN link with the sibling programs.
    LinkStatus linkStatus;
    LinkSender linkSender;
    LinkProcessor link;
    LinkCommands linkCommands;
    CallIndex callIndex;         // the log by call, prefix and grid
    CountryFile countries;       // DXCC entities by prefix and call (cty.dat)
    EntityIndex entityIndex;     // the log's entities worked and confirmed
    NullSoundPlayer noSounds;    // until the sounds window installs one (band.setSoundPlayer)
    SoundModule sounds;          // the sound table and its failure rules; the windows give it a device
    BandActivity band;           // band activity tables, alerts, clocks
    CallHighlighter highlighter; // the calls coloured in the station program's own band activity
    AutoLogger autoLogger;       // Logged ADIF and sibling log commands
    Backups backups;             // the log and data folders copied to their backups, and restored
    FalseCalls falseCalls{settings}; // calls the band activity leaves out (the settings window edits them)
    SuperCheckPartial superCheck;    // active contest calls offered as a call is typed (MASTER.SCP)

    // Opens the UDP port of the station programs and siblings, in the
    // multicast group given (a null text: the one of the settings, if any); a
    // port that cannot be had is reported to the operator in plain words.
    bool startListening(quint16 port, const QString &multicastGroup = QString());

    // Reads the country file (the program folder's cty.dat when newer, else
    // the packaged one) and counts the log's entities again.
    bool loadCountries();

    QString programdirectory() const { return settings.programdirectory(); }
    // A path from the settings: relative ones are taken from the program folder.
    QString resolvePath(const QString &path) const;
    QColor errorColour() const;

    // The exit sequence: timer off, siblings told, settings written, statistics
    // line. Never throws; every step runs even when an earlier one failed.
    void shutdown();

private:
    void wireBandActivity();

signals:
    // Sent to each sibling program as the program goes off; the link layer sends them.
    void siblingsGoingOff();
    void beforeSettingsSaved();
    void autoBackupRequested();
};
