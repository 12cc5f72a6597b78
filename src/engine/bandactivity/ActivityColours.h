#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class Settings;

// The colours of the band activity window's tables, read from the settings
// once per paint rather than once per cell.
struct ActivityPalette
{
    QColor base, toBase, tryingToWork, alert, myCall, newGrid, newPx, newPxOnBand, newCall, newBand, newMode,
        cqFont, notHeard, cqMessage, newGridOnBand, window;
    QColor dB[6]; // at or above levels 0..4, below
    int levels[5] = {0, -5, -10, -15, -20};
    QColor mostRecent, recent, cold, faded, deleted;
    int mostRecentMin = 2, recentMin = 5, coldMin = 10, fadedMin = 20;
    static ActivityPalette fromSettings(const Settings &settings);
    QColor dbColour(const QString &snr) const;
    QColor ageColour(int minutes) const;
};

// How one cell is drawn: its brush and, when not the default, its text colour.
struct CellStyle
{
    QColor brush;
    QColor text;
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
CellStyle activityCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c);
CellStyle callsHeardCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c);
CellStyle gridsHeardCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c);
// Calls heard and calls-not-heard list entries; invalid when the default.
QColor listEntry(const QString &call, const ActivityPalette &p, const ActivityContext &c);
} // namespace activitycolours
