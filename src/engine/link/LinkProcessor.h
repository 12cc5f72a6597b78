#pragma once
#include "logging/EntryLogger.h"
#include "logging/EntryPanel.h"
#include "settings/SettingsKeyNames.h"
#include "support/SoundCue.h"

#include <QObject>
#include <QString>

class Clock;
class DebugSink;
class Dialogs;
class LinkMessage;
class LinkOutbox;
class LinkStatus;
class LogBook;
class LogTable;
class QsoLogger;
class Settings;

// Handles the LAN link texts of the sibling programs (`PRocessmessage`) and
// answers them; keeps the link's share of the main window's state (entry
// panel, search boxes, auto check flags) for the window to show.
class LinkProcessor : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        Settings &settings;
        LogBook &log;
        LogTable &searchResults;
        QsoLogger &logger;
        DebugSink &debug;
        Dialogs &dialogs;
        LinkOutbox &outbox;
        LinkStatus &status;
        const Clock &clock;
    };
    explicit LinkProcessor(const Parts &parts, QObject *parent = nullptr);

    static constexpr const char *kOwnId = "TAVlog";
    static constexpr qsizetype kMaxTextChars = 8192;

    EntryPanel entry;
    SearchBoxes search;
    // The radio program's port is edited in the settings window, never stored.
    QString radioPort = QStringLiteral("8888");
    // The contest log of the settings window; empty: "contest.adi" in the program folder.
    QString contestLogFile;
    bool contestAutoCheck = false; // CheckBox8 "TAV Contest"
    bool wwffAlert = false;        // the settings window's "Alert on WWFF"
    QString logLabel = QStringLiteral("QSO"); // Label8

    void PRocessmessage(const QString &messagerx);
    void announceAllive();
    // Tells the link program what the log knows of the call in the search box.
    void reportcallstatus();
    // Looks up the SIG reference of the comment box in the log; true when found.
    bool sigcheck();
    // The log search for a call: matching rows go to the search results; their count.
    int callsearch(const QString &call);
    // Manual entry "Log entry" of the panel as it stands.
    bool logEntry(const EntryExtras &extras = {});
    // The station program moved to `band`: the entry panel shows it. The
    // operator did not choose it, so the siblings are not told.
    void followStationBand(const QString &band);

    QString port(TextKey key) const;
    QString contestLog() const;
    // Contest mode on or off: the current log becomes the contest log or the
    // log used before it, and is loaded. Asks first when the table holds
    // unsaved changes; false when the operator keeps them (nothing changes).
    bool switchContest(bool on);

signals:
    void entryChanged();
    void searchBoxesChanged();
    // The window shows the result of a call search that the link ran.
    void callSearchRequested(const QString &call);
    // Auto check flags changed by a sibling: update the boxes without their click action.
    void autoCheckChanged();
    void secondLogSearchRequested(const QString &call, bool flagSearchprefix);
    void soundRequested(SoundCue cue);
    void logLabelChanged(const QString &text);
    // The current log was switched and reloaded: labels and page follow.
    void logReloaded();

private:
    void onStatusText(LinkMessage &m);
    void onSearchText(LinkMessage &m);
    void onSpot(LinkMessage &m);
    void onQso(LinkMessage &m);
    void onBeacon(LinkMessage &m);
    void onContest(LinkMessage &m);
    void replyToHello(const QString &sender);
    void refuseLinkLogging();
    void sendToLink(const QString &text);
    void runCallSearch(const QString &call);

    Parts m;
    EntryLogger m_entryLogger;
    int m_lastFound = 0;
};
