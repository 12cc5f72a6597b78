#pragma once
#include "ActivityClock.h"
#include "ActivityColours.h"
#include "ActivityTableModel.h"
#include "AlertCalls.h"
#include "SortedListModel.h"
#include "station/StationInterface.h"
#include "bandactivity/ActivityBoxes.h"
#include "bandactivity/DisplayLine.h"
#include "support/SoundCue.h"

#include <QColor>
#include <QObject>
#include <array>
#include <deque>
#include <functional>
#include <optional>

class CallIndex;
class CountryFile;
class EntityIndex;
class DebugSink;
class Dialogs;
class LogBook;
class Settings;
class SoundPlayer;

// Columns of the band activity table.
namespace actcols {
// rig: the station program a decode came from, while more than one is heard.
// dx: "D" a DXCC entity not in the log, "DB" not on this band, "DM" not in
// this mode, empty when worked or unknown; entity: its name.
enum { utc, db, freq, message, to, from, grid, c, band, mode, g, px, wkd, rig, dx, entity, count };
}
// Columns of the calls heard table.
namespace callcols {
enum { call, min, db, c, sec, q, wkd, px, bnd, entity, count };
}
// Columns of the grids heard table.
namespace gridcols {
enum { grid, min, db, c, sec, q, state, count };
}

// The band activity window's display filter boxes.
struct ActivityFilter
{
    bool all = true;
    bool cqs = false;
    bool newGrids = false;
    bool newCalls = false;
    bool toMycall = false;
    bool toAlertCall = false;
    bool newPx = false; // also arms the new-prefix cue
    bool newDxcc = false; // an entity new, new on the band or in the mode
    bool todB = false;
    int minDb = 0;
};

// The band activity engine: every decode is classified against the log and
// shown as a row; the calls and grids heard are counted and aged; alerts are
// sounded. The band activity window shows the models and sets the options.
class BandActivity : public QObject
{
    Q_OBJECT
public:
    // Decode rows kept; older ones leave at the top so a long session stays in bounds.
    static constexpr int kMaxActivityRows = 5000;

    struct Deps
    {
        Settings &settings;
        LogBook &log;
        CallIndex &index;
        const CountryFile &countries;
        EntityIndex &entities;
        StationInterface &station;
        DebugSink &debug;
        Dialogs &dialogs;
        SoundPlayer &sounds;
    };
    explicit BandActivity(const Deps &deps, QObject *parent = nullptr);

    // Tables and lists.
    ActivityTableModel activity;   // StringGrid1
    ActivityTableModel callsHeard; // StringGridcalls
    ActivityTableModel gridsHeard; // stringgridgrids
    SortedListModel callList;      // ListBox1
    SortedListModel gridList;      // ListBox2
    SortedListModel notHeardList;  // ListBox3
    AlertCalls alertCalls;         // ComboBoxAlertcall items
    QStringList ignoreCalls;       // ComboBoxignorecalls items
    ActivityBoxes boxes;           // band and mode shown, search by band / mode

    // Window options.
    ActivityFilter filter;
    bool autocheckCall = false;   // CheckBoxcheckcall
    bool autocheckGrid = false;   // CheckBoxcheckgrid
    bool gridAlertBox = false;    // CheckBoxgridalert
    // The settings window's false-call check; none until that window exists.
    std::function<bool(const QString &)> isafalsecall;

    // One whole decode as the station interface delivers it: period
    // separator, parse results, checks, alerts and the row.
    void onDecode(const ReceivedDecode &decode);
    void displayline(DisplayLine linetype, const QString &linestring);
    void checkgrid(bool fromstatus);
    QString gridworkedflag() const;
    void checkcall(bool fromstatus);
    void callsnotheard(const QString &call, bool add);
    QString prefixflag() const;
    // With "Alert on /MM": a call holding this marker is an alert call. Set by
    // the settings window for the session, not stored.
    QString maritimeMarker = QStringLiteral("/MM");
    // The settings window's "dB thresholds" for this run: a report at or above
    // level i takes colour i (the last level only names the weakest band).
    std::array<int, 6> reportLevels{0, -5, -10, -15, -20, -25};
    // Hz either side of an audio offset in the calls-on-frequency view.
    int frequencyWindow = 10;
    bool isalertcall(const QString &call) const;
    void updatecallsheard(const QString &call, const QString &callflag, const QString &snr, const QString &bandflag,
                          const QString &pxflag, const QString &entity = QString());
    void updategridsheard(const QString &grid, const QString &gridflag, const QString &snr);
    void markgridworked(const QString &grid, const QString &state);
    void markcallworked(const QString &call, const QString &band);
    void loadalertcalls(bool load);
    void playalert(SoundCue cue, const QString &name);
    void setSoundPlayer(SoundPlayer &player) { m_sounds = &player; }

    // Once a second from the main timer.
    void Updatesincetime();
    void Updatesinceqsotime();
    void Adjustsincelastheardtime();
    void resetsincelastseen(bool seen);
    void resetsincelastqso(bool afterqso);

    // Checks from a Status message.
    void checkStatusGrid(const QString &grid);
    void checkStatusCall(const QString &call);
    // Settings read on every decode, taken once a period (and at each Status):
    // a decode then costs no settings look-ups.
    void refreshSettings();

    // The window's "Clear".
    void clearAll();
    // ListBox1 and ListBox2 emptied (idle clearing, a QSO on a new band).
    void clearHeardLists();
    // The operator's edits of the tables and lists; the counts follow.
    void clearCallsHeard();
    void removeHeardCall(const QString &call);
    // Rows of a saved recent calls table; calls already there stay as they are.
    void mergeCallsHeard(const QList<QStringList> &rows);
    void clearGridsHeard();
    void removeHeardGrid(const QString &grid);
    // `list` is one of callList, gridList and notHeardList.
    void clearList(SortedListModel &list);
    void removeFromList(SortedListModel &list, const QString &item);
    // "Clear alerts": the calls heard that match the alert call leave the list.
    void clearAlertCallsHeard();

    // Results of the last decode (shared state of the window).
    ParsedDecode parsed;
    QString currentcall;
    QString currentgrid;
    QString callflag, bandflag, modeflag, gridflag, pxflag;
    QString dxccflag, entityname; // the sender's DXCC verdict and entity
    QString decodesnr;
    int activitycount = 0;
    QString lastheardcall;
    QString lastheardgrid;

    // The station program's decode behind a band activity row, for a Reply;
    // null for separators, rows loaded from a file and rows of a cleared window.
    const DecodeOrigin *originOf(int row) const;
    // What the colour rules need beside a row, and the colours, as the
    // settings and the state of the moment give them.
    ActivityContext colourContext() const;
    ActivityPalette palette() const;
    // The call the operator is working, as the station program last said.
    QString workingCall() const { return m_station.state().workingcall; }

    QString activityCaption() const;
    QString recentCallsText() const;
    QString recentGridsText() const;
    static QString countText(int count, const QString &one, const QString &many);
    QString sinceSeenText() const { return m_sinceSeen.text(); }
    QString sinceQsoText() const { return m_sinceQso.text(); }
    QColor sinceSeenColour() const;
    // The [Call delay] colour for a row of this age.
    QColor agecolour(int minutes) const;
    QString currentBand() const;
    QString currentMode() const;

signals:
    void activityCaptionChanged(const QString &caption);
    void activityRowAdded(int row); // scroll to it
    void sinceSeenChanged(const QString &text, const QColor &colour);
    void sinceQsoChanged(const QString &text);
    void alertCallColourChanged(const QColor &colour);
    void alertGridColourChanged(const QColor &colour);
    // The main window's call or grid box takes the text and runs its search.
    void callSearchRequested(const QString &call);
    void gridSearchRequested(const QString &grid);
    // Counts and labels of the lists changed.
    void countsChanged();
    // Every decode with a sender, shown or filtered out: the row the band
    // activity has (or would have) for it, for the colour of its verdict.
    void senderJudged(const QStringList &row, const DecodeOrigin &origin);

private:
    struct HotSettings
    {
        bool sounds = false, cqReplyAlert = false, lookforCq = false, lookfor = false, anyRx = false,
             ignoreCalls = false, blankBetween = true, newGridAlert = false, byProgram = true, pxOnBand = true,
             newDxccAlert = false;
        QString mycall, alertcall, alertgrid;
    };
    HotSettings m_hot;
    bool m_seenSinceReset = false;
    bool accepted() const;
    // A decode is judged on the band and mode of the program that sent it;
    // anything else on the ones shown.
    QString judgedBand() const { return m_judged ? m_judged->band : currentBand(); }
    QString judgedMode() const { return m_judged ? m_judged->mode : currentMode(); }
    void classifyCall();
    void classifyEntity();
    void runAlerts();
    void ageTable(ActivityTableModel &table);
    bool soundsOn() const;

    Settings &m_settings;
    LogBook &m_log;
    CallIndex &m_index;
    const CountryFile &m_countries;
    EntityIndex &m_entities;
    StationInterface &m_station;
    DebugSink &m_debug;
    Dialogs &m_dialogs;
    SoundPlayer *m_sounds;
    QString m_lastPeriod;
    struct Judged
    {
        QString band, mode, client;
    };
    std::optional<Judged> m_judged; // while a decode is handled
    std::optional<DecodeOrigin> m_origin; // likewise
    // The origins of the last rows added, by their row tags, oldest first.
    std::deque<std::pair<quint64, DecodeOrigin>> m_origins;
    quint64 m_lastTag = 0;
    void addDecodeRow(QStringList row);
    ActivityClock m_sinceSeen{QStringLiteral("Since last reset: ")};
    ActivityClock m_sinceQso{QStringLiteral("Since last QSO reset: ")};
};
