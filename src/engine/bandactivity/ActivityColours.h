#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Settings;

// The colours of the band activity window's tables, read from the settings
// once per paint rather than once per cell.
struct ActivityPalette
{
    QColor base, toBase, tryingToWork, alert, myCall, newGrid, newPx, newPxOnBand, newCall, newBand, newMode,
        newEntity, newEntityOnBand, newEntityInMode,
        cqFont, notHeard, cqMessage, newGridOnBand, window;
    QColor gridText; // the operator's text colour of the grids heard table
    QColor dB[6]; // at or above levels 0..4, below
    int levels[5] = {0, -5, -10, -15, -20};
    QColor mostRecent, recent, cold, faded, deleted;
    int mostRecentMin = 2, recentMin = 5, coldMin = 10, fadedMin = 20;
    static ActivityPalette fromSettings(const Settings &settings);
    // 0..4: at or above that level; 5: below them all; -1: not a number.
    int dbLevel(const QString &snr) const;
    QColor dbColour(const QString &snr) const;
    // 0 most recent, 1 recent, 2 cold, 3 faded, 4 older.
    int ageLevel(int minutes) const;
    QColor ageColour(int minutes) const;
};

// Why a cell has its colour: each colour rule names its reason, so that the
// window can explain a colour in the words of the rule that chose it.
enum class ColourReason {
    none,       // nothing new about the row
    toColumn,   // the "To" column's own colour
    separator,  // the line between two decoding periods
    found,      // the row a search showed
    workingCall,
    alertCall,
    myCall,
    newGrid,
    newGridOnBand,
    newPx,
    newPxOnBand,
    newCall,
    newBand,
    newMode,
    newEntity, // a DXCC entity not in the log
    newEntityOnBand,
    newEntityInMode,
    callsAlertCall,
    callsYou,
    callsWorkingCall,
    callsNotHeard,
    cqMessage,
    cqCall, // "CQ" in the "To" column, in the CQ font colour
    db0,    // at or above the first dB level ...
    db5,
    db10,
    db15,
    db20,
    dbBelow, // ... below the last
    lastHeard,
    alertGrid,
    mostRecent,
    recent,
    cold,
    faded,
    stale, // older than the faded age
    weaker,
    stronger,
    sameStrength,
};
inline constexpr int kColourReasons = int(ColourReason::sameStrength) + 1;

// How one cell is drawn: its brush, its text colour and why. An invalid
// brush or text leaves the view's own.
struct CellStyle
{
    QColor brush;
    QColor text;
    ColourReason reason = ColourReason::none;
};

// One line of the colour key: what a colour means, the setting it comes
// from ("[Colours] UDP new call"; empty for a fixed colour) and how a cell
// of it looks.
struct ColourKeyEntry
{
    QString group;
    ColourReason reason;
    QString meaning;
    QString setting;
    QString sample;
    CellStyle style;
};

// What the rules need to know beyond the row.
struct ActivityContext
{
    QString mycall;
    QString workingcall;
    QString alertgrid;
    QString lastheardcall;
    QString lastheardgrid;
    std::function<bool(const QString &)> isAlertCall;
    std::function<bool(const QString &)> isNotHeard;
    bool byCell = false;      // "By cell": a rule colours only its own column
    bool byBand = true;       // "By band": calls new on the band are coloured
    bool byMode = true;       // "By mode": calls new in the mode are coloured
    bool highlighted = false; // the row found by a "show in band activity" command
};

namespace activitycolours {
// The verdict on a row's sender, the rule that colours its "From" cell:
// who it is first (working, alert call, own call), then what is new about it.
ColourReason senderVerdict(const QStringList &row, const ActivityContext &c);
// How a cell coloured for `reason` looks.
CellStyle reasonStyle(ColourReason reason, const ActivityPalette &p);
CellStyle activityCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c);
CellStyle callsHeardCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c);
CellStyle gridsHeardCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c);
// Calls heard and calls-not-heard list entries; invalid when the default.
QColor listEntry(const QString &call, const ActivityPalette &p, const ActivityContext &c);

// Black or white, whichever stands out more on `background` (by relative
// luminance), for text whose colour the operator did not choose.
QColor readableText(const QColor &background);
// The contrast ratio of two colours by relative luminance, 1 to 21; below
// kLegibleContrast text is hard to make out.
double contrast(const QColor &a, const QColor &b);
inline constexpr double kLegibleContrast = 3.0;

// The reason in plain words; the dB and age reasons name their levels.
QString meaning(ColourReason reason, const ActivityPalette &p);
// "[Section] Key" of the setting the reason's colour comes from; empty for silver.
QString settingName(ColourReason reason);

// The reasons for the colours of one row, the cell at `first` first, each
// once; "nothing new" only when no rule coloured a cell. `cell` gives the
// style of a column, `columns` the columns shown.
QList<ColourReason> rowReasons(const std::function<CellStyle(int column)> &cell, const QList<int> &columns, int first);
// The reasons as a tooltip, one a line; empty for a separator row.
QString explain(const QList<ColourReason> &reasons, const ActivityPalette &p);

// Every colour of the band activity window's tables, group by group.
QList<ColourKeyEntry> colourKey(const ActivityPalette &p);
} // namespace activitycolours
