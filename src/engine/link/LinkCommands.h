#pragma once
#include "settings/SettingsKeyNames.h"

#include <QObject>
#include <QString>

class Dialogs;
class LinkOutbox;
class LinkProcessor;
class LinkStatus;
class LogBook;
class LogTable;
class PlatformOpener;
class Settings;

// The link messages that the operator's actions send, and the link menu
// commands of the main window. The window calls these from its handlers.
class LinkCommands : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        Settings &settings;
        LogBook &log;
        Dialogs &dialogs;
        PlatformOpener &opener;
        LinkOutbox &outbox;
        LinkProcessor &processor;
    };
    explicit LinkCommands(const Parts &parts, QObject *parent = nullptr);

    // Entry panel changes ("B", "M", "P"); the panel's texts are kept.
    void sendBandChange(const QString &band);
    void sendModeChange(const QString &mode);
    void sendPowerChange(const QString &power);
    // Menu "Copy log entry call to Link Quick QSO".
    void copyCallToLink(const QString &call);
    // "Auto log check (source)" boxes clicked: the flag follows the box.
    void setClusterAutoCheck(bool on);
    void setLinkAutoCheck(bool on);
    void setContestAutoCheck(bool on);
    // Menu "Send DX alert" on a log row: call, frequency (MHz) × 1000, comment.
    void sendDxAlertForRow(int row);
    // The entry panel's DX button; `khzHint` is offered in the prompt.
    void sendDxAlertFromEntry(const QString &khzHint);
    // Band activity "Post SWL report ..." (which: 1 or 2).
    void sendSwlReport(const QString &call, double dialMhz, int which);
    // Settings window boxes "Alert on WWFF" and "Auto log beacons".
    void setWwffAlert(bool on);
    void setAutoLogBeacons(bool on);
    // A click on a status box ("C", "K", "R"; "L" does nothing).
    void statusBoxClicked(int box);
    // Shutdown: each sibling is told the log is gone.
    void sendOffMessages();
    // Menu "Edit log (TAVEdit)": the editor on the current log, then after 500 ms the file name.
    void editLogWithTavEdit();
    // Menu "Load TAVEdit".
    bool loadTavEdit();
    // Menu "ZuzUrur log file": a link program log replaces the table. False when nothing was loaded.
    bool loadLinkLogFile();
    bool loadLinkLogFile(const QString &path);

    static constexpr int kEditorDelayMs = 500;

signals:
    // After a link log import: label texts, last page, save button enabled.
    void linkLogImported(const QString &gridsLabel, const QString &qsosLabel);

private:
    void send(TextKey portKey, const QString &text);
    QColor errorColour() const;

    Parts m;
};
